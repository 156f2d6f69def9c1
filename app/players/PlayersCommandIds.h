#pragma once
// Commands and resources of the players views.

#include "ResourceIds.h"

namespace players::cmd {

// A column's menu command and its context-menu "ausblenden" command.
struct ColumnToggle
{
    unsigned show;
    unsigned hide;
    int column;
};
constexpr ColumnToggle kColumnToggles[] = {
    {ID_PV_BIRTH, ID_PV_BIRTH_HIDE, 7},        {ID_PV_TTR, ID_PV_TTR_HIDE, 8},
    {ID_PV_LICENSE, ID_PV_LICENSE_HIDE, 9},    {ID_PV_STARTNUM, ID_PV_STARTNUM_HIDE, 10},
    {ID_PV_DISTRICT, ID_PV_DISTRICT_HIDE, 14}, {ID_PV_REGION, ID_PV_REGION_HIDE, 15},
    {ID_PV_SEX, ID_PV_SEX_HIDE, 16},
};

// The individual players list: its own column toggles.
constexpr ColumnToggle kIndivColumnToggles[] = {
    {ID_PV_SINGLES, ID_PV_SINGLES_HIDE, 17},       {ID_PV_DOUBLES, ID_PV_DOUBLES_HIDE, 18},
    {ID_PV_MIXED, ID_PV_MIXED_HIDE, 19},           {ID_PV_PRESENT, ID_PV_PRESENT_HIDE, 5},
    {ID_PV_ANNOUNCED, ID_PV_ANNOUNCED_HIDE, 4},    {ID_PV_PAID, ID_PV_PAID_HIDE, 6},
    {ID_PV_PREV_PLACE, ID_PV_PREV_PLACE_HIDE, 11}, {ID_PV_PREV_ORGANIZER, ID_PV_PREV_ORGANIZER_HIDE, 12},
};

// "Spielberechtigungs-Nr. aktualisieren" of the licence column's pop-up: nothing handles it, so it is never enabled.
constexpr unsigned LicenseUpdate = ID_PV_LICENSE_UPDATE;

}  // namespace players::cmd
