/*
 * Supplies what a canvas gets without writing it itself: shorthands that end in the pure virtual
 * calls, and upright fallbacks for turned drawing. Vertical distances go through Below, so the
 * same code serves mappings with y up and y down. TextBox measures in the current font, so the
 * font must be set before it or the opaque text calls.
 */
#include "canvas/Canvas.h"

namespace zor::canvas {

void ICanvas::SetFont(int tenthsOfPoint, bool bold, const QString& face)
{
    Font font;
    if (!face.isEmpty())
        font.face = face;
    font.tenthsOfPoint = tenthsOfPoint;
    font.weight = bold ? kBold : kNormal;
    SetFont(font);
}

void ICanvas::TextOnColour(int x, int y, const QString& text, Colour background)
{
    const QSize extent = TextExtent(text);
    FillRect(x, y, x + extent.width(), Below(y, TextHeight()), background);
    Text(x, y, text);
}

Box ICanvas::TextBox(QPoint at, const QString& text, TextAlign align)
{
    const int width = TextWidth(text);
    const TextMetrics m = Metrics();
    Box box;
    box.left = at.x();
    if (align.h == HAlign::Right)
        box.left -= width;
    else if (align.h == HAlign::Centre)
        box.left -= width / 2;
    box.right = box.left + width;
    // The upper edge: at the anchor, an ascent above the baseline or a line above the bottom.
    box.top = at.y();
    // A negative distance goes up the page: with ascent 30 and y up, an anchor at -100 gives top
    // -70.
    if (align.v == VAlign::Baseline)
        box.top = Below(at.y(), -m.ascent);
    else if (align.v == VAlign::Bottom)
        box.top = Below(at.y(), -m.height);
    box.bottom = Below(box.top, m.height);
    return box;
}

void ICanvas::TextOnColour(QPoint at, const QString& text, TextAlign align, Colour background)
{
    const Box box = TextBox(at, text, align);
    FillRect(box.left, box.top, box.right, box.bottom, background);
    Text(at, text, align);
}

void ICanvas::TurnedText(QPoint at, const QString& text, TextAlign align, double)
{
    Text(at, text, align);
}

void ICanvas::TurnedBitmap(QPoint centre, QSize size, double, const Bitmap& bitmap)
{
    const int left = centre.x() - size.width() / 2;
    const int top = Below(centre.y(), -size.height() / 2);
    DrawBitmap(left, top, left + size.width(), Below(top, size.height()), bitmap);
}

void ICanvas::Rectangle(int left, int top, int right, int bottom, Colour fill)
{
    // A white fill paints nothing itself; the interior is then left to the current brush.
    if (fill != kWhite)
        FillRect(left, top, right, bottom, fill);
    Rectangle(left, top, right, bottom);
}

}  // namespace zor::canvas
