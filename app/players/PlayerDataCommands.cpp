/*
 * Carries out the commands on the data columns of selected persons: clearing, setting one value
 * for all, numbering, and checking birth dates and TTR values against class limits. SetValue,
 * AssignStartNumbers and the class change in checkWithDialog note in a CQuestionBasis what their
 * questions rested on and write only by way of WriteOnBasis or HoldsInTransaction. CheckTTR and
 * CheckBirth share runChecks, which calls checkWithDialog for the class slots of the persons. The
 * DataRun returned gathers the written IDs, an early stop and what became of the basis.
 */
#include "players/PlayerDataCommands.h"
#include "ResourceIds.h"

#include "players/ClassProposal.h"
#include "players/PersonChanges.h"
#include "players/PlayerCells.h"
#include "players/PlayerChecks.h"
#include "players/PlayerDataRequests.h"
#include "players/PlayersColumns.h"

#include "competitions/view/SelectComboboxRequest.h"
#include "dao/DaoTransaction.h"
#include "dao/JetSql.h"
#include "document/ZorDoc.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"
#include "foundation/sets/ClassesSet.h"
#include "foundation/sets/PersonsSet.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "kit/QuestionBasis.h"
#include "kit/RecordRows.h"
#include "kit/ValueRequests.h"
#include "stringids/playerdata.h"

using namespace players;

namespace {

// Bounds the TTR values and start numbers entered here. Both are cast to short when stored, so it
// must not exceed 32767.
constexpr int kHighestNumber = 9999;

// Changes the filter and runs the query again, so a loop needs only one recordset. The values of
// the person before are gone afterwards, and false means there is no row to read or edit.
bool openPersonById(CPersonsSet& p, long id)
{
    p.m_strFilter = QStringLiteral("ID = %1").arg(id);
    if (p.IsOpen())
        p.Requery();
    else
        p.Open();
    return !p.IsEOF();
}

// The set knows a field by the address of its member, so field must be a member of p itself, not a
// copy. Callers take 0 as no record.
long idOrZero(const CPersonsSet& p, const long& field)
{
    return p.IsFieldNull(&field) ? 0 : field;
}

PersonText personTextOf(CZorDoc* doc, CPersonsSet& p)
{
    PersonText t{p.m_Name, p.IsFieldNull(&p.m_PreName) ? QString() : p.m_PreName, QString()};
    if (const long club = idOrZero(p, p.m_ClubID)) {
        CClubsSet c(doc, doc->GetDatabase());
        t.club = c.FindName(club);
    }
    return t;
}

QString personLine(const PersonText& t)
{
    return t.club.isEmpty() ? QStringList{t.name, t.preName}.join(QStringLiteral(", "))
                            : QStringLiteral("%1, %2 (%3)").arg(t.name, t.preName, t.club);
}

// The persons' classes and every class's limits, as a value's class checks saw them.
QString classLimitsBasis(CZorDoc* doc, const QList<long>& persons)
{
    // The list must not be empty, or the criteria would read ID In (). SetValue turns an empty
    // list away beforehand, and checkWithDialog passes exactly one ID.
    QStringList ids;
    for (long id : persons)
        ids << QString::number(id);
    CDaoDatabase* db = doc->GetDatabase();
    // Mixed competitions count as well, because ClassesOf reaches the mixed class through
    // GetMixedPairClass, which reads ClassID and ClassID2 there: pairing a class differently
    // changes which limits apply although no person and no class was touched.
    return zor::rows::RowsBasis(db, QStringLiteral("Persons"), QStringLiteral("ID In (%1)").arg(ids.join(u',')),
                                {QStringLiteral("ID"), QStringLiteral("ClassID"), QStringLiteral("DoubleClassID"),
                                 QStringLiteral("MixedClassID")}) +
           u'\n' +
           zor::rows::RowsBasis(db, QStringLiteral("Classes"), QStringLiteral("ID > 0"),
                                {QStringLiteral("ID"), QStringLiteral("GroupCode"), QStringLiteral("TTRMin"),
                                 QStringLiteral("TTRMax"), QStringLiteral("LowerDate"), QStringLiteral("UpperDate")}) +
           u'\n' +
           zor::rows::RowsBasis(db, QStringLiteral("Competitions"),
                                QStringLiteral("CompType = %1").arg(COMP_TYPE_MIXED),
                                {QStringLiteral("ID"), QStringLiteral("ClassID"), QStringLiteral("ClassID2")});
}

// Max over a table without any start number gives Null, which becomes an empty text;
// AssignStartNumbers reads that as 0 and proposes 1.
QString highestStartNumber(CZorDoc* doc)
{
    CDaoRecordset max(doc->GetDatabase());
    max.Open(dbOpenSnapshot, QStringLiteral("SELECT Max([StartNum]) AS Highest FROM [Persons]"));
    if (max.IsEOF())
        return QString();
    const COleVariant v = max.GetFieldValue(QStringLiteral("Highest"));
    return v.IsNull() ? QString() : QString::number(v.ToLong());
}

}  // namespace

CPlayerDataCommands::CPlayerDataCommands(CZorDoc* doc, const CheckOptions& options)
    : m_pDoc(doc), m_checks(doc, options)
{}

// Slot 0 holds the singles or team class, slot 1 the doubles class and slot 2 the one found for
// mixed; 0 in a slot means there is nothing to check. A team tourney fills slot 0 only.
PersonClasses CPlayerDataCommands::ClassesOf(long personID)
{
    PersonClasses c;
    CPersonsSet p(m_pDoc, m_pDoc->GetDatabase());
    if (!openPersonById(p, personID))
        return c;
    c.classes[0] = idOrZero(p, p.m_ClassID);
    if (m_pDoc->GetTourneyKind() == TOURNEY_KIND_TEAM) {
        c.types[0] = COMP_TYPE_TEAM;
        return c;
    }
    c.classes[1] = idOrZero(p, p.m_DoubleClassID);
    if (const long mixed = idOrZero(p, p.m_MixedClassID))
        c.classes[2] = GetMixedPairClass(m_pDoc, mixed);
    return c;
}

DataRun CPlayerDataCommands::ClearColumn(int column, const QList<long>& persons)
{
    DataRun run;
    CDaoTransaction trans(m_pDoc->GetDatabase());
    CPersonsSet p(m_pDoc, m_pDoc->GetDatabase());
    for (long id : persons) {
        // A person not found ends the loop, yet the rows cleared before are still announced and
        // committed.
        if (!openPersonById(p, id)) {
            run.stopped = true;
            break;
        }
        p.Edit();
        switch (column) {
        case ColBirth: p.SetNull(p.m_BirthDate); break;
        case ColTTR: p.SetNull(p.m_TTRValue); break;
        case ColLicense: p.SetNull(p.m_LicenseNum); break;
        case ColStartNum: p.SetNull(p.m_StartNum); break;
        case ColSex: p.SetNull(p.m_Sex); break;
        // An unsupported column is the same for every person, so this leaves at the first one,
        // before a row was written.
        default: p.CancelUpdate(); return run;
        }
        p.Update();
        run.changed << id;
    }
    if (!run.changed.isEmpty())
        m_pDoc->AnnounceChange(hint::Participants, nullptr, nullptr, column != ColTTR && column != ColStartNum);
    trans.Commit();
    return run;
}

// Works in two passes: first the class checks with their questions, then all the writes in one
// operation. The method therefore opens no transaction of its own while a dialog waits for an
// answer.
DataRun CPlayerDataCommands::SetValue(int column, const QList<long>& persons)
{
    DataRun run;
    if (persons.isEmpty() || (column != ColBirth && column != ColTTR))
        return run;
    const bool birth = column == ColBirth;
    EnterIntegerRequest ask;
    ask.templateId = birth ? IDD_ENTER_BIRTH_YEAR : IDD_ENTER_TTR;
    ask.min = birth ? kFirstBirthYear : 0;
    ask.max = birth ? COleDateTime::GetCurrentTime().GetYear() : kHighestNumber;
    ask.value = ask.min;
    CPersonsSet p(m_pDoc, m_pDoc->GetDatabase());
    if (openPersonById(p, persons.first())) {
        if (birth && !p.IsFieldNull(&p.m_BirthDate))
            ask.value = p.m_BirthDate.GetYear();
        else if (!birth && !p.IsFieldNull(&p.m_TTRValue))
            ask.value = p.m_TTRValue;
    }
    if (zor::AskDialog(ask) != IDOK)
        return run;
    const int value = ask.value;
    // For the class checks a birth year counts as its 1 January, so 2010 is judged as 1.1.2010,
    // whatever day and month the person has on record.
    COleDateTime newYear;
    newYear.SetDate(value, 1, 1);

    // The questions first: which persons take the value. A person who fitted
    // without a question would be asked about, had another computer moved him
    // or changed a class's limits meanwhile.
    const zor::kit::CQuestionBasis basis([this, &persons] { return classLimitsBasis(m_pDoc, persons); });
    QList<long> planned;
    for (long id : persons) {
        if (!openPersonById(p, id)) {
            run.stopped = true;
            break;
        }
        const PersonText who = personTextOf(m_pDoc, p);
        const PersonClasses classes = ClassesOf(id);
        int result = kCheckFits;
        for (long cls : classes.classes) {
            if (!cls)
                continue;
            result = birth ? m_checks.CheckBirthAgainstClass(newYear, cls, &who, MB_OKCANCEL)
                           : m_checks.CheckTTRAgainstClass(value, cls, &who, MB_OKCANCEL);
            if (result != kCheckFits)
                break;
        }
        // Cancel ends the questions, not the command: persons planned so far are still written
        // below. Any other misfit only leaves this one person out.
        if (result == kCheckCancelled) {
            run.stopped = true;
            break;
        }
        if (result == kCheckFits)
            planned << id;
    }
    // Then the rows, as one operation.
    if (planned.isEmpty())
        return run;
    zor::kit::WriteOnBasis(
        m_pDoc->GetDatabase(), basis,
        [&](CDaoTransaction&) {
            // Filled anew on each call, so that no person is listed twice should the write be run
            // more than once.
            run.changed.clear();
            for (long id : planned) {
                if (!openPersonById(p, id))
                    continue;
                p.Edit();
                if (birth) {
                    // A known day and month stay (unless missing in that year or still to come); only the year changes.
                    const bool known =
                        !p.IsFieldNull(&p.m_BirthDate) && p.m_BirthDate.GetStatus() == COleDateTime::valid;
                    // With 29.2.2008 on record the year 2010 has no such day, so 1.1.2010 is
                    // stored, while 2012 keeps 29.2.
                    p.SetValue(p.m_BirthDate,
                               COleDateTime(BirthDateOfYear(value, known ? p.m_BirthDate.ToQDate() : QDate())));
                } else {
                    p.SetValue(p.m_TTRValue, short(value));
                }
                p.Update();
                run.changed << id;
            }
            if (!run.changed.isEmpty())
                m_pDoc->AnnounceChange(hint::Participants, nullptr, nullptr, birth);
        },
        run.basis);
    return run;
}

DataRun CPlayerDataCommands::AssignStartNumbers(const QList<long>& persons)
{
    DataRun run;
    if (persons.isEmpty())
        return run;
    // The dialog proposes the number after the highest: numbers another computer
    // gives meanwhile would be given twice.
    const zor::kit::CQuestionBasis basis([this] { return highestStartNumber(m_pDoc); });
    // An empty text converts to 0. A highest number of 41 leads to the proposal 42, while 9999 is
    // proposed again as 9999, the dialog's upper bound.
    const int highest = basis.SeenText().toInt();
    EnterIntegerRequest ask;
    ask.templateId = IDD_ENTER_START_NUMBER;
    ask.min = 1;
    ask.max = kHighestNumber;
    ask.value = qMin(highest + 1, kHighestNumber);
    if (zor::AskDialog(ask) != IDOK)
        return run;
    const int first = ask.value;

    CDaoTransaction trans(m_pDoc->GetDatabase());
    if (!zor::kit::HoldsInTransaction(trans, basis, run.basis))
        return run;
    int next = first;
    CPersonsSet p(m_pDoc, m_pDoc->GetDatabase());
    CPersonsSet namesake(m_pDoc, m_pDoc->GetDatabase());
    for (long id : persons) {
        if (!openPersonById(p, id)) {
            run.stopped = true;
            break;
        }
        int number = 0;
        // A marked person takes over the number of a namesake who has one, lowest ID first, and
        // uses up no new one. With next at 42 and a namesake at 17 he gets 17, and 42 goes to the
        // next person who needs a new number.
        if (p.m_MultiStart) {
            // Names go into the criteria quoted, so an apostrophe stays part of the name.
            namesake.m_strFilter =
                QStringLiteral("Name = '%1' And PreName = '%2' And ClubID = %3 And ID <> %4 And StartNum Is Not Null")
                    .arg(zor::dao::CriteriaText(p.m_Name), zor::dao::CriteriaText(p.m_PreName),
                         QString::number(idOrZero(p, p.m_ClubID)), QString::number(id));
            namesake.m_strSort = QStringLiteral("ID");
            if (namesake.IsOpen())
                namesake.Requery();
            else
                namesake.Open();
            if (!namesake.IsEOF())
                number = namesake.m_StartNum;
        }
        if (number <= 0) {
            // Ends the loop without setting stopped; the numbers given so far are still committed.
            if (next > kHighestNumber)
                break;  // no number left
            number = next++;
        }
        p.Edit();
        p.SetValue(p.m_StartNum, short(number));
        p.Update();
        run.changed << id;
    }
    if (!run.changed.isEmpty())
        m_pDoc->AnnounceChange(hint::Participants);
    trans.Commit();
    return run;
}

DataRun CPlayerDataCommands::SetSex(const QList<long>& persons)
{
    DataRun run;
    if (persons.isEmpty())
        return run;
    SelectComboboxRequest ask;
    ask.templateId = IDD_PD_SELECT_SEX;
    // The position in this list is the value stored, 0 for the first and 1 for the second, so the
    // order must not change.
    ask.items = QStringList{zor::LoadString(IDS_PD_FEMALE), zor::LoadString(IDS_PD_MALE)};
    CPersonsSet p(m_pDoc, m_pDoc->GetDatabase());
    if (openPersonById(p, persons.first()) && !p.IsFieldNull(&p.m_Sex) && (p.m_Sex == 0 || p.m_Sex == 1))
        ask.text = ask.items[p.m_Sex];
    if (zor::AskDialog(ask) != IDOK)
        return run;
    // A text that is not among the items gives -1, and the field is then set to Null.
    const int sex = int(ask.items.indexOf(ask.text));
    CDaoTransaction trans(m_pDoc->GetDatabase());
    for (long id : persons) {
        if (!openPersonById(p, id)) {
            run.stopped = true;
            break;
        }
        p.Edit();
        if (sex < 0)
            p.SetNull(p.m_Sex);
        else
            p.SetValue(p.m_Sex, short(sex));
        p.Update();
        run.changed << id;
    }
    if (!run.changed.isEmpty())
        m_pDoc->AnnounceChange(hint::Participants, nullptr, nullptr, true);
    trans.Commit();
    return run;
}

// Judges one person against one class and, on a misfit, lets the user pick the proposed class or
// ignore the limit. kCheckFits means no dialog was needed, kDialogFitsNow that it solved the
// misfit, kDialogStillInconsistent that it did not; kCheckCancelled stands for Cancel as well as
// for a person or class not found.
int CPlayerDataCommands::checkWithDialog(bool ttr, long personID, long classID, int type, DataRun& run)
{
    if (!classID)
        return kCheckFits;
    CPersonsSet p(m_pDoc, m_pDoc->GetDatabase());
    if (!openPersonById(p, personID))
        return kCheckCancelled;
    if (ttr ? p.IsFieldNull(&p.m_TTRValue) : p.IsFieldNull(&p.m_BirthDate))
        return kCheckFits;
    // The person's value and classes and the classes' limits, as the dialog shows them.
    const zor::kit::CQuestionBasis basis([this, personID] {
        return classLimitsBasis(m_pDoc, {personID}) + u'\n' +
               zor::rows::RowsBasis(m_pDoc->GetDatabase(), QStringLiteral("Persons"),
                                    QStringLiteral("ID = %1").arg(personID),
                                    {QStringLiteral("TTRValue"), QStringLiteral("BirthDate")});
    });
    const ClassLimits limits = ReadClassLimits(m_pDoc, classID);
    if (!limits.found)
        return kCheckCancelled;
    CheckOptions options = m_checks.Options();
    const Fit fit = ttr ? JudgeTTR(p.m_TTRValue, limits, options.ignoreLowerTTR)
                        : JudgeBirth(p.m_BirthDate, limits, options.allowYouth, m_checks.IgnoreAgeLimit());
    if (fit == Fit::Fits)
        return kCheckFits;

    InconsistentClassRequest ask;
    ask.kind = ttr ? InconsistentClassRequest::TTR : InconsistentClassRequest::Birth;
    ask.person = personLine(personTextOf(m_pDoc, p));
    ask.value = ttr ? QString::number(p.m_TTRValue)
                    : p.m_BirthDate.Format(options.fullBirthDates ? QStringLiteral("%d.%m.%Y") : QStringLiteral("%Y"));
    // Indexed by competition type, so the order must follow the type values; qBound keeps an odd
    // type from reading outside the array.
    static constexpr unsigned kTypeNames[] = {IDS_PD_TYPE_SINGLES, IDS_PD_TYPE_DOUBLES, IDS_PD_TYPE_MIXED,
                                              IDS_PD_TYPE_TEAM};
    ask.typeName = zor::LoadString(kTypeNames[qBound(0, type, 3)]);
    const ValueRow current = RowOf(limits, ttr);
    ask.classId = int(classID);
    ask.className = current.className;
    ask.lower = current.lower;
    ask.upper = current.upper;
    const QList<ClassLimits> others = ClassesOfGroup(m_pDoc, limits.groupCode, classID);
    // The birth proposal goes by the text shown to the user. With years only, the stored day and
    // month do not enter it, whereas JudgeBirth above is given the stored date itself.
    const ValueRow proposal =
        ttr ? ProposeTTRClass(p.m_TTRValue, others) : ProposeBirthClass(ShownBirthDate(ask.value), others);
    ask.proposedId = int(proposal.classId);
    ask.proposedName = proposal.className;
    ask.proposedLower = proposal.lower;
    ask.proposedUpper = proposal.upper;
    // The age limit can be ignored only for a latest birth date that seniors' classes do not have.
    ask.showIgnore =
        ttr || (limits.upperDate && limits.groupCode != kGroupSeniorsA && limits.groupCode != kGroupSeniorsB);
    ask.ignore = ttr ? options.ignoreLowerTTR : m_checks.IgnoreAgeLimit();
    if (zor::AskDialog(ask) != IDOK)
        return kCheckCancelled;
    // A changed answer is stored and m_checks rebuilt with it, so it already applies to the
    // persons still to come in this run. The local options are changed too, for the judgement at
    // the end.
    if (ttr && ask.ignore != options.ignoreLowerTTR) {
        StoreIgnoreLowerTTR(m_pDoc, ask.ignore);
        options.ignoreLowerTTR = ask.ignore;
        m_checks = CClassLimitChecks(m_pDoc, options);
    } else if (!ttr) {
        m_checks.SetIgnoreAgeLimit(ask.ignore);
    }
    // Only the proposed class can be chosen; an answer naming another class changes nothing.
    const long chosen = ask.correction && ask.proposedId && ask.chosenClass == ask.proposedId ? ask.proposedId : 0;
    // Slot 0 of ClassesOf comes from m_ClassID, so a chosen class is written for singles and team
    // only. For doubles and mixed the choice just enters the judgement at the end.
    const bool ownClass = type == COMP_TYPE_SINGLES || type == COMP_TYPE_TEAM;
    if (chosen && chosen != classID && ownClass) {
        // MB_OK is 0, the style that shows the message with OK only and answers IDNO, so a
        // namesake in the chosen class stops the change.
        if (CheckDuplicateInClass(m_pDoc, personID, p.m_Name, p.m_PreName, idOrZero(p, p.m_ClubID), chosen, MB_OK) !=
            IDYES)
            return kDialogStillInconsistent;
        CDaoTransaction trans(m_pDoc->GetDatabase());
        if (!zor::kit::HoldsInTransaction(trans, basis, run.basis))
            return kDialogStillInconsistent;
        p.Edit();
        p.SetValue(p.m_ClassID, chosen);
        p.Update();
        // The person's row has to be updated first, since FollowChange reads the person again by
        // ID to move the competition rows. Both lie inside trans, so class and rows are committed
        // together.
        CPersonChanges(m_pDoc).FollowChange(personID, CPersonChanges::kClassChanged);
        m_pDoc->AnnounceChange(hint::Participants, nullptr, nullptr, true);
        trans.Commit();
        run.changed << personID;
        return kDialogFitsNow;
    }
    // Without a chosen class the limits are the old ones, and the value can fit now only through a
    // changed ignore answer.
    const ClassLimits now = chosen ? ReadClassLimits(m_pDoc, chosen) : limits;
    const Fit after = ttr ? JudgeTTR(p.m_TTRValue, now, options.ignoreLowerTTR)
                          : JudgeBirth(p.m_BirthDate, now, options.allowYouth, m_checks.IgnoreAgeLimit());
    return after == Fit::Fits ? kDialogFitsNow : kDialogStillInconsistent;
}

namespace {

// Checks the three class slots of each person and shows at most one closing message. A remaining
// misfit only makes the result inconsistent and the run goes on, whereas Cancel and a moved basis
// end it at once. Without commandGiven a consistent result is not reported.
DataRun runChecks(CPlayerDataCommands& self, const QList<long>& persons, bool commandGiven, unsigned failed,
                  unsigned done, const std::function<int(long, long, int, DataRun&)>& check)
{
    DataRun run;
    zor::WaitCursor wait;
    for (long id : persons) {
        const PersonClasses classes = self.ClassesOf(id);
        for (int i = 0; i < 3; ++i) {
            const int r = check(id, classes.classes[i], classes.types[i], run);
            // Has to come before r is looked at: checkWithDialog answers a basis that no longer
            // holds with kDialogStillInconsistent, which alone would let the loop go on.
            if (run.basis.Moved()) {
                // Told once already; the view reads again.
                run.stopped = true;
                run.consistent = false;
                return run;
            }
            if (r == kCheckCancelled) {
                run.stopped = true;
                run.consistent = false;
                AfxMessageBox(failed, MB_ICONERROR);
                return run;
            }
            if (r == kDialogStillInconsistent)
                run.consistent = false;
        }
    }
    if (!run.consistent)
        AfxMessageBox(failed, MB_ICONERROR);
    else if (commandGiven)
        AfxMessageBox(done, MB_ICONINFORMATION);
    return run;
}

}  // namespace

DataRun CPlayerDataCommands::CheckTTR(const QList<long>& persons, bool commandGiven)
{
    CUpdatesHeld held(m_pDoc);
    return runChecks(
        *this, persons, commandGiven, IDS_PD_TTR_CHECK_FAILED, IDS_PD_TTR_CHECK_DONE,
        [this](long id, long cls, int type, DataRun& run) { return checkWithDialog(true, id, cls, type, run); });
}

DataRun CPlayerDataCommands::CheckBirth(const QList<long>& persons, bool commandGiven)
{
    CUpdatesHeld held(m_pDoc);
    // An age limit ignored in an earlier check must not carry over; within this run the user's
    // answer then holds for the persons after it.
    m_checks.SetIgnoreAgeLimit(false);
    return runChecks(
        *this, persons, commandGiven, IDS_PD_BIRTH_CHECK_FAILED, IDS_PD_BIRTH_CHECK_DONE,
        [this](long id, long cls, int type, DataRun& run) { return checkWithDialog(false, id, cls, type, run); });
}
