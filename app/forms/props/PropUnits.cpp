/*
 * Converts between the dialogs' mm and degrees and the objects' model units, and works out sizes
 * that depend on each other. The functions keep no state and touch neither controls nor objects,
 * so the dialogs decide when a result is used. Both group functions hand their size to Placed,
 * which builds the new rectangle around the old centre.
 */
#include "forms/props/PropUnits.h"

#include "graphics/Rounding.h"

#include <cmath>
#include <numbers>

namespace zor::forms {

namespace {
constexpr double kPuDeg = std::numbers::pi / 180.0;
}

int MmToModel(double mm)
{
    return int(std::trunc(mm * 100 + 0.5));
}

int YMmToModel(double mm)
{
    // The sign is changed after rounding, so a Y rounds just like an X: 10.006 gives -1001.
    // Rounding -10.006 directly would give -1000.
    return -MmToModel(mm);
}

double ModelToMm(int units)
{
    return units * 0.01;
}

double ModelYToMm(int y)
{
    return y * -0.01;
}

double ShownAngle(double degrees)
{
    return graphics::Round(degrees * 10) * 0.1;
}

double Hundredths(double value)
{
    // floor makes halves go up for negative values too: 0.125 becomes 0.13, but -0.125 becomes
    // -0.12.
    return std::floor(value * 100 + 0.5) * 0.01;
}

LineShape LineFromSize(double widthMm, double heightMm)
{
    // Width 3 and height 4 give length 5 and angle 53.13. The angle stays within -90 to 90 as long
    // as the width is not negative.
    return {Hundredths(std::sqrt(widthMm * widthMm + heightMm * heightMm)),
            Hundredths(std::atan2(heightMm, widthMm) / kPuDeg)};
}

QPointF LineSize(double lengthMm, double angleDegrees)
{
    const double a = angleDegrees * kPuDeg;
    return {std::cos(a) * lengthMm, std::sin(a) * lengthMm};
}

QPointF EqualSizeTicked(double widthMm, double heightMm, bool single, bool applyWidth, bool applyHeight)
{
    if (!single && applyHeight && !applyWidth)
        return {heightMm, heightMm};
    return {widthMm, widthMm};
}

BoxSize CoupleWidth(BoxSize typed, double ratio, double maxX, double maxY)
{
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // ratios, before anything is divided by it.
    if (!(ratio > 0))
        return typed;
    // With ratio 2 and 100 x 30 typed, the height becomes 50 if maxY allows it. If maxY is 40, the
    // height of 30 is kept and the width goes back to 60, provided that fits maxX.
    if (typed.width / ratio <= maxY)
        return {typed.width, typed.width / ratio};
    if (typed.height * ratio <= maxX)
        return {typed.height * ratio, typed.height};
    return typed;
}

BoxSize CoupleHeight(BoxSize typed, double ratio, double maxX, double maxY)
{
    if (!(ratio > 0))
        return typed;
    // Same two attempts as in CoupleWidth in reverse order, because here the height is the field
    // being typed and should win.
    if (typed.height * ratio <= maxX)
        return {typed.height * ratio, typed.height};
    if (typed.width / ratio <= maxY)
        return {typed.width, typed.width / ratio};
    return typed;
}

BoxSize FitToRatio(BoxSize box, double ratio)
{
    if (!(ratio > 0))
        return box;
    // Only the side that is too long for the ratio is cut; neither grows. With ratio 2, a box of
    // 100 x 20 becomes 40 x 20 and one of 100 x 100 becomes 100 x 50.
    if (box.width > box.height * ratio)
        return {box.height * ratio, box.height};
    return {box.width, box.width / ratio};
}

namespace {
GroupResize Placed(int left, int top, int right, int bottom, double w, double h, double factor)
{
    // The centre is an integer and the same rounded half goes to both sides of it, so the
    // resulting width and height are even: w = 101 gives 51 each way, 102 in all.
    const int cx = (left + right) / 2;
    const int cy = (top + bottom) / 2;
    GroupResize r;
    r.factor = factor;
    r.left = cx - graphics::Round(w / 2);
    r.right = cx + graphics::Round(w / 2);
    r.top = cy + graphics::Round(h / 2);
    r.bottom = cy - graphics::Round(h / 2);
    return r;
}
}  // namespace

GroupResize ResizeGroup(int left, int top, int right, int bottom, double widthMm, double heightMm)
{
    const int w0 = std::abs(right - left);
    const int h0 = std::abs(bottom - top);
    const double w = widthMm * 100;
    const double h = heightMm * 100;
    double factor = 1;
    // The rectangle takes both typed sizes, but there is one factor, from the longer old side. A
    // group of 400 x 200 units set to 8 x 3 mm gets 800 x 300 and factor 2. Equal sides use the
    // height, and a group without extent keeps factor 1.
    if (w0 > h0)
        factor = w / w0;
    else if (h0 > 0)
        factor = h / h0;
    return Placed(left, top, right, bottom, w, h, factor);
}

GroupResize ResizeGroupKeepRatio(int left, int top, int right, int bottom, double typedMm, bool byWidth)
{
    const int w0 = std::abs(right - left);
    const int h0 = std::abs(bottom - top);
    // A flat group (no width or no height) cannot be scaled by that side.
    if ((byWidth && w0 == 0) || (!byWidth && h0 == 0))
        return Placed(left, top, right, bottom, w0, h0, 1);
    // A group without height can still be resized by width; q = 0 then marks that there is no
    // ratio and the height stays 0. For 400 x 200 units and a typed width of 8 mm, q is 2, the new
    // size 800 x 400 and the factor 2.
    const double q = h0 > 0 ? double(w0) / h0 : 0;
    if (byWidth) {
        const double w = typedMm * 100;
        return Placed(left, top, right, bottom, w, q > 0 ? w / q : 0, w / w0);
    }
    const double h = typedMm * 100;
    return Placed(left, top, right, bottom, q * h, h, h / h0);
}

int HalfGrowth(int wanted, int current)
{
    return (wanted - current) / 2;
}

}  // namespace zor::forms
