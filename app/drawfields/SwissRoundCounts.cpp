/*
 * Derives round counts from the entrant number alone; 9 entrants give min(4 + 2, 9) = 6, 4
 * entrants min(2 + 2, 3) = 3.
 */
#include "drawfields/SwissRoundCounts.h"

#include <algorithm>

namespace zor::swiss {

int BracketRounds(int n)
{
    if (n < 1 || n > 128)
        return 0;
    int size = 2, rounds = 1;
    while (size < n) {
        size *= 2;
        ++rounds;
    }
    return rounds;
}

int RoundRobinRounds(int n)
{
    return (n + 1) / 2 * 2 - 1;
}

int DefaultRoundCount(int n)
{
    return std::min(BracketRounds(n) + 2, RoundRobinRounds(n));
}

}  // namespace zor::swiss
