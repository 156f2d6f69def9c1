/*
 * Builds the teams of a class from the units its players belong to, assigns players to them and
 * writes each team's line-up of singles and doubles. Building plans teams from lists read
 * beforehand and adds the missing ones; filling then gives each team its strongest free players,
 * and players left over can form mixed teams. Both automatic ways end in the same line-up step,
 * which needs the team as current record and its players already written and sorted. A change of
 * the team kind recomputes units, letters and names of existing teams. Writes are grouped in
 * transactions, with changes announced before the commit.
 */
#include "document/TeamBuilder.h"

#include "document/Services.h"
#include "document/ZorDoc.h"

#include "dao/DaoDatabase.h"
#include "dao/DaoDefs.h"
#include "dao/DaoException.h"
#include "dao/DaoQueryDef.h"
#include "dao/DaoTransaction.h"
#include "dao/JetSql.h"
#include "document/DocServices.h"
#include "foundation/vocab/UpdateHints.h"
#include "foundation/util/Registry.h"
#include "foundation/sets/ClubsSet.h"
#include "foundation/sets/CompTeamsSet.h"
#include "foundation/sets/CompetitionsSet.h"
#include "foundation/sets/DistrictsSet.h"
#include "foundation/sets/PersonsExSet.h"
#include "foundation/sets/PersonsSet.h"
#include "foundation/sets/RegionsSet.h"
#include "foundation/sets/TeamSelectionsSet.h"
#include "foundation/sets/TeamsExSet.h"
#include "foundation/sets/TeamsSet.h"
#include "strings/Collation.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "stringids/common.h"

#include <QHash>
#include <QObject>

#include <algorithm>
#include <optional>

using zor::dao::CriteriaText;

namespace {

// With this system a team may be one player short of the full number: planning, filling and the
// line-up each accept the smaller size.
constexpr int kPlaySystemThreeOrFour = 11;
// The singles and doubles columns a [TeamSelections] record has; LineUpFields and the arrays of
// the line-up step are sized by them.
constexpr int kMaxSingles = 6;
constexpr int kMaxDoubles = 5;
// Sets opened by name: opening with the default SQL would put the set's own
// sort in place of the one given.
const QString kPersons = QStringLiteral("[Persons]");
const QString kPersonsEx = QStringLiteral("[PersonsEx]");

PlaySystemCounts countsOf(CZorDoc* doc, int system)
{
    PlaySystemCounts counts;
    doc->Services().MatchAdmin().GetNumOfGamesAndPlayers(doc, system, counts);
    return counts;
}

// member has to be the set's own field, passed by reference, because IsFieldNull recognises a
// field by its address; a copy would not be found. From here on 0 stands for "none" in the rows
// and comparisons.
long idOrZero(const CDaoRecordset& set, const long& member)
{
    return set.IsFieldNull(&member) ? 0 : member;
}

bool sameText(const QString& a, const QString& b)
{
    return zor::CollateNoCase(a, b) == 0;
}

// Steps past Z without wrapping, so callers test the result against Z to see that the letters have
// run out.
QChar nextLetter(QChar letter)
{
    return QChar(letter.unicode() + 1);
}

using TeamRow = CTeamBuilder::TeamRow;
using PlayerRow = CTeamBuilder::PlayerRow;

// The stored query of the units (clubs, districts or regions) that have
// players in a class; files made before the query existed get the same query
// as a temporary one.
void openUnitsOfClass(CDaoQueryDef& query, int teamKind, long classID)
{
    // teamKind is the index into both arrays, so their order must follow the TEAM_KIND values.
    // BuildTeams lets just the three kinds through before it calls this.
    static const char* const kNames[] = {"ClubsPerClass", "DistrictsPerClass", "RegionsPerClass"};
    static const char* const kSql[] = {
        "PARAMETERS ClassIDNum Long; SELECT DISTINCT Clubs.* FROM Clubs INNER JOIN Persons ON Persons.ClubID = "
        "Clubs.ID "
        "WHERE Persons.ClassID = [ClassIDNum];",
        "PARAMETERS ClassIDNum Long; SELECT DISTINCT Districts.* FROM (Persons INNER JOIN Clubs ON Persons.ClubID = "
        "Clubs.ID) INNER JOIN Districts ON Clubs.District = Districts.District WHERE Persons.ClassID = [ClassIDNum];",
        "PARAMETERS ClassIDNum Long; SELECT DISTINCT Regions.* FROM (Persons INNER JOIN Clubs ON Persons.ClubID = "
        "Clubs.ID) INNER JOIN Regions ON Clubs.Region = Regions.Region WHERE Persons.ClassID = [ClassIDNum];",
    };
    try {
        query.Open(QString::fromLatin1(kNames[teamKind]));
    } catch (const CDaoException& e) {
        // Only a missing query leads to the fallback; other engine errors go on to the caller.
        if (e.GetEngineError() != zor::dao::errItemNotFound)
            throw;
        query.Create(QString(), QString::fromLatin1(kSql[teamKind]));
    }
    // The fallback SQL declares the same parameter name, so one call serves both ways. It must be
    // set before a record set is opened on the query.
    query.SetParamValue(QStringLiteral("ClassIDNum"), COleVariant(classID));
}

// The line-up fields of a [TeamSelections] record.
struct LineUpFields
{
    // Holds pointers to the set's own members, because SetValue, SetNull and IsFieldNull find a
    // field by its address. The object must not be used longer than the set lives.
    explicit LineUpFields(CTeamSelectionsSet& s)
        : singles{&s.m_Single1_ID, &s.m_Single2_ID, &s.m_Single3_ID, &s.m_Single4_ID, &s.m_Single5_ID, &s.m_Single6_ID},
          doubles{{&s.m_Double1_ID1, &s.m_Double1_ID2},
                  {&s.m_Double2_ID1, &s.m_Double2_ID2},
                  {&s.m_Double3_ID1, &s.m_Double3_ID2},
                  {&s.m_Double4_ID1, &s.m_Double4_ID2},
                  {&s.m_Double5_ID1, &s.m_Double5_ID2}}
    {}
    long* singles[kMaxSingles];
    long* doubles[kMaxDoubles][2];
};

}  // namespace

CTeamBuilder::CTeamBuilder(CZorDoc* doc) : m_pDoc(doc), m_pDB(doc->GetDatabase())
{}

// Gives an empty string for ID 0 and for a record that is not there. A kind other than districts
// or regions is looked up in the clubs.
QString CTeamBuilder::UnitName(int teamKind, long id)
{
    if (id == 0)
        return QString();
    switch (teamKind) {
    case TEAM_KIND_DISTRICTS: {
        CDistrictsSet set(m_pDoc, m_pDB);
        set.m_strFilter = QStringLiteral("ID = %1").arg(id);
        set.Open();
        return set.IsEOF() ? QString() : set.GetName();
    }
    case TEAM_KIND_REGIONS: {
        CRegionsSet set(m_pDoc, m_pDB);
        set.m_strFilter = QStringLiteral("ID = %1").arg(id);
        set.Open();
        return set.IsEOF() ? QString() : set.GetName();
    }
    default: {
        CClubsSet set(m_pDoc, m_pDB);
        set.m_strFilter = QStringLiteral("ID = %1").arg(id);
        set.Open();
        return set.IsEOF() ? QString() : set.GetName();
    }
    }
}

// Selects the players a team may have: those already in it, and the free players of its class who
// belong to one of its units. For team 7 of class 3 with club 12 and no second club the result is
// "ClassID = 3 And (TeamID = 7 Or (TeamID Is Null And ClubID = 12))".
QString CTeamBuilder::GetTeamPlayersFilter(CTeamsSet& team)
{
    const int kind = m_pDoc->GetTeamKind();
    const long club = idOrZero(team, team.m_ClubID);
    const long club2 = idOrZero(team, team.m_ClubID2);
    QString clause;
    if (kind == TEAM_KIND_DISTRICTS || kind == TEAM_KIND_REGIONS) {
        // A district or region team holds the IDs of its [Districts] or
        // [Regions] records; the players carry the names of their clubs' units.
        const QString field = kind == TEAM_KIND_DISTRICTS ? QStringLiteral("District") : QStringLiteral("Region");
        // The values go in with one arg call, here and in the return below. Chained calls would
        // replace a "%1" that happens to be part of a unit's name.
        clause = QStringLiteral("TeamID Is Null And (%1 = '%2' Or %1 = '%3')")
                     .arg(field, CriteriaText(UnitName(kind, club)), CriteriaText(UnitName(kind, club2)));
    } else if (club2 == 0) {
        clause = QStringLiteral("TeamID Is Null And ClubID = %1").arg(club);
    } else {
        clause = QStringLiteral("TeamID Is Null And (ClubID = %1 Or ClubID = %2)")
                     .arg(QString::number(club), QString::number(club2));
    }
    return QStringLiteral("ClassID = %1 And (TeamID = %2 Or (%3))")
        .arg(QString::number(idOrZero(team, team.m_ClassID)), QString::number(team.m_ID), clause);
}

// Leaves a free name as it is. Otherwise the namesake gets the first free letter and this team the
// next: if "Nord" is taken and no lettered name exists, the other team becomes "Nord A" and name
// becomes "Nord B". The namesake's record is written at once, in no transaction of this method's
// own, while the caller has to store name itself. teamID keeps the team from colliding with its
// own record.
void CTeamBuilder::MakeUniqueTeamName(QString& name, long classID, long teamID)
{
    CTeamsSet others(m_pDoc, m_pDB);
    others.m_strFilter =
        QStringLiteral("ClassID = %1 And ID <> %2").arg(QString::number(classID), QString::number(teamID));
    others.Open();
    auto taken = [&others](const QString& candidate) {
        return others.FindFirst(QStringLiteral("Name = '%1'").arg(CriteriaText(candidate)));
    };
    if (!taken(name))
        return;
    const QString base = name;
    QChar letter = u'A';
    auto candidate = [&base](QChar l) { return QStringLiteral("%1 %2").arg(base, QString(l)); };
    while (letter <= u'Z' && taken(candidate(letter)))
        letter = nextLetter(letter);
    // The names from A to Z are all in use: neither the namesake nor name is changed.
    if (letter > u'Z')
        return;
    // Searched again to make the namesake the current record, since the searches for a free letter
    // have moved the set and Edit works on the current record.
    if (taken(base)) {
        others.Edit();
        if (others.IsEditing()) {
            others.SetValue(others.m_Name, candidate(letter));
            others.SetValue(others.m_TeamLetter, QString(letter));
            others.Update();
        }
    }
    letter = nextLetter(letter);
    while (letter <= u'Z' && taken(candidate(letter)))
        letter = nextLetter(letter);
    // If Z was the only free letter, the renamed namesake has it now; name then keeps its plain
    // form, which the renaming has made free.
    if (letter <= u'Z')
        name = candidate(letter);
}

// Adds a team and returns its ID. name comes back as stored, perhaps with a letter, and a club of
// 0 is stored as Null. The caller's set is left on the new record, which CreateTeamsForUnassigned
// relies on when it passes that set on to the line-up.
long CTeamBuilder::CreateTeam(CTeamsSet& set, QString& name, long classID, const long clubs[2])
{
    // Renaming a namesake and adding the team are one write, heard of on its commit.
    CDaoTransaction trans(m_pDB);
    // Writes go through a set of the table: the caller's set may read a query.
    CTeamsSet teams(m_pDoc, m_pDB);
    teams.m_strFilter = QStringLiteral("ClassID = %1").arg(classID);
    teams.Open();
    auto taken = [&teams](const QString& candidate) {
        return teams.FindFirst(QStringLiteral("Name = '%1'").arg(CriteriaText(candidate)));
    };
    QString letter;
    if (taken(name)) {
        const QString base = name;
        auto candidate = [&base](QChar l) { return QStringLiteral("%1 %2").arg(base, QString(l)); };
        QChar l = u'A';
        while (l <= u'Z' && taken(candidate(l)))
            l = nextLetter(l);
        // The same letter rule as in MakeUniqueTeamName, and again the search for the plain name
        // puts the set on the namesake before Edit. Here the letter is also kept for the new
        // team's own m_TeamLetter.
        if (l <= u'Z' && taken(base)) {
            teams.Edit();
            if (teams.IsEditing()) {
                teams.SetValue(teams.m_Name, candidate(l));
                teams.SetValue(teams.m_TeamLetter, QString(l));
                teams.Update();
            }
        }
        l = nextLetter(l);
        while (l <= u'Z' && taken(candidate(l)))
            l = nextLetter(l);
        if (l <= u'Z') {
            name = candidate(l);
            letter = QString(l);
        }
    }

    // Asked for inside the transaction, together with the insert that uses it.
    const long id = teams.GetNextKeyID();
    teams.AddNew();
    teams.SetValue(teams.m_ID, id);
    teams.SetValue(teams.m_Name, name);
    if (!letter.isEmpty())
        teams.SetValue(teams.m_TeamLetter, letter);
    teams.SetValue(teams.m_ClassID, classID);
    for (int k = 0; k < 2; ++k) {
        // A reference, not a copy: SetValue and SetNull must be given the set's own member.
        long& club = k == 0 ? teams.m_ClubID : teams.m_ClubID2;
        if (clubs[k] != 0)
            teams.SetValue(club, clubs[k]);
        else
            teams.SetNull(club);
    }
    teams.Update();
    teams.Close();
    m_pDoc->AnnounceChange(hint::Teams);
    trans.Commit();

    // A set opened before the insert need not show the new record, so it is read again before the
    // search.
    if (set.IsOpen())
        set.Requery();
    else
        set.Open();
    set.FindFirst(QStringLiteral("ID = %1").arg(id));
    return id;
}

namespace {
// A team added without a second unit (in the players' pane) is a team of its first unit alone.
long secondUnit(const CTeamBuilder::TeamRow& t)
{
    return t.clubID2 != 0 ? t.clubID2 : t.clubID;
}
}  // namespace

// Works on the given lists alone and writes nothing. Example with 4 players per team and no teams
// yet: a unit of 7 players gets one team under its plain name, and 3 stay free. A unit of 9 gets
// "Nord A" and "Nord B", and 1 stays free. Units without a name are passed over.
QList<CTeamBuilder::PlannedTeam> CTeamBuilder::PlanTeams(int teamKind, int playersPerTeam, const QList<Unit>& units,
                                                         const QList<PlayerRow>& players, const QList<TeamRow>& teams)
{
    QList<PlannedTeam> plan;
    if (playersPerTeam < 1)
        return plan;
    // Clubs are compared by ID, districts and regions by name, because a player's row carries its
    // club's district and region as text.
    auto belongs = [teamKind](const PlayerRow& p, const Unit& g) {
        if (teamKind == TEAM_KIND_CLUBS)
            return p.clubID == g.id;
        return sameText(teamKind == TEAM_KIND_DISTRICTS ? p.district : p.region, g.name);
    };
    for (const Unit& g : units) {
        if (g.name.isEmpty())
            continue;
        // total counts the unit's players whether or not they have a team and decides about the
        // letters; free is what remains for new teams and shrinks below.
        int total = 0;
        for (const PlayerRow& p : players)
            total += belongs(p, g) ? 1 : 0;
        int free = total;

        // The unit's teams hold its ID, whatever the team kind.
        QList<TeamRow> own;
        for (const TeamRow& t : teams)
            if (t.clubID == g.id || t.clubID2 == g.id)
                own.append(t);
        std::stable_sort(own.begin(), own.end(),
                         [](const TeamRow& a, const TeamRow& b) { return zor::CollateNoCase(a.letter, b.letter) < 0; });
        QChar letter = u'A';
        for (const TeamRow& t : own) {
            int inTeam = 0;
            for (const PlayerRow& p : players)
                inTeam += (p.teamID == t.id && belongs(p, g)) ? 1 : 0;
            // With 7 players in the unit and 4 per team, the unit's own team holding 2 takes 4
            // off, which leaves 3 and no new team. A team shared with another unit and holding 2
            // of them takes off just those 2, which leaves 5 and room for one.
            const bool unitsOwn = t.clubID == secondUnit(t);
            // A team of this unit alone keeps room for a whole team: the free players it still
            // needs go to it, not into a further team that would stay empty.
            free -= unitsOwn ? std::max(inTeam, playersPerTeam) : inTeam;
            // Full lettered teams move the first letter to try past their own: after a full team
            // "B" it is C. A team that is not yet full does not move it; the loop below finds its
            // letter in use and passes over it.
            if (unitsOwn && !t.letter.isEmpty() && inTeam >= playersPerTeam)
                letter = std::max(letter, nextLetter(t.letter.at(0).toUpper()));
        }

        for (; free >= playersPerTeam && letter <= u'Z'; letter = nextLetter(letter)) {
            // A unit that cannot fill two teams gets no letter. In that case one team of the unit
            // alone, whatever its letter, is enough to count as existing.
            const bool unlettered = letter == u'A' && total < 2 * playersPerTeam;
            const bool exists = std::any_of(teams.begin(), teams.end(), [&](const TeamRow& t) {
                return t.clubID == g.id && secondUnit(t) == g.id && (unlettered || sameText(t.letter, QString(letter)));
            });
            // An existing team's room was kept above.
            if (exists)
                continue;
            plan.append({g.id, unlettered ? g.name : QStringLiteral("%1 %2").arg(g.name, QString(letter)),
                         unlettered ? QString() : QString(letter)});
            free -= playersPerTeam;
        }
    }
    return plan;
}

// Adds the teams a class still lacks, without players; FillTeamsWithPlayers assigns those. False
// means refused: the competition has started, the system is not accepted or needs no players, or
// the team kind is unknown. True also covers the case that no team was missing.
bool CTeamBuilder::BuildTeams(CCompetitionsSet& competition)
{
    const long classID = idOrZero(competition, competition.m_ClassID);
    if (m_pDoc->GetClassCompetitionStatus(classID, COMP_TYPE_TEAM) != COMP_STATUS_NOT_STARTED) {
        AfxMessageBox(zor::FormatString(IDS_TEAM_COMP_STARTED, competition.m_Name));
        return false;
    }
    // A competition without a stored system plays the first one, as the rest of team building reads it.
    const int system = competition.IsFieldNull(&competition.m_TeamPlaySystem) ? 0 : competition.m_TeamPlaySystem;
    if (!m_pDoc->CheckTeamPlaySystem(system))
        return false;
    int players = countsOf(m_pDoc, system).players;
    // Plans with the smaller team size. If the system counts 4 players, a unit of 7 gets two teams
    // of at least 3 instead of one team of 4.
    if (system == kPlaySystemThreeOrFour)
        --players;
    if (players < 1)
        return false;

    const int kind = m_pDoc->GetTeamKind();
    if (kind != TEAM_KIND_CLUBS && kind != TEAM_KIND_DISTRICTS && kind != TEAM_KIND_REGIONS)
        return false;

    // The plan is read and written under one write lock, so a team another
    // instance adds meanwhile cannot be planned a second time.
    CDaoTransaction trans(m_pDB);

    // The class's players and teams and the units with players in the class, read once.
    QList<PlayerRow> classPlayers;
    {
        // The rows are copied into lists and each set is closed at the end of its block, before
        // the writing starts. A player without a team gets teamID 0.
        CPersonsExSet set(m_pDoc, m_pDB);
        set.m_strFilter = QStringLiteral("ClassID = %1").arg(classID);
        set.Open();
        for (; !set.IsEOF(); set.MoveNext())
            classPlayers.append(
                {set.m_ID, idOrZero(set, set.m_ClubID), set.m_District, set.m_Region, idOrZero(set, set.m_TeamID)});
    }
    QList<TeamRow> classTeams;
    {
        CTeamsSet teams(m_pDoc, m_pDB);
        teams.m_strFilter = QStringLiteral("ClassID = %1").arg(classID);
        teams.m_strSort = QStringLiteral("Name");
        teams.Open();
        for (; !teams.IsEOF(); teams.MoveNext())
            classTeams.append({teams.m_ID, teams.m_Name, teams.m_TeamLetter, idOrZero(teams, teams.m_ClubID),
                               idOrZero(teams, teams.m_ClubID2)});
    }
    QList<Unit> units;
    {
        // The query gives each unit's ID and name first (the stored queries
        // give just these two, the fallback all fields of the unit's table).
        CDaoQueryDef query(m_pDB);
        openUnitsOfClass(query, kind, classID);
        CDaoRecordset set(m_pDB);
        set.Open(&query, dbOpenSnapshot);
        for (; !set.IsEOF(); set.MoveNext()) {
            const COleVariant id = set.GetFieldValue(0);
            const COleVariant name = set.GetFieldValue(1);
            // A unit without ID or name could not be matched with players or named, so it is left
            // out of the plan.
            if (!id.IsNull() && !name.IsNull())
                units.append({id.ToLong(), name.ToString()});
        }
    }

    const QList<PlannedTeam> plan = PlanTeams(kind, players, units, classPlayers, classTeams);
    // Nothing is missing: that is success, and nothing has been written in the transaction.
    if (plan.isEmpty())
        return true;

    CTeamsSet teams(m_pDoc, m_pDB);
    teams.m_strFilter = QStringLiteral("ClassID = %1").arg(classID);
    teams.Open();
    // Asked for once and then counted on here, so that each planned team gets its own key.
    long nextID = teams.GetNextKeyID();
    for (const PlannedTeam& t : plan) {
        teams.AddNew();
        teams.SetValue(teams.m_ID, nextID++);
        teams.SetValue(teams.m_ClassID, classID);
        teams.SetValue(teams.m_ClubID, t.unitID);
        // The same unit in both fields marks a team of one unit alone; PlanTeams recognises it by
        // that at the next run.
        teams.SetValue(teams.m_ClubID2, t.unitID);
        teams.SetValue(teams.m_Name, t.name);
        if (!t.letter.isEmpty())
            teams.SetValue(teams.m_TeamLetter, t.letter);
        teams.Update();
    }
    m_pDoc->AnnounceChange(hint::Teams);
    trans.Commit();
    return true;
}
// Goes through the class's teams in name order, either with a dialog for each team or
// automatically in one transaction. start matters for the dialogs only. The result is the last
// dialog's answer; the automatic way and a class without teams give IDOK.
int CTeamBuilder::FillTeamsWithPlayers(long classID, int system, int start, bool automatic)
{
    CTeamsExSet teams(m_pDoc, m_pDB);
    teams.m_strFilter = QStringLiteral("ClassID = %1").arg(classID);
    teams.m_strSort = QStringLiteral("Name");
    teams.Open();
    const int count = int(teams.GetRecordCount());
    if (count == 0)
        return IDOK;

    if (!automatic) {
        int index = start == FILL_FROM_LAST_TEAM ? count - 1 : 0;
        int result = IDOK;
        // Positions count from 0. OK and "next" go forward and "previous" goes back, so stepping
        // beyond the first or last team ends the loop just as another answer does.
        while (index >= 0 && index < count) {
            teams.Position().SetAbsolutePosition(index);
            result = zor::AskDialog(AssignPlayersRequest{.document = m_pDoc,
                                                         .teamId = teams.m_ID,
                                                         .playSystem = system,
                                                         .position = index,
                                                         .count = count,
                                                         .flag = 1});
            if (result == IDOK || result == ID_ASSIGN_NEXT) {
                ++index;
            } else if (result == ID_ASSIGN_PREVIOUS) {
                --index;
            } else {
                if (result < 0 && result != zor::kDialogUnavailable)  // the port has said so already
                    AfxMessageBox(zor::FormatString(IDS_DIALOG_ERROR, unsigned(result)));
                break;
            }
        }
        return result;
    }

    CDaoTransaction trans(m_pDB);
    const PlaySystemCounts counts = countsOf(m_pDoc, system);
    const int women = counts.women;
    // The selection below takes men from the front of the list and women after them, so for
    // systems with women it depends on sex being the first sort key. Within each group the higher
    // TTR value comes first.
    const QString sort = women > 0 ? QStringLiteral("Sex Desc, TTRValue Desc") : QStringLiteral("TTRValue Desc");
    CPersonsSet writer(m_pDoc, m_pDB);
    writer.m_strFilter = QStringLiteral("ClassID = %1").arg(classID);
    writer.Open();
    // The candidates are read anew for each team, after the previous team's players were written.
    // A player taken by an earlier team is therefore no longer among the free ones of a later
    // team.
    for (teams.MoveFirst(); !teams.IsEOF(); teams.MoveNext()) {
        struct Candidate
        {
            long id;
            short sex;
            long teamID;
        };
        QList<Candidate> candidates;
        {
            CPersonsExSet set(m_pDoc, m_pDB);
            set.m_strFilter = GetTeamPlayersFilter(teams);
            set.m_strSort = sort;
            set.Open(AFX_DAO_USE_DEFAULT_TYPE, kPersonsEx);
            // A player without a stored sex gets -1. Where women are required, such a player ends
            // the run of men and is not picked as a woman either.
            for (; !set.IsEOF(); set.MoveNext())
                candidates.append(
                    {set.m_ID, set.IsFieldNull(&set.m_Sex) ? short(-1) : set.m_Sex, idOrZero(set, set.m_TeamID)});
        }
        const int n = int(candidates.size());
        int size = counts.players;
        // Chooses the smaller size when it gives more teams. With size 4 and 7 candidates, 7 / 4 =
        // 1 but 7 / 3 = 2, so this team takes 3 and leaves 4. With 5 candidates both divisions
        // give 1 and the size stays 4; with 8 nothing is left over and it stays 4 too.
        if (system == kPlaySystemThreeOrFour && size > 1 && n % size != 0 && n / size != n / (size - 1))
            size = counts.players - 1;

        QList<long> chosen;
        int i = 0;
        // Keeps places for the women: with 4 players, 1 of them a woman, at most 3 men are taken
        // here. The next loop goes on from the same index and skips further men until it has found
        // her.
        for (; i < n && i < size - women; ++i) {
            if (women > 0 && candidates[i].sex != SEX_MALE)
                break;
            chosen.append(candidates[i].id);
        }
        for (int w = 0; women > 0 && i < n && w < women; ++i) {
            if (candidates[i].sex == SEX_FEMALE) {
                chosen.append(candidates[i].id);
                ++w;
            }
        }
        // Writes only chosen players who are not in this team yet. Nobody is taken out of the team
        // here.
        for (const Candidate& c : candidates) {
            if (!chosen.contains(c.id) || c.teamID == teams.m_ID)
                continue;
            if (!writer.FindFirst(QStringLiteral("ID = %1").arg(c.id)))
                continue;
            writer.Edit();
            if (!writer.IsEditing())
                continue;
            writer.SetValue(writer.m_TeamID, teams.m_ID);
            writer.Update();
        }

        // Opened after the assignments so that it contains the new players, and in the order the
        // line-up is to have.
        CPersonsSet lineUp(m_pDoc, m_pDB);
        lineUp.m_strFilter = QStringLiteral("TeamID = %1").arg(teams.m_ID);
        lineUp.m_strSort = sort;
        lineUp.Open(AFX_DAO_USE_DEFAULT_TYPE, kPersons);
        BuildTeamSelection(lineUp, teams, system);
    }
    m_pDoc->AnnounceChange(hint::Teams | hint::Participants);
    trans.Commit();
    return IDOK;
}

// Forms teams from the class's players without a team as long as there are enough for a whole one:
// with 10 players and 4 per team, two teams are made and 2 players remain. Automatically the
// strongest are taken first, whatever their club; otherwise a dialog makes each team.
int CTeamBuilder::CreateTeamsForUnassigned(long classID, int system, bool automatic)
{
    const int players = countsOf(m_pDoc, system).players;
    if (players < 1)
        return IDOK;
    CPersonsExSet unassigned(m_pDoc, m_pDB);
    unassigned.m_strFilter = QStringLiteral("ClassID = %1 And TeamID Is Null").arg(classID);
    unassigned.m_strSort = QStringLiteral("TTRValue Desc");
    unassigned.Open(AFX_DAO_USE_DEFAULT_TYPE, kPersonsEx);
    // The automatic way is one operation; the dialog writes each team itself.
    std::optional<CDaoTransaction> trans;
    if (automatic)
        trans.emplace(m_pDB);
    int result = IDOK;
    while (unassigned.GetRecordCount() >= players) {
        if (automatic) {
            QList<long> ids;
            long clubs[2] = {0, 0};
            QString name;
            for (int i = 0; !unassigned.IsEOF() && i < players; ++i, unassigned.MoveNext()) {
                ids.append(unassigned.m_ID);
                // The two strongest players give the team its clubs and its name, such as "Nord /
                // West". CreateTeam may still add a letter to it.
                if (i < 2) {
                    clubs[i] = idOrZero(unassigned, unassigned.m_ClubID);
                    const QString club = UnitName(TEAM_KIND_CLUBS, clubs[i]);
                    name = i == 0 ? club : name + QStringLiteral(" / ") + club;
                }
            }
            // With one player per team there is no second club to read, so the first one fills
            // both places.
            if (ids.size() < 2)
                clubs[1] = clubs[0];
            CTeamsExSet teams(m_pDoc, m_pDB);
            teams.m_strFilter = QStringLiteral("ClassID = %1").arg(classID);
            teams.Open();
            const long teamID = CreateTeam(teams, name, classID, clubs);
            CPersonsSet writer(m_pDoc, m_pDB);
            // Of the chosen players, one who has a team by now is not found in this set and is
            // skipped.
            writer.m_strFilter = QStringLiteral("ClassID = %1 And TeamID Is Null").arg(classID);
            writer.Open();
            for (long id : ids) {
                if (!writer.FindFirst(QStringLiteral("ID = %1").arg(id)))
                    continue;
                writer.Edit();
                if (!writer.IsEditing())
                    continue;
                writer.SetValue(writer.m_TeamID, teamID);
                writer.Update();
            }
            CPersonsSet lineUp(m_pDoc, m_pDB);
            lineUp.m_strFilter = QStringLiteral("TeamID = %1").arg(teamID);
            lineUp.m_strSort = QStringLiteral("TTRValue Desc");
            lineUp.Open(AFX_DAO_USE_DEFAULT_TYPE, kPersons);
            // teams is on the new record here, because CreateTeam has moved it there.
            BuildTeamSelection(lineUp, teams, system);
            result = IDOK;
        } else {
            result = zor::AskDialog(AssignPlayersRequest{.document = m_pDoc, .classId = classID, .playSystem = system});
            // OK and "next" both ask for another team; other answers end the loop and are
            // returned.
            if (result != IDOK && result != ID_ASSIGN_NEXT) {
                if (result < 0 && result != zor::kDialogUnavailable)  // the port has said so already
                    AfxMessageBox(zor::FormatString(IDS_DIALOG_ERROR, unsigned(result)));
                break;
            }
        }
        // Removes the players just assigned from the set and returns to its start. The loop ends
        // through the falling count, and the next team begins with the strongest player left.
        unassigned.Requery();
    }
    if (trans) {
        m_pDoc->AnnounceChange(hint::Teams | hint::Participants);
        trans->Commit();
    }
    return result;
}

void CTeamBuilder::BuildTeamSelection(CPersonsSet& players, CTeamsSet& team, int system)
{
    // The team's line-up flag and its line-up record change together.
    CDaoTransaction trans(m_pDB);
    writeTeamSelection(players, team, system);
    // Reached even when writeTeamSelection has returned early without changing the line-up.
    m_pDoc->AnnounceChange(hint::Teams | hint::Participants);
    trans.Commit();
}

// Writes the team's line-up from players in the order given, so the caller's sort decides the
// positions. With too few players nothing is changed. A line-up whose singles still fit the
// players is kept, doubles included.
void CTeamBuilder::writeTeamSelection(CPersonsSet& players, CTeamsSet& team, int system)
{
    PlaySystemCounts counts = countsOf(m_pDoc, system);
    const int singles = std::min(counts.players, kMaxSingles);
    const int women = std::clamp(counts.women, 0, singles);
    int doubles = counts.doubles, womensDoubles = counts.womensDoubles, mixed = counts.mixed;
    CRegistry reg;
    // A setting of the views can switch team doubles off; the pair columns are then emptied
    // whenever the line-up is rewritten.
    if (reg.GetProfileInt(QStringLiteral("ViewMatches"), QStringLiteral("NoTeamDouble"), 0) != 0)
        doubles = womensDoubles = mixed = 0;
    const int men = singles - women;
    // The three-or-four system is content with one player fewer, so its last single may stay
    // empty.
    const int needed = system == kPlaySystemThreeOrFour ? singles - 1 : singles;

    struct Player
    {
        long id;
        bool female;
        bool announced;
    };
    QList<Player> list;
    if (players.IsOpen()) {
        // MoveFirst raises an exception on an empty set.
        if (players.GetRecordCount() > 0)
            players.MoveFirst();
        for (; !players.IsEOF(); players.MoveNext())
            list.append({players.m_ID, !players.IsFieldNull(&players.m_Sex) && players.m_Sex == SEX_FEMALE,
                         players.m_Announced != 0});
    }
    if (list.size() < needed)
        return;

    CTeamsSet writer(m_pDoc, m_pDB);
    writer.m_strFilter = QStringLiteral("ID = %1").arg(team.m_ID);
    writer.Open();
    if (writer.IsEOF())
        return;
    // The team counts as announced only if all its players are; one who is not clears the flag.
    const bool announced = std::all_of(list.begin(), list.end(), [](const Player& p) { return p.announced; });
    long selectionID = idOrZero(writer, writer.m_TeamSelectionID);

    CTeamSelectionsSet selection(m_pDoc, m_pDB);
    // The first line-up of this team: the record and the team refer to each other, by
    // m_TeamSelectionID here and by m_TeamID there.
    if (selectionID == 0) {
        selection.Open();
        selectionID = selection.GetNextKeyID();
        writer.Edit();
        if (writer.IsEditing()) {
            writer.SetValue(writer.m_TeamSelectionID, selectionID);
            writer.SetValue(writer.m_Announced, announced ? 1 : 0);
            writer.Update();
        }
        selection.AddNew();
        selection.SetValue(selection.m_ID, selectionID);
        selection.SetValue(selection.m_TeamID, team.m_ID);
        selection.Update();
        // After adding a record the set does not stand on it. It is read again and searched so
        // that the Edit below changes the new line-up.
        selection.Requery();
        if (!selection.FindFirst(QStringLiteral("ID = %1").arg(selectionID)))
            return;
    } else {
        if (bool(writer.m_Announced) != announced) {
            writer.Edit();
            if (writer.IsEditing()) {
                writer.SetValue(writer.m_Announced, announced ? 1 : 0);
                writer.Update();
            }
        }
        selection.m_strFilter = QStringLiteral("ID = %1").arg(selectionID);
        selection.Open();
        if (selection.IsEOF())
            return;  // the line-up record has gone: nothing is written
    }
    LineUpFields fields(selection);

    // The expected players: the first men's positions in order, then the next women.
    QList<long> expected;
    int next = 0;
    for (; next < men; ++next)
        expected.append(next < list.size() ? list[next].id : 0);
    for (int w = 0; next < list.size() && w < women; ++next) {
        if (list[next].female) {
            expected.append(list[next].id);
            ++w;
        }
    }
    bool unchanged = true;
    for (int s = 0; s < needed && unchanged; ++s) {
        // Compares members, not positions: if 10, 11, 12 and 13 are expected, a stored order of
        // 12, 10, 11, 13 counts as unchanged. An empty single or a player not expected leads to a
        // new line-up.
        const long id = selection.IsFieldNull(fields.singles[s]) ? 0 : *fields.singles[s];
        unchanged = id != 0 && expected.contains(id);
    }
    if (unchanged)
        return;  // a manual order of the singles survives

    selection.Edit();
    if (!selection.IsEditing())
        return;
    long single[kMaxSingles] = {0, 0, 0, 0, 0, 0};
    int filled = 0;
    int position = 0;
    // The first positions go to the head of the list, which has the men in front when the system
    // needs women. With 3 players for 4 singles, the fourth position stays 0 and is stored as
    // Null.
    for (; position < men; ++position)
        single[position] = position < list.size() ? list[position].id : 0;
    for (int from = men; position < singles && from < list.size(); ++from)
        if (list[from].female)
            single[position++] = list[from].id;
    for (long id : single)
        filled += id != 0 ? 1 : 0;
    for (int s = 0; s < kMaxSingles; ++s) {
        if (single[s] != 0)
            selection.SetValue(*fields.singles[s], single[s]);
        else
            selection.SetNull(*fields.singles[s]);
    }

    // An incomplete team plays one double fewer. The women's doubles keep their number as far as
    // possible, because the men's are computed as the remainder.
    if (filled < singles && doubles > 0)
        --doubles;
    const int mensDoubles = std::max(0, doubles - womensDoubles);
    long pair[kMaxDoubles][2] = {};
    // A pair is stored whole or not at all, and an index beyond the five columns is ignored.
    auto setPair = [&pair](int index, long a, long b) {
        if (index < 0 || index >= kMaxDoubles)
            return;
        pair[index][0] = a != 0 && b != 0 ? a : 0;
        pair[index][1] = a != 0 && b != 0 ? b : 0;
    };
    auto singleAt = [&single](int position1) {
        return position1 >= 1 && position1 <= kMaxSingles ? single[position1 - 1] : 0;
    };
    // Example with 2 men, 2 women, 2 doubles of which 1 is for women, and 2 mixed: the men's
    // double is singles 1 and 2, the women's 3 and 4. The mixed doubles follow in the next columns
    // as 1 with 3 and 2 with 4, so the best man plays with the best woman.
    for (int k = 1; k <= mensDoubles; ++k)
        setPair(k - 1, singleAt(2 * k - 1), singleAt(2 * k));
    for (int j = 0; j < doubles - mensDoubles; ++j)
        setPair(mensDoubles + j, singleAt(men + 1 + 2 * j), singleAt(men + 2 + 2 * j));
    for (int k = 1; k <= mixed; ++k)
        setPair(doubles + k - 1, singleAt(k), singleAt(men + k));
    // Goes through all the pair columns, so that pairs of an earlier line-up do not remain in
    // unused ones.
    for (int d = 0; d < kMaxDoubles; ++d) {
        for (int k = 0; k < 2; ++k) {
            if (pair[d][k] != 0)
                selection.SetValue(*fields.doubles[d][k], pair[d][k]);
            else
                selection.SetNull(*fields.doubles[d][k]);
        }
    }
    selection.Update();
}

// Expects the document to have the new kind already; previous is the one before. Units, letters
// and names of the teams are derived anew from their best players, and the names of their entries
// follow, all in one transaction.
void CTeamBuilder::ChangeTeamKind(int previous)
{
    const int kind = m_pDoc->GetTeamKind();
    if (kind == previous)
        return;

    CDaoTransaction trans(m_pDB);
    QList<long> classes;
    {
        CCompetitionsSet competitions(m_pDoc, m_pDB);
        competitions.Open();
        for (; !competitions.IsEOF(); competitions.MoveNext()) {
            const long classID = idOrZero(competitions, competitions.m_ClassID);
            // Several competitions may belong to one class, whose teams are to be handled once.
            if (!classes.contains(classID))
                classes.append(classID);
        }
    }

    CClubsSet clubs(m_pDoc, m_pDB);
    clubs.Open();
    CDistrictsSet districts(m_pDoc, m_pDB);
    districts.Open();
    CRegionsSet regions(m_pDoc, m_pDB);
    regions.Open();
    // The unit of a player's club under the new kind.
    auto unitOfClub = [&](long clubID) -> long {
        if (clubID == 0)
            return 0;
        if (kind == TEAM_KIND_CLUBS)
            return clubID;
        if (!clubs.FindFirst(QStringLiteral("ID = %1").arg(clubID)))
            return 0;
        if (kind == TEAM_KIND_DISTRICTS)
            return districts.GetID(clubs.GetDistrict());
        return regions.GetID(clubs.GetRegion());
    };

    IEntryServices& services = m_pDoc->Services().Entries();
    for (long classID : classes) {
        CTeamsSet teams(m_pDoc, m_pDB);
        teams.m_strFilter = QStringLiteral("ClassID = %1").arg(classID);
        teams.m_strSort = QStringLiteral("Name");
        teams.Open();

        // 1. The units of each team's two best players; a team without players stays as it is.
        QList<TeamRow> changed;
        // The teams are read to the end before one is changed, because step 3 moves the same set
        // with its searches and rewrites the names it is sorted by.
        for (; !teams.IsEOF(); teams.MoveNext()) {
            CPersonsSet best(m_pDoc, m_pDB);
            best.m_strFilter = QStringLiteral("TeamID = %1").arg(teams.m_ID);
            best.m_strSort = QStringLiteral("TTRValue Desc");
            best.Open(AFX_DAO_USE_DEFAULT_TYPE, kPersons);
            if (best.IsEOF())
                continue;
            // The old letter is dropped on purpose of the new grouping: step 2 treats an empty
            // letter as "not yet grouped".
            TeamRow row{teams.m_ID, teams.m_Name, QString(), 0, 0};
            row.clubID = unitOfClub(idOrZero(best, best.m_ClubID));
            best.MoveNext();
            // A team with one player has the same unit twice, which gives it a name without " / "
            // below.
            row.clubID2 = best.IsEOF() ? row.clubID : unitOfClub(idOrZero(best, best.m_ClubID));
            changed.append(row);
        }

        // 2. Teams of one unit pair are told apart by letters, in name order.
        for (TeamRow& team : changed) {
            if (!team.letter.isEmpty())
                continue;
            QList<TeamRow*> same;
            // The order of the two units matters: (4, 6) and (6, 4) are different pairs, and their
            // names differ as well.
            for (TeamRow& other : changed)
                if (&other != &team && other.clubID == team.clubID && other.clubID2 == team.clubID2)
                    same.append(&other);
            if (same.isEmpty())
                continue;
            std::stable_sort(same.begin(), same.end(), [](const TeamRow* a, const TeamRow* b) {
                return zor::CollateNoCase(a->name, b->name) < 0;
            });
            // Three teams with the same pair become A, B and C. The others are lettered in the
            // same pass, so the outer loop skips them when it reaches them. A team that is alone
            // with its pair has no letter.
            team.letter = QStringLiteral("A");
            QChar letter = u'B';
            for (TeamRow* other : same) {
                other->letter = letter <= u'Z' ? QString(letter) : QString();
                letter = nextLetter(letter);
            }
        }

        // 3. Names from the units, and the names of the teams' entries.
        for (const TeamRow& team : changed) {
            if (!teams.FindFirst(QStringLiteral("ID = %1").arg(team.id)))
                continue;
            // Gives "Nord" for one unit, "Nord / West" for two, and "Nord / West B" when a letter
            // is needed.
            QString name = UnitName(kind, team.clubID);
            if (team.clubID2 != team.clubID)
                name += QStringLiteral(" / ") + UnitName(kind, team.clubID2);
            if (!team.letter.isEmpty())
                name += u' ' + team.letter;
            teams.Edit();
            if (!teams.IsEditing())
                continue;
            if (team.clubID != 0)
                teams.SetValue(teams.m_ClubID, team.clubID);
            else
                teams.SetNull(teams.m_ClubID);
            if (team.clubID2 != 0)
                teams.SetValue(teams.m_ClubID2, team.clubID2);
            else
                teams.SetNull(teams.m_ClubID2);
            teams.SetValue(teams.m_Name, name);
            if (team.letter.isEmpty())
                teams.SetNull(teams.m_TeamLetter);
            else
                teams.SetValue(teams.m_TeamLetter, team.letter);
            teams.Update();

            CCompTeamsSet entries(m_pDoc, m_pDB);
            entries.m_strFilter = QStringLiteral("PartID1 = %1").arg(team.id);
            entries.Open();
            if (entries.IsEOF())
                continue;
            entries.Edit();
            if (!entries.IsEditing())
                continue;
            // Comes after the team's Update, while teams is still on the renamed record, so the
            // entry's name is made from the new values.
            entries.SetValue(entries.m_Name, services.GetTeamName(m_pDoc, teams));
            entries.Update();
        }
    }
    m_pDoc->AnnounceChange(hint::Teams | hint::CompParticipants);
    trans.Commit();
}
