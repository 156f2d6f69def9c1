#pragma once
// The main frame's timers by id, in one place. The poll timer runs inside the
// channel while it listens, the update timers inside the replay queue; the
// frame's own are the backup and the deferred view updates.

#include "foundation/net/UdpCommunication.h"   // TIMER_UDP_POLL (19), UDP_POLL_INTERVAL_MS
#include "foundation/net/UpdateReplayQueue.h"  // TIMER_UPDATE_FIRST (20) to TIMER_UPDATE_LAST (39)

// Automatic backup of the active document, every "Backup"/"TimeIntval" minutes.
constexpr int TIMER_BACKUP = 17;
// Views of the active document apply the hints they collected while hidden,
// once, this long after the last size change of a child frame.
constexpr int TIMER_DEFERRED_HINTS = 77;
constexpr int DEFERRED_HINTS_DELAY_MS = 100;
