#pragma once
// Commands of the player data (menu "Bearbeiten" and the column menus).

#include "ResourceIds.h"

namespace players::cmd {

// Each command with the column it needs shown.
struct DataCommand
{
    unsigned id;
    int column;
};
constexpr DataCommand kDataCommands[] = {
    {ID_PV_BIRTH_SET, 7},        {ID_PV_BIRTH_CLEAR, 7},     {ID_PV_BIRTH_CHECK, 7}, {ID_PV_TTR_SET, 8},
    {ID_PV_TTR_CLEAR, 8},        {ID_PV_TTR_CHECK, 8},       {ID_PV_TTR_UPDATE, 8},  {ID_PV_LICENSE_CLEAR, 9},
    {ID_PV_STARTNUM_ASSIGN, 10}, {ID_PV_STARTNUM_CLEAR, 10}, {ID_PV_SEX_SET, 16},    {ID_PV_SEX_CLEAR, 16},
};

}  // namespace players::cmd
