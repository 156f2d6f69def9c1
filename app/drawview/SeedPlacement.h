#pragma once
// Where the seeds of a first stage stand: plain arithmetic on the seed's
// index k (from 0) and the stage's shape, used by the draw board.

#include <QList>

namespace zor::drawview {

// Swiss stage of p entrants, h = (p + 1) / 2: the top half goes to the first
// places of the pairings (0, 2, 4, ...); the rest meets them from the bottom
// (seed h against the weakest seeded first) or, by ranking, in order
// (1, 3, 5, ...). -1 beyond the stage.
int SwissSeedPosition(int k, int p, bool byRanking);

// Field index of the k-th group seed of groups of the given sizes, laid out
// one group after the other: group k mod g, backwards on every second pass,
// mapped through the qualifier order unless plainOrder; place = the pass.
// Swiss groups count an odd size one higher (their bye). -1 when none.
int GroupSeedPosition(int k, const QList<int>& sizes, bool swiss, bool plainOrder);

}  // namespace zor::drawview
