#include "games/ui/MatchesView.h"
#include "ResourceIds.h"

#include "games/GameListCommandIds.h"
#include "games/GameRowText.h"
#include "games/RowMarks.h"
#include "games/teammatch/TeamMatchLists.h"
#include "games/ui/GameListDrag.h"

#include "progress/MatchesAdminEx.h"
#include "matchadmin/TableRoster.h"
#include "kit/ui/ListSelection.h"
#include "kit/ui/RecordRowIndex.h"
#include "kit/ui/ViewActivation.h"
#include "kit/ListViewTypes.h"
#include "kit/ResultsWordGames.h"

#include "docview/CmdUI.h"
#include "document/ZorDoc.h"
#include "foundation/document/ZorDocument.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"
#include "foundation/util/ItemList.h"
#include "foundation/util/NotBuilt.h"
#include "foundation/util/Registry.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "ui/CommandGuard.h"
#include "ui/CommandIds.h"
#include "ui/ListCtrl.h"
#include "ui/ResourceScript.h"
#include "foundation/controls/CtrlElem.h"
#include "print/CanvasColour.h"
#include "stringids/games.h"

#include <QHeaderView>
#include <QSet>
#include <QContextMenuEvent>
#include <QEvent>
#include <QScopeGuard>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <optional>

using namespace gamelist;

namespace {
constexpr int kMatchesListLeft = 10;
constexpr int kMatchesBarHeight = 24;
constexpr int kMatchesListTop = kMatchesBarHeight + 6;
constexpr unsigned kCheckReadOnly = 0x103;  // check box cell, not editable

const QString& matchesSection()
{
    static const QString section = QStringLiteral("ViewMatches");
    return section;
}
}  // namespace

CMatchesView::CMatchesView(ListKind kind, QWidget* parent) : CZorView(FormOf(kind), parent), m_kind(kind)
{
    m_pane = std::make_unique<CGameListPane>(*this, kind);
    m_refresh = std::make_unique<CGameListRefresh>(*this);
    m_filterBar = std::make_unique<CGameListFilterBar>(*this, kind);
    m_listCtrl.move(kMatchesListLeft, kMatchesListTop);
    m_listCtrl.installEventFilter(this);
    m_search = std::make_unique<CGameListSearch>(*this);
    m_rowMenu = std::make_unique<CGameListRowMenu>(*this);
    m_columnSetup = std::make_unique<CGameListColumnSetup>(*this);
    m_printing = std::make_unique<CGameListPrinting>(*this);
    m_commands = std::make_unique<CGameListCommands>(*this);
    m_freeTables = std::make_unique<CGameListFreeTables>(*this);
    m_cellEdits = std::make_unique<CGameListCellEdits>(*this);
    // The commands of the list's parts, each its own.
    const zor::kit::CommandMap map{
        [this](unsigned id, std::function<void()> handler) { MapCommand(id, std::move(handler)); },
        [this](unsigned id, std::function<void(CCmdUI*)> state) { MapUpdate(id, std::move(state)); }};
    m_pane->MapCommands(map);
    m_refresh->MapCommands(map);
    m_filterBar->MapCommands(map);
    m_columnSetup->MapCommands(map);
    m_search->MapCommands(map);
    m_commands->MapCommands(map);
    m_printing->MapCommands(map);
    m_rowMenu->MapCommands(map);
    m_listCtrl.SetCellBackground([this](int row, int listColumn) {
        if (row < 0 || row >= m_listCtrl.GetItemCount())
            return QColor();
        if (m_listCtrl.GetItemData(row) == 0) {
            // A blocked free table is red in every cell but its number.
            const int tablePos = m_columns.VisiblePos(ColTable1);
            if (listColumn == tablePos || tablePos < 0 ||
                !m_freeTables->Blocked(m_listCtrl.GetItemText(row, tablePos).toLong()))
                return QColor();
            return QColor(255, 0, 0);
        }
        const long id = long(m_listCtrl.GetItemData(row));
        // Same-club cells keep their colour over the row's state colour.
        if (CSameClubMarks::ColouredColumn(m_columns.ColumnFromVisiblePos(listColumn)) && m_shown.SameClub().Marked(id))
            return zor::canvas::ToQColor(m_shown.SameClub().Colour());
        std::uint32_t state = 0;
        if (m_rowMarks.Background(id, listColumn, &state))
            return zor::canvas::ToQColor(state);
        return QColor();
    });
    m_listCtrl.SetCellTextColour([this](int row, int listColumn) {
        if (row < 0 || row >= m_listCtrl.GetItemCount() ||
            !m_rowMarks.Grey(long(m_listCtrl.GetItemData(row)), listColumn))
            return QColor();
        return zor::canvas::ToQColor(gamelist::CRowMarks::kGreyText);
    });
    new CGameListDrag(*this);
}

CMatchesView::~CMatchesView()
{
    // The list dies after this body (with the base's members): its last events,
    // and its viewport's, must reach neither this view nor the drag watching them.
    m_listCtrl.removeEventFilter(this);
    m_listCtrl.GetHeaderCtrl()->viewport()->removeEventFilter(this);
    qDeleteAll(findChildren<CGameListDrag*>(Qt::FindDirectChildrenOnly));
    // The search dialog goes while every part of the list is still there.
    delete m_search->SearchDialog();
    if (m_kind == gamelist::Callable)
        m_printing->PrintSettings().StoreListChoice();
}

CZorDoc* CMatchesView::Doc() const
{
    return qobject_cast<CZorDoc*>(static_cast<QObject*>(GetDocument()));
}

QList<CMatchesView*> CMatchesView::Lists()
{
    // The game lists are the one implementation of the parts' face.
    QList<CMatchesView*> lists;
    for (IGameListHost* list : m_pane->Lists())
        lists << static_cast<CMatchesView*>(list);
    return lists;
}

CMatchesView* CMatchesView::ListOf(ListKind kind)
{
    return static_cast<CMatchesView*>(m_pane->ListOf(kind));
}

QString CMatchesView::Criteria() const
{
    return m_filterBar->State().Criteria();
}

void CMatchesView::AfterSetChoice(CColumnModel::SetChoice choice, unsigned written)
{
    // The dialog's columns and order go to the sibling lists, then its sets.
    if (m_columnSetup->SyncColumns())
        m_columnSetup->SyncColumnsOfSiblings();
    m_columnSetup->SyncColumnSets(choice, written);
}

long CMatchesView::SenderBit() const
{
    return hint::sender::GameList;
}

// --- Set-up -----------------------------------------------------------------

void CMatchesView::OnInitialUpdate()
{
    CZorDoc* d = Doc();
    if (!d)
        return;
    zor::WaitCursor wait;
    m_bTeam = d->GetTourneyKind() == TOURNEY_KIND_TEAM;
    m_columns.SetSection(SectionOf(m_kind, m_bTeam));
    m_columnSetup->LoadSync();
    if (!m_set) {
        m_set = std::make_unique<CMatchesExSet>(d, d->GetDatabase());
        m_pSet = m_set.get();
        m_rowSet = m_set.get();
    }
    m_set->m_strFilter = Criteria();
    m_set->m_strSort = BaseSort(m_kind, (m_filterBar->State().flags & filter::CurrentRound) != 0);
    // Team matches are entered on their match sheets, not in the rows; their tables are typed as games' are.
    m_listCtrl.SetEditStyle(!m_bTeam || m_kind == Callable);
    m_filterBar->Fill();
    m_shown.SameClub().Reload(d, m_bTeam);
    m_rowMarks.Reload();
    // Coloured cells of the selected row show their colour through this mask.
    constexpr int kHighLightMask = 0xC0C0C0;
    m_listCtrl.SetHighLightMask(zor::canvas::ToQColor(
        std::uint32_t(CRegistry().GetProfileInt(matchesSection(), QStringLiteral("HighLightMask"), kHighLightMask))));
    // A new file has no tables yet: it gets the ones the games options name, so calls find them.
    zor::matchadmin::CTableRoster(d, d->GetDatabase()).CreateIfNone();
    m_refresh->Filling();
    CZorView::OnInitialUpdate();
    m_freeTables->AddRows();
    setWindowTitle(zor::LoadString(IDS_GL_CAPTION));
    m_pane->ShowTitle();
    // Another window of the program active: the list's tool bar goes, and comes back with the list.
    ConnectMdiActivation(this, [this](bool active) { m_filterBar->ShowBar(active && m_pane->IsActive()); });
}

bool CMatchesView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_listCtrl && event->type() == QEvent::FocusIn)
        m_pane->OnListFocus();
    if (watched == m_listCtrl.viewport() && event->type() == QEvent::ContextMenu)
        return m_rowMenu->ShowListMenu(static_cast<QContextMenuEvent*>(event)->pos()) || true;
    return CZorView::eventFilter(watched, event);
}

void CMatchesView::ResizeListCtrl(int type, int cx, int cy)
{
    m_pane->PlaceTitle(QRect(kMatchesListLeft, 2, qMax(0, cx - 2 * kMatchesListLeft), kMatchesBarHeight - 2));
    CZorView::ResizeListCtrl(type, cx, cy);
    m_listCtrl.setGeometry(kMatchesListLeft, kMatchesListTop, qMax(0, cx - 2 * kMatchesListLeft),
                           qMax(0, cy - kMatchesListTop - 8));
}

// --- Columns and rows ---------------------------------------------------------

void CMatchesView::DefineColumns(CColumnModel::Definition& definition)
{
    KindColumns kind = ColumnsOf(m_kind, m_bTeam);
    CRegistry reg;
    const bool requiredSets = reg.GetProfileInt(matchesSection(), QStringLiteral("ShowOnlyRequiredSets"), 1) != 0;
    const int maxWinSets = !m_bTeam && Doc() && requiredSets ? CDocCompFacts(Doc()).MaxWinSets() : 0;
    if (maxWinSets)
        RestrictSetColumns(kind, maxWinSets);
    const int tablesPerMatch = m_bTeam && Doc() ? Doc()->GetTablesPerMatch() : 1;
    if (m_bTeam && Doc())
        RestrictTableColumns(kind, tablesPerMatch);
    m_columnSetup->ColumnsDefined(requiredSets, maxWinSets, tablesPerMatch);
    definition = DefinitionOf(kind);
}

CZorView::ListColumn CMatchesView::ColumnDefinition(int column) const
{
    const ColumnLook look = LookOf(column, m_kind, m_bTeam, m_columns.IsShown(ColTable2));
    ListColumn c;
    c.title = look.title;
    c.format = look.align == Align::Left ? LVCFMT_LEFT : LVCFMT_CENTER;
    // The default widths were measured for a smaller font: never narrower than the heading.
    c.width = qMax(look.width, m_listCtrl.fontMetrics().horizontalAdvance(look.title) + 14);
    c.edit = (column == ColCallable || column == ColPrinted) ? kCheckReadOnly : EDIT_READONLY_TEXT;
    if (m_kind == Callable && (column == ColTable1 || column == ColTable2)) {
        c.edit = EDIT_TEXT;
    } else if (!m_bTeam) {
        if (m_kind != Callable && column == ColResult)
            c.edit = EDIT_TEXT | EDIT_RESULT;
        else if (m_kind != Callable && column >= ColSet1 && column <= ColSet7)
            c.edit = EDIT_TEXT | EDIT_SET;
    }
    return c;
}

QList<ColMask> CMatchesView::ColumnLinks() const
{
    return LinkedColumns(m_bTeam);
}

QList<int> CMatchesView::GetDefaultColumnWidths() const
{
    QList<int> widths;
    for (int c = 0; c < m_columns.Columns(); ++c)
        widths << ColumnDefinition(c).width;
    return widths;
}

int CMatchesView::InsertRecordItem(int row, bool insert)
{
    CMatchesExSet& set = *m_rowSet;
    GameRow game = ReadGameRow(set, Doc());
    // A player entered more than once may be busy under his other entry.
    if (m_kind == Callable && game.callable && game.checkMultiStart && Doc())
        game.callable = CMatchesAdmin(Doc()).Tables().CheckMultiStartNotActive(game.id) != 0;
    if (m_filterBar->LeavesOut(game))
        return row - 1;
    m_shown.Note(game, set);
    m_rowMarks.Note(m_kind, game, game.callable);
    auto text = [&](int c) {
        if (c == ColCallable)
            return game.callable ? QStringLiteral("1") : QStringLiteral("0");
        if (c == ColPrinted)
            return game.printed ? QStringLiteral("1") : QStringLiteral("0");
        if (m_bTeam && (c == ColResult || c == ColSet1))
            return zor::teammatch::TeamResultCell(dynamic_cast<CZorDocument*>(GetDocument()), game, c, m_kind);
        return m_rowTexts.Cell(game, c, m_bTeam);
    };
    if (insert) {
        row = m_listCtrl.InsertItem(row, text(m_columns.ColumnFromVisiblePos(0)));
        m_listCtrl.SetItemData(row, quintptr(game.id));
    }
    for (int c = 0; c < m_columns.Columns(); ++c)
        if (m_columns.IsShown(c))
            m_listCtrl.SetItemText(row, m_columns.VisiblePos(c), text(c));
    return row;
}

long CMatchesView::Param(quintptr item, int index) const
{
    return m_shown.Param(long(item), index);
}

COleDateTime CMatchesView::ParseStartTime(const QString& text) const
{
    if (CZorDoc* d = Doc()) {
        QString copy = text;
        return d->ParseStartTime(copy);
    }
    return ISortRows::ParseStartTime(text);
}

void CMatchesView::InitSortSequence(int column)
{
    SetDefaultSortOrder(m_sortInfo, FormOf(m_kind), column);
}

int CMatchesView::CompareItems(quintptr a, quintptr b)
{
    return CompareGames(a, b, &m_sortInfo, this);
}

void CMatchesView::ChangeSortOrder(const std::function<bool(SortInfo&)>& change)
{
    if (change(m_sortInfo))
        SortList();
}

int CMatchesView::QueryDeleteRecord(int, long)
{
    return listview::StopRun;
}

void CMatchesView::InsertAppendRow(int)
{
    // Games come from the draw: no row for a new record.
}

QList<long> CMatchesView::RowIDs() const
{
    QList<long> ids;
    for (int row = 0; row < m_listCtrl.GetItemCount(); ++row)
        ids << long(m_listCtrl.GetItemData(row));
    return ids;
}

QString CMatchesView::CellOf(int row, int column) const
{
    if (!m_columns.IsShown(column))
        return QString();
    return m_listCtrl.GetItemText(row, m_columns.VisiblePos(column));
}

void CMatchesView::ChangeHiddenColumns(unsigned hidden)
{
    CZorView::ChangeHiddenColumns(hidden);
    // The first table column's heading names table 1 only beside table 2.
    if (m_columns.IsShown(ColTable1))
        m_listCtrl.SetColumnHeading(m_columns.VisiblePos(ColTable1), ColumnDefinition(ColTable1).title);
}

// --- Rows of named games ---------------------------------------------------------------

void CMatchesView::RefreshRows(long hint, const CHintObject* object)
{
    // A selected game that leaves the list (called, finished) hands the selection to the row now at its place.
    const zor::kit::KeptSelection kept = zor::kit::KeptSelection::Of(m_listCtrl);
    const auto restoreNear = qScopeGuard([this, &kept] { kept.RestoreNear(m_listCtrl); });
    // Only rows of games changed: no competition, entrant, option, table or column besides.
    CZorDoc* d = Doc();
    // Rows of a round no longer current would have to go as well.
    if (!object || !object->NamesRowsOnly(hint) || !d || !m_set || !m_set->IsOpen() || m_bTeam ||
        (m_kind == Callable && (m_filterBar->State().flags & filter::CurrentRound))) {
        m_refresh->Refill();
        return;
    }
    if (object->games.isEmpty())
        return;
    const QString ids = object->GameIdList();
    CMatchesExSet named(d, d->GetDatabase());
    named.m_strFilter = QStringLiteral("(%1) And (ID In (%2))").arg(Criteria(), ids);
    named.Open();

    const CListPaintsHeld held(m_listCtrl);
    m_freeTables->RemoveRows();
    // The rows as they stand before the named ones are read (rows read are appended after them).
    QHash<long, int> rowOf;
    for (long id : object->games)
        if (const int row = zor::kit::RowOfRecord(m_listCtrl, id); row >= 0)
            rowOf.insert(id, row);
    QSet<long> read;
    QList<quintptr> placed;
    QList<int> gone;
    int end = m_listCtrl.GetItemCount();
    m_rowSet = &named;
    for (; !named.IsEOF(); named.MoveNext()) {
        const long id = named.m_ID;
        read.insert(id);
        const int row = rowOf.value(id, -1);
        if (row >= 0) {
            // A record the list now leaves out loses its row.
            if (InsertRecordItem(row, false) == row)
                placed << quintptr(id);
            else
                gone << row;
        } else if (InsertRecordItem(end, true) == end) {
            placed << quintptr(id);
            ++end;
        }
    }
    m_rowSet = m_set.get();
    // Named games the criteria leave out now (or gone from the file).
    for (long id : object->games)
        if (!read.contains(id))
            if (const int row = rowOf.value(id, -1); row >= 0)
                gone << row;
    std::sort(gone.begin(), gone.end(), std::greater<int>());
    for (int row : gone) {
        m_shown.RowGone(long(m_listCtrl.GetItemData(row)));
        m_listCtrl.DeleteItem(row);
    }
    if (m_sortInfo.entries.isEmpty())
        PlaceRows(placed, [this](quintptr a, quintptr b) {
            return m_shown.CompareSetOrder(m_kind, long(a), long(b),
                                           (m_filterBar->State().flags & filter::CurrentRound) != 0);
        });
    else
        PlaceRows(placed, [this](quintptr a, quintptr b) { return CompareItems(a, b); });
    m_freeTables->AddRows();
}

void CMatchesView::OnUpdateHint(long hint, CObject* hintObject)
{
    if (!m_set)
        return;
    m_filterBar->ForgetCurrentRounds();
    // Options changed on the options page are followed at once.
    hint = m_columnSetup->FollowOptions(hint);
    if (hint & (hint::Options | hint::Teams))
        m_shown.SameClub().Reload(Doc(), m_bTeam);
    if (hint & (hint::Options | hint::CallableList | hint::FinishedList))
        m_rowMarks.Reload();
    if ((hint & hint::Options) && !m_bTeam) {
        // The options page changes these two of the print settings.
        const gameprint::PrintSettings stored = gameprint::PrintSettings::FromProfile();
        m_printing->PrintSettings().printWhenCalled = stored.printWhenCalled;
        m_printing->PrintSettings().refereeExtended = stored.refereeExtended;
    }
    if (hint & hint::Competitions)
        m_filterBar->RefillCompetitionBoxes();
    // Tables were added, blocked or freed: the current list mends their
    // occupation when it does not follow from the games at the tables.
    if ((hint & hint::Tables) && m_kind == Current)
        if (CZorDoc* d = Doc())
            CMatchesAdminEx(d).RepairTableOccupation();
    const auto* object = dynamic_cast<const CHintObject*>(hintObject);
    // A sheet's recomputed standings name their sub-competition: its games are the rows to read again.
    const std::optional<CHintObject> games =
        m_bTeam || !Doc() ? std::nullopt
                          : zor::kit::GamesOfResultsWord(Doc()->GetDatabase(), QStringLiteral("Games"), hint, object);
    m_refresh->OnHint(hint, games ? &*games : object);
}

void CMatchesView::OnSetDispInfo(CRepListCtrl*, int, quintptr, const QString&)
{
    // The edit was stored by match progress already: the rows follow the file.
    m_refresh->AfterEdit();
    ListKind target = Callable;
    const QList<long> ids = m_cellEdits->TakeMoved(&target);
    if (!ids.isEmpty())
        m_commands->AfterMove(target, ids);
}

void CMatchesView::OnCancelLabelEdit(CRepListCtrl* list, int row, quintptr itemData)
{
    CZorView::OnCancelLabelEdit(list, row, itemData);
    m_refresh->AfterEdit();
}

// --- Selection and edits ---------------------------------------------------

void CMatchesView::SelectGames(const QList<long>& ids)
{
    m_listCtrl.SetItemState(-1, 0, LVIS_SELECTED);
    bool first = true;
    for (int row = 0; row < m_listCtrl.GetItemCount(); ++row)
        if (ids.contains(long(m_listCtrl.GetItemData(row)))) {
            m_listCtrl.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
            if (first)
                m_listCtrl.Geometry().EnsureVisible(row, false);
            first = false;
        }
}

void CMatchesView::OnBeginLabelEdit(CRepListCtrl* list, int row, quintptr itemData, QString& text, bool& setText)
{
    CZorView::OnBeginLabelEdit(list, row, itemData, text, setText);
    m_cellEdits->Begin(long(itemData));
}

int CMatchesView::OnEndLabelEdit(CRepListCtrl* list, int row, quintptr itemData, QString& text)
{
    const long id = long(itemData);
    if ((m_bTeam && m_kind != Callable) || id <= 0 || text.isEmpty())
        return CZorView::OnEndLabelEdit(list, row, itemData, text);
    const CGameListCellEdits::Ended ended = m_cellEdits->End(id, text);
    if (ended.told)
        m_shown.Told(id, *ended.told);  // what the user has been told the file holds
    if (ended.showFile) {
        // What was typed is gone with the editors: no later Return can write it over the file's.
        // The whole refill after this commit replaces whatever waited for the edit's end.
        m_refresh->DropWaiting();
        list->DeleteEditCtrls(true);
        // After the list has finished with this commit (its rows may go).
        QTimer::singleShot(0, this, [this, id] { m_cellEdits->ShowFile(id); });
        return 0;
    }
    if (ended.refused)
        return 1;
    const int accepted = CZorView::OnEndLabelEdit(list, row, itemData, text);
    if (ended.called)
        m_printing->PrintCalledPapers({id});
    return accepted;
}

int CMatchesView::OnCellCheck(CRepListCtrl*, unsigned editorId, QWidget* control)
{
    return m_cellEdits->Check(editorId, control);
}

void CMatchesView::OnEditRefused(CRepListCtrl*, int, quintptr itemData)
{
    m_cellEdits->SayRefused(long(itemData));
}

int CMatchesView::OnCellWinSets(CRepListCtrl*)
{
    return m_cellEdits->WinSets();
}

void CMatchesView::OnBeginDelete(CRepListCtrl* list)
{
    CZorView::OnBeginDelete(list);
    // The Delete key: the list's own deletion command, after the key's notification (a command of its own,
    // outside the router: its database errors end there).
    if (m_kind == Current)
        QTimer::singleShot(0, this, [this] { zor::RunCommand([this] { m_commands->OnTakeBack(); }); });
    else if (m_kind == Finished)
        QTimer::singleShot(0, this, [this] { zor::RunCommand([this] { m_commands->OnDeleteResults(); }); });
}
