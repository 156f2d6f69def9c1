#pragma once
// What the group and the Swiss sheet share when they draw: sheet points to
// canvas points (the grid's origin added, y negated on a printing canvas
// whose y points up), text centred in a row with a note below it, names and
// clubs cut to a column, the table and start marks in their cell form, and the title
// with the not-drawn text. Coordinates below are sheet units (pixels on the
// screen and monitors, 0.1 mm on paper) with y growing downward.

#include "canvas/Canvas.h"
#include "drawsheets/MatchPlanData.h"
#include "drawsheets/SheetLayout.h"
#include "drawsheets/SheetPage.h"

#include <QPoint>
#include <QRect>
#include <QString>

namespace zor::drawsheets {

class CSheetFonts;

class CTableSheetPainter
{
public:
    // Hit areas go into hits, the layout being made (a layout of the painter's
    // own when none is given), never into the model.
    CTableSheetPainter(zor::canvas::ICanvas& canvas, const CMatchPlanData& data, CSheetFonts& fonts,
                       CSheetLayout* hits = nullptr);
    virtual ~CTableSheetPainter() = default;
    CTableSheetPainter(const CTableSheetPainter&) = delete;
    CTableSheetPainter& operator=(const CTableSheetPainter&) = delete;

    // The page to lay out on a printing canvas (its groups or Swiss page);
    // on the screen and a monitor the painter chooses it. The painter's own;
    // its layout (the sheet's parameters unless fitting gave it one) is drawn.
    void SetPage(const CSheetPage& page)
    {
        m_page = page;
        m_p = page.Layout(m_d);
    }
    const CSheetPage& Page() const { return m_page; }
    // Where the grid's (0, 0) lies; printing steps place it on the page.
    void SetOrigin(int x, int y) { m_origin = QPoint(x, y); }
    QPoint Origin() const { return m_origin; }
    // The hit areas of the last drawing.
    CSheetLayout& Hits() { return *m_hits; }

    // Only with Truncate: a pair joined by " / " gives each name half the
    // width; a " (...)" part is kept and the text before it shortened.
    QString TruncateNames(const QString& text, int width);
    QString TruncateEntryName(const QString& text, int width);
    // A club: with Truncate shortened with "..." to the width, else whole.
    QString CutToWidth(const QString& text, int width);
    // The name and the club of a row in the Name and Club fonts from (x, y),
    // each cut to width as above; the name in the middle of the row when
    // there is no club.
    void NameAndClub(int x, int y, const QString& name, const QString& club, int width);
    // The marks of a cell whose top left corner is (x, y); false when
    // nothing was drawn (no text, tables suppressed on paper, start times off).
    bool DrawTableMark(int x, int y, const QString& text);
    bool DrawStartMark(int x, int y, const QString& text);

    // The title at yTopOfs, centred on centre; both are drawn before the
    // origin is set, from the sheet's corner.
    void DrawTitle(int centre, const QString& title);
    // "Noch keine Auslosung durchgeführt" in blue below the title.
    void DrawNotDrawn(int centre);

protected:
    QPoint At(int x, int y) const;
    // A hit rectangle in the canvas's coordinates.
    QRect HitRect(int left, int top, int right, int bottom) const;
    void Line(int x1, int y1, int x2, int y2);
    void Frame(int left, int top, int right, int bottom);
    void Fill(int left, int top, int right, int bottom, zor::canvas::Colour colour);
    void Text(int x, int y, const QString& text, zor::canvas::HAlign h = zor::canvas::HAlign::Left,
              zor::canvas::VAlign v = zor::canvas::VAlign::Top);
    void SetFont(const zor::canvas::Font& font) { m_canvas.SetFont(font); }
    int LineHeight() { return m_canvas.Metrics().height; }
    // Top of text of the current font centred in a row of yHeight at top.
    int CentredTop(int top);
    // Text of font centred on centre in the row at top; with a note (Add
    // font) the text stands high and the note low in the row.
    void TextWithNote(const zor::canvas::Font& font, int centre, int top, const QString& text, const QString& note);
    bool Printing() const { return m_canvas.IsPrinting(); }
    // A team tournament's sheet (team layouts, "Mannschaft", "Punkte").
    bool IsTeam() const;

    zor::canvas::ICanvas& m_canvas;
    const CMatchPlanData& m_d;
    CSheetFonts& m_fonts;
    CMatchplanParam m_p;  // the page's layout (SetPage)
    CSheetPage m_page;

private:
    QPoint m_origin;
    CSheetLayout m_ownHits;
    CSheetLayout* m_hits;
};

}  // namespace zor::drawsheets
