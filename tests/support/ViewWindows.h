#pragma once
// The window a view sits in inside the main frame, for tests that close or
// size it as a user would.

#include <QCoreApplication>
#include <QEvent>
#include <QMdiSubWindow>
#include <QWidget>

namespace zortest {

inline QMdiSubWindow* SubWindowOf(QWidget* view)
{
    for (QWidget* w = view ? view->parentWidget() : nullptr; w; w = w->parentWidget())
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w))
            return sub;
    return nullptr;
}

// Closes the view's window and lets its deferred deletion run.
inline void CloseViewWindow(QWidget* view)
{
    if (QMdiSubWindow* sub = SubWindowOf(view))
        sub->close();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace zortest
