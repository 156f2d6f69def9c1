/*
 * Reads the entrant rows of one competition into plain values and compares two such reads. Read
 * copies the rows in ID order and keeps null apart from 0; the lookups, Changes and RowsNow then
 * work on the copies without the database. Key ties an entrant in one read to its row in another.
 * The lookups return pointers into rows, so these hold only while that list stays unchanged.
 */
#include "drawview/SettingListEntrants.h"

#include "drawfields/StageEntrants.h"

#include "document/ZorDoc.h"
#include "foundation/sets/CompParticipantsSet.h"
#include "foundation/sets/CompetitionsSet.h"
#include "matchadmin/MatchesAdminRows.h"
#include "stringids/seeding.h"

using zor::matchadmin::OpenWhere;

namespace zor::drawview {

namespace {

// The set is asked for null by the member's address, so pass the set's own member and not a copy
// of it.
template <class T> std::optional<int> fieldOf(const CDaoRecordset& set, const T& member)
{
    return set.IsFieldNull(&member) ? std::nullopt : std::optional<int>(int(member));
}

bool isYes(const std::optional<int>& v)
{
    return v.has_value() && *v != 0;
}

// Not the opposite of isYes: both are false for null, so a null flag makes Seedable and Open
// answer false.
bool isNo(const std::optional<int>& v)
{
    return v.has_value() && *v == 0;
}

QVariant shownValue(const std::optional<int>& v)
{
    return v.has_value() ? QVariant(*v) : QVariant();
}

}  // namespace

// Read stores 0 for a null partner, so null and 0 in the file lead to the same key.
quint64 SettingListEntrant::Key() const
{
    return zor::draw::CStageEntrants::Key(first, second);
}

bool SettingListEntrant::Seedable() const
{
    return isYes(present) && isNo(waiting);
}

bool SettingListEntrant::Open() const
{
    return Seedable() && isNo(qualified);
}

// The row ID is left out of the values: an entrant entered again with equal fields gives the same
// values under its new ID.
ShownEntrant SettingListEntrant::Shown() const
{
    ShownEntrant s;
    s.name = name;
    s.present = isYes(present);
    s.waiting = isYes(waiting);
    s.values = {QVariant::fromValue(first),
                QVariant::fromValue(second),
                name,
                shownValue(ttr),
                shownValue(prevGroupRank),
                shownValue(prevRankOffset),
                shownValue(prevGroupNum),
                shownValue(prevGroupPos),
                shownValue(setPosition),
                shownValue(qualified),
                shownValue(present),
                shownValue(waiting)};
    return s;
}

SettingListEntries SettingListEntries::Read(CZorDoc* doc, long compID)
{
    SettingListEntries out;
    // A null document gives the same result as a missing competition: found is false and there are
    // no rows.
    if (!doc)
        return out;
    CCompetitionsSet comp(doc, doc->GetDatabase());
    OpenWhere(comp, zor::matchadmin::IdCriteria(compID));
    if (comp.IsEOF())
        return out;
    out.found = true;
    out.compName = comp.m_Name;
    CCompParticipantsSet set(doc, doc->GetDatabase());
    // The ID order is relied on by RowOfKey and Changes, which both take the first row of a key.
    OpenWhere(set, QStringLiteral("CompID = %1").arg(compID), QStringLiteral("ID"));
    for (; !set.IsEOF(); set.MoveNext()) {
        SettingListEntrant e;
        e.id = set.m_ID;
        e.first = set.m_PartID1;
        e.second = set.IsFieldNull(&set.m_PartID2) ? 0 : set.m_PartID2;
        e.name = set.m_Name;
        e.ttr = fieldOf(set, set.m_TTRValue);
        e.prevGroupRank = fieldOf(set, set.m_PrevGroupRank);
        e.prevRankOffset = fieldOf(set, set.m_PrevRankOffset);
        e.prevGroupNum = fieldOf(set, set.m_PrevGroupNum);
        e.prevGroupPos = fieldOf(set, set.m_PrevGroupPos);
        e.setPosition = fieldOf(set, set.m_SetPosition);
        e.qualified = fieldOf(set, set.m_Qualified);
        e.present = fieldOf(set, set.m_Present);
        e.waiting = fieldOf(set, set.m_OnWaitingList);
        out.rows << e;
    }
    return out;
}

const SettingListEntrant* SettingListEntries::Row(long id) const
{
    for (const SettingListEntrant& e : rows)
        if (e.id == id)
            return &e;
    return nullptr;
}

const SettingListEntrant* SettingListEntries::RowOfKey(quint64 key) const
{
    // Rows are in ID order: an entrant read twice keeps its first row.
    for (const SettingListEntrant& e : rows)
        if (e.Key() == key)
            return &e;
    return nullptr;
}

QStringList SettingListEntries::Changes(const SettingListEntries& now) const
{
    // Each row read is matched with the next row of its entrant now (rows in ID order).
    QHash<quint64, QList<const SettingListEntrant*>> left;
    for (const SettingListEntrant& row : now.rows)
        left[row.Key()] << &row;
    CEntrantChanges changes(IDS_SEEDLIST_ENTRANT_ADDED, IDS_SEEDLIST_ENTRANT_CHANGED);
    for (const SettingListEntrant& seen : rows) {
        QList<const SettingListEntrant*>& ofKey = left[seen.Key()];
        // An entrant with two rows here and one in now has its first row compared with that one;
        // the second finds the list empty and is compared with nullptr.
        if (ofKey.isEmpty()) {
            changes.Compare(seen.Shown(), nullptr);
            continue;
        }
        const ShownEntrant row = ofKey.takeFirst()->Shown();
        changes.Compare(seen.Shown(), &row);
    }
    // Rows matched above have been taken out of left, so those still in it are new. Walking
    // now.rows keeps them in ID order, which the hash would not.
    for (const SettingListEntrant& row : now.rows)
        if (left.value(row.Key()).contains(&row))
            changes.Added(row.Shown());
    return changes.Lines();
}

// Entry k of the result belongs to entry k of ids. With ids 7, 0, 9, where the entrant of 7 has
// row 12 in now and that of 9 has none, the result is 12, 0, -1. An ID this read does not hold
// gives -1 too.
QList<long> SettingListEntries::RowsNow(const SettingListEntries& now, const QList<long>& ids) const
{
    QList<long> out;
    out.reserve(ids.size());
    for (long id : ids) {
        if (id == 0) {
            out << 0;
            continue;
        }
        const SettingListEntrant* seen = Row(id);
        const SettingListEntrant* row = seen ? now.RowOfKey(seen->Key()) : nullptr;
        out << (row ? row->id : -1);
    }
    return out;
}

}  // namespace zor::drawview
