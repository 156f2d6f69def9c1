/*
 * Draws the hint to choose a competition on a canvas, either below an arrow or centred in an area.
 * Text and font come in as parameters, and both ways of drawing share the prompt colour.
 */
#include "kit/ChoosePrompt.h"

#include "port/StringTable.h"
#include "stringids/drawview.h"

#include <algorithm>

namespace zor::kit {

using namespace zor::canvas;

QString ChoosePromptText()
{
    return zor::LoadString(IDS_CHOOSE_COMPETITION);
}

Font ChoosePromptFont()
{
    Font font;
    font.face = QStringLiteral("Arial");
    font.tenthsOfPoint = 140;
    return font;
}

void DrawChoosePrompt(ICanvas& canvas, const PromptPlace& place, const QString& text, const Font& font)
{
    Pen pen;
    pen.colour = kPromptColour;
    pen.width = 2;
    canvas.SetPen(pen);
    const int x = place.arrowX;
    const int top = place.top;
    // Shaft first, then the two halves of the head, which meet at its upper end. With top 30 the
    // shaft runs from 80 up to 40 and the text stands at 90.
    canvas.Line(x, top + 50, x, top + 10);
    canvas.Line(x - 8, top + 20, x, top + 10);
    canvas.Line(x + 8, top + 20, x, top + 10);
    canvas.SetFont(font);
    canvas.SetTextColour(kPromptColour);
    // The font must be set before this, as TextWidth is needed for centring. With x 40 and a width
    // of 200 the start would be -60, so 10 is used.
    canvas.Text(std::max(10, x - canvas.TextWidth(text) / 2), top + 60, text);
}

void DrawCentredPrompt(ICanvas& canvas, const QRect& area, const QString& text, const Font& font)
{
    canvas.SetFont(font);
    canvas.SetTextColour(kPromptColour);
    canvas.Text(area.center(), text, {HAlign::Centre, VAlign::Baseline});
}

}  // namespace zor::kit
