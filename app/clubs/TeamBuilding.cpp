/*
 * Runs the commands that work on whole teams, mostly as loops over IDs that read the team from the
 * database again at each step, since a dialog or another window may have changed or removed it.
 * Building a class hands over to AssignLoop, which alternates between filling teams and creating
 * new ones as the answer codes direct. The two dialog walks move an index forwards and backwards
 * by the dialog's result. Renaming works without questions once the way is chosen, and writes
 * teams and their competition entries in one transaction.
 */
#include "clubs/TeamBuilding.h"

#include "clubs/RenameTeamsRequest.h"
#include "clubs/TeamUnits.h"

#include "competitions/CompEntries.h"
#include "competitions/EntryValues.h"
#include "dao/DaoDatabase.h"
#include "dao/DaoTransaction.h"
#include "foundation/vocab/UpdateHints.h"
#include "document/AssignPlayersRequest.h"
#include "document/ZorDoc.h"
#include "foundation/sets/ClassesSet.h"
#include "foundation/sets/CompTeamsSet.h"
#include "foundation/sets/CompetitionsSet.h"
#include "foundation/sets/PersonsSet.h"
#include "foundation/sets/TeamsSet.h"
#include "foundation/vocab/Kinds.h"
#include "games/lineups/LineupRequests.h"
#include "matchadmin/MatchesAdmin.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "stringids/common.h"
#include "stringids/competitions.h"
#include "stringids/teams.h"
#include "document/TeamBuilder.h"

#include <QHash>

using zor::entries::IdOf;
using zor::entries::IsRealID;

// Reads one record of the matching competitions. A competition without a stored play system gives
// 0, which callers must keep apart from -1 for no competition at all; compName is left untouched
// in the latter case.
int CTeamBuilding::playSystemOf(long classID, bool firstStage, QString* compName) const
{
    CCompetitionsSet comps(m_pDoc, m_pDoc->GetDatabase());
    comps.m_strFilter = firstStage ? QStringLiteral("ClassID = %1 And TourneyStage = 1").arg(classID)
                                   : QStringLiteral("ClassID = %1").arg(classID);
    comps.Open();
    if (comps.IsEOF())
        return -1;
    if (compName)
        *compName = comps.m_Name;
    return comps.IsFieldNull(&comps.m_TeamPlaySystem) ? 0 : comps.m_TeamPlaySystem;
}

// One round fills the existing teams and, if that ends with IDOK or ID_ASSIGN_NEXT, creates teams
// for the players left. The code of the last step decides what follows: if the creation answers
// IDYES, the next round fills again and passes IDYES on; IDCANCEL from either step ends the loop
// and is returned. A start code other than IDYES or FILL_FROM_LAST_TEAM does nothing and comes
// straight back.
int CTeamBuilding::AssignLoop(long classID, int playSystem, int start)
{
    int e = start;
    while (e == IDYES || e == FILL_FROM_LAST_TEAM) {
        e = CTeamBuilder(m_pDoc).FillTeamsWithPlayers(classID, playSystem, e, false);
        if (e == IDOK || e == ID_ASSIGN_NEXT)
            e = CTeamBuilder(m_pDoc).CreateTeamsForUnassigned(classID, playSystem, false);
        if (e < 0)
            break;
    }
    return e;
}

bool CTeamBuilding::BuildTeamsOfClasses(const QList<long>& classes)
{
    const unsigned buttons = (classes.size() > 1 ? MB_YESNOCANCEL : MB_YESNO) | MB_ICONQUESTION;
    bool built = false;
    for (long classID : classes) {
        CCompetitionsSet comp(m_pDoc, m_pDoc->GetDatabase());
        comp.m_strFilter = QStringLiteral("ClassID = %1").arg(classID);
        comp.Open();
        // A class without a competition is passed over without a question, as there is no name to
        // ask with and no play system to build for.
        if (comp.IsEOF())
            continue;
        const int answer = AfxMessageBox(zor::FormatString(IDS_TV_BUILD_TEAMS, comp.m_Name), buttons);
        // Cancel stops the remaining classes, but teams built for earlier ones stay and still make
        // the result true.
        if (answer == IDCANCEL)
            break;
        if (answer != IDYES)
            continue;
        if (!CTeamBuilder(m_pDoc).BuildTeams(comp))
            continue;
        built = true;
        AssignLoop(classID, comp.IsFieldNull(&comp.m_TeamPlaySystem) ? 0 : comp.m_TeamPlaySystem);
    }
    return built;
}

// The result is true as soon as one dialog of the walk stored something, even if a later one is
// cancelled. Going back from the first team makes the index -1 and ends the walk, as going on from
// the last one does. A team that is gone or a play system that fails the check ends it too.
bool CTeamBuilding::AssignPlayers(const QList<long>& teams)
{
    bool stored = false;
    int index = 0;
    while (index >= 0 && index < teams.size()) {
        CTeamsSet team(m_pDoc, m_pDoc->GetDatabase());
        team.m_strFilter = QStringLiteral("ID = %1").arg(teams[index]);
        team.Open();
        if (team.IsEOF())
            break;
        const int system = playSystemOf(IdOf(team, team.m_ClassID), false);
        if (!m_pDoc->CheckTeamPlaySystem(system))
            break;
        AssignPlayersRequest request{.document = m_pDoc,
                                     .teamId = teams[index],
                                     .classId = IdOf(team, team.m_ClassID),
                                     .playSystem = system,
                                     .position = index,
                                     .count = int(teams.size())};
        const int result = zor::AskDialog(request);
        stored = stored || request.stored;
        if (result == IDOK || result == ID_ASSIGN_NEXT) {
            ++index;
        } else if (result == ID_ASSIGN_PREVIOUS) {
            --index;
        } else {
            // Negative results are dialog errors and are shown, except kDialogUnavailable, which
            // ends the walk without a message.
            if (result < 0 && result != zor::kDialogUnavailable)
                AfxMessageBox(zor::FormatString(IDS_DIALOG_ERROR, unsigned(result)));
            break;
        }
    }
    return stored;
}

void CTeamBuilding::EditLineUps(const QList<long>& teams, CViewBase* sender, const std::function<void(long)>& onTeam)
{
    int index = 0;
    while (index >= 0 && index < teams.size()) {
        CTeamsSet team(m_pDoc, m_pDoc->GetDatabase());
        team.m_strFilter = QStringLiteral("ID = %1").arg(teams[index]);
        team.Open();
        if (team.IsEOF())
            break;
        // Called before the play system is checked, so the caller can hear of a team whose dialog
        // then does not open.
        if (onTeam)
            onTeam(teams[index]);
        const int system = playSystemOf(IdOf(team, team.m_ClassID), false);
        if (!m_pDoc->CheckTeamPlaySystem(system))
            break;
        TeamLineupRequest request;
        request.doc = m_pDoc;
        request.sender = sender;
        request.teamID = teams[index];
        request.playSystem = system;
        // This dialog gets a position counted from 1, whereas AssignPlayersRequest gets the index
        // counted from 0.
        request.index = index + 1;
        request.count = int(teams.size());
        const int result = zor::AskDialog(request);
        if (result == IDOK || result == TeamLineupRequest::Next) {
            ++index;
        } else if (result == TeamLineupRequest::Previous) {
            --index;
        } else {
            if (result < 0 && result != zor::kDialogUnavailable)
                AfxMessageBox(zor::FormatString(IDS_DIALOG_ERROR, unsigned(result)));
            break;
        }
    }
}

// OK on a warning goes on to the next team, but the result stays false; Cancel and a team that is
// gone end the check at once. An empty selection counts as complete and shows the success message.
bool CTeamBuilding::CheckTeams(const QList<long>& teams)
{
    bool complete = true;
    for (long id : teams) {
        CTeamsSet team(m_pDoc, m_pDoc->GetDatabase());
        team.m_strFilter = QStringLiteral("ID = %1").arg(id);
        team.Open();
        if (team.IsEOF())
            return false;
        CPersonsSet players(m_pDoc, m_pDoc->GetDatabase());
        players.m_strFilter = QStringLiteral("ClassID = %1 And TeamID = %2")
                                  .arg(QString::number(IdOf(team, team.m_ClassID)), QString::number(id));
        players.Open();
        int count = 0;
        // Two players settle the question, so counting stops there instead of reading the whole
        // team.
        for (; !players.IsEOF() && count < 2; players.MoveNext())
            ++count;
        if (count >= 2)
            continue;
        complete = false;
        if (AfxMessageBox(zor::LoadString(IDS_TEAM_INCOMPLETE).arg(team.m_Name), MB_OKCANCEL | MB_ICONEXCLAMATION) ==
            IDCANCEL)
            return false;
    }
    if (complete)
        AfxMessageBox(zor::LoadString(IDS_TV_CHECK_SUCCEEDED), MB_OK | MB_ICONINFORMATION);
    return complete;
}

// An empty selection or a first ID that is not above 0 is refused before the database is read.
bool CTeamBuilding::CanRename(const QList<long>& teams)
{
    if (teams.isEmpty() || teams.first() <= 0)
        return false;
    // Remembers the answer by class, so many teams of one class cost a single competition look-up.
    QHash<long, bool> classes;
    CMatchesAdmin admin(m_pDoc);
    for (long id : teams) {
        CTeamsSet team(m_pDoc, m_pDoc->GetDatabase());
        team.m_strFilter = QStringLiteral("ID = %1").arg(id);
        team.Open();
        if (team.IsEOF())
            return false;
        const long classID = IdOf(team, team.m_ClassID);
        if (!classes.contains(classID)) {
            const int system = playSystemOf(classID, true);
            // The test for -1 comes first, so that a class without a first-stage competition is
            // refused before its number of players is asked for.
            classes.insert(classID, system >= 0 && admin.TeamGames().GetNumOfPlayers(system) == 2);
        }
        if (!classes.value(classID))
            return false;
    }
    return true;
}

QList<long> CTeamBuilding::RenameTeams(const QList<long>& teams)
{
    RenameTeamsRequest request;
    request.teamKind = m_pDoc->GetTeamKind();
    const int result = zor::AskDialog(request);
    if (result != IDOK) {
        if (result < 0 && result != zor::kDialogUnavailable)
            AfxMessageBox(zor::FormatString(IDS_DIALOG_ERROR, unsigned(result)));
        return {};
    }
    return RenameTeams(teams, request.choice == RenameTeamsRequest::kPlayerNames);
}

// Teams that cannot be named, or whose system does not have two players, are skipped and missing
// from the result. A team that is gone or a class without a first-stage competition stops the
// loop, yet the commit after it is still reached.
QList<long> CTeamBuilding::RenameTeams(const QList<long>& teams, bool byPlayers)
{
    QList<long> renamed;
    CTeamUnits units(m_pDoc);
    const int kind = units.Kind();
    if (kind != TEAM_KIND_CLUBS && kind != TEAM_KIND_DISTRICTS && kind != TEAM_KIND_REGIONS)
        return renamed;
    CDaoDatabase* db = m_pDoc->GetDatabase();
    CMatchesAdmin admin(m_pDoc);
    CCompEntries entries(m_pDoc);
    // One operation: teams renamed before a team that is gone stay renamed with their entries.
    CDaoTransaction trans(db);
    long lastClass = -1;
    int players = 0;
    for (long id : teams) {
        CTeamsSet team(m_pDoc, db);
        team.m_strFilter = QStringLiteral("ID = %1").arg(id);
        team.Open();
        if (team.IsEOF())
            break;
        const long classID = IdOf(team, team.m_ClassID);
        // The number of players is looked up again when the class differs from that of the team
        // before, so a list grouped by class needs the fewest look-ups.
        if (classID != lastClass) {
            const int system = playSystemOf(classID, true);
            if (system < 0)
                break;
            players = admin.TeamGames().GetNumOfPlayers(system);
            lastClass = classID;
        }
        if (players != 2)
            continue;
        const long unit1 = IdOf(team, team.m_ClubID);
        const long unit2 = IdOf(team, team.m_ClubID2);
        QString unitText = units.NameOf(unit1);
        // A second unit equal to the first is dropped, so a team of one unit reads "A" and not "A
        // / A"; two different units give "A / B". If the first has no name, the second stands
        // alone.
        const QString second = IsRealID(unit2) && unit2 != unit1 ? units.NameOf(unit2) : QString();
        if (!unitText.isEmpty() && !second.isEmpty())
            unitText = QStringList{unitText, second}.join(QStringLiteral(" / "));
        else if (unitText.isEmpty())
            unitText = second;

        QString name;
        if (byPlayers) {
            CPersonsSet members(m_pDoc, db);
            members.m_strFilter =
                QStringLiteral("ClassID = %1 And TeamID = %2").arg(QString::number(classID), QString::number(id));
            // Sorted by falling TTR value so that the first two records are the two best players.
            // With one player best[1] stays 0; with none the name stays empty and the team keeps
            // its old one.
            members.m_strSort = QStringLiteral("TTRValue Desc");
            members.Open();
            long best[2] = {0, 0};
            for (int i = 0; i < 2 && !members.IsEOF(); ++i, members.MoveNext())
                best[i] = members.m_ID;
            if (best[0])
                name = entries.GetPlayerName(best[0], best[1], 0);
        } else {
            name = unitText;
            // The letter is added after both units: "A / B" with the letter "C" becomes "A / B C".
            if (!name.isEmpty() && !team.m_TeamLetter.isEmpty())
                name = QStringList{name, team.m_TeamLetter}.join(QLatin1Char(' '));
        }
        if (name.isEmpty())
            continue;
        team.Edit();
        team.SetValue(team.m_Name, name);
        team.Update();
        // Entries of teams named after players also carry the units, for example "N (A / B)",
        // while the team itself stores just "N".
        const QString entryName =
            byPlayers && !unitText.isEmpty() ? QStringLiteral("%1 (%2)").arg(name, unitText) : name;
        CCompTeamsSet rows(m_pDoc, db);
        rows.m_strFilter = QStringLiteral("PartID1 = %1").arg(id);
        rows.Open();
        for (; !rows.IsEOF(); rows.MoveNext()) {
            rows.Edit();
            rows.SetValue(rows.m_Name, entryName);
            rows.Update();
        }
        renamed << id;
    }
    if (!renamed.isEmpty())
        m_pDoc->AnnounceChange(hint::Teams | hint::CompParticipants);
    trans.Commit();
    return renamed;
}
