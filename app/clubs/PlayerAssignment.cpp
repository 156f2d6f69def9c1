/*
 * Offers the players a team can be made of, ticks a proposal and stores the ticked ones. Load
 * delivers the rows in the order Propose depends on, SizeOf gives both Propose and Store the
 * numbers of the play system, and Store writes the result. Store works in one transaction: it
 * finds or creates the team, sets or clears the TeamID of the persons, and then derives units,
 * name, selection and TTR value from the players read back from the database, not from the rows.
 */
#include "clubs/PlayerAssignment.h"

#include "clubs/TeamUnits.h"

#include "competitions/CompEntries.h"
#include "competitions/EntryValues.h"
#include "dao/DaoTransaction.h"
#include "dao/WriteRefusal.h"
#include "foundation/vocab/UpdateHints.h"
#include "document/ZorDoc.h"
#include "foundation/sets/ClubsSet.h"
#include "foundation/sets/PersonsSet.h"
#include "foundation/sets/TeamsSet.h"
#include "foundation/vocab/Kinds.h"
#include "matchadmin/MatchesAdmin.h"
#include "document/TeamBuilder.h"

#include <QCollator>
#include <QHash>

#include <algorithm>

using zor::clubs::AssignRow;
using zor::clubs::AssignSize;
using zor::entries::IdOf;
using zor::entries::IsRealID;

// When the play system yields no numbers, the AssignSize goes back as constructed.
AssignSize CPlayerAssignment::SizeOf(int playSystem)
{
    AssignSize size;
    int games = 0, players = 0, doubles = 0, mixed = 0, women = 0;
    if (!CMatchesAdmin(m_pDoc).TeamGames().GetNumOfGamesAndPlayers(playSystem, games, players, doubles, mixed, &women))
        return size;
    size.singles = players;
    // Teams of three or four are valued with the smaller number: for 4 players singles is 4 and
    // proposed is 3. Store passes proposed on to the TTR calculation.
    size.proposed = playSystem == PLAY_SYSTEM_THREE_OR_FOUR ? players - 1 : players;
    size.women = women;
    return size;
}

// Best TTR value first, and with bySex the men before the women. The sort is stable, so players
// with equal values stay in the name order Load reads them in.
void CPlayerAssignment::SortRows(QList<AssignRow>& rows, bool bySex)
{
    std::stable_sort(rows.begin(), rows.end(), [bySex](const AssignRow& a, const AssignRow& b) {
        if (bySex && a.sex != b.sex)
            return a.sex == SEX_MALE;  // "männlich" before "weiblich"
        return a.ttr > b.ttr;
    });
}

void CPlayerAssignment::SortByColumn(QList<AssignRow>& rows, zor::clubs::AssignColumn column, bool ascending)
{
    using zor::clubs::AssignColumn;
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    auto text = [&collator](const QString& a, const QString& b) { return collator.compare(a, b); };
    auto number = [](int a, int b) { return a < b ? -1 : a > b ? 1 : 0; };
    // The sex column compares its texts: unknown (empty), "männlich", "weiblich".
    auto sexRank = [](int sex) { return sex == SEX_MALE ? 1 : sex == SEX_FEMALE ? 2 : 0; };
    // Negative, zero or positive like a collator. Each further column is compared only when the
    // ones before it are equal.
    auto compare = [&](const AssignRow& a, const AssignRow& b) {
        int r = 0;
        switch (column) {
        case AssignColumn::Name:
            if ((r = text(a.name, b.name)) == 0 && (r = text(a.preName, b.preName)) == 0)
                r = text(a.club, b.club);
            break;
        case AssignColumn::PreName:
            if ((r = text(a.preName, b.preName)) == 0 && (r = text(a.name, b.name)) == 0)
                r = text(a.club, b.club);
            break;
        case AssignColumn::Club:
            if ((r = text(a.club, b.club)) == 0 && (r = text(a.name, b.name)) == 0)
                r = text(a.preName, b.preName);
            break;
        case AssignColumn::Unit:
            if ((r = text(a.unitText, b.unitText)) == 0 && (r = text(a.club, b.club)) == 0)
                r = text(a.name, b.name);
            break;
        case AssignColumn::BirthYear:
            if ((r = number(a.birthYear, b.birthYear)) == 0)
                r = text(a.name, b.name);
            break;
        case AssignColumn::Sex:
            if ((r = number(sexRank(a.sex), sexRank(b.sex))) == 0)
                r = number(b.ttr, a.ttr);
            break;
        // The operands are swapped, so "ascending" puts the best first: 1600 before 1400. The
        // tie-break of the sex column does the same.
        case AssignColumn::TTR: r = number(b.ttr, a.ttr); break;
        }
        return r;
    };
    // Descending tests the opposite sign instead of reversing the list, so equal rows keep their
    // order in both directions.
    std::stable_sort(rows.begin(), rows.end(), [&](const AssignRow& a, const AssignRow& b) {
        return ascending ? compare(a, b) < 0 : compare(a, b) > 0;
    });
}

// For an existing team the class comes from its record and the classID passed in is ignored. The
// list is empty when the team is gone or there is no real class.
QList<AssignRow> CPlayerAssignment::Load(long teamID, long classID, bool otherUnits, int women)
{
    QList<AssignRow> rows;
    CDaoDatabase* db = m_pDoc->GetDatabase();
    long unit1 = 0, unit2 = 0;
    if (teamID > 0) {
        CTeamsSet team(m_pDoc, db);
        team.m_strFilter = QStringLiteral("ID = %1").arg(teamID);
        team.Open();
        if (team.IsEOF())
            return rows;
        classID = IdOf(team, team.m_ClassID);
        unit1 = IdOf(team, team.m_ClubID);
        // Without a second unit the first stands for both, as Store writes it.
        unit2 = IsRealID(IdOf(team, team.m_ClubID2)) ? IdOf(team, team.m_ClubID2) : unit1;
    }
    if (!IsRealID(classID))
        return rows;
    CTeamUnits units(m_pDoc);
    // The club names are read once up front, which saves a query per person.
    QHash<long, QString> clubs;
    {
        CClubsSet set(m_pDoc, db);
        set.Open();
        for (; !set.IsEOF(); set.MoveNext())
            clubs.insert(set.m_ID, set.m_Name);
    }
    CPersonsSet persons(m_pDoc, db);
    // The team's own players and the free ones of the class; players of other teams do not appear.
    // For a new team only free players are offered.
    persons.m_strFilter = teamID > 0 ? QStringLiteral("ClassID = %1 And (TeamID = %2 Or TeamID Is Null)")
                                           .arg(QString::number(classID), QString::number(teamID))
                                     : QStringLiteral("ClassID = %1 And TeamID Is Null").arg(classID);
    persons.m_strSort = QStringLiteral("Name, PreName");
    persons.Open();
    for (; !persons.IsEOF(); persons.MoveNext()) {
        const long club = IdOf(persons, persons.m_ClubID);
        // Own players stay in the list whatever their club, and they start out ticked. With a new
        // team nobody is own.
        const bool own = IdOf(persons, persons.m_TeamID) == teamID && teamID > 0;
        // A free player belongs to the team's clubs, districts or regions unless others are allowed.
        if (teamID > 0 && !own && !otherUnits && !units.ClubInUnits(club, unit1, unit2))
            continue;
        AssignRow row;
        row.id = persons.m_ID;
        row.name = persons.m_Name;
        row.preName = persons.m_PreName;
        row.club = clubs.value(club);
        if (!persons.IsFieldNull(&persons.m_BirthDate))
            row.birthYear = persons.m_BirthDate.GetYear();
        if (!persons.IsFieldNull(&persons.m_Sex))
            row.sex = persons.m_Sex;
        if (!persons.IsFieldNull(&persons.m_TTRValue))
            row.ttr = persons.m_TTRValue;
        row.unitID = units.UnitOfClub(club);
        row.unitText = units.NameOf(row.unitID);
        row.checked = own;
        rows << row;
    }
    SortRows(rows, women > 0);
    return rows;
}

// The number of players to tick without regard to sex; the required women come off it because
// Propose ticks them separately. The result lies between 0 and the number of candidates.
int CPlayerAssignment::ProposalCount(int playSystem, const AssignSize& size, int candidates)
{
    int n = size.singles;
    // Teams of three are proposed when the candidates do not divide evenly and threes give more
    // teams. With n = 4, 7 candidates make one team of four but two of three, so n becomes 3; with
    // 8 or 5 it stays 4. The test n > 1 also keeps the division by n - 1 from dividing by zero.
    if (playSystem == PLAY_SYSTEM_THREE_OR_FOUR && n > 1 && candidates % n != 0 &&
        candidates / n != candidates / (n - 1))
        n = n - 1;  // teams of three
    n -= std::max(0, size.women);
    return std::clamp(n, 0, int(candidates));
}

// Needs the rows as SortRows leaves them, men first when women are required. With 4 singles and 1
// woman, n is 3: the three best men and the best woman are ticked.
void CPlayerAssignment::Propose(QList<AssignRow>& rows, int playSystem, const AssignSize& size)
{
    const int n = ProposalCount(playSystem, size, int(rows.size()));
    const int women = std::max(0, size.women);
    int i = 0;
    for (; i < rows.size() && i < n; ++i) {
        // The first woman ends the men's part. If there are too few men, their places stay open
        // and are not filled with more women.
        if (women > 0 && rows[i].sex == SEX_FEMALE)
            break;
        rows[i].checked = true;
    }
    int taken = 0;
    // Goes on from where the first loop stopped and sets every remaining row, so earlier ticks are
    // removed there.
    for (; i < rows.size(); ++i) {
        const bool woman = women > 0 && rows[i].sex == SEX_FEMALE && taken < women;
        rows[i].checked = woman;
        taken += woman ? 1 : 0;
    }
}

// Joins the first two different units of the ticked rows, in row order, as "A / B"; a third unit
// is left out and players without a unit do not count.
QString CPlayerAssignment::NewTeamName(const QList<AssignRow>& rows)
{
    QString first, second;
    for (const AssignRow& r : rows) {
        if (!r.checked || r.unitText.isEmpty())
            continue;
        if (first.isEmpty())
            first = r.unitText;
        else if (second.isEmpty() && r.unitText != first)
            second = r.unitText;
    }
    return second.isEmpty() ? first : QStringList{first, second}.join(QStringLiteral(" / "));
}

bool CPlayerAssignment::EnoughFreePlayers(long classID, int playSystem)
{
    CPersonsSet free(m_pDoc, m_pDoc->GetDatabase());
    free.m_strFilter = QStringLiteral("ClassID = %1 And TeamID Is Null").arg(classID);
    free.Open();
    int count = 0;
    for (; !free.IsEOF(); free.MoveNext())
        ++count;
    // Compared with singles, not proposed: a system for three or four that reports 4 players asks
    // for four free ones.
    return count >= SizeOf(playSystem).singles;
}

// Returns the team's id, or 0 when nothing could be stored; each return of 0 happens before
// Commit. A teamID of 0 or less asks for a new team in classID, while an existing team brings its
// own class.
long CPlayerAssignment::Store(long teamID, long classID, int playSystem, const QList<AssignRow>& rows)
{
    CDaoDatabase* db = m_pDoc->GetDatabase();
    CTeamUnits units(m_pDoc);
    const int kind = units.Kind();
    if (kind != TEAM_KIND_CLUBS && kind != TEAM_KIND_DISTRICTS && kind != TEAM_KIND_REGIONS)
        return 0;
    const AssignSize size = SizeOf(playSystem);

    CDaoTransaction trans(db);
    CTeamsSet team(m_pDoc, db);
    bool namedAfterPlayers = false;
    if (teamID <= 0) {
        // Ticked players another computer deleted since the dialog showed them neither join nor name the team.
        CPersonsSet held(m_pDoc, db);
        held.Open();
        bool ticked = false;
        bool anyHeld = false;
        // The first two different units among the ticked players, in row order.
        long ids[2] = {0, 0};
        for (const AssignRow& r : rows) {
            if (!r.checked)
                continue;
            ticked = true;
            if (!held.FindFirst(QStringLiteral("ID = %1").arg(r.id)))
                continue;
            anyHeld = true;
            if (!r.unitID)
                continue;
            if (!ids[0])
                ids[0] = r.unitID;
            else if (!ids[1] && r.unitID != ids[0])
                ids[1] = r.unitID;
        }
        // Ticks whose persons are all gone are refused with an error, whereas no ticks at all, or
        // only players without a unit, end in a plain 0 below.
        if (ticked && !anyHeld)
            zor::dao::ThrowWriteRefusal({zor::dao::errRelatedRecordMissing, QStringLiteral("Persons"),
                                         QStringLiteral("ID"), QStringLiteral("Persons")});
        if (!ids[0])
            return 0;
        if (!ids[1])
            ids[1] = ids[0];
        // This name serves to create the team; once the players are stored, name and units are
        // worked out again further down.
        QString name = units.NameOf(ids[0]);
        if (ids[1] != ids[0])
            name = QStringList{name, units.NameOf(ids[1])}.join(QStringLiteral(" / "));
        teamID = CTeamBuilder(m_pDoc).CreateTeam(team, name, classID, ids);
    } else {
        team.m_strFilter = QStringLiteral("ID = %1").arg(teamID);
        team.Open();
        if (team.IsEOF())
            return 0;
        classID = IdOf(team, team.m_ClassID);
        // A team whose name does not hold its unit's name was named after its players.
        const QString unit = units.NameOf(IdOf(team, team.m_ClubID));
        // Must be found out before the units are rewritten below. For a unit "Nord", a team "Nord
        // II" counts as named after its unit and "A / B" as named after its players. An empty unit
        // name proves nothing, so it leaves the flag false.
        namedAfterPlayers = !unit.isEmpty() && !team.m_Name.contains(unit);
    }
    if (teamID <= 0)
        return 0;

    CPersonsSet writer(m_pDoc, db);
    writer.m_strFilter = QStringLiteral("ClassID = %1").arg(classID);
    writer.Open();
    for (const AssignRow& r : rows) {
        // Persons deleted or moved to another class since the rows were loaded are not found and
        // are passed over.
        if (!writer.FindFirst(QStringLiteral("ID = %1").arg(r.id)))
            continue;
        const long now = IdOf(writer, writer.m_TeamID);
        // Nothing to do for a ticked player already in this team or an unticked one without a
        // team. A ticked player who meanwhile has another team is not skipped and moves to this
        // one.
        if (r.checked == (now == teamID) && (r.checked || !IsRealID(now)))
            continue;
        if (!r.checked && now != teamID)
            continue;  // another team's player meanwhile: not ours to clear
        writer.Edit();
        if (r.checked)
            writer.SetValue(writer.m_TeamID, teamID);
        else
            writer.SetNull(writer.m_TeamID);
        writer.Update();
    }

    // Units and name from the team's players, the women first when they are required, best first.
    CPersonsSet players(m_pDoc, db);
    players.m_strFilter = QStringLiteral("TeamID = %1").arg(teamID);
    players.m_strSort = size.women > 0 ? QStringLiteral("Sex Desc, TTRValue Desc") : QStringLiteral("TTRValue Desc");
    players.Open();
    long ids[2] = {0, 0};
    long best[2] = {0, 0};
    int count = 0;
    for (; !players.IsEOF(); players.MoveNext(), ++count) {
        // The first two players in sort order supply the name of a team named after its players.
        if (count < 2)
            best[count] = players.m_ID;
        const long unit = units.UnitOfClub(IdOf(players, players.m_ClubID));
        if (!unit)
            continue;
        if (!ids[0])
            ids[0] = unit;
        else if (!ids[1] && unit != ids[0])
            ids[1] = unit;
    }
    CTeamsSet writerTeam(m_pDoc, db);
    writerTeam.m_strFilter = QStringLiteral("ID = %1").arg(teamID);
    writerTeam.Open();
    if (writerTeam.IsEOF())
        return 0;
    // If no player has a unit, the team keeps its units and name; selection and TTR value are
    // still renewed.
    if (ids[0]) {
        if (!ids[1])
            ids[1] = ids[0];
        QString name;
        if (namedAfterPlayers) {
            name = CCompEntries(m_pDoc).GetPlayerName(best[0], best[1], 0);
        } else {
            name = units.NameOf(ids[0]);
            if (ids[1] != ids[0])
                name = QStringList{name, units.NameOf(ids[1])}.join(QStringLiteral(" / "));
            if (!name.isEmpty()) {
                // The team's own name is set aside first: a namesake may take the letter this team holds now.
                writerTeam.Edit();
                // The placeholder holds the team's id, so no two teams share one.
                writerTeam.SetValue(writerTeam.m_Name, QString(QChar(1)) + QString::number(teamID));
                writerTeam.Update();
                CTeamBuilder(m_pDoc).MakeUniqueTeamName(name, classID, teamID);
            }
        }
        writerTeam.Edit();
        writerTeam.SetValue(writerTeam.m_ClubID, ids[0]);
        writerTeam.SetValue(writerTeam.m_ClubID2, ids[1]);
        // An empty name is not written, so the stored one remains.
        if (!name.isEmpty())
            writerTeam.SetValue(writerTeam.m_Name, name);
        writerTeam.Update();
    }
    // The loop above left the set at its end; the requery puts it back at the first player for
    // BuildTeamSelection.
    if (players.GetRecordCount() > 0)
        players.Requery();
    CTeamBuilder(m_pDoc).BuildTeamSelection(players, writerTeam, playSystem);
    const int sum = m_pDoc->CalcTeamTTRValue(teamID, size.proposed, size.women);
    // The team is read again, so that the edit starts from its current record after the selection
    // and the calculation.
    writerTeam.Requery();
    if (!writerTeam.IsEOF()) {
        writerTeam.Edit();
        // A sum of 0 or less is stored as null, that is as no TTR value.
        if (sum > 0)
            writerTeam.SetValue(writerTeam.m_TTRValue, short(sum));
        else
            writerTeam.SetNull(writerTeam.m_TTRValue);
        writerTeam.Update();
    }
    m_pDoc->AnnounceChange(hint::Teams | hint::Participants);
    trans.Commit();
    return teamID;
}

// True only when the team existed and was deleted. A team that still has players stays as it is,
// and the test runs in the same transaction as the deletion.
bool CPlayerAssignment::DeleteEmptyTeam(long teamID)
{
    CDaoDatabase* db = m_pDoc->GetDatabase();
    CDaoTransaction trans(db);
    CPersonsSet players(m_pDoc, db);
    players.m_strFilter = QStringLiteral("TeamID = %1").arg(teamID);
    players.Open();
    if (!players.IsEOF())
        return false;
    CTeamsSet team(m_pDoc, db);
    team.m_strFilter = QStringLiteral("ID = %1").arg(teamID);
    team.Open();
    if (team.IsEOF())
        return false;
    team.Delete();
    m_pDoc->AnnounceChange(hint::Teams);
    trans.Commit();
    return true;
}
