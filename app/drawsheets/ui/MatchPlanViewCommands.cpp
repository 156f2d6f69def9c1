// The match plan view's own commands: the refresh, the display and print
// sizes, the order of group tables, and the context menu's commands on the
// participant or game under the last click.

#include "drawsheets/ui/MatchPlanViewCommands.h"

#include "drawsheets/ui/MatchPlanHost.h"
#include "drawsheets/ui/MatchPlanPrinting.h"
#include "drawsheets/ui/ParticipantInfoDlg.h"

#include "ResourceIds.h"
#include "docview/CmdUI.h"
#include "document/ZorDoc.h"
#include "foundation/sets/CompParticipantsSet.h"
#include "foundation/vocab/UpdateHints.h"
#include "kit/ValueRequests.h"
#include "matchadmin/MatchesAdminRows.h"
#include "port/UiPort.h"
#include "ui/CommandIds.h"
#include "ui/View.h"

using namespace zor::drawsheets;
using zor::matchadmin::IdCriteria;
using zor::matchadmin::OpenWhere;

// The handlers capture this object and reach the view and the printing part through it, so all
// three must outlive the handlers. The printing part is needed for game sheets that a command asks
// for.
CMatchPlanViewCommands::CMatchPlanViewCommands(IMatchPlanHost& view, CMatchPlanPrinting& printing,
                                               const zor::kit::CommandMap& map)
    : m_view(view), m_printing(printing)
{
    mapSizeCommands(map);
    mapSortCommands(map);
    mapGameCommands(map);
}

void CMatchPlanViewCommands::mapSizeCommands(const zor::kit::CommandMap& map)
{
    const auto loaded = [this] { return m_view.Data().facts.m_PlayMode != kNoPlan; };
    map.command(ID_VIEW_REFRESH, [this] {
        // The handler tests for a plan itself and does not rely on the disabled menu item, so a
        // refresh without a sheet does nothing by whatever way it arrives.
        if (m_view.Data().facts.m_PlayMode != kNoPlan)
            m_view.RefreshWithSums();
    });
    map.update(ID_VIEW_REFRESH, [loaded](CCmdUI* ui) { ui->Enable(loaded()); });

    struct Size
    {
        unsigned id;
        int percent;
    };
    // The percentage is copied into each handler, because the list exists only while the loop
    // runs.
    for (const Size& s : {Size{ID_MP_SIZE_LARGE, 100}, Size{ID_MP_SIZE_MEDIUM, 75}, Size{ID_MP_SIZE_SMALL, 50}}) {
        map.command(s.id, [this, p = s.percent] { m_view.SetDisplaySize(p); });
        map.update(s.id, [this, p = s.percent](CCmdUI* ui) { ui->SetCheck(m_view.DisplaySize() == p); });
    }
    // Decides which menu item carries the check: at 75 the medium item has it and the custom one
    // does not, at 80 only the custom one has it. Another fixed size has to be added here too, or
    // both items would be checked.
    const auto standard = [](int percent) { return percent == 50 || percent == 75 || percent == 100; };
    map.command(ID_MP_SIZE_CUSTOM, [this] { askSize(false); });
    map.update(ID_MP_SIZE_CUSTOM, [this, standard](CCmdUI* ui) { ui->SetCheck(!standard(m_view.DisplaySize())); });
    // The print size is a separate value with its own items; changing it leaves the display size
    // alone.
    for (const Size& s :
         {Size{ID_MP_PRINT_SIZE_LARGE, 100}, Size{ID_MP_PRINT_SIZE_MEDIUM, 75}, Size{ID_MP_PRINT_SIZE_SMALL, 50}}) {
        map.command(s.id, [this, p = s.percent] { m_view.SetPrintSize(p); });
        map.update(s.id, [this, p = s.percent](CCmdUI* ui) { ui->SetCheck(m_view.PrintSize() == p); });
    }
    map.command(ID_MP_PRINT_SIZE_CUSTOM, [this] { askSize(true); });
    map.update(ID_MP_PRINT_SIZE_CUSTOM, [this, standard](CCmdUI* ui) { ui->SetCheck(!standard(m_view.PrintSize())); });
}

void CMatchPlanViewCommands::mapSortCommands(const zor::kit::CommandMap& map)
{
    // Both items share their handlers, and the ID tells which order is meant.
    for (unsigned id : {ID_MP_SORT_POSITIONS, ID_MP_SORT_RANKS}) {
        map.command(id, [this, id] { m_view.SortTables(id == ID_MP_SORT_RANKS); });
        map.update(id, [this, id](CCmdUI* ui) {
            const CMatchPlanData& data = m_view.Data();
            const bool table = data.facts.m_PlayMode == kGroupPlan || data.facts.m_PlayMode == kSwissPlan;
            // In a round's view the order cannot be changed, but the check still shows which one
            // is set.
            ui->Enable(table && m_view.Choice().round == 0);
            // With m_SortForRanks at 1 the ranks item compares true with true and is checked, the
            // positions item true with false and is not. For other plans neither is checked.
            ui->SetCheck(table && (data.choices.m_SortForRanks != 0) == (id == ID_MP_SORT_RANKS));
        });
    }
}

void CMatchPlanViewCommands::mapGameCommands(const zor::kit::CommandMap& map)
{
    // The context menu's commands on the participant or game under the last click.
    map.command(ID_MP_PLAYER_INFO, [this] { ShowParticipantInfo(); });
    // Stays enabled because ShowParticipantInfo itself returns when no participant was clicked.
    map.update(ID_MP_PLAYER_INFO, [](CCmdUI* ui) { ui->Enable(true); });
    // The frame shared by the sheet's game commands: a fresh command object with the shown games
    // runs one action, then the same object is asked for a sheet to print. It has to be the same
    // one, since the request arises while the action runs.
    const auto run = [this](auto&& command) {
        CSheetGameCommands commands(m_view.Doc(), &m_view.Window(), m_view.Data().facts.m_ShownGames);
        const bool changed = command(commands);
        AfterCommand(changed, commands.SheetToPrint());
    };
    map.command(ID_MP_GIVE_UP,
                [this, run] { run([this](CSheetGameCommands& c) { return c.GiveUp(m_view.Choice().participant); }); });
    // This state and those of the game commands below come from what the last right click's menu
    // offered, while the handlers take the participant or game from the view's choice when they
    // run.
    map.update(ID_MP_GIVE_UP, [this](CCmdUI* ui) { ui->Enable(m_view.Choice().participantMenu.giveUp); });
    map.command(ID_MP_UNDO_GIVE_UP, [this, run] {
        run([this](CSheetGameCommands& c) { return c.UndoGiveUp(m_view.Choice().participant); });
    });
    map.update(ID_MP_UNDO_GIVE_UP, [this](CCmdUI* ui) { ui->Enable(m_view.Choice().participantMenu.undoGiveUp); });
    map.command(ID_MP_CALL_GAME,
                [this, run] { run([this](CSheetGameCommands& c) { return c.Call(m_view.Choice().game); }); });
    map.update(ID_MP_CALL_GAME, [this](CCmdUI* ui) { ui->Enable(m_view.Choice().gameMenu.call); });
    map.command(ID_MP_TAKE_BACK,
                [this, run] { run([this](CSheetGameCommands& c) { return c.TakeBack(m_view.Choice().game); }); });
    map.update(ID_MP_TAKE_BACK, [this](CCmdUI* ui) { ui->Enable(m_view.Choice().gameMenu.takeBack); });
    map.command(ID_MP_CHANGE_TABLE,
                [this, run] { run([this](CSheetGameCommands& c) { return c.ChangeTable(m_view.Choice().game); }); });
    map.update(ID_MP_CHANGE_TABLE, [this](CCmdUI* ui) { ui->Enable(m_view.Choice().gameMenu.changeTable); });
    map.command(ID_MP_ENTER_RESULT,
                [this, run] { run([this](CSheetGameCommands& c) { return c.EnterResult(m_view.Choice().game); }); });
    map.update(ID_MP_ENTER_RESULT, [this](CCmdUI* ui) { ui->Enable(m_view.Choice().gameMenu.enterResult); });
    map.command(ID_MP_DELETE_RESULT,
                [this, run] { run([this](CSheetGameCommands& c) { return c.DeleteResult(m_view.Choice().game); }); });
    map.update(ID_MP_DELETE_RESULT, [this](CCmdUI* ui) { ui->Enable(m_view.Choice().gameMenu.deleteResult); });
}

// Asks for either size with one request, starting from the present value; cancelling changes
// nothing. Entering 75 here gives the same state as the medium item, which then carries the check.
void CMatchPlanViewCommands::askSize(bool print)
{
    EnterIntegerRequest request;
    request.templateId = print ? IDD_ENTER_PRINT_SIZE : IDD_ENTER_VIEW_SIZE;
    request.value = print ? m_view.PrintSize() : m_view.DisplaySize();
    // The custom range is wider than the fixed sizes of 50 to 100. The value is passed on without
    // another test, so these limits are the only ones set here.
    request.min = 25;
    request.max = 200;
    if (zor::AskDialog(request) != IDOK)
        return;
    if (print)
        m_view.SetPrintSize(request.value);
    else
        m_view.SetDisplaySize(request.value);
}

void CMatchPlanViewCommands::ShowParticipantInfo()
{
    const long participant = m_view.Choice().participant;
    CZorDoc* doc = m_view.Doc();
    // An ID of 0 means that the last click hit no participant.
    if (participant <= 0 || !doc)
        return;
    CCompParticipantsSet entry(doc, doc->GetDatabase());
    OpenWhere(entry, IdCriteria(participant));
    // The entry is read only to learn whether it still exists, as it may have been deleted since
    // the click; the dialog gets the ID, not this set.
    if (entry.IsEOF())
        return;
    CParticipantInfoDlg dialog(doc, participant, &m_view.Window());
    dialog.DoModal();
}

// Change and print request are handled independently, so a sheet can be printed even when nothing
// changed. The refresh comes first, so the view is up to date before any print dialog opens. A
// printGame of 0 means nothing is to be printed.
void CMatchPlanViewCommands::AfterCommand(bool changed, long printGame)
{
    if (changed)
        m_view.Refresh();
    // The call dialog's ticked print box: the game's paper or match sheet.
    if (printGame > 0)
        m_printing.PrintGameSheet(printGame, false);
}
