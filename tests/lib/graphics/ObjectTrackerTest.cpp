// The selection tracker: which handles it shows, what a press hits, which
// cursor a handle gets, and the rectangle tracker's handle sets and ratio.

#include "graphics/ObjectTracker.h"
#include "graphics/RectTrackerEx.h"

#include "canvas/RecordingCanvas.h"
#include "graphics/FormDC.h"

#include <gtest/gtest.h>

namespace {

using namespace graphics;
using zor::canvas::CCanvasMapping;
using zor::canvas::CRecordingCanvas;
using zor::canvas::Shape;
using zor::canvas::Unit;
using T = CObjectTracker;

// Checks both trackers by their masks, hit codes, cursors and what they leave on a recording
// canvas. Tracker rectangles, corners and probe points are device pixels with y growing downwards,
// while the canvas records logical units. Tests of a shape's tracker set its public fields by hand
// and call Draw before probing handles; line and rectangle trackers are also probed undrawn. Codes
// from 12 up name the object tracker's own handles, and lower ones are the platform's.
struct TrackerFixture : ::testing::Test
{
    // At 254 dots per inch a pixel is 2540 / 254 = 10 hundredths of a millimetre, so recorded
    // coordinates are ten times the pixel ones. The canvas must stay declared before dc, which is
    // built from it.
    CRecordingCanvas canvas{0, 0, CCanvasMapping::Metric(Unit::HundredthMm, 254, 254)};
    CFormDC dc{canvas};

    // A shape's tracker with four corners in device pixels.
    static T Shape4(QList<QPoint> corners, unsigned extra = 0)
    {
        T t(WinRect{0, 0, 60, 60}, T::resizeOutside | T::kBlackShape | T::kCornerHandles | extra);
        t.m_points = corners;
        t.m_ptCentre = QPoint(30, 30);
        // With the centre at (30, 30) and an angle of 0, this radius would put a rotation knob at
        // (70, 30), outside the 60 by 60 rectangle. The passive test probes that spot.
        t.m_dRadius = 40;
        return t;
    }
    // Clockwise on screen from the top left, 40 pixels wide and 30 high, so the side between
    // corners 0 and 1 is horizontal and the next one vertical.
    static QList<QPoint> Upright() { return {{10, 10}, {50, 10}, {50, 40}, {10, 40}}; }
};

TEST(ObjectTrackerMask, LineDirectionBitsChooseTheTwoEndHandles)
{
    // The rectangle-handles bit alone gives 15, the four corners. A direction bit narrows that to
    // one pair, and when two are set the falling bit wins over the horizontal one.
    const struct
    {
        unsigned style;
        unsigned mask;
    } cases[] = {
        {0, 0},
        {T::kLineFalling, 0},  // without the rectangle-handles bit no platform handle shows
        {T::kRectHandles, 15},
        {T::kRectHandles | T::kLineFalling, 5},
        {T::kRectHandles | T::kLineRising, 10},
        {T::kRectHandles | T::kLineHorizontal, 160},
        {T::kRectHandles | T::kLineVertical, 80},
        {T::kRectHandles | T::kLineFalling | T::kLineHorizontal, 5},  // tested in that order
    };
    for (const auto& c : cases)
        EXPECT_EQ(T(WinRect{}, c.style).GetHandleMask(), c.mask) << std::hex << c.style;
}

TEST_F(TrackerFixture, CornerCursorsFollowTheDirectionOfTheShapesEdges)
{
    T upright = Shape4(Upright(), T::kSideHandles);
    upright.Draw(dc);
    // Corner i has code 12 + i. Side handles follow the corners, so with four corners they start
    // at 12 + 4 = 16.
    EXPECT_EQ(upright.HitTest(QPoint(10, 10)), 12);
    EXPECT_EQ(upright.GetCursorHandle(12), TrackerCursor::SizeNWSE);
    // The side handle after corner 0 sits on a horizontal side.
    EXPECT_EQ(upright.HitTest(QPoint(30, 10)), 16);
    EXPECT_EQ(upright.GetCursorHandle(16), TrackerCursor::SizeNS);
    // Code 17 is the middle of the right side, between (50, 10) and (50, 40); a vertical side is
    // dragged left and right.
    EXPECT_EQ(upright.GetCursorHandle(17), TrackerCursor::SizeWE);
    EXPECT_EQ(upright.CursorAt(QPoint(50, 40), true), TrackerCursor::SizeNWSE);

    // Turned clockwise by 45 degrees the top-left corner is on top.
    T turned = Shape4({{30, 0}, {60, 30}, {30, 60}, {0, 30}});
    turned.Draw(dc);
    // Corner 0 now points straight up and corner 1 straight right, so the same codes give other
    // cursors than on the upright shape.
    EXPECT_EQ(turned.GetCursorHandle(12), TrackerCursor::SizeNS);
    EXPECT_EQ(turned.GetCursorHandle(13), TrackerCursor::SizeWE);

    // Two points enclose no shape, so there is no edge direction to choose a cursor from, although
    // both handles are drawn.
    T thin = Shape4({{10, 10}, {50, 10}});
    thin.Draw(dc);
    EXPECT_EQ(thin.GetCursorHandle(12), TrackerCursor::None);
}

TEST(ObjectTrackerCursors, LineHandlesAndPlatformCodesGetTheirFixedCursors)
{
    using C = TrackerCursor;
    const T line(WinRect{10, 10, 50, 40}, T::resizeOutside | T::kRectHandles);
    // A line's handle is the platform's code plus 12, and both lookups agree up to code 10. They
    // part at 11: the platform code means rotation, while 12 + 11 = 23 on a line gives the move
    // cursor.
    const struct
    {
        int code;
        C line;      // a line's handle code (12 and up)
        C platform;  // the platform tracker's code (0 to 11)
    } cases[] = {
        {0, C::SizeNWSE, C::SizeNWSE}, {1, C::SizeNESW, C::SizeNESW}, {2, C::SizeNWSE, C::SizeNWSE},
        {3, C::SizeNESW, C::SizeNESW}, {4, C::SizeNS, C::SizeNS},     {5, C::SizeWE, C::SizeWE},
        {6, C::SizeNS, C::SizeNS},     {7, C::SizeWE, C::SizeWE},     {8, C::SizeAll, C::SizeAll},
        {9, C::SizeAll, C::SizeAll},   {10, C::Arrow, C::Arrow},      {11, C::SizeAll, C::Rotate},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(line.GetCursorHandle(12 + c.code), c.line) << c.code;
        EXPECT_EQ(T::CursorForCode(c.code), c.platform) << c.code;
    }
    // -1 is the platform's code for hitting nothing.
    EXPECT_EQ(T::CursorForCode(-1), C::None);

    // Without the handles only the rectangle counts: the arrow inside, nothing outside.
    EXPECT_EQ(line.CursorAt(QPoint(30, 25), false), C::Arrow);
    EXPECT_EQ(line.CursorAt(QPoint(5, 25), false), C::None);
    // The same inner point as above: with the handles counted it offers a move instead of the
    // plain arrow.
    EXPECT_EQ(line.CursorAt(QPoint(30, 25), true), C::SizeAll);
}

TEST(ObjectTrackerColours, HandlesAreBlueBlackOrWhiteByStyle)
{
    using zor::canvas::Colour;
    const Colour blue = zor::canvas::Rgb(128, 128, 255);
    const Colour black = zor::canvas::kBlack;
    // Passive handles are framed in black but filled white, and that wins over the black-shape
    // bit. For the other styles frame and fill share one colour.
    const struct
    {
        unsigned style;
        Colour frame;
        Colour fill;
    } cases[] = {
        {0, blue, blue},
        {T::kBlackText, black, black},
        {T::kBlackShape, black, black},
        {T::kRectHandles, black, black},
        {T::kPassive, black, zor::canvas::kWhite},
        {T::kPassive | T::kBlackShape, black, zor::canvas::kWhite},
    };
    for (const auto& c : cases) {
        CRecordingCanvas canvas(0, 0, CCanvasMapping::Metric(Unit::HundredthMm, 254, 254));
        CFormDC dc(canvas);
        T t(WinRect{0, 0, 60, 60}, T::resizeOutside | T::kCornerHandles | c.style);
        t.m_points = {{10, 10}, {50, 10}, {50, 40}, {10, 40}};
        t.Draw(dc);
        const auto frames = canvas.Of(Shape::Rectangle);
        const auto fills = canvas.Of(Shape::Fill);
        ASSERT_FALSE(frames.isEmpty()) << std::hex << c.style;
        // Each handle leaves one frame and one fill. The sizes are asserted first because element
        // 0 of both lists is read next.
        ASSERT_EQ(fills.size(), frames.size()) << std::hex << c.style;
        EXPECT_EQ(frames[0].pen.colour, c.frame) << std::hex << c.style;
        EXPECT_EQ(fills[0].colour, c.fill) << std::hex << c.style;
    }

    // A group's side handles are black beside its blue corners.
    CRecordingCanvas canvas(0, 0, CCanvasMapping::Metric(Unit::HundredthMm, 254, 254));
    CFormDC dc(canvas);
    // A group has no corner points set here; its eight handles come from the rectangle. The four
    // corners are filled before the four sides, which the index test below relies on.
    T group(WinRect{10, 10, 50, 40}, T::resizeOutside | T::kGroupHandles | T::kSideHandles);
    group.Draw(dc);
    const auto fills = canvas.Of(Shape::Fill);
    ASSERT_EQ(fills.size(), 8);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(fills[i].colour, i < 4 ? blue : black) << i;
}

TEST_F(TrackerFixture, HandlesBeyondTheTrackersArraysShowNoCursor)
{
    T t = Shape4(Upright());  // corner handles only: four hit areas
    t.Draw(dc);
    // Four corners use codes 12 to 15. 16 would be the first side handle, which this style lacks;
    // 18, 19 and 40 lie further out, and 11 and 0 lie below the first corner's code.
    for (int hit : {16, 18, 19, 40, 11, 0})
        EXPECT_EQ(t.GetCursorHandle(hit), TrackerCursor::None) << hit;
}

TEST_F(TrackerFixture, PassiveTrackersReportNeitherHandlesNorRotation)
{
    T shape = Shape4(Upright(), T::kSideHandles | T::kRotation | T::kPassive);
    shape.Draw(dc);
    // The point is on corner 0, but a passive tracker skips its own handles, so only the rectangle
    // around it counts.
    EXPECT_EQ(shape.HitTest(QPoint(10, 10)), T::hitMiddle);
    EXPECT_EQ(shape.HitTest(QPoint(70, 30)), T::hitNothing);
    EXPECT_EQ(shape.HitTest(QPoint(-20, -20)), T::hitNothing);

    // A line's end handles come from the platform's hit test even so.
    T line(WinRect{10, 10, 50, 40}, T::resizeOutside | T::kRectHandles | T::kLineFalling | T::kRotation | T::kPassive);
    line.m_ptCentre = QPoint(30, 25);
    line.m_dRadius = 30;
    line.Draw(dc);
    // Handles sit outside the rectangle, so (7, 7) is on the one at its top-left corner (10, 10).
    // Platform handle 0 comes back as 12.
    EXPECT_EQ(line.HitTest(QPoint(7, 7)), 12);
    EXPECT_EQ(line.GetCursorHandle(12), TrackerCursor::SizeNWSE);
    EXPECT_EQ(line.HitTest(QPoint(52, 7)), T::hitNothing);   // top-right is not a falling line's
    EXPECT_EQ(line.HitTest(QPoint(61, 25)), T::hitNothing);  // no rotation handle
}

TEST_F(TrackerFixture, RotationHandleIsHitOnePixelBeyondItsCircle)
{
    T t = Shape4(Upright(), T::kRotation);
    t.m_ptCentre = QPoint(100, 100);
    // Angle 0 puts the knob straight to the right of the centre, at (100 + 40, 100).
    t.m_dAngle = 0;
    t.m_dRadius = 40;
    t.Draw(dc);
    // The knob's square is (135, 95)-(145, 105); its circle is drawn one pixel inside.
    EXPECT_EQ(t.HitTest(QPoint(134, 100)), T::hitRotation);
    EXPECT_NE(t.HitTest(QPoint(133, 100)), T::hitRotation);
    // The corner of the knob's square counts although the drawn circle does not reach it: hits go
    // by the square.
    EXPECT_EQ(t.CursorAt(QPoint(145, 105), true), TrackerCursor::Rotate);
    const auto ellipses = canvas.Of(Shape::Ellipse);
    ASSERT_EQ(ellipses.size(), 2);  // centre mark and knob
    // The circle runs from pixel 136 to 144, one inside the square on either side, and a pixel is
    // ten units.
    EXPECT_EQ(ellipses[1].points[0].x(), 1360);
    EXPECT_EQ(ellipses[1].points[1].x(), 1440);

    // The recording keeps earlier shapes, so without clearing, the second drawing would be counted
    // on top of the first.
    canvas.Clear();
    t.m_nStyle |= T::kNoCentreMark;
    t.Draw(dc);
    EXPECT_EQ(canvas.Of(Shape::Ellipse).size(), 1);
}

TEST_F(TrackerFixture, CornerNumbersAreDrawnFourPixelsBelowEachCorner)
{
    T t = Shape4(Upright(), T::kNumbered);
    t.Draw(dc);
    for (int i = 0; i < 4; ++i) {
        const auto* text = canvas.FindText(QString::number(i + 1));
        ASSERT_NE(text, nullptr) << i;
        // The offset is added in pixels, where y grows downwards, and only then converted: corner
        // 0 at (10, 10) has its number at (10, 14).
        const QPoint device = Upright()[i] + QPoint(0, 4);
        EXPECT_EQ(text->anchor, dc.Mapping().ToLogical(device)) << i;
        EXPECT_EQ(text->align.h, zor::canvas::HAlign::Centre);
    }
    canvas.Clear();
    t.m_nStyle |= T::kPassive;
    t.Draw(dc);
    EXPECT_TRUE(canvas.Of(Shape::Text).isEmpty());
}

TEST(RectTrackerEx, RestrictedSetsAndAFixedRatio)
{
    using R = CRectTrackerEx;
    // A restricted tracker shows the one pair its direction names. Without a direction it keeps
    // all four corners, as does a fixed ratio, where a side handle alone could not set both
    // dimensions.
    const struct
    {
        unsigned style;
        unsigned mask;
    } cases[] = {
        {R::kRestricted | R::kLeftRight, 160},
        {R::kRestricted | R::kTopBottom, 80},
        {R::kRestricted | R::kDiagonalFalling, 5},
        {R::kRestricted | R::kDiagonalRising, 10},
        {R::kRestricted, 15},
        {R::kFixedRatio, 15},
    };
    for (const auto& c : cases)
        EXPECT_EQ(R(WinRect{0, 0, 100, 100}, c.style).GetHandleMask(), c.mask) << std::hex << c.style;

    R left(WinRect{0, 0, 100, 100}, T::resizeOutside | R::kRestricted | R::kLeftRight);
    EXPECT_EQ(left.HitTest(QPoint(-2, 50)), 7);
    EXPECT_EQ(left.HitTest(QPoint(-2, -2)), T::hitMiddle);  // no corner handle there: the true rectangle
    // Five pixels out is past the handles' reach, so even the true rectangle no longer contains
    // the point.
    EXPECT_EQ(left.HitTest(QPoint(-5, -5)), T::hitNothing);

    R ratio(WinRect{}, R::kFixedRatio);
    // Width over height. The side that is too short grows and the other is kept: 100 by 100
    // becomes 200 by 100, and 300 by 100 becomes 300 by 150.
    ratio.m_dRatio = 2;
    WinRect square{0, 0, 100, 100};
    ratio.AdjustRect(2, square);
    EXPECT_EQ(square, (WinRect{0, 0, 200, 100}));
    WinRect wide{0, 0, 300, 100};
    ratio.AdjustRect(2, wide);
    EXPECT_EQ(wide, (WinRect{0, 0, 300, 150}));
    WinRect dragTopLeft{0, 0, 300, 100};
    // The corner opposite the dragged handle stays put. Handle 0 therefore moves the top, to 100 -
    // 150 = -50, where handle 2 moved the bottom.
    ratio.AdjustRect(0, dragTopLeft);
    EXPECT_EQ(dragTopLeft, (WinRect{0, -50, 300, 100}));
}

// With handles only, a handle gives its size cursor and the rest of the
// tracker the move cursor (a hatched border counts as border); without, the
// arrow inside the rectangle.
TEST(RectTrackerEx, CursorsWithAndWithoutHandlesOnly)
{
    using R = CRectTrackerEx;
    using C = TrackerCursor;
    // The point (-2, -2) appears with both settings: on a handle it gives a size cursor, but in
    // the plain rectangle test it lies outside and gives none.
    const struct
    {
        const char* what;
        unsigned style;
        QPoint at;
        bool handlesOnly;
        C cursor;
    } cases[] = {
        {"inside, handles only", T::resizeOutside, {50, 50}, true, C::SizeAll},
        {"on the top-left handle", T::resizeOutside, {-2, -2}, true, C::SizeNWSE},
        {"on the right handle", T::resizeOutside, {101, 50}, true, C::SizeWE},
        {"on the hatched border", T::hatchedBorder, {-2, 50}, true, C::SizeAll},
        {"beyond the tracker", T::resizeOutside, {120, 50}, true, C::None},
        {"inside, any place", T::resizeOutside, {50, 50}, false, C::Arrow},
        {"on a handle outside the rectangle, any place", T::resizeOutside, {-2, -2}, false, C::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(R(WinRect{0, 0, 100, 100}, c.style).CursorAt(c.at, c.handlesOnly), c.cursor) << c.what;
}

// The platform tracker's drawing comes first: the border line and the
// handles; hollow handles are white inside.
TEST(RectTrackerEx, DrawsTheBorderAndTheHandles)
{
    using R = CRectTrackerEx;
    // Eight handles make eight fills. Hollow ones are filled twice, once in full and once white
    // inside, hence 16. The border adds one rectangle frame and no fill.
    const struct
    {
        const char* what;
        unsigned style;
        int frames;
        zor::canvas::PenStyle line;
        int fills;
    } cases[] = {
        {"solid line and handles", T::solidLine | T::resizeOutside, 1, zor::canvas::PenStyle::Solid, 8},
        {"dotted line, hollow handles", T::dottedLine | T::resizeOutside | R::kHollow, 1, zor::canvas::PenStyle::Dot,
         16},
        {"handles alone", T::resizeOutside, 0, zor::canvas::PenStyle::Solid, 8},
        {"a line alone", T::solidLine, 1, zor::canvas::PenStyle::Solid, 0},
    };
    for (const auto& c : cases) {
        CRecordingCanvas canvas(0, 0, CCanvasMapping::Metric(Unit::HundredthMm, 254, 254));
        CFormDC dc(canvas);
        R(WinRect{0, 0, 100, 100}, c.style).Draw(dc);
        const auto frames = canvas.Of(Shape::Rectangle);
        ASSERT_EQ(frames.size(), c.frames) << c.what;
        EXPECT_EQ(canvas.Of(Shape::Fill).size(), c.fills) << c.what;
        // Without a border nothing was framed, so there is no first element to read, and the style
        // in that row is not checked.
        if (c.frames) {
            EXPECT_EQ(frames[0].pen.style, c.line) << c.what;
        }
    }
}

}  // namespace
