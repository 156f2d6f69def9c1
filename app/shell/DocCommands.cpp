/*
 * Connects the document menu's command ids with handlers that fetch the active document from the
 * host at the moment of the call and pass the work on to it or to a helper class. The constructor
 * sets up both maps: what a command runs and when it is enabled. No document pointer is kept
 * between calls, so a handler follows whichever tournament is active.
 */
#include "shell/DocCommands.h"
#include "ResourceIds.h"

#include "shell/BackupFiles.h"
#include "shell/DocImport.h"
#include "kit/ShellCommandIds.h"

#include "competitions/CompEntries.h"
#include "docview/CmdUI.h"
#include "document/MaintenanceCommands.h"
#include "document/ZorDoc.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/util/NotBuilt.h"
#include "document/DocExchange.h"

// The handlers capture this and use m_host by reference, so the host must outlive this object. A
// new command needs its MapCommand and also an entry in the update list, or a MapUpdate of its
// own.
CDocCommands::CDocCommands(IDocCommandHost& host) : m_host(host)
{
    MapCommand(ID_DOC_BACKUP, [this] { OnBackup(); });
    MapCommand(ID_DOC_RESTORE, [this] { OnRestore(); });
    MapCommand(ID_DOC_EXPORT, [this] { OnExport(); });
    MapCommand(ID_DOC_IMPORT, [this] { OnImport(); });
    MapCommand(ID_DOC_QTTR_LIST, [this] { OnQTTRList(); });
    MapCommand(ID_DOC_REPAIR, [this] { OnRepair(); });
    MapCommand(ID_DOC_REFRESH_QUERIES, [this] { OnRefreshQueries(); });
    MapCommand(ID_DOC_OPTIONS, [this] { OnOptions(); });
    for (unsigned id : {ID_DOC_BACKUP, ID_DOC_EXPORT, ID_DOC_IMPORT, ID_DOC_QTTR_LIST, ID_DOC_REPAIR,
                        ID_DOC_REFRESH_QUERIES, ID_DOC_OPTIONS})
        MapUpdate(id, [this](CCmdUI* ui) { ui->Enable(m_host.GetActiveDocument() != nullptr); });
    // Restore is kept out of the list above because an open document is not enough: it must also
    // report that it can restore.
    MapUpdate(ID_DOC_RESTORE, [this](CCmdUI* ui) {
        CZorDoc* doc = m_host.GetActiveDocument();
        ui->Enable(doc && doc->CanRestore());
    });
}

void CDocCommands::OnBackup()
{
    if (CZorDoc* doc = m_host.GetActiveDocument())
        doc->OnBackup();
}

void CDocCommands::OnRestore()
{
    CZorDoc* doc = m_host.GetActiveDocument();
    // A tournament restored without kind locks its views and opens its form itself.
    zor::shell::RunRestoreCommand(doc);
}

void CDocCommands::OnExport()
{
    CZorDoc* doc = m_host.GetActiveDocument();
    if (!doc)
        return;
    // The folder goes in as the dialog's start and comes back through the same variable; the host
    // is given whatever value it then holds.
    QString folder = m_host.GetDefaultFolder();
    CDocExchange(doc).OnExport(folder);
    m_host.SetDefaultFolder(folder);
}

void CDocCommands::OnImport()
{
    CZorDoc* doc = m_host.GetActiveDocument();
    if (!doc)
        return;
    QString folder = m_host.GetDefaultFolder();
    CDocImport(doc).Run(folder);
    m_host.SetDefaultFolder(folder);
}

void CDocCommands::OnQTTRList()
{
    if (CZorDoc* doc = m_host.GetActiveDocument())
        doc->OnQTTRList();
}

void CDocCommands::OnRefreshQueries()
{
    if (CZorDoc* doc = m_host.GetActiveDocument())
        doc->OnRefreshQueries();
}

// Both steps are passed as callbacks, the backup and the repair proper, so RepairDatabase decides
// whether and when each one runs.
void CDocCommands::OnRepair()
{
    if (CZorDoc* doc = m_host.GetActiveDocument())
        CMaintenanceCommands::RepairDatabase(
            // Backed up as before an import: the backup-before-import setting decides, and a restore finds it.
            doc, [doc] { return doc->CreateBackup(true); }, [doc] { CCompEntries(doc).RepairDatabase(); });
}

void CDocCommands::OnOptions()
{
    if (CZorDoc* doc = m_host.GetActiveDocument())
        m_host.ShowOptions(doc);
}
