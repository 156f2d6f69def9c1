// Team match sheets printed through the printing subsystem into PDF files
// (pdftotext, pdfinfo): a sheet per team match with teams, line-ups and one
// row per game of the play system; the results of a finished match; blank
// sheets of a play system; games created and standard line-ups assigned on
// the way; printed marks only after a real print of the printing modes.
// ZOR_KEEP_PRINTS=<folder> keeps the PDF files and a picture of page 1.

#include "app/games/lineups/LineupTestUtil.h"

#include "games/teammatch/MatchSheet.h"
#include "games/print/MatchSheetSource.h"
#include "kit/PrintFunctions.h"
#include "printing/PrinterTable.h"
#include "printing/PrintRequests.h"
#include "games/print/ui/MatchSheetPrint.h"
#include "printing/ui/PrinterParamList.h"
#include "printing/ui/ViewPrinting.h"
#include "printing/ui/ZorPrintPreview.h"

#include "foundation/appbase/ZorLibApp.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/util/Registry.h"
#include "port/UiPort.h"
#include "support/PdfFiles.h"
#include "support/ScriptedUiPort.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>

#include <optional>

#include <gtest/gtest.h>

using namespace lineuptest;
using namespace zor::printing;
using zortest::Expect;

namespace {

// The folder the PDF files of these tests go to; print() and the preview test put their own file
// name behind it.
QString SheetFolder()
{
    return zortest::PrintFolder(QStringLiteral("sheets"));
}

// Counts the pages of the written PDF file, so a test can hold them against the page count that
// print() returned.
int PdfPages(const QString& file)
{
    return zortest::ReadPdf(file).pages;
}

// The text of a page with all white space folded into single blanks and
// none around colons (the extraction keeps the narrow blanks of "3 : 0"
// only now and then).
QString PdfText(const QString& file, int page = 0)
{
    // Expected texts must be written the way this leaves them: "Mannschaft A:TTC Eins" and "3:0",
    // with no blank beside the colon. Line breaks become single blanks too, so cells that follow
    // each other in the extraction can be matched as one string, such as "3:0 1:0".
    QString text = zortest::PdfText(file, page).simplified();
    static const QRegularExpression colon(QStringLiteral("\\s*:\\s*"));
    return text.replace(colon, QStringLiteral(":"));
}

void KeepPicture(const QString& pdf)
{
    zortest::KeepPicture(pdf, 80);
}

// Holds what one print job needs and leaves its traces in members: print() sets file, printout and
// dialogPages, and the tests check them afterwards. The order of the members matters, because they
// are destroyed from the last to the first.
class MatchSheetPrintTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Settings are cleared before and after a test, so that a value one test writes, such as
        // AutoTeamSelection, does not reach the next.
        zortest::ResetSettings();
        // The callback reads file when it is called and not here, so each job can go to a new PDF
        // file without setting up the printers again.
        printers.emplace([this] { return file; }, QStringLiteral("PDF-Drucker"));
    }
    void TearDown() override
    {
        // Answers and message boxes that were scripted but never asked for are reported here at
        // the latest; the loops check after each case as well, so that the failure belongs to the
        // right case.
        ui.VerifyAllUsed();
        zortest::ResetSettings();
    }

    // Prints the team matches in mode through the print dialog (answered
    // with answer); the pages printed.
    int print(ProgressFile& db, const QString& name, int mode, const QList<long>& ids, int answer = IDOK,
              int playSystem = 0)
    {
        // Has to be set before printing starts, because the printers' callback takes the name of
        // the output file from this member.
        file = QDir(SheetFolder()).filePath(name);
        // Without this a cancelled or failed job would leave the file of an earlier run in place,
        // and the checks would read old pages.
        QFile::remove(file);
        // A new printout for each job, so no IDs, mode or play system carry over from the job
        // before. It stays alive after the return for questions such as GetSheetHeight().
        printout = std::make_unique<CMatchSheetPrint>(&db.Doc());
        printout->SetMode(mode);
        printout->SetPlaySystem(playSystem);
        for (long id : ids)
            printout->AddID(id);
        // The answer must be scripted before Print(), which opens the dialog. It notes the page
        // count the dialog was offered and sets the range: with onlyPage = 2 it is 2 to 2, with
        // onlyPage = 0 it is 1 to r.pages.
        ui.AnswerDialog<PrintSetupRequest>(answer, [this](PrintSetupRequest& r) {
            dialogPages = r.pages;
            r.fromPage = onlyPage ? onlyPage : 1;
            r.toPage = onlyPage ? onlyPage : r.pages;
        });
        // Gives the number of pages printed, not of sheets: three sheets at two a page give 2, one
        // chosen page gives 1, a cancelled dialog 0.
        const int pages = CViewPrinting(nullptr, {cmd::PrintMatchSheet}).Print(*printout, cmd::PrintMatchSheet);
        // The application's printer finishes the file when it goes.
        app.SetPrinter(nullptr);
        // Comes after the printer is released, since the PDF file is complete only then.
        KeepPicture(file);
        return pages;
    }
    static QString printed(ProgressFile& db)
    {
        // The inner SELECT sorts the IDs before they are joined, so the result can be compared as
        // one string, such as "100,101". With no match marked group_concat yields NULL, which the
        // tests see as an empty string.
        return db.Text(QStringLiteral("SELECT group_concat(ID) FROM (SELECT ID FROM TeamMatches "
                                      "WHERE Printed <> 0 ORDER BY ID)"));
    }

    // The test's own: its printer table and last preview end with it.
    zor::CProgram program;
    // Optional because it may be built only in SetUp(), after the settings are reset. It is
    // declared before app and so outlives it when the test ends.
    std::optional<zortest::PdfPrinters> printers;
    CZorLibApp app;
    zortest::ScriptedUiPort ui;
    // The printout of the latest print(), kept for checks on its layout.
    std::unique_ptr<CMatchSheetPrint> printout;
    QString file;
    // The page count shown in the print dialog of the latest job; a test compares it with the
    // pages printed.
    int dialogPages = 0;
    int onlyPage = 0;  // the one page chosen in the print dialog; 0: all
};

}  // namespace

TEST_F(MatchSheetPrintTest, ASheetPerTeamMatchWithTeamsLineupsAndGameRows)
{
    // The added UPDATE seats match 100 at table 3, which the check on "TSV Zwei 3 Runde 1" below
    // looks for.
    ProgressFile db(QStringLiteral("sheets_print"), TOURNEY_KIND_TEAM,
                    QLatin1String(kTeams) + QStringLiteral("UPDATE TeamMatches SET Table1 = 3 WHERE ID = 100;"));
    // Play system 8: 4 singles, 2 doubles, 10 games: 1370 high, two sheets on upright A4.
    ASSERT_EQ(print(db, QStringLiteral("sheets-selected.pdf"), sheetprint::ModeSelectedCallable, {100, 101, 102}), 2);
    // Three sheets at two a page make two pages; the dialog must offer the same number that the
    // job then prints.
    EXPECT_EQ(dialogPages, 2);
    // The height decides the rest: 1370 + 50 between the sheets + 1370 = 2790, which fits the 2870
    // of an upright A4 page.
    EXPECT_EQ(printout->GetSheetHeight(), 1370);
    // Across, an A4 page is only 2000 high and holds one sheet of 1370, so upright wins with two.
    EXPECT_EQ(printout->GetOrientation(), DMORIENT_PORTRAIT);
    EXPECT_EQ(PdfPages(file), 2);

    const QString page1 = PdfText(file, 1);
    for (const char* expected : {"TTC Eins - TSV Zwei", "Mannschaft A:TTC Eins", "Mannschaft B:TSV Zwei", "Adam, A",
                                 "Hahn, H", "Adam, A / Bauer, B", "Clas, C / Dorn, D", "Eber, E / Fink, F", "Herren",
                                 "Runde 1", "Tisch 1", "Tisch 2", "1.Satz", "5.Satz", "Sätze", "Spiele", "Endergebnis"})
        EXPECT_TRUE(page1.contains(QString::fromUtf8(expected))) << expected;
    // Ten game rows a sheet, with the positions and the players of each game from the line-ups.
    static const QRegularExpression positions(QStringLiteral("[DE] A\\d:B\\d"));
    // Page 1 carries the sheets of matches 100 and 101, ten rows each. The rows of match 101 count
    // although it has no players to show, because play system 8 has fixed positions.
    EXPECT_EQ(int(page1.count(positions)), 20);
    // A game's names whole: a pair's partners with their first names.
    EXPECT_TRUE(page1.contains(QStringLiteral("1 D A1:B1 Adam, A / Bauer, B Eber, E / Fink, F")));
    EXPECT_TRUE(page1.contains(QStringLiteral("Adam, A Eber, E"))) << "game 7, first singles";
    // Counted over both sheets of the page, so a name that slipped onto the sheet of match 101
    // would raise the number.
    EXPECT_EQ(page1.count(QStringLiteral("Adam, A / Bauer, B")), 2) << "double 1 of team A: its line-up and one game";
    // The table the match stands at; match 101 has none.
    EXPECT_TRUE(page1.contains(QStringLiteral("TSV Zwei 3 Runde 1"))) << page1.left(200).toStdString();

    // Page 2: match 102 (TSV Zwei against SV Drei, at table 4, no line-ups).
    const QString page2 = PdfText(file, 2);
    // The title, the table and the round follow each other in the extracted text, so one string
    // checks that the three belong to the same sheet.
    EXPECT_TRUE(page2.contains(QStringLiteral("TSV Zwei - SV Drei 4 Runde 3")));
    // Adam plays in match 100 only; his name here would mean that a line-up was carried over from
    // an earlier sheet.
    EXPECT_FALSE(page2.contains(QStringLiteral("Adam")));

    // Every sheet got its games; a real print of mode 1 marks all three printed.
    EXPECT_EQ(db.Text(QStringLiteral("SELECT COUNT(*) FROM Games WHERE TeamMatchID IN (100, 101, 102)")),
              QStringLiteral("30"));
    // The dialog was confirmed and the mode is one that marks, so the three IDs must come back in
    // ascending order.
    EXPECT_EQ(printed(db), QStringLiteral("100,101,102"));
}

// Marking needs both a mode that marks and a job that really printed. The table varies one and
// then the other, and the part after the loop shows that a preview is no real print.
TEST_F(MatchSheetPrintTest, PrintedMarksOnlyAfterARealPrintOfThePrintingModes)
{
    struct Case
    {
        const char* what;
        int mode;
        int answer;  // of the print dialog
        const char* marked;
    };
    const Case cases[] = {
        {"mode 0 printed", sheetprint::ModeUnprinted, IDOK, "100,101"},
        {"mode 2 printed", sheetprint::ModeSelectedCurrent, IDOK, "100,101"},
        {"print dialog cancelled", sheetprint::ModeSelectedCallable, IDCANCEL, ""},
        {"finished matches are never marked", sheetprint::ModeFinished, IDOK, ""},
    };
    for (const Case& c : cases) {
        // Each case starts from its own database, because marks are stored there and those of one
        // case would spoil the next.
        ProgressFile db(QStringLiteral("sheets_marks"), TOURNEY_KIND_TEAM, QLatin1String(kTeams));
        const int pages = print(db, QStringLiteral("sheets-marks.pdf"), c.mode, {100, 101}, c.answer);
        // Both sheets fit on one page, so a confirmed job prints 1 page and a cancelled one 0.
        EXPECT_EQ(pages, c.answer == IDOK ? 1 : 0) << c.what;
        EXPECT_EQ(printed(db), QString::fromUtf8(c.marked)) << c.what;
        ui.VerifyAllUsed();
    }

    // A preview shows the sheets, creates the games, but marks nothing.
    ProgressFile db(QStringLiteral("sheets_preview"), TOURNEY_KIND_TEAM, QLatin1String(kTeams));
    // The preview does not go through print(), so the output file has to be named here for the
    // printers' callback.
    file = QDir(SheetFolder()).filePath(QStringLiteral("sheets-preview.pdf"));
    CMatchSheetPrint preview(&db.Doc());
    preview.SetMode(sheetprint::ModeSelectedCallable);
    preview.AddID(101);
    // No answer to the print dialog is scripted for this part, so the dialog must not come up.
    AppPrinterTable().SetSkipDialogAll(1);
    {
        // Needed only around the call that opens the preview; the preview itself stays open for
        // the checks that follow the block.
        const ModelessPreviews modeless;
        ASSERT_TRUE(CViewPrinting(nullptr, {cmd::PrintMatchSheet}).Preview(preview, cmd::PrintMatchSheet));
    }
    ASSERT_NE(LastPreview(), nullptr);
    EXPECT_EQ(LastPreview()->Widget()->pageCount(), 1);
    // Drawing a sheet creates the ten games of its match, in a preview as well as in a print.
    EXPECT_EQ(db.Text(QStringLiteral("SELECT COUNT(*) FROM Games WHERE TeamMatchID = 101")), QStringLiteral("10"));
    EXPECT_EQ(printed(db), QString());
    EXPECT_TRUE(preview.MarkedIDs().isEmpty());
    // The preview is closed while the printout it shows and the database behind that still exist;
    // both are locals of this test and go at its end.
    LastPreview()->RunCommand(CZorPrintPreview::Close);
    app.SetPrinter(nullptr);
}

// Games and line-ups are written for the sheets drawn, not for those of pages left out of the job.
TEST_F(MatchSheetPrintTest, OnlyTheSheetsOfThePagesPrintedGetTheirGames)
{
    struct Case
    {
        const char* what;
        int page;
        const char* withGames;  // team matches holding games afterwards
        const char* marked;
    };
    // Sheets are laid out two a page in the order of the IDs: matches 100 and 101 on page 1, match
    // 102 on page 2. Games and marks must follow the same split.
    const Case cases[] = {
        {"all pages", 0, "100,101,102", "100,101,102"},
        {"page 1: two sheets", 1, "100,101", "100,101"},
        {"page 2: the third sheet", 2, "102", "102"},
    };
    for (const Case& c : cases) {
        ProgressFile db(QStringLiteral("sheets_pages"), TOURNEY_KIND_TEAM, QLatin1String(kTeams));
        // Has to be set before print(), whose answer to the dialog turns it into the page range.
        onlyPage = c.page;
        ASSERT_EQ(print(db, QStringLiteral("sheets-pages.pdf"), sheetprint::ModeSelectedCallable, {100, 101, 102}),
                  c.page ? 1 : 2)
            << c.what;
        // DISTINCT reduces the ten games of a match to one ID, so the list names the matches that
        // have games at all.
        EXPECT_EQ(db.Text(QStringLiteral("SELECT group_concat(TeamMatchID) FROM (SELECT DISTINCT TeamMatchID FROM "
                                         "Games WHERE TeamMatchID IN (100, 101, 102) ORDER BY TeamMatchID)")),
                  QString::fromUtf8(c.withGames))
            << c.what;
        EXPECT_EQ(printed(db), QString::fromUtf8(c.marked)) << c.what;
        ui.VerifyAllUsed();
    }
    onlyPage = 0;
}

TEST_F(MatchSheetPrintTest, AFinishedMatchShowsItsSetsGamesAndFinalResult)
{
    struct Case
    {
        const char* what;
        bool exchanged;
        const char* teams;
        const char* finalResult;  // sets and games of team A
        const char* game;         // the sets, sets and game of a won game
    };
    // Six games of three sets each give 18:0 in sets and 6:0 in games. With the sides exchanged
    // each pair of numbers turns round, and so does the title.
    const Case cases[] = {
        {"team A is the RefID1 team", false, "TTC Eins - TSV Zwei", "18:0 6:0 Endergebnis", "11:5 11:7 11:3 3:0 1:0"},
        {"the sides exchanged", true, "TSV Zwei - TTC Eins", "0:18 0:6 Endergebnis", "5:11 7:11 3:11 0:3 0:1"},
    };
    for (const Case& c : cases) {
        ProgressFile db(QStringLiteral("sheets_finished"), TOURNEY_KIND_TEAM,
                        QLatin1String(kTeams) +
                            (c.exchanged ? QStringLiteral("UPDATE TeamMatches SET ExchangeTeamAB = -1 WHERE ID = 100;")
                                         : QString()));
        {
            // Team TTC Eins wins the first six games 11:5 11:7 11:3.
            zor::teammatch::CMatchSheet sheet(&db.Doc());
            // The results are entered through the match sheet itself, so the print reads what
            // Confirm() stored. The block ends the sheet before printing begins.
            ASSERT_EQ(sheet.Load(100), zor::teammatch::CMatchSheet::Loaded::Ok);
            // The side TTC Eins stands on: 0 for team A, 1 when the sides are exchanged. Scores
            // are entered as side A to side B, so the second case enters "5:11" for the same won
            // set.
            const int a = c.exchanged ? 1 : 0;
            for (int row = 0; row < 6; ++row)
                for (int set = 1; set <= 3; ++set) {
                    // The loser's points in sets 1 to 3; set counts from 1, hence the index set -
                    // 1, while row counts from 0.
                    const int pts[3] = {5, 7, 3};
                    const QString score =
                        a == 0 ? QStringLiteral("11:%1").arg(pts[set - 1]) : QStringLiteral("%1:11").arg(pts[set - 1]);
                    ASSERT_TRUE(sheet.EnterSet(row, set, score));
                }
            ASSERT_EQ(sheet.Confirm(), zor::teammatch::CMatchSheet::Ok) << c.what;
        }
        ASSERT_EQ(print(db, QStringLiteral("sheets-finished.pdf"), sheetprint::ModeFinished, {100}), 1) << c.what;
        const QString text = PdfText(file);
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.teams))) << c.what;
        // The string spans the three sets and both totals, so a row counts only if it is complete
        // and in the right order.
        EXPECT_EQ(text.count(QString::fromUtf8(c.game)), 6) << c.what << "\n" << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.finalResult))) << c.what;
        // The four games after the decision stay open: their rows end with the second player.
        EXPECT_TRUE(text.contains(QStringLiteral("E A4:B4 Hahn, H Dorn, D")) ||
                    text.contains(QStringLiteral("E A4:B4 Dorn, D Hahn, H")))
            << c.what;
        EXPECT_FALSE(text.contains(QStringLiteral("Bälle"))) << "group play prints no ball line";
        // ModeFinished is not a marking mode, so even a confirmed print leaves Printed alone.
        EXPECT_EQ(printed(db), QString()) << c.what;
    }
}

TEST_F(MatchSheetPrintTest, AWalkOverShowsTheDecidingGamesWon)
{
    // Only the team result is stored and no game has a result of its own. The sheet has to derive
    // the rows: 6 won games at 3 winning sets each, which agrees with the 18 sets stored here.
    ProgressFile db(QStringLiteral("sheets_walkover"), TOURNEY_KIND_TEAM,
                    QLatin1String(kTeams) + QStringLiteral("UPDATE TeamMatches SET ResultWon = 6, ResultLost = 0, "
                                                           "SetsWon = 18, SetsLost = 0 WHERE ID = 100;"));
    ASSERT_EQ(print(db, QStringLiteral("sheets-walkover.pdf"), sheetprint::ModeFinished, {100}), 1);
    const QString text = PdfText(file);
    // The six games that decide show 3:0 and 1:0; the other four nothing.
    EXPECT_EQ(text.count(QStringLiteral("3:0 1:0")), 6) << text.toStdString();
    // The final line shows the stored totals, 18 sets and 6 games, and they match the sum of the
    // six rows above it.
    EXPECT_TRUE(text.contains(QStringLiteral("18:0 6:0 Endergebnis")));
}

TEST_F(MatchSheetPrintTest, BlankSheetsOfAPlaySystemFillOnePage)
{
    ProgressFile db(QStringLiteral("sheets_blank"), TOURNEY_KIND_TEAM, QLatin1String(kTeams));
    // Without IDs there is no match to take the play system from, so it is passed as 8. The number
    // of sheets follows from the page: two of height 1370 fit.
    ASSERT_EQ(print(db, QStringLiteral("sheets-blank.pdf"), sheetprint::ModeBlank, {}, IDOK, 8), 1);
    EXPECT_EQ(PdfPages(file), 1);
    const QString text = PdfText(file);
    EXPECT_EQ(text.count(QStringLiteral("Mannschaft A:")), 2) << "two blank sheets on the page";
    EXPECT_EQ(text.count(QStringLiteral("Endergebnis")), 2);
    // One text for each kind of content a match would bring: team, player, competition and round.
    for (const char* absent : {"TTC Eins", "Adam", "Herren", "Runde"})
        EXPECT_FALSE(text.contains(QString::fromUtf8(absent))) << absent;
    EXPECT_EQ(printed(db), QString());
    // A blank sheet belongs to no match, so printing it must not create games.
    EXPECT_EQ(db.Text(QStringLiteral("SELECT COUNT(*) FROM Games")), QStringLiteral("0"));
}

TEST_F(MatchSheetPrintTest, StandardLineupsAreTakenWhenThatIsAutomatic)
{
    struct Case
    {
        const char* what;
        int automatic;
        const char* lineups;  // TeamSelectionID1:TeamSelectionID2 of match 101 afterwards
        bool adamShown;
    };
    // Match 101 starts without line-ups. Line-up 21 is the standard of its first team, so the
    // automatic case stores "21:" with nothing after the colon, and the other case leaves ":".
    const Case cases[] = {
        {"automatic: team 1's standard, team 2 has none", 1, "21:", true},
        {"not automatic", 0, ":", false},
    };
    for (const Case& c : cases) {
        zortest::ResetSettings();
        // Written after the reset, which would clear it, and before the print, which acts on it.
        CRegistry().WriteProfileInt(QStringLiteral("ViewMatches"), QStringLiteral("AutoTeamSelection"), c.automatic);
        CPrinterParamList().Load();
        ProgressFile db(QStringLiteral("sheets_auto"), TOURNEY_KIND_TEAM, QLatin1String(kTeams));
        ASSERT_EQ(print(db, QStringLiteral("sheets-auto.pdf"), sheetprint::ModeSelectedCallable, {101}), 1) << c.what;
        // IfNull is needed because joining NULL with || would make the whole text NULL, and "one
        // line-up missing" could not be told from "both missing".
        EXPECT_EQ(db.Text(QStringLiteral("SELECT IfNull(TeamSelectionID1, '')||':'||IfNull(TeamSelectionID2, '') "
                                         "FROM TeamMatches WHERE ID = 101")),
                  QString::fromUtf8(c.lineups))
            << c.what;
        EXPECT_EQ(PdfText(file).contains(QStringLiteral("Adam, A")), c.adamShown) << c.what;
    }
}

TEST_F(MatchSheetPrintTest, AnUnknownPlaySystemOrATooSmallPaperPrintsNothing)
{
    ProgressFile db(QStringLiteral("sheets_bad"), TOURNEY_KIND_TEAM,
                    QLatin1String(kTeams) + QStringLiteral("UPDATE Competitions SET TeamPlaySystem = 99;"));
    // GetPageCount() is called directly here: the layout depends only on the paper given to it, so
    // neither a printer nor the dialog takes part.
    CMatchSheetPrint sheets(&db.Doc());
    sheets.SetMode(sheetprint::ModeSelectedCallable);
    sheets.AddID(100);
    PrinterParam a4;
    a4.paperSize = DMPAPER_A4;
    // Paper sizes are in tenths of a millimetre: 2100 by 2970 is A4.
    a4.paperWidth = 2100;
    a4.paperLength = 2970;
    // The box must be expected before the call that raises it. The 1 passed as last argument asks
    // for the message.
    ui.ExpectBox(Expect::Text(QStringLiteral("Ungültiges Spielsystem: '99'\n\nFür weitere Informationen klicken Sie "
                                             "bitte auf die F1-Taste.")));
    EXPECT_EQ(sheets.GetPageCount(nullptr, &a4, 1), 0);
    ui.VerifyAllUsed();

    // The same printout is asked again after the play system is put right, so it must read the
    // database anew and not hold on to the first failure.
    db.Sql(QStringLiteral("UPDATE Competitions SET TeamPlaySystem = 8;"));
    PrinterParam a5;
    a5.paperSize = DMPAPER_A5;
    a5.orientation = DMORIENT_PORTRAIT;
    // A5 is 1480 wide, less than the 1940 of a single sheet, so no column fits.
    a5.paperWidth = 1480;
    a5.paperLength = 2100;
    ui.ExpectBox(Expect::Text(QStringLiteral("Das Papierformat ist für das Drucken von Spielbögen zu klein.")));
    EXPECT_EQ(sheets.GetPageCount(nullptr, &a5, 1), 0);
    ui.VerifyAllUsed();
    EXPECT_EQ(sheets.GetPageCount(nullptr, &a5, 0), 0) << "no message unless asked";
}

TEST_F(MatchSheetPrintTest, TheBallLineOnlyForALevelMatchOutsideGroupPlay)
{
    struct Case
    {
        const char* what;
        int playMode;
        const char* result;  // ResultWon, ResultLost, SetsWon, SetsLost
        bool exchanged;
        const char* balls;
    };
    // The points are 300 to 290 in each case; only the play mode, the games and the sets vary. The
    // line appears when both games and sets are level and the match is not group play, as 17 to 17
    // against 17 to 16 shows.
    const Case cases[] = {
        {"level, elimination", PLAY_MODE_KO, "5, 5, 17, 17", false, "300 : 290"},
        {"level, elimination, sides exchanged", PLAY_MODE_KO, "5, 5, 17, 17", true, "290 : 300"},
        {"level, group play", PLAY_MODE_GROUPS, "5, 5, 17, 17", false, ""},
        {"sets differ", PLAY_MODE_KO, "5, 5, 17, 16", false, ""},
        {"games differ", PLAY_MODE_KO, "6, 4, 17, 17", false, ""},
    };
    for (const Case& c : cases) {
        // Splits into the four numbers for ResultWon, ResultLost, SetsWon and SetsLost, in this
        // order.
        const QStringList r = QString::fromLatin1(c.result).split(QStringLiteral(", "));
        ProgressFile db(QStringLiteral("sheets_balls"), TOURNEY_KIND_TEAM,
                        QLatin1String(kTeams) +
                            QStringLiteral("UPDATE Competitions SET PlayMode = %1;"
                                           "UPDATE TeamMatches SET ResultWon = %2, ResultLost = %3, SetsWon = %4, "
                                           "SetsLost = %5, SetPtsWon = 300, SetPtsLost = 290, ExchangeTeamAB = %6 "
                                           "WHERE ID = 100;")
                                .arg(QString::number(c.playMode), r[0], r[1], r[2], r[3],
                                     c.exchanged ? QStringLiteral("-1") : QStringLiteral("0")));
        // Reads the sheet's content without printing it, so the text keeps its blanks: "300 : 290"
        // here, where PdfText() would give "300:290".
        sheetprint::CMatchSheetSource source(&db.Doc());
        // Prepare() is called with the IDs before Read() asks for one of them.
        source.Prepare({100});
        const std::optional<sheetprint::SheetContent> sheet = source.Read(100, true);
        ASSERT_TRUE(sheet.has_value()) << c.what;
        EXPECT_EQ(sheet->balls, QString::fromLatin1(c.balls)) << c.what;
        EXPECT_EQ(sheet->games.size(), 10u) << c.what;
        // Play system 8 has four singles and two doubles, hence six labels in the line-up of a
        // team.
        EXPECT_EQ(sheet->labels[0].size(), 6) << c.what;
    }
}

TEST_F(MatchSheetPrintTest, PlaySystemElevenLabelsItsGamesByWhoFieldsAFourthPlayer)
{
    // Match 100: line-ups 21 (team A) and 22 (team B), both with a fourth singles player unless emptied.
    struct Case
    {
        const char* what;
        const char* setup;
        const char* game5;      // the label of the fifth game
        const char* second;     // the label of the second game
        bool fourthA, fourthB;  // a game of position 4 of A / of B
    };
    // Line-up 21 belongs to team A and 22 to team B, so emptying Single4_ID in one of them takes
    // the fourth player from that side alone. The second and fifth games are checked because their
    // labels tell the four orders apart.
    const Case cases[] = {
        {"neither fields four", "UPDATE TeamSelections SET Single4_ID = NULL;", "E A2:B3", "E A1:B2", false, false},
        {"only A fields four", "UPDATE TeamSelections SET Single4_ID = NULL WHERE ID = 22;", "E A4:B2", "E A3:B3", true,
         false},
        {"only B fields four", "UPDATE TeamSelections SET Single4_ID = NULL WHERE ID = 21;", "E A2:B4", "E A3:B3",
         false, true},
        {"both field four", "", "E A3:B3", "D A2:B2", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgressFile db(QStringLiteral("sheets_eleven"), TOURNEY_KIND_TEAM,
                        QLatin1String(kTeams) + QStringLiteral("UPDATE Competitions SET TeamPlaySystem = 11;") +
                            QLatin1String(c.setup));
        sheetprint::CMatchSheetSource source(&db.Doc());
        // Match 101 is included for the check at the end of the loop, where a match without
        // line-ups is read from the same source.
        source.Prepare({100, 101});
        const std::optional<sheetprint::SheetContent> sheet = source.Read(100, true);
        ASSERT_TRUE(sheet.has_value());
        ASSERT_EQ(sheet->games.size(), 10u);
        // The index counts from 0, so games[4] is the fifth game and games[1] the second.
        EXPECT_EQ(sheet->games[4].positions, QString::fromLatin1(c.game5));
        EXPECT_EQ(sheet->games[1].positions, QString::fromLatin1(c.second));
        QStringList labels;
        for (const sheetprint::SheetGame& g : sheet->games)
            labels << g.positions;
        // Joined so that one search covers the ten labels; the separator keeps the end of one
        // label from running into the start of the next.
        const QString all = labels.join(QLatin1Char('|'));
        EXPECT_EQ(all.contains(QStringLiteral("A4")), c.fourthA) << all.toStdString();
        EXPECT_EQ(all.contains(QStringLiteral("B4")), c.fourthB) << all.toStdString();
        // Without line-ups nobody knows the order yet: no labels.
        const std::optional<sheetprint::SheetContent> open = source.Read(101, true);
        // The sheet must still come back with its rows, and only their labels stay empty.
        ASSERT_TRUE(open.has_value());
        for (const sheetprint::SheetGame& g : open->games)
            EXPECT_EQ(g.positions, QString());
    }

    // The labels reach the printed sheet.
    ProgressFile db(QStringLiteral("sheets_eleven_pdf"), TOURNEY_KIND_TEAM,
                    QLatin1String(kTeams) +
                        QStringLiteral("UPDATE Competitions SET TeamPlaySystem = 11;"
                                       "UPDATE TeamSelections SET Single4_ID = NULL WHERE ID = 22;"));
    // The same setting as the case "only A fields four", this time taken through the whole print.
    ASSERT_EQ(print(db, QStringLiteral("sheets-eleven.pdf"), sheetprint::ModeSelectedCallable, {100}), 1);
    const QString text = PdfText(file);
    EXPECT_TRUE(text.contains(QStringLiteral("E A4:B2"))) << text.toStdString();
    // Matches a double or a single in which B's fourth player would take part. It relies on
    // PdfText() having removed the blanks around the colon.
    static const QRegularExpression fourthOfB(QStringLiteral("[DE] A\\d:B4"));
    EXPECT_FALSE(text.contains(fourthOfB)) << text.toStdString();
}
