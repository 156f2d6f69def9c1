// The object base: scaling between form and view coordinates, centring,
// the selection frame, and the base record of the form file.

#include "graphics/GraObject.h"

#include "archive/Archive.h"
#include "canvas/RecordingCanvas.h"
#include "graphics/FormDC.h"

#include <gtest/gtest.h>

namespace {

using namespace graphics;
using zor::canvas::CCanvasMapping;
using zor::canvas::CRecordingCanvas;
using zor::canvas::Shape;
using zor::canvas::Unit;

// These tests drive the base object through its setters, a recording canvas and archives held in
// memory, then compare exact integers, because the rounding rules are part of what is stored.
// Rectangles are kept in form units, and the scale factor comes in only when a view rectangle is
// read or handed back. Drawing goes through a form context onto a canvas that lists what was
// drawn. The record test builds its input here as a run of 32-bit integers, and its expected
// output too, so an object's bytes can be compared whole.
QByteArray Ints(std::initializer_list<std::int32_t> values)
{
    CArchive ar(CArchive::store);
    for (std::int32_t v : values)
        ar << v;
    return ar.Buffer();
}

TEST(GraObject, ScalingRoundsHalvesAwayFromZeroAndFactorOneCopies)
{
    // At 0.5 the edges 1 and 3 become 0.5 and 1.5 and are read as 1 and 2, with the negative edges
    // mirrored. Going back divides by the factor, so 3 becomes 6.
    CGraObject o;
    o.SetRect({1, -1, 3, -3});
    o.SetScaleFactor(0.5);
    EXPECT_EQ(o.GetScaledRect(), (WinRect{1, -1, 2, -2}));
    EXPECT_EQ(o.GetOriginalPoint(QPoint(3, -3)), QPoint(6, -6));

    o.SetScaleFactor(2.0);
    // Storing divides by the zoom: 3 / 2 = 1.5 is kept as 2 and 5 / 2 = 2.5 as 3, so an odd view
    // rectangle does not survive the round trip.
    o.SetOriginalRect({3, -3, 5, -5});
    EXPECT_EQ(o.GetRect(), (WinRect{2, -2, 3, -3}));

    o.SetScaleFactor(1.0);
    const WinRect odd{7, -9, 11, -13};
    o.SetOriginalRect(odd);
    EXPECT_EQ(o.GetRect(), odd);
    EXPECT_EQ(o.GetScaledRect(), odd);
    EXPECT_EQ(o.GetOriginalSize(QSize(12345, 3)), QSize(12345, 3));
}

TEST(GraObject, CentresTruncateAndSetCoordLosesAnOddUnit)
{
    CGraObject o;
    // The sum of the edges is halved with integer division, which drops towards zero: (-3 + 0) / 2
    // gives -1, where rounding down would give -2.
    o.SetRect({-3, 0, 0, -4});
    EXPECT_EQ(o.GetXCoord(), -1);
    EXPECT_EQ(o.GetYCoord(), -2);

    o.SetRect({0, 0, 5, -6});
    // The edges are set half a size either side of the new centre, and half of 5 is 2, so x runs
    // from 98 to 102. The even height of 6 is kept, from -97 to -103.
    o.SetCoord(100, -100);
    EXPECT_EQ(o.GetRect(), (WinRect{98, -97, 102, -103}));  // 5 wide becomes 4
    o.MoveObject(QPoint(10, -20));
    EXPECT_EQ(o.GetRect(), (WinRect{108, -117, 112, -123}));
}

TEST(GraObject, FrameIsDrawnOnlyWhenSelectedAndPassiveWithoutFocus)
{
    CRecordingCanvas canvas(0, 0, CCanvasMapping::Metric(Unit::HundredthMm, 254, 254));
    CFormDC dc(canvas);
    CGraObject o;
    o.Tracker().m_nStyle = CObjectTracker::kRectHandles;
    o.Tracker().m_rect = {10, 10, 50, 40};
    // Without the selected state DrawFrame returns with the canvas empty and the tracker's style
    // untouched, so the passive bit is not set here either.
    o.DrawFrame(dc);
    EXPECT_TRUE(canvas.All().isEmpty());
    EXPECT_FALSE(o.Tracker().m_nStyle & CObjectTracker::kPassive);

    o.SetState(kGraSelected);
    o.DrawFrame(dc);
    EXPECT_TRUE(o.Tracker().m_nStyle & CObjectTracker::kPassive);
    EXPECT_FALSE(canvas.Of(Shape::Rectangle).isEmpty());

    // The passive bit is worked out at each drawing of a selected object: gaining the focus has to
    // clear the bit that the previous call set on the same tracker.
    o.SetState(kGraSelected | kGraFocus);
    o.DrawFrame(dc);
    EXPECT_FALSE(o.Tracker().m_nStyle & CObjectTracker::kPassive);
}

TEST(GraObject, TheDrawingOrderNumberSitsOnTheScaledCentreWhiteOnBlue)
{
    const struct
    {
        double factor;
        QPoint at;
    } cases[] = {
        {1.0, {101, -101}},
        {0.5, {51, -51}},  // 50.5 and -50.5 go away from zero
        {2.0, {202, -202}},
    };
    for (const auto& c : cases) {
        CRecordingCanvas canvas(0, 0, CCanvasMapping::Metric(Unit::HundredthMm, 254, 254));
        CFormDC dc(canvas);
        CGraObject o;
        // The centre is truncated in form units before the zoom is applied: 203 / 2 gives 101, and
        // at factor 2 that is 202. Scaling the rectangle first would give 406 / 2 = 203.
        o.SetRect({0, 0, 203, -203});
        o.SetScaleFactor(c.factor);
        o.DrawSequence(dc, 7);
        const auto* label = canvas.FindText(QStringLiteral("7"));
        ASSERT_NE(label, nullptr) << c.factor;
        EXPECT_EQ(label->anchor, c.at) << c.factor;
        EXPECT_EQ(label->colour, zor::canvas::kWhite);
        EXPECT_EQ(label->font.face, QStringLiteral("Arial"));
        EXPECT_EQ(label->font.tenthsOfPoint, 100);
        EXPECT_EQ(label->align.h, zor::canvas::HAlign::Centre);
        EXPECT_EQ(label->align.v, zor::canvas::VAlign::Baseline);
        const auto fills = canvas.Of(Shape::Fill);
        ASSERT_EQ(fills.size(), 1);
        EXPECT_EQ(fills[0].colour, zor::canvas::Rgb(0, 0, 255));
    }
}

TEST(GraObject, TransformIdentityAndCopiesLeaveDrawingStateBehind)
{
    CGraObject o;
    EXPECT_TRUE(o.IsXFormIdentity());
    XForm turned = XForm::Rotation(10, QPoint(0, 0));
    o.SetXForm(&turned);
    EXPECT_FALSE(o.IsXFormIdentity());
    // A transform that is set but holds the identity counts the same as none at all.
    XForm identity;
    o.SetXForm(&identity);
    EXPECT_TRUE(o.IsXFormIdentity());

    o.SetXForm(&turned);
    o.SetContour(1);
    o.SetScaleFactor(0.25);
    o.SetRect({1, 2, 3, 4});
    o.SetAngleField(30);
    o.SetState(kGraSelected | kGraFocus);
    // The copy takes over place, angle, state and zoom, but starts with no contour and no
    // transform. A transform is held by pointer and may belong to a group, so a copy that kept it
    // would depend on an owner it is not part of.
    const auto copy = o.CreateCopy();
    EXPECT_EQ(copy->GetRect(), o.GetRect());
    EXPECT_EQ(copy->GetAngle(), 30);
    EXPECT_EQ(copy->GetState(), kGraSelected | kGraFocus);
    EXPECT_EQ(copy->GetScaleFactor(), 0.25);
    EXPECT_EQ(copy->GetContour(), 0);
    EXPECT_EQ(copy->GetXForm(), nullptr);
}

TEST(GraObject, BaseRecordKeepsSelectionAndResetsReservedFields)
{
    // type 3, version 1, rectangle, state selected|focus, reserved 7 and 0
    CArchive in(CArchive::load, Ints({3, 1, 100, -200, 300, -400, 3, 7, 0}));
    CGraObject o;
    XForm x;
    // A transform is attached beforehand to show that loading clears the pointer as well as
    // filling the fields.
    o.SetXForm(&x);
    o.Serialize(in);
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(o.GetType(), 3);
    EXPECT_EQ(o.GetVersion(), 1);
    EXPECT_EQ(o.GetRect(), (WinRect{100, -200, 300, -400}));
    EXPECT_EQ(o.GetState(), kGraSelected | kGraFocus);
    EXPECT_EQ(o.Reserved1(), 1);
    EXPECT_EQ(o.Reserved2(), 1);
    EXPECT_EQ(o.GetXForm(), nullptr);

    CArchive out(CArchive::store);
    o.Serialize(out);
    // The reserved fields go out as 1 and 1 although 7 and 0 were read, so loading and saving such
    // a record changes its last eight bytes.
    EXPECT_EQ(out.Buffer(), Ints({3, 1, 100, -200, 300, -400, 3, 1, 1}));

    // Only the last of the nine integers is missing, so even a reserved field whose value is not
    // kept must be present.
    CArchive cut(CArchive::load, Ints({3, 1, 100, -200, 300, -400, 3, 1}));
    CGraObject damaged;
    EXPECT_THROW(damaged.Serialize(cut), CArchiveException);
}

}  // namespace
