// The polygon family: centre, width and angle from the corners, equal sides,
// corner drags, and the rules of triangles, trapezia and rhombi.

#include "graphics/RhombusObject.h"
#include "graphics/TrapeziumObject.h"
#include "graphics/TriangleObject.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace graphics;

// Creates polygons from clicked corners and checks their measures, their rebuilding from side
// lengths, and what a drag does in each kind. Corners reach InitObject through the pointer, with
// an empty rectangle beside them. Side i runs from corner i to the next, and the last side closes
// the shape. Corners are whole logical units with y growing upwards, so rebuilt shapes are
// compared with small tolerances. ChangeSize is overloaded: a point drags a corner, a double sets
// one side, an array sets a rhombus's two lengths.
template <class T> T Clicked(QList<QPoint> corners)
{
    T shape;
    shape.InitObject(WinRect{}, &corners);
    return shape;
}

double Dist(QPoint a, QPoint b)
{
    // Measured here from the corners alone, so the equal-side test does not depend on the
    // polygon's own side lengths.
    return std::hypot(double(a.x() - b.x()), double(a.y() - b.y()));
}

TEST(PolygonObject, ARightTriangleMeasuresItsSidesAnglesAndCentre)
{
    // A 3-4-5 triangle, so the lengths are exact: side 0 is the base of 4000, side 1 the slanted
    // 5000, and side 2 the 3000 back to corner 0, where the right angle is.
    auto t = Clicked<CTriangleObject>({{0, 0}, {4000, 0}, {0, -3000}});
    double lengths[3];
    t.GetSideLengths(lengths);
    EXPECT_DOUBLE_EQ(lengths[0], 4000);
    EXPECT_DOUBLE_EQ(lengths[1], 5000);
    EXPECT_DOUBLE_EQ(lengths[2], 3000);
    EXPECT_NEAR(t.GetEdgeAngle(0), 90, 1e-9);
    EXPECT_EQ(t.GetWidth(), 4000);
    EXPECT_EQ(t.GetHeight(), 0);
    EXPECT_DOUBLE_EQ(t.GetAngle(), 0);
    // The mean of the corners: 4000 / 3 gives 1333 in whole units, and -3000 / 3 gives -1000.
    EXPECT_EQ(t.GetCentre(), QPoint(1333, -1000));
    // Unlike the other shapes, top is the smaller y.
    EXPECT_EQ(t.GetRect(), (WinRect{0, -3000, 4000, 0}));

    auto free = Clicked<CPolygonObject>({{0, 0}, {4000, 0}, {0, -3000}});
    EXPECT_EQ(free.GetWidth(), 5000);  // the largest corner distance
}

TEST(PolygonObject, EdgePointsRebuildTheTriangleFromItsSides)
{
    auto t = Clicked<CTriangleObject>({{0, -5000}, {1000, -5000}, {0, -6000}});
    const QPoint centre = t.GetCentre();
    const double sides[3] = {3000, 3000, 3000};
    ASSERT_TRUE(t.SetEdgePoints(sides));
    const QList<QPoint> p = t.GetPoints();
    // Equal sides with the apex above the base, then moved back to the centre.
    EXPECT_EQ(p[1] - p[0], QPoint(3000, 0));
    // The apex stands over the middle of the base, 3000 / 2 = 1500 along, at a height of 3000 *
    // sin 60 = 2598.
    EXPECT_EQ(p[2] - p[0], QPoint(1500, 2598));
    EXPECT_NEAR(t.GetCenterPoint().x(), centre.x(), 1);
    EXPECT_NEAR(t.GetCenterPoint().y(), centre.y(), 1);
}

TEST(PolygonObject, EdgePointsRefuseLengthsThatMakeNoTriangle)
{
    // In the first three rows each side in turn is longer than the other two together. Zero, a
    // negative length and NaN follow; NaN compares false with everything, so a check that looks
    // only for lengths that are too small would let it pass.
    const double bad[][3] = {{1000, 1000, 3000}, {5000, 1000, 1000}, {1000, 4000, 1000},
                             {0, 1000, 1000},    {-1, 1000, 1000},   {NAN, 1000, 1000}};
    for (const auto& sides : bad) {
        auto t = Clicked<CTriangleObject>({{0, -5000}, {1000, -5000}, {0, -6000}});
        const QList<QPoint> before = t.GetPoints();
        EXPECT_FALSE(t.SetEdgePoints(sides)) << sides[0] << " " << sides[1] << " " << sides[2];
        // A refusal must leave the corners exactly as they were, with no partly built triangle.
        EXPECT_EQ(t.GetPoints(), before);
    }
    // Two sides exactly as long as the third: a flat triangle, no failure.
    auto flat = Clicked<CTriangleObject>({{0, -5000}, {1000, -5000}, {0, -6000}});
    const double edge[3] = {2000, 1000, 1000};
    EXPECT_TRUE(flat.SetEdgePoints(edge));
    const QList<QPoint> p = flat.GetPoints();
    EXPECT_EQ(p[1].y(), p[0].y());
    EXPECT_EQ(p[2].y(), p[0].y());
}

TEST(PolygonObject, EqualSidesMakeARegularShapeAboutTheOldCentre)
{
    auto q = Clicked<CPolygonObject>({{1000, -1000}, {3500, -1000}, {3000, -2500}, {900, -3000}});
    const QPoint centre = q.GetCentre();
    q.MakeEqualSize(1000);
    const QList<QPoint> p = q.GetPoints();
    // Rounding moves a corner by up to 0.5 in x and in y, so a distance between two corners can be
    // off by about 1.41, just under the tolerance.
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(Dist(p[i], p[(i + 1) % 4]), 1000, 1.5) << i;
    EXPECT_EQ(p[1].y(), p[0].y());  // side 0 keeps its direction
    EXPECT_LT(p[2].y(), p[1].y());  // and the shape keeps turning clockwise
    EXPECT_EQ(q.GetCenterPoint(), centre);
}

TEST(PolygonObject, ATurnMovesEveryCornerAboutTheCentre)
{
    auto q = Clicked<CPolygonObject>({{1000, -1000}, {3000, -1000}, {3000, -3000}, {1000, -3000}});
    // The centre is (2000, -2000) and positive angles turn clockwise, so each corner lands where
    // the next one was.
    q.SetAngle(90);
    EXPECT_EQ(q.GetPoints(), (QList<QPoint>{{3000, -1000}, {3000, -3000}, {1000, -3000}, {1000, -1000}}));
    EXPECT_DOUBLE_EQ(q.GetAngle(), 90);
}

TEST(PolygonObject, DraggingACornerMovesItAloneOrScalesTheKind)
{
    const QList<QPoint> square{{1000, -1000}, {3000, -1000}, {3000, -3000}, {1000, -3000}};
    auto free = Clicked<CPolygonObject>(square);
    free.ChangeSize(2, QPoint(3500, -3200));
    EXPECT_EQ(free.GetPoints()[2], QPoint(3500, -3200));
    EXPECT_EQ(free.GetPoints()[0], square[0]);

    // Corner 2 pulled out to twice its distance from the centre.
    auto rhombus = Clicked<CRhombusObject>(square);
    // Corner 2 goes from (1000, -1000) off the centre to (2000, -2000), a factor of 2 that applies
    // to all the corners: corner 0 ends at (0, 0).
    rhombus.ChangeSize(2, QPoint(4000, -4000));
    EXPECT_EQ(rhombus.GetPoints(), (QList<QPoint>{{0, 0}, {4000, 0}, {4000, -4000}, {0, -4000}}));
    EXPECT_EQ(rhombus.GetEqualSize(), 0);
    // An equal-sided rhombus stays one after the drag.
    auto equal = Clicked<CRhombusObject>(square);
    equal.SetEqualSize(1);
    equal.ChangeSize(2, QPoint(4000, -4000));
    EXPECT_EQ(equal.GetPoints(), rhombus.GetPoints());
    EXPECT_EQ(equal.GetEqualSize(), 1);

    auto trapezium = Clicked<CTrapeziumObject>(square);
    // The same rule inwards: corner 0 moves from 1000 to 500 off the centre on both axes, so the
    // whole shape is halved.
    trapezium.ChangeSize(0, QPoint(1500, -1500));
    EXPECT_EQ(trapezium.GetPoints(), (QList<QPoint>{{1500, -1500}, {2500, -1500}, {2500, -2500}, {1500, -2500}}));
    EXPECT_EQ(trapezium.GetEqualSize(), 0);

    auto plain = Clicked<CTriangleObject>({{0, 0}, {4000, 0}, {0, -3000}});
    plain.ChangeSize(1, QPoint(5000, 0));
    EXPECT_EQ(plain.GetPoints()[2], QPoint(0, -3000));
    auto right = Clicked<CTriangleObject>({{0, 0}, {4000, 0}, {0, -3000}});
    // With this flag a drag of corner 1 must keep the right angle at corner 0. The plain triangle
    // above just moves the one corner.
    right.m_nRightAngle = 1;
    right.ChangeSize(1, QPoint(5000, 0));
    EXPECT_NEAR(right.GetEdgeAngle(0), 90, 0.1);
    EXPECT_EQ(right.GetEqualSize(), 0);

    // A corner on the centre gives no scale: nothing moves.
    auto degenerate = Clicked<CPolygonObject>({{1000, -1000}, {2000, -1000}, {1500, -1000}});
    // A free polygon would move the corner alone; equal sides make the drag scale the shape.
    // Corner 2 lies on the mean (1500, -1000), so its old distance is 0 and there is nothing to
    // divide by.
    degenerate.SetEqualSize(1);
    const QList<QPoint> before = degenerate.GetPoints();
    degenerate.ChangeSize(2, QPoint(1500, -2000));
    EXPECT_EQ(degenerate.GetPoints(), before);
}

TEST(PolygonObject, TrapeziumSidesChangeInPairsAndRefuseNegativeOnes)
{
    const QList<QPoint> corners{{1000, -1000}, {5000, -1000}, {4000, -3000}, {2000, -3000}};
    auto t = Clicked<CTrapeziumObject>(corners);
    EXPECT_EQ(t.GetWidth(), 3000);  // mean of the parallel sides 4000 and 2000
    // Each leg runs 1000 across and 2000 down, and atan(2000 / 1000) is 63.43 degrees.
    EXPECT_NEAR(t.m_dTrapAngle, 63.43, 0.01);

    // Side 2 is 2000 shorter: side 0 below 2000 would make it negative.
    EXPECT_FALSE(t.ChangeSize(0, 1500.0));
    EXPECT_EQ(t.GetPoints(), corners);
    EXPECT_FALSE(t.ChangeSize(2, -1.0));
    EXPECT_EQ(t.GetPoints(), corners);

    // The parallel sides keep their difference of 2000, so 5000 for side 0 gives 3000 for side 2.
    ASSERT_TRUE(t.ChangeSize(0, 5000.0));
    EXPECT_NEAR(t.GetSideLength(0), 5000, 1);
    EXPECT_NEAR(t.GetSideLength(2), 3000, 1);

    auto legs = Clicked<CTrapeziumObject>(corners);
    // The legs change together: setting side 1 also brings side 3 from about 2236 to 1000.
    ASSERT_TRUE(legs.ChangeSize(1, 1000.0));
    EXPECT_NEAR(legs.GetSideLength(1), 1000, 1);
    EXPECT_NEAR(legs.GetSideLength(3), 1000, 1);

    auto three = Clicked<CTrapeziumObject>({{0, 0}, {100, 0}, {50, -100}});
    // Three corners make no trapezium, so the change is refused whatever the length.
    EXPECT_FALSE(three.ChangeSize(0, 10.0));
}

TEST(PolygonObject, RhombusSidesKeepTheInnerAngles)
{
    // A parallelogram with inner angles 60 and 120.
    auto r = Clicked<CRhombusObject>({{0, 0}, {2000, 0}, {3000, -1732}, {1000, -1732}});
    const double angle0 = r.GetEdgeAngle(0);
    // One length for sides 0 and 2, the other for 1 and 3; opposite sides stay equal.
    const double lengths[2] = {3000, 1000};
    r.ChangeSize(lengths);
    EXPECT_NEAR(r.GetSideLength(0), 3000, 1.5);
    EXPECT_NEAR(r.GetSideLength(1), 1000, 1.5);
    EXPECT_NEAR(r.GetSideLength(2), 3000, 1.5);
    EXPECT_NEAR(r.GetEdgeAngle(0), angle0, 0.1);

    r.MakeEqualSize(1500);
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(r.GetSideLength(i), 1500, 1.5) << i;
}

}  // namespace
