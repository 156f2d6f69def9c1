#pragma once
// The order of one group's games: the standard round-robin order and the
// changes the group field makes to it (rounds reversed, the seeded game last,
// a stored order adapted to one entrant more or less). Pure operations on
// lists of MatchSequ; positions are the 1-based places of the group.

#include "matchadmin/GrpMatchSequence.h"

#include <functional>

class CGroupMatchOrder
{
public:
    // The standard order for n, inverted when asked.
    static void GetMatchSequence(int n, CMatchSequArray& order, bool inverted);
    // The lowest position 1 to n that plays no game of round r; 0 when all play.
    static int FindFreePosition(int n, int r, const CMatchSequArray& order);
    // Within the first m games: last := the last game of round r, first := one
    // after the last game of an earlier round (0 when none); true when last >= first.
    static bool FindRoundRange(int r, int m, const CMatchSequArray& order, int& first, int& last);
    // Pairs the two lowest positions free in round r as a game with the given
    // number at index (sides alternate by round); index moves past it.
    static void InsertSitOutGame(int n, int r, int number, int& index, CMatchSequArray& order);
    // stored: the games kept from the group's last draw, in its positions now,
    // sorted by round and number; n: the new size.
    static void AdaptOrderToLargerGroup(int n, const CMatchSequArray& stored, bool inverted, CMatchSequArray& order);
    static void AdaptOrderToSmallerGroup(int n, const CMatchSequArray& stored, bool inverted, CMatchSequArray& order);
    // Round 0 stays first; the other rounds follow in reverse order.
    static void ReverseRounds(CMatchSequArray& order);
    // Moves the round holding the game of the positions seedA and seedB to the
    // end. clubGame(a, b) tells a club-internal game; keepClubSeeds: the seeds
    // are of one club and club-internal games come first (nothing moves then).
    // False when the round to move holds a club-internal game.
    static bool MoveSeedGameToEnd(int seedA, int seedB, CMatchSequArray& order,
                                  const std::function<bool(int, int)>& clubGame, bool keepClubSeeds);

private:
    // The new standard order with its positions mapped so that its round-1
    // games keep the stored round-1 pairings.
    static void MapOntoStoredFirstRound(int n, const CMatchSequArray& stored, bool inverted, bool freeForNew,
                                        CMatchSequArray& order);
};
