#pragma once
#include "ui/UiOnly.h"
// A document template: which document, frame and view make up one kind of
// window. The template that opens files keeps its documents and activates an
// open one instead of opening the same file twice; the others only add
// frames to documents that are open.

#include "docview/ViewBase.h"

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

    // kind is the kind of view the template's window shows (for a split
    // frame, that of the view that stands for the window); a template whose
    // view is not built gets no frame factory and creates nothing.
    CMultiDocTemplate(unsigned resourceId, DocFactory doc, FrameFactory frame, ViewFactory view,
                      ViewKind kind = ViewKind(0));
    virtual ~CMultiDocTemplate() = default;

    unsigned GetResourceId() const { return m_resourceId; }
    ViewKind GetViewKind() const { return m_kind; }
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
    ViewKind m_kind;
    QList<QPointer<CDocument>> m_docs;
};
