#pragma once
// The players of an import whose birth year or TTR value does not fit a class
// they were entered in (333 ages, 332 TTR values): one row of five texts per
// conflict. IDOK ("Ignorieren") lets the import go on; IDCANCEL ("Abbrechen",
// also the close box) stops it.

#include "players/PlayerListRows.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace zor::clubs {

struct InconsPlayersRequest
{
    static constexpr const char* kDialog = "CPlayersWithInconsDlg";
    enum Kind { Age = 0, TTR = 1 };

    int kind = Age;
    QStringList cells;  // in: five texts per row, row after row

    void Add(const players::PersonInfo& row)
    {
        for (const QString& t : row.texts)
            cells << t;
    }
    QList<players::PersonInfo> Rows() const
    {
        QList<players::PersonInfo> rows(cells.size() / 5);
        for (int i = 0; i < rows.size() * 5; ++i)
            rows[i / 5].texts[i % 5] = cells[i];
        return rows;
    }

    template <class Wire> void Inputs(Wire& w)
    {
        w("Kind", kind);
        w("Cells", cells);
    }
    template <class Wire> void Answers(Wire&) {}
};

}  // namespace zor::clubs
