// The trapezium's rebuild rules on the dialog's working corners: a side typed
// and an inner angle typed, each kept to shapes that are trapeziums.

#include "forms/props/EdgePoints.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace zor::forms;

namespace {

// Side 0 (1->2) 60 mm along the paper, side 2 (3->4) 20 mm below it, both
// legs 36.06 mm; inner angles 56.31 at corners 1 and 2.
const QList<QPoint> kTrTrapezium{{1000, -1000}, {7000, -1000}, {5000, -4000}, {3000, -4000}};
// The same shape with the short side above the long one.
const QList<QPoint> kTrUpsideDown{{1000, -4000}, {7000, -4000}, {5000, -1000}, {3000, -1000}};

void ExpectCentroidKept(const CEdgePoints& after, const QList<QPoint>& before)
{
    const QPoint c0 = CEdgePoints(before).Centroid();
    const QPoint c1 = after.Centroid();
    EXPECT_LE(std::abs(c1.x() - c0.x()), 1);
    EXPECT_LE(std::abs(c1.y() - c0.y()), 1);
}

struct SideCase
{
    int side;
    double lengthMm;
    bool accepted;
    double side0, side1, side2, side3;  // mm after the edit
};

TEST(TrapeziumRules, SideTyped)
{
    const SideCase cases[] = {
        {0, 70, true, 70, 36.06, 30, 36.06},  // both parallel sides grow by 10
        {2, 10, true, 50, 36.06, 10, 36.06},  // and shrink together
        {2, 70, true, 110, 36.06, 70, 36.06},
        {1, 50, true, 75.47, 50, 20, 50},  // a leg: both legs get it, side 1->2 follows
        {3, 25, true, 47.74, 25, 20, 25},
        {0, 5, false, 60, 36.06, 20, 36.06},   // side 3->4 would be -35
        {0, 40, false, 60, 36.06, 20, 36.06},  // side 3->4 would vanish
        {2, 0, false, 60, 36.06, 20, 36.06},
        {1, 0, false, 60, 36.06, 20, 36.06},
    };
    for (const SideCase& c : cases) {
        CEdgePoints p(kTrTrapezium);
        EXPECT_EQ(p.SetTrapeziumSide(c.side, c.lengthMm * 100, 0), c.accepted) << c.side << " " << c.lengthMm;
        const double expected[] = {c.side0, c.side1, c.side2, c.side3};
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(p.SideLength(i), expected[i], 0.02) << c.side << " " << c.lengthMm << " side " << i;
        if (c.accepted) {
            ExpectCentroidKept(p, kTrTrapezium);
            // Still a trapezium: the angles along each leg make 180.
            EXPECT_NEAR(p.InnerAngle(0) + p.InnerAngle(3), 180, 0.1);
        } else {
            EXPECT_EQ(p.Points(), kTrTrapezium);
        }
    }
    // The legs of a trapezium whose long side is 3->4 lean together: grown too long they would cross.
    const QList<QPoint> flipped{{3000, -1000}, {5000, -1000}, {7000, -4000}, {1000, -4000}};
    CEdgePoints shorter(flipped);
    ASSERT_TRUE(shorter.SetTrapeziumSide(1, 4000, 0));
    EXPECT_NEAR(shorter.SideLength(0), 15.63, 0.02);
    EXPECT_NEAR(shorter.SideLength(3), 40, 0.02);
    CEdgePoints crossing(flipped);
    EXPECT_FALSE(crossing.SetTrapeziumSide(1, 8000, 0));
    EXPECT_EQ(crossing.Points(), flipped);
    for (double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), -100.0}) {
        CEdgePoints p(kTrTrapezium);
        EXPECT_FALSE(p.SetTrapeziumSide(0, bad, 0));
        EXPECT_EQ(p.Points(), kTrTrapezium);
    }
}

struct AngleCase
{
    const QList<QPoint>* corners;
    int corner;
    double degrees;
    bool accepted;
};

TEST(TrapeziumRules, AngleTyped)
{
    const AngleCase cases[] = {
        {&kTrTrapezium, 0, 70, true},                                   // corners 1 and 2 get 70, side 3->4 shrinks
        {&kTrTrapezium, 1, 80, true},   {&kTrTrapezium, 2, 110, true},  // corners 3 and 4 get 110, side 1->2 shrinks
        {&kTrTrapezium, 3, 100, true},  {&kTrUpsideDown, 0, 70, true},  // the other side turns the other way
        {&kTrUpsideDown, 2, 120, true}, {&kTrTrapezium, 0, 30, false},  // the legs would cross below
        {&kTrTrapezium, 2, 70, false},                                  // and above the 20 mm side
        {&kTrTrapezium, 0, 180, false}, {&kTrTrapezium, 0, 0, false},  {&kTrTrapezium, 2, 200, false},
    };
    for (const AngleCase& c : cases) {
        CEdgePoints p(*c.corners);
        const double leg = p.SideLength(1);
        EXPECT_EQ(p.SetTrapeziumAngle(c.corner, c.degrees, 0), c.accepted) << c.corner << " " << c.degrees;
        if (!c.accepted) {
            EXPECT_EQ(p.Points(), *c.corners);
            continue;
        }
        // Both ends of the corner's parallel side take the angle; the legs keep side 2->3's length.
        const int a = c.corner <= 1 ? 0 : 2;
        EXPECT_NEAR(p.InnerAngle(a), c.degrees, 0.1) << c.corner;
        EXPECT_NEAR(p.InnerAngle(a + 1), c.degrees, 0.1) << c.corner;
        EXPECT_NEAR(p.SideLength(1), leg, 0.02);
        EXPECT_NEAR(p.SideLength(3), leg, 0.02);
        EXPECT_NEAR(p.InnerAngle(0) + p.InnerAngle(3), 180, 0.1);
        ExpectCentroidKept(p, *c.corners);
    }
}

TEST(TrapeziumRules, TurnedTrapezium)
{
    // Turned 30 degrees clockwise on the paper; the orientation says so.
    CEdgePoints p(kTrTrapezium);
    p.Rotate(0, 30);
    const QList<QPoint> turned = p.Points();
    ASSERT_TRUE(p.SetTrapeziumAngle(0, 70, 30));
    EXPECT_NEAR(p.InnerAngle(0), 70, 0.1);
    EXPECT_NEAR(p.InnerAngle(1), 70, 0.1);
    ExpectCentroidKept(p, turned);
    CEdgePoints q(turned);
    ASSERT_TRUE(q.SetTrapeziumSide(0, 7000, 30));
    EXPECT_NEAR(q.SideLength(0), 70, 0.02);
    EXPECT_NEAR(q.SideLength(2), 30, 0.02);
    EXPECT_NEAR(q.InnerAngle(0) + q.InnerAngle(3), 180, 0.1);
}

}  // namespace
