/*
 * Turns a seed's index into a field index by integer arithmetic alone, reading and writing no
 * stored data.
 */
#include "drawview/SeedPlacement.h"

#include "drawfields/GroupQualifiers.h"

namespace zor::drawview {

int SwissSeedPosition(int k, int p, bool byRanking)
{
    const int h = (p + 1) / 2;
    if (k < 0)
        return -1;
    if (k < h)
        return 2 * k;
    if (byRanking)
        return k < p ? 2 * (k - h) + 1 : -1;
    if (k < 2 * h) {
        // For p = 8, h = 4: k = 4 gives 7 and k = 7 gives 1.
        const int pos = (p / 2 + h - k) * 2 - 1;
        return pos >= 0 ? pos : -1;
    }
    return -1;
}

int GroupSeedPosition(int k, const QList<int>& sizes, bool swiss, bool plainOrder)
{
    const int g = int(sizes.size());
    if (k < 0 || g == 0)
        return -1;
    const int pass = k / g;
    int index = k % g;
    if (pass % 2 == 1)
        index = g - 1 - index;
    if (!plainOrder) {
        const int mapped = CGroupQualifiers::GetQualifierPosition(index, g);
        if (mapped >= 0 && mapped < g)
            index = mapped;
    }
    // Sizes 4, 4, 4 in plain order: k = 3 is pass 1 with index 2, so 8 + 1 = 9.
    int pos = 0;
    for (int i = 0; i < index; ++i)
        pos += sizes[i] + (swiss && sizes[i] % 2 == 1 ? 1 : 0);
    if (pass >= sizes[index] + (swiss && sizes[index] % 2 == 1 ? 1 : 0))
        return -1;
    return pos + pass;
}

}  // namespace zor::drawview
