// Rectangles, ellipses and half circles: their corners and boxes, resizing by
// handles, and what they draw.

#include "graphics/ChordObject.h"
#include "graphics/EllipseObject.h"
#include "graphics/RectangleObject.h"

#include "canvas/RecordingCanvas.h"
#include "graphics/FormDC.h"

#include <gtest/gtest.h>

namespace {

using namespace graphics;
using zor::canvas::CCanvasMapping;
using zor::canvas::CRecordingCanvas;
using zor::canvas::Shape;
using zor::canvas::Unit;

struct ShapeFixture : ::testing::Test
{
    // Must stay declared before dc, which is built on it: members are initialised in the order of
    // their declaration.
    CRecordingCanvas canvas{0, 0, CCanvasMapping::Metric(Unit::HundredthMm, 254, 254)};
    CFormDC dc{canvas};
};

// Builds a shape as a mouse drag would. The rectangle holds the start point in left and top and
// the end point in right and bottom; it need not be normalised, and for a half circle the
// direction matters.
template <class T> T Made(const WinRect& dragged)
{
    T shape;
    shape.InitObject(dragged, nullptr);
    return shape;
}

TEST(RectangleObject, DraggingTheTopLeftCornerKeepsTheOppositeCorner)
{
    auto r = Made<CRectangleObject>(WinRect{1000, -1000, 3000, -2000});
    ASSERT_EQ(r.GetPoints(), (QList<QPoint>{{1000, -1000}, {3000, -1000}, {3000, -2000}, {1000, -2000}}));
    // Handles 0 to 3 are the corners in the order of GetPoints, clockwise from the top left. The
    // opposite corner (3000, -2000) stays, so the width becomes 3000 - 1010 = 1990 and the height
    // 2000 - 1020 = 980.
    r.ChangeSize(0, QPoint(1010, -1020));  // right by 10, down by 20
    EXPECT_EQ(r.GetWidth(), 1990);
    EXPECT_EQ(r.GetHeight(), 980);
    EXPECT_EQ(r.GetPoints(), (QList<QPoint>{{1010, -1020}, {3000, -1020}, {3000, -2000}, {1010, -2000}}));
    EXPECT_EQ(r.GetRect(), (WinRect{1010, -1020, 3000, -2000}));

    // Handles 4 to 7 are the top, right, bottom and left sides. A side takes one coordinate of the
    // pointer, so the y of -1500 has no effect here and the width is 3500 - 1010 = 2490.
    r.ChangeSize(5, QPoint(3500, -1500));  // the right side out by 500
    EXPECT_EQ(r.GetWidth(), 2490);
    EXPECT_EQ(r.GetPoints()[1], QPoint(3500, -1020));
    EXPECT_EQ(r.GetPoints()[2], QPoint(3500, -2000));
}

TEST(RectangleObject, EveryHandleMovesItsCornerWithItsNeighboursOrItsSide)
{
    const struct
    {
        // Handle 8 lies past the last side and must leave the rectangle as it was, whatever the
        // pointer says.
        int handle;
        QPoint to;
        int width;
        int height;
        // The centre moves by half of the drag because the opposite side is fixed: for handle 1,
        // (1000 + 3200) / 2 = 2100 and (-1100 - 2000) / 2 = -1550.
        QPoint centre;
        QList<QPoint> points;
    } cases[] = {
        {1, {3200, -1100}, 2200, 900, {2100, -1550}, {{1000, -1100}, {3200, -1100}, {3200, -2000}, {1000, -2000}}},
        {2, {3100, -2300}, 2100, 1300, {2050, -1650}, {{1000, -1000}, {3100, -1000}, {3100, -2300}, {1000, -2300}}},
        {3, {900, -2200}, 2100, 1200, {1950, -1600}, {{900, -1000}, {3000, -1000}, {3000, -2200}, {900, -2200}}},
        {4, {2000, -800}, 2000, 1200, {2000, -1400}, {{1000, -800}, {3000, -800}, {3000, -2000}, {1000, -2000}}},
        {6, {2000, -2300}, 2000, 1300, {2000, -1650}, {{1000, -1000}, {3000, -1000}, {3000, -2300}, {1000, -2300}}},
        {7, {700, -1500}, 2300, 1000, {1850, -1500}, {{700, -1000}, {3000, -1000}, {3000, -2000}, {700, -2000}}},
        {8, {0, 0}, 2000, 1000, {2000, -1500}, {{1000, -1000}, {3000, -1000}, {3000, -2000}, {1000, -2000}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.handle);
        // A fresh rectangle for each case, so that one drag does not build on the one before.
        auto r = Made<CRectangleObject>(WinRect{1000, -1000, 3000, -2000});
        r.ChangeSize(c.handle, c.to);
        EXPECT_EQ(r.GetWidth(), c.width);
        EXPECT_EQ(r.GetHeight(), c.height);
        EXPECT_EQ(r.GetCentre(), c.centre);
        EXPECT_EQ(r.GetPoints(), c.points);
        EXPECT_EQ(r.GetRect(), (WinRect{c.points[0].x(), c.points[0].y(), c.points[2].x(), c.points[2].y()}));
    }
}

TEST(RectangleObject, ASquareCornerEndsOnItsDiagonalAtThePointersDistance)
{
    auto sq = Made<CRectangleObject>(WinRect{0, 0, 2000, -2000});
    sq.SetEqualSize(1);
    EXPECT_FALSE(sq.Tracker().m_nStyle & CObjectTracker::kSideHandles);
    // Taken before the drag, since both distances below are measured from the old centre (1000,
    // -1000).
    const QPoint centre = sq.GetCentre();
    sq.ChangeSize(2, QPoint(1900, -2300));  // off the diagonal
    const QPoint corner = sq.GetPoints()[2];
    // The pointer is 900 right of and 1300 below the centre, a distance of about 1581. On the
    // diagonal that is about 1118 each way, so the corner comes out near (2118, -2118); the
    // tolerances allow for whole units.
    const double d = std::hypot(1900 - centre.x(), -2300 - centre.y());
    EXPECT_NEAR(std::hypot(corner.x() - centre.x(), corner.y() - centre.y()), d, 2.0);
    EXPECT_NEAR(corner.x() - centre.x(), -(corner.y() - centre.y()), 1);  // on the diagonal
    EXPECT_EQ(sq.GetWidth(), sq.GetHeight());
}

TEST(RectangleObject, TurnedCornersAndTheirBox)
{
    CRectangleObject r;
    r.SetCentre(QPoint(5000, -5000));
    r.SetSize(4000, 2000);
    r.SetAngleField(90);
    // Called once centre, size and angle are all set, so that corners and box are worked out from
    // the three together.
    r.CalcBoundingRect();
    // A quarter turn clockwise: the top-left corner goes to the top right.
    EXPECT_EQ(r.GetPoints(), (QList<QPoint>{{6000, -3000}, {6000, -7000}, {4000, -7000}, {4000, -3000}}));
    // The box encloses the turned corners, so the 4000 x 2000 shape now takes up 2000 across and
    // 4000 down.
    EXPECT_EQ(r.GetRect(), (WinRect{4000, -3000, 6000, -7000}));
}

TEST_F(ShapeFixture, FilledShapesInContourModeDrawAThinBlackOutlineOnly)
{
    auto r = Made<CRectangleObject>(WinRect{1000, -1000, 3000, -2000});
    r.SetFilled(1);
    r.SetFrame(30, 0x0000FF);
    r.SetFillColour(0x00FF00);
    r.DrawObject(dc, nullptr);
    ASSERT_EQ(canvas.Of(Shape::Polygon).size(), 1);
    EXPECT_EQ(canvas.Of(Shape::Polygon)[0].pen.width, 30);
    EXPECT_EQ(canvas.Of(Shape::Polygon)[0].brush.colour, 0x00FF00u);
    EXPECT_FALSE(canvas.Of(Shape::Polygon)[0].brush.hollow);

    auto e = Made<CEllipseObject>(WinRect{1000, -1000, 3000, -2000});
    e.SetFilled(1);
    e.SetFrame(30, 0x0000FF);
    // The casts give the list one element type, so both shapes go through the same checks by way
    // of their common base.
    for (CFilledFormObject* shape : {static_cast<CFilledFormObject*>(&r), static_cast<CFilledFormObject*>(&e)}) {
        canvas.Clear();
        shape->SetContour(1);
        shape->DrawObject(dc, nullptr);
        // Without this a shape that draws nothing would pass, because the loop below would have no
        // record to check.
        ASSERT_FALSE(canvas.All().isEmpty());
        for (const auto& rec : canvas.All()) {
            EXPECT_TRUE(rec.shape == Shape::Polyline || rec.shape == Shape::Arc);
            EXPECT_EQ(rec.pen.colour, 0u);
            EXPECT_EQ(rec.pen.width, 0);  // one device pixel
        }
    }
}

TEST(EllipseObject, TurnedByThirtyDegreesItsCornersTurnAboutTheCentre)
{
    CEllipseObject e;
    e.SetCentre(QPoint(5000, -5000));
    e.SetSize(4000, 2000);
    e.SetAngleField(30);
    e.CalcBoundingRect();
    // The top-left corner lies at (-2000, 1000) from the centre. Turned 30 degrees clockwise it
    // lies at (-1232, 1866), which gives (3768, -3134).
    EXPECT_EQ(e.GetPoints(), (QList<QPoint>{{3768, -3134}, {7232, -5134}, {6232, -6866}, {2768, -4866}}));
    // Unlike a turned rectangle's box, this one stays that of the unturned ellipse: 2000 to each
    // side of the centre and 1000 above and below.
    EXPECT_EQ(e.GetRect(), (WinRect{3000, -4000, 7000, -6000}));
}

TEST(EllipseObject, HandlesResizeAboutTheFixedCentre)
{
    const struct
    {
        int handle;
        QPoint to;
        // When set, one extent serves for both. Each extent is twice the pointer's distance from
        // the centre, whichever side it is on: (5300, -5100) is 300 and 100 away, giving 600 x
        // 200, or 600 x 600 for a circle.
        int equal;
        int width;
        int height;
    } cases[] = {
        {0, {5300, -5100}, 0, 600, 200},
        {0, {5300, -5100}, 1, 600, 600},
        {5, {5400, -5000}, 0, 800, 2000},
        {4, {5000, -4700}, 1, 600, 600},
        {9, {9000, -9000}, 0, 4000, 2000},
        {7, {4700, -5000}, 1, 600, 600},  // a circle's side: the height follows the width
        {0, {5100, -5300}, 1, 600, 600},  // the taller extent wins
        {6, {5000, -5300}, 0, 4000, 600},
    };
    for (const auto& c : cases) {
        CEllipseObject e;
        e.SetCentre(QPoint(5000, -5000));
        e.SetSize(4000, 2000);
        e.SetEqualSize(c.equal);
        e.ChangeSize(c.handle, c.to);
        EXPECT_EQ(e.GetWidth(), c.width) << c.handle << " equal " << c.equal;
        EXPECT_EQ(e.GetHeight(), c.height) << c.handle << " equal " << c.equal;
        EXPECT_EQ(e.GetCentre(), QPoint(5000, -5000));
    }
}

TEST_F(ShapeFixture, ACircleShowsOnlyItsSideHandles)
{
    auto e = Made<CEllipseObject>(WinRect{1000, -1000, 3000, -3000});
    e.SetEqualSize(1);
    e.DrawObject(dc, nullptr);
    EXPECT_FALSE(e.Tracker().m_nStyle & CObjectTracker::kCornerHandles);
    EXPECT_FALSE(e.Tracker().m_nStyle & CObjectTracker::kRotation);
    EXPECT_TRUE(e.Tracker().m_nStyle & CObjectTracker::kSideHandles);
    // Going back to an ellipse must bring back the corner and rotation handles; the style is read
    // after a new draw, as above.
    e.SetEqualSize(0);
    e.DrawObject(dc, nullptr);
    EXPECT_TRUE(e.Tracker().m_nStyle & CObjectTracker::kCornerHandles);
    EXPECT_TRUE(e.Tracker().m_nStyle & CObjectTracker::kRotation);
}

TEST(ChordObject, AHalfCircleFromADraggedDiameter)
{
    auto h = Made<CChordObject>(WinRect{1000, -1000, 3000, -3000});
    EXPECT_EQ(h.GetCentre(), QPoint(2000, -2000));
    EXPECT_DOUBLE_EQ(h.GetAngle(), 45);
    // The width is the diameter's length, 2000 times the square root of 2, and the height equals
    // it because the size is that of the full circle.
    EXPECT_EQ(h.GetWidth(), 2828);
    EXPECT_EQ(h.GetHeight(), 2828);
    // First the two ends of the diameter, then the points where the arc reaches furthest along an
    // axis: centre plus the radius of 1414 to the right and upwards. The box below needs all four.
    EXPECT_EQ(h.GetPoints(), (QList<QPoint>{{1000, -1000}, {3000, -3000}, {3414, -2000}, {2000, -586}}));
    EXPECT_EQ(h.GetRect(), (WinRect{1000, -586, 3414, -3000}));
    // Not the circle's centre but a point inside the half disc, here halfway from that centre to
    // the middle of the arc at (3000, -1000).
    EXPECT_EQ(h.GetCenterPosition(), QPoint(2500, -1500));

    // The pointer's distance from the centre becomes the radius; the centre stays.
    h.ChangeSize(3, QPoint(2000, -3000));  // radius 1000
    EXPECT_EQ(h.GetWidth(), 2000);
    EXPECT_EQ(h.GetCentre(), QPoint(2000, -2000));
}

TEST(ChordObject, ArcExtremesByTheQuarterOfTheDiameter)
{
    // Going counter-clockwise from the diameter's second end, the arc meets p2, then p3, then the
    // first end. At -45 degrees it leaves (3000, -1000), passes the top and then the left, and
    // ends at (1000, -3000).
    const struct
    {
        WinRect dragged;
        QPoint p2;
        QPoint p3;
    } cases[] = {
        // rising to the upper right: angle -45
        {{1000, -3000, 3000, -1000}, {2000, -586}, {586, -2000}},
        // leftwards and down: angle 135
        {{3000, -1000, 1000, -3000}, {2000, -3414}, {3414, -2000}},
        // leftwards and up: angle -135
        {{3000, -3000, 1000, -1000}, {586, -2000}, {2000, -3414}},
    };
    for (const auto& c : cases) {
        auto h = Made<CChordObject>(c.dragged);
        EXPECT_EQ(h.GetPoints()[2], c.p2) << h.GetAngle();
        EXPECT_EQ(h.GetPoints()[3], c.p3) << h.GetAngle();
    }
    // Left by a dissolved turned group beyond 180: taken as the same direction.
    auto h = Made<CChordObject>(WinRect{1000, -1000, 3000, -3000});
    h.SetAngleField(45 + 360);
    h.CalcBoundingRect();
    EXPECT_EQ(h.GetPoints()[2], QPoint(3414, -2000));
}

TEST_F(ShapeFixture, AHalfCircleDrawsItsArcOnTheCounterClockwiseSide)
{
    auto h = Made<CChordObject>(WinRect{1000, -1000, 3000, -3000});
    h.DrawObject(dc, nullptr);
    // Unfilled, the shape is two figures, the arc and the line of its diameter; filled, it is a
    // single chord.
    ASSERT_EQ(canvas.Of(Shape::Arc).size(), 1);
    ASSERT_EQ(canvas.Of(Shape::Line).size(), 1);
    // From the lower-right end (-45 degrees) a half turn through the upper right.
    EXPECT_EQ(canvas.Of(Shape::Arc)[0].startAngle, -450);
    // Tenths of a degree, counter-clockwise when positive: from -45 by 180 to 135 degrees, the
    // upper-left end at (1000, -1000).
    EXPECT_EQ(canvas.Of(Shape::Arc)[0].spanAngle, 1800);
    h.SetFilled(1);
    canvas.Clear();
    h.DrawObject(dc, nullptr);
    ASSERT_EQ(canvas.Of(Shape::Chord).size(), 1);
    EXPECT_EQ(canvas.Of(Shape::Chord)[0].startAngle, -450);
}

}  // namespace
