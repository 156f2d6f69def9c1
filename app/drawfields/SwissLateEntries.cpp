#include "drawfields/SwissLateEntries.h"
#include "drawfields/FieldRows.h"

#include "competitions/CompEntries.h"
#include "dao/DaoTransaction.h"
#include "document/ZorDoc.h"
#include "foundation/sets/CompParticipantsSet.h"
#include "foundation/sets/CompetitionsSet.h"
#include "foundation/sets/MatchesSet.h"
#include "foundation/sets/PersonsSet.h"
#include "foundation/sets/SubCompetitionsSet.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"
#include "matchadmin/MatchesAdmin.h"
#include "matchadmin/MatchesAdminRows.h"

#include <QSet>

using zor::matchadmin::OpenWhere;

namespace zor::draw {

namespace {

// The entrants of the class a singles competition takes: present, playing singles, not waiting.
QList<long> classEntrants(CZorDoc* doc, long classID)
{
    CPersonsSet persons(doc, doc->GetDatabase());
    OpenWhere(persons,
              QStringLiteral("ClassID = %1 And Present = Yes And PlaysSingle = Yes And "
                             "OnSingleWaitingList = No")
                  .arg(classID),
              QStringLiteral("ID"));
    QList<long> ids;
    for (; !persons.IsEOF(); persons.MoveNext())
        ids << persons.m_ID;
    return ids;
}

}  // namespace

bool CSwissLateEntries::TakesLateEntrants(CCompetitionsSet& comp) const
{
    if (comp.IsFieldNull(&comp.m_Status) || comp.m_Status != COMP_STATUS_STARTED)
        return false;
    if (comp.m_CompType != COMP_TYPE_SINGLES || comp.m_PlayMode != PLAY_MODE_SWISS)
        return false;
    if (!comp.IsFieldNull(&comp.m_TourneyStage) && comp.m_TourneyStage > 1)
        return false;
    CSubCompetitionsSet subs(m_pDoc, m_pDoc->GetDatabase());
    OpenWhere(subs, QStringLiteral("CompID = %1").arg(comp.m_ID));
    int count = 0;
    for (; !subs.IsEOF(); subs.MoveNext())
        ++count;
    return count == 1;
}

bool CSwissLateEntries::OnlyRunningStagesStarted(long classID, int compType) const
{
    CCompetitionsSet comps(m_pDoc, m_pDoc->GetDatabase());
    const QString id = QString::number(classID);
    OpenWhere(comps, compType < 0 ? QStringLiteral("(ClassID = %1 Or ClassID2 = %1) And Status Is Not Null").arg(id)
                                  : QStringLiteral("(ClassID = %1 Or ClassID2 = %1) And CompType = %2 And Status Is "
                                                   "Not Null")
                                        .arg(id, QString::number(compType)));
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
    QSet<long> rowIDs;
    CCompParticipantsSet rows(m_pDoc, m_pDoc->GetDatabase());
    OpenWhere(rows, QStringLiteral("CompID = %1").arg(comp.m_ID));
    for (; !rows.IsEOF(); rows.MoveNext()) {
        rowIDs.insert(rows.m_ID);
        // Absent or waiting still counts as entered: the row stays and follows its person.
        CPersonsSet person(m_pDoc, m_pDoc->GetDatabase());
        OpenWhere(person, QStringLiteral("ID = %1").arg(rows.m_PartID1));
        if (person.IsEOF() || person.IsFieldNull(&person.m_ClassID) || person.m_ClassID != comp.m_ClassID ||
            !person.m_PlaysSingle)
            return false;
    }
    // A row taken out with the person's class leaves its games without their entrant.
    CSubCompetitionsSet subs(m_pDoc, m_pDoc->GetDatabase());
    OpenWhere(subs, QStringLiteral("CompID = %1").arg(comp.m_ID));
    for (; !subs.IsEOF(); subs.MoveNext()) {
        CMatchesSet games(m_pDoc, m_pDoc->GetDatabase());
        OpenWhere(games, QStringLiteral("SubCompID = %1").arg(subs.m_ID));
        for (; !games.IsEOF(); games.MoveNext())
            for (long side : {ValueOf(games, games.m_RefID1), ValueOf(games, games.m_RefID2)})
                if (side > 0 && !rowIDs.contains(side))
                    return false;
    }
    return true;
}

QList<long> CSwissLateEntries::Enter(long compID, long subCompID)
{
    QList<long> added;
    CDaoDatabase* db = m_pDoc->GetDatabase();
    CDaoTransaction trans(db);
    CCompetitionsSet comp(m_pDoc, db);
    OpenWhere(comp, QStringLiteral("ID = %1").arg(compID));
    if (comp.IsEOF() || !TakesLateEntrants(comp))
        return added;
    CCompParticipantsSet rows(m_pDoc, db);
    OpenWhere(rows, QStringLiteral("CompID = %1").arg(compID));
    QSet<long> entered;
    for (; !rows.IsEOF(); rows.MoveNext())
        entered.insert(rows.m_PartID1);
    const QList<long> entrants = classEntrants(m_pDoc, comp.m_ClassID);
    CCompEntries names(m_pDoc);
    CMatchesAdmin admin(m_pDoc);
    long nextID = 0;
    for (long person : entrants) {
        if (entered.contains(person))
            continue;
        CPersonsSet p(m_pDoc, db);
        OpenWhere(p, QStringLiteral("ID = %1").arg(person));
        if (p.IsEOF())
            continue;
        if (!nextID)
            nextID = rows.GetNextKeyID();
        const long id = nextID++;
        const QString playerID = admin.Placings().GetClickTTPlayerID(compID, id, person, 0);
        rows.AddNew();
        rows.SetValue(rows.m_ID, id);
        rows.SetValue(rows.m_CompID, compID);
        rows.SetValue(rows.m_SubCompID, subCompID);
        rows.SetValue(rows.m_PartID1, person);
        rows.SetValue(rows.m_Name, names.GetPlayerName(person, 0, CCompEntries::NAME_WITH_CLUB));
        if (!p.IsFieldNull(&p.m_TTRValue) && p.m_TTRValue >= 1)
            rows.SetValue(rows.m_TTRValue, p.m_TTRValue);
        rows.SetValue(rows.m_PlayerID, playerID);
        rows.SetValue(rows.m_Registered, playerID.startsWith(QLatin1String("Zor")) ? 0 : 1);
        rows.SetValue(rows.m_Present, 1);
        rows.SetValue(rows.m_OnWaitingList, 0);
        // Ranked below everybody until his first game counts.
        rows.SetValue(rows.m_Rank, short(entered.size() + added.size() + 1));
        rows.Update();
        added << id;
    }
    if (added.isEmpty())
        return added;
    const short count = short(entered.size() + added.size());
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
