#pragma once
// The main frame's timers (ids in FrameTimerIds.h), owned by the frame:
//   17  automatic backup of the active document every few minutes;
//   19  the channel's poll (the channel runs it while it listens): the
//       network dispatch takes in what arrived;
//   20-39 replays of received updates (the replay queue runs them);
//   77  once, 100 ms after the last size change of a child frame: the views
//       of the active document apply their deferred hints unless the child
//       frames are maximised.
// OnTimer does the work of an expired timer; the frame may call it for ids it
// gets from elsewhere, and tests call it instead of waiting.

#include "shell/BackupOptions.h"

#include "runtime/Program.h"

#include <QTimer>

class CNetCommandDispatcher;
class IFrameHost;

class CFrameTimers : public zor::shell::IBackupTimer
{
public:
    // Installs the poll on the host's channel, and itself as the backup timer
    // the backup options re-arm, while it lives.
    CFrameTimers(IFrameHost& host, CNetCommandDispatcher& dispatcher);
    ~CFrameTimers() override;
    CFrameTimers(const CFrameTimers&) = delete;
    CFrameTimers& operator=(const CFrameTimers&) = delete;

    // With on, (re)arms the backup timer for every `minutes` (at least 1); else stops it.
    void SetBackupTimer(bool on, int minutes) override;
    // Arms it from the profile's backup options ("Backup"/"BackupTimeIntval",
    // default on, and "TimeIntval", default 10 minutes), as the frame does when it is created.
    void SetBackupTimerFromSettings();
    bool IsBackupTimerActive() const { return m_backup.isActive(); }
    int BackupInterval() const { return m_backup.interval(); }

    // A child frame changed its size: (re)arms timer 77.
    void ArmDeferredViewUpdates();
    bool IsDeferredViewUpdateArmed() const { return m_deferred.isActive(); }

    // The work of the expired timer id; other ids are not the frame's (false).
    bool OnTimer(int id);

private:
    IFrameHost& m_host;
    CNetCommandDispatcher& m_dispatcher;
    QTimer m_backup;
    QTimer m_deferred;
    zor::ProgramPart<zor::shell::IBackupTimer> m_backupPart{this};  // last: handed in once the rest is made
};
