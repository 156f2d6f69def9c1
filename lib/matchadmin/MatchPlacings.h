#pragma once
// Placings of single- and double-elimination stages, and what the creation
// of follow-up stages asks: loser competitions, qualifiers and the inherited
// federation player identifier. Part of CMatchesAdmin (Placings()).

#include "matchadmin/MatchesAdminPart.h"

#include <QString>

namespace zor::matchadmin {
struct PlacingPass;
}

class CMatchPlacings : public CMatchesAdminPart
{
public:
    CMatchPlacings(CMatchesAdmin& admin, CZorDocument* pDoc) : CMatchesAdminPart(admin, pDoc) {}

    // Places 1 to 4 of every bracket of the sub-competition's single-
    // elimination competition (the final, then the game for third place or
    // the semi-finals); a bracket with more than three open games is skipped.
    // 1 done, 0 when an undecided game lacks an entrant (or nothing found).
    int CalcPositionsKoSystem(long subComp);
    // Whether CalcPositionsKoSystem on a sub-competition of comp places nobody
    // and writes nothing: every bracket of comp has more than three open
    // games. Reads only.
    bool KoPlacesNobody(long comp);
    // Gives (set) or takes away the places of the losers of the quarter-finals
    // and earlier rounds; a place already given stays. Without set the top
    // places are computed again and their answer returned.
    int CalcMorePositionsKoSystem(long subComp, bool set);
    // Places 1 to 4 of a double-elimination field and 5 to 8 of its placement
    // games; 1 done, 0 when an undecided game lacks an entrant.
    int CalcPositionsDoubleKoSystem(long subComp);
    // Gives (set) or takes away the places of the losers of the loser rounds
    // before the last two.
    int CalcMorePositionsDoubleKoSystem(long subComp, bool set);
    // 1 when the sub-competition's competition plays games for further places.
    int IsMatchesForRanks(long subComp);
    // 1 when it plays a game for third place; 0 when not found.
    int IsKo3rdRank(long subComp);
    // Sum of the qualifiers the competition's sub-competitions pass on.
    int GetTotalWinnerCnt(long comp);
    // Number of loser competitions the competition feeds; when none of its
    // sub-competitions has LooserCnts yet, they are computed and stored.
    int GetLooserCompCnt(long comp);
    // The federation player identifier a new entry of the persons inherits
    // from the nearest earlier stage that has one; else "Zor<entry>".
    QString GetClickTTPlayerID(long comp, long entry, long partID1, long partID2);

private:
    // Sums and Rank of one placed entry; false when an entry is missing. With
    // a pass, what its bracket and competition hold is read once per pass.
    bool PlaceEntry(long entry, int mode, int place, zor::matchadmin::PlacingPass* pass = nullptr);
};
