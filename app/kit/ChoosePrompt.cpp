#include "kit/ChoosePrompt.h"

#include <algorithm>

namespace zor::kit {

using namespace zor::canvas;

void DrawChoosePrompt(ICanvas& canvas, const PromptPlace& place, const QString& text)
{
    Pen pen;
    pen.colour = kPromptColour;
    pen.width = 2;
    canvas.SetPen(pen);
    const int x = place.arrowX;
    const int top = place.top;
    canvas.Line(x, top + 50, x, top + 10);
    canvas.Line(x - 8, top + 20, x, top + 10);
    canvas.Line(x + 8, top + 20, x, top + 10);
    Font font;
    font.face = QStringLiteral("Liberation Sans");
    font.tenthsOfPoint = 143;  // 19 pixels on a 96 dpi screen
    canvas.SetFont(font);
    canvas.SetTextColour(kPromptColour);
    canvas.Text(std::max(10, x - canvas.TextWidth(text) / 2), top + 60, text);
}

}  // namespace zor::kit
