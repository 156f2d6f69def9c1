// A small form with every shape kind, turned, drawn through the form drawing
// context onto a real painter at 254 dpi: the same code the designer, the
// preview and printouts use. With ZOR_SCREENSHOT_DIR set the picture is
// saved there as form-shapes.png.

#include "graphics/ChordObject.h"
#include "graphics/EllipseObject.h"
#include "graphics/FormDC.h"
#include "graphics/GraGroupObject.h"
#include "graphics/LineObject.h"
#include "graphics/RectangleObject.h"
#include "graphics/RhombusObject.h"
#include "graphics/TrapeziumObject.h"
#include "graphics/TriangleObject.h"

#include "print/PainterCanvas.h"

#include <QDir>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

using namespace graphics;

// Colours carry red in the lowest byte and blue in the third: 0x0000FF is read back below as
// QColor(255, 0, 0), and 0x00C000 as QColor(0, 192, 0).
constexpr unsigned kRed = 0x0000FF;
constexpr unsigned kGreen = 0x00C000;
constexpr unsigned kBlue = 0xFF0000;

// The order of the shapes is part of the contract: the test picks entries 0, 1 and 4 (rectangle,
// ellipse, first line) by index to select them. Coordinates are hundredths of a millimetre with y
// growing upwards, so everything on the page has a negative y and a box's top is greater than its
// bottom.
std::vector<std::unique_ptr<CGraObject>> EveryShape()
{
    std::vector<std::unique_ptr<CGraObject>> form;
    // Takes the pointer by value and hands it back with its concrete type, so that the caller can
    // go on with calls of that shape before it moves into the list of base pointers.
    auto filled = [](auto shape, unsigned fill) {
        shape->SetFilled(1);
        shape->SetFillColour(fill);
        shape->SetFrame(20, 0);
        return shape;
    };
    auto rect = filled(std::make_unique<CRectangleObject>(), kRed);
    rect->InitObject(WinRect{500, -500, 2500, -1500}, nullptr);
    rect->SetAngleField(20);
    rect->CalcBoundingRect();
    form.push_back(std::move(rect));

    auto ellipse = filled(std::make_unique<CEllipseObject>(), kGreen);
    // The centre is (4250, -1100), the half axes are 1250 and 600. The point tested later, 900
    // right and 520 down, is about 1040 from the centre on the axis turned by 30 degrees, so
    // inside. Unturned it would be outside: 0.52 + 0.75 is more than 1.
    ellipse->InitObject(WinRect{3000, -500, 5500, -1700}, nullptr);
    ellipse->SetAngleField(30);
    ellipse->CalcBoundingRect();
    form.push_back(std::move(ellipse));

    auto circle = std::make_unique<CEllipseObject>();
    circle->SetEqualSize(1);
    circle->InitObject(WinRect{6000, -500, 7200, -1700}, nullptr);
    form.push_back(std::move(circle));

    auto half = filled(std::make_unique<CChordObject>(), kBlue);
    half->InitObject(WinRect{7800, -600, 9500, -2000}, nullptr);
    form.push_back(std::move(half));

    auto line = std::make_unique<CLineObject>();
    line->m_nPenWidth = 30;
    line->InitObject(WinRect{500, -2200, 2500, -3200}, nullptr);
    form.push_back(std::move(line));
    auto flat = std::make_unique<CLineObject>();
    flat->m_nHorz = 1;
    flat->m_nPenStyle = 1;
    flat->InitObject(WinRect{500, -3500, 2500, -3600}, nullptr);
    form.push_back(std::move(flat));

    // The polygon kinds take their corners from the list and get an empty rectangle, the reverse
    // of the shapes above.
    const QList<QPoint> polygon{{3000, -2200}, {4200, -2300}, {4600, -3200}, {3800, -3800}, {3100, -3300}};
    auto free = filled(std::make_unique<CPolygonObject>(), 0x00FFFF);
    free->InitObject(WinRect{}, &polygon);
    form.push_back(std::move(free));

    const QList<QPoint> triangle{{5000, -3800}, {6500, -3800}, {5300, -2300}};
    auto tri = std::make_unique<CTriangleObject>();
    tri->InitObject(WinRect{}, &triangle);
    tri->SetAngle(15);
    form.push_back(std::move(tri));

    const QList<QPoint> trapezium{{6800, -2400}, {8600, -2400}, {8100, -3600}, {7300, -3600}};
    auto trap = filled(std::make_unique<CTrapeziumObject>(), 0xFF00FF);
    trap->InitObject(WinRect{}, &trapezium);
    trap->SetAngle(-10);
    form.push_back(std::move(trap));

    const QList<QPoint> rhombus{{700, -4500}, {2100, -4500}, {2700, -5600}, {1300, -5600}};
    auto rh = std::make_unique<CRhombusObject>();
    rh->InitObject(WinRect{}, &rhombus);
    form.push_back(std::move(rh));

    auto group = std::make_unique<CGraGroupObject>();
    auto inner = filled(std::make_unique<CRectangleObject>(), 0x808080);
    inner->InitObject(WinRect{4000, -4500, 6000, -5500}, nullptr);
    group->Add(std::move(inner));
    auto innerCircle = filled(std::make_unique<CEllipseObject>(), kGreen);
    innerCircle->InitObject(WinRect{6200, -4400, 7400, -5600}, nullptr);
    group->Add(std::move(innerCircle));
    // The group's box is taken once both members are in it, and only then is the group turned as a
    // whole.
    group->CalcWholeRect();
    group->SetAngleField(25);
    form.push_back(std::move(group));
    return form;
}

TEST(FormPicture, EveryShapeTurnedOnOnePage)
{
    // 1000 x 650 pixels of 0.1 mm show the form from x 0 to 10000 and y 0 to -6500.
    QImage image(1000, 650, QImage::Format_RGB32);
    image.setDotsPerMeterX(10000);  // 254 dpi: a pixel is 0.1 mm
    image.setDotsPerMeterY(10000);
    image.fill(Qt::white);
    auto form = EveryShape();
    {
        // The painter lives only in this block: it must have ended before the image is saved and
        // read.
        QPainter painter(&image);
        zor::canvas::CPainterCanvas canvas(painter, zor::canvas::Unit::HundredthMm, QPoint(), false);
        CFormDC dc(canvas);
        for (auto& o : form)
            o->DrawObject(dc, nullptr);
        // States are set after all shapes are drawn, and the second loop then puts frames and
        // sequence numbers on top of the finished picture.
        form[0]->SetState(kGraSelected | kGraFocus);
        form[1]->SetState(kGraSelected);
        form[4]->SetState(kGraSelected | kGraFocus);
        int number = 1;
        for (auto& o : form) {
            o->DrawFrame(dc);
            o->DrawSequence(dc, number++);
        }
    }
    if (const QByteArray dir = qgetenv("ZOR_SCREENSHOT_DIR"); !dir.isEmpty())
        image.save(QDir(QString::fromLocal8Bit(dir)).filePath(QStringLiteral("form-shapes.png")));

    // Ten form units make a pixel and y changes its sign: (1000, -800) is pixel (100, 80).
    const auto at = [&image](QPoint form) { return image.pixelColor(form.x() / 10, -form.y() / 10); };
    // Inside the turned red rectangle, off its centre's number label.
    EXPECT_EQ(at(QPoint(1000, -800)), QColor(255, 0, 0));
    // The ellipse turned by 30 degrees covers a point on its turned long axis,
    // not the one on its unturned axis.
    EXPECT_EQ(at(QPoint(4250 + 900, -1100 - 520)), QColor(0, 192, 0));
    EXPECT_EQ(at(QPoint(4250 + 1150, -1100 + 400)), QColor(Qt::white));
    // The half circle lies on the upper right of its falling diameter.
    EXPECT_EQ(at(QPoint(9000, -1000)), QColor(0, 0, 255));
    // This point lies inside the full ellipse of the box (0.28 + 0.51 is less than 1), so white
    // here proves that the other half is left out.
    EXPECT_EQ(at(QPoint(8200, -1800)), QColor(Qt::white));
    // Outside every shape the page stays white.
    EXPECT_EQ(at(QPoint(9600, -6000)), QColor(Qt::white));
}

}  // namespace
