/*
 * Draws bracket texts at once where they fit and queues results and added lines that are too wide.
 * PlaceWaitingLabels has to run after the rest of the page, because it asks the sheet how much
 * room is still free beside each queued text. NameLine also records the rightmost column edge,
 * which limits that room.
 */
#include "drawsheets/BracketTexts.h"

#include "drawsheets/SheetDrawing.h"
#include "drawsheets/SheetFonts.h"

#include <algorithm>

namespace zor::drawsheets {

using zor::canvas::Font;
using zor::canvas::HAlign;
using zor::canvas::VAlign;

CBracketTexts::CBracketTexts(CSheetDrawing& sheet) : m_s(sheet)
{}

void CBracketTexts::setOrWait(const Font& font, const QString& text, int x, int y, int columnRight)
{
    // columnRight is a position, not a width; a text exactly as wide as its column is still drawn
    // now.
    if (m_s.Extent(font, text).width() <= columnRight - x)
        m_s.Text(font, x, y, text, HAlign::Left, VAlign::Top);
    else
        m_waiting.append({font, text, x, y, columnRight});
}

void CBracketTexts::NameLine(int slot, int x, int y, int width, int offset)
{
    m_s.Line(x, y, x + width, y);
    m_right = std::max(m_right, x + width);
    const Font& font = m_s.Fonts().Name;
    const QString name = m_s.TruncateNames(font, m_s.Data().facts.Slot(slot).Name, width - offset);
    m_s.Text(font, x + offset, y - m_s.Param().m_yNameOfs, name, HAlign::Left, VAlign::Bottom);
}

void CBracketTexts::PlaceWaitingLabels(int right)
{
    const int gap = m_s.Param().m_xNameOfs;
    const int limit = std::max(m_right, right);
    for (const Waiting& w : std::as_const(m_waiting)) {
        int end = m_s.FreeRight(w.x, w.y, w.y + m_s.Height(w.font, w.text), limit);
        // The gap is kept only towards an obstacle. With x 100, columnRight 200, limit 500 and gap
        // 5, an obstacle at 300 gives a width of 195; one at 150 gives 100, as the column's own
        // width is the minimum.
        if (end < limit)
            end -= gap;
        const int width = std::max(end, w.columnRight) - w.x;
        // Whole where the room holds it; else shortened where it would run
        // into another text or line or off the page, never set smaller.
        m_s.Text(w.font, w.x, w.y, m_s.CutToWidth(w.font, w.text, width), HAlign::Left, VAlign::Top);
    }
    // Emptied so that a further call does not draw the same texts twice.
    m_waiting.clear();
}

int CBracketTexts::ResultLine(int slot, int x, int y, int width)
{
    const QString result = m_s.CutSetDetails(m_s.Data().facts.Slot(slot).PosText);
    if (result.isEmpty())
        return 0;
    const Font& font = m_s.Fonts().Result;
    setOrWait(font, result, x, y + m_s.Param().m_yResultOfs, x + width);
    // The height is returned even when the text is still waiting, so the caller can reserve its
    // line.
    return m_s.Height(font, result);
}

int CBracketTexts::AddLine(int x, int y, const QString& text, int width)
{
    if (text.isEmpty())
        return 0;
    const Font& font = m_s.Fonts().Add;
    setOrWait(font, text, x, y, x + width);
    return m_s.Height(font, text);
}

int CBracketTexts::OriginLine(int x, int y, const QString& text, int width)
{
    if (text.isEmpty())
        return 0;
    const Font& font = m_s.Fonts().Add;
    m_s.Text(font, x, y, m_s.CutToWidth(font, text, width), HAlign::Left, VAlign::Top);
    return m_s.Height(font, text);
}

void CBracketTexts::GameLabel(int x, int mid, const QString& label, int width, HAlign align)
{
    const Font& font = m_s.Fonts().Game;
    // Wider than its column it would cross the column's line or leave the
    // page: shortened (with Truncate), never set smaller.
    const QString shown = m_s.CutToWidth(font, label, width);
    m_s.Text(font, x, mid - m_s.Height(font, shown) / 2, shown, align, VAlign::Top);
}

void CBracketTexts::ClubLine(int x, int y, const QString& text, int width)
{
    const Font& font = m_s.Fonts().Club;
    m_s.Text(font, x, y + m_s.Param().m_yClubOfs, m_s.CutToWidth(font, text, width), HAlign::Left, VAlign::Top);
}

}  // namespace zor::drawsheets
