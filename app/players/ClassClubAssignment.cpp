/*
 * Moves persons between classes and clubs, one person and one transaction at a time, and gathers
 * in an AssignRun who was changed, whether competitions were reset and whether the run ended
 * early. A club change asks nothing. A class change first notes the state its questions rest on,
 * then asks them in turn; an answer lets the person through, skips that person or ends the run.
 * Only then does writeClass open the transaction, test the noted state, undo the partner links and
 * write the row. Persons already written stay written when a later one stops the run.
 */
#include "players/ClassClubAssignment.h"

#include "players/EntryChecks.h"
#include "players/PartnerChanges.h"
#include "players/PersonChanges.h"
#include "players/PlayerChecks.h"

#include "competitions/EntryValues.h"
#include "dao/DaoTransaction.h"
#include "document/ZorDoc.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"
#include "foundation/sets/ClassesSet.h"
#include "foundation/sets/PersonsSet.h"
#include "kit/QuestionBasis.h"
#include "kit/RecordRows.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "stringids/indivplayers.h"
#include "stringids/partners.h"

using namespace players;
using zor::entries::IdOf;
using zor::entries::IsRealID;

namespace {

bool findAssignedPerson(CPersonsSet& p, long id)
{
    // The set may be closed or already open: a new filter on an open set takes effect only with
    // Requery.
    p.m_strFilter = QStringLiteral("ID = %1").arg(id);
    if (p.IsOpen())
        p.Requery();
    else
        p.Open();
    return !p.IsEOF();
}

QString assignedClassName(CZorDoc* doc, long classID)
{
    if (!IsRealID(classID))
        return QString();
    CClassesSet c(doc, doc->GetDatabase());
    c.m_strFilter = QStringLiteral("ID = %1").arg(classID);
    c.Open();
    return c.IsEOF() ? QString() : c.m_Name;
}

QString assignedPersonName(const CPersonsSet& p)
{
    // Gives "Meier, Anna", or just "Meier" without a dangling comma when the first name is null or
    // empty.
    if (p.IsFieldNull(&p.m_PreName) || p.m_PreName.isEmpty())
        return p.m_Name;
    return QStringList{p.m_Name, p.m_PreName}.join(QStringLiteral(", "));
}

bool hasAnyPartner(const CPersonsSet& p)
{
    return IsRealID(IdOf(p, p.m_DoublePartnerID)) || IsRealID(IdOf(p, p.m_MixedPartnerID));
}

// What a class change's questions rest on: the person's class, partners and entries, and how far
// the old and the new class have got.
QString classChangeBasis(CZorDoc* doc, long personID, long oldClass, long newClass)
{
    // A class that is not real counts as status -1, so taking a person out of a class yields a
    // text that starts with the old class's status followed by "/-1/". If a competition starts or
    // a partner is entered while a question is open, the text differs and the answer no longer
    // counts.
    CDaoDatabase* db = doc->GetDatabase();
    const auto status = [doc](long classID) {
        return IsRealID(classID) ? doc->GetClassCompetitionStatus(classID, -1) : -1;
    };
    return QStringLiteral("%1/%2/").arg(QString::number(status(oldClass)), QString::number(status(newClass))) +
           zor::rows::RowsBasis(db, QStringLiteral("Persons"), QStringLiteral("ID = %1").arg(personID),
                                {QStringLiteral("ClassID"), QStringLiteral("DoublePartnerID"),
                                 QStringLiteral("MixedPartnerID"), QStringLiteral("TTRValue"),
                                 QStringLiteral("BirthDate")}) +
           zor::rows::RowsBasis(db, QStringLiteral("CompPlayers"),
                                QStringLiteral("PartID1 = %1 Or PartID2 = %1").arg(personID),
                                {QStringLiteral("ID"), QStringLiteral("CompID"), QStringLiteral("Position")});
}

}  // namespace

int CClassClubAssignment::ask(const QString& text, unsigned icon, bool several) const
{
    // No is the default button, so a hasty Enter skips the person instead of changing them. Cancel
    // is offered only when several persons are being worked on; it ends the run, while No passes
    // over just this person.
    const int answer = AfxMessageBox(text, icon | MB_DEFBUTTON2 | (several ? MB_YESNOCANCEL : MB_YESNO));
    return answer == IDYES ? GoOn : answer == IDNO ? SkipRow : StopRun;
}

int CClassClubAssignment::askOldClass(long classID, bool several) const
{
    // Any status but not started leads to the question, so a finished competition asks here as
    // well as a running one.
    if (!IsRealID(classID) || m_pDoc->GetClassCompetitionStatus(classID, -1) == COMP_STATUS_NOT_STARTED)
        return GoOn;
    return ask(zor::FormatString(IDS_PT_OLD_CLASS_STARTED, assignedClassName(m_pDoc, classID)) +
                   zor::LoadString(IDS_PT_CLASS_LOCKED) + zor::LoadString(IDS_IP_DO_ANYWAY),
               MB_ICONSTOP, several);
}

int CClassClubAssignment::askNewClass(long classID, const QString& person, bool several) const
{
    // No class counts as not started and passes. Finished and started get different texts and
    // icons, but the answers are read alike by ask.
    const int status = IsRealID(classID) ? m_pDoc->GetClassCompetitionStatus(classID, -1) : COMP_STATUS_NOT_STARTED;
    const QString name = assignedClassName(m_pDoc, classID);
    if (status == COMP_STATUS_FINISHED)
        return ask(zor::FormatString(IDS_PT_NEW_CLASS_FINISHED, name) +
                       zor::FormatString(IDS_PT_NEW_CLASS_REFUSED, person) + zor::LoadString(IDS_IP_DO_ANYWAY),
                   MB_ICONSTOP, several);
    if (status == COMP_STATUS_STARTED)
        return ask(zor::FormatString(IDS_PT_NEW_CLASS_STARTED, name) +
                       zor::FormatString(IDS_PT_NEW_CLASS_REDRAW, person) +
                       zor::FormatString(IDS_PT_NEW_CLASS_QUESTION, name, person),
                   MB_ICONQUESTION, several);
    return GoOn;
}

AssignRun CClassClubAssignment::SetClub(const QList<long>& persons, long clubID)
{
    // Persons who already have the club are passed over without a transaction, and a person who
    // can't be found ends the run with stopped set. The ids in changed are therefore just those
    // whose row was written.
    AssignRun run;
    CUpdatesHeld held(m_pDoc, m_sender);
    CPersonChanges changes(m_pDoc);
    for (long id : persons) {
        CPersonsSet p(m_pDoc, m_pDoc->GetDatabase());
        if (!findAssignedPerson(p, id)) {
            run.stopped = true;
            break;
        }
        if (IdOf(p, p.m_ClubID) == clubID)
            continue;
        CDaoTransaction trans(m_pDoc->GetDatabase());
        p.Edit();
        if (IsRealID(clubID))
            p.SetValue(p.m_ClubID, clubID);
        else
            p.SetNull(p.m_ClubID);
        p.Update();
        // The follow-up changes run after Update and before Commit, so they belong to the same
        // transaction as the new club.
        changes.FollowChange(id, CPersonChanges::kClubChanged);
        m_pDoc->AnnounceChange(hint::Participants);
        trans.Commit();
        run.changed << id;
    }
    // Rows that had the club already: the other views and computers hear of the command all the same.
    if (run.changed.isEmpty() && !run.stopped)
        m_pDoc->AnnounceChange(hint::Participants);
    return run;
}

AssignRun CClassClubAssignment::ClearClub(const QList<long>& persons)
{
    // The null id is not a real one, so SetClub takes its SetNull branch.
    return SetClub(persons, zor::entries::kNullID);
}

bool CClassClubAssignment::writeClass(long personID, long oldClass, long newClass,
                                      const zor::kit::CQuestionBasis& basis, AssignRun& run)
{
    CDaoDatabase* db = m_pDoc->GetDatabase();
    CDaoTransaction trans(db);
    // The state noted before the questions is compared inside the transaction, before the first
    // write. On a mismatch the whole run stops, not just this person, and the callers leave their
    // loop on false.
    if (!zor::kit::HoldsInTransaction(trans, basis, run.basis)) {
        run.stopped = true;
        return false;
    }
    CPartnerChanges partners(m_pDoc);
    // Both sides of each link go; the partners keep playing the type.
    for (int type : {COMP_TYPE_DOUBLES, COMP_TYPE_MIXED}) {
        // Partners whose rows changed are reported too, each id once, but the person's own id is
        // held back until the row itself is written.
        const PartnerOutcome o = partners.Detach(personID, type, false);
        for (long id : o.changed)
            if (id != personID && !run.changed.contains(id))
                run.changed << id;
        run.classesReset = run.classesReset || o.classesReset;
    }
    CPersonsSet p(m_pDoc, db);
    // The row is read only after both Detach calls, so the edit below starts from what they left
    // behind.
    if (!findAssignedPerson(p, personID))
        return true;
    CEntryChecks offers(m_pDoc);
    p.Edit();
    if (IsRealID(newClass))
        p.SetValue(p.m_ClassID, newClass);
    else
        p.SetNull(p.m_ClassID);
    // The person's own partner fields are cleared here as well, whatever Detach has already done
    // to them.
    p.SetNull(p.m_DoublePartnerID);
    p.SetNull(p.m_DoubleClassID);
    p.SetNull(p.m_MixedPartnerID);
    p.SetNull(p.m_MixedClassID);
    // Both arrays are indexed by competition type, so their order must match the constants from
    // singles to mixed.
    int* plays[3] = {&p.m_PlaysSingle, &p.m_PlaysDouble, &p.m_PlaysMixed};
    int* waiting[3] = {&p.m_OnSingleWaitingList, &p.m_OnDoubleWaitingList, &p.m_OnMixedWaitingList};
    for (int type = COMP_TYPE_SINGLES; type <= COMP_TYPE_MIXED; ++type) {
        // A type the new class offers keeps its flags. For one it doesn't offer, the playing flag
        // goes but the waiting list flag stays; without a new class both go for all three types.
        if (IsRealID(newClass) && offers.IsCompTypeOfClass(newClass, type))
            continue;
        p.SetValue(*plays[type], 0);
        if (!IsRealID(newClass))
            p.SetValue(*waiting[type], 0);
    }
    p.Update();
    CPersonChanges changes(m_pDoc);
    // Only a person marked present causes the old and the new class to be reset. The call stands
    // left of the || on purpose: the other way round, a flag already true would short-circuit and
    // the reset would not run.
    if (p.m_Present) {
        run.classesReset = changes.ResetClassCompetitionStatus(oldClass, -1) || run.classesReset;
        run.classesReset = changes.ResetClassCompetitionStatus(newClass, -1) || run.classesReset;
    }
    changes.FollowChange(personID, CPersonChanges::kClassChanged);
    m_pDoc->AnnounceChange(hint::Participants);
    trans.Commit();
    // Removing before appending keeps the id unique and puts it last. If 5 is written first and
    // its partner 8 is reported, the list is 8, 5; when 8 is written next it becomes 5, 8.
    run.changed.removeAll(personID);
    run.changed << personID;
    return true;
}

AssignRun CClassClubAssignment::SetClass(const QList<long>& persons, long classID)
{
    AssignRun run;
    CUpdatesHeld held(m_pDoc, m_sender);
    const bool several = persons.size() > 1;
    for (long id : persons) {
        CPersonsSet p(m_pDoc, m_pDoc->GetDatabase());
        if (!findAssignedPerson(p, id)) {
            run.stopped = true;
            break;
        }
        // Without a class the old id becomes 0, the value the basis and the questions treat as no
        // class.
        const long oldClass = IsRealID(IdOf(p, p.m_ClassID)) ? p.m_ClassID : 0;
        if (oldClass == classID)
            continue;
        const QString person = assignedPersonName(p);
        // The basis must be made before the first question, or a change made while a message is
        // open would go unnoticed.
        const zor::kit::CQuestionBasis basis(
            [this, id, oldClass, classID] { return classChangeBasis(m_pDoc, id, oldClass, classID); });
        int check = askOldClass(oldClass, several);
        if (check == GoOn)
            check = askNewClass(classID, person, several);
        if (check == GoOn) {
            // Only IDYES goes on here. IDCANCEL ends the run even for a single person, and any
            // other result, IDOK included, skips the person.
            const int r = CheckDuplicateInClass(m_pDoc, id, p.m_Name, p.m_PreName, IdOf(p, p.m_ClubID), classID,
                                                MB_OKCANCEL | MB_ICONEXCLAMATION);
            check = r == IDYES ? GoOn : r == IDCANCEL ? StopRun : SkipRow;
        }
        // The value checks answer with the same codes as ask. A person without a stored value, or
        // a run without the check set, passes straight on.
        if (check == GoOn && m_ttr && !p.IsFieldNull(&p.m_TTRValue))
            check = m_ttr(id, classID, several);
        if (check == GoOn && m_birth && !p.IsFieldNull(&p.m_BirthDate))
            check = m_birth(id, classID, several);
        if (check == GoOn && hasAnyPartner(p))
            check = ask(zor::FormatString(IDS_PT_PARTNER_CLASS_CHANGE, person, assignedClassName(m_pDoc, oldClass)),
                        MB_ICONQUESTION, several);
        if (check == StopRun) {
            run.stopped = true;
            break;
        }
        if (check == SkipRow)
            continue;
        // writeClass has set stopped before it returns false, so leaving the loop is enough.
        if (!writeClass(id, oldClass, classID, basis, run))
            break;
    }
    return run;
}

AssignRun CClassClubAssignment::ClearClass(const QList<long>& persons)
{
    AssignRun run;
    CUpdatesHeld held(m_pDoc, m_sender);
    const bool several = persons.size() > 1;
    for (long id : persons) {
        CPersonsSet p(m_pDoc, m_pDoc->GetDatabase());
        if (!findAssignedPerson(p, id)) {
            run.stopped = true;
            break;
        }
        // A person without a class is not passed over: no question is asked, but writeClass still
        // runs and clears partner links, playing flags and waiting lists.
        const long oldClass = IdOf(p, p.m_ClassID);
        const long from = IsRealID(oldClass) ? oldClass : 0;
        const zor::kit::CQuestionBasis basis([this, id, from] { return classChangeBasis(m_pDoc, id, from, 0); });
        int check = GoOn;
        if (IsRealID(oldClass)) {
            check = askOldClass(oldClass, several);
            if (check == GoOn && hasAnyPartner(p))
                check = ask(zor::FormatString(IDS_PT_PARTNER_CLASS_CHANGE, assignedPersonName(p),
                                              assignedClassName(m_pDoc, oldClass)),
                            MB_ICONQUESTION, several);
        }
        if (check == StopRun) {
            run.stopped = true;
            break;
        }
        if (check == SkipRow)
            continue;
        if (!writeClass(id, from, zor::entries::kNullID, basis, run))
            break;
    }
    return run;
}
