#pragma once
// The rules that turn a print function's flags (kit/PrintFlags.h) into the
// enabled and checked state of the print dialogs' controls.

#include "kit/PrintFlags.h"

namespace zor::printing {

short StoredOrientation(OrientButton button);
// The button a dialog opens with for the flags and the stored orientation.
OrientButton InitialButton(unsigned flags, short storedOrientation);

// What the flags allow in a dialog, with the button that stays checked.
struct ControlState
{
    bool paperEnabled = true;
    bool sourceEnabled = true;
    bool orientationEnabled = true;  // portrait and landscape
    bool automaticEnabled = true;
    bool selectA4 = false;
    OrientButton checked = OrientButton::Portrait;

    bool operator==(const ControlState&) const = default;
};
// The flag rules, applied to the button the user has checked now.
ControlState ApplyFlagRules(unsigned flags, OrientButton checked);

}  // namespace zor::printing
