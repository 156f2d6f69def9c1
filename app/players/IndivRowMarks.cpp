/*
 * Keeps flags per person id rather than finished colours, so colours read anew apply at the next
 * Colour call without making the rows again.
 */
#include "players/IndivRowMarks.h"

#include "competitions/EntryValues.h"
#include "foundation/sets/PersonsSet.h"
#include "foundation/util/Registry.h"

namespace players::indiv {

// Reads the set's current record, so the set must stand on the person; an id kept before is
// replaced as a whole.
void CRowMarks::Keep(const CPersonsSet& s)
{
    using zor::entries::IdOf;
    using zor::entries::IsRealID;
    Row row;
    row.marks.plays[0] = s.m_PlaysSingle;
    row.marks.plays[1] = s.m_PlaysDouble;
    row.marks.plays[2] = s.m_PlaysMixed;
    row.marks.waiting[0] = s.m_OnSingleWaitingList;
    row.marks.waiting[1] = s.m_OnDoubleWaitingList;
    row.marks.waiting[2] = s.m_OnMixedWaitingList;
    // Index 0 is left at its default of true, since singles need no partner.
    row.partner[1] = IsRealID(IdOf(s, s.m_DoublePartnerID));
    row.partner[2] = IsRealID(IdOf(s, s.m_MixedPartnerID));
    m_rows.insert(s.m_ID, row);
}

// The pointer leads into the hash; use it before the next Keep or Forget.
const CRowMarks::Row* CRowMarks::Of(long id) const
{
    const auto it = m_rows.constFind(id);
    return it == m_rows.cend() ? nullptr : &it.value();
}

unsigned CRowMarks::Colour(long id, int column) const
{
    const Row* row = Of(id);
    return row ? WaitingListColour(column, row->marks, m_playerColour, m_typeColour) : kWhite;
}

void CRowMarks::ReadColours(const QString& section)
{
    CRegistry reg;
    m_playerColour = reg.GetProfileInt(section, QStringLiteral("ColorWaitingListPlayer"), int(kDefaultPlayerColour));
    m_typeColour = reg.GetProfileInt(section, QStringLiteral("ColorWaitingListType"), int(kDefaultTypeColour));
}

}  // namespace players::indiv
