#pragma once
// The display name of a competition entry (a player or a pair), as every
// entry of the tournament stores it, whoever makes the entry: the
// competitions' entries and the import of the federation's files alike.

#include <QString>

class CClubsSet;
class CPersonsSet;

namespace zor {

// Flags of EntryPlayerName.
enum EntryNameFlags {
    kEntryNameShortFirst = 0x1,     // first names cut to the shortest unique prefix
    kEntryNameShortInPairs = 0x2,   // ... only when the entry is a pair
    kEntryNameFullFirst = 0x4,      // full first names
    kEntryNameWithClub = 0x8,       // the club or clubs in brackets
    kEntryNameWithStartNum = 0x10,  // the start number in square brackets behind each name
};

// Longest display name of an entry.
constexpr int kMaxEntryName = 120;

// "Name, first name" of a player (secondID 0, negative or null) or
// "Name, first name / Name, first name" of a pair, with the first names in
// the user's form ("ViewPlayers"/"WithPreName") unless flags name one, and
// the club or clubs in brackets with kEntryNameWithClub. The two sets are
// whole tables; their current records move.
QString EntryPlayerName(CPersonsSet& persons, CClubsSet& clubs, long firstID, long secondID, int flags);

// The user's form of first names ("ViewPlayers"/"WithPreName") as one of the
// first three flags: what EntryPlayerName takes when flags name none. A caller
// naming many entries reads it once (each read asks the settings file).
int EntryNameFirstNameForm();

}  // namespace zor
