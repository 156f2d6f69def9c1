// The preparation of print jobs and previews and the printer set-up command,
// with a host that counts pages and scripted dialogs: which dialogs are
// asked with what, what ends a job, and what the table keeps.

#include "ResourceIds.h"
#include "printing/PrintFuncSelection.h"
#include "printing/PrintPreparation.h"
#include "printing/PrinterTable.h"

#include "port/UiPort.h"
#include "support/ScriptedUiPort.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

namespace {

using namespace zor::printing;

// Runs the preparation code against a shared CPrinterTable, with a host whose page count depends
// only on the orientation and dialogs whose answers are queued beforehand. A test queues its
// answers on the port, calls the preparation, choice or set-up function, then reads back what was
// asked, what was counted and what the table stored. Host and called function work on the same
// table, so a choice stored by one call is what a later call finds. Requests and counts pile up
// during a test, which is why loops look at the last request or clear the list.
class FakeHost : public IPrintJobHost
{
public:
    explicit FakeHost(CPrinterTable& table) : m_table(table) {}
    std::optional<PrinterSettings> PrinterForFunction(const QString& key) override
    {
        // An empty optional stands for having no printer at all; callers must give up on it before
        // they count or ask anything.
        if (noPrinter)
            return std::nullopt;
        // Dereferenced without a check, so the table has to yield settings even for a key that has
        // no entry of its own.
        return *m_table.GetPrinterParam(key);
    }
    int CountPages(const PrinterSettings& trial, bool notify) override
    {
        counted << trial;
        notified << notify;
        // Only Landscape gives the other count; Portrait and Automatic both give pages. The two
        // defaults differ (3 and 2) so that a page count reveals which orientation was counted.
        return trial.orientation == orient::Landscape ? pagesLandscape : pages;
    }

    bool noPrinter = false;
    int pages = 3;
    int pagesLandscape = 2;
    QList<PrinterSettings> counted;
    QList<bool> notified;  // the notify flag of each count

private:
    CPrinterTable& m_table;
};

class PrintPreparationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The settings are reset before the table is loaded, so that nothing stored by an earlier
        // test can reach this one.
        zortest::ResetSettings();
        DefaultPrinter d;
        d.name = QStringLiteral("Laser");
        // Deliberately not A4: a request or entry that shows A4 later must have got it from the
        // function's flags, not from the default printer.
        d.paperSize = 1;  // Letter
        table.Load(d);
    }
    // FindPrintFunction returns null for a command it does not know, so only commands from the
    // function table may be passed here.
    static const PrintFunction& Function(unsigned command) { return *FindPrintFunction(command); }

    // Declared before the host, which keeps a reference to it; members are destroyed in reverse
    // order, so the table outlives the host.
    CPrinterTable table;
    FakeHost host{table};
    zortest::ScriptedUiPort port;
};

TEST_F(PrintPreparationTest, APreviewShowsTheSetUpDialogWithA4ForcedAndCancelEndsIt)
{
    port.AnswerDialog<PageSetupRequest>(IDCANCEL);
    EXPECT_FALSE(PreparePrintJob(Function(ID_CL_PRINT), JobKind::Preview, host, table));
    const QList<PageSetupRequest> asked = port.Asked<PageSetupRequest>();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].paperSize, kPaperA4);
    EXPECT_EQ(asked[0].flags, int(flag::A4Fixed));
    EXPECT_EQ(asked[0].key, QStringLiteral("PrintClassesList"));
    // Cancel ends the job before the first count, and the next check shows that it leaves no entry
    // behind: FindKey gives -1.
    EXPECT_TRUE(host.counted.isEmpty());
    EXPECT_EQ(table.FindKey(QStringLiteral("PrintClassesList")), -1);
}

TEST_F(PrintPreparationTest, TheSetUpChoiceIsStoredAndCountedAndTheSkipFlagOpensThePreviewDirectly)
{
    // The lambda changes the request as a user would in the dialog. Landscape makes the host count
    // 2 instead of 3, and skipDialog is what the second call relies on.
    port.AnswerDialog<PageSetupRequest>(IDOK, [](PageSetupRequest& r) {
        r.orientation = orient::Landscape;
        r.skipDialog = 1;
    });
    const auto job = PreparePrintJob(Function(ID_PP_PARTICIPANTS), JobKind::Preview, host, table);
    ASSERT_TRUE(job);
    // 2 is the landscape count, so the pages were counted with the orientation just chosen and not
    // with the one held before the dialog.
    EXPECT_EQ(job->pages, 2);
    // A4 is 210 mm wide, which is 2100 in tenths of a millimetre; the width stays that of the
    // upright sheet although the job is landscape.
    EXPECT_EQ(job->settings.paperWidth, 2100);
    const PrinterSettings stored = *table.GetPrinterParam(QStringLiteral("PrintParticipants"));
    EXPECT_EQ(stored.orientation, orient::Landscape);
    EXPECT_EQ(stored.skipDialog, 1);

    // Next time no dialog: nothing is scripted, any question fails the test.
    const auto again = PreparePrintJob(Function(ID_PP_PARTICIPANTS), JobKind::Preview, host, table);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->pages, 2);
}

TEST_F(PrintPreparationTest, AnEmptyPreviewDoesNotOpenAndNoPrinterCancelsEverything)
{
    // With the dialog skipped the preview goes straight to counting, so it is the count of 0 that
    // ends it and not a cancelled dialog.
    table.SetSkipDialogAll(1);
    host.pages = 0;
    EXPECT_FALSE(PreparePrintJob(Function(ID_PP_PARTICIPANTS), JobKind::Preview, host, table));
    host.noPrinter = true;
    // A print job asks its dialog even when the skip flag is set, and no answer is queued here, so
    // the missing printer must end the job before the dialog.
    EXPECT_FALSE(PreparePrintJob(Function(ID_PP_PARTICIPANTS), JobKind::Print, host, table));
    EXPECT_FALSE(RunPageSetup(Function(ID_PP_PARTICIPANTS), host, table));
}

TEST_F(PrintPreparationTest, PrintingAsksThePrintDialogAndTakesItsRangeAndCopies)
{
    // The host counts 3 pages, so 2 to 3 lies within the printout but differs from the full range
    // 1 to 3; a job that ignored the dialog would show up.
    port.AnswerDialog<PrintSetupRequest>(IDOK, [](PrintSetupRequest& r) {
        r.fromPage = 2;
        r.toPage = 3;
        r.copies = 2;
    });
    const auto job = PreparePrintJob(Function(ID_PP_PLAYER_LIST), JobKind::Print, host, table);
    ASSERT_TRUE(job);
    const QList<PrintSetupRequest> asked = port.Asked<PrintSetupRequest>();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].pages, 3);
    EXPECT_EQ(asked[0].flags, int(flag::A4Portrait));
    // The dialog is handed a counter so that it can count again by itself while it is open.
    EXPECT_NE(asked[0].counter, nullptr);
    EXPECT_EQ(job->range.from, 2);
    EXPECT_EQ(job->range.to, 3);
    EXPECT_EQ(job->copies, 2);
    // The function's A4 flag replaces the Letter of the default printer in the stored entry too,
    // not just in the dialog.
    EXPECT_EQ(table.GetPrinterParam(QStringLiteral("PrintPlayerList"))->paperSize, kPaperA4);
}

TEST_F(PrintPreparationTest, AJobWithoutPagesTellsThePrintDialogSo)
{
    host.pages = 0;
    // Unlike an empty preview, an empty print job still opens its dialog; Cancel is queued because
    // the question does come.
    port.AnswerDialog<PrintSetupRequest>(IDCANCEL);
    EXPECT_FALSE(PreparePrintJob(Function(ID_PP_RECEIPTS), JobKind::Print, host, table));
    ASSERT_EQ(port.Asked<PrintSetupRequest>().size(), 1);
    // Compared as a whole value, so any further flag besides NoPages would fail here.
    EXPECT_EQ(port.Asked<PrintSetupRequest>()[0].flags, int(flag::NoPages));
}

TEST_F(PrintPreparationTest, PrintingDirectlyWithAutomaticOrientationCountsTwice)
{
    const auto job = PreparePrintJob(Function(ID_PP_RECEIPTS), JobKind::PrintDirect, host, table);
    ASSERT_TRUE(job);
    EXPECT_EQ(host.counted.size(), 2);
    // The host gives 2 for Landscape alone, so a range of 3 pages comes from a count made with
    // another orientation.
    EXPECT_EQ(job->range, RangeForCount(3));
}

TEST_F(PrintPreparationTest, TheSetUpCommandChoosesAFunctionOrAppliesAGeneralOperation)
{
    const QList<unsigned> functions = {ID_PP_PARTICIPANTS, ID_PP_PLAYER_LIST};
    // selected is an index into the offered functions: 1 picks ID_PP_PLAYER_LIST, whose key is
    // PrintPlayerList, and the set-up dialog queued next must open for that key.
    port.AnswerDialog<PrintFuncSelectRequest>(IDOK, [](PrintFuncSelectRequest& r) { r.selected = 1; });
    port.AnswerDialog<PageSetupRequest>(IDOK, [](PageSetupRequest& r) { r.printer = QStringLiteral("Zweiter"); });
    EXPECT_TRUE(RunPrinterSetupCommand(functions, host, table));
    EXPECT_EQ(port.Asked<PrintFuncSelectRequest>()[0].functions,
              QStringList({QStringLiteral("Teilnehmerliste drucken"), QStringLiteral("Spielerliste drucken")}));
    EXPECT_EQ(port.Asked<PageSetupRequest>()[0].key, QStringLiteral("PrintPlayerList"));
    EXPECT_EQ(table.GetPrinterParam(QStringLiteral("PrintPlayerList"))->printer, QStringLiteral("Zweiter"));

    struct Case
    {
        const char* name;
        int result;
        std::function<void(PrintFuncSelectRequest&)> fill;
        // The index of the chosen function, or -1 when no function is to be set up.
        int expected;
    };
    // Only an OK with a checked radio gives an index. The last case also changes the table, and
    // the checks after the loop depend on that.
    const Case cases[] = {
        {"first function", IDOK, [](PrintFuncSelectRequest& r) { r.selected = 0; }, 0},
        {"cancel", IDCANCEL, {}, -1},
        {"no radio checked", IDOK, [](PrintFuncSelectRequest& r) { r.selected = -1; }, -1},
        {"skip for all", IDOK,
         [](PrintFuncSelectRequest& r) {
             r.selected = -1;
             r.skipAll = true;
             r.hide = true;
         },
         -1},
    };
    for (const Case& c : cases) {
        port.AnswerDialog<PrintFuncSelectRequest>(c.result, c.fill);
        EXPECT_EQ(ChoosePrintFunction(functions, table), c.expected) << c.name;
    }
    EXPECT_EQ(table.Default().skipDialog, 1);
    // PrintPlayerList got its own entry from the set-up above, so this shows that skipping for all
    // reaches stored entries as well as the default.
    EXPECT_EQ(table.GetPrinterParam(QStringLiteral("PrintPlayerList"))->skipDialog, 1);

    port.AnswerDialog<PrintFuncSelectRequest>(IDOK, [](PrintFuncSelectRequest& r) {
        r.selected = -1;
        r.reset = true;
    });
    EXPECT_EQ(ChoosePrintFunction(functions, table), -1);
    // Reset removes the entries and also takes back the default's skip flag, which the last case
    // of the loop had set to 1.
    EXPECT_TRUE(table.Keys().isEmpty());
    EXPECT_EQ(table.Default().skipDialog, 0);
}

// Only a preview lets the printout tell why it has no pages; a print job's
// first count is silent (the print dialog's own counts tell), a direct print
// with automatic orientation counts again with the flag.
TEST_F(PrintPreparationTest, TheCountNotifiesInAPreviewAndWhenPrintingDirectly)
{
    const struct
    {
        const char* what;
        JobKind kind;
        short orientation;
        QList<bool> notified;
    } cases[] = {
        {"preview", JobKind::Preview, orient::Portrait, {true}},
        {"print through the dialog", JobKind::Print, orient::Portrait, {false, false}},
        {"print directly", JobKind::PrintDirect, orient::Portrait, {false}},
        {"print directly, automatic orientation", JobKind::PrintDirect, orient::Automatic, {false, true}},
    };
    // Lets the preview case run without a set-up dialog, so that its one count is the only thing
    // that happens.
    table.SetSkipDialogAll(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A copy is changed and written back; the entry survives from case to case, so each case
        // has to set its own orientation.
        PrinterSettings s = *table.GetPrinterParam(QStringLiteral("PrintParticipants"));
        s.orientation = c.orientation;
        table.SetPrinterParam(QStringLiteral("PrintParticipants"), s);
        host.notified.clear();
        // Only this kind asks a dialog. Queued for the others, the answer would stay unused and
        // VerifyAllUsed would fail.
        if (c.kind == JobKind::Print)
            port.AnswerDialog<PrintSetupRequest>(IDOK);
        ASSERT_TRUE(PreparePrintJob(Function(ID_PP_PARTICIPANTS), c.kind, host, table));
        EXPECT_EQ(host.notified, c.notified);
        port.VerifyAllUsed();
    }
}

// The class, club, place and competition lists and the receipts name their
// function in the preview's set-up and in the print dialog; the set-up
// command leaves its caption plain.
TEST_F(PrintPreparationTest, ListsAndReceiptsNameTheirFunctionWhenTheyPrint)
{
    // A title of 0 means that no function is named. The title need not be the command itself: the
    // teams' entry fees appear under the title of the receipts.
    const struct
    {
        unsigned command;
        int title;
    } cases[] = {
        {ID_CL_PRINT, ID_CL_PRINT},
        {cmd::PrintClubsList, int(cmd::PrintClubsList)},
        {cmd::PrintPlacesList, int(cmd::PrintPlacesList)},
        {ID_CV_PRINT, ID_CV_PRINT},
        {ID_PP_RECEIPTS, ID_PP_RECEIPTS},
        {cmd::PrintEntryFeesTeams, ID_PP_RECEIPTS},
        {ID_PP_PARTICIPANTS, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        port.AnswerDialog<PageSetupRequest>(IDOK);
        ASSERT_TRUE(PreparePrintJob(Function(c.command), JobKind::Preview, host, table));
        // The port keeps the requests of all cases, so last() is the one just asked.
        EXPECT_EQ(port.Asked<PageSetupRequest>().last().titleCommand, c.title);
        port.AnswerDialog<PrintSetupRequest>(IDCANCEL);
        EXPECT_FALSE(PreparePrintJob(Function(c.command), JobKind::Print, host, table));
        EXPECT_EQ(port.Asked<PrintSetupRequest>().last().titleCommand, c.title);
        port.AnswerDialog<PrintFuncSelectRequest>(IDOK, [](PrintFuncSelectRequest& r) { r.selected = 0; });
        port.AnswerDialog<PageSetupRequest>(IDOK);
        EXPECT_TRUE(RunPrinterSetupCommand({c.command}, host, table));
        EXPECT_EQ(port.Asked<PageSetupRequest>().last().titleCommand, 0);
        port.VerifyAllUsed();
        // Keeps the skip flag off for the next case, whose preview must ask the set-up dialog
        // again to have its title checked.
        table.SetSkipDialogAll(0);
    }
}

TEST_F(PrintPreparationTest, ListViewsSetUpTheirFunctionAlsoWhenNoneWasChosen)
{
    port.AnswerDialog<PrintFuncSelectRequest>(IDOK, [](PrintFuncSelectRequest& r) {
        r.selected = -1;
        r.skipAll = true;
    });
    port.AnswerDialog<PageSetupRequest>(IDOK);
    // With the last argument true the one offered function is set up although the choice gave -1;
    // the entry checked below proves that the set-up was stored.
    EXPECT_TRUE(RunPrinterSetupCommand({ID_CL_PRINT}, host, table, true));
    EXPECT_EQ(port.Asked<PageSetupRequest>()[0].titleCommand, 0);
    EXPECT_GE(table.FindKey(QStringLiteral("PrintClassesList")), 0);
}

}  // namespace

namespace {

// The game lists name the chosen function in the set-up dialog's caption; the
// draw-sheet view offers the same match sheets and the round pairings without.
TEST_F(PrintPreparationTest, TheSetUpCaptionNamesTheFunctionWhereTheViewListsATitle)
{
    // The same match sheet command gives its own title from the game list and 0 from the draw
    // sheet, so the caption depends on the SetupTitle passed and not on the function.
    const struct
    {
        const char* name;
        QList<unsigned> offered;
        int chosen;
        SetupTitle title;
        int expectedTitle;
    } cases[] = {
        {"game list, match sheets",
         {cmd::PrintMatchSheet, cmd::PrintMatchLists},
         0,
         SetupTitle::Function,
         int(cmd::PrintMatchSheet)},
        {"game list, match list",
         {cmd::PrintMatchSheet, cmd::PrintMatchLists},
         1,
         SetupTitle::Function,
         int(cmd::PrintMatchLists)},
        {"draw sheet, match sheets", {cmd::PrintMatchPlan, cmd::PrintMatchSheet}, 1, SetupTitle::None, 0},
        {"draw sheet, round pairings", {cmd::PrintMatchPlan, cmd::PrintMatchRound}, 1, SetupTitle::None, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        port.AnswerDialog<PrintFuncSelectRequest>(IDOK, [&](PrintFuncSelectRequest& r) { r.selected = c.chosen; });
        port.AnswerDialog<PageSetupRequest>(IDOK);
        EXPECT_TRUE(RunPrinterSetupCommand(c.offered, host, table, false, c.title));
        // Stops here if no dialog was asked, because last() must not be called on an empty list.
        ASSERT_FALSE(port.Asked<PageSetupRequest>().isEmpty());
        EXPECT_EQ(port.Asked<PageSetupRequest>().last().titleCommand, c.expectedTitle);
        EXPECT_EQ(port.Asked<PageSetupRequest>().last().key, Function(c.offered[c.chosen]).Key());
    }
}

}  // namespace

namespace {

TEST_F(PrintPreparationTest, AViewWithoutPrintFunctionsStillResetsThemAll)
{
    // Gives the reset an entry to remove; with an empty table the final check would hold without
    // any reset.
    table.SetPrinterParam(QStringLiteral("PrintPlayerList"), table.Default());
    port.AnswerDialog<PrintFuncSelectRequest>(IDOK, [](PrintFuncSelectRequest& r) {
        // Runs while the dialog is being asked, so it checks the list of functions exactly as the
        // dialog receives it.
        EXPECT_TRUE(r.functions.isEmpty());
        r.reset = true;
    });
    // No set-up dialog follows: nothing is scripted for it.
    EXPECT_FALSE(RunPrinterSetupCommand({}, host, table, true));
    EXPECT_TRUE(table.Keys().isEmpty());
}

}  // namespace

namespace {

// Every function is set up with the flags it prints with: the round pairings,
// which print on A4, offer no other paper in their set-up.
TEST_F(PrintPreparationTest, TheSetUpCommandOffersTheFlagsTheFunctionPrintsWith)
{
    // Both columns are spelled out so that a change to the flags of one path alone fails. With 3
    // pages counted, no NoPages bit is added to the print flags.
    const struct
    {
        unsigned command;
        int setupFlags;
        int printFlags;
    } cases[] = {
        {cmd::PrintMatchRound, 0x101, 0x101},
        {cmd::PrintMatchPlan, 0, 0},
        {ID_CL_PRINT, 0x101, 0x101},
        {ID_PP_PLAYER_LIST, 0x115, 0x115},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Function(c.command).key);
        port.AnswerDialog<PageSetupRequest>(IDOK);
        EXPECT_TRUE(RunPageSetup(Function(c.command), host, table));
        port.AnswerDialog<PrintSetupRequest>(IDOK);
        EXPECT_TRUE(PreparePrintJob(Function(c.command), JobKind::Print, host, table));
        const auto setUp = port.Asked<PageSetupRequest>();
        const auto printed = port.Asked<PrintSetupRequest>();
        ASSERT_FALSE(setUp.isEmpty());
        ASSERT_FALSE(printed.isEmpty());
        EXPECT_EQ(setUp.last().flags, c.setupFlags);
        EXPECT_EQ(printed.last().flags, c.printFlags);
    }
    // Index 0 is the first case, the round pairings, whose set-up has to replace the default
    // printer's Letter (1).
    EXPECT_EQ(port.Asked<PageSetupRequest>()[0].paperSize, 9) << "the pairings' set-up shows the A4 they print on";
}

}  // namespace
