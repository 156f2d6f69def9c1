// Bitmap objects: their record with the embedded BMP, damaged pictures,
// resizing with a fixed ratio, the shared picture of copies, loading a file
// and what they draw.

#include "graphics/BitmapObject.h"

#include "archive/Archive.h"
#include "canvas/RecordingCanvas.h"
#include "graphics/Dib.h"
#include "graphics/FormDC.h"
#include "support/ScriptedUiPort.h"
#include "stringids/dib.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

namespace bitmap_object_test {

using namespace graphics;
using zor::canvas::CCanvasMapping;
using zor::canvas::CRecordingCanvas;
using zor::canvas::Shape;
using zor::canvas::Unit;
using zortest::Expect;

// A 24-bit BMP file of width x height pixels, every byte of its rows `fill`.
QByteArray Bmp(int width, int height, char fill = '\x40')
{
    // BMP rows are padded to a multiple of four bytes: 3 pixels need 9 bytes and take 12, 4 pixels
    // need 12 and take no padding.
    const int row = (width * 3 + 3) / 4 * 4;
    // 14 bytes of file header and 40 of info header. Fields not set below stay 0, among them the
    // compression, which means plain pixels.
    QByteArray b(54, '\0');
    b[0] = 'B';
    b[1] = 'M';
    qToLittleEndian<qint32>(54 + row * height, b.data() + 2);
    // The offset at which the pixel data starts, directly behind both headers.
    qToLittleEndian<qint32>(54, b.data() + 10);
    qToLittleEndian<qint32>(40, b.data() + 14);
    qToLittleEndian<qint32>(width, b.data() + 18);
    qToLittleEndian<qint32>(height, b.data() + 22);
    qToLittleEndian<qint16>(1, b.data() + 26);
    qToLittleEndian<qint16>(24, b.data() + 28);
    // The size of the pixel data, at byte 34. The test for damaged pictures overwrites this field.
    qToLittleEndian<qint32>(row * height, b.data() + 34);
    return b + QByteArray(row * height, fill);
}

// Going through a storing archive keeps the expected bytes in the format the objects themselves
// write, whatever that is for an integer.
QByteArray Ints(std::initializer_list<std::int32_t> ints)
{
    CArchive ar(CArchive::store);
    for (std::int32_t v : ints)
        ar << v;
    return ar.Buffer();
}

QByteArray Text(const char* s)
{
    CArchive ar(CArchive::store);
    ar.WriteString(QString::fromLatin1(s));
    return ar.Buffer();
}

// The closing part of a current record: centre, size, angle, number of points, then the
// coordinates. The list holds x and y in turn, so its length must be even; eight numbers are
// stored as four points.
QByteArray PointList(int cx, int cy, int w, int h, double angle, std::initializer_list<std::int32_t> points)
{
    CArchive ar(CArchive::store);
    for (std::int32_t v : {cx, cy, w, h})
        ar << v;
    // The angle goes in as a double and so cannot join the loop of 32-bit integers above.
    ar << angle;
    ar << std::int32_t(points.size() / 2);
    for (std::int32_t v : points)
        ar << v;
    return ar.Buffer();
}

// Serialize handles both directions and takes its object as changeable, so a const reference would
// not do here.
QByteArray Stored(CGraObject& o)
{
    CArchive out(CArchive::store);
    o.Serialize(out);
    return out.Buffer();
}

// A 4 x 2 picture, 4000 x 2000 wide, centred at (3000, -2000).
CBitmapObject WithPicture(int width = 4, int height = 2)
{
    // The parts of the record have to agree: left 1000 and right 5000 give width 4000 and centre
    // 3000, top -1000 and bottom -3000 give height 2000 and centre -2000. The last of the ten
    // integers is the fixed ratio flag; the two behind the name say whether printing is suppressed
    // and whether a picture follows.
    const QByteArray bytes =
        Ints({5, 4, 1000, -1000, 5000, -3000, 0, 1, 1, 0}) + Text("logo") + Ints({0, 1}) + Bmp(width, height) +
        PointList(3000, -2000, 4000, 2000, 0.0, {1000, -1000, 5000, -1000, 5000, -3000, 1000, -3000});
    CBitmapObject o;
    CArchive in(CArchive::load, bytes);
    o.Serialize(in);
    return o;
}

TEST(BitmapObject, ItsRecordKeepsTheWholeBmpAndReadsBackByteForByte)
{
    // The fixed ratio and no-print flags are 1 here, unlike in WithPicture, so a reader that
    // skipped them would be noticed.
    const QByteArray bytes =
        Ints({5, 4, 1000, -1000, 5000, -3000, 1, 1, 1, 1}) + Text("logo") + Ints({1, 1}) + Bmp(2, 1) +
        PointList(3000, -2000, 4000, 2000, 0.0, {1000, -1000, 5000, -1000, 5000, -3000, 1000, -3000});
    CBitmapObject o;
    CArchive in(CArchive::load, bytes);
    o.Serialize(in);
    // Reading must use up the record including the points; a wrong length for the embedded BMP
    // would leave bytes over or run short.
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(o.GetFixRatio(), 1);
    EXPECT_EQ(o.GetNoPrint(), 1);
    EXPECT_EQ(o.GetBaseName(), QStringLiteral("logo"));
    EXPECT_EQ(o.GetImageSize(), QSize(2, 1));
    // Width by height of the picture in pixels, 2 / 1; the box of 4000 x 2000 happens to have the
    // same ratio.
    EXPECT_DOUBLE_EQ(o.GetRatio(), 2.0);
    EXPECT_EQ(o.GetCentre(), QPoint(3000, -2000));
    EXPECT_EQ(Stored(o), bytes);

    // Without a picture the flag is 0 and nothing follows it but the points.
    CBitmapObject empty;
    // Y grows upwards, so the bottom edge is the smaller number: 0 to -50 is a height of 50 with
    // its centre at -25.
    empty.InitObject(WinRect{0, 0, 100, -50}, nullptr);
    EXPECT_EQ(Stored(empty), Ints({5, 4, 0, 0, 100, -50, 0, 1, 1, 0}) + Text("") + Ints({0, 0}) +
                                 PointList(50, -25, 100, 50, 0.0, {0, 0, 100, 0, 100, -50, 0, -50}));
}

TEST(BitmapObject, OlderRecordsTakeTheirShapeFromTheRectangleAndAreWrittenAnew)
{
    // Each older version lacks something: 3 has no point list, 2 has no no-print flag either, and
    // 1 has no name as well. The last integer of each case is the picture flag, 0 throughout.
    const struct
    {
        int version;
        QByteArray afterFix;
        const char* name;
        int noPrint;
    } cases[] = {
        {3, Text("alt") + Ints({1, 0}), "alt", 1},
        {2, Text("alt") + Ints({0}), "alt", 0},
        {1, Ints({0}), "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        CBitmapObject o;
        CArchive in(CArchive::load, Ints({5, c.version, 1000, -1000, 3000, -1600, 0, 1, 1, 0}) + c.afterFix);
        o.Serialize(in);
        EXPECT_TRUE(in.AtEnd());
        EXPECT_EQ(o.GetBaseName(), QString::fromLatin1(c.name));
        EXPECT_EQ(o.GetNoPrint(), c.noPrint);
        // Derived from the rectangle alone: (1000 + 3000) / 2 and (-1000 - 1600) / 2.
        EXPECT_EQ(o.GetCentre(), QPoint(2000, -1300));
        EXPECT_EQ(o.GetVersion(), 4);
        // Writing uses the current layout whatever version was read, with the size 2000 x 600 and
        // four corners worked out from the rectangle.
        EXPECT_EQ(Stored(o),
                  Ints({5, 4, 1000, -1000, 3000, -1600, 0, 1, 1, 0}) + Text(c.name) + Ints({c.noPrint, 0}) +
                      PointList(2000, -1300, 2000, 600, 0.0, {1000, -1000, 3000, -1000, 3000, -1600, 1000, -1600}));
    }
}

TEST(BitmapObject, ADamagedEmbeddedPictureIsRefusedWithAMessage)
{
    const QByteArray head = Ints({5, 4, 0, 0, 100, -100, 0, 1, 1, 0}) + Text("x") + Ints({0, 1});
    const QByteArray tail = PointList(50, -50, 100, 100, 0.0, {0, 0, 100, 0, 100, -100, 0, -100});
    QByteArray notBm = Bmp(2, 2);
    notBm[0] = 'X';
    QByteArray wide = Bmp(2, 2);
    // The real pixel data of a 2 x 2 picture is 16 bytes, two rows of 8.
    qToLittleEndian<qint32>(100000, wide.data() + 34);  // more bits than the whole record holds
    const struct
    {
        QByteArray picture;
        Expect says;
    } cases[] = {
        {notBm, Expect::Id(IDS_DIB_INVALID_FILE)},
        {wide, Expect::Text(QStringLiteral("Bilddaten sind kürzer"))},
        {QByteArray("BM\x10"), Expect::Id(IDS_DIB_READ_ERROR_SHORT)},
    };
    for (const auto& c : cases) {
        zortest::ScriptedUiPort port;
        // The answer is queued before the record is read, because the message appears during
        // Serialize.
        port.Answer(IDOK, c.says);
        CBitmapObject o;
        // A picture shorter than the 14 byte file header gets no points behind it; their bytes
        // would otherwise be read as the rest of the header and the record would not end too
        // early.
        CArchive in(CArchive::load, head + c.picture + (c.picture.size() < 14 ? QByteArray() : tail));
        EXPECT_THROW(o.Serialize(in), CArchiveException);
        // After the exception the object must hold no half-read picture.
        EXPECT_EQ(o.GetDib(), nullptr);
    }
}

TEST(BitmapObject, HandlesResizeAboutTheCentreAndKeepTheRatioWhenFixed)
{
    // The size asked for is twice the distance from the centre (3000, -2000) to the dragged point.
    // Handle 0 at (1500, -500) asks for 3000 x 3000, and the 2:1 picture turns that into 6000 x
    // 3000. Handle 5 at x 3050 asks for width 100, which gives height 200 for the 1:2 picture.
    // Without the fixed ratio, (3500, -2400) simply gives 1000 x 800.
    const struct
    {
        QSize picture;
        int fix;
        int handle;
        QPoint to;
        int width;
        int height;
    } cases[] = {
        {{400, 200}, 1, 0, {1500, -500}, 6000, 3000},   // width 3000 x height 3000 asked: the width follows
        {{200, 400}, 1, 5, {3050, -2000}, 100, 200},    // right side to width 100
        {{200, 400}, 1, 4, {3000, -1000}, 1000, 2000},  // top side to height 2000
        {{200, 400}, 1, 2, {3500, -2500}, 1000, 2000},  // 1000 x 1000 asked of a tall picture: the height follows
        {{400, 200}, 1, 6, {3000, -2600}, 2400, 1200},  // bottom side of a wide one: the width follows
        {{400, 200}, 0, 2, {3500, -2400}, 1000, 800},  {{400, 200}, 1, 9, {0, 0}, 4000, 2000},  // no such handle
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.handle);
        CBitmapObject o = WithPicture(c.picture.width(), c.picture.height());
        o.SetFixRatio(c.fix);
        o.ChangeSize(c.handle, c.to);
        EXPECT_EQ(o.GetWidth(), c.width);
        EXPECT_EQ(o.GetHeight(), c.height);
        // The centre stays put in every case, so the opposite side moves by as much as the dragged
        // one.
        EXPECT_EQ(o.GetCentre(), QPoint(3000, -2000));
        EXPECT_EQ(o.GetRect(),
                  (WinRect{3000 - c.width / 2, -2000 + c.height / 2, 3000 + c.width / 2, -2000 - c.height / 2}));
    }
}

TEST(BitmapObject, CopiesShareOnePictureThatOutlivesEachOfThem)
{
    // Held by pointer so that the original can be destroyed while its copy is still in use.
    auto first = std::make_unique<CBitmapObject>(WithPicture());
    const CDib* picture = first->GetDib();
    ASSERT_NE(picture, nullptr);
    auto copy = first->CreateCopy();
    // Only a view into copy, which stays the owner and has to live as long as second is used.
    auto* second = dynamic_cast<CBitmapObject*>(copy.get());
    ASSERT_NE(second, nullptr);
    // The same address, not merely an equal picture: copying duplicates no pixel data.
    EXPECT_EQ(second->GetDib(), picture);
    EXPECT_EQ(second->GetBaseName(), QStringLiteral("logo"));
    first.reset();
    // The remaining copy still draws the picture (a freed one would not be
    // readable here, and the sanitiser build reports it).
    EXPECT_EQ(second->GetImageSize(), QSize(4, 2));
    // Two rows of 4 pixels at 3 bytes, without padding.
    EXPECT_EQ(second->GetDib()->Bits().size(), 24);

    // Assigning another object lets the old picture go and takes the new one.
    CBitmapObject other = WithPicture(8, 2);
    *second = other;
    EXPECT_EQ(second->GetImageSize(), QSize(8, 2));
    // Assignment shares the picture just as CreateCopy does.
    EXPECT_EQ(second->GetDib(), other.GetDib());
}

TEST(BitmapObject, LoadingAFileTakesItsPictureAndItsBaseName)
{
    // Both kinds of slash end the directory part, and only the last extension is cut off, so
    // logo.neu.bmp keeps its inner dot. A name without a dot stays whole.
    const struct
    {
        const char* path;
        const char* base;
    } names[] = {
        {"C:\\Formulare\\logo.neu.bmp", "logo.neu"},
        {"/home/verein/Bilder/Urkunde.bmp", "Urkunde"},
        {"D:\\ohne\\Endung", "Endung"},
        {"siegel.bmp", "siegel"},
    };
    for (const auto& n : names)
        EXPECT_EQ(CBitmapObject::BaseNameOf(QString::fromLatin1(n.path)), QString::fromLatin1(n.base)) << n.path;

    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("wappen.v2.bmp"));
    const QString bad = dir.filePath(QStringLiteral("kaputt.bmp"));
    // The bad file has 18 bytes, more than a file header, so it is refused for its first two
    // letters and not for being too short.
    for (const auto& [path, bytes] : {std::pair{good, Bmp(3, 5)}, std::pair{bad, QByteArray("XX0123456789abcdef")}}) {
        // The file is closed at the end of each round, which puts its bytes on disk before
        // LoadBitmap reads them.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    CBitmapObject o;
    o.SetFixRatio(1);
    ASSERT_TRUE(o.LoadBitmap(good));
    EXPECT_EQ(o.GetImageSize(), QSize(3, 5));
    // 3 / 5 pixels.
    EXPECT_DOUBLE_EQ(o.GetRatio(), 0.6);
    EXPECT_EQ(o.GetBaseName(), QStringLiteral("wappen.v2"));

    // A damaged or missing file says so and keeps the picture the object had.
    zortest::ScriptedUiPort port;
    port.Answer(IDOK, Expect::Id(IDS_DIB_INVALID_FILE));
    EXPECT_FALSE(o.LoadBitmap(bad));
    EXPECT_FALSE(o.LoadBitmap(dir.filePath(QStringLiteral("fehlt.bmp"))));
    EXPECT_EQ(o.GetImageSize(), QSize(3, 5));
    EXPECT_EQ(o.GetBaseName(), QStringLiteral("wappen.v2"));
}

// Two recording canvases, one measured in hundredths of a millimetre that counts as printing, one
// in device units that stands for the screen. Each test gets a fresh pair, but within a test the
// shapes pile up until Clear.
struct BitmapDrawing : ::testing::Test
{
    CRecordingCanvas paper{0, 0, CCanvasMapping::Metric(Unit::HundredthMm, 254, 254)};
    CRecordingCanvas screen{0, 0, CCanvasMapping::Device()};
};

TEST_F(BitmapDrawing, APictureIsStretchedIntoItsBoxAndWithoutOneTheBoxIsOutlined)
{
    CFormDC dc(paper);
    CBitmapObject o = WithPicture();
    o.DrawObject(dc, nullptr);
    ASSERT_EQ(paper.Of(Shape::Bitmap).size(), 1);
    const auto drawn = paper.Of(Shape::Bitmap)[0];
    // The opposite corners of the box. The 4 x 2 pixels do not appear in them, since the canvas
    // does the stretching.
    EXPECT_EQ(drawn.points, (QList<QPoint>{{1000, -1000}, {5000, -3000}}));
    EXPECT_TRUE(drawn.text.isEmpty());  // the BMP bytes, not a path
    EXPECT_EQ(drawn.angle, 0);

    // Turned, alone or inside a turned group: the same box about the
    // (transformed) centre, turned by the canvas (counter-clockwise).
    const XForm group = XForm::Rotation(90, QPoint(3000, -2000));
    // The object counts its angle clockwise and the canvas counter-clockwise, hence the minus
    // sign: 30 becomes -30, and 30 inside a group turned by 90 becomes -120. The group turns about
    // the picture's own centre, so the box stays where it was.
    for (const auto& [own, inGroup, turned] : {std::tuple{30.0, false, -30.0}, std::tuple{30.0, true, -120.0}}) {
        paper.Clear();
        o.SetAngleField(own);
        o.SetXForm(inGroup ? &group : nullptr);
        // The object and the drawing context are given the same group transform, as the object is
        // drawn with both in place.
        dc.SetWorldTransform(inGroup ? group : XForm{});
        o.DrawObject(dc, nullptr);
        ASSERT_EQ(paper.Of(Shape::Bitmap).size(), 1);
        const auto t = paper.Of(Shape::Bitmap)[0];
        EXPECT_EQ(t.points, (QList<QPoint>{{1000, -1000}, {5000, -3000}}));
        EXPECT_NEAR(t.angle, turned, 1e-4);
    }
    // Back to the unturned state, or the contour further down would start from the angle and group
    // of the last round.
    o.SetAngleField(0);
    o.SetXForm(nullptr);
    dc.ResetWorldTransform();

    paper.Clear();
    CBitmapObject none;
    none.InitObject(WinRect{0, 0, 200, -100}, nullptr);
    none.DrawObject(dc, nullptr);
    ASSERT_EQ(paper.All().size(), 1);
    EXPECT_EQ(paper.All()[0].shape, Shape::Polygon);
    // The four corners from the top left clockwise; a polygon closes itself, so none is repeated.
    EXPECT_EQ(paper.All()[0].points, (QList<QPoint>{{0, 0}, {200, 0}, {200, -100}, {0, -100}}));
    // Without a picture there is no size to keep: the ratio is 1.
    EXPECT_EQ(none.GetImageSize(), QSize(0, 0));
    EXPECT_DOUBLE_EQ(none.GetImageSizeRatio(), 1.0);
    none.SetFixRatio(1);
    EXPECT_DOUBLE_EQ(none.GetRatio(), 1.0);

    // The contour: the turned corners closed, in a light grey 0.1 mm pen.
    paper.Clear();
    // A quarter turn clockwise swaps the sides of the 4000 x 2000 box: x runs from 2000 to 4000
    // and y from 0 to -4000. The first corner (1000, -1000) arrives at (4000, 0).
    o.SetAngleField(90);
    // Called after the angle is set, so that the bounding rectangle checked at the end belongs to
    // the turned box.
    o.CalcBoundingRect();
    o.SetContour(1);
    o.DrawObject(dc, nullptr);
    // One shape in all: the contour is drawn in place of the picture, not on top of it.
    ASSERT_EQ(paper.All().size(), 1);
    EXPECT_EQ(paper.All()[0].shape, Shape::Polyline);
    EXPECT_EQ(paper.All()[0].pen.colour, zor::canvas::Rgb(192, 192, 192));
    EXPECT_EQ(paper.All()[0].pen.width, 10);
    // A polyline does not close itself, so the first corner comes again as the fifth point.
    EXPECT_EQ(paper.All()[0].points, (QList<QPoint>{{4000, 0}, {4000, -4000}, {2000, -4000}, {2000, 0}, {4000, 0}}));
    EXPECT_EQ(o.GetBoundRect(), (WinRect{2000, 0, 4000, -4000}));
}

TEST_F(BitmapDrawing, ABackgroundPictureStaysOffThePaperOnly)
{
    CBitmapObject o = WithPicture();
    o.SetNoPrint(1);
    CFormDC onPaper(paper);
    o.DrawObject(onPaper, nullptr);
    // Nothing at all may be recorded, not even the outline that stands in for a missing picture.
    EXPECT_TRUE(paper.All().isEmpty());
    CFormDC onScreen(screen);
    o.DrawObject(onScreen, nullptr);
    EXPECT_EQ(screen.Of(Shape::Bitmap).size(), 1);
    // The print preview draws on a printing canvas too, and shows it.
    CFormDC preview(paper);
    preview.SetPreview(true);
    o.DrawObject(preview, nullptr);
    // The paper was still empty before the preview, so this one bitmap can only come from it. The
    // preview flag decides here, not the kind of canvas.
    EXPECT_EQ(paper.Of(Shape::Bitmap).size(), 1);
}

}  // namespace bitmap_object_test
