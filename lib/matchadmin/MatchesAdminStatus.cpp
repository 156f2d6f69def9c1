// Status of rounds, sub-competitions and competitions.

#include "matchadmin/MatchesAdmin.h"

#include "dao/DaoConnection.h"
#include "dao/DaoDatabase.h"
#include "dao/DaoTransaction.h"
#include "foundation/vocab/UpdateHints.h"
#include "foundation/document/ZorDocument.h"
#include "foundation/sets/CompParticipantsSet.h"
#include "foundation/sets/CompetitionsSet.h"
#include "foundation/sets/Matches2Set.h"
#include "foundation/sets/MatchesSet.h"
#include "foundation/sets/SubCompetitionsExSet.h"
#include "matchadmin/MatchesAdminRows.h"
#include "port/StringTable.h"
#include "stringids/matchadmin.h"
#include "foundation/document/CompetitionStages.h"

using namespace zor::matchadmin;

// A game counts as open when either result is null, or when a non-zero result stands on a row with
// both sides null. So 3:1 without sides is counted, while 0:0 without sides is not. The return
// value 0 also covers a missing database and a sub-competition without games.
int CMatchesAdmin::NumGamesNotFinished(long subComp)
{
    if (!Database())
        return 0;
    // Counted by the database: asked after every stored result.
    zor::dao::Statement s = Database()->GetConnection().Prepare(
        QStringLiteral(
            "SELECT count(*) FROM [%1] WHERE SubCompID = ? AND ((ResultWon IS NULL OR ResultLost IS NULL) OR "
            "((ResultWon <> 0 OR ResultLost <> 0) AND RefID1 IS NULL AND RefID2 IS NULL))")
            .arg(IsTeamTourney() ? QStringLiteral("TeamMatches") : QStringLiteral("Games")));
    s.BindInt64(1, subComp);
    return s.Step() ? int(s.Int64(0)) : 0;
}

// One query fetches the total and the number of rows that are not finished, a null status counting
// as not finished. With four sub-competitions and one null status it reads 4 and 1 and returns 0.
int CMatchesAdmin::AreAllSubWtbFinished(long comp)
{
    if (!Database())
        return 0;
    // Counted by the database: a group draw asks once per group written.
    zor::dao::Statement s =
        Database()->GetConnection().Prepare(QStringLiteral("SELECT count(*), count(CASE WHEN Status IS NULL OR Status "
                                                           "<> ? THEN 1 END) FROM SubCompetitions WHERE CompID = ?"));
    // The binding order follows the placeholders in the text: the status inside the CASE comes
    // first, the competition second.
    s.BindInt64(1, COMP_STATUS_FINISHED);
    s.BindInt64(2, comp);
    // An aggregate query yields a row even when nothing matches, so the total must be tested as
    // well. A competition without sub-competitions is therefore not finished.
    if (!s.Step() || s.Int64(0) == 0)
        return 0;
    return s.Int64(1) == 0 ? 1 : 0;
}

int CMatchesAdmin::AreSomeSubWtbActive(long comp)
{
    if (!Database())
        return 0;
    CSubCompetitionsSet subs(m_pDoc, Database());
    OpenWhere(subs, QStringLiteral("CompID = %1").arg(comp));
    if (subs.IsEOF())
        return 0;
    return subs.FindFirst(QStringLiteral("Status = %1").arg(COMP_STATUS_STARTED)) ? 1 : 0;
}

// The result -1 stands for no database, no such row or a null play mode. Only in the last case has
// groupCnt been written, so a caller has to initialise it.
int CMatchesAdmin::GetSubWtbMode(long subComp, int* groupCnt)
{
    if (!Database())
        return -1;
    CSubCompetitionsExSet sub(m_pDoc, Database());
    OpenWhere(sub, IdCriteria(subComp));
    if (sub.IsEOF())
        return -1;
    if (groupCnt)
        *groupCnt = int(ValueOr(sub, sub.m_GroupCnt));
    return int(ValueOr(sub, sub.m_PlayMode, -1));
}

// Both outputs are filled whenever the competition exists, whatever its status. On a missing row
// they keep the caller's values, and the result 0 does not tell this from an unfinished
// competition.
int CMatchesAdmin::IsWtbFinished(long comp, int* groupCnt, int* playMode)
{
    if (!Database())
        return 0;
    CCompetitionsSet competition(m_pDoc, Database());
    OpenWhere(competition, IdCriteria(comp));
    if (competition.IsEOF())
        return 0;
    if (groupCnt)
        *groupCnt = int(ValueOr(competition, competition.m_GroupCnt));
    if (playMode)
        *playMode = int(ValueOr(competition, competition.m_PlayMode));
    return ValueOr(competition, competition.m_Status) == COMP_STATUS_FINISHED ? 1 : 0;
}

int CMatchesAdmin::IsSubWtbFinished(long subComp, long* comp, int* playMode)
{
    if (!Database())
        return 0;
    CSubCompetitionsExSet sub(m_pDoc, Database());
    OpenWhere(sub, IdCriteria(subComp));
    if (sub.IsEOF())
        return 0;
    if (comp)
        *comp = ValueOr(sub, sub.m_CompID);
    if (playMode)
        *playMode = int(ValueOr(sub, sub.m_PlayMode));
    return ValueOr(sub, sub.m_Status) == COMP_STATUS_FINISHED ? 1 : 0;
}

// Writes the status without comparing it with the stored one, and changes only the
// sub-competition's own row. comp and playMode stay untouched when 0 is returned.
int CMatchesAdmin::SetSubWtbStatus(long subComp, short status, long* comp, int* playMode)
{
    if (!Database())
        return 0;
    CSubCompetitionsExSet sub(m_pDoc, Database());
    OpenWhere(sub, IdCriteria(subComp));
    if (sub.IsEOF() || !EditRow(sub))
        return 0;
    sub.SetValue(sub.m_Status, status);
    sub.Update();
    if (comp)
        *comp = ValueOr(sub, sub.m_CompID);
    if (playMode)
        *playMode = int(ValueOr(sub, sub.m_PlayMode));
    return 1;
}

// Returns 1 whenever the competition exists, even if the status was already right and nothing was
// written.
int CMatchesAdmin::SetWtbStatus(long comp, short status, long* hint, int* groupCnt)
{
    if (!Database())
        return 0;
    CCompetitionsSet competition(m_pDoc, Database());
    OpenWhere(competition, IdCriteria(comp));
    if (competition.IsEOF())
        return 0;
    const long stored = ValueOr(competition, competition.m_Status);
    const bool storedNull = competition.IsFieldNull(&competition.m_Status);
    // "Not started" is stored as null, so it is compared with the null flag and not with a number.
    // For the other states a null row must count as different, whatever default ValueOr gave for
    // it.
    const bool unchanged = status == COMP_STATUS_NOT_STARTED ? storedNull : (!storedNull && stored == status);
    if (!unchanged && EditRow(competition)) {
        long changed = 0;
        if (status == COMP_STATUS_FINISHED) {
            competition.SetValue(competition.m_EndTime, COleDateTime::GetCurrentTime());
            changed |= hint::Competitions;
        } else {
            // The start date is set only while it is null, so going from finished back to started
            // keeps the first date and clears just the end time.
            if (status == COMP_STATUS_STARTED && competition.IsFieldNull(&competition.m_StartDate)) {
                competition.SetValue(competition.m_StartDate, COleDateTime::GetCurrentTime());
                changed |= hint::Competitions;
            }
            if (stored == COMP_STATUS_FINISHED) {
                competition.SetNull(competition.m_EndTime);
                changed |= hint::Competitions;
            }
        }
        if (status == COMP_STATUS_NOT_STARTED)
            competition.SetNull(competition.m_Status);
        else
            competition.SetValue(competition.m_Status, status);
        competition.Update();
        // The bits are added to those the caller already has, so hint must be initialised. Going
        // from started to not started adds none, since neither time is touched.
        if (hint)
            *hint |= changed;
    }
    if (groupCnt)
        *groupCnt = int(ValueOr(competition, competition.m_GroupCnt));
    return 1;
}

// Clears the status of each sub-competition in which no match has a side set. The competition's
// own row is cleared only if at least one sub-competition was reset, and the same Commit stores
// both.
void CMatchesAdmin::ResetWtbStatus(long comp)
{
    if (!Database())
        return;
    CDaoTransaction trans(Database());
    CSubCompetitionsSet subs(m_pDoc, Database());
    OpenWhere(subs, QStringLiteral("CompID = %1").arg(comp));
    bool emptied = false;
    for (; !subs.IsEOF(); subs.MoveNext()) {
        CMatchesSet games(m_pDoc, Database());
        // One side is enough to count as a game here, so a half-filled match keeps the status of
        // its sub-competition.
        OpenWhere(games, QStringLiteral("SubCompID = %1 And Not (RefID1 Is Null And RefID2 Is Null)").arg(subs.m_ID));
        if (!games.IsEOF())
            continue;
        if (EditRow(subs)) {
            subs.SetNull(subs.m_Status);
            subs.Update();
            emptied = true;
        }
    }
    if (emptied) {
        CCompetitionsSet competition(m_pDoc, Database());
        OpenWhere(competition, IdCriteria(comp));
        if (!competition.IsEOF() && EditRow(competition)) {
            competition.SetNull(competition.m_StartDate);
            competition.SetNull(competition.m_EndTime);
            competition.SetNull(competition.m_Status);
            competition.Update();
        }
    }
    trans.Commit();
}

namespace {

// 1 when no game of the round matches the criteria, 0 when one does (or without a database).
// Asked by the database after every Swiss result: a search in a record set of the
// round tested the criteria on every game row of the file.
int NoGameOfRoundWhere(CDaoDatabase* db, bool team, short round, long subComp, const QString& criteria)
{
    if (!db)
        return 0;
    // The criteria become part of the SQL text, so callers pass fixed conditions while the numbers
    // are bound. The brackets around %2 keep an Or inside the criteria from reaching past the
    // SubCompID and Round tests.
    zor::dao::Statement s = db->GetConnection().Prepare(
        QStringLiteral("SELECT 1 FROM [%1] WHERE SubCompID = ? AND Round = ? AND (%2) LIMIT 1")
            .arg(team ? QStringLiteral("TeamMatches") : QStringLiteral("Games"), criteria));
    s.BindInt64(1, subComp);
    s.BindInt64(2, round);
    // A round without rows gives 1, so it passes as finished, as empty and as having no result all
    // at once.
    return s.Step() ? 0 : 1;
}

}  // namespace

int CMatchesAdmin::IsRoundFinished(short round, long subComp)
{
    return NoGameOfRoundWhere(Database(), IsTeamTourney(), round, subComp,
                              QStringLiteral("ResultWon Is Null Or ResultLost Is Null"));
}

int CMatchesAdmin::IsRoundEmpty(short round, long subComp)
{
    return NoGameOfRoundWhere(Database(), IsTeamTourney(), round, subComp,
                              QStringLiteral("RefID1 Is Not Null Or RefID2 Is Not Null"));
}

// Only a game with both sides and both results counts as played. A result on a row with a missing
// side leaves the answer at 1.
int CMatchesAdmin::HasRoundNoResult(short round, long subComp)
{
    return NoGameOfRoundWhere(Database(), IsTeamTourney(), round, subComp,
                              QStringLiteral("RefID1 Is Not Null And RefID2 Is Not Null And ResultWon Is Not Null "
                                             "And ResultLost Is Not Null"));
}
