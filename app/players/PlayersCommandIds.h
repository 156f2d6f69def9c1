#pragma once
// Commands and resources of the players views.

namespace players::cmd {


// A column's menu command and its context-menu "ausblenden" command.
struct ColumnToggle
{
    unsigned show;
    unsigned hide;
    int column;
};
constexpr ColumnToggle kColumnToggles[] = {
    {32984, 32985, 7},  {32987, 32991, 8},  {33009, 33012, 9},  {33029, 33036, 10},
    {33015, 33050, 14}, {33014, 33049, 15}, {33255, 33256, 16},
};

// The individual players list: its own column toggles.
constexpr ColumnToggle kIndivColumnToggles[] = {
    {33272, 33273, 17}, {33274, 33275, 18}, {33276, 33277, 19}, {33031, 33038, 5},
    {33030, 33037, 4},  {33032, 33039, 6},  {33354, 33355, 11}, {33361, 33362, 12},
};
constexpr unsigned Refresh = 32800;

// Entry flags and competition types: set, clear; waiting lists: toggle.
constexpr unsigned SetAnnounced = 32964;
constexpr unsigned SetPresent = 32965;
constexpr unsigned SetPaid = 32966;
constexpr unsigned ClearAnnounced = 32967;
constexpr unsigned ClearPresent = 32968;
constexpr unsigned ClearPaid = 32969;
constexpr unsigned SetSingles = 33278;
constexpr unsigned SetDoubles = 33279;
constexpr unsigned SetMixed = 33280;
constexpr unsigned ClearSingles = 33281;
constexpr unsigned ClearDoubles = 33282;
constexpr unsigned ClearMixed = 33283;
constexpr unsigned SingleWaitingList = 33294;
constexpr unsigned DoubleWaitingList = 33295;
constexpr unsigned MixedWaitingList = 33296;

}  // namespace players::cmd
