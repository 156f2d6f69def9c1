/*
 * Keeps a report list in step with its column model and sorts its rows. Two numberings meet here:
 * the model's column index, which is fixed, and the position among the shown columns, which shifts
 * when a column before it is hidden. The column commands, the chooser and the reset all end in
 * ChangeHiddenColumns, which tears the list down and builds it again from the model.
 * InsertListColumns relies on a model that LoadColumnModel has filled. m_sortInfo carries its own
 * copy of the hidden mask and has to follow the model's.
 */
#include "kit/ui/ColumnListView.h"
#include "kit/ui/ViewActivation.h"
#include "ResourceIds.h"

#include "kit/ui/ListSelection.h"
#include "kit/ui/SortDlg.h"
#include "kit/ui/ViewShowDlg.h"

#include "docview/CmdUI.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "stringids/listview.h"

#include <QContextMenuEvent>
#include <QMenu>

namespace {
constexpr int kColumnListLeft = 10;
constexpr int kColumnListTop = 10;
}  // namespace

// m_rowOrder is constructed from m_listCtrl, so the list has to stay declared before it in the
// class.
CColumnListView::CColumnListView(int formId, QWidget* parent) : CView(parent), m_listCtrl(this), m_rowOrder(m_listCtrl)
{
    m_sortInfo.form = formId;
    m_sortInfo.onlyShownColumns = true;
    m_listCtrl.move(kColumnListLeft, kColumnListTop);
    m_listCtrl.viewport()->installEventFilter(this);
    mapColumnCommands();
}

CColumnListView::~CColumnListView()
{
    // The list dies after this body; its viewport's last events must not reach a half-destroyed list.
    m_listCtrl.viewport()->removeEventFilter(this);
}

void CColumnListView::mapColumnCommands()
{
    MapCommand(ID_VIEW_ALL_COLUMNS, [this] { ChangeHiddenColumns(m_columns.HiddenForSet(m_columns.All())); });
    // Only hidden bits that belong to All count here, while the other two sets are checked only
    // when they equal the shown columns exactly.
    MapUpdate(ID_VIEW_ALL_COLUMNS, [this](CCmdUI* ui) { ui->SetCheck((m_columns.All() & m_columns.Hidden()) == 0); });
    MapCommand(ID_VIEW_IMPORTANT_COLUMNS,
               [this] { ChangeHiddenColumns(m_columns.HiddenForSet(m_columns.Important())); });
    MapUpdate(ID_VIEW_IMPORTANT_COLUMNS,
              [this](CCmdUI* ui) { ui->SetCheck(m_columns.Shown() == m_columns.Important()); });
    MapCommand(ID_VIEW_STANDARD_COLUMNS, [this] { ChangeHiddenColumns(m_columns.HiddenForSet(m_columns.Standard())); });
    MapUpdate(ID_VIEW_STANDARD_COLUMNS,
              [this](CCmdUI* ui) { ui->SetCheck(m_columns.Shown() == m_columns.Standard()); });
    MapCommand(ID_VIEW_COLUMN_CHOOSER, [this] { OnColumnChooser(); });
}

bool CColumnListView::CommitEdit()
{
    if (!m_listCtrl.IsEditing())
        return true;
    return m_listCtrl.UpdateItem();
}

// --- Columns ----------------------------------------------------------------

void CColumnListView::closeEditForColumns()
{
    // The editors belong to the columns that are about to go: the edit ends as cancelled,
    // so the view's editing state and the refills it held back end with it.
    if (m_listCtrl.IsEditing())
        m_listCtrl.DeleteEditCtrls(true);
}

void CColumnListView::clearList()
{
    m_listCtrl.RemoveAllItems();
    // Index 0 each time, because the remaining columns move up after a deletion.
    while (m_listCtrl.GetColumnCount() > 0)
        m_listCtrl.DeleteColumn(0);
}

void CColumnListView::RemoveListColumns()
{
    closeEditForColumns();
    clearList();
}

void CColumnListView::LoadColumnModel()
{
    CColumnModel::Definition definition;
    DefineColumns(definition);
    m_columns.Load(definition);
    OnColumnsLoaded();
    // Copied only after OnColumnsLoaded, where a view may have hidden further columns.
    m_sortInfo.hidden = m_columns.Hidden();
}

void CColumnListView::InsertListColumns()
{
    // Counts only the shown columns: of columns 0 to 3 with column 1 hidden, columns 0, 2 and 3 go
    // in at positions 0, 1 and 2.
    int pos = 0;
    for (int c = 0; c < m_columns.Columns(); ++c) {
        if (!m_columns.IsShown(c))
            continue;
        const ListColumn def = ColumnDefinition(c);
        m_listCtrl.InsertColumn(pos, def.title, def.format, def.width);
        m_listCtrl.SetEditType(pos, def.edit);
        ++pos;
    }
    // Order and widths come after the loop because both address list columns that must already
    // exist.
    ApplyColumnOrder();
    LoadColumnWidths();
}

void CColumnListView::ChangeHiddenColumns(unsigned hidden)
{
    // Widths are read by the positions of the old layout, so this has to happen before the columns
    // go and the mask changes.
    SaveColumnWidths();
    closeEditForColumns();
    // Taken while the old rows still exist, and restored only after RefillList has made the new
    // ones.
    const zor::kit::KeptSelection kept = zor::kit::KeptSelection::Of(m_listCtrl);
    clearList();
    m_columns.SetHidden(hidden);
    m_sortInfo.hidden = m_columns.Hidden();
    InsertListColumns();
    RefillList(true);
    kept.RestoreTo(m_listCtrl);
}

void CColumnListView::ResetColumns()
{
    const unsigned hidden = m_columns.ResetToDefaults();
    ApplyColumnOrder();
    const QList<int> widths = GetDefaultColumnWidths();
    // The default widths are put on the columns still in the list because ChangeHiddenColumns
    // starts by storing the widths it finds there; otherwise the user's old widths would be stored
    // again. A view may give fewer widths than it has columns.
    for (int c = 0; c < widths.size() && c < m_columns.Columns(); ++c)
        if (m_columns.IsShown(c))
            m_listCtrl.SetColumnWidth(m_columns.VisiblePos(c), widths[c]);
    ChangeHiddenColumns(hidden);
}

void CColumnListView::ApplyColumnOrder()
{
    const QList<int> order = m_columns.ListColumnOrder();
    // An order that does not cover exactly the columns in the list is not applied, and the list
    // keeps the order it has.
    if (!order.isEmpty() && order.size() == m_listCtrl.GetColumnCount())
        m_listCtrl.SetColumnOrderArray(order);
}

void CColumnListView::LoadColumnWidths()
{
    for (int c = 0; c < m_columns.Columns(); ++c) {
        if (!m_columns.IsShown(c))
            continue;
        // A stored width of 0 counts as none; the column then keeps the width it was inserted
        // with.
        if (const int width = m_columns.StoredWidth(c))
            m_listCtrl.SetColumnWidth(m_columns.VisiblePos(c), width);
    }
}

void CColumnListView::SaveColumnWidths()
{
    for (int c = 0; c < m_columns.Columns(); ++c) {
        const int pos = m_columns.VisiblePos(c);
        // The position check skips columns the list does not hold just now. After
        // RemoveListColumns the count is 0, so nothing is stored and the saved widths survive.
        if (m_columns.IsShown(c) && pos < m_listCtrl.GetColumnCount())
            m_columns.StoreWidth(c, m_listCtrl.GetColumnWidth(pos));
    }
}

QList<int> CColumnListView::GetDefaultColumnWidths() const
{
    QList<int> widths;
    for (int c = 0; c < m_columns.Columns(); ++c)
        widths << ColumnDefinition(c).width;
    return widths;
}

void CColumnListView::FillColumnList(QList<CColumnChooser::Column>& columns, QList<ColMask>& links)
{
    columns.clear();
    for (int c : m_columns.Order())
        columns << CColumnChooser::Column{ChooserTitle(c), c};
    links = ColumnLinks();
}

void CColumnListView::FillDefaultColumnList(QList<CColumnChooser::Column>& columns, QList<ColMask>& links)
{
    columns.clear();
    for (int c : m_columns.DefaultOrder())
        columns << CColumnChooser::Column{ChooserTitle(c), c};
    links = ColumnLinks();
}

void CColumnListView::OnColumnChooser()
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

void CColumnListView::ApplyChooserResult(const QList<int>& order, unsigned hidden, CColumnModel::SetChoice choice)
{
    // The order has to be in the model first, since the rebuild in ChangeHiddenColumns applies it
    // to the new columns.
    m_columns.SetOrder(order);
    ChangeHiddenColumns(hidden);
    // The sets are written before the hook runs, so an overriding view finds them already updated
    // in the model.
    AfterSetChoice(choice, m_columns.ApplySetChoice(choice));
}

// --- The column popup ----------------------------------------------------------

void CColumnListView::SetColumnMenu(QMenu* menu)
{
    m_columnMenu = menu;
}

QMenu* CColumnListView::ColumnPopupAt(const QPoint& point)
{
    int listColumn = -1;
    const int row = m_listCtrl.Geometry().SubItemHitTest(point, &listColumn);
    if (row < 0 || !m_columnMenu)
        return nullptr;
    // The menu has one entry per model column, not per list position: with column 1 hidden, a
    // click on list column 1 opens entry 2.
    const int column = GetColumnFromVisiblePos(listColumn);
    const QList<QAction*> popups = m_columnMenu->actions();
    if (column < 0 || column >= popups.size() || !popups[column]->menu())
        return nullptr;
    PrepareColumnMenu(column);
    return popups[column]->menu();
}

void CColumnListView::PrepareColumnMenu(int column)
{
    QMenu* popup = m_columnMenu ? m_columnMenu->actions().value(column)->menu() : nullptr;
    if (!popup)
        return;
    const bool any = m_listCtrl.GetSelectedCount() > 0;
    const QList<QAction*> items = popup->actions();
    for (QAction* item : items)
        item->setEnabled(any);
    // Items need a selected row, except a first item whose text contains the word for hiding. The
    // '&' that marks its shortcut letter is removed first, as it could split the word.
    const QString hide = zor::LoadString(IDS_COLUMN_HIDE).toLower();
    if (!items.isEmpty() && QString(items.first()->text()).remove(QLatin1Char('&')).toLower().contains(hide))
        items.first()->setEnabled(true);
}

bool CColumnListView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_listCtrl.viewport() && event->type() == QEvent::ContextMenu) {
        const QPoint point = static_cast<QContextMenuEvent*>(event)->pos();
        if (QMenu* popup = ColumnPopupAt(point)) {
            zor::kit::ExecViewPopup(popup, m_listCtrl.viewport()->mapToGlobal(point), this);
            ColumnMenuClosed();
        }
        // The event ends here even when no popup belongs to the point, so the viewport does not
        // handle it as well.
        return true;
    }
    return CView::eventFilter(watched, event);
}

// --- Sorting ------------------------------------------------------------------

QString CColumnListView::CellText(quintptr item, int listColumn) const
{
    return m_rowOrder.CellText(item, listColumn);
}

long CColumnListView::Param(quintptr, int) const
{
    return 0;
}

QString CColumnListView::CommonCompName(const QString& name) const
{
    // The table is emptied as a whole once it holds 4096 names and then fills again, so it never
    // grows beyond that.
    const auto known = m_commonNames.constFind(name);
    if (known != m_commonNames.constEnd())
        return *known;
    // A bound for lists whose names change over a long day.
    if (m_commonNames.size() >= 4096)
        m_commonNames.clear();
    const QString common = ISortRows::CommonCompName(name);
    m_commonNames.insert(name, common);
    return common;
}

void CColumnListView::SortList()
{
    // Without a sort sequence the rows stay in the order they have.
    if (m_sortInfo.entries.isEmpty())
        return;
    m_rowOrder.Sort([this](quintptr a, quintptr b) { return CompareItems(a, b); });
}

void CColumnListView::PlaceRows(const QList<quintptr>& items, const std::function<int(quintptr, quintptr)>& compare)
{
    m_rowOrder.Place(items, compare);
}

void CColumnListView::LoadSortSequence(int column)
{
    m_sortInfo.Load(m_columns.Section(), column, [this](int c) { InitSortSequence(c); });
}

void CColumnListView::OnViewSort()
{
    // A refused edit stops the command before the dialog opens, so the rows are not moved under an
    // open editor.
    if (!CommitEdit())
        return;
    // Gives the dialog a sequence to start from when none is set yet, that of column 0.
    if (m_sortInfo.entries.isEmpty())
        LoadSortSequence(0);
    CSortDlg dlg(this);
    dlg.m_pSortInfo = &m_sortInfo;
    for (int c = 0; c < m_columns.Columns(); ++c)
        dlg.m_titles << ColumnDefinition(c).title;
    // Lists the columns as the header shows them from left to right, translated to model indexes;
    // a position without a column is left out.
    for (int listColumn : m_listCtrl.GetColumnOrderArray())
        if (const int column = m_sortInfo.GetColumnOfVisible(listColumn); column >= 0)
            dlg.m_headerOrder << column;
    // "Standard": the view's own default sequence for the column; the view's
    // state stays as it was (the record handed in may be the view's own).
    dlg.m_defaultOrder = [this](SortInfo& info, int column) {
        const SortInfo own = m_sortInfo;
        InitSortSequence(column);
        const SortInfo wanted = m_sortInfo;
        // InitSortSequence works on m_sortInfo, so the view's state is put back before info is
        // written. If info is m_sortInfo itself, restoring it afterwards would wipe out the new
        // sequence.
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
