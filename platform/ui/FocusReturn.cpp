/*
 * Records the focus widget and its ancestors on construction and, on destruction, gives the focus
 * to the first of them that still exists and can take it; with no focus widget at the start it
 * does nothing.
 */
#include "ui/FocusReturn.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace zor {

namespace {

bool takesFocus(const QWidget* w)
{
    return w->isVisible() && w->isEnabled() && w->focusPolicy() != Qt::NoFocus;
}

void bringChildToFront(QWidget* w)
{
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (auto* sub = qobject_cast<QMdiSubWindow*>(p)) {
            if (QMdiArea* area = sub->mdiArea(); area && area->activeSubWindow() != sub)
                area->setActiveSubWindow(sub);
            return;
        }
}

}  // namespace

CFocusReturn::CFocusReturn()
{
    // The window itself still joins the chain before the walk ends.
    for (QWidget* w = QApplication::focusWidget(); w; w = w->isWindow() ? nullptr : w->parentWidget())
        m_chain << QPointer<QWidget>(w);
}

CFocusReturn::~CFocusReturn()
{
    for (const QPointer<QWidget>& w : std::as_const(m_chain)) {
        if (!w || !takesFocus(w))
            continue;
        // Activating the child or the window can move the focus, so setFocus comes last.
        bringChildToFront(w);
        if (QWidget* window = w->window(); window != QApplication::activeWindow())
            window->activateWindow();
        w->setFocus(Qt::OtherFocusReason);
        return;
    }
}

}  // namespace zor
