#pragma once
// Commands of the player data (menu "Bearbeiten" and the column menus).

namespace players::cmd {

constexpr unsigned SetBirthYear = 33008;
constexpr unsigned ClearBirthYear = 32970;
constexpr unsigned CheckBirthYear = 32971;
constexpr unsigned SetTTR = 32988;
constexpr unsigned ClearTTR = 32989;
constexpr unsigned CheckTTR = 32990;
constexpr unsigned UpdateTTR = 33013;
constexpr unsigned ClearLicense = 33011;
constexpr unsigned AssignStartNumbers = 33034;
constexpr unsigned ClearStartNumbers = 33035;
constexpr unsigned SetSex = 33257;
constexpr unsigned ClearSex = 33258;

// Each command with the column it needs shown.
struct DataCommand
{
    unsigned id;
    int column;
};
constexpr DataCommand kDataCommands[] = {
    {SetBirthYear, 7}, {ClearBirthYear, 7}, {CheckBirthYear, 7}, {SetTTR, 8},        {ClearTTR, 8},
    {CheckTTR, 8},     {UpdateTTR, 8},      {ClearLicense, 9},   {AssignStartNumbers, 10},
    {ClearStartNumbers, 10}, {SetSex, 16},  {ClearSex, 16},
};

}  // namespace players::cmd
