// Text fields of forms: the room a text has (inside the innermost frame
// round it, the page's edge the outermost) and how a text is set into it (as designed
// when it fits; smaller down to two thirds; two lines; shortened at 8 pt).
// The canvas measures a letter as a tenth of the font's tenths of a point,
// so widths follow the size exactly.

#include "graphics/TextField.h"

#include "canvas/RecordingCanvas.h"
#include "graphics/DocFormDef.h"
#include "graphics/FormDC.h"
#include "graphics/RectangleObject.h"
#include "graphics/TextObject.h"
#include "graphics/TextVarTable.h"

#include <gtest/gtest.h>

#include <cmath>

namespace text_field_test {

using namespace graphics;
using zor::canvas::CCanvasMapping;
using zor::canvas::CRecordingCanvas;
using zor::canvas::Shape;
using zor::canvas::Unit;

const QString kLong = QStringLiteral("Maximilian-Alexander Schmidt-Hoffmann-Leutheusser");

// 24 pt in form units: 240 tenths of a point, a letter 24 units wide.
constexpr int k24pt = -847;

int tenths(int height)
{
    return int(std::lround(std::abs(height) * 72.0 / 254.0));
}

struct FitCase
{
    const char* name;
    QString text;
    int designed;  // font height (form units)
    int field;
    QStringList lines;  // expected; a line ending in "…" is compared up to it
    int minTenths;      // the fitted size lies in [minTenths, maxTenths]
    int maxTenths;
};

TEST(TextField, ATextKeepsToItsFieldSmallerThenOnTwoLinesThenShortened)
{
    const FitCase cases[] = {
        {"fits: as designed", QStringLiteral("Anna Albers"), k24pt, 1000, {QStringLiteral("Anna Albers")}, 240, 240},
        {"no field: as designed", kLong, k24pt, 0, {kLong}, 240, 240},
        // 49 letters into 1000: 20 units a letter, 204 tenths (above two thirds of 240).
        {"one line, smaller", kLong, k24pt, 1000, {kLong}, 204, 204},
        // One line would need 120 tenths, below two thirds: two lines, the most even break (at the space).
        {"two lines at the space",
         kLong,
         k24pt,
         600,
         {QStringLiteral("Maximilian-Alexander"), QStringLiteral("Schmidt-Hoffmann-Leutheusser")},
         213,
         214},
        // No space in a word: broken after a hyphen.
        {"two lines after a hyphen",
         QStringLiteral("Schmidt-Hoffmann-Leutheusser"),
         k24pt,
         400,
         {QStringLiteral("Schmidt-Hoffmann-"), QStringLiteral("Leutheusser")},
         235,
         235},
        // Nowhere to break: one line down to 8 pt.
        {"one word down to 8 pt",
         QStringLiteral("Donaudampfschifffahrtsgesellschaft"),
         k24pt,
         300,
         {QStringLiteral("Donaudampfschifffahrtsgesellschaft")},
         80,
         88},
        // Two lines do not fit at 8 pt either: each line shortened there.
        {"shortened at 8 pt",
         kLong,
         k24pt,
         150,
         {QStringLiteral("Maximilian-Alexan…"), QStringLiteral("Schmidt-Hoffmann…")},
         80,
         80},
        // A text designed below 8 pt is never set smaller: two lines at its size, then shortened there.
        {"small text on two lines at its size",
         QStringLiteral("Turnierleitung und Schiedsgericht"),
         -212,
         150,
         {QStringLiteral("Turnierleitung"), QStringLiteral("und Schiedsgericht")},
         60,
         60},
        {"small text shortened at its size",
         QStringLiteral("Turnierleitung und Schiedsgericht"),
         -212,
         70,
         {QStringLiteral("Turnierlei…"), QStringLiteral("und Schied…")},
         60,
         60},
    };
    CRecordingCanvas canvas{0, 0, CCanvasMapping::Metric(Unit::HundredthMm, 254, 254)};
    const TextFontDesc desc;
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TextFit fit = FitTextToField(canvas, desc, c.designed, 0, c.text, c.field);
        EXPECT_EQ(fit.lines, c.lines);
        EXPECT_LT(fit.height, 0) << "the character height stays negative";
        EXPECT_GE(tenths(fit.height), c.minTenths);
        EXPECT_LE(tenths(fit.height), c.maxTenths);
        if (c.field > 0) {
            canvas.Save();
            canvas.SetFont(CTextObject::CanvasFontOf(desc, fit.height, fit.width));
            for (const QString& line : fit.lines)
                EXPECT_LE(canvas.TextExtent(line).width(), c.field) << line.toStdString();
            canvas.Restore();
        }
    }
}

void addFrame(CDocFormDef& form, WinRect corners, int pen, double angle = 0)
{
    auto frame = std::make_unique<CRectangleObject>();
    frame->InitObject(corners, nullptr);
    frame->SetFrame(pen, 0);
    frame->SetAngleField(angle);
    form.Add(std::move(frame));
}

TEST(TextField, TheFieldEndsAtTheInnermostFrameRoundTheTextAndInsideThePage)
{
    CDocFormDef form;  // A4
    addFrame(form, WinRect{1000, -1000, 20000, -28700}, 90);
    addFrame(form, WinRect{1350, -1350, 19650, -28350}, 20);
    addFrame(form, WinRect{2000, -20000, 8000, -24000}, 0);
    addFrame(form, WinRect{12000, -20000, 18000, -24000}, 0, 30);  // turned: no frame of a field
    const struct
    {
        const char* name;
        QPoint centre;
        int width;
    } cases[] = {
        {"centred inside both frames: the inner one less pen and gap", {10500, -18400}, 2 * (10500 - 1350 - 10 - 150)},
        {"off the middle: the nearer side decides", {6000, -25200}, 2 * (6000 - 1350 - 10 - 150)},
        {"in a small box", {5000, -22000}, 2 * (5000 - 2000 - 150)},
        {"in a turned box: the frame round it", {15000, -22000}, 2 * (19650 - 10 - 150 - 15000)},
        {"outside every frame: the page's edge less the gap", {700, -500}, 2 * (700 - 150)},
        {"on the page's edge: none", {100, -500}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TextFieldWidth(form, c.centre), c.width);
    }
}

// A long name on a framed form is drawn inside the frame, on the lines the fit chose; a turned
// text and a group's member keep no field.
TEST(TextField, TheLaidOutFormDrawsItsTextsInsideTheirFields)
{
    CDocFormDef form;
    form.SetFormSize(QSize(6000, 4000));
    addFrame(form, WinRect{1500, -500, 4500, -3500}, 20);
    auto name = std::make_unique<CTextObject>();
    name->SetText(QStringLiteral("$Teilnehmer"));
    name->SetFontHeight(k24pt * 4);  // 96 pt: 96 units a letter
    name->SetRect(WinRect{2900, -1900, 3100, -2100});
    form.Add(std::move(name));
    auto turned = std::make_unique<CTextObject>();
    turned->SetText(QStringLiteral("schräg"));
    turned->SetAngleField(45);
    turned->SetRect(WinRect{2900, -900, 3100, -1100});
    form.Add(std::move(turned));
    LayoutTextFields(form);
    EXPECT_EQ(static_cast<CTextObject*>(form.GetAt(1))->GetFieldWidth(), 2 * (3000 - 1500 - 10 - 150));
    EXPECT_EQ(static_cast<CTextObject*>(form.GetAt(2))->GetFieldWidth(), 0);

    CTextVarTable table;
    table.Add(QStringLiteral("$Teilnehmer"), kLong);
    CRecordingCanvas canvas{0, 0, CCanvasMapping::Metric(Unit::HundredthMm, 254, 254)};
    CFormDC dc(canvas);
    form.GetAt(1)->DrawObject(dc, &table);
    QList<zor::canvas::Recorded> lines;
    for (const zor::canvas::Recorded& r : canvas.All())
        if (r.shape == Shape::Text)
            lines << r;
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].text, QStringLiteral("Maximilian-Alexander"));
    EXPECT_EQ(lines[1].text, QStringLiteral("Schmidt-Hoffmann-Leutheusser"));
    EXPECT_GT(lines[0].anchor.y(), lines[1].anchor.y()) << "the first line above the second (y up)";
    for (const zor::canvas::Recorded& r : lines) {
        const int half = r.size.width() / 2;
        EXPECT_GE(r.anchor.x() - half, 1500 + 10 + 150) << r.text.toStdString();
        EXPECT_LE(r.anchor.x() + half, 4500 - 10 - 150) << r.text.toStdString();
    }
    // The box is the two lines' about the same centre.
    const WinRect box = form.GetAt(1)->GetRect();
    EXPECT_EQ((box.left + box.right) / 2, 3000);
    EXPECT_EQ(box.top - box.bottom, 2 * lines[0].size.height());
}

}  // namespace text_field_test
