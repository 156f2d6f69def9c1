#pragma once
// Small helpers of the match administration's sources: opening a set on a
// filter, reading nullable members, entering edit mode.

#include "foundation/sets/ZorSet.h"

#include <QString>

namespace zor::matchadmin {

// Opens the set with the filter (and sort when given).
inline void OpenWhere(CDaoRecordset& set, const QString& filter, const QString& sort = QString())
{
    set.m_strFilter = filter;
    if (!sort.isEmpty())
        set.m_strSort = sort;
    set.Open();
}

// The member's value, or empty when the field is null.
template <class T> long ValueOr(const CDaoRecordset& set, const T& member, long empty = 0)
{
    return set.IsFieldNull(&member) ? empty : long(member);
}

// Writes the source row's field into the target row's, null as null.
template <class T, class S>
void CopyValueOrNull(CDaoRecordset& target, T& targetMember, const CDaoRecordset& source, const S& sourceMember)
{
    if (source.IsFieldNull(&sourceMember))
        target.SetNull(targetMember);
    else
        target.SetValue(targetMember, sourceMember);
}

// Edit mode on the current row; a row another instance changed is read again
// and edited then. False when the row is gone.
inline bool EditRow(CZorSet& set)
{
    set.Edit();
    if (!set.IsEditing())
        set.Edit();
    return set.IsEditing();
}

inline QString IdCriteria(long id)
{
    return QStringLiteral("ID = %1").arg(id);
}

}  // namespace zor::matchadmin
