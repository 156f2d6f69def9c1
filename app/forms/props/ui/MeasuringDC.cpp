/*
 * Runs the callback with a form DC over a one-pixel image set to the given resolution; the DC
 * lives only until the callback returns.
 */
#include "forms/props/ui/MeasuringDC.h"

#include "graphics/FormDC.h"
#include "print/PainterCanvas.h"

#include <QImage>
#include <QPainter>

#include <cmath>

namespace zor::forms {

void WithMeasuringDC(int dpi, const std::function<void(graphics::CFormDC&)>& work)
{
    QImage image(1, 1, QImage::Format_ARGB32);
    // An inch is 0.0254 m, so 96 dpi gives 3780.
    const int perMetre = int(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(perMetre);
    image.setDotsPerMeterY(perMetre);
    QPainter painter(&image);
    zor::canvas::CPainterCanvas canvas(painter, zor::canvas::Unit::HundredthMm, QPoint(), false);
    graphics::CFormDC dc(canvas);
    work(dc);
}

}  // namespace zor::forms
