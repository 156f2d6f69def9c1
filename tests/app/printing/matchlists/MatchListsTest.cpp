// The match and result lists of the game lists: headings, round titles, set
// columns and page breaks without a device (a recording canvas), then the
// printouts printed into PDF files from a tournament file: what each list
// contains, set scores and set counts, exchanged home and guest, the
// landscape turn for long names, and nothing printed without games.
// ZOR_KEEP_PRINTS=<folder> keeps the PDF files and a PNG of page 1.

#include "app/games/GameListFixture.h"

#include "games/CompChoiceRequest.h"
#include "games/GamePrinting.h"
#include "games/print/MatchListLayout.h"
#include "printing/PrintRequests.h"
#include "printing/PrinterTable.h"
#include "printing/PrintPreparation.h"
#include "games/print/ui/MatchesListPrint.h"

#include "document/ZorDoc.h"
#include "foundation/vocab/Kinds.h"
#include "canvas/RecordingCanvas.h"
#include "foundation/vocab/Kinds.h"
#include "support/PdfFiles.h"
#include "support/RawSql.h"
#include "support/ScriptedUiPort.h"
#include "support/TestEnv.h"
#include "support/TextLiteral.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

using zortest::PdfFacts;
using zortest::PdfText;
using zortest::ReadPdf;

using namespace matchlists;
using zortest::u;

// --- Without a device ------------------------------------------------------------

// Text is as wide as its letters times a tenth of the font, a line 40 high.
class MltCanvas : public zor::canvas::CRecordingCanvas
{
public:
    // The fixed measure makes positions predictable by hand: at 9 pt a letter is 9 units wide, at
    // 7 pt 7 units, so "3 : 1" with its five letters takes 45.
    MltCanvas() : CRecordingCanvas(0, 40) {}
    struct Drawn
    {
        int x, y;
        QString text;
        // In tenths of a point: 70 is 7 pt.
        int font;
        bool grey;
    };
    // Reduces the recorded shapes to the texts, in the order they were drawn. The place is the
    // text's first point; y grows more negative down the page.
    std::vector<Drawn> drawn() const
    {
        std::vector<Drawn> found;
        for (const zor::canvas::Recorded& r : Of(zor::canvas::Shape::Text))
            found.push_back({r.points[0].x(), r.points[0].y(), r.text, r.font.tenthsOfPoint, r.colour == kGrey});
        return found;
    }
    // Compares the whole text and gives the first match in drawing order. For a text drawn in
    // several rows, such as a club, that is the topmost one; the tests look through drawn()
    // themselves when they need another.
    std::optional<Drawn> Find(const QString& text) const
    {
        for (const Drawn& d : drawn())
            if (d.text == text)
                return d;
        return std::nullopt;
    }
};

// Each group is a sub-competition of its own: competition 2, group 1 gets 21. The numbers stay
// distinct as long as a competition has fewer than ten groups.
ListedGame MltGroupGame(long comp, int group, int round, long id = 0)
{
    ListedGame g;
    g.id = id;
    g.compID = comp;
    g.subCompID = comp * 10 + group;
    g.commonName = QStringLiteral("Wettbewerb %1").arg(comp);
    g.playMode = PLAY_MODE_GROUPS;
    g.groupNum = group;
    g.round = round;
    g.name1 = QStringLiteral("A");
    g.name2 = QStringLiteral("B");
    return g;
}

// Writes a heading as space before, height and text: "20+60:Runde 2:" leaves 20 free, takes 60 and
// prints "Runde 2:". One comparison of strings thus checks the texts, their order and their
// spacing.
QStringList MltTexts(const QList<Heading>& headings)
{
    QStringList texts;
    for (const Heading& h : headings)
        texts << QStringLiteral("%1+%2:%3").arg(QString::number(h.before), QString::number(h.advance), h.text);
    return texts;
}

TEST(MatchListHeadings, GroupPlayHeadsCompetitionGroupAndRound)
{
    // The tracker remembers the game before, so the calls build on each other and their order is
    // part of the test.
    CHeadingTracker t;
    ListedGame g = MltGroupGame(1, 1, 1);
    g.partCompetition = QStringLiteral("Platz 1-8");
    g.stageText = QStringLiteral("Vorrunde");
    EXPECT_EQ(MltTexts(t.Next(g)), (QStringList{QStringLiteral("0+80:Wettbewerb 1 (Vorrunde), Platz 1-8"),
                                                QStringLiteral("0+80:Gruppe 1:"), QStringLiteral("0+60:Runde 1:")}));
    EXPECT_TRUE(t.Next(g).isEmpty()) << "the same round needs no heading";
    // Where just the round changes, the round's heading comes alone, set off by 20 from the games
    // above it.
    g.round = 2;
    EXPECT_EQ(MltTexts(t.Next(g)), QStringList{QStringLiteral("20+60:Runde 2:")});
    // The round is still 2, yet its heading comes again, because a new group repeats what stands
    // below it. The missing stage and part texts of this game do not bring the competition's
    // heading back.
    ListedGame g2 = MltGroupGame(1, 2, 2);
    EXPECT_EQ(MltTexts(t.Next(g2)), (QStringList{QStringLiteral("20+80:Gruppe 2:"), QStringLiteral("0+60:Runde 2:")}));
    // A new competition is set off by 40, and group and round follow without a gap of their own,
    // so a change costs 40 + 80 + 80 + 60 in height.
    ListedGame other = MltGroupGame(2, 1, 1);
    EXPECT_EQ(MltTexts(t.Next(other)),
              (QStringList{QStringLiteral("40+80:Wettbewerb 2"), QStringLiteral("0+80:Gruppe 1:"),
                           QStringLiteral("0+60:Runde 1:")}));
    // Makes the tracker forget the last game; the same game that would have needed no heading now
    // gets all three.
    t.StartPage();
    EXPECT_EQ(t.Next(other).size(), 3) << "a new page repeats every heading";
}

// A field of 8 has three rounds, 8 to 4 to 2, so round 3 is the final and round 2 the semi-final.
// Round -1 is the game beside the final, for the place two below the field's first: 1 + 2 = 3 in
// the main field, 5 + 2 = 7 in the field that starts at place 5.
TEST(MatchListHeadings, RoundTitlesByPlaySystem)
{
    struct Case
    {
        const char* what;
        int playMode, round, particip, fieldSize, firstPlace, prevOffset;
        bool winnerNull;
        // In UTF-8; empty where the game gets no title. Group games are among these, as the
        // tracker writes their "Runde n:" itself.
        const char* title;
    };
    const Case cases[] = {
        {"KO final", PLAY_MODE_KO, 3, 8, 8, 1, 0, true, "Finale"},
        {"KO semi-final", PLAY_MODE_KO, 2, 8, 8, 1, 0, true, "Halbfinale"},
        {"KO game for third place", PLAY_MODE_KO, -1, 8, 8, 1, 0, true, "Spiel um Platz 3"},
        {"placement field: its last round", PLAY_MODE_KO, 2, 4, 4, 5, 0, true, "Spiel um Platz 5"},
        {"placement field: its negative round", PLAY_MODE_KO, -1, 4, 4, 5, 0, true, "Spiel um Platz 7"},
        {"placement of two between four", PLAY_MODE_KO, 1, 2, 4, 3, 0, true, ""},
        {"Swiss", PLAY_MODE_SWISS, 4, 16, 16, 1, 0, true, "Runde 4"},
        {"groups have no round title here", PLAY_MODE_GROUPS, 2, 4, 4, 1, 0, true, ""},
    };
    for (const Case& c : cases) {
        ListedGame g;
        g.playMode = c.playMode;
        g.round = c.round;
        g.participCnt = c.particip;
        g.fieldSize = c.fieldSize;
        g.firstPlace = c.firstPlace;
        g.prevOffset = c.prevOffset;
        g.winnerMatchNull = c.winnerNull;
        EXPECT_EQ(RoundTitle(g), QString::fromUtf8(c.title)) << c.what;
    }
}

// In the main field, whose first place is 1, the name "KO-System" is not printed and the round
// follows the competition directly. A field that starts at a later place needs its name, or its
// rounds could not be told from those of the main field.
TEST(MatchListHeadings, KoPlacementFieldsGetTheirNameAsHeading)
{
    CHeadingTracker t;
    ListedGame main;
    main.compID = 5;
    main.subCompID = 50;
    main.commonName = QStringLiteral("Jugend");
    main.subName = QStringLiteral("KO-System");
    // Four players need two rounds, so round 2 is the final here and round 1, used below for the
    // placement field, the semi-final.
    main.round = 2;
    main.participCnt = 4;
    main.fieldSize = 4;
    main.firstPlace = 1;
    EXPECT_EQ(MltTexts(t.Next(main)), (QStringList{QStringLiteral("0+80:Jugend"), QStringLiteral("0+60:Finale")}));
    // A copy with the same competition, so "Jugend" is not repeated; the new sub-competition alone
    // brings the heading.
    ListedGame place = main;
    place.subCompID = 51;
    place.subName = QStringLiteral("5.-8. Platz");
    place.firstPlace = 5;
    place.round = 1;
    EXPECT_EQ(MltTexts(t.Next(place)),
              (QStringList{QStringLiteral("0+80:5.-8. Platz"), QStringLiteral("0+60:Halbfinale")}));
}

// A match won with n sets has at most 2n - 1 of them: 3 gives 5 columns, 4 gives 7. The largest
// number in the list counts, whether it is the usual one or the one for later rounds, since all
// games share the same columns. Without any number, five columns are kept.
TEST(MatchListLayout, SetColumnsFollowTheLargestWinningSets)
{
    struct Case
    {
        const char* what;
        QList<QPair<int, int>> comps;  // WinSets, DevWinSetsCnt
        int columns;
    };
    const Case cases[] = {
        {"best of five", {{3, 0}}, 5},
        {"best of five and best of seven", {{3, 0}, {4, 0}}, 7},
        {"later rounds best of seven", {{3, 4}}, 7},
        {"no winning sets known", {{0, 0}}, 5},
        {"no games", {}, 5},
    };
    for (const Case& c : cases) {
        QList<ListedGame> games;
        for (const auto& comp : c.comps) {
            ListedGame g;
            g.winSets = comp.first;
            g.devWinSets = comp.second;
            games << g;
        }
        EXPECT_EQ(SetColumnsFor(games), c.columns) << c.what;
    }
    LineLayout team = LineLayout::For(ListKind::TeamResults);
    // Adds up to 1700: 120 in front, two sides of 700 with a gap of 40 each, and 100 for the
    // result. The plain match list needs 1040, two sides of 500 and one gap.
    EXPECT_EQ(team.LineWidth(), 120 + 2 * (40 + 700) + 100);
    EXPECT_EQ(LineLayout::For(ListKind::Games).LineWidth(), 40 + 2 * 500);
}

TEST(MatchListPages, AHeadingStaysWithItsFirstGame)
{
    // Heights: competition 80, group 80, round 60, line 50.
    QList<ListedGame> games;
    // Games 0 to 3 belong to competition 1, games 4 and 5 to competition 2, so the one change of
    // headings lies between index 3 and 4.
    for (int i = 0; i < 4; ++i)
        games << MltGroupGame(1, 1, 1, 10 + i);
    games << MltGroupGame(2, 1, 1, 20);
    games << MltGroupGame(2, 1, 1, 21);
    // Page 1: 220 of headings + 4 games = 420; competition 2 needs 40 + 220 + 50 more.
    const struct
    {
        const char* what;
        // The height a page has for headings and games. The first three limits sit on the edge:
        // 420 + 310 + 50 = 780 holds everything, 779 loses the last game, and 729 has no room for
        // the second competition's headings with one game below them.
        int limit;
        // Index of the first and the last game of each page, both included.
        QList<QPair<int, int>> pages;
    } cases[] = {
        {"everything fits", 420 + 310 + 50, {{0, 5}}},
        {"the second competition's heading and first game do not fit", 420 + 309, {{0, 3}, {4, 5}}},
        {"the last game does not fit", 420 + 310 + 49, {{0, 4}, {5, 5}}},
        {"a game that never fits stands alone", 10, {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}}},
        {"no room at all", 0, {}},
    };
    for (const auto& c : cases) {
        QList<QPair<int, int>> got;
        // A game higher than the page still gets a page to itself, so the breaking moves on by one
        // game each time and comes to an end; with a limit of 0 it gives no pages at all.
        for (const PageSpan& p : BreakPages(games, 50, c.limit))
            got << qMakePair(p.first, p.last);
        EXPECT_EQ(got, c.pages) << c.what;
    }
    EXPECT_TRUE(BreakPages({}, 50, 1000).isEmpty());
}

// Draws the second page of three games, so the first game must be missing while its competition,
// group and round are headed again.
TEST(MatchListPages, ADrawnPageRepeatsItsHeadingsAndGreysTakenOverResults)
{
    QList<ListedGame> games;
    for (int i = 0; i < 3; ++i) {
        ListedGame g = MltGroupGame(1, 1, 1, 10 + i);
        g.entry1 = QStringLiteral("Meier %1").arg(i);
        g.rest1 = QStringLiteral("(TTC Grün)");
        g.entry2 = QStringLiteral("Wolf %1").arg(i);
        g.hasResult = true;
        g.won = 3;
        // The number of lost sets is the game's index, which gives each game its own result text:
        // "3 : 1" is the second game, "3 : 2" the third.
        g.lost = i;
        g.sets = {{11, 5}, {11, 7}, {11, 9}};
        // The third game alone is taken over, so the page has one black and one grey row to
        // compare.
        g.takenOver = i == 2;
        games << g;
    }
    LineLayout l = LineLayout::For(ListKind::GameResults);
    l.setColumns = 5;
    MltCanvas canvas;
    // Page 2 begins with the second game: its headings are drawn again.
    DrawPage(canvas, l, 600, games, PageSpan{1, 2}, 100);
    ASSERT_TRUE(canvas.Find(QStringLiteral("Wettbewerb 1")));
    // The page's content starts at 100, the last argument above. Headings of 80, 80 and 60 follow,
    // which puts the first game at 100 + 220 = 320 down the page.
    EXPECT_EQ(canvas.Find(QStringLiteral("Wettbewerb 1"))->y, -100);
    EXPECT_EQ(canvas.Find(QStringLiteral("Gruppe 1:"))->y, -180);
    EXPECT_EQ(canvas.Find(QStringLiteral("Runde 1:"))->y, -260);
    ASSERT_TRUE(canvas.Find(QStringLiteral("Meier 1")));
    EXPECT_EQ(canvas.Find(QStringLiteral("Meier 1"))->y, -320);
    EXPECT_EQ(canvas.Find(QStringLiteral("Meier 2"))->y, -400) << "result lines are 80 high";
    EXPECT_FALSE(canvas.Find(QStringLiteral("Meier 0")));
    EXPECT_EQ(canvas.Find(QStringLiteral("(TTC Grün)"))->y, -360) << "the club 40 lower";
    EXPECT_EQ(canvas.Find(QStringLiteral("(TTC Grün)"))->font, 70);
    // The second side starts after the first column of 600 and the gap of 40.
    EXPECT_EQ(canvas.Find(QStringLiteral("Wolf 1"))->x, 640);
    EXPECT_FALSE(canvas.Find(QStringLiteral("Meier 1"))->grey);
    EXPECT_TRUE(canvas.Find(QStringLiteral("Meier 2"))->grey);
    EXPECT_TRUE(canvas.Find(QStringLiteral("3 : 2"))->grey);
    // Result centred at 2c + 2g + r/2 = 1330; the sets from 2c + 2g + r + s/2 = 1435 on.
    const std::optional<MltCanvas::Drawn> result = canvas.Find(QStringLiteral("3 : 1"));
    ASSERT_TRUE(result);
    // Half the text's width is added to its left edge to get the middle: 45 / 2 is cut to 22, so
    // the text starts at 1308.
    EXPECT_EQ(result->x + 5 * 9 / 2, 1330);
    // "11 : 7" is the second set of both games on the page; the row at -320 picks out the first of
    // them. Its middle lies one set column of 110 to the right of the first set's, at 1545, and
    // the counter makes sure that it was drawn once.
    int sets = 0;
    for (const auto& d : canvas.drawn())
        if (d.text == QStringLiteral("11 : 7") && d.y == -320) {
            EXPECT_EQ(d.x + 6 * 9 / 2, 1435 + 110);
            ++sets;
        }
    EXPECT_EQ(sets, 1);
}

// A side too wide for its column goes on more lines of its game (a pair's partner on a line of
// its own, the result list's clubs too); the line below moves down by them, and the pages count them.
TEST(MatchListPages, ASideTooWideForItsColumnGoesOnMoreLinesOfItsGame)
{
    // At 9 pt a letter is 9 units, at 7 pt 7; the column is 400.
    const QString a(20, QLatin1Char('a')), c(20, QLatin1Char('c')), x(30, QLatin1Char('x')), y(30, QLatin1Char('y'));
    // 20 + 6 + 20 + 3 letters are 49, at 9 units each 441: too wide for 400. Broken after the
    // slash, the parts take 225 and 207.
    const QString pair = a + QStringLiteral(", b / ") + c + QStringLiteral(", d");                    // 441
    // 65 letters at 7 units are 455, so the clubs need a second line as well, although their font
    // is smaller.
    const QString clubs = QStringLiteral("(") + x + QStringLiteral(" / ") + y + QStringLiteral(")");  // 455
    struct Case
    {
        const char* what;
        ListKind kind;
        QString entry, rest;
        // The lines the side is expected to be broken into, names and clubs apart.
        QStringList names, rests;
        // What the game grows by: 40 for each further line of names and 30 for each further line
        // of clubs, so a pair with two long clubs comes to 70.
        int extra;
    };
    const Case cases[] = {
        {"a short side",
         ListKind::Games,
         QStringLiteral("aa, b / cc, d"),
         {},
         {QStringLiteral("aa, b / cc, d")},
         {},
         0},
        {"a pair", ListKind::Games, pair, {}, {a + QStringLiteral(", b /"), c + QStringLiteral(", d")}, {}, 40},
        {"a pair with its clubs",
         ListKind::GameResults,
         pair,
         clubs,
         {a + QStringLiteral(", b /"), c + QStringLiteral(", d")},
         {QStringLiteral("(") + x + QStringLiteral(" /"), y + QStringLiteral(")")},
         70},
        {"clubs alone",
         ListKind::GameResults,
         QStringLiteral("aa"),
         clubs,
         {QStringLiteral("aa")},
         {QStringLiteral("(") + x + QStringLiteral(" /"), y + QStringLiteral(")")},
         30},
        {"a team match",
         ListKind::TeamResults,
         pair,
         {},
         {a + QStringLiteral(", b /"), c + QStringLiteral(", d")},
         {},
         40},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        ListedGame g = MltGroupGame(1, 1, 1, 1);
        // The text goes into both fields, so a case shows the same name whichever of the two its
        // kind of list prints.
        g.name1 = g.entry1 = k.entry;
        g.rest1 = k.rest;
        ListedGame next = MltGroupGame(1, 1, 1, 2);
        next.name1 = next.entry1 = QStringLiteral("Next");
        const QList<ListedGame> games{g, next};
        LineLayout l = LineLayout::For(k.kind);
        l.setColumns = 1;
        MltCanvas canvas;
        // The second game is short and must get 0: the list holds one height for each game, in the
        // games' order.
        EXPECT_EQ(ExtraHeights(canvas, l, 400, games), QList<int>({k.extra, 0}));
        // Room for both games' lines but not for the first's further lines: two pages.
        const int both = 220 + 2 * l.lineHeight;
        EXPECT_EQ(BreakPages(games, l.lineHeight, both, ExtraHeights(canvas, l, 400, games)).size(),
                  k.extra > 0 ? 2 : 1);
        DrawPage(canvas, l, 400, games, PageSpan{0, 1}, 0);
        const std::optional<MltCanvas::Drawn> first = canvas.Find(k.names.first());
        ASSERT_TRUE(first);
        for (int n = 0; n < k.names.size(); ++n) {
            const std::optional<MltCanvas::Drawn> line = canvas.Find(k.names.at(n));
            ASSERT_TRUE(line) << k.names.at(n).toStdString();
            EXPECT_EQ(line->x, 0);
            // Further names stand 40 lower each, at the same left edge.
            EXPECT_EQ(line->y, first->y - 40 * n);
        }
        // The clubs start below the last line of names and are 30 apart. For the pair with clubs
        // the names stand at -220 and -260, the clubs at -300 and -330.
        for (int n = 0; n < k.rests.size(); ++n) {
            const std::optional<MltCanvas::Drawn> line = canvas.Find(k.rests.at(n));
            ASSERT_TRUE(line) << k.rests.at(n).toStdString();
            EXPECT_EQ(line->y, first->y - 40 * int(k.names.size()) - 30 * n) << "below the names' last line";
            EXPECT_EQ(line->font, 70);
        }
        const std::optional<MltCanvas::Drawn> below = canvas.Find(QStringLiteral("Next"));
        ASSERT_TRUE(below);
        // The next game moves down by the same extra height that the page breaks count. If drawing
        // and counting differed, rows would overlap or run over the page's end.
        EXPECT_EQ(first->y - below->y, l.lineHeight + k.extra);
    }
}

// --- Printouts from a tournament file -------------------------------------------------

class MatchListPdf : public ::testing::Test
{
protected:
    void SetUp() override { zortest::ResetSettings(); }
    // The database is closed before the document goes. The document may be missing, when a test
    // stopped before it was made.
    void TearDown() override
    {
        ui.VerifyAllUsed();
        if (doc)
            doc->CloseDatabase();
        doc.reset();
        zortest::ResetSettings();
    }
    void open(int kind, const QString& extraSql = QString())
    {
        // The extra SQL is run on the finished file before the document opens it, so the document
        // finds the added rows like any others.
        path = gamelisttest::MakeGamesFile(QStringLiteral("Spiellisten.zorx"), kind);
        if (!extraSql.isEmpty())
            zortest::ExecRaw(path, extraSql);
        doc = std::make_unique<CZorDoc>();
        // The unique_ptr owns the document, so it must not delete itself when it is closed.
        doc->m_bAutoDelete = false;
        ASSERT_TRUE(doc->OnOpenDocument(path));
    }
    // Prints the list of the competitions into name; pages printed.
    int print(CMatchesListParPrint& printout, const QStringList& comps, const QString& name)
    {
        QList<QPair<QString, long>> chosen;
        // The printouts take their competitions as pairs of name and number; the number is 0 for
        // each one here, and the names make the choice.
        for (const QString& c : comps)
            chosen << qMakePair(c, 0L);
        printout.SetCompetitions(chosen);
        const QString keep = qEnvironmentVariable("ZOR_KEEP_PRINTS");
        const QString dir = keep.isEmpty() ? zortest::TempRoot() + QStringLiteral("/matchlists") : keep;
        QDir().mkpath(dir);
        file = QDir(dir).filePath(name);
        // A file left from an earlier run would look like a print of this one, above all in the
        // test that expects nothing to be printed.
        QFile::remove(file);
        // Declared outside the block, whose end destroys the printer and so completes the PDF
        // before it is turned into a picture or read.
        int pages = 0;
        {
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setResolution(300);
            printer.setOutputFileName(file);
            PrinterParam a4;
            a4.paperSize = DMPAPER_A4;
            a4.orientation = DMORIENT_AUTO;
            a4.paperWidth = 2100;
            a4.paperLength = 2970;
            pages = listprint::PrintListTo(printout, printer, a4);
        }
        // Skipped when nothing was printed and there is no file. The picture's name is the PDF's
        // without its last four letters, ".pdf".
        if (!keep.isEmpty() && QFile::exists(file))
            QProcess::execute(QStringLiteral("pdftoppm"),
                              {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("70"), QStringLiteral("-f"),
                               QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), file, file.chopped(4)});
        return pages;
    }
    zortest::ScriptedUiPort ui;
    QString path;
    QString file;
    std::unique_ptr<CZorDoc> doc;
};

TEST_F(MatchListPdf, TheMatchListShowsEveryGameUnderItsHeadings)
{
    open(TOURNEY_KIND_INDIVIDUAL);
    CMatchesListPrint printout(doc.get());
    // The second name is written in small letters on purpose: a chosen competition is found
    // whatever its case.
    ASSERT_EQ(print(printout, {u("Herren Einzel"), u("damen einzel")}, QStringLiteral("matchlist.pdf")), 1);
    const QString text = PdfText(file, 0, true);
    // Herren Einzel (groups): 1001, 1004, 1007 in group 1, 1002 in group 2; round 0 (1011) first.
    for (const char* expected :
         {"Herren Einzel, Platz 1-8", "Gruppe 1:", "Runde 1:", "Runde 2:", "Gruppe 2:", "Damen Einzel",
          "Meier, Jan (TTC Grün)", "Koch, Max (TSV Rot)", "Vereinsmeisterschaften"})
        EXPECT_TRUE(text.contains(u(expected))) << expected << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(u("Kids"))) << "a competition not chosen";
    // Damen Einzel: 1003, 1009, 1006, 1010 (the copy for the federation, 1012, is left out).
    EXPECT_EQ(text.count(u("Lang, Eva")), 4);
    // Chosen in the other order, so the print follows the names and not the choice.
    EXPECT_LT(text.indexOf(u("Damen Einzel")), text.indexOf(u("Herren Einzel"))) << "sorted by name";
    EXPECT_LT(text.indexOf(u("Gruppe 1:")), text.indexOf(u("Gruppe 2:")));
    EXPECT_EQ(printout.GetOrientation(), DMORIENT_PORTRAIT);
}

// The match list has no filter of its own: a knock-out game whose players are both still open
// prints as " - " under its round, like every game of a listed competition.
TEST_F(MatchListPdf, GamesWithNeitherSideKnownKeepTheirRow)
{
    // RefID1 and RefID2 are not among the columns, so the new game has no player on either side.
    open(TOURNEY_KIND_INDIVIDUAL, QStringLiteral("INSERT INTO Games (ID, SubCompID, Round, MatchNum, OnlyForTourney, "
                                                 "OnlyForClickTT, ExchangeTeamAB, ResultTakenOver, Printed) VALUES "
                                                 "(1013, 202, 3, 1, 0, 0, 0, 0, 0);"));
    // The games are loaded directly first, which shows that the row is in the list before the
    // print is searched for it: the four known games of Damen Einzel and the new one.
    QList<long> ids;
    for (const matchlists::ListedGame& g :
         matchlists::LoadListedGames(doc.get(), matchlists::ListKind::Games, {u("Damen Einzel")}))
        ids << g.id;
    EXPECT_TRUE(ids.contains(1013L)) << "neither side known";
    EXPECT_TRUE(ids.contains(1010L)) << "one side known";
    EXPECT_EQ(ids.size(), 5);
    CMatchesListPrint printout(doc.get());
    ASSERT_EQ(print(printout, {u("Damen Einzel")}, QStringLiteral("matchlist-open-games.pdf")), 1);
    int dashes = 0;
    // With both sides empty, the dash between them is all that remains of the row once it is
    // trimmed. Game 1010 has one name and is not counted.
    for (const QString& line : PdfText(file, 0, true).split(QLatin1Char('\n')))
        dashes += line.trimmed() == QStringLiteral("-") ? 1 : 0;
    EXPECT_EQ(dashes, 1) << "the open game's row";
}

TEST_F(MatchListPdf, TheResultListHoldsFinishedGamesWithTheirSets)
{
    open(TOURNEY_KIND_INDIVIDUAL);
    CGameResultsPrint printout(doc.get());
    ASSERT_EQ(print(printout, {u("Herren Einzel"), u("Damen Einzel"), u("Kids' Cup (Endrunde)")},
                    QStringLiteral("results.pdf")),
              1);
    // Best of five: five set columns, also where no game has more than three sets recorded.
    EXPECT_EQ(printout.Layout().setColumns, 5);
    const QString text = PdfText(file, 0, true);
    QString packed = text;
    // The columns are set apart by spaces of varying number in the text, so the search runs on the
    // text without them. "11:911:1311:4" is therefore the three sets 11:9, 11:13 and 11:4 in a
    // row, and "3:211:25:1111:9" the result 3:2 followed by 11:2, 5:11 and 11:9.
    packed.remove(QLatin1Char(' '));
    // Finished: 1007 (3:1 with three sets), 1009 (3:2), 1008 (3:0 without sets), 1011 (round 0).
    for (const char* expected :
         {"Schulz,Tom", "(TTCGrün)", "3:1", "11:911:1311:4", "3:211:25:1111:9", "Hahn,Lea", "3:0"})
        EXPECT_TRUE(packed.contains(u(expected))) << expected << "\n" << text.toStdString();
    EXPECT_FALSE(packed.contains(u("9:11"))) << "1006 is still at its table";
    EXPECT_FALSE(text.contains(u("Berg, Ida"))) << "only finished games: Berg plays 1003 and 1006";
    EXPECT_FALSE(text.contains(u("Meier, Jan (TTC"))) << "names and clubs on two lines";
}

TEST_F(MatchListPdf, TeamResultsShowTheSetCountAndExchangedSides)
{
    // Match 2002 is stored as 4 : 9 with 17 : 28 sets from the side of team 401. Its exchange
    // mark, -1 for true, must turn round the teams, the result and the sets together. Match 2003
    // has no result yet.
    open(TOURNEY_KIND_TEAM,
         QStringLiteral(
             "INSERT INTO CompTeams (ID, Name) VALUES (401, 'TTC Grün (Herren I)'), (402, 'SV Blau (Herren II)');"
             "INSERT INTO TeamMatches (ID, SubCompID, Round, MatchNum, RefID1, RefID2, ResultWon, ResultLost, SetsWon, "
             "SetsLost, OnlyForClickTT, ExchangeTeamAB, ResultTakenOver) VALUES "
             "(2001, 200, 1, 1, 401, 402, 9, 5, 29, 20, 0, 0, 0),"
             "(2002, 200, 2, 1, 401, 402, 4, 9, 17, 28, 0, -1, 0),"
             "(2003, 200, 3, 1, 401, 402, NULL, NULL, NULL, NULL, 0, 0, 0);"));
    CTeamResultsPrint printout(doc.get());
    ASSERT_EQ(print(printout, {u("Herren Einzel")}, QStringLiteral("team-results.pdf")), 1);
    const QString text = PdfText(file, 0, true);
    const QStringList lines = text.split(QLatin1Char('\n'));
    // Gives the first line with this text, its runs of spaces reduced to one so that the columns'
    // distances do not matter. Without a match it gives an empty string, which fails the
    // comparison.
    auto lineWith = [&lines](const QString& what) {
        for (const QString& l : lines)
            if (l.contains(what))
                return l.simplified();
        return QString();
    };
    EXPECT_EQ(lineWith(u("9 : 5")), u("TTC Grün (Herren I) - SV Blau (Herren II) 9 : 5 (29:20)"));
    EXPECT_EQ(lineWith(u("9 : 4")), u("SV Blau (Herren II) - TTC Grün (Herren I) 9 : 4 (28:17)"))
        << "home and guest exchanged";
    // The heading would show that the open match was counted as listed, even if its row were left
    // blank.
    EXPECT_FALSE(text.contains(u("Runde 3:"))) << "the open match is no result";
}

TEST_F(MatchListPdf, LongNamesWidenTheColumnsAndTurnThePage)
{
    // Thirty of the widest letter, without a space at which the name could be broken.
    const QString longName = QString(30, QLatin1Char('W'));
    open(TOURNEY_KIND_INDIVIDUAL,
         QStringLiteral("UPDATE CompPlayers SET Name = '%1 (TTC Grün)' WHERE ID = 305;").arg(longName));
    CMatchesListPrint printout(doc.get());
    ASSERT_EQ(print(printout, {u("Damen Einzel")}, QStringLiteral("matchlist-long.pdf")), 1);
    // The plain layout gives each side 500 and so needs 1040 in all. Two sides of more than 900
    // with the gap of 40 come to more than 1840, which turns the page.
    EXPECT_GT(printout.Layout().participantWidth, 900);
    EXPECT_EQ(printout.GetOrientation(), DMORIENT_LANDSCAPE);
    EXPECT_TRUE(ReadPdf(file).landscape);
    EXPECT_TRUE(PdfText(file, 0, true).contains(longName)) << "the widest name fits its column";
}

TEST_F(MatchListPdf, ManyGamesBreakIntoPagesThatOpenWithHeadings)
{
    // 60 more games in group 2 of Herren Einzel, two rounds.
    QStringList rows;
    // The first thirty games are in round 1, the others in round 2 (1 + i / 30 in whole numbers),
    // with IDs from 3000 and match numbers from 10.
    for (int i = 0; i < 60; ++i)
        rows << QStringLiteral("(%1, 201, %2, %3, 301, 302, 0, 0)")
                    .arg(QString::number(3000 + i), QString::number(1 + i / 30), QString::number(10 + i));
    open(TOURNEY_KIND_INDIVIDUAL,
         QStringLiteral("INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2, OnlyForClickTT, "
                        "ExchangeTeamAB) VALUES ") +
             rows.join(QLatin1Char(',')) + QLatin1Char(';'));
    CMatchesListPrint printout(doc.get());
    const int pages = print(printout, {u("Herren Einzel")}, QStringLiteral("matchlist-pages.pdf"));
    // With a single page there would be no break to look at, so the test stops here.
    ASSERT_GE(pages, 2);
    EXPECT_EQ(ReadPdf(file).pages, pages);
    for (int page = 1; page <= pages; ++page) {
        const QString text = PdfText(file, page, true);
        // Empty lines are dropped, so the line after a heading's index is the next one printed.
        const QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // Date and name, then the competition heading of the page.
        int heading = -1;
        for (int i = 0; i < lines.size(); ++i)
            if (lines[i].contains(u("Herren Einzel, Platz 1-8"))) {
                heading = i;
                break;
            }
        // Stops the test before the index -1 of a missing heading is used below.
        ASSERT_GE(heading, 0) << "page " << page;
        EXPECT_TRUE(lines[heading + 1].contains(u("Gruppe"))) << "page " << page;
        EXPECT_TRUE(text.contains(u("Seite %1").arg(page)));
    }
    // No page ends with a heading: the last text line before the footer is a game.
    const QStringList first = PdfText(file, 1, true).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    int footer = 0;
    while (footer < first.size() && !first[footer].contains(u("Seite 1")))
        ++footer;
    ASSERT_GE(footer, 1);
    // A game's row has " - " between its sides. The headings do not have it: in "Platz 1-8" the
    // dash stands without spaces.
    EXPECT_TRUE(first[footer - 1].contains(u(" - "))) << first[footer - 1].toStdString();
}

TEST_F(MatchListPdf, NothingChosenOrNothingListedPrintsNothing)
{
    open(TOURNEY_KIND_INDIVIDUAL);
    // A competition without finished games, and no competition at all.
    const struct
    {
        const char* what;
        QStringList comps;
    } cases[] = {
        {"a chosen competition without results", {u("Kids' Cup (Vorrunde)")}},
        {"nothing chosen", {}},
    };
    for (const auto& c : cases) {
        CGameResultsPrint printout(doc.get());
        EXPECT_EQ(print(printout, c.comps, QStringLiteral("nothing.pdf")), 0) << c.what;
        EXPECT_TRUE(printout.Pages().isEmpty()) << c.what;
        // Either there is no file or the file has no pages; both count as nothing printed.
        EXPECT_FALSE(QFile::exists(file) && ReadPdf(file).pages > 0) << c.what;
    }
    // The factory prints nothing when the chooser confirms an empty choice.
    ui.AnswerDialog<CompetitionChoiceRequest>(IDOK, [](CompetitionChoiceRequest& r) { r.SetChosen({}); });
    gameprint::PrintJob job;
    job.kind = gameprint::KindResultList;
    job.tourneyKind = TOURNEY_KIND_INDIVIDUAL;
    EXPECT_FALSE(gameprint::CreatePrintObject(doc.get(), job));
}

// The page set-up of the game lists goes to the chosen function's settings.
TEST(MatchListSetup, ThePageSetupStoresTheChosenFunctionsSettings)
{
    // This test has no fixture, so it resets the settings itself, here and at its end, to keep its
    // page set-up from reaching other tests.
    zortest::ResetSettings();
    zortest::ScriptedUiPort ui;
    // Stands in for the program's printers and notes which function's settings are asked for.
    class Host : public zor::printing::IPrintJobHost
    {
    public:
        std::optional<zor::printing::PrinterSettings> PrinterForFunction(const QString& key) override
        {
            keys << key;
            zor::printing::PrinterSettings s;
            s.printer = QStringLiteral("PDF");
            s.paperSize = DMPAPER_A4;
            return s;
        }
        // The page set-up needs no page count here, so 0 will do.
        int CountPages(const zor::printing::PrinterSettings&, bool) override { return 0; }
        QStringList keys;
    } host;
    // The answers are taken in the order of the dialogs: first the function, then its page set-up.
    // The selection counts from 0, so 2 is the last of the three functions, the one with the key
    // "PrintMatchResults".
    ui.AnswerDialog<zor::printing::PrintFuncSelectRequest>(IDOK, [](zor::printing::PrintFuncSelectRequest& r) {
        EXPECT_EQ(r.functions.size(), 3);
        r.selected = 2;
    });
    ui.AnswerDialog<zor::printing::PageSetupRequest>(IDOK,
                                                     [](zor::printing::PageSetupRequest& r) { r.orientation = 2; });
    EXPECT_TRUE(gameprint::RunPageSetup(false, host));
    // Exactly one key: the settings of the two functions not chosen are not even asked for.
    EXPECT_EQ(host.keys, QStringList{QStringLiteral("PrintMatchResults")});
    ui.VerifyAllUsed();

    // No page set-up answer is prepared this time, because cancelling the choice of function must
    // end the command before that dialog opens.
    ui.AnswerDialog<zor::printing::PrintFuncSelectRequest>(IDCANCEL);
    EXPECT_FALSE(gameprint::RunPageSetup(true, host));
    EXPECT_EQ(gameprint::PrintCommands(true).front(), zor::printing::cmd::PrintMatchSheet);
    ui.VerifyAllUsed();
    zortest::ResetSettings();
}

}  // namespace
