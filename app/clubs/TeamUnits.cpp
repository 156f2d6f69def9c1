/*
 * Keeps the clubs and the units of the tournament's team kind in memory and answers lookups by ID
 * or name from that copy. The constructor fills it through Reload; later changes to the tables
 * show up here only after another Reload. Questions about players read the persons from the
 * database on each call and map each player's club to a unit through UnitOfClub.
 */
#include "clubs/TeamUnits.h"

#include "competitions/EntryValues.h"
#include "dao/DaoQueryDef.h"
#include "document/ZorDoc.h"
#include "foundation/sets/ClubsSet.h"
#include "foundation/sets/DistrictsSet.h"
#include "foundation/sets/PersonsSet.h"
#include "foundation/sets/RegionsSet.h"
#include "foundation/vocab/Kinds.h"

#include <algorithm>

using zor::entries::IsRealID;

CTeamUnits::CTeamUnits(CZorDoc* doc) : m_pDoc(doc)
{
    Reload();
}

void CTeamUnits::Reload()
{
    m_units.clear();
    m_clubs.clear();
    m_nKind = m_pDoc->GetTeamKind();
    CDaoDatabase* db = m_pDoc->GetDatabase();
    CClubsSet clubs(m_pDoc, db);
    clubs.Open();
    for (; !clubs.IsEOF(); clubs.MoveNext()) {
        // The clubs are read for each team kind, because UnitOfClub needs a club's district or
        // region name for district and region teams.
        m_clubs.insert(clubs.m_ID, {clubs.m_Name, clubs.m_District, clubs.m_Region});
        if (m_nKind == TEAM_KIND_CLUBS)
            m_units.append({clubs.m_ID, clubs.m_Name});
    }
    if (m_nKind == TEAM_KIND_DISTRICTS) {
        CDistrictsSet districts(m_pDoc, db);
        districts.Open();
        for (; !districts.IsEOF(); districts.MoveNext())
            m_units.append({districts.m_ID, districts.m_District});
    } else if (m_nKind == TEAM_KIND_REGIONS) {
        CRegionsSet regions(m_pDoc, db);
        regions.Open();
        for (; !regions.IsEOF(); regions.MoveNext())
            m_units.append({regions.m_ID, regions.m_Region});
    }
    std::sort(m_units.begin(), m_units.end(), [](const zor::clubs::Unit& a, const zor::clubs::Unit& b) {
        return a.name.localeAwareCompare(b.name) < 0;
    });
}

QList<zor::clubs::Unit> CTeamUnits::OfClass(long classID) const
{
    if (classID <= 0)
        return m_units;
    // Units with a player of the class: read the players instead of the stored
    // query, which older files may lack.
    QList<long> ids;
    CPersonsSet persons(m_pDoc, m_pDoc->GetDatabase());
    persons.m_strFilter = QStringLiteral("ClassID = %1").arg(classID);
    persons.Open();
    for (; !persons.IsEOF(); persons.MoveNext()) {
        // A player whose club leads to no unit yields 0 and is left out.
        const long unit = UnitOfClub(zor::entries::IdOf(persons, persons.m_ClubID));
        if (unit && !ids.contains(unit))
            ids << unit;
    }
    // Walking m_units instead of the collected IDs keeps the result sorted by name.
    QList<zor::clubs::Unit> units;
    for (const zor::clubs::Unit& u : m_units)
        if (ids.contains(u.id))
            units << u;
    return units;
}

QString CTeamUnits::NameOf(long id) const
{
    for (const zor::clubs::Unit& u : m_units)
        if (u.id == id)
            return u.name;
    return QString();
}

// An empty name gives 0 at once, so a club without a district or region belongs to no unit. Among
// namesakes the first in the list wins.
long CTeamUnits::IdOf(const QString& name) const
{
    if (name.isEmpty())
        return 0;
    for (const zor::clubs::Unit& u : m_units)
        if (u.name == name)
            return u.id;
    return 0;
}

int CTeamUnits::Named(const QString& name) const
{
    return int(
        std::count_if(m_units.cbegin(), m_units.cend(), [&name](const zor::clubs::Unit& u) { return u.name == name; }));
}

long CTeamUnits::UnitOfClub(long clubID) const
{
    if (!IsRealID(clubID))
        return 0;
    if (m_nKind == TEAM_KIND_CLUBS)
        return m_clubs.contains(clubID) ? clubID : 0;
    auto it = m_clubs.constFind(clubID);
    if (it == m_clubs.cend())
        return 0;
    // A club holds its district and region as names, so the ID is looked up by name. For an
    // unknown kind m_units is empty and the result is 0.
    return IdOf(m_nKind == TEAM_KIND_DISTRICTS ? it->district : it->region);
}

bool CTeamUnits::ClubInUnits(long clubID, long unit1, long unit2) const
{
    const long unit = UnitOfClub(clubID);
    // Without the test for 0, a player without a unit would count as belonging to a team whose
    // unit2 is 0.
    return unit != 0 && (unit == unit1 || unit == unit2);
}

int CTeamUnits::CountTeamPlayers(long teamID, long unitID) const
{
    if (teamID <= 0)
        return 0;
    // The filter selects by team only; the unit is worked out per player from the clubs in memory.
    CPersonsSet persons(m_pDoc, m_pDoc->GetDatabase());
    persons.m_strFilter = QStringLiteral("TeamID = %1").arg(teamID);
    persons.Open();
    int count = 0;
    for (; !persons.IsEOF(); persons.MoveNext())
        if (unitID == 0 || UnitOfClub(zor::entries::IdOf(persons, persons.m_ClubID)) == unitID)
            ++count;
    return count;
}
