#pragma once
#include "ui/UiOnly.h"
// A report list whose rows carry a data object: the record identifier and
// any number of further values, one per index. The list owns the objects and
// frees them with their rows.

#include "foundation/controls/RepListCtrl.h"

#include <QList>

// The data of one row.
class ItemParam
{
public:
    ItemParam() = default;
    ItemParam(const ItemParam&) = delete;
    ItemParam& operator=(const ItemParam&) = delete;
    virtual ~ItemParam() { delete m_pParams; }

    long m_nID = 0;
    QList<long>* m_pParams = nullptr;  // created on first use
};

class CRepExListCtrl : public CRepListCtrl
{
    Q_OBJECT
public:
    explicit CRepExListCtrl(QWidget* parent = nullptr);
    ~CRepExListCtrl() override;

    // A new empty data object stored with the row; null when the row does not exist.
    virtual ItemParam* CreateItemData(int row);
    ItemParam* GetItemParam(int row) const;

    bool SetItemID(int row, long id) override;
    long GetItemID(int row) const override;
    int FindItemID(long id) const override;
    // A negative index is refused; the values grow with zeros up to the index.
    bool SetParam(int row, int index, long value);
    long GetParam(int row, int index) const;
    bool RemoveItem(int row) override;
    bool RemoveAllItems() override;
    bool DeleteItemData(int row);
    void DeleteAllItemData();
};
