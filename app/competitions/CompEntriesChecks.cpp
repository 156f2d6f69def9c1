// Entry checks: the participant limit, complete teams and the partners of
// doubles and mixed.

#include "competitions/CompEntries.h"
#include "competitions/EntryValues.h"
#include "competitions/InconsDoubleRequest.h"

#include "document/ZorDoc.h"

#include "dao/DaoTransaction.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/sets/ClassesSet.h"
#include "foundation/sets/ClubsSet.h"
#include "foundation/sets/CompetitionsSet.h"
#include "foundation/sets/PersonsSet.h"
#include "foundation/sets/TeamsSet.h"
#include "kit/QuestionBasis.h"
#include "matchadmin/MatchesAdmin.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "stringids/competitions.h"

#include <QHash>
#include <QMap>
#include <QPair>

using zor::entries::Has;
using zor::entries::IdOf;
using zor::entries::IsRealID;

namespace {

// One present person, not waiting, as the partner check sees the kind in question.
struct PartnerRow
{
    long id = 0;
    // A value of kNullID means the person names nobody, and CheckPartners passes over such a
    // person as the starting point of a pair.
    long partner = CCompEntries::kNullID;
    long cls = CCompEntries::kNullID;  // class of the kind
    QString name;
    long club = CCompEntries::kNullID;
};

// Present persons not on the kind's waiting list, in the set's order.
struct PartnerTable
{
    // QHash iterates in no fixed order, so the scan walks this list to put its questions in the
    // order the set delivered the persons.
    QList<long> order;
    QHash<long, PartnerRow> rows;

    // Null tells that the person is absent, waiting or not in the file at all; the check treats
    // the three alike. The pointer leads into the hash, so it must not be used after a row has
    // been inserted.
    const PartnerRow* find(long id) const
    {
        const auto it = rows.constFind(id);
        return it == rows.constEnd() ? nullptr : &*it;
    }
};

// Opens a new set on each call, so the table shows the file as it is now. The optional condition
// in only is joined with And and narrows the read to a few persons, as the re-read behind a
// question does.
PartnerTable LoadPartners(CZorDoc* doc, bool mixed, const QString& only = QString())
{
    PartnerTable table;
    CPersonsSet set(doc, doc->GetDatabase());
    set.m_strFilter = mixed ? QStringLiteral("Present = Yes And OnMixedWaitingList = No")
                            : QStringLiteral("Present = Yes And OnDoubleWaitingList = No");
    if (!only.isEmpty())
        set.m_strFilter += QStringLiteral(" And ") + only;
    set.Open();
    for (; !set.IsEOF(); set.MoveNext()) {
        PartnerRow row;
        row.id = set.m_ID;
        row.partner = mixed ? IdOf(set, set.m_MixedPartnerID) : IdOf(set, set.m_DoublePartnerID);
        row.cls = mixed ? IdOf(set, set.m_MixedClassID) : IdOf(set, set.m_DoubleClassID);
        row.name = set.GetLastName() + QStringLiteral(", ") + set.GetFirstName();
        row.club = IdOf(set, set.m_ClubID);
        table.order << row.id;
        table.rows.insert(row.id, row);
    }
    return table;
}

// The persons a question names as the check sees them: partner and class, or
// out when absent or waiting. Read from the table shown and again from the file.
QString PartnerRowsText(const PartnerTable& table, const QList<long>& ids)
{
    // Person 7 with partner 9 in class 3 gives "7:9:3"; with 9 missing from the table the text for
    // both is "7:9:3,9:-". The IDs keep the order of the list, so two texts can be compared only
    // when built from the same list.
    QStringList parts;
    for (long id : ids) {
        const PartnerRow* r = table.find(id);
        parts << (r ? QStringLiteral("%1:%2:%3")
                          .arg(QString::number(id), QString::number(r->partner), QString::number(r->cls))
                    : QStringLiteral("%1:-").arg(id));
    }
    return parts.join(QLatin1Char(','));
}

// Partner and class of the kind for the person; kNullID clears the field.
void WritePartner(CZorDoc* doc, long person, bool mixed, long partner, long cls)
{
    CPersonsSet set(doc, doc->GetDatabase());
    set.m_strFilter = QStringLiteral("ID = %1").arg(person);
    set.Open();
    // A person deleted in the meantime, or a row that cannot be edited, is passed over without a
    // message or a result to the caller.
    if (set.IsEOF())
        return;
    set.Edit();
    if (!set.IsEditing())
        return;
    // References, not copies: SetNull and SetValue get the set's own member, so one code path
    // serves the double and the mixed fields.
    long& partnerField = mixed ? set.m_MixedPartnerID : set.m_DoublePartnerID;
    long& classField = mixed ? set.m_MixedClassID : set.m_DoubleClassID;
    if (partner == CCompEntries::kNullID)
        set.SetNull(partnerField);
    else
        set.SetValue(partnerField, partner);
    if (cls == CCompEntries::kNullID)
        set.SetNull(classField);
    else
        set.SetValue(classField, cls);
    set.Update();
}

// A person of the dialog's rows: name, club, partner and class of the kind.
void AddShownPerson(InconsDoubleRequest& request, const PartnerTable& table, const PartnerRow& row,
                    const QHash<long, QString>& clubNames, const QHash<long, QString>& classNames)
{
    // The four lists grow by one entry per person, so one index means the same person in all of
    // them. A partner outside the table still adds an empty name, which keeps the lists in step.
    request.names << row.name;
    request.clubs << clubNames.value(row.club);
    const PartnerRow* partner = table.find(row.partner);
    request.partners << (partner ? partner->name : QString());
    request.classes << classNames.value(row.cls);
}

// One answer of the inconsistent-pair dialog: the case, the user's choice and the persons it named.
struct PartnerCorrection
{
    // The numbers 1 to 6 are assigned in CheckPartners; the choice means something different from
    // case to case, so both are needed to find the correction.
    int partnerCase;
    int choice;
    // The person a names b as partner, b names bPartner, and c is the row of bPartner, or kNullID
    // when the case has no such person.
    long a, b, bPartner, c;
    long expected;  // the class the partner is expected in
};

// Writes the correction the choice stands for (and keeps the scan's table in step); false when the
// choice corrects nothing.
bool WriteCorrection(CZorDoc* doc, PartnerTable& table, bool mixed, const PartnerCorrection& k)
{
    // The table is changed along with the file because the running scan goes on with it: once b
    // names a back, the loop finds that pair consistent when it comes to b and does not ask again.
    const auto write = [&](long person, long partner, long cls) {
        WritePartner(doc, person, mixed, partner, cls);
        table.rows[person].partner = partner;
        table.rows[person].cls = cls;
    };
    // Choice 0 dissolves the entry of a by clearing partner and class. In case 4 the entry of b,
    // which sits in another class, is cleared as well.
    if (k.choice == 0 && k.partnerCase != 5) {
        write(k.a, CCompEntries::kNullID, CCompEntries::kNullID);
        if (k.partnerCase == 4)
            write(k.b, CCompEntries::kNullID, CCompEntries::kNullID);
    } else if (k.choice == 0 && k.partnerCase == 5) {
        // In case 5 b has a partner but no class. It gets the expected class and keeps its
        // partner; if that partner is not a, the next scan meets the pair again as a different
        // case.
        write(k.b, k.bPartner, k.expected);
    } else if (k.choice == 1 && k.partnerCase <= 3) {
        // Choice 1 makes b the partner of a in the expected class. In case 2 the displaced c named
        // b, nobody, or a person outside the table, so c is cleared; in case 3 c names another
        // person in the table and is left alone.
        write(k.b, k.a, k.expected);
        if (k.partnerCase == 2 && IsRealID(k.c))
            write(k.c, CCompEntries::kNullID, CCompEntries::kNullID);
    } else {
        // Any other pair of case and choice writes nothing. The caller then has fewer corrections
        // than findings and ends with PARTNERS_FAILED.
        return false;
    }
    return true;
}

}  // namespace

// Opens its own set for each count, so EnterParticipants can call it right after writing its rows,
// while the transaction is still open.
int CCompEntries::presentCount(long compID)
{
    CCompParticipantsSet rows(m_pDoc, m_pDoc->GetDatabase());
    rows.m_strFilter =
        QStringLiteral("CompID = %1 And Present = Yes And Qualified = No And OnWaitingList = No").arg(compID);
    rows.Open();
    return int(rows.GetRecordCount());
}

// Expects a set that is not yet open and leaves it standing on the competition's row:
// CheckParticipantCount goes on to read the name and the maximum from it.
bool CCompEntries::storeParticipantCount(CCompetitionsSet& comp, long compID, int count)
{
    comp.m_strFilter = QStringLiteral("ID = %1").arg(compID);
    comp.Open();
    if (comp.IsEOF())
        return false;
    // An equal count is not written again, so that entering unchanged participants causes no
    // change to the file. A count above the limit, say 130, leaves the old value in place, yet the
    // answer is still true because the competition exists.
    if (count <= kMaxParticipants && (comp.IsFieldNull(&comp.m_ParticipCnt) || comp.m_ParticipCnt != count)) {
        comp.Edit();
        if (comp.IsEditing()) {
            comp.SetValue(comp.m_ParticipCnt, short(count));
            comp.Update();
        }
    }
    return true;
}

bool CCompEntries::CheckParticipantCount(long compID)
{
    const int count = presentCount(compID);
    if (count > kMaxParticipants) {
        const unsigned id = m_pDoc->GetTourneyKind() == TOURNEY_KIND_TEAM ? IDS_TOO_MANY_TEAMS : IDS_TOO_MANY_PLAYERS;
        if (!m_quietCount)
            AfxMessageBox(zor::FormatString(id, kMaxParticipants), MB_OK);
        return false;
    }
    CCompetitionsSet comp(m_pDoc, m_pDoc->GetDatabase());
    // False here means that no competition has the ID; the caller gets the same answer as for too
    // many participants, but without a message.
    if (!storeParticipantCount(comp, compID, count))
        return false;
    // A maximum that is null or 0 sets no limit. The count is stored before this test: with a
    // maximum of 32 and 33 present, 33 is in the file although the answer is false.
    if (!comp.IsFieldNull(&comp.m_MaxParticipCnt) && comp.m_MaxParticipCnt > 0 && comp.m_MaxParticipCnt < count) {
        if (!m_quietCount)
            AfxMessageBox(zor::FormatString(IDS_PARTICIPANT_LIMIT, comp.m_Name, int(comp.m_MaxParticipCnt)) +
                              zor::FormatString(IDS_PARTICIPANT_LIMIT_PRESENT, count),
                          MB_OK);
        return false;
    }
    return true;
}

bool CCompEntries::CheckTeamsComplete(long /*compID*/, int teamPlaySystem, long classID)
{
    CMatchesAdmin admin(m_pDoc);
    int games = 0, players = 0, doubles = 0, mixed = 0;
    admin.TeamGames().GetNumOfGamesAndPlayers(teamPlaySystem, games, players, doubles, mixed);
    int required = players;
    // Some players may be missing before the user is asked: a system for 3 players needs 2, one
    // for 4 needs 3, one for 6 needs 4. Systems for 1 or 2 players need them all.
    if (players == 3 || players == 4)
        required = players - 1;
    else if (players > 4)
        required = players - 2;

    CTeamsSet teams(m_pDoc, m_pDoc->GetDatabase());
    teams.m_strFilter = QStringLiteral("ClassID = %1 And Present = Yes").arg(classID);
    teams.m_strSort = QStringLiteral("ID");
    teams.Open();
    CPersonsSet members(m_pDoc, m_pDoc->GetDatabase());
    for (; !teams.IsEOF(); teams.MoveNext()) {
        // Members count by class and team alone, whether present or not.
        members.m_strFilter =
            QStringLiteral("ClassID = %1 And TeamID = %2").arg(QString::number(classID), QString::number(teams.m_ID));
        // One set serves all teams: it is opened for the first team and queried again with the new
        // filter for each later one.
        if (members.IsOpen())
            members.Requery();
        else
            members.Open();
        if (members.GetRecordCount() >= required)
            continue;
        const QString text = zor::LoadString(IDS_TEAM_INCOMPLETE).arg(teams.m_Name);
        // Each incomplete team brings its own question. OK goes on to the next team, and
        // cancelling leaves the remaining teams unchecked.
        if (AfxMessageBox(text, MB_OKCANCEL | MB_ICONWARNING) == IDCANCEL)
            return false;
    }
    return true;
}

int CCompEntries::CheckPartners(int compType, long classID, long classID2)
{
    // The range test relies on singles being the lowest and team the highest of the type values.
    if (compType < COMP_TYPE_SINGLES || compType > COMP_TYPE_TEAM)
        return PARTNERS_FAILED;

    if (compType == COMP_TYPE_SINGLES || compType == COMP_TYPE_TEAM) {
        // Singles and teams have no partners to compare, so one present entrant of the class is
        // enough. PlaysSingle is not asked here, so EnterParticipants can still find nobody to
        // enter after this answer.
        CParticipantsSet set(m_pDoc, m_pDoc->GetDatabase());
        set.m_strFilter = QStringLiteral("Present = Yes");
        if (compType == COMP_TYPE_SINGLES)
            set.m_strFilter += QStringLiteral(" And OnSingleWaitingList = No");
        set.m_strFilter += QStringLiteral(" And ClassID = %1").arg(classID);
        set.Open();
        return set.IsEOF() ? PARTNERS_NONE : PARTNERS_CONSISTENT;
    }

    const bool mixed = compType == COMP_TYPE_MIXED;
    {
        const PartnerTable table = LoadPartners(m_pDoc, mixed);
        bool any = false;
        // Looks for at least one person of classID who names a partner, whether or not that
        // partner is present; classID2 is not asked.
        for (const PartnerRow& row : table.rows)
            any = any || (row.cls == classID && row.partner != kNullID);
        if (!any)
            return PARTNERS_NONE;
    }

    // (class scanned, class expected of the partner); a mixed competition
    // between two classes is scanned from both sides.
    QList<QPair<long, long>> scans{{classID, classID}};
    // With classes 5 and 8, persons of 5 must have partners in 8, then persons of 8 partners in 5.
    // Without a second class the partner is expected in the class scanned.
    if (mixed && IsRealID(classID2) && classID2 != classID)
        scans = {{classID, classID2}, {classID2, classID}};

    QHash<long, QString> clubNames, classNames;
    bool namesLoaded = false;
    // The names serve only the dialog and the closing message, so a check that finds nothing wrong
    // does not read clubs and classes. Later calls return at once.
    auto loadNames = [&] {
        if (namesLoaded)
            return;
        namesLoaded = true;
        CClubsSet clubs(m_pDoc, m_pDoc->GetDatabase());
        clubs.Open();
        for (; !clubs.IsEOF(); clubs.MoveNext())
            clubNames.insert(clubs.m_ID, clubs.GetName());
        CClassesSet classes(m_pDoc, m_pDoc->GetDatabase());
        classes.Open();
        for (; !classes.IsEOF(); classes.MoveNext())
            classNames.insert(classes.m_ID, classes.m_Name);
    };

    QString className;
    // Each round reads the table anew and ends in one of three ways: nothing found is consistent,
    // a finding left uncorrected is a failure, and all findings corrected means another round. The
    // further round is needed because a correction can break another pair: clearing a leaves
    // whoever else names a with a partner who names nobody.
    for (int scan = 0; scan < kMaxPartnerScans; ++scan) {
        PartnerTable table = LoadPartners(m_pDoc, mixed);
        int found = 0;
        int fixed = 0;
        bool rescan = false;
        for (const auto& [scanned, expected] : scans) {
            for (long aID : table.order) {
                const PartnerRow a = table.rows.value(aID);
                if (a.cls != scanned || a.partner == kNullID)
                    continue;
                const PartnerRow* bp = table.find(a.partner);
                if (!bp)
                    continue;  // an absent or waiting partner: the pair is left out
                const PartnerRow b = *bp;
                const PartnerRow* c = nullptr;
                const PartnerRow* d = nullptr;
                int partnerCase = 0;
                // Asked before the class, so a partner who names nobody is case 1 whatever class b
                // is in.
                if (b.partner == kNullID) {
                    partnerCase = 1;
                } else if (b.cls == expected) {
                    if (b.partner == a.id)
                        continue;  // consistent
                    // Here b sits in the expected class but names somebody else. If that person is
                    // not in the table there is nobody to show, and the case is treated like a b
                    // without a partner. Example: 7 names 9, 9 names 4. If 4 names 9 back it is
                    // case 2; if 4 names 12 and 12 is in the table it is case 3.
                    c = table.find(b.partner);
                    if (!c)
                        partnerCase = 1;
                    else if (c->partner == b.id || c->partner == kNullID || !(d = table.find(c->partner)))
                        partnerCase = 2;
                    else
                        partnerCase = 3;
                } else if (b.cls == kNullID) {
                    partnerCase = 5;
                } else {
                    // Here b sits in a class other than the expected one: case 6 when b names a
                    // third person in the table, otherwise case 4.
                    c = table.find(b.partner);
                    partnerCase = (!c || b.partner == a.id) ? 4 : 6;
                    // When b names a back, c is a itself; clearing it keeps a from standing in as
                    // a third person of the question.
                    if (partnerCase == 4)
                        c = nullptr;
                }
                // Counted before the question, so that a choice that corrects nothing leaves found
                // ahead of fixed.
                ++found;
                loadNames();
                InconsDoubleRequest request;
                request.caseCode = InconsDoubleRequest::CaseCode(partnerCase, mixed);
                QList<const PartnerRow*> shown{&a, &b};
                if (c && (partnerCase == 2 || partnerCase == 3 || partnerCase == 6))
                    shown << c;
                if (d && partnerCase == 3)
                    shown << d;
                for (const PartnerRow* row : shown)
                    AddShownPerson(request, table, *row, clubNames, classNames);
                // The question rests on the pairs of the persons it names (and of whom
                // they point at); changed meanwhile, the file is scanned again.
                QList<long> named{a.id, b.id};
                if (IsRealID(b.partner))
                    named << b.partner;
                if (c && IsRealID(c->partner))
                    named << c->partner;
                // Reads just the named persons from the file, in the same text form as the scan's
                // table. The values are captured by copy, so the function does not depend on the
                // lists of this loop round.
                const zor::kit::CQuestionBasis basis([this, mixed, named] {
                    QStringList ids;
                    for (long id : named)
                        ids << QString::number(id);
                    return PartnerRowsText(
                        LoadPartners(m_pDoc, mixed, QStringLiteral("ID In (%1)").arg(ids.join(QLatin1Char(',')))),
                        named);
                });
                // Changed since the scan read it (while an earlier question stood): scanned again unasked.
                if (basis.SeenText() != PartnerRowsText(table, named)) {
                    rescan = true;
                    break;
                }
                // Corrections made after earlier questions stay in the file, as each was written
                // in a transaction of its own.
                if (zor::AskDialog(request) != IDOK)
                    return PARTNERS_FAILED;

                // The correction of the case and choice; each in one transaction.
                bool corrected = true;
                const long cID = c ? c->id : kNullID;
                if (!zor::kit::WriteOnBasis(m_pDoc->GetDatabase(), basis, [&](CDaoTransaction&) {
                        corrected = WriteCorrection(
                            m_pDoc, table, mixed, {partnerCase, request.choice, a.id, b.id, b.partner, cID, expected});
                    })) {
                    rescan = true;
                    break;
                }
                if (corrected)
                    ++fixed;
            }
            if (rescan)
                break;
        }
        // A round broken off because the file changed also uses up one of the kMaxPartnerScans
        // rounds; its counts are dropped and the table is read again.
        if (rescan)
            continue;
        if (found == 0)
            return PARTNERS_CONSISTENT;
        // With 3 findings and 2 corrections the check fails, though the 2 corrections remain in
        // the file.
        if (fixed < found)
            return PARTNERS_FAILED;
    }
    // Every scan corrected what it found and found something new again.
    loadNames();
    AfxMessageBox(zor::LoadString(IDS_PARTNER_SCANS_EXCEEDED).arg(classNames.value(classID)), MB_OK | MB_ICONWARNING);
    return PARTNERS_FAILED;
}
