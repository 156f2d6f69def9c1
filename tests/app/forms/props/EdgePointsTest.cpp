// The corners a polygon's property dialog works on: the two lists' rows, the
// construction rules of the polygon family and the cell check.

#include "forms/props/EdgePoints.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace zor::forms;

namespace {

// A rectangle 40 x 20 mm and a parallelogram with sides 40 and 20 mm.
const QList<QPoint> kBox{{1000, -1000}, {5000, -1000}, {5000, -3000}, {1000, -3000}};

// Corners are held in hundredths of a millimetre with y pointing up, while the lists show
// millimetres with y counted downwards: (5000, -3000) reads 50 and 30. Rows are numbered from 1
// although the indexes start at 0, and the last side closes the polygon, 4->1.
TEST(EdgePoints, ListRows)
{
    const CEdgePoints p(kBox);
    const QList<QStringList> corners = p.CornerRows();
    ASSERT_EQ(corners.size(), 4);
    EXPECT_EQ(corners[0], (QStringList{"1", "10", "10", "90"}));
    EXPECT_EQ(corners[2], (QStringList{"3", "50", "30", "90"}));
    const QList<QStringList> sides = p.SideRows();
    EXPECT_EQ(sides[0], (QStringList{"1->2", "40"}));
    EXPECT_EQ(sides[3], (QStringList{"4->1", "20"}));
    EXPECT_EQ(p.Centroid(), QPoint(3000, -2000));
}

// SetCornerCoord takes the corner index, the list column (1 is x, 2 is y) and millimetres. The
// flag makes all corners follow: x from 10 to 15 mm shifts each of them by 500 units.
TEST(EdgePoints, CornersMoveAloneOrTogether)
{
    CEdgePoints alone(kBox);
    alone.SetCornerCoord(1, 1, 60, false);
    alone.SetCornerCoord(1, 2, 5, false);
    EXPECT_EQ(alone.Points()[1], QPoint(6000, -500));
    EXPECT_EQ(alone.Points()[0], kBox[0]);

    CEdgePoints whole(kBox);
    whole.SetCornerCoord(0, 1, 15, true);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(whole.Points()[i], kBox[i] + QPoint(500, 0));

    CEdgePoints centred(kBox);
    centred.MoveCentroidTo(100, 50);
    // The target is given in page millimetres, so 100 and 50 become (10000, -5000).
    EXPECT_EQ(centred.Centroid(), QPoint(10000, -5000));
    EXPECT_NEAR(centred.SideLength(0), 40, 1e-9);
}

// Rotate takes the old and the new angle and turns by the difference, so 10 to 20 and 20 to 30
// equal one turn from 10 to 30.
TEST(EdgePoints, TurnsAddUp)
{
    CEdgePoints twice(kBox);
    twice.Rotate(10, 20);
    twice.Rotate(20, 30);
    CEdgePoints once(kBox);
    once.Rotate(10, 30);
    for (int i = 0; i < 4; ++i) {
        // Corners are whole units and two turns round twice, hence the tolerance of 2.
        EXPECT_NEAR(twice.Points()[i].x(), once.Points()[i].x(), 2);
        EXPECT_NEAR(twice.Points()[i].y(), once.Points()[i].y(), 2);
    }
    // Positive turns are clockwise on the page (y up): corner 1, right of and
    // above the centroid, goes right of and below it.
    CEdgePoints turned(kBox);
    turned.Rotate(0, 90);
    // Corner 1 lies (+2000, +1000) from the centroid (3000, -2000). A clockwise quarter turn makes
    // that (+1000, -2000), which gives (4000, -4000).
    EXPECT_EQ(turned.Points()[1], QPoint(3000 + 1000, -2000 - 2000));
}

// Setting the angle at corner 0 swings side 3, which ends there, around that corner. The corner
// itself must not move, and the side keeps its length apart from rounding.
TEST(EdgePoints, CornerAngleTurnsTheSideBeforeIt)
{
    // Both windings: the typed angle is what the list shows afterwards.
    QList<QPoint> reversed(kBox.rbegin(), kBox.rend());
    for (const QList<QPoint>& corners : {kBox, reversed}) {
        CEdgePoints p(corners);
        const double before = p.SideLength(3);
        p.SetCornerAngle(0, 60);
        EXPECT_NEAR(p.InnerAngle(0), 60, 0.05);
        EXPECT_NEAR(p.SideLength(3), before, 0.02);
        EXPECT_EQ(p.Points()[0], corners[0]);
    }
}

// The side's start stays and its end slides along the side: 1000 + 2500 = 3500.
TEST(EdgePoints, SideLength)
{
    CEdgePoints p(kBox);
    p.SetSideLength(0, 25);
    EXPECT_EQ(p.Points()[1], QPoint(3500, -1000));
    EXPECT_NEAR(p.SideLength(0), 25, 1e-9);
}

// Four equal sides of 20 mm are built as a regular polygon, so each angle is 90. The centroid may
// shift by one unit because the new corners are rounded.
TEST(EdgePoints, EqualSides)
{
    CEdgePoints p(kBox);
    const QPoint c0 = p.Centroid();
    p.SetEqualSides(20, 0);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(p.SideLength(i), 20, 0.02) << i;
        EXPECT_NEAR(p.InnerAngle(i), 90, 0.1) << i;
    }
    EXPECT_LE(std::abs(p.Centroid().x() - c0.x()), 1);
    EXPECT_LE(std::abs(p.Centroid().y() - c0.y()), 1);

    // Two corners make no polygon: nothing changes.
    CEdgePoints two({{0, 0}, {1000, 0}});
    two.SetEqualSides(30, 0);
    EXPECT_EQ(two.Points(), (QList<QPoint>{{0, 0}, {1000, 0}}));
}

// Opposite corners share an angle and neighbours add up to 180, so 60 gives 60, 120, 60, 120 while
// the sides stay 40 and 20. A new side length is likewise taken over by the opposite side, with
// the angles kept.
TEST(EdgePoints, RhombusAnglesAndSides)
{
    CEdgePoints angles(kBox);
    angles.SetRhombusAngle(0, 60, 0);
    const double expected[] = {60, 120, 60, 120};
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(angles.InnerAngle(i), expected[i], 0.1) << i;
    EXPECT_NEAR(angles.SideLength(0), 40, 0.02);
    EXPECT_NEAR(angles.SideLength(1), 20, 0.02);
    EXPECT_NEAR(angles.SideLength(2), 40, 0.02);

    CEdgePoints sides(kBox);
    sides.SetRhombusSide(0, 30, 0);
    const double lengths[] = {30, 20, 30, 20};
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(sides.SideLength(i), lengths[i], 0.02) << i;
    EXPECT_NEAR(sides.InnerAngle(0), 90, 0.1);

    // The rhombus rule works on four corners; three are left untouched.
    CEdgePoints three({{0, 0}, {1000, 0}, {0, -1000}});
    three.SetRhombusAngle(0, 60, 0);
    EXPECT_EQ(three.Points(), (QList<QPoint>{{0, 0}, {1000, 0}, {0, -1000}}));
}

TEST(EdgePoints, TriangleRules)
{
    // Special corner 0 (the first): sides 0 (1->2) 30 mm and 2 (3->1) 40 mm meet there.
    const std::array<double, 3> l{30, 50, 40};
    // The lower-numbered of the two sides at the special corner gives its length to the other. At
    // corner 0 side 2 becomes 30; at corner 1, where sides 0 and 1 meet, side 1 does.
    EXPECT_EQ(MakeIsosceles(l, 0), (std::array<double, 3>{30, 50, 30}));
    EXPECT_EQ(MakeIsosceles(l, 1), (std::array<double, 3>{30, 30, 40}));
    // The side opposite the right angle is calculated and its old length ignored. At corner 2
    // sides 1 and 2 are the legs, so side 0 changes from 10 to the root of 30² + 40², which is 50.
    const std::array<double, 3> right = MakeRightAngled({10, 30, 40}, 2);
    EXPECT_DOUBLE_EQ(right[0], 50);
    EXPECT_DOUBLE_EQ(MakeRightAngled({30, 10, 40}, 1)[2], std::sqrt(1000.0));

    CEdgePoints t({{0, 0}, {3000, 0}, {0, -4000}});
    const QPoint c0 = t.Centroid();
    ASSERT_TRUE(t.SetTriangleSides(MakeIsosceles({30, 50, 40}, 0), 0));
    EXPECT_NEAR(t.SideLength(0), 30, 0.02);
    EXPECT_NEAR(t.SideLength(2), 30, 0.02);
    EXPECT_NEAR(t.SideLength(1), 50, 0.02);
    EXPECT_LE(std::abs(t.Centroid().x() - c0.x()), 1);
    EXPECT_LE(std::abs(t.Centroid().y() - c0.y()), 1);
    // The third corner stays on its side of the first side.
    EXPECT_LT(t.Points()[2].y(), t.Points()[0].y());
}

TEST(EdgePoints, SidesThatMakeNoTriangleAreRefused)
{
    const QList<QPoint> corners{{0, 0}, {3000, 0}, {0, -4000}};
    // One case for each reason: two sides too short for the third, a zero, a negative length and
    // NAN. Comparisons with NAN are false, so a check that merely looks for a bad sum would let it
    // pass.
    for (const std::array<double, 3>& l : {std::array<double, 3>{10, 10, 30}, std::array<double, 3>{0, 10, 10},
                                           std::array<double, 3>{-5, 10, 10}, std::array<double, 3>{NAN, 10, 10}}) {
        CEdgePoints t(corners);
        EXPECT_FALSE(t.SetTriangleSides(l, 0));
        EXPECT_EQ(t.Points(), corners);
    }
    EXPECT_TRUE(IsTriangle({10, 20, 30}));  // flat, but a triangle still
}

// Spaces around the number and a missing leading zero are accepted. Signs, a decimal comma, a
// second point and a point without digits are not.
TEST(EdgePoints, CellTexts)
{
    struct Case
    {
        const char* text;
        bool ok;
    };
    for (const Case& c :
         {Case{"12.5", true}, Case{" 7 ", true}, Case{".5", true}, Case{"-5", false}, Case{"1,5", false},
          Case{"abc", false}, Case{"", false}, Case{".", false}, Case{"1.2.3", false}, Case{"+3", false}})
        EXPECT_EQ(IsCellNumber(QString::fromUtf8(c.text)), c.ok) << c.text;
}

}  // namespace
