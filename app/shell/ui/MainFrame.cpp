/*
 * Runs the main window: it maps menu and tool bar commands to actions, opens and raises the views
 * of the active tournament, and keeps menu, tool bar and title in step with the active window. The
 * constructor maps the commands, and LoadFrame then builds the visible parts and creates the
 * network dispatcher and the timers, so both are null until it succeeds. A command is offered to
 * the document commands first and then to the base frame; view commands go through onViewCommand
 * to OpenView. A change of window or pane arrives in OnActivateChild, which picks the resources
 * through menuOf and toolBarOf.
 */
#include "shell/ui/MainFrame.h"
#include "ResourceIds.h"

#include "shell/FrameTimers.h"
#include "shell/NetCommandDispatcher.h"
#include "kit/OptionsRequest.h"
#include "shell/OptionsCommands.h"
#include "kit/ShellCommandIds.h"
#include "shell/ToolBarChoices.h"
#include "shell/ToolBarSwaps.h"
#include "shell/WindowChoiceRequest.h"
#include "shell/WindowList.h"
#include "shell/ViewCommands.h"
#include "monitors/ui/MonitorDlg.h"
#include "monitors/MonitorInstances.h"
#include "shell/ViewTable.h"
#include "shell/ui/AppChannelControl.h"
#include "shell/ui/FirstOpenSteps.h"
#include "shell/ui/MenuKeys.h"
#include "shell/ui/StartupPlacement.h"
#include "shell/ui/UdpCommunicationDlg.h"
#include "shell/ui/ZorApp.h"
#include "kit/ui/PendingUpdateView.h"
#include "kit/ui/ZorView.h"

#include "document/DocServices.h"
#include "document/ZorDoc.h"
#include "dao/DaoConnection.h"
#include "dao/DaoDatabase.h"
#include "dao/FileFaults.h"
#include "docview/CmdUI.h"
#include "foundation/controls/FixToolBar.h"
#include "foundation/util/NotBuilt.h"
#include "foundation/util/Registry.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "ui/CommandIds.h"
#include "ui/CommandRouter.h"
#include "ui/DocTemplate.h"
#include "ui/LazyIcon.h"
#include "ui/MDIChildWnd.h"
#include "ui/ResourceScript.h"
#include "ui/View.h"
#include "stringids/file-safety.h"
#include "stringids/files.h"
#include "stringids/shell-frame.h"

#include <QCoreApplication>
#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QCursor>

namespace {
// The path of the tournament's file when another program replaced it since it was opened here (a copy renamed
// over it, or deleted): what it shows and reads is still the old file. Empty while it is the file opened.
QString ReplacedFile(CZorDoc* doc)
{
    // A null document or a closed database counts as not replaced, so callers may pass the result
    // of a failed cast.
    CDaoDatabase* db = doc ? doc->GetDatabase() : nullptr;
    return db && db->IsOpen() && db->GetConnection().FileReplaced() ? db->GetConnection().Path() : QString();
}

// The first view of the kind in the document; null when none is open.
CView* findView(CDocument* doc, ViewKind kind)
{
    // A null document gives null, so callers can pass the active tournament unchecked. The first
    // view of the kind ends the search, even when it is no CView and the cast yields null.
    if (doc)
        for (CViewBase* v : doc->GetViews())
            if (v->GetViewKind() == kind)
                return dynamic_cast<CView*>(v);
    return nullptr;
}

// Climbs the parent chain, starting with the widget itself, to the enclosing child window. Null in
// gives null out, so a findView result can be passed straight in.
CMDIChildWnd* frameOf(QWidget* view)
{
    for (QWidget* w = view; w; w = w->parentWidget())
        if (auto* frame = qobject_cast<CMDIChildWnd*>(w))
            return frame;
    return nullptr;
}

// The idle prompt and the lock keys' panes; the panes are returned.
QList<QLabel*> makeFrameStatusBar(QMainWindow& frame)
{
    QList<QLabel*> indicators;
    QStatusBar* bar = frame.statusBar();
    bar->setObjectName(QStringLiteral("StatusBar"));
    bar->showMessage(zor::LoadString(IDS_IDLE_MESSAGE));
    // A temporary message that ends leaves the bar empty, and the idle prompt is put back. Showing
    // it fires this signal again, but with text, so the handler does not loop.
    QObject::connect(bar, &QStatusBar::messageChanged, &frame, [bar](const QString& text) {
        if (text.isEmpty())
            bar->showMessage(zor::LoadString(IDS_IDLE_MESSAGE));
    });
    for (unsigned id : {IDS_INDICATOR_CAPS, IDS_INDICATOR_NUM, IDS_INDICATOR_SCRL}) {
        auto* pane = new QLabel(zor::LoadString(id), bar);
        pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        pane->setAlignment(Qt::AlignCenter);
        // The width is measured in the pane's own font, as wide as the four letters plus 8 pixels,
        // so short names do not give panes of different narrow widths.
        pane->setMinimumWidth(pane->fontMetrics().horizontalAdvance(QStringLiteral("NUMM")) + 8);
        // The lock keys' states are not known to the program: the panes show their names greyed.
        pane->setEnabled(false);
        bar->addPermanentWidget(pane);
        indicators << pane;
    }
    return indicators;
}

// What the document commands need of the main window.
class FrameDocCommandHost : public IDocCommandHost
{
public:
    FrameDocCommandHost(CMainFrame& frame, CZorApp& app) : m_frame(frame), m_app(app) {}

    CZorDoc* GetActiveDocument() const override { return m_frame.GetActiveChildDocument(); }
    QString GetDefaultFolder() const override { return m_app.GetDefaultFolder(); }
    void SetDefaultFolder(const QString& folder) override { m_app.SetDefaultFolder(folder); }
    // Goes through the frame's router, so a command the document code starts takes the router's
    // way and not a direct call.
    void ExecuteCommand(unsigned id) override { m_frame.Router()->Execute(id); }
    void ShowOptions(CZorDoc* doc) override
    {
        // The kind of the active view goes along with the document; with no window or no active
        // view it is ViewKind::None.
        CView* view = m_frame.MDIGetActive() ? m_frame.MDIGetActive()->GetActiveView() : nullptr;
        zor::shell::RunDocumentOptions(doc, view ? view->GetViewKind() : ViewKind::None);
    }

private:
    CMainFrame& m_frame;
    CZorApp& m_app;
};
}  // namespace

// m_docCommands is built from *m_docHost, so m_docHost must stay declared before it in the class:
// members are initialised in the order of declaration, not of this list. The host only stores its
// two references here, as the frame is still under construction.
CMainFrame::CMainFrame(CZorApp* app)
    : m_pApp(app), m_docHost(std::make_unique<FrameDocCommandHost>(*this, *app)), m_docCommands(*m_docHost),
      m_menus(*this, *app), m_toolBar(*this), m_startup(new zor::shell::CStartupPlacement(*this, *MdiArea()))
{
    setObjectName(QStringLiteral("MainFrame"));
    SetAppTarget(app);
    mapFrameCommands();
    zor::shell::AddFirstOpenSteps(m_warmUp);
    new zor::shell::CMenuKeys(*this);
}

void CMainFrame::mapFrameCommands()
{
    for (const CViewCommands::Command& c : CViewCommands::All()) {
        // The id is copied into each lambda, because the loop's reference is gone by the time the
        // command runs.
        MapCommand(c.id, [this, id = c.id] { onViewCommand(id); });
        MapUpdate(c.id, [this, id = c.id](CCmdUI* ui) {
            CZorDoc* doc = GetActiveChildDocument();
            // Without a tournament the kind is passed as 0 and the lock as not enabled; IsEnabled
            // decides from these what stays available.
            ui->Enable(CViewCommands::IsEnabled(id, doc != nullptr, doc ? doc->GetTourneyKind() : 0,
                                                doc && doc->ViewCommandsEnabled()));
        });
    }
    MapCommandRange(shellcmd::ID_WINDOW_LIST_FIRST, shellcmd::ID_WINDOW_LIST_LAST, [this](unsigned id) {
        const QList<CMDIChildWnd*> frames = GetChildFrames();
        // The first id of the range is index 0. The entry at index kListedWindows stands for the
        // choice among all windows, but only when there are more windows than that; otherwise it
        // is out of range and the check below drops it.
        int index = int(id - shellcmd::ID_WINDOW_LIST_FIRST);
        if (index == zor::shell::kListedWindows && frames.size() > zor::shell::kListedWindows)
            index = chooseWindow(frames);
        // Also catches the -1 of a cancelled choice, and a window that has closed since the menu
        // was last updated.
        if (index >= 0 && index < frames.size())
            MDIActivate(frames.at(index));
    });
    MapUpdateRange(shellcmd::ID_WINDOW_LIST_FIRST, shellcmd::ID_WINDOW_LIST_LAST, [this](CCmdUI* ui) {
        const QList<CMDIChildWnd*> frames = GetChildFrames();
        const int index = int(ui->m_nID - shellcmd::ID_WINDOW_LIST_FIRST);
        // A tournament whose form is unfinished keeps the user in it, but
        // the windows of other tournaments stay reachable.
        CZorDoc* doc = GetActiveChildDocument();
        const bool locked = doc && !doc->ViewCommandsEnabled();
        // This entry belongs to no single window. While the active tournament is locked it is
        // disabled as a whole, because the list behind it also offers that tournament's own
        // windows.
        if (index == zor::shell::kListedWindows && frames.size() > zor::shell::kListedWindows) {
            ui->Enable(!locked);
            ui->SetCheck(0);
            return;
        }
        // The range test must come first, as it guards the access to frames. Example: with two
        // windows open, index 2 is disabled and unchecked without touching the list.
        ui->Enable(index < frames.size() && !(locked && frames.at(index)->GetActiveDocument() == doc));
        ui->SetCheck(index < frames.size() && frames.at(index) == MDIGetActive() ? 1 : 0);
    });
    // F5 of a file another program replaced would show the old file again as if it were current: it says so.
    Router()->SetBeforeCommand([](unsigned id, const QList<CCmdTarget*>& route) {
        if (id != ID_VIEW_REFRESH)
            return;
        for (CCmdTarget* target : route)
            if (auto* doc = dynamic_cast<CZorDoc*>(target)) {
                // The exception leaves the hook before the refresh is reached. The first
                // tournament on the route decides, and documents behind it are not looked at.
                if (const QString replaced = ReplacedFile(doc); !replaced.isEmpty())
                    zor::dao::ThrowFileReplaced(replaced);
                return;
            }
    });
    MapCommand(shellcmd::ID_VIEW_TOOLBAR, [this] { ToggleToolBar(); });
    MapUpdate(shellcmd::ID_VIEW_TOOLBAR, [this](CCmdUI* ui) { ui->SetCheck(IsToolBarVisible() ? 1 : 0); });
    for (unsigned id : CToolBarChoices::Buttons()) {
        MapCommand(id, [this, id] { m_toolBar.ShowChoiceMenu(id); });
        MapUpdate(id, [this, id](CCmdUI* ui) { ui->Enable(m_toolBar.AnyChoiceEnabled(id)); });
    }
    MapCommand(shellcmd::ID_VIEW_STATUS_BAR, [this] { ToggleStatusBar(); });
    MapUpdate(shellcmd::ID_VIEW_STATUS_BAR, [this](CCmdUI* ui) { ui->SetCheck(statusBar()->isVisible() ? 1 : 0); });
    MapCommand(ID_COMMUNICATION, [this] {
        CAppChannelControl channel;
        // Declared before the dialog that uses it, so it is destroyed after the dialog.
        CUdpCommunicationDlg dlg(channel, this);
        dlg.DoModal();
    });
    for (unsigned id :
         {shellcmd::ID_HELP_FINDER, shellcmd::ID_HELP, shellcmd::ID_CONTEXT_HELP, shellcmd::ID_DEFAULT_HELP})
        MapCommand(id, [] { zor::ServiceNotBuilt(QStringLiteral("Hilfe")); });
    // The tournament of the active window closes with all its windows.
    MapCommand(shellcmd::ID_FILE_CLOSE, [this] {
        CMDIChildWnd* child = MDIGetActive();
        if (!child)
            return;
        CloseDocumentWindows(child->GetActiveDocument());
        // The window that was active went with its tournament: the one used
        // last of those that stay takes over (menus, commands and title follow).
        const QList<CMDIChildWnd*> open = GetChildFrames();
        // If the active window is still among the open ones, menus and commands already fit it and
        // only the title is refreshed. A null active window is not in the list and goes on to the
        // search below.
        if (open.contains(MDIGetActive())) {
            updateTitle();
            return;
        }
        CMDIChildWnd* next = nullptr;
        // Qt lists the window activated last at the end, so the loop runs backwards. Example: A, B
        // and C were used in this order and C has closed; B is found first. Windows missing from
        // the open list are passed over.
        const QList<QMdiSubWindow*> used = MdiArea()->subWindowList(QMdiArea::ActivationHistoryOrder);
        for (auto it = used.crbegin(); it != used.crend() && !next; ++it)
            if (auto* frame = qobject_cast<CMDIChildWnd*>(*it); frame && open.contains(frame))
                next = frame;
        if (next)
            MDIActivate(next);
        else
            OnActivateChild(nullptr);
    });
    MapUpdate(shellcmd::ID_FILE_CLOSE, [this](CCmdUI* ui) { ui->Enable(MDIGetActive() != nullptr); });
}

CMainFrame::~CMainFrame()
{
    // Windows deleted with the frame find no title to set.
    for (QMdiSubWindow* child : MdiArea()->subWindowList())
        disconnect(child, &QObject::destroyed, this, nullptr);
    // The timers were given a reference to the dispatcher, so they go first. Both go here, while
    // the frame's other members still exist.
    m_timers.reset();
    m_dispatcher.reset();
}

// True from the document commands ends the route here, so an id they handle does not reach the
// base frame.
bool CMainFrame::OnCmdMsg(unsigned id, unsigned code, CCmdUI* ui)
{
    // The document's commands come right after the document on the route.
    if (m_docCommands.OnCmdMsg(id, code, ui))
        return true;
    return CMDIFrameWnd::OnCmdMsg(id, code, ui);
}

bool CMainFrame::HandlesCommand(unsigned id) const
{
    // Asks the same two sources as OnCmdMsg, so that the answer agrees with where a command can be
    // carried out; a further source would have to be added in both.
    return m_docCommands.HandlesCommand(id) || CMDIFrameWnd::HandlesCommand(id);
}

bool CMainFrame::LoadFrame(unsigned resourceId)
{
    zor::ResourceScript& res = zor::Resources();
    // Menu and tool bar are required and are checked before the frame is changed. Accelerators are
    // optional: without a table the frame loads without them.
    if (!res.FindMenu(resourceId) || !res.FindToolBar(resourceId))
        return false;
    setWindowTitle(zor::LoadString(IDS_APP_TITLE));
    const QPixmap icon = zor::LoadIconPixmap(QString::number(resourceId));
    if (!icon.isNull())
        setWindowIcon(QIcon(icon));
    else if (QFile::exists(QStringLiteral(":/res/icons/zor.svg")))
        setWindowIcon(zor::LazyFileIcon(QStringLiteral(":/res/icons/zor.svg")));

    if (const zor::AcceleratorTable* keys = res.FindAccelerators(resourceId))
        Router()->LoadAccelerators(*keys);
    m_menus.Load(resourceId);

    m_toolBar.Create();
    // A failure here returns before the status bar, the dispatcher and the timers exist, which is
    // one reason why the timer methods below test m_timers.
    if (!LoadViewToolBar(resourceId))
        return false;
    m_indicators = makeFrameStatusBar(*this);

    for (QScreen* screen : QGuiApplication::screens())
        m_monitors.Append(screen->geometry());

    // The refresh looks the dialog up at each call and does nothing when none is open, so no
    // pointer to a closed dialog is kept.
    m_monitorDialogs.SetComputerListRefresh([] {
        if (CUdpCommunicationDlg* dialog = CUdpCommunicationDlg::Current())
            dialog->UpdateComputerList();
    });
    // The dispatcher must exist before the timers, which take a reference to it in the next step.
    m_dispatcher = std::make_unique<CNetCommandDispatcher>(*this, m_monitorDialogs);
    m_timers = std::make_unique<CFrameTimers>(*this, *m_dispatcher);
    m_timers->SetBackupTimerFromSettings();
    Router()->StartIdleUpdates(250);
    return true;
}

bool CMainFrame::LoadViewToolBar(unsigned toolBarId)
{
    return m_toolBar.Load(toolBarId, GetActiveChildDocument());
}

void CMainFrame::ReplaceToolBarButton(unsigned oldId, unsigned newId)
{
    m_toolBar.ReplaceButton(oldId, newId);
}

void CMainFrame::DockBarNextToToolBar(QToolBar* bar)
{
    if (!bar)
        return;
    bar->setAllowedAreas(Qt::AllToolBarAreas);
    addToolBar(Qt::TopToolBarArea, bar);
}

bool CMainFrame::ToggleToolBar()
{
    return m_toolBar.Toggle();
}

int CMainFrame::chooseWindow(const QList<CMDIChildWnd*>& frames)
{
    WindowChoiceRequest request;
    for (CMDIChildWnd* child : frames) {
        const CDocument* doc = child->GetActiveDocument();
        // Titles are added in the order of the frames, so the chosen index can be used on the same
        // list without translation.
        request.titles << zor::shell::WindowTitleWithDocument(child->windowTitle(), doc ? doc->GetTitle() : QString());
    }
    // Preselects the active window; indexOf gives -1 when there is none.
    request.chosen = int(frames.indexOf(MDIGetActive()));
    if (zor::AskDialog(request) != IDOK)
        return -1;
    return request.chosen;
}

bool CMainFrame::ToggleStatusBar()
{
    statusBar()->setVisible(!statusBar()->isVisible());
    return statusBar()->isVisible();
}

bool CMainFrame::ToggleMenuBar()
{
    menuBar()->setVisible(!menuBar()->isVisible());
    return menuBar()->isVisible();
}

CZorDoc* CMainFrame::GetActiveChildDocument() const
{
    CDocument* doc = CMDIFrameWnd::GetActiveDocument();
    // Null when no window is open and also when the active document is of another class, so
    // callers have to test the result.
    return qobject_cast<CZorDoc*>(doc);
}

bool CMainFrame::HasMonitorView() const
{
    return findView(GetActiveChildDocument(), ViewKind::MatchPlanMonitor) != nullptr;
}

int CMainFrame::GetCurrentMonitor() const
{
    // For a maximised or minimised window the place it would be restored to decides, not the area
    // it covers now. The current geometry serves only while Qt has no valid normal one.
    return m_monitors.GetCurrentMonitor(normalGeometry().isValid() ? normalGeometry() : geometry());
}

void CMainFrame::FillMonitorInfo(MonitorInfo& info)
{
    // What this instance's monitor slot holds; then what only the frame knows.
    CMonitorInstances().ReadOwnInstance(info);
    info.active = HasMonitorView() ? 1 : 0;
    info.monitorCount = GetMonitorCount();
    // A slot holding 0 names no monitor, so the one the window is on is taken.
    if (info.monitor == 0)
        info.monitor = GetCurrentMonitor();
    // Must follow the step above, so that either source is limited. Example: a stored monitor 3
    // with two screens becomes 2.
    if (info.monitor > info.monitorCount)
        info.monitor = info.monitorCount;
}

void CMainFrame::SetBackupTimer(int enabled, int minutes)
{
    // The timers exist only after LoadFrame has succeeded; a call before that has no effect.
    if (m_timers)
        m_timers->SetBackupTimer(enabled != 0, minutes);
}

void CMainFrame::ArmDeferredViewUpdates()
{
    if (m_timers)
        m_timers->ArmDeferredViewUpdates();
}

bool CMainFrame::ChildFramesMaximized() const
{
    return m_pApp->GetChildFramesMaximized() != 0;
}

void CMainFrame::ApplyDeferredHints()
{
    CZorDoc* doc = GetActiveChildDocument();
    if (!doc)
        return;
    // The list is a copy, so an update that adds or removes views does not disturb the loop. Its
    // pointers are plain, so an update must not delete a view still to be visited.
    const QList<CViewBase*> views = doc->GetViews();
    for (CViewBase* v : views) {
        // The three ways exclude each other: a CZorView applies its own hints, another view may
        // offer the pending update interface, and any other QObject gets an event. The order
        // matters for a view that fits more than one.
        if (auto* view = dynamic_cast<CZorView*>(v))
            view->ApplyDeferredHints();
        else if (auto* held = dynamic_cast<zor::kit::IPendingUpdateView*>(v))
            held->ApplyPendingUpdate();
        else if (auto* other = dynamic_cast<QObject*>(v)) {
            // sendEvent delivers before it returns, so an event on the stack is enough; postEvent
            // would need one from the heap.
            QEvent word(zor::kit::PendingUpdateEvent());
            QCoreApplication::sendEvent(other, &word);
        }
    }
}

CUdpCommunication* CMainFrame::Channel()
{
    return m_pApp->GetUdpCommunication();
}

CUpdateReplayQueue* CMainFrame::UpdateQueue()
{
    return m_pApp->GetUpdateReplayQueue();
}

void CMainFrame::CloseMainWindow()
{
    // Queued, so the caller returns first and the window closes from the event loop, through
    // closeEvent like a close by the user.
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

IShellHost& CMainFrame::Shell()
{
    return *m_pApp;
}

void CMainFrame::ForgetMonitorProcess(qint64 pid)
{
    // The process may have been started from a tournament that is no longer active, so each
    // tournament of the template is searched. Removing an id that is not in a list changes
    // nothing.
    if (CMultiDocTemplate* tmpl = m_pApp->GetOpenTemplate())
        for (CDocument* doc : tmpl->GetDocuments())
            if (auto* zorDoc = qobject_cast<CZorDoc*>(doc))
                zorDoc->MonitorProcesses().removeAll(pid);
}

bool CMainFrame::OpenMonitorView()
{
    CZorDoc* doc = GetActiveChildDocument();
    CMultiDocTemplate* tmpl = m_pApp->GetTemplate(ViewKind::MatchPlanMonitor);
    // Tested here because OpenView would answer these cases with a message to the user, while this
    // method reports them by its result.
    if (!doc || !tmpl || !tmpl->IsBuilt())
        return false;
    OpenView(ViewKind::MatchPlanMonitor);
    // OpenView returns nothing, so success is read from whether the tournament now has the view.
    // Unlike the menu command, this way shows no monitor dialog.
    return HasMonitorView();
}

void CMainFrame::StopMonitorView()
{
    // With no tournament, no monitor view or no frame around it, the chain of nulls ends here and
    // nothing is closed.
    if (CMDIChildWnd* frame = frameOf(findView(GetActiveChildDocument(), ViewKind::MatchPlanMonitor)))
        frame->close();
}

void CMainFrame::UpdateCommands()
{
    Router()->UpdateAll();
}

bool CMainFrame::AreViewCommandsEnabled() const
{
    const CZorDoc* doc = GetActiveChildDocument();
    return doc && doc->ViewCommandsEnabled();
}

void CMainFrame::OpenView(ViewKind kind, bool activateExisting)
{
    CMDIChildWnd* active = MDIGetActive();
    CDocument* doc = active ? active->GetActiveDocument() : nullptr;
    CMultiDocTemplate* tmpl = m_pApp->GetTemplate(kind);
    if (!active || !doc || !tmpl) {
        AfxMessageBox(IDS_COMMAND_FAILED, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (!tmpl->IsBuilt()) {
        // The short name of the command that opens the view ("Zeitplan").
        const CViewTable::Row* row = CViewTable::Find(kind);
        // The text after the first line break is the short name: "Shows the plan\nZeitplan" gives
        // "Zeitplan". A kind without a row in the table passes an empty name.
        zor::ServiceNotBuilt(row ? zor::LoadString(row->command).section(QLatin1Char('\n'), 1) : QString());
        return;
    }
    // Comes before the test for a replaced file, so a view already open can still be raised; only
    // a new one, which would have to read, is refused.
    if (activateExisting) {
        if (CView* view = findView(doc, kind))
            if (CMDIChildWnd* frame = frameOf(view)) {
                // The window is activated first, then the pane within it, and the keyboard focus
                // goes to that pane last, after both activations have had their effect.
                MDIActivate(frame);
                frame->SetActiveView(view);
                view->setFocus();
                return;
            }
    }
    // Its first reading would show the old file as if it were current, with no word: it says so, as F5
    // does, and opens nothing.
    if (const QString replaced = ReplacedFile(qobject_cast<CZorDoc*>(doc)); !replaced.isEmpty()) {
        AfxMessageBox(zor::FormatString(IDS_DAO_FILE_REPLACED, replaced), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // The new frame gets the active one as its model, and the first update follows only once the
    // frame exists. A null frame falls through to the failure message.
    if (CMDIChildWnd* frame = tmpl->CreateNewFrame(doc, active)) {
        tmpl->InitialUpdateFrame(frame, doc, true);
        return;
    }
    AfxMessageBox(IDS_COMMAND_FAILED, MB_OK | MB_ICONEXCLAMATION);
}

void CMainFrame::onViewCommand(unsigned id)
{
    CZorDoc* doc = GetActiveChildDocument();
    const ViewKind kind = CViewCommands::KindFor(id, doc ? doc->GetTourneyKind() : 0);
    if (kind == ViewKind::MatchPlanMonitor) {
        // The monitor opens here once its dialog has written this instance's settings.
        if (doc && CMonitorDlg(doc, false, this).DoModal() != IDOK)
            return;
    }
    if (kind != ViewKind::None)
        OpenView(kind);
}

void CMainFrame::OnActivateChild(CMDIChildWnd* child)
{
    unsigned menuId = IDR_MAINFRAME;
    unsigned toolBarId = IDR_MAINFRAME;
    if (child) {
        // A maximised window that goes puts back the title it found when it
        // came up, naming its own tournament: the title is set again after it.
        const char* watched = "zorTitleWatched";
        // The property marks a window already connected. Without it, each activation would add one
        // more connection and one more title update at its end.
        if (!child->property(watched).toBool()) {
            child->setProperty(watched, true);
            connect(child, &QObject::destroyed, this,
                    [this] { QTimer::singleShot(0, this, [this] { updateTitle(); }); });
        }
        menuId = menuOf(child);
        toolBarId = toolBarOf(child);
    }
    m_menus.Load(menuId);
    // With a window the bar is loaded even when its id stays the same, because two tournaments can
    // share a resource and still swap different buttons. Without a window an unchanged bar is left
    // alone.
    if (toolBarId != m_toolBar.Id() || child)
        LoadViewToolBar(toolBarId);
    updateTitle();
}

void CMainFrame::OnActiveViewChanged(CMDIChildWnd* child)
{
    // A pane with a menu of its own brings it (and its tool bar); a pane of the same menu changes nothing.
    if (menuOf(child) != m_menus.MenuId() || toolBarOf(child) != m_toolBar.Id())
        OnActivateChild(child);
    CMDIFrameWnd::OnActiveViewChanged(child);
}

unsigned CMainFrame::resourceOf(CMDIChildWnd* child) const
{
    if (CView* view = child->GetActiveView())
        if (const unsigned own = view->OwnMenuResource())
            return own;
    CMultiDocTemplate* tmpl = child->GetTemplate();
    return tmpl ? tmpl->GetResourceId() : IDR_ZORTYPE;
}

unsigned CMainFrame::menuOf(CMDIChildWnd* child) const
{
    // Menu and tool bar fall back separately. A view whose resource has a tool bar but no menu
    // shows its own bar under the tournament's menu, and toolBarOf does the reverse.
    const unsigned res = resourceOf(child);
    return zor::Resources().FindMenu(res) ? res : IDR_ZORTYPE;
}

unsigned CMainFrame::toolBarOf(CMDIChildWnd* child) const
{
    const unsigned res = resourceOf(child);
    return zor::Resources().FindToolBar(res) ? res : IDR_ZORTYPE;
}

void CMainFrame::updateTitle()
{
    const QString appTitle = zor::LoadString(IDS_APP_TITLE);
    CDocument* doc = CMDIFrameWnd::GetActiveDocument();
    if (!doc) {
        // With no tournament left the title is the program's name again.
        if (GetChildFrames().isEmpty())
            setWindowTitle(appTitle);
        return;
    }
    const QString path = doc->GetPathName();
    // Both values go into one arg call, which replaces them in a single pass, so a "%1" within the
    // path stays as it is. A document without a path shows the program's name alone.
    setWindowTitle(path.isEmpty() ? appTitle : QStringLiteral("%1 - %2").arg(appTitle, QDir::toNativeSeparators(path)));
}

void CMainFrame::SetStartupWindow(QWidget* window)
{
    m_startup->SetWindow(window);
}

void CMainFrame::CenterStartupWindow()
{
    m_startup->Center();
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    // Comes first: if the documents do not all close, the window stays, and neither the stored
    // placement nor the closing flag has been touched.
    if (!CloseAllDocuments()) {
        event->ignore();
        return;
    }
    WindowPlacement& p = m_pApp->GetWindowPlacement();
    // The normal rectangle is stored beside the show state, so a window closed while maximised
    // keeps the size it returns to.
    const QRect normal = normalGeometry().isValid() ? normalGeometry() : geometry();
    p.left = normal.left();
    p.top = normal.top();
    // Right and bottom lie one past the last pixel, as in a Windows rectangle. Example: left 100
    // and width 800 give 900, where QRect::right() would give 899.
    p.right = normal.left() + normal.width();
    p.bottom = normal.top() + normal.height();
    p.showCmd = isMaximized() ? SW_SHOWMAXIMIZED : isMinimized() ? SW_SHOWMINIMIZED : SW_SHOWNORMAL;
    // Set only once the close is certain to go on, and before the base class handles the event, so
    // code running during it already sees IsClosing() as true.
    m_bClosing = true;
    CMDIFrameWnd::closeEvent(event);
}

int CMainFrame::SimulationMode() const
{
    return m_pApp ? m_pApp->GetSimulationMode() : 0;
}
