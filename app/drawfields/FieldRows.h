#pragma once
// Small helpers shared by the sources of the field base.

#include "dao/DaoRecordset.h"

namespace zor::draw {

// The value of a nullable member, 0 when null.
template <class T> long ValueOf(const CDaoRecordset& set, const T& member)
{
    return set.IsFieldNull(&member) ? 0 : long(member);
}

// The end of a range: 0 (or beyond the positions) means all positions.
inline int RangeEnd(int end, int count)
{
    return (end <= 0 || end > count) ? count : end;
}

}  // namespace zor::draw
