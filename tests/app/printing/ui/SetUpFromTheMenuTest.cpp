// "Drucker einrichten..." in the File menu of every list view that prints:
// the item is there and enabled, it offers the view's print functions, and
// the set-up of the chosen one is stored under that function's key. The
// teams view and the time plan used to have no such item.

#include "../../tournament/TourneyFixture.h"

#include "ResourceIds.h"
#include "kit/ShellCommandIds.h"
#include "printing/PrintRequests.h"
#include "printing/PrinterTable.h"
#include "printing/ui/PrinterParamList.h"
#include "shell/ui/MainFrame.h"

#include "support/PdfFiles.h"
#include "support/PopupMenus.h"
#include "support/ProgramFixture.h"
#include "ui/CommandIds.h"
#include "ui/CommandRouter.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>

#include <optional>

#include <gtest/gtest.h>

namespace {

using namespace zor::printing;
using namespace shellcmd;

class SetUpFromTheMenu : public zortest::ProgramFixture
{
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        // The optional delays construction until the base class has finished its set-up, and as a
        // member the printers last through the whole test.
        printers.emplace([] { return zortest::TempRoot() + QStringLiteral("/set-up-from-menu.pdf"); });
    }
    // Writes a tournament of the given kind to a file and opens it in the program; false means it
    // did not open. The two kinds use different file names, so the team file does not overwrite
    // the individual one that is still open.
    bool openTournament(int kind)
    {
        const QString name =
            kind == TOURNEY_KIND_TEAM ? QStringLiteral("Mannschaften.zorx") : QStringLiteral("Einzel.zorx");
        return openFile(zortest::TournamentBuilder(name).Write([&](CZorDoc& prep) {
                   tourneytest::TourneyData data;
                   data.kind = kind;
                   tourneytest::WriteTourney(prep, data);
               })) != nullptr;
    }
    // The File menu's item of the command in the window's menu bar.
    QAction* fileMenuItem(unsigned id) const
    {
        return zortest::MenuBarItem(frame->menuBar(), QStringLiteral("&Datei"), id);
    }

    std::optional<zortest::PdfPrinters> printers;
};

// One round per view: switch to it, trigger the menu item, answer the choice of function and then
// the page set-up, and look up the result in the application's printer table. Both dialogs are
// expected even where a view offers a single function, as for the clubs.
TEST_F(SetUpFromTheMenu, EveryListViewThatPrintsSetsUpItsFunctionsFromItsFileMenu)
{
    const struct
    {
        const char* what;
        int tourneyKind;
        unsigned viewCommand;
        // Compared as a whole list, so a function added, renamed or moved in the view makes its
        // case fail.
        QStringList functions;  // offered, in radio order
        // Has to belong to the last entry of functions: for the participants that is "Adressliste
        // drucken", stored under PrintAddressList.
        const char* key;        // of the last one, which the test sets up
    } cases[] = {
        {"participants",
         TOURNEY_KIND_INDIVIDUAL,
         ID_VIEW_PARTICIPANTS,
         {QStringLiteral("Teilnehmerliste drucken"), QStringLiteral("Nachmeldungen drucken"),
          QStringLiteral("Spielerliste drucken"), QStringLiteral("Quittungen drucken"),
          QStringLiteral("Adressliste drucken")},
         "PrintAddressList"},
        {"time plan",
         TOURNEY_KIND_INDIVIDUAL,
         ID_VIEW_TIMEPLAN,
         {QStringLiteral("Zeitplan drucken"), QStringLiteral("Zeitplan-Matrix drucken")},
         "PrintTimeMatrix"},
        {"results",
         TOURNEY_KIND_INDIVIDUAL,
         ID_VIEW_RESULTS,
         {QStringLiteral("Urkunden drucken"), QStringLiteral("Platzierungen drucken")},
         "PrintResultRanks"},
        {"clubs", TOURNEY_KIND_INDIVIDUAL, ID_VIEW_CLUBS, {QStringLiteral("Vereinsliste drucken")}, "PrintClubsList"},
        {"classes",
         TOURNEY_KIND_INDIVIDUAL,
         ID_VIEW_CLASSES,
         {QStringLiteral("Klassenliste drucken")},
         "PrintClassesList"},
        {"competitions",
         TOURNEY_KIND_INDIVIDUAL,
         ID_VIEW_COMPETITIONS,
         {QStringLiteral("Wettbewerbsliste drucken")},
         "PrintCompList"},
        {"teams",
         TOURNEY_KIND_TEAM,
         ID_VIEW_TEAMS,
         {QStringLiteral("Teamliste drucken"), QStringLiteral("Teamspielerliste drucken"),
          QStringLiteral("Quittungen drucken")},
         "PrintEntryFees"},
        {"time plan of a team tournament",
         TOURNEY_KIND_TEAM,
         ID_VIEW_TIMEPLAN,
         {QStringLiteral("Zeitplan drucken"), QStringLiteral("Zeitplan-Matrix drucken")},
         "PrintTimeMatrix"},
    };
    int kind = -1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Neighbouring cases of one kind share the open tournament. As the table is grouped by
        // kind, its eight cases open two files; a case put in the wrong group would still work but
        // cost further openings.
        if (c.tourneyKind != kind) {
            ASSERT_TRUE(openTournament(c.tourneyKind));
            kind = c.tourneyKind;
        }
        CPrinterParamList().Load();
        ASSERT_TRUE(frame->Router()->Execute(c.viewCommand));
        // Lets events posted by the change of view run before the menu is searched.
        QCoreApplication::processEvents();

        QAction* item = fileMenuItem(ID_FILE_PRINT_SETUP);
        ASSERT_NE(item, nullptr) << "no \"D&rucker einrichten...\" in the File menu";
        EXPECT_EQ(item->text(), QStringLiteral("D&rucker einrichten..."));
        // The router sets the enabled state of the commands, so it is brought up to date before
        // the item is asked for it.
        frame->Router()->UpdateAll();
        // Ends the test here because trigger() does nothing on a disabled action; the failure
        // would otherwise show up later as unused answers.
        ASSERT_TRUE(item->isEnabled());

        // Both answers are queued before the trigger, in the order in which the dialogs appear.
        // The expectations inside them run while the dialog is being answered, against what the
        // program put into the request.
        port.AnswerDialog<PrintFuncSelectRequest>(IDOK, [&c](PrintFuncSelectRequest& r) {
            EXPECT_EQ(r.functions, c.functions);
            // The index counts from 0: five functions give 4, a single one gives 0.
            r.selected = int(r.functions.size()) - 1;
        });
        port.AnswerDialog<PageSetupRequest>(IDOK, [&c](PageSetupRequest& r) {
            EXPECT_EQ(r.key, QLatin1String(c.key));
            // The value serves as a mark that is looked for in the table after the dialogs are
            // closed.
            r.orientation = 2;
        });
        item->trigger();
        QCoreApplication::processEvents();
        // Fails if one of the two dialogs did not come up, before the table is examined.
        port.VerifyAllUsed();
        const int stored = AppPrinterTable().FindKey(QLatin1String(c.key));
        // A negative index means that the key is not in the table. This must end the test, as the
        // next line dereferences the entry of that key.
        ASSERT_GE(stored, 0) << "the set-up is stored under the function's key";
        EXPECT_EQ(AppPrinterTable().GetPrinterParam(QLatin1String(c.key))->orientation, 2);
    }
}

}  // namespace
