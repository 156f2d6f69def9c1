#pragma once
// Received "Update" messages wait for the configured delay before they are
// replayed, so that the sender's write has reached the shared file. Each waits
// under one of the timer ids 20 to 39, used in turn, and is replayed on the
// file it was matched with when it arrived.

#include "foundation/net/UpdateTarget.h"

#include <QString>
#include <QTimer>

#include <array>
#include <memory>

constexpr int TIMER_UPDATE_FIRST = 20;
constexpr int TIMER_UPDATE_LAST = 39;

class CUpdateReplayQueue
{
public:
    CUpdateReplayQueue();
    ~CUpdateReplayQueue();
    CUpdateReplayQueue(const CUpdateReplayQueue&) = delete;
    CUpdateReplayQueue& operator=(const CUpdateReplayQueue&) = delete;

    // Keeps the text for the target under the next timer id and arms that timer
    // with "Communication"/"DelayTime"; returns the id. A text still waiting
    // under that id is replayed at once rather than lost.
    int Add(const QString& command, CUpdateTarget* target);
    // The timer with that id has fired: replays its text on its target, when
    // the target is still open.
    void Fire(int timerId);
    // Replays everything that waits, in the order the ids were used.
    void FireAll();
    void Clear();

    bool IsPending(int timerId) const;
    int PendingCount() const;
    int NextTimerId() const { return m_next; }

    // "Communication"/"DelayTime" in ms, default 5000.
    static int DelayTime();

private:
    struct Slot
    {
        QTimer timer;
        QString command;
        std::weak_ptr<CUpdateTarget*> target;
        bool pending = false;
    };
    static constexpr int kSlots = TIMER_UPDATE_LAST - TIMER_UPDATE_FIRST + 1;

    Slot* SlotOf(int timerId);
    const Slot* SlotOf(int timerId) const;

    std::array<Slot, kSlots> m_slots;
    int m_next = TIMER_UPDATE_FIRST;
};
