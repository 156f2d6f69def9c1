/*
 * Manages the main window's MDI area and derives from its current child frame which targets get a
 * command. CommandRoute builds its list on each call from the state of the moment, and the router
 * is given it as a callback. Activation comes in through Qt's signal or MDIActivate and ends in
 * onSubWindowActivated, which runs the subclass hook and then refreshes the command states.
 * Closing a whole document asks about changes first, then closes its windows, then the document
 * itself.
 */
#include "ui/MDIFrameWnd.h"

#include "docview/CmdUI.h"
#include "docview/Document.h"
#include "ui/CommandIds.h"
#include "ui/CommandRouter.h"
#include "ui/MDIChildWnd.h"
#include "ui/MainWnd.h"
#include "ui/View.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QShortcut>

// The frame's registrations with the program, bundled so that they start and end together. The
// unique_ptr holding them is the frame's last member, so they go before the QMainWindow base
// deletes the child windows.
struct CMDIFrameWnd::ProgramParts
{
    ProgramParts(CMDIFrameWnd* frame, zor::CommandRouter* router)
        : mainWindow(frame), mdiFrame(frame), viewCloser(frame), mainRouter(router)
    {}
    CMainWindowPart mainWindow;
    zor::ProgramPart<CMDIFrameWnd> mdiFrame;
    zor::ProgramPart<IViewCloser> viewCloser;
    zor::ProgramPart<zor::CommandRouter> mainRouter;
};

CMDIFrameWnd::CMDIFrameWnd(QWidget* parent) : QMainWindow(parent)
{
    m_mdi = new QMdiArea(this);
    m_mdi->setObjectName(QStringLiteral("MdiArea"));
    // Next and previous window then follow the order of use, not of creation.
    m_mdi->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    setCentralWidget(m_mdi);
    connect(m_mdi, &QMdiArea::subWindowActivated, this, &CMDIFrameWnd::onSubWindowActivated);

    m_router = new zor::CommandRouter(this);
    m_router->SetRoute([this] { return CommandRoute(); });
    m_router->AttachTo(this);
    m_programParts = std::make_unique<ProgramParts>(this, m_router);

    MapCommand(ID_WINDOW_CASCADE, [this] { m_mdi->cascadeSubWindows(); });
    // Horizontal tiling gives wide windows stacked in rows, hence the vertical direction; the next
    // command is the reverse.
    MapCommand(ID_WINDOW_TILE_HORZ, [this] { tile(Qt::Vertical); });
    MapCommand(ID_WINDOW_TILE_VERT, [this] { tile(Qt::Horizontal); });
    MapCommand(ID_WINDOW_ARRANGE, [this] {
        for (QMdiSubWindow* w : m_mdi->subWindowList())
            if (w->isMinimized())
                w->showMinimized();
    });
    for (unsigned id : {ID_WINDOW_CASCADE, ID_WINDOW_TILE_HORZ, ID_WINDOW_TILE_VERT, ID_WINDOW_ARRANGE})
        MapUpdate(id, [this](CCmdUI* ui) { ui->Enable(MDIGetActive() != nullptr); });
    // Ctrl+F4 closes the active window as its close button does (the windows'
    // own menus give the key up: CMDIChildWnd).
    auto* closeChild = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4), this);
    closeChild->setObjectName(QStringLiteral("CloseChildShortcut"));
    connect(closeChild, &QShortcut::activated, this, [this] {
        if (CMDIChildWnd* child = MDIGetActive())
            child->close();
    });
}

CMDIFrameWnd::~CMDIFrameWnd() = default;

CMDIFrameWnd* CMDIFrameWnd::Main()
{
    return zor::CProgram::Current().Find<CMDIFrameWnd>();
}

void CMDIFrameWnd::CloseView(CViewBase* view)
{
    // Climbs from the view to the nearest child frame, so a view nested in a splitter is found
    // too. A view without such a frame, or one that is not a CView, is deleted directly.
    for (QWidget* w = dynamic_cast<CView*>(view); w; w = w->parentWidget())
        if (auto* frame = qobject_cast<CMDIChildWnd*>(w)) {
            frame->close();
            return;
        }
    delete view;
}

CMDIChildWnd* CMDIFrameWnd::MDIGetActive() const
{
    // currentSubWindow still names the window while the application is inactive, when
    // activeSubWindow would give null. The cast also yields null for a sub-window of another
    // class.
    return qobject_cast<CMDIChildWnd*>(m_mdi->currentSubWindow());
}

void CMDIFrameWnd::MDIActivate(CMDIChildWnd* child)
{
    if (!child)
        return;
    if (child->isMinimized())
        child->showNormal();
    m_mdi->setActiveSubWindow(child);
    // Offscreen and while the main window is not active, Qt does not activate.
    if (m_mdi->currentSubWindow() != child)
        onSubWindowActivated(child);
}

void CMDIFrameWnd::AddChild(CMDIChildWnd* child)
{
    m_mdi->addSubWindow(child);
}

QList<CMDIChildWnd*> CMDIFrameWnd::GetChildFrames() const
{
    QList<CMDIChildWnd*> frames;
    for (QMdiSubWindow* w : m_mdi->subWindowList(QMdiArea::CreationOrder))
        if (auto* f = qobject_cast<CMDIChildWnd*>(w))
            frames << f;
    return frames;
}

CDocument* CMDIFrameWnd::GetActiveDocument() const
{
    CMDIChildWnd* child = MDIGetActive();
    return child ? child->GetActiveDocument() : nullptr;
}

QList<CCmdTarget*> CMDIFrameWnd::CommandRoute() const
{
    CMDIChildWnd* child = MDIGetActive();
    // With an active view the route is view, document, child frame, main frame, application.
    // Without one it starts at the child frame, or at the main frame when no child is open.
    if (child && child->GetActiveView())
        return CommandRouteOf(child->GetActiveView());
    QList<CCmdTarget*> route;
    if (child)
        route << child;
    route << const_cast<CMDIFrameWnd*>(this);
    if (m_app)
        route << m_app;
    return route;
}

QList<CCmdTarget*> CMDIFrameWnd::CommandRouteOf(CView* view) const
{
    QList<CCmdTarget*> route;
    if (view) {
        route << view;
        if (view->GetDocument())
            route << view->GetDocument();
        // The frame is looked up through the parents, not taken from the active window, so the
        // route is also right for a view in a background window. A null view leaves the main frame
        // and the application.
        for (QWidget* w = view->parentWidget(); w; w = w->parentWidget())
            if (auto* child = qobject_cast<CMDIChildWnd*>(w)) {
                route << child;
                break;
            }
    }
    route << const_cast<CMDIFrameWnd*>(this);
    if (m_app)
        route << m_app;
    return route;
}

bool CMDIFrameWnd::CloseAllDocuments()
{
    // A document closes with all its windows at once: closed one by one, each window would still
    // see the others' views listed, and the document (and its file) would stay open without windows.
    QList<QPointer<CMDIChildWnd>> frames;
    // Closing can destroy windows of this list, so it holds QPointers that turn null instead of
    // dangling.
    for (CMDIChildWnd* frame : GetChildFrames())
        frames << frame;
    QList<const CDocument*> closed;
    for (const QPointer<CMDIChildWnd>& frame : std::as_const(frames)) {
        if (!frame)
            continue;
        CDocument* doc = frame->GetActiveDocument();
        // A document with three windows is dealt with at its first one; the other two, if they
        // still exist, are skipped here. The list serves for comparing addresses and is never
        // dereferenced.
        if (doc && closed.contains(doc))
            continue;
        if (doc && doc->m_bAutoDelete) {
            closed << doc;
            if (!CloseDocumentWindows(doc))
                return false;
        } else if (!frame->close()) {
            return false;
        }
    }
    return true;
}

bool CMDIFrameWnd::CloseDocumentWindows(CDocument* doc)
{
    if (!doc)
        return false;
    QList<QPointer<CMDIChildWnd>> frames;
    for (CMDIChildWnd* frame : GetChildFrames())
        if (frame->GetActiveDocument() == doc)
            frames << frame;
    // Asked once and before any window closes, so a cancel here leaves the document with its
    // windows untouched.
    if (!CMDIChildWnd::SaveModified(doc))
        return false;
    // Closed windows go later, with their views still listed, so no window
    // would see itself as the last one: the document closes here instead.
    const bool autoDelete = doc->m_bAutoDelete;
    doc->m_bAutoDelete = false;
    bool closed = true;
    for (const QPointer<CMDIChildWnd>& frame : frames)
        if (frame && !frame->close()) {
            closed = false;
            break;
        }
    // Restored after a refusal as well, so a document that stays open keeps its own setting, and
    // before OnCloseDocument runs.
    doc->m_bAutoDelete = autoDelete;
    if (closed)
        doc->OnCloseDocument();
    return closed;
}

void CMDIFrameWnd::tile(Qt::Orientation direction)
{
    QList<QMdiSubWindow*> windows;
    // Stacking order puts the topmost window last, so it lands at the bottom or on the right.
    // Hidden and minimized windows take no share of the area.
    for (QMdiSubWindow* w : m_mdi->subWindowList(QMdiArea::StackingOrder))
        if (w->isVisible() && !w->isMinimized())
            windows << w;
    if (windows.isEmpty())
        return;
    const QRect area = m_mdi->viewport()->rect();
    const int n = int(windows.size());
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow* w = windows.at(i);
        if (w->isMaximized())
            w->showNormal();
        if (direction == Qt::Vertical) {
            // Integer division can leave a few pixels free: three windows in a height of 700 get
            // 233 each, at 0, 233 and 466, and the last row of pixels stays empty.
            const int h = area.height() / n;
            w->setGeometry(0, i * h, area.width(), h);
        } else {
            const int cw = area.width() / n;
            w->setGeometry(i * cw, 0, cw, area.height());
        }
    }
}

void CMDIFrameWnd::OnActivateChild(CMDIChildWnd*)
{}

void CMDIFrameWnd::ActiveViewChanged(CMDIChildWnd* child)
{
    // A view change in a background frame does not alter the current route, so it is ignored.
    if (child && child == MDIGetActive())
        OnActiveViewChanged(child);
}

void CMDIFrameWnd::OnActiveViewChanged(CMDIChildWnd*)
{
    m_router->UpdateAll();
}

void CMDIFrameWnd::onSubWindowActivated(QMdiSubWindow* window)
{
    auto* child = qobject_cast<CMDIChildWnd*>(window);
    // Qt also signals null when the area merely loses activation; the current child is then
    // reported, and the hook gets null only when there is none.
    if (!child)
        child = MDIGetActive();
    OnActivateChild(child);
    // Comes after the hook, so the command states reflect whatever the hook changed.
    m_router->UpdateAll();
}
