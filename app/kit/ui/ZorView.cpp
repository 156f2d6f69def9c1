#include "kit/ui/ZorView.h"
#include "ResourceIds.h"

#include "kit/ListPageHeader.h"
#include "kit/ListRecordWriter.h"
#include "kit/ui/SortDlg.h"
#include "kit/ui/ViewShowDlg.h"
#include "kit/ui/ViewPrinterSetup.h"

#include "docview/CmdUI.h"
#include "foundation/vocab/UpdateHints.h"
#include "foundation/document/ZorDocument.h"
#include "foundation/sets/ZorSet.h"
#include "foundation/util/Registry.h"
#include "ole/OleDateTime.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "print/DC.h"
#include "ui/CommandIds.h"
#include "stringids/listview.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <QResizeEvent>
#include <QSet>

#include <algorithm>

using namespace listview;

namespace {
constexpr int kListLeft = 10;
constexpr int kListTop = 10;
}  // namespace

CZorView::CZorView(int formId, QWidget* parent) : CView(parent), m_listCtrl(this), m_nFormId(formId)
{
    m_sortInfo.form = formId;
    m_sortInfo.onlyShownColumns = true;
    m_listCtrl.SetListener(this);
    m_listCtrl.move(kListLeft, kListTop);
    m_listCtrl.viewport()->installEventFilter(this);
    connect(&m_listCtrl, &CListCtrl::itemChanged, this, [this](const NMLISTVIEW& info) { onItemChanged(info); });
    connect(&m_listCtrl, &CListCtrl::columnClick, this,
            [this](const NMLISTVIEW& info) { OnColumnClick(info.iSubItem); });
    mapCommands();
}

CZorView::~CZorView()
{
    // The list dies after this body; its viewport's last events must not reach a half-destroyed list.
    m_listCtrl.viewport()->removeEventFilter(this);
    if (m_bSized && m_columns.Columns() > 0) {
        SaveColumnWidths();
        m_columns.SaveLayout();
    }
}

void CZorView::mapCommands()
{
    MapCommand(ID_VIEW_ALL_COLUMNS, [this] { ChangeHiddenColumns(m_columns.HiddenForSet(m_columns.All())); });
    MapUpdate(ID_VIEW_ALL_COLUMNS, [this](CCmdUI* ui) { ui->SetCheck((m_columns.All() & m_columns.Hidden()) == 0); });
    MapCommand(ID_VIEW_IMPORTANT_COLUMNS,
               [this] { ChangeHiddenColumns(m_columns.HiddenForSet(m_columns.Important())); });
    MapUpdate(ID_VIEW_IMPORTANT_COLUMNS,
              [this](CCmdUI* ui) { ui->SetCheck(m_columns.Shown() == m_columns.Important()); });
    MapCommand(ID_VIEW_STANDARD_COLUMNS, [this] { ChangeHiddenColumns(m_columns.HiddenForSet(m_columns.Standard())); });
    MapUpdate(ID_VIEW_STANDARD_COLUMNS,
              [this](CCmdUI* ui) { ui->SetCheck(m_columns.Shown() == m_columns.Standard()); });
    MapCommand(ID_VIEW_COLUMN_CHOOSER, [this] { OnColumnChooser(); });
    MapCommand(ID_RECORD_ADD, [this] { OnRecordAdd(); });
    MapCommand(ID_EDIT_DUPLICATE, [this] { OnEditDuplicate(); });
    MapUpdate(ID_EDIT_DUPLICATE, [this](CCmdUI* ui) { ui->Enable(m_listCtrl.GetSelectedCount() == 1); });
    MapCommand(ID_EDIT_UNDO, [this] { OnEditUndo(); });
    MapUpdate(ID_EDIT_UNDO, [this](CCmdUI* ui) { ui->Enable(m_bCellModified); });
    for (unsigned id : {ID_EDIT_COPY, ID_EDIT_CUT, ID_EDIT_PASTE}) {
        MapCommand(id, [id] {
            QWidget* focus = QApplication::focusWidget();
            if (!focus)
                return;
            const char* slot = id == ID_EDIT_COPY ? "copy" : (id == ID_EDIT_CUT ? "cut" : "paste");
            QMetaObject::invokeMethod(focus, slot);
        });
        MapUpdate(id, [this](CCmdUI* ui) { ui->Enable(m_bLabelEditing); });
    }
    MapCommand(ID_EDIT_SELECT_ALL, [this] { OnEditSelectAll(); });
    MapUpdate(ID_EDIT_SELECT_ALL, [this](CCmdUI* ui) { ui->Enable(m_listCtrl.GetItemCount() > 0); });
    MapCommand(ID_RECORD_DELETE, [this] { OnRecordDelete(); });
    MapUpdate(ID_RECORD_DELETE, [this](CCmdUI* ui) { ui->Enable(hasRecords()); });
    MapCommand(ID_VIEW_REFRESH, [this] { OnViewRefresh(); });
    MapUpdate(ID_VIEW_REFRESH, [this](CCmdUI* ui) { ui->Enable(hasRecords()); });
    MapCommand(ID_VIEW_SORT, [this] { OnViewSort(); });
    MapCommandRange(ID_RECORD_FIRST, ID_RECORD_LAST, [this](unsigned id) { OnMove(id); });
    MapCommand(cmd::PrinterSetup, [this] { OnPrinterSetup(); });
    MapCommand(cmd::PrintDirect, [this] { m_bPrintDirect = true; });
}

bool CZorView::hasRecords() const
{
    for (int row = 0; row < m_listCtrl.GetItemCount(); ++row)
        if (m_listCtrl.GetItemData(row) != 0)
            return true;
    return false;
}

// --- Initial update, hints, activation, layout -------------------------------

void CZorView::OnInitialUpdate()
{
    const long n = CZorSet::GetComputerNumber();
    m_lFirstKeyID = m_lNextKeyID = n * CZorSet::kKeyBlockSize;
    m_lLastKeyID = m_lFirstKeyID + CZorSet::kKeyBlockSize - 1;
    if (m_pSet && !m_pSet->IsOpen())
        m_pSet->Open();
    CRegistry reg;
    m_bOptimizeWindowUpdates =
        reg.GetProfileInt(QStringLiteral("Settings"), QStringLiteral("OptimizeWindowUpdates"), 1);
    if (!m_bSized) {
        m_bSized = true;
        ResizeListCtrl(0, width(), height());
    }
    FillList();
}

void CZorView::OnUpdate(CViewBase*, long hint, CObject* hintObject)
{
    // Options changed for every kind of view: the update setting may have changed.
    if ((hint & hint::Options) && (hint & hint::RebuildColumns) == hint::RebuildColumns) {
        CRegistry reg;
        m_bOptimizeWindowUpdates =
            reg.GetProfileInt(QStringLiteral("Settings"), QStringLiteral("OptimizeWindowUpdates"), 1);
    }
    if (hint == hint::RebuildColumns) {
        // Back to the built-in order, widths and standard set.
        const unsigned hidden = m_columns.ResetToDefaults();
        ApplyColumnOrder();
        const QList<int> widths = GetDefaultColumnWidths();
        for (int c = 0; c < widths.size() && c < m_columns.Columns(); ++c)
            if (m_columns.IsShown(c))
                m_listCtrl.SetColumnWidth(m_columns.VisiblePos(c), widths[c]);
        ChangeHiddenColumns(hidden);
        return;
    }
    if (!m_bActive && hint != 0 && !isVisible()) {
        const bool first = m_lPendingHint == 0;
        m_lPendingHint |= hint;
        if (auto* object = dynamic_cast<CHintObject*>(hintObject)) {
            if (first)
                m_pendingHint = *object;
            else
                m_pendingHint.Join(*object);
        } else {
            // A change without named games: any row may have changed.
            m_pendingHint.games.clear();
            m_pendingHint.gamesNamed = false;
        }
        if (m_bOptimizeWindowUpdates)
            return;
    }
    m_lPendingHint = 0;
    m_pendingHint.Init();
    OnUpdateHint(hint, hintObject);
}

void CZorView::ApplyDeferredHints()
{
    if (m_lPendingHint == 0)
        return;
    const long hint = m_lPendingHint;
    CHintObject object = m_pendingHint;
    m_lPendingHint = 0;
    m_pendingHint.Init();
    OnUpdateHint(hint, object.GetObjectPtr());
}

void CZorView::OnActivateView(bool activate)
{
    m_bActive = activate;
    if (activate)
        ApplyDeferredHints();
}

void CZorView::OnUpdateHint(long hint, CObject*)
{
    if (hint != 0)
        RequestRefill();
}

void CZorView::RequestRefill()
{
    if (m_bLabelEditing)
        m_bRefillAfterEdit = true;
    else
        RefillList(true);
}

void CZorView::ResizeListCtrl(int, int cx, int cy)
{
    if (!m_bSized)
        return;
    m_listCtrl.resize(qMax(0, cx - 20), qMax(0, cy - 25));
}

void CZorView::resizeEvent(QResizeEvent* event)
{
    CView::resizeEvent(event);
    ResizeListCtrl(0, event->size().width(), event->size().height());
}

// --- Columns ----------------------------------------------------------------

void CZorView::FillList()
{
    closeEditForColumns();
    m_listCtrl.RemoveAllItems();
    while (m_listCtrl.GetColumnCount() > 0)
        m_listCtrl.DeleteColumn(0);
    CColumnModel::Definition definition;
    DefineColumns(definition);
    m_columns.Load(definition);
    OnColumnsLoaded();
    m_sortInfo.hidden = m_columns.Hidden();
    insertListColumns();
    m_nNavigation = 0;
    RefillList(true);
}

void CZorView::insertListColumns()
{
    int pos = 0;
    for (int c = 0; c < m_columns.Columns(); ++c) {
        if (!m_columns.IsShown(c))
            continue;
        const ListColumn def = ColumnDefinition(c);
        m_listCtrl.InsertColumn(pos, def.title, def.format, def.width);
        m_listCtrl.SetEditType(pos, def.edit);
        ++pos;
    }
    ApplyColumnOrder();
    LoadColumnWidths();
}

void CZorView::closeEditForColumns()
{
    // The editors belong to the columns that are about to go: the edit ends as cancelled,
    // so the view's editing state and the refills it held back end with it.
    if (m_listCtrl.IsEditing())
        m_listCtrl.DeleteEditCtrls(true);
}

void CZorView::ChangeHiddenColumns(unsigned hidden)
{
    SaveColumnWidths();
    closeEditForColumns();
    QList<long> selected;
    long focused = 0;
    rememberSelection(selected, focused);
    m_listCtrl.RemoveAllItems();
    while (m_listCtrl.GetColumnCount() > 0)
        m_listCtrl.DeleteColumn(0);
    m_columns.SetHidden(hidden);
    m_sortInfo.hidden = m_columns.Hidden();
    insertListColumns();
    RefillList(true);
    restoreSelection(selected, focused);
}

void CZorView::ApplyColumnOrder()
{
    const QList<int> order = m_columns.ListColumnOrder();
    if (!order.isEmpty() && order.size() == m_listCtrl.GetColumnCount())
        m_listCtrl.SetColumnOrderArray(order);
}

void CZorView::LoadColumnWidths()
{
    for (int c = 0; c < m_columns.Columns(); ++c) {
        if (!m_columns.IsShown(c))
            continue;
        if (const int width = m_columns.StoredWidth(c))
            m_listCtrl.SetColumnWidth(m_columns.VisiblePos(c), width);
    }
}

void CZorView::SaveColumnWidths()
{
    for (int c = 0; c < m_columns.Columns(); ++c) {
        const int pos = m_columns.VisiblePos(c);
        if (m_columns.IsShown(c) && pos < m_listCtrl.GetColumnCount())
            m_columns.StoreWidth(c, m_listCtrl.GetColumnWidth(pos));
    }
}

QList<int> CZorView::GetDefaultColumnWidths() const
{
    QList<int> widths;
    for (int c = 0; c < m_columns.Columns(); ++c)
        widths << ColumnDefinition(c).width;
    return widths;
}

void CZorView::FillColumnList(QList<CColumnChooser::Column>& columns, QList<ColMask>& links)
{
    columns.clear();
    for (int c : m_columns.Order())
        columns << CColumnChooser::Column{ColumnDefinition(c).title, c};
    links = ColumnLinks();
}

void CZorView::FillDefaultColumnList(QList<CColumnChooser::Column>& columns, QList<ColMask>& links)
{
    columns.clear();
    for (int c : m_columns.DefaultOrder())
        columns << CColumnChooser::Column{ColumnDefinition(c).title, c};
    links = ColumnLinks();
}

void CZorView::OnColumnChooser()
{
    CViewShowDlg dlg(this, SW_SHOW_SETS);
    dlg.m_pView = this;
    FillColumnList(dlg.m_columns, dlg.m_links);
    dlg.m_dwHidden = m_columns.Hidden();
    dlg.m_dwFixed = m_columns.Fixed();
    dlg.m_dwLocked = m_columns.Locked();
    dlg.m_dwStandard = m_columns.Standard();
    dlg.m_dwImportant = m_columns.Important();
    dlg.m_dwAll = m_columns.All();
    dlg.m_strSection = m_columns.Section();
    dlg.m_dwDefaultStandard = m_columns.DefaultStandard();
    dlg.m_dwDefaultImportant = m_columns.DefaultImportant();
    dlg.m_bMovable = true;
    if (dlg.DoModal() != IDOK)
        return;
    ApplyChooserResult(dlg.Order(), dlg.m_dwHidden, dlg.SetChoice());
}

void CZorView::ApplyChooserResult(const QList<int>& order, unsigned hidden, CColumnModel::SetChoice choice)
{
    m_columns.SetOrder(order);
    ChangeHiddenColumns(hidden);
    m_columns.ApplySetChoice(choice);
}

void CZorView::SetColumnMenu(QMenu* menu)
{
    m_columnMenu = menu;
}

QMenu* CZorView::ColumnPopupAt(const QPoint& point)
{
    int listColumn = -1;
    const int row = m_listCtrl.SubItemHitTest(point, &listColumn);
    if (row < 0 || !m_columnMenu)
        return nullptr;
    const int column = GetColumnFromVisiblePos(listColumn);
    const QList<QAction*> popups = m_columnMenu->actions();
    if (column < 0 || column >= popups.size() || !popups[column]->menu())
        return nullptr;
    PrepareColumnMenu(column);
    return popups[column]->menu();
}

void CZorView::PrepareColumnMenu(int column)
{
    QMenu* popup = m_columnMenu ? m_columnMenu->actions().value(column)->menu() : nullptr;
    if (!popup)
        return;
    const bool any = m_listCtrl.GetSelectedCount() > 0;
    const QList<QAction*> items = popup->actions();
    for (QAction* item : items)
        item->setEnabled(any);
    const QString hide = zor::LoadString(IDS_COLUMN_HIDE).toLower();
    if (!items.isEmpty() && QString(items.first()->text()).remove(QLatin1Char('&')).toLower().contains(hide))
        items.first()->setEnabled(true);
}

void CZorView::onListContextMenu(const QPoint& point)
{
    if (QMenu* popup = ColumnPopupAt(point))
        popup->exec(m_listCtrl.viewport()->mapToGlobal(point));
}

bool CZorView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_listCtrl.viewport() && event->type() == QEvent::ContextMenu) {
        onListContextMenu(static_cast<QContextMenuEvent*>(event)->pos());
        return true;
    }
    return CView::eventFilter(watched, event);
}

// --- Sorting ------------------------------------------------------------------

QString CZorView::CellText(quintptr item, int listColumn) const
{
    const int row = m_sortRows.value(item, -1);
    return row < 0 ? QString() : m_listCtrl.GetItemText(row, listColumn);
}

long CZorView::Param(quintptr, int) const
{
    return 0;
}

void CZorView::SortList()
{
    if (m_sortInfo.entries.isEmpty())
        return;
    m_sortRows.clear();
    for (int row = 0; row < m_listCtrl.GetItemCount(); ++row)
        m_sortRows.insert(m_listCtrl.GetItemData(row), row);
    m_listCtrl.SortItems([this](quintptr a, quintptr b) { return CompareItems(a, b); });
    m_sortRows.clear();
}

void CZorView::LoadSortSequence(int column)
{
    m_sortInfo.Load(m_columns.Section(), column, [this](int c) { InitSortSequence(c); });
}

void CZorView::OnViewSort()
{
    if (!CommitEdit())
        return;
    if (m_sortInfo.entries.isEmpty())
        LoadSortSequence(0);
    CSortDlg dlg(this);
    dlg.m_pSortInfo = &m_sortInfo;
    for (int c = 0; c < m_columns.Columns(); ++c)
        dlg.m_titles << ColumnDefinition(c).title;
    for (int listColumn : m_listCtrl.GetColumnOrderArray())
        if (const int column = m_sortInfo.GetColumnOfVisible(listColumn); column >= 0)
            dlg.m_headerOrder << column;
    // "Standard": the view's own default sequence for the column; the view's
    // state stays as it was (the record handed in may be the view's own).
    dlg.m_defaultOrder = [this](SortInfo& info, int column) {
        const SortInfo own = m_sortInfo;
        InitSortSequence(column);
        const SortInfo wanted = m_sortInfo;
        m_sortInfo = own;
        info.direction = wanted.direction;
        info.entries = wanted.entries;
    };
    if (dlg.DoModal() != IDOK)
        return;
    if (dlg.m_bSaveOrder)
        SaveSortSequence();
    SortList();
}

void CZorView::OnColumnClick(int listColumn)
{
    if (m_bLabelEditing)
        return;
    const int column = m_sortInfo.GetColumnOfVisible(listColumn);
    if (column == m_sortInfo.FirstColumn())
        m_sortInfo.direction = -m_sortInfo.direction;
    else
        LoadSortSequence(column);
    SortList();
    const int row = m_listCtrl.GetNextItem(-1, LVNI_SELECTED);
    if (row >= 0) {
        NMLISTVIEW info;
        info.iItem = row;
        info.uNewState = LVIS_SELECTED;
        info.uChanged = LVIF_STATE;
        onItemChanged(info);
    }
}

// --- Rows -----------------------------------------------------------------------

long CZorView::TrackNextKeyID()
{
    const long id = m_pSet->m_ID;
    if (id >= m_lNextKeyID && id < m_lLastKeyID)
        m_lNextKeyID = id + 1;
    return id;
}

int CZorView::InsertRecordItem(int row, bool)
{
    return row;
}

void CZorView::InsertAppendRow(int row)
{
    const int inserted = m_listCtrl.InsertItem(row, QString());
    m_listCtrl.SetItemData(inserted, 0);
}

QList<long> CZorView::SelectedRecordIDs() const
{
    QList<long> ids;
    for (int row = m_listCtrl.GetNextItem(-1, LVNI_SELECTED); row >= 0;
         row = m_listCtrl.GetNextItem(row, LVNI_SELECTED))
        if (const long id = long(m_listCtrl.GetItemData(row)))
            ids << id;
    return ids;
}

void CZorView::rememberSelection(QList<long>& selected, long& focused) const
{
    selected.clear();
    for (int row = m_listCtrl.GetNextItem(-1, LVNI_SELECTED); row >= 0;
         row = m_listCtrl.GetNextItem(row, LVNI_SELECTED))
        selected << long(m_listCtrl.GetItemData(row));
    const int focus = m_listCtrl.GetNextItem(-1, LVNI_FOCUSED);
    focused = focus >= 0 ? long(m_listCtrl.GetItemData(focus)) : -1;
}

void CZorView::restoreSelection(const QList<long>& selected, long focused)
{
    if (selected.isEmpty() && focused < 0)
        return;
    m_listCtrl.SetItemState(-1, 0, LVIS_SELECTED);
    bool first = true;
    for (int row = 0; row < m_listCtrl.GetItemCount(); ++row) {
        const long id = long(m_listCtrl.GetItemData(row));
        if (id != 0 && selected.contains(id)) {
            m_listCtrl.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
            if (first && id == selected.first())
                m_listCtrl.EnsureVisible(row, false);
            first = first && id != selected.first();
        }
        if (focused > 0 && id == focused) {
            m_listCtrl.SetItemState(row, LVIS_FOCUSED, LVIS_FOCUSED);
            m_listCtrl.EnsureVisible(row, false);
        }
    }
}

void CZorView::RefillList(bool requery)
{
    if (!m_pSet)
        return;
    QList<long> selected;
    long focused = -1;
    rememberSelection(selected, focused);
    m_listCtrl.setUpdatesEnabled(false);
    if (!m_pSet->IsOpen())
        m_pSet->Open();
    if (requery) {
        m_pSet->Requery();
        QList<quintptr> order;
        syncRows(m_sortInfo.entries.isEmpty() ? &order : nullptr);
        // Unsorted lists show the set's order: the rows kept are moved there, not made anew.
        if (m_sortInfo.entries.isEmpty())
            orderRowsAs(order);
    } else {
        int row = 0;
        // An empty set has no first record to move to.
        if (!(m_pSet->IsBOF() && m_pSet->IsEOF()))
            m_pSet->MoveFirst();
        for (; !m_pSet->IsEOF() && row < m_listCtrl.GetItemCount(); m_pSet->MoveNext()) {
            const int used = InsertRecordItem(row, false);
            if (used == row)
                m_listCtrl.SetItemData(row, quintptr(m_pSet->m_ID));
            row = used + 1;
        }
    }
    if (!m_pSet->IsBOF() || !m_pSet->IsEOF())
        if (m_pSet->GetRecordCount() > 0)
            m_pSet->MoveFirst();
    SortList();
    restoreSelection(selected, focused);
    m_listCtrl.setUpdatesEnabled(true);
}

void CZorView::syncRows(QList<quintptr>* order)
{
    // Rows of records still there are rewritten in place (a cell that keeps
    // its text costs nothing), new records are added, rows of records gone are
    // removed: a refresh after one changed record touches one row.
    QHash<long, int> rowOf;
    rowOf.reserve(m_listCtrl.GetItemCount());
    for (int row = 0; row < m_listCtrl.GetItemCount(); ++row)
        if (const long id = long(m_listCtrl.GetItemData(row)))
            rowOf.insert(id, row);
    QList<bool> seen(m_listCtrl.GetItemCount(), false);
    int end = m_listCtrl.GetItemCount();
    if (order)
        order->reserve(end + 1);
    for (; !m_pSet->IsEOF(); m_pSet->MoveNext()) {
        const int row = rowOf.value(m_pSet->m_ID, -1);
        if (row >= 0) {
            // A record the view now leaves out loses its row.
            if (InsertRecordItem(row, false) == row) {
                seen[row] = true;
                if (order)
                    *order << m_listCtrl.GetItemData(row);
            }
            TrackNextKeyID();
            continue;
        }
        const int used = InsertRecordItem(end, true);
        if (used == end) {
            if (order)
                *order << m_listCtrl.GetItemData(end);
            TrackNextKeyID();
            ++end;
        }
    }
    // New rows went to the end; the rows before them are the old ones.
    for (int row = int(seen.size()) - 1; row >= 0; --row)
        if (!seen[row])
            m_listCtrl.DeleteItem(row);
    if (m_listCtrl.IsEditStyle())
        InsertAppendRow(m_listCtrl.GetItemCount());
}

void CZorView::orderRowsAs(const QList<quintptr>& order)
{
    // Rows without a record (the append row) stay after the records.
    int row = 0;
    for (; row < m_listCtrl.GetItemCount() && row < order.size(); ++row)
        if (m_listCtrl.GetItemData(row) != order.at(row))
            break;
    if (row == order.size())
        return;
    QHash<quintptr, int> rank;
    rank.reserve(order.size());
    for (int i = 0; i < order.size(); ++i)
        rank.insert(order.at(i), i);
    const int last = int(order.size());
    m_listCtrl.SortItems([&rank, last](quintptr a, quintptr b) { return rank.value(a, last) - rank.value(b, last); });
}

void CZorView::PlaceRows(const QList<quintptr>& items, const std::function<int(quintptr, quintptr)>& compare)
{
    if (items.isEmpty())
        return;
    const QSet<quintptr> moving(items.begin(), items.end());
    // Rows without a record (the append row) stay after the records.
    int records = m_listCtrl.GetItemCount();
    while (records > 0 && m_listCtrl.GetItemData(records - 1) == 0)
        --records;
    auto mapRows = [this] {
        m_sortRows.clear();
        m_sortRows.reserve(m_listCtrl.GetItemCount());
        for (int row = 0; row < m_listCtrl.GetItemCount(); ++row)
            m_sortRows.insert(m_listCtrl.GetItemData(row), row);
    };
    mapRows();
    // A row framed in order by rows that do not move stays where it is.
    QList<int> astray;
    for (quintptr item : items) {
        const int row = m_sortRows.value(item, -1);
        if (row < 0 || row >= records)
            continue;
        const quintptr before = row > 0 ? m_listCtrl.GetItemData(row - 1) : 0;
        const quintptr after = row + 1 < records ? m_listCtrl.GetItemData(row + 1) : 0;
        const bool inOrder = (row == 0 || (!moving.contains(before) && compare(before, item) <= 0)) &&
                             (row + 1 >= records || (!moving.contains(after) && compare(item, after) <= 0));
        if (!inOrder)
            astray << row;
    }
    if (astray.isEmpty()) {
        m_sortRows.clear();
        return;
    }
    // The rows out of order go after the others for the search (their cells
    // stay readable there), then each is made again at its place: a few rows
    // moved instead of a reordering of the whole list.
    struct Taken
    {
        quintptr item;
        QStringList texts;
        bool checked;
        unsigned state;
    };
    const int columns = m_listCtrl.GetColumnCount();
    auto take = [&](int row) {
        Taken t{m_listCtrl.GetItemData(row),
                {},
                m_listCtrl.GetCheck(row),
                m_listCtrl.GetItemState(row, LVIS_SELECTED | LVIS_FOCUSED)};
        for (int c = 0; c < columns; ++c)
            t.texts << m_listCtrl.GetItemText(row, c);
        return t;
    };
    auto put = [&](int row, const Taken& t) {
        row = m_listCtrl.InsertItem(row, t.texts.value(0));
        m_listCtrl.SetItemData(row, t.item);
        for (int c = 1; c < columns; ++c)
            m_listCtrl.SetItemText(row, c, t.texts.at(c));
        if (t.checked)
            m_listCtrl.SetCheck(row, true);
        if (t.state)
            m_listCtrl.SetItemState(row, t.state, LVIS_SELECTED | LVIS_FOCUSED);
    };
    std::sort(astray.begin(), astray.end(), std::greater<int>());
    QList<Taken> taken;
    for (int row : astray) {
        taken << take(row);
        m_listCtrl.DeleteItem(row);
    }
    records -= int(astray.size());
    for (int i = 0; i < taken.size(); ++i)
        put(records + i, taken.at(i));
    mapRows();
    // Each one's place among the rows in order: after the rows it equals, as a stable sort leaves a row added last.
    QList<QPair<int, int>> places;  // (place, index in taken)
    for (int i = 0; i < taken.size(); ++i) {
        int low = 0, high = records;
        while (low < high) {
            const int mid = (low + high) / 2;
            if (compare(taken.at(i).item, m_listCtrl.GetItemData(mid)) < 0)
                high = mid;
            else
                low = mid + 1;
        }
        places << qMakePair(low, i);
    }
    std::stable_sort(places.begin(), places.end(), [&](const QPair<int, int>& a, const QPair<int, int>& b) {
        if (a.first != b.first)
            return a.first < b.first;
        return compare(taken.at(a.second).item, taken.at(b.second).item) < 0;
    });
    m_sortRows.clear();
    for (int i = int(taken.size()) - 1; i >= 0; --i)
        m_listCtrl.DeleteItem(records + i);
    // From the last place down, so that the places before stay where they were found.
    for (int i = int(places.size()) - 1; i >= 0; --i)
        put(places.at(i).first, taken.at(places.at(i).second));
}

void CZorView::OnViewRefresh()
{
    if (!CommitEdit())
        return;
    RefillList(true);
}

bool CZorView::CommitEdit()
{
    if (!m_listCtrl.IsEditing())
        return true;
    return m_listCtrl.UpdateItem();
}

void CZorView::OnRecordAdd()
{
    if (!CommitEdit())
        return;
    const int last = m_listCtrl.GetItemCount() - 1;
    if (last < 0)
        return;
    m_listCtrl.SetItemState(-1, 0, LVIS_SELECTED);
    m_listCtrl.SetItemState(last, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_listCtrl.EnsureVisible(last, false);
    m_listCtrl.CreateEditCtrls(last);
}

void CZorView::OnEditDuplicate()
{
    if (!CommitEdit())
        return;
    const int row = m_listCtrl.GetNextItem(-1, LVNI_SELECTED);
    if (row < 0)
        return;
    m_lDuplicateID = long(m_listCtrl.GetItemData(row));
    CListRecordWriter writer(m_pSet);
    if (m_lDuplicateID <= 0 || !writer.Find(m_lDuplicateID))
        return;
    m_listCtrl.SetItemState(row, 0, LVIS_SELECTED);
    m_listCtrl.InsertItem(row, QString());
    m_listCtrl.SetItemData(row, 0);
    m_bDuplicating = true;
    InsertRecordItem(row, false);
    m_listCtrl.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_listCtrl.CreateEditCtrls(row);
}

void CZorView::OnEditUndo()
{
    QWidget* focus = QApplication::focusWidget();
    CCtrlElem* editor = focus ? m_listCtrl.EditorOf(focus) : nullptr;
    if (!editor || m_listCtrl.GetNextItem(-1, LVNI_SELECTED) < 0)
        return;
    const unsigned id = editor->GetId();
    if (id >= kCellEditorBaseId && id < kCellEditorBaseId + 100)
        m_listCtrl.OnUndo(id);
}

void CZorView::OnEditSelectAll()
{
    for (int row = 0; row < m_listCtrl.GetItemCount(); ++row)
        m_listCtrl.SetItemState(row, m_listCtrl.GetItemData(row) > 0 ? LVIS_SELECTED : 0, LVIS_SELECTED);
}

void CZorView::SetColumnEditType(unsigned type, int firstColumn, int lastColumn)
{
    if (lastColumn == -1)
        lastColumn = firstColumn;
    lastColumn = qMin(lastColumn, m_columns.Columns() - 1);
    if (lastColumn < firstColumn)
        return;
    int pos = m_columns.VisiblePos(firstColumn);
    for (int c = firstColumn; c <= lastColumn; ++c)
        if (m_columns.IsShown(c))
            m_listCtrl.SetEditType(pos++, type);
}

// --- The edit cycle -----------------------------------------------------------------

bool CZorView::StoreEditedText(const QString& text, QString& result)
{
    result = text;
    return true;
}

void CZorView::WriteItemToRecord(int)
{}

void CZorView::AfterRecordWritten(long, bool)
{}

void CZorView::OnRecordUpdated(long)
{}

void CZorView::NotifyDataChanged()
{}

void CZorView::OnBeginLabelEdit(CRepListCtrl*, int, quintptr, QString&, bool&)
{
    m_bLabelEditing = true;
}

void CZorView::OnCellChanged(CRepListCtrl*, unsigned editorId)
{
    m_bCellModified = true;
    m_dwChangedColumns |= ColumnBit(GetColumnFromVisiblePos(int(editorId) - int(kCellEditorBaseId)));
}

int CZorView::OnEndLabelEdit(CRepListCtrl*, int, quintptr, QString& text)
{
    QString result;
    if (!StoreEditedText(text, result))
        return 1;
    text = result;
    m_bCellModified = false;
    m_bLabelEditing = false;
    return 0;
}

void CZorView::afterRecordGone()
{
    AfxMessageBox(IDS_LISTVIEW_RECORD_GONE, MB_OK | MB_ICONINFORMATION);
    RefillList(true);
}

void CZorView::OnSetDispInfo(CRepListCtrl*, int row, quintptr itemData, const QString&)
{
    CListRecordWriter writer(m_pSet);
    const long id = long(itemData);
    if (id != 0) {
        switch (writer.StoreExisting(
            id, [&] { WriteItemToRecord(row); }, [&] { AfterRecordWritten(id, false); })) {
        case CListRecordWriter::Result::Stored:
            if (id > 0)
                OnRecordUpdated(id);
            NotifyDataChanged();
            break;
        case CListRecordWriter::Result::Missing: afterRecordGone(); break;
        case CListRecordWriter::Result::Failed: RefillList(true); break;
        }
        m_dwChangedColumns = 0;
        return;
    }
    if (m_listCtrl.GetItemText(row, 0).isEmpty())
        return;
    long newId = 0;
    const CListRecordWriter::Result result = writer.StoreNew(
        newId, [&] { WriteItemToRecord(row); }, [&] { AfterRecordWritten(newId, true); });
    if (result != CListRecordWriter::Result::Stored) {
        m_bDuplicating = false;
        RefillList(true);
        return;
    }
    m_lNextKeyID = newId + 1;
    m_listCtrl.SetItemData(row, quintptr(newId));
    if (!m_bDuplicating)
        InsertAppendRow(m_listCtrl.GetItemCount());
    m_nNavigation = (m_nNavigation | nav::NextPossible) & ~nav::LastPossible;
    m_bDuplicating = false;
    NotifyDataChanged();
    m_dwChangedColumns = 0;
}

void CZorView::OnCancelLabelEdit(CRepListCtrl*, int row, quintptr)
{
    m_dwChangedColumns = 0;
    m_bCellModified = false;
    m_bLabelEditing = false;
    if (m_bRefillAfterEdit) {
        m_bRefillAfterEdit = false;
        m_bDuplicating = false;
        RefillList(true);
    } else if (m_bDuplicating) {
        m_bDuplicating = false;
        m_listCtrl.DeleteItem(row);
        if (row < m_listCtrl.GetItemCount())
            m_listCtrl.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
}

// --- Deleting -----------------------------------------------------------------------

int CZorView::QueryDeleteRecord(int, long)
{
    return DeleteRow;
}

void CZorView::DeleteRecordData(long)
{
    m_pSet->Delete();
}

void CZorView::OnRecordDelete()
{
    if (m_listCtrl.IsEditing())
        m_listCtrl.DeleteEditCtrls(true);
    QList<int> rows;
    for (int row = m_listCtrl.GetNextItem(-1, LVNI_SELECTED); row >= 0;
         row = m_listCtrl.GetNextItem(row, LVNI_SELECTED))
        if (m_listCtrl.GetItemData(row) != 0)
            rows << row;
    if (rows.isEmpty())
        return;
    m_deleteQuestion.Begin(int(rows.size()));
    QList<long> ids;
    for (int row : rows) {
        const long id = long(m_listCtrl.GetItemData(row));
        const int answer = QueryDeleteRecord(row, id);
        if (answer == StopRun)
            break;
        if (answer == DeleteRow)
            ids << id;
    }
    if (ids.isEmpty())
        return;
    QList<long> deleted;
    CListRecordWriter writer(m_pSet);
    if (writer.DeleteRecords(
            ids, [this](long id) { DeleteRecordData(id); }, deleted) == CListRecordWriter::Result::Failed) {
        RefillList(true);
        return;
    }
    // Rows of records another instance deleted meanwhile go as well: the file no longer has them.
    int lastRemoved = -1;
    for (int row = m_listCtrl.GetItemCount() - 1; row >= 0; --row) {
        if (!ids.contains(long(m_listCtrl.GetItemData(row))))
            continue;
        m_listCtrl.SetItemState(row, 0, LVIS_SELECTED);
        m_listCtrl.DeleteItem(row);
        lastRemoved = lastRemoved < 0 ? row : qMin(lastRemoved, row);
    }
    if (m_listCtrl.GetSelectedCount() == 0 && m_listCtrl.GetItemCount() > 0) {
        int row = qMin(lastRemoved, m_listCtrl.GetItemCount() - 1);
        m_listCtrl.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        m_listCtrl.EnsureVisible(row, false);
    }
    if (m_pSet->IsOpen())
        m_pSet->Requery();
    NotifyDataChanged();
}

void CZorView::OnBeginDelete(CRepListCtrl*)
{
    m_deleteQuestion.Begin(int(m_listCtrl.GetSelectedCount()));
    m_keyDeleted.clear();
}

int CZorView::OnQueryDelete(CRepListCtrl*, int row, long id)
{
    if (id == 0)
        return 1;
    const int r = QueryDeleteRecord(row, id);
    return r == StopRun ? 2 : (r == KeepRow ? 1 : 0);
}

void CZorView::OnItemDeleted(CRepListCtrl*, int row, long id)
{
    if (id > 0) {
        m_keyDeleted << id;
        return;
    }
    if (row != -1 || m_keyDeleted.isEmpty())
        return;
    const QList<long> ids = m_keyDeleted;
    m_keyDeleted.clear();
    QList<long> deleted;
    CListRecordWriter writer(m_pSet);
    if (writer.DeleteRecords(
            ids, [this](long rid) { DeleteRecordData(rid); }, deleted) == CListRecordWriter::Result::Failed) {
        RefillList(true);
        return;
    }
    if (m_pSet->IsOpen())
        m_pSet->Requery();
    NotifyDataChanged();
}

// --- Navigation ------------------------------------------------------------------------

bool CZorView::OnMove(unsigned command)
{
    if (!CommitEdit())
        return false;
    const int row = m_listCtrl.GetNextItem(-1, LVNI_SELECTED);
    if (row < 0)
        return false;
    const unsigned state = m_listCtrl.GetItemState(row, LVIS_SELECTED | LVIS_FOCUSED);
    m_listCtrl.SetItemState(row, 0, LVIS_SELECTED | LVIS_FOCUSED);
    const int count = m_listCtrl.GetItemCount();
    int next = row;
    switch (command) {
    case ID_RECORD_FIRST: next = 0; break;
    case ID_RECORD_LAST: next = qMax(0, count - (m_listCtrl.IsEditStyle() ? 2 : 1)); break;
    case ID_RECORD_NEXT: next = row + 1 < count ? row + 1 : row; break;
    case ID_RECORD_PREV: next = row > 0 ? row - 1 : row; break;
    default: break;
    }
    m_listCtrl.SetItemState(next, state | LVIS_SELECTED, LVIS_SELECTED | LVIS_FOCUSED);
    m_listCtrl.EnsureVisible(next, false);
    return true;
}

void CZorView::onItemChanged(const NMLISTVIEW& info)
{
    if (m_listCtrl.GetSelectedCount() > 1) {
        m_nNavigation = 0;
        return;
    }
    if (!(info.uNewState & LVIS_SELECTED) || (info.uOldState & LVIS_SELECTED) || info.iItem < 0)
        return;
    const int row = info.iItem, count = m_listCtrl.GetItemCount();
    unsigned status = row != 0 ? nav::BackwardPossible : 0;
    if (row == count - 1)
        ;
    else if (row == count - 2)
        status |= nav::NextPossible;
    else
        status |= nav::NextPossible | nav::LastPossible;
    m_nNavigation = status;
}

// --- Printing -------------------------------------------------------------------------

void CZorView::CalcPrintLayout(CDC* dc, short orientation, short paperLength, short paperWidth)
{
    const int mode = dc->SetMapMode(MM_LOMETRIC);
    const QSize area = dc->DPtoLP(QSize(dc->GetDeviceCaps(HORZRES), dc->GetDeviceCaps(VERTRES)));
    dc->SetMapMode(mode);
    m_page = listprint::CalcPrintLayout({area.width(), area.height()}, orientation, paperLength, paperWidth);
}

int CZorView::PrintPageHeader(zor::canvas::ICanvas& canvas)
{
    const QString date = COleDateTime::GetCurrentTime().Format(QStringLiteral("%d.%m.%Y  %H:%M"));
    auto* document = dynamic_cast<CZorDocument*>(GetDocument());
    const QString name = document ? document->ConstructTourneyName() : QString();
    m_nHeaderNameHeight = listprint::HeaderNameHeight(canvas, name, date, m_page.printable.cx);
    return m_nHeaderNameHeight;
}

void CZorView::OnPrinterSetup()
{
    zor::kit::RunViewPrinterSetup(GetDocument(), this, m_printFunctions);
}

void CZorView::StoreLayout()
{
    CommitEdit();
    SaveColumnWidths();
    m_columns.SaveLayout();
}
