// Referee papers: how many papers fit a page, the texts a paper derives
// from the games query, the papers printed into PDF files (sides, clubs,
// competition, round, table, set rows; the extended format; blank papers),
// and the game lists' printing: printed marks after a print or a PDF, none
// after a preview or a cancelled print dialog, the paper of a called game
// with "PrintWhenCalled", and the commands that mark games (not) printed.
// ZOR_KEEP_PRINTS=<folder> keeps the PDF files and a PNG of their page 1.

#include "app/games/GameListFixture.h"
#include "ResourceIds.h"
#include "app/tournament/TourneyFixture.h"

#include "games/GameListCommandIds.h"
#include "games/GamePrinting.h"
#include "games/ui/MatchesView.h"
#include "printing/PageFrame.h"
#include "printing/PrintRequests.h"
#include "games/print/RefereePaper.h"
#include "printing/ui/PrinterParamList.h"
#include "games/print/ui/RefereePaperPrint.h"
#include "printing/ui/ViewPrinting.h"
#include "printing/ui/ZorPrintPreview.h"
#include "kit/ListViewTypes.h"
#include "kit/ShellCommandIds.h"
#include "shell/ui/MainFrame.h"
#include "shell/ui/ZorApp.h"

#include "document/ZorDoc.h"
#include "foundation/appbase/ZorLibApp.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"
#include "foundation/util/Registry.h"
#include "canvas/RecordingCanvas.h"
#include "support/PdfFiles.h"
#include "support/RawSql.h"
#include "support/ProgramFixture.h"
#include "support/ScriptedUiPort.h"
#include "support/TestEnv.h"
#include "support/TextLiteral.h"
#include "ui/CommandRouter.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTimer>

#include <optional>

#include <gtest/gtest.h>

namespace {

using zortest::KeepPicture;
using zortest::PdfFacts;
using zortest::PdfPrinter;
using zortest::PdfText;
using zortest::ReadPdf;

namespace zp = zor::printing;
using namespace refpaper;

using zortest::u;

// --- Papers per page ------------------------------------------------------------------

TEST(RefereePaperLayout, PapersPerPageByAreaAndFormat)
{
    // Sizes are tenths of a millimetre. A standard paper is 960 by 900, an extended one 1350 high,
    // with 20 between neighbours: two columns end at 2 * 960 + 20 = 1940, three rows at 3 * 900 +
    // 2 * 20 = 2740.
    const struct
    {
        const char* what;
        int w, h;
        bool extended;
        int columns, rows, right, bottom;
    } cases[] = {
        {"A4 upright, standard", 2000, 2870, false, 2, 3, 1940, 2740},
        {"A4 upright, extended", 2000, 2870, true, 2, 2, 1940, 2720},
        {"A4 across, standard", 2870, 2000, false, 2, 2, 1940, 1820},
        {"A4 across, extended", 2870, 2000, true, 2, 1, 1940, 1350},
        {"a paper sticking out by less than 5 mm", 930, 880, false, 1, 1, 960, 900},
        {"a paper sticking out by 6 mm", 900, 2000, false, 0, 0, 0, 0},
        {"exactly one paper wide is not enough to go on", 960, 900, false, 1, 1, 960, 900},
    };
    // A paper may stick out by less than 50. Across, a third column would end at 2920, exactly 50
    // beyond 2870, and is therefore left out. If not even one column fits, all four values are 0,
    // although the height would hold rows.
    for (const auto& c : cases) {
        const Grid g = LayOut(c.w, c.h, c.extended);
        EXPECT_EQ(g.columns, c.columns) << c.what;
        EXPECT_EQ(g.rows, c.rows) << c.what;
        EXPECT_EQ(g.right, c.right) << c.what;
        EXPECT_EQ(g.bottom, c.bottom) << c.what;
    }
    // The orientation choice: landscape only when it holds strictly more.
    EXPECT_EQ(CountPapers(2000, 2870, false), 6);
    // Counting for the orientation is stricter than laying out: a width of exactly 960 counts as
    // no paper here, while LayOut still places one.
    EXPECT_EQ(CountPapers(2870, 2000, false), 4);
    EXPECT_EQ(CountPapers(2000, 2870, true), 4);
    EXPECT_EQ(CountPapers(960, 2870, false), 0) << "a paper must fit inside the width to count";
}

TEST(RefereePaperLayout, PagesForGamesAndBlankSheets)
{
    // Six papers to a sheet, so the pages are the games divided by six and rounded up: 7 games
    // need 2 pages, 13 need 3.
    const Grid six = LayOut(2000, 2870, false);
    const struct
    {
        int mode, games, pages;
    } cases[] = {
        {UnprintedCallable, 1, 1},
        {UnprintedCallable, 6, 1},
        {UnprintedCallable, 7, 2},
        {SelectedCurrent, 13, 3},
        {Blank, 0, 1},
        {SelectedCallable, 0, 0},
    };
    // Blank sheets have no games and still give one page. In the modes that print games, an empty
    // list gives none.
    for (const auto& c : cases)
        EXPECT_EQ(PageCount(six, c.mode, c.games), c.pages) << c.mode << "/" << c.games;
    // A grid without papers has to be caught before anything is divided by the papers per page,
    // and that holds for blank sheets too.
    EXPECT_EQ(PageCount(LayOut(500, 500, false), Blank, 0), 0) << "no paper fits";
}

// --- Texts of a paper -------------------------------------------------------------------

TEST(RefereePaperTexts, ClubsComeFromTheSideText)
{
    // The clubs are taken from the bracket that closes the text. A slash between the names lies
    // outside it and separates nothing, and an inner bracket such as "(Nord)" stays part of the
    // club.
    const struct
    {
        const char* side;
        const char* first;
        const char* second;
    } cases[] = {
        {"Meier, Jan (TTC Grün)", "TTC Grün", "TTC Grün"},
        {"Lang, Eva / Berg, Ida (TTC Grün / SV Blau)", "TTC Grün", "SV Blau"},
        {"Wolf, Ben", "", ""},
        {"Kurz, Ole (TTC (Nord) / SV Blau)", "TTC (Nord)", "SV Blau"},
    };
    for (const auto& c : cases) {
        // A single club is returned for both players, so a paper can always show one club per
        // player. Without a bracket both come back empty.
        const auto [first, second] = SplitClubs(u(c.side));
        EXPECT_EQ(first, u(c.first)) << c.side;
        EXPECT_EQ(second, u(c.second)) << c.side;
    }
}

TEST(RefereePaperTexts, StageAndRoundLines)
{
    // A group's name stands alone when there is no place range. With one, both are shortened to
    // fit a line, and the last two arguments can reduce the text to the range alone. A knockout
    // stage returns the given text unchanged.
    EXPECT_EQ(StageText(PLAY_MODE_GROUPS, u("Gruppe 2"), QString(), 2, 2), u("Gruppe 2"));
    EXPECT_EQ(StageText(PLAY_MODE_GROUPS, u("Gruppe 2"), u("Platz 1-8"), 2, 2), u("Pl. 1-8, Gr.2"));
    EXPECT_EQ(StageText(PLAY_MODE_GROUPS, u("Gruppe 1"), u("Platz 1-8"), 1, 1), u("Platz 1-8"));
    EXPECT_EQ(StageText(PLAY_MODE_KO, u("1"), u("Platz 1-8"), 2, 1), u("1"));

    // The game number is appended only if there is one: an empty optional leaves "Runde 4" by
    // itself.
    EXPECT_EQ(RoundText(PLAY_MODE_GROUPS, 2, 4, 1, 0, 3), u("Runde 2, Spiel 3"));
    EXPECT_EQ(RoundText(PLAY_MODE_SWISS, 4, 16, 1, 0, std::nullopt), u("Runde 4"));
    // The final of a bracket of 8 names itself: no game number.
    EXPECT_FALSE(RoundText(PLAY_MODE_KO, 3, 8, 1, 0, 1).contains(u("Spiel")));
    // Round 1 of a bracket of 8 has four games, so here the number is needed to tell them apart.
    EXPECT_TRUE(RoundText(PLAY_MODE_KO, 1, 8, 1, 0, 2).endsWith(u(", Spiel 2")));
}

// A letter a tenth of the font's tenths of a point wide; the fonts tried, in order.
class FixedCanvas : public zor::canvas::CRecordingCanvas
{
public:
    FixedCanvas() : CRecordingCanvas(0, 40) {}
    // The fonts set on the canvas since the last Clear, as size and boldness. The last entry is
    // the font in which the text was finally kept.
    QList<QPair<int, bool>> fonts() const
    {
        QList<QPair<int, bool>> tried;
        for (const zor::canvas::Font& f : Fonts())
            tried << qMakePair(f.tenthsOfPoint, f.weight >= zor::canvas::kBold);
        return tried;
    }
};

TEST(RefereePaperTexts, ShortenedNamesKeepTheStartNumber)
{
    FixedCanvas canvas;
    const QString name = u("Mustermann-Lüdenscheid, Maximilian (12)");
    // Only the part before the bracket is cut, so the start number that identifies the player
    // survives in full.
    const QString fitted = FitNameKeepSuffix(canvas, name, 200);
    EXPECT_TRUE(fitted.endsWith(u(" (12)"))) << fitted.toStdString();
    EXPECT_LE(canvas.TextWidth(fitted), 200);
    // A text that already fits comes back unchanged, without dots.
    EXPECT_EQ(FitNameKeepSuffix(canvas, u("Wolf, Ben (3)"), 200), u("Wolf, Ben (3)"));

    // The fonts are tried from large to small; the first that needs no cut stays.
    const QString shortName = u("Wolf, Ben (3)");  // 13 letters
    // Clears the fonts recorded so far, so that the list holds nothing but those tried by the next
    // call.
    canvas.Clear();
    // 13 letters are 143 wide at 11 pt and 130 at 10 pt, both over 120. At 9 pt they are 117 and
    // fit, so the regular 8 pt font is not tried.
    EXPECT_EQ(FitWithFonts(canvas, shortName, 120, {{110, true}, {100, true}, {90, true}, {80, false}}), shortName);
    EXPECT_EQ(canvas.fonts().last(), qMakePair(90, true));
    canvas.Clear();
    // 39 letters still need 312 at 8 pt, so every font fails and the text is cut in the last one.
    const QString cut = FitWithFonts(canvas, name, 120, {{110, true}, {80, false}});
    EXPECT_EQ(canvas.fonts().last(), qMakePair(80, false)) << "the last font carries the cut text";
    EXPECT_TRUE(cut.endsWith(u(" (12)")));
}

// Both sides of a paper in one size and weight, whatever either's name needs: the side that needs a
// smaller font sets the other's too.
struct SidesCase
{
    // Becomes part of the test's name, for which GoogleTest accepts only letters, digits and
    // underscores, each name once.
    const char* name;
    Side a, b;
};

// The club is the same in all cases, since only the length of the names is meant to decide the
// font.
Side Single(const char* name)
{
    Side s;
    s.name = u(name);
    s.club = u("TTC Neustadt");
    return s;
}

// A single side extended by a partner with a club of his own. The flag has to be set as well,
// because it is what makes the side a pair.
Side Pair(const char* name, const char* partner)
{
    Side s = Single(name);
    s.pair = true;
    s.partner = u(partner);
    s.partnerClub = u("SV Altdorf");
    return s;
}

// A letter is as wide as the font's tenths of a point are tenths (11 at 11 pt): 37 letters fit the
// name's column at 11 pt, 40 at 10 pt, 51 at 8 pt.
const SidesCase kSides[] = {
    // 40 letters without a break: 10 pt on the one side, 11 pt would do on the other.
    {"OneWordOneSizeSmaller", Single("Aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"), Single("Wolf, Ben (3)")},
    {"OneWordOnTheSecondSide", Single("Wolf, Ben (3)"), Single("Aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa")},
    // A last name too long for the column at 8 pt bold: cut at the last font, 8 pt regular.
    {"ALastNameCutAtTheLastFont",
     Single("Löwenstein-Wertheim-Freudenberg-Hohenlohe-Schillingsfürst-Langenburg, Maximilian (12)"),
     Single("Schmidt-Hoffmann-Leutheusser, Magdalena (6)")},
    // Pairs: a name of 43 letters needs 9 pt.
    {"PairsOneNameLonger", Pair("Wolf, Ben", "Löwenstein-Wertheim-Freudenberg, Konstantin"),
     Pair("Hahn, Lea", "Kurz, Ole")},
};

// Carries no state; it only gives the parameterised test its type of case.
class RefereePaperSides : public ::testing::TestWithParam<SidesCase>
{};

TEST_P(RefereePaperSides, BothSidesOfAPaperInOneSizeAndWeight)
{
    const SidesCase& c = GetParam();
    // Starts from a blank paper with five set rows to have every other field filled, and then
    // turns it into the paper of a game by clearing the flag and setting both sides.
    Paper paper = BlankPaper(u("Kreismeisterschaften"), 5);
    paper.blank = false;
    paper.a = c.a;
    paper.b = c.b;
    FixedCanvas canvas;
    DrawPaper(canvas, 0, 0, paper, false);
    // All names of the paper, one to a line. The line breaks keep a drawn text from matching
    // across the end of one name and the start of the next; clubs are left out, as they may use
    // another font.
    QString parts;
    for (const Side* side : {&c.a, &c.b})
        parts += side->name + u'\n' + side->partner + u'\n';
    // A set, so that equal fonts fall together: exactly one entry means one size and one weight
    // for all names.
    QSet<QPair<int, int>> fonts;
    int named = 0;
    for (const zor::canvas::Recorded& r : canvas.All()) {
        const QString text = r.text.trimmed();
        // A name's line, whole or shortened (the start of one of the names).
        const QString kept = text.endsWith(u("...")) ? text.chopped(3) : text;
        // Texts of fewer than three characters, such as set numbers, could occur inside a name by
        // chance and are passed over.
        if (r.shape != zor::canvas::Shape::Text || kept.size() < 3 || !parts.contains(kept))
            continue;
        fonts << qMakePair(r.font.tenthsOfPoint, r.font.weight);
        ++named;
    }
    // Without this count the test would also pass if the names were not recognised at all. It is a
    // minimum, because a name may be spread over several lines.
    EXPECT_GE(named, c.a.pair ? 4 : 2);
    EXPECT_EQ(fonts.size(), 1) << "the names in more than one size or weight";
}

INSTANTIATE_TEST_SUITE_P(Papers, RefereePaperSides, ::testing::ValuesIn(kSides),
                         [](const ::testing::TestParamInfo<SidesCase>& info) { return std::string(info.param.name); });

// --- Papers in PDF files ----------------------------------------------------------------

// How many lines of the text are exactly line.
int LinesEqual(const QString& text, const QString& line)
{
    int n = 0;
    // Compares whole lines without their surrounding blanks, so a table number 7 is not found
    // inside "17" or "Runde 7".
    for (const QString& l : text.split(QLatin1Char('\n')))
        n += l.trimmed() == line ? 1 : 0;
    return n;
}

// Supplies this file's subfolder to the shared helper of the same name. The call needs its
// namespace, as the helper would otherwise be hidden by this function.
QString PrintFolder()
{
    return zortest::PrintFolder(QStringLiteral("refpapers"));
}

// The upright sheet in tenths of a millimetre. Unless a test asks for an orientation, the printout
// picks the one that holds more papers.
PrinterParam A4(short orientation = DMORIENT_AUTO)
{
    PrinterParam p;
    p.paperSize = DMPAPER_A4;
    p.orientation = orientation;
    p.paperWidth = 2100;
    p.paperLength = 2970;
    return p;
}

// The game-list fixture's games, with persons behind two entries, a start
// number, and a doubles pair in the bracket game 1003.
QString PersonsSql()
{
    // Only person 401 has a start number, so only this player's name gets one in brackets. Entries
    // 305 and 306 point to two persons each and name both clubs, which makes game 1003 a doubles
    // game. Tables without a MatchID have no game on them.
    return QStringLiteral(
        "INSERT INTO Persons (ID, Name, PreName, StartNum) VALUES "
        "(401, 'Meier', 'Jan', 17), (402, 'Schulz', 'Tom', NULL), (405, 'Lang', 'Eva', NULL),"
        "(406, 'Berg', 'Ida', NULL), (407, 'Kurz', 'Ole', NULL), (408, 'Hahn', 'Lea', NULL);"
        "UPDATE CompPlayers SET PartID1 = 401 WHERE ID = 301;"
        "UPDATE CompPlayers SET PartID1 = 402 WHERE ID = 302;"
        "UPDATE CompPlayers SET PartID1 = 405, PartID2 = 406, "
        "Name = 'Lang, Eva / Berg, Ida (TTC Grün / SV Blau)' WHERE ID = 305;"
        "UPDATE CompPlayers SET PartID1 = 407, PartID2 = 408, "
        "Name = 'Kurz, Ole / Hahn, Lea (TTC Grün / SV Blau)' WHERE ID = 306;"
        "INSERT INTO Tables (TableNum, MatchID, Blocked, Disabled) VALUES (1, 1005, 0, 0), (2, NULL, 0, 0),"
        "(3, 1004, 0, 0), (5, 1006, 0, 0), (6, NULL, 0, 0), (7, NULL, 0, 0);");
}

QString MakePapersFile(const QString& name)
{
    const QString path = gamelisttest::MakeGamesFile(name, TOURNEY_KIND_INDIVIDUAL);
    // Written straight into the file while no document has it open, so the document later loads
    // the persons with everything else.
    zortest::ExecRaw(path, PersonsSql());
    return path;
}

// Reads the mark from the file and not through the document, so it proves that the mark was
// stored.
bool PrintedMark(const QString& path, long id)
{
    return zortest::QueryRawInt(path, QStringLiteral("SELECT Printed FROM Games WHERE ID = %1").arg(id)) != 0;
}

class RefereePaperPdf : public ::testing::Test
{
protected:
    // A failed ASSERT here keeps GoogleTest from running the test body, so the tests can rely on
    // an open document.
    void SetUp() override
    {
        path = MakePapersFile(QStringLiteral("Schiedsrichter.zorx"));
        doc = std::make_unique<CZorDoc>();
        doc->m_bAutoDelete = false;
        ASSERT_TRUE(doc->OnOpenDocument(path));
        tourneytest::TourneyData data;
        // Needs the document to be open, as the tournament's own data is written through it.
        tourneytest::WriteTourney(*doc, data);
    }
    // Runs after a failed test too. The document is closed before the port is checked, so a
    // message box during closing would still be noticed.
    void TearDown() override
    {
        doc->CloseDatabase();
        port.VerifyAllUsed();
    }
    // Prints into a file in the print folder and remembers its path, from which the tests then
    // read. The result is the number of pages, 0 if printing was refused.
    int print(CRefereePaperPrint& printout, const QString& name, const PrinterParam& param = A4())
    {
        file = QDir(PrintFolder()).filePath(name);
        auto printer = PdfPrinter(file);
        const int pages = PrintPapersTo(printout, *printer, param);
        printer.reset();  // finishes the file
        KeepPicture(file);
        return pages;
    }

    // Declared before the document and so destroyed after it, which keeps the port available for
    // as long as the document exists.
    zortest::ScriptedUiPort port;
    QString path;
    std::unique_ptr<CZorDoc> doc;
    QString file;
};

TEST_F(RefereePaperPdf, PapersOfGamesShowSidesCompetitionRoundTableAndSetRows)
{
    CRefereePaperPrint printout(doc.get());
    // Mode, extended format and number of set rows. The setup comes before the games are added,
    // and the papers follow the order of the IDs.
    printout.Setup(SelectedCallable, false, 5);
    for (long id : gamelisttest::Callable())
        printout.AddID(id);
    // Three games on a sheet for six: one page, upright, as that orientation holds 6 papers
    // against 4.
    ASSERT_EQ(print(printout, QStringLiteral("papers-standard.pdf")), 1);
    EXPECT_EQ(printout.GetGrid().PerPage(), 6);
    const PdfFacts facts = ReadPdf(file);
    EXPECT_EQ(facts.pages, 1);
    EXPECT_FALSE(facts.landscape);
    const QString text = PdfText(file);
    for (const char* expected :
         {"Meier, Jan (17)", "Schulz, Tom", "TTC Grün", "Wolf, Ben", "Koch, Max", "SV Blau", "TSV Rot", "Lang, Eva",
          "Berg, Ida", "Kurz, Ole", "Hahn, Lea", "Herren Einzel", "Damen Einzel", "Runde 1, Spiel 1", "Pl. 1-8, Gr.2",
          "Tisch", "Satz", "Sätze:", "Sieger bitte ankreuzen!"})
        EXPECT_TRUE(text.contains(u(expected))) << expected;
    EXPECT_EQ(LinesEqual(text, u("7")), 1) << "the planned table 7 of game 1002";
    EXPECT_EQ(LinesEqual(text, u("5")), 3) << "five set rows on each of the three papers";
    EXPECT_TRUE(text.contains(u("Sa, 16.11.2024"))) << "the start time of game 1001 with its day";
    // The word for serving belongs to the extended format and must not show up on standard papers.
    EXPECT_FALSE(text.contains(u("Aufschlag")));
    // Printing marks the games printed.
    EXPECT_EQ(printout.MarkedIDs(), gamelisttest::Callable());
    for (long id : gamelisttest::Callable())
        EXPECT_TRUE(PrintedMark(path, id)) << id;
    EXPECT_EQ(printout.GetClassName(), u("CRefereePaperPrint"));
}

// Sides, table and start time belong to papers of games still to be called;
// the papers of finished games leave them out.
TEST_F(RefereePaperPdf, SidesTableAndStartTimeOnlyOnPapersOfGamesToBeCalled)
{
    const struct
    {
        int mode;
        bool shown;
    } cases[] = {{SelectedCallable, true}, {SelectedCurrent, true}, {SelectedFinished, false}};
    // The same two games go through every mode, so any difference in the text comes from the mode
    // and not from the data.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        CRefereePaperPrint printout(doc.get());
        printout.Setup(c.mode, false, 5);
        // 1001 starts on Saturday; 1002 is planned at table 7.
        printout.AddID(1001);
        printout.AddID(1002);
        ASSERT_EQ(print(printout, QStringLiteral("papers-mode-%1.pdf").arg(c.mode)), 1);
        const QString text = PdfText(file);
        EXPECT_EQ(text.contains(u("Sa, 16.11.2024")), c.shown);
        EXPECT_EQ(LinesEqual(text, u("7")), c.shown ? 1 : 0);
        EXPECT_EQ(text.contains(u("Meier, Jan (17)")), c.shown);
        EXPECT_EQ(text.contains(u("TSV Rot")), c.shown) << "a club of game 1002";
        // The competition is printed in each mode. This also shows that the papers of finished
        // games were really drawn and are not just empty.
        EXPECT_TRUE(text.contains(u("Herren Einzel")));
    }
}

TEST_F(RefereePaperPdf, ExtendedPapersAddServeCardsAndSignatureFourToAPage)
{
    CRefereePaperPrint printout(doc.get());
    printout.Setup(SelectedCurrent, true, 5);
    // Three callable and three current games make six papers, at four to a page two pages.
    for (long id : gamelisttest::Callable() + gamelisttest::Current())
        printout.AddID(id);
    ASSERT_EQ(print(printout, QStringLiteral("papers-extended.pdf")), 2);
    EXPECT_EQ(printout.GetGrid().PerPage(), 4);
    EXPECT_EQ(ReadPdf(file).pages, 2);
    const QString text = PdfText(file);
    for (const char* expected :
         {"Aufschlag", "Rückschlag", "Time-out", "Schiedsrichter", "Unterschrift", "Kürzel", "Meier, Jan (17)"})
        EXPECT_TRUE(text.contains(u(expected))) << expected;
    EXPECT_EQ(text.count(u("Aufschlag")), 12) << "two sides on each of six papers";
}

TEST_F(RefereePaperPdf, BlankSheetsCarryTheChosenSetRows)
{
    for (int sets : {3, 5, 7}) {
        // A new printout each time, so that nothing is left over from the previous number of set
        // rows.
        CRefereePaperPrint printout(doc.get());
        printout.Setup(Blank, false, sets);
        ASSERT_EQ(print(printout, QStringLiteral("papers-blank-%1.pdf").arg(sets)), 1) << sets;
        const QString text = PdfText(file);
        // With no games to draw from, the whole sheet is filled: six papers, each with every label
        // once.
        EXPECT_EQ(text.count(u("Spieler 1")), 6) << sets;
        EXPECT_EQ(text.count(u("Spieler 2")), 6) << sets;
        EXPECT_EQ(text.count(u("Wettbewerb")), 6) << sets;
        EXPECT_EQ(text.count(u("Gruppe/Runde")), 6) << sets;
        // Each paper has a row with the chosen number and none with the next higher one, so the
        // rows end exactly there.
        EXPECT_EQ(LinesEqual(text, QString::number(sets)), 6) << sets;
        EXPECT_EQ(LinesEqual(text, QString::number(sets + 1)), 0) << sets;
        EXPECT_TRUE(printout.MarkedIDs().isEmpty());
    }
}

TEST_F(RefereePaperPdf, AVanishedGameEndsItsSheetAndIsNotMarked)
{
    CRefereePaperPrint printout(doc.get());
    printout.Setup(SelectedCallable, false, 5);
    printout.AddID(gamelisttest::ids::CallGroup1);
    // An ID without a game, placed between two that exist. Drawing stops at it, so the first paper
    // is printed while the last one is neither drawn nor marked.
    printout.AddID(99999);
    printout.AddID(gamelisttest::ids::CallKo);
    ASSERT_EQ(print(printout, QStringLiteral("papers-vanished.pdf")), 1);
    const QString text = PdfText(file);
    EXPECT_TRUE(text.contains(u("Meier, Jan")));
    EXPECT_FALSE(text.contains(u("Lang, Eva"))) << "the papers after a missing game stay empty";
    // Marks follow the papers actually drawn and not the list of IDs. The last game therefore
    // remains unprinted and can be printed later.
    EXPECT_EQ(printout.MarkedIDs(), QList<long>{gamelisttest::ids::CallGroup1});
    EXPECT_FALSE(PrintedMark(path, gamelisttest::ids::CallKo));
}

TEST_F(RefereePaperPdf, TooSmallPaperIsRefusedInGerman)
{
    CRefereePaperPrint printout(doc.get());
    printout.Setup(SelectedCallable, false, 5);
    printout.AddID(gamelisttest::ids::CallGroup1);
    // 80 by 60 mm is smaller than a paper of 96 by 90 mm by far more than the tolerance of 5 mm.
    // The orientation is fixed, so no other choice comes into play.
    PrinterParam label = A4(DMORIENT_PORTRAIT);
    label.paperSize = 0;
    label.paperWidth = 800;
    label.paperLength = 600;
    // Has to be announced before printing starts, since the box appears and is answered during the
    // call.
    port.ExpectBox(
        zortest::Expect::Text(u("Das Papierformat ist für das Drucken von Schiedsrichterzetteln zu klein.")));
    // A refusal is reported as 0 pages, and no game may be marked after it.
    EXPECT_EQ(print(printout, QStringLiteral("papers-label.pdf"), label), 0);
    EXPECT_FALSE(PrintedMark(path, gamelisttest::ids::CallGroup1));
}

// --- The game lists' printing ---------------------------------------------------------------

class RefereePaperLists : public zortest::ProgramFixture
{
protected:
    RefereePaperLists() : ProgramFixture(QSize(1280, 800)) {}
    // No print options dialog before a list prints, no print dialog before the preview.
    void StartSettings() override
    {
        CRegistry reg;
        // Both dialogs would need a scripted answer in every test; switched off, only the print
        // dialog itself remains to be answered.
        reg.WriteProfileInt(u("ViewMatches"), u("ShowPrintOptDlg"), 0);
        reg.WriteProfileInt(u("Settings"), u("PreviewSkipPrintDialog"), 1);
    }
    void SetUp() override
    {
        ProgramFixture::SetUp();
        // A fatal failure inside the base class leaves only that function, so it has to be asked
        // for here before going on.
        ASSERT_FALSE(HasFatalFailure());
        zp::PrinterSource source;
        source.names = [] { return QStringList{QStringLiteral("PDF")}; };
        source.defaultName = [] { return QStringLiteral("PDF"); };
        // Called whenever the program needs a printer. It reads pdfFile at that moment, so a test
        // has to choose its file before it prints, and the counter shows whether a printer was
        // made at all.
        source.make = [this](const PrinterParam& param) {
            ++printersMade;
            auto printer = PdfPrinter(pdfFile);
            param.ApplyTo(*printer);
            return printer;
        };
        // From here on the program sees one printer called PDF; the scope lasts until the fixture
        // is destroyed.
        printers.emplace(source);
        // Comes after the source is in place, so that the parameter list is loaded for the PDF
        // printer and not for the printers of the machine.
        CPrinterParamList().Load();
    }
    void TearDown() override
    {
        // A preview that a failed test left open is closed first, and its pending events are
        // handled while the program still exists.
        if (zp::LastPreview())
            zp::LastPreview()->close();
        QCoreApplication::processEvents();
        ProgramFixture::TearDown();
    }
    // Builds the tournament file, opens it in the running program and shows the lists for calling
    // games. It returns true only if both the callable and the current list were found, as the
    // tests use these pointers without checking them.
    bool open()
    {
        path = zortest::TournamentBuilder::FromFile(MakePapersFile(QStringLiteral("Vereinsmeisterschaften.zorx")))
                   .Write([](CZorDoc& prep) { tourneytest::WriteTourney(prep, tourneytest::TourneyData()); })
                   .Build();
        if (path.isEmpty())
            return false;
        doc = app->OpenDocumentFile(path);
        if (!doc)
            return false;
        frame->Router()->Execute(ID_VIEW_CALLGAMES);
        // Lets the new views finish their setup before they are looked for.
        QCoreApplication::processEvents();
        for (CViewBase* v : doc->GetViews())
            if (auto* list = dynamic_cast<CMatchesView*>(v)) {
                if (list->Kind() == gamelist::Callable)
                    callable = list;
                if (list->Kind() == gamelist::Current)
                    current = list;
            }
        return callable && current;
    }
    // The next print goes to this file.
    QString usePdf(const QString& name)
    {
        pdfFile = QDir(PrintFolder()).filePath(name);
        QFile::remove(pdfFile);
        // Drops the printer the program holds. Without this the next print would go on using it,
        // together with the previous file name.
        GetZorLibApp()->SetPrinter(nullptr);
        return pdfFile;
    }
    // Releasing the printer completes the PDF, so this has to come before a test reads the file.
    void finishPrinter() { GetZorLibApp()->SetPrinter(nullptr); }
    // Changes the settings of each list in memory only. The registry keeps its values, and a later
    // change of options can replace these.
    void setMode(int mode, bool whenCalled = false)
    {
        // All the lists are set, because the command may reach any one of them.
        for (CMatchesView* v : callable->Lists()) {
            v->Printing().PrintSettings().printSelected = mode;
            v->Printing().PrintSettings().printWhenCalled = whenCalled;
        }
    }

    zortest::ScriptedUiPort& ui = port;  // this file's name for the scripted port
    CZorDoc* doc = nullptr;
    QString path;
    CMatchesView* callable = nullptr;
    CMatchesView* current = nullptr;
    QString pdfFile;
    int printersMade = 0;
    // Filled in SetUp once the program is running, hence the optional.
    std::optional<zp::PrinterSourceScope> printers;
    // Keeps a preview from blocking the command that opens it, so a test can go on and close the
    // preview itself.
    const zp::ModelessPreviews modeless;
};

TEST_F(RefereePaperLists, UnprintedCallableGamesPrintToPdfAndAreMarked)
{
    ASSERT_TRUE(open());
    setMode(gameprint::UnprintedCallable);
    const QString file = usePdf(QStringLiteral("lists-unprinted.pdf"));
    ui.AnswerDialog<zp::PrintSetupRequest>(IDOK);
    // The command is given from the list of current games although the papers belong to callable
    // ones. The check on PrintView shows that it is passed on to the callable list.
    current->Pane().Activate();
    EXPECT_TRUE(frame->Router()->Execute(ID_GL_PRINT_REFEREE));
    finishPrinter();
    KeepPicture(file);
    EXPECT_EQ(current->Printing().PrintView(), callable);
    // The printout is kept after printing, so its list of games can still be examined.
    ASSERT_TRUE(callable->Printing().RefereePrintout());
    // 1002 is marked printed already; the current and finished games are no callable ones.
    EXPECT_EQ(callable->Printing().RefereePrintout()->GameIDs(),
              (QList<long>{gamelisttest::ids::CallGroup1, gamelisttest::ids::CallKo}));
    const QString text = PdfText(file);
    EXPECT_TRUE(text.contains(u("Meier, Jan (17)")));
    EXPECT_TRUE(text.contains(u("Lang, Eva")));
    EXPECT_FALSE(text.contains(u("Wolf, Ben")));
    EXPECT_TRUE(PrintedMark(path, gamelisttest::ids::CallGroup1));
    EXPECT_TRUE(PrintedMark(path, gamelisttest::ids::CallKo));
    EXPECT_FALSE(PrintedMark(path, gamelisttest::ids::AtTable));

    // Nothing is left unprinted: the command is off.
    QCoreApplication::processEvents();
    EXPECT_FALSE(
        gameprint::SheetsEnabled(callable->Printing().PrintSettings(), callable->Printing().PrintFacts(), false));
}

TEST_F(RefereePaperLists, TheListMenuPrintsTheSelectedGamesOfItsListWhateverTheOptionsSay)
{
    ASSERT_TRUE(open());
    // In this mode the options alone would print both unprinted games. The menu has to ignore that
    // and take the selection.
    setMode(gameprint::UnprintedCallable);
    callable->SelectGames({gamelisttest::ids::CallKo});
    const QString file = usePdf(QStringLiteral("lists-menu.pdf"));
    ui.AnswerDialog<zp::PrintSetupRequest>(IDOK);
    bool chosen = false;
    // Showing the menu blocks until it is closed, so the choice is made by a timer that fires
    // while the menu is open.
    QTimer::singleShot(50, [&chosen] {
        QWidget* popup = QApplication::activePopupWidget();
        if (!popup)
            return;
        for (QAction* a : popup->actions())
            // The list menu's own words (the frame menu's item has a mnemonic).
            if (!chosen && a->text() == u("Schiedsrichterzettel drucken...")) {
                chosen = true;
                a->trigger();
            }
        // Closes the menu even if the item was not found. The test then fails on the flag below
        // instead of waiting for ever.
        popup->close();
    });
    // Row and column are looked up, since the order of the rows and the visible columns depend on
    // the list's settings.
    const int row = callable->RowIDs().indexOf(gamelisttest::ids::CallKo);
    const QRect cell = callable->GetList()->visualRect(
        callable->GetList()->model()->index(row, callable->GetVisibleColumnPos(gamelist::ColSide1)));
    ASSERT_TRUE(callable->RowMenu().ShowListMenu(cell.center(), true));
    finishPrinter();
    ASSERT_TRUE(chosen);
    ASSERT_TRUE(callable->Printing().RefereePrintout());
    EXPECT_EQ(callable->Printing().RefereePrintout()->GameIDs(), QList<long>{gamelisttest::ids::CallKo});
    EXPECT_TRUE(PrintedMark(path, gamelisttest::ids::CallKo));
    EXPECT_FALSE(PrintedMark(path, gamelisttest::ids::CallGroup1)) << "not selected, though unprinted";
    EXPECT_EQ(callable->Printing().PrintSettings().printSelected, gameprint::UnprintedCallable)
        << "the options keep their mode";
}

TEST_F(RefereePaperLists, PreviewAndACancelledPrintDialogMarkNothing)
{
    ASSERT_TRUE(open());
    setMode(gameprint::SelectedCallable);
    callable->SelectGames({gamelisttest::ids::CallGroup1, gamelisttest::ids::CallKo});

    usePdf(QStringLiteral("lists-cancelled.pdf"));
    // The command still counts as carried out when the dialog is cancelled; only the missing marks
    // show that nothing was printed.
    ui.AnswerDialog<zp::PrintSetupRequest>(IDCANCEL);
    EXPECT_TRUE(frame->Router()->Execute(ID_GL_PRINT_REFEREE));
    finishPrinter();

    usePdf(QStringLiteral("lists-preview.pdf"));
    // No answer is scripted here, because the settings skip the print dialog before a preview.
    EXPECT_TRUE(frame->Router()->Execute(ID_GL_PREVIEW_REFEREE));
    ASSERT_TRUE(zp::LastPreview());
    // Showing the preview and handling its events gives it the chance to draw its pages, which is
    // the step that must not leave marks.
    zp::LastPreview()->show();
    QCoreApplication::processEvents();
    zp::LastPreview()->close();
    QCoreApplication::processEvents();
    finishPrinter();

    for (long id : {gamelisttest::ids::CallGroup1, gamelisttest::ids::CallKo})
        EXPECT_FALSE(PrintedMark(path, id)) << id;
}

TEST_F(RefereePaperLists, CallingAGamePrintsItsPaperWhenAsked)
{
    ASSERT_TRUE(open());
    // Off: calling prints nothing.
    setMode(gameprint::UnprintedCallable, false);
    // Counting the printers shows that nothing was printed at all, which the absence of a mark
    // alone would not prove.
    const int printers = printersMade;
    callable->SelectGames({gamelisttest::ids::CallKo});
    callable->Commands().OnCallGames();
    QCoreApplication::processEvents();
    EXPECT_EQ(printersMade, printers);
    EXPECT_FALSE(PrintedMark(path, gamelisttest::ids::CallKo));

    // Switched on by the options page: the called game's paper prints without the print dialog.
    CRegistry().WriteProfileInt(u("ViewMatches"), u("PrintWhenCalled"), 1);
    // The value in the registry takes effect only when the lists are told that the options
    // changed; the check below confirms that they have read it.
    doc->AnnounceChange(hint::Options | hint::CallableList | hint::CurrentList);
    QCoreApplication::processEvents();
    EXPECT_TRUE(callable->Printing().PrintSettings().printWhenCalled);
    const QString file = usePdf(QStringLiteral("lists-called.pdf"));
    // A different game from the one called before, which is already at a table and no longer
    // callable.
    callable->SelectGames({gamelisttest::ids::CallGroup1});
    callable->Commands().OnCallGames();
    finishPrinter();
    QCoreApplication::processEvents();
    const QString text = PdfText(file);
    EXPECT_TRUE(text.contains(u("Meier, Jan (17)")));
    EXPECT_FALSE(text.contains(u("Lang, Eva")));
    EXPECT_EQ(ReadPdf(file).pages, 1);
    // The table is chosen when the game is called, so the expected number is read from the file
    // instead of being fixed in the test.
    const long table = zortest::QueryRawInt(path, QStringLiteral("SELECT Table1 FROM Games WHERE ID = 1001"));
    EXPECT_GT(table, 0);
    EXPECT_EQ(LinesEqual(text, QString::number(table)), 1) << "the paper names the table the game was called to";
    EXPECT_TRUE(PrintedMark(path, gamelisttest::ids::CallGroup1));
}

// The frame's "Drucken" without the print dialog reaches the list's next referee papers: they print without
// asking, and the request is used up (the print after asks again).
TEST_F(RefereePaperLists, PrintingWithoutTheDialogServesTheNextPrintOnly)
{
    ASSERT_TRUE(open());
    // This mode prints the selected game whether or not it is marked. The second step depends on
    // that, as the first one has already marked the game.
    setMode(gameprint::SelectedCallable);
    callable->SelectGames({gamelisttest::ids::CallGroup1});
    callable->Pane().Activate();
    struct Step
    {
        const char* name;
        bool withoutDialog;  // the frame's command came first
        int asked;           // print dialogs asked
    };
    // The order matters: the second step shows that the first one used up the request. Run by
    // itself it would prove nothing about that.
    const QList<Step> steps = {
        {"asked for", true, 0},
        {"the next print", false, 1},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        // Forgets the dialogs of the previous step, so that the count below covers this step
        // alone.
        ui.Clear();
        if (s.withoutDialog) {
            ASSERT_TRUE(callable->OnCmdMsg(listview::cmd::PrintDirect, 0, nullptr));
        }
        if (s.asked > 0)
            ui.AnswerDialog<zp::PrintSetupRequest>(IDOK);
        const int before = printersMade;
        usePdf(QStringLiteral("lists-direct.pdf"));
        EXPECT_TRUE(frame->Router()->Execute(ID_GL_PRINT_REFEREE));
        finishPrinter();
        EXPECT_EQ(ui.Asked<zp::PrintSetupRequest>().size(), s.asked);
        // Zero dialogs would also be counted if nothing had happened; a newly made printer shows
        // that the print took place.
        EXPECT_GT(printersMade, before) << "the paper printed";
    }
}

TEST_F(RefereePaperLists, ListCommandsMarkGamesPrintedAndNot)
{
    ASSERT_TRUE(open());
    callable->Pane().Activate();
    // The command reports that it was not carried out, and the games keep their marks.
    EXPECT_FALSE(frame->Router()->Execute(ID_GL_MARK_PRINTED)) << "no row selected";
    callable->SelectGames({gamelisttest::ids::CallGroup1, gamelisttest::ids::CallKo});
    EXPECT_TRUE(frame->Router()->Execute(ID_GL_MARK_PRINTED));
    EXPECT_TRUE(PrintedMark(path, gamelisttest::ids::CallGroup1));
    EXPECT_TRUE(PrintedMark(path, gamelisttest::ids::CallKo));
    // Lets the lists take in the changed marks before rows are selected again.
    QCoreApplication::processEvents();
    // The second group game is marked from the start, the bracket game by the step above, so both
    // ways of getting a mark are undone. The first game is not selected and has to keep its mark.
    callable->SelectGames({gamelisttest::ids::CallGroup2, gamelisttest::ids::CallKo});
    EXPECT_TRUE(frame->Router()->Execute(ID_GL_MARK_UNPRINTED));
    EXPECT_FALSE(PrintedMark(path, gamelisttest::ids::CallGroup2));
    EXPECT_FALSE(PrintedMark(path, gamelisttest::ids::CallKo));
    EXPECT_TRUE(PrintedMark(path, gamelisttest::ids::CallGroup1));
}

}  // namespace
