#pragma once
// A draw sheet laid out once for its page or window: the texts, lines, boxes
// and fills of the drawing in the canvas's own units, and the areas a click
// can hit. Screen, preview, printer, PDF, monitor and the renderer tool all
// paint such a layout; painting replays it and touches no sheet model, and
// hit testing reads the areas recorded here, never the model.
//
// The renderers produce it by drawing on a CSheetLayoutRecorder, which keeps
// every call and takes the text metrics from the canvas the layout is made
// for (the printer, the window's screen, a recording canvas in tests).

#include "canvas/Canvas.h"
#include "matchadmin/MatchplanParam.h"

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <utility>

namespace zor::drawsheets {

class CSheetLayout
{
public:
    // Hit areas in the canvas's coordinates with y down (on the screen the
    // sheet's pixels before scrolling). By slot as the loaded tables number
    // them: names (m_PosRects with m_PartIDs), games or cells (m_GameRects with
    // m_GameIDs) and Swiss opponent cells (m_RowRects); a group sheet's game
    // lists append their entries after the slots. An empty rectangle hits
    // nothing.
    QList<QRect> m_PosRects, m_GameRects, m_RowRects;
    QList<long> m_PartIDs, m_GameIDs;
    // The page laid out: the layout in force on it (the sheet's parameters as
    // fitting the page left them, the widths its names are cut to) and where
    // the sheet's (0, 0) lies on a printing canvas (right and down).
    CMatchplanParam m_PageLayout;
    QPoint m_Origin;

    // Draws the layout on the canvas (the same mapping it was made for).
    void Paint(zor::canvas::ICanvas& canvas) const;
    // The same, leaving out the texts, lines and fills that lie wholly
    // outside area (canvas units): a window repaints what it exposes.
    void Paint(zor::canvas::ICanvas& canvas, const QRect& area) const;
    bool IsEmpty() const { return m_ops.isEmpty(); }
    // Where the room right of from ends in the rows between top and bottom
    // (canvas units, either order): the left edge of the first text, line or
    // fill laid out so far that reaches into those rows right of from, at
    // least from; limit when nothing does.
    int FreeUpTo(int from, int top, int bottom, int limit) const;

    // One recorded drawing call: what the recorder keeps and Paint replays.
    enum class Op {
        Save,
        Restore,
        Font,
        Pen,
        Brush,
        TextColour,
        Clip,
        Text,
        TurnedText,
        Line,
        Polyline,
        Rectangle,
        Ellipse,
        Polygon,
        Arc,
        Chord,
        Fill,
        Bitmap,
        TurnedBitmap,
    };
    // Kept small: a sheet records tens of thousands of them, and a first layout in the process pays for every
    // page of memory they take. What few calls need (fonts, pens, brushes, pictures, turned drawing, point
    // lists) stands in the layout's tables, the item holding its index.
    struct Item
    {
        Op op = Op::Line;
        zor::canvas::TextAlign align;
        zor::canvas::Colour colour = zor::canvas::kBlack;
        int start = 0, span = 0;
        int index = -1;  // into the table of its kind
        QPoint a, b;     // anchor, ends or the two corners
        QString text;
        QRect box;  // what a text, line or fill covers, normalised; empty for the rest
    };
    // What the rarer calls carry: a picture, turned drawing, the points of a polyline or polygon.
    struct Extra
    {
        QList<QPoint> points;
        double degrees = 0;
        QSize size;
        zor::canvas::Bitmap bitmap;
    };
    // Appends a drawing call (the recorder's); the item as kept.
    Item& Record(Item item)
    {
        m_ops.append(std::move(item));
        return m_ops.last();
    }
    // The index of a font, pen or brush in the layout's table (each kept once), of an extra (each its own).
    int FontIndex(const zor::canvas::Font& font);
    int PenIndex(const zor::canvas::Pen& pen);
    int BrushIndex(const zor::canvas::Brush& brush);
    int AddExtra(Extra extra);

private:
    QList<Item> m_ops;
    QList<zor::canvas::Font> m_fonts;
    QList<zor::canvas::Pen> m_pens;
    QList<zor::canvas::Brush> m_brushes;
    QList<Extra> m_extras;
};

// The canvas the renderers draw a layout on: every call is kept in the
// layout; sizes of text come from the measuring canvas.
class CSheetLayoutRecorder : public zor::canvas::ICanvas
{
public:
    CSheetLayoutRecorder(zor::canvas::ICanvas& measure, CSheetLayout& layout);
    ~CSheetLayoutRecorder() override;
    CSheetLayoutRecorder(const CSheetLayoutRecorder&) = delete;
    CSheetLayoutRecorder& operator=(const CSheetLayoutRecorder&) = delete;

    const zor::canvas::CCanvasMapping& Mapping() const override { return m_measure.Mapping(); }
    bool IsPrinting() const override { return m_measure.IsPrinting(); }
    void Save() override;
    void Restore() override;
    void SetFont(const zor::canvas::Font& font) override;
    const zor::canvas::Font& CurrentFont() const override { return m_font; }
    void SetPen(const zor::canvas::Pen& pen) override;
    void SetBrush(const zor::canvas::Brush& brush) override;
    void SetTextColour(zor::canvas::Colour colour) override;
    void ClipRect(int left, int top, int right, int bottom) override;
    QSize TextExtent(const QString& text) override;
    zor::canvas::TextMetrics Metrics() override;
    void Text(QPoint at, const QString& text, zor::canvas::TextAlign align) override;
    void Line(QPoint from, QPoint to) override;
    void Polyline(const QList<QPoint>& points) override;
    void Rectangle(int left, int top, int right, int bottom) override;
    void Ellipse(int left, int top, int right, int bottom) override;
    void Polygon(const QList<QPoint>& points) override;
    void Arc(int left, int top, int right, int bottom, int startAngle, int spanAngle) override;
    void Chord(int left, int top, int right, int bottom, int startAngle, int spanAngle) override;
    void FillRect(int left, int top, int right, int bottom, zor::canvas::Colour colour) override;
    void DrawBitmap(int left, int top, int right, int bottom, const zor::canvas::Bitmap& bitmap) override;
    void TurnedText(QPoint at, const QString& text, zor::canvas::TextAlign align, double degrees) override;
    void TurnedBitmap(QPoint centre, QSize size, double degrees, const zor::canvas::Bitmap& bitmap) override;
    using ICanvas::Line;
    using ICanvas::Rectangle;
    using ICanvas::SetFont;
    using ICanvas::Text;

private:
    CSheetLayout::Item& add(CSheetLayout::Op op, QPoint a = QPoint(), QPoint b = QPoint(), bool boxed = false);

    zor::canvas::ICanvas& m_measure;
    CSheetLayout& m_layout;
    zor::canvas::Font m_font;
    QList<zor::canvas::Font> m_savedFonts;
    int m_measureSaves = 0;
};

}  // namespace zor::drawsheets
