#pragma once
// What a view shows while no competition is chosen: an arrow up to
// the competition box and the prompt text below it, centred on the arrow
// but never closer than 10 units to the left edge. Device units, y down.

#include "canvas/Canvas.h"

#include <QString>

namespace zor::kit {

struct PromptPlace
{
    int arrowX = 0;  // the competition box's centre
    int top = 0;     // the lower edge of the choice bar
};

constexpr zor::canvas::Colour kPromptColour = zor::canvas::Rgb(0, 0, 255);

void DrawChoosePrompt(zor::canvas::ICanvas& canvas, const PromptPlace& place, const QString& text);

}  // namespace zor::kit
