#pragma once
#include "ui/UiOnly.h"
// A document template: which document, frame and view make up one kind of
// window. The template that opens files keeps its documents and activates an
// open one instead of opening the same file twice; the others only add
// frames to documents that are open.

#include <QList>
#include <QPointer>
#include <QString>

#include <functional>

class CDocument;
class CMDIChildWnd;
class CView;

class CMultiDocTemplate
{
public:
    using DocFactory = std::function<CDocument*()>;
    using FrameFactory = std::function<CMDIChildWnd*()>;
    using ViewFactory = std::function<CView*()>;

    // viewClass names the view the template shows (empty for frames that
    // create their own panes); a template whose view is not built gets no
    // view factory and no frame factory, and creates nothing.
    CMultiDocTemplate(unsigned resourceId, DocFactory doc, FrameFactory frame, ViewFactory view,
                      const QString& viewClass);
    virtual ~CMultiDocTemplate() = default;

    unsigned GetResourceId() const { return m_resourceId; }
    const QString& GetViewClassName() const { return m_viewClass; }
    // Whether the template can create its frame.
    bool IsBuilt() const { return bool(m_frame); }

    // Opens the file as a document with a frame, or activates the document
    // that has the same file open already; null on failure.
    virtual CDocument* OpenDocumentFile(const QString& path, bool makeVisible = true);
    // A new frame with its views for the document; null when it cannot be made.
    CMDIChildWnd* CreateNewFrame(CDocument* doc, CMDIChildWnd* other);
    // Shows the frame and gives its views their first update.
    void InitialUpdateFrame(CMDIChildWnd* frame, CDocument* doc, bool makeVisible = true);

    QList<CDocument*> GetDocuments() const;
    // The open document of a file (canonical paths compared); null when none.
    CDocument* FindOpenDocument(const QString& path) const;
    static bool SameFile(const QString& a, const QString& b);

private:
    unsigned m_resourceId;
    DocFactory m_doc;
    FrameFactory m_frame;
    ViewFactory m_view;
    QString m_viewClass;
    QList<QPointer<CDocument>> m_docs;
};
