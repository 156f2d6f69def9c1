// Receipts on the receipt form: how the sheet lies and how many receipts it
// holds for the receipt's size, the form drawn once per receipt with that
// receipt's values in its cell, the cutting lines of the whole grid on every
// page, and a paper too small for one receipt.

#include "printing/receipts/ReceiptSheet.h"
#include "printing/receipts/ReceiptVars.h"

#include "canvas/RecordingCanvas.h"
#include "graphics/TextObject.h"
#include "port/UiPort.h"
#include "support/ScriptedUiPort.h"

#include <gtest/gtest.h>

namespace {

using namespace zor::printing;
using zor::canvas::CCanvasMapping;
using zor::canvas::CRecordingCanvas;
using zor::canvas::Shape;
using zor::canvas::Unit;
using zortest::Expect;

const QSize kA4(21000, 29700);  // 0.01 mm

TEST(ReceiptSheetLayout, TheSheetFollowsTheReceiptSize)
{
    const struct
    {
        const char* what;
        QSize receipt;
        short orientation;
        FormSheet sheet;
    } cases[] = {
        {"the default receipt turns the sheet: 2 x 2 against 1 x 2", QSize(14850, 10500), 0, {true, {2, 2}}},
        {"the default receipt upright when asked", QSize(14850, 10500), 1, {false, {1, 2}}},
        {"220 x 100 mm fits only the turned sheet", QSize(22000, 10000), 0, {true, {1, 2}}},
        {"220 x 100 mm upright fits not once", QSize(22000, 10000), 1, {false, {0, 2}}},
        {"105 x 99 mm stays upright: 6 against 4", QSize(10500, 9900), 0, {false, {2, 3}}},
        {"105 x 99 mm turned when asked", QSize(10500, 9900), 2, {true, {2, 2}}},
        {"a receipt larger than the paper either way", QSize(30000, 30000), 0, {false, {0, 0}}},
        {"a receipt without size", QSize(0, 10500), 0, {false, {0, 0}}},
    };
    for (const auto& c : cases) {
        const FormSheet sheet = LayoutFormSheet(kA4, c.receipt, c.orientation);
        EXPECT_EQ(sheet, c.sheet) << c.what << ": landscape " << sheet.landscape << ", " << sheet.grid.across << " x "
                                  << sheet.grid.down;
    }
}

class ReceiptSheetTest : public ::testing::Test
{
protected:
    // One text "$Teilnehmer: $Startgeld" 10 mm right of and 10 mm below the form's corner.
    void makeForm(QSize size)
    {
        auto text = std::make_unique<graphics::CTextObject>();
        text->SetText(QStringLiteral("$Teilnehmer: $Startgeld"));
        text->SetFontHeight(-400);
        text->SetRect(graphics::WinRect{1000, -1000, 1020, -1020});
        sheet.Form().Add(std::move(text));
        sheet.Form().SetFormSize(size);
    }
    static QStringList receipt(const QString& who, const QString& fee)
    {
        QStringList values(22);
        values[9] = who;
        values[13] = fee;
        return values;
    }
    static CRecordingCanvas canvas()
    {
        return CRecordingCanvas(100, 400, CCanvasMapping::Metric(Unit::HundredthMm, 254, 254));
    }

    CReceiptSheet sheet;
};

TEST_F(ReceiptSheetTest, SevenReceiptsTakeTwoSheetsEachWithTheWholeGrid)
{
    makeForm(QSize(10500, 9900));
    QList<QStringList> receipts;
    const char* names[] = {"Anna", "Ben", "Carl", "Dora", "Emil", "Frida", "Gustav"};
    for (const char* name : names)
        receipts << receipt(QString::fromLatin1(name), QStringLiteral("7,50 €"));
    sheet.SetReceipts(receipts);
    ASSERT_EQ(sheet.Pages(kA4, true), 2);

    const QPoint corner(-1500, 1000);  // the paper's corner from the printable area's
    CRecordingCanvas first = canvas();
    sheet.DrawPage(first, kA4, corner, 1);
    CRecordingCanvas second = canvas();
    sheet.DrawPage(second, kA4, corner, 2);

    const auto* anna = first.FindText(QStringLiteral("Anna: 7,50 €"));
    const auto* frida = first.FindText(QStringLiteral("Frida: 7,50 €"));
    ASSERT_NE(anna, nullptr);
    ASSERT_NE(frida, nullptr);
    EXPECT_EQ(first.FindText(QStringLiteral("Gustav: 7,50 €")), nullptr);
    // Row by row: Frida is the sixth, right in the third row. Six forms would fill A4, where the
    // printer does not print at the edge: the grid is drawn at 20/21 of its size, 5 mm inside the sides.
    EXPECT_EQ(frida->anchor - anna->anchor, QPoint(10000, -18857));
    EXPECT_LT(anna->anchor.x(), corner.x() + 500 + 10000);
    EXPECT_GT(anna->anchor.y(), corner.y() - 707 - 9429);
    const auto* gustav = second.FindText(QStringLiteral("Gustav: 7,50 €"));
    ASSERT_NE(gustav, nullptr);
    EXPECT_EQ(gustav->anchor, anna->anchor) << "the seventh stands in the first cell";
    for (const CRecordingCanvas* page : {&first, &second}) {
        // Every cell's border is a cut, the outline too, none nearer the paper's edge than 5 mm.
        EXPECT_TRUE(page->Of(Shape::Rectangle).isEmpty());
        const auto cuts = page->Of(Shape::Line);
        ASSERT_EQ(cuts.size(), 3 + 4) << "three lines down, four across";
        EXPECT_EQ(cuts[1].points,
                  (QList<QPoint>{{corner.x() + 10500, corner.y() - 707}, {corner.x() + 10500, corner.y() - 28993}}));
        EXPECT_EQ(cuts[4].points,
                  (QList<QPoint>{{corner.x() + 500, corner.y() - 10136}, {corner.x() + 20500, corner.y() - 10136}}));
        for (const auto& cut : cuts)
            for (const QPoint& p : cut.points) {
                EXPECT_GE(p.x() - corner.x(), 500);
                EXPECT_LE(p.x() - corner.x(), 21000 - 500);
                EXPECT_GE(corner.y() - p.y(), 500);
                EXPECT_LE(corner.y() - p.y(), 29700 - 500);
            }
        EXPECT_EQ(cuts[0].pen.style, zor::canvas::PenStyle::Dot);
    }
    CRecordingCanvas none = canvas();
    sheet.DrawPage(none, kA4, corner, 3);
    EXPECT_TRUE(none.Of(Shape::Text).isEmpty());
}

TEST_F(ReceiptSheetTest, APaperTooSmallForOneReceiptPrintsNothingAndSaysSo)
{
    const struct
    {
        const char* what;
        QSize paper;
        QSize form;
    } cases[] = {
        {"no width", kA4, QSize(0, 9900)},
        {"no height", kA4, QSize(10500, 0)},
        {"larger than the paper", QSize(10000, 9000), QSize(10500, 9900)},
    };
    sheet.SetReceipts({receipt(QStringLiteral("Anna"), QString()), receipt(QStringLiteral("Ben"), QString())});
    for (const auto& c : cases) {
        zortest::ScriptedUiPort ui;
        sheet.Form().SetFormSize(c.form);
        ui.ExpectBox(Expect::Text(QStringLiteral("Das Papierformat ist für das Drucken von Quittungen zu klein.")));
        EXPECT_EQ(sheet.Pages(c.paper, true), 0) << c.what;
        EXPECT_EQ(sheet.Pages(c.paper, false), 0) << c.what << " without the message";
        ui.VerifyAllUsed();
    }
}

}  // namespace
