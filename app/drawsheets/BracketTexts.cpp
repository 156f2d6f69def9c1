#include "drawsheets/BracketTexts.h"

#include "drawsheets/SheetDrawing.h"
#include "drawsheets/SheetFonts.h"
#include "printing/NameLines.h"

#include <algorithm>

namespace zor::drawsheets {

using zor::canvas::Font;
using zor::canvas::HAlign;
using zor::canvas::VAlign;

CBracketTexts::CBracketTexts(CSheetDrawing& sheet) : m_s(sheet)
{}

Font CBracketTexts::fontOf(Kind kind) const
{
    const CSheetFonts& f = m_s.Fonts();
    return kind == Kind::Name ? f.Name : kind == Kind::Club ? f.Club : f.Add;
}

void CBracketTexts::setOrWait(Kind kind, const QString& text, int x, int y, int columnRight)
{
    if (text.isEmpty())
        return;
    const Font font = fontOf(kind);
    if (m_s.Extent(font, text).width() <= columnRight - x)
        m_s.Text(font, x, y, text, HAlign::Left, kind == Kind::Name ? VAlign::Bottom : VAlign::Top);
    else
        m_waiting.append({kind, text, x, y, columnRight});
}

void CBracketTexts::NameLine(int slot, int x, int y, int width, int offset)
{
    m_s.Line(x, y, x + width, y);
    m_right = std::max(m_right, x + width);
    setOrWait(Kind::Name, m_s.Data().facts.Slot(slot).Name, x + offset, y - m_s.Param().m_yNameOfs, x + width);
}

void CBracketTexts::PlaceWaitingNames(int right)
{
    const int gap = m_s.Param().m_xNameOfs;
    const int limit = std::max(m_right, right);
    for (const Waiting& w : std::as_const(m_waiting)) {
        Font font = fontOf(w.kind);
        const int height = m_s.Height(font, w.text);
        const bool name = w.kind == Kind::Name;
        const int top = name ? w.y - height : w.y;
        int end = m_s.FreeRight(w.x, top, top + height, limit);
        if (end < limit)
            end -= gap;
        const int width = std::max(end, w.columnRight) - w.x;
        const Font own = font;
        const QString shown = name ? m_s.FitName(font, w.text, width) : m_s.FitLine(font, w.text, width);
        if (name && shown != w.text && moreLines(w, own, width, limit))
            continue;
        m_s.Text(font, w.x, w.y, shown, HAlign::Left, name ? VAlign::Bottom : VAlign::Top);
    }
    m_waiting.clear();
}

namespace {

// The name's pieces, each ending after a space or hyphen.
QStringList btPieces(const QString& text)
{
    QStringList pieces;
    qsizetype from = 0;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text.at(i) == QLatin1Char(' ') || text.at(i) == QLatin1Char('-')) {
            pieces << text.mid(from, i + 1 - from);
            from = i + 1;
        }
    if (from < text.size())
        pieces << text.mid(from);
    return pieces;
}

constexpr int kBtMostLines = 3;

}  // namespace

bool CBracketTexts::moreLines(const Waiting& w, const Font& own, int width, int limit)
{
    const QStringList pieces = btPieces(w.text);
    if (pieces.size() < 2)
        return false;
    const int gap = m_s.Param().m_xNameOfs;
    const int smallest = CSheetDrawing::SmallestFont(own, kNameFloor).tenthsOfPoint;
    // A pair takes more: each partner's name and first name may need lines of their own.
    const bool pair = w.text.contains(QStringLiteral(" / "));
    // Two lines down to the floor before three.
    for (int count = 2; count <= kBtMostLines + (pair ? 5 : 0); ++count) {
        Font font = own;
        for (int size = own.tenthsOfPoint;; size = std::max(size - 5, smallest)) {
            font.tenthsOfPoint = size;
            const int height = m_s.Height(font, w.text);
            // The lines above the name's within the room free in their rows.
            int room = width;
            for (int k = 1; k < count; ++k) {
                const int bottom = w.y - k * height;
                int free = m_s.FreeRight(w.x, bottom - height, bottom, limit);
                if (free < limit)
                    free -= gap;
                room = std::min(room, free - w.x);
            }
            QStringList lines;
            if (pair) {
                // The partner on a line of its own first, then the first names.
                m_s.Canvas().SetFont(font);
                lines = zor::printing::BreakIntoLines(m_s.Canvas(), w.text, room);
            } else {
                QString line;
                for (const QString& piece : pieces) {
                    if (!line.isEmpty() && m_s.Extent(font, (line + piece).trimmed()).width() > room) {
                        lines << line.trimmed();
                        line.clear();
                    }
                    line += piece;
                }
                lines << line.trimmed();
            }
            bool fits = !lines.isEmpty() && lines.size() <= count;
            for (const QString& l : lines)
                fits = fits && m_s.Extent(font, l).width() <= room;
            if (fits) {
                // The first line highest, the last on the name's line.
                for (int k = 0; k < lines.size(); ++k)
                    m_s.Text(font, w.x, w.y - (int(lines.size()) - 1 - k) * height, lines[k], HAlign::Left,
                             VAlign::Bottom);
                return true;
            }
            if (size <= smallest)
                break;
        }
    }
    return false;
}

int CBracketTexts::ResultLine(int slot, int x, int y, int width, int room)
{
    const QString result = m_s.CutSetDetails(m_s.Data().facts.Slot(slot).PosText);
    if (result.isEmpty())
        return 0;
    const CMatchplanParam& p = m_s.Param();
    const Font& regular = m_s.Fonts().Result;
    const int top = y + p.m_yResultOfs;
    if (m_s.Extent(regular, result).width() <= width) {
        m_s.Text(regular, x, top, result, HAlign::Left, VAlign::Top);
        return m_s.Height(regular, result);
    }
    const qsizetype cut = result.indexOf(QLatin1Char('('));
    const QString score = cut > 0 ? result.left(cut).trimmed() : result;
    const QString sets = cut > 0 ? result.mid(cut) : QString();
    Font setsFont = regular;
    const int scoreHeight = m_s.Height(regular, score);
    if (!sets.isEmpty() && m_s.ShrinkToFit(setsFont, sets, width) &&
        scoreHeight + m_s.Height(setsFont, sets) <= room - p.m_yResultOfs) {
        m_s.Text(regular, x, top, score, HAlign::Left, VAlign::Top);
        m_s.Text(setsFont, x, top + scoreHeight, sets, HAlign::Left, VAlign::Top);
        return scoreHeight + m_s.Height(setsFont, sets);
    }
    Font font = regular;
    if (m_s.ShrinkToFit(font, result, width)) {
        m_s.Text(font, x, top, result, HAlign::Left, VAlign::Top);
        return m_s.Height(font, result);
    }
    font = regular;
    const QString shown = m_s.FitLine(font, score, width);
    m_s.Text(font, x, top, shown, HAlign::Left, VAlign::Top);
    return m_s.Height(font, shown);
}

int CBracketTexts::AddLine(int x, int y, const QString& text, int width)
{
    if (text.isEmpty())
        return 0;
    setOrWait(Kind::Add, text, x, y, x + width);
    return m_s.Height(m_s.Fonts().Add, text);
}

void CBracketTexts::GameLabel(int x, int mid, const QString& label, int width, HAlign align)
{
    Font font = m_s.Fonts().Game;
    const QString shown = m_s.FitLine(font, label, width);
    m_s.Text(font, x, mid - m_s.Height(font, shown) / 2, shown, align, VAlign::Top);
}

void CBracketTexts::ClubLine(int x, int y, const QString& text, int width)
{
    setOrWait(Kind::Club, text, x, y + m_s.Param().m_yClubOfs, x + width);
}

}  // namespace zor::drawsheets
