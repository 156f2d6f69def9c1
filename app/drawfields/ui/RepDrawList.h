/*
 * Lets code that knows only IDrawList fill a CRepColorListCtrl. Calls are forwarded to the
 * control, with the alignment translated into the list's format flags and the edit type converted
 * to unsigned. The adapter holds a reference and owns nothing, so the control must outlive it.
 */
#pragma once
// The draw view's report lists as the draw fields fill them.

#include "ui/UiOnly.h"

#include "drawfields/DrawList.h"
#include "foundation/controls/RepColorListCtrl.h"

class CRepDrawList : public IDrawList
{
public:
    explicit CRepDrawList(CRepColorListCtrl& list) : m_list(list) {}

    int GetColumnCount() const override { return m_list.GetColumnCount(); }
    void InsertColumn(int column, const QString& title, int align, int width) override
    {
        // An alignment that is neither centre nor right falls back to left.
        const int format = align == AlignCenter ? LVCFMT_CENTER : align == AlignRight ? LVCFMT_RIGHT : LVCFMT_LEFT;
        m_list.InsertColumn(column, title, format, width);
    }
    void DeleteColumn(int column) override { m_list.DeleteColumn(column); }
    void SetEditType(int column, int type) override { m_list.SetEditType(column, unsigned(type)); }
    int GetItemCount() const override { return m_list.GetItemCount(); }
    void RemoveAllItems() override { m_list.RemoveAllItems(); }
    int InsertItem(int row, const QString& text) override { return m_list.InsertItem(row, text); }
    void SetItemText(int row, int column, const QString& text) override { m_list.SetItemText(row, column, text); }
    void SetItemID(int row, long id) override { m_list.SetItemID(row, id); }
    void SetItemChecked(int row, int column, bool checked) override { m_list.SetItemChecked(row, column, checked); }

private:
    CRepColorListCtrl& m_list;
};
