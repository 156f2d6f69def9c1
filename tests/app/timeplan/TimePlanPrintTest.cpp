/*
 * Checks how the time plan is laid out for print, both as a list of games and as a matrix of times
 * against tables, without a printer or a database. The list tests build games in memory, have them
 * cut into page spans, and draw a span on a recording canvas whose texts, places and fonts are
 * then compared. The matrix tests work the same way from a grid and its column measures: the page
 * division is computed first and then handed to the drawing, which relies on it for each page
 * number. No state passes from one test to another.
 */
#include "timeplan/TimePlanPrintLayout.h"

#include "canvas/RecordingCanvas.h"
#include "foundation/vocab/Kinds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

using namespace tpprint;
using zor::canvas::CRecordingCanvas;
using zor::canvas::Shape;

namespace {

// The defaults describe a game with both sides known in a field of eight, so a test changes only
// what it is about. The id packs its parts into decimal places and stays unique only while round
// and match are below 10: round 1, match 12 gives 1022 for competition 1, the same as round 2,
// match 2.
ListedGame Game(long comp, int mode, int group, int round, int match)
{
    ListedGame g;
    g.id = comp * 1000 + group * 100 + round * 10 + match;
    g.compID = comp;
    g.compName = QStringLiteral("Comp %1").arg(comp);
    g.playMode = mode;
    g.groupNum = group;
    g.round = round;
    g.matchNum = match;
    g.participCnt = 8;
    g.fieldSize = 8;
    g.firstPlace = 1;
    g.entry1 = QStringLiteral("A%1").arg(match);
    g.entry2 = QStringLiteral("B%1").arg(match);
    g.side1Known = g.side2Known = true;
    return g;
}

// The games come sorted by group, then round, then match, so a test may hand them straight to the
// pagination without ordering them first.
QList<ListedGame> Groups(long comp, int groups, int rounds, int perRound)
{
    QList<ListedGame> games;
    for (int gr = 1; gr <= groups; ++gr)
        for (int r = 1; r <= rounds; ++r)
            for (int m = 1; m <= perRound; ++m)
                games << Game(comp, PLAY_MODE_GROUPS, gr, r, m);
    return games;
}

// Tests that read this list by index depend on the order in which the page was drawn, headings
// before games.
QStringList Texts(const CRecordingCanvas& canvas)
{
    QStringList texts;
    for (const auto& r : canvas.Of(Shape::Text))
        texts << r.text;
    return texts;
}

TEST(TimePlanPrint, OnlyChosenCompetitionsInTheChoosersOrder)
{
    const QList<ListedGame> all = Groups(1, 1, 1, 2) + Groups(2, 1, 1, 1) + Groups(3, 1, 1, 1);
    // Of the four games, competition 3 gives one and competition 1 gives two, while competition 2
    // is not chosen and drops out. The 3 stands before the 1 because the list of chosen ids sets
    // the order, not the ids themselves.
    const QList<ListedGame> ordered = OrderedGames(all, {3, 1});
    ASSERT_EQ(ordered.size(), 3);
    EXPECT_EQ(ordered.at(0).compID, 3);
    EXPECT_EQ(ordered.at(1).compID, 1);
    EXPECT_EQ(ordered.at(2).compID, 1);
}

TEST(TimePlanPrint, SkippedGames)
{
    ListedGame bye = Game(1, PLAY_MODE_KO, 0, 1, 1);
    bye.side2Known = false;
    bye.hasResult = true;
    EXPECT_TRUE(tpprint::IsSkipped(bye));
    bye.round = 2;  // a later round's missing side is a placeholder, not a bye
    EXPECT_FALSE(tpprint::IsSkipped(bye));
    // Eight entrants fill four matches a round, so match 5 with no side known is surplus, while
    // match 4 just below is a real game whose sides are still open.
    ListedGame swissBye = Game(1, PLAY_MODE_SWISS, 0, 3, 5);
    swissBye.side1Known = swissBye.side2Known = false;
    EXPECT_TRUE(tpprint::IsSkipped(swissBye));
    swissBye.matchNum = 4;
    EXPECT_FALSE(tpprint::IsSkipped(swissBye));
}

TEST(TimePlanPrint, PageBreakInsideAGroupRepeatsItsHeadings)
{
    // One group of 3 rounds x 4 games: heading 80, group 80, round 60/80, games 80 each.
    const QList<ListedGame> ordered = Groups(1, 1, 3, 4);
    // Eleven games alone take 880, so the twelfth cannot start within 800 whatever the headings
    // add, and a break inside the group is certain.
    const QList<PageSpan> pages = PaginatePlan(ordered, 800);
    ASSERT_GE(pages.size(), 2);
    // A span names its first and last game inclusively. The spans must join without gap or
    // overlap, or a game would be lost or printed twice.
    EXPECT_EQ(pages.at(0).first, 0);
    EXPECT_EQ(pages.at(1).first, pages.at(0).last + 1);
    EXPECT_EQ(pages.last().last, ordered.size() - 1);

    CRecordingCanvas canvas(10, 40);
    DrawPlanPage(canvas, ordered, pages.at(1), PlanTexts{}, 160);
    const QStringList texts = Texts(canvas);
    ASSERT_GE(texts.size(), 3);
    EXPECT_EQ(texts.at(0), QStringLiteral("Comp 1"));
    EXPECT_EQ(texts.at(1), QStringLiteral("Gruppe 1:"));
    EXPECT_TRUE(texts.at(2).startsWith(QStringLiteral("Runde "))) << texts.at(2).toStdString();
}

TEST(TimePlanPrint, AGameTooHighForAnEmptyPageStandsAlone)
{
    // The competition and group headings alone take 160, more than the 100 given, so no game ever
    // fits. Each must still be placed, one to a page, or the pagination would never get past the
    // first.
    const QList<ListedGame> ordered = Groups(1, 1, 1, 3);
    const QList<PageSpan> pages = PaginatePlan(ordered, 100);
    ASSERT_EQ(pages.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(pages.at(i).first, i);
        EXPECT_EQ(pages.at(i).last, i);
    }
    EXPECT_TRUE(PaginatePlan({}, 800).isEmpty());
}

TEST(TimePlanPrint, GameLinesWithAndWithoutStartTime)
{
    ListedGame timed = Game(1, PLAY_MODE_KO, 0, 2, 3);
    timed.startTime = QStringLiteral("10:30");
    timed.plannedTable1 = 3;
    timed.plannedTable2 = 4;
    ListedGame untimed = timed;
    untimed.startTime.clear();
    untimed.matchNum = 4;
    untimed.entry2.clear();
    // With the name empty and the side unknown, the line takes its text from the placeholder
    // function, which is asked for side 2 and so yields "< Sieger 2 >".
    untimed.side2Known = false;
    const QList<ListedGame> ordered{timed, untimed};
    PlanTexts texts;
    texts.twoTablesPerMatch = true;
    texts.placeholder = [](const ListedGame&, int side) { return QStringLiteral("< Sieger %1 >").arg(side); };
    CRecordingCanvas canvas(10, 40);
    DrawPlanPage(canvas, ordered, PageSpan{0, 1}, texts, 0);

    const auto* time = canvas.FindText(QStringLiteral("10:30"));
    const auto* table = canvas.FindText(QStringLiteral("Tisch 3,4"));
    ASSERT_TRUE(time && table);
    // Heights count upwards, so a line further down the page has the smaller y.
    EXPECT_EQ(table->points.first().y(), time->points.first().y() - 40);  // under the time
    const auto* game4 = canvas.FindText(QStringLiteral("Spiel 4"));
    const auto* side = canvas.FindText(QStringLiteral("< Sieger 2 >"));
    ASSERT_TRUE(game4 && side);
    EXPECT_EQ(game4->points.first().y(), side->points.first().y());  // on the name line
}

TEST(TimePlanPrint, PlacementBracketRoundTitles)
{
    // Four entrants playing from place 5 need two rounds, so round 2 is their final and decides
    // place 5. Round -1 is the game between the losing semi-finalists, two places lower: 5 + 2 =
    // 7.
    ListedGame last = Game(1, PLAY_MODE_KO, 0, 2, 1);
    last.participCnt = 4;
    last.firstPlace = 5;
    last.subName = QStringLiteral("5-8");
    ListedGame third = last;
    third.round = -1;
    CRecordingCanvas canvas(10, 40);
    DrawPlanPage(canvas, {last, third}, PageSpan{0, 1}, PlanTexts{}, 0);
    const QStringList texts = Texts(canvas);
    EXPECT_TRUE(texts.contains(QStringLiteral("Spiel um Platz 5")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Spiel um Platz 7")));
    EXPECT_TRUE(texts.contains(QStringLiteral("5-8")));
}

TEST(TimePlanPrint, MatrixSpreadsTablesEvenlyAndRepeatsTheTimeColumn)
{
    MatrixGrid grid;
    for (int t = 5; t < 35; ++t)
        grid.tables << t;
    grid.times << QStringLiteral("09:00") << QStringLiteral("09:30");
    // The cells hold one list for each time, and each list one text for each table, an empty text
    // standing for a free table.
    grid.cells << QStringList(30, QStringLiteral("H E R1")) << QStringList(30, QString());
    // The time column takes 100 and each table 90. The column count of 31 passed below includes
    // the time column.
    MatrixMeasures m{100, 90};
    // 30 tables at 90 on a width holding 20: two pages of 15.
    const MatrixPages pages = PaginateMatrix(100 + 20 * 90, 2770, 0, 2, 31, m, 3);
    EXPECT_EQ(pages.horizontal, 2);
    EXPECT_TRUE(pages.legendFits);
    EXPECT_EQ(pages.count, 2);
    for (int page = 1; page <= 2; ++page) {
        CRecordingCanvas canvas(10, 40);
        DrawMatrixPage(canvas, grid, m, pages, page, 100 + 20 * 90, 2770, 0, {}, 160);
        const QStringList texts = Texts(canvas);
        EXPECT_EQ(texts.count(QStringLiteral("Startzeit")), 1);
        // Pages count from 1. Fifteen tables each put 5 to 19 on the first page and 20 to 34 on
        // the second, rather than 20 and then 10.
        const int first = page == 1 ? 5 : 20;
        EXPECT_TRUE(texts.contains(QString::number(first)));
        EXPECT_TRUE(texts.contains(QString::number(first + 14)));
        EXPECT_FALSE(texts.contains(QString::number(first + 15)));
        EXPECT_TRUE(texts.contains(QStringLiteral("Legende")));
    }
}

TEST(TimePlanPrint, TheLegendGetsAPageOfItsOwnWhenTheLastBandIsFull)
{
    MatrixMeasures m{100, 90};
    // This gives 2450 / 50 = 49 rows. A plan of exactly 49 leaves the legend no room, while 39
    // rows leave 500 units free below them.
    const int perPage = (2770 - 320) / 50;
    const MatrixPages full = PaginateMatrix(1800, 2770, 0, perPage, 5, m, 3);
    EXPECT_FALSE(full.legendFits);
    EXPECT_EQ(full.count, 2);
    const MatrixPages room = PaginateMatrix(1800, 2770, 0, perPage - 10, 5, m, 3);
    EXPECT_TRUE(room.legendFits);
    EXPECT_EQ(room.count, 1);

    // Landscape only when it needs fewer pages: many tables, few rows.
    EXPECT_TRUE(MatrixPrefersLandscape(1800, 2770, 0, 10, 30, m, 3));
    // Upright, 60 rows at 49 a page need two pages. On its side the sheet is only 1800 high and
    // holds (1800 - 320) / 50 = 29 rows, which makes three, so portrait stays.
    EXPECT_FALSE(MatrixPrefersLandscape(1800, 2770, 0, 60, 4, m, 3));
}

TEST(TimePlanPrint, SixteenTablesInPortraitTakeFourPages)
{
    MatrixGrid grid;
    for (int t = 1; t <= 16; ++t)
        grid.tables << t;
    for (int r = 0; r < 60; ++r) {
        grid.times << QStringLiteral("%1:00").arg(r);
        grid.cells << QStringList(16, QStringLiteral("H E R1"));
    }
    // After the time column 1750 units remain, and 1750 / 218 gives 8 whole tables. Sixteen tables
    // are thus two pages wide, and 60 rows at 49 a band are two bands: 2 x 2 = 4 pages.
    const MatrixMeasures m{100, 218};
    // A4 portrait less the margins: 8 tables a page, 49 rows a band.
    const MatrixPages pages = PaginateMatrix(1850, 2770, 0, 60, 17, m, 4);
    EXPECT_EQ(pages.horizontal, 2);
    EXPECT_EQ(pages.bands.size(), 2);
    EXPECT_TRUE(pages.legendFits);
    ASSERT_EQ(pages.count, 4);
    const QList<LegendEntry> legend{{QStringLiteral("H E"), QStringLiteral("Herren Einzel")}};
    for (int page = 1; page <= 4; ++page) {
        CRecordingCanvas canvas(10, 40);
        DrawMatrixPage(canvas, grid, m, pages, page, 1850, 2770, 0, legend, 160);
        const QStringList texts = Texts(canvas);
        // Pages run across before they run down: 1 and 2 show the first band, 3 and 4 the second,
        // so odd pages start at table 1 and even ones at table 9.
        const int first = page % 2 == 1 ? 1 : 9;
        // Whole texts are compared, so a time such as "9:00" is not taken for table 9.
        EXPECT_TRUE(texts.contains(QString::number(first)) && texts.contains(QString::number(first + 7))) << page;
        EXPECT_FALSE(texts.contains(QString::number(first == 1 ? 9 : 8))) << page;
        // The legend stands below the last band, on both of its pages.
        EXPECT_EQ(texts.contains(QStringLiteral("Legende")), page > 2) << page;
    }
}

}  // namespace

// A game's two lines stand at fixed places: the time at 0, the first side's name at 300, the dash at 1050, the
// second side's name at 1070, in 9 pt and shortened with "..." to 700; below, the rests (clubs) in 7 pt, shortened
// to 700 at 300 and 1070. A game takes 80 whatever its texts, and the pages count exactly that.
TEST(TimePlanPrint, APlanLineStandsAtFixedPlacesItsTextsShortenedToTheirWidth)
{
    // The recording canvas gives a letter a tenth of the font's size in tenths of a point: 77 letters are 693
    // units in 9 pt, 78 are 702; 100 letters in 7 pt are 700, 101 are 707.
    struct Case
    {
        // Lengths in letters of the two names and of the first side's rest. The flags below say
        // which of them must come out unshortened.
        int letters1, letters2, restLetters;
        bool whole1, whole2, restWhole;
    };
    // The first case stays just within every limit, a rest of exactly 700 included; the others go
    // one letter over, first in the left name, then in the right name and the rest.
    const Case cases[] = {
        {77, 77, 100, true, true, true},
        {78, 2, 100, false, true, true},
        {2, 78, 101, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.letters1 << " / " << c.letters2 << " / " << c.restLetters);
        ListedGame g = Game(1, PLAY_MODE_KO, 0, 1, 1);
        g.startTime = QStringLiteral("09:00");
        g.entry1 = QString(c.letters1, QLatin1Char('x'));
        g.entry2 = QString(c.letters2, QLatin1Char('y'));
        g.rest1 = QString(c.restLetters, QLatin1Char('v'));
        g.rest2 = QStringLiteral("(wwww)");
        // Its short texts make it the yardstick: it must start 80 below the first game however
        // long that game's texts are.
        const ListedGame second = Game(1, PLAY_MODE_KO, 0, 1, 2);
        CRecordingCanvas canvas;
        PlanTexts texts;
        DrawPlanPage(canvas, {g, second}, PageSpan{0, 1}, texts, 0);
        // Kept in one variable because the iterators found below are compared with its end and
        // must come from the same list.
        const auto all = canvas.Of(Shape::Text);
        // A shortened text no longer equals what was put in, so it is looked up by its first
        // letter, which differs for each of the four texts.
        const auto starting = [&all](QChar letter) {
            return std::find_if(all.begin(), all.end(), [letter](const auto& r) { return r.text.startsWith(letter); });
        };
        const auto name1 = starting(QLatin1Char('x')), name2 = starting(QLatin1Char('y'));
        const auto rest1 = starting(QLatin1Char('v')), rest2 = starting(QLatin1Char('('));
        const auto* time = canvas.FindText(QStringLiteral("09:00"));
        const auto* dash = canvas.FindText(QStringLiteral("-"));
        ASSERT_TRUE(name1 != all.end() && name2 != all.end() && rest1 != all.end() && rest2 != all.end());
        ASSERT_TRUE(time && dash);
        // The headings above decide the absolute height, so the other places are measured from the
        // line of the time.
        const int y = time->points.first().y();
        EXPECT_EQ(time->points.first().x(), 0);
        EXPECT_EQ(name1->points.first(), QPoint(300, y));
        EXPECT_EQ(dash->points.first(), QPoint(1050, y));
        EXPECT_EQ(name2->points.first(), QPoint(1070, y));
        EXPECT_EQ(rest1->points.first(), QPoint(300, y - 40));
        EXPECT_EQ(rest2->points.first(), QPoint(1070, y - 40));
        for (const auto* r : {&*name1, &*name2, dash})
            EXPECT_EQ(r->font.tenthsOfPoint, 90);
        for (const auto* r : {&*rest1, &*rest2})
            EXPECT_EQ(r->font.tenthsOfPoint, 70);
        EXPECT_EQ(name1->text == g.entry1, c.whole1);
        EXPECT_EQ(name2->text == g.entry2, c.whole2);
        EXPECT_EQ(rest1->text == g.rest1, c.restWhole);
        for (const auto& [shown, whole] :
             {std::pair{name1->text, c.whole1}, std::pair{name2->text, c.whole2}, std::pair{rest1->text, c.restWhole}})
            if (!whole) {
                EXPECT_TRUE(shown.endsWith(QStringLiteral("..."))) << shown.toStdString();
            }
        const auto* next = canvas.FindText(QStringLiteral("A2"));
        ASSERT_TRUE(next);
        EXPECT_EQ(y - next->points.first().y(), 80);
    }
    // Twelve games with the longest texts go on one page whose room the twelfth reaches (a game's own height is
    // not tested), as twelve short ones do; a game less of room moves the twelfth on.
    QList<ListedGame> many;
    for (int m = 1; m <= 12; ++m) {
        ListedGame g = Game(1, PLAY_MODE_KO, 0, 1, m);
        g.entry1 = QString(200, QLatin1Char('x'));
        g.rest1 = QStringLiteral("(TTC Blau-Weiss Gruen-Gold Niederhoechstadt-Oberkirchen 1921 e.V. / TSV Altdorf)");
        many << g;
    }
    // The heading takes 80, the round 60 and eleven games 880, so the twelfth starts at 1020,
    // exactly the room given. With 940 the eleventh still starts at the limit and the twelfth goes
    // to a second page.
    EXPECT_EQ(PaginatePlan(many, 80 + 60 + 11 * 80).size(), 1);
    EXPECT_EQ(PaginatePlan(many, 80 + 60 + 10 * 80).size(), 2);
}
