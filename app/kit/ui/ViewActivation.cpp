#include "kit/ui/ViewActivation.h"

#include <QMdiArea>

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
