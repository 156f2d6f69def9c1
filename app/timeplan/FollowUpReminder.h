#pragma once
// Whether the time plan's prepared follow-up stages may be out of date: the
// rows follow every change at once, but only F5 remakes the follow-ups (it can
// take a while), so a change of competition entries made elsewhere is noted,
// and the view's next activation tells the user once to press F5.

#include "foundation/vocab/UpdateHints.h"

namespace zor::timeplan {

class CFollowUpReminder
{
public:
    // A hint another view or computer sent (the view never hears its own).
    void Note(long hint)
    {
        if (hint & hint::CompParticipants)
            m_due = true;
    }
    // The follow-ups were just prepared (the view's first show, F5).
    void Clear() { m_due = false; }
    // On activation: whether to tell the user now; told once.
    bool Take()
    {
        const bool due = m_due;
        m_due = false;
        return due;
    }

private:
    bool m_due = false;
};

}  // namespace zor::timeplan
