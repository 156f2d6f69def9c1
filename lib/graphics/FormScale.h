#pragma once
// lib/graphics: the graphic objects of forms (certificates, receipts): their
// model, the form files and their drawing into the canvas (canvas/Canvas.h).
// Everything here is core code; only the designer's trackers and property
// dialogs will live in a ui/ folder. See lib/graphics/README.md.
//
// CFormScale turns an object's form coordinates (0.01 mm, y up: the form's
// top-left corner is (0, 0), points on it have y <= 0) into the scaled
// coordinates a view draws at its zoom, and back. Values round half away
// from zero; a factor of exactly 1 copies them. Rectangles keep their edges
// as given (QRect(QPoint(left, top), QPoint(right, bottom)), top >= bottom).

#include <QPoint>
#include <QRect>
#include <QSize>

namespace graphics {

class CFormScale
{
public:
    explicit CFormScale(double factor = 1.0) : m_factor(factor) {}
    double Factor() const { return m_factor; }

    int Scaled(int formValue) const;
    int Original(int scaledValue) const;
    QPoint Scaled(QPoint p) const { return QPoint(Scaled(p.x()), Scaled(p.y())); }
    QPoint Original(QPoint p) const { return QPoint(Original(p.x()), Original(p.y())); }
    QSize Scaled(QSize s) const { return QSize(Scaled(s.width()), Scaled(s.height())); }
    QSize Original(QSize s) const { return QSize(Original(s.width()), Original(s.height())); }
    QRect Scaled(const QRect& r) const;
    QRect Original(const QRect& r) const;
    // A rectangle drawn at this scale stored in form coordinates: x values
    // round up from half, the (non-positive) y values down from half.
    QRect StoredRect(const QRect& scaled) const;

private:
    double m_factor;
};

}  // namespace graphics
