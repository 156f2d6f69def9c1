/*
 * Sets, clears and toggles entry flags for a list of persons. For each person the record is
 * opened, a basis of what the questions rest on is taken, and CEntryChecks asks what has to be
 * asked. Then a transaction of its own checks that basis, writes the person and, for pairs, the
 * partner, resets the competition status where needed and commits. SkipRow moves on to the next
 * person, while StopRun, a missing record or a changed basis ends the run; persons committed
 * before that stay changed. EntryRun gathers the outcome for the caller.
 */
#include "players/EntryCommands.h"

#include "players/PersonChanges.h"

#include "competitions/EntryValues.h"
#include "dao/DaoTransaction.h"
#include "document/ZorDoc.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"
#include "foundation/sets/PersonsSet.h"
#include "kit/QuestionBasis.h"
#include "kit/RecordRows.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "stringids/indivplayers.h"

using namespace players;
using zor::entries::IdOf;
using zor::entries::IsRealID;

namespace {

// Fields that are not a competition type give -1. Callers test for type >= 0 before they use the
// result as an index or pass it to waitingFlagOf, which would take -1 for mixed.
int typeOfField(EntryField field)
{
    switch (field) {
    case EntryField::Singles: return COMP_TYPE_SINGLES;
    case EntryField::Doubles: return COMP_TYPE_DOUBLES;
    case EntryField::Mixed: return COMP_TYPE_MIXED;
    default: return -1;
    }
}

// Returns the recordset's own member, so the result can be read as the flag and also handed to
// SetValue as the field to write. A new EntryField needs its own case, or it ends up on
// m_PlaysMixed.
int& entryFlagOf(CPersonsSet& p, EntryField field)
{
    switch (field) {
    case EntryField::Announced: return p.m_Announced;
    case EntryField::Present: return p.m_Present;
    case EntryField::Paid: return p.m_Paid;
    case EntryField::Singles: return p.m_PlaysSingle;
    case EntryField::Doubles: return p.m_PlaysDouble;
    default: return p.m_PlaysMixed;
    }
}

int& waitingFlagOf(CPersonsSet& p, int compType)
{
    return compType == COMP_TYPE_SINGLES   ? p.m_OnSingleWaitingList
           : compType == COMP_TYPE_DOUBLES ? p.m_OnDoubleWaitingList
                                           : p.m_OnMixedWaitingList;
}

bool playsType(const CPersonsSet& p, int compType)
{
    return compType == COMP_TYPE_SINGLES   ? p.m_PlaysSingle
           : compType == COMP_TYPE_DOUBLES ? p.m_PlaysDouble
                                           : p.m_PlaysMixed;
}

long partnerOf(const CPersonsSet& p, int compType)
{
    if (compType == COMP_TYPE_DOUBLES)
        return IdOf(p, p.m_DoublePartnerID);
    if (compType == COMP_TYPE_MIXED)
        return IdOf(p, p.m_MixedPartnerID);
    return zor::entries::kNullID;
}

// The class whose competition of the type the person's entry belongs to:
// the pair's class for doubles when one is set, else the person's class.
long entryClassOf(const CPersonsSet& p, int compType)
{
    // For a person of class 4 whose pair plays in class 7, doubles give 7, while singles and mixed
    // give 4.
    if (compType == COMP_TYPE_DOUBLES && IsRealID(IdOf(p, p.m_DoubleClassID)))
        return p.m_DoubleClassID;
    return IdOf(p, p.m_ClassID);
}

QString participantName(const CPersonsSet& p)
{
    if (p.IsFieldNull(&p.m_PreName) || p.m_PreName.isEmpty())
        return p.m_Name;
    return QStringList{p.m_Name, p.m_PreName}.join(QStringLiteral(", "));
}

bool openPerson(CPersonsSet& p, long id)
{
    p.m_strFilter = QStringLiteral("ID = %1").arg(id);
    // A set that is already open has to be queried again, since a new filter does not affect the
    // rows it holds.
    if (p.IsOpen())
        p.Requery();
    else
        p.Open();
    return !p.IsEOF();
}

// Takes the partner of the type away from both persons (the partner also stops playing the type).
void dropPartner(CZorDoc* doc, long partnerID, int compType, QList<long>& changed)
{
    CPersonsSet partner(doc, doc->GetDatabase());
    if (!IsRealID(partnerID) || !openPerson(partner, partnerID))
        return;
    partner.Edit();
    if (compType == COMP_TYPE_DOUBLES) {
        partner.SetNull(partner.m_DoublePartnerID);
        // The pair's class must go with the partner; if it stayed, entryClassOf would keep sending
        // this person's doubles checks to that class.
        partner.SetNull(partner.m_DoubleClassID);
        partner.SetValue(partner.m_PlaysDouble, 0);
        partner.SetValue(partner.m_OnDoubleWaitingList, 0);
    } else {
        partner.SetNull(partner.m_MixedPartnerID);
        partner.SetNull(partner.m_MixedClassID);
        partner.SetValue(partner.m_PlaysMixed, 0);
        partner.SetValue(partner.m_OnMixedWaitingList, 0);
    }
    partner.Update();
    changed << partnerID;
}

// What an entry's questions rest on: how far each type's competition of the person's classes has
// got and its limit, and the entries, partners and waiting lists of the person and the partners.
QString entryBasis(CZorDoc* doc, const CPersonsSet& p)
{
    // A local object is enough here: FirstStageCompetition asks nothing and uses no state set by
    // Begin.
    CEntryChecks checks(doc);
    QStringList parts;
    for (const long cls : {IdOf(p, p.m_ClassID), IdOf(p, p.m_DoubleClassID), IdOf(p, p.m_MixedClassID)}) {
        if (!IsRealID(cls))
            continue;
        // Each real class adds three lines, one per type, as class/type/status/limit. The limit
        // stays 0 when there is no first-stage competition, so creating one with a limit changes
        // the text as well.
        for (int t = COMP_TYPE_SINGLES; t <= COMP_TYPE_MIXED; ++t) {
            int limit = 0;
            checks.FirstStageCompetition(cls, t, nullptr, &limit);
            parts << QStringLiteral("%1/%2/%3/%4")
                         .arg(QString::number(cls), QString::number(t),
                              QString::number(doc->GetClassCompetitionStatus(cls, t)), QString::number(limit));
        }
    }
    // The class IDs above come from p as it was opened. A class changed elsewhere shows up here
    // instead, because the rows are read from the table again.
    parts << zor::rows::RowsBasis(
        doc->GetDatabase(), QStringLiteral("Persons"),
        QStringLiteral("ID = %1 Or DoublePartnerID = %1 Or MixedPartnerID = %1").arg(p.m_ID),
        {QStringLiteral("ClassID"), QStringLiteral("DoubleClassID"), QStringLiteral("MixedClassID"),
         QStringLiteral("Announced"), QStringLiteral("Present"), QStringLiteral("Paid"), QStringLiteral("PlaysSingle"),
         QStringLiteral("PlaysDouble"), QStringLiteral("PlaysMixed"), QStringLiteral("DoublePartnerID"),
         QStringLiteral("MixedPartnerID"), QStringLiteral("OnSingleWaitingList"), QStringLiteral("OnDoubleWaitingList"),
         QStringLiteral("OnMixedWaitingList")});
    return parts.join(QLatin1Char('\n'));
}

// Inside the person's transaction: what the questions saw still stands, else nothing is written.
bool basisHolds(CDaoTransaction& trans, const zor::kit::CQuestionBasis& basis, EntryRun& run)
{
    // On false the caller leaves its loop before the first write and without Commit.
    if (zor::kit::HoldsInTransaction(trans, basis, run.basis))
        return true;
    run.stopped = true;
    return false;
}

}  // namespace

// A type field is checked in the order class, type offered, competition started, limit, and the
// first result other than GoOn ends the chain. Becoming present checks the class and then the
// limit of every type the person plays, since he starts to count in all of them at once. Announced
// and Paid ask nothing.
EntryRun CEntryCommands::SetEntry(EntryField field, const QList<long>& persons)
{
    EntryRun run;
    // One transaction per person; the views hear of the run once. Only the
    // presence matters to the other views of this window.
    CUpdatesHeld held(m_pDoc, m_sender);
    const bool othersOnly = field != EntryField::Present;
    m_checks.Begin(int(persons.size()));
    const int type = typeOfField(field);
    CPersonChanges changes(m_pDoc);
    for (long id : persons) {
        CPersonsSet p(m_pDoc, m_pDoc->GetDatabase());
        if (!openPerson(p, id)) {
            run.stopped = true;
            break;
        }
        m_checks.SetParticipantName(participantName(p));
        const zor::kit::CQuestionBasis basis([this, &p] { return entryBasis(m_pDoc, p); });
        const long classID = IdOf(p, p.m_ClassID);
        // The limit's answer per type: kLimitToWaitingList, kLimitOffWaitingList or none.
        int waiting[3] = {0, 0, 0};
        int check = GoOn;
        if (type >= 0) {
            if (!IsRealID(classID)) {
                check = AfxMessageBox(zor::LoadString(IDS_IP_CLASS_FIRST),
                                      MB_ICONEXCLAMATION | (m_checks.SeveralRows() ? MB_OKCANCEL : MB_OK)) == IDCANCEL
                            ? StopRun
                            : SkipRow;
            }
            if (check == GoOn)
                check = m_checks.CheckCompTypeOfClass(classID, type);
            if (check == GoOn)
                check = m_checks.CheckCompStarted(classID, type, false);
            // Mirrors what CountEntries counts: an absent person, or a doubles or mixed player
            // without a partner, takes up no place, so the limit need not be asked.
            if (check == GoOn && p.m_Present && (type == COMP_TYPE_SINGLES || IsRealID(partnerOf(p, type)))) {
                // Someone already counted is not added again.
                const bool counted = playsType(p, type) && !waitingFlagOf(p, type);
                // With a limit of 8 and 8 counted, a newcomer or someone on the waiting list adds
                // 1, which makes 9 and asks; someone already counted adds 0 and passes.
                const int r = m_checks.CheckParticipantLimit(entryClassOf(p, type), type, counted ? 0 : 1, 0);
                if (r == StopRun)
                    check = StopRun;
                else if (r != GoOn)
                    waiting[type] = r;
            }
        } else if (field == EntryField::Present && !p.m_Present) {
            check = m_checks.CheckClassStarted(classID);
            for (int t = COMP_TYPE_SINGLES; t <= COMP_TYPE_MIXED && check == GoOn; ++t) {
                if (!playsType(p, t) || (t != COMP_TYPE_SINGLES && !IsRealID(partnerOf(p, t))))
                    continue;
                // An entry on the waiting list takes up no place when the person becomes present,
                // so it adds 0.
                const int r = m_checks.CheckParticipantLimit(entryClassOf(p, t), t, waitingFlagOf(p, t) ? 0 : 1, 0);
                if (r == StopRun)
                    check = StopRun;
                else if (r != GoOn)
                    waiting[t] = r;
            }
        }
        run.entriesChanged = run.entriesChanged || m_checks.EntriesChanged();
        if (check == StopRun) {
            run.stopped = true;
            break;
        }
        if (check == SkipRow)
            continue;
        // A person who already has the flag still goes on when a limit question was answered,
        // because his waiting flag may have to change.
        if (entryFlagOf(p, field) && !waiting[0] && !waiting[1] && !waiting[2])
            continue;  // nothing to change
        CDaoTransaction trans(m_pDoc->GetDatabase());
        // Must come before the first write: the basis reads p and the Persons rows, so the
        // person's own changes would look like someone else's.
        if (!basisHolds(trans, basis, run))
            break;
        p.Edit();
        p.SetValue(entryFlagOf(p, field), 1);
        QList<QPair<long, int>> partners;  // partner, type whose waiting flag follows
        for (int t = COMP_TYPE_SINGLES; t <= COMP_TYPE_MIXED; ++t) {
            if (!waiting[t])
                continue;
            // Types without an answer were skipped above and keep their waiting flag;
            // kLimitOffWaitingList clears it explicitly.
            p.SetValue(waitingFlagOf(p, t), waiting[t] == kLimitToWaitingList ? 1 : 0);
            if (t != COMP_TYPE_SINGLES)
                partners << qMakePair(partnerOf(p, t), t);
        }
        p.Update();
        run.changed << id;
        for (const auto& [partner, t] : partners)
            if (m_checks.SetPartnerWaitingList(waiting[t] == kLimitToWaitingList, partner, t))
                run.changed << partner;
        if (field == EntryField::Present) {
            for (int t = COMP_TYPE_SINGLES; t <= COMP_TYPE_MIXED; ++t) {
                const long cls = t == COMP_TYPE_MIXED ? IdOf(p, p.m_MixedClassID) : entryClassOf(p, t);
                // The call stands to the left of || so that it runs even when classesReset is
                // already true; the other way round, later types would not be reset.
                run.classesReset = changes.ResetClassCompetitionStatus(cls, t) || run.classesReset;
            }
        } else if (type >= 0) {
            run.classesReset = changes.ResetClassCompetitionStatus(entryClassOf(p, type), type) || run.classesReset;
        }
        m_pDoc->AnnounceChange(hint::Participants, nullptr, nullptr, othersOnly);
        trans.Commit();
    }
    return run;
}

EntryRun CEntryCommands::ClearEntry(EntryField field, const QList<long>& persons)
{
    EntryRun run;
    // One transaction per person; the views hear of the run once. Only the
    // presence matters to the other views of this window.
    CUpdatesHeld held(m_pDoc, m_sender);
    const bool othersOnly = field != EntryField::Present;
    m_checks.Begin(int(persons.size()));
    const int type = typeOfField(field);
    CPersonChanges changes(m_pDoc);
    for (long id : persons) {
        CPersonsSet p(m_pDoc, m_pDoc->GetDatabase());
        if (!openPerson(p, id)) {
            run.stopped = true;
            break;
        }
        const QString name = participantName(p);
        m_checks.SetParticipantName(name);
        const zor::kit::CQuestionBasis basis([this, &p] { return entryBasis(m_pDoc, p); });
        const long classID = IdOf(p, p.m_ClassID);
        int check = GoOn;
        if (field == EntryField::Present) {
            // Writes in transactions of its own, before the person's. GoOn means no entry was
            // drawn and the undrawn ones are already marked absent. With a drawn entry the result
            // is SkipRow or StopRun, so the person stays present even if he was just retired.
            check = m_checks.RemoveFromCompetitions(id, IDS_IP_DRAWN_ABSENT, true, name, run.basis);
        } else if (type >= 0 && p.m_Present) {
            check = m_checks.CheckCompStarted(classID, type, true);
        }
        // Taken over before the row is skipped or the run stopped, so changes made by
        // RemoveFromCompetitions are reported in those cases too.
        run.entriesChanged = run.entriesChanged || m_checks.EntriesChanged();
        if (check == StopRun) {
            run.stopped = true;
            break;
        }
        if (check == SkipRow)
            continue;
        const long partner = type > COMP_TYPE_SINGLES ? partnerOf(p, type) : zor::entries::kNullID;
        const bool hasWaiting = type >= 0 && waitingFlagOf(p, type);
        // A leftover partner or waiting mark is reason enough to go on, even if the flag itself is
        // already off.
        if (!entryFlagOf(p, field) && !hasWaiting && !IsRealID(partner))
            continue;  // nothing to change
        // Has to be read before the record is cleared. For class 4 with doubles class 7 it gives 7
        // now; once m_DoubleClassID is null it would give 4, and class 7 would miss its reset.
        const long resetClass = entryClassOf(p, type);
        CDaoTransaction trans(m_pDoc->GetDatabase());
        if (!basisHolds(trans, basis, run))
            break;
        // If the partner is selected too, his record is opened later with flag, waiting mark and
        // partner already gone, so there is nothing left to change for him.
        if (IsRealID(partner))
            dropPartner(m_pDoc, partner, type, run.changed);
        p.Edit();
        p.SetValue(entryFlagOf(p, field), 0);
        if (type >= 0)
            p.SetValue(waitingFlagOf(p, type), 0);
        if (type == COMP_TYPE_DOUBLES) {
            p.SetNull(p.m_DoublePartnerID);
            p.SetNull(p.m_DoubleClassID);
        } else if (type == COMP_TYPE_MIXED) {
            p.SetNull(p.m_MixedPartnerID);
            p.SetNull(p.m_MixedClassID);
        }
        p.Update();
        run.changed << id;
        if (type >= 0 && p.m_Present)
            run.classesReset = changes.ResetClassCompetitionStatus(resetClass, type) || run.classesReset;
        m_pDoc->AnnounceChange(hint::Participants, nullptr, nullptr, othersOnly);
        trans.Commit();
    }
    return run;
}

EntryRun CEntryCommands::ToggleWaitingList(int compType, const QList<long>& persons)
{
    EntryRun run;
    // One transaction per person; the views hear of the run once.
    CUpdatesHeld held(m_pDoc, m_sender);
    m_checks.Begin(int(persons.size()));
    CPersonChanges changes(m_pDoc);
    bool target = true;
    for (int i = 0; i < persons.size(); ++i) {
        const long id = persons[i];
        CPersonsSet p(m_pDoc, m_pDoc->GetDatabase());
        if (!openPerson(p, id)) {
            run.stopped = true;
            break;
        }
        // The first person decides for the whole run: if he is not waiting, all selected persons
        // are to go onto the list, and those already there are passed over. A mixed selection is
        // thus not flipped person by person.
        if (i == 0)
            target = !waitingFlagOf(p, compType);
        m_checks.SetParticipantName(participantName(p));
        const zor::kit::CQuestionBasis basis([this, &p] { return entryBasis(m_pDoc, p); });
        const long classID = IdOf(p, p.m_ClassID);
        int check = m_checks.CheckCompTypeOfClass(classID, compType);
        // Going onto the waiting list is asked about like leaving the competition, coming off it
        // like entering.
        if (check == GoOn && p.m_Present)
            check = m_checks.CheckCompStarted(classID, compType, target);
        if (check == StopRun) {
            run.stopped = true;
            break;
        }
        if (check == SkipRow || bool(waitingFlagOf(p, compType)) == target)
            continue;
        const long partner = partnerOf(p, compType);
        // Pairs wait together; without a partner there is no pair to put on the list.
        if (compType != COMP_TYPE_SINGLES && !IsRealID(partner))
            continue;
        bool value = target;
        if (!target) {
            // Coming off the list takes up a place if the person is present. With a limit of 16
            // and 16 counted, he makes 17 and the question comes; an absent person adds 0 and
            // passes.
            const int r = m_checks.CheckParticipantLimit(entryClassOf(p, compType), compType, p.m_Present ? 1 : 0,
                                                         IDS_IP_LIMIT_STAY_WAITING);
            if (r == StopRun) {
                run.stopped = true;
                break;
            }
            // The question here is about staying, so this answer means no change.
            // kLimitOffWaitingList goes on and takes the person off the list despite the limit.
            if (r == kLimitToWaitingList)
                continue;  // stays on the list
            value = false;
        }
        CDaoTransaction trans(m_pDoc->GetDatabase());
        if (!basisHolds(trans, basis, run))
            break;
        p.Edit();
        p.SetValue(waitingFlagOf(p, compType), value ? 1 : 0);
        p.Update();
        run.changed << id;
        // Written in the same transaction as the person, so a pair does not end up with one
        // partner waiting and the other not.
        if (compType != COMP_TYPE_SINGLES && m_checks.SetPartnerWaitingList(value, partner, compType))
            run.changed << partner;
        if (p.m_Present)
            run.classesReset =
                changes.ResetClassCompetitionStatus(entryClassOf(p, compType), compType) || run.classesReset;
        m_pDoc->AnnounceChange(hint::Participants);
        trans.Commit();
    }
    return run;
}
