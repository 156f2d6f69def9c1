/*
 * Turns each drawing call into a Recorded entry appended to one list, so that a page's layout can
 * be examined without a device. The setters only change the current state; shape() copies font,
 * pen and brush from it into each new entry, so later changes leave earlier entries as they were.
 * Text is placed with the computed metrics, not with those of a real font. Of() and FindText()
 * then search the list in drawing order.
 */
#include "canvas/RecordingCanvas.h"

namespace zor::canvas {

CRecordingCanvas::CRecordingCanvas(int letterWidth, int lineHeight, CCanvasMapping mapping)
    : m_letterWidth(letterWidth), m_lineHeight(lineHeight), m_mapping(mapping)
{}

void CRecordingCanvas::Save()
{
    m_saved.push_back(m_state);
}

// Without a matching Save the state stays as it is. A clip is an entry in the list and no part of
// the state, so nothing is recorded here to mark its end.
void CRecordingCanvas::Restore()
{
    if (!m_saved.isEmpty())
        m_state = m_saved.takeLast();
}

void CRecordingCanvas::SetFont(const Font& font)
{
    m_state.font = font;
    // Repeated fonts are listed again, but a font that Restore brings back is not.
    m_fonts.push_back(font);
}

QSize CRecordingCanvas::TextExtent(const QString& text)
{
    const int letters = int(text.size());
    const int letter = m_state.font.width > 0 ? m_state.font.width : m_state.font.tenthsOfPoint;
    // Multiplied before dividing, so tenths add up over the text: 3 letters at 85 give 255 / 10 =
    // 25, while averageWidth would give 3 * 8 = 24.
    const int width = m_letterWidth > 0 ? m_letterWidth * letters : letters * letter / 10;
    return QSize(width, Metrics().height);
}

TextMetrics CRecordingCanvas::Metrics()
{
    TextMetrics m;
    m.height = m_lineHeight > 0 ? m_lineHeight : m_state.font.tenthsOfPoint / 2;
    m.ascent = m.height * 4 / 5;
    // Taken as the remainder, so ascent and descent add up to the height despite rounding: 42
    // gives 33 and 9.
    m.descent = m.height - m.ascent;
    const int letter = m_state.font.width > 0 ? m_state.font.width : m_state.font.tenthsOfPoint;
    m.averageWidth = m_letterWidth > 0 ? m_letterWidth : letter / 10;
    return m;
}

// The colour starts as the pen's; Text and FillRect replace it with their own.
Recorded CRecordingCanvas::shape(Shape s, QList<QPoint> points) const
{
    Recorded r;
    r.shape = s;
    r.points = std::move(points);
    r.font = m_state.font;
    r.pen = m_state.pen;
    r.brush = m_state.brush;
    r.colour = m_state.pen.colour;
    return r;
}

void CRecordingCanvas::Text(QPoint at, const QString& text, TextAlign align)
{
    const int width = TextExtent(text).width();
    // With letters 20 wide, "Name" is 80 wide: asked for at x = 100 it starts at 20 when
    // right-aligned and at 60 when centred.
    int x = at.x();
    if (align.h == HAlign::Right)
        x -= width;
    else if (align.h == HAlign::Centre)
        x -= width / 2;
    int y = at.y();
    const TextMetrics m = Metrics();
    const int up = align.v == VAlign::Baseline ? m.ascent : align.v == VAlign::Bottom ? m.height : 0;
    y = Below(y, -up);
    Recorded r = shape(Shape::Text, {QPoint(x, y)});
    r.text = text;
    r.colour = m_state.textColour;
    r.align = align;
    r.anchor = at;
    r.size = QSize(width, m.height);
    m_recorded.push_back(r);
}

void CRecordingCanvas::Line(QPoint from, QPoint to)
{
    m_recorded.push_back(shape(Shape::Line, {from, to}));
}

void CRecordingCanvas::Polyline(const QList<QPoint>& points)
{
    m_recorded.push_back(shape(Shape::Polyline, points));
}

void CRecordingCanvas::Rectangle(int left, int top, int right, int bottom)
{
    m_recorded.push_back(shape(Shape::Rectangle, {QPoint(left, top), QPoint(right, bottom)}));
}

void CRecordingCanvas::Ellipse(int left, int top, int right, int bottom)
{
    m_recorded.push_back(shape(Shape::Ellipse, {QPoint(left, top), QPoint(right, bottom)}));
}

void CRecordingCanvas::Polygon(const QList<QPoint>& points)
{
    m_recorded.push_back(shape(Shape::Polygon, points));
}

void CRecordingCanvas::Arc(int left, int top, int right, int bottom, int startAngle, int spanAngle)
{
    Recorded r = shape(Shape::Arc, {QPoint(left, top), QPoint(right, bottom)});
    r.startAngle = startAngle;
    r.spanAngle = spanAngle;
    m_recorded.push_back(r);
}

void CRecordingCanvas::Chord(int left, int top, int right, int bottom, int startAngle, int spanAngle)
{
    Recorded r = shape(Shape::Chord, {QPoint(left, top), QPoint(right, bottom)});
    r.startAngle = startAngle;
    r.spanAngle = spanAngle;
    m_recorded.push_back(r);
}

void CRecordingCanvas::FillRect(int left, int top, int right, int bottom, Colour colour)
{
    Recorded r = shape(Shape::Fill, {QPoint(left, top), QPoint(right, bottom)});
    r.colour = colour;
    m_recorded.push_back(r);
}

void CRecordingCanvas::DrawBitmap(int left, int top, int right, int bottom, const Bitmap& bitmap)
{
    Recorded r = shape(Shape::Bitmap, {QPoint(left, top), QPoint(right, bottom)});
    r.text = bitmap.path;
    m_recorded.push_back(r);
}

void CRecordingCanvas::TurnedText(QPoint at, const QString& text, TextAlign align, double degrees)
{
    Text(at, text, align);
    // Relies on Text appending its entry last.
    m_recorded.back().angle = degrees;
}

void CRecordingCanvas::TurnedBitmap(QPoint centre, QSize size, double degrees, const Bitmap& bitmap)
{
    ICanvas::TurnedBitmap(centre, size, degrees, bitmap);
    m_recorded.back().angle = degrees;
}

void CRecordingCanvas::ClipRect(int left, int top, int right, int bottom)
{
    m_recorded.push_back(shape(Shape::Clip, {QPoint(left, top), QPoint(right, bottom)}));
}

QList<Recorded> CRecordingCanvas::Of(Shape s) const
{
    QList<Recorded> found;
    for (const Recorded& r : m_recorded)
        if (r.shape == s)
            found.push_back(r);
    return found;
}

// The pointer leads into the list itself: use it before the next drawing call or Clear. Bitmaps
// keep their path in the same text field, hence the test of the shape.
const Recorded* CRecordingCanvas::FindText(const QString& text) const
{
    for (const Recorded& r : m_recorded)
        if (r.shape == Shape::Text && r.text == text)
            return &r;
    return nullptr;
}

// The current state and the saved ones survive, so a font set before still applies although
// Fonts() no longer lists it.
void CRecordingCanvas::Clear()
{
    m_recorded.clear();
    m_fonts.clear();
}

}  // namespace zor::canvas
