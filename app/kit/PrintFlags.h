#pragma once
// The option flags of a print function's dialogs and preparation, the stored
// orientation values and the dialogs' orientation buttons. The rules that turn
// flags into the dialogs' control states are printing's (printing/PrintFlagRules.h).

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

}  // namespace zor::printing
