#pragma once
// Taking results back: deleting a result with its give-up state and
// federation copy, removing entrants again from the games they were sent to,
// deleting a game, copying the games of a team match, exchanging rounds.
// Part of CMatchesAdmin (Deletion()).

#include "matchadmin/MatchesAdminPart.h"

class CGamesSet;
class CMatchesSet;

class CMatchDeletion : public CMatchesAdminPart
{
public:
    CMatchDeletion(CMatchesAdmin& admin, CZorDocument* pDoc) : CMatchesAdminPart(admin, pDoc) {}

    // Empties the current game's result, its give-up state and its copy (a
    // copy stands for its tournament row); team matches with their games.
    int DeleteResult(CMatchesSet* set, bool withGames);
    // The same for one single game of a team match.
    int DeleteResult(CGamesSet* game);
    // Takes the former winner and loser out of the games they were sent to,
    // reopens the sub-competition and recomputes the standings; announced
    // in the caller's transaction.
    void AfterDeleteResult(CMatchesSet* set, long winner, long looser);
    // Only the first step of that: the former winner and loser leave the games they were sent to.
    void TakeOutOfFollowingGames(CMatchesSet* set, long winner, long looser);
    // Removes the entrant from the game and, recursively, from where the game
    // sent its winner and loser; 1 when the game was found.
    int RemovePlayerInGame(long matchID, long entrant, long fromSubComp);
    // Deletes the current game (team match: with its games).
    int DeleteMatch(CMatchesSet* set);
    // Copies the game results of one team match onto another, won and lost
    // swapped with exchange.
    void TakeOverGames(long toTeamMatch, long fromTeamMatch, bool exchange);
    // Whether the rounds of a sub-competition may be exchanged now: only in
    // group and Swiss stages (a bracket's games are linked round to round),
    // and only while no game of a played round has a result or a table
    // (round 0 holds results taken over from an earlier stage). The one
    // check of every way to exchange rounds.
    enum class RoundExchange {
        Allowed,
        NotGroups,
        Started,
    };
    RoundExchange CheckExchangeRounds(long subComp);
    // Swaps two round numbers of a sub-competition that CheckExchangeRounds
    // allows (evenStarted: also once a game has a result or a table, as a
    // dragged game only confirms); 1 done, 0 refused.
    int ExchangeRounds(int round1, int round2, long subComp, bool evenStarted = false);
    int ExchangeRounds(int round1, int round2, CMatchesSet* set);
};
