#include "runtime/Random.h"

#include "runtime/Program.h"

namespace zor {

namespace {
// The sequence is the program's: a test's own program starts it afresh.
struct RandomState
{
    static constexpr zor::ProgramState kState = zor::ProgramState::RandomSequence;
    unsigned int state = 1;
};
}  // namespace

int Rand()
{
    // The classic linear congruential generator with a 15-bit result.
    unsigned int& state = CProgram::Current().Own<RandomState>().state;
    state = state * 214013u + 2531011u;
    return int((state >> 16) & kRandMax);
}

void SRand(unsigned int seed)
{
    CProgram::Current().Own<RandomState>().state = seed;
}

}  // namespace zor
