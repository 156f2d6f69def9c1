/*
 * Decides whether a started competition can take entrants after its draw, and writes them into its
 * participant rows. TakesLateEntrants is the gate for one competition; OnlyRunningStagesStarted
 * applies it to the started competitions of a class, and Enter checks it again before writing.
 * Enter compares the class's entrants with the rows already in a sub-competition, then either
 * places a waiting row or adds a new one. The participant counts are brought in line at the end,
 * inside the same transaction.
 */
#include "drawfields/SwissLateEntries.h"
#include "drawfields/FieldRows.h"
#include "drawfields/StageEntrants.h"

#include "dao/DaoTransaction.h"
#include "document/ZorDoc.h"
#include "foundation/sets/CompParticipantsSet.h"
#include "foundation/sets/CompetitionsSet.h"
#include "foundation/sets/PersonsSet.h"
#include "foundation/sets/SubCompetitionsSet.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"
#include "matchadmin/MatchesAdmin.h"
#include "matchadmin/MatchesAdminRows.h"

#include <QHash>
#include <QPair>
#include <QSet>

using zor::matchadmin::IdCriteria;
using zor::matchadmin::OpenWhere;

namespace zor::draw {

bool CSwissLateEntries::TakesLateEntrants(CCompetitionsSet& comp) const
{
    if (comp.IsFieldNull(&comp.m_Status) || comp.m_Status != COMP_STATUS_STARTED)
        return false;
    if (!CStageEntrants::Covers(comp.m_CompType) || comp.m_PlayMode != PLAY_MODE_SWISS)
        return false;
    // A null stage number counts as the first stage.
    if (!comp.IsFieldNull(&comp.m_TourneyStage) && comp.m_TourneyStage > 1)
        return false;
    CSubCompetitionsSet subs(m_pDoc, m_pDoc->GetDatabase());
    OpenWhere(subs, QStringLiteral("CompID = %1").arg(comp.m_ID));
    int count = 0;
    for (; !subs.IsEOF(); subs.MoveNext())
        ++count;
    // One sub-competition means no groups; a competition that has none yet is refused too.
    return count == 1;
}

bool CSwissLateEntries::OnlyRunningStagesStarted(long classID, int compType) const
{
    CCompetitionsSet comps(m_pDoc, m_pDoc->GetDatabase());
    const QString id = QString::number(classID);
    // ClassID2 is matched as well, so a competition drawn from two classes is found from either of
    // them. A non-null status is enough here; the exact status is left to TakesLateEntrants.
    OpenWhere(comps, compType < 0 ? QStringLiteral("(ClassID = %1 Or ClassID2 = %1) And Status Is Not Null").arg(id)
                                  : QStringLiteral("(ClassID = %1 Or ClassID2 = %1) And CompType = %2 And Status Is "
                                                   "Not Null")
                                        .arg(id, QString::number(compType)));
    // Stays false when the query finds nothing, so a class without started competitions answers
    // false, not true.
    bool any = false;
    for (; !comps.IsEOF(); comps.MoveNext()) {
        if (!TakesLateEntrants(comps))
            return false;
        any = true;
    }
    return any;
}

bool CSwissLateEntries::NobodyLeft(CCompetitionsSet& comp) const
{
    return CStageEntrants(m_pDoc).NobodyLeft(comp);
}

QList<LateEntry> CSwissLateEntries::Enter(long compID, long subCompID)
{
    QList<LateEntry> added;
    CDaoDatabase* db = m_pDoc->GetDatabase();
    CDaoTransaction trans(db);
    CCompetitionsSet comp(m_pDoc, db);
    OpenWhere(comp, QStringLiteral("ID = %1").arg(compID));
    if (comp.IsEOF() || !TakesLateEntrants(comp))
        return added;
    CCompParticipantsSet rows(m_pDoc, db);
    OpenWhere(rows, QStringLiteral("CompID = %1").arg(compID));
    // The rows of the stage, and rows the entries gave the competition since
    // (the draw view enters the class anew) that wait for their place. A pair
    // is the same entrant in either order.
    QSet<QPair<long, long>> placed;
    QHash<QPair<long, long>, long> waiting;
    // Counts only rows that have a sub-competition. Waiting rows are left out, because they get a
    // rank and enter the count only once they are placed.
    int before = 0;
    for (; !rows.IsEOF(); rows.MoveNext()) {
        const long second = ValueOf(rows, rows.m_PartID2);
        if (rows.IsFieldNull(&rows.m_SubCompID)) {
            waiting.insert({rows.m_PartID1, second}, rows.m_ID);
            // Both orders lead to the same row id, so a row 7/3 is found for the entrant 3/7.
            // Singles are stored once, with second 0.
            if (second)
                waiting.insert({second, rows.m_PartID1}, rows.m_ID);
            continue;
        }
        placed.insert({rows.m_PartID1, second});
        if (second)
            placed.insert({second, rows.m_PartID1});
        ++before;
    }
    const QList<StageEntrant> entrants = CStageEntrants(m_pDoc).ClassEntrants(comp);
    CMatchesAdmin admin(m_pDoc);
    long nextID = 0;
    for (const StageEntrant& e : entrants) {
        if (placed.contains({e.first, e.second}))
            continue;
        // Ranked below everybody until his first game counts.
        const short rank = short(before + added.size() + 1);
        // A missing key yields 0, which is no row id. FindFirst also moves the set onto the
        // waiting row, which the Edit below relies on; its name, rating and player ID stay as they
        // are.
        if (const long id = waiting.value({e.first, e.second}); id > 0 && rows.FindFirst(IdCriteria(id))) {
            rows.Edit();
            rows.SetValue(rows.m_SubCompID, subCompID);
            rows.SetValue(rows.m_Present, 1);
            rows.SetValue(rows.m_OnWaitingList, 0);
            rows.SetValue(rows.m_Rank, rank);
            rows.Update();
            added << LateEntry{id, e.first, e.second};
            continue;
        }
        CPersonsSet first(m_pDoc, db);
        OpenWhere(first, QStringLiteral("ID = %1").arg(e.first));
        // Skipped before an id is taken or the entry is added, so the next entrant gets the same
        // rank without a gap.
        if (first.IsEOF())
            continue;
        bool hasTTR = !first.IsFieldNull(&first.m_TTRValue);
        short ttr = hasTTR ? first.m_TTRValue : short(0);
        if (e.second) {
            // A pair's rating is the sum of both, when both have one.
            CPersonsSet second(m_pDoc, db);
            OpenWhere(second, QStringLiteral("ID = %1").arg(e.second));
            // One missing rating leaves the pair without one: 1500 and 1400 give 2900, but 1500
            // and null write no rating.
            hasTTR = hasTTR && !second.IsEOF() && !second.IsFieldNull(&second.m_TTRValue);
            ttr = hasTTR ? short(ttr + second.m_TTRValue) : short(0);
        }
        // The key is asked for once, at the first new row, and then counted up locally.
        if (!nextID)
            nextID = rows.GetNextKeyID();
        const long id = nextID++;
        const QString playerID = admin.Placings().GetClickTTPlayerID(compID, id, e.first, e.second);
        rows.AddNew();
        rows.SetValue(rows.m_ID, id);
        rows.SetValue(rows.m_CompID, compID);
        rows.SetValue(rows.m_SubCompID, subCompID);
        rows.SetValue(rows.m_PartID1, e.first);
        if (e.second)
            rows.SetValue(rows.m_PartID2, e.second);
        rows.SetValue(rows.m_Name, e.name);
        // A single player's rating below 1 is left unset, while a pair's sum is written whatever
        // its value.
        if (hasTTR && (e.second || ttr >= 1))
            rows.SetValue(rows.m_TTRValue, ttr);
        rows.SetValue(rows.m_PlayerID, playerID);
        rows.SetValue(rows.m_Registered, playerID.startsWith(QLatin1String("Zor")) ? 0 : 1);
        rows.SetValue(rows.m_Present, 1);
        rows.SetValue(rows.m_OnWaitingList, 0);
        rows.SetValue(rows.m_Rank, rank);
        rows.Update();
        added << LateEntry{id, e.first, e.second};
    }
    if (added.isEmpty())
        return added;
    // With 11 rows placed before and two entered, the new ranks are 12 and 13 and both counts
    // become 13.
    const short count = short(before + added.size());
    comp.Edit();
    comp.SetValue(comp.m_ParticipCnt, count);
    comp.Update();
    CSubCompetitionsSet sub(m_pDoc, db);
    OpenWhere(sub, QStringLiteral("ID = %1").arg(subCompID));
    if (!sub.IsEOF()) {
        sub.Edit();
        sub.SetValue(sub.m_ParticipCnt, count);
        sub.Update();
    }
    CDaoTransaction::Announce(db, ::hint::CompParticipants | ::hint::Competitions);
    trans.Commit();
    return added;
}

}  // namespace zor::draw
