#pragma once
// How the property dialogs of form objects turn model units (0.01 mm, y up)
// into the millimetres and degrees they show (Y counted downward from the
// paper's top edge), and back. The rules are those of the objects' own
// records: a typed size is cut to 0.01 mm after adding a half, an angle is
// shown to a tenth of a degree.

#include <QPointF>
#include <QRect>

namespace zor::forms {

// mm typed -> model units: trunc(mm * 100 + 0.5) (10.006 -> 1001, 10.004 -> 1000).
int MmToModel(double mm);
// Y typed (downward, mm) -> model y (upward, <= 0 on the paper).
int YMmToModel(double mm);
double ModelToMm(int units);
double ModelYToMm(int y);
// An object's angle as shown: to a tenth of a degree, halves away from zero.
double ShownAngle(double degrees);
// A value rounded half up to 0.01 (lengths and directions of lines).
double Hundredths(double value);

// A line's rectangle (width, height in mm, height counted downward) as shown:
// length and direction (degrees, -90..90), both to 0.01.
struct LineShape
{
    double length = 0;
    double angle = 0;
};
LineShape LineFromSize(double widthMm, double heightMm);
// The rectangle size (mm) a typed length and direction make.
QPointF LineSize(double lengthMm, double angleDegrees);

// Width and height after ticking "Quadrat" / "Kreis": the width is copied to
// the height, except in multiple selection when only the height is ticked.
QPointF EqualSizeTicked(double widthMm, double heightMm, bool single, bool applyWidth, bool applyHeight);

// Fixed picture ratio r (width / height) while typing: the other field
// follows when it still fits the paper, else the typed field is taken back
// from the other one; when neither fits both stay as typed.
struct BoxSize
{
    double width = 0;
    double height = 0;
    bool operator==(const BoxSize&) const = default;
};
BoxSize CoupleWidth(BoxSize typed, double ratio, double maxX, double maxY);
BoxSize CoupleHeight(BoxSize typed, double ratio, double maxX, double maxY);
// Ticking the fixed ratio fits the picture into the current box.
BoxSize FitToRatio(BoxSize box, double ratio);

// A group resized to a typed size: the scale factor (by the longer side) and
// the new rectangle about the integer centre (model units, top >= bottom).
struct GroupResize
{
    double factor = 1;
    int left = 0, top = 0, right = 0, bottom = 0;
};
GroupResize ResizeGroup(int left, int top, int right, int bottom, double widthMm, double heightMm);
// Multiple selection: each group keeps its own ratio; a typed width (or height) makes the other.
GroupResize ResizeGroupKeepRatio(int left, int top, int right, int bottom, double typedMm, bool byWidth);

// The half-size step of SetObjectWidth/SetObjectHeight: (wanted - current) / 2,
// truncated toward zero.
int HalfGrowth(int wanted, int current);

}  // namespace zor::forms
