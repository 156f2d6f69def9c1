// Text objects: their record and its older versions, the text box measured
// on the canvas and turned, the font following a dragged box, and where the
// text is drawn.

#include "graphics/TextObject.h"

#include "archive/Archive.h"
#include "canvas/RecordingCanvas.h"
#include "graphics/FormDC.h"
#include "graphics/GraGroupObject.h"
#include "graphics/TextVarTable.h"

#include <gtest/gtest.h>

#include <cstring>

namespace text_object_test {

using namespace graphics;
using zor::canvas::CCanvasMapping;
using zor::canvas::CRecordingCanvas;
using zor::canvas::HAlign;
using zor::canvas::Shape;
using zor::canvas::Unit;
using zor::canvas::VAlign;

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

// The font block: present, height, width, escapement, orientation, weight,
// eight flag bytes and the face name in 32 bytes.
QByteArray FontBlock(int height, int width, int weight, std::uint8_t italic, const char* face)
{
    QByteArray b = Ints({1, height, width, 0, 0, weight});
    b += QByteArray(1, char(italic)) + QByteArray(6, '\0') + QByteArray(1, '\x22');
    QByteArray name(32, '\0');
    std::memcpy(name.data(), face, std::strlen(face));
    return b + name;
}

QByteArray Angle(double degrees)
{
    CArchive ar(CArchive::store);
    ar << degrees;
    return ar.Buffer();
}

QByteArray Stored(CGraObject& o)
{
    CArchive out(CArchive::store);
    o.Serialize(out);
    return out.Buffer();
}

TEST(TextObject, ItsRecordReadsBackByteForByte)
{
    const QByteArray bytes = Ints({1, 3, 4700, -4800, 5300, -5200, 2, 1, 1, 0x1234}) + Text("$Ort, den $Datum") +
                             FontBlock(-500, 120, 700, 1, "Times New Roman") + Ints({0x0000FF, 0xEEEEEE}) + Angle(15.0);
    auto o = CreateGraObject(kGraText);
    CArchive in(CArchive::load, bytes);
    o->Serialize(in);
    EXPECT_TRUE(in.AtEnd());
    auto* t = dynamic_cast<CTextObject*>(o.get());
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->GetText(), QStringLiteral("$Ort, den $Datum"));
    EXPECT_EQ(t->GetVarId(), 0x1234);
    EXPECT_EQ(t->GetFontHeight(), -500);
    EXPECT_EQ(t->GetFontWidthField(), 120);
    EXPECT_EQ(t->GetTextColour(), 0x0000FFu);
    EXPECT_EQ(t->GetBackColour(), 0xEEEEEEu);
    EXPECT_DOUBLE_EQ(t->GetAngle(), 15.0);
    const zor::canvas::Font f = t->CanvasFont();
    EXPECT_EQ(f.face, QStringLiteral("Times New Roman"));
    EXPECT_EQ(f.weight, 700);
    EXPECT_TRUE(f.italic);
    EXPECT_EQ(f.tenthsOfPoint, 142);  // 5 mm
    EXPECT_EQ(Stored(*o), bytes);

    for (qsizetype cut = 0; cut < bytes.size(); cut += 5) {
        CTextObject damaged;
        CArchive shortIn(CArchive::load, bytes.left(cut));
        EXPECT_THROW(damaged.Serialize(shortIn), CArchiveException) << cut;
    }
}

TEST(TextObject, OlderRecordsKeepTheDefaultsOfWhatTheyLackAndAreWrittenAsVersionThree)
{
    const QByteArray colours = Ints({0x00FF00, 0x000000});
    const struct
    {
        int version;
        QByteArray rest;  // after the font block
        const char* text;
        zor::canvas::Colour textColour;
        zor::canvas::Colour back;
        double angle;
    } cases[] = {
        {0, {}, "Sieger $Turniertitel $Turniertitel", 0, 0xFFFFFF, 0},
        {1, colours, "Sieger $Turniertitel $Turniertitel", 0x00FF00, 0, 0},
        {2, colours, "Sieger $Turniername $Turniertitel", 0x00FF00, 0, 0},
        {3, colours + Angle(-45), "Sieger $Turniername $Turniertitel", 0x00FF00, 0, -45},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        CTextObject t;
        CArchive in(CArchive::load, Ints({1, c.version, 0, 0, 10, -10, 0, 1, 1, 0}) +
                                        Text("Sieger $Turniername $Turniertitel") +
                                        FontBlock(-400, 0, 400, 0, "Arial") + c.rest);
        t.Serialize(in);
        EXPECT_TRUE(in.AtEnd());
        EXPECT_EQ(t.GetText(), QString::fromLatin1(c.text));
        EXPECT_EQ(t.GetTextColour(), c.textColour);
        EXPECT_EQ(t.GetBackColour(), c.back);
        EXPECT_DOUBLE_EQ(t.GetAngle(), c.angle);
        EXPECT_EQ(t.GetVersion(), 3);
        EXPECT_EQ(Stored(t), Ints({1, 3, 0, 0, 10, -10, 0, 1, 1, 0}) + Text(c.text) +
                                 FontBlock(-400, 0, 400, 0, "Arial") +
                                 Ints({std::int32_t(c.textColour), std::int32_t(c.back)}) + Angle(c.angle));
    }

    // A record without a font block keeps the font the object had.
    CTextObject t;
    t.SetFontHeight(-300);
    CArchive in(CArchive::load, Ints({1, 3, 0, 0, 10, -10, 0, 1, 1, 0}) + Text("x") + Ints({0}) + colours + Angle(0));
    t.Serialize(in);
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(t.GetFontHeight(), -300);
}

// "Sieger" on a canvas where a letter is 100 and a line 400 wide: a box of
// 600 x 400 about (5000, -5000).
struct TextFixture : ::testing::Test
{
    CRecordingCanvas canvas{100, 400, CCanvasMapping::Metric(Unit::HundredthMm, 254, 254)};
    CFormDC dc{canvas};
    CTextObject text;

    void SetUp() override
    {
        text.SetText(QStringLiteral("Sieger"));
        text.SetFontHeight(-400);
        text.SetRect(WinRect{4990, -4990, 5010, -5010});
    }
};

TEST_F(TextFixture, TheBoxFollowsTheMeasuredTextAboutItsCentreAndTurnsWithIt)
{
    const struct
    {
        double angle;
        WinRect rect;
        WinRect box;
    } cases[] = {
        {0, {4700, -4800, 5300, -5200}, {4700, -4800, 5300, -5200}},
        {90, {4700, -4800, 5300, -5200}, {4800, -4700, 5200, -5300}},
        {-90, {4700, -4800, 5300, -5200}, {4800, -4700, 5200, -5300}},
        // corners (-300, 200) ... turned by 30 degrees clockwise
        {30, {4700, -4800, 5300, -5200}, {4640, -4677, 5360, -5323}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.angle);
        text.SetRect(WinRect{4990, -4990, 5010, -5010});
        text.SetAngleField(c.angle);
        text.CalcTrackerRect(dc);
        EXPECT_EQ(text.GetRect(), c.rect);
        EXPECT_EQ(text.GetBoundRect(), c.box);
        EXPECT_EQ(text.GetXCoord(), 5000);
        EXPECT_EQ(text.GetYCoord(), -5000);
    }
}

TEST_F(TextFixture, TheTextIsDrawnCentredOnABaselineThirtyPercentBelowTheCentre)
{
    // The canvas turns counter-clockwise, the text's angle clockwise.
    const struct
    {
        double angle;
        double scale;
        QPoint anchor;
        double turned;
    } cases[] = {
        {0, 1.0, {5000, -5120}, 0},      {90, 1.0, {4880, -5000}, -90},  // below the turned text is to the left
        {180, 1.0, {5000, -4880}, -180}, {-30, 1.0, {5060, -5104}, 30},
        {0, 2.0, {10000, -10120}, 0},  // scaled: the canvas measures 600 x 400 scaled, 300 x 200 on the form
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.angle);
        canvas.Clear();
        text.SetRect(WinRect{4990, -4990, 5010, -5010});
        text.SetAngleField(c.angle);
        text.SetScaleFactor(c.scale);
        text.SetColours(0x0000FF, 0xFFFFFF);
        text.DrawObject(dc, nullptr);
        ASSERT_EQ(canvas.Of(Shape::Text).size(), 1);
        const auto drawn = canvas.Of(Shape::Text)[0];
        EXPECT_EQ(drawn.anchor, c.anchor);
        EXPECT_EQ(drawn.text, QStringLiteral("Sieger"));
        EXPECT_EQ(drawn.align, (zor::canvas::TextAlign{HAlign::Centre, VAlign::Baseline}));
        EXPECT_EQ(drawn.colour, 0x0000FFu);
        EXPECT_DOUBLE_EQ(drawn.angle, c.turned);
    }
}

TEST_F(TextFixture, TheTextIsDrawnOpaqueOnItsBackgroundColourInItsWholeFont)
{
    // The turned box filled first in the background colour, without an outline; then the text.
    const struct
    {
        double angle;
        QList<QPoint> cell;
    } cases[] = {
        {0, {{4700, -4800}, {5300, -4800}, {5300, -5200}, {4700, -5200}}},
        {90, {{5200, -4700}, {5200, -5300}, {4800, -5300}, {4800, -4700}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.angle);
        canvas.Clear();
        text.SetRect(WinRect{4990, -4990, 5010, -5010});
        text.SetAngleField(c.angle);
        text.SetColours(0x000000, 0x00FFFF);
        text.DrawObject(dc, nullptr);
        ASSERT_EQ(canvas.All().size(), 2);
        const auto& cell = canvas.All()[0];
        EXPECT_EQ(cell.shape, Shape::Polygon);
        EXPECT_EQ(cell.points, c.cell);
        EXPECT_EQ(cell.brush, (zor::canvas::Brush{0x00FFFF, false}));
        EXPECT_EQ(cell.pen.style, zor::canvas::PenStyle::None);
        EXPECT_EQ(canvas.All()[1].shape, Shape::Text);
    }

    // Strike-out, underline and italic reach the canvas font.
    TextFontDesc desc;
    desc.flags[0] = 1;
    desc.flags[1] = 0;
    desc.flags[2] = 1;
    text.SetFontDesc(desc);
    canvas.Clear();
    text.DrawObject(dc, nullptr);
    ASSERT_EQ(canvas.Of(Shape::Text).size(), 1);
    const zor::canvas::Font font = canvas.Of(Shape::Text)[0].font;
    EXPECT_TRUE(font.italic);
    EXPECT_FALSE(font.underline);
    EXPECT_TRUE(font.strikeOut);
}

TEST_F(TextFixture, ALongTextIsDrawnWholeOnOneLineAtItsOwnSize)
{
    // 60 letters of 100: 6000 wide, one line of 400, whatever room the page has.
    const QString longText(60, QLatin1Char('x'));
    text.SetText(longText);
    text.DrawObject(dc, nullptr);
    ASSERT_EQ(canvas.Of(Shape::Text).size(), 1);
    EXPECT_EQ(canvas.Of(Shape::Text)[0].text, longText);
    EXPECT_EQ(canvas.Of(Shape::Text)[0].font.tenthsOfPoint, 113);
    EXPECT_EQ(text.GetRect(), (WinRect{2000, -4800, 8000, -5200}));
}

TEST_F(TextFixture, AGroupsTurnIsAddedToTheTextsOwn)
{
    // Inside a group turned by 90 degrees clockwise, about the text's centre.
    const XForm group = XForm::Rotation(90, QPoint(5000, -5000));
    text.SetXForm(&group);
    text.SetAngleField(30);
    dc.SetWorldTransform(group);
    text.DrawObject(dc, nullptr);
    ASSERT_EQ(canvas.Of(Shape::Text).size(), 1);
    EXPECT_NEAR(canvas.Of(Shape::Text)[0].angle, -120, 1e-4);
    EXPECT_NEAR(text.CanvasAngle(dc), -120, 1e-4);
}

TEST(TextObject, TheFontDialogGetsAndGivesTheFontInPixelsOfItsDevice)
{
    // A 5 mm character height (-500), a width of 2 mm or the natural 0.
    const struct
    {
        const char* what;
        int width;
        double scale;
        bool scaled;
        TextDevice device;
        int pixelHeight;
        int pixelWidth;
        int points;
    } cases[] = {
        {"screen 96 dpi", 200, 1.0, false, {96, 96, false}, -19, 8, 14},
        {"zoomed 200 %", 200, 2.0, true, {96, 96, false}, -38, 15, 29},
        {"zoom not asked for", 200, 2.0, false, {96, 96, false}, -19, 8, 14},
        {"screen measures x at its y resolution", 200, 1.0, false, {192, 96, false}, -19, 8, 14},
        {"printer 600 x 300 dpi", 200, 1.0, false, {600, 300, true}, -59, 47, 14},
        {"natural width", 0, 1.0, false, {96, 96, false}, -19, 0, 14},
        {"no resolution taken as 96", 200, 1.0, false, {0, 0, false}, -19, 8, 14},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CTextObject t;
        TextFontDesc font;
        font.weight = 700;
        font.flags[0] = 1;
        std::memcpy(font.faceName.data(), "Arial", 5);
        t.SetFontDesc(font);
        t.SetFontHeight(-500);
        t.SetFontWidth(c.width);
        t.SetScaleFactor(c.scale);
        TextFontDesc out;
        EXPECT_EQ(t.GetFontParam(out, c.scaled, c.device), c.points);
        EXPECT_EQ(out.height, c.pixelHeight);
        EXPECT_EQ(out.width, c.pixelWidth);
        EXPECT_EQ(out.weight, 700);
        EXPECT_EQ(out.flags[0], 1);
        EXPECT_STREQ(out.faceName.data(), "Arial");

        // Given back unchanged, the form keeps its size within a pixel's rounding.
        CTextObject back;
        back.SetScaleFactor(c.scale);
        back.SetFontParam(out, c.scaled, c.device);
        const double pixel = 2540.0 / std::max(1, c.device.dpiY > 0 ? c.device.dpiY : 96);
        EXPECT_NEAR(back.GetFontHeight(), -500, pixel / (c.scaled ? c.scale : 1.0) + 1);
        EXPECT_EQ(back.GetFontDesc().height, back.GetFontHeight());
        EXPECT_EQ(back.GetFontDesc().weight, 700);
        EXPECT_EQ(back.GetFontWidthField() == 0, c.width == 0);
    }
}

TEST(TextObject, TheDialogsChoiceBecomesTheFontInFormUnits)
{
    // 12 pt bold on a 96 dpi screen: 16 pixels of character height.
    TextFontDesc chosen;
    chosen.height = -16;
    chosen.width = 0;
    chosen.weight = 700;
    std::memcpy(chosen.faceName.data(), "Times New Roman", 15);
    const struct
    {
        double scale;
        bool scaled;
        int height;
    } cases[] = {
        {1.0, false, -423},
        {2.0, true, -212},  // what the zoomed view shows is twice the form's size
        {0.5, true, -846},
        {2.0, false, -423},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scale);
        CTextObject t;
        t.SetScaleFactor(c.scale);
        t.SetFontParam(chosen, c.scaled, TextDevice{});
        EXPECT_EQ(t.GetFontHeight(), c.height);
        EXPECT_EQ(t.GetFontWidthField(), 0);
        EXPECT_EQ(t.GetFontDesc().weight, 700);
        EXPECT_EQ(t.CanvasFont().face, QStringLiteral("Times New Roman"));
    }
}

TEST(TextObject, ANaturalWidthIsMeasuredAndASetWidthIsKept)
{
    // Without a fixed letter width the recording canvas makes a letter a
    // tenth of the font's tenths of a point wide.
    CRecordingCanvas canvas{0, 0, CCanvasMapping::Metric(Unit::HundredthMm, 254, 254)};
    CTextObject t;
    t.SetFontHeight(-1000);  // 10 mm: 283 tenths of a point
    EXPECT_EQ(t.GetFontWidth(canvas), 28);
    t.SetScaleFactor(2.0);  // the canvas font is twice the size; the width in form units is not
    EXPECT_EQ(t.GetFontWidth(canvas), 28);
    t.SetFontWidth(350);
    EXPECT_EQ(t.GetFontWidth(canvas), 350);

    // The property dialog's font, in pixels of a 96 dpi screen: 15 pixels
    // are 397 units (113 tenths of a point), 30 pixels 794 (225 tenths).
    t.SetText(QStringLiteral("Sieger"));
    TextFontDesc pixels;
    pixels.height = -15;
    EXPECT_EQ(t.GetTextExtent(canvas, pixels, TextDevice{}).width(), 67);
    pixels.width = 30;
    EXPECT_EQ(t.GetTextExtent(canvas, pixels, TextDevice{}).width(), 135);
    EXPECT_EQ(CTextObject::GetNaturalWidth(canvas, pixels, TextDevice{}), 11);
    EXPECT_EQ(canvas.CurrentFont(), zor::canvas::Font{});  // the canvas's font is put back

    // A set width is drawn: "Sieger" 4 mm high measures 6 letters of 113
    // tenths of a point, or of 227 with a width of 8 mm.
    CFormDC dc(canvas);
    for (const auto& [width, measured] : {std::pair{0, 66}, std::pair{800, 136}}) {
        CTextObject s;
        s.SetText(QStringLiteral("Sieger"));
        s.SetFontHeight(-400);
        s.SetFontWidth(width);
        s.DrawObject(dc, nullptr);
        EXPECT_EQ(s.GetRect().right - s.GetRect().left, measured) << width;
        EXPECT_EQ(canvas.CurrentFont().width, 0);  // the canvas's font is put back
    }
}

TEST_F(TextFixture, WithAVariableTableTheParsedTextIsDrawnAndMeasured)
{
    CTextVarTable table;
    table.Add(QStringLiteral("$Ort+Datum"), QStringLiteral("Bonn, 3.5."));
    table.Add(QStringLiteral("$Ort"), QStringLiteral("Bonn"));
    text.SetText(QStringLiteral("$Ort+Datum / $Ort"));
    text.DrawObject(dc, &table);
    EXPECT_TRUE(text.ShowsParsedText());
    EXPECT_EQ(text.GetParsedText(), QStringLiteral("Bonn, 3.5. / Bonn"));
    ASSERT_NE(canvas.FindText(QStringLiteral("Bonn, 3.5. / Bonn")), nullptr);
    EXPECT_EQ(text.GetRect().right - text.GetRect().left, 1700);

    // Shown as typed again, the box is measured on the typed text.
    canvas.Clear();
    text.DrawObject(dc, nullptr);
    EXPECT_FALSE(text.ShowsParsedText());
    EXPECT_NE(canvas.FindText(QStringLiteral("$Ort+Datum / $Ort")), nullptr);
    EXPECT_EQ(text.GetRect().right - text.GetRect().left, 1700);  // both are 17 letters
    text.SetText(QStringLiteral("$Ort"));
    text.CalcTrackerRect(dc);
    EXPECT_EQ(text.GetRect().right - text.GetRect().left, 400);
}

TEST_F(TextFixture, DraggingAHandleScalesTheFontWithinItsFloors)
{
    // slack: a corner's half sizes come out of a cosine and are truncated,
    // so they may fall a unit short of the pointer's distance.
    const struct
    {
        double angle;
        int fontWidth;
        int handle;
        QPoint to;
        WinRect rect;
        int height;
        int width;
        int slack = 0;
    } cases[] = {
        // A natural width (0) becomes the width measured, scaled with the box.
        {0, 0, 4, {5000, -4900}, {4700, -4900, 5300, -5100}, -200, 100},
        {0, 0, 6, {5000, -4998}, {4700, -4998, 5300, -5002}, -8, 100},  // not smaller than 8
        {0, 0, 5, {5600, -5000}, {4400, -4800, 5600, -5200}, -400, 200},
        {0, 100, 5, {5600, -5000}, {4400, -4800, 5600, -5200}, -400, 200},
        {0, 100, 7, {4990, -5000}, {4990, -4800, 5010, -5200}, -400, 4},  // not narrower than 4
        {0, 100, 2, {5300, -5400}, {4700, -4600, 5300, -5400}, -800, 100, 2},
        // Turned 30 degrees: half sizes 459.8 and 196.4, each edge truncated after adding them.
        {30, 100, 2, {5300, -5400}, {4540, -4803, 5459, -5196}, -393, 153},
        {90, 100, 4, {5100, -5000}, {4700, -4900, 5300, -5100}, -200, 100},  // the text's top is to the right
        {0, 100, 9, {9000, -9000}, {4700, -4800, 5300, -5200}, -400, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.handle);
        text.SetRect(WinRect{4990, -4990, 5010, -5010});
        text.SetFontHeight(-400);
        text.SetFontWidth(c.fontWidth);
        text.SetAngleField(c.angle);
        text.SetScaleFactor(1.0);
        text.CalcTrackerRect(dc);
        text.SetScaleFactor(2.0);  // the dragged point is in form units whatever the zoom
        text.ChangeSize(c.handle, c.to);
        const WinRect r = text.GetRect();
        EXPECT_NEAR(r.left, c.rect.left, c.slack);
        EXPECT_NEAR(r.top, c.rect.top, c.slack);
        EXPECT_NEAR(r.right, c.rect.right, c.slack);
        EXPECT_NEAR(r.bottom, c.rect.bottom, c.slack);
        EXPECT_NEAR(text.GetFontHeight(), c.height, c.slack);
        EXPECT_EQ(text.GetFontWidthField(), c.width);
    }
}

TEST_F(TextFixture, ADissolvedTurnedGroupMovesTheCentreAndAddsItsAngle)
{
    // A quarter turn clockwise about the origin takes (5000, -5000) to (-5000, -5000).
    const XForm quarter = XForm::Rotation(90, QPoint(0, 0));
    text.SetAngleField(10);
    text.SetXForm(&quarter);
    text.SetGrpOrientation(dc, 90);
    EXPECT_EQ(text.GetXForm(), nullptr);
    EXPECT_NEAR(text.GetXCoord(), -5000, 1);
    EXPECT_NEAR(text.GetYCoord(), -5000, 1);
    EXPECT_DOUBLE_EQ(text.GetAngle(), 100);
    EXPECT_EQ(text.GetRect().right - text.GetRect().left, 600);  // measured again

    // Without a group turn nothing moves.
    CTextObject plain;
    plain.SetRect(WinRect{100, -100, 300, -200});
    plain.SetXForm(&quarter);
    plain.SetGrpOrientation(dc, 0);
    EXPECT_EQ(plain.GetRect(), (WinRect{100, -100, 300, -200}));
    EXPECT_EQ(plain.GetXForm(), nullptr);
}

TEST(TextObject, TheEditControlSitsCentredOnTheTopOfTheScaledBox)
{
    const struct
    {
        double scale;
        int x;
        int y;
    } cases[] = {
        {1.0, 5000, -4800},
        {1.5, 7500, -7200},
        {0.333, 1665, -1598},
    };
    for (const auto& c : cases) {
        CTextObject t;
        t.SetRect(WinRect{4700, -4800, 5300, -5200});
        t.SetScaleFactor(c.scale);
        int x = 0, y = 0;
        EXPECT_EQ(t.GetTextAlign(x, y), 6u);
        EXPECT_EQ(x, c.x) << c.scale;
        EXPECT_EQ(y, c.y) << c.scale;
    }
}

}  // namespace text_object_test
