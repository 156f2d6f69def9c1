#pragma once
// The rows of the seeding list dialog without widgets: row k is seeding
// position k + 1. It proposes or reloads a list, keeps the rows while the
// user edits, drags, empties and refills them, says when the list may be
// confirmed and hands back the entrant of each row. It works on the entrant
// rows it was given (or read once at its making) and writes nothing.

#include "drawview/SettingListEntrants.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class CZorDoc;

namespace zor::drawview {

class CSettingListModel
{
public:
    enum ColumnKind {
        ColSeed,         // "Setzposition"
        ColName,         // the entrant
        ColPrevRank,     // "Rang in Vorrundengruppe"
        ColPrevGroup,    // "Gruppe in Vorrunde"
        ColPrevPos,      // "Vorrundenposition in Gruppe"
        ColPrevPlacing,  // "Platzierung im vorherigen Entscheid"
        ColTTR,          // "TTR-Wert"
    };
    struct Column
    {
        ColumnKind kind;
        QString title;
        bool centred = true;
        int width = 60;
    };
    struct Row
    {
        long id = 0;        // 0: empty row
        QStringList cells;  // one per column, the seed column included
    };
    struct Candidate
    {
        QString name;
        long id = 0;
    };

    // team, regardTTR and miniLevel come from the document when one is given;
    // the entrant rows are entrants when given, else read from the document.
    CSettingListModel(CZorDoc* doc, long compID, int playMode, bool followUp, int seedingMode,
                      const SettingListEntries* entrants = nullptr);

    // Reads the stored list, or proposes one; returns the row count n.
    int Open(int count);
    const QList<Column>& Columns() const { return m_columns; }
    const QList<Row>& Rows() const { return m_rows; }
    int Count() const { return int(m_rows.size()); }
    int StandardCount() const { return m_standard; }
    bool IsFollowUp() const { return m_followUp; }
    bool IsTeam() const { return m_team; }
    bool Editable() const { return !m_followUp; }
    // "Füllen" and "Standard" are offered.
    bool CanFill() const;
    QString Question() const;

    // Rows removed from the end or empty rows appended until there are n.
    void SetCount(int n);
    bool IsListComplete() const;
    // The names a row may take: the candidates not in another row.
    QList<Candidate> Candidates(int row) const;
    // A chosen or typed name: false ("Ungültiger Name") when it is no candidate.
    bool CheckName(int row, const QString& name);
    // Delete key: empties the row (never for a following stage).
    bool ClearRow(int row);
    // A dragged row dropped before the row to (Count() appends).
    void MoveRow(int from, int to);
    // The rows in the order of the IDs a dragged list shows (0: an empty row).
    void SetOrder(const QList<long>& ids);
    void Initialize();
    void Fill();
    void Standard();
    // OK is allowed: complete, or right after "Initialisieren".
    bool CanConfirm() const { return m_initialized || IsListComplete(); }
    QList<long> IDs() const;

    // The rank that decides a following stage's order: the number in
    // parentheses when the cell has one, else the cell's number.
    static int RankOfCell(const QString& cell);

private:
    // An order of the rows as the file sorts them: nulls first when ascending, last when descending.
    enum class SortField { Name, TTR, PrevRank, PrevPos, PrevGroup, SetPosition };
    struct SortTerm
    {
        SortField field;
        bool descending = false;
    };
    using Filter = std::function<bool(const SettingListEntrant&)>;
    void buildColumns();
    // The first Count() rows of the entrants the filter takes, in the order (then by ID).
    void fillFrom(const Filter& filter, const QList<SortTerm>& order);
    QList<const SettingListEntrant*> select(const Filter& filter, const QList<SortTerm>& order) const;
    Row rowOf(const SettingListEntrant& e) const;
    void renumber();

    int m_playMode;
    bool m_followUp;
    int m_seedingMode;
    bool m_team = false;
    bool m_regardTTR = false;
    int m_miniLevel = 0;
    int m_standard = 0;
    bool m_initialized = false;
    QList<Column> m_columns;
    QList<Row> m_rows;
    QList<SettingListEntrant> m_entrants;
};

}  // namespace zor::drawview
