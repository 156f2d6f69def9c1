#pragma once
// Whether the time plan's prepared follow-up stages may be out of date: the
// rows follow every change at once, but only F5 remakes the follow-ups (it can
// take a while), so a change made elsewhere that alters whom a follow-up takes
// is noted, and the view's next activation tells the user once to press F5.
// Changed entries of competitions always count; results only when they
// finished a group or a stage or changed a qualifier of a finished group: the
// activation compares the standings of the finished groups with those of the
// last preparation or message, so that the many results of a tournament day
// do not each bring up the message.

#include "foundation/vocab/UpdateHints.h"

#include <QString>

#include <functional>

namespace zor::timeplan {

class CFollowUpReminder
{
public:
    // The finished groups' standings as the file has them now (read only).
    void SetStandings(std::function<QString()> standings) { m_standings = std::move(standings); }
    // A hint another view or computer sent (the view never hears its own).
    void Note(long hint)
    {
        if (hint & hint::CompParticipants)
            m_due = true;
        else if (hint & hint::Results)
            m_results = true;
    }
    // The follow-ups were just prepared (the view's first show, F5).
    void Clear()
    {
        m_due = false;
        m_results = false;
        m_known = m_standings ? m_standings() : QString();
    }
    // On activation: whether to tell the user now; told once. The standings are read only after results.
    bool Take()
    {
        bool due = m_due;
        if (m_results && m_standings) {
            const QString now = m_standings();
            due = due || now != m_known;
            m_known = now;
        }
        m_due = false;
        m_results = false;
        return due;
    }

private:
    std::function<QString()> m_standings;
    QString m_known;  // the standings when last prepared or told
    bool m_due = false;
    bool m_results = false;
};

}  // namespace zor::timeplan
