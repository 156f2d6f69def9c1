#pragma once
#include "ui/UiOnly.h"
// The one way a combo box or list box shows what record sets and lists give:
// a CItemList of texts with their values.

class CItemList;
class QComboBox;
class QListWidget;

namespace zor {

// Empties the box and adds the list's texts in list order with their values
// as item data (a box with CBS_SORT or LBS_SORT sorts them); false for a null box.
bool FillFromItemList(QComboBox* box, const CItemList& items);
bool FillFromItemList(QListWidget* box, const CItemList& items);

}  // namespace zor
