#include "kit/ui/ViewActivation.h"

#include "ui/MDIChildWnd.h"
#include "ui/CommandRouter.h"
#include "ui/MDIFrameWnd.h"
#include "ui/View.h"

#include <QMdiArea>
#include <QMenu>
#include <QPointer>

QMdiSubWindow* ConnectMdiActivation(QWidget* view, std::function<void(bool)> onActivate)
{
    for (QWidget* w = view->parentWidget(); w; w = w->parentWidget())
        if (auto* frame = qobject_cast<QMdiSubWindow*>(w)) {
            if (QMdiArea* area = frame->mdiArea())
                QObject::connect(area, &QMdiArea::subWindowActivated, view,
                                 [frame, onActivate = std::move(onActivate)](QMdiSubWindow* active) {
                                     onActivate(active && active == frame);
                                 });
            return frame;
        }
    return nullptr;
}

namespace zor::kit {

std::function<QList<CCmdTarget*>()> ViewRoute(CView* view)
{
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
    if (zor::CommandRouter* router = zor::CommandRouter::Main())
        return router->ExecPopup(menu, globalPos, ViewRoute(view));
    return menu->exec(globalPos);
}

}  // namespace zor::kit
