#pragma once
// Commands and resources of the players views.

namespace players::cmd {

constexpr unsigned Menu = 141;          // the view's menu (and its tool bar)
constexpr unsigned Unfiltered = 32874;  // "Ungefiltert"
constexpr unsigned Filter = 33284;      // "&Filter..."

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

}  // namespace players::cmd
