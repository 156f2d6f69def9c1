#pragma once
// The draw by lot of the partner assignment: pairs of the players still
// without a partner, each taken at a uniformly random place of the list that
// is left. Doubles draw both partners from one list (an odd count keeps one
// free); mixed take one from each list (the longer list keeps its surplus).
// The generator is the caller's, so that a draw can be repeated with a seed.

#include <QList>
#include <QPair>

class QRandomGenerator;

namespace players {

// Removes the drawn players from free (and free2 for mixed, else null) and
// answers the pairs in the order drawn.
QList<QPair<int, int>> DrawPairs(QList<int>& free, QList<int>* free2, QRandomGenerator& random);

}  // namespace players
