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

void ICanvas::Rectangle(int left, int top, int right, int bottom, Colour fill)
{
    if (fill != kWhite)
        FillRect(left, top, right, bottom, fill);
    Rectangle(left, top, right, bottom);
}

}  // namespace zor::canvas
