#pragma once
#include "ui/UiOnly.h"
// The tooltips of a report list's cells and column titles: whether they show
// (0 never, 2 only for a text that does not fit its column, other values
// always; the header follows the same style) and the text a cell's tooltip
// shows, cut at 79 characters.

#include <QString>

class CListCtrl;
class QHelpEvent;

class CRepCellTips
{
public:
    explicit CRepCellTips(const CListCtrl& list) : m_list(list) {}

    void SetStyle(int style);
    int Style() const { return m_style; }
    // The text a tooltip shows for a cell; empty for none.
    QString Text(int row, int column) const;
    // A tooltip asked for over the list's rows: the cell's text shown, or the tip hidden.
    void Show(const QHelpEvent& event) const;

private:
    const CListCtrl& m_list;
    int m_style = 2;
};
