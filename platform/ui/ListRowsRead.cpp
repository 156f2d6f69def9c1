/*
 * Counts row reads in one process-wide atomic; relaxed order suffices because only the total
 * matters.
 */
#include "ui/ListRowsRead.h"

#include <atomic>

namespace zor::ui {

namespace {
std::atomic<quint64> s_rowsRead{0};
}  // namespace

void CountListRowRead()
{
    s_rowsRead.fetch_add(1, std::memory_order_relaxed);
}

quint64 ListRowsRead()
{
    return s_rowsRead.load(std::memory_order_relaxed);
}

}  // namespace zor::ui
