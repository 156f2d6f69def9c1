/*
 * Works out from the person rows who is entered in a singles, doubles or mixed competition, and
 * checks whether the participant rows and games already stored still agree with that. Pairs are
 * not stored as such: each person names a partner and a class, and a pair counts only when both
 * name each other. Listing the entrants also demands presence and no waiting list, while the check
 * of an existing entrant looks only at class, partner and, in singles, the singles flag.
 */
#include "drawfields/StageEntrants.h"
#include "drawfields/FieldRows.h"

#include "competitions/CompEntries.h"
#include "document/ZorDoc.h"
#include "foundation/sets/CompParticipantsSet.h"
#include "foundation/sets/CompetitionsSet.h"
#include "foundation/sets/MatchesSet.h"
#include "foundation/sets/PersonsSet.h"
#include "foundation/sets/SubCompetitionsSet.h"
#include "foundation/vocab/Kinds.h"
#include "matchadmin/MatchesAdminRows.h"

#include <QHash>
#include <QSet>

using zor::matchadmin::OpenWhere;

namespace zor::draw {

namespace {

// One person as a pair entry reads it.
struct StagePairSide
{
    // Person ID of the partner; 0 when none is named.
    long partner = 0;
    long cls = 0;
};

// A row's or an entrant's key: the pair in either order is the same entrant.
quint64 stageEntrantKey(long first, long second)
{
    // The pairs (7, 3) and (3, 7) both give a = 3, b = 7. A single keeps its ID in a, since taking
    // the minimum with 0 would move it to the low half.
    const long a = second ? std::min(first, second) : first;
    const long b = second ? std::max(first, second) : 0;
    // The cast to 32 bits comes before the widening, so a negative ID cannot spill its sign bits
    // into the other half.
    return (quint64(quint32(a)) << 32) | quint32(b);
}

QString stagePairClassField(int compType)
{
    return compType == COMP_TYPE_MIXED ? QStringLiteral("MixedClassID") : QStringLiteral("DoubleClassID");
}

StagePairSide stagePairSideOf(CPersonsSet& p, int compType)
{
    const bool mixed = compType == COMP_TYPE_MIXED;
    return {ValueOf(p, mixed ? p.m_MixedPartnerID : p.m_DoublePartnerID),
            ValueOf(p, mixed ? p.m_MixedClassID : p.m_DoubleClassID)};
}

bool stageClassFits(CCompetitionsSet& comp, long cls)
{
    // Without this a person with class 0 would match a mixed competition whose second class is 0.
    if (cls <= 0)
        return false;
    return cls == comp.m_ClassID || (comp.m_CompType == COMP_TYPE_MIXED && cls == ValueOf(comp, comp.m_ClassID2));
}

}  // namespace

bool CStageEntrants::Covers(int compType)
{
    return compType == COMP_TYPE_SINGLES || compType == COMP_TYPE_DOUBLES || compType == COMP_TYPE_MIXED;
}

quint64 CStageEntrants::Key(long first, long second)
{
    return stageEntrantKey(first, second);
}

QList<StageEntrant> CStageEntrants::ClassEntrants(CCompetitionsSet& comp, bool named) const
{
    QList<StageEntrant> out;
    const int type = comp.m_CompType;
    // Other competition types yield an empty list, not an error.
    if (!Covers(type))
        return out;
    CCompEntries names(m_pDoc);
    CPersonsSet persons(m_pDoc, m_pDoc->GetDatabase());
    const QString cls = QString::number(comp.m_ClassID);
    if (type == COMP_TYPE_SINGLES) {
        OpenWhere(persons,
                  QStringLiteral("ClassID = %1 And Present = Yes And PlaysSingle = Yes And OnSingleWaitingList = No")
                      .arg(cls),
                  QStringLiteral("ID"));
        for (; !persons.IsEOF(); persons.MoveNext())
            out.append({persons.m_ID, 0,
                        named ? names.GetPlayerName(persons.m_ID, 0, CCompEntries::NAME_WITH_CLUB) : QString()});
        return out;
    }
    const QString field = stagePairClassField(type);
    const QString waiting =
        type == COMP_TYPE_MIXED ? QStringLiteral("OnMixedWaitingList") : QStringLiteral("OnDoubleWaitingList");
    QString classes = QStringLiteral("%1 = %2").arg(field, cls);
    // A mixed pair may span two classes, so persons of either one are read.
    if (type == COMP_TYPE_MIXED && ValueOf(comp, comp.m_ClassID2) > 0)
        classes = QStringLiteral("(%1 = %2 Or %1 = %3)").arg(field, cls, QString::number(comp.m_ClassID2));
    OpenWhere(persons, QStringLiteral("%1 And Present = Yes And %2 = No").arg(classes, waiting), QStringLiteral("ID"));
    // Present, not waiting and in one of the classes: the pairs are made of these.
    QHash<long, StagePairSide> sides;
    QList<long> order;
    for (; !persons.IsEOF(); persons.MoveNext()) {
        sides.insert(persons.m_ID, stagePairSideOf(persons, type));
        order << persons.m_ID;
    }
    QSet<long> taken;
    for (long p : std::as_const(order)) {
        const StagePairSide a = sides.value(p);
        // A pair starts from a person of the main class, so in mixed that one comes first and the
        // partner may be of the second class. A partner missing from sides is absent, waiting or
        // in another class, and the pair is dropped.
        if (a.cls != comp.m_ClassID || taken.contains(p) || !sides.contains(a.partner))
            continue;
        if (sides.value(a.partner).partner != p || taken.contains(a.partner))
            continue;
        // Marking both keeps the pair from appearing again at the partner's turn: with 3 and 7,
        // (3, 7) is added at 3 and 7 is skipped.
        taken << p << a.partner;
        out.append({p, a.partner, named ? names.GetPlayerName(p, a.partner, CCompEntries::NAME_WITH_CLUB) : QString()});
    }
    return out;
}

bool CStageEntrants::StillEntered(CCompetitionsSet& comp, long first, long second) const
{
    const int type = comp.m_CompType;
    CPersonsSet a(m_pDoc, m_pDoc->GetDatabase());
    OpenWhere(a, QStringLiteral("ID = %1").arg(first));
    if (a.IsEOF())
        return false;
    if (type == COMP_TYPE_SINGLES)
        return ValueOf(a, a.m_ClassID) == comp.m_ClassID && a.m_PlaysSingle;
    if (!Covers(type) || second <= 0)
        return false;
    CPersonsSet b(m_pDoc, m_pDoc->GetDatabase());
    OpenWhere(b, QStringLiteral("ID = %1").arg(second));
    if (b.IsEOF())
        return false;
    const StagePairSide sa = stagePairSideOf(a, type);
    const StagePairSide sb = stagePairSideOf(b, type);
    // Both must name each other, but each class is tested separately, so the two IDs may come in
    // either order.
    return sa.partner == second && sb.partner == first && stageClassFits(comp, sa.cls) && stageClassFits(comp, sb.cls);
}

// True when nobody has dropped out, which includes a competition with neither rows nor games. The
// first mismatch ends the search.
bool CStageEntrants::NobodyLeft(CCompetitionsSet& comp) const
{
    QSet<long> rowIDs;
    CCompParticipantsSet rows(m_pDoc, m_pDoc->GetDatabase());
    OpenWhere(rows, QStringLiteral("CompID = %1").arg(comp.m_ID));
    for (; !rows.IsEOF(); rows.MoveNext()) {
        // Collected by row ID, not person ID, because the sides of the games are looked up by it
        // below.
        rowIDs.insert(rows.m_ID);
        if (!StillEntered(comp, rows.m_PartID1, ValueOf(rows, rows.m_PartID2)))
            return false;
    }
    // A row taken out with its entrant leaves its games without him.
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

}  // namespace zor::draw
