// What the draw sheets need of the canvas: the glyph box of aligned text in
// 0.1 mm and on the screen, opaque text on its box, drawn as a test card on
// an image (kept with ZOR_SCREENSHOT_DIR) and read back from its pixels.

#include "canvas/RecordingCanvas.h"
#include "print/PainterCanvas.h"

#include <QDir>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

using namespace zor::canvas;

struct CardCase
{
    TextAlign align;
    Colour background;
};

const CardCase kCard[] = {
    {{HAlign::Left, VAlign::Top}, Rgb(255, 255, 0)},      {{HAlign::Centre, VAlign::Top}, Rgb(128, 255, 128)},
    {{HAlign::Right, VAlign::Top}, Rgb(0, 255, 255)},     {{HAlign::Left, VAlign::Bottom}, Rgb(0, 0, 255)},
    {{HAlign::Centre, VAlign::Bottom}, Rgb(255, 0, 255)}, {{HAlign::Right, VAlign::Baseline}, Rgb(255, 128, 0)},
};

QColor cardColour(Colour c)
{
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

// Draws the card: a cross at each anchor and the text opaque beside it; the
// glyph boxes in device pixels.
QList<QRect> drawCard(QImage& image, Unit unit)
{
    QList<QRect> boxes;
    QPainter painter(&image);
    CPainterCanvas canvas(painter, unit, QPoint(), unit != Unit::Device);
    const bool up = canvas.Mapping().YUp();
    canvas.SetFont(Font{QStringLiteral("Arial"), 140, kBold});
    // At 254 dpi a pixel and 0.1 mm are alike: one layout serves both.
    for (int i = 0; i < int(std::size(kCard)); ++i) {
        const QPoint at(150 + (i % 3) * 250, (up ? -1 : 1) * (100 + (i / 3) * 150));
        canvas.Line(at.x() - 5, at.y(), at.x() + 5, at.y());
        canvas.Line(at.x(), at.y() - 5, at.x(), at.y() + 5);
        canvas.SetTextColour(kBlack);
        canvas.TextOnColour(at, QStringLiteral("Ág 12"), kCard[i].align, kCard[i].background);
        const Box b = canvas.TextBox(at, QStringLiteral("Ág 12"), kCard[i].align);
        boxes << QRect(canvas.Mapping().ToDevice(QPoint(b.left, b.top)),
                       canvas.Mapping().ToDevice(QPoint(b.right, b.bottom)))
                     .normalized();
    }
    return boxes;
}

int countColour(const QImage& image, const QRect& area, QColor colour)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.valid(x, y) && image.pixelColor(x, y) == colour)
                ++n;
    return n;
}

}  // namespace

class TestCard : public ::testing::TestWithParam<Unit>
{};

TEST_P(TestCard, OpaqueTextFillsItsGlyphBoxAtEveryAlignment)
{
    const Unit unit = GetParam();
    // 254 dpi: a 0.1 mm unit is one pixel.
    QImage image(800, 400, QImage::Format_RGB32);
    image.setDotsPerMeterX(10000);
    image.setDotsPerMeterY(10000);
    image.fill(Qt::white);
    const QList<QRect> boxes = drawCard(image, unit);
    const QString dir = qEnvironmentVariable("ZOR_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        image.save(QDir(dir).filePath(unit == Unit::Device ? QStringLiteral("testcard-screen.png")
                                                           : QStringLiteral("testcard-print.png")));
    for (int i = 0; i < boxes.size(); ++i) {
        const QRect& box = boxes[i];
        const QColor background = cardColour(kCard[i].background);
        // The box is filled, the text stands in it, and nothing is filled
        // around it (a pixel of rounding at the edges aside).
        EXPECT_GT(countColour(image, box, background), box.width() * box.height() / 3) << i;
        EXPECT_GT(countColour(image, box.adjusted(2, 2, -2, -2), Qt::black), 10) << i;
        const QRect around = box.adjusted(-6, -6, 6, 6);
        EXPECT_LE(countColour(image, around, background) - countColour(image, box, background),
                  box.width() + box.height() + 4)
            << i;
        EXPECT_GT(box.width(), box.height()) << i;
        EXPECT_GT(box.height(), 40) << i;  // 14 pt at 254 dpi: a line of about 5.6 mm
    }
}

INSTANTIATE_TEST_SUITE_P(Units, TestCard, ::testing::Values(Unit::Device, Unit::TenthMm),
                         [](const auto& info) { return info.param == Unit::Device ? "Screen" : "TenthMm"; });

TEST(TestCard, TextBoxIsWhereTheTextIsDrawn)
{
    for (const CCanvasMapping& mapping : {CCanvasMapping::Device(), CCanvasMapping::Metric(Unit::TenthMm, 300, 300)}) {
        CRecordingCanvas canvas(10, 30, mapping);
        for (const CardCase& c : kCard) {
            const QPoint at(200, mapping.YUp() ? -100 : 100);
            const Box box = canvas.TextBox(at, QStringLiteral("abcd"), c.align);
            canvas.Clear();
            canvas.TextOnColour(at, QStringLiteral("abcd"), c.align, c.background);
            ASSERT_EQ(canvas.All().size(), 2);
            const Recorded& fill = canvas.All()[0];
            const Recorded& text = canvas.All()[1];
            EXPECT_EQ(fill.shape, Shape::Fill);
            EXPECT_EQ(fill.points[0], QPoint(box.left, box.top));
            EXPECT_EQ(fill.points[1], QPoint(box.right, box.bottom));
            EXPECT_EQ(text.points[0], QPoint(box.left, box.top));
            EXPECT_EQ(box.right - box.left, 40);
            EXPECT_EQ(std::abs(box.bottom - box.top), 30);
        }
    }
}

TEST(TestCard, ExtentsInTenthsOfAMillimetreMatchTheScreenAtItsResolution)
{
    QImage image(10, 10, QImage::Format_RGB32);
    image.setDotsPerMeterX(10000);
    image.setDotsPerMeterY(10000);
    QPainter painter(&image);
    CPainterCanvas screen(painter);
    CPainterCanvas paper(painter, Unit::TenthMm, QPoint(), true);
    const Font font{QStringLiteral("Arial"), 120, kNormal};
    screen.SetFont(font);
    paper.SetFont(font);
    // At 254 dpi a pixel is 0.1 mm: the same text measures alike in both.
    const QSize a = screen.TextExtent(QStringLiteral("Noch keine Auslosung"));
    const QSize b = paper.TextExtent(QStringLiteral("Noch keine Auslosung"));
    EXPECT_NEAR(a.width(), b.width(), 3);
    EXPECT_NEAR(a.height(), b.height(), 2);
    // 12 pt is 4.23 mm: a line is a little higher than that.
    EXPECT_GE(b.height(), 42);
    EXPECT_LE(b.height(), 60);
}
