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

// The grid lies centred inside the printable area: a grid that would come nearer the paper's edge
// than 5 mm is drawn that much smaller, one with room keeps its size.
TEST(ReceiptGrid, TheGridKeepsFiveMillimetresFromThePaperEdge)
{
    const struct
    {
        const char* what;
        QSize paper;
        QSize form;
        FormGrid grid;
        GridPlacement place;
    } cases[] = {
        {"default receipts two by two fill turned A4",
         kA4.transposed(),
         QSize(1485, 1050),
         {2, 2},
         {QPoint(70, 50), 2000.0 / 2100.0}},
        {"two by three fill upright A4", kA4, kForm, {2, 3}, {QPoint(50, 70), 2000.0 / 2100.0}},
        {"room to spare: full size, centred", kA4, QSize(1000, 900), {2, 3}, {QPoint(50, 135), 1.0}},
        {"no forms: nothing moves", kA4, kForm, {0, 0}, {}},
    };
    for (const auto& c : cases) {
        const GridPlacement place = PlaceFormGrid(c.grid, c.form, c.paper, kEdge);
        EXPECT_EQ(place.corner, c.place.corner) << c.what;
        EXPECT_NEAR(place.scale, c.place.scale, 1e-9) << c.what;
    }
}

TEST(ReceiptGrid, FormsFillRowByRowAndTheCutsDrawTheWholeGrid)
{
    const FormGrid grid{2, 3};
    EXPECT_EQ(FormCorner(grid, kForm, 0), QPoint(0, 0));
    EXPECT_EQ(FormCorner(grid, kForm, 1), QPoint(1050, 0));
    EXPECT_EQ(FormCorner(grid, kForm, 4), QPoint(0, 1980));
    // On A4 the grid is drawn at 20/21 of its size, 5 mm inside the sides.
    const GridPlacement place = PlaceFormGrid(grid, kForm, kA4, kEdge);
    EXPECT_EQ(FormCorner(grid, kForm, 0, place), QPoint(50, 70));
    EXPECT_EQ(FormCorner(grid, kForm, 1, place), QPoint(1050, 70));
    EXPECT_EQ(FormCorner(grid, kForm, 4, place), QPoint(50, 1956));

    // Every line of the grid, its outline too: none lies where the printer does not print.
    CRecordingCanvas canvas;
    DrawCuttingLines(canvas, QPoint(-150, 100), grid, kForm, kA4, kEdge);
    EXPECT_TRUE(canvas.Of(Shape::Rectangle).isEmpty());
    QList<QList<QPoint>> lines;
    for (const auto& l : canvas.Of(Shape::Line)) {
        lines << l.points;
        EXPECT_EQ(l.pen.style, zor::canvas::PenStyle::Dot);
    }
    EXPECT_EQ(lines, (QList<QList<QPoint>>{{{-100, 30}, {-100, -2799}},
                                           {{900, 30}, {900, -2799}},
                                           {{1900, 30}, {1900, -2799}},
                                           {{-100, 30}, {1900, 30}},
                                           {{-100, -913}, {1900, -913}},
                                           {{-100, -1856}, {1900, -1856}},
                                           {{-100, -2799}, {1900, -2799}}}));
}

// Forms that leave paper over: the grid is centred at its size, all its lines drawn; none comes
// closer than 5 mm to the edge.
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
    EXPECT_EQ(lines, (QList<QList<QPoint>>{{{50, -135}, {50, -2835}},
                                           {{1050, -135}, {1050, -2835}},
                                           {{2050, -135}, {2050, -2835}},
                                           {{50, -135}, {2050, -135}},
                                           {{50, -1035}, {2050, -1035}},
                                           {{50, -1935}, {2050, -1935}},
                                           {{50, -2835}, {2050, -2835}}}));
}

}  // namespace
