/*
 * Puts a renderer's sheet coordinates onto the canvas and draws the parts that all sheets share.
 * Line, Text, TextOnColour and Fill go through At, which adds the origin and turns y round where
 * the canvas counts upward; the title and the notice for a missing draw skip the origin and turn y
 * themselves. Measuring selects the font on the canvas first, so shortened texts and marks are
 * placed by the font that draws them. The page's layout and the sheet's choices decide what is cut
 * or left out.
 */
#include "drawsheets/SheetDrawing.h"

#include "drawsheets/SheetFonts.h"
#include "drawsheets/SheetLayout.h"
#include "kit/ListPrintLayout.h"
#include "port/StringTable.h"
#include "stringids/tournament.h"

#include <QStringList>

#include <algorithm>
#include <cstdlib>

namespace zor::drawsheets {

using zor::canvas::Colour;
using zor::canvas::Font;
using zor::canvas::HAlign;
using zor::canvas::TextAlign;
using zor::canvas::VAlign;

namespace {

constexpr Colour kMarkBlue = zor::canvas::Rgb(0, 0, 255);
constexpr Colour kMarkGreen = zor::canvas::Rgb(128, 255, 128);

}  // namespace

CSheetDrawing::CSheetDrawing(zor::canvas::ICanvas& canvas, const CMatchPlanData& data, CSheetPage& page,
                             CSheetFonts& fonts, CSheetLayout& hits)
    : m_canvas(canvas), m_d(data), m_page(page), m_fonts(fonts), m_hits(hits)
{}

// With the origin at y 100, a sheet y of 20 becomes 120, or -120 on a canvas whose y points up.
QPoint CSheetDrawing::At(int x, int y) const
{
    const int down = m_origin.y() + y;
    return QPoint(m_origin.x() + x, m_canvas.Mapping().YUp() ? -down : down);
}

// Unlike At, this does not turn y round. With the origin at (5, 5), the corners (50, 30) and (10,
// 10) give left 15, top 15, width 40 and height 20.
QRect CSheetDrawing::HitRect(int left, int top, int right, int bottom) const
{
    const int l = m_origin.x() + std::min(left, right);
    const int t = m_origin.y() + std::min(top, bottom);
    return QRect(l, t, std::abs(right - left), std::abs(bottom - top));
}

// The layout is asked in canvas coordinates, so the origin's x is added to the start and the limit
// and taken off the answer again.
int CSheetDrawing::FreeRight(int from, int top, int bottom, int limit) const
{
    const int x = m_origin.x();
    return m_hits.FreeUpTo(x + from, At(0, top).y(), At(0, bottom).y(), x + limit) - x;
}

void CSheetDrawing::Line(int x1, int y1, int x2, int y2)
{
    m_canvas.Line(At(x1, y1), At(x2, y2));
}

// Sets the font but no colour: the text appears in whatever colour was set last. That is why the
// marks below go back to black when they are done.
void CSheetDrawing::Text(const Font& font, int x, int y, const QString& text, HAlign h, VAlign v)
{
    if (text.isEmpty())
        return;
    m_canvas.SetFont(font);
    m_canvas.Text(At(x, y), text, TextAlign{h, v});
}

void CSheetDrawing::TextOnColour(const Font& font, int x, int y, const QString& text, HAlign h, VAlign v,
                                 Colour background)
{
    if (text.isEmpty())
        return;
    m_canvas.SetFont(font);
    m_canvas.TextOnColour(At(x, y), text, TextAlign{h, v}, background);
}

void CSheetDrawing::Fill(int left, int top, int right, int bottom, Colour colour)
{
    const QPoint a = At(left, top);
    const QPoint b = At(right, bottom);
    m_canvas.FillRect(a.x(), a.y(), b.x(), b.y(), colour);
}

// Leaves the font selected on the canvas, so a caller that measures in one font and draws directly
// in another must set its own font afterwards.
QSize CSheetDrawing::Extent(const Font& font, const QString& text)
{
    m_canvas.SetFont(font);
    return m_canvas.TextExtent(text);
}

QString CSheetDrawing::CutSetDetails(const QString& text) const
{
    if (Param().m_ShowSets)
        return text;
    const qsizetype cut = text.indexOf(QLatin1Char('('));
    // Trimming takes off the blank left before the bracket; a text without a bracket comes back
    // unchanged.
    return cut < 0 ? text : text.left(cut).trimmed();
}

QString CSheetDrawing::FitText(const Font& font, const QString& text, int width)
{
    QString fitted = text;
    // The callback measures with the font selected on the canvas, so the font has to be set before
    // fitting starts.
    m_canvas.SetFont(font);
    listprint::FitTextToWidth(fitted, width, [this](const QString& t) { return m_canvas.TextWidth(t); });
    return fitted;
}

QString CSheetDrawing::CutToWidth(const Font& font, const QString& text, int width)
{
    return Param().m_Truncate ? FitText(font, text, width) : text;
}

QString CSheetDrawing::TruncateEntryName(const Font& font, const QString& text, int width)
{
    const qsizetype cut = text.indexOf(QStringLiteral(" ("));
    if (cut < 0)
        return FitText(font, text, width);
    // The bracketed part is measured first and the name gets the rest: at width 200 and a part 50
    // wide, the name is fitted to 150.
    const QString kept = text.mid(cut);
    return FitText(font, text.left(cut), width - Extent(font, kept).width()) + kept;
}

QString CSheetDrawing::TruncateNames(const Font& font, const QString& text, int width)
{
    if (!Param().m_Truncate)
        return text;
    const qsizetype pair = text.indexOf(QStringLiteral(" / "));
    if (pair < 0)
        return TruncateEntryName(font, text, width);
    // The second half starts at the separator, so " / " uses up room of the second player. An odd
    // width loses nothing: 101 is split into 50 and 51.
    return TruncateEntryName(font, text.left(pair), width / 2) +
           TruncateEntryName(font, text.mid(pair), width - width / 2);
}

int CSheetDrawing::GetNameBlockHeight()
{
    const CMatchplanParam& p = Param();
    const QString test = QStringLiteral("Test");
    return Height(m_fonts.Name, test) + p.m_yNameOfs + Height(m_fonts.Result, test) + p.m_yResultOfs +
           Height(m_fonts.Add, test) + p.m_yAddOfs;
}

bool CSheetDrawing::DrawTableMark(int form, const QString& text, int x, int y)
{
    if (text.isEmpty() || (m_d.choices.m_SuppressTables && Printing()))
        return false;
    const CMatchplanParam& p = Param();
    m_canvas.SetTextColour(zor::canvas::kWhite);
    const int h = Height(m_fonts.Table, text);
    if (form == 0) {
        // The mark's lower edge stays a quarter of the text height above the line, 5 units for a
        // height of 20, so that it does not cover the line.
        TextOnColour(m_fonts.Table, x + p.m_xTableOfs, y - h / 4, text, HAlign::Left, VAlign::Bottom, kMarkBlue);
    } else if (form == 2) {
        TextOnColour(m_fonts.Table, x - p.m_xTableOfs, y - h / 4, text, HAlign::Right, VAlign::Bottom, kMarkBlue);
    } else {
        const qsizetype comma = text.indexOf(QLatin1Char(','));
        // The spare height of the cell places the marks. With a row of 40 and a text of 20 it is
        // 21, so two tables start 5 and 15 below the top. Only the first comma splits: "3,4,5"
        // gives "3" and "4,5".
        const int room = p.m_yHeight - h + 1;
        if (comma >= 0) {
            TextOnColour(m_fonts.Table, x + p.m_xWidth / 4, y + room / 4, text.left(comma), HAlign::Centre, VAlign::Top,
                         kMarkBlue);
            TextOnColour(m_fonts.Table, x + 3 * p.m_xWidth / 4, y + 3 * room / 4, text.mid(comma + 1), HAlign::Centre,
                         VAlign::Top, kMarkBlue);
        } else {
            TextOnColour(m_fonts.Table, x + p.m_xWidth / 2, y + room / 2, text, HAlign::Centre, VAlign::Top, kMarkBlue);
        }
    }
    m_canvas.SetTextColour(zor::canvas::kBlack);
    return true;
}

bool CSheetDrawing::DrawStartMark(int form, const QString& text, int x, int y)
{
    if (text.isEmpty() || !m_d.choices.m_ShowStartTimes)
        return false;
    const CMatchplanParam& p = Param();
    // The text reads "tables;day hour": "5,6;Sa 14:30" gives tables "5,6", day "Sa" and hour
    // "14:30". Without a semicolon there are no tables, and a single word is taken as the hour.
    const qsizetype semi = text.indexOf(QLatin1Char(';'));
    const QString tables = semi < 0 ? QString() : text.left(semi);
    const QStringList words = (semi < 0 ? text : text.mid(semi + 1)).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QString day = words.size() > 1 ? words.first() : QString();
    const QString hour = words.isEmpty() ? QString() : words.last();
    const QString time = day.isEmpty() ? hour : day + QLatin1Char(' ') + hour;
    const QSize t = Extent(m_fonts.Add, tables);
    const int h = tables.isEmpty() ? Height(m_fonts.Add, time) : t.height();
    if (form == 0) {
        const int left = x + p.m_xNameOfs;
        if (!tables.isEmpty())
            TextOnColour(m_fonts.Add, left, y - h / 4, tables, HAlign::Left, VAlign::Bottom, kMarkGreen);
        // The time follows the tables with one more name offset between them: with an offset of 5
        // and tables 30 wide it starts at x + 40.
        Text(m_fonts.Add, left + t.width() + p.m_xNameOfs, y - h / 4, time, HAlign::Left, VAlign::Bottom);
    } else if (form == 2) {
        const int right = x - p.m_xNameOfs;
        if (!tables.isEmpty())
            TextOnColour(m_fonts.Add, right, y - h / 4, tables, HAlign::Right, VAlign::Bottom, kMarkGreen);
        Text(m_fonts.Add, right - t.width() - p.m_xNameOfs, y - h / 4, time, HAlign::Right, VAlign::Bottom);
    } else {
        Text(m_fonts.Add, x + p.m_xWidth / 10, y + p.m_yHeight / 10, day, HAlign::Left, VAlign::Top);
        Text(m_fonts.Add, x + p.m_xWidth / 10, y + p.m_yHeight - p.m_yHeight / 10, hour, HAlign::Left, VAlign::Bottom);
        // The green quarter has to be filled before the tables are written on it, since Text
        // brings no background. In a cell 80 wide it runs from x + 40 to x + 80, with the tables
        // centred at x + 60.
        Fill(x + p.m_xWidth / 2, y, x + p.m_xWidth, y + p.m_yHeight / 2, kMarkGreen);
        Text(m_fonts.Add, x + 3 * p.m_xWidth / 4, y + p.m_yHeight / 10, tables, HAlign::Centre, VAlign::Top);
    }
    return true;
}

void CSheetDrawing::DrawTitle(const QString& title, int x, int y)
{
    m_canvas.SetTextColour(zor::canvas::kBlack);
    m_canvas.SetFont(m_fonts.Title);
    m_canvas.Text(QPoint(x, m_canvas.Mapping().YUp() ? -y : y), title, TextAlign{HAlign::Centre, VAlign::Top});
}

void CSheetDrawing::DrawNotDrawn(int x, int y)
{
    m_canvas.SetTextColour(kMarkBlue);
    m_canvas.SetFont(m_fonts.Title);
    m_canvas.Text(QPoint(x, m_canvas.Mapping().YUp() ? -y : y), zor::LoadString(IDS_STATUS_NOT_DRAWN),
                  TextAlign{HAlign::Centre, VAlign::Top});
    m_canvas.SetTextColour(zor::canvas::kBlack);
    if (!m_d.outcome.m_LoadMessage.isEmpty()) {
        // Height leaves the title font selected, so the smaller font is set only after this
        // measurement.
        const int below = y + Height(m_fonts.Title, QStringLiteral("Test"));
        m_canvas.SetFont(m_fonts.Add);
        m_canvas.Text(QPoint(x, m_canvas.Mapping().YUp() ? -below : below), m_d.outcome.m_LoadMessage,
                      TextAlign{HAlign::Centre, VAlign::Top});
    }
}

}  // namespace zor::drawsheets
