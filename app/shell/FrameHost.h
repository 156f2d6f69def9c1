#pragma once
// What the main frame's timers and the network dispatch need of the frame and
// the application. CMainFrame implements it; tests implement it with a fake.
// The members with a body work from ActiveDocument(); a fake overrides them.

#include <QList>
#include <QString>
#include <QStringList>

class CUdpCommunication;
class IShellHost;
class CUpdateReplayQueue;
class CUpdateTarget;
class CZorDoc;
struct MonitorInfo;

class IFrameHost
{
public:
    virtual ~IFrameHost() = default;

    // The document of the active child frame; null when none.
    virtual CZorDoc* ActiveDocument() const = 0;
    // Its full path; empty when none.
    virtual QString ActiveDocumentPath() const;
    // What a received "Update" for the active document is replayed on.
    virtual CUpdateTarget* ActiveUpdateTarget() const;
    // The automatic backup of the active document (CZorDoc::CreateBackup(false)).
    virtual void BackupActiveDocument();

    // Child frames shown maximised (the application's flag).
    virtual bool ChildFramesMaximized() const = 0;
    // Every view of the active document applies the hints it deferred, in view order.
    virtual void ApplyDeferredHints() = 0;

    // The application's channel and its queue of received updates; null when
    // the program has none.
    virtual CUdpCommunication* Channel() = 0;
    virtual CUpdateReplayQueue* UpdateQueue() = 0;

    // Asks the main window to close as if the user closed it (posted, not at once).
    virtual void CloseMainWindow() = 0;
    // The program's files: opening one, the open ones and the recent-file list.
    virtual IShellHost& Shell() = 0;

    // The frame's monitor facts (CMainFrame::FillMonitorInfo, GetMonitorCount).
    virtual void FillMonitorInfo(MonitorInfo& info) = 0;
    virtual int GetMonitorCount() const = 0;
    // The monitor view of the active document: open (template of the monitor
    // view, an open one activated), whether there is one, and end it.
    virtual bool OpenMonitorView() = 0;
    virtual bool HasMonitorView() const = 0;
    virtual void StopMonitorView() = 0;
    // A monitor process this instance started on the active tournament's
    // file: that tournament's close ends it (CZorDoc::MonitorProcesses).
    virtual void AddMonitorProcess(qint64 pid);
    // A monitor process of this computer that stopped: no tournament ends it any more.
    virtual void ForgetMonitorProcess(qint64 pid) = 0;

    // The information sound before a question from another instance.
    virtual void Beep() {}
};
