// What the group dialog's member list shows of each kind of member: its type
// name and the one-line summary in the "Eigenschaften" column.

#include "forms/ObjectDescription.h"

#include "graphics/ChordObject.h"
#include "graphics/EllipseObject.h"
#include "graphics/GraGroupObject.h"
#include "graphics/LineObject.h"
#include "graphics/PolygonObject.h"
#include "graphics/RectangleObject.h"
#include "graphics/RhombusObject.h"
#include "graphics/TextObject.h"
#include "graphics/TrapeziumObject.h"
#include "graphics/TriangleObject.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace zor::forms;

namespace {

// Coordinates are hundredths of a millimetre with y up, so this is 40 x 20 mm.
const QList<QPoint> kMsBox{{1000, -1000}, {5000, -1000}, {5000, -3000}, {1000, -3000}};
// The parallel sides are 60 and 20 mm. Each leg spans 2000 across and 3000 down, about 3606 units,
// which the summary rounds to 36.1.
const QList<QPoint> kMsTrapezium{{1000, -1000}, {7000, -1000}, {5000, -4000}, {3000, -4000}};
// The legs of 30 and 40 mm meet at the first corner. The triangle cases below reuse these corners
// with different flags.
const QList<QPoint> kMsRightTriangle{{1000, -1000}, {4000, -1000}, {1000, -5000}};

// Builds a shape that is defined by centre and size. The equal flag decides the type name: with 1
// a rectangle is listed as "Quadrat" and an ellipse as "Kreis". The bounding rectangle is
// calculated last, once the geometry is set.
template <class T>
std::unique_ptr<graphics::CGraObject> MsShape(QPoint centre, int w, int h, int equal, double angle = 0)
{
    auto o = std::make_unique<T>();
    o->SetCentre(centre);
    o->SetSize(w, h);
    o->SetEqualSize(equal);
    o->SetAngleField(angle);
    o->CalcBoundingRect();
    return o;
}

// Builds a shape from its corners. The equal flag is not checked against them: the right triangle
// with sides 30, 50 and 40 and the flag set is still described as equilateral, with the 30 mm of
// its first side.
template <class T> std::unique_ptr<graphics::CGraObject> MsCorners(const QList<QPoint>& points, int equal = 0)
{
    auto o = std::make_unique<T>();
    o->SetPoints(points);
    o->SetEqualSize(equal);
    o->CalcBoundingRect();
    return o;
}

// Holds a function and not an object, so each shape is built in its own turn of the loop and freed
// at the end of it.
struct SummaryCase
{
    const char* what;
    std::function<std::unique_ptr<graphics::CGraObject>()> make;
    const char* type;
    const char* properties;
};

// Lengths are listed in millimetres and angles in degrees, with at most one decimal and no
// trailing zero: 12.34 becomes 12.3, and 45 stays 45.
TEST(GroupMemberDescription, EveryKindAsTheGroupDialogListsIt)
{
    const SummaryCase cases[] = {
        {"text",
         [] {
             auto t = std::make_unique<graphics::CTextObject>();
             // The dollar and percent signs must come through unchanged, so the summary may not
             // expand the text as a variable or use it as a format pattern.
             t->SetText(QStringLiteral("$Ort, 50%"));
             t->SetAngleField(12.34);
             return std::unique_ptr<graphics::CGraObject>(std::move(t));
         },
         "Text", "'$Ort, 50%', Winkel: 12.3 Grad"},
        {"line",
         [] {
             auto l = std::make_unique<graphics::CLineObject>();
             // 3000 across and 4000 down give a length of 5000 units, 50 mm. The angle is
             // atan(4/3) = 53.1, positive although the line runs downwards.
             l->SetRect({0, 0, 3000, -4000});
             return std::unique_ptr<graphics::CGraObject>(std::move(l));
         },
         "Linie", "Länge: 50 mm, Winkel: 53.1 Grad"},
        {"rectangle",
         [] {
             return MsShape<graphics::CRectangleObject>({3000, -2000}, 4000, 2000, 0);
         },
         "Rechteck", "Größe: 40 x 20 mm, Winkel: 0 Grad"},
        {"square",
         [] {
             return MsShape<graphics::CRectangleObject>({3000, -2000}, 2000, 2000, 1);
         },
         "Quadrat", "Seitenlänge: 20 mm, Winkel: 0 Grad"},
        {"ellipse",
         [] {
             return MsShape<graphics::CEllipseObject>({3000, -2000}, 4000, 2000, 0);
         },
         "Ellipse", "Größe: 40 x 20 mm, Winkel: 0 Grad"},
        {"circle",
         [] {
             return MsShape<graphics::CEllipseObject>({3000, -3000}, 3000, 3000, 1);
         },
         "Kreis", "Durchmesser: 30 mm"},
        {"half circle",
         [] {
             return MsShape<graphics::CChordObject>({3000, -3000}, 5000, 5000, 0, 45);
         },
         "Halbkreis", "Sehnenlänge: 50 mm, Winkel: 45 Grad"},
        {"polygon", [] { return MsCorners<graphics::CPolygonObject>(kMsBox); }, "Polygon",
         "4 Ecken, Seitenlänge: variabel, Winkel: 0 Grad"},
        {"equal polygon",
         [] { return MsCorners<graphics::CPolygonObject>(kMsBox.mid(0, 2) << QPoint(3000, -4464), 1); }, "Polygon",
         "3 Ecken, Seitenlänge: 40 mm, Winkel: 0 Grad"},
        {"triangle", [] { return MsCorners<graphics::CTriangleObject>(kMsRightTriangle); }, "Dreieck",
         "Seitenlänge: variabel, Winkel: 0 Grad"},
        {"isosceles right triangle",
         [] {
             auto t = MsCorners<graphics::CTriangleObject>(kMsRightTriangle);
             // MsCorners returns the base class, so the cast is needed to reach the two flags.
             // They alone produce the words in the summary; the legs stay 30 and 40 mm.
             auto* tri = dynamic_cast<graphics::CTriangleObject*>(t.get());
             tri->m_nIsosceles = 1;
             tri->m_nRightAngle = 1;
             return t;
         },
         "Dreieck", "Gleichschenklig, Rechtwinklig, Winkel: 0 Grad"},
        {"equilateral triangle", [] { return MsCorners<graphics::CTriangleObject>(kMsRightTriangle, 1); }, "Dreieck",
         "Gleichseitig, Länge: 30 mm, Winkel: 0 Grad"},
        {"trapezium", [] { return MsCorners<graphics::CTrapeziumObject>(kMsTrapezium); }, "Trapez",
         "Seiten: 60, 20, 2 x 36.1 mm, Winkel: 0 Grad"},
        {"rhombus", [] { return MsCorners<graphics::CRhombusObject>(kMsBox); }, "Raute",
         "Seiten: 40 x 20 mm, Winkel: 0 Grad"},
        {"group",
         [] {
             // The group takes ownership of its members and lists them with the last added first,
             // so the text comes before the rectangle. The rectangle has equal sides, but without
             // the equal flag it is not called a square.
             auto g = std::make_unique<graphics::CGraGroupObject>();
             g->Add(MsShape<graphics::CRectangleObject>({3000, -2000}, 2000, 2000, 0));
             g->Add(std::make_unique<graphics::CTextObject>());
             return std::unique_ptr<graphics::CGraObject>(std::move(g));
         },
         "Gruppe", "Text, Rechteck"},
    };
    for (const SummaryCase& c : cases) {
        const std::unique_ptr<graphics::CGraObject> o = c.make();
        EXPECT_EQ(ObjectTypeName(*o), QString::fromUtf8(c.type)) << c.what;
        EXPECT_EQ(ObjectProperties(*o), QString::fromUtf8(c.properties)) << c.what;
    }
}

}  // namespace
