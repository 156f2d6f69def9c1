/*
 * Plays a made-up game set by set. A rating difference is first turned into a percentage, which
 * the caller passes to the game loop, where it decides who wins each set. Each set takes two draws
 * from the generator, points first and winner second.
 */
#include "progress/SimulatedScore.h"

#include "runtime/Random.h"

#include <cmath>

namespace zor::sim {

namespace {
// The generator's range: values are scaled as rand() * n / 32768.
constexpr int kSimRandRange = kRandMax + 1;
// Four winning sets need at most 4 + 3 = 7 sets, so the cap cuts no allowed game short.
constexpr int kSimMaxGameSets = 7;
}  // namespace

int WinChance(int ttr1, int ttr2, double degree)
{
    // The added 0.5 makes the cast round: 1650 against 1500 at degree 10 gives 90.9 + 0.5, so 91.
    const double p = 100.0 / (std::pow(10.0, double(ttr2 - ttr1) * degree / 1500.0) + 1.0) + 0.5;
    return int(p);
}

GameScore RandomGame(int winSets, int chance, bool squareRoot, const std::function<int()>& rand)
{
    GameScore g;
    if (!IsPlayableWinSets(winSets))
        return g;
    while (g.won < winSets && g.lost < winSets && g.sets.size() < kSimMaxGameSets) {
        int loser = 0;
        int winner = 11;
        if (squareRoot) {
            const int x = rand() * 150 / kSimRandRange;
            if (x < 100) {
                loser = int(std::sqrt(double(x)));
            } else {
                // x = 100 gives 20 - 10, so 12:10; x = 149 gives 20 - 1, so 21:19.
                loser = 20 - int(std::sqrt(double((150 - x) * 2)));
                winner = loser + 2;
            }
        } else {
            loser = rand() * 10 / kSimRandRange;
        }
        const int r = rand() * 100 / kSimRandRange;
        if (r <= chance) {
            ++g.won;
            g.sets.append({winner, loser});
        } else {
            ++g.lost;
            g.sets.append({loser, winner});
        }
    }
    return g;
}

GameScore RandomGame(int winSets, int chance, bool squareRoot)
{
    return RandomGame(winSets, chance, squareRoot, [] { return zor::Rand(); });
}

}  // namespace zor::sim
