/*
 * Fills a combo box or a list box from an item list through one template shared by both overloads.
 */
#include "foundation/controls/ItemListBox.h"

#include "foundation/util/ItemList.h"
#include "ui/ListHelpers.h"

#include <QComboBox>
#include <QListWidget>

namespace zor {

namespace {
template <class Box> bool fill(Box* box, const CItemList& items)
{
    if (!box)
        return false;
    box->clear();
    // The value goes to the position AddString returns, since a sorting box may put the text
    // elsewhere than at i.
    for (int i = 0; i < items.GetCount(); ++i)
        SetItemData(box, AddString(box, items.GetText(i)), quintptr(items.GetItemData(i)));
    return true;
}
}  // namespace

bool FillFromItemList(QComboBox* box, const CItemList& items)
{
    return fill(box, items);
}

bool FillFromItemList(QListWidget* box, const CItemList& items)
{
    return fill(box, items);
}

}  // namespace zor
