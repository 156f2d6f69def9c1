#pragma once
#include "ui/UiOnly.h"
// A view that holds back the hints it gets while inactive behind maximised
// windows and applies them when the main frame says its windows were resized.
// The list views (CZorView) have their own; the form designer views take this.

namespace zor::kit {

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
