#pragma once
// The tournament document's commands that need the program window: backup,
// restore, export, import, Q-TTR list, repair and the tournament's options.
// The main frame asks this target right after the active document; each
// handler is one line that hands the active document to the job that does
// the work.

#include "docview/CmdTarget.h"

#include <QString>

class CZorDoc;

// What the commands need of the program window.
class IDocCommandHost
{
public:
    virtual ~IDocCommandHost() = default;
    virtual CZorDoc* GetActiveDocument() const = 0;
    // The folder the file dialogs start in; export updates it.
    virtual QString GetDefaultFolder() const = 0;
    virtual void SetDefaultFolder(const QString& folder) = 0;
    // Carries out a command of the window (the tournament view's).
    virtual void ExecuteCommand(unsigned id) = 0;
    // The tournament's options sheet.
    virtual void ShowOptions(CZorDoc* doc) = 0;
};

class CDocCommands : public CCmdTarget
{
public:
    explicit CDocCommands(IDocCommandHost& host);

    void OnBackup();
    void OnRestore();
    void OnExport();
    void OnImport();
    void OnQTTRList();
    void OnRepair();
    void OnRefreshQueries();
    void OnOptions();

private:
    IDocCommandHost& m_host;
};
