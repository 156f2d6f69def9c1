#pragma once
#include "ui/UiOnly.h"
// A drawing context in model units (0.01 mm) with no window behind it, on
// which the dialogs measure objects after writing them: texts get their real
// fonts' extents. dpi sets the pixels the fonts are laid out in.

#include <functional>

namespace graphics {
class CFormDC;
}

namespace zor::forms {

void WithMeasuringDC(int dpi, const std::function<void(graphics::CFormDC&)>& work);

}  // namespace zor::forms
