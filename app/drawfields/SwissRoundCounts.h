#pragma once
// How many rounds a Swiss stage of n entrants may play: at least a bracket's
// rounds, at most a round robin's, by default two more than a bracket.

namespace zor::swiss {

// The rounds of a bracket for n entrants (1 .. 128); 0 outside.
int BracketRounds(int n);
// Every entrant meets every other once: n - 1 rounds, n rounded up to even.
int RoundRobinRounds(int n);
// min(bracket rounds + 2, round-robin rounds).
int DefaultRoundCount(int n);

}  // namespace zor::swiss
