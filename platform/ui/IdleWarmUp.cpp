/*
 * Runs the registered steps one at a time from a single-shot timer. Start arms the timer, runOne
 * calls the first step with work left and arms it again with no delay, and once no step is left it
 * ends in Stop. Meanwhile an event filter on the application calls Stop as soon as the user acts.
 * Stop leaves the done flags alone, so the next Start goes on where the run ended.
 */
#include "ui/IdleWarmUp.h"

#include "runtime/QuietTimer.h"

#include <QCoreApplication>
#include <QEvent>

namespace zor {

IdleWarmUp::IdleWarmUp()
{
    m_timer.setSingleShot(true);
    zor::MarkQuietTimer(m_timer);
    connect(&m_timer, &QTimer::timeout, this, [this] { runOne(); });
}

IdleWarmUp::~IdleWarmUp()
{
    filterInput(false);
}

void IdleWarmUp::Add(const QString& name, Step step)
{
    for (Entry& e : m_steps)
        if (e.name == name) {
            e.step = std::move(step);
            e.done = false;
            return;
        }
    m_steps.push_back({name, std::move(step), false});
}

int IdleWarmUp::StepsLeft() const
{
    int left = 0;
    for (const Entry& e : m_steps)
        left += e.done ? 0 : 1;
    return left;
}

void IdleWarmUp::Start(int delayMs)
{
    if (StepsLeft() == 0)
        return;
    filterInput(true);
    // A start sooner than the one waiting takes its place.
    if (!m_timer.isActive() || m_timer.remainingTime() > delayMs)
        m_timer.start(delayMs);
}

void IdleWarmUp::Stop()
{
    m_timer.stop();
    filterInput(false);
}

void IdleWarmUp::runOne()
{
    for (Entry& e : m_steps) {
        if (e.done)
            continue;
        // A step that returns true stays first in line, so those after it wait until it returns
        // false.
        e.done = !e.step();
        break;
    }
    if (StepsLeft() > 0)
        m_timer.start(0);
    else
        Stop();
}

void IdleWarmUp::filterInput(bool on)
{
    if (on == m_filtering || !QCoreApplication::instance())
        return;
    if (on)
        QCoreApplication::instance()->installEventFilter(this);
    else
        QCoreApplication::instance()->removeEventFilter(this);
    m_filtering = on;
}

bool IdleWarmUp::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
        // The user acts: what is left waits for the next start.
        Stop();
        break;
    default: break;
    }
    // The base returns false, so the event still reaches its receiver.
    return QObject::eventFilter(watched, event);
}

}  // namespace zor
