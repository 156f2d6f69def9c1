#pragma once
// What the rows of the Q-TTR list and of the club-change list share: the
// stable sort by a column with the optional removal of duplicates, and the
// trimming of a name read from a list file.

#include "port/UiPort.h"

#include <QList>
#include <QString>

#include <algorithm>

namespace zor::clubs {

// Blanks and no-break spaces cut off both ends (files from other programs use both).
QString TrimListBlanks(const QString& text);

// Stable sort of rows by compare(a, b, column) < 0; with removeDuplicates a row
// that compare(..., sameColumn) finds equal to the row before it goes.
template <class Row, class Compare>
void SortListRows(QList<Row>& rows, int column, bool removeDuplicates, int sameColumn, Compare compare)
{
    zor::WaitCursor wait;
    std::stable_sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) { return compare(a, b, column) < 0; });
    if (!removeDuplicates)
        return;
    for (qsizetype i = rows.size() - 1; i >= 1; --i)
        if (compare(rows[i], rows[i - 1], sameColumn) == 0)
            rows.removeAt(i);
}

}  // namespace zor::clubs
