#pragma once
#include "ui/UiOnly.h"
// The main program's application object: start-up and shutdown, the
// document templates of every view kind, the application's commands (file
// commands, recent files, configuration dialogs), the opening of a
// tournament file by path, the version text, the printer lookup of the
// print functions, the monitor processes started here and the simulation switch.

#include "shell/ShellHost.h"

#include "foundation/appbase/ZorLibApp.h"
#include "printing/ui/PrinterParamList.h"

#include "docview/CmdTarget.h"
#include "docview/ViewBase.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <QString>
#include <QStringList>

#include "runtime/Program.h"

#include <map>
#include <memory>

class CFileCommands;
class CMainFrame;
class CMultiDocTemplate;
class CUiRegistry;
class CZorDoc;

class CProgramServices;

class CZorApp : public CZorLibApp, public CCmdTarget, public IShellHost
{
public:
    CZorApp();
    ~CZorApp() override;

    // The program's application object (null when none exists).
    static CZorApp* Get();

    // The program's exit status when the start-up ended it (manual page Zor(1)).
    static constexpr int kExitClosed = 0;
    static constexpr int kExitIncompleteInstallation = 1;
    static constexpr int kExitFileNotOpened = 2;

    // The start-up; arguments are the command line without the program name.
    // False ends the program, with StartupExitCode() as its exit status.
    bool InitInstance() override;
    bool InitInstance(const QStringList& arguments);
    int ExitInstance() override;
    int StartupExitCode() const { return m_exitCode; }

    // Opens a tournament file (or activates it when open); null on failure.
    CZorDoc* OpenDocumentFile(const QString& path) override;

    // "11.9.3": the version of the program.
    static QString GetVersionText();
    // The stored printer settings of a print function (empty key: the default
    // printer's) made the application's printer; null when there is no printer.
    PrinterParam* GetPrinterForFunction(const QString& key);

    CMainFrame* GetMainFrame() const { return m_pMainFrame; }
    // The template of a kind of window (the shell's view table); null for a
    // kind without a row. Not built when no part registered its view.
    CMultiDocTemplate* GetTemplate(ViewKind kind) const;
    // The template that opens tournament files (with their tournament view).
    CMultiDocTemplate* GetOpenTemplate() const { return m_openTemplate.get(); }

    // The file commands, with the default folder and the merge switch.
    CFileCommands& FileCommands() { return *m_fileCommands; }
    QString GetDefaultFolder() const;
    void SetDefaultFolder(const QString& folder);
    bool IsMergeMode() const;
    void SetMergeMode(bool merge);
    QString GetInstallFolder() const { return m_installFolder; }

    // IShellHost: the files of the open tournaments and the recent files.
    QStringList OpenDocumentPaths() const override;
    int RecentFileCount() const override;
    QString RecentFile(int index) const override;
    void RemoveRecentFile(int index) override;

    int GetSimulationMode() const { return m_simulation; }
    void SetSimulationMode(int mode) { m_simulation = mode; }

    // The start-up picture: shown while no tournament is open.
    void ShowStartupWindow();
    void HideStartupWindow();
    QWidget* GetStartupWindow() const { return m_startup; }

    CUpdateTarget* GetActiveUpdateTarget() const override;

protected:
    ActiveChild FillActiveTourneyParam(TourneyParam& param) const override;

public:
    // Quit after the first turn of the event loop (start-up measurements).
    static bool QuitAfterStart();

private:
    void createTemplates();
    void mapCommands();
    void onAbout();
    void createStartupWindow(bool show);
    void applyPlacement();

    std::unique_ptr<CUiRegistry> m_ui;
    std::unique_ptr<CMultiDocTemplate> m_openTemplate;
    std::map<ViewKind, std::unique_ptr<CMultiDocTemplate>> m_templates;
    // Made before the templates: every document the program makes gets them.
    std::unique_ptr<CProgramServices> m_programServices;
    std::unique_ptr<CFileCommands> m_fileCommands;
    CMainFrame* m_pMainFrame = nullptr;
    QPointer<QWidget> m_startup;
    QString m_installFolder;
    int m_simulation = 0;
    int m_exitCode = kExitClosed;
    // How far the start-up came: the shutdown writes back only what was read.
    bool m_placementShown = false;
    bool m_defaultFolderRead = false;
    bool m_printerTableLoaded = false;
    CPrinterParamList m_printerTable;
    // Last: the program reaches the application only once it is made.
    zor::ProgramPart<CZorApp> m_inProgram{this};
};
