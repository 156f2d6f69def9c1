#pragma once
#include "ui/UiOnly.h"
// One cell editor of the row being edited in a report list: a frame holding
// the control of its kind (text, drop-down, check box), chained to the
// editors of the other columns in display order, so that Tab walks the row.
//
// Editor types (low byte) and flags:
//   0 read-only text, 1 text, 2 drop-down (text, button, list the view fills),
//   3 check box ("1" checked, "0" not);
//   0x100 read-only, 0x200 a check box is read-only when it opens checked,
//   0x400 ... when it opens unchecked, 0x800 a game-result text (CEditResult),
//   0x1000 a set-score text (CEditSet).

#include <QVariant>
#include <QWidget>

class CCheckbox;
class CComboButton;
class CComboListbox;
class CEditEx;
class CRepListCtrl;
class IRepListListener;
class QLineEdit;

constexpr unsigned EDIT_READONLY_TEXT = 0;
constexpr unsigned EDIT_TEXT = 1;
constexpr unsigned EDIT_DROPDOWN = 2;
constexpr unsigned EDIT_CHECKBOX = 3;
constexpr unsigned EDIT_READONLY = 0x100;
constexpr unsigned EDIT_READONLY_IF_CHECKED = 0x200;
constexpr unsigned EDIT_READONLY_IF_UNCHECKED = 0x400;
constexpr unsigned EDIT_RESULT = 0x800;
constexpr unsigned EDIT_SET = 0x1000;

// Background of editable and read-only editors, and of the drop-down list.
QColor EditorColor(bool readOnly);
QColor DropListColor();

class CCtrlElem : public QWidget
{
    Q_OBJECT
public:
    CCtrlElem();
    ~CCtrlElem() override;

    // Makes the editor and its controls; format is the column's alignment
    // (0 left, 1 right, 2 centre). False for an unknown kind.
    bool Create(unsigned type, int format, const QRect& rect, CRepListCtrl* list, unsigned id);
    void MoveWindow(int x, int y, int width, int height);
    // -1 toggles the drop-down list, 5 shows it, 0 hides it.
    void ShowListBox(int show);
    bool IsListShown() const;
    // Focus to the next (previous) editable editor of the row, round the end;
    // nothing when the walk comes back to the editor holding focus.
    void SetFocusToNext(QWidget* focus);
    void SetFocusToPrev(QWidget* focus);
    // The keys every cell editor of the row shares: Enter, Escape, Up, Down and
    // Undo are kept from the window's shortcuts; Tab and Shift+Tab move between
    // the row's editors. True when the event was handled here.
    bool HandleEditorEvent(QWidget* editor, QEvent* event);
    void SetSel(int start, int end);
    void SetReadOnly(bool readOnly);
    bool IsReadOnly() const { return m_readOnly; }
    // Sets the flag on every editor of the row.
    void SetChecking(bool checking);
    bool IsChecking() const { return m_checking; }
    // The value check of the inner text control (asks the view).
    int CheckAndUpdate();
    bool IsMeOrChild(const QWidget* widget) const;
    QLineEdit* GetWndHandle() const;
    unsigned GetType() const { return m_type; }
    unsigned GetId() const { return m_id; }
    CEditEx* GetEditPtr() const { return m_edit; }
    CComboListbox* GetListboxPtr() const { return m_listBox; }
    CCheckbox* GetCheckboxPtr() const { return m_checkBox; }
    CComboButton* GetButtonPtr() const { return m_button; }

    QString GetText() const;
    void SetText(const QString& text);
    // The entry of the drop-down list the user took (its data, Qt::UserRole),
    // as long as the cell still shows that entry's text; else none.
    void SetChoice(const QVariant& data, const QString& text);
    QVariant Choice() const;
    void SetEditorFont(const QFont& font);
    // Gives the focus to the inner control.
    void FocusInner(bool selectAll);

    CCtrlElem* Prev() const { return m_prev; }
    CCtrlElem* Next() const { return m_next; }
    void LinkAfter(CCtrlElem* previous);
    CRepListCtrl* List() const { return m_list; }
    // The view's side of the messages; a default listener when the list has none.
    IRepListListener& View() const;
    // The editor is being taken down: its controls ignore further events.
    void Detach();
    bool IsDetached() const { return m_detached; }
    // Focus moved into a read-only control: hand it to the nearest editable editor.
    void HandOnFocus();

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    void placeListRow(int x, int y, int width, int h);

    CCtrlElem* m_prev = nullptr;
    CCtrlElem* m_next = nullptr;
    bool m_readOnly = false;
    bool m_checking = false;
    unsigned m_type = 0;
    unsigned m_id = 0;
    CEditEx* m_edit = nullptr;
    CComboButton* m_button = nullptr;
    CComboListbox* m_listBox = nullptr;
    CCheckbox* m_checkBox = nullptr;
    QVariant m_choice;
    QString m_choiceText;
    CRepListCtrl* m_list = nullptr;
    bool m_detached = false;
};
