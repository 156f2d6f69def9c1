/*
 * Adds, finds, selects and deletes entries in Qt combo boxes and list widgets by index. Two thin
 * adapters give both widgets the same count and text access, so one binary search places sorted
 * additions and one wrapping search serves the prefix, exact and select calls. Nothing is stored
 * here: each call reads the widget afresh, and AddString its style too. Sorted adding relies on
 * the items already being in collation order, which InsertString does not check.
 */
#include "ui/ListHelpers.h"

#include "strings/Collation.h"
#include "ui/WindowStyles.h"
#include "ui/WindowUtil.h"

#include <QComboBox>
#include <QListWidget>

namespace zor {

namespace {

// The same operations for both kinds of box.
struct ComboItems
{
    const QComboBox* box;
    int count() const { return box->count(); }
    QString text(int i) const { return box->itemText(i); }
};
struct ListItems
{
    const QListWidget* box;
    int count() const { return box->count(); }
    QString text(int i) const { return box->item(i)->text(); }
};

// Finds the first item that sorts after text, so a new item lands behind its equals. With A, B, B,
// C and text "b": mid 2 (B) moves lo to 3, mid 3 (C) moves hi to 3, and the answer is 3. An empty
// box gives 0.
template <class Items> int sortedPosition(const Items& items, const QString& text)
{
    int lo = 0;
    int hi = items.count();
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (CollateNoCase(items.text(mid), text) <= 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

template <class Items, class Match> int search(const Items& items, int startAfter, Match match)
{
    const int n = items.count();
    if (n == 0)
        return -1;
    // The item at startAfter is tested last: with 5 items and startAfter 2 the order is 3, 4, 0,
    // 1, 2. When startAfter is the last item, start equals n and the modulo below brings it back
    // to 0.
    const int start = startAfter < 0 || startAfter >= n ? 0 : startAfter + 1;
    for (int k = 0; k < n; ++k) {
        const int i = (start + k) % n;
        if (match(items.text(i)))
            return i;
    }
    return -1;
}

auto prefixOf(const QString& prefix)
{
    // The text is captured by value, so the matcher does not depend on the caller's string staying
    // alive.
    return [prefix](const QString& t) { return t.startsWith(prefix, Qt::CaseInsensitive); };
}
auto equalTo(const QString& text)
{
    return [text](const QString& t) { return t.compare(text, Qt::CaseInsensitive) == 0; };
}

}  // namespace

int AddString(QComboBox* box, const QString& text)
{
    const int at = (GetWindowStyle(box) & CBS_SORT) ? sortedPosition(ComboItems{box}, text) : box->count();
    box->insertItem(at, text);
    return at;
}

int AddString(QListWidget* box, const QString& text)
{
    const int at = (GetWindowStyle(box) & LBS_SORT) ? sortedPosition(ListItems{box}, text) : box->count();
    box->insertItem(at, text);
    return at;
}

int InsertString(QComboBox* box, int index, const QString& text)
{
    // An index equal to the count is allowed and appends; only a larger one is refused.
    if (index > box->count())
        return CB_ERR;
    const int at = index < 0 ? box->count() : index;
    box->insertItem(at, text);
    return at;
}

int InsertString(QListWidget* box, int index, const QString& text)
{
    if (index > box->count())
        return LB_ERR;
    const int at = index < 0 ? box->count() : index;
    box->insertItem(at, text);
    return at;
}

int DeleteString(QComboBox* box, int index)
{
    if (index < 0 || index >= box->count())
        return CB_ERR;
    box->removeItem(index);
    return box->count();
}

int DeleteString(QListWidget* box, int index)
{
    if (index < 0 || index >= box->count())
        return LB_ERR;
    // takeItem hands the item's ownership to the caller, so it must be deleted here or it leaks.
    delete box->takeItem(index);
    return box->count();
}

int FindString(const QComboBox* box, int startAfter, const QString& prefix)
{
    return search(ComboItems{box}, startAfter, prefixOf(prefix));
}

int FindString(const QListWidget* box, int startAfter, const QString& prefix)
{
    return search(ListItems{box}, startAfter, prefixOf(prefix));
}

int FindStringExact(const QComboBox* box, int startAfter, const QString& text)
{
    return search(ComboItems{box}, startAfter, equalTo(text));
}

int FindStringExact(const QListWidget* box, int startAfter, const QString& text)
{
    return search(ListItems{box}, startAfter, equalTo(text));
}

int SelectString(QComboBox* box, int startAfter, const QString& prefix)
{
    const int i = FindString(box, startAfter, prefix);
    // Without this test a failed search would pass -1 on and clear the selection.
    if (i >= 0)
        box->setCurrentIndex(i);
    return i;
}

int SelectString(QListWidget* box, int startAfter, const QString& prefix)
{
    const int i = FindString(box, startAfter, prefix);
    if (i >= 0)
        SetCurSel(box, i);
    return i;
}

int GetCurSel(const QComboBox* box)
{
    // Qt also uses -1 for no current item, which equals CB_ERR.
    return box->currentIndex();
}

int GetCurSel(const QListWidget* box)
{
    // In a list widget the current row need not be selected, so single selection is answered from
    // the selected items.
    const auto selected = box->selectedItems();
    if (box->selectionMode() == QAbstractItemView::SingleSelection)
        return selected.isEmpty() ? LB_ERR : box->row(selected.first());
    // Multiple selection: the item with the focus rectangle, as the system's lists report it.
    return box->currentRow();
}

int SetCurSel(QComboBox* box, int index)
{
    if (index >= box->count())
        return CB_ERR;
    // Any negative index clears the box and returns CB_ERR, the same answer as for an index that
    // is too large, which changes nothing.
    box->setCurrentIndex(index < 0 ? -1 : index);
    return index < 0 ? CB_ERR : index;
}

int SetCurSel(QListWidget* box, int index)
{
    if (index >= box->count())
        return LB_ERR;
    if (index < 0) {
        box->clearSelection();
        // clearSelection leaves the current row in place, so that is reset separately.
        box->setCurrentRow(-1, QItemSelectionModel::Clear);
        return LB_ERR;
    }
    box->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    box->scrollToItem(box->item(index));
    return index;
}

quintptr GetItemData(const QComboBox* box, int index)
{
    // A bad index and an item that never had data both give 0, so 0 alone does not tell them
    // apart.
    return index >= 0 && index < box->count() ? quintptr(box->itemData(index).toULongLong()) : 0;
}

quintptr GetItemData(const QListWidget* box, int index)
{
    return index >= 0 && index < box->count() ? quintptr(box->item(index)->data(Qt::UserRole).toULongLong()) : 0;
}

bool SetItemData(QComboBox* box, int index, quintptr data)
{
    if (index < 0 || index >= box->count())
        return false;
    // Stored under the combo box's default role, Qt::UserRole, which itemData reads back.
    box->setItemData(index, qulonglong(data));
    return true;
}

bool SetItemData(QListWidget* box, int index, quintptr data)
{
    if (index < 0 || index >= box->count())
        return false;
    box->item(index)->setData(Qt::UserRole, qulonglong(data));
    return true;
}

}  // namespace zor
