/*
 * Lets the user pick an entry by mouse or keyboard and writes it into the cell at once, while the
 * list is still open. Each change of the current row goes through onSelection, which sets the
 * text, stores the choice and has the view check it. Closing therefore just hides the list and
 * returns the focus, with Escape putting the old text back first.
 */
#include "foundation/controls/ComboListbox.h"

#include "foundation/controls/CtrlElem.h"
#include "foundation/controls/EditEx.h"
#include "foundation/controls/RepListCtrl.h"
#include "foundation/controls/RepListListener.h"

#include <QKeyEvent>
#include <QMouseEvent>

CComboListbox::CComboListbox(CCtrlElem* owner) : QListWidget(owner), m_owner(owner)
{
    setFrameShape(QFrame::Box);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Without tracking, mouseMoveEvent would arrive only with a button held, and hovering would
    // not select.
    setMouseTracking(true);
    setUniformItemSizes(true);
    QPalette p = palette();
    p.setColor(QPalette::Base, DropListColor());
    setPalette(p);
    hide();
    connect(this, &QListWidget::currentRowChanged, this, &CComboListbox::onSelection);
}

void CComboListbox::SelectQuietly(int row)
{
    // currentRowChanged is emitted inside setCurrentRow, so the flag has to surround the call for
    // onSelection to ignore it.
    m_filling = true;
    setCurrentRow(row);
    if (row < 0)
        clearSelection();
    m_filling = false;
}

void CComboListbox::onSelection()
{
    if (m_filling || m_owner->IsDetached() || currentRow() < 0 || !isVisible())
        return;
    CEditEx* edit = m_owner->GetEditPtr();
    if (edit)
        edit->setText(currentItem()->text());
    m_owner->SetChoice(currentItem()->data(Qt::UserRole), currentItem()->text());
    // m_changed is not reset in this class, so the view hears of a change from this list once, at
    // the first choice.
    if (!m_changed) {
        m_changed = true;
        m_owner->View().OnCellChanged(m_owner->List(), m_owner->GetId());
    }
    // This comes last because the view may ask the user during the check, and the editor can be
    // deleted meanwhile; touch no member after it.
    m_owner->CheckAndUpdate();
}

void CComboListbox::close(bool restore)
{
    // The stored choice is left alone here: Choice() compares texts and gives nothing while the
    // restored text differs.
    if (restore && m_owner->GetEditPtr())
        m_owner->GetEditPtr()->setText(m_default);
    m_owner->ShowListBox(0);
    m_owner->FocusInner(true);
}

bool CComboListbox::event(QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Escape) {
            // Accepting the override makes Qt deliver the key to keyPressEvent instead of
            // triggering a window shortcut.
            event->accept();
            return true;
        }
    }
    return QListWidget::event(event);
}

void CComboListbox::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: close(false); return;
    case Qt::Key_Escape: close(true); return;
    default: QListWidget::keyPressEvent(event);
    }
}

void CComboListbox::mouseMoveEvent(QMouseEvent* event)
{
    const QModelIndex i = indexAt(event->position().toPoint());
    if (i.isValid() && i.row() != currentRow())
        setCurrentRow(i.row());
}

void CComboListbox::mousePressEvent(QMouseEvent* event)
{
    // A press outside the editor closes the list.
    const QPoint inEditor = mapTo(m_owner, event->position().toPoint());
    if (!m_owner->rect().contains(inEditor)) {
        close(false);
        return;
    }
    QListWidget::mousePressEvent(event);
}

void CComboListbox::mouseReleaseEvent(QMouseEvent* event)
{
    const QModelIndex i = indexAt(event->position().toPoint());
    // A release on the empty part of the list drops the selection and leaves the list open.
    if (!i.isValid()) {
        clearSelection();
        return;
    }
    setCurrentRow(i.row());
    close(false);
}

void CComboListbox::focusOutEvent(QFocusEvent* event)
{
    QListWidget::focusOutEvent(event);
    // A popup menu takes the focus only for a while, so the list stays open for it.
    if (!m_owner->IsDetached() && isVisible() && event->reason() != Qt::PopupFocusReason)
        m_owner->ShowListBox(0);
}
