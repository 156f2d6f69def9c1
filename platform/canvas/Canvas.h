#pragma once
// The one drawing interface of the system: screen views, printouts, the
// print preview and monitors draw through it with the same code. It is core
// code (plain Qt Core types only); CPainterCanvas (print/PainterCanvas.h)
// draws onto a QPainter, CRecordingCanvas records for headless layout tests.
//
// Coordinates are logical units of the canvas's mapping (CanvasMapping.h):
// device units (pixels, y down) or 0.1 mm / 0.01 mm (y up, so points below
// the origin have negative y, as on printed pages). Rectangles are given by
// their four edges in logical units, so "top" is the larger y when y points
// up. Fonts are chosen by face, size in tenths of a point and weight; text
// metrics come back in logical units.

#include "canvas/CanvasMapping.h"

#include <QByteArray>
#include <QList>
#include <QPoint>
#include <QSize>
#include <QString>

#include <cstdint>

namespace zor::canvas {

// 0x00BBGGRR, as colours are kept in settings and list cells.
using Colour = std::uint32_t;
constexpr Colour kBlack = 0x000000;
constexpr Colour kWhite = 0xFFFFFF;
constexpr Colour Rgb(int r, int g, int b)
{
    return Colour(r & 0xFF) | (Colour(g & 0xFF) << 8) | (Colour(b & 0xFF) << 16);
}

constexpr int kNormal = 400;
constexpr int kBold = 700;

struct Font
{
    QString face = QStringLiteral("Arial");
    int tenthsOfPoint = 100;
    int weight = kNormal;  // 1..1000
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    int width = 0;  // average character width in tenths of a point; 0: the face's own
    bool operator==(const Font&) const = default;
};

enum class HAlign { Left, Centre, Right };
// Top: the text's upper edge on the page at y; Bottom: its lower edge.
enum class VAlign { Top, Baseline, Bottom };
struct TextAlign
{
    HAlign h = HAlign::Left;
    VAlign v = VAlign::Top;
    bool operator==(const TextAlign&) const = default;
};

// A box by its four edges in logical units; top is the upper edge on the
// page (the larger y when y points up).
struct Box
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const Box&) const = default;
};

struct TextMetrics
{
    int ascent = 0;
    int descent = 0;
    int height = 0;        // ascent + descent, rounded up
    int averageWidth = 0;  // of a character, as fonts without a set width have it
};

enum class PenStyle { Solid, Dash, Dot, None };
struct Pen
{
    Colour colour = kBlack;
    int width = 0;  // logical units; 0: one device pixel whatever the mapping
    PenStyle style = PenStyle::Solid;
    bool operator==(const Pen&) const = default;
};

struct Brush
{
    Colour colour = kWhite;
    bool hollow = true;  // shapes are outlined only
    bool operator==(const Brush&) const = default;
};

// A picture to draw: encoded image data (BMP, PNG ... as form files keep
// them) or, when data is empty, a file or resource path (":/res/pictures/...").
struct Bitmap
{
    QString path;
    QByteArray data;
};

class ICanvas
{
public:
    virtual ~ICanvas() = default;

    virtual const CCanvasMapping& Mapping() const = 0;
    // Printer, PDF or preview page rather than a window.
    virtual bool IsPrinting() const = 0;

    // State: font, pen, brush, text colour and clipping; Restore undoes the
    // changes since the matching Save.
    virtual void Save() = 0;
    virtual void Restore() = 0;
    virtual void SetFont(const Font& font) = 0;
    virtual const Font& CurrentFont() const = 0;
    virtual void SetPen(const Pen& pen) = 0;
    virtual void SetBrush(const Brush& brush) = 0;
    virtual void SetTextColour(Colour colour) = 0;
    // Drawing stays inside the rectangle (intersected with an earlier clip).
    virtual void ClipRect(int left, int top, int right, int bottom) = 0;

    // Width and line height of text in the current font.
    virtual QSize TextExtent(const QString& text) = 0;
    virtual TextMetrics Metrics() = 0;
    virtual void Text(QPoint at, const QString& text, TextAlign align) = 0;

    virtual void Line(QPoint from, QPoint to) = 0;
    virtual void Polyline(const QList<QPoint>& points) = 0;
    // Shapes: outlined with the pen, filled with the brush.
    virtual void Rectangle(int left, int top, int right, int bottom) = 0;
    virtual void Ellipse(int left, int top, int right, int bottom) = 0;
    virtual void Polygon(const QList<QPoint>& points) = 0;
    // Angles in tenths of a degree, counter-clockwise on the page from three
    // o'clock. An arc is outlined only; a chord closes it with a straight line.
    virtual void Arc(int left, int top, int right, int bottom, int startAngle, int spanAngle) = 0;
    virtual void Chord(int left, int top, int right, int bottom, int startAngle, int spanAngle) = 0;
    // A filled rectangle without an outline.
    virtual void FillRect(int left, int top, int right, int bottom, Colour colour) = 0;
    virtual void DrawBitmap(int left, int top, int right, int bottom, const Bitmap& bitmap) = 0;
    // Turned drawing (form texts and pictures): degrees counter-clockwise on
    // the page. The text is placed about `at` as Text places it, then turned
    // about `at`; the picture is stretched to size (logical units) about its
    // centre, then turned about it. A canvas that cannot turn draws upright.
    virtual void TurnedText(QPoint at, const QString& text, TextAlign align, double degrees);
    virtual void TurnedBitmap(QPoint centre, QSize size, double degrees, const Bitmap& bitmap);

    // Shorthands of what layouts use most.
    void SetFont(int tenthsOfPoint, bool bold, const QString& face = QString());
    int TextWidth(const QString& text) { return TextExtent(text).width(); }
    int TextHeight() { return TextExtent(QStringLiteral("Ág")).height(); }
    // Text with its upper left corner at (x, y).
    void Text(int x, int y, const QString& text) { Text(QPoint(x, y), text, TextAlign{}); }
    void TextRight(int right, int y, const QString& text) { Text(QPoint(right, y), text, {HAlign::Right}); }
    void TextCentred(int centre, int y, const QString& text) { Text(QPoint(centre, y), text, {HAlign::Centre}); }
    // Text on a filled background as wide and high as the text.
    void TextOnColour(int x, int y, const QString& text, Colour background);
    // The box the glyphs of text take when it is drawn at `at` with align, in
    // the current font: as wide as its extent, as high as a line (ascent and
    // descent), whichever way y points.
    Box TextBox(QPoint at, const QString& text, TextAlign align);
    // Text drawn opaque: its glyph box filled with background first.
    void TextOnColour(QPoint at, const QString& text, TextAlign align, Colour background);
    void Line(int x1, int y1, int x2, int y2) { Line(QPoint(x1, y1), QPoint(x2, y2)); }
    // Outlined with the pen, filled with fill unless it is white.
    void Rectangle(int left, int top, int right, int bottom, Colour fill);
    // y below a point by distance on the page, whichever way y points.
    int Below(int y, int distance) const { return Mapping().YUp() ? y - distance : y + distance; }
};

}  // namespace zor::canvas
