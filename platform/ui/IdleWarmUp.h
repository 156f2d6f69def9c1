#pragma once
#include "ui/UiOnly.h"
// What the first open of a view would pay once per process (a resource
// script parsed, a font's face loaded), paid in small steps while the program
// waits for the user: after the start and after a file opens. Each step does
// a little and says whether more is left; the steps run one per turn of the
// event loop, so input waits at most for one step, and the first key press,
// click or wheel turn stops the warm-up (the next file opened starts it again
// where it stopped). Steps only read: they write nothing to a file and change
// nothing a view shows.

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <vector>

namespace zor {

class IdleWarmUp : public QObject
{
public:
    // One small piece of work; false when the step has nothing left.
    using Step = std::function<bool()>;

    IdleWarmUp();
    ~IdleWarmUp() override;
    IdleWarmUp(const IdleWarmUp&) = delete;
    IdleWarmUp& operator=(const IdleWarmUp&) = delete;

    // Registers a step; steps run in the order they were added. A step of a
    // name already known takes its place and has its work again (a step of
    // the file opened last replaces the one of the file before).
    void Add(const QString& name, Step step);
    // Runs the steps with work left, starting delayMs from now (or sooner, when a start waits already).
    void Start(int delayMs = 0);
    void Stop();
    bool IsRunning() const { return m_timer.isActive() || m_filtering; }
    // The steps that still have work left.
    int StepsLeft() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void runOne();
    void filterInput(bool on);

    struct Entry
    {
        QString name;
        Step step;
        bool done = false;
    };
    std::vector<Entry> m_steps;
    QTimer m_timer;
    bool m_filtering = false;
};

}  // namespace zor
