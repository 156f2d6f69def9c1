/*
 * Takes a player out of a team in two phases. The first only reads: it collects the player's
 * line-ups and looks for a team match that uses one, and such a match ends the removal with a
 * message. The second writes in one transaction, first the team's current line-up and then the
 * player's own link. The return value steers the caller's run, while Removed tells whether the
 * player was really taken out.
 */
#include "players/TeamMemberRemoval.h"

#include "players/TeamPlayerRules.h"

#include "dao/DaoTransaction.h"
#include "foundation/vocab/UpdateHints.h"
#include "document/ZorDoc.h"
#include "foundation/sets/PersonsSet.h"
#include "foundation/sets/TeamMatchesSet.h"
#include "foundation/sets/TeamSelectionsSet.h"
#include "foundation/sets/TeamsSet.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "stringids/teamplayers.h"

#include <QStringList>

namespace {
// The columns of a line-up that hold a person's ID: six singles and two for each of five doubles,
// 6 + 5 * 2 = 16. A place missing from this list would hide line-ups from the check for used ones.
const char* const kLineUpPlaces[] = {"Single1_ID",  "Single2_ID",  "Single3_ID",  "Single4_ID",
                                     "Single5_ID",  "Single6_ID",  "Double1_ID1", "Double1_ID2",
                                     "Double2_ID1", "Double2_ID2", "Double3_ID1", "Double3_ID2",
                                     "Double4_ID1", "Double4_ID2", "Double5_ID1", "Double5_ID2"};
}  // namespace

QString CTeamMemberRemoval::LineUpCriteria(long personID)
{
    QStringList parts;
    const QString id = QString::number(personID);
    // For person 7 this gives "Single1_ID = 7 Or Single2_ID = 7" and so on. The result has no
    // outer brackets, so a caller that adds an And condition must put them round it.
    for (const char* place : kLineUpPlaces)
        parts << QStringLiteral("%1 = %2").arg(QLatin1String(place), id);
    return parts.join(QStringLiteral(" Or "));
}

int CTeamMemberRemoval::Remove(long personID, bool severalRows)
{
    // Reset first, so that an early return does not leave the result of the previous call
    // standing.
    m_bRemoved = false;
    const players::team::PersonFacts person = players::team::ReadPersonFacts(m_pDoc, personID);
    if (!person.found || !person.teamID)
        return Kept;
    CDaoDatabase* db = m_pDoc->GetDatabase();
    CTeamsSet team(m_pDoc, db);
    team.m_strFilter = QStringLiteral("ID = %1").arg(person.teamID);
    team.Open();
    if (team.IsEOF())
        return Kept;
    const QString teamName = team.m_Name;
    const long current = team.IsFieldNull(&team.m_TeamSelectionID) ? 0 : team.m_TeamSelectionID;

    // Every line-up of the player first: one used by a match keeps him in the team, and nothing changes.
    QList<long> lineUps;
    {
        CTeamSelectionsSet selections(m_pDoc, db);
        selections.m_strFilter = LineUpCriteria(personID);
        selections.Open();
        for (; !selections.IsEOF(); selections.MoveNext())
            lineUps << selections.m_ID;
    }
    for (long lineUp : std::as_const(lineUps)) {
        CTeamMatchesSet matches(m_pDoc, db);
        // A match names one line-up for each side, so both columns have to be searched.
        matches.m_strFilter = QStringLiteral("TeamSelectionID1 = %1 Or TeamSelectionID2 = %1").arg(lineUp);
        matches.Open();
        if (matches.IsEOF())
            continue;
        const QString text =
            // The male words unless the Sex is 0 (a null Sex takes them too).
            zor::FormatString(person.sex != short(0) ? IDS_TP_LINEUP_USED_MALE : IDS_TP_LINEUP_USED_FEMALE, person.name,
                              teamName);
        // The first used line-up ends the check, so there is one message even if more are used.
        // Cancel is offered only with several rows, where it stops the rest of the run.
        const int answer = AfxMessageBox(text, MB_ICONEXCLAMATION | (severalRows ? MB_OKCANCEL : MB_OK));
        return answer == IDCANCEL ? Stop : Kept;
    }

    CDaoTransaction trans(db);
    // The team's link is cleared before the line-up is deleted, so the team does not point to a
    // record that is gone. A current line-up without this player is left alone.
    if (current && lineUps.contains(current)) {
        team.Edit();
        team.SetNull(team.m_TeamSelectionID);
        team.Update();
        CTeamSelectionsSet selection(m_pDoc, db);
        selection.m_strFilter = QStringLiteral("ID = %1").arg(current);
        selection.Open();
        if (!selection.IsEOF())
            selection.Delete();
    }
    CPersonsSet p(m_pDoc, db);
    p.m_strFilter = QStringLiteral("ID = %1").arg(personID);
    p.Open();
    if (p.IsEOF())
        return Kept;
    p.Edit();
    p.SetNull(p.m_TeamID);
    p.Update();
    m_pDoc->AnnounceChange(hint::Participants);
    trans.Commit();
    // Set only after Commit, so true means the change is stored.
    m_bRemoved = true;
    return Kept;
}
