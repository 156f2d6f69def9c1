#pragma once
#include "ui/UiOnly.h"
// A view that holds back the hints it gets while inactive behind maximised
// windows and applies them when the main frame says its windows were resized.
// The list views (CZorView) have their own; the form designer views take this.

#include <QEvent>

namespace zor::kit {

// The main frame's word to a view of another kind after its child frames were resized: a view that holds
// back hints of its own applies them as on its activation.
inline QEvent::Type PendingUpdateEvent()
{
    static const QEvent::Type type = QEvent::Type(QEvent::registerEventType());
    return type;
}

class IPendingUpdateView
{
public:
    // The held-back hints, OR'ed together, applied once; nothing when none.
    virtual void ApplyPendingUpdate() = 0;

protected:
    IPendingUpdateView() = default;
    ~IPendingUpdateView() = default;
};

}  // namespace zor::kit
