#pragma once
#include "ui/UiOnly.h"
// The colour swatches of the options pages: the options store a colour as a
// 0x00BBGGRR word, the swatch shows a QColor, a click lets the user choose.

#include <QColor>

#include <cstdint>

class CColorStaticRect;
class QWidget;

namespace zor {

QColor ColourFromRef(std::uint32_t ref);
std::uint32_t ColourRefOf(const QColor& colour);
// The colour dialog on the swatch's colour; a cancelled dialog keeps it.
void PickSwatchColour(CColorStaticRect* swatch, QWidget* parent);

}  // namespace zor
