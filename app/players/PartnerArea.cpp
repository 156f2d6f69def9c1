/*
 * Reads a person's partner and class links, lists the persons a partner box offers, and works out
 * the entry state that decides whether the box is free or locked. The usual path is ReadPerson,
 * which turns unset ids into 0, then the candidate and state methods, which take that snapshot and
 * test its fields as plain truth values. Both candidate lists go through one query helper. The
 * state methods keep their last answer per competition type in m_cache, so a status that changes
 * while the class stays the same is seen only after ResetEntryState.
 */
#include "players/PartnerArea.h"

#include "players/EntryChecks.h"
#include "players/PlayerChecks.h"

#include "competitions/EntryValues.h"
#include "document/ZorDoc.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/sets/ClassesSet.h"
#include "foundation/sets/ClubsSet.h"
#include "foundation/sets/PersonsSet.h"
#include "foundation/util/ItemList.h"

using namespace players;
using zor::entries::IdOf;
using zor::entries::IsRealID;

namespace players {

// A state other than these two, such as -1 or finished, leaves the box locked and without an
// unlock button.
PartnerBoxLook PartnerBoxLookOf(int entryState)
{
    if (entryState == COMP_STATUS_NOT_STARTED)
        return {true, false};
    if (entryState == COMP_STATUS_STARTED)
        return {false, true};
    return {false, false};
}

}  // namespace players

namespace {
long realOrZero(long id)
{
    return IsRealID(id) ? id : 0;
}
}  // namespace

bool CPartnerArea::ReadPerson(long personID, PartnerPerson& person) const
{
    if (!IsRealID(personID))
        return false;
    CPersonsSet p(m_pDoc, m_pDoc->GetDatabase());
    p.m_strFilter = QStringLiteral("ID = %1").arg(personID);
    p.Open();
    if (p.IsEOF())
        return false;
    person.id = personID;
    person.classID = realOrZero(IdOf(p, p.m_ClassID));
    person.doublePartner = realOrZero(IdOf(p, p.m_DoublePartnerID));
    person.doubleClass = realOrZero(IdOf(p, p.m_DoubleClassID));
    person.mixedPartner = realOrZero(IdOf(p, p.m_MixedPartnerID));
    person.mixedClass = realOrZero(IdOf(p, p.m_MixedClassID));
    return true;
}

QList<PartnerCandidate> CPartnerArea::personsWhere(const QString& criteria) const
{
    CDaoDatabase* db = m_pDoc->GetDatabase();
    CPersonsSet p(m_pDoc, db);
    // An empty criteria string sets no filter, which is how AllPersons gets everyone.
    p.m_strFilter = criteria;
    p.m_strSort = QStringLiteral("Name, PreName");
    p.Open();
    CClubsSet clubs(m_pDoc, db);
    clubs.Open();
    CItemList items;
    p.FillItemsWithNameAndClub(&items, &clubs);
    QList<PartnerCandidate> out;
    out.reserve(items.GetCount());
    for (int i = 0; i < items.GetCount(); ++i)
        out << PartnerCandidate{long(items.GetItemData(i)), items.GetText(i)};
    return out;
}

QList<PartnerCandidate> CPartnerArea::AllPersons() const
{
    return personsWhere(QString());
}

long CPartnerArea::DoubleCandidateClass(const PartnerPerson& person) const
{
    return person.doubleClass ? person.doubleClass : person.classID;
}

long CPartnerArea::MixedCandidateClass(const PartnerPerson& person) const
{
    return person.mixedClass ? person.mixedClass : GetMixedPairClass(m_pDoc, person.classID);
}

QList<PartnerCandidate> CPartnerArea::DoubleCandidates(const PartnerPerson& person) const
{
    const long cls = DoubleCandidateClass(person);
    if (!IsRealID(cls))
        return {};
    // Candidates are matched on their own ClassID, not on DoubleClassID. The last term keeps the
    // current partner in the list although his partner field is filled: for person 5 with partner
    // 8 it reads ID = 8.
    return personsWhere(
        QStringLiteral("ClassID = %1 And ID <> %2 And (DoublePartnerID Is Null Or ID = %3)")
            .arg(QString::number(cls), QString::number(person.id), QString::number(person.doublePartner)));
}

QList<PartnerCandidate> CPartnerArea::MixedCandidates(const PartnerPerson& person) const
{
    const long cls = MixedCandidateClass(person);
    if (!IsRealID(cls))
        return {};
    return personsWhere(
        QStringLiteral("ClassID = %1 And ID <> %2 And (MixedPartnerID Is Null Or ID = %3)")
            .arg(QString::number(cls), QString::number(person.id), QString::number(person.mixedPartner)));
}

// The person's own class decides whether doubles are offered, the pair class supplies the status.
// For a person of class 4 with doubleClass 7, offers comes from 4 and status from 7. A fresh cache
// holds -1 in both keys, so class 0 is handled as a change too and gives offers false, hence -1.
int CPartnerArea::DoubleEntryState(const PartnerPerson& person)
{
    Cache& c = m_cache[COMP_TYPE_DOUBLES];
    const long a = person.classID;
    if (a != c.cls) {
        c.cls = a;
        c.offers = a && CEntryChecks(m_pDoc).IsCompTypeOfClass(a, COMP_TYPE_DOUBLES);
    }
    const long b = person.doubleClass ? person.doubleClass : a;
    if (b != c.pairClass) {
        c.pairClass = b;
        c.status = b ? m_pDoc->GetClassCompetitionStatus(b, COMP_TYPE_DOUBLES) : 0;
    }
    return c.offers ? c.status : -1;
}

int CPartnerArea::MixedEntryState(const PartnerPerson& person)
{
    Cache& c = m_cache[COMP_TYPE_MIXED];
    const long a = person.classID ? person.classID : person.doubleClass;
    if (a != c.cls) {
        c.cls = a;
        c.offers = a && CEntryChecks(m_pDoc).IsCompTypeOfClass(a, COMP_TYPE_MIXED);
    }
    // For a person with a class but no mixedClass this search runs its queries on every call; only
    // the status lookup after it is saved by the cache.
    const long b = person.mixedClass ? person.mixedClass : FindMixedPartnerClass(a);
    if (b != c.pairClass) {
        c.pairClass = b;
        c.status = b ? m_pDoc->GetClassCompetitionStatus(b, COMP_TYPE_MIXED) : 0;
    }
    return c.offers ? c.status : -1;
}

int CPartnerArea::CachedStatus(int compType) const
{
    // m_cache has three slots, so a type outside 0 to 2 answers 0 instead of reading past the
    // array.
    return compType >= 0 && compType < 3 ? m_cache[compType].status : 0;
}

void CPartnerArea::ResetEntryState(int compType)
{
    if (compType >= 0 && compType < 3)
        m_cache[compType] = Cache();
}

long CPartnerArea::FindMixedPartnerClass(long classID) const
{
    if (!IsRealID(classID))
        return 0;
    CDaoDatabase* db = m_pDoc->GetDatabase();
    CClassesSet cls(m_pDoc, db);
    cls.m_strFilter = QStringLiteral("ID = %1").arg(classID);
    cls.Open();
    if (cls.IsEOF())
        return 0;
    CClassesSet near(m_pDoc, db);
    near.m_strFilter = QStringLiteral("MixedCompetition = Yes And GroupCode = %1 And Stage <= %2")
                           .arg(QString::number(cls.m_GroupCode), QString::number(cls.m_Stage));
    // Highest stage first, so the search works down from the class's own stage: from stage 3 it
    // tries 3, then 2, then 1. The class itself also matches if it runs mixed. The result is the
    // class joined with the match, not the match itself.
    near.m_strSort = QStringLiteral("Stage Desc");
    near.Open();
    for (; !near.IsEOF(); near.MoveNext()) {
        const long other = GetMixedPairClass(m_pDoc, near.m_ID);
        if (other > 0)
            return other;
    }
    return 0;
}
