// The number rules of the property dialogs: millimetres and degrees shown and
// written back, the coupled fields of lines, squares and circles, pictures
// with a fixed ratio and groups.

#include "forms/props/PropUnits.h"

#include <gtest/gtest.h>

using namespace zor::forms;

namespace {

TEST(PropUnits, MillimetresAndDegrees)
{
    struct Case
    {
        double mm;
        int units;
    };
    for (const Case& c : {Case{10.006, 1001}, Case{10.004, 1000}, Case{0, 0}, Case{12.344, 1234}, Case{0.005, 1}})
        EXPECT_EQ(MmToModel(c.mm), c.units) << c.mm;
    EXPECT_EQ(YMmToModel(0), 0);
    EXPECT_EQ(YMmToModel(20.5), -2050);
    EXPECT_DOUBLE_EQ(ModelYToMm(-2050), 20.5);

    struct Angle
    {
        double stored;
        double shown;
    };
    for (const Angle& a : {Angle{12.34, 12.3}, Angle{12.35, 12.4}, Angle{-12.35, -12.4}, Angle{359.96, 360}})
        EXPECT_NEAR(ShownAngle(a.stored), a.shown, 1e-9) << a.stored;
    // Shown once, written back, shown again: no drift.
    EXPECT_NEAR(ShownAngle(ShownAngle(12.34)), 12.3, 1e-9);
}

TEST(PropUnits, OddGrowthLeavesTheObjectOneUnitShort)
{
    // A 100-unit object set to 151 grows by 25 on each side.
    const int d = HalfGrowth(151, 100);
    EXPECT_EQ(d, 25);
    EXPECT_EQ(100 + 2 * d, 150);
    EXPECT_EQ(HalfGrowth(50, 151), -50);
}

TEST(PropUnits, LineShownAndWrittenBack)
{
    // 30 mm wide, bottom 40 mm below the top.
    const LineShape shown = LineFromSize(30, 40);
    EXPECT_NEAR(shown.length, 50, 1e-9);
    EXPECT_NEAR(shown.angle, 53.13, 1e-9);
    const QPointF size = LineSize(shown.length, shown.angle);
    EXPECT_EQ(MmToModel(size.x()), 3000);
    EXPECT_EQ(MmToModel(size.y()), 4000);

    const LineShape up = LineFromSize(30, -40);
    EXPECT_NEAR(up.angle, -53.13, 1e-9);
    const LineShape vertical = LineFromSize(0, 25);
    EXPECT_NEAR(vertical.angle, 90, 1e-9);
    EXPECT_NEAR(vertical.length, 25, 1e-9);
}

TEST(PropUnits, SquareAndCircleTick)
{
    struct Case
    {
        bool single, applyWidth, applyHeight;
        double width, height;
    };
    // An ellipse 40 x 20 mm.
    for (const Case& c : {Case{true, false, false, 40, 40}, Case{false, true, false, 40, 40},
                          Case{false, false, true, 20, 20}, Case{false, true, true, 40, 40}}) {
        const QPointF s = EqualSizeTicked(40, 20, c.single, c.applyWidth, c.applyHeight);
        EXPECT_DOUBLE_EQ(s.x(), c.width);
        EXPECT_DOUBLE_EQ(s.y(), c.height);
    }
}

TEST(PropUnits, FixedPictureRatio)
{
    const double maxX = 210, maxY = 297;
    // Image ratio 2: a width of 100 makes the height 50.
    EXPECT_EQ(CoupleWidth({100, 10}, 2, maxX, maxY), (BoxSize{100, 50}));
    EXPECT_EQ(CoupleHeight({10, 40}, 2, maxX, maxY), (BoxSize{80, 40}));
    // Ratio 0.5: width 200 wants height 400 > 297: the width follows the height.
    EXPECT_EQ(CoupleWidth({200, 100}, 0.5, maxX, maxY), (BoxSize{50, 100}));
    // Ratio 2: height 150 wants width 300 > 210: the height follows the width.
    EXPECT_EQ(CoupleHeight({100, 150}, 2, maxX, maxY), (BoxSize{100, 50}));
    // Neither fits: both stay as typed instead of chasing each other.
    EXPECT_EQ(CoupleWidth({300, 500}, 0.5, maxX, maxY), (BoxSize{300, 500}));
    // No picture (ratio 0): nothing is coupled.
    EXPECT_EQ(CoupleWidth({100, 10}, 0, maxX, maxY), (BoxSize{100, 10}));

    EXPECT_EQ(FitToRatio({100, 30}, 2), (BoxSize{60, 30}));
    EXPECT_EQ(FitToRatio({40, 30}, 2), (BoxSize{40, 20}));
}

TEST(PropUnits, GroupResizedAboutItsCentre)
{
    // A group 40 x 20 mm at (0, 0)-(4000, -2000); width 60 gives height 60 / 2 = 30.
    const double ratio = 40.0 / 20.0;
    const double height = 60 / ratio;
    EXPECT_DOUBLE_EQ(height, 30);
    const GroupResize r = ResizeGroup(0, 0, 4000, -2000, 60, height);
    EXPECT_DOUBLE_EQ(r.factor, 1.5);
    EXPECT_EQ(r.left, -1000);
    EXPECT_EQ(r.right, 5000);
    EXPECT_EQ(r.top, 500);
    EXPECT_EQ(r.bottom, -2500);

    // Taller than wide: the factor follows the height.
    EXPECT_DOUBLE_EQ(ResizeGroup(0, 0, 1000, -4000, 5, 20).factor, 0.5);

    // Several groups: each keeps its own ratio.
    const GroupResize wide = ResizeGroupKeepRatio(0, 0, 4000, -2000, 60, true);
    EXPECT_DOUBLE_EQ(wide.factor, 1.5);
    EXPECT_EQ(wide.top - wide.bottom, 3000);
    const GroupResize tall = ResizeGroupKeepRatio(0, 0, 1000, -4000, 60, false);
    EXPECT_DOUBLE_EQ(tall.factor, 1.5);
    EXPECT_EQ(tall.right - tall.left, 1500);
    // A group without height cannot be scaled by its height.
    EXPECT_DOUBLE_EQ(ResizeGroupKeepRatio(0, 0, 1000, 0, 60, false).factor, 1);
}

}  // namespace
