#include "ui/ListNotifier.h"

#include "ui/ListCtrl.h"

#include <QHeaderView>

#include <algorithm>

void CListNotifier::WatchSelection()
{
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
        NMLISTVIEW info = m_list.makeInfo(-1, section, QPoint());
        emit m_list.columnClick(info);
    });
}

void CListNotifier::CheckChanged(int row, bool checked)
{
    NMLISTVIEW info = m_list.makeInfo(row, 0, QPoint());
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
    for (int pass = 0; pass < 2; ++pass) {
        const bool gained = pass == 1;
        for (int row : rowsOf(gained ? selected : deselected)) {
            NMLISTVIEW info = m_list.makeInfo(row, 0, QPoint());
            info.uChanged = LVIF_STATE;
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
        if (!i.isValid() || (i == previous && current.isValid() && current.row() == previous.row()))
            continue;
        NMLISTVIEW info = m_list.makeInfo(i.row(), 0, QPoint());
        info.uChanged = LVIF_STATE;
        const unsigned sel = m_list.GetItemState(i.row(), LVIS_SELECTED);
        const bool gained = i == current;
        info.uNewState = sel | (gained ? LVIS_FOCUSED : 0);
        info.uOldState = sel | (gained ? 0 : LVIS_FOCUSED);
        emit m_list.itemChanged(info);
    }
}
