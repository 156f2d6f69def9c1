/*
 * Decides whether a change to a team may go ahead, asks the user where a rule is broken, and
 * carries out the withdrawal from competitions. HasEnoughPlayers and ExceedsTeamLimit read the
 * file on each call without a question; CheckTeamHasPlayers and CheckTeamLimit put message boxes
 * around them, so a caller can ask first and repeat the bare tests inside its write. WithdrawTeam
 * walks through a team's competition entries, giving up the games of drawn ones and deleting
 * undrawn ones. The several-rows switch must be set before the checks run, as it adds Cancel to
 * the limit and drawn-team boxes.
 */
#include "clubs/TeamChecks.h"

#include "kit/ForAllQuestion.h"
#include "kit/QuestionBasis.h"
#include "kit/RecordRows.h"
#include "players/PersonChanges.h"
#include "progress/MatchesAdminEx.h"

#include "competitions/EntryValues.h"
#include "dao/DaoTransaction.h"
#include "dao/JetSql.h"
#include "document/ZorDoc.h"
#include "foundation/document/HintObject.h"
#include "foundation/sets/CompTeamsSet.h"
#include "foundation/sets/CompetitionsSet.h"
#include "foundation/sets/PersonsSet.h"
#include "foundation/sets/TeamsSet.h"
#include "foundation/vocab/UpdateHints.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "stringids/teams.h"

using zor::entries::IsRealID;

bool CTeamChecks::HasEnoughPlayers(long teamID)
{
    CPersonsSet persons(m_pDoc, m_pDoc->GetDatabase());
    persons.m_strFilter = QStringLiteral("TeamID = %1").arg(teamID);
    persons.Open();
    int count = 0;
    // Stops at the second player, so count ends as 0, 1 or 2 however large the team is.
    for (; !persons.IsEOF() && count < 2; persons.MoveNext())
        ++count;
    return count >= 2;
}

int CTeamChecks::CheckTeamHasPlayers(long teamID, const QString& teamName, unsigned style)
{
    if (teamID <= 0)
        return zor::clubs::kTeamCancel;
    if (HasEnoughPlayers(teamID))
        return zor::clubs::kTeamGoOn;
    // OK comes back as IDOK, which differs from kTeamGoOn: a caller that tests for kTeamGoOn still
    // refuses the team after OK. Cancel equals kTeamCancel.
    return AfxMessageBox(zor::FormatString(IDS_TV_TOO_FEW_PLAYERS, teamName), style);
}

bool CTeamChecks::ExceedsTeamLimit(long classID, int addTeams, QString* compName, int* limit)
{
    if (!IsRealID(classID))
        return false;
    CDaoDatabase* db = m_pDoc->GetDatabase();
    CCompetitionsSet comps(m_pDoc, db);
    comps.m_strFilter = QStringLiteral("ClassID = %1 And TourneyStage = 1").arg(classID);
    comps.Open();
    // A null, zero or negative maximum means no limit, just like a missing competition. The out
    // parameters stay untouched in these cases.
    if (comps.IsEOF() || comps.IsFieldNull(&comps.m_MaxParticipCnt) || comps.m_MaxParticipCnt <= 0)
        return false;
    CTeamsSet teams(m_pDoc, db);
    teams.m_strFilter = QStringLiteral("ClassID = %1 And Present = Yes").arg(classID);
    teams.Open();
    int present = 0;
    for (; !teams.IsEOF(); teams.MoveNext())
        ++present;
    // Both out parameters are filled as soon as a limit exists, even when the answer turns out to
    // be false.
    if (compName)
        *compName = comps.m_Name;
    if (limit)
        *limit = comps.m_MaxParticipCnt;
    // Reaching the limit is allowed, passing it is not: with a maximum of 16, 15 present teams
    // plus 1 gives 16 > 16, false; 16 present plus 1 gives 17 > 16, true.
    return present + addTeams > comps.m_MaxParticipCnt;
}

int CTeamChecks::CheckTeamLimit(long classID, int addTeams)
{
    QString name;
    int limit = 0;
    if (!ExceedsTeamLimit(classID, addTeams, &name, &limit))
        return zor::clubs::kTeamGoOn;
    // With one row the box has only OK, so it warns and the team goes on; only the several-rows
    // form lets the user stop here.
    const int answer = AfxMessageBox(zor::FormatString(IDS_TV_TEAM_LIMIT, name, limit),
                                     (m_bSeveral ? MB_OKCANCEL : MB_OK) | MB_ICONEXCLAMATION);
    return answer == IDCANCEL ? zor::clubs::kTeamCancel : zor::clubs::kTeamGoOn;
}

zor::clubs::Withdrawal CTeamChecks::WithdrawTeam(long teamID, const QString& teamName, unsigned messageId, bool entries,
                                                 CForAllQuestion* forAll, zor::kit::CBasisRun& run)
{
    if (teamID <= 0)
        return zor::clubs::TeamMustStay;
    CDaoDatabase* db = m_pDoc->GetDatabase();
    struct Row
    {
        long id, comp, sub;
        bool drawn;
    };
    // The entries are copied out first, so the record set is closed before the loop below asks
    // questions and writes. A missing SubCompID becomes 0, and an entry counts as drawn once its
    // Position is filled.
    QList<Row> rows;
    {
        CCompTeamsSet set(m_pDoc, db);
        set.m_strFilter = QStringLiteral("PartID1 = %1").arg(teamID);
        set.Open();
        for (; !set.IsEOF(); set.MoveNext())
            rows.append({set.m_ID, set.m_CompID, set.IsFieldNull(&set.m_SubCompID) ? 0 : set.m_SubCompID,
                         !set.IsFieldNull(&set.m_Position)});
    }
    // The question about giving up rests on where the team is drawn: read
    // again inside each give-up's transaction.
    const zor::kit::CQuestionBasis drawn([this, teamID] {
        return zor::rows::RowsBasis(
            m_pDoc->GetDatabase(), QStringLiteral("CompTeams"),
            QStringLiteral("PartID1 = %1 And Position Is Not Null").arg(teamID),
            {QStringLiteral("ID"), QStringLiteral("CompID"), QStringLiteral("SubCompID"), QStringLiteral("Position")});
    });
    zor::clubs::Withdrawal result = zor::clubs::TeamMayGo;
    bool askedDrawn = false, giveUp = false;
    const bool deleting = messageId == IDS_TV_DRAWN_DELETE;
    // Deleting: the question names the team as the list showed it; changed at another computer while it
    // stands, its entries stay with it.
    const zor::kit::CQuestionBasis team = deleting ? zor::kit::CQuestionBasis([db, teamID] {
        return zor::rows::RecordBasis(db, QStringLiteral("Teams"), teamID);
    })
                                                   : zor::kit::CQuestionBasis();
    for (const Row& row : rows) {
        if (row.drawn) {
            // A drawn team keeps its entry: its games point at it.
            result = zor::clubs::TeamMustStay;
            // One question covers all drawn entries of the team; giveUp keeps the answer for the
            // later ones. No is the default button, and No leaves the games as they are but still
            // yields TeamMustStay.
            if (!askedDrawn) {
                askedDrawn = true;
                const int answer =
                    AfxMessageBox(zor::FormatString(messageId, teamName),
                                  (m_bSeveral ? MB_YESNOCANCEL : MB_YESNO) | MB_ICONQUESTION | MB_DEFBUTTON2);
                if (answer == IDCANCEL)
                    return zor::clubs::StopCommand;
                giveUp = answer == IDYES;
            }
            if (giveUp) {
                CMatchesAdminEx admin(m_pDoc);
                const bool held = zor::kit::WriteOnBasis(
                    m_pDoc->GetDatabase(), drawn,
                    [&](CDaoTransaction&) {
                        // Views hear of games and participants only when GiveUp reports success
                        // for this entry.
                        if (admin.GiveUp(row.id, row.comp, row.sub, false)) {
                            CHintObject object(row.comp, row.sub);
                            m_pDoc->AnnounceChange(hint::Games | hint::CompParticipants, &object);
                        }
                    },
                    run);
                if (!held)
                    return zor::clubs::TeamMustStay;
            }
            continue;
        }
        // Undrawn entries are touched only when deleting with entries requested, and no longer
        // once a drawn entry was met, because the team then stays anyway. Making a team absent
        // therefore never gets past this line, and forAll may be null there.
        if (!entries || !deleting || askedDrawn)
            continue;
        bool remove = true;
        // Without forAll the entry is deleted unasked. A refusal ends the command only when it
        // came from Cancel; a plain No keeps this entry, makes the team stay, and the loop goes on
        // with the next one.
        if (forAll) {
            remove = forAll->Ask(zor::FormatString(IDS_TV_DELETE_QUESTION, teamName));
            if (!remove && forAll->Stopped() && forAll->Answer() == IDCANCEL)
                return zor::clubs::StopCommand;
        }
        if (!remove) {
            result = zor::clubs::TeamMustStay;
            continue;
        }
        CDaoTransaction trans(db);
        // The team row is compared inside the transaction, before the delete, so an answer about a
        // team that has since changed deletes nothing.
        if (!zor::kit::HoldsInTransaction(trans, team, run))
            return zor::clubs::StopCommand;
        CCompTeamsSet set(m_pDoc, db);
        // Drawn by another computer meanwhile: the entry stays (its games name it).
        set.m_strFilter = QStringLiteral("ID = %1 And Position Is Null").arg(row.id);
        set.Open();
        if (!set.IsEOF()) {
            set.Delete();
            m_pDoc->AnnounceChange(hint::Teams);
        }
        trans.Commit();
    }
    return result;
}

bool CTeamChecks::HasDuplicateName(long teamID, const QString& name, long classID)
{
    if (name.isEmpty() || !IsRealID(classID))
        return false;
    CTeamsSet teams(m_pDoc, m_pDoc->GetDatabase());
    // The three-argument form of arg fills all places in one pass, so a team name that itself
    // contains %1 is not expanded again; that is why the IDs are turned into strings first.
    teams.m_strFilter = QStringLiteral("ID <> %1 And ClassID = %2 And Name = '%3'")
                            .arg(QString::number(teamID), QString::number(classID), zor::dao::CriteriaText(name));
    teams.Open();
    // Jet compares text without regard to case, so the filter may also return "ttc a" for "TTC A";
    // the comparison here accepts only the exact spelling.
    for (; !teams.IsEOF(); teams.MoveNext())
        if (teams.m_Name == name)
            return true;
    return false;
}

bool CTeamChecks::ResetClassCompetitionStatus(long classID)
{
    // False also means there was no class to reset, so callers can pass the class of a classless
    // team without testing it.
    if (!IsRealID(classID))
        return false;
    return CPersonChanges(m_pDoc).ResetClassCompetitionStatus(classID, -1);
}
