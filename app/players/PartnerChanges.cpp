/*
 * Writes partner links into person records so that both sides of a pair agree. Apply changes the
 * partner of one person and unlinks the former partners who still point back; StorePairs writes a
 * whole set of pairs after checking that all persons exist. Both pick the doubles or mixed columns
 * through PairFields and use the same small helpers, which find a person and then edit the row
 * found. Each does its writes inside one CDaoTransaction, which also covers the reset of the
 * class's competition status.
 */
#include "players/PartnerChanges.h"

#include "players/PersonChanges.h"
#include "players/PlayerChecks.h"

#include "competitions/CompEntries.h"
#include "competitions/EntryValues.h"
#include "dao/DaoTransaction.h"
#include "foundation/vocab/UpdateHints.h"
#include "document/ZorDoc.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/sets/PersonsSet.h"
#include "kit/QuestionBasis.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "stringids/partners.h"

#include <QHash>

using namespace players;
using zor::entries::IdOf;
using zor::entries::IsRealID;

namespace {

// The fields of one kind of pair in a person's record.
struct PairFields
{
    // Pointers to members, used as p.*f.partner, let the same code serve doubles and mixed.
    long CParticipantsSet::*partner;
    long CParticipantsSet::*pairClass;
    int CParticipantsSet::*plays;
    int CParticipantsSet::*waiting;
};

// Every type other than mixed gets the doubles columns.
PairFields pairFieldsOf(int compType)
{
    if (compType == COMP_TYPE_MIXED)
        return {&CParticipantsSet::m_MixedPartnerID, &CParticipantsSet::m_MixedClassID, &CParticipantsSet::m_PlaysMixed,
                &CParticipantsSet::m_OnMixedWaitingList};
    return {&CParticipantsSet::m_DoublePartnerID, &CParticipantsSet::m_DoubleClassID, &CParticipantsSet::m_PlaysDouble,
            &CParticipantsSet::m_OnDoubleWaitingList};
}

// Moves the given recordset to the person by changing its filter, so the row it held before is
// gone. An id that is not real returns false without touching the recordset, which then still
// stands on its old row; use the row only after true.
bool findPartnerPerson(CPersonsSet& p, long id)
{
    if (!IsRealID(id))
        return false;
    p.m_strFilter = QStringLiteral("ID = %1").arg(id);
    if (p.IsOpen())
        p.Requery();
    else
        p.Open();
    return !p.IsEOF();
}

// The person loses the link of the kind (and, with clearEntry, the entry).
void unlinkPerson(CPersonsSet& p, const PairFields& f, bool clearEntry)
{
    p.Edit();
    p.SetNull(p.*f.partner);
    p.SetNull(p.*f.pairClass);
    p.SetValue(p.*f.waiting, 0);
    // Without clearEntry the plays flag stays as it is, so a person who was entered remains
    // entered without a partner.
    if (clearEntry)
        p.SetValue(p.*f.plays, 0);
    p.Update();
}

void linkPerson(CPersonsSet& p, const PairFields& f, long partner, long pairClass)
{
    p.Edit();
    p.SetValue(p.*f.partner, partner);
    // A pair class that is no real id is stored as Null, not as a number that names no class.
    if (IsRealID(pairClass))
        p.SetValue(p.*f.pairClass, pairClass);
    else
        p.SetNull(p.*f.pairClass);
    p.SetValue(p.*f.plays, 1);
    p.Update();
}

}  // namespace

PartnerOutcome CPartnerChanges::Apply(long personID, int compType, long newPartner, bool clearEntry, long pairClass)
{
    PartnerOutcome out;
    const PairFields f = pairFieldsOf(compType);
    CDaoDatabase* db = m_pDoc->GetDatabase();
    CPersonsSet person(m_pDoc, db);
    if (!findPartnerPerson(person, personID))
        return out;
    const long oldPartner = IdOf(person, person.*f.partner);
    // A person named as his own partner counts as no partner.
    const long next = IsRealID(newPartner) && newPartner != personID ? newPartner : 0;
    // Naming the partner already stored ends here with nothing written, whatever pairClass and
    // clearEntry say.
    if (next == (IsRealID(oldPartner) ? oldPartner : 0))
        return out;
    const long ownClass = IdOf(person, person.m_ClassID);
    const long oldPairClass = IdOf(person, person.*f.pairClass);

    // The classes of the new pair: the person's side and the partner's side.
    long personSide = pairClass;
    long partnerSide = zor::entries::kNullID;
    if (compType == COMP_TYPE_MIXED) {
        // In a mixed pair each side stores the other side's class. If classes 10 and 20 are joined
        // and the person is of 10, his side becomes 20 and the partner's side, looked up back from
        // 20, becomes 10. ownClass is used when the way back finds nothing.
        const long other = GetMixedPairClass(m_pDoc, ownClass);
        const long back = GetMixedPairClass(m_pDoc, other);
        if (personSide == kPairClassOfPerson)
            personSide = other;
        partnerSide = IsRealID(back) ? back : ownClass;
    } else {
        // A doubles pair shares one class: the caller's if given, else the one already stored,
        // else the person's own.
        if (personSide == kPairClassOfPerson)
            personSide = IsRealID(oldPairClass) ? oldPairClass : ownClass;
        partnerSide = personSide;
    }

    CPersonsSet partner(m_pDoc, db);
    const bool partnerFound = next && findPartnerPerson(partner, next);
    if (partnerFound) {
        // Any answer but IDYES refuses the partner. This has to come before the transaction and
        // the first write, so that a refusal leaves every record as it was.
        if (CheckDuplicateInClass(m_pDoc, partner.m_ID, partner.m_Name, partner.m_PreName,
                                  IdOf(partner, partner.m_ClubID), partnerSide, 0) != IDYES) {
            out.refused = true;
            return out;
        }
        // Without a mixed competition joining the classes the pair names the partner's own class.
        if (compType == COMP_TYPE_MIXED && !IsRealID(personSide))
            personSide = IdOf(partner, partner.m_ClassID);
    }

    CPersonChanges changes(m_pDoc);
    CDaoTransaction trans(db);
    // One recordset serves both former partners in turn. With the pairs 1-2 and 3-4, giving person
    // 1 the partner 3 unlinks 2, then 4, and then links 3 and 1, so changed reads 2, 4, 3, 1.
    CPersonsSet other(m_pDoc, db);
    // The old partner is unlinked only when he points back; a link of his to someone else stays his own.
    if (findPartnerPerson(other, oldPartner) && IdOf(other, other.*f.partner) == personID) {
        unlinkPerson(other, f, clearEntry);
        out.changed << oldPartner;
    }
    if (partnerFound) {
        // The new partner's former partner must not keep pointing at him.
        const long former = IdOf(partner, partner.*f.partner);
        if (IsRealID(former) && former != personID && findPartnerPerson(other, former) &&
            IdOf(other, other.*f.partner) == next) {
            // The new partner's former partner keeps his plays flag; the caller's clearEntry
            // concerns the person's old partner only.
            unlinkPerson(other, f, false);
            out.changed << former;
        }
        linkPerson(partner, f, personID, partnerSide);
        out.changed << next;
        // The record was read before the transaction began; querying again puts the edit on the
        // current row.
        findPartnerPerson(person, personID);
        linkPerson(person, f, next, personSide);
        out.changed << personID;
        out.classesReset = changes.ResetClassCompetitionStatus(personSide, compType);
    } else {
        // Reached when no new partner is wanted, and also when the new partner's record is not
        // found. The person's own plays flag is not changed here, even with clearEntry.
        findPartnerPerson(person, personID);
        person.Edit();
        person.SetNull(person.*f.partner);
        person.SetNull(person.*f.pairClass);
        person.SetValue(person.*f.waiting, 0);
        person.Update();
        out.changed << personID;
        // The pair class is already cleared in the record, so the value read at the start is used.
        out.classesReset = changes.ResetClassCompetitionStatus(oldPairClass, compType);
    }
    m_pDoc->AnnounceChange(hint::Participants);
    trans.Commit();
    return out;
}

bool CPartnerChanges::StorePairs(int compType, const QList<long>& persons, const QList<QPair<long, long>>& pairs,
                                 long resetClass, PartnerOutcome& outcome, const QHash<long, QString>& names,
                                 const zor::kit::CQuestionBasis* basis)
{
    const PairFields f = pairFieldsOf(compType);
    CDaoDatabase* db = m_pDoc->GetDatabase();
    QHash<long, long> partnerOf;
    // Each pair is entered in both directions so that either person can look up the other. A
    // person in two pairs would keep only the later partner, so the pairs must not overlap.
    for (const auto& [a, b] : pairs) {
        partnerOf.insert(a, b);
        partnerOf.insert(b, a);
    }
    // Persons named in a pair but absent from the list are added, since both sides have to be
    // written.
    QList<long> all = persons;
    for (auto it = partnerOf.cbegin(); it != partnerOf.cend(); ++it)
        if (!all.contains(it.key()))
            all << it.key();

    long missing = 0;
    bool moved = false;
    {
        // The check and the writes it guards under one write lock; a refusal is told after it.
        CDaoTransaction trans(db);
        CPersonsSet p(m_pDoc, db);
        QHash<long, long> classOf;
        // First pass without writes: every person must be found before the first record is
        // changed, and classOf must be complete because a mixed pair needs the partner's class.
        for (long id : all) {
            if (!findPartnerPerson(p, id)) {
                missing = id;
                break;
            }
            classOf.insert(id, IdOf(p, p.m_ClassID));
        }
        if (!missing && basis)
            moved = !zor::kit::HoldsInTransaction(trans, *basis);
        if (!missing && !moved) {
            QList<long> written;
            CCompEntries entries(m_pDoc);
            for (long id : all) {
                findPartnerPerson(p, id);
                const auto it = partnerOf.constFind(id);
                if (it == partnerOf.cend()) {
                    // Without a pair: nothing of the type is left, not even an entry waiting for a partner.
                    if (IsRealID(IdOf(p, p.*f.partner)) || !p.IsFieldNull(&(p.*f.pairClass)) || (p.*f.plays)) {
                        unlinkPerson(p, f, true);
                        written << id;
                        // Queried again so that the entries update below works from the stored
                        // values.
                        findPartnerPerson(p, id);
                    }
                } else {
                    // Doubles: the pair plays in the doubles class; mixed: each names the other's class.
                    const long cls = compType == COMP_TYPE_MIXED ? classOf.value(*it) : resetClass;
                    // A mixed pair of person 1 from class 10 and person 2 from class 20 gives 1
                    // the class 20 and 2 the class 10. A record that already says all this is
                    // skipped, and so is the update of its entries.
                    if (IdOf(p, p.*f.partner) == *it && IdOf(p, p.*f.pairClass) == cls && (p.*f.plays))
                        continue;
                    linkPerson(p, f, *it, cls);
                    written << id;
                    findPartnerPerson(p, id);
                }
                entries.UpdateEntriesOfPerson(compType, p);
            }
            // The reset runs even if no record was written; only the announcement depends on
            // written.
            outcome.classesReset = CPersonChanges(m_pDoc).ResetClassCompetitionStatus(resetClass, compType);
            if (!written.isEmpty())
                m_pDoc->AnnounceChange(hint::Participants);
            trans.Commit();
            // outcome is filled only on this path; after a refusal it still holds what the caller
            // passed in.
            outcome.changed = written;
            return true;
        }
    }
    if (moved)
        return false;  // nothing written; the refusal refreshed this window's views
    // Named as the dialog showed the person.
    const QString shown = names.value(missing);
    AfxMessageBox(shown.isEmpty() ? zor::FormatString(IDS_PT_PAIR_NOT_FOUND, missing)
                                  : zor::FormatString(IDS_PT_PAIR_PERSON_GONE, shown),
                  MB_OK | MB_ICONEXCLAMATION);
    return false;
}
