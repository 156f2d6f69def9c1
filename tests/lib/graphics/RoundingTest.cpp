// Rounding of lengths and angles, number texts, and the Windows rectangle
// rules the objects rely on.

#include "graphics/Rounding.h"
#include "graphics/WinRect.h"

#include <gtest/gtest.h>

namespace {

using graphics::Round;
using graphics::WinRect;

TEST(Rounding, HalvesRoundAwayFromZero)
{
    // A half moves away from zero on either side, so adding 0.5 and taking the floor would fail
    // here: it turns -2.5 into -2, not -3.
    const struct
    {
        double x;
        int expected;
    } cases[] = {
        {2.5, 3}, {-2.5, -3}, {0.49999, 0}, {-0.5, -1}, {0.5, 1}, {-0.49999, 0}, {1414.2135, 1414}, {-999.5, -1000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Round(c.x), c.expected) << c.x;
}

TEST(Rounding, NumberTextsKeepOneDecimalWithoutTrailingZeros)
{
    const struct
    {
        double value;
        // Null selects the default single decimal. Zeros go after formatting, and the point with
        // them if no digit is left behind it: -0.04 becomes "-0.0", then "-0" with its sign kept.
        const char* format;
        const char* expected;
    } cases[] = {
        {12.0, nullptr, "12"},   {12.34, nullptr, "12.3"}, {0.04, nullptr, "0"},  {-0.04, nullptr, "-0"},
        {100.0, nullptr, "100"}, {7.25, "%.2f", "7.25"},   {3.10, "%.2f", "3.1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(graphics::CvtDoubleToText(c.value, c.format), QString::fromLatin1(c.expected)) << c.value;
}

TEST(WinRectRules, FormRectanglesCountAsEmptyAndUnionsSkipEmptySides)
{
    const WinRect form{0, -100, 200, -300};  // top is the larger y
    EXPECT_TRUE(form.IsRectEmpty());
    EXPECT_FALSE(form.Normalized().IsRectEmpty());
    EXPECT_EQ(form.Normalized(), (WinRect{0, -300, 200, -100}));

    const WinRect a{0, 0, 10, 10};
    // No width, so it counts as empty despite its height of 30; if it were joined in, the union
    // with a would reach to 50 and 80.
    const WinRect flat{50, 50, 50, 80};
    EXPECT_EQ(WinRect::Union(a, flat), a);
    EXPECT_EQ(WinRect::Union(flat, a), a);
    EXPECT_EQ(WinRect::Union(flat, flat), WinRect{});
    EXPECT_EQ(WinRect::Union(a, WinRect{20, -5, 30, 5}), (WinRect{0, -5, 30, 10}));

    EXPECT_TRUE(a.PtInRect(QPoint(0, 0)));
    EXPECT_FALSE(a.PtInRect(QPoint(10, 5)));                      // right edge excluded
    // The sums are halved as integers: -3 / 2 gives -1 and -5 / 2 gives -2, where Round would give
    // -2 and -3.
    EXPECT_EQ((WinRect{-3, 0, 0, -5}).Centre(), QPoint(-1, -2));  // halves truncate toward zero
}

}  // namespace
