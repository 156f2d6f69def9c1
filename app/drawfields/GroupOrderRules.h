#pragma once
// The tournament's rules on the order of one group's games: games between
// entrants who met in the previous stage go into a round-0 block and the
// others are packed into rounds anew; games between entrants of one club
// come first (positions permuted, alternative order files tried). Pure
// operations on an order (MatchSequ, 1-based places) and the group's
// positions (club text, previous group).

#include "drawfields/FieldTypes.h"
#include "matchadmin/GrpMatchSequence.h"

#include <QList>
#include <QString>

#include <functional>

class CGroupOrderRules
{
public:
    struct ClubCnt
    {
        QString club;
        int games = 0;    // club-internal games in the order
        int players = 0;  // entrants of the group of that club
    };
    struct PlayerCnt
    {
        QString club;
        int count = 0;
        QList<int> positions;  // 1-based, ascending
    };

    // An entrant's club text; empty when the position holds none or no club.
    static QString ClubOf(const FieldElem& e);
    static bool SameClub(const QList<FieldElem>& positions, int a, int b);

    // Taken-over games (both entrants from one previous group) first as
    // round 0, the others packed into rounds 1, 2 ... where nobody plays
    // twice: planned rounds of a target size that falls when no round of it
    // is left, the last planned round taking what fits; in odd groups nobody
    // sits out twice and the entrants of the largest previous groups sit out
    // first. Where that search does not end, each round is as large as a
    // bounded search finds it.
    static void ArrangeTakenOverGames(const QList<FieldElem>& positions, CMatchSequArray& order);
    // Club-internal games into the first rounds: positions permuted, the
    // alternative order files tried (readAlternative(name, n, order) reads
    // one; false ends the search). The round-0 block stays first.
    using AlternativeReader = std::function<bool(const char* baseName, int n, CMatchSequArray& order)>;
    static void ArrangeClubGames(const QList<FieldElem>& positions, CMatchSequArray& order,
                                 const AlternativeReader& readAlternative);
    // The same after ArrangeTakenOverGames: only places of one previous
    // group are exchanged, so the round-0 block stays what it is.
    static void ArrangeClubGamesTakenOver(const QList<FieldElem>& positions, CMatchSequArray& order);

    // Parts, public for the tests.
    static int CountClubGames(const QList<FieldElem>& positions, const CMatchSequArray& order, QList<ClubCnt>& clubs);
    static void CountClubPlayers(const QList<FieldElem>& positions, QList<PlayerCnt>& players);
    // Rounds sorted by their club-internal games (most first); positions
    // read through the permutation. Result: rounds holding such a game.
    static int SortRoundsByClubGames(CMatchSequArray& order, const QList<FieldElem>& positions,
                                     const QList<int>& permutation);
    static bool CheckClubRounds(const QList<ClubCnt>& clubs, const QList<FieldElem>& positions,
                                const CMatchSequArray& order);
    static void PlaceClubsInFirstRound(const QList<PlayerCnt>& players, int variant, int n,
                                       const CMatchSequArray& order, QList<int>& permutation);
    static void MoveClubGamesFirstInRound(const QList<FieldElem>& positions, CMatchSequArray& order);
    // The search after a take-over over permutations (entry k: the place
    // playing role k + 1; indexes 0-based). NextSingleSwap moves (i, j) on
    // (from (0, 0)) to the next pair whose entrants in base may change places
    // and gives base with that pair exchanged. NextDoubleSwap starts the
    // single swaps again and exchanges two further pairs in base itself (p
    // from -1 on), so its swaps add up; result is base. False when exhausted.
    static bool NextSingleSwap(int& i, int& j, const QList<FieldElem>& positions, const QList<int>& base,
                               QList<int>& result);
    static bool NextDoubleSwap(int& i, int& j, int& p, int& q, const QList<FieldElem>& positions, QList<int>& base,
                               QList<int>& result);
    // Of one previous group and of different clubs.
    static bool MaySwap(const QList<FieldElem>& positions, const QList<int>& base, int i, int j);
    // Rounds a round robin of that many entrants needs.
    static int RoundsFor(int players) { return (players + 1) / 2 * 2 - 1; }
};
