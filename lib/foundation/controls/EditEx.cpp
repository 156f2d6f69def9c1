#include "foundation/controls/EditEx.h"

#include "foundation/controls/CtrlElem.h"
#include "foundation/controls/RepListCtrl.h"
#include "foundation/controls/RepListListener.h"
#include "ui/CommandGuard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>

CEditEx::CEditEx(CCtrlElem* owner) : QLineEdit(owner), m_owner(owner)
{
    setFrame(true);
    setAutoFillBackground(true);
    SetReadOnlyStyle(false);
    connect(this, &QLineEdit::textEdited, this, &CEditEx::markChanged);
}

void CEditEx::SetReadOnlyStyle(bool readOnly)
{
    setReadOnly(readOnly);
    QPalette p = palette();
    p.setColor(QPalette::Base, EditorColor(readOnly));
    p.setColor(QPalette::Window, EditorColor(readOnly));
    p.setColor(QPalette::Text, Qt::black);
    setPalette(p);
}

void CEditEx::markChanged()
{
    if (m_changed || m_owner->IsDetached())
        return;
    m_changed = true;
    m_owner->View().OnCellChanged(m_owner->List(), m_owner->GetId());
}

int CEditEx::CheckAndUpdate()
{
    if (m_owner->IsDetached())
        return 0;
    m_owner->SetChecking(true);
    // The view may ask the user: while its box is open the row can be closed and this editor deleted.
    const QPointer<CEditEx> self(this);
    // A check that fails with a database error refuses the text.
    int answer = -1;
    zor::RunCommand([&] {
        m_owner->View().OnCellCheckBegins(m_owner->List(), m_owner->GetId());
        answer = m_owner->View().OnCellCheck(m_owner->List(), m_owner->GetId(), this);
    });
    if (!self)
        return answer;
    if (answer == 1 && m_owner->GetListboxPtr() && !m_owner->IsDetached())
        m_owner->View().OnCellFillList(m_owner->List(), m_owner->GetId(), m_owner->GetListboxPtr());
    else if (answer < 0 && !m_owner->IsDetached())
        setFocus(Qt::OtherFocusReason);
    m_owner->SetChecking(false);
    return answer;
}

void CEditEx::OnUpDown(int key)
{
    Normalize();
    m_owner->List()->PostEditChar(key == Qt::Key_Up ? 38 : 40);
}

bool CEditEx::event(QEvent* event)
{
    return m_owner->HandleEditorEvent(this, event) || QLineEdit::event(event);
}

void CEditEx::keyPressEvent(QKeyEvent* event)
{
    if (m_owner->IsDetached()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    CRepListCtrl* list = m_owner->List();
    if (list->HandleCopyPasteKey(event))
        return;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Normalize();
        list->PostEditChar(15);
        return;
    case Qt::Key_Escape: list->PostEditChar(27); return;
    case Qt::Key_Up:
    case Qt::Key_Down: OnUpDown(event->key()); return;
    default: break;
    }
    if (event->matches(QKeySequence::Undo)) {
        list->OpenRow().Undo(m_owner->GetId());
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void CEditEx::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // A read-only cell hands the focus on to the nearest editable one, clicked or not.
    if (isReadOnly() && !m_owner->IsDetached())
        m_owner->HandOnFocus();
}

void CEditEx::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // A popup menu leaves the keys where they are (the drop-down list is the editor's own).
    if (m_owner->IsDetached() || event->reason() == Qt::PopupFocusReason)
        return;
    CRepListCtrl* list = m_owner->List();
    QWidget* now = QApplication::focusWidget();
    if (m_owner->IsChecking() || now == list)
        return;
    if (!isReadOnly())
        Normalize();
    if (now && m_owner->IsMeOrChild(now))
        return;  // into its own list or button
    // Every move to another editor of the row checks the value; leaving the row commits it.
    if (now && list->OpenRow().EditorOf(now)) {
        CheckAndUpdate();
        return;
    }
    list->PostEditChar(15);
}
