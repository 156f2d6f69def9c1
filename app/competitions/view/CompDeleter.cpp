/*
 * Removes a competition together with the rows that depend on it and repairs what other rows say
 * about it. Delete reads the type and classes first, then removes team rows, entries, stages and
 * the competition itself, and last mends references and the class flag. Each step adds its bit to
 * m_hints when it changed something, so the caller can tell the views what to refresh. The object
 * collects these over several Delete calls. Nothing is committed or rolled back here.
 */
#include "competitions/view/CompDeleter.h"

#include "competitions/view/CompSetValues.h"

#include "document/ZorDoc.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"
#include "foundation/sets/ClassesSet.h"
#include "foundation/sets/CompPlayersSet.h"
#include "foundation/sets/CompTeamsSet.h"
#include "foundation/sets/CompetitionsSet.h"
#include "foundation/sets/EncodedList.h"
#include "foundation/sets/GamesSet.h"
#include "foundation/sets/ParticipantsSet.h"
#include "foundation/sets/SubCompetitionsSet.h"
#include "foundation/sets/TeamMatchesSet.h"

namespace compview {

namespace {
// Deletes every row of the set's filter; the number deleted.
template <class Set> int deleteWhere(Set& set, const QString& filter)
{
    OpenWhere(set, filter);
    int n = 0;
    for (; !set.IsEOF(); set.MoveNext()) {
        // As in DAO, a deleted row stays the current one until MoveNext, so the loop steps on as
        // usual.
        set.Delete();
        ++n;
    }
    return n;
}
}  // namespace

int DeleteCompetitionStages(CZorDoc& doc, long compID, bool team)
{
    CSubCompetitionsSet subs(&doc, doc.GetDatabase());
    OpenWhere(subs, QStringLiteral("CompID = %1").arg(compID));
    // The ids are gathered up front because games and team matches know only their
    // sub-competition; once the sub-competitions are gone, nothing would lead to them.
    QList<long> ids;
    for (; !subs.IsEOF(); subs.MoveNext())
        ids << subs.m_ID;
    CGamesSet games(&doc, doc.GetDatabase());
    CTeamMatchesSet matches(&doc, doc.GetDatabase());
    for (long sub : ids) {
        if (team)
            deleteWhere(matches, QStringLiteral("SubCompID = %1").arg(sub));
        deleteWhere(games, QStringLiteral("SubCompID = %1").arg(sub));
    }
    return deleteWhere(subs, QStringLiteral("CompID = %1").arg(compID));
}

CCompDeleter::CCompDeleter(CZorDoc& doc, bool team) : m_doc(doc), m_team(team)
{}

bool CCompDeleter::Delete(long compID)
{
    CCompetitionsSet comp(&m_doc, m_doc.GetDatabase());
    OpenWhere(comp, QStringLiteral("ID = %1").arg(compID));
    // Leaves before anything was changed, so neither hints nor data are touched.
    if (comp.IsEOF())
        return false;
    // These values are copied now because the later steps need them after comp.Delete(). A
    // competition without a stored type counts as singles.
    const int compType = comp.IsFieldNull(&comp.m_CompType) ? COMP_TYPE_SINGLES : comp.m_CompType;
    const long classID = IdOf(comp, comp.m_ClassID);
    const long classID2 = IdOf(comp, comp.m_ClassID2);

    if (m_team) {
        CCompTeamsSet teams(&m_doc, m_doc.GetDatabase());
        if (deleteWhere(teams, QStringLiteral("CompID = %1").arg(compID)) > 0)
            m_hints |= hint::Teams;
    }
    deleteEntries(compID, compType);
    deleteStages(compID);
    comp.Delete();
    m_hints |= hint::Competitions;
    // Runs after the competition is gone, so its own row is no longer among those searched.
    mendReferences(compID);
    if (!m_team)
        clearClassFlag(compID, classID, classID2, compType);
    return true;
}

bool CCompDeleter::entryElsewhere(long compID, long part1, long part2, int compType)
{
    CCompPlayersSet rows(&m_doc, m_doc.GetDatabase());
    // A single entry is a row with no second person. Such a row in a different competition is
    // enough to keep the person's flag.
    if (compType == COMP_TYPE_SINGLES || !part2)
        OpenWhere(rows, QStringLiteral("PartID1 = %1 And PartID2 Is NULL And CompID <> %2")
                            .arg(QString::number(part1), QString::number(compID)));
    else
        OpenWhere(rows, QStringLiteral("((PartID1 = %1 And PartID2 = %2) Or (PartID1 = %2 And PartID2 = %1)) "
                                       "And CompID <> %3")
                            .arg(QString::number(part1), QString::number(part2), QString::number(compID)));
    return !rows.IsEOF();
}

bool ClearEntry(CParticipantsSet& person, int type)
{
    // Edit and Update enclose the changes, so the caller must have the person as the current row
    // and must not have an edit of its own open.
    person.Edit();
    switch (type) {
    case COMP_TYPE_SINGLES: person.SetValue(person.m_PlaysSingle, 0); break;
    case COMP_TYPE_DOUBLES:
        person.SetValue(person.m_PlaysDouble, 0);
        person.SetNull(person.m_DoubleClassID);
        person.SetNull(person.m_DoublePartnerID);
        break;
    case COMP_TYPE_MIXED:
        person.SetValue(person.m_PlaysMixed, 0);
        person.SetNull(person.m_MixedClassID);
        person.SetNull(person.m_MixedPartnerID);
        break;
    default: break;
    }
    person.Update();
    // The flags of the other types were not touched, so they decide whether the person still plays
    // anything.
    return !person.m_PlaysSingle && !person.m_PlaysDouble && !person.m_PlaysMixed;
}

void CCompDeleter::deleteEntries(long compID, int compType)
{
    CCompPlayersSet rows(&m_doc, m_doc.GetDatabase());
    OpenWhere(rows, QStringLiteral("CompID = %1").arg(compID));
    // The pairs are kept because the persons are looked at only after all rows have been deleted.
    QList<QPair<long, long>> entries;
    int n = 0;
    for (; !rows.IsEOF(); rows.MoveNext()) {
        entries << qMakePair(IdOf(rows, rows.m_PartID1), IdOf(rows, rows.m_PartID2));
        rows.Delete();
        ++n;
    }
    if (n > 0)
        m_hints |= hint::Participants;
    // In a team tournament only the rows go; the persons' flags are left as they are.
    if (m_team)
        return;
    CParticipantsSet person(&m_doc, m_doc.GetDatabase());
    auto clear = [&](long id) {
        if (!id)
            return;
        OpenWhere(person, QStringLiteral("ID = %1").arg(id));
        if (person.IsEOF())
            return;
        ClearEntry(person, compType);
    };
    for (const auto& [p1, p2] : entries) {
        // Persons still entered the same way in another competition keep their flag, partner and
        // class.
        if (!p1 || entryElsewhere(compID, p1, p2, compType))
            continue;
        clear(p1);
        if (compType != COMP_TYPE_SINGLES)
            clear(p2);
    }
}

void CCompDeleter::deleteStages(long compID)
{
    // Without sub-competitions there were no tables to free, so neither the hint nor the
    // reallocation is asked for.
    if (DeleteCompetitionStages(m_doc, compID, m_team) > 0) {
        m_hints |= hint::Games;
        m_reallocate = true;
    }
}

void CCompDeleter::mendReferences(long compID)
{
    CCompetitionsSet others(&m_doc, m_doc.GetDatabase());
    // A loser list holds "id;" items: the LIKE only narrows, the list decides.
    OpenWhere(others, QStringLiteral("NextCompID = %1 Or LooserCompIDList LIKE '*%1*'").arg(compID));
    for (; !others.IsEOF(); others.MoveNext()) {
        QList<long> losers;
        others.GetLooserCompIDs(losers);
        const bool next = !others.IsFieldNull(&others.m_NextCompID) && others.m_NextCompID == compID;
        // Compares whole ids: for 5, the LIKE also finds a list of 15 and 25, which does not
        // contain 5 and is skipped below.
        const bool loser = losers.contains(compID);
        if (!next && !loser)
            continue;
        others.Edit();
        if (next)
            others.SetNull(others.m_NextCompID);
        if (loser) {
            losers.removeAll(compID);
            // An emptied list is stored as NULL, not as an empty text.
            if (losers.isEmpty())
                others.SetNull(others.m_LooserCompIDList);
            else
                others.SetValue(others.m_LooserCompIDList, zor::EncodeNumberList(losers));
        }
        others.Update();
    }
}

void CCompDeleter::clearClassFlag(long compID, long classID, long classID2, int compType)
{
    // Only singles, doubles and mixed have a flag in the class, and without a class there is
    // nothing to clear.
    if (!classID || compType > COMP_TYPE_MIXED)
        return;
    CCompetitionsSet rest(&m_doc, m_doc.GetDatabase());
    OpenWhere(rest, QStringLiteral("ID <> %1 And CompType = %2 And ClassID = %3")
                        .arg(QString::number(compID), QString::number(compType), QString::number(classID)));
    // Another competition of this type still uses the class, so its flag stays.
    if (!rest.IsEOF())
        return;
    CClassesSet cls(&m_doc, m_doc.GetDatabase());
    auto clear = [&](long id) {
        OpenWhere(cls, QStringLiteral("ID = %1").arg(id));
        if (cls.IsEOF())
            return;
        cls.Edit();
        // A reference to the member itself, because SetValue has to be given the field that it
        // changes.
        int& flag = compType == COMP_TYPE_SINGLES   ? cls.m_SingleCompetition
                    : compType == COMP_TYPE_DOUBLES ? cls.m_DoubleCompetition
                                                    : cls.m_MixedCompetition;
        cls.SetValue(flag, 0);
        cls.Update();
    };
    clear(classID);
    if (compType == COMP_TYPE_MIXED && classID2)
        clear(classID2);
    m_hints |= hint::Classes;
}

}  // namespace compview
