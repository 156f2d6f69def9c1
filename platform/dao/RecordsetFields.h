#pragma once
// The members a record set binds (its column buffers): loading them from a
// row, their null markers, and the groups by kind that AddNew and Update
// look at without a switch per field. Used by CDaoRecordset only.

#include <QList>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "dao/DaoDefs.h"
#include "dao/DaoFieldExchange.h"
#include "dao/OleVariant.h"

class CDaoRecordset;

namespace zor::dao {

constexpr double kDoublePseudoNull = -std::numeric_limits<double>::denorm_min();
constexpr unsigned char kBytePseudoNull = 255;

struct BoundField
{
    CDaoFieldExchange::Binding b;
    int column = -1;
    bool isNull = false;
    bool dirty = false;
    COleVariant copy;  // the member's value when it was loaded or the edit began
};

[[gnu::always_inline]] inline bool MemberHoldsNull(const BoundField& f)
{
    using Kind = CDaoFieldExchange::Kind;
    switch (f.b.kind) {
    case Kind::Long: return *static_cast<long*>(f.b.member) == AFX_RFX_LONG_PSEUDO_NULL;
    case Kind::Int: return *static_cast<int*>(f.b.member) == AFX_RFX_LONG_PSEUDO_NULL;
    case Kind::Short: return *static_cast<short*>(f.b.member) == AFX_RFX_SHORT_PSEUDO_NULL;
    case Kind::BoolInt: return *static_cast<int*>(f.b.member) == 0;
    case Kind::Bool: return !*static_cast<bool*>(f.b.member);
    case Kind::Byte: return *static_cast<unsigned char*>(f.b.member) == kBytePseudoNull;
    case Kind::Date: return static_cast<COleDateTime*>(f.b.member)->GetStatus() == COleDateTime::null;
    case Kind::Text: return static_cast<QString*>(f.b.member)->isEmpty();
    case Kind::Double: {
        const double v = *static_cast<double*>(f.b.member);
        return v == kDoublePseudoNull && std::signbit(v);
    }
    }
    return false;
}

inline bool EffectiveNull(const BoundField& f)
{
    return f.isNull && MemberHoldsNull(f);
}

inline void SetMemberNull(BoundField& f)
{
    using Kind = CDaoFieldExchange::Kind;
    switch (f.b.kind) {
    case Kind::Long: *static_cast<long*>(f.b.member) = AFX_RFX_LONG_PSEUDO_NULL; break;
    case Kind::Int: *static_cast<int*>(f.b.member) = AFX_RFX_LONG_PSEUDO_NULL; break;
    case Kind::Short: *static_cast<short*>(f.b.member) = AFX_RFX_SHORT_PSEUDO_NULL; break;
    case Kind::BoolInt: *static_cast<int*>(f.b.member) = 0; break;
    case Kind::Bool: *static_cast<bool*>(f.b.member) = false; break;
    case Kind::Byte: *static_cast<unsigned char*>(f.b.member) = kBytePseudoNull; break;
    case Kind::Date: {
        COleDateTime* d = static_cast<COleDateTime*>(f.b.member);
        d->m_dt = 0;
        d->SetStatus(COleDateTime::null);
        break;
    }
    case Kind::Text: static_cast<QString*>(f.b.member)->clear(); break;
    case Kind::Double: *static_cast<double*>(f.b.member) = kDoublePseudoNull; break;
    }
    f.isNull = true;
}

COleVariant MemberValue(const BoundField& f);
void LoadMember(BoundField& f, const COleVariant& v);

class BoundFields
{
public:
    // The set's bindings from its DoFieldExchange: columns and parameters.
    void Collect(CDaoRecordset* set);
    // The field bound to the member, or null.
    BoundField* Find(const void* member);
    const BoundField* Find(const void* member) const { return const_cast<BoundFields*>(this)->Find(member); }
    // Every member loaded from the row's values (by each field's column).
    void Load(const QList<COleVariant>& values);
    // Every member set to its null marker, as AddNew leaves them.
    void NullAll();

    // Calls f(k, set) for every bound member in the order of the kind groups
    // (set: the member no longer holds its null marker); stops when f says false.
    template <class F> bool EachMember(F&& f) const
    {
        for (const auto& [m, k] : m_groups.longs)
            if (!f(k, *m != AFX_RFX_LONG_PSEUDO_NULL))
                return false;
        for (const auto& [m, k] : m_groups.ints)
            if (!f(k, *m != AFX_RFX_LONG_PSEUDO_NULL))
                return false;
        for (const auto& [m, k] : m_groups.shorts)
            if (!f(k, *m != AFX_RFX_SHORT_PSEUDO_NULL))
                return false;
        for (const auto& [m, k] : m_groups.boolInts)
            if (!f(k, *m != 0))
                return false;
        for (int k : m_groups.others)
            if (!f(k, !MemberHoldsNull(list[qsizetype(k)])))
                return false;
        return true;
    }
    bool GroupsBuilt() const { return m_groups.built; }
    // After AddNew with nothing marked: the bound members that no longer hold their null marker.
    const std::vector<int>& MembersSetSinceAddNew();
    // MembersSetSinceAddNew() == expected, without building the list.
    bool MembersSetAre(const std::vector<int>& expected) const;

    QList<BoundField> list;
    QList<CDaoFieldExchange::Binding> params;  // members bound as parameters
    // Every bound member's flags are as NullAll left them (nothing marked since AddNew).
    bool flagsPristine = false;

private:
    void buildGroups();

    // The bound members by kind, for AddNew and Update: the numbers and Yes/No
    // words are nulled and looked at without a switch per field.
    struct MemberGroups
    {
        bool built = false;
        std::vector<std::pair<long*, int>> longs;
        std::vector<std::pair<int*, int>> ints;  // Long in an int: null is the long marker
        std::vector<std::pair<short*, int>> shorts;
        std::vector<std::pair<int*, int>> boolInts;  // null is FALSE
        std::vector<int> others;
    } m_groups;
    qsizetype m_lastFound = -1;  // the field Find() found last
    std::vector<int> m_setByCaller;
};

}  // namespace zor::dao
