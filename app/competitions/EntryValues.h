#pragma once
// Small helpers the competition entries share for reading nullable identifiers.

#include "dao/DaoDefs.h"
#include "dao/DaoRecordset.h"

namespace zor::entries {

// What a look-up returns for "none": the value a null long field holds.
constexpr long kNullID = AFX_RFX_LONG_PSEUDO_NULL;

// A long member's value, kNullID when the field is null.
inline long IdOf(const CDaoRecordset& set, const long& member)
{
    return set.IsFieldNull(&member) ? kNullID : member;
}

inline bool Has(const CDaoRecordset& set, const long& member)
{
    return !set.IsFieldNull(&member);
}

// An identifier of a record: above 0 and not null.
inline bool IsRealID(long id)
{
    return id > 0 && id != kNullID;
}

}  // namespace zor::entries
