/*
 * Calls the owner's maker for a pending row on first demand and keeps the flags in row order.
 */
#include "ui/ListPendingRows.h"

void CListPendingRows::SetPending(int row, bool pending)
{
    if (row >= 0 && row < m_pending.size())
        m_pending[row] = pending && m_maker;
}

void CListPendingRows::EnsureMade(int row, quintptr data)
{
    if (row < 0 || row >= m_pending.size() || !m_pending[row] || !m_maker)
        return;
    // Cleared before the call, so a read of this row inside the maker does not start it again.
    m_pending[row] = false;
    const bool was = m_making;
    // The former value is restored afterwards, so a nested call does not end the outer one's
    // making state.
    m_making = true;
    m_maker(row, data);
    m_making = was;
}

void CListPendingRows::Reordered(const QList<int>& order)
{
    QList<bool> moved;
    moved.reserve(order.size());
    for (int from : order)
        moved << m_pending[from];
    m_pending = moved;
}
