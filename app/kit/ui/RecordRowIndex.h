#pragma once
#include "ui/UiOnly.h"
// The row of a record in a report list by its ID (item data), without reading every row for each
// refresh of a few named records: the rows by ID are kept with the list while its rows stay where
// they are, and read again after a row was inserted, removed or moved or the rows were reset, or
// when a row found holds another record or the counts of rows differ. A stage of many groups tells
// its standings one group at a time; each reading every row made the whole made grow with the
// square of the list.

class CListCtrl;

namespace zor::kit {

// The row holding the record id, or -1.
int RowOfRecord(const CListCtrl& list, long id);

}  // namespace zor::kit
