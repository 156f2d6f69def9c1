/*
 * Keeps ID pairs ordered by one of their two sides and translates either way by binary search. Add
 * and the search both rely on the order m_bySource names. A lookup from the other side first
 * re-sorts the whole list, so positions seen through operator[] can change.
 */
#include "foundation/util/CorrespIDsArray.h"

// Gives the first position whose key is not below k. That is the list size when every key is
// smaller, so callers check it before indexing.
int CCorrespIDsArray::lowerBound(long k) const
{
    int lo = 0, hi = int(m_ids.size());
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (key(m_ids[mid]) < k)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

void CCorrespIDsArray::Add(CorrespIDs ids)
{
    // An equal key goes in front of the elements already there.
    m_ids.insert(lowerBound(key(ids)), ids);
}

void CCorrespIDsArray::Sort(bool bySource)
{
    // Set before the loop because key() reads it to pick the side compared.
    m_bySource = bySource;
    const int n = int(m_ids.size());
    bool swapped = true;
    while (swapped) {  // odd-even exchange: equal keys keep their order
        swapped = false;
        for (int start = 0; start < 2; ++start) {
            for (int i = start; i + 1 < n; i += 2) {
                if (key(m_ids[i]) > key(m_ids[i + 1])) {
                    m_ids.swapItemsAt(i, i + 1);
                    swapped = true;
                }
            }
        }
    }
}

long CCorrespIDsArray::GetDstID(long srcID)
{
    if (!m_bySource)
        Sort(true);
    const int i = lowerBound(srcID);
    return i < m_ids.size() && m_ids[i].srcID == srcID ? m_ids[i].dstID : 0;
}

long CCorrespIDsArray::GetSrcID(long dstID)
{
    if (m_bySource)
        Sort(false);
    const int i = lowerBound(dstID);
    return i < m_ids.size() && m_ids[i].dstID == dstID ? m_ids[i].srcID : 0;
}
