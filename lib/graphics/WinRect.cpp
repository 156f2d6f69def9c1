/*
 * Builds new rectangles edge by edge and leaves the operands unchanged.
 */
#include "graphics/WinRect.h"

#include <algorithm>

namespace graphics {

WinRect WinRect::Normalized() const
{
    return {std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
}

WinRect WinRect::Union(const WinRect& a, const WinRect& b)
{
    // Tested before the minima and maxima, which would otherwise let an empty rectangle's edges
    // stretch the result.
    if (a.IsRectEmpty())
        return b.IsRectEmpty() ? WinRect{} : b;
    if (b.IsRectEmpty())
        return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

}  // namespace graphics
