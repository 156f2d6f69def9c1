#pragma once
// What every sheet renderer draws with: the sheet's own coordinates (y down,
// from the sheet origin) put onto the canvas, negated where the canvas's y
// points up (printing), and the drawing operations all sheets share: names
// cut to a column, set scores cut off, the table mark of a called game and
// the start mark of a planned one, the room a name block needs.

#include "canvas/Canvas.h"
#include "drawsheets/MatchPlanData.h"
#include "drawsheets/SheetFonts.h"
#include "drawsheets/SheetPage.h"

#include <QPoint>
#include <QRect>
#include <QString>

namespace zor::drawsheets {

class CSheetFonts;
class CSheetLayout;

class CSheetDrawing
{
public:
    // Hit areas go into hits (the layout being made), never into the model;
    // page is the page being laid out, the painter's to choose and fit.
    CSheetDrawing(zor::canvas::ICanvas& canvas, const CMatchPlanData& data, CSheetPage& page, CSheetFonts& fonts,
                  CSheetLayout& hits);

    zor::canvas::ICanvas& Canvas() { return m_canvas; }
    const CMatchPlanData& Data() const { return m_d; }
    CSheetPage& Page() { return m_page; }
    CSheetFonts& Fonts() { return m_fonts; }
    CSheetLayout& Hits() { return m_hits; }
    // The page's layout: the sheet's parameters as fitting the page left them.
    const CMatchplanParam& Param() const { return m_page.Layout(m_d); }
    bool Printing() const { return m_canvas.IsPrinting(); }

    // Where the sheet's (0, 0) lies, as a distance right and down on the canvas.
    void SetOrigin(int x, int y) { m_origin = QPoint(x, y); }
    QPoint Origin() const { return m_origin; }
    QPoint At(int x, int y) const;
    // A hit rectangle on the canvas (screen orientation) from two corners in
    // sheet units, in either order: left/top inclusive, as wide and high as
    // the corners are apart.
    QRect HitRect(int left, int top, int right, int bottom) const;

    // Sheet units: where the room right of from ends in the rows between top
    // and bottom, by what the layout holds so far; limit when nothing is there.
    int FreeRight(int from, int top, int bottom, int limit) const;

    void Line(int x1, int y1, int x2, int y2);
    void Text(const zor::canvas::Font& font, int x, int y, const QString& text, zor::canvas::HAlign h,
              zor::canvas::VAlign v);
    // Text on an opaque background of the colour.
    void TextOnColour(const zor::canvas::Font& font, int x, int y, const QString& text, zor::canvas::HAlign h,
                      zor::canvas::VAlign v, zor::canvas::Colour background);
    void Fill(int left, int top, int right, int bottom, zor::canvas::Colour colour);
    QSize Extent(const zor::canvas::Font& font, const QString& text);
    int Height(const zor::canvas::Font& font, const QString& text) { return Extent(font, text).height(); }

    // The text before its set scores ("3:1 (11:5, ...)" becomes "3:1") unless ShowSets.
    QString CutSetDetails(const QString& text) const;
    // Only with Truncate: a pair's players get half the width each, a name
    // with " (...)" keeps that part and is cut before it.
    QString TruncateNames(const zor::canvas::Font& font, const QString& text, int width);
    QString TruncateEntryName(const zor::canvas::Font& font, const QString& text, int width);
    // Shortened with "..." to the width.
    QString FitText(const zor::canvas::Font& font, const QString& text, int width);
    // A club or an origin label: with Truncate shortened with "..." to the
    // width, else whole.
    QString CutToWidth(const zor::canvas::Font& font, const QString& text, int width);
    // Height of a name line, a result line and an extra line with their offsets.
    int GetNameBlockHeight();

    // Table number(s) of a called game, white on blue. Form 0 right of a
    // bracket line, 2 left of it, any other a cell with its top left at (x, y).
    // False (nothing drawn) for no text, or on a printer with SuppressTables.
    bool DrawTableMark(int form, const QString& text, int x, int y);
    // Planned table(s) on light green and the start time; false for no text
    // or when start times are not shown.
    bool DrawStartMark(int form, const QString& text, int x, int y);

    // Title and, below it, "Noch keine Auslosung durchgeführt" in blue,
    // both centred at x (canvas distances, no origin).
    void DrawTitle(const QString& title, int x, int y);
    void DrawNotDrawn(int x, int y);

private:
    zor::canvas::ICanvas& m_canvas;
    const CMatchPlanData& m_d;
    CSheetPage& m_page;
    CSheetFonts& m_fonts;
    CSheetLayout& m_hits;
    QPoint m_origin;
};

}  // namespace zor::drawsheets
