// A small form with a bitmap and texts, drawn through the form drawing
// context onto a real painter at 254 dpi. With ZOR_SCREENSHOT_DIR set the
// picture is saved there as form-texts.png.

#include "graphics/BitmapObject.h"
#include "graphics/FormDC.h"
#include "graphics/TextObject.h"
#include "graphics/TextVarTable.h"

#include "archive/Archive.h"
#include "print/PainterCanvas.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QtEndian>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace form_text_picture_test {

using namespace graphics;

// A bitmap object holding a 2 x 1 picture, red on the left, blue on the
// right, read from its record as a form file holds it.
CBitmapObject RedBlue(const WinRect& r)
{
    QByteArray bmp(54, '\0');
    bmp[0] = 'B';
    bmp[1] = 'M';
    qToLittleEndian<qint32>(62, bmp.data() + 2);
    qToLittleEndian<qint32>(54, bmp.data() + 10);
    qToLittleEndian<qint32>(40, bmp.data() + 14);
    qToLittleEndian<qint32>(2, bmp.data() + 18);
    qToLittleEndian<qint32>(1, bmp.data() + 22);
    qToLittleEndian<qint16>(1, bmp.data() + 26);
    qToLittleEndian<qint16>(24, bmp.data() + 28);
    bmp += QByteArray::fromHex("0000ffff00000000");  // blue, green, red per pixel; padded to 8
    CArchive ar(CArchive::store);
    for (std::int32_t v : {5, 3, r.left, r.top, r.right, r.bottom, 0, 1, 1, 0})
        ar << v;
    ar.WriteString(QStringLiteral("wappen"));
    ar << std::int32_t(0) << std::int32_t(1);
    ar.Write(bmp.constData(), bmp.size());
    CBitmapObject o;
    CArchive in(CArchive::load, ar.Buffer());
    o.Serialize(in);
    return o;
}

std::unique_ptr<CTextObject> Line(const QString& text, QPoint centre, int height, double angle)
{
    auto t = std::make_unique<CTextObject>();
    t->SetText(text);
    t->SetFontHeight(height);
    TextFontDesc f;
    f.weight = 700;
    std::memcpy(f.faceName.data(), "Arial", 5);
    t->SetFontDesc(f);
    t->SetRect(WinRect{centre.x(), centre.y(), centre.x(), centre.y()});
    t->SetAngleField(angle);
    return t;
}

TEST(FormTextPicture, ABitmapAndTextsOnOnePage)
{
    QImage image(1300, 650, QImage::Format_RGB32);
    image.setDotsPerMeterX(10000);  // 254 dpi: a pixel is 0.1 mm
    image.setDotsPerMeterY(10000);
    image.fill(Qt::white);
    CBitmapObject picture = RedBlue(WinRect{500, -500, 4500, -2500});
    // Turned a quarter clockwise: its left (red) half comes to the top.
    CBitmapObject turned = RedBlue(WinRect{9000, -3500, 11000, -4500});
    turned.SetAngleField(90);
    turned.CalcBoundingRect();
    std::vector<std::unique_ptr<CTextObject>> texts;
    texts.push_back(Line(QStringLiteral("Urkunde $Turniertitel"), QPoint(8000, -1200), -500, 0));
    texts.push_back(Line(QStringLiteral("quer"), QPoint(2500, -4500), -400, 90));
    texts.push_back(Line(QStringLiteral("schräg"), QPoint(7000, -4500), -400, 30));
    CTextVarTable table;
    table.Add(QStringLiteral("$Turniertitel"), QStringLiteral("Stadtmeisterschaft"));
    {
        QPainter painter(&image);
        zor::canvas::CPainterCanvas canvas(painter, zor::canvas::Unit::HundredthMm, QPoint(), false);
        CFormDC dc(canvas);
        picture.DrawObject(dc, nullptr);
        turned.DrawObject(dc, nullptr);
        for (auto& t : texts) {
            t->DrawObject(dc, &table);
            t->SetState(kGraSelected);
            t->DrawFrame(dc);
        }
    }
    if (const QByteArray dir = qgetenv("ZOR_SCREENSHOT_DIR"); !dir.isEmpty())
        image.save(QDir(QString::fromLocal8Bit(dir)).filePath(QStringLiteral("form-texts.png")));

    const auto at = [&image](QPoint form) { return image.pixelColor(form.x() / 10, -form.y() / 10); };
    // The picture fills its box, stretched: red on the left half, blue on the right.
    EXPECT_EQ(at(QPoint(1500, -1500)), QColor(255, 0, 0));
    EXPECT_EQ(at(QPoint(3500, -1500)), QColor(0, 0, 255));
    EXPECT_EQ(at(QPoint(4700, -1500)), QColor(Qt::white));
    // The turned picture stands upright: red above its centre, blue below,
    // nothing where its unturned box reached out to the sides.
    EXPECT_EQ(at(QPoint(10000, -3500)), QColor(255, 0, 0));
    EXPECT_EQ(at(QPoint(10000, -4500)), QColor(0, 0, 255));
    EXPECT_EQ(at(QPoint(9200, -4000)), QColor(Qt::white));
    EXPECT_EQ(at(QPoint(10800, -4000)), QColor(Qt::white));
    // The parsed text is drawn: some dark pixels inside its measured box.
    const WinRect box = texts[0]->GetRect();
    EXPECT_GT(box.right - box.left, 5000);  // "Stadtmeisterschaft" was measured, not the variable
    int dark = 0;
    for (int x = box.left + 50; x < box.right - 50; x += 10) {
        for (int y = box.bottom + 50; y < box.top - 50; y += 10)
            dark += at(QPoint(x, y)).lightness() < 100 ? 1 : 0;
    }
    EXPECT_GT(dark, 0);

    // A text turned a quarter runs down the page: its ink lies in a band as
    // narrow as its line is high, none of it beside the band where the
    // upright text would be.
    const WinRect quer = texts[1]->GetBoundRect();
    EXPECT_LT(quer.right - quer.left, quer.top - quer.bottom);
    int inside = 0;
    int beside = 0;
    for (int x = quer.left - 1500; x < quer.right + 1500; x += 10) {
        for (int y = quer.bottom; y < quer.top; y += 10) {
            if (at(QPoint(x, y)).lightness() >= 100)
                continue;
            // The selection handles sit on the band's edges.
            if (x > quer.left && x < quer.right)
                ++inside;
            else if (x < quer.left - 100 || x > quer.right + 100)
                ++beside;
        }
    }
    EXPECT_GT(inside, 20);
    EXPECT_EQ(beside, 0);
}

// A struck-out text shows its stroke on the page: a line of ink across the
// middle of a row of dots, where the same dots without the flag leave gaps.
TEST(FormTextPicture, AStruckOutTextShowsItsStroke)
{
    const struct
    {
        bool strikeOut;
        bool stroke;
    } cases[] = {{true, true}, {false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.strikeOut);
        QImage image(1000, 300, QImage::Format_RGB32);
        image.setDotsPerMeterX(10000);  // 254 dpi: a pixel is 0.1 mm
        image.setDotsPerMeterY(10000);
        image.fill(Qt::white);
        std::unique_ptr<CTextObject> dots =
            Line(QStringLiteral(". . . . . . . . . . . ."), QPoint(5000, -1500), -800, 0);
        TextFontDesc f = dots->GetFontDesc();
        f.flags[2] = c.strikeOut ? 1 : 0;
        dots->SetFontDesc(f);
        {
            QPainter painter(&image);
            zor::canvas::CPainterCanvas canvas(painter, zor::canvas::Unit::HundredthMm, QPoint(), false);
            CFormDC dc(canvas);
            dots->DrawObject(dc, nullptr);
        }
        if (const QByteArray dir = qgetenv("ZOR_SCREENSHOT_DIR"); !dir.isEmpty())
            image.save(QDir(QString::fromLocal8Bit(dir))
                           .filePath(c.strikeOut ? QStringLiteral("form-text-struck.png")
                                                 : QStringLiteral("form-text-plain.png")));
        // The longest run of ink along a pixel row in the text's upper part
        // (above the dots, which sit on the baseline).
        const WinRect box = dots->GetRect();
        const int left = box.left / 10, right = box.right / 10;
        const int top = -box.top / 10, bottom = -box.bottom / 10;
        ASSERT_GT(right - left, 200);
        int longest = 0;
        for (int y = top + (bottom - top) / 5; y < top + (bottom - top) * 3 / 5; ++y) {
            int run = 0;
            for (int x = left; x < right; ++x) {
                run = image.pixelColor(x, y).lightness() < 128 ? run + 1 : 0;
                longest = std::max(longest, run);
            }
        }
        if (c.stroke) {
            EXPECT_GT(longest, (right - left) * 3 / 5);
        } else {
            EXPECT_LT(longest, (right - left) / 10);
        }
    }
}

}  // namespace form_text_picture_test
