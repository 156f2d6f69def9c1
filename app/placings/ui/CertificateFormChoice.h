#pragma once
#include "ui/UiOnly.h"
// Before certificates are printed: the tournament must name a readable
// certificate form for the event's competition type. When none is named,
// or the named file is missing, the user is asked and may open one; the
// chosen file is copied beside the tournament when it must be, and named
// in the tournament's configuration.

#include <QString>

class CViewBase;
class CZorDoc;

namespace zor::placings {

class CCertificateFormChoice
{
public:
    CCertificateFormChoice(CZorDoc& doc, CViewBase* sender) : m_doc(doc), m_sender(sender) {}

    // The form kind of a first competition type: 1 singles, 2 doubles and mixed, 0 teams.
    static int FormKind(int firstCompType);
    // True when a form can be drawn from; false cancels the printing.
    bool Ensure(int formKind);
    // Whether Ensure named a new form (the printout must load it again).
    bool Chosen() const { return m_bChosen; }

private:
    bool choose(int formKind);

    CZorDoc& m_doc;
    CViewBase* m_sender;
    bool m_bChosen = false;
};

}  // namespace zor::placings
