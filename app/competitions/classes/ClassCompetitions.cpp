/*
 * Creates and deletes the competitions of a class, and carries changed class fields over into
 * them. BeginRun and EndRun frame a run over the selected classes; between them Create and Remove
 * ask the user, write, and keep one record copy per type in m_snapshots. Reconcile uses those
 * copies to bring the competitions back in line with the stored class flags, so it has to come
 * before EndRun drops them. Writes that follow a create or delete question go through
 * WriteOnBasis, with a basis made from the rows the question rested on. UpdateCompetitionsOfClass
 * is static in use and needs none of this run state.
 */
#include "competitions/classes/ClassCompetitions.h"

#include "competitions/classes/ClassColumns.h"
#include "competitions/classes/ClassCompConfRequest.h"
#include "competitions/classes/ClassGroupTable.h"
#include "competitions/view/CompCellRules.h"
#include "competitions/view/CompDeleter.h"

#include "stringids/classes.h"
#include "stringids/compview.h"
#include "dao/DaoTransaction.h"
#include "document/ZorDoc.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"
#include "foundation/sets/ClassesSet.h"
#include "foundation/sets/CompetitionsSet.h"
#include "foundation/sets/EncodedList.h"
#include "port/DialogRequest.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "kit/MsgBoxRequest.h"
#include "kit/QuestionBasis.h"
#include "kit/RecordRows.h"
#include "foundation/names/ClassGroups.h"

namespace classview {

namespace {
// The kind says which way a snapshot can be undone: a deleted one holds the record to bring back,
// a created one names the record to delete.
constexpr int kSnapshotDeleted = 0;
constexpr int kSnapshotCreated = 1;
constexpr short kDefaultWinSets = 3;

void openClassComps(CCompetitionsSet& set, const QString& filter)
{
    // Callers use one set with several filters in turn, so an open set is requeried instead of
    // opened again.
    set.m_strFilter = filter;
    if (set.IsOpen())
        set.Requery();
    else
        set.Open();
}

QString compFilter(long classId, int type)
{
    // A mixed competition belongs to two classes and is found from either: the second class is in
    // ClassID2. The other types are looked up by ClassID alone.
    QString f = QStringLiteral("(ClassID = %1 And CompType = %2)").arg(QString::number(classId), QString::number(type));
    if (type == COMP_TYPE_MIXED)
        f += QStringLiteral(" Or (ClassID2 = %1 And CompType = %2)")
                 .arg(QString::number(classId), QString::number(type));
    return f;
}

QString shortText(const QString& number)
{
    // Goes through a number to normalise the text: " 0900 " gives "900", and text that is no whole
    // number gives an empty string.
    const QString t = number.trimmed();
    bool ok = false;
    const int v = t.toInt(&ok);
    return ok ? QString::number(v) : QString();
}

// What a create question rests on: the class's competitions of the type.
QString createBasis(CZorDoc& doc, long classId, int type)
{
    return zor::rows::RowsBasis(doc.GetDatabase(), QStringLiteral("Competitions"), compFilter(classId, type),
                                {QStringLiteral("ID")});
}

// What a delete question rests on: the competition, its entries and its draw.
QString removeBasis(CZorDoc& doc, long compId)
{
    CDaoDatabase* db = doc.GetDatabase();
    const QString of = QStringLiteral("CompID = %1").arg(compId);
    // The ids of entries and draw rows are included, so the basis also changes when a row is added
    // or deleted without ParticipCnt having followed.
    return zor::rows::RowsBasis(db, QStringLiteral("Competitions"), QStringLiteral("ID = %1").arg(compId),
                                {QStringLiteral("ID"), QStringLiteral("ParticipCnt")}) +
           zor::rows::RowsBasis(db, QStringLiteral("CompPlayers"), of, {QStringLiteral("ID")}) +
           zor::rows::RowsBasis(db, QStringLiteral("CompTeams"), of, {QStringLiteral("ID")}) +
           zor::rows::RowsBasis(db, QStringLiteral("SubCompetitions"), of, {QStringLiteral("ID")});
}

int& flagOf(CClassesSet& set, int type)
{
    // Returns the member itself, so the result serves both for reading and as the field given to
    // SetValue. Any type but singles and doubles means the mixed flag, so a team type must not be
    // passed.
    return type == COMP_TYPE_SINGLES ? set.m_SingleCompetition
                                     : (type == COMP_TYPE_DOUBLES ? set.m_DoubleCompetition : set.m_MixedCompetition);
}
}  // namespace

CClassCompetitions::CClassCompetitions(CZorDoc& doc, CViewBase* sender) : m_doc(doc), m_sender(sender)
{}

bool CClassCompetitions::configure(long compId, const CompNameInput& names, bool team)
{
    ClassCompConfRequest request;
    request.doc = &m_doc;
    request.compId = compId;
    request.team = team;
    // Both lists grow together; the dialog relies on a name and its template id having the same
    // position.
    for (const NameProposal& p : CompNameProposals(names)) {
        request.proposals << p.name;
        request.templates << int(p.templateId);
    }
    // Applying the settings to further competitions makes sense only in a run over several
    // classes, and team competitions are left out of it.
    request.showApplyFurther = m_several && !team;
    const int result = zor::AskDialog(request);
    if (!team)
        m_applyFurther = request.applyFurther;
    if (result != IDOK) {
        // Only Cancel in a run over several classes marks the run as cancelled; any other result
        // but OK just refuses this competition.
        if (result == IDCANCEL && m_several)
            m_cancelled = true;
        return false;
    }
    // 0 means that no proposal was chosen; the stored template choice then stays as it is.
    if (request.chosenTemplate > 0)
        StoreTemplateChoice(names.groupCode, unsigned(request.chosenTemplate));
    return true;
}

void CClassCompetitions::BeginRun(int selectedRows)
{
    // Decides for the whole run whether the questions carry a Cancel button and whether the
    // settings can be applied further.
    m_several = selectedRows > 1;
    m_forAll = false;
    m_lastAnswer = 0;
    m_cancelled = false;
    m_applyFurther = false;
    m_partnerChanged = false;
}

void CClassCompetitions::EndRun()
{
    // With the snapshots gone, a later Reconcile finds nothing to undo. m_cancelled is left alone
    // and can still be read after the run.
    for (CRecordCopy& s : m_snapshots)
        s.RemoveAll();
    for (QList<CompReference>& r : m_references)
        r.clear();
    m_forAll = false;
    m_applyFurther = false;
    m_lastAnswer = IDOK;
}

QList<CClassCompetitions::CompReference> CClassCompetitions::referencesTo(long compId) const
{
    QList<CompReference> out;
    CCompetitionsSet others(&m_doc, m_doc.GetDatabase());
    // A loser list holds "id;" items: the LIKE only narrows, the list decides.
    openClassComps(others, QStringLiteral("NextCompID = %1 Or LooserCompIDList LIKE '*%1*'").arg(compId));
    for (; !others.IsEOF(); others.MoveNext()) {
        QList<long> losers;
        others.GetLooserCompIDs(losers);
        CompReference r;
        r.comp = others.m_ID;
        // The null test comes first, since a null field's member value says nothing about a next
        // competition.
        r.next = !others.IsFieldNull(&others.m_NextCompID) && others.m_NextCompID == compId;
        // The position is kept, not just the fact, so that restoreReferences can put the id back
        // in its old place; -1 means it isn't in the list.
        r.loserIndex = int(losers.indexOf(compId));
        if (r.next || r.loserIndex >= 0)
            out.append(r);
    }
    return out;
}

void CClassCompetitions::restoreReferences(long compId, const QList<CompReference>& references)
{
    CCompetitionsSet other(&m_doc, m_doc.GetDatabase());
    for (const CompReference& r : references) {
        openClassComps(other, QStringLiteral("ID = %1").arg(r.comp));
        // A referring competition that has been deleted since is passed over.
        if (other.IsEOF())
            continue;
        QList<long> losers;
        other.GetLooserCompIDs(losers);
        // Restored only where the field is still empty, so a next competition set in the meantime
        // isn't overwritten.
        const bool next = r.next && other.IsFieldNull(&other.m_NextCompID);
        // An id already in the list isn't added again, so running this twice leaves one entry.
        const bool loser = r.loserIndex >= 0 && !losers.contains(compId);
        if (!next && !loser)
            continue;
        other.Edit();
        if (next)
            other.SetValue(other.m_NextCompID, compId);
        if (loser) {
            // The list may have become shorter: with an old index of 2 and one id left, the id
            // goes in at 1, the end. QList::insert needs an index within the list.
            losers.insert(qMin(qsizetype(r.loserIndex), losers.size()), compId);
            other.SetValue(other.m_LooserCompIDList, zor::EncodeNumberList(losers));
        }
        other.Update();
    }
}

int CClassCompetitions::ask(const QString& text, unsigned type)
{
    // Once an answer has been given for all, it is returned without a dialog until BeginRun or
    // EndRun resets it.
    if (m_forAll)
        return m_lastAnswer;
    MsgBoxRequest request;
    request.text = text;
    request.type = type;
    m_lastAnswer = zor::AskDialog(request);
    m_forAll = request.forAll;
    // Remembered apart from the answer, since callers get the same refusal from No and from
    // Cancel.
    if (m_lastAnswer == IDCANCEL)
        m_cancelled = true;
    return m_lastAnswer;
}

void CClassCompetitions::announce()
{
    m_doc.AnnounceChange(hint::Competitions, nullptr, m_sender);
}

long CClassCompetitions::FindCompetition(long classId, int type) const
{
    CCompetitionsSet set(&m_doc, m_doc.GetDatabase());
    openClassComps(set, compFilter(classId, type));
    // 0 stands for none; with several matches the first row is taken.
    return set.IsEOF() ? 0 : set.m_ID;
}

long CClassCompetitions::FindPartnerClass(int group, int stage) const
{
    const int partner = compview::PartnerGroup(group);
    // A negative partner means that the group has no counterpart, and so no class can be found.
    if (partner < 0)
        return 0;
    CClassesSet set(&m_doc, m_doc.GetDatabase());
    // The partner has the counterpart group and the same stage and isn't itself a mixed class.
    // Null has to be named, because in SQL a comparison with null is never true and such classes
    // would drop out.
    set.m_strFilter = QStringLiteral("GroupCode = %1 And Stage = %2 And (Sex < 2 Or Sex Is Null)")
                          .arg(QString::number(partner), QString::number(stage));
    set.Open();
    return set.IsEOF() ? 0 : set.m_ID;
}

long CClassCompetitions::SetPartnerMixed(int group, int stage, bool mixed)
{
    const long partner = FindPartnerClass(group, stage);
    if (!partner)
        return 0;
    CDaoTransaction::RunWithRetries(m_doc.GetDatabase(), [&](CDaoTransaction&) {
        CClassesSet set(&m_doc, m_doc.GetDatabase());
        set.m_strFilter = QStringLiteral("ID = %1").arg(partner);
        set.Open();
        // The class was looked up before the transaction and may be gone by now; then nothing is
        // written or announced.
        if (set.IsEOF())
            return;
        set.Edit();
        set.SetValue(set.m_MixedCompetition, mixed ? 1 : 0);
        set.Update();
        m_doc.AnnounceChange(hint::Classes, nullptr, m_sender);
    });
    // Called once the transaction is over, so a retry doesn't repeat it.
    if (onPartnerMixed)
        onPartnerMixed(partner, mixed);
    return partner;
}

void CClassCompetitions::AgeRange(int docKind, const ClassValues& cls, QString& from, QString& to)
{
    from.clear();
    to.clear();
    // A mini championship takes the range from the class's age and ignores the dates: age 10 gives
    // 9 to 10, age 8 gives 0 to 8. Another age, such as 11, sets only the upper end.
    if (docKind == DOC_KIND_MINI_CHAMPIONSHIP) {
        if (cls.age <= 0)
            return;
        to = QString::number(cls.age);
        if (cls.age == 8)
            from = QStringLiteral("0");
        else if (cls.age == 10)
            from = QStringLiteral("9");
        else if (cls.age == 12)
            from = QStringLiteral("11");
        return;
    }
    // The ends cross over: the lower date's year becomes "to" and the upper date's year "from". A
    // lower date in 2010 gives to = "2010". A date that is empty or can't be parsed leaves its end
    // empty.
    COleDateTime d;
    if (!cls.lowerDate.isEmpty() && d.ParseDateTime(cls.lowerDate, VAR_DATEVALUEONLY))
        to = d.Format(QStringLiteral("%Y"));
    if (!cls.upperDate.isEmpty() && d.ParseDateTime(cls.upperDate, VAR_DATEVALUEONLY))
        from = d.Format(QStringLiteral("%Y"));
}

bool CClassCompetitions::Create(const ClassValues& cls, int type, zor::kit::CBasisRun& run)
{
    // The creation, its settings and the partner class: the views hear of them once.
    CUpdatesHeld held(&m_doc, m_sender);
    // A competition that already exists counts as success without a question; a mixed one still
    // goes on to set the partner's flag below.
    bool result = FindCompetition(cls.id, type) != 0;
    if (!result) {
        // Set up before the question, so that the write can compare with what held when the user
        // was asked. It refers to cls, which therefore has to outlive it.
        const zor::kit::CQuestionBasis basis([this, &cls, type] { return createBasis(m_doc, cls.id, type); });
        const QString word = TypeWord(type);
        // A mixed competition needs a second class for ClassID2. A class that is itself mixed is
        // ruled out before any lookup.
        const bool impossible = type == COMP_TYPE_MIXED && (cls.sex == 2 || !FindPartnerClass(cls.group, cls.stage));
        const int answer = impossible ? ask(zor::FormatString(IDS_COMPVIEW_NO_PARTNER_CLASS, word, cls.name),
                                            MB_ICONEXCLAMATION | (m_several ? MB_OKCANCEL : MB_OK))
                                      : ask(zor::FormatString(IDS_CLS_CREATE_COMP, word),
                                            MB_ICONQUESTION | (m_several ? MB_YESNOCANCEL : MB_YESNO));
        // The message about the missing partner only informs; no answer to it leads to a creation.
        if (impossible || answer != IDYES)
            return false;
        CRecordCopy& snapshot = m_snapshots[size_t(type)];
        CCompetitionsSet set(&m_doc, m_doc.GetDatabase());
        // The deleted record is put back as it was, so neither a new name nor the configuration
        // dialog is needed.
        if (snapshot.GetKind() == kSnapshotDeleted && snapshot.GetCount() > 0) {
            // Deleted earlier in this run: back with its identifier, unless another computer's record has it now.
            bool idTaken = false;
            if (!zor::kit::WriteOnBasis(
                    m_doc.GetDatabase(), basis,
                    [&](CDaoTransaction&) {
                        openClassComps(set, QStringLiteral("ID = %1").arg(snapshot.GetFirstValue()));
                        idTaken = !set.IsEOF();
                        if (idTaken)
                            return;
                        snapshot.AddNew(&set);
                        // In the same transaction as the record, so other competitions don't point
                        // to it unless it is really back.
                        restoreReferences(snapshot.GetFirstValue(), m_references[size_t(type)]);
                        announce();
                    },
                    run))
                return false;
            if (idTaken) {
                // Its identifier is another computer's record now: the same word as a moved basis.
                run.Refuse(m_doc.GetDatabase());
                return false;
            }
            // The references are back in place and must not be applied a second time.
            m_references[size_t(type)].clear();
            // The snapshot changes from deleted to created: Reconcile would now delete this
            // competition instead of restoring it, and later creations of the type take over its
            // settings.
            openClassComps(set, QStringLiteral("ID = %1").arg(snapshot.GetFirstValue()));
            if (!set.IsEOF())
                snapshot.Copy(kSnapshotCreated, &set);
        } else {
            long newId = 0;
            const CompNameInput names{cls.name, cls.group, cls.sex, cls.age, type};
            const bool written = zor::kit::WriteOnBasis(
                m_doc.GetDatabase(), basis,
                [&](CDaoTransaction&) {
                    openClassComps(set, QStringLiteral("ID = 0"));
                    // Taken inside the transaction, so that a retry fetches a key again instead of
                    // reusing that of a failed attempt.
                    newId = set.GetNextKeyID();
                    QString ageFrom, ageTo;
                    AgeRange(m_doc.GetDocKind(), cls, ageFrom, ageTo);
                    const QString name = BuildCompName(names);
                    set.AddNew();
                    set.SetValue(set.m_ID, newId);
                    set.SetValue(set.m_ClassID, cls.id);
                    if (type == COMP_TYPE_MIXED)
                        set.SetValue(set.m_ClassID2, FindPartnerClass(cls.group, cls.stage));
                    set.SetValue(set.m_CompType, short(type));
                    set.SetValue(set.m_Name, name);
                    set.SetValue(set.m_CommonName, name);
                    set.SetValue(set.m_AgeGroup,
                                 CClassGroups::GetAgeGroup(cls.name, cls.group, cls.age, cls.sex, type));
                    // A mixed competition is entered as mixed whatever the sex of the class it is
                    // created from.
                    set.SetValue(set.m_Sex, compview::SexText(type == COMP_TYPE_MIXED ? 2 : int(cls.sex), type));
                    set.SetValue(set.m_TTRFrom, shortText(cls.ttrMin));
                    set.SetValue(set.m_TTRTo, shortText(cls.ttrMax));
                    set.SetValue(set.m_AgeFrom, ageFrom);
                    set.SetValue(set.m_AgeTo, ageTo);
                    set.SetValue(set.m_ParticipCnt, short(0));
                    set.SetValue(set.m_WinSets, kDefaultWinSets);
                    // Singles start in groups and go on to a KO round; doubles and mixed start
                    // with KO and get no second stage here. The dialog comes after these defaults.
                    if (type == COMP_TYPE_SINGLES) {
                        set.SetValue(set.m_PlayMode, short(PLAY_MODE_GROUPS));
                        set.SetValue(set.m_NextPlayMode, short(PLAY_MODE_KO));
                        set.SetValue(set.m_NextWinSets, kDefaultWinSets);
                    } else {
                        set.SetValue(set.m_PlayMode, short(PLAY_MODE_KO));
                    }
                    set.Update();
                    openClassComps(set, QStringLiteral("ID = %1").arg(newId));
                    // A competition of this type created earlier in the run hands on its game
                    // settings. The dialog then opens on them, or is skipped when they are to
                    // apply further. The requery rereads the record after the paste.
                    if (snapshot.GetKind() == kSnapshotCreated && snapshot.GetCount() > 0) {
                        snapshot.PasteGameSettings(&set);
                        set.Requery();
                    }
                    announce();
                },
                run);
            if (!written)
                return false;
            if (!m_applyFurther) {
                // The record is already committed when the dialog opens, since the dialog works on
                // a stored competition by its id. Declining therefore means deleting it again, in
                // a transaction of its own.
                if (!configure(newId, names, false)) {
                    CDaoTransaction::RunWithRetries(m_doc.GetDatabase(), [&](CDaoTransaction&) {
                        compview::CCompDeleter(m_doc, false).Delete(newId);
                        // Has to follow the deletion, which may have cleared the flag.
                        restoreClassFlag(cls, type);
                        announce();
                    });
                    return false;
                }
                // The dialog may have written to the record, so it is read again before it becomes
                // the pattern for the next class.
                set.Requery();
                if (!set.IsEOF())
                    snapshot.Copy(kSnapshotCreated, &set);
            }
        }
        result = true;
    }
    // The partner class shares the mixed competition, so its flag follows. m_partnerChanged tells
    // Reconcile that this flag may have to be set back.
    if (result && type == COMP_TYPE_MIXED) {
        SetPartnerMixed(cls.group, cls.stage, true);
        m_partnerChanged = true;
    }
    return result;
}

void CClassCompetitions::restoreClassFlag(const ClassValues& cls, int type)
{
    // The deleter clears the class's flag when its last competition of the
    // type goes; while the row is open the stored flag stays as it was.
    CClassesSet set(&m_doc, m_doc.GetDatabase());
    set.m_strFilter = QStringLiteral("ID = %1").arg(cls.id);
    set.Open();
    // Nothing to write when the class is gone or the flag already has the wanted value. Comparing
    // as truth values treats any non-zero flag as set.
    if (set.IsEOF() || (flagOf(set, type) != 0) == cls.flags[type])
        return;
    set.Edit();
    set.SetValue(flagOf(set, type), cls.flags[type] ? 1 : 0);
    set.Update();
}

bool CClassCompetitions::Remove(const ClassValues& cls, int type, zor::kit::CBasisRun& run)
{
    CUpdatesHeld held(&m_doc, m_sender);
    bool result = true;
    CCompetitionsSet set(&m_doc, m_doc.GetDatabase());
    openClassComps(set, compFilter(cls.id, type));
    // Without a competition there is nothing to ask, and the result stays true.
    if (!set.IsEOF()) {
        const QString word = TypeWord(type);
        const long seenId = set.m_ID;
        // Tied to the id seen now, so the comparison at write time looks at the same competition
        // even if the class has others of the type.
        const zor::kit::CQuestionBasis basis([this, seenId] { return removeBasis(m_doc, seenId); });
        const bool entries = !set.IsFieldNull(&set.m_ParticipCnt) && set.m_ParticipCnt > 0;
        const int answer = entries ? ask(zor::FormatString(IDS_CLS_COMP_HAS_ENTRIES, word, cls.name),
                                         MB_ICONEXCLAMATION | (m_several ? MB_OKCANCEL : MB_OK))
                                   : ask(zor::FormatString(IDS_CLS_DELETE_COMP, word, cls.name),
                                         MB_ICONQUESTION | (m_several ? MB_YESNOCANCEL : MB_YESNO));
        // A competition with entries is never deleted here; the message has no answer that would
        // allow it.
        if (entries || answer != IDYES)
            return false;
        const long id = set.m_ID;
        // The copy has to be taken while the record still exists and the set stands on it.
        m_snapshots[size_t(type)].Copy(kSnapshotDeleted, &set);
        set.Close();
        // Collected before the deletion, because the deleter mends these references and they could
        // not be found afterwards.
        m_references[size_t(type)] = referencesTo(id);
        // Deleted as the competitions list deletes: the references of other
        // competitions (next competition, loser lists) are mended too.
        if (!zor::kit::WriteOnBasis(
                m_doc.GetDatabase(), basis,
                [&](CDaoTransaction&) {
                    compview::CCompDeleter(m_doc, false).Delete(id);
                    restoreClassFlag(cls, type);
                    announce();
                },
                run)) {
            // Nothing was deleted, so the copy must go: otherwise Reconcile or a later Create
            // would treat the competition as one to bring back.
            m_snapshots[size_t(type)].RemoveAll();
            m_references[size_t(type)].clear();
            return false;
        }
        result = true;
    }
    if (result && type == COMP_TYPE_MIXED) {
        // Reached also when no competition was found, so the partner's flag is cleared in either
        // case.
        SetPartnerMixed(cls.group, cls.stage, false);
        m_partnerChanged = true;
    }
    return result;
}

bool CClassCompetitions::CreateTeamCompetition(const ClassValues& cls, zor::kit::CBasisRun& run)
{
    // A team competition of the class made by another computer while the question stood: none twice.
    const zor::kit::CQuestionBasis basis([this, &cls] { return createBasis(m_doc, cls.id, COMP_TYPE_TEAM); });
    MsgBoxRequest request;
    request.text = zor::FormatString(IDS_CLS_CREATE_COMP, cls.name);
    request.type = MB_ICONQUESTION | MB_YESNO;
    if (zor::AskDialog(request) != IDYES)
        return false;
    const CompNameInput names{cls.name, cls.group, cls.sex, cls.age, COMP_TYPE_TEAM};
    CUpdatesHeld held(&m_doc, m_sender);
    CCompetitionsSet set(&m_doc, m_doc.GetDatabase());
    long newId = 0;
    if (!zor::kit::WriteOnBasis(
            m_doc.GetDatabase(), basis,
            [&](CDaoTransaction&) {
                openClassComps(set, QStringLiteral("ID = 0"));
                // As in Create, the key is fetched anew on each attempt.
                newId = set.GetNextKeyID();
                const QString name = BuildCompName(names);
                set.AddNew();
                set.SetValue(set.m_ID, newId);
                set.SetValue(set.m_ClassID, cls.id);
                set.SetValue(set.m_Name, name);
                set.SetValue(set.m_CommonName, name);
                set.SetValue(set.m_CompType, short(COMP_TYPE_TEAM));
                // Same defaults as for singles: groups first, then KO, three winning sets in both
                // stages.
                set.SetValue(set.m_PlayMode, short(PLAY_MODE_GROUPS));
                set.SetValue(set.m_NextPlayMode, short(PLAY_MODE_KO));
                set.SetValue(set.m_WinSets, kDefaultWinSets);
                set.SetValue(set.m_NextWinSets, kDefaultWinSets);
                set.SetValue(set.m_ParticipCnt, short(0));
                set.SetValue(set.m_TeamPlaySystem, short(0));
                set.SetValue(set.m_AgeGroup,
                             CClassGroups::GetAgeGroup(cls.name, cls.group, cls.age, cls.sex, COMP_TYPE_TEAM));
                set.SetValue(set.m_Sex, compview::SexText(int(cls.sex), COMP_TYPE_TEAM));
                set.Update();
                openClassComps(set, QStringLiteral("ID = %1").arg(newId));
                announce();
            },
            run))
        return false;
    // The set is closed before the dialog opens, and isn't needed again: team competitions leave
    // no snapshot, so Reconcile doesn't touch them.
    set.Close();
    // As in Create, a declined dialog deletes the stored record again. No class flag needs
    // restoring, since the flags cover only singles, doubles and mixed.
    if (!configure(newId, names, true)) {
        CDaoTransaction::RunWithRetries(m_doc.GetDatabase(), [&](CDaoTransaction&) {
            compview::CCompDeleter(m_doc, true).Delete(newId);
            announce();
        });
        return false;
    }
    return true;
}

void CClassCompetitions::Reconcile(const ClassValues& stored)
{
    CUpdatesHeld held(&m_doc, m_sender);
    // Runs over the class flags, which the type indexes directly, as it does the snapshots. Team
    // competitions have no flag.
    for (int type = COMP_TYPE_SINGLES; type <= COMP_TYPE_MIXED; ++type) {
        CRecordCopy& snapshot = m_snapshots[size_t(type)];
        // No copy means that this run neither created nor deleted a competition of the type.
        if (snapshot.GetCount() == 0)
            continue;
        CDaoTransaction::RunWithRetries(m_doc.GetDatabase(), [&](CDaoTransaction&) {
            CCompetitionsSet set(&m_doc, m_doc.GetDatabase());
            // The stored class still has the type but its competition was deleted: it comes back
            // with its old id and references, unless a record with that id exists already.
            if (stored.flags[type] && snapshot.GetKind() == kSnapshotDeleted) {
                openClassComps(set, QStringLiteral("ID = %1").arg(snapshot.GetFirstValue()));
                if (set.IsEOF()) {
                    snapshot.AddNew(&set);
                    restoreReferences(snapshot.GetFirstValue(), m_references[size_t(type)]);
                }
            } else if (!stored.flags[type] && snapshot.GetKind() == kSnapshotCreated) {
                // The stored class doesn't have the type, so the competition created in the run
                // goes again. A snapshot that agrees with the flag needs no write.
                compview::CCompDeleter(m_doc, false).Delete(snapshot.GetFirstValue());
                restoreClassFlag(stored, type);
            }
            announce();
        });
    }
    // The partner was changed along with the mixed competition, so it gets the stored value back;
    // clearing the mark keeps a second call from writing again.
    if (m_partnerChanged) {
        SetPartnerMixed(stored.group, stored.stage, stored.mixedFlag);
        m_partnerChanged = false;
    }
}

int CClassCompetitions::UpdateCompetitionsOfClass(CZorDoc& doc, long classId, unsigned changed)
{
    // The mask 0x7C2 has bits 1 and 6 to 10: group, both dates, both TTR limits and age. A new
    // name alone is bit 0, so 1 & 0x7C2 is 0 and no competition is opened.
    if (!(changed & kCompetitionFieldBits))
        return 0;
    int count = 0;
    CDaoTransaction::RunWithRetries(doc.GetDatabase(), [&](CDaoTransaction&) {
        // Starts over with each attempt, as the whole loop is repeated on a retry.
        count = 0;
        CClassesSet cls(&doc, doc.GetDatabase());
        cls.m_strFilter = QStringLiteral("ID = %1").arg(classId);
        cls.Open();
        if (cls.IsEOF())
            return;
        const bool hasAge = !cls.IsFieldNull(&cls.m_Age);
        // A class without a sex counts as male, matching the default in CompNameInput.
        const short sex = cls.IsFieldNull(&cls.m_Sex) ? short(1) : cls.m_Sex;
        CCompetitionsSet set(&doc, doc.GetDatabase());
        // Finds the mixed competitions too in which this class is the second one.
        set.m_strFilter = QStringLiteral("ClassID = %1 Or ClassID2 = %1").arg(classId);
        set.Open();
        for (; !set.IsEOF(); set.MoveNext()) {
            set.Edit();
            // Group and age make up one text, so a change of either rebuilds it whole; without an
            // age the group text stands alone.
            if (changed & (Bit(Group) | Bit(Age))) {
                const QString text = GroupText(ListCodeOf(cls.m_GroupCode, sex));
                set.SetValue(set.m_AgeGroup,
                             hasAge ? QStringLiteral("%1 %2").arg(text, QString::number(cls.m_Age)) : text);
            }
            if (changed & Bit(Group))
                set.SetValue(set.m_Sex, compview::SexText(int(sex), COMP_TYPE_SINGLES));
            if (changed & kDateBits) {
                // As in AgeRange, a mini championship uses the age instead of the dates: age 12
                // gives 11 to 12.
                if (doc.GetDocKind() == DOC_KIND_MINI_CHAMPIONSHIP) {
                    if (!hasAge) {
                        set.SetNull(set.m_AgeTo);
                        set.SetNull(set.m_AgeFrom);
                    } else {
                        set.SetValue(set.m_AgeTo, QString::number(cls.m_Age));
                        if (cls.m_Age == 8)
                            set.SetValue(set.m_AgeFrom, QStringLiteral("0"));
                        else if (cls.m_Age == 10)
                            set.SetValue(set.m_AgeFrom, QStringLiteral("9"));
                        else if (cls.m_Age == 12)
                            set.SetValue(set.m_AgeFrom, QStringLiteral("11"));
                    }
                } else {
                    // The same crossing as in AgeRange: the lower date gives AgeTo, the upper date
                    // AgeFrom. A null date clears its end.
                    if (cls.IsFieldNull(&cls.m_LowerDate))
                        set.SetNull(set.m_AgeTo);
                    else
                        set.SetValue(set.m_AgeTo, cls.m_LowerDate.Format(QStringLiteral("%Y")));
                    if (cls.IsFieldNull(&cls.m_UpperDate))
                        set.SetNull(set.m_AgeFrom);
                    else
                        set.SetValue(set.m_AgeFrom, cls.m_UpperDate.Format(QStringLiteral("%Y")));
                }
            }
            if (changed & kTtrBits) {
                // A missing limit is written as an empty text, the form Create also uses for one.
                set.SetValue(set.m_TTRFrom, cls.IsFieldNull(&cls.m_TTRMin) ? QString() : QString::number(cls.m_TTRMin));
                set.SetValue(set.m_TTRTo, cls.IsFieldNull(&cls.m_TTRMax) ? QString() : QString::number(cls.m_TTRMax));
            }
            set.Update();
            ++count;
        }
    });
    return count;
}

}  // namespace classview
