#pragma once
#include "ui/UiOnly.h"
// A child window of the main window's MDI area that holds the view (or the
// views) of one document. Closing the last frame of a document closes the
// document after asking to keep unsaved changes.

#include "docview/CmdTarget.h"

#include <QMdiSubWindow>
#include <QPointer>

#include <functional>

class CDocument;
class CMultiDocTemplate;
class CView;

// What a frame needs to create its views.
struct CCreateContext
{
    CDocument* m_pCurrentDoc = nullptr;
    CMultiDocTemplate* m_pNewDocTemplate = nullptr;
    std::function<CView*()> m_newView;  // empty: the frame creates its own views
};

class CMDIChildWnd : public QMdiSubWindow, public CCmdTarget
{
    Q_OBJECT
public:
    explicit CMDIChildWnd(QWidget* parent = nullptr);
    ~CMDIChildWnd() override;

    CView* GetActiveView() const;
    void SetActiveView(CView* view);
    CDocument* GetActiveDocument() const;
    CMultiDocTemplate* GetTemplate() const { return m_pTemplate; }
    // Every view this frame holds.
    QList<CView*> GetViews() const;

    // Builds the frame's client area: creates the context's view as the frame's widget.
    virtual bool OnCreateClient(CCreateContext* context);
    bool LoadFrame(CCreateContext* context);

    // The frame's caption follows its active view's window title.
    virtual void OnUpdateFrameTitle();

    // Asked before the last frame of a modified document closes; false cancels.
    static bool SaveModified(CDocument* doc);

signals:
    // Another of the frame's views became its active one (after the main window heard of it).
    void activeViewChanged(CView* view);

protected:
    // Called after the frame got its new client size.
    virtual void OnSize(int cx, int cy);
    virtual void OnClose() {}
    // Creates a view of the context and attaches it to the document.
    CView* CreateView(CCreateContext* context, QWidget* parent);

    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QPointer<CView> m_pActiveView;
    CMultiDocTemplate* m_pTemplate = nullptr;
};
