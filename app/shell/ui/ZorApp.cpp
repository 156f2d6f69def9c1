/*
 * Starts the program, connects its commands to their handlers, opens tournament files and stores
 * the settings again at the end. InitInstance builds in a fixed order: the registry of dialogs and
 * views, the services, the templates made from both, then the main frame, and only after these a
 * file named on the command line. OpenDocumentFile is the way in by path and works through
 * m_openTemplate, while m_templates holds one template for each view kind. Three flags record how
 * far the start came, and ExitInstance consults them before it writes. The start-up picture gives
 * way when a file opens and returns when an opening fails with no child window active.
 */
#include "shell/ui/ZorApp.h"
#include "shell/WindowFit.h"
#include "ResourceIds.h"
#include "clubs/ui/QTTRListDlg.h"
#include "competitions/config/ui/TeamPlaySystemDlg.h"
#include "competitions/ttr/ui/TTRConfigDlg.h"
#include "shell/ui/SplitMatchesFrame.h"

#include "shell/FileCommands.h"
#include "kit/OptionsRequest.h"
#include "shell/OptionsCommands.h"
#include "shell/ProfileReset.h"
#include "kit/ShellCommandIds.h"
#include "kit/StartupSettings.h"
#include "shell/UpdateCheck.h"
#include "shell/ViewTable.h"
#include "shell/ui/AboutDlg.h"
#include "shell/ui/ChildFrame.h"
#include "shell/ui/ComputerNumDlg.h"
#include "shell/ui/FirstOpenSteps.h"
#include "drawsheets/SimulationCommands.h"
#include "forms/stock/StockForms.h"
#include "shell/ui/MainFrame.h"
#include "printing/ui/PrinterParamList.h"
#include "shell/ui/ShellRegistration.h"
#include "shell/ui/ProgramServices.h"
#include "shell/ui/SplitTeamsFrame.h"
#include "shell/ui/WebPage.h"
#include "shell/ui/ZorStartupDlg.h"

#include "dao/DaoTempCopy.h"
#include "document/ZorDoc.h"
#include "docview/CmdUI.h"
#include "foundation/util/NotBuilt.h"
#include "foundation/util/Registry.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "ui/CommandGuard.h"
#include "ui/DocTemplate.h"
#include "ui/MainWnd.h"
#include "ui/QtUiPort.h"
#include "ui/UiRegistry.h"
#include "stringids/files.h"
#include "stringids/shell-frame.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMdiArea>
#include <QScreen>

#include <chrono>
#include <cstdlib>
#include <ctime>

namespace {
// Used only while no window place is stored; a stored place brings its own size.
constexpr QSize kDefaultWindowSize(1100, 760);
// The warm-up after the start waits until the window has shown and settled.
constexpr std::chrono::milliseconds kWarmUpAfterStart = std::chrono::seconds(1);
}  // namespace

// The handlers capture this and read the members when a command runs, so they may be mapped here
// although the main frame and the services do not exist yet.
CZorApp::CZorApp() : m_fileCommands(std::make_unique<CFileCommands>(*this))
{
    MapCommand(shellcmd::ID_FILE_NEW, [this] { m_fileCommands->OnFileNew(); });
    MapCommand(shellcmd::ID_FILE_OPEN, [this] { m_fileCommands->OnFileOpen(); });
    MapCommand(ID_FILE_COPY_TOURNEY, [this] { m_fileCommands->OnFileCopy(); });
    MapCommand(ID_FILE_RENAME_TOURNEY, [this] { m_fileCommands->OnFileRename(); });
    MapCommand(ID_FILE_MERGE_TOURNEY, [this] { m_fileCommands->OnFileMerge(); });
    MapCommandRange(shellcmd::ID_FILE_MRU_FIRST, shellcmd::ID_FILE_MRU_LAST,
                    [this](unsigned id) { m_fileCommands->OnOpenRecentFile(id); });
    MapUpdateRange(shellcmd::ID_FILE_MRU_FIRST, shellcmd::ID_FILE_MRU_LAST, [this](CCmdUI* ui) {
        // The distance from the first id is the index in the list. With two recent files the
        // entries at distance 0 and 1 are enabled and the one at 2 is not.
        ui->Enable(int(ui->m_nID - shellcmd::ID_FILE_MRU_FIRST) < RecentFileCount());
    });
    MapCommand(ID_COMPUTER_NUMBER, [this] {
        CComputerNumDlg dlg(GetUdpCommunication(), AfxGetMainWnd());
        dlg.DoModal();
    });
    // The simulation mode lives while the program runs; it is not written back.
    MapCommand(ID_SIMULATION_MODE,
               [this] { m_simulation = zor::drawsheets::CSimulationCommands::ToggleMode(m_simulation != 0) ? 1 : 0; });
    MapUpdate(ID_SIMULATION_MODE, [this](CCmdUI* ui) { ui->SetCheck(m_simulation != 0 ? 1 : 0); });
    MapCommand(ID_TTR_RANGES, [] {
        CTTRConfigDlg dlg;
        dlg.DoModal();
    });
    MapCommand(ID_QTTR_LIST, [] { RunQTTRListDialog(); });
    MapCommand(ID_OWN_PLAY_SYSTEMS, [this] {
        zor::compconf::CTeamPlaySystemDlg dlg(nullptr, m_pMainFrame);
        dlg.DoModal();
    });
    MapCommand(ID_APP_OPTIONS, [] { zor::shell::RunApplicationOptions(); });
    MapCommand(shellcmd::ID_APP_ABOUT, [this] { onAbout(); });
    // Leaving by the menu closes the frame like its close button, so the frame's own handling of
    // closing applies. Before the frame exists the command does nothing.
    MapCommand(shellcmd::ID_APP_EXIT, [this] {
        if (m_pMainFrame)
            m_pMainFrame->close();
    });
}

// The order matters: documents first, then the frame. After ExitInstance the open template is
// gone, so the loop is passed over.
CZorApp::~CZorApp()
{
    // Documents still open close without questions; their windows go with the frame.
    if (CMultiDocTemplate* tmpl = GetOpenTemplate())
        for (CDocument* doc : tmpl->GetDocuments())
            doc->OnCloseDocument();
    // The services are a member and outlive this body, so their pointer to the frame is cleared
    // before the frame is deleted and cannot dangle.
    if (m_programServices)
        m_programServices->Services().mainFrame = nullptr;
    delete m_pMainFrame;
}

CZorApp* CZorApp::Get()
{
    return zor::CProgram::Current().Find<CZorApp>();
}

QString CZorApp::GetVersionText()
{
    return CStartupSettings::GetVersionText();
}

// The default folder and the merge switch live in the file commands alone; this function and the
// next three only pass through, so there is no second copy to keep in step.
QString CZorApp::GetDefaultFolder() const
{
    return m_fileCommands->GetDefaultFolder();
}

void CZorApp::SetDefaultFolder(const QString& folder)
{
    m_fileCommands->SetDefaultFolder(folder);
}

bool CZorApp::IsMergeMode() const
{
    return m_fileCommands->IsMergeMode();
}

void CZorApp::SetMergeMode(bool merge)
{
    m_fileCommands->SetMergeMode(merge);
}

// Only the number 1 switches this on: an unset variable or text that is no number reads as 0, and
// 2 does not count either.
bool CZorApp::QuitAfterStart()
{
    return qEnvironmentVariableIntValue("ZOR_QUIT_AFTER_START") == 1;
}

// Without arguments no file is opened, so the start-up picture is shown.
bool CZorApp::InitInstance()
{
    return InitInstance(QStringList());
}

// Each early return leaves the members made so far in place; the flags set further down tell
// ExitInstance what it may store.
bool CZorApp::InitInstance(const QStringList& arguments)
{
    m_exitCode = kExitClosed;
    // Every part registers its dialogs and views; the dialogs only on the program's own port.
    m_ui = std::make_unique<CUiRegistry>(dynamic_cast<zor::QtUiPort*>(&zor::UiPort()));
    // Has to run before createTemplates, which asks this registry for the frame and view of each
    // row.
    zor::shell::RegisterProgramUi(*m_ui);
    CZorLibApp::InitInstance();
    // Working copies a killed instance left in the temporary folder (an import's plan).
    zor::dao::RemoveStaleTempCopies(zor::shell::IsProcessRunning);
    zor::CProgram::Current().SetTitle(zor::LoadString(IDS_APP_TITLE));
    LoadProfileSettings(shellcmd::kRecentFileCount);

    if (!CStartupSettings::ResolveInstallFolder(QCoreApplication::applicationDirPath(), m_installFolder)) {
        m_exitCode = kExitIncompleteInstallation;
        return false;
    }
    CStartupSettings::WriteVersion();
    // Runs before any window is made. Going to the download page ends the start with kExitClosed,
    // still set from above, while EndStartup reports kExitIncompleteInstallation.
    switch (CUpdateCheck(m_installFolder, CStartupSettings::ProgramPath(m_installFolder)).Run()) {
    case CUpdateCheck::Result::OpenDownloadPage: OpenWebAddress(CUpdateCheck::DownloadPage()); return false;
    case CUpdateCheck::Result::EndStartup: m_exitCode = kExitIncompleteInstallation; return false;
    case CUpdateCheck::Result::Continue: break;
    }
    ReadWindowPlacement();
    m_programServices = std::make_unique<CProgramServices>(*this);
    createTemplates();

    m_pMainFrame = new CMainFrame(this);
    // The services are made before the frame because the documents need them, so the frame is
    // entered here afterwards, still ahead of the first document.
    m_programServices->Services().mainFrame = m_pMainFrame;
    if (!m_pMainFrame->LoadFrame(IDR_MAINFRAME)) {
        m_exitCode = kExitIncompleteInstallation;
        return false;
    }

    // A tournament file named on the command line opens; the program has no options of its own.
    QString file;
    // The first argument without a leading dash is the file and later ones are ignored: "-x first
    // second" opens "first".
    for (const QString& a : arguments)
        if (!a.startsWith(QLatin1Char('-'))) {
            file = a;
            break;
        }
    // A relative name is resolved against the current folder. The file opens while the frame is
    // still hidden, so a failure ends the start with status 2 before the main window appears.
    if (!file.isEmpty() && !OpenDocumentFile(QFileInfo(file).absoluteFilePath())) {
        m_exitCode = kExitFileNotOpened;
        return false;
    }
    applyPlacement();
    // Set only once the window has its place; an earlier end would otherwise overwrite the stored
    // place with one never applied.
    m_placementShown = true;
    std::srand(unsigned(std::time(nullptr)));
    const QString local = CStartupSettings::ResolveLocalFolder();
    // The shipped certificate and receipt forms the folder lacks (a new user's, or one the removal emptied).
    zor::forms::CopyMissingStockForms(zor::forms::StockFormsFolder(QCoreApplication::applicationDirPath()), local);
    SetLocalPath(local);
    SetDefaultFolder(CStartupSettings::DefaultFolder(local));
    m_defaultFolderRead = true;
    m_printerTable.Load();
    m_printerTableLoaded = true;
    // The picture is made even when a file was opened, but hidden, so that ShowStartupWindow can
    // bring it up later.
    createStartupWindow(file.isEmpty());
    if (CStartupSettings::AutoStartChannel()) {
        const QList<int> ports = CStartupSettings::ChannelPorts();
        StartUdpCommunication(&ports);
    }
    CRegistry reg;
    m_simulation = int(reg.GetProfileInt(QStringLiteral("ViewMatchPlan"), QStringLiteral("SimulationMode"), 0));
    // Passes 1000, the delay in milliseconds. A file opened above has already queued its own steps
    // and started the warm-up without this delay.
    m_pMainFrame->WarmUp().Start(int(kWarmUpAfterStart.count()));
    return true;
}

// Gives the frame its place and shows it for the first time. Four zero edges stand for no stored
// place.
void CZorApp::applyPlacement()
{
    const WindowPlacement& p = GetWindowPlacement();
    if (p.left == 0 && p.top == 0 && p.right == 0 && p.bottom == 0) {
        // The first window: all of it, title bar and status bar included, on the screen's working area.
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            m_pMainFrame->setGeometry(
                zor::shell::DefaultWindowGeometry(kDefaultWindowSize, screen->availableGeometry()));
        else
            m_pMainFrame->resize(kDefaultWindowSize);
        m_pMainFrame->show();
        return;
    }
    // QRect counts its corner points as inside, while the stored right and bottom lie just
    // outside. Left 100 and right 1200 become columns 100 to 1199, a width of 1100.
    m_pMainFrame->setGeometry(QRect(QPoint(p.left, p.top), QPoint(p.right - 1, p.bottom - 1)));
    // The normal geometry is set before maximizing, so that restoring the window returns to it.
    // Any other stored state, a minimized one included, is shown as a normal window.
    if (p.showCmd == SW_SHOWMAXIMIZED)
        m_pMainFrame->showMaximized();
    else
        m_pMainFrame->show();
}

int CZorApp::ExitInstance()
{
    // A program that leaves without closing its window still stores where the window was.
    if (m_pMainFrame && !m_pMainFrame->IsClosing())
        m_pMainFrame->close();
    // The QPointer is null when the picture has already gone with its parent, and deleting null
    // does nothing.
    delete m_startup.data();
    // A start-up that ended early writes back only what it had read: the stored
    // printers, window place and default folder stay as they were.
    if (m_printerTableLoaded)
        m_printerTable.Save();
    if (m_placementShown)
        SaveWindowPlacement();
    if (m_defaultFolderRead)
        CStartupSettings::SaveDefaultFolder(GetDefaultFolder());
    // Not tied to a flag, unlike the three before it, so it also runs after a start-up that ended
    // early.
    SaveProfileSettings();
    const int result = CZorLibApp::ExitInstance();
    // The templates go after the base class has finished; from here on GetTemplate and
    // GetOpenTemplate return null.
    m_templates.clear();
    m_openTemplate.reset();
    return result;
}

// Builds one template for each row of the view table. Calling it again replaces them, and the old
// ones must then have no user left.
void CZorApp::createTemplates()
{
    m_templates.clear();
    // All templates share this factory. It reads m_programServices when a document is made, not
    // now, so the services must exist for as long as documents can be created.
    auto newDoc = [this] { return static_cast<CDocument*>(new CZorDoc(&m_programServices->Services())); };
    for (const CViewTable::Row& row : CViewTable::Rows()) {
        CMultiDocTemplate::FrameFactory frame;
        CMultiDocTemplate::ViewFactory view;
        // A split row takes its whole frame from the registry and has no view factory. Other rows
        // put their view in a CChildFrame; when no view is registered, both factories stay empty.
        if (row.frame == CViewTable::Frame::Split) {
            frame = m_ui->Frame(row.kind);
        } else if ((view = m_ui->View(row.kind))) {
            frame = [] { return static_cast<CMDIChildWnd*>(new CChildFrame); };
        }
        // The factories are copied, not moved, because the tournament row needs them again for the
        // open template.
        m_templates[row.kind] = std::make_unique<CMultiDocTemplate>(row.resourceId, newDoc, frame, view, row.kind);
        // Files open with the tournament view, through a template of their own.
        if (row.kind == ViewKind::Tourney)
            m_openTemplate = std::make_unique<CMultiDocTemplate>(row.resourceId, newDoc, frame, view, row.kind);
    }
}

// Uses find because operator[] would add an empty entry for an unknown kind.
CMultiDocTemplate* CZorApp::GetTemplate(ViewKind kind) const
{
    const auto it = m_templates.find(kind);
    return it == m_templates.end() ? nullptr : it->second.get();
}

// Checks the path, opens it under the command guard and then updates the recent files and the
// warm-up. The caller gets null after the user has been told of a missing file.
CZorDoc* CZorApp::OpenDocumentFile(const QString& path)
{
    if (!QFileInfo::exists(path)) {
        AfxMessageBox(zor::FormatString(IDS_FILE_NOT_FOUND, QDir::toNativeSeparators(path)),
                      MB_OK | MB_ICONEXCLAMATION);
        return nullptr;
    }
    HideStartupWindow();
    CMultiDocTemplate* tmpl = GetOpenTemplate();
    CZorDoc* doc = nullptr;
    // Every way a file opens (command line, menu, recent files, another
    // instance's message) is a command: an error of the database layer while
    // the file and its first view open is shown in German, never the program's end.
    if (tmpl && !zor::RunCommand([&] { doc = qobject_cast<CZorDoc*>(tmpl->OpenDocumentFile(path)); }))
        doc = qobject_cast<CZorDoc*>(tmpl->FindOpenDocument(path));
    // After an error the template is asked whether the document is open all the same; if so, the
    // opening counts as done. The picture comes back only when no child window is active, since
    // another tournament may still be on show.
    if (!doc) {
        if (m_pMainFrame && !m_pMainFrame->MDIGetActive())
            ShowStartupWindow();
        return nullptr;
    }
    // Set again, so that the file the document works on enters the recent files.
    const QString opened = doc->GetDatabasePath().isEmpty() ? path : doc->GetDatabasePath();
    doc->SetPathName(opened);
    // Enters the path the document really works on, which can differ from the one asked for; the
    // requested path serves only when the document names none.
    AddToRecentFileList(opened);
    // What the first opens of its views pay once is paid while the user looks at it.
    if (m_pMainFrame) {
        zor::shell::AddFileSteps(m_pMainFrame->WarmUp(), *doc);
        m_pMainFrame->WarmUp().Start();
    }
    return doc;
}

// Documents without a database path are left out, so the list can be shorter than the number of
// open documents.
QStringList CZorApp::OpenDocumentPaths() const
{
    QStringList paths;
    if (CMultiDocTemplate* tmpl = GetOpenTemplate())
        for (CDocument* doc : tmpl->GetDocuments())
            if (auto* zorDoc = qobject_cast<CZorDoc*>(doc); zorDoc && !zorDoc->GetDatabasePath().isEmpty())
                paths << zorDoc->GetDatabasePath();
    return paths;
}

int CZorApp::RecentFileCount() const
{
    CRecentZorFileList* list = const_cast<CZorApp*>(this)->GetRecentFileList();
    if (!list)
        return 0;
    int n = 0;
    // Counts up to the first empty slot: "a", "b", "" gives 2. Entries behind a gap would not be
    // counted.
    while (n < list->GetSize() && !(*list)[n].isEmpty())
        ++n;
    return n;
}

QString CZorApp::RecentFile(int index) const
{
    CRecentZorFileList* list = const_cast<CZorApp*>(this)->GetRecentFileList();
    // The limit is the size of the list, not RecentFileCount, so an unused slot yields an empty
    // string just as an index out of range does.
    return list && index >= 0 && index < list->GetSize() ? (*list)[index] : QString();
}

void CZorApp::RemoveRecentFile(int index)
{
    if (CRecentZorFileList* list = GetRecentFileList(); list && index >= 0 && index < list->GetSize())
        list->Remove(index);
}

void CZorApp::onAbout()
{
    CAboutDlg dlg(m_pMainFrame);
    dlg.DoModal();
}

// Makes the picture at most once. If Create fails, m_startup stays null, and showing or hiding the
// picture then has no effect.
void CZorApp::createStartupWindow(bool show)
{
    if (m_startup || !m_pMainFrame)
        return;
    QWidget* area = m_pMainFrame->MdiArea()->viewport();
    auto* picture = new CZorStartupDlg(area);
    if (!picture->Create(area)) {
        delete picture;
        return;
    }
    // A child of the empty window's background, not a window of its own.
    picture->setWindowFlags(Qt::Widget);
    m_startup = picture;
    m_pMainFrame->SetStartupWindow(picture);
    // Has to follow setWindowFlags, which hides a widget when it changes the flags.
    picture->setVisible(show);
}

void CZorApp::ShowStartupWindow()
{
    if (m_startup) {
        m_startup->show();
        if (m_pMainFrame)
            m_pMainFrame->CenterStartupWindow();
    }
}

void CZorApp::HideStartupWindow()
{
    if (m_startup)
        m_startup->hide();
}

PrinterParam* CZorApp::GetPrinterForFunction(const QString& key)
{
    return zor::printing::PrinterForFunction(key);
}

CUpdateTarget* CZorApp::GetActiveUpdateTarget() const
{
    return m_pMainFrame ? m_pMainFrame->GetActiveChildDocument() : nullptr;
}

// Tells apart no active window, a window without a tournament document and success; param is
// filled only in the last case.
CZorLibApp::ActiveChild CZorApp::FillActiveTourneyParam(TourneyParam& param) const
{
    if (!m_pMainFrame || !m_pMainFrame->MDIGetActive())
        return ActiveChild::NoActiveChild;
    CZorDoc* doc = m_pMainFrame->GetActiveChildDocument();
    if (!doc)
        return ActiveChild::NoDocument;
    doc->GetTourneyParam(param, nullptr);
    return ActiveChild::Filled;
}
