#pragma once
// The columns of the individual players list without any widget: its column
// sets and default order, how the competition-type columns follow what the
// classes offer, and the waiting-list colours of a row's cells.

#include "players/PlayersColumns.h"

#include <QList>

namespace players::indiv {

// Every column but the team; the previous round's columns only in mini championships (DecideColumnSets).
constexpr unsigned kAll = kAllColumns & ~Bit(ColTeam);
// Names, club, class, the entry flags, birth and TTR, and the three types.
constexpr unsigned kStandard = 0x1FF | Bit(ColSingles) | Bit(ColDoubles) | Bit(ColMixed);
constexpr unsigned kImportant = 0xF | Bit(ColPresent) | Bit(ColTTR) | Bit(ColSingles);
constexpr unsigned kTypeColumns = Bit(ColSingles) | Bit(ColDoubles) | Bit(ColMixed);
// "StandardColumns" of the view's section: the type bits of the standard set while the columns do not follow.
constexpr unsigned kStoredStandardDefault = kTypeColumns;

QList<int> DefaultOrder();

// The type columns after the classes changed: with follow set, a type some
// class offers is shown and joins the standard set, any other is hidden and
// leaves it; without, the hidden mask stays and the standard set's type bits
// are those stored.
struct TypeColumns
{
    unsigned hidden;
    unsigned standard;
};
TypeColumns FollowClassOffers(unsigned hidden, unsigned standard, bool follow, const bool offered[3],
                              unsigned storedStandard);

// Colours are 0xBBGGRR words as the profile stores them.
constexpr unsigned kWhite = 0xFFFFFF;
constexpr unsigned kDefaultPlayerColour = 0xFFFF;  // yellow
constexpr unsigned kDefaultTypeColour = 0x8080FF;  // light red

// What colours a row: the person's types and waiting lists.
struct WaitingMarks
{
    bool plays[3] = {false, false, false};
    bool waiting[3] = {false, false, false};
};
// The background of a cell of the column: the player colour for name, first
// name, club and class of a person on any waiting list, the type colour for
// a type the person plays and waits for, else white.
unsigned WaitingListColour(int column, const WaitingMarks& marks, unsigned playerColour, unsigned typeColour);

}  // namespace players::indiv
