#include "runtime/Random.h"

namespace zor {

namespace {
unsigned int g_state = 1;
}

int Rand()
{
    // The classic linear congruential generator with a 15-bit result.
    g_state = g_state * 214013u + 2531011u;
    return int((g_state >> 16) & kRandMax);
}

void SRand(unsigned int seed)
{
    g_state = seed;
}

}  // namespace zor
