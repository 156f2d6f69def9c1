/*
 * Edits a yes/no cell of an open list row. Mouse, Space and the opening click all end in Toggle,
 * which flips the box first and then asks the view through the owning cell element. Other keys and
 * the loss of focus are posted to the list, which acts on them for the whole row. The owner may be
 * detached from its list at any time, so handlers test IsDetached before they use the list.
 */
#include "foundation/controls/Checkbox.h"

#include "foundation/controls/CtrlElem.h"
#include "foundation/controls/RepListCtrl.h"
#include "foundation/controls/RepListListener.h"
#include "ui/CommandGuard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>

CCheckbox::CCheckbox(CCtrlElem* owner, bool readOnly) : QWidget(owner), m_owner(owner), m_readOnly(readOnly)
{
    setFocusPolicy(Qt::StrongFocus);
}

void CCheckbox::SetText(const QString& text)
{
    m_checked = text == QLatin1String("1");
    // The type's flags count only until the first paint, so later texts do not lock the box. They
    // can set read-only here but never lift it.
    if (!m_painted) {
        const unsigned type = m_owner->GetType();
        if (((type & EDIT_READONLY_IF_CHECKED) && m_checked) || ((type & EDIT_READONLY_IF_UNCHECKED) && !m_checked))
            SetReadOnly(true);
    }
    update();
}

void CCheckbox::SetReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    update();
}

QRect CCheckbox::BoxRect() const
{
    const int w = width(), h = height();
    // A cell of 60 x 20 gives a square from (21, 1) to (39, 19), 19 pixels each way.
    return QRect(QPoint(w / 2 - h / 2 + 1, 1), QPoint(w / 2 + h / 2 - 1, 2 * (h / 2) - 1));
}

void CCheckbox::paintEvent(QPaintEvent*)
{
    m_painted = true;
    QPainter p(this);
    p.fillRect(rect(), EditorColor(m_readOnly));
    const QRect box = BoxRect();
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawRect(box.adjusted(0, 0, -1, -1));
    if (m_checked) {
        p.drawLine(box.topLeft(), box.bottomRight());
        p.drawLine(box.bottomLeft(), box.topRight());
    }
    if (hasFocus()) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(Qt::black, 1, Qt::DotLine));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void CCheckbox::ApplyOpeningClick(const QPoint& point)
{
    const QWidget* viewport = m_owner->parentWidget();
    if (viewport && BoxRect().contains(mapFrom(viewport, point)))
        Toggle();
}

void CCheckbox::Toggle()
{
    if (m_readOnly || m_owner->IsDetached())
        return;
    m_checked = !m_checked;
    update();
    // While this is set, focusOutEvent commits nothing, so a message box opened by the view's
    // check does not close the row.
    m_owner->SetChecking(true);
    // A check that fails with a database error refuses the tick.
    int answer = -1;
    zor::RunCommand([&] { answer = m_owner->View().OnCellCheck(m_owner->List(), m_owner->GetId(), this); });
    // The view's handler may have closed the row, so neither the state nor the view is touched
    // after that.
    if (m_owner->IsDetached()) {
        m_owner->SetChecking(false);
        return;
    }
    if (answer < 0) {
        m_checked = !m_checked;
        update();
        setFocus(Qt::OtherFocusReason);
    } else if (!m_changed) {
        // Only the first accepted toggle is reported as a change; later ones still go through
        // OnCellCheck.
        m_changed = true;
        m_owner->View().OnCellChanged(m_owner->List(), m_owner->GetId());
    }
    m_owner->SetChecking(false);
}

void CCheckbox::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && BoxRect().contains(event->position().toPoint()))
        Toggle();
    setFocus(Qt::MouseFocusReason);
}

// The click ends here: passed on, the list beneath would take it for a click
// on the row and commit the row the user is still filling in.
void CCheckbox::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
}

bool CCheckbox::event(QEvent* event)
{
    // The owner sees each event first, and what it handles never reaches the handlers of this
    // class.
    return m_owner->HandleEditorEvent(this, event) || QWidget::event(event);
}

void CCheckbox::keyPressEvent(QKeyEvent* event)
{
    if (m_owner->IsDetached())
        return;
    CRepListCtrl* list = m_owner->List();
    if (list->HandleCopyPasteKey(event))
        return;
    switch (event->key()) {
    case Qt::Key_Space: Toggle(); return;
    case Qt::Key_Return:
    case Qt::Key_Enter: list->PostEditChar(15); return;
    case Qt::Key_Escape: list->PostEditChar(27); return;
    case Qt::Key_Up: list->PostEditChar(38); return;
    case Qt::Key_Down: list->PostEditChar(40); return;
    default: break;
    }
    if (event->matches(QKeySequence::Undo)) {
        list->OpenRow().Undo(m_owner->GetId());
        return;
    }
    QWidget::keyPressEvent(event);
}

void CCheckbox::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    update();
    // A read-only box does not keep the focus but passes it on through its owner.
    if (m_readOnly && !m_owner->IsDetached())
        m_owner->HandOnFocus();
}

void CCheckbox::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
    // A popup takes the focus only for a while, so the row stays open.
    if (m_owner->IsDetached() || event->reason() == Qt::PopupFocusReason)
        return;
    CRepListCtrl* list = m_owner->List();
    QWidget* now = QApplication::focusWidget();
    if (m_owner->IsChecking() || now == list)
        return;
    // Moving within the row checks nothing for a check box; leaving the row commits it.
    if (now && (m_owner->IsMeOrChild(now) || list->OpenRow().EditorOf(now)))
        return;
    // The same code that Enter posts.
    list->PostEditChar(15);
}
