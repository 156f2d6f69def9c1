// Commands that ask first and write afterwards read what their question rests on
// again inside the write's transaction (kit/QuestionBasis.h). Another computer
// changing it while the user reads the question makes the command write nothing
// and say so once; unchanged, the command writes as asked. One row per command.
// The snapshot holds every field a row's command may write.

#include "app/players/ui/PlayersFixture.h"

#include "competitions/CompEntries.h"
#include "competitions/InconsDoubleRequest.h"
#include "competitions/classes/ClassCompetitions.h"
#include "competitions/view/CompListCommands.h"
#include "competitions/view/CompLookups.h"
#include "competitions/view/StagePanelStore.h"
#include "clubs/TeamChecks.h"
#include "clubs/TeamsColumns.h"
#include "clubs/ui/TeamsView.h"
#include "drawsheets/SheetGameCommands.h"
#include "drawview/DrawBoard.h"
#include "drawview/DrawBoardRounds.h"
#include "drawview/DrawSeeding.h"
#include "drawview/GroupDivisionCommand.h"
#include "drawview/GroupsRequest.h"
#include "drawfields/GroupField.h"
#include "drawfields/NumberRequest.h"
#include "drawview/RoundCountRequest.h"
#include "games/results/FinishedGames.h"
#include "games/ui/GamesPage.h"
#include "games/teammatch/TeamMatchLists.h"
#include "players/AssignPartnersRequest.h"
#include "players/ClassClubAssignment.h"
#include "players/AddressDataEdit.h"
#include "players/EntryCommands.h"
#include "players/PartnerCommands.h"
#include "players/PlayerDataCommands.h"
#include "players/PlayerDataRequests.h"
#include "players/PlayersColumns.h"
#include "players/QttrUpdate.h"
#include "tournament/TourneyRequests.h"
#include "ResourceIds.h"
#include "timeplan/GameWindow.h"
#include "timeplan/Legend.h"
#include "timeplan/TimeGrid.h"
#include "timeplan/ui/TimeGridCtrl.h"
#include "timeplan/ui/TimePlanGrid.h"
#include "timeplan/ui/TimePlanGridEdits.h"
#include "timeplan/ui/GameTimePlanDlg.h"
#include "timeplan/ui/LegendDlg.h"
#include "timeplan/ui/TimePlanViewCommands.h"
#include "timeplan/ui/TimePlanView.h"

#include "dao/DaoConnection.h"
#include "dao/DaoException.h"
#include "runtime/Random.h"
#include "dao/DaoDatabase.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/lists/QTTRList.h"
#include "kit/QuestionBasis.h"
#include "support/ChangeSpy.h"
#include "kit/RecordRows.h"
#include "kit/ValueRequests.h"
#include "dao/DaoTransaction.h"
#include "port/StringTable.h"
#include "stringids/classes.h"
#include "stringids/gameopts.h"
#include "stringids/indivplayers.h"
#include "stringids/meanwhile.h"
#include "stringids/partners.h"
#include "stringids/players.h"
#include "stringids/results.h"
#include "stringids/stagepanel.h"
#include "stringids/teamlists.h"
#include "stringids/teams.h"
#include "stringids/timeplan.h"

#include "foundation/controls/CtrlElem.h"
#include "foundation/controls/RepListCtrl.h"
#include "foundation/controls/RepListListener.h"
#include "kit/ListViewTypes.h"
#include "kit/ui/OptionsDlg.h"
#include "shell/ui/MainFrame.h"
#include "ui/CommandRouter.h"
#include "support/ChannelDouble.h"

#include <functional>
#include <memory>

#include <QAbstractButton>
#include <QTest>

using zortest::Expect;
using namespace playerstest;

namespace questionbasis {

// Chooses how the test scripts the answer before it starts the command. Box and MsgBox are
// scripted by the test itself, Dialog hands the port to the row's own script, and Window scripts
// nothing because the row's window function drives everything.
enum class Asks {
    Box,     // a message box
    MsgBox,  // the question with its "for all" box (CMsgBox)
    Dialog,  // a dialog, answered by the row's script
    Window,  // a modeless window, driven by the row's window script in place of run
};

// One command, the change that pulls the ground from under its question, and a query that shows
// whether it wrote. The rows are filled by position, so a row that needs a late field has to spell
// out the defaults before it (nullptr, the tournament kind, the answer, an empty dialog), and a
// new field belongs at the end.
struct Case
{
    // Goes into the trace with "(changed)" or "(unchanged)" behind it, which is how a failure
    // names its row and pass.
    const char* name;
    QStringList setup;  // before the file opens
    std::function<void(CZorDoc&, CMainFrame&)> run;
    Asks asks;
    // Rows whose question is matched by a fragment of its text, or by their own dialog or window
    // script, put 0 here; the test reads the id for Asks::Box without a fragment.
    unsigned question;  // the box's string id (Asks::Box)
    const char* other;  // the other computer's statement while the question stands
    // What tells whether the command wrote (its value before the command).
    const char* written;
    // Asked after the question when the command writes (the configuration of a new competition).
    const char* dialogAfter = nullptr;
    // Decides which sort of tournament is made before setup runs; the team rows depend on it for
    // their teams and matches.
    int kind = TOURNEY_KIND_INDIVIDUAL;
    // Read for Asks::Box alone. A MsgBox is answered IDYES by the test, and a dialog's script
    // names its own answer, so the value in those rows merely fills the position.
    int yes = IDYES;  // the answer that goes on (a warning's OK)
    // Asks::Dialog: scripts the dialog's answer, running meanwhile while it stands.
    std::function<void(zortest::ScriptedUiPort&, std::function<void()>)> dialog = {};
    // Asks::Box with a text pieced together from several strings: a fragment of it instead of the id.
    const char* fragment = nullptr;
    // Asks::Window: opens the window, runs meanwhile while it stands, and answers it.
    std::function<void(CZorDoc&, CMainFrame&, std::function<void()>)> window = {};
    // After the file opened, before the value of written is read: what the command finds made already.
    std::function<void(CZorDoc&, zortest::ScriptedUiPort&)> prepare = {};
};

classview::ClassValues Senioren()
{
    // The id and the name have to agree with the record kSenioren inserts, as the commands get
    // these values handed over instead of reading them from a list row.
    classview::ClassValues v;
    v.id = 13;
    v.name = QStringLiteral("Senioren");
    v.group = 0;
    v.sex = 1;
    return v;
}

// "Einzel löschen" on the class's row.
void RemoveSeniorenSingles(CZorDoc& doc, CMainFrame&)
{
    // No window stands behind the command, so the parent is null. The run is opened for one row
    // and closed again after the removal, as a list would do around its selection.
    classview::CClassCompetitions comps(doc, nullptr);
    comps.BeginRun(1);
    classview::ClassValues v = Senioren();
    // Marks the singles as existing for the class, matching the competition 30 that the rows using
    // this function insert.
    v.flags[COMP_TYPE_SINGLES] = true;
    // The run keeps whether the user was already told of a moved basis, so each call of this
    // function starts with a fresh one.
    zor::kit::CBasisRun run;
    comps.Remove(v, COMP_TYPE_SINGLES, run);
    comps.EndRun();
}

// Class 13 is inserted without any competition. Rows that delete one add it themselves as
// competition 30, rows that create one start from this alone.
const QString kSenioren = QStringLiteral("INSERT INTO Classes (ID, Name) VALUES (13, 'Senioren')");

// A finished group game of "Herren B": Engel beat Fuchs 2:0.
const QStringList kFinishedGame = {
    QStringLiteral("INSERT INTO Competitions (ID, Name, CommonName, PlayMode, WinSets, GroupCnt, Status) "
                   "VALUES (2, 'Herren B', 'Herren B', 1, 2, 1, 2)"),
    QStringLiteral("INSERT INTO SubCompetitions (ID, Name, CompID, GroupNum, ParticipCnt, FirstPlace) "
                   "VALUES (21, 'Gruppe 1', 2, 1, 2, 1)"),
    QStringLiteral("INSERT INTO CompPlayers (ID, Name, CompID, SubCompID, PartID1, Position) "
                   "VALUES (201, 'Albers, Anna', 2, 21, 101, 1), (202, 'Brandt, Ben', 2, 21, 102, 2)"),
    QStringLiteral("INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2, Printed, ResultWon, ResultLost) "
                   "VALUES (2001, 21, 1, 1, 201, 202, -1, 2, 0)"),
};

// The same group game still to be played.
const QStringList kOpenGame =
    kFinishedGame +
    QStringList{QStringLiteral("UPDATE Games SET Printed = 0, ResultWon = NULL, ResultLost = NULL WHERE ID = 2001")};

// "Herren-Einzel" as a Swiss stage of five rounds drawn, rounds 1 to 3 played.
const QStringList kSwissRounds = {
    QStringLiteral("UPDATE Competitions SET PlayMode = 3, WinSets = 3, RoundCnt = 5, Status = 2 WHERE ID = 20"),
    QStringLiteral("INSERT INTO SubCompetitions (ID, Name, CompID, ParticipCnt, Status) "
                   "VALUES (40, 'Herren-Einzel', 20, 2, 2)"),
    QStringLiteral("INSERT INTO CompPlayers (ID, Name, CompID, SubCompID, PartID1, Position) "
                   "VALUES (201, 'Brandt, Ben', 20, 40, 102, 1), (202, 'Conrad, Carl', 20, 40, 103, 2)"),
    QStringLiteral("INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2, Printed, ResultWon, ResultLost) "
                   "VALUES (4001, 40, 1, 1, 201, 202, -1, 3, 0), (4002, 40, 2, 1, 202, 201, -1, 3, 1), "
                   "(4003, 40, 3, 1, 201, 202, -1, 3, 2), (4004, 40, 4, 1, 202, 201, 0, NULL, NULL), "
                   "(4005, 40, 5, 1, 201, 202, 0, NULL, NULL)"),
};

// "Herren-Einzel" as two groups of its eight present men, the two highest rated seeded as the groups' heads
// (no question about the list).
const QStringList kHerrenTwoGroups = {
    QStringLiteral("UPDATE Competitions SET PlayMode = 1, NextPlayMode = 0, GroupCnt = 2, WinSets = 3, "
                   "CommonName = 'Herren-Einzel', ParticipCnt = 8 WHERE ID = 20"),
    QStringLiteral("INSERT INTO CompPlayers (ID, CompID, PartID1, Present) SELECT 200 + ID, 20, ID, -1 "
                   "FROM Persons WHERE ClassID = 10 And Present = -1"),
    // Günther and Richter.
    QStringLiteral("UPDATE CompPlayers SET SetPosition = 1 WHERE ID = 307"),
    QStringLiteral("UPDATE CompPlayers SET SetPosition = 2 WHERE ID = 317"),
};

// A team tournament: "TTC Eins" and "TSV Zwei" drawn into one group, their
// match 100 waiting with both line-ups given.
const QStringList kTeamMatch = {
    QStringLiteral("INSERT INTO Teams (ID, Name, Present) VALUES (1, 'TTC Eins', -1), (2, 'TSV Zwei', -1)"),
    QStringLiteral("INSERT INTO Competitions (ID, Name, CommonName, CompType, PlayMode, TeamPlaySystem, WinSets, "
                   "GroupCnt, Status) VALUES (1, 'Mannschaft', 'Mannschaft', 3, 1, 8, 3, 1, 2)"),
    QStringLiteral("INSERT INTO SubCompetitions (ID, Name, CompID, GroupNum, ParticipCnt) "
                   "VALUES (10, 'Gruppe', 1, 1, 2)"),
    QStringLiteral("INSERT INTO CompTeams (ID, Name, PartID1, CompID, SubCompID, Position) "
                   "VALUES (11, 'TTC Eins', 1, 1, 10, 1), (12, 'TSV Zwei', 2, 1, 10, 2)"),
    QStringLiteral("INSERT INTO TeamSelections (ID, TeamID) VALUES (21, 1), (22, 2)"),
    QStringLiteral("INSERT INTO TeamMatches (ID, SubCompID, Round, MatchNum, RefID1, RefID2, TeamSelectionID1, "
                   "TeamSelectionID2, OnlyForTourney, OnlyForClickTT, ExchangeTeamAB, ResultTakenOver) "
                   "VALUES (100, 10, 1, 1, 11, 12, 21, 22, 0, 0, 0, 0)"),
    QStringLiteral("INSERT INTO Tables (TableNum, MatchID, Blocked, Disabled) VALUES (1, NULL, 0, 0), (2, NULL, 0, 0)"),
};

// Team 50 "TTC Neustadt I" of the class "Herren" with Günther and Neumann, in the teams list of clubs.
const QStringList kTeamOfHerren = {
    QStringLiteral("INSERT INTO Teams (ID, Name, ClassID, ClubID, ClubID2) VALUES (50, 'TTC Neustadt I', 10, 1, 1)"),
    QStringLiteral("UPDATE Persons SET TeamID = 50 WHERE ID = 107 Or ID = 114"),
    QStringLiteral("UPDATE Configuration SET TeamKind = 0"),
};

// The teams list: a cell of team 50 typed, left (its questions) and the row stored.
void TypeTeamCell(CZorDoc& doc, CMainFrame& frame, int column, const QString& text)
{
    // The list is opened through the command router as from the menu, and the queued events are
    // worked off before the view is looked up.
    frame.Router()->Execute(ID_VIEW_TEAMS);
    QCoreApplication::processEvents();
    CTeamsView* view = doc.GetView<CTeamsView>();
    // A failed ASSERT returns from this helper alone. The test goes on and then fails again on the
    // scripted answers nobody used.
    ASSERT_NE(view, nullptr);
    CRepListCtrl* list = view->GetList();
    // The row is found by its item data, the record's id, so the helper does not depend on the
    // list's sort order. The loop ends at the first hit.
    int row = -1;
    for (int i = 0; i < list->GetItemCount() && row < 0; ++i)
        if (long(list->GetItemData(i)) == 50)
            row = i;
    ASSERT_GE(row, 0);
    list->CreateEditCtrls(row);
    // Editors are numbered by the visible position of a column, not by the column's own number, so
    // hidden columns shift the id. The same position finds the editor element on the next line.
    const unsigned editor = listview::kCellEditorBaseId + unsigned(view->GetVisibleColumnPos(column));
    CCtrlElem* cell = list->GetCtrlElem(view->GetVisibleColumnPos(column));
    ASSERT_NE(cell, nullptr);
    cell->SetText(text);
    // The change is reported to the view by hand with the editor's id, before the check of the
    // cell and the store of the row, the order in which a user typing and leaving the cell would
    // cause them.
    view->OnCellChanged(list, editor);
    IRepListListener* listener = view;
    // A negative check means the cell was refused, and then the row is not stored at all. If
    // either the check or the store fails, the editors are closed without storing, so no open edit
    // reaches the next step of the test.
    if (listener->OnCellCheck(list, editor, nullptr) < 0 || !list->UpdateItem())
        list->DeleteEditCtrls(false);
    // Work the store has queued runs here, before the caller takes its snapshot.
    QCoreApplication::processEvents();
}

// The options' "Spiele" page of a team tournament: "Keine Doppel- und Mixedspiele" ticked, then OK.
void TickNoDoubles(CZorDoc& doc, CMainFrame&)
{
    // The host and the sheet are declared before the page that is built on them, so they are
    // destroyed after it.
    QWidget host;
    COptionsDlg sheet(&doc);
    CTeamMatchesPage page(&doc, &sheet);
    ASSERT_TRUE(page.CreatePage(&host));
    // The tick and its notification are two steps: the first sets the button's state, the second
    // lets the page react as to a click. SaveOptions then stands in for OK.
    page.CheckDlgButton(IDC_GO_NO_DOUBLES, 1);
    page.SendNotify(IDC_GO_NO_DOUBLES, BN_CLICKED);
    page.SaveOptions();
}

// The entry commands of the players list on Brandt (102, "Herren", present).
void EnterBrandtForSingles(CZorDoc& doc, CMainFrame&)
{
    // The checks are handed to the commands by reference and live in a local variable for that
    // reason. The rows using this first take Brandt out of the singles, otherwise entering him
    // would change nothing and the unchanged pass could not see a write.
    CEntryChecks checks(&doc);
    CEntryCommands(&doc, checks).SetEntry(players::EntryField::Singles, {102});
}

// The counterpart to entering him: here Brandt starts as a player of the singles, and the started
// competition is what makes the command ask.
void TakeBrandtOutOfSingles(CZorDoc& doc, CMainFrame&)
{
    CEntryChecks checks(&doc);
    CEntryCommands(&doc, checks).ClearEntry(players::EntryField::Singles, {102});
}

// The players list: "Löschen" on the row of 108 alone (its question asks about his entries).
void DeletePlayer108(CZorDoc& doc, CMainFrame& frame)
{
    // The command is run on the real list, since the delete works on the rows selected there.
    frame.Router()->Execute(ID_VIEW_PARTICIPANTS);
    QCoreApplication::processEvents();
    CPlayersView* view = doc.GetView<CPlayersView>();
    ASSERT_NE(view, nullptr);
    CRepListCtrl* list = view->GetList();
    // Each row's state is set or cleared in one pass, so 108 ends as the single selected row
    // whatever was selected on opening. A second selected person would bring a further question
    // nobody answers.
    bool found = false;
    for (int row = 0; row < list->GetItemCount(); ++row) {
        const bool on = long(list->GetItemData(row)) == 108;
        found = found || on;
        list->SetItemState(row, on ? LVIS_SELECTED | LVIS_FOCUSED : 0, LVIS_SELECTED | LVIS_FOCUSED);
    }
    // Without this check a missing row would leave an empty selection, and the delete would fail
    // later with a less telling message.
    ASSERT_TRUE(found);
    view->OnRecordDelete();
    QCoreApplication::processEvents();
}

// The players list: a cell of Brandt's row typed, left (its questions) and the row stored.
void TypeBrandtsCell(CZorDoc& doc, CMainFrame& frame, int column, const QString& text)
{
    // Works like the teams list's helper, with the row also selected and focused before its
    // editors open.
    frame.Router()->Execute(ID_VIEW_PARTICIPANTS);
    QCoreApplication::processEvents();
    CPlayersView* view = doc.GetView<CPlayersView>();
    ASSERT_NE(view, nullptr);
    CRepListCtrl* list = view->GetList();
    // Searches for person 102 by item data; -1 stays if the list does not show him, which the
    // assertion below catches.
    int row = -1;
    for (int i = 0; i < list->GetItemCount() && row < 0; ++i)
        if (long(list->GetItemData(i)) == 102)
            row = i;
    ASSERT_GE(row, 0);
    list->SetItemState(row, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
    list->CreateEditCtrls(row);
    // One position serves both the editor element and its control id, so both speak of the same
    // cell even when columns before it are hidden.
    const int pos = view->GetVisibleColumnPos(column);
    CCtrlElem* cell = list->GetCtrlElem(pos);
    ASSERT_NE(cell, nullptr);
    cell->SetText(text);
    const unsigned editor = listview::kCellEditorBaseId + unsigned(pos);
    view->OnCellChanged(list, editor);
    IRepListListener* listener = view;
    // The questions come up within the check or the store. A refusal from either closes the
    // editors without storing, so the row shows no half-made edit afterwards.
    if (listener->OnCellCheck(list, editor, nullptr) < 0 || !list->UpdateItem())
        list->DeleteEditCtrls(false);
    QCoreApplication::processEvents();
}

// Brandt (102) out of his competitions, the question answered Yes: retired where drawn.
void RemoveBrandt(CZorDoc& doc, unsigned question, bool apply)
{
    // Calls the check directly, without a list: Begin(1) opens it for one person, and the name is
    // set before the question is asked. The caller chooses the question and the apply flag, so the
    // absent and the deleted player share this function; both rows read the result from
    // HasGivenUp.
    CEntryChecks checks(&doc);
    checks.Begin(1);
    checks.SetParticipantName(QStringLiteral("Brandt, Ben"));
    zor::kit::CBasisRun run;
    checks.RemoveFromCompetitions(102, question, apply, QStringLiteral("Brandt, Ben"), run);
}

// The range 1600 to 1800 is chosen against the 1900 the rows work with: a player of "Herren" at
// 1900 lies 100 above the limit and brings up the dialog.
const QString kHerrenTTRLimits = QStringLiteral("UPDATE Classes SET TTRMin = 1600, TTRMax = 1800 WHERE ID = 10");

// Lets the entering rows begin from "not entered", so PlaysSingle has to change in the unchanged
// pass.
const QString kBrandtNotInSingles = QStringLiteral("UPDATE Persons SET PlaysSingle = 0 WHERE ID = 102");
// Competition 20 is the singles of "Herren", begun before the file opens. The rows then move its
// status on meanwhile, to 1 or 3, and that alone has to be enough to refuse the answer.
const QString kHerrenSinglesStarted = QStringLiteral("UPDATE Competitions SET Status = 2 WHERE ID = 20");

// A group of "Herren B" planned for 10 May 2025: Albers against Brandt at 9:00 on
// table 1, Conrad against Dietrich at 10:30 on table 1; tables 1 to 4.
const QStringList kPlannedGroup = {
    QStringLiteral("INSERT INTO Competitions (ID, Name, CommonName, PlayMode, WinSets, GroupCnt, ParticipCnt, Status) "
                   "VALUES (2, 'Herren B', 'Herren B', 1, 2, 1, 4, 2)"),
    QStringLiteral("INSERT INTO SubCompetitions (ID, Name, CompID, GroupNum, ParticipCnt, FirstPlace) "
                   "VALUES (21, 'Gruppe 1', 2, 1, 4, 1)"),
    QStringLiteral("INSERT INTO CompPlayers (ID, Name, CompID, SubCompID, PartID1, Position) "
                   "VALUES (201, 'Albers, Anna', 2, 21, 101, 1), (202, 'Brandt, Ben', 2, 21, 102, 2), "
                   "(203, 'Conrad, Carl', 2, 21, 103, 3), (204, 'Dietrich, Doris', 2, 21, 104, 4)"),
    QStringLiteral("INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2, StartTime, PlannedTable1) "
                   "VALUES (2001, 21, 1, 1, 201, 202, 45787.375, 1), (2002, 21, 1, 2, 203, 204, 45787.4375, 1)"),
    QStringLiteral("INSERT INTO Tables (TableNum, Disabled) VALUES (1, 0), (2, 0), (3, 0), (4, 0)"),
};
// What the time plan's commands write of game 2001.
const char* const kPlanOf2001 = "SELECT ifnull(StartTime, '-') || '/' || ifnull(PlannedTable1, '-') FROM Games "
                                "WHERE ID = 2001";
// The other computer's planner moves game 2001 to noon, or to table 3.
const char* const kNoonFor2001 = "UPDATE Games SET StartTime = 45787.5 WHERE ID = 2001";
// Changes the table and leaves the start at 9:00, so the plan reads 45787.375/3 instead of
// 45787.375/1. The noon statement does the reverse and gives 45787.5/1.
const char* const kTable3For2001 = "UPDATE Games SET PlannedTable1 = 3 WHERE ID = 2001";

// The time plan opened from the menu, the grid row of game 2001 (9:00) chosen.
CTimePlanView* OpenTimePlan(CZorDoc& doc, CMainFrame& frame)
{
    // Gives the view back, or null when there is no view or game 2001 has no cell in the grid; the
    // callers assert on it before they go on.
    frame.Router()->Execute(ID_VIEW_TIMEPLAN);
    QCoreApplication::processEvents();
    CTimePlanView* view = doc.GetView<CTimePlanView>();
    if (!view || view->Grid().Model().CellsOf(2001).isEmpty())
        return nullptr;
    // The old selection is dropped first, so the row commands act on one row. A cell is a pair of
    // row and column, hence the first of the first cell.
    view->Grid().Ctrl()->clearSelection();
    view->Grid().Ctrl()->selectRow(view->Grid().Model().CellsOf(2001).first().first);
    return view;
}

// One helper for two commands on the same row: with releaseOnly false the start time goes, with
// true the tables are released and the time stays. The rows therefore let the other computer
// change the time in the first case and the table in the second.
void DeleteTimeRowOf2001(CZorDoc& doc, CMainFrame& frame, bool releaseOnly)
{
    CTimePlanView* view = OpenTimePlan(doc, frame);
    ASSERT_NE(view, nullptr);
    view->Edits().DeleteTimeRows(releaseOnly);
}

// Rules for a new row: other must change something the question rests on, written must have a
// different value once the command has gone through, and the fields the command writes must be
// among those snapshot() reads. Otherwise one of the two passes proves nothing.
const QList<Case>& Cases()
{
    // Built once on the first call and shared afterwards, so the functions in the rows must not
    // keep anything from one pass to the next.
    static const QList<Case> cases = {
        // A delete run's row through the same basis: its question read again in the row's transaction.
        {"players list: a person deleted, entered in a competition meanwhile",
         {QStringLiteral("INSERT INTO CompPlayers (ID, CompID, PartID1) VALUES (901, 20, 108)")},
         DeletePlayer108,
         Asks::MsgBox,
         IDS_IP_DELETE_PLAYER,
         "INSERT INTO CompPlayers (ID, CompID, PartID1) VALUES (900, 20, 108)",
         "SELECT count(*) FROM Persons WHERE ID = 108"},
        {"classes: a competition without entries deleted, a player entered meanwhile",
         {kSenioren, QStringLiteral("INSERT INTO Competitions (ID, Name, CompType, ClassID, ParticipCnt) "
                                    "VALUES (30, 'Senioren-Einzel', 0, 13, 0)")},
         RemoveSeniorenSingles,
         Asks::MsgBox,
         IDS_CLS_DELETE_COMP,
         "INSERT INTO CompPlayers (ID, CompID, PartID1) VALUES (950, 30, 101)",
         "SELECT count(*) FROM Competitions WHERE ID = 30"},
        {"classes: a competition without entries deleted, drawn meanwhile",
         {kSenioren, QStringLiteral("INSERT INTO Competitions (ID, Name, CompType, ClassID, ParticipCnt) "
                                    "VALUES (30, 'Senioren-Einzel', 0, 13, 0)")},
         RemoveSeniorenSingles,
         Asks::MsgBox,
         IDS_CLS_DELETE_COMP,
         "INSERT INTO SubCompetitions (ID, Name, CompID) VALUES (951, 'Gruppe 1', 30)",
         "SELECT count(*) FROM Competitions WHERE ID = 30"},
        {"classes: the singles created, made by the other computer meanwhile",
         {kSenioren},
         [](CZorDoc& doc, CMainFrame&) {
             // The count in written goes from 0 to 1 whichever computer makes the competition, so
             // the changed pass relies on the snapshot: a second competition of the class would
             // appear there. The configuration dialog is scripted for the unchanged pass alone.
             classview::CClassCompetitions comps(doc, nullptr);
             comps.BeginRun(1);
             zor::kit::CBasisRun run;
             comps.Create(Senioren(), COMP_TYPE_SINGLES, run);
             comps.EndRun();
         },
         Asks::MsgBox,
         IDS_CLS_CREATE_COMP,
         "INSERT INTO Competitions (ID, Name, CompType, ClassID) VALUES (31, 'Senioren Einzel', 0, 13)",
         "SELECT count(*) FROM Competitions WHERE ClassID = 13 And CompType = 0",
         "CClassCompConfDlg"},
        {"classes: the team competition created, made by the other computer meanwhile",
         {kSenioren},
         [](CZorDoc& doc, CMainFrame&) {
             // The team competition is created by a single call without a run of rows around it;
             // the basis run is still needed, as it carries what the user was told.
             zor::kit::CBasisRun run;
             classview::CClassCompetitions(doc, nullptr).CreateTeamCompetition(Senioren(), run);
         },
         Asks::MsgBox,
         IDS_CLS_CREATE_COMP,
         "INSERT INTO Competitions (ID, Name, CompType, ClassID) VALUES (31, 'Senioren', 3, 13)",
         "SELECT count(*) FROM Competitions WHERE ClassID = 13 And CompType = 3",
         "CClassCompConfDlg",
         TOURNEY_KIND_TEAM},
        {"players: a class change asked about the partner, the old class drawn meanwhile",
         {QStringLiteral("UPDATE Persons SET DoublePartnerID = 103, DoubleClassID = 10 WHERE ID = 102"),
          QStringLiteral("UPDATE Persons SET DoublePartnerID = 102, DoubleClassID = 10 WHERE ID = 103")},
         [](CZorDoc& doc, CMainFrame&) { CClassClubAssignment(&doc).SetClass({102}, 12); },
         Asks::Box,
         IDS_PT_PARTNER_CLASS_CHANGE,
         "UPDATE Competitions SET Status = 2 WHERE ID = 20",
         "SELECT ClassID FROM Persons WHERE ID = 102"},
        {"players: singles entered in a started competition, finished meanwhile",
         {kBrandtNotInSingles, kHerrenSinglesStarted},
         EnterBrandtForSingles,
         Asks::Box,
         0,
         "UPDATE Competitions SET Status = 1 WHERE ID = 20",
         "SELECT PlaysSingle FROM Persons WHERE ID = 102",
         nullptr,
         TOURNEY_KIND_INDIVIDUAL,
         IDYES,
         {},
         "im Einzelwettbewerb mitspielen lassen?"},
        {"players: singles entered beyond the limit, the limit raised meanwhile",
         // Seven present men play singles; Brandt would be the eighth of seven.
         {kBrandtNotInSingles,
          QStringLiteral("UPDATE Competitions SET TourneyStage = 1, MaxParticipCnt = 7 WHERE ID = 20")},
         EnterBrandtForSingles,
         Asks::MsgBox,
         0,
         "UPDATE Competitions SET MaxParticipCnt = 10 WHERE ID = 20",
         "SELECT PlaysSingle FROM Persons WHERE ID = 102"},
        {"players: singles left in a started competition, Brandt put on its waiting list meanwhile",
         {kHerrenSinglesStarted},
         TakeBrandtOutOfSingles,
         Asks::Box,
         0,
         "UPDATE Persons SET OnSingleWaitingList = -1 WHERE ID = 102",
         "SELECT PlaysSingle FROM Persons WHERE ID = 102",
         nullptr,
         TOURNEY_KIND_INDIVIDUAL,
         IDYES,
         {},
         "aus dem Einzelwettbewerb entfernen?"},
        {"players: off the waiting list in a started competition, finished meanwhile",
         {QStringLiteral("UPDATE Persons SET OnSingleWaitingList = -1 WHERE ID = 102"), kHerrenSinglesStarted},
         [](CZorDoc& doc, CMainFrame&) {
             // Brandt is put on the waiting list by setup, so the toggle takes him off it.
             // Starting from the other state, the same call would put him on.
             CEntryChecks checks(&doc);
             CEntryCommands(&doc, checks).ToggleWaitingList(COMP_TYPE_SINGLES, {102});
         },
         Asks::Box,
         0,
         "UPDATE Competitions SET Status = 1 WHERE ID = 20",
         "SELECT OnSingleWaitingList FROM Persons WHERE ID = 102",
         nullptr,
         TOURNEY_KIND_INDIVIDUAL,
         IDYES,
         {},
         "im Einzelwettbewerb mitspielen lassen?"},
        {"players: doubles pairs assigned, two listed players paired by the other computer meanwhile",
         {},
         [](CZorDoc& doc, CMainFrame&) {
             // The two players paired meanwhile are 107 and 109: the statement's 216 - ID turns
             // 107 into 109 and 109 into 107, so one update sets both sides. Neither belongs to
             // the pair the user chose, which shows that the basis covers the listed players and
             // not just the chosen ones.
             CPartnerCommands(&doc).AssignPartners(COMP_TYPE_DOUBLES, players::PartnerClasses{10, 0}, nullptr, nullptr);
         },
         Asks::Dialog,
         0,
         "UPDATE Persons SET DoublePartnerID = 216 - ID, DoubleClassID = 10 WHERE ID = 107 Or ID = 109",
         "SELECT ifnull(DoublePartnerID, '-') FROM Persons WHERE ID = 102",
         nullptr,
         TOURNEY_KIND_INDIVIDUAL,
         IDOK,
         [](zortest::ScriptedUiPort& port, std::function<void()> meanwhile) {
             // The two lists run in parallel: the first entry of pairFirst, 102, is paired with
             // the first of pairSecond, 103. The other computer writes after the choice and before
             // OK is returned.
             port.AnswerDialog<AssignPartnersRequest>(IDOK, [meanwhile](AssignPartnersRequest& r) {
                 r.pairFirst = {102};
                 r.pairSecond = {103};
                 meanwhile();
             });
         }},
        {"stage panel: more placement games, the group counts changed meanwhile",
         {QStringLiteral("UPDATE Competitions SET PlayMode = 0, WinSets = 3, Status = 2 WHERE ID = 20"),
          QStringLiteral("INSERT INTO SubCompetitions (ID, Name, CompID, ParticipCnt, Status) "
                         "VALUES (40, 'Herren-Einzel', 20, 8, 2)")},
         [](CZorDoc& doc, CMainFrame&) {
             // The panel is read, changed and stored as its controls would do it. Reading comes
             // first because the new panel is built from the stored record, so everything except
             // the placement stays as it was.
             compview::CStagePanelStore store(doc, false);
             compview::stage::Record r;
             compview::stage::Context c;
             ASSERT_TRUE(store.Read(20, r, c));
             compview::stage::Panel p = compview::stage::Load(r);
             // The one change made to the panel. MatchesForRanks is the field it ends in, which
             // written reads, while the other computer changes GroupCnt, a field this command was
             // not asked to touch.
             p.placement = compview::stage::Choice::Of(compview::stage::kPlaceAll);
             // The control's id tells the store which of the panel's settings the user changed.
             store.Store(20, p, IDC_SP_PLACEMENT);
         },
         Asks::Box,
         IDS_STAGE_REDRAW_QUESTION,
         "UPDATE Competitions SET GroupCnt = 7 WHERE ID = 20",
         "SELECT ifnull(MatchesForRanks, '-') FROM Competitions WHERE ID = 20"},
        // The limit command asks nothing (CompCoreTest SettingALimitBelowTheEntriesAsksNothing): no basis to read.
        {"finished games: a result deleted, taken over from an earlier stage meanwhile", kFinishedGame,
         [](CZorDoc& doc, CMainFrame&) { CResultDeletion(&doc, nullptr, 1).DeleteRow(2001); }, Asks::Box,
         IDS_RESULTS_DELETE_ONE, "UPDATE Games SET ResultTakenOver = -1 WHERE ID = 2001",
         "SELECT ifnull(ResultWon, '-') FROM Games WHERE ID = 2001"},
        {"finished games: a retirement taken back, taken back by the other computer meanwhile",
         kFinishedGame + QStringList{QStringLiteral("UPDATE CompPlayers SET HasGivenUp = -1 WHERE ID = 202"),
                                     QStringLiteral("UPDATE Games SET OnlyForTourney = -1 WHERE ID = 2001")},
         [](CZorDoc& doc, CMainFrame&) { UndoRetirement(&doc, nullptr, 2001, 2); }, Asks::Box,
         IDS_RESULTS_UNDO_PLAYER_GIVE_UP, "UPDATE CompPlayers SET HasGivenUp = 0 WHERE ID = 202",
         "SELECT ifnull(HasGivenUp, 0) FROM CompPlayers WHERE ID = 202"},
        {"draw sheet: a result deleted, taken over from an earlier stage meanwhile",
         kFinishedGame + QStringList{QStringLiteral("UPDATE SubCompetitions SET Status = 2 WHERE ID = 21")},
         [](CZorDoc& doc, CMainFrame&) { zor::drawsheets::CSheetGameCommands(&doc, nullptr, {}).DeleteResult(2001); },
         Asks::Box, IDS_RESULTS_DELETE_ONE, "UPDATE Games SET ResultTakenOver = -1 WHERE ID = 2001",
         "SELECT ifnull(ResultWon, '-') FROM Games WHERE ID = 2001"},
        {"draw sheet: a retirement taken back, taken back by the other computer meanwhile",
         kFinishedGame + QStringList{QStringLiteral("UPDATE CompPlayers SET HasGivenUp = -1 WHERE ID = 202"),
                                     QStringLiteral("UPDATE Games SET OnlyForTourney = -1 WHERE ID = 2001")},
         [](CZorDoc& doc, CMainFrame&) { zor::drawsheets::CSheetGameCommands(&doc, nullptr, {}).UndoGiveUp(202); },
         Asks::Box, IDS_RESULTS_UNDO_PLAYER_GIVE_UP, "UPDATE CompPlayers SET HasGivenUp = 0 WHERE ID = 202",
         "SELECT ifnull(HasGivenUp, 0) FROM CompPlayers WHERE ID = 202"},
        {"draw board: the Swiss round count lowered, a later round played meanwhile", kSwissRounds,
         [](CZorDoc& doc, CMainFrame&) {
             // The stage has five games, one for each round, of which rounds 1 to 3 are played.
             // The other computer gives round 4 a result while the dialog stands, so a count of 3
             // would now throw away a played round.
             zor::drawview::CDrawBoard board(&doc);
             ASSERT_TRUE(board.SelectCompetition({20}));
             zor::drawview::CDrawBoardRounds(board).RoundCount();
         },
         Asks::Dialog, 0, "UPDATE Games SET ResultWon = 3, ResultLost = 1 WHERE ID = 4004",
         "SELECT count(*) FROM Games WHERE SubCompID = 40", nullptr, TOURNEY_KIND_INDIVIDUAL, IDOK,
         [](zortest::ScriptedUiPort& port, std::function<void()> meanwhile) {
             port.AnswerDialog<RoundCountRequest>(IDOK, [meanwhile](RoundCountRequest& r) {
                 // Three is the smallest count that keeps the rounds played at the time of the
                 // question; rounds 4 and 5 would go.
                 r.value = 3;
                 meanwhile();
             });
         }},
        {"draw board: a new draw taken over over typed results, a result typed by the other computer meanwhile",
         kHerrenTwoGroups,
         [](CZorDoc& doc, CMainFrame&) {
             // The stored draw comes from the row's prepare step. Here it is cleared on the board
             // and drawn again, and the question comes when the new draw is taken over.
             zor::drawview::CDrawBoard board(&doc);
             ASSERT_TRUE(board.SelectCompetition({20}));
             board.DeleteDraw();
             // The seed is fixed so both passes draw the same, and it differs from the seed of the
             // first draw.
             zor::SRand(4711);
             board.StartDraw();
             board.TakeOver();
         },
         Asks::Dialog,
         0,
         // A group game still open gets its result (a group game moves nobody on).
         "UPDATE Games SET ResultWon = 3, ResultLost = 2 WHERE ID = (SELECT min(ID) FROM Games WHERE "
         "ResultWon Is Null And RefID1 Is Not Null And RefID2 Is Not Null)",
         "SELECT count(*) FROM Games WHERE ResultWon Is Not Null",
         nullptr,
         TOURNEY_KIND_INDIVIDUAL,
         IDYES,
         [](zortest::ScriptedUiPort& port, std::function<void()> meanwhile) {
             // A row with Asks::Dialog may script any answer of the port, here a message box known
             // by the beginning of its sentence. The other computer's result is typed before the
             // Yes is given.
             port.AnswerAfter(IDYES, Expect::Text(QStringLiteral("Wenn Sie diese Auslosung übernehmen, werden")),
                              meanwhile);
         },
         nullptr,
         {},
         [](CZorDoc& doc, zortest::ScriptedUiPort&) {
             // Drawn and taken over; half of the group games played.
             zor::drawview::CDrawBoard board(&doc);
             // Runs before written is read, so the count starts from the results given below and
             // not from an empty stage.
             ASSERT_TRUE(board.SelectCompetition({20}));
             // A fixed seed keeps the first draw, and with it the games the update below finds,
             // the same in both passes.
             zor::SRand(1);
             board.StartDraw();
             board.TakeOver();
             // Eight players in two groups of four make 6 games a group, 12 in all, and the update
             // gives the first six a result. The rest stay open, which the other computer's
             // statement needs to find a game without one.
             doc.GetDatabase()
                 ->GetConnection()
                 .Prepare(QStringLiteral(
                     "UPDATE Games SET ResultWon = 3, ResultLost = 1 WHERE ID In (SELECT ID FROM Games WHERE "
                     "RefID1 Is Not Null And RefID2 Is Not Null ORDER BY ID LIMIT 6)"))
                 .Step();
         }},
        {"draw board: the group division, the group count stored by the other computer meanwhile",
         {QStringLiteral("UPDATE Competitions SET PlayMode = 1, NextPlayMode = 0, GroupCnt = 2, WinSets = 3, "
                         "CommonName = 'Herren-Einzel', ParticipCnt = 8 WHERE ID = 20"),
          QStringLiteral("INSERT INTO CompPlayers (ID, CompID, PartID1, Present) SELECT 200 + ID, 20, ID, -1 "
                         "FROM Persons WHERE ClassID = 10 And Present = -1")},
         [](CZorDoc& doc, CMainFrame&) {
             // The command takes its competition from the board, so the selection has to succeed
             // first.
             zor::drawview::CDrawBoard board(&doc);
             ASSERT_TRUE(board.SelectCompetition({20}));
             zor::drawview::CGroupDivisionCommand(board).Run();
         },
         Asks::Dialog,
         0,
         "UPDATE Competitions SET GroupCnt = 3 WHERE ID = 20",
         "SELECT ifnull(GroupCnt, '-') FROM Competitions WHERE ID = 20",
         nullptr,
         TOURNEY_KIND_INDIVIDUAL,
         IDOK,
         [](zortest::ScriptedUiPort& port, std::function<void()> meanwhile) {
             // Plays the dialog with its own editor class instead of setting fields of the
             // request, so the division is made the way the dialog makes it. Three counts are in
             // play: 2 stored, 1 chosen here, 3 from the other computer, so the stored value tells
             // who wrote last.
             port.AnswerDialog<GroupsRequest>(IDOK, [meanwhile](GroupsRequest& r) {
                 zor::drawview::CGroupsEditor editor;
                 // The editor leaves the dividing to this callback: the field divides n players
                 // into k groups and the result is handed back through g. It captures by
                 // reference, which holds because the editor does not outlive this script.
                 editor.divide = [&](int n, int k, QList<GroupData>& g) {
                     r.field->DivideIntoGroups(n, k);
                     g = r.field->Groups();
                 };
                 // The editor starts from what the field and the request hold now, before the
                 // user's change is made on it.
                 editor.Load(zor::drawview::CGroupDivisionCommand::SetupOf(*r.field, r.nextPlayMode, r.takeOver,
                                                                           r.nextMatchesForRanks));
                 editor.SetGroupCount(1);
                 // Puts the edited division back into the request's field, where the command picks
                 // it up after OK. It has to happen before the script ends, as the editor is gone
                 // then.
                 zor::drawview::CGroupDivisionCommand::StoreDivision(*r.field, editor, false, false);
                 meanwhile();
             });
         }},
        {"draw board: top players ticked, one ticked by the other computer meanwhile",
         {QStringLiteral("UPDATE Competitions SET PlayMode = 0, WinSets = 3, TopPlayersQualified = -1, "
                         "CommonName = 'Herren-Einzel', ParticipCnt = 8 WHERE ID = 20"),
          QStringLiteral("INSERT INTO CompPlayers (ID, CompID, PartID1, Present, Qualified) "
                         "SELECT 200 + ID, 20, ID, -1, 0 FROM Persons WHERE ClassID = 10 And Present = -1")},
         [](CZorDoc& doc, CMainFrame&) {
             // This command needs the competition loaded on the board as well as selected, unlike
             // the rows before it.
             zor::drawview::CDrawBoard board(&doc);
             ASSERT_TRUE(board.SelectCompetition({20}));
             ASSERT_TRUE(board.LoadCompetition(0));
             zor::drawview::CDrawSeeding(board).TopPlayers();
         },
         Asks::Dialog,
         0,
         // O'Connor, the lowest rated man.
         "UPDATE CompPlayers SET Qualified = -1 WHERE ID = 315",
         "SELECT count(*) FROM CompPlayers WHERE CompID = 20 And Qualified <> 0",
         nullptr,
         TOURNEY_KIND_INDIVIDUAL,
         IDOK,
         [](zortest::ScriptedUiPort& port, std::function<void()> meanwhile) {
             port.AnswerDialog<NumberRequest>(IDOK, [meanwhile](NumberRequest& r) {
                 // Two players are to be ticked. Setup gives everyone Qualified 0, so the count
                 // starts at 0, and the other computer ticks 315, which is person 115, the lowest
                 // rated and so not one of the two.
                 r.value = 2;
                 meanwhile();
             });
         }},
        {"team lists: line-ups deleted, the match called meanwhile", kTeamMatch,
         [](CZorDoc& doc, CMainFrame&) { zor::teammatch::CTeamMatchLists(&doc).DeleteLineups({100}); }, Asks::Box,
         IDS_TL_DELETE_LINEUPS, "UPDATE TeamMatches SET Table1 = 1 WHERE ID = 100",
         "SELECT ifnull(TeamSelectionID1, '-') FROM TeamMatches WHERE ID = 100", nullptr, TOURNEY_KIND_TEAM},
        {"teams: a drawn team made absent gives up, its draw taken back meanwhile", kTeamMatch,
         [](CZorDoc& doc, CMainFrame&) {
             // The first argument is the team's id 1, while the record that gives up is its entry
             // 11 in the competition. Taking the draw back means clearing that entry's Position,
             // after which there is nothing drawn to give up.
             zor::kit::CBasisRun run;
             CTeamChecks(&doc).WithdrawTeam(1, QStringLiteral("TTC Eins"), IDS_TV_DRAWN_ABSENT, false, nullptr, run);
         },
         Asks::Box, IDS_TV_DRAWN_ABSENT, "UPDATE CompTeams SET Position = NULL WHERE ID = 11",
         "SELECT ifnull(HasGivenUp, 0) FROM CompTeams WHERE ID = 11", nullptr, TOURNEY_KIND_TEAM},
        {"teams list: a class typed for a team with players, the old class started meanwhile", kTeamOfHerren,
         [](CZorDoc& doc, CMainFrame& frame) {
             // Günther and Neumann belong to team 50, which is why a new class brings up the
             // question. The competition started meanwhile is one of the class the team would
             // leave.
             TypeTeamCell(doc, frame, zor::clubs::ColClass, QStringLiteral("Damen"));
         },
         Asks::Box, IDS_TV_CLASS_WITH_PLAYERS, "UPDATE Competitions SET Status = 2 WHERE ID = 20",
         "SELECT ifnull(ClassID, '-') FROM Teams WHERE ID = 50", nullptr, TOURNEY_KIND_TEAM},
        {"teams list: a club typed for a team with players, a player of the old club put in meanwhile", kTeamOfHerren,
         [](CZorDoc& doc, CMainFrame& frame) {
             // The other computer changes neither the team's row nor the two players the team had:
             // it adds a third one, 101. So the basis must include who is in the team, not just
             // the team's own fields.
             TypeTeamCell(doc, frame, zor::clubs::ColUnit, QStringLiteral("SV Blau-Weiß Altdorf"));
         },
         Asks::Box, IDS_TV_UNIT_CHANGE, "UPDATE Persons SET TeamID = 50 WHERE ID = 101",
         "SELECT ifnull(ClubID, '-') FROM Teams WHERE ID = 50", nullptr, TOURNEY_KIND_TEAM},
        {"game options: no doubles in team matches, a competition begun meanwhile",
         kTeamMatch + QStringList{QStringLiteral(
                          "UPDATE TeamSelections SET Double1_ID1 = 107, Double1_ID2 = 114 WHERE ID = 21")},
         TickNoDoubles, Asks::Box, IDS_GO_DOUBLES_DELETED, "UPDATE Competitions SET Status = 2 WHERE ID = 20",
         "SELECT ifnull(Double1_ID1, '-') FROM TeamSelections WHERE ID = 21", nullptr, TOURNEY_KIND_TEAM, IDOK},
        {"time plan: a game taken out in its window, put on another table meanwhile",
         kPlannedGroup,
         nullptr,
         Asks::Window,
         0,
         kTable3For2001,
         kPlanOf2001,
         nullptr,
         TOURNEY_KIND_INDIVIDUAL,
         IDOK,
         {},
         nullptr,
         [](CZorDoc& doc, CMainFrame& frame, std::function<void()> meanwhile) {
             // A modeless window cannot be answered through the port, so this function does all of
             // it: open, choose, let the other computer write, confirm.
             CTimePlanView* view = OpenTimePlan(doc, frame);
             ASSERT_NE(view, nullptr);
             // The window is opened on a cell, so the game's row and column are read from the
             // grid's model.
             const QPair<int, int> cell = view->Grid().Model().CellsOf(2001).first();
             view->Edits().ShowGameWindow(cell.first, cell.second);
             CGameTimePlanDlg* window = view->Edits().GameWindow();
             ASSERT_NE(window, nullptr);
             // The removal is chosen here and confirmed with OK below. The other computer's table
             // change falls between the two, so the check has to be made when OK is pressed, not
             // when the window opened.
             window->GetDlgItem<QAbstractButton>(IDC_TP_REMOVE)->click();
             meanwhile();
             QTest::mouseClick(window->GetDlgItem(IDOK), Qt::LeftButton);
         }},
        {"time plan: a row's time typed as another row's, its game moved meanwhile", kPlannedGroup,
         [](CZorDoc& doc, CMainFrame& frame) {
             // Game 2001 stands at 9:00 and game 2002 at 10:30. Typing 10:30 into the 9:00 row
             // names a time that another row already has, which is what brings up the question.
             CTimePlanView* view = OpenTimePlan(doc, frame);
             ASSERT_NE(view, nullptr);
             // The time is passed as text, as it would be typed, and the document formats it so
             // that it matches the form its rows use.
             view->Edits().EditRowTime(view->Grid().Model().CellsOf(2001).first().first,
                                       doc.FormatStartTime(COleDateTime(2025, 5, 10, 10, 30, 0)));
         },
         Asks::Box, IDS_TP_TIME_EXISTS, kNoonFor2001, kPlanOf2001},
        {"time plan: a start-time row deleted, its game moved meanwhile", kPlannedGroup,
         [](CZorDoc& doc, CMainFrame& frame) { DeleteTimeRowOf2001(doc, frame, false); }, Asks::Box,
         IDS_TP_DELETE_TIME_ROW, kNoonFor2001, kPlanOf2001},
        {"time plan: a start-time row's tables released, its game put on another table meanwhile", kPlannedGroup,
         [](CZorDoc& doc, CMainFrame& frame) { DeleteTimeRowOf2001(doc, frame, true); }, Asks::Box,
         IDS_TP_RELEASE_TIME_ROW, kTable3For2001, kPlanOf2001},
        {"time plan: a list game's time taken out, moved meanwhile", kPlannedGroup,
         [](CZorDoc& doc, CMainFrame& frame) {
             // The command works on the list below the grid, so the grid row chosen on opening
             // does not count here and the game's list row has to be selected as well.
             CTimePlanView* view = OpenTimePlan(doc, frame);
             ASSERT_NE(view, nullptr);
             const int row = view->ListRowOf(2001);
             ASSERT_GE(row, 0);
             CRepListCtrl* list = view->GetList();
             // Sets the game's row and clears the others in one pass; a second selected game would
             // be taken out along with it.
             for (int r = 0; r < list->GetItemCount(); ++r)
                 list->SetItemState(r, r == row ? LVIS_SELECTED : 0, LVIS_SELECTED);
             view->Edits().RemoveListTimes();
         },
         Asks::Box, IDS_TP_REMOVE_LIST_TIMES, kNoonFor2001, kPlanOf2001},
        {"time plan: the legend's abbreviations applied, one renamed meanwhile",
         kPlannedGroup,
         nullptr,
         Asks::Window,
         0,
         "UPDATE Competitions SET Abbreviation = 'HBX' WHERE ID = 2",
         "SELECT ifnull(Abbreviation, '-') FROM Competitions WHERE ID = 2",
         nullptr,
         TOURNEY_KIND_INDIVIDUAL,
         IDOK,
         {},
         nullptr,
         [](CZorDoc& doc, CMainFrame& frame, std::function<void()> meanwhile) {
             // The legend is opened through its command like the user would, with the time plan
             // open before it, since the plan's commands hold the window.
             CTimePlanView* view = OpenTimePlan(doc, frame);
             ASSERT_NE(view, nullptr);
             frame.Router()->Execute(ID_TP_LEGEND);
             CLegendDlg* legend = view->Commands().LegendWindow();
             ASSERT_NE(legend, nullptr);
             // The legend's row is found by the id of the competition, 2, not by its position or
             // its text.
             const int row = legend->List().FindItemID(2);
             ASSERT_GE(row, 0);
             // The user's abbreviation "HB" is in the list but not yet stored when the other
             // computer writes "HBX". Different texts make it visible which one the file ends up
             // with.
             legend->List().SetItemText(row, 0, QStringLiteral("HB"));
             meanwhile();
             QTest::mouseClick(legend->GetDlgItem(IDC_TP_LEGEND_APPLY), Qt::LeftButton);
             // The row closes the modeless window from view itself, before the test takes the
             // program down.
             legend->hide();
         }},
        {"partner check: Conrad made Brandt's partner, Brandt's pair given up by the other computer meanwhile",
         {QStringLiteral("UPDATE Persons SET DoublePartnerID = 103, DoubleClassID = 10 WHERE ID = 102")},
         [](CZorDoc& doc, CMainFrame&) {
             // Setup makes the pair one-sided: 102 names 103 as partner, 103 names nobody. That
             // mismatch is what brings up the dialog for the doubles of class 10.
             CCompEntries(&doc).CheckPartners(COMP_TYPE_DOUBLES, 10, CCompEntries::kNullID);
         },
         Asks::Dialog,
         0,
         "UPDATE Persons SET DoublePartnerID = NULL, DoubleClassID = NULL WHERE ID = 102",
         "SELECT ifnull(DoublePartnerID, '-') FROM Persons WHERE ID = 103",
         nullptr,
         TOURNEY_KIND_INDIVIDUAL,
         IDOK,
         [](zortest::ScriptedUiPort& port, std::function<void()> meanwhile) {
             port.AnswerDialog<InconsDoubleRequest>(IDOK, [meanwhile](InconsDoubleRequest& r) {
                 // The choice would write to Conrad's record, which is why written reads 103 while
                 // the other computer changes 102. The answer rests on the record that is not
                 // written.
                 r.choice = 1;  // Conrad's partner becomes Brandt
                 meanwhile();
             });
         }},
        {"draw board: the rounds of a Swiss stage without rounds, a count stored by the other computer meanwhile",
         {QStringLiteral("UPDATE Competitions SET PlayMode = 3, WinSets = 3, CommonName = 'Herren-Einzel', "
                         "ParticipCnt = 8 WHERE ID = 20"),
          QStringLiteral("INSERT INTO CompPlayers (ID, CompID, PartID1, Present) SELECT 200 + ID, 20, ID, -1 "
                         "FROM Persons WHERE ClassID = 10 And Present = -1")},
         [](CZorDoc& doc, CMainFrame&) {
             // Setup leaves the Swiss stage without a round count, so selecting the competition is
             // enough to bring up the dialog; no further command is run.
             zor::drawview::CDrawBoard board(&doc);
             board.SelectCompetition({20});
         },
         Asks::Dialog,
         0,
         "UPDATE Competitions SET RoundCnt = 7 WHERE ID = 20",
         "SELECT ifnull(RoundCnt, '-') FROM Competitions WHERE ID = 20",
         nullptr,
         TOURNEY_KIND_INDIVIDUAL,
         IDOK,
         [](zortest::ScriptedUiPort& port, std::function<void()> meanwhile) {
             port.AnswerDialog<RoundCountRequest>(IDOK, [meanwhile](RoundCountRequest& r) {
                 // Takes the smallest count the dialog allows, so the script need not know how it
                 // is worked out from the eight players.
                 r.value = r.min;
                 meanwhile();
             });
         }},
        {"players: a drawn player made absent retires, his draw taken back meanwhile", kOpenGame,
         [](CZorDoc& doc, CMainFrame&) { RemoveBrandt(doc, IDS_IP_DRAWN_ABSENT, true); }, Asks::Box,
         IDS_IP_DRAWN_ABSENT, "UPDATE CompPlayers SET Position = NULL WHERE ID = 202",
         "SELECT ifnull(HasGivenUp, 0) FROM CompPlayers WHERE ID = 202"},
        {"players: a drawn player deleted retires, retired by the other computer meanwhile", kOpenGame,
         [](CZorDoc& doc, CMainFrame&) { RemoveBrandt(doc, IDS_IP_DRAWN_DELETE, false); }, Asks::Box,
         IDS_IP_DRAWN_DELETE, "UPDATE CompPlayers SET HasGivenUp = -1 WHERE ID = 202",
         "SELECT ifnull(HasGivenUp, 0) FROM CompPlayers WHERE ID = 202"},
        {"players: an address edited, changed by the other computer meanwhile",
         {},
         [](CZorDoc& doc, CMainFrame&) { players::EditAddressData(&doc, 102); },
         Asks::Dialog,
         0,
         "UPDATE Persons SET TextField = 'Lindenweg 3' WHERE ID = 102",
         "SELECT ifnull(TextField, '-') FROM Persons WHERE ID = 102",
         nullptr,
         TOURNEY_KIND_INDIVIDUAL,
         IDOK,
         [](zortest::ScriptedUiPort& port, std::function<void()> meanwhile) {
             // The user changes the phone, the other computer writes the whole TextField. Both
             // land in that one column, so storing the address over it would lose the other text.
             port.AnswerDialog<AddressDataRequest>(IDOK, [meanwhile](AddressDataRequest& r) {
                 r.phone = QStringLiteral("07071 1234");
                 meanwhile();
             });
         }},
        {"player data: a TTR value given, a player who fitted moved into a limited class meanwhile",
         {kHerrenTTRLimits},
         // Albers (Damen, no limits) fits; Günther's 1900 is too high for "Herren".
         [](CZorDoc& doc, CMainFrame&) {
             // The two players meet different checks: 101 is in a class without limits, 107 in
             // "Herren" with 1600 to 1800.
             CPlayerDataCommands(&doc, {}).SetValue(players::ColTTR, {101, 107});
         },
         Asks::Dialog,
         0,
         "UPDATE Persons SET ClassID = 10 WHERE ID = 101",
         "SELECT TTRValue FROM Persons WHERE ID = 101",
         nullptr,
         TOURNEY_KIND_INDIVIDUAL,
         IDOK,
         [](zortest::ScriptedUiPort& port, std::function<void()> meanwhile) {
             // Two questions follow each other: the number, answered with 1900, and then the
             // warning about Günther, who would lie above 1800. The other computer moves Albers
             // into "Herren" at the second one, when she has already been found fitting, and 1900
             // is too high for her there too.
             port.AnswerDialog<EnterIntegerRequest>(IDOK, [](EnterIntegerRequest& r) { r.value = 1900; });
             port.AnswerAfter(IDOK, Expect::Text(QStringLiteral("'Günther, Gerd (TTC Neustadt)' hat für die Klasse")),
                              meanwhile);
         }},
        {"player data: start numbers proposed, numbers given by the other computer meanwhile",
         {},
         [](CZorDoc& doc, CMainFrame&) { CPlayerDataCommands(&doc, {}).AssignStartNumbers({102}); },
         Asks::Dialog,
         0,
         "UPDATE Persons SET StartNum = 1 WHERE ID = 103",
         "SELECT ifnull(StartNum, '-') FROM Persons WHERE ID = 102",
         nullptr,
         TOURNEY_KIND_INDIVIDUAL,
         IDOK,
         [](zortest::ScriptedUiPort& port, std::function<void()> meanwhile) {
             // The proposed number is taken as it stands, so the script changes nothing in the
             // request. The proposal rests on the numbers in use, and another player receives one
             // while the dialog is open.
             port.AnswerDialog<EnterIntegerRequest>(IDOK, [meanwhile](EnterIntegerRequest&) { meanwhile(); });
         }},
        {"player data: the TTR check moves a player to the proposed class, his class's limit raised meanwhile",
         {kHerrenTTRLimits, QStringLiteral("UPDATE Classes SET GroupCode = 1 WHERE ID = 10"),
          QStringLiteral("INSERT INTO Classes (ID, Name, GroupCode, TTRMin, TTRMax) VALUES (13, 'Herren S', 1, 1850, "
                         "2000)"),
          QStringLiteral("UPDATE Persons SET TTRValue = 1900 WHERE ID = 107")},
         [](CZorDoc& doc, CMainFrame&) { CPlayerDataCommands(&doc, {}).CheckTTR({107}, false); },
         Asks::Dialog,
         0,
         "UPDATE Classes SET TTRMax = 1950 WHERE ID = 10",
         "SELECT ClassID FROM Persons WHERE ID = 107",
         nullptr,
         TOURNEY_KIND_INDIVIDUAL,
         IDOK,
         [](zortest::ScriptedUiPort& port, std::function<void()> meanwhile) {
             // At 1900 Günther is above the 1800 of class 10 and within the 1850 to 2000 of class
             // 13, which is the proposal. Once the other computer raises the limit to 1950 he fits
             // where he is, and the move has lost its reason.
             port.AnswerDialog<InconsistentClassRequest>(IDOK, [meanwhile](InconsistentClassRequest& r) {
                 r.correction = true;
                 // Takes the dialog's own proposal instead of a fixed id, so the script accepts
                 // whatever class the check has worked out.
                 r.chosenClass = r.proposedId;
                 r.consistent = true;
                 meanwhile();
             });
         }},
        {"players list: a class typed whose competition has begun, finished meanwhile",
         {QStringLiteral("UPDATE Competitions SET Status = 2 WHERE ID = 21")},
         [](CZorDoc& doc, CMainFrame& frame) {
             // Competition 21 belongs to the class being typed, not to the one Brandt leaves. Its
             // status going from 2 to 3 is what moves the basis.
             TypeBrandtsCell(doc, frame, players::ColClass, QStringLiteral("Damen"));
         },
         Asks::Box,
         0,
         "UPDATE Competitions SET Status = 3 WHERE ID = 21",
         "SELECT ClassID FROM Persons WHERE ID = 102",
         nullptr,
         TOURNEY_KIND_INDIVIDUAL,
         IDYES,
         {},
         "Wollen Sie die Klasse 'Damen' dem Spieler"},
        {"players list: made present in a started class, its singles finished meanwhile",
         {kHerrenSinglesStarted, QStringLiteral("UPDATE Persons SET Present = 0 WHERE ID = 102")},
         [](CZorDoc& doc, CMainFrame& frame) { TypeBrandtsCell(doc, frame, players::ColPresent, QStringLiteral("1")); },
         Asks::Box,
         0,
         "UPDATE Competitions SET Status = 3 WHERE ID = 20",
         "SELECT Present FROM Persons WHERE ID = 102",
         nullptr,
         TOURNEY_KIND_INDIVIDUAL,
         IDYES,
         {},
         "Wollen Sie den Spieler mitspielen lassen?"},
        {"players list: singles unticked in a started competition, finished meanwhile",
         {kHerrenSinglesStarted},
         [](CZorDoc& doc, CMainFrame& frame) { TypeBrandtsCell(doc, frame, players::ColSingles, QStringLiteral("0")); },
         Asks::Box,
         0,
         "UPDATE Competitions SET Status = 3 WHERE ID = 20",
         "SELECT PlaysSingle FROM Persons WHERE ID = 102",
         nullptr,
         TOURNEY_KIND_INDIVIDUAL,
         IDYES,
         {},
         "aus dem Einzelwettbewerb entfernen?"},
        {"players list: singles ticked beyond the limit, the limit raised meanwhile",
         // Seven present men play singles; Brandt would be the eighth of seven.
         {kBrandtNotInSingles,
          QStringLiteral("UPDATE Competitions SET TourneyStage = 1, MaxParticipCnt = 7 WHERE ID = 20")},
         [](CZorDoc& doc, CMainFrame& frame) { TypeBrandtsCell(doc, frame, players::ColSingles, QStringLiteral("1")); },
         Asks::MsgBox,
         0,
         "UPDATE Competitions SET MaxParticipCnt = 10 WHERE ID = 20",
         "SELECT OnSingleWaitingList FROM Persons WHERE ID = 102"},
        {"player data: the Q-TTR update, a player found in the list renamed meanwhile",
         {},
         [](CZorDoc& doc, CMainFrame&) {
             // Albers is in the list; Brandt is not (his dialog stands).
             CQTTRList list;
             // The head line names the columns in the order in which the entry below gives its
             // values: surname, first name, club, value.
             list.InitHeadLine(QStringLiteral("Nachname;Vorname;Verein;Q-TTR"));
             list.AddEntry(QStringLiteral("Albers"), QStringLiteral("Anna"), QStringLiteral("TTC Neustadt"),
                           QStringLiteral("1400"));
             list.Sort();
             CQttrUpdate update(&doc);
             // The update gets a pointer to the local list, so the list is declared first and
             // outlives it.
             update.UseList(&list);
             // Albers, 101, is found in the list with 1400. Brandt, 102, is not, and his dialog is
             // the moment at which the other computer renames Albers, so a match already made no
             // longer holds when the values are written.
             update.Run({101, 102});
         },
         Asks::Dialog,
         0,
         "UPDATE Persons SET Name = 'Albrecht' WHERE ID = 101",
         "SELECT TTRValue FROM Persons WHERE ID = 101",
         nullptr,
         TOURNEY_KIND_INDIVIDUAL,
         IDOK,
         [](zortest::ScriptedUiPort& port, std::function<void()> meanwhile) {
             // Confirms the dialog without choosing anything for Brandt; it is needed for the
             // moment it gives the other computer.
             port.AnswerDialog<NameNotInListRequest>(IDOK, [meanwhile](NameNotInListRequest&) { meanwhile(); });
         }},
    };
    return cases;
}

class QuestionBasisMeanwhileTest : public PlayersViewFixture
{
protected:
    // A tournament of kind whose rows setup's statements make before it opens.
    CZorDoc* openWith(int kind, const QStringList& setup)
    {
        // The statements run on the file before the program opens it, so the document never sees
        // them as changes. Each entry is prepared and stepped once and therefore has to be a
        // single statement.
        tourneytest::TourneyData data;
        data.kind = kind;
        return open(data, [&setup](CDaoDatabase* prep) {
            for (const QString& sql : setup)
                prep->GetConnection().Prepare(sql).Step();
        });
    }
    void otherComputer(const char* sql)
    {
        // Opens a connection of its own on the document's file and closes it on return, so the
        // write is committed and comes from outside the program. If the program held the write
        // lock, the statement could not go through.
        CDaoDatabase other;
        other.Open(doc->GetDatabasePath());
        other.GetConnection().Prepare(QString::fromUtf8(sql)).Step();
    }
    QString value(const char* sql)
    {
        // Reads through the program's own connection. A query without a row gives an empty text,
        // which is why the rows use count or ifnull where a missing value has to be told apart.
        zor::dao::Statement s = db()->GetConnection().Prepare(QString::fromUtf8(sql));
        return s.Step() ? s.Text(0) : QString();
    }
    // What a command may write: the rows of the tables the commands touch.
    QString snapshot()
    {
        // Each query folds a table into one text such as "102:10:-:-". The inner ORDER BY keeps
        // the records in a steady order, and ifnull is needed because joining a NULL with || makes
        // the whole record NULL, which group_concat then leaves out. A column added without it
        // would hide records from the comparison.
        QStringList rows;
        for (const char* sql :
             {"SELECT group_concat(ID || ':' || ifnull(ClassID, '-') || ':' || ifnull(DoublePartnerID, '-') || ':' || "
              "ifnull(DoubleClassID, '-') || ':' || ifnull(TeamID, '-') || ':' || ifnull(PlaysSingle, '-') || ':' || "
              "ifnull(OnSingleWaitingList, '-') || ':' || ifnull(Present, '-')) FROM (SELECT * FROM Persons ORDER BY "
              "ID)",
              "SELECT group_concat(ID || ':' || ifnull(ClassID, '-') || ':' || ifnull(CompType, '-') || ':' || "
              "ifnull(GroupCnt, '-') || ':' || ifnull(MatchesForRanks, '-') || ':' || ifnull(Status, '-') || ':' || "
              "ifnull(Abbreviation, '-') || ':' || ifnull(RoundCnt, '-')) "
              "FROM (SELECT * FROM Competitions ORDER BY ID)",
              "SELECT group_concat(ID || ':' || ifnull(Status, '-') || ':' || ifnull(RoundCnt, '-')) "
              "FROM (SELECT * FROM SubCompetitions ORDER BY ID)",
              "SELECT group_concat(ID) FROM (SELECT ID FROM CompPlayers ORDER BY ID)",
              "SELECT group_concat(ID || ':' || ifnull(SingleCompetition, '-')) FROM (SELECT * FROM Classes ORDER BY "
              "ID)",
              "SELECT group_concat(ID || ':' || ifnull(HasGivenUp, '-') || ':' || ifnull(Qualified, '-')) "
              "FROM (SELECT * FROM CompPlayers ORDER BY ID)",
              "SELECT group_concat(ID || ':' || ifnull(ResultWon, '-') || ':' || ifnull(ResultLost, '-') || ':' || "
              "ifnull(Table1, '-')) FROM (SELECT * FROM Games ORDER BY ID)",
              "SELECT group_concat(ID || ':' || ifnull(Position, '-') || ':' || ifnull(HasGivenUp, '-')) "
              "FROM (SELECT * FROM CompTeams ORDER BY ID)",
              "SELECT group_concat(ID || ':' || ifnull(TeamSelectionID1, '-') || ':' || ifnull(TeamSelectionID2, '-') "
              "|| ':' || ifnull(ResultWon, '-') || ':' || ifnull(ResultLost, '-') || ':' || ifnull(Table1, '-')) "
              "FROM (SELECT * FROM TeamMatches ORDER BY ID)",
              "SELECT group_concat(ID || ':' || ifnull(ClassID, '-') || ':' || ifnull(Present, '-')) "
              "FROM (SELECT * FROM Teams ORDER BY ID)",
              "SELECT group_concat(ID || ':' || ifnull(Double1_ID1, '-') || ':' || ifnull(Double1_ID2, '-')) "
              "FROM (SELECT * FROM TeamSelections ORDER BY ID)",
              "SELECT group_concat(ID || ':' || ifnull(StartTime, '-') || ':' || ifnull(PlannedTable1, '-') || ':' || "
              "ifnull(PlannedTable2, '-')) FROM (SELECT * FROM Games ORDER BY ID)",
              "SELECT group_concat(ID || ':' || Name || ':' || ifnull(ClubID, '-') || ':' || ifnull(TTRValue, '-') || "
              "':' || ifnull(StartNum, '-') || ':' || ifnull(TextField, '-')) FROM (SELECT * FROM Persons ORDER BY ID)",
              "SELECT group_concat(ID || ':' || Name) FROM (SELECT * FROM Clubs ORDER BY ID)",
              "SELECT group_concat(ID || ':' || ifnull(Present, '-')) FROM (SELECT * FROM CompPlayers ORDER BY ID)"}) {
            zor::dao::Statement s = db()->GetConnection().Prepare(QString::fromLatin1(sql));
            // An empty table still adds its place to the list, so the texts of two snapshots stay
            // aligned.
            rows << (s.Step() ? s.Text(0) : QString());
        }
        return rows.join(QLatin1Char('|'));
    }
};

TEST_F(QuestionBasisMeanwhileTest, AnAnswerOnFactsChangedMeanwhileWritesNothingAndSaysSoOnce)
{
    // The text of the refusal, loaded once, so the boxes shown can be counted by it.
    const QString told = zor::LoadString(IDS_MW_RECORD_CHANGED_NAMELESS);
    for (const Case& c : Cases()) {
        // The unchanged pass is the counterproof: the same command with the same answers has to
        // write, so the first pass cannot succeed merely because the command does nothing.
        for (const bool changed : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (changed ? " (changed)" : " (unchanged)"));
            // Texts and answers of the pass before are dropped, otherwise the count of the refusal
            // would include them.
            port.Clear();
            ASSERT_NE(openWith(c.kind, c.setup), nullptr);
            if (c.prepare)
                c.prepare(*doc, port);
            // Read after prepare, so a stage drawn there belongs to the starting point and not to
            // what the command wrote.
            const QString before = value(c.written);
            QString afterOther;
            // Runs while the question stands. The snapshot is taken after the other computer's
            // statement and before the command goes on, so it is the exact state a refused command
            // has to leave behind. It captures locals by reference and is used within this pass.
            const auto meanwhile = [&] {
                if (changed)
                    otherComputer(c.other);
                afterOther = snapshot();
            };
            // Nothing to script in advance: the row's window function calls meanwhile itself.
            if (c.asks == Asks::Window) {
            } else if (c.asks == Asks::Dialog) {
                // The row adds its own answers to the port and decides at which of them the other
                // computer writes.
                c.dialog(port, meanwhile);
            } else if (c.asks == Asks::MsgBox) {
                // Matched by the dialog's class, not by its text, and answered Yes after the other
                // computer has written.
                port.AnswerDialogBy(QStringLiteral("CMsgBox"), [meanwhile](QVariantMap&) {
                    meanwhile();
                    return IDYES;
                });
            } else {
                // The answer is given after meanwhile has run. The box is recognised by a fragment
                // where the row has one, because a text pieced together from several strings has
                // no single id.
                port.AnswerAfter(c.yes,
                                 c.fragment ? Expect::Text(QString::fromUtf8(c.fragment)) : Expect::Id(c.question),
                                 meanwhile);
            }
            // The two passes expect a different second box: the refusal when the basis moved, and
            // otherwise the follow-up dialog of a command that goes on, if the row names one.
            if (changed)
                port.Answer(IDOK, Expect::Id(IDS_MW_RECORD_CHANGED_NAMELESS));
            else if (c.dialogAfter)
                port.AnswerDialogBy(QString::fromLatin1(c.dialogAfter), [](QVariantMap&) { return IDOK; });
            // A write over a record changed meanwhile may end in the engine's refusal: that row fails, the rest run.
            try {
                if (c.asks == Asks::Window)
                    c.window(*doc, *frame, meanwhile);
                else
                    c.run(*doc, *frame);
            } catch (const std::exception& e) {
                // Recorded without leaving the loop, so the rows after this one still run.
                ADD_FAILURE() << "the command ended in an exception: " << e.what();
            }
            QCoreApplication::processEvents();
            // Fails the row if a scripted answer was left over, for instance because the question
            // never came or the refusal was not told.
            port.VerifyAllUsed();
            if (changed) {
                // Compares with the state after the other computer's write, not with the state
                // before the command, as that write is meant to stay.
                EXPECT_EQ(snapshot(), afterOther) << "nothing written after the other computer's change";
                // Exactly one: a command with several writes on the same basis must not repeat the
                // refusal for each of them.
                EXPECT_EQ(port.Texts().count(told), 1) << port.Texts().join('\n').toStdString();
            } else {
                // Checks that the value has changed, not what it became; the commands' own tests
                // are the place for exact values.
                EXPECT_NE(value(c.written), before) << "written as asked";
                EXPECT_FALSE(port.Texts().contains(told));
            }
            // Each pass gets a new program and a new file. The fixture's steps are called by hand,
            // and the SetUp of the last pass is matched by the TearDown the framework calls at the
            // end.
            TearDown();
            SetUp();
        }
    }
}

// The told-once state is the run's: every write of a run on a basis that moved writes nothing, the run says so
// once and knows it; another run says so again.
TEST_F(QuestionBasisMeanwhileTest, ARunIsToldOnceAndKnowsItsBasisMoved)
{
    ASSERT_NE(open(), nullptr);
    CDaoDatabase* file = doc->GetDatabase();
    // The reader is run now and again inside each write, and the two results are compared. It
    // captures the database pointer by value, so the basis can be asked again at any time while
    // the file is open.
    const zor::kit::CQuestionBasis basis([file] {
        return zor::rows::RowsBasis(file, QStringLiteral("Persons"), QStringLiteral("ID = 102"),
                                    {QStringLiteral("Name")});
    });
    // Has to come after the basis was built; a rename before it would simply be part of what the
    // basis read.
    otherComputer("UPDATE Persons SET Name = 'Anders' WHERE ID = 102");
    port.Clear();
    // One answer is scripted for three refused attempts. A second word in the same run would have
    // no answer waiting for it.
    port.Answer(IDOK, Expect::Id(IDS_MW_RECORD_CHANGED_NAMELESS));
    zor::kit::CBasisRun run;
    // Counts how often the write itself was called, so a refusal that ran the write and rolled it
    // back would be noticed too.
    int writes = 0;
    EXPECT_FALSE(zor::kit::WriteOnBasis(
        file, basis, [&](CDaoTransaction&) { ++writes; }, run));
    {
        // The second attempt takes the road of a command with its own transaction and shares the
        // run. The block ends that transaction before the next write opens another.
        CDaoTransaction trans(file);
        EXPECT_FALSE(zor::kit::HoldsInTransaction(trans, basis, run));
    }
    EXPECT_FALSE(zor::kit::WriteOnBasis(
        file, basis, [&](CDaoTransaction&) { ++writes; }, run));
    port.VerifyAllUsed();
    EXPECT_EQ(port.Boxes().size(), 1) << "told once in the run";
    // The command can ask the run afterwards whether anything was refused, without keeping the
    // results of the single writes.
    EXPECT_TRUE(run.Moved());
    EXPECT_EQ(writes, 0);

    port.Answer(IDOK, Expect::Id(IDS_MW_RECORD_CHANGED_NAMELESS));
    // Same basis, new run: the told-once state belongs to the run and not to the basis, so the
    // word comes a second time.
    zor::kit::CBasisRun next;
    EXPECT_FALSE(zor::kit::WriteOnBasis(
        file, basis, [&](CDaoTransaction&) { ++writes; }, next));
    port.VerifyAllUsed();
    EXPECT_EQ(port.Boxes().size(), 2) << "another run is told again";
    EXPECT_EQ(writes, 0);

    // Unchanged since it was read: the run writes and has nothing to tell.
    const zor::kit::CQuestionBasis now([file] {
        // Reads the name as it is now, "Anders", so this basis holds although the first one, built
        // before the rename, stays moved.
        return zor::rows::RowsBasis(file, QStringLiteral("Persons"), QStringLiteral("ID = 102"),
                                    {QStringLiteral("Name")});
    });
    zor::kit::CBasisRun held;
    EXPECT_TRUE(zor::kit::WriteOnBasis(
        file, now, [&](CDaoTransaction&) { ++writes; }, held));
    EXPECT_FALSE(held.Moved());
    // The one call in the whole test that was let through; the box count below stays at 2, as a
    // write that holds says nothing.
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(port.Boxes().size(), 2);
}

// A refusal refreshes this window's views, every kind, and tells the other computers nothing: a list of
// another kind than the refused command's shows what the other computer wrote while the question stood.
struct SeenElsewhere
{
    // The rows follow the pattern of Case, but always play the changed pass and look at a list the
    // command has nothing to do with.
    const char* name;
    QStringList setup;
    std::function<void(CZorDoc&, CMainFrame&)> run;
    Asks asks;  // Box or MsgBox
    unsigned question;
    // The other computer: the first statement moves the command's basis, the second changes what the view shows.
    QStringList other;
    // Opened before the command runs. It must not be the list the command itself opens, or the row
    // would not show that the refresh reaches other kinds.
    unsigned view;      // the list of another kind, open in the window
    // Both texts are compared with whole cells. The old one may be the beginning of the new one,
    // as with "Herren" and "Herren A".
    const char* was;    // a cell of it before
    const char* shows;  // that cell after the refusal
    int kind = TOURNEY_KIND_INDIVIDUAL;
};

TEST_F(QuestionBasisMeanwhileTest, ARefusalShowsTheChangeInTheWindowsOtherListsAndAnnouncesNothing)
{
    const QList<SeenElsewhere> rows = {
        {"classes: a competition deleted, a player entered and renamed meanwhile; the players list",
         {kSenioren, QStringLiteral("INSERT INTO Competitions (ID, Name, CompType, ClassID, ParticipCnt) "
                                    "VALUES (30, 'Senioren-Einzel', 0, 13, 0)")},
         RemoveSeniorenSingles,
         Asks::MsgBox,
         IDS_CLS_DELETE_COMP,
         {QStringLiteral("INSERT INTO CompPlayers (ID, CompID, PartID1) VALUES (950, 30, 101)"),
          QStringLiteral("UPDATE Persons SET Name = 'Abel' WHERE ID = 101")},
         ID_VIEW_PARTICIPANTS,
         "Albers",
         "Abel"},
        {"players list: a person deleted, entered meanwhile and his class renamed; the classes list",
         {QStringLiteral("INSERT INTO CompPlayers (ID, CompID, PartID1) VALUES (901, 20, 108)")},
         DeletePlayer108,
         Asks::MsgBox,
         IDS_IP_DELETE_PLAYER,
         {QStringLiteral("INSERT INTO CompPlayers (ID, CompID, PartID1) VALUES (900, 20, 108)"),
          QStringLiteral("UPDATE Classes SET Name = 'Herren A' WHERE ID = 10")},
         ID_VIEW_CLASSES,
         "Herren",
         "Herren A"},
        {"team lists: line-ups deleted, the match called and a team renamed meanwhile; the teams list",
         kTeamMatch,
         [](CZorDoc& doc, CMainFrame&) { zor::teammatch::CTeamMatchLists(&doc).DeleteLineups({100}); },
         Asks::Box,
         IDS_TL_DELETE_LINEUPS,
         {QStringLiteral("UPDATE TeamMatches SET Table1 = 1 WHERE ID = 100"),
          QStringLiteral("UPDATE Teams SET Name = 'TTC Eins Neu' WHERE ID = 1")},
         ID_VIEW_TEAMS,
         "TTC Eins",
         "TTC Eins Neu",
         TOURNEY_KIND_TEAM},
        {"players list: a person deleted, entered meanwhile and a competition renamed; the competitions list",
         {QStringLiteral("INSERT INTO CompPlayers (ID, CompID, PartID1) VALUES (901, 20, 108)")},
         DeletePlayer108,
         Asks::MsgBox,
         IDS_IP_DELETE_PLAYER,
         {QStringLiteral("INSERT INTO CompPlayers (ID, CompID, PartID1) VALUES (900, 20, 108)"),
          QStringLiteral("UPDATE Competitions SET Name = 'Damen-Einzel A' WHERE ID = 21")},
         ID_VIEW_COMPETITIONS,
         "Damen-Einzel",
         "Damen-Einzel A"},
        {"players list: a person deleted, entered meanwhile and a club renamed; the clubs list",
         {QStringLiteral("INSERT INTO CompPlayers (ID, CompID, PartID1) VALUES (901, 20, 108)")},
         DeletePlayer108,
         Asks::MsgBox,
         IDS_IP_DELETE_PLAYER,
         {QStringLiteral("INSERT INTO CompPlayers (ID, CompID, PartID1) VALUES (900, 20, 108)"),
          QStringLiteral("UPDATE Clubs SET Name = 'TTC Neustadt-Süd' WHERE ID = 1")},
         ID_VIEW_CLUBS,
         "TTC Neustadt",
         "TTC Neustadt-Süd"},
    };
    // Looks through all rows and columns for a cell with exactly this text, so the rows need not
    // know in which column or at which position the name stands.
    const auto shows = [](CZorView* view, const QString& text) {
        CRepListCtrl* list = view->GetList();
        for (int row = 0; row < list->GetItemCount(); ++row)
            for (int column = 0; column < list->GetColumnCount(); ++column)
                if (list->GetItemText(row, column) == text)
                    return true;
        return false;
    };
    for (const SeenElsewhere& c : rows) {
        SCOPED_TRACE(c.name);
        port.Clear();
        ASSERT_NE(openWith(c.kind, c.setup), nullptr);
        CZorView* view = openView(c.view);
        ASSERT_NE(view, nullptr);
        view->ApplyDeferredHints();  // nothing left over from the opening refills it later
        const QString shown = QString::fromUtf8(c.shows);
        // The old text must be there and the new one must not, otherwise finding the new one after
        // the refusal would prove nothing.
        ASSERT_TRUE(shows(view, QString::fromUtf8(c.was)));
        EXPECT_FALSE(shows(view, shown));
        // What goes to the other computers; it ends with the program below.
        auto channel = std::make_unique<zortest::ChannelDouble>();
        // Both statements run on one connection of the other computer: the first makes the command
        // refuse, the second is what this window could not know without reading the file again.
        const auto meanwhile = [&] {
            CDaoDatabase other;
            other.Open(doc->GetDatabasePath());
            for (const QString& sql : c.other)
                other.GetConnection().Prepare(sql).Step();
        };
        if (c.asks == Asks::MsgBox)
            port.AnswerDialogBy(QStringLiteral("CMsgBox"), [meanwhile](QVariantMap&) {
                meanwhile();
                return IDYES;
            });
        else
            port.AnswerAfter(IDYES, Expect::Id(c.question), meanwhile);
        // The rows end in the refusal by design, so its box is scripted for each of them right
        // after the question.
        port.Answer(IDOK, Expect::Id(IDS_MW_RECORD_CHANGED_NAMELESS));
        c.run(*doc, *frame);
        QCoreApplication::processEvents();
        port.VerifyAllUsed();
        // The view is not touched between the command and this check, so the new text can only
        // come from the refresh the refusal caused.
        EXPECT_TRUE(shows(view, shown)) << "the refusal refreshed the window's list of another kind";
        // Nothing was committed here, so there is nothing to announce; the other computer's own
        // writes do not pass through this channel either.
        EXPECT_TRUE(channel->lines.isEmpty()) << channel->lines.join('\n').toStdString();
        // Released before the program is taken down, and made anew for the next row.
        channel.reset();
        TearDown();
        SetUp();
    }
}

// The refusal's word is read with no lock held: the refused write has been rolled back before the word,
// so another computer's write while the word stands goes through, on every road a refusal takes; each
// road refreshes this window's views once and announces nothing.
TEST_F(QuestionBasisMeanwhileTest, TheRefusalsWordStandsWithoutTheWriteLock)
{
    ASSERT_NE(open(), nullptr);
    CDaoDatabase* file = doc->GetDatabase();
    // Makes a fresh basis on the present name of 102. Each road needs its own, because the road
    // before it has renamed the record.
    const auto moved = [file] {
        return zor::kit::CQuestionBasis([file] {
            return zor::rows::RowsBasis(file, QStringLiteral("Persons"), QStringLiteral("ID = 102"),
                                        {QStringLiteral("Name")});
        });
    };
    // A road is one way in which a write ends in a refusal: refuse carries it out, and word is the
    // box it has to show.
    struct Road
    {
        const char* name;
        std::function<void()> refuse;
        Expect word;
    };
    const QString ownWords = QStringLiteral("Der Tisch ist inzwischen belegt.");
    const QList<Road> roads = {
        {"a write on its basis",
         [&] {
             // The basis is read before the rename, which gives "Anders102", so the write finds
             // another name than the one it was built on.
             const zor::kit::CQuestionBasis basis = moved();
             otherComputer("UPDATE Persons SET Name = 'Anders' || ID WHERE ID = 102");
             EXPECT_FALSE(zor::kit::WriteOnBasis(file, basis, [](CDaoTransaction&) {}));
         },
         Expect::Id(IDS_MW_RECORD_CHANGED_NAMELESS)},
        {"a command's own transaction",
         [&] {
             const zor::kit::CQuestionBasis basis = moved();
             otherComputer("UPDATE Persons SET Name = 'Berger' WHERE ID = 102");
             // The transaction object is still alive while the word is shown. The rollback
             // therefore has to come from HoldsInTransaction itself and cannot wait for the end of
             // the block.
             CDaoTransaction trans(file);
             EXPECT_FALSE(zor::kit::HoldsInTransaction(trans, basis));
         },
         Expect::Id(IDS_MW_RECORD_CHANGED_NAMELESS)},
        {"a refusal in its own words",
         [&] {
             // Here something has already been written when the refusal comes: "Halb" stands
             // uncommitted in record 103, and the check after the road sees whether it was taken
             // back.
             CDaoTransaction trans(file);
             file->GetConnection().Prepare(QStringLiteral("UPDATE Persons SET Name = 'Halb' WHERE ID = 103")).Step();
             zor::kit::RefuseWrite(trans, ownWords);
         },
         Expect::Text(ownWords)},
    };
    for (const Road& r : roads) {
        SCOPED_TRACE(r.name);
        port.Clear();
        bool wrote = false;
        // A new spy for each road, so its counts begin at zero and cover this road's refusal
        // alone.
        zortest::ChangeSpy spy(file);
        // Runs while the word stands, before OK is given. No transaction may be open at this
        // moment, and the write from the other connection is the practical proof.
        port.AnswerAfter(IDOK, r.word, [&] {
            EXPECT_FALSE(file->InTransaction());
            // A lock still held would make the other computer's statement throw. That is recorded
            // as not written, so the failure shows up in the check below and not as an exception
            // inside the box.
            try {
                otherComputer("UPDATE Persons SET Name = 'Zwischen' WHERE ID = 104");
                wrote = value("SELECT Name FROM Persons WHERE ID = 104") == QStringLiteral("Zwischen");
            } catch (const CDaoException&) {
                wrote = false;
            }
        });
        r.refuse();
        port.VerifyAllUsed();
        EXPECT_TRUE(wrote) << "the other computer wrote while the word stood";
        // Exactly one refresh: none would leave the window with old data, and a second would read
        // the file again for nothing.
        EXPECT_EQ(spy.refused, 1) << "the window's views read the file again, once";
        EXPECT_TRUE(spy.committed.isEmpty()) << "the refused write announced nothing";
        // Record 103 is touched by the third road alone; for the other two the check holds from
        // the start.
        EXPECT_NE(value("SELECT Name FROM Persons WHERE ID = 103"), QStringLiteral("Halb")) << "rolled back";
        // Gives 104 another name again, so that "Zwischen" in the next road can only come from
        // that road's own write.
        otherComputer("UPDATE Persons SET Name = 'Vorher' WHERE ID = 104");
    }
}

}  // namespace questionbasis
