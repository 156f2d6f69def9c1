#pragma once
#include "ui/UiOnly.h"
// The program's main window with its MDI area: child frames come and go,
// the active one gives the route of commands (active view, its document, the
// child frame, this frame, the application) and the window commands arrange
// them.

#include "docview/CmdTarget.h"
#include "docview/Document.h"

#include <QMainWindow>

#include <memory>

class CDocument;
class CMDIChildWnd;
class CView;
class QMdiArea;
class QMdiSubWindow;

namespace zor {
class CommandRouter;
}

class CMDIFrameWnd : public QMainWindow, public CCmdTarget, public IViewCloser
{
    Q_OBJECT
public:
    explicit CMDIFrameWnd(QWidget* parent = nullptr);
    ~CMDIFrameWnd() override;

    // The main window as an MDI frame (null when there is none).
    static CMDIFrameWnd* Main();

    QMdiArea* MdiArea() const { return m_mdi; }
    zor::CommandRouter* Router() const { return m_router; }
    // The application's commands, asked last on the route.
    void SetAppTarget(CCmdTarget* app) { m_app = app; }

    CMDIChildWnd* MDIGetActive() const;
    void MDIActivate(CMDIChildWnd* child);
    void AddChild(CMDIChildWnd* child);
    QList<CMDIChildWnd*> GetChildFrames() const;
    CDocument* GetActiveDocument() const;

    // The route of commands for the current state.
    QList<CCmdTarget*> CommandRoute() const;
    // The route of a view's commands: the view, its document, its frame window, this frame and
    // the application; the route of the active window's active view.
    QList<CCmdTarget*> CommandRouteOf(CView* view) const;

    // Closes every document (asking to keep changes); false when the user cancelled.
    bool CloseAllDocuments();
    // Closes every window of the document, as "Datei/Schließen" does; false
    // when one of them refuses (the others closed before it stay closed).
    bool CloseDocumentWindows(CDocument* doc);

    // The child frame's active view changed (CMDIChildWnd::SetActiveView).
    void ActiveViewChanged(CMDIChildWnd* child);

protected:
    // A child frame became active (null: none is).
    virtual void OnActivateChild(CMDIChildWnd* child);
    // The active child frame got another active view; the base takes the commands' states anew.
    virtual void OnActiveViewChanged(CMDIChildWnd* child);

private:
    void onSubWindowActivated(QMdiSubWindow* window);
    // Vertical: the windows one below the other; horizontal: side by side.
    void tile(Qt::Orientation direction);

    // A closing document closes the frames of its views.
    void CloseView(CViewBase* view) override;

    QMdiArea* m_mdi = nullptr;
    zor::CommandRouter* m_router = nullptr;
    CCmdTarget* m_app = nullptr;
    // What the frame hands to the program while it lives: itself as the main
    // window, MDI frame and view closer, and its router as the main one.
    struct ProgramParts;
    std::unique_ptr<ProgramParts> m_programParts;
};
