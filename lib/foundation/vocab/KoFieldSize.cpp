/*
 * Computes elimination bracket sizes by doubling and round counts by logarithm.
 */
#include "foundation/vocab/KoFieldSize.h"

#include <cmath>

int CKoFieldSize::GetKoFieldSize(int n)
{
    if (n > 128)
        return -1;
    int size = 2;
    while (size < n)
        size *= 2;
    return size;
}

int CKoFieldSize::GetRoundCount(int n)
{
    const int size = GetKoFieldSize(n);
    if (size <= 0)
        return 0;
    // The 0.1 keeps a quotient such as 2.999... from being cut to 2.
    return int(std::log(double(size)) / std::log(2.0) + 0.1);
}
