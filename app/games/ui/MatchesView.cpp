#include "games/ui/MatchesView.h"
#include "ResourceIds.h"

#include "games/CallFromList.h"
#include "games/CompChoiceRequest.h"
#include "games/CurrentListEdits.h"
#include "games/GameListCommandIds.h"
#include "games/results/FinishedGames.h"
#include "games/results/ResultListFile.h"
#include "games/GameRowText.h"
#include "games/ui/GameListDrag.h"
#include "games/ui/SearchMatchDlg.h"

#include "competitions/CommonCompList.h"
#include "drawfields/RoundExchange.h"
#include "progress/MatchesAdminEx.h"
#include "matchadmin/TableRoster.h"
#include "kit/ui/MainFrameAccess.h"
#include "kit/ui/SortDlg.h"
#include "kit/ListViewTypes.h"

#include "docview/CmdUI.h"
#include "document/ZorDoc.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"
#include "foundation/util/ItemList.h"
#include "foundation/util/NotBuilt.h"
#include "foundation/util/Registry.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "ui/CommandIds.h"
#include "ui/CommandRouter.h"
#include "ui/ListCtrl.h"
#include "ui/MDIChildWnd.h"
#include "ui/ResourceScript.h"
#include "foundation/controls/CtrlElem.h"
#include "stringids/games.h"
#include "stringids/results.h"

#include <QHeaderView>
#include <QSet>
#include <QAction>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <functional>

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

CMatchesView::CMatchesView(ListKind kind, QWidget* parent)
    : CZorView(FormOf(kind), parent), m_kind(kind), m_filter(kind)
{
    m_title = new QLabel(this);
    m_title->setAlignment(Qt::AlignCenter);
    m_title->installEventFilter(this);
    m_compBox = new QComboBox(this);
    m_compBox->setToolTip(zor::LoadString(IDS_GL_TIP_COMP).section(QLatin1Char('\n'), 0, 0));
    m_partBox = new QComboBox(this);
    m_partBox->setToolTip(zor::LoadString(IDS_GL_TIP_PART).section(QLatin1Char('\n'), 0, 0));
    m_allButton = new QPushButton(zor::LoadString(IDS_GL_ALL_BUTTON), this);
    m_allButton->setFlat(true);
    m_allButton->setToolTip(zor::LoadString(IDS_GL_TIP_ALL).section(QLatin1Char('\n'), 0, 0));
    connect(m_compBox, qOverload<int>(&QComboBox::activated), this, [this](int i) { OnSelectCompetition(i); });
    connect(m_partBox, qOverload<int>(&QComboBox::activated), this, [this](int i) { OnSelectPartCompetition(i); });
    connect(m_allButton, &QPushButton::clicked, this, [this] { OnAllGames(); });
    m_listCtrl.move(kMatchesListLeft, kMatchesListTop);
    m_listCtrl.installEventFilter(this);
    connect(&m_listCtrl, &CListCtrl::itemChanged, this, [this](const NMLISTVIEW& info) {
        if ((info.uNewState & LVIS_SELECTED) && m_listCtrl.GetSelectedCount() == 1)
            m_nCurrentRow = info.iItem;
    });
    auto clicked = [this](const NMLISTVIEW& info) {
        m_nClickedColumn = info.iItem < 0 ? -1 : m_columns.ColumnFromVisiblePos(info.iSubItem);
    };
    connect(&m_listCtrl, &CListCtrl::itemClick, this, clicked);
    connect(&m_listCtrl, &CListCtrl::itemRClick, this, clicked);
    updateTitle();
    mapGameCommands();
    mapListCommands();
    mapRowCommands();
}

CMatchesView::~CMatchesView()
{
    // The list dies after this body (with the base's members): its last events,
    // and its viewport's, must reach neither this view nor the drag watching them.
    m_listCtrl.removeEventFilter(this);
    m_listCtrl.GetHeaderCtrl()->viewport()->removeEventFilter(this);
    qDeleteAll(findChildren<CGameListDrag*>(Qt::FindDirectChildrenOnly));
    delete m_searchDlg.data();
}

CZorDoc* CMatchesView::doc() const
{
    return qobject_cast<CZorDoc*>(static_cast<QObject*>(GetDocument()));
}

long CMatchesView::SenderBit() const
{
    return hint::sender::GameList;
}

// --- Set-up -----------------------------------------------------------------

void CMatchesView::OnInitialUpdate()
{
    CZorDoc* d = doc();
    if (!d)
        return;
    zor::WaitCursor wait;
    m_bTeam = d->GetTourneyKind() == TOURNEY_KIND_TEAM;
    m_columns.SetSection(SectionOf(m_kind, m_bTeam));
    CRegistry reg;
    m_bSyncColumns = reg.GetProfileInt(matchesSection(), QStringLiteral("SyncColumns"), 1) != 0;
    m_bSyncCompetitions = reg.GetProfileInt(matchesSection(), QStringLiteral("SyncCompetitions"), 1) != 0;
    if (!m_set) {
        m_set = std::make_unique<CMatchesExSet>(d, d->GetDatabase());
        m_pSet = m_set.get();
        m_rowSet = m_set.get();
    }
    m_set->m_strFilter = m_filter.Criteria();
    m_set->m_strSort = BaseSort(m_kind);
    // Team matches are entered on their match sheets, not in the rows; their tables are typed as games' are.
    m_listCtrl.SetEditStyle(!m_bTeam || m_kind == Callable);
    fillCompetitionBox();
    reloadSameClubMarks();
    // A new file has no tables yet: it gets the ones the games options name, so calls find them.
    zor::matchadmin::CTableRoster(d, d->GetDatabase()).CreateIfNone();
    CZorView::OnInitialUpdate();
    addFreeTableRows();
    setWindowTitle(zor::LoadString(IDS_GL_CAPTION));
    updateTitle();
}

void CMatchesView::mapGameCommands()
{
    using namespace gamecmd;
    MapCommand(ID_GL_ALL_GAMES, [this] { OnAllGames(); });
    MapUpdate(ID_GL_ALL_GAMES, [this](CCmdUI* ui) { ui->SetCheck(m_filter.flags & filter::AllGames); });
    MapCommand(ID_GL_COMP_FILTER, [this] { OnCompetitionFilter(); });
    MapUpdate(ID_GL_COMP_FILTER, [this](CCmdUI* ui) { ui->SetCheck(m_filter.flags & filter::Competitions); });
    MapCommand(ID_GL_ONLY_CALLABLE, [this] {
        if (CMatchesView* v = ListOf(Callable))
            v->OnOnlyCallable();
    });
    MapUpdate(ID_GL_ONLY_CALLABLE, [this](CCmdUI* ui) {
        CMatchesView* v = ListOf(Callable);
        ui->Enable(m_kind == Callable);
        ui->SetCheck(v && (v->m_filter.flags & filter::OnlyCallable));
    });
    MapCommand(ID_GL_WALKOVERS, [this] {
        if (CMatchesView* v = ListOf(Finished))
            v->OnWalkOvers();
    });
    MapUpdate(ID_GL_WALKOVERS, [this](CCmdUI* ui) {
        CMatchesView* v = ListOf(Finished);
        ui->Enable(m_kind == Finished);
        ui->SetCheck(v && (v->m_filter.flags & filter::WalkOvers));
    });
    for (unsigned id : {ID_GL_COL_COMPETITION, ID_GL_COL_GROUP, ID_GL_COL_ROUND, ID_GL_COL_MATCHNUM,
                        ID_GL_COL_STARTTIME, ID_GL_COL_CALLABLE, ID_GL_COL_PRINTED}) {
        const int column = ColumnOfCommand(id);
        MapCommand(id, [this, column] { ToggleColumn(column, true); });
        MapUpdate(id, [this, column](CCmdUI* ui) {
            const bool own = column < m_columns.Columns() && (m_columns.All() & listview::ColumnBit(column));
            ui->Enable(own);
            ui->SetCheck(own && m_columns.IsShown(column));
        });
    }
    MapCommand(ID_GL_SETS_TEAM, [this] { ToggleColumn(gamelist::ColSet1, true); });
    MapUpdate(ID_GL_SETS_TEAM, [this](CCmdUI* ui) {
        ui->Enable(m_bTeam && m_kind != Callable);
        ui->SetCheck(m_bTeam && m_kind != Callable && m_columns.IsShown(gamelist::ColSet1));
    });
    const QList<QPair<unsigned, int>> sets = {{ID_GL_SETS3, 3}, {ID_GL_SETS5, 5}, {ID_GL_SETS7, 7}};
    for (const auto& s : sets) {
        const int n = s.second;
        MapCommand(s.first, [this, n] { OnSetColumns(n); });
        MapUpdate(s.first, [this, n](CCmdUI* ui) {
            const bool own = !m_bTeam && m_kind != Callable;
            ui->Enable(own);
            const unsigned wanted = n == 3 ? 0xF0000u : n == 5 ? 0xC0000u : 0u;
            ui->SetCheck(own && (m_columns.Hidden() & kSetColumns) == wanted);
        });
    }
    MapCommand(ID_GL_SETS_HIDE, [this] { OnHideSets(); });
    MapUpdate(ID_GL_SETS_HIDE, [this](CCmdUI* ui) {
        const bool own = m_kind != Callable;
        ui->Enable(own);
        ui->SetCheck(own && !m_bTeam && (m_columns.Hidden() & kSetColumns) == kSetColumns);
    });
    MapCommand(ID_GL_SYNC_COLUMNS, [this] { SyncColumnsOfSiblings(); });
    for (unsigned id : {ID_GL_PANE_CALLABLE, ID_GL_PANE_CURRENT, ID_GL_PANE_FINISHED}) {
        const ListKind k = ListKind(id - ID_GL_PANE_CALLABLE);
        MapCommand(id, [this, k] {
            if (CMatchesView* v = ListOf(k))
                v->Activate();
        });
        MapUpdate(id, [this, k](CCmdUI* ui) { ui->SetCheck(m_kind == k); });
    }
    MapCommand(ID_VIEW_REFRESH, [this] { OnRefreshAll(); });
    MapUpdate(ID_VIEW_REFRESH, [](CCmdUI* ui) { ui->Enable(true); });
    MapCommand(ID_VIEW_SORT, [this] { OnSort(); });
    MapCommand(Search, [this] { OnSearch(); });
    MapCommand(ID_GL_FIND_NEXT, [this] { OnFindNext(); });
    MapUpdate(ID_GL_FIND_NEXT, [this](CCmdUI* ui) { ui->Enable(!m_searchDlg.isNull()); });
    // Rows are not deleted, added or duplicated here: games belong to the draw.
    for (unsigned id : {ID_RECORD_DELETE, ID_RECORD_ADD, ID_EDIT_DUPLICATE}) {
        MapCommand(id, [] {});
        MapUpdate(id, [](CCmdUI* ui) { ui->Enable(false); });
    }
    for (unsigned id : {ID_EDIT_COPY, ID_EDIT_CUT, ID_EDIT_PASTE})
        MapUpdate(id, [](CCmdUI* ui) { ui->Enable(false); });
}

void CMatchesView::updateTitle()
{
    static const unsigned titles[kListKinds] = {IDS_GL_TITLE_CALLABLE, IDS_GL_TITLE_CURRENT, IDS_GL_TITLE_FINISHED};
    m_title->setText(zor::LoadString(titles[m_kind]));
    QFont font = m_title->font();
    font.setBold(m_bActivePane);
    m_title->setFont(font);
    m_title->setEnabled(m_bActivePane);
}

void CMatchesView::Activate()
{
    for (CMatchesView* v : Lists()) {
        v->m_bActivePane = v == this;
        v->updateTitle();
        if (v->m_searchDlg && v != this)
            v->m_searchDlg->hide();
    }
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* frame = qobject_cast<CMDIChildWnd*>(w)) {
            if (frame->GetActiveView() != this) {
                if (CView* old = frame->GetActiveView())
                    if (auto* list = qobject_cast<CZorView*>(old))
                        list->OnActivateView(false);
                frame->SetActiveView(this);
            }
            break;
        }
    OnActivateView(true);
    if (zor::CommandRouter* router = zor::CommandRouter::Main()) {
        const int kind = m_bTeam ? TOURNEY_KIND_TEAM : TOURNEY_KIND_INDIVIDUAL;
        for (unsigned id : CommandsRemovedFor(kind))
            router->Action(id)->setVisible(false);
        for (unsigned id : CommandsRemovedFor(m_bTeam ? TOURNEY_KIND_INDIVIDUAL : TOURNEY_KIND_TEAM))
            router->Action(id)->setVisible(true);
        zor::kit::ApplyClubsCommand(GetDocument(), doc() && doc()->GetDocKind() == DOC_KIND_MINI_CHAMPIONSHIP);
    }
    if (!m_listCtrl.hasFocus())
        m_listCtrl.setFocus();
}

bool CMatchesView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_listCtrl && event->type() == QEvent::FocusIn && !m_bActivePane)
        Activate();
    if (watched == m_listCtrl.GetHeaderCtrl()->viewport()) {
        if (event->type() == QEvent::MouseButtonPress)
            m_bHeaderPressed = true;
        else if (event->type() == QEvent::MouseButtonRelease)
            m_bHeaderPressed = false;
    }
    if (watched == m_listCtrl.viewport() && event->type() == QEvent::ContextMenu)
        return ShowListMenu(static_cast<QContextMenuEvent*>(event)->pos()) || true;
    if (watched == m_title && event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (!m_bActivePane)
            Activate();
        if (mouse->button() == Qt::RightButton) {
            showTitleMenu(mouse->globalPosition().toPoint());
            return true;
        }
    }
    return CZorView::eventFilter(watched, event);
}

void CMatchesView::showTitleMenu(const QPoint& global)
{
    zor::CommandRouter* router = zor::CommandRouter::Main();
    const zor::MenuTemplate* t = zor::Resources().FindMenu(IDR_GAMELIST_TITLE);
    if (!router || !t || m_kind >= t->items.size())
        return;
    QMenu menu;
    router->FillMenu(&menu, t->items.at(m_kind).items);
    menu.exec(global);
}

void CMatchesView::ResizeListCtrl(int type, int cx, int cy)
{
    const int barWidth = 212 + 84 + 34;
    const int right = cx - kMatchesListLeft;
    m_allButton->setGeometry(right - 34, 2, 34, kMatchesBarHeight - 2);
    m_partBox->setGeometry(right - 34 - 84, 2, 82, kMatchesBarHeight - 2);
    m_compBox->setGeometry(right - barWidth, 2, 210, kMatchesBarHeight - 2);
    m_title->setGeometry(kMatchesListLeft, 2, qMax(0, cx - 2 * kMatchesListLeft - barWidth - 8), kMatchesBarHeight - 2);
    CZorView::ResizeListCtrl(type, cx, cy);
    m_listCtrl.setGeometry(kMatchesListLeft, kMatchesListTop, qMax(0, cx - 2 * kMatchesListLeft),
                           qMax(0, cy - kMatchesListTop - 8));
}

// --- Columns and rows ---------------------------------------------------------

void CMatchesView::DefineColumns(CColumnModel::Definition& definition)
{
    KindColumns kind = ColumnsOf(m_kind, m_bTeam);
    CRegistry reg;
    if (!m_bTeam && doc() && reg.GetProfileInt(matchesSection(), QStringLiteral("ShowOnlyRequiredSets"), 1))
        RestrictSetColumns(kind, CDocCompFacts(doc()).MaxWinSets());
    if (m_bTeam && doc())
        RestrictTableColumns(kind, doc()->GetTablesPerMatch());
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
    const GameRow game = ReadGameRow(set, doc());
    if (m_kind == Callable && (m_filter.flags & filter::CurrentRound) && game.playMode == PLAY_MODE_GROUPS &&
        game.round > 0) {
        // Of a group only the lowest round that still has an open game.
        if (!m_currentRounds)
            m_currentRounds = CCallFromList(doc()).CurrentRounds(m_filter.base + m_filter.comp);
        if (m_currentRounds->value(game.subCompID, game.round) != game.round)
            return row - 1;
    }
    m_params.insert(game.id, {game.tourneyStage, game.rankOffset});
    m_shownRows.insert(game.id, ShownGame::FromRow(game));
    m_orderKeys.insert(game.id, ReadSetOrderKey(set));
    m_sameClub.Note(game.id, game.name1, game.name2, set.IsFieldNull(&set.m_RefID1) ? 0 : set.m_RefID1,
                    set.IsFieldNull(&set.m_RefID2) ? 0 : set.m_RefID2);
    auto text = [&](int c) {
        if (c == ColCallable)
            return game.callable ? QStringLiteral("1") : QStringLiteral("0");
        if (c == ColPrinted)
            return game.printed ? QStringLiteral("1") : QStringLiteral("0");
        if (m_bTeam && (c == ColResult || c == ColSet1))
            return TeamCell(game, c);
        return gamelist::CellText(game, c, m_bTeam);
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

QList<ShownGame> CMatchesView::ShownRows(const QList<long>& ids) const
{
    QList<ShownGame> rows;
    for (long id : ids)
        rows << ShownRow(id);
    return rows;
}

long CMatchesView::Param(quintptr item, int index) const
{
    const QPair<int, int> p = m_params.value(long(item), {1, 0});
    return index == 0 ? p.first : p.second;
}

COleDateTime CMatchesView::ParseStartTime(const QString& text) const
{
    if (CZorDoc* d = doc()) {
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

void CMatchesView::ToggleColumn(int column, bool byCommand)
{
    if (!CommitEdit())
        return;
    if (column < 0 || column >= m_columns.Columns() || !(m_columns.All() & listview::ColumnBit(column)))
        return;
    ChangeHiddenColumns(m_columns.Hidden() ^ listview::ColumnBit(column));
    if (byCommand && m_bSyncColumns)
        SyncColumnsOfSiblings();
}

void CMatchesView::ShowColumns(unsigned hidden, bool refill)
{
    // Only the columns this list has follow; the others keep their state.
    const unsigned own = m_columns.All();
    const unsigned wanted = (m_columns.Hidden() & ~own) | (hidden & own);
    if (wanted != m_columns.Hidden())
        ChangeHiddenColumns(wanted);
    if (refill && m_bSyncColumns)
        SyncColumnsOfSiblings();
}

void CMatchesView::SyncColumnsOfSiblings()
{
    for (CMatchesView* v : Lists())
        if (v != this) {
            // The callable list's own columns (10, 11) and the set columns of the others stay theirs.
            const unsigned shared = 0x3FF;
            const unsigned hidden = (v->m_columns.Hidden() & ~shared) | (m_columns.Hidden() & shared);
            v->ShowColumns(hidden, false);
        }
}

void CMatchesView::OnSetColumns(int sets)
{
    if (m_bTeam || m_kind == Callable || !CommitEdit())
        return;
    ChangeHiddenColumns(SetColumnsAfter(m_columns.Hidden(), sets));
    if (m_bSyncColumns)
        for (CMatchesView* v : Lists())
            if (v != this && v->m_kind != Callable)
                v->ShowColumns((v->m_columns.Hidden() & ~kSetColumns) | (m_columns.Hidden() & kSetColumns), false);
}

void CMatchesView::OnHideSets()
{
    if (m_kind == Callable || !CommitEdit())
        return;
    if (m_bTeam) {
        ToggleColumn(ColSet1, true);
        return;
    }
    ChangeHiddenColumns(m_columns.Hidden() | kSetColumns);
    if (m_bSyncColumns)
        for (CMatchesView* v : Lists())
            if (v != this && v->m_kind != Callable)
                v->ShowColumns(v->m_columns.Hidden() | kSetColumns, false);
}

// --- The lists of a document ---------------------------------------------------

QList<CMatchesView*> CMatchesView::Lists() const
{
    QList<CMatchesView*> lists;
    if (CDocument* d = GetDocument())
        for (int k = 0; k < kListKinds; ++k)
            for (CViewBase* v : d->GetViews())
                if (auto* list = dynamic_cast<CMatchesView*>(v); list && list->m_kind == k) {
                    lists << list;
                    break;
                }
    return lists;
}

CMatchesView* CMatchesView::ListOf(ListKind kind) const
{
    for (CMatchesView* v : Lists())
        if (v->m_kind == kind)
            return v;
    return nullptr;
}

void CMatchesView::OnRefreshAll()
{
    if (!CommitEdit())
        return;
    if (CZorDoc* d = doc())
        CMatchesAdminEx(d).ReallocateAllTables();
    for (CMatchesView* v : Lists())
        v->refill();
}

void CMatchesView::refill()
{
    m_currentRounds.reset();
    if (m_kind == Callable && (m_filter.flags & filter::CurrentRound)) {
        // Rows of a round no longer current must go: every row is made anew.
        const QList<long> selected = SelectedRecordIDs();
        m_listCtrl.RemoveAllItems();
        RefillList(true);
        SelectGames(selected);
        return;
    }
    removeFreeTableRows();
    RefillList(true);
    addFreeTableRows();
}

bool CMatchesView::refreshNamed(long hint, const CHintObject* object)
{
    // Only rows of games changed: no competition, entrant, option, table or column besides.
    constexpr long kRowsOnly = hint::Games | hint::Results | hint::GameLists;
    CZorDoc* d = doc();
    if (!object || !object->gamesNamed || !d || !m_set || !m_set->IsOpen() || m_bTeam ||
        (hint & 0xFFFF & ~kRowsOnly) != 0 || hint == hint::RebuildColumns)
        return false;
    // Rows of a round no longer current would have to go as well.
    if (m_kind == Callable && (m_filter.flags & filter::CurrentRound))
        return false;
    if (object->games.isEmpty())
        return true;
    QString ids;
    ids.reserve(int(object->games.size()) * 7);
    for (long id : object->games) {
        if (!ids.isEmpty())
            ids += QLatin1Char(',');
        ids += QString::number(id);
    }
    CMatchesExSet named(d, d->GetDatabase());
    named.m_strFilter = QStringLiteral("(%1) And (ID In (%2))").arg(m_filter.Criteria(), ids);
    named.Open();

    m_listCtrl.setUpdatesEnabled(false);
    removeFreeTableRows();
    QHash<long, int> rowOf;
    rowOf.reserve(m_listCtrl.GetItemCount());
    for (int row = 0; row < m_listCtrl.GetItemCount(); ++row)
        if (const long id = long(m_listCtrl.GetItemData(row)))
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
        m_orderKeys.remove(long(m_listCtrl.GetItemData(row)));
        m_listCtrl.DeleteItem(row);
    }
    if (m_sortInfo.entries.isEmpty())
        PlaceRows(placed, [this](quintptr a, quintptr b) {
            return CompareSetOrder(m_kind, m_orderKeys.value(long(a)), m_orderKeys.value(long(b)));
        });
    else
        PlaceRows(placed, [this](quintptr a, quintptr b) { return CompareItems(a, b); });
    addFreeTableRows();
    m_listCtrl.setUpdatesEnabled(true);
    return true;
}

void CMatchesView::OnUpdateHint(long hint, CObject* hintObject)
{
    if (!m_set)
        return;
    m_currentRounds.reset();
    if (hint & (hint::Options | hint::Teams))
        reloadSameClubMarks();
    if ((hint & hint::Options) && !m_bTeam) {
        // The options page changes these two of the print settings.
        const gameprint::PrintSettings stored = gameprint::PrintSettings::FromProfile();
        m_print.printWhenCalled = stored.printWhenCalled;
        m_print.refereeExtended = stored.refereeExtended;
    }
    if (hint & hint::Competitions)
        RefillCompetitionBoxes();
    // Tables were added, blocked or freed: the current list rebuilds their occupation.
    if ((hint & hint::Tables) && m_kind == Current)
        if (CZorDoc* d = doc())
            CMatchesAdminEx(d).ReallocateAllTables();
    const auto* object = dynamic_cast<const CHintObject*>(hintObject);
    switch (m_gate.OnHint(hint, IsLabelEditing())) {
    case CRefreshGate::FillNow:
        if (!refreshNamed(hint, object))
            refill();
        break;
    case CRefreshGate::Marked:
        // Joined with the hints marked before; a hint without named games names none.
        if (m_lMarkedHint == 0)
            m_marked = object ? *object : CHintObject();
        else
            m_marked.Join(object ? *object : CHintObject());
        m_lMarkedHint |= hint;
        break;
    case CRefreshGate::Ignore: break;
    }
}

void CMatchesView::refillAfterEdit()
{
    const long hint = m_lMarkedHint;
    const CHintObject marked = m_marked;
    m_lMarkedHint = 0;
    m_marked.Init();
    if (m_gate.TakeMark())
        if (!refreshNamed(hint, &marked))
            refill();
}

void CMatchesView::OnSetDispInfo(CRepListCtrl*, int, quintptr, const QString&)
{
    // The edit was stored by match progress already: the rows follow the file.
    refillAfterEdit();
    if (!m_editedIDs.isEmpty()) {
        const QList<long> ids = m_editedIDs;
        m_editedIDs.clear();
        afterMove(m_editedTarget, ids);
    }
}

void CMatchesView::OnCancelLabelEdit(CRepListCtrl* list, int row, quintptr itemData)
{
    CZorView::OnCancelLabelEdit(list, row, itemData);
    refillAfterEdit();
}

// --- Competition filter ---------------------------------------------------------

void CMatchesView::applyCriteria()
{
    if (m_set)
        m_set->m_strFilter = m_filter.Criteria();
}

void CMatchesView::fillCompetitionBox()
{
    CZorDoc* d = doc();
    if (!d)
        return;
    if (!m_events)
        m_events = std::make_unique<CCommonCompList>(d, d->GetDatabase());
    m_events->RemoveAll();
    m_events->Fill();
    m_compEntries = CompetitionBoxEntries(*m_events);
    m_bFillingBoxes = true;
    m_compBox->clear();
    for (const CompBoxEntry& e : m_compEntries)
        m_compBox->addItem(e.text);
    m_compBox->setCurrentIndex(0);
    m_bFillingBoxes = false;
    m_filter.compSel = 0;
    m_filter.compIDs = {kAllCompsEntry};
    fillPartBox();
    m_partBox->setCurrentIndex(m_partBox->count() > 0 ? 0 : -1);
    m_filter.partSel = m_partBox->currentIndex() < 0 ? 0 : m_partBox->currentIndex();
}

void CMatchesView::fillPartBox()
{
    CZorDoc* d = doc();
    m_partEntries.clear();
    if (d)
        m_partEntries = PartBoxEntries(m_filter.compIDs, CDocCompFacts(d));
    m_bFillingBoxes = true;
    m_partBox->clear();
    for (const PartBoxEntry& e : m_partEntries)
        m_partBox->addItem(e.text);
    m_partBox->setCurrentIndex(-1);
    m_partBox->setEnabled(!m_partEntries.isEmpty());
    m_bFillingBoxes = false;
}

void CMatchesView::RefillCompetitionBoxes()
{
    const QString compText = m_compBox->currentText();
    const QString partText = m_partBox->currentText();
    const gamelist::FilterState kept = m_filter;
    fillCompetitionBox();
    m_filter.comp = kept.comp;
    m_filter.flags = kept.flags;
    int index = m_compBox->findText(compText, Qt::MatchExactly);
    if (index < 0)
        index = m_compBox->findText(compText, Qt::MatchStartsWith);
    m_compBox->setCurrentIndex(index);
    m_filter.compSel = index;
    if (index >= 0)
        m_filter.compIDs = m_compEntries.at(index).ids;
    fillPartBox();
    m_partBox->setCurrentIndex(m_partBox->findText(partText, Qt::MatchExactly));
    m_filter.partSel = m_partBox->currentIndex();
}

void CMatchesView::afterFilterCommand(bool copyChosen)
{
    applyCriteria();
    if (m_bSyncCompetitions)
        SyncCompetitionFilter(copyChosen);
    for (CMatchesView* v : Lists())
        v->refill();
}

void CMatchesView::OnAllGames()
{
    m_compBox->setCurrentIndex(0);
    m_filter.ShowAllGames();
    fillPartBox();
    m_partBox->setCurrentIndex(m_partBox->count() > 0 ? 0 : -1);
    afterFilterCommand(false);
}

void CMatchesView::OnSelectCompetition(int index)
{
    if (m_bFillingBoxes || index < 0 || index >= m_compEntries.size())
        return;
    const QList<long> ids = m_compEntries.at(index).ids;
    if (ids.isEmpty() || ids.first() == 0)
        return;
    m_filter.compIDs = ids;
    fillPartBox();
    m_partBox->setCurrentIndex(m_partBox->count() > 0 ? 0 : -1);
    if (ids.first() == kAllCompsEntry && ids.size() == 1) {
        OnAllGames();
        return;
    }
    if (ids.first() == kSeveralCompsEntry && ids.size() == 1) {
        OnCompetitionFilter();
        return;
    }
    m_filter.SelectEvent(index, ids);
    afterFilterCommand(false);
}

void CMatchesView::OnSelectPartCompetition(int index)
{
    if (m_bFillingBoxes || index < 0 || index >= m_partEntries.size())
        return;
    m_filter.SelectPart(index, m_partEntries.at(index).data);
    afterFilterCommand(false);
}

void CMatchesView::OnCompetitionFilter()
{
    OnCompetitionFilterChosen();
}

bool CMatchesView::OnCompetitionFilterChosen()
{
    CZorDoc* d = doc();
    if (!d)
        return false;
    CompetitionChoiceRequest choice;
    choice.doc = d;
    choice.SetChosen(m_filter.chosen);
    if (zor::AskDialog(choice) != IDOK) {
        // Back to what the boxes showed before.
        m_compBox->setCurrentIndex(m_filter.compSel);
        if (m_filter.compSel >= 0 && m_filter.compSel < m_compEntries.size())
            m_filter.compIDs = m_compEntries.at(m_filter.compSel).ids;
        fillPartBox();
        m_partBox->setCurrentIndex(m_filter.partSel);
        return false;
    }
    const QList<QPair<QString, long>> competitions = choice.Chosen();
    QList<long> ids;
    for (const auto& c : competitions)
        ids << c.second;
    m_filter.ChooseCompetitions(competitions);
    if (!ids.isEmpty()) {
        const QPair<QString, QString> texts = BoxTextsForChoice(ids, CDocCompFacts(d), m_compEntries);
        const int index = m_compBox->findText(texts.first, Qt::MatchExactly);
        m_compBox->setCurrentIndex(index);
        m_filter.compSel = index;
        m_filter.compIDs = index >= 0 ? m_compEntries.at(index).ids : QList<long>();
        fillPartBox();
        m_partBox->setCurrentIndex(m_partBox->findText(texts.second, Qt::MatchExactly));
        m_filter.partSel = m_partBox->currentIndex();
    }
    afterFilterCommand(true);
    return true;
}

void CMatchesView::ApplyCompetitionFilter(const CMatchesView& source, bool copyChosen)
{
    const int oldSel = m_filter.compSel;
    m_filter.ApplyFrom(source.m_filter, copyChosen);
    applyCriteria();
    m_compBox->setCurrentIndex(m_filter.compSel);
    if (m_filter.compSel != oldSel)
        fillPartBox();
    m_partBox->setCurrentIndex(m_filter.partSel);
}

void CMatchesView::SyncCompetitionFilter(bool copyChosen)
{
    for (CMatchesView* v : Lists())
        if (v != this)
            v->ApplyCompetitionFilter(*this, copyChosen);
}

void CMatchesView::OnOnlyCallable()
{
    if (m_kind != Callable)
        return;
    m_filter.flags ^= filter::OnlyCallable;
    m_filter.list = (m_filter.flags & filter::OnlyCallable) ? QStringLiteral(" And (Callable = Yes)") : QString();
    applyCriteria();
    OnRefreshAll();
}

void CMatchesView::OnCurrentRound()
{
    if (m_kind != Callable)
        return;
    m_filter.flags ^= filter::CurrentRound;
    m_currentRounds.reset();
    applyCriteria();
    OnRefreshAll();
}

void CMatchesView::OnWalkOvers()
{
    if (m_kind != Finished)
        return;
    if (m_bTeam && !(m_filter.flags & filter::WalkOvers))
        PrepareTeamWalkOvers();
    m_filter.flags ^= filter::WalkOvers;
    m_filter.result = finishedgames::ResultCriteria(m_filter.flags & filter::WalkOvers);
    applyCriteria();
    OnRefreshAll();
}

// --- Sorting and search ----------------------------------------------------------

void CMatchesView::OnSort()
{
    if (!CommitEdit())
        return;
    if (m_sortInfo.entries.isEmpty())
        LoadSortSequence(m_kind == Current ? ColTable1 : ColCompetition);
    CSortDlg dlg(this);
    dlg.m_pSortInfo = &m_sortInfo;
    dlg.m_columnMask = ColumnsOf(m_kind, m_bTeam).sortable;
    dlg.m_titles.clear();
    for (int c = 0; c < m_columns.Columns(); ++c)
        dlg.m_titles << ColumnDefinition(c).title;
    dlg.m_defaultOrder = [this](SortInfo& info, int column) { SetDefaultSortOrder(info, FormOf(m_kind), column); };
    if (dlg.DoModal() != IDOK)
        return;
    if (dlg.m_bSaveOrder)
        SaveSortSequence();
    SortList();
}

void CMatchesView::OnSearch()
{
    if (!m_searchDlg) {
        m_searchDlg = new CSearchMatchDlg(window());
        m_searchDlg->m_nTourneyKind = m_bTeam ? TOURNEY_KIND_TEAM : TOURNEY_KIND_INDIVIDUAL;
        m_searchDlg->Create();
        connect(m_searchDlg.data(), &CSearchMatchDlg::findNext, this, [this] {
            SetSearchTexts(m_searchDlg->Texts());
            OnFindNext();
        });
    }
    static const unsigned captions[kListKinds] = {IDS_GL_SEARCH_CALLABLE, IDS_GL_SEARCH_CURRENT,
                                                  IDS_GL_SEARCH_FINISHED};
    m_searchDlg->setWindowTitle(zor::LoadString(captions[m_kind]));
    m_searchDlg->Show();
}

void CMatchesView::OnFindNext()
{
    if (m_searchDlg)
        m_searchTexts = m_searchDlg->Texts();
    auto cellsOf = [this](int row) {
        // A hidden column is looked for at the position it would have.
        auto at = [this, row](int column) { return m_listCtrl.GetItemText(row, m_columns.VisiblePos(column)); };
        return SearchCells{at(ColSide1), at(ColSide2), at(ColCompetition), at(ColGroup), at(ColRound)};
    };
    const int found = FindNextRow(m_nCurrentRow, m_listCtrl.GetItemCount(), cellsOf, m_searchTexts);
    if (found < 0) {
        AfxMessageBox(IDS_GL_SEARCH_DONE, MB_OK | MB_ICONINFORMATION);
        m_nCurrentRow = -1;
        return;
    }
    for (int row = 0; row < m_listCtrl.GetItemCount(); ++row)
        m_listCtrl.SetItemState(row, 0, LVIS_SELECTED | LVIS_FOCUSED);
    m_listCtrl.SetItemState(found, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_listCtrl.EnsureVisible(found, false);
    m_nCurrentRow = found;
}

// --- Calling, results and the lists' commands ------------------------------------

void CMatchesView::mapListCommands()
{
    using namespace gamecmd;
    auto oneOrMore = [this](CCmdUI* ui, ListKind kind) {
        ui->Enable(m_kind == kind && !m_bTeam && !m_listCtrl.IsEditing() && !SelectedRecordIDs().isEmpty());
    };
    MapCommand(ID_GL_CALL, [this] { OnCallGames(); });
    MapUpdate(ID_GL_CALL, [oneOrMore](CCmdUI* ui) { oneOrMore(ui, Callable); });
    MapCommand(ID_GL_CURRENT_ROUND, [this] {
        if (CMatchesView* v = ListOf(Callable))
            v->OnCurrentRound();
    });
    MapUpdate(ID_GL_CURRENT_ROUND, [this](CCmdUI* ui) {
        CMatchesView* v = ListOf(Callable);
        ui->Enable(m_kind == Callable);
        ui->SetCheck(v && (v->m_filter.flags & filter::CurrentRound));
    });
    MapCommand(ID_GL_SWAP_ROUNDS, [this] { OnSwapRounds(); });
    MapUpdate(ID_GL_SWAP_ROUNDS, [this](CCmdUI* ui) {
        const QList<long> ids = SelectedRecordIDs();
        ui->Enable(m_kind == Callable && ids.size() == 1 && CCallFromList(doc()).CanSwapRounds(ids.first()));
    });
    MapCommand(ID_GL_TAKE_BACK, [this] { OnTakeBack(); });
    MapUpdate(ID_GL_TAKE_BACK, [oneOrMore](CCmdUI* ui) { oneOrMore(ui, Current); });
    MapCommand(ID_GL_CHANGE_TABLE, [this] { OnChangeTable(); });
    MapUpdate(ID_GL_CHANGE_TABLE,
              [this](CCmdUI* ui) { ui->Enable(m_kind == Current && !m_bTeam && SelectedRecordIDs().size() == 1); });
    MapCommand(ID_GL_BLOCK_TABLES, [this] { OnLockTables(); });
    // Free-table rows count too: their tables can be locked.
    MapUpdate(ID_GL_BLOCK_TABLES, [this](CCmdUI* ui) {
        ui->Enable(m_kind == Current && !m_bTeam && !m_listCtrl.IsEditing() && m_listCtrl.GetSelectedCount() > 0);
    });
    MapCommand(ID_GL_DELETE_RESULTS, [this] { OnDeleteResults(); });
    MapUpdate(ID_GL_DELETE_RESULTS, [oneOrMore](CCmdUI* ui) { oneOrMore(ui, Finished); });
    MapCommand(ID_GL_UNDO_RETIREMENT, [this] { OnUndoRetirement(); });
    MapUpdate(ID_GL_UNDO_RETIREMENT, [this](CCmdUI* ui) {
        ui->Enable(m_kind == Finished && SelectedRecordIDs().size() == 1 &&
                   (m_nClickedColumn == ColSide1 || m_nClickedColumn == ColSide2));
    });
    MapCommand(ID_GL_SAVE_RESULTS, [this] { OnSaveResultList(); });
    MapUpdate(ID_GL_SAVE_RESULTS, [this](CCmdUI* ui) { ui->Enable(m_kind == Finished); });
    mapPrintCommands();
    mapWidthCommands();
}

QString CMatchesView::editedCell(const QStringList& pieces, int column) const
{
    if (!m_columns.IsShown(column))
        return QString();
    // The pieces come in display order, which the column chooser may have changed.
    const int pos = int(m_listCtrl.GetColumnOrderArray().indexOf(m_columns.VisiblePos(column)));
    return pos >= 0 && pos < pieces.size() ? pieces.at(pos).trimmed() : QString();
}

void CMatchesView::SelectGames(const QList<long>& ids)
{
    m_listCtrl.SetItemState(-1, 0, LVIS_SELECTED);
    bool first = true;
    for (int row = 0; row < m_listCtrl.GetItemCount(); ++row)
        if (ids.contains(long(m_listCtrl.GetItemData(row)))) {
            m_listCtrl.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
            if (first)
                m_listCtrl.EnsureVisible(row, false);
            first = false;
        }
}

void CMatchesView::afterMove(ListKind target, const QList<long>& ids)
{
    if (CMatchesView* v = ListOf(target))
        v->SelectGames(ids);
}

void CMatchesView::OnBeginLabelEdit(CRepListCtrl* list, int row, quintptr itemData, QString& text, bool& setText)
{
    CZorView::OnBeginLabelEdit(list, row, itemData, text, setText);
    if (m_kind != Callable || !m_columns.IsShown(ColTable1))
        return;
    bool noneFree = false;
    const int count = m_columns.IsShown(ColTable2) ? 2 : 1;
    const QStringList tables = CCallFromList(doc()).ProposedTables(long(itemData), count, &noneFree);
    for (int i = 0; i < tables.size(); ++i)
        if (QLineEdit* edit = m_listCtrl.GetEditCtrl(m_columns.VisiblePos(i == 0 ? ColTable1 : ColTable2)))
            edit->setText(tables.at(i));
    // Said after the row has opened, outside the list's notification.
    if (noneFree)
        QTimer::singleShot(10, this, [] { AfxMessageBox(zor::LoadString(IDS_RESULTS_NO_FREE_TABLE), MB_OK); });
}

int CMatchesView::OnEndLabelEdit(CRepListCtrl* list, int row, quintptr itemData, QString& text)
{
    const long id = long(itemData);
    if ((m_bTeam && m_kind != Callable) || id <= 0 || text.isEmpty())
        return CZorView::OnEndLabelEdit(list, row, itemData, text);
    const QStringList pieces = text.split(QLatin1Char('\t'));
    if (m_kind == Callable) {
        bool called = false;
        switch (CCallFromList(doc()).CallTyped(id, editedCell(pieces, ColTable1), editedCell(pieces, ColTable2))) {
        case CCallFromList::Typed::Refused: return 1;
        case CCallFromList::Typed::Called:
            called = true;
            m_editedIDs = {id};
            m_editedTarget = Current;
            break;
        case CCallFromList::Typed::Unchanged: break;
        }
        const int accepted = CZorView::OnEndLabelEdit(list, row, itemData, text);
        if (called)
            PrintCalledPapers({id});
        return accepted;
    }
    QStringList sets;
    for (int c = ColSet1; c <= ColSet7; ++c)
        sets << editedCell(pieces, c);
    CCurrentListEdits edits(doc());
    const QString result = editedCell(pieces, ColResult);
    // The row as the user saw it, not what the file holds by now.
    ShownGame shown = ShownRow(id);
    const CCurrentListEdits::Edit done =
        m_kind == Current ? edits.EnterResult(id, result, sets, &shown) : edits.CorrectResult(id, result, sets, &shown);
    if (done == CCurrentListEdits::Edit::Refused) {
        if (shown.Known())
            m_shownRows.insert(id, shown);  // what the user has been told the file holds
        return 1;
    }
    if (done == CCurrentListEdits::Edit::Stored) {
        m_editedIDs = {id};
        m_editedTarget = Finished;
    }
    return CZorView::OnEndLabelEdit(list, row, itemData, text);
}

void CMatchesView::OnBeginDelete(CRepListCtrl* list)
{
    CZorView::OnBeginDelete(list);
    // The Delete key: the list's own deletion command, after the key's notification.
    if (m_kind == Current)
        QTimer::singleShot(0, this, [this] { OnTakeBack(); });
    else if (m_kind == Finished)
        QTimer::singleShot(0, this, [this] { OnDeleteResults(); });
}

void CMatchesView::OnCallGames()
{
    if (m_kind != Callable || !CommitEdit())
        return;
    const QList<long> called = CCallFromList(doc()).CallSelected(SelectedRecordIDs());
    afterMove(Current, called);
    PrintCalledPapers(called);
}

void CMatchesView::OnTakeBack()
{
    if (m_kind != Current || !CommitEdit())
        return;
    const QList<long> ids = SelectedRecordIDs();
    afterMove(Callable, CCurrentListEdits(doc()).TakeBack(ids, ShownRows(ids)));
}

void CMatchesView::OnChangeTable()
{
    const QList<long> ids = SelectedRecordIDs();
    if (m_kind != Current || ids.size() != 1 || !CommitEdit())
        return;
    bool print = false;
    const ShownGame shown = ShownRow(ids.first());  // the row as the user saw it
    if (CCurrentListEdits(doc()).ChangeTable(ids.first(), &print, &shown) && print)
        PrintCalledPapers({ids.first()}, true);
}

void CMatchesView::OnLockTables()
{
    if (m_kind != Current || !CommitEdit())
        return;
    lockSelectedTables();
}

void CMatchesView::OnSwapRounds()
{
    const QList<long> ids = SelectedRecordIDs();
    if (m_kind != Callable || ids.size() != 1 || !CommitEdit() || !doc())
        return;
    if (CRoundExchange(doc()).FromSelectedGame(ids.first()) == CRoundExchange::Outcome::Exchanged)
        refill();
}

void CMatchesView::OnDeleteResults()
{
    if (m_kind != Finished || !CommitEdit() || !doc())
        return;
    const QList<long> ids = SelectedRecordIDs();
    CResultDeletion deletion(doc(), nullptr, int(ids.size()));
    QList<long> deleted;
    {
        // The games are callable again: every list hears it once, the callable list with them selected.
        CUpdatesHeld held(doc());
        for (long id : ids) {
            const ShownGame shown = ShownRow(id);
            const int row = deletion.DeleteRow(id, &shown);
            if (row == CResultDeletion::Deleted)
                deleted << id;
            if (row == CResultDeletion::Stop)
                break;
        }
    }
    if (deleted.isEmpty())
        return;
    afterMove(Callable, deleted);
}

void CMatchesView::OnUndoRetirement()
{
    const QList<long> ids = SelectedRecordIDs();
    if (m_kind != Finished || ids.size() != 1 || !CommitEdit())
        return;
    // The side under the click; any other column does nothing.
    const int side = m_nClickedColumn == ColSide1 ? 1 : m_nClickedColumn == ColSide2 ? 2 : 0;
    if (side == 0)
        return;
    ::UndoRetirement(doc(), nullptr, ids.first(), side);
}

void CMatchesView::OnSaveResultList()
{
    if (m_kind != Finished || !CommitEdit() || !doc() || !OnCompetitionFilterChosen())
        return;
    QStringList names;
    for (const auto& c : m_filter.chosen)
        names << c.first.trimmed();
    CResultListFile(doc()).Save(Criteria(), names, m_columns.Section());
}
