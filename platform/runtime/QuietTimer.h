#pragma once
// A timer (or a socket notifier) whose firing changes nothing the window shows
// by itself: a poll that finds nothing, a warm-up step, a datagram arriving. The command states' idle updates are not
// woken by it (ui/CommandRouter.h); what its work does change shows as events
// of their own (a repaint, a posted call, another timer, a dialog).

#include <QObject>
#include <QVariant>

namespace zor {

inline constexpr char kQuietTimerProperty[] = "zorQuietTimer";

inline void MarkQuietTimer(QObject& timer)
{
    timer.setProperty(kQuietTimerProperty, true);
}

inline bool IsQuietTimer(const QObject* timer)
{
    return timer && timer->property(kQuietTimerProperty).toBool();
}

}  // namespace zor
