// Printing from the game lists without widgets: which list prints, when the
// print commands are enabled, the print options dialog's answers and what
// the profile keeps of them, the games of the referee papers, the printed
// marks, the play system of blank match sheets, and what the print object
// factory hands on. Also the equal column widths of the three lists and the
// club-internal games' marks.

#include "games/CompChoiceRequest.h"
#include "ResourceIds.h"
#include "games/GameColumnWidths.h"
#include "games/GamePrinting.h"
#include "games/SameClubMarks.h"

#include "app/games/GameListFixture.h"

#include "document/ZorDoc.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/util/Registry.h"
#include "support/RawSql.h"
#include "support/ScriptedUiPort.h"
#include "support/TestEnv.h"

#include <tuple>

#include <gtest/gtest.h>

#include <memory>

using namespace gameprint;
using gamelist::ListKind;

namespace {

// Two layers of tests share these helpers. The plain TEST cases pass hand-built facts, settings
// and width maps to the rule functions and check the returned values, while the GamePrintFile
// cases create a tournament file, open it through CZorDoc and compare results with what raw SQL
// finds in the file. Dialog answers are queued on the ScriptedUiPort before the call that opens
// the dialog, and the callback given with an answer checks the request and fills it in. The
// profile outlives a single test, so a test that writes to it has to reset it before and after.
int gptProfile(const char* name, int def)
{
    CRegistry reg;
    return int(reg.GetProfileInt(QStringLiteral("ViewMatches"), QString::fromLatin1(name), def));
}

// The default of three rows keeps the callable and finished lists non-empty, so a case can vary
// the flags alone. The row count of the current list is not set here, so no case built with this
// helper says anything about it.
ListFacts gptFacts(bool unprinted, bool s1, bool s2, bool s3, int callableRows = 3, int finishedRows = 3)
{
    ListFacts f;
    f.unprintedCallable = unprinted;
    f.selected[gamelist::Callable] = s1;
    f.selected[gamelist::Current] = s2;
    f.selected[gamelist::Finished] = s3;
    f.rows[gamelist::Callable] = callableRows;
    f.rows[gamelist::Finished] = finishedRows;
    return f;
}

// --- Rules without a file ------------------------------------------------------------

TEST(GamePrintRules, SheetsEnabling)
{
    struct Case
    {
        const char* what;
        int mode;
        bool dialog;
        ListFacts facts;
        bool team;
        bool enabled;
    };
    // The two mode 3 rows that differ in their last-but-one value share the same facts, with only
    // a current game selected. The team flag alone turns the answer from true to false, so mixing
    // up the two lists would fail both rows.
    const Case cases[] = {
        {"blank papers always", BlankSheets, false, gptFacts(false, false, false, false), false, true},
        {"nothing at all", UnprintedCallable, true, gptFacts(false, false, false, false), false, false},
        {"with the dialog any games will do", SelectedCallable, true, gptFacts(true, false, false, false), false, true},
        {"mode 1 without the dialog needs a selected callable game", SelectedCallable, false,
         gptFacts(true, false, true, false), false, false},
        {"mode 1 with one", SelectedCallable, false, gptFacts(false, true, false, false), false, true},
        {"mode 0 needs an unprinted game", UnprintedCallable, false, gptFacts(false, true, false, false), false, false},
        {"mode 3 in an individual tournament reads the current list", SelectedFinished, false,
         gptFacts(false, false, true, false), false, true},
        {"mode 3 in a team tournament reads the finished list", SelectedFinished, false,
         gptFacts(false, false, true, false), true, false},
        {"team finished selection", SelectedFinished, false, gptFacts(false, false, false, true), true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PrintSettings s;
        s.printSelected = c.mode;
        // With the dialog on, the stored mode is not final, because another choice can still be
        // made there. That is why mode 1 is enabled by a merely unprinted game, while the same
        // mode without the dialog stays disabled although an unprinted game and a selected current
        // game exist.
        s.showOptionsDialog = c.dialog;
        EXPECT_EQ(SheetsEnabled(s, c.facts, c.team), c.enabled);
    }
}

TEST(GamePrintRules, ListPrintoutsAndToolbar)
{
    EXPECT_TRUE(GameListEnabled(gptFacts(false, false, false, false, 0, 2)));
    EXPECT_TRUE(GameListEnabled(gptFacts(false, false, false, false, 2, 0)));
    EXPECT_FALSE(GameListEnabled(gptFacts(false, false, false, false, 0, 0)));
    // Five callable rows do not help here: results come from the finished list only, whereas the
    // game list above accepts rows in either of the two lists.
    EXPECT_FALSE(ResultListEnabled(gptFacts(false, false, false, false, 5, 0)));
    EXPECT_TRUE(ResultListEnabled(gptFacts(false, false, false, false, 0, 1)));
    PrintSettings s;
    s.showOptionsDialog = false;
    // No game is unprinted or selected and the dialog is off, so the number of callable rows
    // decides: 1 enables the button, 0 disables it.
    EXPECT_TRUE(ToolbarPrintEnabled(s, gptFacts(false, false, false, false, 1, 0), false));
    EXPECT_FALSE(ToolbarPrintEnabled(s, gptFacts(false, false, false, false, 0, 0), false));
}

TEST(GamePrintRules, ThePrintListOfEachMode)
{
    struct Case
    {
        int tourneyKind;
        int mode;
        // The list the command is given from. Only blank sheets return it; in the four rows that
        // name a game mode and expect a list, it deliberately differs from the expected one, so a
        // function that simply returned it would fail.
        ListKind self;
        // Empty means there is no list to print from. The last row passes Callable as its own list
        // and still expects nothing, so an unknown tournament kind must not fall back to it.
        std::optional<ListKind> list;
    };
    const Case cases[] = {
        {TOURNEY_KIND_INDIVIDUAL, UnprintedCallable, gamelist::Finished, gamelist::Callable},
        {TOURNEY_KIND_INDIVIDUAL, SelectedCallable, gamelist::Current, gamelist::Callable},
        {TOURNEY_KIND_TEAM, SelectedCurrent, gamelist::Callable, gamelist::Current},
        {TOURNEY_KIND_TEAM, SelectedFinished, gamelist::Callable, gamelist::Finished},
        {TOURNEY_KIND_TEAM, BlankSheets, gamelist::Current, gamelist::Current},
        {TOURNEY_KIND_NONE, UnprintedCallable, gamelist::Callable, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tourneyKind << "/" << c.mode);
        EXPECT_EQ(SheetsPrintList(c.tourneyKind, c.mode, c.self), c.list);
    }
    // For sheets the team flag changes the key, so referee papers and match sheets do not share
    // one entry.
    EXPECT_EQ(PrinterKey(FuncSheets, false), QStringLiteral("PrintRefereePaper"));
    EXPECT_EQ(PrinterKey(FuncSheets, true), QStringLiteral("PrintMatchSheet"));
    EXPECT_EQ(PrinterKey(FuncResultList, true), QStringLiteral("PrintMatchResults"));
    EXPECT_EQ(PageSetupOption(FuncSheets), 0);
    EXPECT_EQ(PageSetupOption(FuncGameList), 257);
}

TEST(GamePrintRules, TheOptionsDialogKeepsItsAnswers)
{
    // The test starts from a clean profile, because the reads below pass -1 as their default:
    // getting -1 back then shows that the key was not written.
    zortest::ResetSettings();
    zortest::ScriptedUiPort ui;
    PrintSettings s;
    const ListFacts facts = gptFacts(true, true, false, false);
    // The callback plays the user. It first checks what the dialog is preset with, where the two
    // callable flags come from the facts and beforePrinting from the last argument of
    // RunPrintOptions, and then changes the request. Because the answer is IDOK, those changes
    // must arrive in the settings.
    ui.AnswerDialog<PrintOptionsRequest>(IDOK, [](PrintOptionsRequest& r) {
        EXPECT_EQ(r.templateId, IDD_GP_REFEREE_OPTIONS);
        EXPECT_TRUE(r.beforePrinting);
        EXPECT_TRUE(r.unprintedCallable);
        EXPECT_TRUE(r.selectedCallable);
        EXPECT_FALSE(r.selectedCurrent);
        r.printSelected = BlankSheets;
        r.maxSets = 7;
        r.refereeExtended = true;
        r.showOptionsDialog = false;
    });
    EXPECT_EQ(RunPrintOptions(TOURNEY_KIND_INDIVIDUAL, s, facts, true), IDOK);
    EXPECT_EQ(s.printSelected, BlankSheets);
    EXPECT_EQ(s.maxSets, 7);
    EXPECT_TRUE(s.refereeExtended);
    EXPECT_EQ(gptProfile("PrintRefereeExtended", -1), 1);
    EXPECT_EQ(gptProfile("PrintWhenCalled", -1), -1);  // unchanged: not written
    // The choice and the dialog's box go to the lists, not to the profile.
    EXPECT_EQ(gptProfile("PrintSelected", -1), -1);
    EXPECT_EQ(gptProfile("ShowPrintOptDlg", -1), -1);
    EXPECT_FALSE(s.showOptionsDialog);

    // Cancelled: nothing changes; other kinds of tournament print nothing.
    const PrintSettings before = s;
    // The team tournament gets the other dialog template even though the answer is Cancel, so the
    // template is checked on the recorded request and the settings are compared with the copy
    // taken before.
    ui.AnswerDialog<PrintOptionsRequest>(IDCANCEL);
    EXPECT_EQ(RunPrintOptions(TOURNEY_KIND_TEAM, s, facts, false), IDCANCEL);
    EXPECT_EQ(ui.Asked<PrintOptionsRequest>().back().templateId, IDD_GP_SHEET_OPTIONS);
    EXPECT_EQ(s, before);
    // No answer is queued for this call: without a tournament kind the function has to return
    // IDCANCEL by itself, with no dialog.
    EXPECT_EQ(RunPrintOptions(TOURNEY_KIND_NONE, s, facts, false), IDCANCEL);
    ui.VerifyAllUsed();
    zortest::ResetSettings();
}

TEST(GamePrintRules, AChoiceWithoutGamesCannotBeConfirmed)
{
    // The template is left at its default, which counts as the referee dialog: the finished mode
    // is refused below until the template is set to the match sheet options.
    PrintOptionsRequest r;
    r.unprintedCallable = false;
    r.selectedCurrent = true;
    r.printSelected = UnprintedCallable;
    EXPECT_FALSE(PrintOptionsChoiceValid(r));
    r.printSelected = SelectedCurrent;
    EXPECT_TRUE(PrintOptionsChoiceValid(r));
    r.printSelected = SelectedFinished;
    // The finished selection is set on purpose, so a missing selection cannot be the reason for
    // the refusal. Only the template changes between the two checks that follow.
    r.selectedFinished = true;
    EXPECT_FALSE(PrintOptionsChoiceValid(r)) << "referee papers have no finished mode";
    r.templateId = IDD_GP_SHEET_OPTIONS;
    EXPECT_TRUE(PrintOptionsChoiceValid(r));
}

// --- With a tournament file ------------------------------------------------------------

class GamePrintFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        zortest::ResetSettings();
        open(TOURNEY_KIND_INDIVIDUAL);
    }
    // SetUp opens an individual tournament; a test that needs another kind calls this again and
    // gets a new file and a new document. The extra SQL runs after the file is made and before the
    // document opens it, so the document sees those rows from the start.
    void open(int kind, const QString& extraSql = QString())
    {
        // On a second call the old document still holds its database. It is closed before a file
        // of the same name is made again.
        if (doc)
            doc->CloseDatabase();
        path = gamelisttest::MakeGamesFile(QStringLiteral("Druck.zorx"), kind);
        if (!extraSql.isEmpty())
            zortest::ExecRaw(path, extraSql);
        doc = std::make_unique<CZorDoc>();
        // In MFC this flag lets a document delete itself when it is closed. The unique_ptr owns
        // this one, so with the flag left on it could be deleted twice.
        doc->m_bAutoDelete = false;
        ASSERT_TRUE(doc->OnOpenDocument(path));
    }
    void TearDown() override
    {
        ui.VerifyAllUsed();
        doc->CloseDatabase();
        doc.reset();
        zortest::ResetSettings();
    }
    QString printed() const
    {
        // Reads the file directly and not through the document, so the tests see what was really
        // stored. The inner query sorts first, which gives group_concat a stable order such as
        // "1001 1003", and any non-zero mark counts as printed.
        return zortest::QueryRawText(
            path,
            QStringLiteral("SELECT group_concat(ID, ' ') FROM (SELECT ID FROM Games WHERE Printed <> 0 ORDER BY ID)"));
    }
    zortest::ScriptedUiPort ui;
    QString path;
    std::unique_ptr<CZorDoc> doc;
};

TEST_F(GamePrintFile, RefereePapersCoverTheListsUnprintedGames)
{
    const QString callable = gamelist::BaseCriteria(gamelist::Callable);
    // 1002 is printed already; the games of other lists are not the callable list's.
    EXPECT_EQ(SheetGameIDs(doc.get(), UnprintedCallable, callable, {}), (QList<long>{1001, 1003}));
    // The criteria are plain SQL text that a caller may extend with further conditions. Narrowed
    // to one subcompetition, the result drops from 1001 and 1003 to 1003 alone.
    EXPECT_EQ(SheetGameIDs(doc.get(), UnprintedCallable, callable + QStringLiteral(" And SubCompID = 202"), {}),
              QList<long>{1003});
    // In a selected mode the given IDs come back as they are and the criteria do not filter them:
    // 1004 and 1005 are returned although the unprinted query above does not find them under the
    // same callable criteria.
    EXPECT_EQ(SheetGameIDs(doc.get(), SelectedCurrent, callable, {1004, 1005}), (QList<long>{1004, 1005}));
    // Blank papers belong to no game, so even a passed selection gives an empty list.
    EXPECT_TRUE(SheetGameIDs(doc.get(), BlankSheets, callable, {1004}).isEmpty());
}

TEST_F(GamePrintFile, MarkingPrintedChangesExactlyTheGivenGames)
{
    EXPECT_EQ(printed(), QStringLiteral("1002"));
    // The return value is the number of games changed. Game 1002 is not in the list and keeps the
    // mark it already had.
    EXPECT_EQ(SetPrinted(doc.get(), {1001, 1003}, true), 2);
    EXPECT_EQ(printed(), QStringLiteral("1001 1002 1003"));
    EXPECT_EQ(SetPrinted(doc.get(), {1002}, false), 1);
    EXPECT_EQ(printed(), QStringLiteral("1001 1003"));
    // An empty list must change nothing and return 0; it must not be read as "no restriction" and
    // mark every game.
    EXPECT_EQ(SetPrinted(doc.get(), {}, true), 0);
}

TEST_F(GamePrintFile, TheFactoryHandsListsToTheirViewAndPapersFailLoudly)
{
    struct Case
    {
        const char* what;
        PrintKind kind;
        int chooserAnswer;  // 0: no chooser
        bool notBuilt;
        bool created;
    };
    const Case cases[] = {
        {"result list", KindResultList, IDOK, false, true},
        {"game list, chooser cancelled", KindGameList, IDCANCEL, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        zortest::ExpectNotBuilt notBuilt;
        // IDOK and IDCANCEL are both non-zero, so both rows queue an answer for the competition
        // chooser. Cancelling it makes CreatePrintObject return false.
        if (c.chooserAnswer)
            ui.AnswerDialog<CompetitionChoiceRequest>(c.chooserAnswer, [](CompetitionChoiceRequest& r) {
                r.SetChosen({{QStringLiteral("Herren Einzel"), 100}});
            });
        PrintJob job;
        job.kind = c.kind;
        job.tourneyKind = TOURNEY_KIND_INDIVIDUAL;
        job.listCriteria = gamelist::BaseCriteria(gamelist::Callable);
        QList<long> ids;
        EXPECT_EQ(CreatePrintObject(doc.get(), job, &ids), c.created);
        EXPECT_EQ(notBuilt.Calls().size(), c.notBuilt ? 1 : 0);
        // The choice travels back through the job, which CreatePrintObject fills in: one
        // competition chosen in the dialog gives one entry here.
        if (c.kind == KindResultList) {
            EXPECT_EQ(job.competitions.size(), 1);
        }
        ui.VerifyAllUsed();
    }
}

TEST_F(GamePrintFile, RefereePapersCollectTheirGamesForTheList)
{
    const struct
    {
        const char* what;
        int mode;
        // The order matters: 1003 before 1001 must come out the same way and not sorted by ID.
        QList<long> selected;
        bool prints;
        QList<long> ids;
    } cases[] = {
        {"unprinted callable games", UnprintedCallable, {}, true, {1001, 1003}},
        {"selected games", SelectedCallable, {1003, 1001}, true, {1003, 1001}},
        {"nothing selected", SelectedCallable, {}, false, {}},
        {"blank papers", BlankSheets, {1001}, true, {}},
    };
    for (const auto& c : cases) {
        PrintJob job;
        job.kind = KindSheets;
        job.tourneyKind = TOURNEY_KIND_INDIVIDUAL;
        job.settings.printSelected = c.mode;
        job.listCriteria = gamelist::BaseCriteria(gamelist::Callable);
        job.selected = c.selected;
        // An empty list alone does not tell whether something prints. Blank papers return true
        // with no IDs, while a selected mode with nothing selected returns false with no IDs, so
        // callers have to look at the return value.
        QList<long> ids;
        EXPECT_EQ(CreatePrintObject(doc.get(), job, &ids), c.prints) << c.what;
        EXPECT_EQ(ids, c.ids) << c.what;
    }
}

TEST_F(GamePrintFile, BlankMatchSheetsAskForThePlaySystemOnlyAmongSeveral)
{
    open(TOURNEY_KIND_TEAM);
    struct Case
    {
        const char* what;
        const char* sql;
        int answers;  // dialogs expected
        bool chosen;
    };
    // The rows run one after another on the same file. Each script therefore starts by setting the
    // play system of all competitions, which removes what the row before it left behind.
    const Case cases[] = {
        {"none used", "UPDATE Competitions SET TeamPlaySystem = NULL;", 0, false},
        {"one used",
         "UPDATE Competitions SET TeamPlaySystem = NULL; UPDATE Competitions SET TeamPlaySystem = 1 WHERE ID = 100;", 0,
         true},
        {"several",
         "UPDATE Competitions SET TeamPlaySystem = 1; UPDATE Competitions SET TeamPlaySystem = 2 WHERE ID = 101;", 1,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The change is made in the file while the document is open, so the play systems have to
        // be read from the database at each call for the rows to differ.
        zortest::ExecRaw(path, QString::fromLatin1(c.sql));
        const auto systems = UsedPlaySystems(doc.get());
        if (c.answers)
            ui.AnswerDialog<BlankPlaySystemRequest>(IDOK, [](BlankPlaySystemRequest& r) {
                // All competitions have system 1 except 101 with system 2, which makes two
                // different codes. The 2 passed to ChooseBlankPlaySystem arrives as the
                // preselection, and the callback then picks the first code instead.
                EXPECT_EQ(r.codes.size(), 2);
                EXPECT_EQ(r.code, 2);  // the preselection
                r.code = r.codes.front();
            });
        const std::optional<int> chosen = ChooseBlankPlaySystem(doc.get(), 2);
        EXPECT_EQ(chosen.has_value(), c.chosen);
        // Two systems lead to the dialog, exactly one is taken without asking, and none gives no
        // choice at all. Competitions whose system is NULL do not count.
        EXPECT_EQ(systems.size(), c.answers ? 2 : c.chosen ? 1 : 0);
        ui.VerifyAllUsed();
    }
}

// --- Equal column widths ------------------------------------------------------------------

TEST(GameColumnWidths, PairsTakeTheChangedWidthThenGoToTheOtherLists)
{
    using namespace gamelist;
    // Each list maps a column to its width, and a column missing from the map is not shown in that
    // list. Spreading a width must therefore only change existing entries and never add one.
    ListWidths now;
    // The user widened side 2 of the callable list; everything else has the default 150.
    now.list[Callable] = {{ColTable1, 40}, {ColSide1, 150}, {ColSeparator, 10}, {ColSide2, 220}, {ColStartTime, 60}};
    now.list[Current] = {{ColTable1, 45}, {ColSide1, 150}, {ColSeparator, 10}, {ColSide2, 150}, {ColResult, 50}};
    now.list[Finished] = {{ColSide1, 150}, {ColSide2, 150}, {ColResult, 55}, {ColSet1, 30}};
    const ListWidths after = EqualColumnWidths(now, Callable, false, false);
    EXPECT_EQ(after.list[Callable].value(ColSide1), 220);
    EXPECT_EQ(after.list[Callable].value(ColSide2), 220);
    EXPECT_EQ(after.list[Current].value(ColSide1), 220);
    EXPECT_EQ(after.list[Finished].value(ColSide2), 220);
    // The width comes from the list that was changed, not from the wider one: the callable list's
    // 40 replaces the current list's 45.
    EXPECT_EQ(after.list[Current].value(ColTable1), 40);
    EXPECT_FALSE(after.list[Finished].contains(ColTable1)) << "hidden columns stay hidden";
    EXPECT_FALSE(after.list[Current].contains(ColStartTime));
    EXPECT_EQ(after.list[Current].value(ColResult), 50) << "the callable list has no result column";
}

TEST(GameColumnWidths, SetColumnsAndResultGoBetweenCurrentAndFinished)
{
    using namespace gamelist;
    ListWidths now;
    now.list[Current] = {{ColResult, 60}, {ColSet1, 30}, {ColSet1 + 1, 30}, {ColSet1 + 2, 44}};
    now.list[Finished] = {{ColResult, 50}, {ColSet1, 30}, {ColSet1 + 1, 30}, {ColSet1 + 2, 30}, {ColSet1 + 3, 30}};
    now.list[Callable] = {{ColSide1, 100}};
    ListWidths after = EqualColumnWidths(now, Current, false, false);
    // The set columns start at 30, 30 and 44. The 44 is the changed one, so all three take it
    // before it goes on to the finished list.
    for (int c = ColSet1; c <= ColSet1 + 2; ++c)
        EXPECT_EQ(after.list[Current].value(c), 44);
    EXPECT_EQ(after.list[Finished].value(ColSet1 + 3), 30) << "not shown in the current list";
    EXPECT_EQ(after.list[Finished].value(ColSet1 + 2), 44);
    EXPECT_EQ(after.list[Finished].value(ColResult), 60);
    // Team lists leave their one set column alone; with two tables per match the tables pair up.
    now.list[Current] = {{ColTable1, 30}, {ColTable2, 48}, {ColSet1, 70}};
    now.list[Finished] = {{ColTable1, 30}, {ColTable2, 30}, {ColSet1, 50}};
    // Tables 1 and 2 start at 30 and 48 and both become 48, first here and then in the finished
    // list. The single set column is not paired with anything, but its 70 still replaces the
    // finished list's 50.
    after = EqualColumnWidths(now, Current, true, true);
    EXPECT_EQ(after.list[Current].value(ColTable1), 48);
    EXPECT_EQ(after.list[Finished].value(ColTable2), 48);
    EXPECT_EQ(after.list[Finished].value(ColSet1), 70);
}

TEST(GameColumnWidths, ADraggedDividerTakesItsPartnersAndTheOtherListsAlong)
{
    using namespace gamelist;
    ListWidths now;
    now.list[Callable] = {{ColTable1, 40}, {ColSide1, 150}, {ColSide2, 150}, {ColCallable, 30}};
    now.list[Current] = {{ColTable1, 45}, {ColTable2, 45}, {ColSide1, 150},  {ColSide2, 150},
                         {ColResult, 50}, {ColSet1, 30},   {ColSet1 + 1, 30}};
    now.list[Finished] = {{ColSide1, 150}, {ColSide2, 150},   {ColResult, 55},
                          {ColSet1, 30},   {ColSet1 + 1, 30}, {ColSet1 + 2, 30}};
    struct Case
    {
        const char* what;
        ListKind self;
        int column;
        bool team, twoTables;
        // Expected widths afterwards: (list, column, width); -1 = not shown there.
        QList<std::tuple<ListKind, int, int>> expected;
    };
    // The width 99 occurs in none of the starting lists, so a 99 in the expected values shows how
    // far the drag reached and an old value shows where it had to stop. The two table rows differ
    // in the two-table flag: without it table 2 keeps its 45, with it both tables become 99.
    const Case cases[] = {
        {"side 2 in the callable list: both sides everywhere",
         Callable,
         ColSide2,
         false,
         false,
         {{Callable, ColSide1, 99},
          {Callable, ColSide2, 99},
          {Current, ColSide1, 99},
          {Finished, ColSide2, 99},
          {Current, ColResult, 50}}},
        {"table 1 with one table per game: table 2 keeps its width",
         Current,
         ColTable1,
         false,
         false,
         {{Current, ColTable1, 99}, {Current, ColTable2, 45}, {Callable, ColTable1, 99}, {Finished, ColTable1, -1}}},
        {"table 2 with two tables per game: both tables",
         Current,
         ColTable2,
         true,
         true,
         {{Current, ColTable1, 99}, {Current, ColTable2, 99}, {Callable, ColTable1, 99}}},
        {"a set column: every shown set column here and in the finished list, not the callable list",
         Current,
         ColSet1 + 1,
         false,
         false,
         {{Current, ColSet1, 99}, {Current, ColSet1 + 1, 99}, {Finished, ColSet1 + 2, 99}, {Current, ColResult, 50}}},
        {"the team lists' one set column goes to the partner list only",
         Finished,
         ColSet1,
         true,
         false,
         {{Finished, ColSet1, 99}, {Finished, ColSet1 + 1, 30}, {Current, ColSet1, 99}, {Current, ColSet1 + 1, 30}}},
        {"the result column goes to the current list",
         Finished,
         ColResult,
         false,
         false,
         {{Finished, ColResult, 99}, {Current, ColResult, 99}, {Finished, ColSet1, 30}}},
        {"the callable list's own column stays its own",
         Callable,
         ColCallable,
         false,
         false,
         {{Callable, ColCallable, 99}, {Current, ColCallable, -1}, {Current, ColSide1, 150}}},
        {"a column this list does not show changes nothing",
         Callable,
         ColResult,
         false,
         false,
         {{Current, ColResult, 50}, {Finished, ColResult, 55}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Here the dragged column is named, so nothing has to be worked out from differing widths
        // as in EqualColumnWidths. The result is a new set of widths and the starting one stays as
        // it was; the last row relies on this when it expects 50 and 55 after an earlier row
        // dragged the result column to 99.
        const ListWidths after = ColumnWidthDragged(now, c.self, c.column, 99, c.team, c.twoTables);
        // The default of -1 tells a hidden column from one with a width, so a column wrongly added
        // to a list shows up as a failure.
        for (const auto& [list, column, width] : c.expected)
            EXPECT_EQ(after.list[list].value(column, -1), width) << "list " << list << " column " << column;
    }
}

// --- Club-internal games -------------------------------------------------------------------

TEST_F(GamePrintFile, ClubInternalGamesAreMarkedByNameOrByTeamClubs)
{
    gamelist::CSameClubMarks marks;
    marks.Reload(doc.get(), false);
    struct Case
    {
        const char* a;
        const char* b;
        bool same;
    };
    const Case cases[] = {
        {"Meier, Jan (TTC Grün)", "Schulz, Tom (TTC Grün)", true},
        {"Meier, Jan (TTC Grün)", "Wolf, Ben (SV Blau)", false},
        {"Meier, Jan", "Schulz, Tom", false},
        {"Meier, Jan (TTC Grün)", "Meier/Schulz", false},
    };
    // Each pair gets its own ID, so a mark left from an earlier pair cannot answer for a later
    // one.
    long id = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a);
        // Both team IDs are 0, so the club can only come from the name, where it stands in
        // brackets. Two names without a club do not count as the same club, and neither does a
        // name with a club against one without.
        marks.Note(id, QString::fromUtf8(c.a), QString::fromUtf8(c.b), 0, 0);
        EXPECT_EQ(marks.Marked(id), c.same);
        ++id;
    }
    // The setting is written before Reload and the pair is noted after it. Two names with the same
    // club X then stay unmarked.
    CRegistry().WriteProfileInt(QStringLiteral("ViewMatches"), QStringLiteral("MarkSameClubs"), 0);
    marks.Reload(doc.get(), false);
    marks.Note(9, QStringLiteral("A (X)"), QStringLiteral("B (X)"), 0, 0);
    EXPECT_FALSE(marks.Marked(9));

    // This puts the marking setting back to its default. With the 0 written above still in the
    // profile, the team games below would not be marked either.
    zortest::ResetSettings();
    open(
        TOURNEY_KIND_TEAM,
        QStringLiteral(
            "INSERT INTO Clubs (ID, Name) VALUES (7, 'TTC Grün'), (8, 'SV Blau');"
            "INSERT INTO Teams (ID, Name, ClubID, ClubID2) VALUES (1, 'Grün I', 7, NULL), (2, 'Grün II', 7, NULL), "
            "(3, 'Grün/Blau', 7, 8), (4, 'Grün III', 7, 7);"
            "INSERT INTO CompTeams (ID, Name, CompID, PartID1) VALUES (11, 'Grün I', 100, 1), (12, 'Grün II', 100, 2), "
            "(13, 'Grün/Blau', 100, 3), (14, 'Grün III', 100, 4);"));
    // The document was replaced by open(), so the marks are loaded again from the new one, this
    // time for teams. The IDs passed to Note from here on are those of CompTeams, whose PartID1
    // leads to the team and its two clubs: 11 is team 1 with club 7 and no second club, hence
    // "7/0".
    marks.Reload(doc.get(), true);
    // The key is both clubs: an empty second club and a repeated first club differ.
    EXPECT_EQ(marks.TeamKey(11), QStringLiteral("7/0"));
    EXPECT_EQ(marks.TeamKey(14), QStringLiteral("7/7"));
    EXPECT_EQ(marks.TeamKey(13), QStringLiteral("7/8"));
    marks.Note(4, QString(), QString(), 11, 14);
    EXPECT_FALSE(marks.Marked(4)) << "(7, none) against (7, 7)";
    // Teams 11 and 12 both have the key "7/0" and are marked. Team 13 has "7/8", so sharing only
    // the first club is not enough.
    marks.Note(1, QString(), QString(), 11, 12);
    marks.Note(2, QString(), QString(), 11, 13);
    // There is no team 99 in the file. A side that cannot be found must leave the game unmarked.
    marks.Note(3, QString(), QString(), 11, 99);
    EXPECT_TRUE(marks.Marked(1));
    EXPECT_FALSE(marks.Marked(2));
    EXPECT_FALSE(marks.Marked(3));
}

}  // namespace
