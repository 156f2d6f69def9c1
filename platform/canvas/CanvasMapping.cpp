/*
 * Converts between logical and device units, for points, extents and fonts. Everything rests on
 * ScaleX and ScaleY, which divide the device's dpi by the unit's count per inch; the origin is
 * added before scaling and subtracted after dividing.
 */
#include "canvas/CanvasMapping.h"

#include <algorithm>
#include <cmath>

namespace zor::canvas {

namespace {
constexpr double kPointsPerInch = 72.0;

double cmUnitsPerInch(Unit unit, double dpi)
{
    switch (unit) {
    case Unit::TenthMm: return 254.0;
    case Unit::HundredthMm: return 2540.0;
    case Unit::Device: break;
    }
    return dpi;
}
}  // namespace

CCanvasMapping CCanvasMapping::Device(double dpiX, double dpiY)
{
    CCanvasMapping m;
    m.m_dpiX = dpiX;
    m.m_dpiY = dpiY;
    return m;
}

CCanvasMapping CCanvasMapping::Metric(Unit unit, double dpiX, double dpiY, QPoint origin)
{
    CCanvasMapping m;
    m.m_unit = unit;
    m.m_dpiX = dpiX;
    m.m_dpiY = dpiY;
    m.m_origin = origin;
    return m;
}

double CCanvasMapping::ScaleX() const
{
    // In device units the dpi divides by itself, so the scale is 1 whatever the dpi, which must
    // not be zero.
    return m_dpiX / cmUnitsPerInch(m_unit, m_dpiX);
}

double CCanvasMapping::ScaleY() const
{
    const double s = m_dpiY / cmUnitsPerInch(m_unit, m_dpiY);
    return YUp() ? -s : s;
}

double CCanvasMapping::UnitsPerInchY() const
{
    return cmUnitsPerInch(m_unit, m_dpiY);
}

QPointF CCanvasMapping::ToDevice(QPointF p) const
{
    return QPointF((m_origin.x() + p.x()) * ScaleX(), (m_origin.y() + p.y()) * ScaleY());
}

QPoint CCanvasMapping::ToDevice(QPoint p) const
{
    return ToDevice(QPointF(p)).toPoint();
}

QPoint CCanvasMapping::ToLogical(QPoint device) const
{
    return QPointF(device.x() / ScaleX() - m_origin.x(), device.y() / ScaleY() - m_origin.y()).toPoint();
}

QSize CCanvasMapping::ToDevice(QSize s) const
{
    // Extents ignore the origin, and abs drops the sign ScaleY carries when y points up.
    return QSize(int(std::lround(s.width() * ScaleX())), int(std::lround(s.height() * std::abs(ScaleY()))));
}

QSize CCanvasMapping::ToLogical(QSize s) const
{
    return QSize(int(std::lround(s.width() / ScaleX())), int(std::lround(s.height() / std::abs(ScaleY()))));
}

int CCanvasMapping::FontHeight(int tenthsOfPoint) const
{
    // 10 pt in 0.1 mm units: 100 / 10 * 254 / 72 = 35.3, rounded to 35.
    return std::max(1, int(std::lround(tenthsOfPoint / 10.0 * UnitsPerInchY() / kPointsPerInch)));
}

}  // namespace zor::canvas
