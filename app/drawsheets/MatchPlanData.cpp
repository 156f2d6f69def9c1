/*
 * Sizes the sheet tables and reads them with a bounds check. Resizing replaces a table with empty
 * records, so loaders must size first and fill afterwards.
 */
#include "drawsheets/MatchPlanData.h"

namespace zor::drawsheets {

void SheetFacts::ResizePositions(int n)
{
    m_Slots = QList<SheetSlot>(qMax(n, 0));
}

void SheetFacts::ResizeGames(int n)
{
    m_Cells = QList<SheetCell>(qMax(n, 0));
    // Emptied with the cells, so games must be recorded after this call.
    m_ShownGames.clear();
}

void SheetFacts::ResizeRows(int n)
{
    ResizePositions(n);
}

void SheetFacts::ResizeCells(int n)
{
    ResizeGames(n);
}

void SheetFacts::ClearTables()
{
    ResizeRows(0);
    ResizeCells(0);
}

const SheetSlot& SheetFacts::Slot(qsizetype i) const
{
    static const SheetSlot none;
    return i >= 0 && i < m_Slots.size() ? m_Slots[i] : none;
}

const SheetCell& SheetFacts::Cell(qsizetype i) const
{
    static const SheetCell none;
    return i >= 0 && i < m_Cells.size() ? m_Cells[i] : none;
}

}  // namespace zor::drawsheets
