/*
 * Works on column bit masks and plain values only, so a caller passes in the flags and stores the
 * results itself.
 */
#include "players/IndivColumns.h"

namespace players::indiv {

QList<int> DefaultOrder()
{
    return {ColStartNum,  ColName,    ColPreName, ColClub,     ColRegion,        ColDistrict, ColClass,
            ColSingles,   ColDoubles, ColMixed,   ColSex,      ColBirth,         ColTTR,      ColLicense,
            ColAnnounced, ColPresent, ColPaid,    ColPrevRank, ColPrevOrganizer, ColTeam};
}

TypeColumns FollowClassOffers(unsigned hidden, unsigned standard, bool follow, const bool offered[3],
                              unsigned storedStandard)
{
    if (!follow)
        return {hidden, (standard & ~kTypeColumns) | (storedStandard & kTypeColumns)};
    for (int i = 0; i < 3; ++i) {
        // Singles, doubles and mixed must stay adjacent in the column enum, in the order of
        // offered: index 2 reaches ColMixed.
        const unsigned bit = Bit(ColSingles + i);
        if (offered[i]) {
            hidden &= ~bit;
            standard |= bit;
        } else {
            hidden |= bit;
            standard &= ~bit;
        }
    }
    return {hidden, standard};
}

unsigned WaitingListColour(int column, const WaitingMarks& m, unsigned playerColour, unsigned typeColour)
{
    if (column >= ColName && column <= ColClass)
        return m.waiting[0] || m.waiting[1] || m.waiting[2] ? playerColour : kWhite;
    if (column >= ColSingles && column <= ColMixed) {
        // The type must be both played and waited for, so a waiting flag left on an unplayed type
        // keeps this cell white, though the name columns above still take the player colour.
        const int t = column - ColSingles;
        return m.plays[t] && m.waiting[t] ? typeColour : kWhite;
    }
    return kWhite;
}

}  // namespace players::indiv
