#include "ui/MDIChildWnd.h"

#include "docview/Document.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "ui/DocTemplate.h"
#include "ui/MDIFrameWnd.h"
#include "ui/View.h"
#include "stringids/shell-frame.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileInfo>
#include <QMenu>

CMDIChildWnd::CMDIChildWnd(QWidget* parent) : QMdiSubWindow(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    // Each window's own menu claims Ctrl+F4 for itself: with two windows open
    // the key was ambiguous and closed none. The main frame's one shortcut
    // closes the active window.
    if (QMenu* menu = systemMenu())
        for (QAction* action : menu->actions())
            action->setShortcuts({});
}

CMDIChildWnd::~CMDIChildWnd() = default;

QList<CView*> CMDIChildWnd::GetViews() const
{
    QList<CView*> views;
    if (QWidget* w = widget()) {
        if (auto* v = qobject_cast<CView*>(w))
            views << v;
        views << w->findChildren<CView*>();
    }
    return views;
}

CView* CMDIChildWnd::GetActiveView() const
{
    // Asked by command states four times a second: a walk up from the view, not a search of the window.
    if (m_pActiveView && widget() && (m_pActiveView == widget() || widget()->isAncestorOf(m_pActiveView)))
        return m_pActiveView;
    const QList<CView*> views = GetViews();
    return views.isEmpty() ? nullptr : views.first();
}

void CMDIChildWnd::SetActiveView(CView* view)
{
    const bool changed = view != m_pActiveView;
    m_pActiveView = view;
    OnUpdateFrameTitle();
    if (!changed)
        return;
    // The main window first: a view that adapts the menu bar on activation finds its own menu there.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* main = qobject_cast<CMDIFrameWnd*>(w)) {
            main->ActiveViewChanged(this);
            break;
        }
    emit activeViewChanged(view);
}

CDocument* CMDIChildWnd::GetActiveDocument() const
{
    CView* view = GetActiveView();
    return view ? view->GetDocument() : nullptr;
}

CView* CMDIChildWnd::CreateView(CCreateContext* context, QWidget* parent)
{
    if (!context || !context->m_newView)
        return nullptr;
    CView* view = context->m_newView();
    if (!view)
        return nullptr;
    view->setParent(parent);
    if (context->m_pCurrentDoc)
        context->m_pCurrentDoc->AddView(view);
    return view;
}

bool CMDIChildWnd::OnCreateClient(CCreateContext* context)
{
    CView* view = CreateView(context, this);
    if (!view)
        return false;
    setWidget(view);
    m_pActiveView = view;
    return true;
}

bool CMDIChildWnd::LoadFrame(CCreateContext* context)
{
    m_pTemplate = context ? context->m_pNewDocTemplate : nullptr;
    return OnCreateClient(context);
}

void CMDIChildWnd::OnUpdateFrameTitle()
{
    if (CView* view = GetActiveView())
        if (!view->windowTitle().isEmpty())
            setWindowTitle(view->windowTitle());
}

bool CMDIChildWnd::SaveModified(CDocument* doc)
{
    if (!doc || !doc->IsModified())
        return true;
    QString name = doc->GetTitle();
    if (name.isEmpty())
        name = QFileInfo(doc->GetPathName()).fileName();
    switch (AfxMessageBox(zor::FormatString(IDS_SAVE_CHANGES, name), MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDCANCEL: return false;
    case IDYES: return doc->DoFileSave();
    default: return true;
    }
}

void CMDIChildWnd::OnSize(int, int)
{}

void CMDIChildWnd::resizeEvent(QResizeEvent* event)
{
    QMdiSubWindow::resizeEvent(event);
    const QSize client = widget() ? widget()->size() : contentsRect().size();
    OnSize(client.width(), client.height());
}

void CMDIChildWnd::closeEvent(QCloseEvent* event)
{
    CDocument* doc = GetActiveDocument();
    bool lastFrame = false;
    if (doc && doc->m_bAutoDelete) {
        const QList<CView*> mine = GetViews();
        lastFrame = true;
        for (CViewBase* v : doc->GetViews())
            if (!mine.contains(dynamic_cast<CView*>(v)))
                lastFrame = false;
        if (lastFrame && !SaveModified(doc)) {
            event->ignore();
            return;
        }
    }
    OnClose();
    QMdiSubWindow::closeEvent(event);
    if (event->isAccepted() && lastFrame)
        doc->OnCloseDocument();  // its other windows are gone; this one is closing already
}
