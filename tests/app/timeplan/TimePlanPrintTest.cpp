#include "timeplan/TimePlanPrintLayout.h"

#include "canvas/RecordingCanvas.h"
#include "foundation/vocab/Kinds.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace tpprint;
using zor::canvas::CRecordingCanvas;
using zor::canvas::Shape;

namespace {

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

QList<ListedGame> Groups(long comp, int groups, int rounds, int perRound)
{
    QList<ListedGame> games;
    for (int gr = 1; gr <= groups; ++gr)
        for (int r = 1; r <= rounds; ++r)
            for (int m = 1; m <= perRound; ++m)
                games << Game(comp, PLAY_MODE_GROUPS, gr, r, m);
    return games;
}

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
    const QList<PageSpan> pages = PaginatePlan(ordered, 800);
    ASSERT_GE(pages.size(), 2);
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
    EXPECT_EQ(table->points.first().y(), time->points.first().y() - 40);  // under the time
    const auto* game4 = canvas.FindText(QStringLiteral("Spiel 4"));
    const auto* side = canvas.FindText(QStringLiteral("< Sieger 2 >"));
    ASSERT_TRUE(game4 && side);
    EXPECT_EQ(game4->points.first().y(), side->points.first().y());  // on the name line
}

TEST(TimePlanPrint, PlacementBracketRoundTitles)
{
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
    grid.cells << QStringList(30, QStringLiteral("H E R1")) << QStringList(30, QString());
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
    const int perPage = (2770 - 320) / 50;
    const MatrixPages full = PaginateMatrix(1800, 2770, 0, perPage, 5, m, 3);
    EXPECT_FALSE(full.legendFits);
    EXPECT_EQ(full.count, 2);
    const MatrixPages room = PaginateMatrix(1800, 2770, 0, perPage - 10, 5, m, 3);
    EXPECT_TRUE(room.legendFits);
    EXPECT_EQ(room.count, 1);

    // Landscape only when it needs fewer pages: many tables, few rows.
    EXPECT_TRUE(MatrixPrefersLandscape(1800, 2770, 0, 10, 30, m, 3));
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
        const int first = page % 2 == 1 ? 1 : 9;
        EXPECT_TRUE(texts.contains(QString::number(first)) && texts.contains(QString::number(first + 7))) << page;
        EXPECT_FALSE(texts.contains(QString::number(first == 1 ? 9 : 8))) << page;
        EXPECT_EQ(texts.contains(QStringLiteral("Legende")), page > 2) << page;
    }
}

}  // namespace

// The names of a page share one size, the largest from 9 pt down to 8 pt at which each fits its room
// (the first side's up to the dash, 73 mm; the second's up to the printable width, 78 mm on A4); a name
// is shortened only at the floor. Their clubs are held to the names' floor, 8 pt (the first side's up to
// the second side, 75 mm): a club too wide goes on more lines (below), one word alone too wide is
// shortened, never set smaller. The dash keeps 9 pt.
TEST(TimePlanPrint, NamesAndClubsOfAPageShareOneSizeDownToTheFloor)
{
    // The recording canvas gives a letter a tenth of the font's size in tenths of a point.
    struct Case
    {
        int letters1, letters2;  // the sides' names
        int size;                // tenths of a point, both names
        bool whole1, whole2;
        int clubLetters1 = 10;  // the first side's club
        int clubSize = 80;
        bool clubWhole = true;
    };
    const Case cases[] = {
        {81, 2, 90, true, true},                // 729 of 730
        {82, 2, 85, true, true},                // 738 at 9 pt, 697 at 8.5
        {86, 2, 80, true, true},                // 731 at 8.5 pt
        {91, 2, 80, true, true},                // 728 at 8 pt
        {92, 2, 80, false, true},               // 736 at the floor: shortened, the other side in the same size
        {2, 86, 90, true, true},                // the second side reaches the printable width: 774 of 780
        {2, 87, 85, true, true},                // 783 at 9 pt
        {2, 2, 90, true, true, 93},             // a club of 744 of 750 at 8 pt
        {2, 2, 90, true, true, 94, 80, false},  // one word of 752 at the floor: shortened, not smaller
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.letters1 << " / " << c.letters2 << " / " << c.clubLetters1);
        ListedGame g = Game(1, PLAY_MODE_KO, 0, 1, 1);
        g.entry1 = QString(c.letters1, QLatin1Char('x'));
        g.entry2 = QString(c.letters2, QLatin1Char('y'));
        g.rest1 = QString(c.clubLetters1, QLatin1Char('v'));
        g.rest2 = QStringLiteral("wwww");
        CRecordingCanvas canvas;
        PlanTexts texts;
        texts.width = 1850;
        DrawPlanPage(canvas, {g}, PageSpan{0, 0}, texts, 0);
        const auto texts1 = canvas.Of(Shape::Text);
        const auto starting = [&texts1](QChar letter) {
            return std::find_if(texts1.begin(), texts1.end(),
                                [letter](const auto& r) { return r.text.startsWith(letter); });
        };
        const auto name1 = starting(QLatin1Char('x')), name2 = starting(QLatin1Char('y'));
        const auto club1 = starting(QLatin1Char('v')), club2 = starting(QLatin1Char('w'));
        ASSERT_NE(name1, texts1.end());
        ASSERT_NE(name2, texts1.end());
        ASSERT_NE(club1, texts1.end());
        ASSERT_NE(club2, texts1.end());
        EXPECT_EQ(name1->font.tenthsOfPoint, c.size);
        EXPECT_EQ(name2->font.tenthsOfPoint, c.size);
        EXPECT_EQ(name1->text == g.entry1, c.whole1);
        EXPECT_EQ(name2->text == g.entry2, c.whole2);
        if (!c.whole1) {
            EXPECT_TRUE(name1->text.endsWith(QStringLiteral("...")));
        }
        EXPECT_EQ(name2->points.first().x(), 1070);
        EXPECT_EQ(club1->font.tenthsOfPoint, c.clubSize);
        EXPECT_EQ(club2->font.tenthsOfPoint, c.clubSize);
        EXPECT_EQ(club1->text == g.rest1, c.clubWhole);
        const auto* dash = canvas.FindText(QStringLiteral("-"));
        ASSERT_NE(dash, nullptr);
        EXPECT_EQ(dash->font.tenthsOfPoint, 90);
    }
}

// A club wider than its room goes on more lines of its game at 8 pt; the game takes them, and the
// pages count them: the game below moves down, a page holds fewer games.
TEST(TimePlanPrint, AClubTooWideForItsRoomGoesOnMoreLinesOfItsGame)
{
    struct Case
    {
        const char* club;  // the first side's; a letter is 8 units at 8 pt
        int lines;
    };
    const Case cases[] = {
        {"TTC Blau-Weiss Gruen-Gold Niederhoechstadt", 1},                               // 336 of 750
        {"(TTC Blau-Weiss Gruen-Gold Niederhoechstadt-Oberkirchen 1921 e.V. Abt.)", 1},  // 568
        // 760: the pair's second club on a line of its own.
        {"(TTC Blau-Weiss Gruen-Gold Niederhoechstadt-Oberkirchen 1921 e.V. / TSV Blau-Gelb Altdorf 1899)", 2},
        // 752: broken after a space.
        {"(TTC Blau-Weiss Gruen-Gold Niederhoechstadt-Oberkirchen 1921 e.V. Tischtennisabteilung Jugend)", 2},
        {"(TTC Blau-Weiss Gruen-Gold Niederhoechstadt-Oberkirchen 1921 e.V. / TSV Blau-Gelb Altdorf 1899 / "
         "TTC Blau-Weiss Gruen-Gold Niederhoechstadt-Oberkirchen 1921 e.V. / SV Eins)",
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.club);
        ListedGame first = Game(1, PLAY_MODE_KO, 0, 1, 1);
        first.rest1 = QString::fromUtf8(c.club);
        first.rest2 = QStringLiteral("(TSV)");
        ListedGame second = Game(1, PLAY_MODE_KO, 0, 1, 2);
        const QList<ListedGame> ordered{first, second};
        CRecordingCanvas canvas;
        PlanTexts texts;
        texts.width = 1850;
        const QList<int> heights = RestHeights(canvas, ordered, texts.width);
        EXPECT_EQ(heights, QList<int>({40 * (c.lines - 1), 0}));
        DrawPlanPage(canvas, ordered, PageSpan{0, 1}, texts, 0);
        QString joined;
        int clubLines = 0;
        for (const auto& r : canvas.Of(Shape::Text))
            if (r.points.first().x() == 300 && r.font.tenthsOfPoint == 80 && !r.text.startsWith(QLatin1Char('A'))) {
                joined +=
                    (joined.isEmpty() || joined.endsWith(QLatin1Char('-')) ? QString() : QStringLiteral(" ")) + r.text;
                ++clubLines;
            }
        EXPECT_EQ(clubLines, c.lines);
        EXPECT_EQ(joined, first.rest1) << "whole, at 8 pt";
        const auto* a1 = canvas.FindText(QStringLiteral("A1"));
        const auto* a2 = canvas.FindText(QStringLiteral("A2"));
        ASSERT_TRUE(a1 && a2);
        EXPECT_EQ(a1->points.first().y() - a2->points.first().y(), 80 + 40 * (c.lines - 1));
        // Twelve games of a page's room without the longer clubs: fewer with them.
        QList<ListedGame> many;
        for (int m = 1; m <= 12; ++m) {
            ListedGame g = Game(1, PLAY_MODE_KO, 0, 1, m);
            g.rest1 = first.rest1;
            many << g;
        }
        const QList<PageSpan> pages = PaginatePlan(many, 80 + 60 + 12 * 80, RestHeights(canvas, many, 1850));
        EXPECT_EQ(pages.size(), c.lines == 1 ? 1 : 2);
    }
}

// A side too wide for its room goes on more lines of its game before it is set smaller: a pair's
// partner on a line of its own, then a first name; a word alone too wide is set smaller, and cut only
// at the floor. The game below moves down by the lines, and the pages count them.
TEST(TimePlanPrint, ASideTooWideForItsRoomGoesOnMoreLinesBeforeItIsSetSmaller)
{
    // At 9 pt a letter is 9 units; the first side's room is 730.
    const QString a(38, QLatin1Char('a')), c(38, QLatin1Char('c'));
    struct Case
    {
        const char* what;
        QString entry;
        QStringList lines;
        int size;
    };
    const Case cases[] = {
        {"a pair within its room", QStringLiteral("aa, b / cc, d"), {QStringLiteral("aa, b / cc, d")}, 90},
        // 85 letters, 765 units: each partner on a line of its own.
        {"a pair too wide",
         a + QStringLiteral(", b / ") + c + QStringLiteral(", d"),
         {a + QStringLiteral(", b /"), c + QStringLiteral(", d")},
         90},
        // A partner of 82 letters: its first name on the next line, the short partner beside it.
        {"a partner too wide",
         a + QStringLiteral("aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa, bbbb / d, e"),
         {a + a + QStringLiteral(","), QStringLiteral("bbbb / d, e")},
         90},
        // One word of 82 letters: no line to break, 8.5 pt.
        {"one word", QString(82, QLatin1Char('x')), {QString(82, QLatin1Char('x'))}, 85},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        ListedGame first = Game(1, PLAY_MODE_KO, 0, 1, 1);
        first.entry1 = k.entry;
        first.startTime = QStringLiteral("09:00");
        const ListedGame second = Game(1, PLAY_MODE_KO, 0, 1, 2);
        const QList<ListedGame> ordered{first, second};
        CRecordingCanvas canvas;
        PlanTexts texts;
        texts.width = 1850;
        const int extra = 40 * int(k.lines.size() - 1);
        EXPECT_EQ(RestHeights(canvas, ordered, texts.width), QList<int>({extra, 0}));
        DrawPlanPage(canvas, ordered, PageSpan{0, 1}, texts, 0);
        QStringList drawn;
        int top = 0;
        for (const auto& r : canvas.Of(Shape::Text))
            if (r.points.first().x() == 300 && r.text != QStringLiteral("A2")) {
                if (drawn.isEmpty())
                    top = r.points.first().y();
                EXPECT_EQ(r.points.first().y(), top - 40 * int(drawn.size())) << r.text.toStdString();
                EXPECT_EQ(r.font.tenthsOfPoint, k.size) << r.text.toStdString();
                drawn << r.text;
            }
        EXPECT_EQ(drawn, k.lines);
        const auto* a1 = canvas.FindText(QStringLiteral("Spiel 1"));
        const auto* a2 = canvas.FindText(QStringLiteral("A2"));
        ASSERT_TRUE(a2);
        EXPECT_EQ(top - a2->points.first().y(), 80 + extra);
        if (a1) {
            EXPECT_EQ(a1->points.first().y(), top - 40) << "the game's number on its second line, left of the names";
        }
    }
}
