/*
 * Brings the rest of the database in line after a change to one person or to a class's entries.
 * The methods take IDs and read the person again through recordsets of their own, so the changed
 * row has to be written before MarkNamesakes or FollowChange runs, while ReleaseNamesake needs the
 * row still there. MarkNamesakes and ReleaseNamesake find namesakes through the same
 * NamesakeCriteria. Rows are edited only between the start of a transaction and its commit at the
 * end of the method.
 */
#include "players/PersonChanges.h"

#include "competitions/CompEntries.h"
#include "competitions/EntryValues.h"

#include "dao/DaoTransaction.h"
#include "dao/JetSql.h"
#include "document/ZorDoc.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"
#include "foundation/sets/CompPlayersSet.h"
#include "foundation/sets/CompetitionsSet.h"
#include "foundation/sets/PersonsSet.h"
#include "foundation/sets/SubCompetitionsSet.h"

using zor::dao::CriteriaText;
using zor::entries::IdOf;
using zor::entries::IsRealID;

namespace {

// In SQL a comparison with Null is never true, so a null field needs Is Null, or two persons
// without a first name would not count as namesakes. The member must belong to the set itself,
// because IsFieldNull goes by its address.
QString textCondition(const char* field, const CDaoRecordset& set, const QString& member)
{
    if (set.IsFieldNull(&member))
        return QStringLiteral("%1 Is Null").arg(QLatin1String(field));
    return QStringLiteral("%1 = '%2'").arg(QLatin1String(field), CriteriaText(member));
}

QString idCondition(const char* field, const CDaoRecordset& set, const long& member)
{
    if (set.IsFieldNull(&member))
        return QStringLiteral("%1 Is Null").arg(QLatin1String(field));
    return QStringLiteral("%1 = %2").arg(QLatin1String(field), QString::number(member));
}

bool findPerson(CPersonsSet& set, long id)
{
    if (!set.IsOpen())
        set.Open();
    return set.FindFirst(QStringLiteral("ID = %1").arg(id));
}

}  // namespace

// For person 5 of club 12 without a first name this ends in PreName Is Null And ClubID = 12 And ID
// <> 5. The class is not compared, so a namesake in another class counts too.
QString CPersonChanges::NamesakeCriteria(long personID)
{
    CPersonsSet person(m_pDoc, m_pDoc->GetDatabase());
    if (!findPerson(person, personID))
        return QString();
    return QStringLiteral("%1 And %2 And %3 And ID <> %4")
        .arg(textCondition("Name", person, person.m_Name), textCondition("PreName", person, person.m_PreName),
             idCondition("ClubID", person, person.m_ClubID), QString::number(personID));
}

int CPersonChanges::MarkNamesakes(long personID)
{
    const QString criteria = NamesakeCriteria(personID);
    // An empty filter would select every person, so a missing person has to end here.
    if (criteria.isEmpty())
        return 0;
    CDaoTransaction trans(m_pDoc->GetDatabase());
    CPersonsSet others(m_pDoc, m_pDoc->GetDatabase());
    others.m_strFilter = criteria;
    others.Open();
    int count = 0;
    for (; !others.IsEOF(); others.MoveNext()) {
        ++count;
        // Counted above although skipped here: the number returned includes namesakes marked
        // earlier.
        if (others.m_MultiStart)
            continue;
        others.Edit();
        others.SetValue(others.m_MultiStart, 1);
        others.Update();
    }
    CPersonsSet person(m_pDoc, m_pDoc->GetDatabase());
    // Works both ways: without namesakes an old mark is cleared.
    if (findPerson(person, personID) && bool(person.m_MultiStart) != (count > 0)) {
        person.Edit();
        person.SetValue(person.m_MultiStart, count > 0 ? 1 : 0);
        person.Update();
    }
    trans.Commit();
    return count;
}

bool CPersonChanges::ReleaseNamesake(long personID)
{
    CPersonsSet person(m_pDoc, m_pDoc->GetDatabase());
    if (!findPerson(person, personID) || !person.m_MultiStart)
        return false;
    CPersonsSet others(m_pDoc, m_pDoc->GetDatabase());
    others.m_strFilter = NamesakeCriteria(personID);
    others.Open();
    if (others.IsEOF())
        return false;
    // One namesake is told from several by stepping on once; MoveFirst then goes back from the end
    // to the one to edit.
    others.MoveNext();
    if (!others.IsEOF())
        return false;  // two or more remain: they stay multiple starters
    others.MoveFirst();
    CDaoTransaction trans(m_pDoc->GetDatabase());
    others.Edit();
    others.SetValue(others.m_MultiStart, 0);
    others.Update();
    trans.Commit();
    return true;
}

int CPersonChanges::FollowChange(long personID, unsigned changed)
{
    if (!(changed & (kNameChanged | kPreNameChanged | kClubChanged | kClassChanged)))
        return 0;
    CDaoDatabase* db = m_pDoc->GetDatabase();
    CDaoTransaction trans(db);
    CCompEntries entries(m_pDoc);
    int renamed = 0;
    if (changed & (kNameChanged | kPreNameChanged | kClubChanged)) {
        CCompPlayersSet rows(m_pDoc, db);
        // The person can stand on either side of a pair, and the row's name is built from both
        // partners.
        rows.m_strFilter = QStringLiteral("PartID1 = %1 Or PartID2 = %1").arg(personID);
        rows.Open();
        for (; !rows.IsEOF(); rows.MoveNext()) {
            const QString name =
                entries.GetPlayerName(rows.m_PartID1, IdOf(rows, rows.m_PartID2), CCompEntries::NAME_WITH_CLUB);
            rows.Edit();
            rows.SetValue(rows.m_Name, name);
            rows.SetValue(rows.m_Registered, 0);
            rows.Update();
            ++renamed;
        }
    }
    // Only renamed rows are counted, so a change of class alone returns 0.
    if (changed & kClassChanged) {
        CPersonsSet person(m_pDoc, db);
        if (findPerson(person, personID))
            for (int type : {COMP_TYPE_SINGLES, COMP_TYPE_DOUBLES, COMP_TYPE_MIXED})
                entries.UpdateEntriesOfPerson(type, person);
    }
    trans.Commit();
    return renamed;
}

bool CPersonChanges::ResetClassCompetitionStatus(long classID, int compType)
{
    if (!IsRealID(classID))
        return false;
    CDaoDatabase* db = m_pDoc->GetDatabase();
    CCompetitionsSet comps(m_pDoc, db);
    const QString id = QString::number(classID);
    if (compType < 0)
        comps.m_strFilter = QStringLiteral("ClassID = %1 Or ClassID2 = %1").arg(id);
    else
        comps.m_strFilter = QStringLiteral("ClassID = %1 And CompType = %2").arg(id, QString::number(compType));
    comps.Open();
    // A mixed competition can have two classes. With ClassID 4 and ClassID2 7, a call for 7 finds
    // nothing as first class and is repeated on ClassID2.
    if (comps.IsEOF() && compType == COMP_TYPE_MIXED) {
        comps.m_strFilter = QStringLiteral("ClassID2 = %1 And CompType = %2").arg(id, QString::number(compType));
        comps.Requery();
    }
    CDaoTransaction trans(db);
    bool cleared = false;
    for (; !comps.IsEOF(); comps.MoveNext()) {
        // A competition without a status is passed over together with its sub-competitions.
        if (comps.IsFieldNull(&comps.m_Status))
            continue;
        comps.Edit();
        comps.SetNull(comps.m_Status);
        comps.Update();
        cleared = true;
        CSubCompetitionsSet subs(m_pDoc, db);
        subs.m_strFilter = QStringLiteral("CompID = %1").arg(comps.m_ID);
        subs.Open();
        for (; !subs.IsEOF(); subs.MoveNext()) {
            if (subs.IsFieldNull(&subs.m_Status))
                continue;
            subs.Edit();
            subs.SetNull(subs.m_Status);
            subs.Update();
        }
    }
    if (cleared)
        m_pDoc->AnnounceChange(hint::ClassCompetitionsReset);
    trans.Commit();
    return cleared;
}
