#pragma once
#include "ui/UiOnly.h"
// The main program's application object: start-up and shutdown, the
// document templates of every view kind, the application's commands (file
// commands, recent files, configuration dialogs), the opening of a
// tournament file by path, the version text, the printer lookup of the
// print functions, the monitor processes started here and the simulation switch.

#include "foundation/appbase/ZorLibApp.h"

#include "docview/CmdTarget.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class CMainFrame;
class CMultiDocTemplate;
class CZorDoc;

class ShellServices;

class CZorApp : public CZorLibApp, public CCmdTarget
{
public:
    CZorApp();
    ~CZorApp() override;

    // The program's application object (null when none exists).
    static CZorApp* Get();

    // The start-up; arguments are the command line without the program name.
    // False ends the program.
    bool InitInstance() override;
    bool InitInstance(const QStringList& arguments);
    int ExitInstance() override;

    // Opens a tournament file (or activates it when open); null on failure.
    CZorDoc* OpenDocumentFile(const QString& path);

    // "11.9.3": the version of the program.
    static QString GetVersionText();
    // The stored printer settings of a print function (empty key: the default
    // printer's) made the application's printer; null when there is no printer.
    PrinterParam* GetPrinterForFunction(const QString& key);

    CMainFrame* GetMainFrame() const { return m_pMainFrame; }
    // A document template by its place in creation order.
    CMultiDocTemplate* GetTemplate(int index) const;
    int GetTemplateCount() const { return int(m_templates.size()); }

    QString GetDefaultFolder() const { return m_defaultFolder; }
    void SetDefaultFolder(const QString& folder) { m_defaultFolder = folder; }
    bool IsMergeMode() const { return m_merge; }
    void SetMergeMode(bool merge) { m_merge = merge; }
    QString GetInstallFolder() const { return m_installFolder; }

    // The files of the open tournaments.
    QStringList OpenDocumentPaths() const;
    int RecentFileCount();
    QString RecentFile(int index);
    void RemoveRecentFile(int index);

    QList<qint64>& MonitorProcesses() { return m_monitorProcesses; }
    int GetSimulationMode() const { return m_simulation; }
    void SetSimulationMode(int mode) { m_simulation = mode; }

    // The start-up picture: shown while no tournament is open.
    void ShowStartupWindow();
    void HideStartupWindow();
    QWidget* GetStartupWindow() const { return m_startup; }

    CUpdateTarget* GetActiveUpdateTarget() const override;

    // Quit after the first turn of the event loop (start-up measurements).
    static bool QuitAfterStart();

private:
    void createTemplates();
    void mapCommands();
    void onOpenRecentFile(unsigned id);
    void onFileOpen();
    void onAbout();
    void createStartupWindow(bool show);
    void applyPlacement();
    void startCommunication();
    void fixLocalFolder();

    std::vector<std::unique_ptr<CMultiDocTemplate>> m_templates;
    std::unique_ptr<ShellServices> m_services;
    CMainFrame* m_pMainFrame = nullptr;
    QPointer<QWidget> m_startup;
    QList<qint64> m_monitorProcesses;
    QString m_defaultFolder;
    QString m_installFolder;
    PrinterParam m_printerWork;
    bool m_merge = false;
    int m_simulation = 0;
};
