#pragma once
// Retirements: the given-up flag of an entry, turning a game into a give-up
// result while its played result survives in a copy for the federation
// export, undoing that, and whether a retirement may still be taken back.
// Part of CMatchesAdmin (Retirements()).

#include "matchadmin/MatchesAdminPart.h"

class CMatches2Set;
class CMatchesSet;

class CRetirements : public CMatchesAdminPart
{
public:
    CRetirements(CMatchesAdmin& admin, CZorDocument* pDoc) : CMatchesAdminPart(admin, pDoc) {}

    // HasGivenUp of a competition entry; 1 when the entry was found.
    int SetGivenUpFlag(long entry, int value);
    int IsGivenUpFlag(long entry);
    // 1 when the entry's retirement may be taken back: always in groups and
    // Swiss stages; in elimination stages while the games its last give-up
    // game fed can still change.
    int IsUndoGivenUpAllowed(long entry);
    // Turns the current game into a give-up result lost by side (1 or 2): a
    // played result is kept in a copy flagged OnlyForClickTT, both tables go
    // free. 0:0 when the other side retired too. 1 done, 0 not.
    int MatchLost(int side, CMatches2Set* match, long comp);
    // Takes back side's retirement: a 0:0 becomes a win for side, otherwise
    // the played result comes back from its copy (the copy goes), or the
    // result is deleted when nothing was played. 1 done, 0 not.
    int UndoMatchLost(int side, CMatches2Set* match, long comp);
    // Moves team games to another team match as copies or back.
    void MoveTeamGames(CMatchesSet& games, long toTeamMatch, bool asCopy);
    // Games that win a team match under the competition's play system.
    int TeamWinPoints(long comp);

private:
    // The game of an earlier stage whose result a round-0 game took over,
    // found through the entries of the same persons there.
    struct EarlierGame
    {
        bool entriesFound = false;  // both sides have an entry in an earlier stage
        long id = 0;                // 0 when no game between them was found
        bool exchanged = false;     // its sides are the other way round
    };
    EarlierGame FindEarlierStageGame(long ref1, long ref2, long comp);
};
