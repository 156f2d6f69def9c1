#pragma once
// The double-elimination sheet: the main bracket left to right, the finals
// right of it, the loser bracket right to left (left of the main bracket on
// the screen, on pages of its own on printers and monitors) with the main
// bracket's first round repeated at the right of a losers' page, the
// placement games for places 5 and 7, and "Platz %d" under the last two
// loser columns. Draws the page given on printers (the whole sheet on the
// screen, the monitor's page there) and records the hit rectangles.

#include <QPoint>
#include <QString>

#include <optional>

namespace zor::drawsheets {

class CMatchPlanData;
class CSheetDrawing;

void DrawDoubleKoPlan(CSheetDrawing& sheet, const QString& title);

// The scroll state of a double-elimination sheet on the screen: a newly
// loaded sheet wider than the window opens scrolled to the main bracket's
// start; later drawings keep where the user scrolled to.
class CDoubleKoScroll
{
public:
    // A double-elimination competition other than the previous one was loaded.
    void Reset() { *this = CDoubleKoScroll(); }
    // After a drawing on the screen: where the view is to scroll to, or
    // nothing when it keeps (and remembers) its current position.
    std::optional<QPoint> AfterDraw(const CMatchPlanData& data, QPoint current);
    // After printing: the next screen drawing goes back to the remembered position.
    void RestoreOnNextDraw() { m_bRestoreScroll = true; }
    bool Restoring() const { return m_bRestoreScroll; }

private:
    bool m_bRestoreScroll = true;
    int m_ScrollX = -1;
    int m_ScrollY = -1;
};

}  // namespace zor::drawsheets
