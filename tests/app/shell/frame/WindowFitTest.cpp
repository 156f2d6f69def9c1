// Windows placed on the screen's working area with their title bar and
// borders: the laptop screen of 1366 x 768 with a panel of 43 pixels at the top.

#include "shell/WindowFit.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using namespace zor::shell;

namespace {

const QRect kLaptop(0, 43, 1366, 725);
const QRect kDesktop(0, 0, 1920, 1050);

std::string Text(const QRect& r)
{
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
           std::to_string(r.height());
}

// The frame around a client rectangle.
QRect Frame(const QRect& client)
{
    return client.marginsAdded(kWindowDecoration);
}

TEST(WindowFit, TheFirstMainWindowLiesWhollyOnTheWorkingArea)
{
    const struct
    {
        QRect avail;
        QSize client;  // the size it gets
    } cases[] = {
        {kLaptop, QSize(1100, 685)},   // as high as the area leaves beside the title bar
        {kDesktop, QSize(1100, 760)},  // the wanted size
        {QRect(0, 0, 800, 600), QSize(784, 560)},
        {QRect(1920, 0, 1280, 1024), QSize(1100, 760)},  // a second screen to the right
    };
    for (const auto& c : cases) {
        const QRect client = DefaultWindowGeometry(QSize(1100, 760), c.avail);
        EXPECT_EQ(client.size(), c.client) << Text(c.avail);
        EXPECT_TRUE(c.avail.contains(Frame(client))) << Text(c.avail) << " " << Text(Frame(client));
        EXPECT_LE(std::abs(Frame(client).center().x() - c.avail.center().x()), 1) << Text(c.avail);
    }
}

TEST(WindowFit, TheComputerListGoesBelowItsDialogOrAboveWhereTheScreenEnds)
{
    const QSize list(500, 300);
    const struct
    {
        QRect dialog;
        QPoint topLeft;
    } cases[] = {
        {QRect(100, 60, 500, 300), QPoint(100, 360)},   // room below
        {QRect(100, 400, 500, 300), QPoint(100, 100)},  // the dialog low on the screen: above it
        {QRect(100, 60, 500, 700), QPoint(100, 468)},   // room neither side: at the bottom of the area
    };
    for (const auto& c : cases) {
        const QRect placed = PlaceBelow(c.dialog, list, kLaptop);
        EXPECT_EQ(placed.topLeft(), c.topLeft) << Text(c.dialog);
        EXPECT_TRUE(kLaptop.contains(placed)) << Text(c.dialog);
    }
}

}  // namespace
