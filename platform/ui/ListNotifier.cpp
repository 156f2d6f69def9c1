/*
 * Turns selection, focus, check-box, heading and mouse events of a report list into NMLISTVIEW
 * signals emitted on the list itself. Info builds the common part of each structure, and the state
 * handlers then add the old and new state words. Mouse handling depends on call order: Pressed
 * clears the double-click flag, DoubleClicked sets it, and Released stays silent while it is set.
 */
#include "ui/ListNotifier.h"

#include "ui/ListCtrl.h"

#include "ui/WindowUtil.h"

#include <QHeaderView>
#include <QMouseEvent>

#include <algorithm>

void CListNotifier::WatchSelection()
{
    // The list is the context object, so the connections end with it; the lambdas also hold this,
    // so the notifier must live as long as they can fire.
    QObject::connect(m_list.selectionModel(), &QItemSelectionModel::selectionChanged, &m_list,
                     [this](const QItemSelection& selected, const QItemSelection& deselected) {
                         selectionChanged(selected, deselected);
                     });
    QObject::connect(
        m_list.selectionModel(), &QItemSelectionModel::currentChanged, &m_list,
        [this](const QModelIndex& current, const QModelIndex& previous) { currentChanged(current, previous); });
}

void CListNotifier::WatchHeader(QHeaderView* header)
{
    QObject::connect(header, &QHeaderView::sectionClicked, &m_list, [this](int section) {
        NMLISTVIEW info = Info(-1, section, QPoint());
        emit m_list.columnClick(info);
    });
}

// The old state is taken to be the opposite of the new one, so call this only when the box really
// changed.
void CListNotifier::CheckChanged(int row, bool checked)
{
    NMLISTVIEW info = Info(row, 0, QPoint());
    info.uChanged = LVIF_STATE;
    info.uNewState = checked ? 0x2000 : 0x1000;
    info.uOldState = checked ? 0x1000 : 0x2000;
    emit m_list.itemChanged(info);
}

void CListNotifier::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    auto rowsOf = [](const QItemSelection& s) {
        QList<int> rows;
        for (const QItemSelectionRange& r : s)
            for (int row = r.top(); row <= r.bottom(); ++row)
                if (!rows.contains(row))
                    rows << row;
        std::sort(rows.begin(), rows.end());
        return rows;
    };
    // Losses go out before gains: moving the selection from row 2 to row 5 reports row 2
    // deselected, then row 5 selected.
    for (int pass = 0; pass < 2; ++pass) {
        const bool gained = pass == 1;
        for (int row : rowsOf(gained ? selected : deselected)) {
            NMLISTVIEW info = Info(row, 0, QPoint());
            info.uChanged = LVIF_STATE;
            // Focus goes into both words, so that they differ only in LVIS_SELECTED.
            const unsigned focus = m_list.GetItemState(row, LVIS_FOCUSED);
            info.uNewState = focus | (gained ? LVIS_SELECTED : 0);
            info.uOldState = focus | (gained ? 0 : LVIS_SELECTED);
            emit m_list.itemChanged(info);
        }
    }
}

void CListNotifier::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    for (const QModelIndex& i : {previous, current}) {
        // Skips a missing index, such as previous on the first focus, and the loss when focus only
        // moves between columns of one row.
        if (!i.isValid() || (i == previous && current.isValid() && current.row() == previous.row()))
            continue;
        NMLISTVIEW info = Info(i.row(), 0, QPoint());
        info.uChanged = LVIF_STATE;
        const unsigned sel = m_list.GetItemState(i.row(), LVIS_SELECTED);
        const bool gained = i == current;
        info.uNewState = sel | (gained ? LVIS_FOCUSED : 0);
        info.uOldState = sel | (gained ? 0 : LVIS_FOCUSED);
        emit m_list.itemChanged(info);
    }
}

NMLISTVIEW CListNotifier::Info(int row, int column, const QPoint& point) const
{
    NMLISTVIEW info;
    info.idFrom = zor::GetDlgCtrlID(&m_list);
    info.iItem = row;
    info.iSubItem = column;
    info.ptAction = point;
    info.lParam = m_list.GetItemData(row);
    return info;
}

void CListNotifier::DoubleClicked(const QMouseEvent& event)
{
    // Qt sends press, release, double click, release. The second press arrives here and not as a
    // press, so the flag holds through the last release.
    m_doubleClick = true;
    int column = -1;
    const int row = m_list.Geometry().SubItemHitTest(event.position().toPoint(), &column);
    if (event.button() == Qt::LeftButton)
        emit m_list.itemDblClick(Info(row, column, event.position().toPoint()));
}

void CListNotifier::Released(const QMouseEvent& event)
{
    if (m_doubleClick)
        return;
    int column = -1;
    const int row = m_list.Geometry().SubItemHitTest(event.position().toPoint(), &column);
    // A click off the rows is still reported, with row and column -1.
    const NMLISTVIEW info = Info(row, column, event.position().toPoint());
    if (event.button() == Qt::LeftButton)
        emit m_list.itemClick(info);
    else if (event.button() == Qt::RightButton)
        emit m_list.itemRClick(info);
}
