#pragma once
// Rows an import passes over because a competition of their class has
// started, told in one box once the file is read: one row in its own message
// (16617, 16618), several in one summary in the same words (61940, 61941: the
// first ten names, "und n weitere", the class or the classes). A file read
// again in the same import (after another instance wrote, or after
// "Abbrechen") tells no row twice.

#include "port/StringTable.h"
#include "port/UiPort.h"
#include "stringids/common.h"
#include "stringids/import-reliability.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <utility>

class CStartedRows
{
public:
    enum Kind { Persons, Teams };
    struct Row
    {
        int line;
        QString who1, who2;  // last and first name, or the team's name
        QString className;
    };

    // A new import: nothing told, nothing stopped.
    void Clear();
    // A reading of the file begins: rows of an earlier one left untold are dropped.
    void BeginReading() { m_rows.clear(); }
    // A row met by the reading of the file.
    void Add(int line, const QString& who1, const QString& who2, const QString& className);
    // One box for the rows added since the last call that were not told yet;
    // false: "Abbrechen", the rows from the first of them on are not imported.
    bool Tell(Kind kind);
    // After "Abbrechen": the first line not to be imported (0: all).
    int StopLine() const { return m_stopLine; }
    // Whether a line is at or after the stop line.
    bool Stopped(int line) const { return m_stopLine > 0 && line >= m_stopLine; }

    // The box's text for the rows (at least one).
    static QString Text(Kind kind, const QList<Row>& rows);

private:
    QList<Row> m_rows;
    QSet<int> m_told;
    int m_stopLine = 0;
};

// Small enough to live here: the two imports that tell their rows include it.

inline void CStartedRows::Clear()
{
    m_rows.clear();
    m_told.clear();
    m_stopLine = 0;
}

inline void CStartedRows::Add(int line, const QString& who1, const QString& who2, const QString& className)
{
    m_rows << Row{line, who1, who2, className};
}

inline bool CStartedRows::Tell(Kind kind)
{
    QList<Row> untold;
    for (const Row& r : std::as_const(m_rows))
        if (!m_told.contains(r.line))
            untold << r;
    m_rows.clear();
    if (untold.isEmpty())
        return true;
    for (const Row& r : std::as_const(untold))
        m_told.insert(r.line);
    if (AfxMessageBox(Text(kind, untold), MB_ICONEXCLAMATION | MB_OKCANCEL) != IDCANCEL)
        return true;
    m_stopLine = untold.first().line;
    return false;
}

inline QString CStartedRows::Text(Kind kind, const QList<Row>& rows)
{
    if (rows.size() == 1) {
        const Row& r = rows.first();
        return kind == Persons ? zor::FormatString(IDS_PLAYER_CLASS_STARTED, r.who1, r.who2, r.className)
                               : zor::FormatString(IDS_TEAM_CLASS_STARTED, r.who1, r.className);
    }
    // The names of the first few, the number of the rest; each class once.
    constexpr int kNamesShown = 10;
    QStringList names;
    QStringList classes;
    for (const Row& r : rows) {
        if (names.size() < kNamesShown)
            names << QLatin1Char('\'') + (kind == Persons ? r.who1 + QStringLiteral(", ") + r.who2 : r.who1) +
                         QLatin1Char('\'');
        const QString quoted = QLatin1Char('\'') + r.className + QLatin1Char('\'');
        if (!classes.contains(quoted))
            classes << quoted;
    }
    QString who = names.join(QStringLiteral(", "));
    if (rows.size() > names.size())
        who = zor::FormatString(IDS_STARTED_MORE_NAMES, who, int(rows.size() - names.size()));
    const QString where = classes.size() == 1
                              ? zor::FormatString(IDS_STARTED_ONE_CLASS, rows.first().className)
                              : zor::FormatString(IDS_STARTED_CLASSES, classes.join(QStringLiteral(", ")));
    return zor::FormatString(kind == Persons ? IDS_PLAYERS_CLASS_STARTED : IDS_TEAMS_CLASS_STARTED, int(rows.size()),
                             who, where);
}
