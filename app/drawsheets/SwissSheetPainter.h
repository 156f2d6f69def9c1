#pragma once
// The Swiss-system draw sheet: one table for the sub-competition, a row per
// entry with position, name and club, two columns per round (the
// opponent's position on green and the result, a two-part result with its
// second part low in the cell), the wins, the Buchholz number and the rank,
// each with its tie-break note. Screen, monitor and paper draw with the same
// code; on screen and monitor the hit rectangles are written.

#include "drawsheets/TableSheetPainter.h"

namespace zor::drawsheets {

class CSwissSheetPainter : public CTableSheetPainter
{
public:
    using CTableSheetPainter::CTableSheetPainter;

    // Screen: every round and row; monitor (m_bFitToWindow): the page
    // Page().monitorPage of m_KoPages (the whole table when the page table has no such
    // page); printing canvas: Page() at the origin the caller set. Chooses
    // its page on screen and monitor; title and origin there only.
    void DrawSwissPlan(const QString& title);
    // Width of the table for the rounds of Page().
    int TableWidth() const;

private:
    void resetHitTables();
    void drawHeader(int r0, int r1, int width, int height);
    void drawRow(int k, int y, int r0, int r1, int width);
};

}  // namespace zor::drawsheets
