/*
 * Builds the right-button menu of a game list and carries out the commands that depend on the row
 * and column under the mouse. Each click keeps a logical column in m_nClickedColumn; ShowListMenu
 * sets it again, adjusts the selection and fills the menu, after which the enabling handlers and
 * the commands read that state. Column and selection therefore have to be right before the popup
 * runs. The commands that change games first close an open row with FinishEdit and afterwards
 * refill every list of the pane, not just this one.
 */
#include "games/ui/GameListRowMenu.h"
#include "ResourceIds.h"

#include "games/GameGiveUp.h"
#include "games/GameListCommandIds.h"
#include "games/GameListSimulation.h"
#include "games/ShownRows.h"
#include "games/ui/GameListCommands.h"
#include "games/ui/GameListHost.h"
#include "games/ui/GameListPane.h"
#include "games/ui/GameListPrinting.h"
#include "games/ui/GameListRefresh.h"

#include "kit/ColumnModel.h"
#include "kit/ShellCommandIds.h"
#include "kit/ui/CompetitionShowingView.h"
#include "kit/ui/MainFrameAccess.h"
#include "kit/ui/ViewActivation.h"

#include "docview/CmdUI.h"
#include "document/ZorDoc.h"
#include "foundation/controls/RepListCtrl.h"
#include "foundation/document/ViewKinds.h"
#include "foundation/sets/MatchesExSet.h"
#include "port/StringTable.h"
#include "ui/CommandRouter.h"
#include "ui/ListCtrl.h"
#include "ui/ResourceScript.h"
#include "ui/View.h"
#include "stringids/gamecmds.h"

#include <QMenu>
#include <QScopedValueRollback>

using gamelist::ListKind;

namespace {

// Items of the list menu that one tournament kind does not offer.
bool rowMenuItemOffered(unsigned id, bool team)
{
    // Both branches name only what is left out: an id not listed, such as ID_GL_GIVE_UP, is
    // offered to both kinds, and so is a new menu item until it is added here.
    if (team)
        return id != ID_GL_PRINT_REFEREE && id != ID_GL_PREVIEW_REFEREE;
    return id != ID_GL_DELETE_LINEUPS && id != ID_GL_ENTER_RESULT && id != ID_GL_PRINT_SHEETS &&
           id != ID_GL_PREVIEW_SHEETS;
}

}  // namespace

CGameListRowMenu::CGameListRowMenu(IGameListHost& host) : m_host(host)
{
    CListCtrl* list = host.List();
    // A click beside the rows comes with a negative iItem and resets the column to -1, which
    // disables the commands bound to a column. iSubItem counts visible columns only, so it is
    // translated to the logical column before it is compared with the Col constants.
    auto clicked = [this](const NMLISTVIEW& info) {
        m_nClickedColumn = info.iItem < 0 ? -1 : m_host.ListColumns().ColumnFromVisiblePos(info.iSubItem);
    };
    connect(list, &CListCtrl::itemClick, this, clicked);
    connect(list, &CListCtrl::itemRClick, this, clicked);
}

void CGameListRowMenu::MapCommands(const zor::kit::CommandMap& map)
{
    IGameListHost* v = &m_host;
    map.command(ID_GL_GIVE_UP, [this] { OnGiveUp(); });
    // The clicked column says which side gives up, so a click on any other column leaves nothing
    // to act on. OnGiveUp tests list kind, column and the single selection again.
    map.update(ID_GL_GIVE_UP, [this, v](CCmdUI* ui) {
        ui->Enable(v->Kind() != gamelist::Finished &&
                   (m_nClickedColumn == gamelist::ColSide1 || m_nClickedColumn == gamelist::ColSide2) &&
                   v->SelectedGames().size() == 1 && !v->List()->IsEditing());
    });
    map.command(ID_GL_SHOW_DRAWSHEET, [this] { OnShowDrawSheet(); });
    map.update(ID_GL_SHOW_DRAWSHEET, [this, v](CCmdUI* ui) {
        ui->Enable(m_nClickedColumn == gamelist::ColCompetition && v->SelectedGames().size() == 1);
    });
    map.command(ID_GL_SIMULATE, [this] { OnSimulateResults(); });
    // Without a main frame for the document the command stays disabled.
    map.update(ID_GL_SIMULATE, [v](CCmdUI* ui) {
        const IMainFrameAccess* frame = IMainFrameAccess::Of(v->Window().GetDocument());
        ui->Enable(v->Kind() == gamelist::Current && frame && frame->SimulationMode() != 0 &&
                   !v->SelectedGames().isEmpty() && !v->List()->IsEditing());
    });
}

bool CGameListRowMenu::ShowListMenu(const QPoint& pos, bool exec)
{
    CRepListCtrl* list = m_host.List();
    int listColumn = -1;
    // This first test only turns away clicks that hit no cell; its row is not kept, as the
    // activation below can move the rows.
    if (list->Geometry().SubItemHitTest(pos, &listColumn) < 0 || listColumn < 0)
        return false;
    // Activating the pane applies the hints it kept meanwhile, which may refill and
    // re-sort the rows: the row under the mouse is looked up afterwards.
    if (!m_host.Pane().IsActive())
        m_host.Pane().Activate();
    const int row = list->Geometry().SubItemHitTest(pos, &listColumn);
    if (row < 0 || listColumn < 0)
        return false;
    m_nClickedColumn = m_host.ListColumns().ColumnFromVisiblePos(listColumn);
    // A click outside the selection chooses the row under the mouse.
    if (!(list->GetItemState(row, LVIS_SELECTED) & LVIS_SELECTED)) {
        // Row -1 stands for all rows, as in the Win32 list control. A right click inside a
        // multiple selection skips this block, so the menu then acts on all the selected games.
        list->SetItemState(-1, 0, LVIS_SELECTED);
        list->SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
    zor::CommandRouter* router = zor::CommandRouter::Main();
    const zor::MenuTemplate* t = zor::Resources().FindMenu(IDR_GAMELIST_ROWS);
    // The resource holds one submenu for each list kind, at the index of its ListKind value; the
    // size is checked before at() uses it.
    const ListKind kind = m_host.Kind();
    if (!router || !t || kind >= t->items.size())
        return false;
    QList<zor::MenuItemTemplate> items;
    for (const zor::MenuItemTemplate& item : t->items.at(kind).items)
        if (rowMenuItemOffered(item.id, m_host.IsTeam()))
            items << item;
    // The wording sits on the router's shared action, so it is set for this tournament kind before
    // FillMenu uses the action.
    router->Action(ID_GL_GIVE_UP)
        ->setText(zor::LoadString(m_host.IsTeam() ? IDS_GC_MENU_TEAM_GIVES_UP : IDS_GC_MENU_PLAYER_GIVES_UP));
    QMenu menu;
    router->FillMenu(&menu, items);
    // With exec false the column, the selection and the menu are prepared and true is returned,
    // but no popup opens.
    if (exec) {
        // The print commands of this menu print this list's selected games.
        const QScopedValueRollback<bool> fromMenu(m_bOpen, true);
        router->ExecPopup(&menu, list->viewport()->mapToGlobal(pos), zor::kit::ViewRoute(&m_host.Window()));
    }
    return true;
}

void CGameListRowMenu::OnGiveUp()
{
    using namespace gamelist;
    const QList<long> ids = m_host.SelectedGames();
    // Side 1 or 2 follows from the clicked column; 0 means another column and ends the command.
    const int side = m_nClickedColumn == ColSide1 ? 1 : m_nClickedColumn == ColSide2 ? 2 : 0;
    CZorDoc* d = m_host.Doc();
    // FinishEdit stands after the cheaper tests, so a command refused by list kind, selection or
    // column leaves an open row as it is.
    if (m_host.Kind() == Finished || ids.size() != 1 || side == 0 || !m_host.FinishEdit() || !d)
        return;
    CGameGiveUp giveUp(d);
    // Read before Run and the refills, while the list still shows the game as the user saw it.
    const ShownGame shown = m_host.Shown().Of(ids.first());
    if (giveUp.Run(ids.first(), side, &shown) != CGameGiveUp::Outcome::Done)
        return;
    for (IGameListHost* v : m_host.Pane().Lists())
        v->Refresh().Refill();
    // A sheet id of 0 means there is nothing to print.
    if (giveUp.SheetToPrint())
        m_host.Printing().PrintSheetOf(giveUp.SheetToPrint(), gameprint::SelectedCurrent);
}

void CGameListRowMenu::OnShowDrawSheet()
{
    const QList<long> ids = m_host.SelectedGames();
    zor::CommandRouter* router = zor::CommandRouter::Main();
    CZorDoc* d = m_host.Doc();
    if (ids.size() != 1 || !router || !d)
        return;
    // The draw sheet opens for the tournament of the active window: this list's, also when the
    // click reached it before its window came to the front.
    zor::kit::BringToFront(&m_host.Window());
    // Nothing happens when the draw-sheet view cannot be opened.
    if (!router->Execute(ID_VIEW_MATCHPLANS))
        return;
    // The competition is read from the database by the game's ID. If the game no longer exists,
    // the draw sheet view stays open without being switched.
    long compID = 0;
    {
        // The inner block ends the life of this set before any view is told to show the
        // competition.
        CMatchesExSet game(d, d->GetDatabase());
        game.m_strFilter = QStringLiteral("ID = %1").arg(ids.first());
        game.Open();
        if (game.IsEOF())
            return;
        compID = game.m_CompID;
    }
    // Each draw sheet view of the document that can show a competition is switched, not just one
    // opened now.
    for (CViewBase* v : d->GetViews())
        if (v->GetViewKind() == ViewKind::MatchPlanDisplay)
            if (auto* sheet = dynamic_cast<ICompetitionShowingView*>(v))
                sheet->ShowCompetition(compID);
}

void CGameListRowMenu::OnSimulateResults()
{
    CZorDoc* d = m_host.Doc();
    if (m_host.Kind() != gamelist::Current || !m_host.FinishEdit() || !d)
        return;
    CGameListSimulation simulation(d, nullptr);
    // The selection is read after FinishEdit has closed the open row. An empty result means no
    // game was played, and the lists are left alone.
    const QList<long> played = simulation.SimulateSelected(m_host.SelectedGames());
    if (played.isEmpty())
        return;
    for (IGameListHost* v : m_host.Pane().Lists())
        v->Refresh().Refill();
    // Runs last, so it finds lists that already show the simulated results.
    m_host.Commands().AfterMove(gamelist::Finished, played);
}
