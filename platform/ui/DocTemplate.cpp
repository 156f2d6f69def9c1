/*
 * Opens files as documents with frames and views, made by the factories given at construction.
 * OpenDocumentFile first looks for the file among the live documents; failing that, it makes and
 * loads a document, lists it, has CreateNewFrame build the window and InitialUpdateFrame fill and
 * show it. A failed load or a missing frame ends in a null result.
 */
#include "ui/DocTemplate.h"

#include "docview/Document.h"
#include "ui/MDIChildWnd.h"
#include "ui/MDIFrameWnd.h"
#include "ui/View.h"

#include <QFileInfo>

CMultiDocTemplate::CMultiDocTemplate(unsigned resourceId, DocFactory doc, FrameFactory frame, ViewFactory view,
                                     ViewKind kind)
    : m_resourceId(resourceId), m_doc(std::move(doc)), m_frame(std::move(frame)), m_view(std::move(view)), m_kind(kind)
{}

QList<CDocument*> CMultiDocTemplate::GetDocuments() const
{
    QList<CDocument*> docs;
    // The list does not own its documents: an entry turns null when its document is deleted, and
    // is skipped here.
    for (const QPointer<CDocument>& d : m_docs)
        if (d)
            docs << d.data();
    return docs;
}

bool CMultiDocTemplate::SameFile(const QString& a, const QString& b)
{
    const QString ca = QFileInfo(a).canonicalFilePath();
    const QString cb = QFileInfo(b).canonicalFilePath();
    // A canonical path is empty for a file that does not exist, and two empty ones must not count
    // as a match, so absolute paths decide then.
    if (!ca.isEmpty() && !cb.isEmpty())
        return ca == cb;
    return QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

CDocument* CMultiDocTemplate::FindOpenDocument(const QString& path) const
{
    for (CDocument* doc : GetDocuments())
        if (!doc->GetPathName().isEmpty() && SameFile(doc->GetPathName(), path))
            return doc;
    return nullptr;
}

CDocument* CMultiDocTemplate::OpenDocumentFile(const QString& path, bool makeVisible)
{
    if (CDocument* open = FindOpenDocument(path)) {
        for (CViewBase* v : open->GetViews()) {
            auto* view = dynamic_cast<CView*>(v);
            for (QWidget* w = view; w; w = w->parentWidget())
                if (auto* frame = qobject_cast<CMDIChildWnd*>(w)) {
                    if (CMDIFrameWnd* main = CMDIFrameWnd::Main())
                        main->MDIActivate(frame);
                    return open;
                }
        }
        return open;
    }
    if (!m_doc || !m_frame)
        return nullptr;
    CDocument* doc = m_doc();
    if (!doc)
        return nullptr;
    bool opened = false;
    try {
        opened = doc->OnOpenDocument(path);
    } catch (...) {
        delete doc;  // not listed yet: nobody else would
        throw;
    }
    if (!opened) {
        delete doc;
        return nullptr;
    }
    // FindOpenDocument passes over documents without a path, so one that did not set its own could
    // be opened twice.
    if (doc->GetPathName().isEmpty())
        doc->SetPathName(path);
    m_docs << doc;
    CMDIChildWnd* frame = CreateNewFrame(doc, nullptr);
    if (!frame) {
        doc->OnCloseDocument();
        return nullptr;
    }
    InitialUpdateFrame(frame, doc, makeVisible);
    return doc;
}

CMDIChildWnd* CMultiDocTemplate::CreateNewFrame(CDocument* doc, CMDIChildWnd*)
{
    if (!m_frame || !doc)
        return nullptr;
    CMDIChildWnd* frame = m_frame();
    if (!frame)
        return nullptr;
    // The context lives only for this call, so LoadFrame must not keep its address.
    CCreateContext context{doc, this, m_view};
    if (!frame->LoadFrame(&context)) {
        delete frame;
        return nullptr;
    }
    if (CMDIFrameWnd* main = CMDIFrameWnd::Main())
        main->AddChild(frame);
    return frame;
}

void CMultiDocTemplate::InitialUpdateFrame(CMDIChildWnd* frame, CDocument*, bool makeVisible)
{
    if (!frame)
        return;
    // The views are updated before the frame is shown, and also when makeVisible is false.
    for (CView* view : frame->GetViews())
        view->OnInitialUpdate();
    frame->OnUpdateFrameTitle();
    if (makeVisible) {
        frame->show();
        if (CMDIFrameWnd* main = CMDIFrameWnd::Main())
            main->MDIActivate(frame);
    }
}
