/*
 * Runs Qt's modal colour dialog, which returns an invalid colour on cancel, so validity decides
 * whether the swatch is written.
 */
#include "foundation/controls/SwatchColour.h"

#include "foundation/controls/ColorStaticRect.h"

#include <QColorDialog>

namespace zor {

void PickSwatchColour(CColorStaticRect* swatch, QWidget* parent)
{
    const QColor chosen = QColorDialog::getColor(swatch->GetFillColor(), parent);
    if (chosen.isValid())
        swatch->SetFillColor(chosen);
}

}  // namespace zor
