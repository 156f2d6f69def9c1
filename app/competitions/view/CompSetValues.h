#pragma once
// Small reads of a competition record set shared by the view's core classes.

#include "foundation/sets/ZorSet.h"

namespace compview {

// Whether a bound field of the set is null.
template <class M> bool IsNull(const CZorSet& set, const M& member)
{
    return set.IsFieldNull(&member);
}

// A nullable ID field: 0 for null.
inline long IdOf(const CZorSet& set, const long& member)
{
    return set.IsFieldNull(&member) ? 0 : member;
}

// The set filtered anew (opened on first use).
template <class Set> void OpenWhere(Set& set, const QString& filter)
{
    set.m_strFilter = filter;
    if (set.IsOpen())
        set.Requery();
    else
        set.Open();
}

}  // namespace compview
