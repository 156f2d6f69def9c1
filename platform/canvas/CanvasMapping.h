#pragma once
// How a canvas's logical units reach the device: one unit per device pixel
// with y pointing down (screen views), or 0.1 mm / 0.01 mm with y pointing up
// (printouts and forms: a page's rows lie at negative y). The origin is the
// logical point where the canvas's (0, 0) lies, in the same units, so a
// printout puts its (0, 0) on the printable area's corner inside the margins:
//   device = (origin + p) * scale,  scale = dpi / units per inch (y negated
//   when y points up).

#include <QPoint>
#include <QPointF>
#include <QSize>

namespace zor::canvas {

enum class Unit { Device, TenthMm, HundredthMm };

class CCanvasMapping
{
public:
    // Device units, y down, no offset.
    CCanvasMapping() = default;
    static CCanvasMapping Device(double dpiX = 96, double dpiY = 96);
    static CCanvasMapping Metric(Unit unit, double dpiX, double dpiY, QPoint origin = QPoint());

    Unit GetUnit() const { return m_unit; }
    bool YUp() const { return m_unit != Unit::Device; }
    QPoint Origin() const { return m_origin; }
    double DpiX() const { return m_dpiX; }
    double DpiY() const { return m_dpiY; }
    // Device units per logical unit (ScaleY negative when y points up).
    double ScaleX() const;
    double ScaleY() const;
    // Logical units per inch (the device's dots per inch for device units).
    double UnitsPerInchY() const;

    QPointF ToDevice(QPointF p) const;
    QPoint ToDevice(QPoint p) const;
    QPoint ToLogical(QPoint device) const;
    // Extents, always positive.
    QSize ToDevice(QSize s) const;
    QSize ToLogical(QSize s) const;
    // A font of tenths of a point in logical units (rounded, at least 1).
    int FontHeight(int tenthsOfPoint) const;

private:
    Unit m_unit = Unit::Device;
    double m_dpiX = 96;
    double m_dpiY = 96;
    QPoint m_origin;
};

}  // namespace zor::canvas
