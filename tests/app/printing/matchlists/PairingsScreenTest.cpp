// The round pairings on the screen, drawn on the recording canvas in pixels:
// the draw-sheet window's title line and its messages for a round without
// games, the hit test of names, dashes and results; the monitor's headings,
// its columns a screen (the name column filling them) and the display pages
// of a known set of games, a round moving whole to the next column.

#include "games/print/PairingsScreen.h"

#include "canvas/RecordingCanvas.h"
#include "foundation/vocab/Kinds.h"

#include <gtest/gtest.h>

namespace {

using namespace pairings;
using matchlists::ListedGame;
using matchlists::PageSpan;

// Pixels, y down; letters 8 wide.
class PsCanvas : public zor::canvas::CRecordingCanvas
{
public:
    // Every glyph counts as 8 pixels wide, so the tests can work out a text's width from its
    // character count, as the hit test does for the sets and the table text.
    PsCanvas() : CRecordingCanvas(8, 16, zor::canvas::CCanvasMapping::Device()) {}
    // A text that was not drawn yields (-1, -1) instead of a null dereference, so a comparison
    // with a real position fails as an ordinary expectation. Code that needs the colour as well
    // calls FindText and checks the pointer itself.
    QPoint At(const QString& text) const
    {
        const zor::canvas::Recorded* r = FindText(text);
        return r ? r->anchor : QPoint(-1, -1);
    }
};

// Builds a game whose names and references follow from its id, so a drawn text or a hit can be
// traced back to it: game 7 has entries A7 and B7 with references 71 and 72. The other defaults, 8
// entrants, first place 1 and three sets to win, feed the round names and the number of set
// columns.
ListedGame psGame(long id, long comp, long sub, int playMode, int group, int round)
{
    ListedGame g;
    g.id = id;
    g.compID = comp;
    g.subCompID = sub;
    g.commonName = QStringLiteral("Comp%1").arg(comp);
    g.playMode = playMode;
    g.groupNum = group;
    g.round = round;
    g.winSets = 3;
    g.participCnt = 8;
    g.firstPlace = 1;
    g.ref1 = 10 * id + 1;
    g.ref2 = 10 * id + 2;
    g.entry1 = QStringLiteral("A%1").arg(id);
    g.entry2 = QStringLiteral("B%1").arg(id);
    return g;
}

TEST(PairingsScreen, ClicksResolveToTheNameOrTheGameUnderThem)
{
    QList<ListedGame> games{psGame(7, 1, 11, PLAY_MODE_KO, 1, 3), psGame(8, 1, 11, PLAY_MODE_KO, 1, 3)};
    // Only the first game has a result and only the second a table, so the text right of the
    // result column is the sets on one line and "Tisch 4" on the other.
    games[0].hasResult = true;
    games[0].won = 3;
    games[0].lost = 1;
    games[0].sets = {{11, 5}, {9, 11}, {11, 7}, {11, 3}};
    games[0].leadingSets = 4;
    games[1].table1 = 4;
    const ScreenList list = ScreenListOf(games, TOURNEY_KIND_INDIVIDUAL, 100, 2000, false);
    const PairingsLayout& l = list.layout;
    // Single-line entries: 40 a line; five set columns; centred on 2000.
    ASSERT_EQ(l.gameLine, 40);
    // Result column, two name columns of 300, the gap for the dash and five set columns make 950,
    // which puts the list's left edge at (2000 - 950) / 2 = 525.
    ASSERT_EQ(list.lineWidth, 55 + 600 + 20 + 5 * 55);
    EXPECT_EQ(list.origin, QPoint((2000 - list.lineWidth) / 2, 20 + 44));
    PsCanvas canvas;
    PairingHits hits;
    LineOptions o;
    DrawScreenList(canvas, list, ScreenTitle{QStringLiteral("Herren"), false, false, 0}, games, o, &hits);

    // HitTest takes the list's origin and a point on the canvas; the cases below hold offsets from
    // that origin, so they do not depend on how the list is centred.
    const QPoint o0 = list.origin;
    const int x2 = l.nameColumn + l.gap;
    const int x3 = x2 + l.nameColumn;
    // The clickable width is that of the text and not of the set columns: 24 characters give 192
    // pixels, the 7 of "Tisch 4" give 56. The cases probe two pixels inside and two outside each
    // end.
    const int setsWidth = 8 * int(QStringLiteral("(11:5, 9:11, 11:7, 11:3)").size());
    const int tableWidth = 8 * int(QStringLiteral("Tisch 4").size());
    struct Case
    {
        const char* what;
        QPoint at;  // in the list, from its origin
        long participant;
        long game;
    };
    // Lines are 40 high, so y 75 and y 50 lie in the second game and y 85 is just past it. A name
    // yields the participant's reference and no game; the dash, result, sets and table yield the
    // game and no participant.
    const Case cases[] = {
        {"side 1 of the first game", {10, 5}, 71, 0},
        {"side 2 of the second game", {x2 + 5, 40 + 35}, 82, 0},
        {"the dash", {l.nameColumn, 20}, 0, 7},
        {"the result", {x3 + 2, 10}, 0, 7},
        {"the sets after the result", {x3 + l.resultColumn + setsWidth - 2, 10}, 0, 7},
        {"right of the sets", {x3 + l.resultColumn + setsWidth + 2, 10}, 0, 0},
        {"the table of the second game", {x3 + l.resultColumn + tableWidth - 2, 50}, 0, 8},
        {"right of the table text", {x3 + l.resultColumn + tableWidth + 2, 50}, 0, 0},
        {"above the list, on the title", {10, -20}, 0, 0},
        {"below the last game", {10, 85}, 0, 0},
    };
    for (const Case& c : cases) {
        // Starting from -1 shows that a miss also writes the hit: both fields must come back as 0,
        // not keep what the caller had in them.
        PairingHit hit{-1, -1};
        const bool found = HitTest(hits, o0, o0 + c.at, hit);
        EXPECT_EQ(found, c.participant != 0 || c.game != 0) << c.what;
        EXPECT_EQ(hit.participant, c.participant) << c.what;
        EXPECT_EQ(hit.game, c.game) << c.what;
    }
    EXPECT_EQ(canvas.At(QStringLiteral("Herren, Finale")), QPoint(list.x0, 20)) << "the title line";
    EXPECT_EQ(canvas.At(QStringLiteral("A8")), QPoint(o0.x(), o0.y() + 40)) << "the second line below the first";

    // A bye has no entry on its empty side: a click there finds nothing, the dash still the game.
    QList<ListedGame> bye{games[0]};
    bye[0].ref2 = 0;
    bye[0].entry2.clear();
    PsCanvas again;
    // The hits of the first drawing are passed in again. Drawing has to replace them, or the old
    // area of B7 would still answer the click on the empty side.
    DrawScreenList(again, list, ScreenTitle{QStringLiteral("Herren"), false, false, 0}, bye, o, &hits);
    PairingHit hit;
    EXPECT_FALSE(HitTest(hits, o0, o0 + QPoint(x2 + 5, 10), hit));
    // The bye's text is drawn where the name would be, yet it must not become a clickable
    // participant.
    EXPECT_TRUE(again.FindText(QStringLiteral("(Freilos)")));
    EXPECT_TRUE(HitTest(hits, o0, o0 + QPoint(l.nameColumn, 10), hit));
    EXPECT_EQ(hit.game, 7);
}

TEST(PairingsScreen, TheTitleLineAndTheMessageOfARoundWithoutGames)
{
    struct Case
    {
        const char* what;
        QList<ListedGame> games;
        ScreenTitle title;
        const char* line;
        const char* message;  // null: games are listed
    };
    ListedGame group = psGame(1, 2, 21, PLAY_MODE_GROUPS, 2, 3);
    ListedGame third = psGame(2, 1, 11, PLAY_MODE_KO, 1, -1);
    ListedGame final = psGame(3, 1, 11, PLAY_MODE_KO, 1, 3);
    // The round names rest on these two values: round 3 of 8 entrants is the final, and round -1
    // is the game for place 1 + 2 = 3.
    final.participCnt = third.participCnt = 8;
    final.firstPlace = third.firstPlace = 1;
    // With games listed, the group and round name come from the games: the final's title carries
    // round 0 and still reads "Finale". Without games the round number is the title's own, and its
    // first flag selects which of the two messages appears.
    const Case cases[] = {
        {"a group round", {group}, {QStringLiteral("Damen"), false, true, 3}, "Damen, Gruppe 2, Runde 3", nullptr},
        {"the final", {final, third}, {QStringLiteral("Herren"), false, false, 0}, "Herren, Finale", nullptr},
        {"a Swiss round not drawn",
         {},
         {QStringLiteral("Jugend"), true, false, 4},
         "Jugend, Runde 4",
         "Für diese Runde wurde noch keine Auslosung durchgeführt."},
        {"a bracket's round not known",
         {},
         {QStringLiteral("Herren"), false, false, 2},
         "Herren, Runde 2",
         "Für diese Runde stehen noch keine Spielpaarungen fest."},
    };
    for (const Case& c : cases) {
        const ScreenList list = ScreenListOf(c.games, TOURNEY_KIND_INDIVIDUAL, 100, 1200, c.title.groupMode);
        PsCanvas canvas;
        PairingHits hits;
        DrawScreenList(canvas, list, c.title, c.games, LineOptions{}, &hits);
        // The expected texts are plain char pointers with umlauts in some of them, so they are
        // converted as UTF-8 before the search.
        EXPECT_EQ(canvas.At(QString::fromUtf8(c.line)), QPoint(list.x0, 20)) << c.what;
        if (c.message) {
            const zor::canvas::Recorded* m = canvas.FindText(QString::fromUtf8(c.message));
            // An assertion, not an expectation, because the next lines dereference the pointer.
            ASSERT_TRUE(m) << c.what;
            EXPECT_EQ(m->colour, zor::canvas::Rgb(0, 0, 255)) << c.what;
            EXPECT_EQ(m->anchor, list.origin) << c.what;
            EXPECT_TRUE(hits.participants.isEmpty()) << c.what;
        } else {
            // One dash for each game: the extra heading above the game for third place must not
            // add a clickable area.
            EXPECT_EQ(hits.dashes.size(), c.games.size()) << c.what;
        }
    }
    // The game for third place has a heading line of its own, and the window's height holds it.
    const ScreenList list = ScreenListOf({final, third}, TOURNEY_KIND_INDIVIDUAL, 100, 1200, false);
    PsCanvas canvas;
    PairingHits hits;
    DrawScreenList(canvas, list, cases[1].title, {final, third}, LineOptions{}, &hits);
    // This heading takes its name from the game ("Comp1"), while the title line shows the name
    // passed in ("Herren"). It stands one game line of 40 and a gap of 22 below the list's origin,
    // and its game follows 44 further down, the same step as from the title to the list.
    const QPoint heading = canvas.At(QStringLiteral("Comp1, Spiel um Platz 3"));
    EXPECT_EQ(heading, QPoint(list.x0, list.origin.y() + 40 + 22));
    EXPECT_EQ(canvas.At(QStringLiteral("A2")).y(), heading.y() + 44);
    EXPECT_GE(list.extent.height(), canvas.At(QStringLiteral("A2")).y() + 40);
}

TEST(PairingsMonitor, HeadingsOfCompetitionsSubCompetitionsAndRounds)
{
    struct Case
    {
        const char* what;
        ListedGame g;
        const char* comp;
        const char* sub;
        const char* round;
    };
    ListedGame groups = psGame(1, 1, 11, PLAY_MODE_GROUPS, 3, 2);
    groups.stageText = QStringLiteral("Vorrunde");
    groups.partCompetition = QStringLiteral("Platz 1-8");
    // The main bracket shows neither its sub-competition name nor its part of the competition,
    // though both are filled here; the group stage above does show its part.
    ListedGame ko = psGame(2, 2, 21, PLAY_MODE_KO, 1, 3);
    ko.subName = QStringLiteral("KO-System");
    ko.participCnt = 8;
    ko.partCompetition = QStringLiteral("Endrunde");
    // The copies build on each other, so the order of the assignments matters: placement inherits
    // from ko, and placementThird from placement with its first place of 5.
    ListedGame placement = ko;
    placement.subName = QStringLiteral("Platz 5-8");
    placement.participCnt = 4;
    placement.round = 2;
    placement.firstPlace = 5;
    // Round -1 is the game for the place two below the bracket's first: 5 + 2 = 7.
    ListedGame placementThird = placement;
    placementThird.round = -1;
    // Round 1 of two entrants alone would be a final; the field size of 4 prevents that name, and
    // the round heading stays empty.
    ListedGame pairOfTwo = ko;
    pairOfTwo.participCnt = 2;
    pairOfTwo.fieldSize = 4;
    pairOfTwo.round = 1;
    // Group number 0 means no group, so the sub heading is empty and only the round is shown.
    ListedGame swiss = psGame(3, 3, 31, PLAY_MODE_SWISS, 0, 4);
    const Case cases[] = {
        {"a group", groups, "Comp1 (Vorrunde), Platz 1-8", "Gruppe 3", "Runde 2"},
        {"the main bracket's final", ko, "Comp2", "", "Finale"},
        {"a placement bracket's last round", placement, "Comp2", "KO-System: Platz 5-8", "Spiel um Platz 5"},
        {"a placement bracket's third place", placementThird, "Comp2", "KO-System: Platz 5-8", "Spiel um Platz 7"},
        {"two entries in a field of four", pairOfTwo, "Comp2", "", ""},
        {"a Swiss stage without groups", swiss, "Comp3", "", "Runde 4"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MonitorCompHeading(c.g), QString::fromUtf8(c.comp)) << c.what;
        EXPECT_EQ(MonitorSubHeading(c.g), QString::fromUtf8(c.sub)) << c.what;
        EXPECT_EQ(MonitorRoundHeading(c.g), QString::fromUtf8(c.round)) << c.what;
    }
}

TEST(PairingsMonitor, ColumnsAScreenFillTheWidth)
{
    const QList<ListedGame> games{psGame(1, 1, 11, PLAY_MODE_GROUPS, 1, 1)};
    // A line: 55 + 2 x 300 + 20 + 5 x 55 = 950; the margins take 100.
    struct Case
    {
        int zoom;
        int width;
        int perScreen;
        int nameColumn;
    };
    // At 200 the line is 1900 wide: on 800 the names would lose their whole column; a third of it stays.
    for (const Case& c : {Case{100, 2000, 2, 300}, Case{100, 2100, 2, 325}, Case{100, 1500, 1, 525},
                          Case{100, 800, 1, 175}, Case{200, 800, 1, 200}}) {
        // The spare width is shared by the name columns. At 2100, 2000 / 2 leaves 1000 a column,
        // 50 more than a line, so each name gains 25. At 1500 one line fits, and 450 spare pixels
        // add 225. At 800 not even one fits, but one column is still used and each name gives up
        // 125.
        const MonitorColumns columns = CalcDisplayPages(games, TOURNEY_KIND_INDIVIDUAL, c.zoom, QSize(c.width, 600));
        EXPECT_EQ(columns.perScreen, c.perScreen) << c.zoom << " " << c.width;
        EXPECT_EQ(columns.layout.nameColumn, c.nameColumn) << c.zoom << " " << c.width;
    }
}

TEST(PairingsMonitor, DisplayPagesOfAKnownSetOfGames)
{
    // Competition 1: group 1 rounds 1 and 2 (two games each), group 2 round 1
    // (two games); competition 2: one game. Monitor lines are 25 high under a
    // competition heading of 44, group headings of 40 and round headings of 30.
    QList<ListedGame> games{psGame(1, 1, 11, PLAY_MODE_GROUPS, 1, 1), psGame(2, 1, 11, PLAY_MODE_GROUPS, 1, 1),
                            psGame(3, 1, 11, PLAY_MODE_GROUPS, 1, 2), psGame(4, 1, 11, PLAY_MODE_GROUPS, 1, 2),
                            psGame(5, 1, 12, PLAY_MODE_GROUPS, 2, 1), psGame(6, 1, 12, PLAY_MODE_GROUPS, 2, 1),
                            psGame(7, 2, 21, PLAY_MODE_GROUPS, 1, 1)};
    QList<ListedGame> oneRound;
    for (int i = 0; i < 12; ++i)
        oneRound << psGame(10 + i, 3, 31, PLAY_MODE_GROUPS, 1, 1);
    struct Case
    {
        const char* what;
        const QList<ListedGame>* games;
        int height;
        QList<PageSpan> columns;
    };
    // Spans hold the first and last index into the game list, both inclusive; they are not game
    // ids. A column with a single game has first equal to last.
    const auto spans = [](std::initializer_list<std::pair<int, int>> list) {
        QList<PageSpan> out;
        for (const auto& [first, last] : list)
            out << PageSpan{first, last};
        return out;
    };
    // The limit is the height less 40. A first round starts at 44 + 40 + 30 = 114, so its two
    // games end at 164. With a limit of 240 the first game of round 2 would still end at 234, but
    // the second at 259, so the pair moves together. At height 100 the limit of 60 is below even
    // the headings, and each column must still take one game.
    const Case cases[] = {
        // Limit 260: round 2 ends at 259; group 2 would end at 374.
        {"groups fill a column, a competition starts one", &games, 300, spans({{0, 3}, {4, 5}, {6, 6}})},
        // Limit 240: the second game of round 2 does not fit, round 2 moves whole.
        {"a round moves whole to the next column", &games, 280, spans({{0, 1}, {2, 3}, {4, 5}, {6, 6}})},
        // Limit 240: 114 + 5 x 25; a column that starts with the round is cut in it.
        {"a column that starts with the round", &oneRound, 280, spans({{0, 4}, {5, 9}, {10, 11}})},
        {"a game taller than a column stands alone", &oneRound, 100,
         spans({{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 8}, {9, 9}, {10, 10}, {11, 11}})},
    };
    for (const Case& c : cases) {
        const MonitorColumns columns = CalcDisplayPages(*c.games, TOURNEY_KIND_INDIVIDUAL, 100, QSize(1000, c.height));
        // The sizes must agree before the loop indexes both lists; a mere expectation would let it
        // run past the end of a shorter result.
        ASSERT_EQ(columns.columns.size(), c.columns.size()) << c.what;
        for (qsizetype i = 0; i < c.columns.size(); ++i) {
            EXPECT_EQ(columns.columns[i].first, c.columns[i].first) << c.what << " column " << i;
            EXPECT_EQ(columns.columns[i].last, c.columns[i].last) << c.what << " column " << i;
        }
    }

    // Two columns side by side, each under the competition heading again.
    const MonitorColumns two = CalcDisplayPages(games, TOURNEY_KIND_INDIVIDUAL, 100, QSize(2000, 280));
    ASSERT_EQ(two.perScreen, 2);
    // Height 280 gives the four columns of the second case above, so two a screen make two
    // screens.
    EXPECT_EQ(two.Screens(), 2);
    PsCanvas canvas;
    LineOptions o;
    // The last argument picks the screen, counted from 0: here the columns with games 1 and 2 and
    // with games 3 and 4.
    DrawMonitorColumns(canvas, two, games, o, 0);
    // The first line two top margins (2 x 20) below the window's edge.
    EXPECT_EQ(canvas.At(QStringLiteral("A1")), QPoint(25, 40 + 44 + 40 + 30));
    // The second column starts at half of 2000 plus the same 25 margin. A3 is level with A1
    // because the column repeats the competition and group headings above its round heading.
    EXPECT_EQ(canvas.At(QStringLiteral("A3")), QPoint(1025, 40 + 44 + 40 + 30)) << "round 2 heads the second column";
    int headings = 0;
    for (const zor::canvas::Recorded& r : canvas.Of(zor::canvas::Shape::Text))
        if (r.text == QStringLiteral("Comp1"))
            ++headings;
    EXPECT_EQ(headings, 2) << "the competition heading tops both columns";
    EXPECT_TRUE(canvas.FindText(QStringLiteral("Runde 2")));
    EXPECT_FALSE(canvas.FindText(QStringLiteral("A5"))) << "group 2 is on the next screen";
}

TEST(PairingsMonitor, ACompetitionWithoutGamesShowsItsTitleAndNotDrawn)
{
    const MonitorColumns none = CalcDisplayPages({}, TOURNEY_KIND_INDIVIDUAL, 100, QSize(1000, 600));
    EXPECT_TRUE(none.columns.isEmpty());
    // No columns still count as one screen, the one that carries the message.
    EXPECT_EQ(none.Screens(), 1);
    PsCanvas canvas;
    DrawMonitorNoGames(canvas, none, QStringLiteral("Herren Einzel"), 100);
    // With a single column the left margin is 50, half of the 100 the margins take; two columns
    // have 25 on each side instead.
    EXPECT_EQ(canvas.At(QStringLiteral("Herren Einzel")), QPoint(50, 40));
    const zor::canvas::Recorded* message = canvas.FindText(QStringLiteral("Noch keine Auslosung durchgeführt"));
    ASSERT_TRUE(message);
    EXPECT_EQ(message->anchor, QPoint(50, 40 + 44));
    EXPECT_EQ(message->colour, zor::canvas::Rgb(0, 0, 255));
}

}  // namespace
