/*
 * Moves values between the C++ members bound by a record set and typed variants. Collect runs the
 * set's field exchange and splits the bindings into fields and parameters; it has to come first,
 * since the other methods walk that list. Load then fills the members from a row and keeps a copy
 * of each value, while NullAll puts them into the null state of a new record, after which the
 * members set by the caller can be listed or compared. The flagsPristine flag links the two paths:
 * Load clears it, so that the next NullAll resets the flags and copies again.
 */
#include "dao/RecordsetFields.h"

#include "dao/DaoRecordset.h"

namespace zor::dao {

using Kind = CDaoFieldExchange::Kind;

// The member is an untyped pointer, so each case must cast to exactly the C++ type its kind was
// bound with. Null is decided first, through EffectiveNull, and then the member's content is not
// used.
COleVariant MemberValue(const BoundField& f)
{
    if (EffectiveNull(f))
        return COleVariant::Null();
    switch (f.b.kind) {
    case Kind::Long: {
        const long v = *static_cast<long*>(f.b.member);
        // Where long has 64 bits, the cast to int below would drop the upper half: 4294967297
        // would become 1.
        if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
            return COleVariant(double(v));  // out of range: the field check reports it
        return COleVariant(int(v));
    }
    case Kind::Int: return COleVariant(*static_cast<int*>(f.b.member));
    case Kind::Short: return COleVariant(*static_cast<short*>(f.b.member));
    case Kind::BoolInt: return COleVariant::Bool(*static_cast<int*>(f.b.member) != 0);
    case Kind::Bool: return COleVariant::Bool(*static_cast<bool*>(f.b.member));
    case Kind::Byte: return COleVariant::Byte(*static_cast<unsigned char*>(f.b.member));
    case Kind::Date: {
        const COleDateTime* d = static_cast<const COleDateTime*>(f.b.member);
        return d->GetStatus() == COleDateTime::valid ? COleVariant(d->m_dt, VT_DATE) : COleVariant::Null();
    }
    case Kind::Text: return COleVariant(*static_cast<QString*>(f.b.member));
    case Kind::Double: return COleVariant(*static_cast<double*>(f.b.member));
    }
    return COleVariant::Null();
}

void LoadMember(BoundField& f, const COleVariant& v)
{
    if (v.IsNullOrEmpty()) {
        SetMemberNull(f);
    } else {
        switch (f.b.kind) {
        case Kind::Long: *static_cast<long*>(f.b.member) = v.ToLong(); break;
        case Kind::Int: *static_cast<int*>(f.b.member) = v.ToLong(); break;
        case Kind::Short: *static_cast<short*>(f.b.member) = short(v.ToInt64()); break;
        case Kind::BoolInt: *static_cast<int*>(f.b.member) = v.ToBool() ? 1 : 0; break;
        case Kind::Bool: *static_cast<bool*>(f.b.member) = v.ToBool(); break;
        case Kind::Byte: *static_cast<unsigned char*>(f.b.member) = static_cast<unsigned char>(v.ToInt64()); break;
        case Kind::Date: *static_cast<COleDateTime*>(f.b.member) = v.ToDateTime(); break;
        case Kind::Text: *static_cast<QString*>(f.b.member) = v.ToString(); break;
        case Kind::Double: *static_cast<double*>(f.b.member) = v.ToDouble(); break;
        }
        f.isNull = false;
    }
    f.dirty = false;
    // The copy is read back from the member instead of taken from v, so it carries the tag
    // MemberValue gives: the text "7" loaded into a Long leaves a VT_I4 7. Variants with different
    // tags are never equal, so v itself would differ from an unchanged member.
    f.copy = MemberValue(f);
}

namespace {

// LoadMember for the usual case, a value of the member's own type (as the
// set reads a field of that Jet type): member and copy set directly.
void loadMemberFast(BoundField& f, const COleVariant& v)
{
    COleVariant& c = f.copy;
    // Reuses the copy in place. Zeroing cyVal clears the whole union, so nothing of a former value
    // stays beside a narrower one, and the text is replaced only when there is one.
    auto plainCopy = [&c](VARTYPE vt) {
        c.vt = vt;
        c.cyVal = 0;
        if (!c.bstrVal.isNull())
            c.bstrVal = QString();
    };
    // A value that does not fit the member's kind breaks out to LoadMember, which converts it, as
    // do tags without a case such as VT_R8 and VT_DATE. Each break comes before anything is
    // written.
    switch (v.vt) {
    case VT_NULL:
        SetMemberNull(f);
        plainCopy(VT_NULL);
        f.dirty = false;
        return;
    case VT_I4:
        if (f.b.kind == Kind::Long)
            *static_cast<long*>(f.b.member) = v.lVal;
        else if (f.b.kind == Kind::Int)
            *static_cast<int*>(f.b.member) = v.lVal;
        else
            break;
        plainCopy(VT_I4);
        c.lVal = v.lVal;
        f.isNull = f.dirty = false;
        return;
    case VT_I2:
        if (f.b.kind != Kind::Short)
            break;
        *static_cast<short*>(f.b.member) = v.iVal;
        plainCopy(VT_I2);
        c.iVal = v.iVal;
        f.isNull = f.dirty = false;
        return;
    case VT_BOOL: {
        const bool on = v.boolVal != 0;
        if (f.b.kind == Kind::BoolInt)
            *static_cast<int*>(f.b.member) = on ? 1 : 0;
        else if (f.b.kind == Kind::Bool)
            *static_cast<bool*>(f.b.member) = on;
        else
            break;
        plainCopy(VT_BOOL);
        // The copy holds -1 for True, as MemberValue would give it, although a BoolInt member
        // holds 1.
        c.boolVal = on ? VARIANT_TRUE : VARIANT_FALSE;
        f.isNull = f.dirty = false;
        return;
    }
    case VT_BSTR:
        if (f.b.kind != Kind::Text)
            break;
        *static_cast<QString*>(f.b.member) = v.bstrVal;
        c.vt = VT_BSTR;
        c.cyVal = 0;
        c.bstrVal = v.bstrVal;
        f.isNull = f.dirty = false;
        return;
    default: break;
    }
    LoadMember(f, v);
}

}  // namespace

void BoundFields::Collect(CDaoRecordset* set)
{
    CDaoFieldExchange fx(set);
    set->DoFieldExchange(&fx);
    list.clear();
    // The groups hold positions in the old list and the new entries have fresh flags, so both are
    // invalidated here; the next NullAll sets them up again.
    m_groups = MemberGroups();
    flagsPristine = false;
    params.clear();
    list.reserve(fx.Bindings().size());
    for (const CDaoFieldExchange::Binding& b : fx.Bindings()) {
        if (b.isParam) {
            params.append(b);
        } else {
            BoundField f;
            f.b = b;
            list.append(f);
        }
    }
}

BoundField* BoundFields::Find(const void* member)
{
    // Readers of a row mostly ask for its fields in their order: the search
    // starts after the field found last (each member is bound once).
    BoundField* all = list.data();
    const qsizetype n = list.size();
    // Past the end, also when a later Collect left a shorter list, the search starts at 0. With
    // five fields and the last hit at 3 it tries 4, 0, 1, 2, 3, so asking for the same field again
    // takes a full round.
    qsizetype k = m_lastFound + 1 < n ? m_lastFound + 1 : 0;
    for (qsizetype i = 0; i < n; ++i, k = k + 1 < n ? k + 1 : 0)
        if (all[k].b.member == member) {
            m_lastFound = k;
            return &all[k];
        }
    return nullptr;
}

void BoundFields::Load(const QList<COleVariant>& values)
{
    flagsPristine = false;
    // Precondition: every f.column is a valid index into values, since the row is read through a
    // bare pointer.
    const COleVariant* v = values.constData();
    for (BoundField& f : list)
        loadMemberFast(f, v[f.column]);
}

void BoundFields::buildGroups()
{
    // Sorts the fields by member type so that NullAll can write one constant per group without a
    // switch for each field. Kinds without a group of their own are listed in others and go
    // through SetMemberNull.
    m_groups = MemberGroups();
    for (int k = 0; k < int(list.size()); ++k) {
        void* m = list[k].b.member;
        switch (list[k].b.kind) {
        case Kind::Long: m_groups.longs.emplace_back(static_cast<long*>(m), k); break;
        case Kind::Int: m_groups.ints.emplace_back(static_cast<int*>(m), k); break;
        case Kind::Short: m_groups.shorts.emplace_back(static_cast<short*>(m), k); break;
        case Kind::BoolInt: m_groups.boolInts.emplace_back(static_cast<int*>(m), k); break;
        default: m_groups.others.push_back(k); break;
        }
    }
    m_groups.built = true;
}

void BoundFields::NullAll()
{
    if (!m_groups.built)
        buildGroups();
    for (const auto& [m, k] : m_groups.longs)
        *m = AFX_RFX_LONG_PSEUDO_NULL;
    for (const auto& [m, k] : m_groups.ints)
        *m = AFX_RFX_LONG_PSEUDO_NULL;
    for (const auto& [m, k] : m_groups.shorts)
        *m = AFX_RFX_SHORT_PSEUDO_NULL;
    // 0 is also an ordinary False, so a BoolInt member cannot show by itself that it is null.
    for (const auto& [m, k] : m_groups.boolInts)
        *m = 0;
    for (int k : m_groups.others)
        SetMemberNull(list[k]);
    // The members are written on every call because callers assign them directly. Code that
    // changes a flag or a copy must clear flagsPristine, as Load does, or stale ones survive here.
    if (flagsPristine)
        return;  // the flags are still as the last AddNew left them
    for (BoundField& f : list) {
        f.isNull = true;
        f.dirty = false;
        if (f.copy.vt != VT_NULL) {
            f.copy.Clear();
            // Clear leaves VT_EMPTY, so the null tag has to be set after it.
            f.copy.vt = VT_NULL;
        }
    }
    flagsPristine = true;
}

// Gives positions in list. The buffer is reused, so the returned reference shows the new result
// after the next call; a caller that needs the old one must copy it.
const std::vector<int>& BoundFields::MembersSetSinceAddNew()
{
    std::vector<int>& out = m_setByCaller;
    out.clear();
    EachMember([&out](int k, bool set) {
        if (set)
            out.push_back(k);
        return true;
    });
    return out;
}

bool BoundFields::MembersSetAre(const std::vector<int>& expected) const
{
    size_t at = 0;
    // Each set member must equal the next expected position, so expected has to be in the order
    // MembersSetSinceAddNew gives. For {1, 4}, set members 1 and 3 fail at 3, and 1 alone fails
    // the final size check because 4 is left over.
    return EachMember([&](int k, bool set) { return !set || (at < expected.size() && expected[at++] == k); }) &&
           at == expected.size();
}

}  // namespace zor::dao
