#pragma once

#include <QString>

#include <algorithm>

namespace zor {

// Shortened first names ("Ann." for Anna when an Anne shares the surname): the
// prefix grows past every namesake's first name it still equals.
inline qsizetype GrowFirstNamePrefix(const QString& first, const QString& other, qsizetype length)
{
    if (other == first)
        return length;
    while (length <= std::max(first.size(), other.size()) && first.left(length) == other.left(length))
        ++length;
    return length;
}

inline QString ShortFirstName(const QString& first, qsizetype length)
{
    return length < first.size() ? first.left(length) + QLatin1Char('.') : first;
}

}  // namespace zor
