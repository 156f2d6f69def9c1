#pragma once
// The page range of a print job: what the print dialog starts with, what it
// enables, and which pages a confirmed range prints.

#include <QList>

namespace zor::printing {

struct PageRange
{
    int from = 1;
    int to = 1;
    int minPage = 1;
    int maxPage = 1;

    bool operator==(const PageRange&) const = default;
};

// The range for a count of pages ("Alles"); with the no-pages flag the
// maximum and "to" page are 0.
PageRange RangeForCount(int pages, unsigned flags = 0);
// Whether from..to lies within minimum and maximum.
bool IsValidRange(const PageRange& range);
// The pages (1-based) that from..to selects of a printout of pages; empty
// when the range lies outside.
QList<int> PagesToPrint(int from, int to, int pages);

// What the print dialog enables for a count.
struct RangeControls
{
    bool pagesEnabled = false;  // "Seiten", "von:", "bis:"
    bool okEnabled = false;
};
RangeControls ControlsForCount(int pages);

}  // namespace zor::printing
