/*
 * Keeps a heap ItemParam for a row through a pointer in the row's item data. The setters create
 * the object on first use, and the getters read a row without one as 0. RemoveItem and
 * RemoveAllItems free the objects before the rows that hold the pointers go.
 */
#include "foundation/controls/RepExListCtrl.h"

CRepExListCtrl::CRepExListCtrl(QWidget* parent) : CRepListCtrl(parent)
{}

CRepExListCtrl::~CRepExListCtrl()
{
    DeleteAllItemData();
}

ItemParam* CRepExListCtrl::CreateItemData(int row)
{
    if (row < 0 || row >= GetItemCount())
        return nullptr;
    // An object already stored is not freed here, so callers first check that the row has none.
    auto* data = new ItemParam;
    SetItemData(row, reinterpret_cast<quintptr>(data));
    return data;
}

ItemParam* CRepExListCtrl::GetItemParam(int row) const
{
    return reinterpret_cast<ItemParam*>(GetItemData(row));
}

bool CRepExListCtrl::SetItemID(int row, long id)
{
    ItemParam* data = GetItemParam(row);
    if (!data)
        data = CreateItemData(row);
    if (!data)
        return false;
    data->m_nID = id;
    return true;
}

long CRepExListCtrl::GetItemID(int row) const
{
    const ItemParam* data = GetItemParam(row);
    return data ? data->m_nID : 0;
}

// A row without data counts as identifier 0, so a search for 0 can stop there.
int CRepExListCtrl::FindItemID(long id) const
{
    for (int r = 0; r < GetItemCount(); ++r)
        if (GetItemID(r) == id)
            return r;
    return -1;
}

bool CRepExListCtrl::SetParam(int row, int index, long value)
{
    if (index < 0)
        return false;
    ItemParam* data = GetItemParam(row);
    if (!data)
        data = CreateItemData(row);
    if (!data)
        return false;
    if (!data->m_pParams)
        data->m_pParams = new QList<long>;
    // With no values yet, index 2 appends three zeros and the third is then set.
    while (data->m_pParams->size() <= index)
        data->m_pParams->append(0);
    (*data->m_pParams)[index] = value;
    return true;
}

long CRepExListCtrl::GetParam(int row, int index) const
{
    const ItemParam* data = GetItemParam(row);
    if (!data || !data->m_pParams || index < 0 || index >= data->m_pParams->size())
        return 0;
    return data->m_pParams->at(index);
}

bool CRepExListCtrl::DeleteItemData(int row)
{
    ItemParam* data = GetItemParam(row);
    if (!data)
        return false;
    // The row lets go of the pointer first, so it never refers to a deleted object.
    SetItemData(row, 0);
    delete data;
    return true;
}

void CRepExListCtrl::DeleteAllItemData()
{
    for (int r = 0; r < GetItemCount(); ++r)
        DeleteItemData(r);
}

bool CRepExListCtrl::RemoveItem(int row)
{
    if (row < 0 || row >= GetItemCount())
        return false;
    DeleteItemData(row);
    return DeleteItem(row);
}

bool CRepExListCtrl::RemoveAllItems()
{
    DeleteAllItemData();
    return DeleteAllItems();
}
