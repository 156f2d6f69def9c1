#include "ui/ListCtrl.h"
#include "ui/ListRowsRead.h"

#include "ui/WindowStyles.h"
#include "ui/WindowUtil.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <algorithm>
#include <numeric>

// Rows of texts with an item value and a check state; columns with a heading and alignment.
class ListCtrlModel : public QAbstractTableModel
{
public:
    struct Row
    {
        QStringList texts;
        quintptr data = 0;
        bool checked = false;
        bool pending = false;  // texts made by makeRow when first shown or read
    };
    struct Column
    {
        QString heading;
        int format = LVCFMT_LEFT;
    };

    bool checkBoxes = false;
    QList<Row> rows;
    int valuedRows = 0;  // rows whose item value is not 0
    QList<Column> columns;

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(rows.size()); }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : int(columns.size());
    }

    static Qt::Alignment alignment(int format)
    {
        switch (format & LVCFMT_JUSTIFYMASK) {
        case LVCFMT_RIGHT: return Qt::AlignRight | Qt::AlignVCenter;
        case LVCFMT_CENTER: return Qt::AlignHCenter | Qt::AlignVCenter;
        default: return Qt::AlignLeft | Qt::AlignVCenter;
        }
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.row() >= rows.size() || index.column() >= columns.size())
            return {};
        if (role == Qt::DisplayRole)
            const_cast<ListCtrlModel*>(this)->ensureMade(index.row());
        const Row& r = rows[index.row()];
        switch (role) {
        case Qt::DisplayRole: return index.column() < r.texts.size() ? r.texts[index.column()] : QString();
        case Qt::TextAlignmentRole: return int(alignment(columns[index.column()].format));
        case Qt::CheckStateRole:
            if (checkBoxes && index.column() == 0)
                return r.checked ? Qt::Checked : Qt::Unchecked;
            return {};
        default: return {};
        }
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (role != Qt::CheckStateRole || !index.isValid() || index.column() != 0)
            return false;
        setChecked(index.row(), value.toInt() == Qt::Checked);
        return true;
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
        if (checkBoxes && index.column() == 0)
            f |= Qt::ItemIsUserCheckable;
        return f;
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || section < 0 || section >= columns.size())
            return {};
        if (role == Qt::DisplayRole)
            return columns[section].heading;
        if (role == Qt::TextAlignmentRole)
            return int(alignment(columns[section].format));
        return {};
    }

    void setChecked(int row, bool checked)
    {
        if (rows[row].checked == checked)
            return;
        rows[row].checked = checked;
        const QModelIndex i = index(row, 0);
        emit dataChanged(i, i, {Qt::CheckStateRole});
        if (onCheckChanged)
            onCheckChanged(row, checked);
    }

    // A pending row's texts, made now (its texts are asked for: nothing to announce).
    void ensureMade(int row)
    {
        if (row < 0 || row >= rows.size() || !rows[row].pending || !makeRow)
            return;
        rows[row].pending = false;
        const bool was = making;
        making = true;
        makeRow(row, rows[row].data);
        making = was;
    }

    void textChanged(int row, int column)
    {
        if (making)
            return;
        const QModelIndex i = index(row, column);
        emit dataChanged(i, i, {Qt::DisplayRole});
    }

    void insertColumnAt(int column, const Column& c)
    {
        beginInsertColumns({}, column, column);
        columns.insert(column, c);
        for (Row& r : rows)
            if (column <= r.texts.size())
                r.texts.insert(column, QString());
        endInsertColumns();
    }

    void removeColumnAt(int column)
    {
        beginRemoveColumns({}, column, column);
        columns.removeAt(column);
        for (Row& r : rows)
            if (column < r.texts.size())
                r.texts.removeAt(column);
        endRemoveColumns();
    }

    void insertRowAt(int row, const QString& text)
    {
        beginInsertRows({}, row, row);
        Row r;
        r.texts << text;
        rows.insert(row, r);
        endInsertRows();
    }

    void removeRowAt(int row)
    {
        beginRemoveRows({}, row, row);
        valuedRows -= rows[row].data != 0 ? 1 : 0;
        rows.removeAt(row);
        endRemoveRows();
    }

    void removeAllRows()
    {
        beginResetModel();
        rows.clear();
        valuedRows = 0;
        endResetModel();
    }

    void sortRows(const std::function<int(quintptr, quintptr)>& compare)
    {
        // A refresh mostly finds its rows in order already: one pass instead of
        // a full sort, and no layout change for the views. A stable sort would
        // keep such rows as they are.
        bool inOrder = true;
        for (qsizetype i = 1; i < rows.size() && inOrder; ++i)
            inOrder = compare(rows[i].data, rows[i - 1].data) >= 0;
        if (inOrder)
            return;
        QList<int> order(rows.size());
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return compare(rows[a].data, rows[b].data) < 0; });
        emit layoutAboutToBeChanged();
        QList<int> newPlace(rows.size());
        QList<Row> sorted;
        sorted.reserve(rows.size());
        for (int i = 0; i < order.size(); ++i) {
            newPlace[order[i]] = i;
            sorted << rows[order[i]];
        }
        rows = sorted;
        const QModelIndexList from = persistentIndexList();
        QModelIndexList to;
        for (const QModelIndex& i : from)
            to << index(newPlace[i.row()], i.column());
        changePersistentIndexList(from, to);
        emit layoutChanged();
    }

    std::function<void(int, bool)> onCheckChanged;
    std::function<void(int, quintptr)> makeRow;
    bool making = false;
};

namespace {

// Selection mode, header shown and heading clicks from the list's style word.
void applyListStyle(CListCtrl& list)
{
    const unsigned style = list.GetStyle();
    list.setSelectionMode((style & LVS_SINGLESEL) ? QAbstractItemView::SingleSelection
                                                  : QAbstractItemView::ExtendedSelection);
    list.setHeaderHidden(style & LVS_NOCOLUMNHEADER);
    list.header()->setSectionsClickable(!(style & LVS_NOSORTHEADER));
}

void setupListHeader(CListCtrl& list)
{
    QHeaderView* header = list.header();
    header->setStretchLastSection(false);
    header->setSectionsMovable(list.GetExtendedStyle() & LVS_EX_HEADERDRAGDROP);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    applyListStyle(list);
}

// Rows as high as the font needs: its letters with the accents over capitals ("Ö") and a pixel
// either side, clear of the row's line. A style's own item height may be less than the font's.
class RowHeightDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(std::max(size.height(), option.fontMetrics.height() + 4));
        return size;
    }
};

}  // namespace

CListCtrl::CListCtrl(QWidget* parent) : QTreeView(parent), m_model(new ListCtrlModel), m_notifier(*this)
{
    m_model->setParent(this);
    setModel(m_model);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setIndentation(0);
    setUniformRowHeights(true);
    setItemDelegate(new RowHeightDelegate(this));
    setAllColumnsShowFocus(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    zor::SetWindowStyle(this, WS_CHILD | WS_VISIBLE | LVS_REPORT);
    setupListHeader(*this);
    m_notifier.WatchHeader(header());
    m_notifier.WatchSelection();
    m_model->onCheckChanged = [this](int row, bool checked) { m_notifier.CheckChanged(row, checked); };
}

CListCtrl::~CListCtrl() = default;

void CListCtrl::setHeaderCtrl(QHeaderView* headerCtrl)
{
    setHeader(headerCtrl);
    setupListHeader(*this);
    m_notifier.WatchHeader(headerCtrl);
}

unsigned CListCtrl::GetStyle() const
{
    return zor::GetWindowStyle(this);
}

void CListCtrl::ModifyStyle(unsigned remove, unsigned add)
{
    zor::ModifyStyle(this, remove, add);
    applyListStyle(*this);
}

unsigned CListCtrl::SetExtendedStyle(unsigned exStyle)
{
    const unsigned old = m_exStyle;
    m_exStyle = exStyle;
    header()->setSectionsMovable(exStyle & LVS_EX_HEADERDRAGDROP);
    if (m_model->checkBoxes != bool(exStyle & LVS_EX_CHECKBOXES)) {
        m_model->checkBoxes = exStyle & LVS_EX_CHECKBOXES;
        if (m_model->rowCount() && m_model->columnCount())
            emit m_model->dataChanged(m_model->index(0, 0), m_model->index(m_model->rowCount() - 1, 0));
    }
    viewport()->update();
    return old;
}

int CListCtrl::InsertColumn(int column, const QString& heading, int format, int width, int)
{
    if (column < 0)
        return -1;
    column = qMin(column, int(m_model->columns.size()));
    m_model->insertColumnAt(column, ListCtrlModel::Column{heading, format});
    header()->resizeSection(column, width >= 0 ? width : fontMetrics().horizontalAdvance(heading) + 12);
    return column;
}

bool CListCtrl::DeleteColumn(int column)
{
    if (column < 0 || column >= m_model->columns.size())
        return false;
    m_model->removeColumnAt(column);
    return true;
}

int CListCtrl::GetColumnCount() const
{
    return int(m_model->columns.size());
}

int CListCtrl::GetColumnWidth(int column) const
{
    return column >= 0 && column < GetColumnCount() ? header()->sectionSize(column) : 0;
}

bool CListCtrl::SetColumnWidth(int column, int width)
{
    if (column < 0 || column >= GetColumnCount())
        return false;
    header()->resizeSection(column, qMax(0, width));
    return true;
}

int CListCtrl::GetColumnFormat(int column) const
{
    return column >= 0 && column < GetColumnCount() ? m_model->columns[column].format : LVCFMT_LEFT;
}

QString CListCtrl::GetColumnHeading(int column) const
{
    return column >= 0 && column < GetColumnCount() ? m_model->columns[column].heading : QString();
}

bool CListCtrl::SetColumnHeading(int column, const QString& heading)
{
    if (column < 0 || column >= GetColumnCount())
        return false;
    m_model->columns[column].heading = heading;
    emit m_model->headerDataChanged(Qt::Horizontal, column, column);
    return true;
}

QList<int> CListCtrl::GetColumnOrderArray() const
{
    QList<int> order;
    for (int v = 0; v < GetColumnCount(); ++v)
        order << header()->logicalIndex(v);
    return order;
}

bool CListCtrl::SetColumnOrderArray(const QList<int>& order)
{
    if (order.size() != GetColumnCount())
        return false;
    for (int v = 0; v < order.size(); ++v) {
        if (order[v] < 0 || order[v] >= GetColumnCount())
            return false;
        header()->moveSection(header()->visualIndex(order[v]), v);
    }
    return true;
}

int CListCtrl::GetItemCount() const
{
    return int(m_model->rows.size());
}

int CListCtrl::InsertItem(int row, const QString& text)
{
    if (row < 0)
        return -1;
    row = qMin(row, GetItemCount());
    m_model->insertRowAt(row, text);
    return row;
}

bool CListCtrl::DeleteItem(int row)
{
    if (row < 0 || row >= GetItemCount())
        return false;
    m_model->removeRowAt(row);
    return true;
}

bool CListCtrl::DeleteAllItems()
{
    m_model->removeAllRows();
    return true;
}

void CListCtrl::LayOutRows()
{
    if (isVisible())
        executeDelayedItemsLayout();
}

QString CListCtrl::GetItemText(int row, int column) const
{
    if (row < 0 || row >= GetItemCount() || column < 0)
        return QString();
    zor::ui::CountListRowRead();
    m_model->ensureMade(row);
    const QStringList& t = m_model->rows[row].texts;
    return column < t.size() ? t[column] : QString();
}

bool CListCtrl::SetItemText(int row, int column, const QString& text)
{
    if (row < 0 || row >= GetItemCount() || column < 0 || column >= qMax(1, GetColumnCount()))
        return false;
    QStringList& t = m_model->rows[row].texts;
    while (t.size() <= column)
        t << QString();
    if (t[column] != text) {
        t[column] = text;
        if (column < GetColumnCount())
            m_model->textChanged(row, column);
    }
    return true;
}

quintptr CListCtrl::GetItemData(int row) const
{
    if (row < 0 || row >= GetItemCount())
        return 0;
    zor::ui::CountListRowRead();
    return m_model->rows[row].data;
}

void CListCtrl::SetRowMaker(std::function<void(int row, quintptr data)> maker)
{
    m_model->makeRow = std::move(maker);
}

void CListCtrl::SetRowPending(int row, bool pending)
{
    if (row >= 0 && row < GetItemCount())
        m_model->rows[row].pending = pending && m_model->makeRow;
}

int CListCtrl::GetValuedItemCount() const
{
    return m_model->valuedRows;
}

bool CListCtrl::SetItemData(int row, quintptr data)
{
    if (row < 0 || row >= GetItemCount())
        return false;
    quintptr& kept = m_model->rows[row].data;
    m_model->valuedRows += (data != 0 ? 1 : 0) - (kept != 0 ? 1 : 0);
    kept = data;
    return true;
}

int CListCtrl::FindItemData(quintptr data, int start) const
{
    for (int r = qMax(0, start + 1); r < GetItemCount(); ++r) {
        zor::ui::CountListRowRead();
        if (m_model->rows[r].data == data)
            return r;
    }
    return -1;
}

void CListCtrl::SortItems(const std::function<int(quintptr, quintptr)>& compare)
{
    m_model->sortRows(compare);
}

unsigned CListCtrl::GetItemState(int row, unsigned mask) const
{
    if (row < 0 || row >= GetItemCount())
        return 0;
    zor::ui::CountListRowRead();
    unsigned state = 0;
    if (selectionModel()->isRowSelected(row, QModelIndex()))
        state |= LVIS_SELECTED;
    if (currentIndex().isValid() && currentIndex().row() == row)
        state |= LVIS_FOCUSED;
    state |= m_model->rows[row].checked ? 0x2000 : 0x1000;
    return state & mask;
}

bool CListCtrl::SetItemState(int row, unsigned state, unsigned mask)
{
    if (row >= GetItemCount() || row < -1)
        return false;
    if (row == -1) {
        if (mask & LVIS_SELECTED) {
            if (state & LVIS_SELECTED)
                selectAll();
            else
                selectionModel()->clearSelection();
        }
        if ((mask & LVIS_FOCUSED) && !(state & LVIS_FOCUSED))
            selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        if (mask & LVIS_STATEIMAGEMASK)
            for (int r = 0; r < GetItemCount(); ++r)
                m_model->setChecked(r, (state & LVIS_STATEIMAGEMASK) == 0x2000);
        return true;
    }
    const QModelIndex index = m_model->index(row, 0);
    if (mask & LVIS_SELECTED) {
        const bool selected = selectionModel()->isRowSelected(row, QModelIndex());
        if (bool(state & LVIS_SELECTED) != selected) {
            if ((state & LVIS_SELECTED) && selectionMode() == QAbstractItemView::SingleSelection)
                selectionModel()->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            else
                selectionModel()->select(
                    index, ((state & LVIS_SELECTED) ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) |
                               QItemSelectionModel::Rows);
        }
    }
    if (mask & LVIS_FOCUSED) {
        if (state & LVIS_FOCUSED)
            selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
        else if (currentIndex().row() == row)
            selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    }
    if (mask & LVIS_STATEIMAGEMASK)
        m_model->setChecked(row, (state & LVIS_STATEIMAGEMASK) == 0x2000);
    return true;
}

namespace {
// First and last row of each selected span, sorted and merged.
using Span = std::pair<int, int>;

QList<Span> selectedSpans(const QItemSelectionModel& selection, int rowCount, int columnCount)
{
    QList<Span> spans;
    for (const QItemSelectionRange& range : selection.selection()) {
        if (range.parent().isValid() || !range.isValid())
            continue;
        const int top = qMax(0, range.top());
        const int bottom = qMin(rowCount - 1, range.bottom());
        if (range.left() <= 0 && range.right() >= columnCount - 1) {
            if (top <= bottom)
                spans << Span(top, bottom);
            continue;
        }
        // A range of some columns only: its rows count where other ranges complete them.
        for (int r = top; r <= bottom; ++r)
            if (selection.isRowSelected(r, QModelIndex()))
                spans << Span(r, r);
    }
    std::sort(spans.begin(), spans.end());
    QList<Span> merged;
    for (const Span& s : spans) {
        if (!merged.isEmpty() && s.first <= merged.last().second + 1)
            merged.last().second = qMax(merged.last().second, s.second);
        else
            merged << s;
    }
    return merged;
}
}  // namespace

int CListCtrl::GetNextItem(int start, unsigned flags) const
{
    const int from = qMax(0, start + 1);
    if (from >= GetItemCount())
        return -1;
    if (flags & LVNI_FOCUSED) {
        const int focus = currentIndex().isValid() ? currentIndex().row() : -1;
        if (focus < from || focus >= GetItemCount())
            return -1;
        return !(flags & LVNI_SELECTED) || selectionModel()->isRowSelected(focus, QModelIndex()) ? focus : -1;
    }
    if (!(flags & LVNI_SELECTED))
        return from;
    for (const Span& s : selectedSpans(*selectionModel(), GetItemCount(), GetColumnCount()))
        if (s.second >= from)
            return qMax(s.first, from);
    return -1;
}

unsigned CListCtrl::GetSelectedCount() const
{
    unsigned count = 0;
    for (const Span& s : selectedSpans(*selectionModel(), GetItemCount(), GetColumnCount()))
        count += unsigned(s.second - s.first + 1);
    return count;
}

QList<int> CListCtrl::SelectedRows() const
{
    QList<int> rows;
    for (const Span& s : selectedSpans(*selectionModel(), GetItemCount(), GetColumnCount()))
        for (int r = s.first; r <= s.second; ++r)
            rows << r;
    return rows;
}

bool CListCtrl::GetCheck(int row) const
{
    if (row < 0 || row >= GetItemCount())
        return false;
    zor::ui::CountListRowRead();
    return m_model->rows[row].checked;
}

bool CListCtrl::SetCheck(int row, bool checked)
{
    if (row < 0 || row >= GetItemCount())
        return false;
    m_model->setChecked(row, checked);
    return true;
}

bool CListCtrl::EnsureVisible(int row, bool partialOk)
{
    if (row < 0 || row >= GetItemCount())
        return false;
    QRect r;
    GetItemRect(row, &r, LVIR_BOUNDS);
    if (partialOk && r.bottom() >= 0 && r.top() < viewport()->height())
        return true;
    scrollTo(m_model->index(row, 0), QAbstractItemView::EnsureVisible);
    return true;
}

int CListCtrl::GetTopIndex() const
{
    const QModelIndex i = indexAt(QPoint(0, 0));
    return i.isValid() ? i.row() : 0;
}

int CListCtrl::RowHeight() const
{
    if (GetItemCount() > 0 && GetColumnCount() > 0)
        return qMax(1, visualRect(m_model->index(0, 0)).height());
    return fontMetrics().height() + 4;
}

int CListCtrl::GetCountPerPage() const
{
    return qMax(1, viewport()->height() / RowHeight());
}

bool CListCtrl::GetItemRect(int row, QRect* rect, unsigned code) const
{
    if (row < 0 || row >= GetItemCount() || GetColumnCount() == 0)
        return false;
    const QRect r0 = visualRect(m_model->index(row, 0));
    if (code == LVIR_LABEL || code == LVIR_ICON) {
        *rect = QRect(header()->sectionViewportPosition(0), r0.y(), header()->sectionSize(0), r0.height());
        return true;
    }
    *rect = QRect(-horizontalOffset(), r0.y(), header()->length(), r0.height());
    return true;
}

bool CListCtrl::GetSubItemRect(int row, int column, unsigned, QRect* rect) const
{
    if (row < 0 || row >= GetItemCount() || column < 0 || column >= GetColumnCount())
        return false;
    const QRect r0 = visualRect(m_model->index(row, 0));
    *rect = QRect(header()->sectionViewportPosition(column), r0.y(), header()->sectionSize(column), r0.height());
    return true;
}

int CListCtrl::HitTest(const QPoint& point, unsigned* flags) const
{
    unsigned f = 0;
    if (point.y() < 0)
        f |= LVHT_ABOVE;
    else if (point.y() >= viewport()->height())
        f |= LVHT_BELOW;
    if (point.x() < 0)
        f |= LVHT_TOLEFT;
    else if (point.x() >= viewport()->width())
        f |= LVHT_TORIGHT;
    int row = -1;
    if (!f) {
        const QModelIndex i = indexAt(point);
        if (i.isValid() && point.x() < header()->length() - horizontalOffset()) {
            row = i.row();
            f = LVHT_ONITEMLABEL;
        } else {
            f = LVHT_NOWHERE;
        }
    }
    if (flags)
        *flags = f;
    return row;
}

int CListCtrl::SubItemHitTest(const QPoint& point, int* column) const
{
    const int row = HitTest(point);
    const int c = row < 0 ? -1 : header()->logicalIndexAt(point.x());
    if (column)
        *column = c;
    return c < 0 ? -1 : row;
}

void CListCtrl::RedrawItems(int first, int last)
{
    for (int r = qMax(0, first); r <= last && r < GetItemCount(); ++r) {
        QRect rect;
        if (GetItemRect(r, &rect, LVIR_BOUNDS))
            viewport()->update(rect.adjusted(0, 0, viewport()->width(), 0));
    }
}

NMLISTVIEW CListCtrl::makeInfo(int row, int column, const QPoint& point) const
{
    NMLISTVIEW info;
    info.idFrom = zor::GetDlgCtrlID(this);
    info.iItem = row;
    info.iSubItem = column;
    info.ptAction = point;
    info.lParam = GetItemData(row);
    return info;
}

void CListCtrl::drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QTreeView::drawRow(painter, option, index);
    if (!(m_exStyle & LVS_EX_GRIDLINES))
        return;
    painter->save();
    painter->setPen(palette().color(QPalette::Mid));
    const QRect r = option.rect;
    for (int v = 0; v < GetColumnCount(); ++v) {
        const int logical = header()->logicalIndex(v);
        const int x = header()->sectionViewportPosition(logical) + header()->sectionSize(logical) - 1;
        painter->drawLine(x, r.top(), x, r.bottom());
    }
    painter->drawLine(r.left(), r.bottom(), header()->length() - horizontalOffset(), r.bottom());
    painter->restore();
}

void CListCtrl::mousePressEvent(QMouseEvent* event)
{
    m_doubleClick = false;
    QTreeView::mousePressEvent(event);
}

void CListCtrl::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTreeView::mouseDoubleClickEvent(event);
    m_doubleClick = true;
    int column = -1;
    const int row = SubItemHitTest(event->position().toPoint(), &column);
    if (event->button() == Qt::LeftButton)
        emit itemDblClick(makeInfo(row, column, event->position().toPoint()));
}

void CListCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    QTreeView::mouseReleaseEvent(event);
    if (m_doubleClick)
        return;
    int column = -1;
    const int row = SubItemHitTest(event->position().toPoint(), &column);
    const NMLISTVIEW info = makeInfo(row, column, event->position().toPoint());
    if (event->button() == Qt::LeftButton)
        emit itemClick(info);
    else if (event->button() == Qt::RightButton)
        emit itemRClick(info);
}
