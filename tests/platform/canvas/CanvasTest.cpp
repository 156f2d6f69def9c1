// The canvas: its mapping between logical and device units, the recording
// canvas's metrics and alignment, and the QPainter adapter drawing on an
// image where a logical 0.1 mm is one pixel (254 dpi), so positions can be
// read off the pixels.

#include "canvas/CanvasMapping.h"
#include "canvas/RecordingCanvas.h"
#include "print/CanvasColour.h"
#include "print/PainterCanvas.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <cstring>

#include <gtest/gtest.h>

namespace {

using namespace zor::canvas;

TEST(CanvasColour, RedIsTheLowByteBlueTheThirdBothWays)
{
    struct Case
    {
        Colour colour;
        QColor qt;
    };
    const Case cases[] = {
        {0x000000, QColor(0, 0, 0)},   {0x0000FF, QColor(255, 0, 0)},        {0x00FF00, QColor(0, 255, 0)},
        {0xFF0000, QColor(0, 0, 255)}, {0x804020, QColor(0x20, 0x40, 0x80)}, {0xFFFFFF, QColor(255, 255, 255)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToQColor(c.colour), c.qt) << c.colour;
        EXPECT_EQ(FromQColor(c.qt), c.colour) << c.colour;
    }
    // The byte above blue is no part of the colour.
    EXPECT_EQ(ToQColor(0x01804020), QColor(0x20, 0x40, 0x80));
}

TEST(CanvasMapping, MetricUnitsPointUpFromTheOrigin)
{
    const CCanvasMapping m = CCanvasMapping::Metric(Unit::TenthMm, 300, 300, QPoint(150, -100));
    EXPECT_TRUE(m.YUp());
    // 15 mm right and 10 mm down from the device's corner at 300 dpi.
    EXPECT_EQ(m.ToDevice(QPoint(0, 0)), QPoint(177, 118));
    EXPECT_EQ(m.ToDevice(QPoint(254, -254)), QPoint(177 + 300, 118 + 300));
    EXPECT_EQ(m.ToLogical(m.ToDevice(QPoint(500, -700))), QPoint(500, -700));
    EXPECT_EQ(m.ToDevice(QSize(254, 254)), QSize(300, 300)) << "extents stay positive";
    EXPECT_EQ(m.ToLogical(QSize(300, 600)), QSize(254, 508));

    const CCanvasMapping screen = CCanvasMapping::Device(96, 96);
    EXPECT_FALSE(screen.YUp());
    EXPECT_EQ(screen.ToDevice(QPoint(12, 34)), QPoint(12, 34));
}

TEST(CanvasMapping, FontsBySizeInPointsBecomeLogicalHeights)
{
    struct Case
    {
        Unit unit;
        double dpi;
        int tenths, height;
    };
    const Case cases[] = {
        {Unit::TenthMm, 300, 70, 25},                                    // 7 pt = 2.47 mm
        {Unit::TenthMm, 600, 120, 42},                                   // whatever the printer's resolution
        {Unit::HundredthMm, 300, 100, 353},                              // 10 pt = 3.53 mm
        {Unit::Device, 96, 143, 19},                                     // pixels on a 96 dpi screen
        {Unit::Device, 192, 143, 38},       {Unit::TenthMm, 300, 0, 1},  // never below one unit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tenths << " at " << c.dpi);
        const CCanvasMapping m = c.unit == Unit::Device ? CCanvasMapping::Device(c.dpi, c.dpi)
                                                        : CCanvasMapping::Metric(c.unit, c.dpi, c.dpi);
        EXPECT_EQ(m.FontHeight(c.tenths), c.height);
    }
}

TEST(RecordingCanvas, PlacesAlignedTextByItsMetrics)
{
    CRecordingCanvas canvas(20, 40);  // 0.1 mm, y up
    canvas.Text(QPoint(1000, -100), QStringLiteral("abcd"), {HAlign::Right});
    canvas.Text(QPoint(1000, -200), QStringLiteral("abcd"), {HAlign::Centre});
    canvas.Text(QPoint(1000, -300), QStringLiteral("abcd"), {HAlign::Left, VAlign::Baseline});
    canvas.Text(QPoint(1000, -400), QStringLiteral("abcd"), {HAlign::Left, VAlign::Bottom});
    const QList<Recorded> texts = canvas.Of(Shape::Text);
    ASSERT_EQ(texts.size(), 4);
    EXPECT_EQ(texts[0].points[0], QPoint(920, -100));
    EXPECT_EQ(texts[1].points[0], QPoint(960, -200));
    EXPECT_EQ(texts[2].points[0], QPoint(1000, -300 + 32)) << "the top lies the ascent above the baseline";
    EXPECT_EQ(texts[3].points[0], QPoint(1000, -400 + 40));
    EXPECT_EQ(texts[0].anchor, QPoint(1000, -100));

    // On a screen canvas y points down: above is smaller.
    CRecordingCanvas screen(20, 40, CCanvasMapping::Device());
    screen.Text(QPoint(10, 100), QStringLiteral("x"), {HAlign::Left, VAlign::Bottom});
    EXPECT_EQ(screen.Of(Shape::Text)[0].points[0], QPoint(10, 60));
}

TEST(RecordingCanvas, SaveAndRestoreKeepFontPenAndColours)
{
    CRecordingCanvas canvas;
    canvas.SetFont(90, false);
    canvas.Save();
    canvas.SetFont(120, true);
    canvas.SetTextColour(Rgb(255, 0, 0));
    Pen wide;
    wide.width = 5;
    canvas.SetPen(wide);
    EXPECT_EQ(canvas.TextWidth(QStringLiteral("abc")), 36) << "a tenth of the font's tenths a letter";
    canvas.Restore();
    canvas.Text(0, 0, QStringLiteral("abc"));
    canvas.Line(0, 0, 10, 0);
    EXPECT_EQ(canvas.FindText(QStringLiteral("abc"))->font.tenthsOfPoint, 90);
    EXPECT_EQ(canvas.FindText(QStringLiteral("abc"))->colour, kBlack);
    EXPECT_EQ(canvas.Of(Shape::Line)[0].pen.width, 0);
    EXPECT_EQ(canvas.TextHeight(), 45);
    // Text on a colour: the background first, as wide and high as the text.
    canvas.TextOnColour(100, -50, QStringLiteral("ab"), Rgb(0, 0, 255));
    const Recorded fill = canvas.Of(Shape::Fill)[0];
    EXPECT_EQ(fill.points, QList<QPoint>({QPoint(100, -50), QPoint(118, -95)}));
    EXPECT_EQ(fill.colour, Rgb(0, 0, 255));
}

// An image of 100 x 100 mm at 254 dpi: one pixel a logical unit.
QImage Page()
{
    QImage image(1000, 1000, QImage::Format_RGB32);
    image.setDotsPerMeterX(10000);
    image.setDotsPerMeterY(10000);
    image.fill(Qt::white);
    return image;
}

bool Dark(const QImage& image, int x, int y)
{
    return qGray(image.pixel(x, y)) < 128;
}

TEST(PainterCanvas, MetricShapesLandWhereTheMappingPutsThem)
{
    QImage image = Page();
    {
        QPainter painter(&image);
        CPainterCanvas canvas(painter, Unit::TenthMm, QPoint(100, -50), true);
        EXPECT_EQ(canvas.Mapping().ToDevice(QPoint(0, 0)), QPoint(100, 50));
        canvas.FillRect(0, 0, 200, -100, Rgb(255, 0, 0));
        canvas.Line(0, -300, 400, -300);
        canvas.Rectangle(0, -400, 100, -500, Rgb(0, 0, 255));
        // The upper right quarter of a circle of 200 around (300, -600).
        Pen pen;
        pen.width = 10;
        canvas.SetPen(pen);
        canvas.Arc(200, -500, 400, -700, 0, 900);
    }
    EXPECT_EQ(image.pixel(150, 100), qRgb(255, 0, 0)) << "filled below and right of the origin";
    EXPECT_EQ(image.pixel(99, 100), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(150, 151), qRgb(255, 255, 255)) << "100 units high, not more";
    EXPECT_TRUE(Dark(image, 300, 350)) << "a line 30 mm below the origin";
    EXPECT_FALSE(Dark(image, 300, 352));
    EXPECT_EQ(image.pixel(150, 500), qRgb(0, 0, 255)) << "the rectangle's fill";
    EXPECT_EQ(image.pixel(100, 500), qRgb(0, 0, 0)) << "and its outline";
    // Counter-clockwise on the page from three o'clock: the top of the circle, not its bottom.
    EXPECT_TRUE(Dark(image, 400, 550));
    EXPECT_FALSE(Dark(image, 400, 750));
}

TEST(PainterCanvas, TextMeasuresAndDrawsAsThePrintBaseDid)
{
    // The print base's device context placed and measured text so (the text's
    // top-left corner at the point), with the font exactly its size: 12 pt is
    // 42.33 units of 0.1 mm, where the print base rounded it to 42 (and set
    // 8 pt at 7.94); Qt sizes fonts in whole pixels, so it is made sixteen
    // times as large and drawn a sixteenth. The printouts' pages must not move
    // now that they draw through the canvas.
    const QString text = QStringLiteral("Seite 12 – Teilnehmerliste");
    QImage before = Page();
    QSize oldExtent;
    {
        QPainter painter(&before);
        QFont font(QStringLiteral("Arial"));
        font.setPixelSize(677);  // 16 x 42.33
        font.setHintingPreference(QFont::PreferNoHinting);
        font.setWeight(QFont::Bold);
        const QFontMetricsF metrics(font, &before);
        oldExtent = QSize(int(std::ceil(metrics.horizontalAdvance(text) / 16)), int(std::ceil(metrics.height() / 16)));
        painter.setFont(font);
        painter.translate(150, 100);
        painter.scale(1.0 / 16, 1.0 / 16);
        painter.drawText(QPointF(0, metrics.ascent()), text);
    }
    QImage after = Page();
    {
        QPainter painter(&after);
        CPainterCanvas canvas(painter, Unit::TenthMm, QPoint(150, -100), true);
        canvas.SetFont(120, true);
        EXPECT_EQ(canvas.TextExtent(text), oldExtent);
        canvas.Text(0, 0, text);
    }
    EXPECT_TRUE(before == after);

    // Right-aligned text ends at its anchor.
    QImage right = Page();
    {
        QPainter painter(&right);
        CPainterCanvas canvas(painter, Unit::TenthMm, QPoint(), true);
        canvas.SetFont(120, true);
        canvas.TextRight(900, -100, QStringLiteral("MMMM"));
    }
    int last = -1;
    for (int x = 0; x < 1000; ++x)
        for (int y = 100; y < 160; ++y)
            if (Dark(right, x, y))
                last = x;
    EXPECT_GT(last, 880);
    EXPECT_LE(last, 900);
}

TEST(PainterCanvas, TurnedTextAndPicturesTurnAboutTheirAnchor)
{
    const QString text = QStringLiteral("Urkunde");
    // Not turned, the text lands where Text puts it, for every alignment.
    for (const TextAlign align : {TextAlign{HAlign::Left, VAlign::Top}, TextAlign{HAlign::Centre, VAlign::Baseline},
                                  TextAlign{HAlign::Right, VAlign::Bottom}}) {
        QImage plain = Page();
        QImage turned = Page();
        for (QImage* image : {&plain, &turned}) {
            QPainter painter(image);
            CPainterCanvas canvas(painter, Unit::TenthMm, QPoint(), true);
            canvas.SetFont(120, true);
            if (image == &plain)
                canvas.Text(QPoint(500, -400), text, align);
            else
                canvas.TurnedText(QPoint(500, -400), text, align, 0);
        }
        EXPECT_TRUE(plain == turned) << int(align.h);
    }

    // A quarter counter-clockwise, the text runs up the page from the anchor
    // with its lower edge on it: its ink lies in a band left of the anchor.
    QImage up = Page();
    {
        QPainter painter(&up);
        CPainterCanvas canvas(painter, Unit::TenthMm, QPoint(), true);
        canvas.SetFont(120, true);
        canvas.TurnedText(QPoint(500, -600), text, TextAlign{HAlign::Left, VAlign::Bottom}, 90);
    }
    int above = 0;
    int elsewhere = 0;
    for (int x = 0; x < 1000; ++x) {
        for (int y = 0; y < 1000; ++y) {
            if (Dark(up, x, y))
                ++(x >= 455 && x <= 500 && y < 600 && y > 400 ? above : elsewhere);
        }
    }
    EXPECT_GT(above, 100);
    EXPECT_EQ(elsewhere, 0);

    // A 2 x 1 picture, red left and blue right, turned a quarter
    // counter-clockwise about its centre: red below, blue above.
    QByteArray bmp(54, '\0');
    bmp[0] = 'B';
    bmp[1] = 'M';
    const qint32 fields[][2] = {{2, 62}, {10, 54}, {14, 40}, {18, 2}, {22, 1}};
    for (const auto& f : fields)
        std::memcpy(bmp.data() + f[0], &f[1], 4);
    bmp[26] = 1;
    bmp[28] = 24;
    bmp += QByteArray::fromHex("0000ffff00000000");
    QImage picture = Page();
    {
        QPainter painter(&picture);
        CPainterCanvas canvas(painter, Unit::TenthMm, QPoint(), true);
        canvas.TurnedBitmap(QPoint(500, -500), QSize(400, 200), 90, Bitmap{QString(), bmp});
    }
    EXPECT_EQ(picture.pixel(500, 620), qRgb(255, 0, 0));
    EXPECT_EQ(picture.pixel(500, 380), qRgb(0, 0, 255));
    EXPECT_EQ(picture.pixel(350, 500), qRgb(255, 255, 255)) << "the unturned width is gone";

    // The recording canvas keeps the angle with what Text and DrawBitmap would record.
    CRecordingCanvas recording(10, 20);
    recording.TurnedText(QPoint(100, -100), text, TextAlign{HAlign::Centre, VAlign::Top}, 30);
    recording.TurnedBitmap(QPoint(500, -500), QSize(400, 200), -45, Bitmap{QStringLiteral("logo.bmp"), {}});
    ASSERT_EQ(recording.All().size(), 2);
    EXPECT_EQ(recording.All()[0].points, QList<QPoint>{QPoint(65, -100)});
    EXPECT_DOUBLE_EQ(recording.All()[0].angle, 30);
    EXPECT_EQ(recording.All()[1].points, (QList<QPoint>{{300, -400}, {700, -600}}));
    EXPECT_DOUBLE_EQ(recording.All()[1].angle, -45);
}

// A printout's fonts are exactly the sizes asked for: a tenth of a point more or less is a wider or
// narrower text, so that a text set at the 8 pt floor is not printed at 7.9.
TEST(PainterCanvas, PrintedFontsKeepTheirSizeToATenthOfAPoint)
{
    QImage image(100, 100, QImage::Format_RGB32);
    image.setDotsPerMeterX(11811);  // 300 dpi
    image.setDotsPerMeterY(11811);
    QPainter painter(&image);
    CPainterCanvas canvas(painter, Unit::TenthMm, QPoint(), true);
    const QString text = QStringLiteral("Löwenstein-Wertheim-Freudenberg, Constantin-Sebastian");
    canvas.SetFont(80, false);
    const double at8 = canvas.TextWidth(text);
    int previous = 0;
    for (int tenths : {78, 79, 80, 81}) {
        SCOPED_TRACE(testing::Message() << tenths << " tenths of a point");
        canvas.SetFont(tenths, false);
        const int width = canvas.TextWidth(text);
        EXPECT_GT(width, previous) << "a tenth of a point larger sets the text wider";
        EXPECT_NEAR(width, at8 * tenths / 80, at8 / 200) << "as wide as its size";
        previous = width;
    }
}

TEST(PainterCanvas, ASetFontWidthStretchesTheText)
{
    QImage image = Page();
    QPainter painter(&image);
    CPainterCanvas canvas(painter, Unit::TenthMm, QPoint(), true);
    const QString text = QStringLiteral("Stadtmeisterschaft");
    Font font;
    font.tenthsOfPoint = 120;
    canvas.SetFont(font);
    const int natural = canvas.Metrics().averageWidth;
    const int plain = canvas.TextWidth(text);
    ASSERT_GT(natural, 0);
    // Twice the natural average width, in tenths of a point (a unit is 0.1 mm).
    font.width = int(std::lround(2 * natural * 720.0 / 254.0));
    canvas.SetFont(font);
    EXPECT_NEAR(canvas.Metrics().averageWidth, 2 * natural, natural / 5 + 1);
    EXPECT_NEAR(canvas.TextWidth(text), 2 * plain, plain / 10);
    const int stretchedHeight = canvas.Metrics().height;
    font.width = 0;
    canvas.SetFont(font);
    EXPECT_EQ(canvas.Metrics().height, stretchedHeight) << "the height stays";
    EXPECT_EQ(canvas.TextWidth(text), plain);
}

TEST(PainterCanvas, TheCanvasLeavesThePainterAsItFoundIt)
{
    QImage image = Page();
    QPainter painter(&image);
    const QTransform transform = QTransform::fromScale(2, 2);
    painter.setWorldTransform(transform);
    painter.setPen(QPen(Qt::green, 3));
    {
        CPainterCanvas canvas(painter, Unit::TenthMm, QPoint(), true);
        canvas.Save();
        canvas.ClipRect(0, 0, 100, -100);
        canvas.SetPen(Pen{Rgb(255, 0, 0), 4});
        canvas.Line(0, 0, 50, -50);
        // Restore is left out on purpose: the canvas closes what is open.
    }
    EXPECT_EQ(painter.worldTransform(), transform);
    EXPECT_EQ(painter.pen().color(), QColor(Qt::green));
    EXPECT_FALSE(painter.hasClipping());
}

TEST(PainterCanvas, ClippingKeepsShapesInside)
{
    QImage image = Page();
    {
        QPainter painter(&image);
        CPainterCanvas canvas(painter, Unit::TenthMm, QPoint(), true);
        canvas.Save();
        canvas.ClipRect(0, 0, 500, -500);
        canvas.FillRect(0, 0, 1000, -1000, Rgb(0, 0, 0));
        canvas.Restore();
        canvas.FillRect(600, -600, 700, -700, Rgb(0, 0, 0));
    }
    EXPECT_TRUE(Dark(image, 400, 400));
    EXPECT_FALSE(Dark(image, 550, 550)) << "outside the clip";
    EXPECT_TRUE(Dark(image, 650, 650)) << "the clip ends with Restore";
}

}  // namespace
