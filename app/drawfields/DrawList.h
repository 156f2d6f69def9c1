#pragma once
// What a draw field needs of the draw view's two lists and of the view's
// column choice. CRepDrawList (ui/RepDrawList.h) puts a report list behind
// IDrawList; tests use a list in memory, so the filling is checked without widgets.

#include <QString>

class IDrawList
{
public:
    virtual ~IDrawList() = default;

    enum Align {
        AlignLeft = 0,
        AlignRight = 1,
        AlignCenter = 2,
    };
    // Edit type of a check-box column.
    static constexpr int kEditCheckBox = 3;

    virtual int GetColumnCount() const = 0;
    virtual void InsertColumn(int column, const QString& title, int align, int width) = 0;
    virtual void DeleteColumn(int column) = 0;
    virtual void SetEditType(int column, int type) = 0;

    virtual int GetItemCount() const = 0;
    virtual void RemoveAllItems() = 0;
    // Inserts a row before row with the text of the first column; its index.
    virtual int InsertItem(int row, const QString& text) = 0;
    virtual void SetItemText(int row, int column, const QString& text) = 0;
    virtual void SetItemID(int row, long id) = 0;
    virtual void SetItemChecked(int row, int column, bool checked) = 0;
};

// The draw view's column choice: which kinds (zor::draw::ColumnKind) each
// list shows and in which order.
class IDrawColumns
{
public:
    virtual ~IDrawColumns() = default;
    // Index of the kind among the visible columns of the list (side
    // zor::draw::kEntrantList or kPositionsList); -1 when it is hidden.
    virtual int GetColumnIndex(int kind, int side) = 0;
    // Puts the visible columns into the view's order.
    virtual void SetColumnOrder(IDrawList& list, int side) = 0;
};
