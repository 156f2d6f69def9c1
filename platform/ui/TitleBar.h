#pragma once
#include "ui/UiOnly.h"
// How wide a window must be for the desktop to show its whole caption in the
// title bar: the caption in the title-bar font the desktop uses (its title
// font, or the font set for sub-window titles when that is larger), bold as
// most window managers draw it, beside the window icon and the frame's buttons.

#include <QString>

namespace zor {

// The frame width whose title bar shows caption in full.
int TitleBarWidthFor(const QString& caption);

}  // namespace zor
