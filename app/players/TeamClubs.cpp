/*
 * Turns a team's club link into a district and region, into a list of clubs, or into the club for
 * a typed name. What the link points to depends on the document's team kind, so the methods branch
 * on that kind before using it. For district and region teams both the list and the typed name
 * rest on UnitOfTeam. Only ClubForTypedName writes, and only after the user has agreed.
 */
#include "players/TeamClubs.h"

#include "competitions/EntryValues.h"
#include "dao/DaoTransaction.h"
#include "dao/JetSql.h"
#include "document/ZorDoc.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/sets/ClubsSet.h"
#include "foundation/sets/DistrictsSet.h"
#include "foundation/sets/RegionsSet.h"
#include "foundation/sets/TeamsSet.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "stringids/players.h"
#include "stringids/teamplayers.h"

#include <algorithm>

using namespace players::team;
using zor::dao::CriteriaText;
using zor::entries::IdOf;
using zor::entries::IsRealID;

namespace {

// The club links of one team, with 0 for a link that holds no real ID. found tells a missing team
// from a team without clubs.
struct TeamRecord
{
    bool found = false;
    long club = 0, club2 = 0;
};

TeamRecord readTeamClubs(CZorDoc* doc, long teamID)
{
    TeamRecord r;
    if (teamID <= 0)
        return r;
    CTeamsSet team(doc, doc->GetDatabase());
    team.m_strFilter = QStringLiteral("ID = %1").arg(teamID);
    team.Open();
    if (team.IsEOF())
        return r;
    r.found = true;
    r.club = IsRealID(IdOf(team, team.m_ClubID)) ? team.m_ClubID : 0;
    r.club2 = IsRealID(IdOf(team, team.m_ClubID2)) ? team.m_ClubID2 : 0;
    return r;
}

// Both brackets are needed: "<Nord>" is a placeholder, "<Nord" is an ordinary name.
bool isPlaceholderClub(const QString& name)
{
    return name.startsWith(QLatin1Char('<')) && name.endsWith(QLatin1Char('>'));
}

}  // namespace

// The unit stays empty when the team, its link or the linked record is missing. Callers must take
// an empty name as nothing to search for.
TeamUnit CTeamClubs::UnitOfTeam(long teamID)
{
    TeamUnit unit;
    const TeamRecord team = readTeamClubs(m_pDoc, teamID);
    if (!team.found || !team.club)
        return unit;
    CDaoDatabase* db = m_pDoc->GetDatabase();
    const int kind = m_pDoc->GetTeamKind();
    if (kind == TEAM_KIND_CLUBS) {
        CClubsSet club(m_pDoc, db);
        club.m_strFilter = QStringLiteral("ID = %1").arg(team.club);
        club.Open();
        if (!club.IsEOF())
            unit = {club.m_District, club.m_Region};
    } else if (kind == TEAM_KIND_DISTRICTS) {
        CDistrictsSet district(m_pDoc, db);
        district.m_strFilter = QStringLiteral("ID = %1").arg(team.club);
        district.Open();
        if (!district.IsEOF()) {
            unit.district = district.m_District;
            CClubsSet clubs(m_pDoc, db);
            clubs.m_strFilter = QStringLiteral("District = '%1'").arg(CriteriaText(unit.district));
            clubs.Open();
            // Clubs without a region are passed over and the first region found ends the loop:
            // with "", "Nord" and "Mitte" in reading order the result is "Nord".
            for (; !clubs.IsEOF() && unit.region.isEmpty(); clubs.MoveNext())
                unit.region = clubs.m_Region;
        }
    } else {
        // Each kind other than clubs and districts is read as a region. The district stays empty
        // here, since a region does not determine one.
        CRegionsSet region(m_pDoc, db);
        region.m_strFilter = QStringLiteral("ID = %1").arg(team.club);
        region.Open();
        if (!region.IsEOF())
            unit.region = region.m_Region;
    }
    return unit;
}

QList<ClubChoice> CTeamClubs::ClubsOfTeam(long teamID)
{
    QList<ClubChoice> choices;
    const TeamRecord team = readTeamClubs(m_pDoc, teamID);
    if (!team.found)
        return choices;
    CClubsSet clubs(m_pDoc, m_pDoc->GetDatabase());
    const int kind = m_pDoc->GetTeamKind();
    if (kind == TEAM_KIND_CLUBS) {
        for (long id : {team.club, team.club2}) {
            if (!id || (id == team.club2 && team.club2 == team.club))
                continue;
            clubs.m_strFilter = QStringLiteral("ID = %1").arg(id);
            // One recordset serves both club IDs: the first lookup opens it, and a later one must
            // requery for the new filter to take effect.
            if (clubs.IsOpen())
                clubs.Requery();
            else
                clubs.Open();
            if (!clubs.IsEOF())
                choices << ClubChoice{id, clubs.m_Name};
        }
        return choices;
    }
    const TeamUnit unit = UnitOfTeam(teamID);
    const QString name = kind == TEAM_KIND_DISTRICTS ? unit.district : unit.region;
    // Without this return the filter would ask for clubs whose district or region is an empty
    // text.
    if (name.isEmpty())
        return choices;
    clubs.m_strFilter = QStringLiteral("%1 = '%2'")
                            .arg(kind == TEAM_KIND_DISTRICTS ? QStringLiteral("District") : QStringLiteral("Region"),
                                 CriteriaText(name));
    clubs.Open();
    for (; !clubs.IsEOF(); clubs.MoveNext())
        if (!isPlaceholderClub(clubs.m_Name))
            choices << ClubChoice{clubs.m_ID, clubs.m_Name};
    std::sort(choices.begin(), choices.end(),
              [](const ClubChoice& a, const ClubChoice& b) { return a.name.localeAwareCompare(b.name) < 0; });
    return choices;
}

long CTeamClubs::ClubForTypedName(const QString& text, long teamID)
{
    CDaoDatabase* db = m_pDoc->GetDatabase();
    if (text.isEmpty()) {
        AfxMessageBox(zor::LoadString(IDS_TP_NO_CLUB), MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    {
        // A known club is taken without a question and whatever its district or region. The block
        // closes this recordset before any message waits for the user.
        CClubsSet known(m_pDoc, db);
        known.m_strFilter = QStringLiteral("Name = '%1'").arg(CriteriaText(text));
        known.Open();
        if (!known.IsEOF())
            return known.m_ID;
    }
    const int kind = m_pDoc->GetTeamKind();
    // For a club team a typed name can only pick an existing club; the question about adding one
    // is kept for district and region teams.
    if (kind == TEAM_KIND_CLUBS) {
        AfxMessageBox(zor::FormatString(IDS_PV_CLUB_NOT_FOUND, text), MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    if (AfxMessageBox(zor::FormatString(IDS_TP_ADD_CLUB, text), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return 0;
    const TeamUnit unit = UnitOfTeam(teamID);
    const QString placeholder = kind == TEAM_KIND_DISTRICTS ? unit.district : unit.region;
    CClubsSet clubs(m_pDoc, db);
    // The transaction starts after the question, so it is not held open while the user thinks. The
    // second lookup runs inside it, and its early return leaves without Commit because nothing has
    // been written yet.
    CDaoTransaction trans(db);
    // Another computer may have made the club while the user answered: it is taken, not made twice.
    {
        CClubsSet known(m_pDoc, db);
        known.m_strFilter = QStringLiteral("Name = '%1'").arg(CriteriaText(text));
        known.Open();
        if (!known.IsEOF())
            return known.m_ID;
    }
    long id = 0;
    // For a team of the region "Nord" the club named "<Nord>" is looked up and given the typed
    // name. The record keeps its ID, district and region, so links to it stay valid.
    if (!placeholder.isEmpty()) {
        clubs.m_strFilter = QStringLiteral("Name = '%1'").arg(CriteriaText(QStringLiteral("<%1>").arg(placeholder)));
        clubs.Open();
        if (!clubs.IsEOF()) {
            id = clubs.m_ID;
            clubs.Edit();
            clubs.SetValue(clubs.m_Name, text);
            clubs.SetCityName();
            clubs.SetValue(clubs.m_City, clubs.m_City);
            clubs.Update();
        }
    }
    // id is still 0 when the unit has no name or its placeholder does not exist, for instance
    // because an earlier typed club has already taken its record.
    if (!id) {
        clubs.m_strFilter.clear();
        // The placeholder search may have left the recordset open, and clearing the filter has no
        // effect until it is requeried. With an empty placeholder name it was never opened.
        if (clubs.IsOpen())
            clubs.Requery();
        else
            clubs.Open();
        id = clubs.GetNextKeyID();
        clubs.AddNew();
        clubs.SetValue(clubs.m_ID, id);
        clubs.SetValue(clubs.m_Name, text);
        clubs.SetCityName();
        clubs.SetValue(clubs.m_City, clubs.m_City);
        // Only known parts are stored: for a region team the district is empty and its field is
        // left unset.
        if (!unit.district.isEmpty())
            clubs.SetValue(clubs.m_District, unit.district);
        if (!unit.region.isEmpty())
            clubs.SetValue(clubs.m_Region, unit.region);
        clubs.Update();
    }
    trans.Commit();
    return id;
}
