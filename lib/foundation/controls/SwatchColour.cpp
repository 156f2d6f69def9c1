#include "foundation/controls/SwatchColour.h"

#include "foundation/controls/ColorStaticRect.h"

#include <QColorDialog>

namespace zor {

QColor ColourFromRef(std::uint32_t ref)
{
    return QColor(int(ref & 0xFF), int((ref >> 8) & 0xFF), int((ref >> 16) & 0xFF));
}

std::uint32_t ColourRefOf(const QColor& colour)
{
    return std::uint32_t(colour.red()) | (std::uint32_t(colour.green()) << 8) | (std::uint32_t(colour.blue()) << 16);
}

void PickSwatchColour(CColorStaticRect* swatch, QWidget* parent)
{
    const QColor chosen = QColorDialog::getColor(swatch->GetFillColor(), parent);
    if (chosen.isValid())
        swatch->SetFillColor(chosen);
}

}  // namespace zor
