// The placings rows (places, blocks, relevant values), the page division of
// the placing list with its block headers, and the winner list: its ties
// and its text file.

#include "placings/PlacingListLayout.h"
#include "placings/PlacingRows.h"
#include "placings/WinnerList.h"

#include "canvas/RecordingCanvas.h"
#include "support/TextLiteral.h"

#include <gtest/gtest.h>

namespace {

using namespace zor::placings;

using zortest::u;

PlacingRow groupRow(long id, int group, int rank, const char* name, int flags)
{
    PlacingRow r;
    r.id = id;
    r.compId = 1;
    r.compName = u("Herren A (Vorrunde)");
    r.name = u(name);
    r.playMode = 1;
    r.groupNum = group;
    r.rank = rank;
    r.rankOffset = 10;
    r.compareFlags = flags;
    r.result[0] = Pair{true, 3 - rank, rank - 1};
    r.sets = Pair{true, 9 - rank, rank + 2};
    r.result[6] = Pair{true, 100 - rank, 80 + rank};
    return r;
}

TEST(PlacingRows, GroupNumbersAndPartsOnlyOnTheFirstRowOfTheirBlock)
{
    SelectionFacts f;
    f.playModes = kGroups;
    f.maxGroupCount = 2;
    f.several = true;
    CResultColumns columns;
    columns.Build(f, ColumnMode::All, {});
    const QList<PlacingRow> rows = {groupRow(1, 1, 1, "A", 0), groupRow(2, 1, 2, "B", 0), groupRow(3, 2, 1, "C", 0)};
    const QList<QStringList> texts = RowTexts(rows, columns, false);
    ASSERT_EQ(texts.size(), 3);
    EXPECT_EQ(texts[0][SlotPart], u("Vorrunde"));
    EXPECT_EQ(texts[1][SlotPart], QString());
    EXPECT_EQ(texts[0][SlotGroup], u("1"));
    EXPECT_EQ(texts[1][SlotGroup], QString());
    EXPECT_EQ(texts[2][SlotGroup], u("2"));
    // Several groups: the place within the group, without the offset.
    EXPECT_EQ(texts[1][SlotPlace], u("2"));
    EXPECT_EQ(texts[1][SlotGames], u("1 : 1"));
    EXPECT_EQ(texts[1][SlotSetDiff], u("+3"));
}

TEST(PlacingRows, RelevantParametersShowOnlyWhatDecidedTheRank)
{
    SelectionFacts f;
    f.playModes = kGroups;
    CResultColumns columns;
    columns.Build(f, ColumnMode::All, {});
    // Decided by the set difference: sets and their difference, no balls.
    const QList<PlacingRow> rows = {groupRow(1, 1, 2, "A", 1)};
    QStringList cells = RowTexts(rows, columns, true).first();
    EXPECT_EQ(cells[SlotSets], u("7 : 4"));
    EXPECT_EQ(cells[SlotSetDiff], u("+3"));
    EXPECT_EQ(cells[SlotBalls], QString());
    EXPECT_EQ(cells[SlotBallDiff], QString());
    cells = RowTexts(rows, columns, false).first();
    EXPECT_EQ(cells[SlotBalls], u("98 : 82"));
    EXPECT_EQ(cells[SlotBallDiff], u("+16"));
    // One group: the offset counts.
    EXPECT_EQ(cells[SlotPlace], u("12"));
}

TEST(PlacingRows, GroupDifferencesAreSignedZeroIncluded)
{
    SelectionFacts f;
    f.playModes = kGroups;
    CResultColumns columns;
    columns.Build(f, ColumnMode::All, {});
    const struct
    {
        int won, lost;
        const char* text;
    } cases[] = {{9, 6, "+3"}, {5, 5, "+0"}, {4, 6, "-2"}};
    for (const auto& c : cases) {
        PlacingRow r = groupRow(1, 1, 1, "A", 7);
        r.sets = Pair{true, c.won, c.lost};
        r.result[6] = Pair{true, c.won * 10, c.lost * 10};
        const QStringList cells = RowTexts({r}, columns, false).first();
        EXPECT_EQ(cells[SlotSetDiff], u(c.text)) << c.text;
        EXPECT_EQ(cells[SlotBallDiff],
                  QString::fromLatin1(c.text) + (c.won == c.lost ? QString() : QStringLiteral("0")))
            << c.text;
    }
}

TEST(PlacingRows, KnockOutSlotsAndDepthOfComparisons)
{
    SelectionFacts f;
    f.playModes = kKnockOut;
    f.koPlacementKinds = 1u << 2;
    f.consolationRounds = 3;
    CResultColumns columns;
    columns.Build(f, ColumnMode::Standard, {});
    PlacingRow r;
    r.playMode = 0;
    r.rank = 5;
    r.result[0] = Pair{true, 2, 1};
    r.result[1] = Pair{true, 1, 1};
    r.result[3] = Pair{true, 0, 1};
    const QStringList cells = RowTexts({r}, columns, true).first();
    EXPECT_EQ(cells[SlotMainRound], u("2 : 1"));
    EXPECT_EQ(cells[SlotHopeRound], u("1 : 1"));
    EXPECT_EQ(cells[SlotSecondConsolation], QString());
    EXPECT_EQ(cells[SlotConsolation3], u("0 : 1"));
    PlacingRow swissRow;
    swissRow.playMode = 3;
    swissRow.compareFlags = 0x5;
    const CompareDepth depth = DepthOf({groupRow(1, 1, 1, "A", 4), groupRow(2, 1, 2, "B", 6), swissRow});
    EXPECT_EQ(depth.groupLevel, 6);
    EXPECT_EQ(depth.swissFlags, 0x5);
    EXPECT_EQ(depth.allFlags, 0x7);
}

// --- Page division ---------------------------------------------------------------------------

struct PageCase
{
    const char* name;
    QList<bool> starts;
    int available;
    bool blocks;
    QList<PageRows> pages;
};

class PlacingPages : public ::testing::TestWithParam<PageCase>
{};

TEST_P(PlacingPages, DivideAtBlocks)
{
    const PageCase& c = GetParam();
    EXPECT_EQ(PaginatePlacingList(c.starts, c.available, c.blocks), c.pages) << c.name;
}

QList<bool> blocks(std::initializer_list<int> sizes)
{
    QList<bool> starts;
    for (int size : sizes)
        for (int i = 0; i < size; ++i)
            starts << (i == 0);
    return starts;
}

const PageCase kPageCases[] = {
    {"one page without blocks", QList<bool>(10, false), 1000, false, {{0, 10}}},
    // 140 + 50 per row: 17 rows fit under 1000; after a break 190 + 50 per row.
    {"rows run over without blocks", QList<bool>(30, false), 1000, false, {{0, 17}, {17, 30}}},
    // A block that does not fit moves to the next page as a whole.
    {"second block moves", blocks({8, 8}), 1000, true, {{0, 8}, {8, 16}}},
    // A block taller than a page is broken where it overflows, and the walk ends.
    {"block taller than a page", blocks({40}), 1000, true, {{0, 17}, {17, 34}, {34, 40}}},
    {"tall block after a short one", blocks({3, 40}), 1000, true, {{0, 3}, {3, 20}, {20, 37}, {37, 43}}},
    {"no rows", {}, 1000, true, {}},
};

INSTANTIATE_TEST_SUITE_P(Placings, PlacingPages, ::testing::ValuesIn(kPageCases));

TEST(PlacingListLayout, BlockHeadersNameTheGroupAndCarryTheCaptions)
{
    SelectionFacts f;
    f.playModes = kGroups;
    f.maxGroupCount = 2;
    CResultColumns columns;
    columns.Build(f, ColumnMode::Necessary, {1, 1, 0});
    const QList<PlacingRow> rows = {groupRow(1, 1, 1, "Anna", 1), groupRow(2, 1, 2, "Berta", 1),
                                    groupRow(3, 2, 1, "Clara", 1)};
    PlacingListData data;
    data.title = u("Damen (Vorrunde)");
    const QList<QStringList> texts = RowTexts(rows, columns, true);
    for (int i = 0; i < rows.size(); ++i)
        data.rows << PlacingListRow{texts.at(i), 1};
    zor::canvas::CRecordingCanvas canvas(20, 40);
    players::print::PageFrame frame;
    frame.width = 1800;
    frame.height = 2670;
    frame.name = u("Stadtmeisterschaften");
    DrawPlacingPage(canvas, frame, data, columns, PageRows{0, 3});
    EXPECT_TRUE(canvas.FindText(u("Damen (Vorrunde)")));
    EXPECT_TRUE(canvas.FindText(u("Gruppe 1")));
    EXPECT_TRUE(canvas.FindText(u("Gruppe 2")));
    EXPECT_TRUE(canvas.FindText(u("Sätze")));
    // A difference caption is fitted into its 14 mm column.
    EXPECT_FALSE(canvas.FindText(u("Satzdifferenz")));
    EXPECT_TRUE(canvas.FindText(u("Clara")));
    // Groups with the set difference: a block 480 wide.
    EXPECT_EQ(PrintBlockWidth(columns, 1), 480);
}

// A row's name stands on its one line, shortened to the room from x 70 to the block (page width - block
// width - 70); the next row follows 50 below.
TEST(PlacingListLayout, ALongEntryIsShortenedOnItsLine)
{
    SelectionFacts f;
    f.playModes = kGroups;
    f.maxGroupCount = 1;
    CResultColumns columns;
    columns.Build(f, ColumnMode::Necessary, {1, 1, 0});
    const int room = 1800 - PrintBlockWidth(columns, 1) - 70;
    struct Case
    {
        const char* name;  // a letter is 20 wide
        bool shortened;
    };
    const Case cases[] = {
        {"Becker, Tobias (TTC Blau-Weiss)", false},
        {"Loewenstein-Wertheim, Constantin (TTC Blau-Weiss Gruen-Gold Niederhoechstadt)", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlacingRow first = groupRow(1, 1, 1, c.name, 1), second = groupRow(2, 1, 2, "Werner, Jonas", 1);
        PlacingListData data;
        for (const QStringList& t : RowTexts({first, second}, columns, true))
            data.rows << PlacingListRow{t, 1};
        zor::canvas::CRecordingCanvas canvas(20, 40);
        players::print::PageFrame frame;
        frame.width = 1800;
        frame.height = 2670;
        DrawPlacingPage(canvas, frame, data, columns, PageRows{0, 2});
        const QString full = data.rows.first().cells.at(SlotName);
        const QList<zor::canvas::Recorded> texts = canvas.Of(zor::canvas::Shape::Text);
        const zor::canvas::Recorded* name = nullptr;
        for (const zor::canvas::Recorded& r : texts)
            if (r.points.first().x() == 70 && !r.text.isEmpty() && full.startsWith(r.text.left(8)))
                name = &r;
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->text == full, !c.shortened) << name->text.toStdString();
        EXPECT_LE(canvas.TextWidth(name->text), room);
        if (c.shortened) {
            EXPECT_TRUE(name->text.endsWith(u("..."))) << name->text.toStdString();
        }
        const auto* place = canvas.FindText(data.rows.first().cells.at(SlotPlace) + u("."));
        const auto* next = canvas.FindText(u("Werner, Jonas"));
        ASSERT_TRUE(place && next);
        EXPECT_EQ(place->points.first().y(), name->points.first().y());
        EXPECT_EQ(name->points.first().y() - next->points.first().y(), 50) << "one line a row";
    }
}

TEST(PlacingListLayout, WideKnockOutBlocksTurnThePage)
{
    SelectionFacts f;
    f.playModes = kKnockOut;
    f.koPlacementKinds = 1u << 2;
    f.consolationRounds = 6;
    CResultColumns columns;
    columns.Build(f, ColumnMode::Standard, {});
    EXPECT_EQ(PrintBlockWidth(columns, 0), 1400);
    EXPECT_TRUE(PlacingListTurnsLandscape(columns, 1850));
    f.consolationRounds = 2;
    columns.Build(f, ColumnMode::Standard, {});
    EXPECT_FALSE(PlacingListTurnsLandscape(columns, 1850));
}

// --- Winner list ------------------------------------------------------------------------------

TEST(WinnerList, TiesOfALaterPlaceRangeReadFirstStayOnConsecutiveLines)
{
    CWinnerList list;
    // Sorted by name, the placement competition comes before the final stage.
    list.Add(u("Herren (5.-8. Platz)"), 4, {{1, u("Eva")}, {2, u("Frank")}, {3, u("Gerd")}, {3, u("Hans")}});
    list.Add(u("Herren (Endrunde)"), 0, {{1, u("Anna")}, {2, u("Bernd")}, {3, u("Carl")}, {3, u("Dora")}});
    list.Add(u("Damen"), 0, {{1, u("Ida")}, {2, u("Jana")}});
    ASSERT_EQ(list.EventNames(), QStringList({u("Herren"), u("Damen")}));
    const QByteArray expected = QByteArray("Stadtmeisterschaften 2026\n\n"
                                           "Herren\n"
                                           " 1. Anna\n"
                                           " 2. Bernd\n"
                                           " 3. Carl\n"
                                           " 3. Dora\n"
                                           " 5. Eva\n"
                                           " 6. Frank\n"
                                           "\n"
                                           "Damen\n"
                                           " 1. Ida\n"
                                           " 2. Jana\n"
                                           "\n");
    EXPECT_EQ(list.Text(u("Stadtmeisterschaften 2026"), 6), expected);
    list.ShowOnly({u("Damen")});
    EXPECT_EQ(list.Text(u("T"), 1), QByteArray("T\n\nDamen\n 1. Ida\n\n"));
}

TEST(WinnerList, PagesKeepTitlesWithTheirLines)
{
    CWinnerList list;
    QList<QPair<int, QString>> many;
    for (int i = 1; i <= 60; ++i)
        many << qMakePair(i, QStringLiteral("Spieler %1").arg(i));
    list.Add(u("Lang"), 0, many);
    list.Add(u("Kurz"), 0, {{1, u("Ida")}});
    const QList<WinnerPage> pages = PaginateWinnerList(list, 99, 48);
    ASSERT_EQ(pages.size(), 2);
    // 2 title lines and 46 place lines on the first page; the rest continues under the title again.
    EXPECT_EQ(pages[0].size(), 47);
    EXPECT_TRUE(pages[1].first().title);
    EXPECT_EQ(pages[1].first().event, 0);
    EXPECT_EQ(pages[1].last().line.name, u("Ida"));
}

// Every place is one line in the line font, one step below the last; a
// title or a name that would leave the printable width ends in "...", a
// name that fits stays whole.
TEST(WinnerList, EachPlaceIsOneLineAndALongTextIsShortened)
{
    const QString longName = QStringLiteral("Müller-Lüdenscheidt, Hildegard-Johanna (TTC Blau-Weiß Oberhausen)");
    const QString longTitle =
        QStringLiteral("Offene Kreismeisterschaften der Jungen und Mädchen im Nachwuchs (Endrunde)");
    CWinnerList list;
    list.Add(longTitle, 0, {{1, u("Anna")}, {2, longName}, {3, u("Carl")}});
    const QList<WinnerPage> pages = PaginateWinnerList(list, 4, 48);
    ASSERT_EQ(pages.size(), 1);
    zor::canvas::CRecordingCanvas canvas(20, 40);  // 20 units a letter
    WinnerMetrics m;
    m.width = 1000;  // 50 letters; a name has 46 from its column on
    DrawWinnerItems(canvas, list, pages[0], m, 0, 0);
    const QList<zor::canvas::Recorded> texts = canvas.Of(zor::canvas::Shape::Text);
    struct Row
    {
        const char* what;
        QString whole;
        bool shortened;
        int left;
        int y;
    };
    const QString title = list.Events().at(0).name;
    const Row rows[] = {
        {"title", title, true, 0, 0},
        {"short name", u("Anna"), false, m.nameLeft, -m.titleStep},
        {"long name", longName, true, m.nameLeft, -m.titleStep - m.lineStep},
        {"the next place, one line below", u("Carl"), false, m.nameLeft, -m.titleStep - 2 * m.lineStep},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        const auto it = std::find_if(texts.begin(), texts.end(), [&](const zor::canvas::Recorded& t) {
            return t.anchor.x() == r.left && t.anchor.y() == r.y;
        });
        ASSERT_NE(it, texts.end());
        if (r.shortened) {
            EXPECT_TRUE(it->text.endsWith(QStringLiteral("...")));
            EXPECT_TRUE(r.whole.startsWith(it->text.chopped(3)));
        } else {
            EXPECT_EQ(it->text, r.whole);
        }
        EXPECT_LE(r.left + it->size.width(), m.width);
        EXPECT_EQ(it->font.tenthsOfPoint, r.left ? 120 : 140);
    }
    // Nothing else: no second line for any name.
    EXPECT_EQ(texts.size(), 4 + 3);
}

}  // namespace
