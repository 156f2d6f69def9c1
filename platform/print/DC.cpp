/*
 * Converts between logical units and the pixels of a painter's device, and reports that device's
 * size and resolution. SetMapMode() stores the mode and puts Mapping() on the painter, while the
 * point and size conversions use the same two scales, so that drawing and arithmetic agree.
 * Without a painter or a device, GetDeviceCaps() answers 0.
 */
#include "print/DC.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPen>

#include <cmath>

namespace {
constexpr double kTenthMmPerInch = 254.0;
}  // namespace

CDC::CDC(QPainter* painter, bool printing) : m_painter(painter), m_printing(printing)
{
    if (m_painter) {
        // A fresh context draws lines one device pixel wide, in black.
        m_painter->setPen(QPen(Qt::black, 0));
    }
}

QPaintDevice* CDC::GetDevice() const
{
    return m_painter ? m_painter->device() : nullptr;
}

int CDC::GetDeviceCaps(DeviceCap index) const
{
    const QPaintDevice* d = GetDevice();
    if (!d)
        return 0;
    switch (index) {
    case HORZSIZE: return d->widthMM();
    case VERTSIZE: return d->heightMM();
    case HORZRES: return d->width();
    case VERTRES: return d->height();
    case LOGPIXELSX: return d->logicalDpiX();
    case LOGPIXELSY: return d->logicalDpiY();
    }
    return 0;
}

// At 600 dpi one unit of 0.1 mm is 600 / 254 = 2.36 pixels, so 100 units span 236.
double CDC::ScaleX() const
{
    return m_mapMode == MM_LOMETRIC ? GetDeviceCaps(LOGPIXELSX) / kTenthMmPerInch : 1.0;
}

double CDC::ScaleY() const
{
    return m_mapMode == MM_LOMETRIC ? GetDeviceCaps(LOGPIXELSY) / kTenthMmPerInch : 1.0;
}

QTransform CDC::Mapping() const
{
    if (m_mapMode == MM_LOMETRIC)
        return QTransform::fromScale(ScaleX(), -ScaleY());
    return QTransform();
}

int CDC::SetMapMode(int mode)
{
    const int previous = m_mapMode;
    m_mapMode = mode == MM_LOMETRIC ? MM_LOMETRIC : MM_TEXT;
    if (m_painter)
        m_painter->setWorldTransform(Mapping());
    return previous;
}

QPoint CDC::LPtoDP(QPoint p) const
{
    return Mapping().map(p);
}

QPoint CDC::DPtoLP(QPoint p) const
{
    return Mapping().inverted().map(QPointF(p)).toPoint();
}

// Sizes use the plain scales without the flip in Mapping(), so a height keeps its sign where a
// point's y changes it.
QSize CDC::DPtoLP(QSize s) const
{
    return QSize(int(std::lround(s.width() / ScaleX())), int(std::lround(s.height() / ScaleY())));
}

QSize CDC::LPtoDP(QSize s) const
{
    return QSize(int(std::lround(s.width() * ScaleX())), int(std::lround(s.height() * ScaleY())));
}
