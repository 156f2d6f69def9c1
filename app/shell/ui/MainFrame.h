#pragma once
#include "ui/UiOnly.h"
// The program's main window: menus, accelerators, tool bar and status bar
// from the resource scripts, the view commands of the active tournament, the
// tool bar of the active view with the buttons some tournaments swap, the
// list of display monitors and the frame title. What belongs to one
// tournament (the lock of its views) the frame asks of its document.

#include "shell/DocCommands.h"
#include "shell/FrameHost.h"
#include "shell/MonitorServices.h"
#include "shell/MonitorRects.h"
#include "shell/ui/MainMenus.h"
#include "shell/ui/MainToolBar.h"
#include "kit/ui/MainFrameAccess.h"

#include "foundation/document/ViewKinds.h"
#include "ui/IdleWarmUp.h"
#include "ui/MDIFrameWnd.h"

#include "runtime/Program.h"

#include <memory>

class CFixToolBar;
class CFrameTimers;
namespace zor::shell {
class CStartupPlacement;
}
class CNetCommandDispatcher;
class CMultiDocTemplate;
class CZorApp;
class CZorDoc;
class QLabel;
class QMenu;
struct MonitorInfo;

class CMainFrame : public CMDIFrameWnd, public IFrameHost, public IMainFrameAccess
{
    Q_OBJECT
public:
    explicit CMainFrame(CZorApp* app);
    ~CMainFrame() override;

    // Menus, accelerators, tool bar and status bar of the resource; false when one is missing.
    bool LoadFrame(unsigned resourceId);

    // Opens the window of a kind of view (the shell's view table) for the active
    // tournament, or raises the one whose view of that kind is open. A kind
    // whose view is not built yet says so; so does a tournament whose file
    // another program replaced since it was opened (IDS_DAO_FILE_REPLACED), and
    // no window opens on the old file.
    void OpenView(ViewKind kind, bool activateExisting = true);
    void UpdateCommands() override;
    // Whether the active tournament's views may be opened (its own lock; false without one).
    bool AreViewCommandsEnabled() const;
    CZorDoc* GetActiveChildDocument() const;
    bool HasMonitorView() const override;

    // Loads a tool bar resource into the main tool bar and swaps the buttons
    // the active tournament shows differently; false when there is no such tool bar.
    bool LoadViewToolBar(unsigned toolBarId);
    void ReplaceToolBarButton(unsigned oldId, unsigned newId) override;
    QMenuBar* MainMenuBar() override { return menuBar(); }
    int SimulationMode() const override;
    // Puts a view's own bar into the top dock area next to the main tool bar.
    void DockBarNextToToolBar(QToolBar* bar);
    bool ToggleToolBar();
    bool ToggleStatusBar();
    bool ToggleMenuBar();
    bool IsToolBarVisible() const { return m_toolBar.IsVisible(); }
    unsigned GetToolBarId() const { return m_toolBar.Id(); }
    unsigned GetMenuId() const { return m_menus.MenuId(); }
    // The command ids of the tool bar's buttons in order (0 for a separator).
    QList<unsigned> GetToolBarButtons() const { return m_toolBar.Buttons(); }
    CFixToolBar* GetToolBar() const { return m_toolBar.Bar(); }
    // The drop-down menu of a choice button of the tool bar (null when it has none).
    QMenu* ChoiceMenu(unsigned button) const { return m_toolBar.ChoiceMenu(button); }

    int GetMonitorCount() const override { return m_monitors.GetMonitorCount(); }
    QRect GetMonitorRect(int n) const { return m_monitors.GetMonitorRect(n); }
    int GetCurrentMonitor() const;
    CMonitorRects& Monitors() { return m_monitors; }
    void FillMonitorInfo(MonitorInfo& info) override;

    // The automatic backup's timer belongs to the frame's timers; kept for their callers.
    void SetBackupTimer(int enabled, int minutes);
    // A child frame was resized: the views apply their deferred updates a little later.
    void ArmDeferredViewUpdates();

    // The start-up picture in the middle of the window (not owned).
    void SetStartupWindow(QWidget* window);
    void CenterStartupWindow();

    bool IsClosing() const { return m_bClosing; }
    CFrameTimers* Timers() const { return m_timers.get(); }
    // What the views' first opens pay once, paid in idle after the start and after a file opens.
    zor::IdleWarmUp& WarmUp() { return m_warmUp; }

    // IFrameHost: what the timers and the network dispatch need.
    CZorDoc* ActiveDocument() const override { return GetActiveChildDocument(); }
    bool ChildFramesMaximized() const override;
    void ApplyDeferredHints() override;
    CUdpCommunication* Channel() override;
    CUpdateReplayQueue* UpdateQueue() override;
    void CloseMainWindow() override;
    IShellHost& Shell() override;
    void ForgetMonitorProcess(qint64 pid) override;
    bool OpenMonitorView() override;
    void StopMonitorView() override;

    bool OnCmdMsg(unsigned id, unsigned code, CCmdUI* ui) override;
    bool HandlesCommand(unsigned id) const override;

protected:
    void OnActivateChild(CMDIChildWnd* child) override;
    void OnActiveViewChanged(CMDIChildWnd* child) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void mapFrameCommands();
    void updateTitle();
    // The menu and tool bar a child frame shows: its active view's own, else its template's, else the
    // tournament's.
    unsigned resourceOf(CMDIChildWnd* child) const;
    unsigned menuOf(CMDIChildWnd* child) const;
    unsigned toolBarOf(CMDIChildWnd* child) const;
    // "Weitere Fenster...": the window the user chose among all (-1: none).
    int chooseWindow(const QList<CMDIChildWnd*>& frames);
    void onViewCommand(unsigned id);

    CZorApp* m_pApp;
    // The document commands' view of the frame (active tournament, folder, options).
    std::unique_ptr<IDocCommandHost> m_docHost;
    CDocCommands m_docCommands;
    CMonitorServices m_monitorDialogs;
    std::unique_ptr<CNetCommandDispatcher> m_dispatcher;
    std::unique_ptr<CFrameTimers> m_timers;
    zor::shell::CMainMenus m_menus;
    zor::shell::CMainToolBar m_toolBar;
    zor::shell::CStartupPlacement* m_startup;
    QList<QLabel*> m_indicators;
    CMonitorRects m_monitors;
    zor::IdleWarmUp m_warmUp;
    bool m_bClosing = false;
};
