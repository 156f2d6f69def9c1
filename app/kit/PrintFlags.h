#pragma once
// The option flags of a print function's dialogs and preparation, the stored
// orientation values and the dialogs' orientation buttons, and the rules that
// turn flags into the enabled and checked state of the dialogs' controls.

namespace zor::printing {

namespace flag {
constexpr unsigned PaperFixed = 0x1;
constexpr unsigned SourceFixed = 0x2;
constexpr unsigned OrientationFixed = 0x4;
constexpr unsigned NoAutoOrientation = 0x8;
constexpr unsigned PresetPortrait = 0x10;
constexpr unsigned PresetLandscape = 0x20;
constexpr unsigned PresetAuto = 0x40;
constexpr unsigned NoPages = 0x80;
constexpr unsigned ForceA4 = 0x100;
constexpr unsigned PropertiesOpen = 0x200;

// The combinations the print functions use.
constexpr unsigned FreeChoice = 0;
constexpr unsigned A4Fixed = ForceA4 | PaperFixed;
constexpr unsigned A4Portrait = A4Fixed | OrientationFixed | PresetPortrait;
constexpr unsigned A4Landscape = A4Fixed | OrientationFixed | PresetLandscape;
constexpr unsigned A4Automatic = A4Fixed | OrientationFixed | PresetAuto;
}  // namespace flag

// Stored orientation values.
namespace orient {
constexpr short Automatic = 0;
constexpr short Portrait = 1;
constexpr short Landscape = 2;
}  // namespace orient

// The dialogs' orientation buttons, in their order.
enum class OrientButton { Portrait = 0, Landscape = 1, Automatic = 2 };

// Paper code of A4, the only paper the lists print on.
constexpr short kPaperA4 = 9;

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
