// The screen rectangle the designer's dialogs keep themselves inside.

#include "graphics/ui/RectScreen.h"

#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

namespace {

TEST(RectScreen, APointOutsideEveryScreenGetsTheNearestOne)
{
    const QScreen* primary = QGuiApplication::primaryScreen();
    ASSERT_NE(primary, nullptr);
    const QRect g = primary->geometry();
    // Right and bottom are one past the last pixel, unlike QRect::right(): a screen 1920 wide
    // starting at 0 gives 1920, not 1919. Swapping in g.right() and g.bottom() would make the
    // expectation one short.
    const graphics::WinRect expected{g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
    for (QPoint p : {g.center(), QPoint(g.left() - 5000, g.center().y()), QPoint(g.right() + 3, g.bottom() + 3)})
        EXPECT_EQ(graphics::GetRectScreen(p), expected) << p.x() << "," << p.y();
}

}  // namespace
