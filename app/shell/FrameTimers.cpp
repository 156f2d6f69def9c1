/*
 * Does the work of expired timers in one function, OnTimer, which picks the job by id. The two
 * QTimers owned here and the channel's poll handler all call it, so calling it directly with an id
 * does the same as an expiry. The constructor hooks the poll into the channel, and the destructor
 * takes the hooks out again because both capture this object.
 */
#include "shell/FrameTimers.h"

#include "shell/FrameHost.h"
#include "shell/FrameTimerIds.h"
#include "shell/NetCommandDispatcher.h"

#include "foundation/net/UdpCommunication.h"
#include "foundation/net/UpdateReplayQueue.h"

#include <algorithm>
#include <climits>

namespace {
constexpr int kMsPerMinute = 60 * 1000;
}

CFrameTimers::CFrameTimers(IFrameHost& host, CNetCommandDispatcher& dispatcher) : m_host(host), m_dispatcher(dispatcher)
{
    QObject::connect(&m_backup, &QTimer::timeout, [this] { OnTimer(TIMER_BACKUP); });
    m_deferred.setSingleShot(true);
    m_deferred.setInterval(DEFERRED_HINTS_DELAY_MS);
    QObject::connect(&m_deferred, &QTimer::timeout, [this] { OnTimer(TIMER_DEFERRED_HINTS); });
    if (CUdpCommunication* channel = m_host.Channel()) {
        channel->SetPollHandler([this] { OnTimer(TIMER_UDP_POLL); });
        channel->SetPollWanted([this] { return m_dispatcher.HasWork(); });
    }
}

CFrameTimers::~CFrameTimers()
{
    if (CUdpCommunication* channel = m_host.Channel()) {
        channel->SetPollHandler({});
        channel->SetPollWanted({});
    }
}

void CFrameTimers::SetBackupTimer(bool on, int minutes)
{
    if (!on) {
        m_backup.stop();
        return;
    }
    // A period of 0 would back up without pause; the longest a timer takes is about 24 days.
    const int clamped = std::clamp(minutes, 1, INT_MAX / kMsPerMinute);
    // INT_MAX / 60000 is 35791 minutes, whose 2147460000 ms still fit an int.
    m_backup.start(clamped * kMsPerMinute);
}

void CFrameTimers::SetBackupTimerFromSettings()
{
    const auto options = zor::shell::BackupOptions::FromProfile();
    SetBackupTimer(options.timed, options.interval);
}

void CFrameTimers::ArmDeferredViewUpdates()
{
    // Starting a running QTimer begins its 100 ms anew, so a burst of size changes ends in one
    // expiry.
    m_deferred.start();
}

bool CFrameTimers::OnTimer(int id)
{
    if (id == TIMER_BACKUP) {
        m_host.BackupActiveDocument();  // the timer stays armed
        return true;
    }
    if (id == TIMER_UDP_POLL) {
        m_dispatcher.Poll();
        return true;
    }
    if (id >= TIMER_UPDATE_FIRST && id <= TIMER_UPDATE_LAST) {
        if (CUpdateReplayQueue* queue = m_host.UpdateQueue())
            queue->Fire(id);
        return true;
    }
    if (id == TIMER_DEFERRED_HINTS) {
        // Matters when OnTimer is called directly while the timer is armed: the hints would
        // otherwise be applied again at the expiry.
        m_deferred.stop();
        if (!m_host.ChildFramesMaximized())
            m_host.ApplyDeferredHints();
        return true;
    }
    return false;
}
