// What the draw-sheet view connects: the simulation commands of its
// "Bearbeiten" menu and of the game's pop-up fill the shown competition with
// results and delete them again, enabled only while the simulation mode is on
// (or, for the round, while the shown round is the current one); a click on a
// name opens the participant information; the options page's layout
// configuration starts on the plan type and kind the view shows.

#include "drawsheets/ui/MatchPlanDisplayView.h"
#include "app/drawsheets/ui/SheetViewFixture.h"
#include "drawsheets/ui/MatchPlanOptPage.h"
#include "drawsheets/ui/MatchplanConfigDlg.h"
#include "drawsheets/ui/MatchplanConfigPage.h"
#include "drawsheets/ui/ParticipantInfoDlg.h"

#include "document/ZorDoc.h"
#include "foundation/util/Registry.h"
#include "shell/ui/MainFrame.h"
#include "shell/ui/ZorApp.h"
#include "stringids/drawconfig.h"
#include "support/ProgramFixture.h"
#include "support/RawSql.h"
#include "ui/CommandRouter.h"
#include "ui/MDIChildWnd.h"

#include "ResourceIds.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QLineEdit>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

using zortest::Expect;

namespace {

// An individual tournament: a bracket of four with nothing played and a group of four
// whose first game is played (2001, 3:1).
QString simSheetsSql()
{
    QStringList sql;
    sql << QStringLiteral(
        "INSERT INTO Configuration (Version, TourneyKind, TourneyTitle, TourneySubTitle, TourneyCity, TourneyYear, "
        "TourneyStartDate, TourneyEndDate) VALUES ('12.0.0.0', 4, 'Kreismeisterschaften', 'Testlauf', 'Neustadt', "
        "'2026', 46151, 46152);");
    for (int t = 1; t <= 4; ++t)
        sql << QStringLiteral("INSERT INTO Tables (TableNum, MatchID, Blocked, Disabled) VALUES (%1, NULL, 0, 0);")
                   .arg(t);
    // PlayMode is what separates the two sheets: 0 gives the bracket of competition 1, 1 the group
    // of competition 2. The last test reads the 1 back as the view's plan type.
    sql << QStringLiteral(
        "INSERT INTO Competitions (ID, Name, CommonName, PlayMode, WinSets, GroupCnt, ParticipCnt, Status, RoundCnt, "
        "TourneyStage, CompType) VALUES "
        "(1, 'Herren Einzel', 'Herren Einzel', 0, 3, 1, 4, 2, NULL, 1, 0),"
        "(2, 'Damen Einzel', 'Damen Einzel', 1, 3, 1, 4, 2, NULL, 1, 0);");
    // The UPDATE has no WHERE clause, so it sets the status of both rows just inserted.
    sql << QStringLiteral(
        "INSERT INTO SubCompetitions (ID, CompID, Name, GroupNum, ParticipCnt, FirstPlace, RoundCnt) VALUES "
        "(11, 1, '1', 1, 4, 1, NULL), (21, 2, 'Gruppe 1', 1, 4, 1, NULL);"
        "UPDATE SubCompetitions SET Status = 2;");
    const char* men[] = {"Bauer", "Huber", "Wagner", "Maier"};
    const char* women[] = {"Hofmann", "Koch", "Richter", "Klein"};
    // The IDs follow from i: for i = 2 the woman is Richter, person 13, entry 203, position 3, the
    // entry the name click below relies on. The arg overload that fills all places in one pass
    // takes strings only, hence QString::number.
    for (int i = 0; i < 4; ++i)
        sql << QStringLiteral("INSERT INTO Persons (ID, Name, PreName) VALUES (%1, '%2', 'Jan');"
                              "INSERT INTO CompPlayers (ID, Name, PartID1, CompID, SubCompID, Position) VALUES (%3, "
                              "'%2, Jan (TTC)', %1, 1, 11, %4);"
                              "INSERT INTO Persons (ID, Name, PreName) VALUES (%5, '%6', 'Eva');"
                              "INSERT INTO CompPlayers (ID, Name, PartID1, CompID, SubCompID, Position) VALUES (%7, "
                              "'%6, Eva (SV)', %5, 2, 21, %4);")
                   .arg(QString::number(i + 1), QString::fromUtf8(men[i]), QString::number(101 + i),
                        QString::number(i + 1), QString::number(i + 11), QString::fromUtf8(women[i]),
                        QString::number(201 + i));
    // 1001 and 1002 name 1003 in WinnerMatchID, and 1003 starts without sides, so a winner carried
    // forward can be seen there. The six group games pair each two of the four entries once, two
    // games a round; with only 2001 played, round 1 is still the current one.
    sql << QStringLiteral("INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2, WinnerMatchID, "
                          "LooserMatchID, Table1, ResultWon, ResultLost, Printed) VALUES "
                          "(1001, 11, 1, 1, 101, 102, 1003, NULL, NULL, NULL, NULL, -1),"
                          "(1002, 11, 1, 2, 103, 104, 1003, NULL, NULL, NULL, NULL, -1),"
                          "(1003, 11, 2, 1, NULL, NULL, NULL, NULL, NULL, NULL, NULL, -1),"
                          "(2001, 21, 1, 1, 201, 204, NULL, NULL, NULL, 3, 1, -1),"
                          "(2002, 21, 1, 2, 202, 203, NULL, NULL, NULL, NULL, NULL, -1),"
                          "(2003, 21, 2, 1, 201, 203, NULL, NULL, NULL, NULL, NULL, -1),"
                          "(2004, 21, 2, 2, 204, 202, NULL, NULL, NULL, NULL, NULL, -1),"
                          "(2005, 21, 3, 1, 201, 202, NULL, NULL, NULL, NULL, NULL, -1),"
                          "(2006, 21, 3, 2, 203, 204, NULL, NULL, NULL, NULL, NULL, -1);");
    return sql.join(QLatin1Char('\n'));
}

// Starts each test with the tournament above open in the sheet view. The tests drive the commands
// through the menu items and check the outcome in the tournament file, not only in the view.
class SheetConnections : public sheetviewtest::SheetViewFixture
{
protected:
    SheetConnections() : SheetViewFixture(QSize(1400, 900)) {}

    void SetUp() override
    {
        // This override replaces the inherited set-up, so the program's own has to be called by
        // name, and before the view is opened in it.
        ProgramFixture::SetUp();
        OpenSheetView(zortest::TournamentBuilder(QStringLiteral("Simulation.zorx")).Sql(simSheetsSql()));
    }

    // The item of the main window's menu below the popups of the path, its state updated as
    // before the menu opens.
    QAction* menuItem(const QStringList& popups, unsigned id) const
    {
        // Starts at the menu bar and goes down one popup per title. Titles are compared with their
        // mnemonic, so "&Bearbeiten" matches and "Bearbeiten" would not.
        QList<QAction*> actions = frame->menuBar()->actions();
        for (const QString& title : popups) {
            QMenu* menu = nullptr;
            for (QAction* a : actions)
                if (a->menu() && a->text() == title)
                    menu = a->menu();
            // A missing popup gives null, which a test can assert on, instead of a search in the
            // wrong menu.
            if (!menu)
                return nullptr;
            actions = menu->actions();
        }
        // The router finds an action by its ID wherever it is shown; the contains test adds that
        // it stands directly in the last popup of the path, not in a submenu of it.
        QAction* item = frame->Router()->FindAction(id);
        if (!item || !actions.contains(item))
            return nullptr;
        // Without this the enabled and checked flags could still be those from before the last
        // change of mode or results.
        frame->Router()->UpdateAction(item);
        return item;
    }

    // Knows which submenu holds which command: the three that create results, the three that
    // delete them, and for any other ID, such as the mode switch, the edit menu itself. Each call
    // updates the item, so tests call it again after a change rather than keep the pointer.
    QAction* simItem(unsigned id) const
    {
        const QString edit = QStringLiteral("&Bearbeiten");
        switch (id) {
        case ID_SIM_STAGE:
        case ID_SIM_SUBCOMP:
        case ID_SIM_ROUND: return menuItem({edit, QStringLiteral("Ergebnisse &erzeugen")}, id);
        case ID_SIM_DELETE_STAGE:
        case ID_SIM_DELETE_SUBCOMP:
        case ID_SIM_DELETE_ROUND: return menuItem({edit, QStringLiteral("Ergebnisse &löschen")}, id);
        default: return menuItem({edit}, id);
        }
    }

    // The answer is scripted before the trigger because the question is asked while the command
    // runs. A failed ASSERT leaves only this function, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE.
    void switchModeOn()
    {
        port.Answer(IDYES, Expect::Id(IDS_SIM_MODE_QUESTION));
        QAction* mode = simItem(ID_SIMULATION_MODE);
        ASSERT_TRUE(mode);
        mode->trigger();
        QCoreApplication::processEvents();
        ASSERT_EQ(app->GetSimulationMode(), 1);
    }

    // Lists ResultWon of the matching games, with a dash for each open game. The inner query sorts
    // by ID, so a place in the list stands for a known game: the untouched group gives
    // "3,-,-,-,-,-".
    QString results(const QString& where) const
    {
        return zortest::QueryRawText(path, QStringLiteral("SELECT Group_Concat(IfNull(ResultWon, '-'), ',') FROM "
                                                          "(SELECT ResultWon FROM Games WHERE %1 ORDER BY ID)")
                                               .arg(where));
    }
};

TEST_F(SheetConnections, TheEditMenuFillsTheGroupWithResultsAndDeletesThemWithTheModeOn)
{
    ASSERT_NO_FATAL_FAILURE(choose("Damen Einzel", 2));
    const unsigned all[] = {ID_SIM_STAGE,        ID_SIM_SUBCOMP,        ID_SIM_ROUND,
                            ID_SIM_DELETE_STAGE, ID_SIM_DELETE_SUBCOMP, ID_SIM_DELETE_ROUND};
    // Mode off: nothing, not even the round (the whole sheet is shown, round 1 is being played).
    for (unsigned id : all) {
        QAction* item = simItem(id);
        ASSERT_TRUE(item) << id;
        EXPECT_FALSE(item->isEnabled()) << id;
    }
    // Switching on asks first; No keeps it off.
    port.Answer(IDNO, Expect::Id(IDS_SIM_MODE_QUESTION));
    simItem(ID_SIMULATION_MODE)->trigger();
    EXPECT_EQ(app->GetSimulationMode(), 0);
    ASSERT_NO_FATAL_FAILURE(switchModeOn());
    EXPECT_TRUE(simItem(ID_SIMULATION_MODE)->isChecked());
    for (unsigned id : all)
        EXPECT_TRUE(simItem(id)->isEnabled()) << id;

    // The current round: round 1's open game gets a result, the others stay open.
    port.Answer(IDYES, Expect::Text(QStringLiteral("der 1. Runde automatisch")));
    // The question is recognised by a piece of its text, not by its ID, so the round number it
    // names is checked too.
    simItem(ID_SIM_ROUND)->trigger();
    // Sections 0 to 1 are games 2001 and 2002, which make up round 1. No dash among them means
    // that 2002 now has a result as well.
    EXPECT_EQ(results(QStringLiteral("SubCompID = 21")).section(QLatin1Char(','), 0, 1).count(QLatin1Char('-')), 0);
    EXPECT_EQ(results(QStringLiteral("SubCompID = 21 And Round > 1")), QStringLiteral("-,-,-,-"));

    // The group: every game played, and the sheet shows it.
    port.Answer(IDYES, Expect::Id(IDS_SIM_SUBCOMP_QUESTION));
    simItem(ID_SIM_SUBCOMP)->trigger();
    EXPECT_FALSE(results(QStringLiteral("SubCompID = 21")).contains(QLatin1Char('-')))
        << results(QStringLiteral("SubCompID = 21")).toStdString();
    // Filling the group must not change what is chosen: still competition 2 and the first entry of
    // the round box, the whole sheet.
    EXPECT_EQ(view->Data().facts.m_CompID, 2);
    EXPECT_EQ(view->RoundBox()->currentIndex(), 0);

    // A No deletes nothing; Yes deletes every result of the stage.
    port.Answer(IDNO, Expect::Id(IDS_SIM_DELETE_STAGE_QUESTION));
    simItem(ID_SIM_DELETE_STAGE)->trigger();
    EXPECT_FALSE(results(QStringLiteral("SubCompID = 21")).contains(QLatin1Char('-')));
    port.Answer(IDYES, Expect::Id(IDS_SIM_DELETE_STAGE_QUESTION));
    simItem(ID_SIM_DELETE_STAGE)->trigger();
    // All six are open again, also 2001, whose result came with the tournament and was not
    // simulated.
    EXPECT_EQ(results(QStringLiteral("SubCompID = 21")), QStringLiteral("-,-,-,-,-,-"));
}

TEST_F(SheetConnections, TheStageFillsTheBracketAndTheGamePopupSimulatesOneGame)
{
    ASSERT_NO_FATAL_FAILURE(choose("Herren Einzel", 1));
    // Mode off: the game's own conditions hold, the mode does not.
    rightClick(gameAt(1001), [&](QMenu* menu) {
        // The pop-up is not part of the menu bar, so menuItem cannot reach it; the action is read
        // in the state the opened pop-up gave it.
        QAction* simulate = frame->Router()->FindAction(ID_MP_SIMULATE_GAME);
        ASSERT_TRUE(simulate);
        EXPECT_TRUE(menu->actions().contains(simulate));
        EXPECT_FALSE(simulate->isEnabled());
    });
    ASSERT_NO_FATAL_FAILURE(switchModeOn());
    port.Answer(IDYES, Expect::Id(IDS_SIM_GAME_QUESTION));
    rightClick(gameAt(1001), [&](QMenu*) {
        QAction* simulate = frame->Router()->FindAction(ID_MP_SIMULATE_GAME);
        EXPECT_TRUE(simulate->isEnabled());
        simulate->trigger();
    });
    EXPECT_NE(results(QStringLiteral("ID = 1001")), QStringLiteral("-"));
    // The command is for one game: the other first-round game and the final stay open.
    EXPECT_EQ(results(QStringLiteral("ID In (1002, 1003)")), QStringLiteral("-,-"));
    // The winner went on into the final, and the sheet shows him there.
    const QString winner =
        zortest::QueryRawText(path, QStringLiteral("SELECT IfNull(RefID1, 0) FROM Games WHERE ID = 1003"));
    // Either side may win the simulated game, so both entries pass. Had nobody moved on, the query
    // would give 0.
    EXPECT_TRUE(winner == QStringLiteral("101") || winner == QStringLiteral("102")) << winner.toStdString();
    view->Sheet()->repaint();

    // A played game offers no simulation.
    rightClick(gameAt(1001),
               [&](QMenu*) { EXPECT_FALSE(frame->Router()->FindAction(ID_MP_SIMULATE_GAME)->isEnabled()); });

    // The stage fills the rest of the bracket; deleting the stage empties it again.
    port.Answer(IDYES, Expect::Id(IDS_SIM_STAGE_QUESTION));
    // 1002 and 1003 are still open. The final gets its second side only from the winner of 1002,
    // so the first round has to be filled before it.
    simItem(ID_SIM_STAGE)->trigger();
    EXPECT_FALSE(results(QStringLiteral("SubCompID = 11")).contains(QLatin1Char('-')))
        << results(QStringLiteral("SubCompID = 11")).toStdString();
    port.Answer(IDYES, Expect::Id(IDS_SIM_DELETE_SUBCOMP_QUESTION));
    // This is the command for the shown sub-competition. Number 11 holds the whole bracket, so all
    // three games are emptied, including 1001, which was simulated on its own.
    simItem(ID_SIM_DELETE_SUBCOMP)->trigger();
    EXPECT_EQ(results(QStringLiteral("SubCompID = 11")), QStringLiteral("-,-,-"));
}

TEST_F(SheetConnections, AClickOnANameOpensTheParticipantInformation)
{
    ASSERT_NO_FATAL_FAILURE(choose("Damen Einzel", 2));
    bool shown = false;
    // The click below does not return while the modal dialog is open. The timer is therefore set
    // first and fires in the dialog's event loop, where the checks run.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<CParticipantInfoDlg*>(QApplication::activeModalWidget());
        shown = dialog != nullptr;
        // With no dialog, shown stays false and the last expectation reports it.
        if (!dialog)
            return;
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Info über Wettbewerbsteilnehmer"));
        ASSERT_GE(dialog->List().GetItemCount(), 1);
        // The list shows the person's name and first name, not the entry's name, which would end
        // in "(SV)".
        EXPECT_EQ(dialog->List().GetItemText(0, 0), QStringLiteral("Richter, Eva"));
        EXPECT_EQ(dialog->List().GetItemText(0, 1), QStringLiteral("Damen Einzel"));
        // Closing the dialog ends its event loop, which lets the click that opened it return.
        QTest::mouseClick(dialog->GetDlgItem<QAbstractButton>(IDOK), Qt::LeftButton);
    });
    ASSERT_NO_FATAL_FAILURE(click(nameAt(203)));
    EXPECT_EQ(view->Choice().participant, 203);
    EXPECT_TRUE(shown) << "no participant information";
}

TEST_F(SheetConnections, TheOptionsPageConfiguresTheLayoutOfTheShownSheet)
{
    ASSERT_NO_FATAL_FAILURE(choose("Damen Einzel", 2));
    EXPECT_EQ(view->SheetPlanType(), 1);
    EXPECT_EQ(view->SheetKindIndex(), 0);
    auto host = std::make_unique<QWidget>();
    host->resize(700, 400);
    auto* page = new CMatchPlanOptPage(doc, nullptr);
    ASSERT_TRUE(page->CreatePage(host.get()));
    host->show();
    const int rowHeight = view->Data().device.m_Param.m_yHeight;
    // If the height were 57 already, the comparison at the end would prove nothing.
    ASSERT_NE(rowHeight, 57);
    // -1 is no index the test expects, so both checks fail if the dialog is never reached.
    int plan = -1, kind = -1;
    // Set before the click for the same reason as in the test above: the button opens a modal
    // dialog. The locals captured by reference are still alive when it fires.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<CMatchplanConfigDlg*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        plan = dialog->GetDlgItem<QComboBox>(IDC_MPC_PLAN)->currentIndex();
        kind = dialog->GetDlgItem<QComboBox>(IDC_MPC_KIND)->currentIndex();
        // A new row height for the screen's group sheets, applied while the sheet is open.
        auto* height = dialog->CurrentPage()->GetDlgItem<QLineEdit>(IDC_MPC_YHEIGHT);
        height->setFocus();
        // Selecting the old number makes the typed digits replace it instead of being added to it.
        height->selectAll();
        QTest::keyClicks(height, QStringLiteral("57"));
        // Apply is what puts the new height into effect. Cancel then only closes the dialog, and
        // the value must survive it.
        QTest::mouseClick(dialog->GetDlgItem<QAbstractButton>(IDC_MPC_APPLY), Qt::LeftButton);
        QTest::mouseClick(dialog->GetDlgItem<QAbstractButton>(IDCANCEL), Qt::LeftButton);
    });
    QTest::mouseClick(page->GetDlgItem<QAbstractButton>(IDC_MPO_CONFIGURE), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(plan, 1) << "groups";
    EXPECT_EQ(kind, 0) << "singles";
    // The sheet, repainted by the dialog, draws with the new layout.
    view->Sheet()->repaint();
    QCoreApplication::processEvents();
    // Read from the view's own data, so it shows that the open sheet took over the height, not
    // merely that the dialog accepted it.
    EXPECT_EQ(view->Data().device.m_Param.m_yHeight, 57);
}

}  // namespace
