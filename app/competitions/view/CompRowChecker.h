#pragma once
// The checks of an edited row of the competitions list, when the row is
// committed or one cell is left: each shown cell's text is checked by the
// rules of its column, normalised ("03" -> "3", "12,5" -> "12,50", a time in
// its canonical form), and the cells that follow from others (sex, second
// class) are filled in. A refusal shows its German message through the UI
// port; nothing is written here.

#include "competitions/view/CompCellRules.h"
#include "competitions/view/CompRowWriter.h"

#include "ole/OleDateTime.h"

#include <QList>

class CZorDoc;

namespace compview {

class CCompLookups;

struct RowContext
{
    long id = 0;            // 0: a new row
    unsigned changed = 0;   // columns changed during this edit
    QList<NameRow> others;  // the name and part cells of every other row (not the append row)
    bool partShown = false;
    QString listName;  // the row's name cell in the list (for messages)
};

class CCompRowChecker
{
public:
    CCompRowChecker(CZorDoc& doc, const CCompLookups& lookups, bool team);

    // The whole row (commit): false at the first refusal. An empty name of a
    // new row accepts and stops (nothing is stored); an existing row keeps its name.
    bool CheckRow(RowCells& cells, const RowContext& context);
    // One cell (the editor was left): false refuses; text is normalised, and
    // cells receives the texts of the cells that follow.
    bool CheckCell(int column, RowCells& cells, const RowContext& context);
    // The columns whose changed bit the last check cleared: a started competition's
    // refused cell (its editor takes the list's text again) and a limit below the
    // entries answered Yes. The view drops them from the edit's changed columns.
    unsigned ClearedChanges() const { return m_cleared | m_takenBack; }
    // Of those, the started competition's refused cells: their editors take the list's text again.
    unsigned TakenBack() const { return m_takenBack; }

private:
    bool check(int column, RowCells& cells, const RowContext& context, bool whole);
    bool notStarted(int column, const RowContext& context);
    void followClass(RowCells& cells, const RowContext& context);
    bool refuse(unsigned message, const QString& arg);
    void loadRecord(long id);

    CZorDoc& m_doc;
    const CCompLookups& m_lookups;
    bool m_team;
    long m_loaded = -1;
    unsigned m_cleared = 0;
    unsigned m_takenBack = 0;
    int m_entries = 0;
    int m_compType = -1;  // the stored competition's type (-1: none)
    std::optional<COleDateTime> m_start, m_end;
};

}  // namespace compview
