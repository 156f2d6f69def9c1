/*
 * Works out the page numbers of a print job, counted from 1, from the number of pages and the
 * range asked for.
 */
#include "printing/PageRange.h"

#include "kit/PrintFlags.h"

#include <algorithm>

namespace zor::printing {

PageRange RangeForCount(int pages, unsigned flags)
{
    PageRange r;
    r.minPage = r.from = 1;
    // Without pages "to" is 0 and "from" stays 1, a range that IsValidRange refuses.
    r.maxPage = r.to = std::max(pages, 0);
    if (flags & flag::NoPages)
        r.maxPage = r.to = 0;
    return r;
}

bool IsValidRange(const PageRange& r)
{
    return r.minPage >= 1 && r.from >= r.minPage && r.to >= r.from && r.to <= r.maxPage;
}

QList<int> PagesToPrint(int from, int to, int pages)
{
    QList<int> list;
    if (pages <= 0 || from > to || to < 1 || from > pages)
        return list;
    // Pages 3 to 9 of 5 become 3, 4 and 5.
    for (int p = std::max(from, 1); p <= std::min(to, pages); ++p)
        list.append(p);
    return list;
}

RangeControls ControlsForCount(int pages)
{
    return {pages > 1, pages > 0};
}

}  // namespace zor::printing
