#pragma once
// Command ids of the competitions view's menu and column menus.

namespace compview::viewcmd {
// Play mode and winning sets of the selection.
constexpr unsigned PlayModeKo = 32976;
constexpr unsigned PlayModeGroups = 32977;
constexpr unsigned PlayModeDoubleKo = 32978;
constexpr unsigned PlayModeSwiss = 33153;
constexpr unsigned WinSets2 = 32979;
constexpr unsigned WinSets3 = 32980;
constexpr unsigned WinSets4 = 32981;
// Extended configuration (play mode menu, play system menu).
constexpr unsigned ExtendedPlayMode = 33186;
constexpr unsigned ExtendedPlaySystem = 33187;
// Team play systems.
constexpr unsigned MorePlaySystems = 33134;
constexpr unsigned PlaySystem2 = 33135;
constexpr unsigned PlaySystem3 = 33136;
constexpr unsigned PlaySystem4 = 33137;
constexpr unsigned NewPlaySystem = 33169;
// Set and clear.
constexpr unsigned StartSet = 33045;
constexpr unsigned StartClear = 33046;
constexpr unsigned EndSet = 33220;
constexpr unsigned EndClear = 33221;
constexpr unsigned FeeSet = 33263;
constexpr unsigned FeeClear = 33264;
constexpr unsigned LimitSet = 33301;
constexpr unsigned TeamLimitSet = 33302;
constexpr unsigned LimitClear = 33303;
constexpr unsigned TeamLimitClear = 33304;
// Whole-competition commands.
constexpr unsigned Merge = 33189;
constexpr unsigned UpdateStages = 33218;
constexpr unsigned FormNames = 33315;
constexpr unsigned FederationParams = 33316;
constexpr unsigned Print = 33246;
constexpr unsigned Preview = 33247;
}  // namespace compview::viewcmd
