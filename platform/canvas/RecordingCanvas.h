#pragma once
// A canvas that draws nothing and keeps every primitive it is given, with
// text metrics that do not depend on installed fonts: a letter is
// letterWidth units wide and a line lineHeight units high (0: derived from
// the font: text is its letters times a tenth of the font's tenths of a
// point (or of its set width) wide, a line half of them high). Layout tests
// draw a page on it and look at what was recorded.
//
//   zor::canvas::CRecordingCanvas canvas(20, 40);
//   DrawParticipantPage(canvas, frame, input, 1);
//   EXPECT_NE(canvas.FindText(u"Name"), nullptr);

#include "canvas/Canvas.h"

#include <QList>

namespace zor::canvas {

enum class Shape { Text, Line, Polyline, Rectangle, Ellipse, Polygon, Arc, Chord, Fill, Bitmap, Clip };

struct Recorded
{
    Shape shape = Shape::Line;
    // Text: the upper left corner after alignment; shapes: their points or
    // the two corners (left, top), (right, bottom).
    QList<QPoint> points;
    QString text;  // text, or the bitmap's path
    Font font;
    Colour colour = kBlack;  // text colour, fill colour or pen colour
    Pen pen;
    Brush brush;
    TextAlign align;
    QPoint anchor;  // text as it was asked for
    QSize size;     // text: its extent (width, line height)
    int startAngle = 0;
    int spanAngle = 0;
    // Turned text and pictures: degrees counter-clockwise on the page, about
    // the anchor (text) or the centre of the two corners (pictures), which
    // are recorded as if upright.
    double angle = 0;
};

class CRecordingCanvas : public ICanvas
{
public:
    explicit CRecordingCanvas(int letterWidth = 0, int lineHeight = 0,
                              CCanvasMapping mapping = CCanvasMapping::Metric(Unit::TenthMm, 300, 300));

    const CCanvasMapping& Mapping() const override { return m_mapping; }
    bool IsPrinting() const override { return m_mapping.YUp(); }
    void Save() override;
    void Restore() override;
    void SetFont(const Font& font) override;
    const Font& CurrentFont() const override { return m_state.font; }
    void SetPen(const Pen& pen) override { m_state.pen = pen; }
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

    const QList<Recorded>& All() const { return m_recorded; }
    QList<Recorded> Of(Shape shape) const;
    // The first text drawn exactly so; null when none was.
    const Recorded* FindText(const QString& text) const;
    // Every font set, in order.
    const QList<Font>& Fonts() const { return m_fonts; }
    void Clear();

private:
    struct State
    {
        Font font;
        Pen pen;
        Brush brush;
        Colour textColour = kBlack;
    };
    Recorded shape(Shape s, QList<QPoint> points) const;

    int m_letterWidth;
    int m_lineHeight;
    CCanvasMapping m_mapping;
    State m_state;
    QList<State> m_saved;
    QList<Recorded> m_recorded;
    QList<Font> m_fonts;
};

}  // namespace zor::canvas
