// The form drawing context: form units to device pixels and back, world
// transforms that turn about a centre, and turned shapes drawn as outlines.

#include "graphics/FormDC.h"
#include "graphics/XForm.h"

#include "canvas/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace zor::canvas;
using graphics::CFormDC;
using graphics::WinRect;
using graphics::XForm;

CRecordingCanvas FormCanvas(double dpi = 254)
{
    return CRecordingCanvas(0, 0, CCanvasMapping::Metric(Unit::HundredthMm, dpi, dpi));
}

TEST(FormDC, LogicalToDeviceAndBackStaysWithinOnePixelOnA254DpiImage)
{
    CRecordingCanvas canvas = FormCanvas();
    CFormDC dc(canvas);
    const QPoint points[] = {{0, 0}, {21000, -29700}, {1234, -5678}, {5, -5}, {19999, -1}};
    for (const XForm& x : {XForm{}, XForm::Rotation(30, QPoint(10000, -10000))}) {
        dc.SetWorldTransform(x);
        for (QPoint p : points) {
            const QPoint back = dc.DPtoLP(dc.LPtoDP(p));
            // One pixel at 254 dpi is 0.1 mm, ten form units.
            EXPECT_LE(std::abs(back.x() - p.x()), 10) << p.x() << "," << p.y();
            EXPECT_LE(std::abs(back.y() - p.y()), 10) << p.x() << "," << p.y();
        }
    }
    dc.ResetWorldTransform();
    // y up: a point below the form's top lies lower on the device.
    EXPECT_EQ(dc.LPtoDP(QPoint(1000, -2000)), QPoint(100, 200));
    EXPECT_EQ(dc.LPtoDP(QSize(1000, 2000)), QSize(100, 200));
}

TEST(FormDC, RotationTurnsClockwiseOnThePageAboutItsCentre)
{
    const QPoint centre(100, -100);
    const XForm x = XForm::Rotation(90, centre);
    EXPECT_NEAR(x.eM11, 0, 1e-6);
    EXPECT_FLOAT_EQ(x.eM12, -1);
    EXPECT_FLOAT_EQ(x.eM21, 1);
    EXPECT_NEAR(x.eM22, 0, 1e-6);
    EXPECT_FLOAT_EQ(x.eDx, 200);
    EXPECT_NEAR(x.eDy, 0, 1e-4);
    EXPECT_EQ(x.Map(centre), centre);
    // A point right of the centre ends below it (y up): clockwise.
    EXPECT_EQ(x.Map(QPoint(200, -100)), QPoint(100, -200));

    for (double angle : {-135.0, 17.5, 30.0, 200.0}) {
        const XForm r = XForm::Rotation(angle, QPoint(5000, -7000));
        EXPECT_EQ(r.Map(QPoint(5000, -7000)), QPoint(5000, -7000)) << angle;
        const QPoint far = r.Map(QPoint(8000, -7000));
        EXPECT_NEAR(std::hypot(far.x() - 5000, far.y() + 7000), 3000, 1.0) << angle;
    }
    EXPECT_TRUE(XForm::Rotation(0, QPoint(3, 4)).IsIdentity());
}

TEST(FormDC, CombinedTransformsApplyTheFirstThenTheSecond)
{
    XForm shift;
    shift.eDx = 100;
    const XForm turn = XForm::Rotation(90, QPoint(0, 0));
    // Shifted to (100, 0), then turned about the origin: (0, -100).
    EXPECT_EQ(XForm::Combine(shift, turn).Map(QPoint(0, 0)), QPoint(0, -100));
    EXPECT_EQ(XForm::Combine(turn, shift).Map(QPoint(0, 0)), QPoint(100, 0));
    const XForm both = XForm::Combine(turn, shift);
    EXPECT_EQ(both.Inverted().Map(both.Map(QPoint(1234, -567))), QPoint(1234, -567));
}

TEST(FormDC, TurnedEllipsesAndArcsBecomeOutlinesOnTheTurnedCurve)
{
    CRecordingCanvas canvas = FormCanvas();
    CFormDC dc(canvas);
    const WinRect box{1000, -1000, 5000, -3000};  // centre (3000, -2000), radii 2000 and 1000
    dc.Ellipse(box);
    ASSERT_EQ(canvas.Of(Shape::Ellipse).size(), 1);
    // The canvas gets the upper edge on the page as top.
    EXPECT_EQ(canvas.Of(Shape::Ellipse)[0].points, (QList<QPoint>{{1000, -1000}, {5000, -3000}}));

    canvas.Clear();
    dc.SetWorldTransform(XForm::Rotation(90, QPoint(3000, -2000)));
    dc.Ellipse(box);
    const QList<Recorded> polygons = canvas.Of(Shape::Polygon);
    ASSERT_EQ(polygons.size(), 1);
    for (QPoint p : polygons[0].points) {
        // Turned by 90 degrees the long axis stands upright.
        const double u = (p.x() - 3000) / 1000.0;
        const double v = (p.y() + 2000) / 2000.0;
        EXPECT_NEAR(u * u + v * v, 1.0, 0.01) << p.x() << "," << p.y();
    }

    canvas.Clear();
    dc.ResetWorldTransform();
    // From the right end counter-clockwise to the left end: the upper half.
    dc.Arc(WinRect{0, 1000, 2000, -1000}, QPoint(2000, 0), QPoint(0, 0));
    ASSERT_EQ(canvas.Of(Shape::Arc).size(), 1);
    EXPECT_EQ(canvas.Of(Shape::Arc)[0].startAngle, 0);
    EXPECT_EQ(canvas.Of(Shape::Arc)[0].spanAngle, 1800);
    dc.Arc(WinRect{0, 1000, 2000, -1000}, QPoint(1000, -1000), QPoint(1000, 1000));
    EXPECT_EQ(canvas.Of(Shape::Arc)[1].startAngle, -900);
    EXPECT_EQ(canvas.Of(Shape::Arc)[1].spanAngle, 1800);
}

}  // namespace
