#pragma once
// The random game of the result simulator: the chance of side 1 to win a set
// from both sides' rating values, and the set scores of one game. The random
// source is the system's 15-bit generator (0..32767); tests pass their own.

#include <QList>

#include <functional>
#include <utility>

namespace zor::sim {

// Percent chance (0..100) that side 1 wins a set; degree 0 or equal values give 50.
int WinChance(int ttr1, int ttr2, double degree);

struct GameScore
{
    int won = 0;                      // sets of side 1
    int lost = 0;                     // sets of side 2
    QList<std::pair<int, int>> sets;  // points of side 1 and side 2, in playing order
};

// Sets until one side has winSets of them (at most seven). squareRoot: the
// loser's points follow a square-root curve that also gives extended sets
// (12:10 .. 21:19); otherwise 11:0 .. 11:9. Outside 1..4 winning sets
// nothing is played (an empty score).
GameScore RandomGame(int winSets, int chance, bool squareRoot, const std::function<int()>& rand);
GameScore RandomGame(int winSets, int chance, bool squareRoot);

// Whether the simulator can play games with this many winning sets.
constexpr bool IsPlayableWinSets(int winSets)
{
    return winSets >= 1 && winSets <= 4;
}

}  // namespace zor::sim
