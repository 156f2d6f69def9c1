/*
 * Turns sheet units into canvas calls for the group and Swiss painters. Lines, frames, fills,
 * texts and hit rectangles all get their points from At, which adds the origin and turns y where
 * the canvas counts upward. Text is measured in the font set last, so a method sets its font
 * before it cuts or centres a string. Row heights, column widths and offsets come from m_p, which
 * SetPage replaces, so the page has to be set before drawing. Methods that change the text colour
 * leave it black for the next one.
 */
#include "drawsheets/TableSheetPainter.h"

#include "drawsheets/SheetDrawing.h"
#include "drawsheets/SheetFonts.h"
#include "kit/ListPrintLayout.h"
#include "port/StringTable.h"
#include "stringids/tournament.h"

#include <algorithm>
#include <cstdlib>

namespace zor::drawsheets {

using zor::canvas::Colour;
using zor::canvas::HAlign;
using zor::canvas::TextAlign;
using zor::canvas::VAlign;

namespace {

constexpr Colour kTableMarkBlue = zor::canvas::Rgb(0, 0, 255);
constexpr Colour kStartMarkGreen = zor::canvas::Rgb(128, 255, 128);

}  // namespace

// Canvas, data, fonts and a given hits layout are held by reference or pointer and must outlive
// the painter. m_p starts as the device's parameters, so the painter can draw before SetPage is
// called.
CTableSheetPainter::CTableSheetPainter(zor::canvas::ICanvas& canvas, const CMatchPlanData& data, CSheetFonts& fonts,
                                       CSheetLayout* hits)
    : m_canvas(canvas), m_d(data), m_fonts(fonts), m_p(data.device.m_Param), m_hits(hits ? hits : &m_ownHits)
{}

bool CTableSheetPainter::IsTeam() const
{
    return m_d.facts.m_CompType == CMatchplanParam::kTeam;
}

QPoint CTableSheetPainter::At(int x, int y) const
{
    // The origin is added before the sign is turned, so it too is a distance downward: origin 100
    // and y 50 give 150, or -150 where y points up.
    const int sy = m_origin.y() + y;
    return QPoint(m_origin.x() + x, m_canvas.Mapping().YUp() ? -sy : sy);
}

QRect CTableSheetPainter::HitRect(int left, int top, int right, int bottom) const
{
    // With y pointing up the corners swap: top 0 and bottom 50 become 0 and -50. The minimum and
    // the absolute difference restore an upright rectangle. It is built from a size because
    // QRect's two-corner form counts the last point in and would be one unit larger.
    const QPoint a = At(left, top);
    const QPoint b = At(right, bottom);
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                 QSize(std::abs(b.x() - a.x()), std::abs(b.y() - a.y())));
}

void CTableSheetPainter::Line(int x1, int y1, int x2, int y2)
{
    m_canvas.Line(At(x1, y1), At(x2, y2));
}

void CTableSheetPainter::Frame(int left, int top, int right, int bottom)
{
    const QPoint a = At(left, top);
    const QPoint b = At(right, bottom);
    m_canvas.Rectangle(a.x(), a.y(), b.x(), b.y());
}

void CTableSheetPainter::Fill(int left, int top, int right, int bottom, Colour colour)
{
    const QPoint a = At(left, top);
    const QPoint b = At(right, bottom);
    m_canvas.FillRect(a.x(), a.y(), b.x(), b.y(), colour);
}

void CTableSheetPainter::Text(int x, int y, const QString& text, HAlign h, VAlign v)
{
    if (!text.isEmpty())
        m_canvas.Text(At(x, y), text, TextAlign{h, v});
}

int CTableSheetPainter::CentredTop(int top)
{
    // The 1 rounds an odd remainder up: a row of 40 with a line of 15 gives 26 / 2 = 13. The line
    // height is that of the current font, so SetFont must come first.
    return top + (m_p.m_yHeight - LineHeight() + 1) / 2;
}

void CTableSheetPainter::TextWithNote(const zor::canvas::Font& font, int centre, int top, const QString& text,
                                      const QString& note)
{
    SetFont(font);
    if (note.isEmpty()) {
        Text(centre, CentredTop(top), text, HAlign::Centre);
        return;
    }
    // A twentieth of the row keeps both texts off its borders: a height of 60 gives 3, one below
    // 20 gives 0.
    const int edge = m_p.m_yHeight / 20;
    Text(centre, top + edge, text, HAlign::Centre);
    SetFont(m_fonts.Add);
    Text(centre, top + m_p.m_yHeight - edge, note, HAlign::Centre, VAlign::Bottom);
}

QString CTableSheetPainter::TruncateEntryName(const QString& text, int width)
{
    auto measure = [this](const QString& t) { return m_canvas.TextWidth(t); };
    QString result = text;
    const qsizetype club = text.indexOf(QStringLiteral(" ("));
    if (club < 0) {
        listprint::FitTextToWidth(result, width, measure);
        return result;
    }
    const QString kept = text.mid(club);
    QString name = text.left(club);
    // Only the name gives way: with a width of 200 and a club part of 80 it gets 120. The club
    // part stays whole even when it is wider than the column.
    listprint::FitTextToWidth(name, width - measure(kept), measure);
    return name + kept;
}

QString CTableSheetPainter::CutToWidth(const QString& text, int width)
{
    QString result = text;
    if (m_p.m_Truncate)
        listprint::FitTextToWidth(result, width, [this](const QString& t) { return m_canvas.TextWidth(t); });
    return result;
}

void CTableSheetPainter::NameAndClub(int x, int y, const QString& name, const QString& club, int width)
{
    SetFont(m_fonts.Name);
    // Without a club the name stands midway between the two text offsets: 4 and 24 give 14.
    const int nameTop = club.isEmpty() ? y + (m_p.m_yClubOfs + m_p.m_yNameOfs) / 2 : y + m_p.m_yNameOfs;
    Text(x, nameTop, TruncateNames(name, width));
    SetFont(m_fonts.Club);
    Text(x, y + m_p.m_yClubOfs, CutToWidth(club, width));
}

QString CTableSheetPainter::TruncateNames(const QString& text, int width)
{
    if (!m_p.m_Truncate)
        return text;
    const qsizetype pair = text.indexOf(QStringLiteral(" / "));
    if (pair < 0)
        return TruncateEntryName(text, width);
    // The separator goes with the second name and counts in its half. An odd width gives the
    // second half the extra unit: 101 becomes 50 and 51.
    const int half = width / 2;
    return TruncateEntryName(text.left(pair), half) + TruncateEntryName(text.mid(pair), width - half);
}

bool CTableSheetPainter::DrawTableMark(int x, int y, const QString& text)
{
    if (text.isEmpty() || (m_d.choices.m_SuppressTables && Printing()))
        return false;
    SetFont(m_fonts.Table);
    const int room = m_p.m_yHeight - LineHeight() + 1;
    m_canvas.SetTextColour(zor::canvas::kWhite);
    const TextAlign centred{HAlign::Centre, VAlign::Top};
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    if (comma >= 0) {
        // Two tables stand diagonally: the first at a quarter of the width and of the free height,
        // the second at three quarters. With a width of 100 and room 40, the centres are at 25 and
        // 75 and the tops at 10 and 30.
        m_canvas.TextOnColour(At(x + m_p.m_xWidth / 4, y + room / 4), text.left(comma), centred, kTableMarkBlue);
        m_canvas.TextOnColour(At(x + 3 * m_p.m_xWidth / 4, y + 3 * room / 4), text.mid(comma + 1), centred,
                              kTableMarkBlue);
    } else {
        m_canvas.TextOnColour(At(x + m_p.m_xWidth / 2, y + room / 2), text, centred, kTableMarkBlue);
    }
    // Text does not set a colour itself, so white would carry over into the cells drawn next.
    m_canvas.SetTextColour(zor::canvas::kBlack);
    return true;
}

bool CTableSheetPainter::DrawStartMark(int x, int y, const QString& text)
{
    if (text.isEmpty() || !m_d.choices.m_ShowStartTimes)
        return false;
    // The text reads "tables;day hour", with tables and day optional: "5;Sat 10:30" gives table 5,
    // day Sat and hour 10:30, while "10:30" gives the hour alone.
    const qsizetype semicolon = text.indexOf(QLatin1Char(';'));
    const QString tables = semicolon < 0 ? QString() : text.left(semicolon);
    const QString time = (semicolon < 0 ? text : text.mid(semicolon + 1)).trimmed();
    // Splitting at the last blank keeps a day of several words together. The text is trimmed
    // before, since a blank at its end would leave the hour empty.
    const qsizetype blank = time.lastIndexOf(QLatin1Char(' '));
    const QString day = blank < 0 ? QString() : time.left(blank);
    const QString hour = blank < 0 ? time : time.mid(blank + 1);
    SetFont(m_fonts.Add);
    const int w = m_p.m_xWidth;
    const int h = m_p.m_yHeight;
    Text(x + w / 10, y + h / 10, day);
    Text(x + w / 10, y + h - h / 10, hour, HAlign::Left, VAlign::Bottom);
    // The planned table in the upper right quarter, on green.
    Fill(x + w / 2, y, x + w, y + h / 2, kStartMarkGreen);
    // Drawn after the fill, which would otherwise cover it.
    Text(x + 3 * w / 4, y + h / 10, tables.trimmed(), HAlign::Centre);
    return true;
}

void CTableSheetPainter::DrawTitle(int centre, const QString& title)
{
    SetFont(m_fonts.Title);
    m_canvas.SetTextColour(zor::canvas::kBlack);
    Text(centre, m_p.m_yTopOfs, title, HAlign::Centre);
}

void CTableSheetPainter::DrawNotDrawn(int centre)
{
    SetFont(m_fonts.Title);
    m_canvas.SetTextColour(zor::canvas::Rgb(0, 0, 255));
    Text(centre, m_p.m_yTopOfs + m_p.m_yTitleHeight, zor::LoadString(IDS_STATUS_NOT_DRAWN), HAlign::Centre);
    m_canvas.SetTextColour(zor::canvas::kBlack);
    // The load's message goes one more title height down: with a top offset of 10 and a title
    // height of 30, the status stands at 40 and the message at 70.
    if (!m_d.outcome.m_LoadMessage.isEmpty()) {
        SetFont(m_fonts.Add);
        Text(centre, m_p.m_yTopOfs + 2 * m_p.m_yTitleHeight, m_d.outcome.m_LoadMessage, HAlign::Centre);
    }
}

}  // namespace zor::drawsheets
