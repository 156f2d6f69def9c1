/*
 * Emits the selection's ends after the base class has handled the event, so the reported positions
 * are the new ones.
 */
#include "foundation/controls/ColorEditEx.h"

#include <QKeyEvent>

void CColorEditEx::report()
{
    // Without a selection, selectionStart() is -1, so the caret position serves as both ends.
    const int start = hasSelectedText() ? selectionStart() : cursorPosition();
    const int end = hasSelectedText() ? selectionEnd() : cursorPosition();
    emit editSelChanged(start, end);
}

void CColorEditEx::mouseReleaseEvent(QMouseEvent* event)
{
    CColorEdit::mouseReleaseEvent(event);
    report();
}

void CColorEditEx::keyReleaseEvent(QKeyEvent* event)
{
    CColorEdit::keyReleaseEvent(event);
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down: report(); break;
    default: break;
    }
}
