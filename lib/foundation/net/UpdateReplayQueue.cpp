/*
 * Holds each received command for a delay on its own single-shot timer, then passes it to its
 * target's ReplayUpdate. Add takes the slots in a ring, and timer expiry, a reused slot and
 * FireAll all end in Fire. Targets are held by weak tokens, so a command whose token has expired
 * is dropped. Clear discards commands without replaying them.
 */
#include "foundation/net/UpdateReplayQueue.h"

#include "foundation/util/Registry.h"

#include <climits>

CUpdateReplayQueue::CUpdateReplayQueue()
{
    for (int i = 0; i < kSlots; ++i) {
        QTimer& timer = m_slots[i].timer;
        timer.setSingleShot(true);
        const int id = TIMER_UPDATE_FIRST + i;
        QObject::connect(&timer, &QTimer::timeout, [this, id] { Fire(id); });
    }
}

CUpdateReplayQueue::~CUpdateReplayQueue()
{
    Clear();
}

int CUpdateReplayQueue::DelayTime()
{
    CRegistry reg;
    const unsigned ms = reg.GetProfileInt(QStringLiteral("Communication"), QStringLiteral("DelayTime"), 5000);
    // A larger value would not fit the timer's int; 0 makes the replay due at once.
    return ms > unsigned(INT_MAX) ? 0 : int(ms);
}

CUpdateReplayQueue::Slot* CUpdateReplayQueue::SlotOf(int timerId)
{
    if (timerId < TIMER_UPDATE_FIRST || timerId > TIMER_UPDATE_LAST)
        return nullptr;
    return &m_slots[timerId - TIMER_UPDATE_FIRST];
}

const CUpdateReplayQueue::Slot* CUpdateReplayQueue::SlotOf(int timerId) const
{
    return const_cast<CUpdateReplayQueue*>(this)->SlotOf(timerId);
}

int CUpdateReplayQueue::Add(const QString& command, CUpdateTarget* target)
{
    const int id = m_next;
    m_next = m_next == TIMER_UPDATE_LAST ? TIMER_UPDATE_FIRST : m_next + 1;
    Slot* slot = SlotOf(id);
    // The ring has come round to its oldest command, which is replayed early rather than
    // overwritten. m_next has already moved on, so an Add made during that replay takes the
    // following slot.
    if (slot->pending)
        Fire(id);
    slot->command = command;
    slot->target = target ? target->GetLifetimeToken() : std::weak_ptr<CUpdateTarget*>();
    slot->pending = true;
    slot->timer.start(DelayTime());
    return id;
}

void CUpdateReplayQueue::Fire(int timerId)
{
    Slot* slot = SlotOf(timerId);
    if (!slot || !slot->pending)
        return;
    slot->timer.stop();
    // The slot is emptied before ReplayUpdate runs, so a nested Fire of this id does nothing.
    slot->pending = false;
    const QString command = std::move(slot->command);
    slot->command.clear();
    const auto token = slot->target.lock();
    slot->target.reset();
    if (token)
        (*token)->ReplayUpdate(command);
}

// With m_next at TIMER_UPDATE_FIRST + 2, the walk starts at slot 2 and wraps round to end at slot
// 1.
void CUpdateReplayQueue::FireAll()
{
    // Oldest first: the ids after the next one to be used were used earliest.
    for (int i = 0; i < kSlots; ++i)
        Fire(TIMER_UPDATE_FIRST + (m_next - TIMER_UPDATE_FIRST + i) % kSlots);
}

void CUpdateReplayQueue::Clear()
{
    for (Slot& slot : m_slots) {
        slot.timer.stop();
        slot.pending = false;
        slot.command.clear();
        slot.target.reset();
    }
}

bool CUpdateReplayQueue::IsPending(int timerId) const
{
    const Slot* slot = SlotOf(timerId);
    return slot && slot->pending;
}

int CUpdateReplayQueue::PendingCount() const
{
    int n = 0;
    for (const Slot& slot : m_slots)
        n += slot.pending ? 1 : 0;
    return n;
}
