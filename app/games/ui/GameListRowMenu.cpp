#include "games/ui/GameListRowMenu.h"
#include "ResourceIds.h"

#include "games/GameGiveUp.h"
#include "games/GameListCommandIds.h"
#include "games/GameListSimulation.h"
#include "games/ui/MatchesView.h"

#include "kit/ShellCommandIds.h"
#include "kit/ui/CompetitionShowingView.h"
#include "kit/ui/MainFrameAccess.h"
#include "kit/ui/ViewActivation.h"

#include "docview/CmdUI.h"
#include "document/ZorDoc.h"
#include "port/StringTable.h"
#include "ui/CommandRouter.h"
#include "ui/ListCtrl.h"
#include "ui/ResourceScript.h"
#include "stringids/gamecmds.h"

#include <QMenu>
#include <QScopedValueRollback>

using gamelist::ListKind;

namespace {

// Items of the list menu that one tournament kind does not offer.
bool rowMenuItemOffered(unsigned id, bool team)
{
    if (team)
        return id != ID_GL_PRINT_REFEREE && id != ID_GL_PREVIEW_REFEREE;
    return id != ID_GL_DELETE_LINEUPS && id != ID_GL_ENTER_RESULT && id != ID_GL_PRINT_SHEETS &&
           id != ID_GL_PREVIEW_SHEETS;
}

}  // namespace

CGameListRowMenu::CGameListRowMenu(CMatchesView& view) : m_view(view)
{
    CListCtrl* list = view.GetList();
    auto clicked = [this](const NMLISTVIEW& info) {
        m_nClickedColumn = info.iItem < 0 ? -1 : m_view.GetColumnFromVisiblePos(info.iSubItem);
    };
    connect(list, &CListCtrl::itemClick, this, clicked);
    connect(list, &CListCtrl::itemRClick, this, clicked);
}

void CGameListRowMenu::MapCommands(const zor::kit::CommandMap& map)
{
    CMatchesView* v = &m_view;
    map.command(ID_GL_GIVE_UP, [this] { OnGiveUp(); });
    map.update(ID_GL_GIVE_UP, [this, v](CCmdUI* ui) {
        ui->Enable(v->Kind() != gamelist::Finished &&
                   (m_nClickedColumn == gamelist::ColSide1 || m_nClickedColumn == gamelist::ColSide2) &&
                   v->SelectedRecordIDs().size() == 1 && !v->GetList()->IsEditing());
    });
    map.command(ID_GL_SHOW_DRAWSHEET, [this] { OnShowDrawSheet(); });
    map.update(ID_GL_SHOW_DRAWSHEET, [this, v](CCmdUI* ui) {
        ui->Enable(m_nClickedColumn == gamelist::ColCompetition && v->SelectedRecordIDs().size() == 1);
    });
    map.command(ID_GL_SIMULATE, [this] { OnSimulateResults(); });
    map.update(ID_GL_SIMULATE, [v](CCmdUI* ui) {
        const IMainFrameAccess* frame = IMainFrameAccess::Of(v->GetDocument());
        ui->Enable(v->Kind() == gamelist::Current && frame && frame->SimulationMode() != 0 &&
                   !v->SelectedRecordIDs().isEmpty() && !v->GetList()->IsEditing());
    });
}

bool CGameListRowMenu::ShowListMenu(const QPoint& pos, bool exec)
{
    CRepListCtrl* list = m_view.GetList();
    int listColumn = -1;
    if (list->Geometry().SubItemHitTest(pos, &listColumn) < 0 || listColumn < 0)
        return false;
    // Activating the pane applies the hints it kept meanwhile, which may refill and
    // re-sort the rows: the row under the mouse is looked up afterwards.
    if (!m_view.Pane().IsActive())
        m_view.Pane().Activate();
    const int row = list->Geometry().SubItemHitTest(pos, &listColumn);
    if (row < 0 || listColumn < 0)
        return false;
    m_nClickedColumn = m_view.GetColumnFromVisiblePos(listColumn);
    // A click outside the selection chooses the row under the mouse.
    if (!(list->GetItemState(row, LVIS_SELECTED) & LVIS_SELECTED)) {
        list->SetItemState(-1, 0, LVIS_SELECTED);
        list->SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
    zor::CommandRouter* router = zor::CommandRouter::Main();
    const zor::MenuTemplate* t = zor::Resources().FindMenu(IDR_GAMELIST_ROWS);
    const ListKind kind = m_view.Kind();
    if (!router || !t || kind >= t->items.size())
        return false;
    QList<zor::MenuItemTemplate> items;
    for (const zor::MenuItemTemplate& item : t->items.at(kind).items)
        if (rowMenuItemOffered(item.id, m_view.IsTeam()))
            items << item;
    router->Action(ID_GL_GIVE_UP)
        ->setText(zor::LoadString(m_view.IsTeam() ? IDS_GC_MENU_TEAM_GIVES_UP : IDS_GC_MENU_PLAYER_GIVES_UP));
    QMenu menu;
    router->FillMenu(&menu, items);
    if (exec) {
        // The print commands of this menu print this list's selected games.
        const QScopedValueRollback<bool> fromMenu(m_bOpen, true);
        router->ExecPopup(&menu, list->viewport()->mapToGlobal(pos), zor::kit::ViewRoute(&m_view));
    }
    return true;
}

void CGameListRowMenu::OnGiveUp()
{
    using namespace gamelist;
    const QList<long> ids = m_view.SelectedRecordIDs();
    const int side = m_nClickedColumn == ColSide1 ? 1 : m_nClickedColumn == ColSide2 ? 2 : 0;
    CZorDoc* d = m_view.Doc();
    if (m_view.Kind() == Finished || ids.size() != 1 || side == 0 || !m_view.CommitEdit() || !d)
        return;
    CGameGiveUp giveUp(d);
    const ShownGame shown = m_view.Shown().Of(ids.first());
    if (giveUp.Run(ids.first(), side, &shown) != CGameGiveUp::Outcome::Done)
        return;
    for (CMatchesView* v : m_view.Lists())
        v->Refresh().Refill();
    if (giveUp.SheetToPrint())
        m_view.Printing().PrintSheetOf(giveUp.SheetToPrint(), gameprint::SelectedCurrent);
}

void CGameListRowMenu::OnShowDrawSheet()
{
    const QList<long> ids = m_view.SelectedRecordIDs();
    zor::CommandRouter* router = zor::CommandRouter::Main();
    CZorDoc* d = m_view.Doc();
    if (ids.size() != 1 || !router || !d)
        return;
    // The draw sheet opens for the tournament of the active window: this list's, also when the
    // click reached it before its window came to the front.
    zor::kit::BringToFront(&m_view);
    // Nothing happens when the draw-sheet view cannot be opened.
    if (!router->Execute(ID_VIEW_MATCHPLANS))
        return;
    long compID = 0;
    {
        CMatchesExSet game(d, d->GetDatabase());
        game.m_strFilter = QStringLiteral("ID = %1").arg(ids.first());
        game.Open();
        if (game.IsEOF())
            return;
        compID = game.m_CompID;
    }
    for (CViewBase* v : d->GetViews())
        if (v->GetViewKind() == ViewKind::MatchPlanDisplay)
            if (auto* sheet = dynamic_cast<ICompetitionShowingView*>(v))
                sheet->ShowCompetition(compID);
}

void CGameListRowMenu::OnSimulateResults()
{
    CZorDoc* d = m_view.Doc();
    if (m_view.Kind() != gamelist::Current || !m_view.CommitEdit() || !d)
        return;
    CGameListSimulation simulation(d, nullptr);
    const QList<long> played = simulation.SimulateSelected(m_view.SelectedRecordIDs());
    if (played.isEmpty())
        return;
    for (CMatchesView* v : m_view.Lists())
        v->Refresh().Refill();
    m_view.Commands().AfterMove(gamelist::Finished, played);
}
