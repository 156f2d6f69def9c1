/*
 * Fills in-memory tables from the tournament's record sets so that names can be looked up without
 * further queries. Each Load method clears its own tables first and can be repeated alone after a
 * change. Clubs and classes are kept twice, as a hash by ID and as a list of IDs, and the searches
 * by name walk the list.
 */
#include "players/PlayerLookups.h"

#include "competitions/EntryValues.h"
#include "document/ZorDoc.h"
#include "foundation/sets/ClassesSet.h"
#include "foundation/sets/ClubsSet.h"
#include "foundation/sets/CompPlayersSet.h"
#include "foundation/sets/TeamsSet.h"

namespace players {

using zor::entries::IdOf;

void CPlayerLookups::LoadClubs(CZorDoc* d)
{
    m_clubs.clear();
    m_clubOrder.clear();
    CClubsSet clubs(d, d->GetDatabase());
    clubs.Open();
    for (; !clubs.IsEOF(); clubs.MoveNext()) {
        m_clubs.insert(clubs.m_ID, {clubs.m_Name, clubs.m_District, clubs.m_Region});
        // A QHash has no dependable iteration order; this list is what makes the choice among
        // namesakes repeatable.
        m_clubOrder << clubs.m_ID;
    }
}

void CPlayerLookups::LoadClasses(CZorDoc* d)
{
    m_classes.clear();
    m_classOrder.clear();
    // The flags are only ever OR-ed in the loop, so without this reset a type no longer offered
    // would stay set.
    m_classKinds = {};
    CClassesSet classes(d, d->GetDatabase());
    classes.Open();
    for (; !classes.IsEOF(); classes.MoveNext()) {
        m_classes.insert(classes.m_ID, classes.m_Name);
        m_classOrder << classes.m_ID;
        m_classKinds.singles = m_classKinds.singles || classes.m_SingleCompetition;
        m_classKinds.doubles = m_classKinds.doubles || classes.m_DoubleCompetition;
        m_classKinds.mixed = m_classKinds.mixed || classes.m_MixedCompetition;
    }
}

void CPlayerLookups::LoadTeams(CZorDoc* d)
{
    m_teams.clear();
    m_teamClass.clear();
    CTeamsSet teams(d, d->GetDatabase());
    teams.Open();
    for (; !teams.IsEOF(); teams.MoveNext()) {
        m_teams.insert(teams.m_ID, teams.m_Name);
        m_teamClass.insert(teams.m_ID, IdOf(teams, teams.m_ClassID));
    }
}

void CPlayerLookups::LoadPrevRanks(CZorDoc* d, bool shown)
{
    // Cleared even when the column is hidden, so no old placings remain.
    m_prevRanks.clear();
    if (!shown)
        return;
    CCompPlayersSet rows(d, d->GetDatabase());
    rows.m_strFilter = QStringLiteral("PartID2 Is Null And PrevGroupRank Is Not Null");
    rows.m_strSort = QStringLiteral("ID");
    rows.Open();
    // Rows come by ascending ID and the first one wins: if a person's entries 12 and 30 hold ranks
    // 2 and 5, 2 is kept.
    for (; !rows.IsEOF(); rows.MoveNext())
        if (!m_prevRanks.contains(rows.m_PartID1))
            m_prevRanks.insert(rows.m_PartID1, rows.m_PrevGroupRank);
}

long CPlayerLookups::ClassByName(const QString& text) const
{
    // The comparison is exact, so "herren a" does not find "Herren A".
    for (long id : m_classOrder)
        if (m_classes.value(id) == text)
            return id;
    return 0;
}

long CPlayerLookups::ClubByName(const QString& text) const
{
    for (long id : m_clubOrder)
        if (m_clubs.value(id).name == text)
            return id;
    return 0;
}

}  // namespace players
