#pragma once
#include "ui/UiOnly.h"
// The report list's rows whose texts are made when first shown or read: the
// maker the list's owner gives (it sets the row's texts with SetItemText from
// the row's item value), which rows wait for it, and whether it is making one
// now (those texts announce nothing: the row is being shown or read). A
// pending row keeps its old texts until it is made. The list's rows tell the
// part when rows come, go or change places, so each mark stays with its row.

#include <QList>

#include <functional>

class CListPendingRows
{
public:
    using Maker = std::function<void(int row, quintptr data)>;

    void SetMaker(Maker maker) { m_maker = std::move(maker); }
    // Without a maker no row is pending.
    void SetPending(int row, bool pending);
    bool Making() const { return m_making; }
    // The row's texts are asked for: made first when it is pending.
    void EnsureMade(int row, quintptr data);

    void RowInserted(int row) { m_pending.insert(row, false); }
    void RowRemoved(int row) { m_pending.removeAt(row); }
    void AllRemoved() { m_pending.clear(); }
    // The rows in a new order: order[i] is the old place of the row now at i.
    void Reordered(const QList<int>& order);

private:
    Maker m_maker;
    QList<bool> m_pending;
    bool m_making = false;
};
