#pragma once
// The list menu of the game lists (282, one popup per list) and the command
// ids only it offers; its other items are the commands of GameListCommandIds.h.

namespace gamecmd {

constexpr unsigned kListMenu = 282;
constexpr unsigned HideColumn = 34270;     // "Spalte ausblenden"
constexpr unsigned GiveUp = 34271;         // "Spieler gibt auf" / "Mannschaft gibt auf"
constexpr unsigned ShowDrawSheet = 34272;  // "Spielplan anzeigen..."
constexpr unsigned Simulate = 34273;       // "Ergebnisse simulieren"
constexpr unsigned MarkPrinted = 34274;    // "Als gedruckt markieren"
constexpr unsigned MarkUnprinted = 34275;  // "Als nicht gedruckt markieren"

}  // namespace gamecmd
