/*
 * Default bodies that ask the virtual ActiveDocument() anew at each call; with no active document
 * they return an empty path or null, or do nothing.
 */
#include "shell/FrameHost.h"

#include "document/ZorDoc.h"

QString IFrameHost::ActiveDocumentPath() const
{
    const CZorDoc* doc = ActiveDocument();
    return doc ? doc->GetDatabasePath() : QString();
}

CUpdateTarget* IFrameHost::ActiveUpdateTarget() const
{
    return ActiveDocument();
}

void IFrameHost::AddMonitorProcess(qint64 pid)
{
    if (CZorDoc* doc = ActiveDocument())
        doc->MonitorProcesses().append(pid);
}

void IFrameHost::BackupActiveDocument()
{
    if (CZorDoc* doc = ActiveDocument())
        doc->CreateBackup(false);
}
