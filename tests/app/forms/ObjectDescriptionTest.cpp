// What the sequence dialog's list says about each kind of object: its kind
// and the line of its size, shape and turn in millimetres and degrees.

#include "forms/ObjectDescription.h"

#include "graphics/BitmapObject.h"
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

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace graphics;
using zor::forms::ObjectProperties;
using zor::forms::ObjectTypeName;

// Builds an object from its bounding rectangle. Coordinates are in 0.01 mm and y runs downwards
// into the negative, so {1000, -1000, 3500, -2500} is 25 mm wide and 15 mm high. With equal set to
// 1 the cases below expect the square's or the circle's wording.
template <class T> std::unique_ptr<T> Shape(const WinRect& r, int equal = 0)
{
    auto o = std::make_unique<T>();
    o->InitObject(r, nullptr);
    o->SetEqualSize(equal);
    return o;
}

// For kinds given by their corners instead of a rectangle, in the same units and with the same
// direction of y.
template <class T> std::unique_ptr<T> Corners(const QList<QPoint>& points, int equal = 0)
{
    auto o = std::make_unique<T>();
    o->SetPoints(points);
    o->SetEqualSize(equal);
    return o;
}

// The corners stay the same for every call, with sides of 30, 40 and 50 mm, and only the flags
// differ. The expected words therefore follow from the flags: the same triangle is described as
// equilateral with 30 mm, the length from its first to its second corner.
std::unique_ptr<CTriangleObject> Triangle(int equal, int isosceles, int right)
{
    auto t = Corners<CTriangleObject>({{0, 0}, {3000, 0}, {0, -4000}}, equal);
    t->m_nIsosceles = isosceles;
    t->m_nRightAngle = right;
    return t;
}

// One case of the table. It holds a function that makes the object, not the object itself, because
// ValuesIn copies the cases and a unique_ptr cannot be copied. Each object is thus made inside its
// own test.
struct Described
{
    const char* name;
    std::function<std::unique_ptr<CGraObject>()> make;
    const char* kind;
    const char* properties;
};

class ObjectDescription : public ::testing::TestWithParam<Described>
{};

TEST_P(ObjectDescription, NamesTheKindAndDescribesTheShape)
{
    const std::unique_ptr<CGraObject> o = GetParam().make();
    // The expected strings hold umlauts, so they are read as UTF-8 before the comparison.
    EXPECT_EQ(ObjectTypeName(*o), QString::fromUtf8(GetParam().kind));
    EXPECT_EQ(ObjectProperties(*o), QString::fromUtf8(GetParam().properties));
}

const Described kDescribed[] = {
    // The text as typed, a per cent sign included, never read as a format.
    {"Text",
     [] {
         auto t = std::make_unique<CTextObject>();
         t->SetText(QStringLiteral("100% für $Sieger %s"));
         t->SetAngleField(15);
         return t;
     },
     "Text", "'100% für $Sieger %s', Winkel: 15 Grad"},
    {"Line",
     [] {
         auto l = std::make_unique<CLineObject>();
         // 30 mm across and 40 mm down give a length of 50 mm, and atan(40/30) = 53.13 is shown
         // with one decimal as 53.1.
         l->SetRect({1000, -2000, 4000, -6000});
         return l;
     },
     "Linie", "Länge: 50 mm, Winkel: 53.1 Grad"},
    {"Rectangle",
     [] {
         return Shape<CRectangleObject>({1000, -1000, 3500, -2500});
     },
     "Rechteck", "Größe: 25 x 15 mm, Winkel: 0 Grad"},
    {"Square",
     [] {
         return Shape<CRectangleObject>({0, 0, 2000, -2000}, 1);
     },
     "Quadrat", "Seitenlänge: 20 mm, Winkel: 0 Grad"},
    {"Ellipse",
     [] {
         return Shape<CEllipseObject>({0, 0, 3000, -1000});
     },
     "Ellipse", "Größe: 30 x 10 mm, Winkel: 0 Grad"},
    {"Circle",
     [] {
         // 12.34 mm is cut to one decimal, and a circle's line has no angle.
         return Shape<CEllipseObject>({0, 0, 1234, -1234}, 1);
     },
     "Kreis", "Durchmesser: 12.3 mm"},
    {"Chord",
     [] {
         auto c = std::make_unique<CChordObject>();
         // The width of 5000 is the chord's length, 50 mm; the height does not appear in the line.
         c->SetSize(5000, 2500);
         c->SetAngleField(30);
         return c;
     },
     "Halbkreis", "Sehnenlänge: 50 mm, Winkel: 30 Grad"},
    {"PolygonVariable",
     [] {
         // Three sides measure 10 mm and the two at the last corner about 7.1 mm, so there is no
         // single length to show.
         return Corners<CPolygonObject>({{0, 0}, {1000, 0}, {1000, -1000}, {0, -1000}, {-500, -500}});
     },
     "Polygon", "5 Ecken, Seitenlänge: variabel, Winkel: 0 Grad"},
    {"PolygonEqual",
     [] {
         return Corners<CPolygonObject>({{0, 0}, {1000, 0}, {1000, -1000}, {0, -1000}}, 1);
     },
     "Polygon", "4 Ecken, Seitenlänge: 10 mm, Winkel: 0 Grad"},
    {"TriangleEquilateral", [] { return Triangle(1, 0, 0); }, "Dreieck", "Gleichseitig, Länge: 30 mm, Winkel: 0 Grad"},
    {"TriangleIsoscelesRight", [] { return Triangle(0, 1, 1); }, "Dreieck",
     "Gleichschenklig, Rechtwinklig, Winkel: 0 Grad"},
    {"TriangleRight", [] { return Triangle(0, 0, 1); }, "Dreieck", "Rechtwinklig, Winkel: 0 Grad"},
    {"TriangleFree", [] { return Triangle(0, 0, 0); }, "Dreieck", "Seitenlänge: variabel, Winkel: 0 Grad"},
    {"Trapezium",
     [] {
         // The parallel sides are 40 and 20 mm. Each slanted one spans 10 mm across and 20 mm
         // down, sqrt(500) = 22.36, shown once as 2 x 22.4.
         return Corners<CTrapeziumObject>({{0, 0}, {4000, 0}, {3000, -2000}, {1000, -2000}});
     },
     "Trapez", "Seiten: 40, 20, 2 x 22.4 mm, Winkel: 0 Grad"},
    {"Rhombus",
     [] {
         // The second side runs 10 mm across and 20 mm down, which again gives 22.4 mm.
         return Corners<CRhombusObject>({{0, 0}, {3000, 0}, {4000, -2000}, {1000, -2000}});
     },
     "Raute", "Seiten: 30 x 22.4 mm, Winkel: 0 Grad"},
    // Members from the one drawn last.
    {"Group",
     [] {
         // Added as rectangle, line, circle and expected in reverse. Members appear by kind only,
         // without their sizes.
         auto g = std::make_unique<CGraGroupObject>();
         g->Add(Shape<CRectangleObject>({0, 0, 1000, -500}));
         g->Add(std::make_unique<CLineObject>());
         g->Add(Shape<CEllipseObject>({0, 0, 800, -800}, 1));
         return g;
     },
     "Gruppe", "Kreis, Linie, Rechteck"},
};

// The case's name becomes the end of the test's name, so it has to be unique and made of letters
// and digits.
INSTANTIATE_TEST_SUITE_P(Kinds, ObjectDescription, ::testing::ValuesIn(kDescribed),
                         [](const ::testing::TestParamInfo<Described>& info) { return std::string(info.param.name); });

TEST(ObjectDescriptionBitmap, NamesTheFileWithoutFolderAndItsPixels)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Vereinslogo.bmp"));
    // Width and height differ, so swapped numbers would show.
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    ASSERT_TRUE(image.save(path, "BMP"));
    CBitmapObject bitmap;
    ASSERT_TRUE(bitmap.LoadBitmap(path));
    // A quarter turn leaves the pixel size at 40 x 30: the line gives the image's own size, not
    // that of the turned object.
    bitmap.SetAngleField(90);
    EXPECT_EQ(ObjectTypeName(bitmap), QStringLiteral("Bitmap"));
    EXPECT_EQ(ObjectProperties(bitmap), QStringLiteral("Vereinslogo, 40 x 30 Pixel, Winkel: 90 Grad"));
}

}  // namespace
