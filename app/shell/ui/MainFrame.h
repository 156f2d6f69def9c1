#pragma once
#include "ui/UiOnly.h"
// The program's main window: menus, accelerators, tool bar and status bar
// from the resource scripts, the view commands of the active tournament, the
// tool bar of the active view with the buttons some tournaments swap, the
// list of display monitors and the frame title.

#include "shell/DocCommands.h"
#include "shell/FrameHost.h"
#include "shell/MonitorServices.h"
#include "shell/MonitorRects.h"
#include "kit/ui/MainFrameAccess.h"

#include "foundation/document/ViewKinds.h"
#include "ui/MDIFrameWnd.h"

#include <QHash>
#include <QPointer>

#include <memory>

class CFixToolBar;
class CFrameTimers;
class CNetCommandDispatcher;
class CMultiDocTemplate;
class CZorApp;
class CZorDoc;
class QLabel;
class QMenu;
struct MonitorInfo;

class CMainFrame : public CMDIFrameWnd, private IDocCommandHost, public IFrameHost, public IMainFrameAccess
{
    Q_OBJECT
public:
    explicit CMainFrame(CZorApp* app);
    ~CMainFrame() override;

    // The program's main frame; null when there is none.
    static CMainFrame* Get();

    // Menus, accelerators, tool bar and status bar of the resource; false when one is missing.
    bool LoadFrame(unsigned resourceId);

    // Opens the window of a kind of view (the shell's view table) for the active
    // tournament, or raises the one whose view of that kind is open. A kind
    // whose view is not built yet says so.
    void OpenView(ViewKind kind, bool activateExisting = true);
    void EnableViewCommands(bool enable) override;
    bool AreViewCommandsEnabled() const { return m_bViewCommands; }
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
    bool IsToolBarVisible() const;
    unsigned GetToolBarId() const { return m_toolBarId; }
    unsigned GetMenuId() const { return m_menuId; }
    // The command ids of the tool bar's buttons in order (0 for a separator).
    QList<unsigned> GetToolBarButtons() const;
    CFixToolBar* GetToolBar() const { return m_pToolBar; }
    // The drop-down menu of a choice button of the tool bar (null when it has none).
    QMenu* ChoiceMenu(unsigned button) const;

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

    // IFrameHost: what the timers and the network dispatch need.
    CZorDoc* ActiveDocument() const override { return GetActiveChildDocument(); }
    bool ChildFramesMaximized() const override;
    void ApplyDeferredHints() override;
    CUdpCommunication* Channel() override;
    CUpdateReplayQueue* UpdateQueue() override;
    void CloseMainWindow() override;
    IShellHost& Shell() override;
    QList<qint64>& MonitorProcesses() override;
    bool OpenMonitorView() override;
    void StopMonitorView() override;

    bool OnCmdMsg(unsigned id, unsigned code, CCmdUI* ui) override;
    bool HandlesCommand(unsigned id) const override;

protected:
    void OnActivateChild(CMDIChildWnd* child) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // IDocCommandHost
    CZorDoc* GetActiveDocument() const override { return GetActiveChildDocument(); }
    QString GetDefaultFolder() const override;
    void SetDefaultFolder(const QString& folder) override;
    void ExecuteCommand(unsigned id) override;
    void ShowOptions(CZorDoc* doc) override;

    void loadMenu(unsigned menuId);
    void prepareRecentFileMenu();
    void updateRecentFileMenu();
    // The open windows, listed at the end of the window menu.
    void prepareWindowMenu();
    void updateWindowMenu(QMenu* menu);
    void updateTitle();
    void onViewCommand(unsigned id);
    void setActionLook(unsigned id);
    // Choice buttons (CToolBarChoices): their menu, shown on the command, enabled while one item is.
    void attachChoiceMenu(unsigned button);
    void showChoiceMenu(unsigned button);
    bool anyChoiceEnabled(unsigned button);
    bool createStatusBar();

    CZorApp* m_pApp;
    CDocCommands m_docCommands;
    CMonitorServices m_monitorDialogs;
    std::unique_ptr<CNetCommandDispatcher> m_dispatcher;
    std::unique_ptr<CFrameTimers> m_timers;
    CFixToolBar* m_pToolBar = nullptr;
    QList<QLabel*> m_indicators;
    CMonitorRects m_monitors;
    QPointer<QMenu> m_recentMenu;
    QHash<unsigned, QPointer<QMenu>> m_choiceMenus;
    QPointer<QWidget> m_startup;
    unsigned m_toolBarId = 0;
    unsigned m_menuId = 0;
    bool m_bViewCommands = true;
    bool m_bClosing = false;
};
