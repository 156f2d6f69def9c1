#include "shell/ui/ChildFrame.h"

#include "shell/ui/MainFrame.h"

#include "foundation/appbase/ZorLibApp.h"
#include "ui/ResourceScript.h"
#include "ui/KeyPreTranslation.h"
#include "ui/LazyIcon.h"
#include "ui/View.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMdiArea>

CChildFrame::CChildFrame(QWidget* parent) : CMDIChildWnd(parent)
{
    resize(kDefaultWidth, kDefaultHeight);
    const QPixmap icon = zor::LoadIconPixmap(QStringLiteral("131"));
    setWindowIcon(icon.isNull() ? zor::LazyFileIcon(QStringLiteral(":/res/icons/zor.svg")) : QIcon(icon));
    qApp->installEventFilter(this);
}

void CChildFrame::showEvent(QShowEvent* event)
{
    CMDIChildWnd::showEvent(event);
    if (!m_bShown) {
        m_bShown = true;
        if (CZorLibApp* app = GetZorLibApp(); app && app->GetChildFramesMaximized()) {
            // The geometry a restore returns to lies inside the area too.
            keepInsideArea();
            showMaximized();
        } else
            // After the MDI area has placed the new window.
            QMetaObject::invokeMethod(
                this, [this] { keepInsideArea(); }, Qt::QueuedConnection);
    }
}

void CChildFrame::keepInsideArea()
{
    QMdiArea* area = mdiArea();
    if (!area || isMaximized() || isMinimized())
        return;
    const QRect room = area->viewport()->rect();
    if (room.isEmpty())
        return;
    QRect r = geometry();
    r.setSize(r.size().boundedTo(room.size()));
    r.moveLeft(qBound(room.left(), r.left(), room.right() + 1 - r.width()));
    r.moveTop(qBound(room.top(), r.top(), room.bottom() + 1 - r.height()));
    if (r != geometry())
        setGeometry(r);
}

void CChildFrame::OnSize(int, int)
{
    if (!m_bShown)
        return;
    if (CZorLibApp* app = GetZorLibApp())
        app->SetChildFramesMaximized(isMaximized());
    // The main frame is the window the child's area sits in (none for a frame tested alone).
    if (auto* main = qobject_cast<CMainFrame*>(window()))
        main->ArmDeferredViewUpdates();
}

void CChildFrame::changeEvent(QEvent* event)
{
    CMDIChildWnd::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || !m_bShown)
        return;
    if (CZorLibApp* app = GetZorLibApp())
        app->SetChildFramesMaximized(isMaximized());
    // Restored from maximised or minimised: back inside the area, which may have shrunk meanwhile.
    const auto old = static_cast<QWindowStateChangeEvent*>(event)->oldState();
    if ((old & (Qt::WindowMaximized | Qt::WindowMinimized)) && !isMaximized() && !isMinimized())
        QMetaObject::invokeMethod(
            this, [this] { keepInsideArea(); }, Qt::QueuedConnection);
}

void CChildFrame::OnClose()
{
    m_bClosing = true;
}

namespace {

// The key handler of the view a widget lies in; null outside views and for views without one.
IKeyPreTranslation* keyHandlerOf(QWidget* widget)
{
    for (QWidget* w = widget; w; w = w->parentWidget())
        if (dynamic_cast<CView*>(w))
            return dynamic_cast<IKeyPreTranslation*>(w);
    return nullptr;
}

}  // namespace

bool CChildFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Escape)
        return false;
    if (m_bForwarding) {
        // A control that ignores the key hands it on to its parents; a parent
        // that had it already (a list behind its cell editor) must not act twice.
        if (!m_keyReceivers.contains(watched)) {
            m_keyReceivers.insert(watched);
            return false;
        }
        event->accept();
        return true;
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget == this || !isAncestorOf(widget))
        return false;
    // The view the control lies in sees the key before the frame hands it round.
    if (IKeyPreTranslation* view = keyHandlerOf(widget); view && view->PreTranslateKey(widget, key)) {
        event->accept();
        return true;
    }
    // The focused control takes the key first, then every other control of the frame.
    m_bForwarding = true;
    m_keyReceivers.clear();
    QApplication::sendEvent(widget, event);
    forwardKey(widget, key);
    m_keyReceivers.clear();
    m_bForwarding = false;
    // Handled: the key must not travel on to the parents, which would send it round again.
    event->accept();
    return true;
}

namespace {

// The control of its view that a widget lies in (a list for the editor of one
// of its cells), or the widget itself outside a view.
QWidget* controlOf(QWidget* widget)
{
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        QWidget* parent = w->parentWidget();
        if (parent && dynamic_cast<CView*>(parent))
            return w;
    }
    return widget;
}

}  // namespace

void CChildFrame::forwardKey(QObject* origin, int key)
{
    // The other editors of the control that had the key are parts of it: the
    // control acted on the key once for all of them.
    auto* originWidget = qobject_cast<QWidget*>(origin);
    QWidget* originControl = originWidget ? controlOf(originWidget) : nullptr;
    for (QWidget* w : findChildren<QWidget*>()) {
        // Menus and dialogs of a view are windows of their own: Enter there would pick an item.
        if (w == origin || !w->isEnabled() || w->isWindow())
            continue;
        if (originControl && originControl != originWidget && originControl->isAncestorOf(w))
            continue;
        QKeyEvent copy(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(w, &copy);
    }
}
