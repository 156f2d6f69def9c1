#pragma once
#include "ui/UiOnly.h"
// The row of a report list whose cell editors are open: its index, the chain
// of editors in the order of the columns they stand over (the display order
// when the row opened), and the editor that had the focus before the list
// took it (a refused commit gives the focus back to it), and the texts of the
// last commit the view refused. The editors follow
// their cells when the list scrolls, its columns are resized or moved, or rows
// come and go above the row (placed once after a fill, not once a row).

#include <QList>
#include <QPointer>
#include <QStringList>

class CCtrlElem;
class CRepListCtrl;
class QWidget;

class CRepOpenRow
{
public:
    explicit CRepOpenRow(CRepListCtrl& list) : m_list(list) {}

    bool IsOpen() const { return m_first != nullptr; }
    int Row() const { return m_row; }
    CCtrlElem* First() const { return m_first; }
    // The columns of the editors, in the order the editors stand.
    const QList<int>& Columns() const { return m_columns; }
    // The row opens over the columns; Append adds their editors in that order.
    void Open(int row, const QList<int>& columns);
    void Append(CCtrlElem* editor);
    // The chain taken off the row: the row is no longer open (its index stays for the listener's notice).
    QList<CCtrlElem*> TakeEditors();
    // The row's columns and the focus before it forgotten, once the closing is told.
    void Forget();

    // The open editor of a column; null when none.
    CCtrlElem* Editor(int column) const;
    // The open editor that holds the widget; null when none.
    CCtrlElem* EditorOf(const QWidget* widget) const;
    // The editors' texts in their order, and texts put back into them.
    QStringList Texts() const;
    void SetTexts(const QStringList& texts) const;
    // Ctrl+Z in an editor: its cell's stored text back.
    void Undo(unsigned editorId) const;

    // The focus came into the list from the widget: remembered when it was one of the editors.
    void FocusCameFrom(QWidget* widget) { m_focusBefore = EditorOf(widget) ? widget : nullptr; }
    // The editor that had the focus before the list took it gets it back; false when none.
    bool GiveFocusBack() const;

    // The editors over their cells now, hidden while the row is scrolled away; or once after the current event.
    void Place() const;
    void PlaceLater();

private:
    CRepListCtrl& m_list;
    int m_row = 0;
    CCtrlElem* m_first = nullptr;
    CCtrlElem* m_last = nullptr;
    QList<int> m_columns;
    QPointer<QWidget> m_focusBefore;
    bool m_placePending = false;  // a placement is posted
};
