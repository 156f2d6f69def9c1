// The round pairings printout: the layout record and its zoom, the games'
// filter, the page count and the automatic orientation, the pairing lines
// (byes, sets, set counts, tables, start times, the third-place heading)
// through a recording canvas, and the printout into a PDF file.

#include "app/games/GameListFixture.h"

#include "games/print/PairingsLayout.h"
#include "games/print/ui/MatchesPrint.h"

#include "document/ZorDoc.h"
#include "foundation/vocab/Kinds.h"
#include "canvas/RecordingCanvas.h"
#include "foundation/vocab/Kinds.h"
#include "support/RawSql.h"
#include "support/ScriptedUiPort.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QProcess>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

using namespace pairings;

// Text is as wide as its letters times a tenth of the font, a line 40 high.
class PtCanvas : public zor::canvas::CRecordingCanvas
{
public:
    // The 0 leaves the letter width to the font, so the tests can work widths out by hand: 25
    // letters at 110 tenths of a point measure 25 * 11 = 275.
    PtCanvas() : CRecordingCanvas(0, 40) {}
    struct Drawn
    {
        // First point of the record, as drawn. The tests compare differences between such values
        // or offsets taken from the layout.
        int x, y;
        QString text;
        int font;
        zor::canvas::Colour colour;
        // True when the record just before the text is a fill in the table colour that starts at
        // the same point.
        bool onBlue;
    };
    // Reduces the recording to its texts, in drawing order. The result is a new vector, so a test
    // that searches it with iterators has to keep it in a variable first.
    std::vector<Drawn> drawn() const
    {
        std::vector<Drawn> found;
        const QList<zor::canvas::Recorded>& all = All();
        for (qsizetype i = 0; i < all.size(); ++i) {
            const zor::canvas::Recorded& r = all[i];
            if (r.shape != zor::canvas::Shape::Text)
                continue;
            // Text on a colour comes right after its background.
            const bool onBlue = i > 0 && all[i - 1].shape == zor::canvas::Shape::Fill &&
                                all[i - 1].colour == matchlists::kBlue && all[i - 1].points[0] == r.points[0];
            found.push_back({r.points[0].x(), r.points[0].y(), r.text, r.font.tenthsOfPoint, r.colour, onBlue});
        }
        return found;
    }
    // The bare strings in drawing order, for checks that ask only whether something was written
    // and not where.
    QStringList Texts() const
    {
        QStringList t;
        for (const Drawn& d : drawn())
            t << d.text;
        return t;
    }
};

// Zoom is a percentage that scales columns, lines and fonts but not the margins. A set column of
// 140 becomes 70 at 50 percent, and a 14 pt result font becomes 7 pt.
TEST(PairingsLayout, KindsAndZoom)
{
    const PairingsLayout print = LayoutOf(KindPrint, 100, false);
    // On paper a game takes 100 whether or not its entry has a second line. The monitor and the
    // screen use far smaller units, so heights of different kinds must not be mixed.
    EXPECT_EQ(print.gameLine, 100) << "first and second line";
    EXPECT_EQ(LayoutOf(KindPrint, 100, true).gameLine, 100) << "a single-line entry";
    EXPECT_EQ(LayoutOf(KindMonitor, 100, true).gameLine, 25);
    EXPECT_EQ(LayoutOf(KindScreen, 100, false).gameLine, 40);

    const PairingsLayout half = LayoutOf(KindPrint, 50, false);
    EXPECT_EQ(half.leftMargin, print.leftMargin) << "margins keep their size";
    EXPECT_EQ(half.topMargin, print.topMargin);
    EXPECT_EQ(half.compHeading, 100);
    EXPECT_EQ(half.nameColumn, 300);
    EXPECT_EQ(half.gameLine, 50);
    EXPECT_EQ(half.setColumn, 70);
    EXPECT_EQ(FontOf(KindPrint, FontResult, 50).tenths, 70);
    EXPECT_EQ(FontOf(KindPrint, FontNameWithSecond, 100).weight, 600);

    // A kind without a layout of its own yields a record that keeps the number but has zero sizes,
    // so a caller gets no columns or lines to draw with.
    const PairingsLayout other = LayoutOf(7, 100, false);
    EXPECT_EQ(other.kind, 7);
    EXPECT_EQ(other.nameColumn, 0);
    EXPECT_EQ(other.gameLine, 0);
}

// The filter is compared as a complete string. Spaces, brackets and the order of the conditions
// are therefore part of what the test pins down.
TEST(PairingsLayout, FilterOfTheChosenGames)
{
    struct Case
    {
        const char* what;
        PairingsFilter filter;
        const char* tail;  // after the fixed start
    };
    PairingsFilter two;
    // No round is set here, which selects every round except 0 instead of dropping the condition
    // on the round.
    two.competitions = {100, 101};
    PairingsFilter round;
    round.competitions = {100};
    round.round = 3;
    round.subCompetition = 200;
    PairingsFilter ko;
    // Each pair holds a sub-competition and an extra condition for it. With a condition the two
    // are joined by And in their own brackets; with an empty one the ID stands alone. The
    // alternatives are joined by Or inside one outer bracket, so that the Or cannot loosen the
    // conditions before it.
    ko.subCompInfo = {{202, QStringLiteral("(Round = 3 Or Round = -1)")}, {203, QString()}};
    const Case cases[] = {
        {"two competitions, every round", two, " And (CompID = 100 Or CompID = 101) And Round <> 0"},
        {"a round of a sub-competition", round, " And (CompID = 100) And Round = 3 And SubCompID = 200"},
        {"final with the game for third place", ko,
         " And Round <> 0 And ((SubCompID = 202 And (Round = 3 Or Round = -1)) Or SubCompID = 203)"},
    };
    // Every filter starts with the same two conditions: at least one side is known, and the game
    // is not one kept only for click-TT. The cases therefore list just what follows.
    for (const Case& c : cases)
        EXPECT_EQ(FilterText(c.filter),
                  QStringLiteral("(RefID1 Is Not Null Or RefID2 Is Not Null) And OnlyForClickTT = No") +
                      QString::fromLatin1(c.tail))
            << c.what;
}

TEST(PairingsLayout, PagesAndTheAutomaticOrientation)
{
    // The counts below rest on this layout at 100 percent, with game lines of 100. Another line
    // height would change each expected page count.
    const PairingsLayout l = LayoutOf(KindPrint, 100, false);
    // 2970 - 200 high: (2770 - 100 - 200) / 100 = 24 lines a page.
    EXPECT_EQ(CountPages(l, 24, 2770, false, 1), 1);
    // One line more than the 24 that fit opens a second page.
    EXPECT_EQ(CountPages(l, 25, 2770, false, 1), 2);
    // After the fixed deductions of 300 nothing is left of 250. The count then falls back to 1, so
    // no division by zero lines and no negative page count can come out.
    EXPECT_EQ(CountPages(l, 25, 250, false, 1), 1) << "not a line fits: one page";
    // Three groups take two gaps of 50 + 100: (2770 - 300 - 300) / 100 = 21 lines.
    EXPECT_EQ(CountPages(l, 22, 2770, true, 3), 2);
    // Portrait has to need strictly fewer pages than landscape: 1 against 2 wins, 2 against 2 does
    // not.
    EXPECT_TRUE(PortraitWins(1, 2));
    EXPECT_FALSE(PortraitWins(2, 2)) << "a tie is landscape";
    // A team competition takes one result column and needs no game to tell, so a null pointer is
    // accepted here.
    EXPECT_EQ(SetColumnsOf(TOURNEY_KIND_TEAM, nullptr), 1);
    matchlists::ListedGame g;
    // A game won with 4 sets lasts at most 2 * 4 - 1 = 7 sets, so seven columns are needed.
    g.winSets = 4;
    EXPECT_EQ(SetColumnsOf(TOURNEY_KIND_INDIVIDUAL, &g), 7);
    // Without a number of winning sets the formula would give -1; five columns are used instead.
    g.winSets = 0;
    EXPECT_EQ(SetColumnsOf(TOURNEY_KIND_INDIVIDUAL, &g), 5);
    // Works on a copy, because FitLineToWidth changes the layout it is handed. The missing width
    // is shared by the two name columns, 240 / 2 = 120 each, which leaves 600 - 120 = 480.
    PairingsLayout narrow = l;
    FitLineToWidth(narrow, 5, 1850);
    // 140 + 1200 + 50 + 700 = 2090: 240 too wide, the name column gives 120.
    EXPECT_EQ(narrow.nameColumn, 480);
}

// Five games of 100 with one group change of 60 before the fourth game make 560. A page is closed
// as soon as the next game would pass the limit, and reaching the limit exactly still fits.
TEST(PairingsLayout, PageBreaksPlaceAGameThatNeverFitsAloneOnItsPage)
{
    PairingsLayout l;
    l.gameLine = 100;
    l.compHeading = 80;  // a group change adds 40 + 20
    QList<ListedGame> games;
    // The first game has no predecessor and so costs no group change; only the step from group 1
    // to group 2 does.
    for (int group : {1, 1, 1, 2, 2}) {
        ListedGame g;
        g.groupNum = group;
        games << g;
    }
    const struct
    {
        const char* what;
        int limit;
        // First and last index of each page, both inclusive, so {2, 2} is a page with a single
        // game.
        QList<QPair<int, int>> pages;
    } cases[] = {
        {"everything on one page", 560, {{0, 4}}},
        {"the group change does not fit", 459, {{0, 2}, {3, 4}}},
        {"two games a page, the group change alone", 200, {{0, 1}, {2, 2}, {3, 3}, {4, 4}}},
        {"no game fits even an empty page", 50, {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}}},
        {"no room at all", 0, {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}}},
    };
    // At 459 the first three games take 300 and the fourth would need 160 more, 460 in all. At 200
    // the fourth game still counts as 160 at the top of its page, so the fifth cannot join it.
    // With limits of 50 and 0 each page still takes one game, which is what lets the loop end.
    for (const auto& c : cases) {
        QList<QPair<int, int>> got;
        for (const matchlists::PageSpan& p : BreakPages(games, l, c.limit))
            got << qMakePair(p.first, p.last);
        EXPECT_EQ(got, c.pages) << c.what;
    }
}

// Printed, a side too wide for its room goes on more lines of its game (a pair's partner on a line of
// its own, its clubs below the names' last line); the game below moves down by them, and the pages count
// them. On the screen and the monitor a side keeps one line, shortened.
TEST(PairingsLines, APrintedSideTooWideGoesOnMoreLinesOfItsGame)
{
    // 11 pt names: 11 units a letter, the room 600; a pair of 649.
    const QString a(25, QLatin1Char('a')), c(25, QLatin1Char('c'));
    // 25 + 6 + 25 + 3 = 59 letters, at 11 units each 649, which is 49 more than the room. Split
    // behind the slash, the two halves fit with ease.
    const QString pair = a + QStringLiteral(", b / ") + c + QStringLiteral(", d");
    struct Case
    {
        const char* what;
        QString entry;
        bool breakNames;
        // The expected name lines from top to bottom. An empty list stands for a side that has to
        // stay on one line and is shortened there.
        QStringList lines;
        // Height added to the first game: one further name line of 50 for the pair that is broken.
        int extra;
    };
    const Case cases[] = {
        {"a short pair", QStringLiteral("aa, b / cc, d"), true, {QStringLiteral("aa, b / cc, d")}, 0},
        {"a pair too wide", pair, true, {a + QStringLiteral(", b /"), c + QStringLiteral(", d")}, 50},
        {"on the screen", pair, false, {}, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        matchlists::ListedGame g;
        g.id = 1;
        g.compID = 1;
        g.playMode = PLAY_MODE_KO;
        g.participCnt = 8;
        g.round = 1;
        g.entry1 = k.entry;
        g.rest1 = QStringLiteral("(TSV)");
        g.entry2 = QStringLiteral("Wolf, Ben");
        g.rest2 = QStringLiteral("(SV)");
        // The second game keeps competition and round, so no heading comes between the two and
        // their distance shows nothing but the height of the first game.
        matchlists::ListedGame next = g;
        next.id = 2;
        next.entry1 = QStringLiteral("Next");
        const QList<matchlists::ListedGame> games{g, next};
        const PairingsLayout l = LayoutOf(KindPrint, 100, false);
        LineOptions o;
        o.breakNames = k.breakNames;
        PtCanvas canvas;
        // One value for each game in the order of the list. The second game has short names and
        // must stay at 0, whatever the first one needs.
        EXPECT_EQ(ExtraHeights(canvas, l, o, games), QList<int>({k.extra, 0}));
        // The limit holds exactly two plain games. 200 fits on one page, while 200 + 50 does not,
        // so the added height alone causes the second page.
        EXPECT_EQ(BreakPages(games, l, 2 * l.gameLine, ExtraHeights(canvas, l, o, games)).size(), k.extra ? 2 : 1);
        DrawGames(canvas, l, o, games, matchlists::PageSpan{0, 1}, 0);
        const std::vector<PtCanvas::Drawn> drawn = canvas.drawn();
        // Finds the first text that matches exactly. A shortened name is thus not found under its
        // full text, which the one-line case relies on.
        const auto find = [&drawn](const QString& text) {
            return std::find_if(drawn.begin(), drawn.end(),
                                [&text](const PtCanvas::Drawn& d) { return d.text == text; });
        };
        const auto club = find(QStringLiteral("(TSV)"));
        const auto below = find(QStringLiteral("Next"));
        // The iterators are dereferenced below, so the test has to stop here if either text was
        // not drawn.
        ASSERT_TRUE(club != drawn.end() && below != drawn.end());
        if (k.lines.isEmpty()) {
            EXPECT_TRUE(find(k.entry) == drawn.end()) << "shortened on one line";
            // The next name lies one game line below the first name, and the club one first line
            // below it. What remains between club and next name is the second line.
            EXPECT_EQ(std::abs(below->y - club->y), l.secondLine);
            continue;
        }
        const auto first = find(k.lines.first());
        ASSERT_TRUE(first != drawn.end());
        for (int n = 0; n < k.lines.size(); ++n) {
            const auto line = find(k.lines.at(n));
            ASSERT_TRUE(line != drawn.end()) << k.lines.at(n).toStdString();
            // The absolute value keeps the check independent of whether y grows upwards or
            // downwards on the canvas.
            EXPECT_EQ(std::abs(line->y - first->y), n * l.firstLine);
        }
        EXPECT_EQ(std::abs(club->y - first->y), int(k.lines.size()) * l.firstLine) << "below the names' last line";
        EXPECT_EQ(std::abs(below->y - first->y), l.gameLine + k.extra);
    }
}

TEST(PairingsLines, ByesSetsTablesAndStartTimes)
{
    // Builds the last round of a bracket of 8 (8, 4, 2 players are rounds 1 to 3). Each game below
    // changes only what its own line of the printout depends on.
    const auto game = [](long id) {
        matchlists::ListedGame g;
        g.id = id;
        g.compID = 1;
        g.commonName = QStringLiteral("Jugend");
        g.playMode = PLAY_MODE_KO;
        g.participCnt = 8;
        g.round = 3;
        g.firstPlace = 1;
        g.entry1 = QStringLiteral("Meier, Jan");
        g.entry2 = QStringLiteral("Wolf, Ben");
        return g;
    };
    QList<matchlists::ListedGame> games;
    matchlists::ListedGame bye = game(1);
    // An empty second side together with a result makes the game a bye; the opponent's place then
    // shows a text instead of a name.
    bye.entry2.clear();
    bye.hasResult = true;
    bye.won = 3;
    games << bye;
    matchlists::ListedGame sets = game(2);
    sets.hasResult = true;
    sets.won = 3;
    sets.lost = 1;
    sets.sets = {{11, 5}, {9, 11}, {11, 7}, {11, 3}};
    // Tells how many entries of the set list count as filled, so it has to agree with the four
    // sets given above.
    sets.leadingSets = 4;
    sets.takenOver = true;
    games << sets;
    matchlists::ListedGame table = game(3);
    // Two tables that are actually in use give the plural text on a blue ground, while the planned
    // table of the next game is written together with its start time.
    table.table1 = 4;
    table.table2 = 5;
    games << table;
    matchlists::ListedGame planned = game(4);
    planned.plannedTable1 = 7;
    planned.startTime = QStringLiteral("Sa 10:30");
    games << planned;
    matchlists::ListedGame third = game(5);
    // Round -1 is the game for third place. As its round differs from that of the games before it,
    // a heading is drawn above it.
    third.round = -1;
    games << third;

    const PairingsLayout l = LayoutOf(KindPrint, 100, true);
    LineOptions o;
    o.showTables = true;
    PtCanvas canvas;
    // The return value is the position below the last game, which makes the height of the headings
    // checkable as well.
    const int end = DrawGames(canvas, l, o, games, {0, 4}, 0);
    const QStringList texts = canvas.Texts();
    EXPECT_TRUE(texts.contains(QStringLiteral("(Freilos)"))) << texts.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("(11:5, 9:11, 11:7, 11:3)")));
    EXPECT_TRUE(texts.contains(QStringLiteral("3 : 1")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Tische 4, 5")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Sa 10:30: Tisch 7")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Jugend, Spiel um Platz 3"))) << "the game for third place is headed";
    for (const auto& d : canvas.drawn()) {
        if (d.text == QStringLiteral("Tische 4, 5")) {
            EXPECT_TRUE(d.onBlue);
            EXPECT_EQ(d.colour, zor::canvas::kWhite);
        }
        if (d.text == QStringLiteral("3 : 1")) {
            EXPECT_EQ(d.colour, matchlists::kGrey) << "a result taken over is grey";
        }
        if (d.text == QStringLiteral("(Freilos)")) {
            // The text for the bye begins where the second name column does, behind the first name
            // column and the gap.
            EXPECT_EQ(d.x, l.nameColumn + l.gap);
        }
    }
    // Five lines of 100 and the heading's quarter and half of 200.
    EXPECT_EQ(end, 5 * 100 + 50 + 100);

    // Tables suppressed (the printing default), start times hidden.
    o.showTables = false;
    // Both switches matter: one removes the tables in use, the other the planned table along with
    // its start time.
    o.showStartTimes = false;
    PtCanvas plain;
    // Draws only the two games that have tables, on a fresh canvas, since the first one still
    // holds the texts that must be absent now.
    DrawGames(plain, l, o, games, {2, 3}, 0);
    EXPECT_FALSE(plain.Texts().contains(QStringLiteral("Tische 4, 5")));
    EXPECT_FALSE(plain.Texts().contains(QStringLiteral("Sa 10:30: Tisch 7")));
}

// The sets of a game as the pairings list them: read from the file, up to
// the first set that lacks a value.
TEST(PairingsPrint, TheSetsStopAtTheFirstSetWithoutBothValues)
{
    const struct
    {
        const char* what;
        const char* sets;  // Set1Won, Set1Lost, ... Set7Lost of game 1007 (3:1)
        const char* shown;
    } cases[] = {
        {"four sets", "11 9 11 13 11 4 11 8 - - - - - -", "(11:9, 11:13, 11:4, 11:8)"},
        {"set 3 empty, set 4 filled", "11 9 11 13 - - 11 8 - - - - - -", "(11:9, 11:13)"},
        {"set 3 half filled", "11 9 11 13 11 - 11 8 - - - - - -", "(11:9, 11:13)"},
        {"set 1 empty", "- - 11 13 11 4 11 8 - - - - - -", ""},
        {"all seven sets", "11 1 11 2 11 3 11 4 11 5 11 6 11 7", "(11:1, 11:2, 11:3, 11:4, 11:5, 11:6, 11:7)"},
    };
    zortest::ResetSettings();
    // Numbers the files, so that every case starts from its own freshly made tournament and no set
    // values carry over.
    int file = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path =
            gamelisttest::MakeGamesFile(QStringLiteral("Saetze%1.zorx").arg(++file), TOURNEY_KIND_INDIVIDUAL);
        // The loop below reads 14 entries, a won and a lost value for each of seven sets, so every
        // case has to list exactly that many.
        const QStringList v = QString::fromLatin1(c.sets).split(QLatin1Char(' '));
        QStringList fields;
        // Even positions are the won values and odd ones the lost values: position 5 gives 5 / 2 +
        // 1 = 3 and hence Set3Lost. A dash is written as NULL.
        for (int i = 0; i < 14; ++i)
            fields << QStringLiteral("Set%1%2 = %3")
                          .arg(QString::number(i / 2 + 1), QLatin1String(i % 2 ? "Lost" : "Won"),
                               v[i] == QStringLiteral("-") ? QStringLiteral("NULL") : v[i]);
        const QString sql = QStringLiteral("UPDATE Games SET ") + fields.join(QStringLiteral(", "));
        // The values go into the file before the document opens it, so the games are loaded with
        // them.
        zortest::ExecRaw(path, sql + QStringLiteral(" WHERE ID = 1007;"));
        auto doc = std::make_unique<CZorDoc>();
        // The unique_ptr owns the document, so the document must not delete itself when it is
        // closed.
        doc->m_bAutoDelete = false;
        ASSERT_TRUE(doc->OnOpenDocument(path));
        QList<ListedGame> games;
        for (const ListedGame& g :
             matchlists::LoadListedGames(doc.get(), matchlists::ListKind::Games, {QStringLiteral("Herren Einzel")}))
            if (g.id == 1007)
                games << g;
        // The span {0, 0} below needs exactly this one game in the list.
        ASSERT_EQ(games.size(), 1);
        PtCanvas canvas;
        LineOptions o;
        DrawGames(canvas, LayoutOf(KindPrint, 100, true), o, games, {0, 0}, 0);
        // Stays a null string if no set list is drawn. Qt treats that as equal to an empty one,
        // which is the expectation when set 1 is empty.
        QString shown;
        // A set list is told from a club by the digit behind its opening bracket. The size is
        // tested before that character is read.
        for (const QString& t : canvas.Texts())
            if (t.startsWith(QLatin1Char('(')) && t.size() > 1 && t.at(1).isDigit())
                shown = t;
        EXPECT_EQ(shown, QString::fromLatin1(c.shown));
        // The result does not follow from the listed sets: it stays 3 : 1 even where the list ends
        // after 11:9, 11:13.
        EXPECT_TRUE(canvas.Texts().contains(QStringLiteral("3 : 1")));
        doc->CloseDatabase();
    }
    zortest::ResetSettings();
}

TEST(PairingsPrint, ARoundOfTheTournamentPrintsIntoAPdf)
{
    zortest::ResetSettings();
    zortest::ScriptedUiPort ui;
    const QString path = gamelisttest::MakeGamesFile(QStringLiteral("Paarungen.zorx"), TOURNEY_KIND_INDIVIDUAL);
    auto doc = std::make_unique<CZorDoc>();
    doc->m_bAutoDelete = false;
    ASSERT_TRUE(doc->OnOpenDocument(path));
    // If the variable is set, the PDF stays in that folder for looking at; otherwise it goes to
    // the test's temporary folder.
    const QString keep = qEnvironmentVariable("ZOR_KEEP_PRINTS");
    const QString dir = keep.isEmpty() ? zortest::TempRoot() + QStringLiteral("/pairings") : keep;
    QDir().mkpath(dir);
    const QString file = QDir(dir).filePath(QStringLiteral("pairings.pdf"));
    // Removes the result of an earlier run, which could otherwise satisfy the text checks although
    // nothing was printed now.
    QFile::remove(file);
    CMatchesPrint printout(doc.get());
    printout.AddID(100);
    printout.m_bGroupMode = true;
    printout.m_nRound = 1;
    // Declared outside the block because the printer lives only inside it. The printer is gone
    // before the file is read.
    int pages = 0;
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setResolution(300);
        printer.setOutputFileName(file);
        PrinterParam a4;
        a4.paperSize = DMPAPER_A4;
        a4.orientation = DMORIENT_AUTO;
        // Width and length are tenths of a millimetre of the upright sheet, 210 by 297 mm, also
        // when the automatic choice ends in landscape.
        a4.paperWidth = 2100;
        a4.paperLength = 2970;
        pages = PrintPairingsTo(printout, printer, a4);
    }
    ASSERT_EQ(pages, 1);
    EXPECT_EQ(printout.Games().size(), 3) << "round 1 of both groups";
    EXPECT_EQ(printout.GetOrientation(), DMORIENT_LANDSCAPE) << "one page either way: landscape";
    // Only for kept files: renders a picture next to the PDF. Cutting the last four characters
    // removes ".pdf" and leaves the prefix for the picture's name.
    if (!keep.isEmpty())
        QProcess::execute(QStringLiteral("pdftoppm"),
                          {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("70"), file, file.chopped(4)});
    QProcess p;
    // The final dash sends the text to standard output. If the tool cannot be started, the text
    // stays empty and the checks below fail rather than being skipped.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    p.waitForFinished(30000);
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    for (const char* expected : {"Vereinsmeisterschaften", "Herren Einzel, Platz 1-8, Gruppe 1, Runde 1", "Meier, Jan",
                                 "Schulz, Tom", "(TTC Grün)", "Herren Einzel, Platz 1-8, Gruppe 2, Runde 1", "Seite 1"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    ui.VerifyAllUsed();
    doc->CloseDatabase();
    zortest::ResetSettings();
}

// The monitor's object: the games of a competition in columns, two a screen
// on a wide window; stepping a screen on runs past the last column (false,
// the first shown column left beyond it), stepping back past the first too.
TEST(PairingsPrint, TheMonitorStepsThroughItsColumnsAScreenAtATime)
{
    zortest::ResetSettings();
    zortest::ScriptedUiPort ui;
    const QString path = gamelisttest::MakeGamesFile(QStringLiteral("Spalten.zorx"), TOURNEY_KIND_INDIVIDUAL);
    auto doc = std::make_unique<CZorDoc>();
    doc->m_bAutoDelete = false;
    ASSERT_TRUE(doc->OnOpenDocument(path));
    CMatchesPrint monitor(doc.get());
    monitor.m_nLayoutKind = KindMonitor;
    monitor.Clear();
    monitor.AddID(100);
    // 200 high: below the three headings one game of two lines a column.
    const int columns = monitor.CalcDisplayPages(QSize(2000, 200));
    ASSERT_TRUE(monitor.IsPaged());
    ASSERT_GE(columns, 3);
    // The steps checked below are multiples of this number.
    ASSERT_EQ(monitor.Columns().perScreen, 2);
    for (const matchlists::PageSpan& c : monitor.Columns().columns)
        EXPECT_EQ(c.first, c.last) << "one game a column";
    int first = 0;
    QList<int> shown;
    // The call writes the new first column into its argument and returns whether it exists. With 3
    // columns it yields 2, then 4 with false, so the loop ends with the value beyond the last
    // column.
    while (monitor.NextColumnBlock(first))
        shown << first;
    for (qsizetype i = 0; i < shown.size(); ++i)
        EXPECT_EQ(shown[i], 2 * (i + 1));
    EXPECT_GE(first, columns) << "left beyond the last column";
    // The object keeps the position beyond the end as well, so a caller has to set a valid column
    // before showing anything again.
    EXPECT_EQ(monitor.m_nFirstColumn, first);
    // Stepping back starts from this member and not from the argument, which still holds the value
    // beyond the last column. From 2 it goes to 0, and from there to -2 with false.
    monitor.m_nFirstColumn = 2;
    EXPECT_TRUE(monitor.PrevColumnBlock(first));
    EXPECT_EQ(first, 0);
    EXPECT_FALSE(monitor.PrevColumnBlock(first));
    EXPECT_EQ(first, -2);
    ui.VerifyAllUsed();
    doc->CloseDatabase();
    zortest::ResetSettings();
}

}  // namespace
