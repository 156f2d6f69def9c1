#pragma once
#include "ui/UiOnly.h"
// How a report list's rows are edited in place: the editor type and control
// identifier of each column, the columns that open only when clicked, and
// the list's edit options (editing on, direct opening, refusal, the column
// that takes the focus, copy/paste keys). Settings, read by
// CRepListCtrl when it opens its editors; the copy/paste keys run here.

#include <QList>
#include <QString>

#include <functional>

class QKeyEvent;

class CRepListEditSetup
{
public:
    // Editor type and editor identifier of a column (identifier 0: basic + column).
    void SetEditType(int column, unsigned type, unsigned controlId = 0);
    unsigned GetEditType(int column) const;
    unsigned GetEditId(int column) const;
    // Column n editable (type 1) when bit n is set, else read-only (type 0).
    void SetEditMask(unsigned mask);
    void SetEditOnlyClicked(unsigned mask) { m_editOnlyClicked = mask; }
    unsigned GetEditOnlyClicked() const { return m_editOnlyClicked; }
    bool GetEditOnlyClckCol(int column) const;
    // Whether the column's editor opens read-only over a cell: a read-only text, or a check box
    // read-only always or by its state (the cell's text, asked only for check boxes, is "1" when checked).
    bool IsReadOnlyCell(int column, const std::function<QString()>& cellText) const;
    void SetEditStyle(bool on) { m_editStyle = on; }
    bool IsEditStyle() const { return m_editStyle; }
    // A single click on the current row opens the editors; also switches editing on.
    void SetEditDirect(bool on);
    bool IsEditDirect() const { return m_editDirect; }
    void SetRefuseEdit(bool on) { m_refuseEdit = on; }
    void SetDefColumn(int position) { m_defColumn = position; }
    int GetDefColumn() const { return m_defColumn; }
    // Ctrl+C, Ctrl+V, Ctrl+X become the main window's copy, paste and cut commands.
    void SetCopyPasteMode(bool on) { m_copyPaste = on; }
    // Copy, paste and cut in copy/paste mode run as the main window's commands; true when the key was one of them.
    bool HandleCopyPasteKey(const QKeyEvent* event) const;
    void SetBasicIDC(unsigned id) { m_basicId = id; }

protected:
    // The tables reach the column (read-only, basic identifier).
    void ensureTables(int column);

    QList<unsigned> m_editTypes;
    QList<unsigned> m_editIds;
    unsigned m_basicId = 2000;
    unsigned m_editOnlyClicked = 0;
    bool m_editStyle = false;
    bool m_editDirect = false;
    bool m_refuseEdit = false;
    int m_defColumn = 0;
    bool m_copyPaste = false;
};
