/*
 * Maps the orientation button to its stored code and back, and works out which dialog controls a
 * function's flags leave usable. InitialButton picks the button to open with; ApplyFlagRules takes
 * the button checked now and may replace it. Both depend on their arguments alone, so they can be
 * called again after each click.
 */
#include "printing/PrintFlagRules.h"

namespace zor::printing {

short StoredOrientation(OrientButton button)
{
    switch (button) {
    case OrientButton::Portrait: return orient::Portrait;
    case OrientButton::Landscape: return orient::Landscape;
    case OrientButton::Automatic: break;
    }
    return orient::Automatic;
}

OrientButton InitialButton(unsigned flags, short stored)
{
    // Preset flags win over the stored orientation, and portrait wins over landscape and automatic
    // when several are set.
    if (flags & flag::PresetPortrait)
        return OrientButton::Portrait;
    if (flags & flag::PresetLandscape)
        return OrientButton::Landscape;
    if (flags & flag::PresetAuto)
        return OrientButton::Automatic;
    if (stored == orient::Portrait)
        return OrientButton::Portrait;
    if (stored == orient::Landscape)
        return OrientButton::Landscape;
    // Reached for a stored automatic or an unknown code, so a bad stored value still gives a
    // permitted button.
    return (flags & flag::NoAutoOrientation) ? OrientButton::Portrait : OrientButton::Automatic;
}

ControlState ApplyFlagRules(unsigned flags, OrientButton checked)
{
    ControlState s;
    s.checked = checked;
    if (flags & flag::PaperFixed) {
        s.paperEnabled = false;
        s.selectA4 = (flags & flag::ForceA4) != 0;
    }
    if (flags & flag::SourceFixed)
        s.sourceEnabled = false;
    if (flags & flag::OrientationFixed) {
        s.orientationEnabled = false;
        s.automaticEnabled = false;
        // Without a preset flag the checked button stays as it came in.
        if (flags & flag::PresetPortrait)
            s.checked = OrientButton::Portrait;
        else if (flags & flag::PresetLandscape)
            s.checked = OrientButton::Landscape;
        else if (flags & flag::PresetAuto)
            s.checked = OrientButton::Automatic;
    } else if (flags & flag::NoAutoOrientation) {
        s.automaticEnabled = false;
        if (s.checked == OrientButton::Automatic)
            s.checked = OrientButton::Portrait;
    }
    return s;
}

}  // namespace zor::printing
