#pragma once
// The system's random numbers: the 15-bit range (0 to 32767) that draws, lots
// and codes were written for (they compute rand() * n / 32768). Seeded once at
// start-up; tests seed it to get a fixed sequence. The sequence is the running
// program's (zor::CProgram).

namespace zor {

constexpr int kRandMax = 0x7FFF;

int Rand();
void SRand(unsigned int seed);

}  // namespace zor
