/*
 * Converts single values, and rectangles edge by edge, between form coordinates and a view's zoom;
 * Scaled multiplies by the factor, Original divides by it.
 */
#include "graphics/FormScale.h"

#include <cmath>

namespace graphics {

namespace {
QRect fsEdges(int left, int top, int right, int bottom)
{
    return QRect(QPoint(left, top), QPoint(right, bottom));
}
}  // namespace

int CFormScale::Scaled(int formValue) const
{
    return m_factor == 1.0 ? formValue : int(std::lround(formValue * m_factor));
}

int CFormScale::Original(int scaledValue) const
{
    return m_factor == 1.0 ? scaledValue : int(std::lround(scaledValue / m_factor));
}

QRect CFormScale::Scaled(const QRect& r) const
{
    return fsEdges(Scaled(r.left()), Scaled(r.top()), Scaled(r.right()), Scaled(r.bottom()));
}

QRect CFormScale::Original(const QRect& r) const
{
    return fsEdges(Original(r.left()), Original(r.top()), Original(r.right()), Original(r.bottom()));
}

// At factor 2, x = 5 gives trunc(2.5 + 0.5) = 3 and y = -5 gives trunc(-2.5 - 0.5) = -3. Values of
// the opposite sign are pulled towards zero instead.
QRect CFormScale::StoredRect(const QRect& s) const
{
    if (m_factor == 1.0)
        return s;
    const auto x = [this](int v) { return int(std::trunc(v / m_factor + 0.5)); };
    const auto y = [this](int v) { return int(std::trunc(v / m_factor - 0.5)); };
    return fsEdges(x(s.left()), y(s.top()), x(s.right()), y(s.bottom()));
}

}  // namespace graphics
