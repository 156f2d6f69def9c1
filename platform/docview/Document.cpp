#include "docview/Document.h"

#include "runtime/Program.h"

#include <QFileInfo>

CDocument::CDocument() = default;

CDocument::~CDocument()
{
    for (CViewBase* view : m_views)
        view->m_pDocument = nullptr;
    m_views.clear();
}

void CDocument::AddView(CViewBase* view)
{
    if (!view || view->m_pDocument == this)
        return;
    if (view->m_pDocument)
        view->m_pDocument->RemoveView(view);
    m_views.append(view);
    view->m_pDocument = this;
    OnChangedViewList();
}

void CDocument::RemoveView(CViewBase* view)
{
    if (!view || !m_views.removeOne(view))
        return;
    view->m_pDocument = nullptr;
    OnChangedViewList();
}

void CDocument::UpdateAllViews(CViewBase* sender, long hint, CObject* hintObject)
{
    // A view's update may open or close views: walk a copy and skip those gone meanwhile.
    const QList<CViewBase*> views = m_views;
    for (CViewBase* view : views)
        if (view != sender && m_views.contains(view))
            view->OnUpdate(sender, hint, hintObject);
}

void CDocument::SetPathName(const QString& path)
{
    m_strPathName = path;
    m_strTitle = QFileInfo(path).fileName();
}

bool CDocument::OnNewDocument()
{
    DeleteContents();
    SetModifiedFlag(false);
    return true;
}

bool CDocument::OnOpenDocument(const QString&)
{
    DeleteContents();
    SetModifiedFlag(false);
    return true;
}

void CDocument::OnCloseDocument()
{
    // Closing a window removes its view from the list, so take them one by one.
    const bool autoDelete = m_bAutoDelete;
    m_bAutoDelete = false;  // frames closing meanwhile see it and leave the document alone
    while (!m_views.isEmpty()) {
        CViewBase* view = m_views.first();
        if (IViewCloser* closer = zor::CProgram::Current().Find<IViewCloser>())
            closer->CloseView(view);
        else
            delete view;
        if (!m_views.isEmpty() && m_views.first() == view)
            RemoveView(view);  // the closer kept the window: it leaves the document anyway
    }
    m_bAutoDelete = autoDelete;
    DeleteContents();
    if (m_bAutoDelete)
        delete this;
}

bool CDocument::DoFileSave()
{
    SetModifiedFlag(false);
    return true;
}
