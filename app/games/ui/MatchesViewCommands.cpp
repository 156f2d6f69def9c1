// The list menu of the game lists and the commands only it offers: hiding
// the clicked column, a side giving up, the competition's draw sheet, result
// simulation; the checks of a cell when the cursor leaves it and the
// messages of refused edits; the free-table rows of the current list.

#include "games/ui/MatchesView.h"
#include "ResourceIds.h"

#include "games/CurrentListEdits.h"
#include "games/GameCellChecks.h"
#include "games/GameGiveUp.h"
#include "games/GameListCommandIds.h"
#include "games/GameListSimulation.h"
#include "games/ui/GameListDrag.h"

#include "kit/ListViewTypes.h"
#include "kit/ShellCommandIds.h"
#include "kit/ui/CompetitionShowingView.h"
#include "kit/ui/MainFrameAccess.h"

#include "docview/CmdUI.h"
#include "document/ZorDoc.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"
#include "foundation/util/Registry.h"
#include "matchadmin/MatchesAdmin.h"
#include "matchadmin/TableRoster.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "ui/CommandRouter.h"
#include "ui/ResourceScript.h"
#include "stringids/gamecmds.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QScopedValueRollback>

using namespace gamelist;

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

void CMatchesView::mapRowCommands()
{
    using namespace gamecmd;
    MapCommand(ID_GL_HIDE_COLUMN, [this] { OnHideColumn(); });
    MapUpdate(ID_GL_HIDE_COLUMN, [this](CCmdUI* ui) {
        const int c = m_nClickedColumn;
        bool on = c >= 0 && c < m_columns.Columns() && !(ColumnsOf(m_kind, m_bTeam).fixed & listview::ColumnBit(c));
        // Of the set columns only the last one shown can go.
        if (on && !m_bTeam && m_kind != gamelist::Callable && c >= gamelist::ColSet1 && c < gamelist::ColSet7 &&
            m_columns.IsShown(c + 1))
            on = false;
        ui->Enable(on);
    });
    MapCommand(ID_GL_GIVE_UP, [this] { OnGiveUp(); });
    MapUpdate(ID_GL_GIVE_UP, [this](CCmdUI* ui) {
        ui->Enable(m_kind != gamelist::Finished &&
                   (m_nClickedColumn == gamelist::ColSide1 || m_nClickedColumn == gamelist::ColSide2) &&
                   SelectedRecordIDs().size() == 1 && !m_listCtrl.IsEditing());
    });
    MapCommand(ID_GL_SHOW_DRAWSHEET, [this] { OnShowDrawSheet(); });
    MapUpdate(ID_GL_SHOW_DRAWSHEET, [this](CCmdUI* ui) {
        ui->Enable(m_nClickedColumn == gamelist::ColCompetition && SelectedRecordIDs().size() == 1);
    });
    MapCommand(ID_GL_SIMULATE, [this] { OnSimulateResults(); });
    MapUpdate(ID_GL_SIMULATE, [this](CCmdUI* ui) {
        const IMainFrameAccess* frame = IMainFrameAccess::Of(GetDocument());
        ui->Enable(m_kind == gamelist::Current && frame && frame->SimulationMode() != 0 &&
                   !SelectedRecordIDs().isEmpty() && !m_listCtrl.IsEditing());
    });
    // A selected game whose edit is refused keeps its editors closed and says why.
    connect(&m_listCtrl, &CListCtrl::itemChanged, this, [this](const NMLISTVIEW& info) {
        if (info.uChanged & LVIF_STATE)
            updateRefuseEdit();
    });
    new CGameListDrag(this);
}

void CMatchesView::updateRefuseEdit()
{
    const QList<long> ids = SelectedRecordIDs();
    m_nRefuseReasons = 0;
    if ((!m_bTeam || m_kind == Callable) && ids.size() == 1 && doc())
        m_nRefuseReasons = RefuseReasons(doc(), ids.first(), m_kind);
    // Free-table rows have nothing to edit.
    const int row = m_listCtrl.GetNextItem(-1, LVNI_SELECTED);
    const bool freeRow = row >= 0 && m_listCtrl.GetItemData(row) == 0;
    m_listCtrl.SetRefuseEdit(m_nRefuseReasons != 0 || freeRow);
}

void CMatchesView::OnEditRefused(CRepListCtrl*, int, quintptr itemData)
{
    const QString text = RefusedEditMessage(doc(), long(itemData), m_nRefuseReasons);
    if (!text.isEmpty())
        AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

int CMatchesView::OnCellCheck(CRepListCtrl*, unsigned editorId, QWidget* control)
{
    auto* edit = qobject_cast<QLineEdit*>(control);
    if ((m_bTeam && m_kind != Callable) || !edit || !m_listCtrl.IsEditing())
        return 0;
    const int column = m_columns.ColumnFromVisiblePos(int(editorId - listview::kCellEditorBaseId));
    const long id = long(m_listCtrl.GetItemData(m_listCtrl.GetEditItem()));
    QString text = edit->text();
    bool ok = true;
    if (m_kind == Callable && column == ColTable1 && text.trimmed().isEmpty()) {
        // No second table without a first: leaving table 1 empty empties table 2. The cell itself
        // is accepted, so a row can still be left without calling its game.
        if (m_columns.IsShown(ColTable2))
            if (QLineEdit* second = m_listCtrl.GetEditCtrl(m_columns.VisiblePos(ColTable2)))
                second->clear();
        return 0;
    }
    if (m_kind == Callable && (column == ColTable1 || column == ColTable2))
        ok = CheckTableText(doc(), text) && checkOtherTable(column, text);
    else if (m_kind != Callable && column == ColResult)
        ok = CheckResultText(text, WinSetsOfGame(doc(), id));
    else if (m_kind != Callable && column >= ColSet1 && column <= ColSet7)
        ok = CheckSetText(text, column - ColResult);
    else
        return 0;
    if (ok && text != edit->text())
        edit->setText(text);
    return ok ? 0 : -1;
}

bool CMatchesView::checkOtherTable(int column, const QString& text) const
{
    // A team match on two tables: the other table's editor must hold another number.
    const int other = column == ColTable1 ? ColTable2 : ColTable1;
    if (!m_columns.IsShown(other))
        return true;
    const QLineEdit* edit = m_listCtrl.GetEditCtrl(m_columns.VisiblePos(other));
    return !edit || SameTablesAccepted(text, edit->text());
}

int CMatchesView::OnCellWinSets(CRepListCtrl*)
{
    if (!m_listCtrl.IsEditing())
        return 0;
    return WinSetsOfGame(doc(),
                         long(m_listCtrl.GetEditItem() >= 0 ? m_listCtrl.GetItemData(m_listCtrl.GetEditItem()) : 0));
}

bool CMatchesView::ShowListMenu(const QPoint& pos, bool exec)
{
    int listColumn = -1;
    if (m_listCtrl.SubItemHitTest(pos, &listColumn) < 0 || listColumn < 0)
        return false;
    // Activating the pane applies the hints it kept meanwhile, which may refill and
    // re-sort the rows: the row under the mouse is looked up afterwards.
    if (!m_bActivePane)
        Activate();
    const int row = m_listCtrl.SubItemHitTest(pos, &listColumn);
    if (row < 0 || listColumn < 0)
        return false;
    m_nClickedColumn = m_columns.ColumnFromVisiblePos(listColumn);
    // A click outside the selection chooses the row under the mouse.
    if (!(m_listCtrl.GetItemState(row, LVIS_SELECTED) & LVIS_SELECTED)) {
        m_listCtrl.SetItemState(-1, 0, LVIS_SELECTED);
        m_listCtrl.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
    zor::CommandRouter* router = zor::CommandRouter::Main();
    const zor::MenuTemplate* t = zor::Resources().FindMenu(IDR_GAMELIST_ROWS);
    if (!router || !t || m_kind >= t->items.size())
        return false;
    QList<zor::MenuItemTemplate> items;
    for (const zor::MenuItemTemplate& item : t->items.at(m_kind).items)
        if (rowMenuItemOffered(item.id, m_bTeam))
            items << item;
    router->Action(ID_GL_GIVE_UP)
        ->setText(zor::LoadString(m_bTeam ? IDS_GC_MENU_TEAM_GIVES_UP : IDS_GC_MENU_PLAYER_GIVES_UP));
    QMenu menu;
    router->FillMenu(&menu, items);
    if (exec) {
        // The print commands of this menu print this list's selected games.
        const QScopedValueRollback<bool> fromMenu(m_bFromListMenu, true);
        menu.exec(m_listCtrl.viewport()->mapToGlobal(pos));
    }
    return true;
}

void CMatchesView::OnHideColumn()
{
    const int c = m_nClickedColumn;
    if (c < 0 || !CommitEdit())
        return;
    switch (c) {
    case ColCompetition:
    case ColGroup:
    case ColRound:
    case ColMatchNum:
    case ColStartTime: ToggleColumn(c, true); return;
    case ColCallable:
    case ColPrinted:
        if (m_kind == Callable)
            ToggleColumn(c, true);
        return;
    default: break;
    }
    if (c < ColSet1 || m_kind == Callable)
        return;
    if (m_bTeam) {
        OnHideSets();
        return;
    }
    ChangeHiddenColumns(m_columns.Hidden() | listview::ColumnBit(c));
    if (m_bSyncColumns)
        for (CMatchesView* v : Lists())
            if (v != this && v->m_kind != Callable)
                v->ShowColumns(v->m_columns.Hidden() | listview::ColumnBit(c), false);
}

void CMatchesView::OnGiveUp()
{
    const QList<long> ids = SelectedRecordIDs();
    const int side = m_nClickedColumn == ColSide1 ? 1 : m_nClickedColumn == ColSide2 ? 2 : 0;
    if (m_kind == Finished || ids.size() != 1 || side == 0 || !CommitEdit() || !doc())
        return;
    CGameGiveUp giveUp(doc());
    const ShownGame shown = ShownRow(ids.first());
    if (giveUp.Run(ids.first(), side, &shown) != CGameGiveUp::Outcome::Done)
        return;
    for (CMatchesView* v : Lists())
        v->refill();
    if (giveUp.SheetToPrint())
        PrintSheetOf(giveUp.SheetToPrint(), gameprint::SelectedCurrent);
}

void CMatchesView::OnShowDrawSheet()
{
    const QList<long> ids = SelectedRecordIDs();
    zor::CommandRouter* router = zor::CommandRouter::Main();
    CZorDoc* d = doc();
    // Nothing happens when the draw-sheet view cannot be opened.
    if (ids.size() != 1 || !router || !d || !router->Execute(ID_VIEW_MATCHPLANS))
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

void CMatchesView::OnSimulateResults()
{
    if (m_kind != Current || !CommitEdit() || !doc())
        return;
    CGameListSimulation simulation(doc(), nullptr);
    const QList<long> played = simulation.SimulateSelected(SelectedRecordIDs());
    if (played.isEmpty())
        return;
    for (CMatchesView* v : Lists())
        v->refill();
    afterMove(Finished, played);
}

// --- Free-table rows ---------------------------------------------------------------

void CMatchesView::lockSelectedTables()
{
    QList<long> freeTables;
    for (int row = m_listCtrl.GetNextItem(-1, LVNI_SELECTED); row >= 0;
         row = m_listCtrl.GetNextItem(row, LVNI_SELECTED))
        if (m_listCtrl.GetItemData(row) == 0)
            freeTables << CellOf(row, ColTable1).toLong();
    CCurrentListEdits(doc()).LockTables(SelectedRecordIDs(), freeTables);
    // Nothing is published: only the free-table rows show the lock.
    if (m_bShowFreeTables) {
        const QList<long> selected = SelectedRecordIDs();
        addFreeTableRows();
        SelectGames(selected);
    }
}

void CMatchesView::removeFreeTableRows()
{
    m_blockedFreeTables.clear();
    for (int row = m_listCtrl.GetItemCount() - 1; row >= 0; --row)
        if (m_listCtrl.GetItemData(row) == 0)
            m_listCtrl.DeleteItem(row);
}

void CMatchesView::addFreeTableRows()
{
    removeFreeTableRows();
    CZorDoc* d = doc();
    if (m_kind != Current || !d || !d->GetDatabase())
        return;
    m_bShowFreeTables =
        CRegistry().GetProfileInt(QStringLiteral("ViewMatches"), QStringLiteral("ShowFreeTables"), 0) != 0;
    if (!m_bShowFreeTables || !m_columns.IsShown(ColTable1))
        return;
    const int tablePos = m_columns.VisiblePos(ColTable1);
    // The rows the table search reads too: a table shown free and not red is one a call finds.
    for (const zor::matchadmin::FreeTable& free : zor::matchadmin::CTableRoster(d, d->GetDatabase()).FreeTables()) {
        const long table = free.number;
        // Among the games by table number.
        int row = 0;
        while (row < m_listCtrl.GetItemCount() && m_listCtrl.GetItemText(row, tablePos).toLong() < table &&
               m_listCtrl.GetItemText(row, tablePos).toLong() > 0)
            ++row;
        row = m_listCtrl.InsertItem(row, QString());
        m_listCtrl.SetItemData(row, 0);
        m_listCtrl.SetItemText(row, tablePos, QString::number(table));
        if (free.blocked)
            m_blockedFreeTables << table;
    }
}
