/*
 * Asks the questions that come before a change of a person's entries and carries out the
 * withdrawal from competitions. The checks read the database, show a box when something speaks
 * against the change and turn the answer into GoOn, SkipRow or StopRun; the limit check adds two
 * waiting-list answers. Begin must come first in a run, because the row count decides the boxes'
 * buttons and the two change flags add up from there. Writes that follow a question about drawn
 * entries go through writeEntries, which ties them to the entries as the question saw them.
 */
#include "players/EntryChecks.h"

#include "competitions/EntryValues.h"
#include "progress/MatchesAdminEx.h"

#include "dao/DaoTransaction.h"
#include "kit/QuestionBasis.h"
#include "kit/RecordRows.h"
#include "document/ZorDoc.h"
#include "foundation/document/HintObject.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"
#include "foundation/sets/ClassesSet.h"
#include "foundation/sets/CompPlayersSet.h"
#include "foundation/sets/CompetitionsSet.h"
#include "foundation/sets/PersonsSet.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "stringids/competitions.h"
#include "stringids/indivplayers.h"
#include "stringids/players.h"

#include <QSet>

using zor::entries::IsRealID;

namespace players {

QString CompTypeName(int compType)
{
    switch (compType) {
    case COMP_TYPE_SINGLES: return zor::LoadString(IDS_PV_COL_SINGLES);
    case COMP_TYPE_DOUBLES: return zor::LoadString(IDS_PV_COL_DOUBLES);
    case COMP_TYPE_MIXED: return zor::LoadString(IDS_PV_COL_MIXED);
    default: return QString();
    }
}

}  // namespace players

using namespace players;

namespace {

// The result becomes a column name in the filter of IsCompTypeOfClass, so a caller must test for
// nullptr before building the filter.
const char* offerField(int compType)
{
    switch (compType) {
    case COMP_TYPE_SINGLES: return "SingleCompetition";
    case COMP_TYPE_DOUBLES: return "DoubleCompetition";
    case COMP_TYPE_MIXED: return "MixedCompetition";
    default: return nullptr;
    }
}

QString entryClassName(CZorDoc* doc, long classID)
{
    CClassesSet classes(doc, doc->GetDatabase());
    classes.m_strFilter = QStringLiteral("ID = %1").arg(classID);
    classes.Open();
    return classes.IsEOF() ? QString() : classes.m_Name;
}

}  // namespace

void CEntryChecks::Begin(int selectedRows)
{
    // An empty selection counts as one row, so SeveralRows() stays false and the boxes come
    // without Cancel.
    m_rows = qMax(1, selectedRows);
    m_forAll.Begin(m_rows);
    m_entriesChanged = false;
    m_retired = false;
}

// The default button is No, so a hasty Enter skips the row instead of going on. Any result other
// than Yes or No ends the run.
int CEntryChecks::askYesNo(const QString& text, unsigned icon)
{
    const int answer = AfxMessageBox(text, icon | MB_DEFBUTTON2 | (SeveralRows() ? MB_YESNOCANCEL : MB_YESNO));
    return answer == IDYES ? GoOn : answer == IDNO ? SkipRow : StopRun;
}

int CEntryChecks::askOkCancel(const QString& text)
{
    const int answer = AfxMessageBox(text, MB_ICONEXCLAMATION | (SeveralRows() ? MB_OKCANCEL : MB_OK));
    return answer == IDCANCEL ? StopRun : SkipRow;
}

bool CEntryChecks::IsCompTypeOfClass(long classID, int compType)
{
    const char* field = offerField(compType);
    if (!field || !IsRealID(classID))
        return false;
    CClassesSet classes(m_pDoc, m_pDoc->GetDatabase());
    // A missing class and a class that does not run the type both leave the set empty, so both
    // give false.
    classes.m_strFilter = QStringLiteral("%1 = Yes And ID = %2").arg(QLatin1String(field), QString::number(classID));
    classes.Open();
    return !classes.IsEOF();
}

int CEntryChecks::CheckCompTypeOfClass(long classID, int compType)
{
    if (IsCompTypeOfClass(classID, compType))
        return GoOn;
    return askOkCancel(zor::FormatString(IDS_IP_NO_COMP_TYPE, entryClassName(m_pDoc, classID), CompTypeName(compType)));
}

// A person without a class passes unasked. A finished class has its own text and icon; any other
// status than not started falls through to the last question. The status warns but does not
// forbid: Yes gives GoOn.
int CEntryChecks::CheckClassStarted(long classID)
{
    if (!IsRealID(classID))
        return GoOn;
    const int status = m_pDoc->GetClassCompetitionStatus(classID, -1);
    if (status == COMP_STATUS_NOT_STARTED)
        return GoOn;
    const QString cls = entryClassName(m_pDoc, classID);
    if (status == COMP_STATUS_FINISHED)
        return askYesNo(zor::FormatString(IDS_IP_CLASS_FINISHED, cls, m_participant) +
                            zor::FormatString(IDS_IP_CLASS_STARTED_PLAYER, m_participant),
                        MB_ICONSTOP);
    return askYesNo(zor::FormatString(IDS_IP_CLASS_STARTED, cls) +
                        zor::FormatString(IDS_IP_CLASS_STARTED_PLAYER, m_participant),
                    MB_ICONQUESTION);
}

int CEntryChecks::CheckCompStarted(long classID, int compType, bool removing)
{
    if (!IsRealID(classID))
        return GoOn;
    const int status = m_pDoc->GetClassCompetitionStatus(classID, compType);
    if (status == COMP_STATUS_NOT_STARTED)
        return GoOn;
    const QString type = CompTypeName(compType);
    const QString cls = entryClassName(m_pDoc, classID);
    if (status == COMP_STATUS_FINISHED)
        return askYesNo(
            zor::FormatString(IDS_IP_COMP_FINISHED, type, cls) +
                zor::FormatString(removing ? IDS_IP_CANNOT_REMOVE : IDS_IP_CANNOT_ADD, m_participant, type) +
                zor::LoadString(IDS_IP_DO_ANYWAY),
            MB_ICONSTOP);
    const unsigned what = removing ? IDS_IP_REMOVE_REDRAW : IDS_IP_ADD_REDRAW;
    return askYesNo(zor::FormatString(IDS_IP_COMP_STARTED, type, cls) + zor::FormatString(what, m_participant, type) +
                        zor::FormatString(removing ? IDS_IP_REMOVE_QUESTION : IDS_IP_ADD_QUESTION, m_participant, type),
                    MB_ICONQUESTION);
}

// When 0 is returned, name and limit keep what the caller put in, so they must be initialised
// before the call. A null participant limit is handed out as 0, which CheckParticipantLimit takes
// as no limit.
long CEntryChecks::FirstStageCompetition(long classID, int compType, QString* name, int* limit)
{
    CCompetitionsSet comps(m_pDoc, m_pDoc->GetDatabase());
    const QString id = QString::number(classID);
    const QString type = QString::number(compType);
    // A mixed competition can join two classes and is found from either: with ClassID 5 and
    // ClassID2 9, a call for class 9 matches it too.
    if (compType == COMP_TYPE_MIXED)
        comps.m_strFilter =
            QStringLiteral("(ClassID = %1 Or ClassID2 = %1) And CompType = %2 And TourneyStage = 1").arg(id, type);
    else
        comps.m_strFilter = QStringLiteral("ClassID = %1 And CompType = %2 And TourneyStage = 1").arg(id, type);
    comps.Open();
    if (comps.IsEOF())
        return 0;
    if (name)
        *name = comps.m_Name;
    if (limit)
        *limit = comps.IsFieldNull(&comps.m_MaxParticipCnt) ? 0 : comps.m_MaxParticipCnt;
    return comps.m_ID;
}

// The filters leave out absent persons and those on the type's waiting list, so the caller passes
// a newcomer separately, as the added argument of CheckParticipantLimit.
int CEntryChecks::CountEntries(long classID, int compType)
{
    const QString id = QString::number(classID);
    CPersonsSet persons(m_pDoc, m_pDoc->GetDatabase());
    if (compType == COMP_TYPE_SINGLES) {
        persons.m_strFilter =
            QStringLiteral("ClassID = %1 And Present = Yes And PlaysSingle = Yes And OnSingleWaitingList = No").arg(id);
        persons.Open();
        int count = 0;
        for (; !persons.IsEOF(); persons.MoveNext())
            ++count;
        return count;
    }
    // A pair counts once, whichever partner is listed; pairs belong to the
    // class they play in (doubles) or to the classes of the mixed competition.
    if (compType == COMP_TYPE_DOUBLES) {
        persons.m_strFilter = QStringLiteral("DoubleClassID = %1 And Present = Yes And DoublePartnerID Is Not Null "
                                             "And OnDoubleWaitingList = No")
                                  .arg(id);
    } else {
        // Becomes the other class of the mixed competition. With ClassID 5 and ClassID2 9, classID
        // 9 gives 5 and classID 5 gives 9. With ClassID2 null, b equals a, second equals classID
        // and the filter stays with one class.
        long second = 0;
        CCompetitionsSet comps(m_pDoc, m_pDoc->GetDatabase());
        comps.m_strFilter = QStringLiteral("(ClassID = %1 Or ClassID2 = %1) And CompType = %2 And TourneyStage = 1")
                                .arg(id, QString::number(COMP_TYPE_MIXED));
        comps.Open();
        if (!comps.IsEOF()) {
            const long a = comps.m_ClassID;
            const long b = comps.IsFieldNull(&comps.m_ClassID2) ? a : comps.m_ClassID2;
            second = a == classID ? b : a;
        }
        const QString classes = IsRealID(second) && second != classID
                                    ? QStringLiteral("(ClassID = %1 Or ClassID = %2)").arg(id, QString::number(second))
                                    : QStringLiteral("ClassID = %1").arg(id);
        persons.m_strFilter =
            QStringLiteral("%1 And Present = Yes And MixedPartnerID Is Not Null And OnMixedWaitingList = No")
                .arg(classes);
    }
    persons.Open();
    QSet<QPair<long, long>> pairs;
    const bool doubles = compType == COMP_TYPE_DOUBLES;
    for (; !persons.IsEOF(); persons.MoveNext()) {
        const long partner = doubles ? persons.m_DoublePartnerID : persons.m_MixedPartnerID;
        // The smaller ID goes first, so both partners yield the same key: persons 12 and 7 each
        // give (7, 12), and the set keeps one pair.
        pairs.insert(qMakePair(qMin(persons.m_ID, partner), qMax(persons.m_ID, partner)));
    }
    return int(pairs.size());
}

int CEntryChecks::CheckParticipantLimit(long classID, int compType, int added, unsigned messageId)
{
    if (!IsRealID(classID))
        return GoOn;
    QString name;
    int limit = 0;
    // No first-stage competition yet: nothing limits the entries.
    if (!FirstStageCompetition(classID, compType, &name, &limit) || limit <= 0)
        return GoOn;
    // Reaching the limit exactly is allowed. With a limit of 16 and 15 counted, one more gives 16
    // and passes; with 16 counted it gives 17 and asks. For someone already counted, added is 0,
    // so a competition that is just full raises no question.
    if (added + CountEntries(classID, compType) <= limit)
        return GoOn;
    // The answer may stem from an earlier row of the run, if it was given for all rows. A
    // messageId of 0 selects the text about moving to the waiting list.
    m_forAll.Ask(zor::FormatString(IDS_PARTICIPANT_LIMIT, name, limit) +
                 zor::FormatString(messageId ? messageId : unsigned(IDS_IP_LIMIT_TO_WAITING), m_participant));
    const int answer = m_forAll.Answer();
    if (answer == IDYES)
        return kLimitToWaitingList;
    if (answer == IDNO)
        return kLimitOffWaitingList;
    return StopRun;
}

namespace {

QString sideFilter(int side, long personID)
{
    return QStringLiteral("PartID%1 = %2").arg(QString::number(side), QString::number(personID));
}

// A set Position is what makes an entry drawn. retireDrawn, changeUndrawn and removeForDeletion
// rest on the same test, so they have to change together with this one.
bool hasDrawnEntry(CZorDoc* doc, int side, long personID)
{
    CCompPlayersSet rows(doc, doc->GetDatabase());
    rows.m_strFilter = sideFilter(side, personID) + QStringLiteral(" And Position Is Not Null");
    rows.Open();
    return !rows.IsEOF();
}

}  // namespace

void CEntryChecks::retireDrawn(long personID, int side)
{
    CCompPlayersSet rows(m_pDoc, m_pDoc->GetDatabase());
    rows.m_strFilter = sideFilter(side, personID) + QStringLiteral(" And Position Is Not Null");
    rows.Open();
    for (; !rows.IsEOF(); rows.MoveNext())
        retireEntry(rows.m_ID, rows.m_CompID, rows.IsFieldNull(&rows.m_SubCompID) ? 0 : rows.m_SubCompID);
}

// Opens its own transaction inside the one writeEntries runs. The views are told and m_retired is
// set only when GiveUp succeeds, so Retired() does not report a refused retirement.
bool CEntryChecks::retireEntry(long entryID, long compID, long subCompID)
{
    CMatchesAdminEx admin(m_pDoc);
    CDaoTransaction trans(m_pDoc->GetDatabase());
    const bool retired = admin.GiveUp(entryID, compID, subCompID, false);
    if (retired) {
        CHintObject object(compID, subCompID);
        m_pDoc->AnnounceChange(hint::Games | hint::CompParticipants, &object);
        m_retired = true;
    }
    trans.Commit();
    return retired;
}

// Without an undrawn entry on this side it returns before the announcement, and m_entriesChanged
// stays as it was. Entries already absent are not edited again.
void CEntryChecks::changeUndrawn(long personID, int side, bool deleting)
{
    CCompPlayersSet edit(m_pDoc, m_pDoc->GetDatabase());
    edit.m_strFilter = sideFilter(side, personID) + QStringLiteral(" And Position Is Null");
    edit.Open();
    if (edit.IsEOF())
        return;
    for (; !edit.IsEOF(); edit.MoveNext()) {
        if (deleting) {
            edit.Delete();
        } else if (edit.m_Present) {
            edit.Edit();
            edit.SetValue(edit.m_Present, 0);
            edit.Update();
        }
    }
    m_pDoc->AnnounceChange(hint::Participants);
    m_entriesChanged = true;
}

namespace {

// What a withdrawal's questions rest on: the person's entries and how they stand.
zor::kit::CQuestionBasis entriesBasis(CDaoDatabase* db, long personID)
{
    // db and personID are captured by value because the lambda outlives this function. The person
    // is looked up on both sides, and the columns include Position, HasGivenUp and Present, so a
    // draw, a retirement or an absence entered elsewhere changes the result.
    return zor::kit::CQuestionBasis([db, personID] {
        return zor::rows::RowsBasis(
            db, QStringLiteral("CompPlayers"), QStringLiteral("PartID1 = %1 Or PartID2 = %1").arg(personID),
            {QStringLiteral("ID"), QStringLiteral("CompID"), QStringLiteral("SubCompID"), QStringLiteral("Position"),
             QStringLiteral("HasGivenUp"), QStringLiteral("Present")});
    });
}

}  // namespace

// Collects what to retire and what to delete, then writes both lists together. Take entries A
// undrawn, B drawn, C undrawn: A asks the delete question, B the drawn question, and Yes to the
// latter retires B and deletes C without asking again. B makes the result SkipRow.
int CEntryChecks::removeForDeletion(long personID, bool apply, const QString& rowText, zor::kit::CBasisRun& run,
                                    CForAllQuestion& deleteQuestion)
{
    CDaoDatabase* db = m_pDoc->GetDatabase();
    struct Entry
    {
        long id, comp, sub;
        bool drawn;
    };
    QList<Entry> entries;
    // The entries are copied into a list first, so none of these recordsets stays open while a box
    // waits for its answer.
    for (int side = 1; side <= 2; ++side) {
        CCompPlayersSet rows(m_pDoc, db);
        rows.m_strFilter = sideFilter(side, personID);
        rows.Open();
        for (; !rows.IsEOF(); rows.MoveNext())
            entries.append({rows.m_ID, rows.m_CompID, rows.IsFieldNull(&rows.m_SubCompID) ? 0 : rows.m_SubCompID,
                            !rows.IsFieldNull(&rows.m_Position)});
    }
    // The entries as the questions saw them: a draw made or taken back meanwhile changes what the answers do.
    const zor::kit::CQuestionBasis basis = entriesBasis(db, personID);
    QList<Entry> toRetire;
    QList<long> toDelete;
    // What was decided before a Cancel or at the end; the person himself stays then.
    const auto write = [&]() {
        // Nothing to write counts as success; otherwise the last line would turn a plain SkipRow
        // into StopRun.
        if (toRetire.isEmpty() && toDelete.isEmpty())
            return true;
        return writeEntries(basis, run, [&] {
            for (const Entry& e : std::as_const(toRetire))
                retireEntry(e.id, e.comp, e.sub);
            // An empty list would give the filter "ID In ()", which is not valid SQL.
            if (toDelete.isEmpty())
                return;
            CCompPlayersSet rows(m_pDoc, db);
            QStringList ids;
            for (long id : std::as_const(toDelete))
                ids << QString::number(id);
            rows.m_strFilter = QStringLiteral("ID In (%1)").arg(ids.join(u','));
            rows.Open();
            for (; !rows.IsEOF(); rows.MoveNext())
                rows.Delete();
            m_pDoc->AnnounceChange(hint::Participants);
            m_entriesChanged = true;
        });
    };
    int result = GoOn;
    bool drawnAsked = false;
    bool retire = false;
    for (const Entry& e : std::as_const(entries)) {
        if (e.drawn) {
            // A drawn entry keeps the person: his games point at it.
            result = SkipRow;
            if (!drawnAsked) {
                drawnAsked = true;
                const int answer = askYesNo(zor::FormatString(IDS_IP_DRAWN_DELETE, rowText), MB_ICONQUESTION);
                if (answer == StopRun) {
                    // The first drawn entry raises this question, so toRetire is still empty and
                    // only deletions agreed to earlier are written. The run ends whether or not
                    // that succeeds.
                    write();
                    return StopRun;
                }
                retire = answer == GoOn;
            }
            if (retire)
                toRetire << e;
            continue;
        }
        if (!apply)
            continue;
        // After the drawn question its answer stands for the undrawn entries too.
        bool remove = retire;
        if (!drawnAsked) {
            deleteQuestion.Ask(zor::FormatString(IDS_IP_DELETE_PLAYER, rowText));
            // Any answer but Yes keeps this entry, Cancel included, and the walk goes on with the
            // next one.
            remove = deleteQuestion.Answer() == IDYES;
        }
        if (remove)
            toDelete << e.id;
        else
            result = SkipRow;
    }
    if (result == GoOn)
        return GoOn;
    return write() ? result : StopRun;
}

// messageId selects the behaviour as well as the text: IDS_IP_DRAWN_DELETE goes to
// removeForDeletion, any other value takes the path for absence below.
int CEntryChecks::RemoveFromCompetitions(long personID, unsigned messageId, bool apply, const QString& rowText,
                                         zor::kit::CBasisRun& run, CForAllQuestion* deleteQuestion)
{
    const bool deleting = messageId == IDS_IP_DRAWN_DELETE;
    if (deleting)
        return removeForDeletion(personID, apply, rowText, run, deleteQuestion ? *deleteQuestion : m_forAll);
    CDaoDatabase* db = m_pDoc->GetDatabase();
    // The side of the first drawn entry asks; the entries before it change without a question.
    int askSide = 0;
    // Stops at the first side with a drawn entry. For a person undrawn as PartID1 and drawn as
    // PartID2, side 1 is marked absent at once in its own transaction (given apply), askSide
    // becomes 2, and the write after the question starts there.
    for (int side = 1; side <= 2 && !askSide; ++side) {
        if (hasDrawnEntry(m_pDoc, side, personID))
            askSide = side;
        else if (apply)
            CDaoTransaction::RunWithRetries(db, [&](CDaoTransaction&) { changeUndrawn(personID, side, deleting); });
    }
    if (!askSide)
        return GoOn;
    // The person's entries as the question saw them: a draw taken back or made
    // meanwhile by another computer changes whom the answer retires.
    const zor::kit::CQuestionBasis basis = entriesBasis(db, personID);
    const int answer = askYesNo(zor::FormatString(messageId, rowText), MB_ICONQUESTION);
    if (answer == StopRun)
        return StopRun;
    const bool retire = answer == GoOn;
    if (!retire && !apply)
        return SkipRow;
    const bool held = writeEntries(basis, run, [&] {
        for (int side = askSide; side <= 2; ++side) {
            if (retire)
                retireDrawn(personID, side);
            if (apply)
                changeUndrawn(personID, side, deleting);
        }
    });
    // SkipRow even after Yes: a person with a drawn entry stays as he is, and Yes merely retires
    // him from the competition.
    return held ? SkipRow : StopRun;
}

// write can run more than once, so it must not use up its input; the callers' lambdas read their
// lists without altering them. The flags are saved outside the lambda because a failed attempt
// would otherwise leave Retired() true with nothing retired.
bool CEntryChecks::writeEntries(const zor::kit::CQuestionBasis& basis, zor::kit::CBasisRun& run,
                                const std::function<void()>& write)
{
    const bool retiredBefore = m_retired;
    const bool changedBefore = m_entriesChanged;
    return zor::kit::WriteOnBasis(
        m_pDoc->GetDatabase(), basis,
        [&](CDaoTransaction&) {
            // Run again from the start when the file was locked.
            m_retired = retiredBefore;
            m_entriesChanged = changedBefore;
            write();
        },
        run);
}

// Opens no transaction itself; CEntryCommands calls it inside the person's transaction, so both
// partners' flags are written together. On false the caller does not report the partner as
// changed.
bool CEntryChecks::SetPartnerWaitingList(bool value, long partnerID, int compType)
{
    if (!IsRealID(partnerID))
        return false;
    CPersonsSet partner(m_pDoc, m_pDoc->GetDatabase());
    partner.m_strFilter = QStringLiteral("ID = %1").arg(partnerID);
    partner.Open();
    if (partner.IsEOF())
        return false;
    partner.Edit();
    int& flag = compType == COMP_TYPE_SINGLES   ? partner.m_OnSingleWaitingList
                : compType == COMP_TYPE_DOUBLES ? partner.m_OnDoubleWaitingList
                                                : partner.m_OnMixedWaitingList;
    partner.SetValue(flag, value ? 1 : 0);
    partner.Update();
    return true;
}
