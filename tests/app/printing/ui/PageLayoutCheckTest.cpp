// A page laid out once more with the real fonts and looked at by the layout
// checker (what zor_sheetrender does with every page it draws): texts that
// run into each other at the real width are found, a clean page passes, and
// a name shortened in a box that holds it at the smallest font is found
// while one too long even then is not; printed paper read for the eye: a
// name below 8 pt, other text below 6.5 pt and a text where no printer
// prints are found.

#include "printing/ui/PageLayoutCheck.h"

#include <gtest/gtest.h>

namespace {

using namespace zor::canvas;
using zor::printing::PageToCheck;

const TextAlign kTopLeft{HAlign::Left, VAlign::Top};
const Font kName{QStringLiteral("Arial"), 100, kNormal};

// An A4 page turned, 0.1 mm at 300 dpi, the layout's margins 10 mm.
PageToCheck Page(std::function<void(ICanvas&)> draw)
{
    PageToCheck page;
    page.mapping = CCanvasMapping::Metric(Unit::TenthMm, 300, 300);
    page.page = QSize(2970, 2100);
    page.printable = QRect(100, 100, 2770, 1900);
    page.textsInsidePrintable = true;
    page.draw = std::move(draw);
    return page;
}

QList<LayoutFinding::Kind> KindsOf(const QList<LayoutFinding>& found)
{
    QList<LayoutFinding::Kind> kinds;
    for (const LayoutFinding& f : found)
        kinds << f.kind;
    return kinds;
}

TEST(PageLayoutCheck, MeasuresTextsWithTheRealFont)
{
    // 10 pt: "Schmidt-Hoffmann, Maximilian" is some 50 mm wide, far more than a
    // letter count of the recording canvas would make it.
    const PageToCheck page = Page([](ICanvas& c) {
        c.SetFont(kName);
        c.Text(QPoint(200, -200), QStringLiteral("Schmidt-Hoffmann, Maximilian"), kTopLeft);
        c.Text(QPoint(600, -200), QStringLiteral("TTC Neustadt"), kTopLeft);
    });
    const QList<LayoutFinding> found = zor::printing::CheckPageLayout(page);
    EXPECT_EQ(KindsOf(found), QList<LayoutFinding::Kind>{LayoutFinding::Overlap})
        << CLayoutChecker::Describe(found).toStdString();

    zor::printing::CMeasuredRecordingCanvas canvas(page.mapping);
    canvas.SetFont(kName);
    const int width = canvas.TextExtent(QStringLiteral("Schmidt-Hoffmann, Maximilian")).width();
    EXPECT_GT(width, 400);
    EXPECT_LT(width, 600);
}

TEST(PageLayoutCheck, ACleanPagePasses)
{
    const QList<LayoutFinding> found = zor::printing::CheckPageLayout(Page([](ICanvas& c) {
        c.SetFont(kName);
        c.Rectangle(150, -150, 1500, -400);
        c.Text(QPoint(200, -200), QStringLiteral("Schmidt-Hoffmann, Maximilian"), kTopLeft);
        c.Text(QPoint(900, -200), QStringLiteral("TTC Neustadt"), kTopLeft);
    }));
    EXPECT_TRUE(found.isEmpty()) << CLayoutChecker::Describe(found).toStdString();
}

TEST(PageLayoutCheck, ANameIsShortenedOnlyWhenItDoesNotFitAtTheSmallestFont)
{
    struct Case
    {
        int boxRight;  // the frame the name stands in, from x 150
        bool fault;
    };
    Font smallest = kName;
    smallest.tenthsOfPoint = 70;
    for (const Case& c : {Case{900, true}, Case{450, false}}) {
        SCOPED_TRACE(c.boxRight);
        PageToCheck page = Page([&c](ICanvas& canvas) {
            canvas.SetFont(kName);
            // One line high: no room for a second line of the name in it.
            canvas.Rectangle(150, -190, c.boxRight, -250);
            // The next box fills the line to the margin: no room on the page beside.
            canvas.Rectangle(c.boxRight, -190, 2870, -250);
            canvas.Text(QPoint(200, -200), QStringLiteral("Schmidt-H..."), kTopLeft);
        });
        page.fullNames = {QStringLiteral("Schmidt-Hoffmann, Maximilian")};
        page.smallestName = smallest;
        const QList<LayoutFinding> found = zor::printing::CheckPageLayout(page);
        EXPECT_EQ(KindsOf(found),
                  c.fault ? QList<LayoutFinding::Kind>{LayoutFinding::ShortenedWithRoom} : QList<LayoutFinding::Kind>{})
            << CLayoutChecker::Describe(found).toStdString();
    }
}

TEST(PageLayoutCheck, PrintedPaperIsReadFromAMetre)
{
    PageToCheck page = Page([](ICanvas& c) {
        c.SetFont(Font{QStringLiteral("Arial"), 75, kNormal});
        c.Text(QPoint(200, -200), QStringLiteral("Schmidt-Hoffmann, Maximilian"), kTopLeft);  // a name at 7.5 pt
        c.Text(QPoint(200, -300), QStringLiteral("TTC Neustadt"), kTopLeft);                  // other text: enough
        c.SetFont(Font{QStringLiteral("Arial"), 60, kNormal});
        c.Text(QPoint(200, -400), QStringLiteral("Satz 3"), kTopLeft);  // 6 pt
        c.SetFont(kName);
        c.Text(QPoint(20, -600), QStringLiteral("Seite 1"), kTopLeft);  // 2 mm from the edge
    });
    page.printable = QRect();
    page.textsInsidePrintable = false;
    page.fullNames = {QStringLiteral("Schmidt-Hoffmann, Maximilian")};
    page.readable = true;
    const QList<LayoutFinding> found = zor::printing::CheckPageLayout(page);
    EXPECT_EQ(KindsOf(found), (QList<LayoutFinding::Kind>{LayoutFinding::BelowFloor, LayoutFinding::BelowFloor,
                                                          LayoutFinding::NearPaperEdge}))
        << CLayoutChecker::Describe(found).toStdString();
}

}  // namespace
