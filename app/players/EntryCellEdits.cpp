/*
 * Checks edits of the class and competition-type cells before a row is stored, and brings partners
 * and waiting lists into line afterwards. CheckClassCell and CheckCompTypeCell only ask and
 * answer; they write no record. When a question rested on data that may change, they hand back a
 * CQuestionBasis that can read that data again at the write. AfterRowStored expects the row to be
 * in the database already and works in a fixed order: singles flags, then partners, then waiting
 * lists, each step reading what the one before has written.
 */
#include "players/EntryCellEdits.h"

#include "players/PartnerChanges.h"

#include "competitions/EntryValues.h"
#include "document/ZorDoc.h"
#include "foundation/vocab/Kinds.h"
#include "dao/DaoTransaction.h"
#include "foundation/sets/PersonsSet.h"
#include "kit/RecordRows.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "stringids/compview.h"
#include "stringids/indivplayers.h"
#include "stringids/partners.h"

using namespace players;
using zor::entries::IdOf;
using zor::entries::IsRealID;

namespace {

// Returns 0 both for a text without an entry and for an entry whose ID is 0; known tells the two
// apart. The comparison is exact.
long cellClassID(const ClassCellEdit& edit, const QString& text, bool* known = nullptr)
{
    for (const auto& [name, id] : edit.classes)
        if (name == text) {
            if (known)
                *known = true;
            return id;
        }
    if (known)
        *known = false;
    return 0;
}

// True means the user did not agree. No is the default button, and any answer other than Yes
// counts as No.
bool askCellNo(const QString& text, unsigned icon)
{
    return AfxMessageBox(text, icon | MB_YESNO | MB_DEFBUTTON2) != IDYES;
}

// What the class cell's questions rest on: how far the old and the new class's
// competitions have got, and the person's partners.
QString classCellBasis(CZorDoc* doc, long personID, long oldID, long newID)
{
    QStringList parts;
    // A missing class is written as -1, so the two status lines keep their places in the text that
    // is compared later.
    for (const long cls : {oldID, newID})
        parts << QString::number(cls > 0 ? doc->GetClassCompetitionStatus(cls, -1) : -1);
    if (personID > 0)
        parts << zor::rows::RowsBasis(doc->GetDatabase(), QStringLiteral("Persons"),
                                      QStringLiteral("ID = %1").arg(personID),
                                      {QStringLiteral("DoublePartnerID"), QStringLiteral("MixedPartnerID")});
    return parts.join(u'\n');
}

}  // namespace

// The questions work on r.text: a No to either competition question puts the old text back, and
// the later tests for a change then skip themselves. The cell is still accepted in that case, with
// its old class.
ClassCellResult CEntryCellEdits::CheckClassCell(const ClassCellEdit& edit)
{
    ClassCellResult r;
    r.text = edit.text;
    // Without the class entries nothing can be judged, so the text is accepted with class ID 0 and
    // no type offered or cleared.
    if (edit.classes.isEmpty())
        return r;
    bool known = false;
    cellClassID(edit, edit.text, &known);
    if (!edit.text.isEmpty() && !known) {
        AfxMessageBox(zor::FormatString(IDS_COMPVIEW_BAD_CLASS, edit.text), MB_OK | MB_ICONEXCLAMATION);
        r.answer = -1;
        return r;
    }
    const long oldID = cellClassID(edit, edit.oldText);
    if (r.text != edit.oldText) {
        const long newID = cellClassID(edit, r.text);
        CZorDoc* doc = m_pDoc;
        const long person = edit.personID;
        // Built before the first question, so it describes the state the user is asked about. The
        // lambda outlives this call inside the result, which is why it holds copies and no
        // reference to edit.
        r.basis =
            zor::kit::CQuestionBasis([doc, person, oldID, newID] { return classCellBasis(doc, person, oldID, newID); });
    }
    // Whether a question let the change go on.
    auto asked = [&r](bool no) {
        r.asked = true;
        return no;
    };
    // Emptying the class cell of a row that is not yet a stored person asks nothing, since nobody
    // is leaving the old class.
    if (r.text != edit.oldText && (!r.text.isEmpty() || edit.storedPerson) && oldID > 0 &&
        m_pDoc->GetClassCompetitionStatus(oldID, -1) != COMP_STATUS_NOT_STARTED) {
        if (asked(askCellNo(zor::FormatString(IDS_PT_OLD_CLASS_STARTED, edit.oldText) +
                                zor::LoadString(IDS_PT_CLASS_LOCKED) + zor::LoadString(IDS_IP_DO_ANYWAY),
                            MB_ICONSTOP)))
            r.text = edit.oldText;
    }
    // Looked up only now, because the question above may have restored the old text.
    long c = cellClassID(edit, r.text);
    if (c > 0 && r.text != edit.oldText) {
        const int status = m_pDoc->GetClassCompetitionStatus(c, -1);
        bool no = false;
        if (status == COMP_STATUS_FINISHED)
            no = asked(askCellNo(zor::FormatString(IDS_PT_NEW_CLASS_FINISHED, r.text) +
                                     zor::FormatString(IDS_PT_NEW_CLASS_REFUSED, edit.participant) +
                                     zor::LoadString(IDS_IP_DO_ANYWAY),
                                 MB_ICONSTOP));
        else if (status == COMP_STATUS_STARTED)
            no = asked(askCellNo(zor::FormatString(IDS_PT_NEW_CLASS_STARTED, r.text) +
                                     zor::FormatString(IDS_PT_NEW_CLASS_REDRAW, edit.participant) +
                                     zor::FormatString(IDS_PT_NEW_CLASS_QUESTION, r.text, edit.participant),
                                 MB_ICONQUESTION));
        if (no) {
            r.text = edit.oldText;
            c = cellClassID(edit, r.text);
        }
    }
    if (!edit.duplicating && !edit.oldText.isEmpty() && r.text != edit.oldText) {
        if (edit.hasPartner &&
            asked(askCellNo(zor::FormatString(IDS_PT_PARTNER_CLASS_CHANGE, edit.participant, edit.oldText),
                            MB_ICONQUESTION))) {
            r.text = edit.oldText;
            r.classID = oldID;
            // Among the questions only this one refuses the cell when answered No; the two about
            // competitions accept it with the old class.
            r.answer = -1;
            return r;
        }
    }
    r.classID = c;
    // If the old class came back there is no change left for the basis to protect, so the answered
    // question no longer counts.
    r.asked = r.asked && r.text != edit.oldText;
    // The type constants index arrays of three, in the order singles, doubles, mixed. After a
    // change to a class with singles only, offers is true, false, false and clearType is false,
    // true, true; with an unchanged class name nothing is cleared.
    for (int t = COMP_TYPE_SINGLES; t <= COMP_TYPE_MIXED; ++t) {
        r.offers[t] = c > 0 && m_checks.IsCompTypeOfClass(c, t);
        // A type the class does not run cannot stay checked; an empty class runs none.
        r.clearType[t] = !r.offers[t] && (r.text != edit.oldText || r.text.isEmpty());
    }
    return r;
}

int CEntryCellEdits::CheckCompTypeCell(long classID, int compType, bool checked, bool present,
                                       zor::kit::CQuestionBasis* asked)
{
    // Without a class a type can still be unchecked, but not checked.
    if (!IsRealID(classID)) {
        if (!checked)
            return 0;
        AfxMessageBox(zor::LoadString(IDS_IP_CLASS_FIRST), MB_OK | MB_ICONEXCLAMATION);
        return -1;
    }
    m_checks.Begin(1);
    if (checked && m_checks.CheckCompTypeOfClass(classID, compType) != GoOn)
        return -1;
    // For a person who is not present the state of the competition is not looked at.
    if (!present)
        return 0;
    // How far the competition has got, as the question saw it.
    CZorDoc* doc = m_pDoc;
    // Read before CheckCompStarted, so it keeps the state from before the user's answer.
    const zor::kit::CQuestionBasis basis(
        [doc, classID, compType] { return QString::number(doc->GetClassCompetitionStatus(classID, compType)); });
    if (m_checks.CheckCompStarted(classID, compType, !checked) != GoOn)
        return -1;
    // A competition that had not started gives the caller nothing to verify later, so its basis
    // stays untouched.
    if (asked && basis.SeenText() != QString::number(COMP_STATUS_NOT_STARTED))
        *asked = basis;
    return 0;
}

RowStoreFollowUp CEntryCellEdits::AfterRowStored(long personID, long oldClass, int oldPaid)
{
    RowStoreFollowUp out;
    CPersonsSet p(m_pDoc, m_pDoc->GetDatabase());
    p.m_strFilter = QStringLiteral("ID = %1").arg(personID);
    p.Open();
    if (p.IsEOF())
        return out;
    const long cls = IdOf(p, p.m_ClassID);
    bool written = false;
    p.Edit();
    // A person without a class cannot play singles. This comes before the waiting-list test, so
    // that someone who loses singles here also leaves its waiting list.
    if (!IsRealID(cls) && p.m_PlaysSingle) {
        p.SetValue(p.m_PlaysSingle, 0);
        written = true;
    }
    if (!p.m_PlaysSingle && p.m_OnSingleWaitingList) {
        p.SetValue(p.m_OnSingleWaitingList, 0);
        written = out.coloursChanged = true;
    }
    if (written)
        p.Update();
    else
        p.CancelUpdate();

    // A partner who no longer fits the class or the type goes from both records.
    CPartnerChanges partners(m_pDoc);
    const bool classChanged = oldClass > 0 && oldClass != cls;
    // The member pointers let one loop serve doubles and mixed, each with its own partner and
    // plays fields.
    struct PairKind
    {
        int type;
        long CParticipantsSet::*partner;
        int CParticipantsSet::*plays;
    };
    for (const PairKind k :
         {PairKind{COMP_TYPE_DOUBLES, &CParticipantsSet::m_DoublePartnerID, &CParticipantsSet::m_PlaysDouble},
          PairKind{COMP_TYPE_MIXED, &CParticipantsSet::m_MixedPartnerID, &CParticipantsSet::m_PlaysMixed}}) {
        p.Requery();
        // A pair is left alone while the type is still played and the class is the same.
        // Unchecking the type or changing the class dissolves it.
        if (!IsRealID(IdOf(p, p.*k.partner)) || (p.*k.plays && !classChanged))
            continue;
        // Saved before Detach, because the record is read again afterwards and the flag may no
        // longer be the one that was stored with the row.
        const bool plays = p.*k.plays;
        const PartnerOutcome o = partners.Detach(personID, k.type, !plays);
        // Only other persons are reported, as the caller already knows about the row's own.
        for (long id : o.changed)
            if (id != personID)
                out.changed << id;
        out.classesReset = out.classesReset || o.classesReset;
        p.Requery();
        // The class after the change decides whether the type is still played.
        const bool keep = IsRealID(cls) && plays && m_checks.IsCompTypeOfClass(cls, k.type);
        p.Edit();
        p.SetValue(p.*k.plays, keep ? 1 : 0);
        p.Update();
        out.partnerRemoved = out.coloursChanged = true;
    }

    // A present person joins or leaves the waiting lists by the limits.
    p.Requery();
    if (p.m_Present) {
        // Doubles and mixed count only with a partner, so a person still looking for one is not
        // put on a waiting list here.
        const int plays[3] = {p.m_PlaysSingle, p.m_PlaysDouble && IsRealID(IdOf(p, p.m_DoublePartnerID)),
                              p.m_PlaysMixed && IsRealID(IdOf(p, p.m_MixedPartnerID))};
        const int waiting[3] = {p.m_OnSingleWaitingList, p.m_OnDoubleWaitingList, p.m_OnMixedWaitingList};
        const long partnerOf[3] = {0, IdOf(p, p.m_DoublePartnerID), IdOf(p, p.m_MixedPartnerID)};
        m_checks.Begin(1);
        for (int t = COMP_TYPE_SINGLES; t <= COMP_TYPE_MIXED; ++t) {
            if (!plays[t])
                continue;
            // Doubles may be played in a class of its own, which then replaces the person's class
            // for the limit. Singles and mixed use the person's class.
            const long entryClass =
                t == COMP_TYPE_DOUBLES && IsRealID(IdOf(p, p.m_DoubleClassID)) ? p.m_DoubleClassID : cls;
            // The limit's question rests on the limit, the entries counted and the person's waiting flags.
            const zor::kit::CQuestionBasis basis([this, entryClass, t, personID] {
                int limit = 0;
                m_checks.FirstStageCompetition(entryClass, t, nullptr, &limit);
                return QStringLiteral("%1/%2\n").arg(QString::number(limit),
                                                     QString::number(m_checks.CountEntries(entryClass, t))) +
                       zor::rows::RowsBasis(
                           m_pDoc->GetDatabase(), QStringLiteral("Persons"), QStringLiteral("ID = %1").arg(personID),
                           {QStringLiteral("OnSingleWaitingList"), QStringLiteral("OnDoubleWaitingList"),
                            QStringLiteral("OnMixedWaitingList")});
            });
            const int r = m_checks.CheckParticipantLimit(entryClass, t, waiting[t] ? 0 : 1, 0);
            if (r != kLimitToWaitingList && r != kLimitOffWaitingList)
                continue;
            const int value = r == kLimitToWaitingList ? 1 : 0;
            // The flag already has the wanted value, so neither this record nor the partner's is
            // written.
            if (value == waiting[t])
                continue;
            CDaoTransaction trans(m_pDoc->GetDatabase());
            // The limit check may have waited for an answer. If the limit, the count or the flags
            // have changed since, nothing is written for this type and the remaining types are not
            // looked at.
            if (!zor::kit::HoldsInTransaction(trans, basis)) {
                out.coloursChanged = true;  // the list reads again
                break;
            }
            p.Edit();
            p.SetValue(t == COMP_TYPE_SINGLES   ? p.m_OnSingleWaitingList
                       : t == COMP_TYPE_DOUBLES ? p.m_OnDoubleWaitingList
                                                : p.m_OnMixedWaitingList,
                       value);
            p.Update();
            p.Requery();
            out.coloursChanged = true;
            // The partner's flag is set before the commit, so that both records of a pair change
            // together. Singles have no partner and are left out.
            if (t != COMP_TYPE_SINGLES && m_checks.SetPartnerWaitingList(value != 0, partnerOf[t], t))
                out.changed << partnerOf[t];
            trans.Commit();
        }
    }
    // Only a step from 0 to paid offers a receipt, so storing the row of someone who had already
    // paid does not offer it again.
    out.offerReceipt = oldPaid == 0 && p.m_Paid;
    return out;
}
