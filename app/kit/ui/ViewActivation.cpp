/*
 * Tells views when they become active or inactive in the MDI area, and brings their windows and
 * context menus into play. The window is found by walking up the parent chain, so a view must
 * already sit in its window when it is connected. The view is the context object of the
 * connections, so they end with it. Menu commands take their route from the view's own window for
 * as long as the view lives.
 */
#include "kit/ui/ViewActivation.h"

#include "ui/MDIChildWnd.h"
#include "ui/CommandRouter.h"
#include "ui/MDIFrameWnd.h"
#include "ui/View.h"

#include <QMdiArea>
#include <QMenu>
#include <QPointer>

#include <memory>

QMdiSubWindow* ConnectMdiActivation(QWidget* view, std::function<void(bool)> onActivate)
{
    for (QWidget* w = view->parentWidget(); w; w = w->parentWidget())
        if (auto* frame = qobject_cast<QMdiSubWindow*>(w)) {
            if (QMdiArea* area = frame->mdiArea())
                QObject::connect(area, &QMdiArea::subWindowActivated, view,
                                 [frame, onActivate = std::move(onActivate)](QMdiSubWindow* active) {
                                     // The area reports null when no window is active, which
                                     // counts as inactive here.
                                     onActivate(active && active == frame);
                                 });
            return frame;
        }
    return nullptr;
}

QMdiSubWindow* ConnectPaneActivation(CView* view, std::function<void(bool)> onActivate)
{
    for (QWidget* w = view->parentWidget(); w; w = w->parentWidget())
        if (auto* frame = qobject_cast<CMDIChildWnd*>(w)) {
            // Two connections need the same callback, so they share one copy instead of moving it
            // into the first.
            auto notify = std::make_shared<std::function<void(bool)>>(std::move(onActivate));
            if (QMdiArea* area = frame->mdiArea())
                QObject::connect(area, &QMdiArea::subWindowActivated, view,
                                 [frame, view, notify](QMdiSubWindow* active) {
                                     (*notify)(active && active == frame && frame->GetActiveView() == view);
                                 });
            // Within another window than the active one every pane is inactive already.
            QObject::connect(frame, &CMDIChildWnd::activeViewChanged, view, [frame, view, notify](CView* now) {
                // A pane change in a background window is not passed on; the later activation of
                // that window checks its active view itself.
                if (frame->mdiArea() && frame->mdiArea()->currentSubWindow() == frame)
                    (*notify)(now == view);
            });
            return frame;
        }
    return nullptr;
}

namespace zor::kit {

std::function<QList<CCmdTarget*>()> ViewRoute(CView* view)
{
    // The guarded pointer turns null when the view is destroyed, and the route then falls back to
    // the main frame's.
    return [view = QPointer<CView>(view)] {
        CMDIFrameWnd* frame = CMDIFrameWnd::Main();
        if (!frame)
            return QList<CCmdTarget*>();
        return view ? frame->CommandRouteOf(view) : frame->CommandRoute();
    };
}

void BringToFront(CView* view)
{
    CMDIFrameWnd* frame = CMDIFrameWnd::Main();
    // A null view or a missing main frame ends the loop before its first step.
    for (QWidget* w = view ? view->parentWidget() : nullptr; w && frame; w = w->parentWidget())
        if (auto* child = qobject_cast<CMDIChildWnd*>(w)) {
            if (frame->MDIGetActive() != child)
                frame->MDIActivate(child);
            return;
        }
}

}  // namespace zor::kit

namespace zor::kit {

QAction* ExecViewPopup(QMenu* menu, const QPoint& globalPos, CView* view)
{
    // Without a main router the menu still opens, but as a plain Qt menu that gets no command
    // route.
    if (zor::CommandRouter* router = zor::CommandRouter::Main())
        return router->ExecPopup(menu, globalPos, ViewRoute(view));
    return menu->exec(globalPos);
}

}  // namespace zor::kit
