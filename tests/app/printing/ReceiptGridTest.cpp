// Receipt forms on a sheet: how many fit, when the paper turns, how many
// pages a number of receipts takes and where the cutting lines run.

#include "printing/ReceiptGrid.h"

#include "canvas/RecordingCanvas.h"

#include <gtest/gtest.h>

namespace {

using namespace zor::printing;
using zor::canvas::CRecordingCanvas;
using zor::canvas::Shape;

const QSize kA4(2100, 2970);
const QSize kForm(1050, 990);
const int kEdge = kCutEdge / 10;  // sizes here in 0.1 mm, the forms' own unit being 0.01 mm

TEST(ReceiptGrid, WholeFormsAcrossAndDownAndNoneWithoutSize)
{
    const struct
    {
        const char* what;
        QSize paper;
        QSize form;
        FormGrid grid;
    } cases[] = {
        {"A4 portrait holds two by three", kA4, kForm, {2, 3}},
        {"A4 landscape holds two by two", kA4.transposed(), kForm, {2, 2}},
        {"a form a unit too wide stands once across", kA4, QSize(1051, 990), {1, 3}},
        {"a form larger than the paper", kA4, QSize(2200, 990), {0, 3}},
        {"a form without width", kA4, QSize(0, 990), {0, 0}},
        {"a form without height", kA4, QSize(1050, 0), {0, 0}},
        {"a paper without size", QSize(), kForm, {0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CountFormsPerPage(c.paper, c.form), c.grid) << c.what;
}

TEST(ReceiptGrid, TheSheetTurnsOnlyForStrictlyMoreForms)
{
    EXPECT_FALSE(FormsPreferLandscape(kA4, kForm)) << "6 upright against 4 turned";
    EXPECT_TRUE(FormsPreferLandscape(kA4, QSize(1400, 1000))) << "1 x 2 upright against 2 x 2 turned";
    EXPECT_FALSE(FormsPreferLandscape(QSize(2000, 2000), QSize(1000, 1000))) << "a tie stays upright";
    EXPECT_FALSE(FormsPreferLandscape(kA4, QSize(0, 1000)));
}

TEST(ReceiptGrid, PagesForTheReceipts)
{
    const FormGrid six{2, 3};
    const struct
    {
        int receipts;
        FormGrid grid;
        int pages;
    } cases[] = {{1, six, 1},  {6, six, 1}, {7, six, 2},    {12, six, 2},
                 {13, six, 3}, {0, six, 0}, {3, {0, 3}, 0}, {3, {0, 0}, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(FormPages(c.receipts, c.grid), c.pages) << c.receipts << " receipts";
}

TEST(ReceiptGrid, FormsFillRowByRowAndTheCutsDrawTheWholeGrid)
{
    const FormGrid grid{2, 3};
    EXPECT_EQ(FormCorner(grid, kForm, 0), QPoint(0, 0));
    EXPECT_EQ(FormCorner(grid, kForm, 1), QPoint(1050, 0));
    EXPECT_EQ(FormCorner(grid, kForm, 4), QPoint(0, 1980));

    // The grid fills A4: its outer lines would lie on the paper's edge, where no printer
    // prints. The edge is the cut there; the inner lines end 5 mm short of it.
    CRecordingCanvas canvas;
    DrawCuttingLines(canvas, QPoint(-150, 100), grid, kForm, kA4, kEdge);
    EXPECT_TRUE(canvas.Of(Shape::Rectangle).isEmpty());
    QList<QList<QPoint>> lines;
    for (const auto& l : canvas.Of(Shape::Line)) {
        lines << l.points;
        EXPECT_EQ(l.pen.style, zor::canvas::PenStyle::Dot);
    }
    EXPECT_EQ(lines, (QList<QList<QPoint>>{
                         {{900, 50}, {900, -2820}}, {{-100, -890}, {1900, -890}}, {{-100, -1880}, {1900, -1880}}}));
}

// Forms that leave paper over: the grid's lines away from the edge are drawn (its far sides),
// those on the paper's corner sides are left off; none comes closer than 5 mm to the edge.
TEST(ReceiptGrid, CutsKeepFiveMillimetresFromThePaperEdge)
{
    const QSize form(1000, 900);
    const FormGrid grid = CountFormsPerPage(kA4, form);
    ASSERT_EQ(grid, (FormGrid{2, 3}));
    CRecordingCanvas canvas;
    DrawCuttingLines(canvas, QPoint(0, 0), grid, form, kA4, kEdge);
    QList<QList<QPoint>> lines;
    for (const auto& l : canvas.Of(Shape::Line)) {
        lines << l.points;
        for (const QPoint& p : l.points) {
            EXPECT_GE(p.x(), kEdge);
            EXPECT_LE(p.x(), kA4.width() - kEdge);
            EXPECT_LE(p.y(), -kEdge);
            EXPECT_GE(p.y(), -(kA4.height() - kEdge));
        }
    }
    EXPECT_EQ(lines, (QList<QList<QPoint>>{{{1000, -50}, {1000, -2700}},
                                           {{2000, -50}, {2000, -2700}},
                                           {{50, -900}, {2000, -900}},
                                           {{50, -1800}, {2000, -1800}},
                                           {{50, -2700}, {2000, -2700}}}));
}

}  // namespace
