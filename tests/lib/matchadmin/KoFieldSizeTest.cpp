/*
 * Checks that a field of n entrants gets the next power of two as its bracket, from 2 up to 128,
 * and that 129 yields size -1 and 0 rounds: 9 gives 16.
 */
#include "foundation/vocab/KoFieldSize.h"

#include <gtest/gtest.h>

#include <QList>
#include <QPair>

TEST(KoFieldSize, BracketSizeAndRounds)
{
    const QList<QPair<int, int>> sizes = {{-5, 2},  {0, 2},   {1, 2},   {2, 2},    {3, 4},     {5, 8},   {9, 16},
                                          {16, 16}, {17, 32}, {33, 64}, {65, 128}, {128, 128}, {129, -1}};
    for (const auto& [n, size] : sizes)
        EXPECT_EQ(CKoFieldSize::GetKoFieldSize(n), size) << n;
    const QList<QPair<int, int>> rounds = {{2, 1}, {4, 2}, {5, 3}, {64, 6}, {128, 7}, {129, 0}};
    for (const auto& [n, count] : rounds)
        EXPECT_EQ(CKoFieldSize::GetRoundCount(n), count) << n;
}
