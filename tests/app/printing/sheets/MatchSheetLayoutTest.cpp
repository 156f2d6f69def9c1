// The team match sheet's arithmetic without a device: sheet height, sheets
// per page and the orientation that holds more, the score columns of a game
// (results, walk-overs, exchanged sides), the short names of entries, and
// the size and width at which a print's sheets hold their names whole.

#include "games/print/MatchSheetLayout.h"
#include "games/print/MatchSheetSource.h"

#include "canvas/ReadableSizes.h"
#include "canvas/RecordingCanvas.h"

#include <gtest/gtest.h>

using namespace sheetprint;

TEST(MatchSheetGeometry, HeightSheetsPerPageAndOrientation)
{
    EXPECT_EQ(SheetHeight(2, 1, 0, 5), 890);
    EXPECT_EQ(SheetHeight(4, 2, 0, 10), 1370);

    struct Case
    {
        const char* what;
        int width, height, sheet;
        int columns, rows, right, bottom;
    };
    const Case cases[] = {
        // A4 upright less 10 mm each way: one column; 890 + 940 + 940 < 2870.
        {"A4 upright, small system", 2000, 2870, 890, 1, 3, 1940, 2770},
        {"A4 upright, large system", 2000, 2870, 1370, 1, 2, 1940, 2790},
        {"A4 across", 2870, 2000, 1370, 1, 1, 1940, 1370},
        {"A3 across: two columns", 4100, 2870, 890, 2, 3, 3930, 2770},
        // Less than the tolerance too small: one sheet runs into the margin.
        {"sheet 30 wider than the area", 1910, 2870, 890, 1, 3, 1940, 2770},
        {"sheet 30 higher than the area", 2000, 1340, 1370, 1, 1, 1940, 1370},
        {"too narrow", 1800, 2870, 890, 0, 0, 0, 0},
        {"too low", 2000, 1200, 1370, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const SheetGrid g = LayOutSheets(c.width, c.height, c.sheet);
        EXPECT_EQ(g.columns, c.columns) << c.what;
        EXPECT_EQ(g.rows, c.rows) << c.what;
        EXPECT_EQ(g.right, c.right) << c.what;
        EXPECT_EQ(g.bottom, c.bottom) << c.what;
    }

    // Upright A4 holds 3 sheets of 890, across only 2: upright stays.
    EXPECT_FALSE(PrefersLandscape(2000, 2870, 890));
    // A tie turns the page: 1800 high sheets fit once either way.
    EXPECT_EQ(CountSheets(2000, 2870, 1800), 1);
    EXPECT_EQ(CountSheets(2870, 2000, 1800), 1);
    EXPECT_TRUE(PrefersLandscape(2000, 2870, 1800));
    // A3 upright (2870 x 4100): one column of four; across two columns of three.
    EXPECT_TRUE(PrefersLandscape(2870, 4100, 890));

    const SheetGrid two{1, 2, 1940, 2790};
    EXPECT_EQ(SheetPages(3, two, false), 2);
    EXPECT_EQ(SheetPages(4, two, false), 2);
    EXPECT_EQ(SheetPages(0, two, false), 0);
    EXPECT_EQ(SheetPages(0, two, true), 1) << "blank sheets fill one page";
    EXPECT_EQ(SheetPages(3, SheetGrid(), false), 0);
}

// One game whose first name takes four lines of its column at 10 pt on a sheet 194 mm wide (twelve
// words of ten letters; letters a tenth of the size wide, lines 4 mm). A sheet too high for the page
// so first takes the room the page leaves beside it, a centimetre a step (two: three lines), and only
// without that room are its names set smaller (8.5 pt: four words a line of the 1 cm wider column).
TEST(MatchSheetFit, SheetsWidenIntoThePagesRoomBeforeTheirNamesAreSetSmaller)
{
    SheetContent sheet;
    sheet.title = QStringLiteral("Turnier");
    sheet.teams[0] = QStringLiteral("TTC");
    sheet.teams[1] = QStringLiteral("SV");
    sheet.labels[0] = sheet.labels[1] = {QStringLiteral("A1")};
    sheet.lineup[0] = {QStringLiteral("Berg, Ida")};
    sheet.lineup[1] = {QStringLiteral("Graf, Olga")};
    QStringList words;
    for (int k = 0; k < 12; ++k)
        words << QString(10, QChar(u'a' + k));
    SheetGame game;
    game.positions = QStringLiteral("A1:B1");
    game.names[0] = words.join(u' ');
    game.names[1] = QStringLiteral("Graf, Olga");
    sheet.games = {game};
    SheetWords w;
    w.team = QStringLiteral("Team");
    struct Case
    {
        const char* what;
        int maxWidth, maxHeight;
        SheetSetting expected;
        int lines;  // of the long name
    };
    const Case cases[] = {
        {"any height: as it is", 2870, 0, {100, kSheetWidth, true}, 4},
        {"four lines fit the height", 2870, 645, {100, kSheetWidth, true}, 4},
        {"a line too high: two centimetres wider", 2870, 644, {100, kSheetWidth + 200, true}, 3},
        {"a centimetre of room: smaller", kSheetWidth + 100, 644, {85, kSheetWidth + 100, true}, 3},
        {"no room: the floor is not enough", kSheetWidth, 644, {80, kSheetWidth, false}, 4},
        {"too low at any width", 2870, 500, {80, 2870, false}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        zor::canvas::CRecordingCanvas canvas(0, 40);
        const SheetSetting got = FitSheets(canvas, {sheet}, w, c.maxWidth, c.maxHeight);
        EXPECT_EQ(got.nameSize, c.expected.nameSize);
        EXPECT_EQ(got.width, c.expected.width);
        EXPECT_EQ(got.whole, c.expected.whole);
        const SheetFit fit = FitSheet(canvas, sheet, w, got.nameSize, false, got.width);
        ASSERT_EQ(fit.names[0].size(), 1);
        EXPECT_EQ(fit.names[0][0].size(), c.lines);
        if (got.whole) {
            EXPECT_EQ(fit.names[0][0].join(u' '), game.names[0]);
            EXPECT_TRUE(c.maxHeight <= 0 || fit.height <= c.maxHeight) << fit.height;
        }
        // Drawn at that width: the frame, every rule across, the name's lines inside its column.
        DrawSheet(canvas, 0, 0, 0, sheet, w, fit);
        const QList<zor::canvas::Recorded> frames = canvas.Of(zor::canvas::Shape::Rectangle);
        ASSERT_FALSE(frames.isEmpty());
        EXPECT_EQ(frames.first().points[1].x(), got.width);
        int widest = 0;
        for (const zor::canvas::Recorded& r : canvas.Of(zor::canvas::Shape::Line))
            widest = std::max(widest, r.points[1].x());
        EXPECT_EQ(widest, got.width);
        const int column = ColumnsFor(3).name + (got.width - kSheetWidth) / 2;
        for (const zor::canvas::Recorded& r : canvas.Of(zor::canvas::Shape::Text))
            if (fit.names[0][0].contains(r.text)) {
                EXPECT_LE(r.points[0].x() + r.size.width(), 230 + column) << r.text.toStdString();
            }
    }
}

TEST(MatchSheetScores, ResultsWalkOversAndExchangedSides)
{
    struct Case
    {
        const char* what;
        bool hasResult;
        int won, lost;
        bool walkOverGame;
        bool exchanged;
        int teamWon, teamLost;  // -1: no team result
        const char* sets;
        const char* games;
        const char* set1;
    };
    // Three winning sets, six points decide.
    const Case cases[] = {
        {"won 3:1", true, 3, 1, true, false, -1, -1, "3 : 1", "1 : 0", "11 : 5"},
        {"won 3:1, sides exchanged", true, 3, 1, true, true, -1, -1, "1 : 3", "0 : 1", "5 : 11"},
        {"no result, no team result", false, 0, 0, true, false, -1, -1, "", "", ""},
        {"walk-over for A", false, 0, 0, true, false, 6, 0, "3 : 0", "1 : 0", ""},
        {"walk-over for B", false, 0, 0, true, false, 0, 6, "0 : 3", "0 : 1", ""},
        {"walk-over for A, exchanged", false, 0, 0, true, true, 6, 0, "0 : 3", "0 : 1", ""},
        {"beyond the deciding games", false, 0, 0, false, false, 6, 0, "", "", ""},
        {"team result short of the win points", false, 0, 0, true, false, 5, 5, "", "", ""},
        {"0 : 0 prints nothing", true, 0, 0, true, false, -1, -1, "", "", ""},
        {"a played result beats the walk-over", true, 1, 3, true, false, 6, 0, "1 : 3", "0 : 1", "11 : 5"},
    };
    for (const Case& c : cases) {
        GameScoreInput g;
        g.hasResult = c.hasResult;
        g.resultWon = c.won;
        g.resultLost = c.lost;
        g.walkOverGame = c.walkOverGame;
        if (c.hasResult && c.won + c.lost > 0) {
            g.setHas[0] = true;
            g.setWon[0] = 11;
            g.setLost[0] = 5;
        }
        MatchScoreInput m;
        m.exchanged = c.exchanged;
        m.winSets = 3;
        m.winPoints = 6;
        m.teamResult = c.teamWon >= 0;
        m.teamWon = c.teamWon;
        m.teamLost = c.teamLost;
        SheetGame row;
        ScoreGame(g, m, row);
        ASSERT_EQ(row.sets.size(), 5) << c.what;
        EXPECT_EQ(row.sets[0], QString::fromUtf8(c.set1)) << c.what;
        EXPECT_EQ(row.setsText, QString::fromUtf8(c.sets)) << c.what;
        EXPECT_EQ(row.gamesText, QString::fromUtf8(c.games)) << c.what;
    }
}

// A game's names whole, a pair's partners with their first names (namesakes stay apart).
TEST(MatchSheetNames, EntryNamesOfSinglesAndPairs)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Adam, A (TTC Eins)", "Adam, A"},
        {"Adam, A", "Adam, A"},
        {"Adam, A / Bauer, B (TTC Eins)", "Adam, A / Bauer, B"},
        {"Adam/Bauer", "Adam / Bauer"},
        {"", ""},
    };
    for (const auto& [stored, shown] : cases)
        EXPECT_EQ(EntryNames(QString::fromUtf8(stored)), QString::fromUtf8(shown)) << stored;
}

TEST(MatchSheetModes, OnlyThePrintingModesMark)
{
    EXPECT_TRUE(MarksPrinted(ModeNone));
    EXPECT_TRUE(MarksPrinted(ModeUnprinted));
    EXPECT_TRUE(MarksPrinted(ModeSelectedCallable));
    EXPECT_TRUE(MarksPrinted(ModeSelectedCurrent));
    EXPECT_FALSE(MarksPrinted(ModeFinished));
    EXPECT_FALSE(MarksPrinted(ModeBlank));
}
