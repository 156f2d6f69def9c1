#pragma once
#include "ui/UiOnly.h"
// The text control of a cell editor. Enter, Escape, Up and Down go to the
// list as commit, cancel and commit-and-move; Tab walks the row; Ctrl+Z gives
// the cell its stored text back. When the focus leaves it for another editor
// of the row the view checks the value; when it leaves the row the row is
// committed. Editable cells are cyan, read-only ones grey. A text refused
// once is not asked about again when the focus leaves it unchanged a second
// time: the user can go on in the row, and the row's commit checks it anyway.

#include <QLineEdit>

class CCtrlElem;

class CEditEx : public QLineEdit
{
    Q_OBJECT
public:
    explicit CEditEx(CCtrlElem* owner);

    CCtrlElem* Owner() const { return m_owner; }
    // Marks the control read-only or editable, with its colour.
    void SetReadOnlyStyle(bool readOnly);
    // Asks the view to check the value: an answer of 1 refills the
    // drop-down list, a negative one puts the focus back here. Returns the answer.
    int CheckAndUpdate();
    bool IsChanged() const { return m_changed; }

protected:
    // Rewrites the typed text before a commit key or a focus change (score cells).
    virtual void Normalize() {}
    // Up and Down: commit and move (text cells) or open the list (drop-down cells).
    virtual void OnUpDown(int key);
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void markChanged();

private:
    CCtrlElem* m_owner;
    bool m_changed = false;
};
