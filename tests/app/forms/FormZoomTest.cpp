// The zoom rules of the designer and the geometry of drawing new objects.

#include "forms/FormZoom.h"
#include "forms/InsertGeometry.h"

#include <gtest/gtest.h>

namespace {

using namespace zor::forms;

// The first three entries are modes with the data 0, 1 and 2; the others stand for their
// percentage. Their order matters, since completion takes the first entry that fits.
const QStringList kItems{QStringLiteral("Originalgröße"),
                         QStringLiteral("An Höhe anpassen"),
                         QStringLiteral("An Breite anpassen"),
                         "25%",
                         "50%",
                         "75%",
                         "100%",
                         "125%",
                         "150%",
                         "200%",
                         "400%"};

// 100 percent is stored as mode 0, the same as the first entry, so the two cannot differ. Typed
// values need no percent sign or list entry, but must lie between 10 and 1000 inclusive.
TEST(FormZoom, AHundredPercentIsActualSizeWhereverItComesFrom)
{
    EXPECT_EQ(ZoomFromPercent(100).mode, 0);
    EXPECT_EQ(ZoomFromPercent(75).mode, 75);
    EXPECT_DOUBLE_EQ(ZoomFromPercent(75).factor, 0.75);
    ASSERT_TRUE(ConfirmedZoom("100%", kItems));
    EXPECT_EQ(ConfirmedZoom("100%", kItems)->mode, 0);
    EXPECT_EQ(ConfirmedZoom("250", kItems)->mode, 250);
    EXPECT_EQ(ConfirmedZoom(QStringLiteral("an breite anpassen"), kItems)->mode, 2);
    ASSERT_TRUE(ConfirmedZoom("10", kItems));
    EXPECT_EQ(ConfirmedZoom("10", kItems)->mode, 10);
    ASSERT_TRUE(ConfirmedZoom("1000%", kItems));
    EXPECT_EQ(ConfirmedZoom("1000%", kItems)->mode, 1000);
    for (const char* refused : {"5", "9", "1001", "abc", ""})
        EXPECT_FALSE(ConfirmedZoom(refused, kItems)) << refused;
    EXPECT_EQ(ZoomItemData(kItems).mid(0, 5), (QList<int>{0, 1, 2, 25, 50}));
    EXPECT_EQ(StoredPercent(0.754), 75);
    // The y coordinate is negative, so its size counts: 14850 / 29700 = 0.5.
    EXPECT_DOUBLE_EQ(FitFactor(kZoomFitHeight, QPoint(10500, -14850), QSize(21000, 29700)), 0.5);
    EXPECT_DOUBLE_EQ(FitFactor(kZoomFitWidth, QPoint(10500, -14850), QSize(21000, 29700)), 0.5);
}

// lastLength is the length before the keystroke. Text that has grown is completed from the list,
// and the added part is selected so that further typing replaces it: "An B" selects 4 to 18.
struct Typing
{
    const char* typed;
    int lastLength;
    const char* text;
    int selStart, selEnd;
};

class ZoomCompletion : public ::testing::TestWithParam<Typing>
{};

TEST_P(ZoomCompletion, TheEditTextBecomes)
{
    const Typing& t = GetParam();
    // Decoding from UTF-8 makes the lengths count characters; "ö" and "ß" would be two bytes each.
    const ZoomTextEdit e = CompleteZoomText(QString::fromUtf8(t.typed), t.lastLength, kItems);
    EXPECT_EQ(e.text, QString::fromUtf8(t.text));
    EXPECT_EQ(e.selStart, t.selStart);
    EXPECT_EQ(e.selEnd, t.selEnd);
}

INSTANTIATE_TEST_SUITE_P(Cases, ZoomCompletion,
                         ::testing::Values(Typing{"A", 0, "An Höhe anpassen", 1, 16},
                                           Typing{"An B", 3, "An Breite anpassen", 4, 18},
                                           Typing{"o", 0, "Originalgröße", 1, 13}, Typing{"75x", 2, "75", 2, 2},
                                           Typing{"75%", 2, "75", 2, 2}, Typing{"125", 2, "125", 3, 3},
                                           Typing{"x", 0, "", 0, 0}));

TEST(InsertGeometry, FourthCornersAndTheClosingOfAPolygon)
{
    // A symmetric trapezium: base (0,0)-(100,0), third corner (80,50).
    EXPECT_EQ(CalcTrapeziumCorner({QPoint(0, 0), QPoint(100, 0), QPoint(80, 50)}), QPoint(20, 50));
    // The fourth corner is first plus third minus second: 0 + 130 - 100 = 30.
    EXPECT_EQ(CalcRhombusCorner({QPoint(0, 0), QPoint(100, 0), QPoint(130, 50)}), QPoint(30, 50));
    // A second release on the first corner has no base: no division by nothing.
    EXPECT_EQ(CalcTrapeziumCorner({QPoint(5, 5), QPoint(5, 5), QPoint(6, 6)}), QPoint(6, 6));
    // Fewer than three corners give the default point.
    EXPECT_EQ(CalcTrapeziumCorner({QPoint(0, 0), QPoint(1, 1)}), QPoint());

    const QList<QPoint> corners{QPoint(100, 100), QPoint(300, 100)};
    // The distance counts per axis: 10 across and 9 down still closes the polygon, while 11 across
    // does not.
    EXPECT_TRUE(ClosesPolygon(corners, QPoint(90, 109)));
    EXPECT_FALSE(ClosesPolygon(corners, QPoint(111, 100)));
    EXPECT_FALSE(ClosesPolygon({}, QPoint(0, 0)));

    EXPECT_TRUE(IsSmallMove(QPoint(10, 10), QPoint(12, 8)));
    EXPECT_FALSE(IsSmallMove(QPoint(10, 10), QPoint(13, 10)));
    // The chord is 100 long and becomes the side of a square centred on its middle, (50, 0).
    EXPECT_EQ(CalcChordSquare(QPoint(0, 0), QPoint(100, 0)), (graphics::WinRect{0, -50, 100, 50}));
    EXPECT_EQ(CalcPointsRect(corners, {}), (graphics::WinRect{100, 100, 300, 100}));
}

}  // namespace
