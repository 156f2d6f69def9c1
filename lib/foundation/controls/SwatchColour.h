#pragma once
#include "ui/UiOnly.h"
// The colour swatches of the options pages: the options store a colour as a
// 0x00BBGGRR word (print/CanvasColour.h turns it into the swatch's QColor and
// back), a click lets the user choose.

class CColorStaticRect;
class QWidget;

namespace zor {

// The colour dialog on the swatch's colour; a cancelled dialog keeps it.
void PickSwatchColour(CColorStaticRect* swatch, QWidget* parent);

}  // namespace zor
