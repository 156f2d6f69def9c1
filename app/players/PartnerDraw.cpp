/*
 * Draws pairs by lot without putting anyone back: each draw takes the player out of the caller's
 * list, so nobody is drawn twice and the lists end up holding those left over.
 */
#include "players/PartnerDraw.h"

#include <QRandomGenerator>

namespace players {

namespace {

int takeAt(QList<int>& list, QRandomGenerator& random)
{
    // bounded() is uniform over the list's size, whatever its length.
    return list.takeAt(int(random.bounded(quint32(list.size()))));
}

}  // namespace

QList<QPair<int, int>> DrawPairs(QList<int>& free, QList<int>* free2, QRandomGenerator& random)
{
    QList<QPair<int, int>> pairs;
    if (free2) {
        while (!free.isEmpty() && !free2->isEmpty()) {
            const int first = takeAt(free, random);
            const int second = takeAt(*free2, random);
            pairs.append({first, second});
        }
        return pairs;
    }
    // From five players two pairs come out and one player stays in free.
    while (free.size() > 1) {
        const int first = takeAt(free, random);
        const int second = takeAt(free, random);
        pairs.append({first, second});
    }
    return pairs;
}

}  // namespace players
