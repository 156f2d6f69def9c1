#pragma once
#include "ui/UiOnly.h"
// The canvas over a QPainter: the one adapter through which views paint,
// printouts print and the preview shows pages. Metric mappings draw as the
// print base always has: lines one device pixel wide unless the pen says
// otherwise, text upright with its upper edge at the anchor, fonts sized in
// logical units without hinting so that a page measures alike on every
// printer.
//
//   void CMyView::paintEvent(QPaintEvent*)
//   {
//       QPainter painter(this);
//       zor::canvas::CPainterCanvas canvas(painter);
//       DrawMyLayout(canvas, ...);
//   }

#include "canvas/Canvas.h"

#include <QFont>
#include <QHash>
#include <QPointF>
#include <QRectF>
#include <QSize>

#include <optional>
#include <vector>

class CDC;
class QPainter;

namespace zor::canvas {

class CPainterCanvas : public ICanvas
{
public:
    // Device units of the painter's device.
    explicit CPainterCanvas(QPainter& painter, bool printing = false);
    // A metric canvas on the painter's device, its (0, 0) at origin.
    CPainterCanvas(QPainter& painter, Unit unit, QPoint origin, bool printing);
    // 0.1 mm on the print base's device context (printouts' pages).
    CPainterCanvas(CDC& dc, QPoint origin);
    ~CPainterCanvas() override;
    CPainterCanvas(const CPainterCanvas&) = delete;
    CPainterCanvas& operator=(const CPainterCanvas&) = delete;

    const CCanvasMapping& Mapping() const override { return m_mapping; }
    bool IsPrinting() const override { return m_printing; }
    void Save() override;
    void Restore() override;
    void SetFont(const Font& font) override;
    const Font& CurrentFont() const override { return m_state.font; }
    void SetPen(const Pen& pen) override;
    void SetBrush(const Brush& brush) override { m_state.brush = brush; }
    void SetTextColour(Colour colour) override { m_state.textColour = colour; }
    void ClipRect(int left, int top, int right, int bottom) override;
    QSize TextExtent(const QString& text) override;
    TextMetrics Metrics() override;
    void Text(QPoint at, const QString& text, TextAlign align) override;
    void Line(QPoint from, QPoint to) override;
    void Polyline(const QList<QPoint>& points) override;
    void Rectangle(int left, int top, int right, int bottom) override;
    void Ellipse(int left, int top, int right, int bottom) override;
    void Polygon(const QList<QPoint>& points) override;
    void Arc(int left, int top, int right, int bottom, int startAngle, int spanAngle) override;
    void Chord(int left, int top, int right, int bottom, int startAngle, int spanAngle) override;
    void FillRect(int left, int top, int right, int bottom, Colour colour) override;
    void DrawBitmap(int left, int top, int right, int bottom, const Bitmap& bitmap) override;
    void TurnedText(QPoint at, const QString& text, TextAlign align, double degrees) override;
    void TurnedBitmap(QPoint centre, QSize size, double degrees, const Bitmap& bitmap) override;
    using ICanvas::Line;
    using ICanvas::Rectangle;
    using ICanvas::SetFont;
    using ICanvas::Text;

    QPainter& Painter() const { return m_painter; }
    // The Qt font the canvas draws the font with.
    QFont QtFont(const Font& font);

private:
    struct State
    {
        Font font;
        Pen pen;
        Brush brush;
        Colour textColour = kBlack;
    };
    void begin();
    QPointF logical(QPoint p) const;
    QRectF deviceRect(int left, int top, int right, int bottom) const;
    QRectF logicalRect(int left, int top, int right, int bottom) const;
    void prepare(bool filled);
    void applyPen();
    void applyBrush();

    QPainter& m_painter;
    CCanvasMapping m_mapping;
    bool m_printing;
    State m_state;
    QList<State> m_saved;
    // Each font the canvas was given, with what was measured in it on the painter's device: layouts measure
    // the same few fonts and many texts again and again.
    struct Face
    {
        Font font;
        QFont qfont;
        std::optional<TextMetrics> metrics;
        QHash<QString, QSize> extents;
    };
    qsizetype faceOf(const Font& font);
    // How much larger than its size in logical units a font is made (and text drawn that much smaller):
    // Qt sizes fonts in whole pixels, and a whole number of 0.1 mm sets 8 pt at 7.94 pt.
    double magnified() const;

    QFont m_qfont;
    std::vector<Face> m_faces;
    qsizetype m_face = 0;  // the current font's
};

}  // namespace zor::canvas
