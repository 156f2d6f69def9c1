// The match plan view's own commands: the refresh, the display and print
// sizes, the order of group tables, and the context menu's commands on the
// participant or game under the last click.

#include "drawsheets/ui/MatchPlanViewCommands.h"

#include "drawsheets/ui/MatchPlanDisplayView.h"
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

using namespace zor::drawsheets;
using zor::matchadmin::IdCriteria;
using zor::matchadmin::OpenWhere;

CMatchPlanViewCommands::CMatchPlanViewCommands(CMatchPlanDisplayView& view) : m_view(view)
{
    mapSizeCommands();
    mapSortCommands();
    mapGameCommands();
}

void CMatchPlanViewCommands::mapSizeCommands()
{
    const auto loaded = [this] { return m_view.m_data.m_PlayMode != kNoPlan; };
    m_view.MapCommand(ID_VIEW_REFRESH, [this] {
        if (m_view.m_data.m_PlayMode != kNoPlan)
            m_view.loadEntry();
    });
    m_view.MapUpdate(ID_VIEW_REFRESH, [loaded](CCmdUI* ui) { ui->Enable(loaded()); });

    struct Size
    {
        unsigned id;
        int percent;
    };
    for (const Size& s : {Size{ID_MP_SIZE_LARGE, 100}, Size{ID_MP_SIZE_MEDIUM, 75}, Size{ID_MP_SIZE_SMALL, 50}}) {
        m_view.MapCommand(s.id, [this, p = s.percent] { m_view.SetDisplaySize(p); });
        m_view.MapUpdate(s.id, [this, p = s.percent](CCmdUI* ui) { ui->SetCheck(m_view.m_zoom == p); });
    }
    const auto standard = [](int percent) { return percent == 50 || percent == 75 || percent == 100; };
    m_view.MapCommand(ID_MP_SIZE_CUSTOM, [this] { askSize(false); });
    m_view.MapUpdate(ID_MP_SIZE_CUSTOM, [this, standard](CCmdUI* ui) { ui->SetCheck(!standard(m_view.m_zoom)); });
    for (const Size& s :
         {Size{ID_MP_PRINT_SIZE_LARGE, 100}, Size{ID_MP_PRINT_SIZE_MEDIUM, 75}, Size{ID_MP_PRINT_SIZE_SMALL, 50}}) {
        m_view.MapCommand(s.id, [this, p = s.percent] { m_view.m_printSize = p; });
        m_view.MapUpdate(s.id, [this, p = s.percent](CCmdUI* ui) { ui->SetCheck(m_view.m_printSize == p); });
    }
    m_view.MapCommand(ID_MP_PRINT_SIZE_CUSTOM, [this] { askSize(true); });
    m_view.MapUpdate(ID_MP_PRINT_SIZE_CUSTOM,
                     [this, standard](CCmdUI* ui) { ui->SetCheck(!standard(m_view.m_printSize)); });
}

void CMatchPlanViewCommands::mapSortCommands()
{
    for (unsigned id : {ID_MP_SORT_POSITIONS, ID_MP_SORT_RANKS}) {
        m_view.MapCommand(id, [this, id] {
            m_view.m_data.m_SortForRanks = id == ID_MP_SORT_RANKS ? 1 : 0;
            m_view.Refresh();
        });
        m_view.MapUpdate(id, [this, id](CCmdUI* ui) {
            const bool table = m_view.m_data.m_PlayMode == kGroupPlan || m_view.m_data.m_PlayMode == kSwissPlan;
            ui->Enable(table && m_view.m_selRound == 0);
            ui->SetCheck(table && (m_view.m_data.m_SortForRanks != 0) == (id == ID_MP_SORT_RANKS));
        });
    }
}

void CMatchPlanViewCommands::mapGameCommands()
{
    // The context menu's commands on the participant or game under the last click.
    m_view.MapCommand(ID_MP_PLAYER_INFO, [this] { ShowParticipantInfo(); });
    m_view.MapUpdate(ID_MP_PLAYER_INFO, [](CCmdUI* ui) { ui->Enable(true); });
    const auto run = [this](auto&& command) {
        CSheetGameCommands commands(m_view.doc(), &m_view, m_view.m_data.m_ShownGames);
        const bool changed = command(commands);
        AfterCommand(changed, commands.SheetToPrint());
    };
    m_view.MapCommand(ID_MP_GIVE_UP,
                      [this, run] { run([this](CSheetGameCommands& c) { return c.GiveUp(m_view.m_selPartID); }); });
    m_view.MapUpdate(ID_MP_GIVE_UP, [this](CCmdUI* ui) { ui->Enable(m_view.m_partMenu.giveUp); });
    m_view.MapCommand(ID_MP_UNDO_GIVE_UP,
                      [this, run] { run([this](CSheetGameCommands& c) { return c.UndoGiveUp(m_view.m_selPartID); }); });
    m_view.MapUpdate(ID_MP_UNDO_GIVE_UP, [this](CCmdUI* ui) { ui->Enable(m_view.m_partMenu.undoGiveUp); });
    m_view.MapCommand(ID_MP_CALL_GAME,
                      [this, run] { run([this](CSheetGameCommands& c) { return c.Call(m_view.m_selGameID); }); });
    m_view.MapUpdate(ID_MP_CALL_GAME, [this](CCmdUI* ui) { ui->Enable(m_view.m_gameMenu.call); });
    m_view.MapCommand(ID_MP_TAKE_BACK,
                      [this, run] { run([this](CSheetGameCommands& c) { return c.TakeBack(m_view.m_selGameID); }); });
    m_view.MapUpdate(ID_MP_TAKE_BACK, [this](CCmdUI* ui) { ui->Enable(m_view.m_gameMenu.takeBack); });
    m_view.MapCommand(ID_MP_CHANGE_TABLE, [this, run] {
        run([this](CSheetGameCommands& c) { return c.ChangeTable(m_view.m_selGameID); });
    });
    m_view.MapUpdate(ID_MP_CHANGE_TABLE, [this](CCmdUI* ui) { ui->Enable(m_view.m_gameMenu.changeTable); });
    m_view.MapCommand(ID_MP_ENTER_RESULT, [this, run] {
        run([this](CSheetGameCommands& c) { return c.EnterResult(m_view.m_selGameID); });
    });
    m_view.MapUpdate(ID_MP_ENTER_RESULT, [this](CCmdUI* ui) { ui->Enable(m_view.m_gameMenu.enterResult); });
    m_view.MapCommand(ID_MP_DELETE_RESULT, [this, run] {
        run([this](CSheetGameCommands& c) { return c.DeleteResult(m_view.m_selGameID); });
    });
    m_view.MapUpdate(ID_MP_DELETE_RESULT, [this](CCmdUI* ui) { ui->Enable(m_view.m_gameMenu.deleteResult); });
}

void CMatchPlanViewCommands::askSize(bool print)
{
    EnterIntegerRequest request;
    request.templateId = print ? IDD_ENTER_PRINT_SIZE : IDD_ENTER_VIEW_SIZE;
    request.value = print ? m_view.m_printSize : m_view.m_zoom;
    request.min = 25;
    request.max = 200;
    if (zor::AskDialog(request) != IDOK)
        return;
    if (print)
        m_view.m_printSize = request.value;
    else
        m_view.SetDisplaySize(request.value);
}

void CMatchPlanViewCommands::ShowParticipantInfo()
{
    if (m_view.m_selPartID <= 0 || !m_view.doc())
        return;
    CCompParticipantsSet entry(m_view.doc(), m_view.doc()->GetDatabase());
    OpenWhere(entry, IdCriteria(m_view.m_selPartID));
    if (entry.IsEOF())
        return;
    CParticipantInfoDlg dialog(m_view.doc(), m_view.m_selPartID, &m_view);
    dialog.DoModal();
}

void CMatchPlanViewCommands::AfterCommand(bool changed, long printGame)
{
    if (changed)
        m_view.Refresh();
    // The call dialog's ticked print box: the game's paper or match sheet.
    if (printGame > 0)
        m_view.m_printing->PrintGameSheet(printGame, false);
}
