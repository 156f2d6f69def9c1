#pragma once
// What a view shows while no competition is chosen: in a maximised window an
// arrow up to the competition box and the prompt text below it, centred on
// the arrow but never closer than 10 units to the left edge (a box near the
// edge would otherwise put the text's start outside the window); else the
// text centred in the view. Device units, y down.

#include "canvas/Canvas.h"

#include <QRect>
#include <QString>

namespace zor::kit {

struct PromptPlace
{
    int arrowX = 0;  // the competition box's centre
    int top = 0;     // the lower edge of the choice bar
};

constexpr zor::canvas::Colour kPromptColour = zor::canvas::Rgb(0, 0, 255);

// "Bitte selektieren Sie einen Wettbewerb!"
QString ChoosePromptText();
// 14-point Arial, the lists' prompt font.
zor::canvas::Font ChoosePromptFont();

void DrawChoosePrompt(zor::canvas::ICanvas& canvas, const PromptPlace& place, const QString& text,
                      const zor::canvas::Font& font = ChoosePromptFont());
void DrawCentredPrompt(zor::canvas::ICanvas& canvas, const QRect& area, const QString& text,
                       const zor::canvas::Font& font = ChoosePromptFont());

}  // namespace zor::kit
