/*
 * Keeps the rows and columns of a report list in a table model and shows them through a tree view,
 * with an interface based on row and column numbers on top. Changes go through the model, which
 * signals them to the view; selection and focus live in the view's selection model, while check
 * marks and item values are kept in the rows. Texts may be made late: painting a cell or reading
 * its text first has the pending rows make that row's texts. The model therefore tells the pending
 * rows of each insertion, removal and reordering, so that their row numbers stay right.
 */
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
        bool fresh = false;  // inserted inside the fill running now: its texts announce nothing
    };
    struct Column
    {
        QString heading;
        int format = LVCFMT_LEFT;
    };

    explicit ListCtrlModel(const CListStyle& listStyle) : style(listStyle) {}

    const CListStyle& style;
    QList<Row> rows;
    // SetItemData, removeRowAt and removeAllRows keep this count in step. insertRowAt leaves it
    // alone, since a new row starts with the value 0. Code that writes Row::data elsewhere must
    // adjust it too.
    int valuedRows = 0;     // rows whose item value is not 0
    int fills = 0;          // fills running (BeginFill without its EndFill)
    bool anyFresh = false;  // a row was inserted inside them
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
        // Making the texts changes the model, hence the cast in a const method. The row is looked
        // up only afterwards, so that r shows what the maker has set. The other roles need no
        // texts and leave a pending row pending.
        if (role == Qt::DisplayRole)
            const_cast<ListCtrlModel*>(this)->pending.EnsureMade(index.row(), rows[index.row()].data);
        const Row& r = rows[index.row()];
        switch (role) {
        // A row may hold fewer texts than there are columns; the missing ones read as empty.
        case Qt::DisplayRole: return index.column() < r.texts.size() ? r.texts[index.column()] : QString();
        case Qt::TextAlignmentRole: return int(alignment(columns[index.column()].format));
        case Qt::CheckStateRole:
            if (style.CheckBoxes() && index.column() == 0)
                return r.checked ? Qt::Checked : Qt::Unchecked;
            return {};
        default: return {};
        }
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (role != Qt::CheckStateRole || !index.isValid() || index.column() != 0)
            return false;
        // A click on the check box takes the same path as SetCheck and SetItemState, so the owner
        // hears of all three through onCheckChanged.
        setChecked(index.row(), value.toInt() == Qt::Checked);
        return true;
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
        if (style.CheckBoxes() && index.column() == 0)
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
        // Setting the state a row already has ends here, so neither the view nor onCheckChanged
        // hears of a change that is none.
        if (rows[row].checked == checked)
            return;
        rows[row].checked = checked;
        const QModelIndex i = index(row, 0);
        emit dataChanged(i, i, {Qt::CheckStateRole});
        if (onCheckChanged)
            onCheckChanged(row, checked);
    }

    void textChanged(int row, int column)
    {
        const QModelIndex i = index(row, column);
        emit dataChanged(i, i, {Qt::DisplayRole});
    }

    void insertColumnAt(int column, const Column& c)
    {
        beginInsertColumns({}, column, column);
        columns.insert(column, c);
        // Rows too short to reach the new column stay as they are. With the texts a and b, a
        // column inserted at 1 gives a, empty, b, while one inserted at 3 leaves the two texts
        // alone.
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
        r.fresh = fills > 0;
        anyFresh = anyFresh || r.fresh;
        rows.insert(row, r);
        // The pending rows are told before endInsertRows, because views may ask for data as soon
        // as that signal goes out.
        pending.RowInserted(row);
        endInsertRows();
    }

    void removeRowAt(int row)
    {
        beginRemoveRows({}, row, row);
        // The value has to be looked at before the row goes, or the count would keep a row that no
        // longer exists.
        valuedRows -= rows[row].data != 0 ? 1 : 0;
        rows.removeAt(row);
        pending.RowRemoved(row);
        endRemoveRows();
    }

    void removeAllRows()
    {
        beginResetModel();
        rows.clear();
        valuedRows = 0;
        pending.AllRemoved();
        endResetModel();
    }

    void sortRows(const std::function<int(quintptr, quintptr)>& compare)
    {
        // A refresh mostly finds its rows in order already: one pass instead of
        // a full sort, and no layout change for the views. A stable sort would
        // keep such rows as they are.
        bool inOrder = true;
        // Equal neighbours count as in order. With a numeric compare the values 3, 5, 5, 9 pass,
        // while 3, 5, 4 stop the loop at the 4. Lists with no row or one row pass without a call
        // to compare.
        for (qsizetype i = 1; i < rows.size() && inOrder; ++i)
            inOrder = compare(rows[i].data, rows[i - 1].data) >= 0;
        if (inOrder)
            return;
        // Maps a new place to the old row, and newPlace below is its inverse. The values 30, 10,
        // 20 give the order 1, 2, 0 and the new places 2, 0, 1, so the row with 30 moves from 0 to
        // 2. Equal values keep their present order.
        QList<int> order(rows.size());
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return compare(rows[a].data, rows[b].data) < 0; });
        // This has to go out before the rows move: the selection model then turns its ranges into
        // persistent indexes. Those are read and mapped to the new places further down, which
        // keeps selection and focus on their rows.
        emit layoutAboutToBeChanged();
        QList<int> newPlace(rows.size());
        QList<Row> sorted;
        sorted.reserve(rows.size());
        for (int i = 0; i < order.size(); ++i) {
            newPlace[order[i]] = i;
            sorted << rows[order[i]];
        }
        rows = sorted;
        pending.Reordered(order);
        const QModelIndexList from = persistentIndexList();
        QModelIndexList to;
        for (const QModelIndex& i : from)
            to << index(newPlace[i.row()], i.column());
        changePersistentIndexList(from, to);
        emit layoutChanged();
    }

    // The fill ended: its rows are laid out and painted with the texts they have now, and from now
    // on announce changes as every row does.
    void endFill()
    {
        // An EndFill without a BeginFill does nothing. With two fills running, the first EndFill
        // only lowers the count to 1 and the rows stay fresh. The walk over the rows is skipped
        // when the fills inserted none.
        if (fills == 0 || --fills > 0 || !anyFresh)
            return;
        for (Row& r : rows)
            r.fresh = false;
        anyFresh = false;
    }

    std::function<void(int, bool)> onCheckChanged;
    CListPendingRows pending;
};

namespace {

// Rows as high as the font needs: its letters with the accents over capitals ("Ö") and a pixel
// either side, clear of the row's line. A style's own item height may be less than the font's.
class RowHeightDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        // A font 16 pixels high gives rows of at least 20 pixels; where the style asks for 22, it
        // stays at 22.
        size.setHeight(std::max(size.height(), option.fontMetrics.height() + 4));
        return size;
    }
};

}  // namespace

CListCtrl::CListCtrl(QWidget* parent)
    : QTreeView(parent), m_style(*this), m_geometry(*this), m_model(new ListCtrlModel(m_style)), m_notifier(*this)
{
    // As a child of the list, the model is deleted with it; setModel alone does not take
    // ownership.
    m_model->setParent(this);
    setModel(m_model);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setIndentation(0);
    // The view then takes one row's height for all of them. Measuring each row would ask for its
    // texts and so make every pending row at the first layout.
    setUniformRowHeights(true);
    setItemDelegate(new RowHeightDelegate(this));
    setAllColumnsShowFocus(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    zor::SetWindowStyle(this, WS_CHILD | WS_VISIBLE | LVS_REPORT);
    m_style.SetUpHeader();
    m_notifier.WatchHeader(header());
    // setModel gives the view a new selection model, so the selection can be watched only after
    // that call.
    m_notifier.WatchSelection();
    m_model->onCheckChanged = [this](int row, bool checked) { m_notifier.CheckChanged(row, checked); };
}

CListCtrl::~CListCtrl() = default;

void CListCtrl::setHeaderCtrl(QHeaderView* headerCtrl)
{
    setHeader(headerCtrl);
    // The set-up and the watching done in the constructor applied to the header replaced here, so
    // the new one needs both again.
    m_style.SetUpHeader();
    m_notifier.WatchHeader(headerCtrl);
}

int CListCtrl::InsertColumn(int column, const QString& heading, int format, int width, int)
{
    if (column < 0)
        return -1;
    // A place beyond the end means the end: with two columns, a request for 9 inserts at 2 and
    // returns 2.
    column = qMin(column, int(m_model->columns.size()));
    m_model->insertColumnAt(column, ListCtrlModel::Column{heading, format});
    // The header has a section for the column only once the model has announced it, so the width
    // comes second. A negative width stands for the heading's own width plus 12 pixels; 0 is taken
    // as given.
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
    // Places are filled from the left, so a move to place v leaves those before it alone. From 0,
    // 1, 2 the order 2, 0, 1 needs one real move, column 2 to the front. A column number out of
    // range ends the call with false, and moves made before it remain.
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

void CListCtrl::BeginFill()
{
    ++m_model->fills;
}

void CListCtrl::EndFill()
{
    m_model->endFill();
}

void CListCtrl::HoldPaints()
{
    if (m_paintHolds++ == 0)
        viewport()->setUpdatesEnabled(false);
}

void CListCtrl::ReleasePaints()
{
    // Only the release that matches the first hold turns updates on again. A release without a
    // hold is ignored, so the count never falls below 0.
    if (m_paintHolds > 0 && --m_paintHolds == 0)
        viewport()->setUpdatesEnabled(true);
}

void CListCtrl::LayOutRows()
{
    // This runs a layout that is already waiting and does nothing when none is. A hidden list
    // keeps its layout waiting until it is shown.
    if (isVisible())
        executeDelayedItemsLayout();
}

QString CListCtrl::GetItemText(int row, int column) const
{
    if (row < 0 || row >= GetItemCount() || column < 0)
        return QString();
    zor::ui::CountListRowRead();
    // The maker fills in the row's texts during this call, so they are looked up only after it.
    m_model->pending.EnsureMade(row, m_model->rows[row].data);
    const QStringList& t = m_model->rows[row].texts;
    return column < t.size() ? t[column] : QString();
}

bool CListCtrl::SetItemText(int row, int column, const QString& text)
{
    // Column 0 is accepted even before any column exists, since InsertItem gives each row a text
    // there too. Such a text is stored without a signal, as there is no cell to repaint. With
    // three columns, 0 to 2 pass and 3 returns false.
    if (row < 0 || row >= GetItemCount() || column < 0 || column >= qMax(1, GetColumnCount()))
        return false;
    QStringList& t = m_model->rows[row].texts;
    while (t.size() <= column)
        t << QString();
    // The texts are compared only to announce a change: a row being made (it is shown or read right
    // now), a row inserted inside the fill running now and a text beyond the columns announce nothing.
    if (m_model->pending.Making() || m_model->rows[row].fresh || column >= GetColumnCount()) {
        t[column] = text;
        return true;
    }
    // A refresh that sets the same text again causes no signal and so no repaint.
    if (t[column] != text) {
        t[column] = text;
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

CListPendingRows& CListCtrl::PendingRows()
{
    return m_model->pending;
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
    // Only a change between zero and not zero counts: 0 to 7 adds 1, 7 to 9 adds nothing, 9 to 0
    // takes 1 away. The old value is needed for this, so it is overwritten afterwards.
    m_model->valuedRows += (data != 0 ? 1 : 0) - (kept != 0 ? 1 : 0);
    kept = data;
    return true;
}

int CListCtrl::FindItemData(quintptr data, int start) const
{
    // The search leaves out start itself, so passing the last hit finds the next row with the same
    // value. Looking for 0 finds rows that have no value set.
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
    // One of the two check bits is set even in a list without check boxes. A selected and checked
    // row without the focus gives 0x2002, of which the mask LVIS_SELECTED leaves 0x0002.
    state |= m_model->rows[row].checked ? 0x2000 : 0x1000;
    return state & mask;
}

bool CListCtrl::SetItemState(int row, unsigned state, unsigned mask)
{
    if (row >= GetItemCount() || row < -1)
        return false;
    // The mask names the states to touch and state gives their new values; a state outside the
    // mask stays as it is. This holds for one row as for all.
    if (row == -1) {
        if (mask & LVIS_SELECTED) {
            if (state & LVIS_SELECTED)
                selectAll();
            else
                selectionModel()->clearSelection();
        }
        // At most one row has the focus, so for all rows it can only be taken away; a request to
        // set it is passed over.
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
            // The selection model itself does not enforce the list's selection mode. A plain
            // Select would leave the row selected before selected as well, so the old selection is
            // cleared in the same step.
            if ((state & LVIS_SELECTED) && selectionMode() == QAbstractItemView::SingleSelection)
                selectionModel()->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            else
                selectionModel()->select(
                    index, ((state & LVIS_SELECTED) ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) |
                               QItemSelectionModel::Rows);
        }
    }
    if (mask & LVIS_FOCUSED) {
        // NoUpdate moves the focus without touching the selection, so the two states can be set
        // apart from each other.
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

// Works from the ranges the selection model keeps, so a block of a thousand selected rows costs
// one span, not a thousand tests. Callers rely on the result being in list order and free of
// overlaps.
QList<Span> selectedSpans(const QItemSelectionModel& selection, int rowCount, int columnCount)
{
    QList<Span> spans;
    for (const QItemSelectionRange& range : selection.selection()) {
        if (range.parent().isValid() || !range.isValid())
            continue;
        const int top = qMax(0, range.top());
        const int bottom = qMin(rowCount - 1, range.bottom());
        // A range over all columns proves its rows selected without asking for each one.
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
    // Merging needs the spans sorted by first row. Spans that overlap or touch become one: 5-7,
    // 0-2, 3-3 and 6-9 end as 0-3 and 5-9. Without it, GetSelectedCount would count a row found in
    // two spans twice.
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
    // At most one row can match here, so there is nothing to search: the focused row must lie
    // after start and, when LVNI_SELECTED is asked for too, be selected.
    if (flags & LVNI_FOCUSED) {
        const int focus = currentIndex().isValid() ? currentIndex().row() : -1;
        if (focus < from || focus >= GetItemCount())
            return -1;
        return !(flags & LVNI_SELECTED) || selectionModel()->isRowSelected(focus, QModelIndex()) ? focus : -1;
    }
    // With neither state asked for, each row matches and the next one is the answer.
    if (!(flags & LVNI_SELECTED))
        return from;
    // The first span that ends at or after from holds the answer. With the spans 2-4 and 8-9,
    // start 3 gives 4 and start 4 gives 8; start 9 gives -1.
    for (const Span& s : selectedSpans(*selectionModel(), GetItemCount(), GetColumnCount()))
        if (s.second >= from)
            return qMax(s.first, from);
    return -1;
}

unsigned CListCtrl::GetSelectedCount() const
{
    unsigned count = 0;
    // Both ends belong to the span, hence the 1: spans 0-3 and 5-9 make 4 + 5 = 9 rows.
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

void CListCtrl::drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The row is painted first, so that its background does not cover the grid lines.
    QTreeView::drawRow(painter, option, index);
    if (!(m_style.Extended() & LVS_EX_GRIDLINES))
        return;
    painter->save();
    painter->setPen(palette().color(QPalette::Mid));
    const QRect r = option.rect;
    for (int v = 0; v < GetColumnCount(); ++v) {
        const int logical = header()->logicalIndex(v);
        // The line takes the last pixel inside the column: one that starts at 100 and is 50 wide
        // gets it at 149. The position already allows for horizontal scrolling.
        const int x = header()->sectionViewportPosition(logical) + header()->sectionSize(logical) - 1;
        painter->drawLine(x, r.top(), x, r.bottom());
    }
    // The line ends with the last column, not at the viewport's edge. Columns 400 wide in all,
    // scrolled by 30, end it at 370.
    painter->drawLine(r.left(), r.bottom(), header()->length() - horizontalOffset(), r.bottom());
    painter->restore();
}

void CListCtrl::mousePressEvent(QMouseEvent* event)
{
    // The view's handler may change selection and focus, which the notifier watches, so it has to
    // know of the press before those changes reach it.
    m_notifier.Pressed();
    QTreeView::mousePressEvent(event);
}

void CListCtrl::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTreeView::mouseDoubleClickEvent(event);
    m_notifier.DoubleClicked(*event);
}

void CListCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    QTreeView::mouseReleaseEvent(event);
    // By now the view has done its own part of the release, so the notifier finds the selection as
    // the click left it.
    m_notifier.Released(*event);
}
