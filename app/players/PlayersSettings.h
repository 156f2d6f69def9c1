#pragma once
// What the players views read from the profile section "ViewPlayers" and
// from the tournament before they build their columns.

#include "players/PlayersColumns.h"

class CZorDoc;

namespace players {

constexpr const char* kSection = "ViewPlayers";

struct PlayersSettings
{
    bool showBirthDate = false;  // full dates instead of years
    bool checkBirthYear = true;
    bool checkTTR = true;  // never in mini championships
};

// The profile values; in a mini championship "ShowBirthdateForMinis" (default 1) is read.
PlayersSettings ReadPlayersSettings(bool miniChampionship);

struct ClassKinds;

// The tournament's facts for the column sets, with the view's own standard and important sets; the
// classes' kinds from known when the caller has just read the classes.
ColumnFacts ReadColumnFacts(CZorDoc* doc, unsigned standard, unsigned important, const ClassKinds* known = nullptr);

// The federation structure of the tournament's rule set ("Settings"/"DefaultWO").
int FederationStructure(CZorDoc* doc);

}  // namespace players
