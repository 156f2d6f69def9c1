/*
 * Takes data of another tournament file into the open one, merging records by ID and asking before
 * a filled field is overwritten with a different value. ImportSelection runs the chosen operations
 * first on a temporary copy, where the questions are asked, then on the open file, where the
 * stored answers are replayed so that no dialog holds up the writing. Each operation runs in
 * RunInTransaction, and a result of 0 from it means cancelled or failed and leaves nothing
 * written. m_pDB, m_pass and m_call are the state that switches between the two passes, so both
 * must put the questions in the same order of calls.
 */
#include "TourneyImport.h"

#include <QFileInfo>

#include "foundation/vocab/UpdateHints.h"
#include "exchange/ExchangeHost.h"
#include "exchange/ImportCommand.h"

#include "ImportValueTexts.h"
#include "Restore.h"
#include "SourceDatabase.h"

#include "dao/DaoDatabase.h"
#include "dao/DaoException.h"
#include "dao/DaoFileCopy.h"
#include "dao/DaoTempCopy.h"
#include "dao/DaoRecordset.h"
#include "dao/JetSql.h"
#include "dao/DaoTransaction.h"
#include "foundation/document/ZorDocument.h"
#include "foundation/sets/ClubsSet.h"
#include "foundation/sets/DaoErrorDisplay.h"
#include "foundation/sets/TourneySet.h"
#include "foundation/sets/WriteRetry.h"
#include "foundation/util/Registry.h"
#include "ole/OleDateTime.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "stringids/common.h"
#include "stringids/import.h"
#include "stringids/stagepanel.h"
#include "foundation/document/CompetitionStages.h"

namespace {

// Never taken over from another tournament file: they describe the file itself.
const QStringList& fileIdentityFields()
{
    // ImportConfiguration still copies TourneyKind by a separate step when the open file has no
    // kind yet.
    static const QStringList fields{QStringLiteral("Version"), QStringLiteral("TourneyKind")};
    return fields;
}

// Tells whether a value counts as unset for Rule::FillZero: null, empty text or the number 0. Text
// is tested for emptiness only, so the text "0" counts as set.
bool isZero(const COleVariant& v)
{
    if (v.IsNullOrEmpty())
        return true;
    if (v.vt == VT_BSTR)
        return v.ToString().isEmpty();
    return v.IsNumeric() ? v.ToDouble() == 0 : false;
}

}  // namespace

// Looks a table up by its database name in a short list. The result refers to static storage, so
// callers may keep the reference. An unknown name gives a shared entry with empty texts and
// caption 0 instead of an error.
const CTourneyImport::Table& CTourneyImport::TableOf(const QString& name)
{
    // Each entry holds the table's name in the database, the word under which the overwrite lists
    // file its fields, and the string ID of the dialog caption.
    static const QList<Table> tables{
        {QStringLiteral("Classes"), QStringLiteral("Klassen"), IDS_TABLE_CLASSES},
        {QStringLiteral("Competitions"), QStringLiteral("Wettbewerbe"), IDS_TABLE_COMPETITIONS},
        {QStringLiteral("SubCompetitions"), QStringLiteral("SubWettbewerbe"), IDS_TABLE_SUB_COMPETITIONS},
        {QStringLiteral("Clubs"), QStringLiteral("Vereine"), IDS_TABLE_CLUBS},
        {QStringLiteral("Persons"), QStringLiteral("Teilnehmer"), IDS_TABLE_PARTICIPANTS},
        {QStringLiteral("CompPlayers"), QStringLiteral("WtbTeilnehmer"), IDS_TABLE_COMP_PARTICIPANTS},
        {QStringLiteral("Games"), QStringLiteral("Spiele"), IDS_TABLE_GAMES},
        {QStringLiteral("Teams"), QStringLiteral("Teams"), IDS_TABLE_TEAMS},
        {QStringLiteral("TeamSelections"), QStringLiteral("TeamSelections"), IDS_TABLE_TEAMS},
        {QStringLiteral("CompTeams"), QStringLiteral("CompTeams"), IDS_TABLE_COMP_TEAMS},
        {QStringLiteral("TeamMatches"), QStringLiteral("TeamMatches"), IDS_TABLE_TEAM_MATCHES},
    };
    for (const Table& t : tables)
        if (t.name == name)
            return t;
    static const Table none{QString(), QString(), 0};
    return none;
}

// A null document leaves m_pDB null, and RunInTransaction and PlanOnCopy then return 0 before they
// touch a database. The replacement list is read once here and serves the whole life of the
// object.
CTourneyImport::CTourneyImport(CZorDocument* doc, CDaoDatabase* source)
    : m_pDoc(doc), m_pSource(source), m_pDB(doc ? doc->GetDatabase() : nullptr), m_replace(ReadReplaceList())
{
    ResetAnswers();
}

// Gives the replacement list named in the registry, or null when there is none. Its users test for
// null and then fall back to the plain field names and values.
std::unique_ptr<CImportReplaceList> CTourneyImport::ReadReplaceList()
{
    const QString path = CRegistry().RegGetString(QStringLiteral("ImportReplaceList"), QString());
    // A list that is not there shows the fields by their own names, without a word.
    if (path.isEmpty() || !QFileInfo(path).isReadable())
        return nullptr;
    auto list = std::make_unique<CImportReplaceList>();
    // A list that fails to read is dropped as a whole, so that half of its entries are not used.
    if (!list->Read(path))
        return nullptr;
    return list;
}

// Gives the name the user sees for a field. Without a list, without an entry, or with an entry
// whose display text is empty, the field's own name is used.
QString CTourneyImport::DisplayName(const QString& field, const CImportReplaceList* replace, const QString& table)
{
    QString display, refTable, refField;
    if (replace && replace->FindEntry(field, table, display, refTable, refField) >= 0 && !display.isEmpty())
        return display;
    return field;
}

// Puts the answers back to their start, so that a "yes to all" or a "not this field" given for one
// operation does not carry over to the next. RunInTransaction calls this at the start of each
// operation.
void CTourneyImport::ResetAnswers()
{
    m_nAnswer = ANSWER_NO;
    m_nMissingAnswer = ANSWER_NO;
    ++m_call;  // the answers kept for a selection's replay belong to this call alone
    m_alwaysOverwrite = std::make_unique<CTableFieldList>();
    m_neverOverwrite = std::make_unique<CTableFieldList>();
}

// Gives the fields a table has in both files, looked up once per table and then kept. The kept
// list also serves while m_pDB points to the planning copy, because the copy has the same tables
// as the open file.
QStringList CTourneyImport::CommonFields(const QString& table)
{
    auto it = m_commonFields.find(table);
    if (it == m_commonFields.end())
        it = m_commonFields.insert(table, CRestore::CommonFields(m_pSource, m_pDB, table));
    return *it;
}

// Appends a record's field names and shown values to two parallel lists, where the same index
// belongs to the same field. The database passed in must be the one the record came from, since
// IDs in it are resolved there.
void CTourneyImport::AddRecordData(QStringList& fields, QStringList& values, CDaoRecordset& set, const QString& table,
                                   CDaoDatabase* db)
{
    for (const QString& field : CommonFields(table)) {
        fields << DisplayName(field, m_replace.get(), table);
        values << DisplayValue(set.GetFieldValue(field), field, db, m_replace.get(), table);
    }
}

// Turns a field value into the text shown in the overwrite question, chosen by the type the value
// is stored in. Small integers are tried as codes and long integers as references into another
// table; both fall back to the bare number.
QString CTourneyImport::DisplayValue(const COleVariant& value, const QString& field, CDaoDatabase* db,
                                     const CImportReplaceList* replace, const QString& table)
{
    switch (value.vt) {
    case VT_I2:
    case VT_UI1: {
        // Codes by the names the rest of the program shows.
        const QString text = CImportValueTexts::CodeText(field, value.ToLong());
        // A null text means that the field has no name for this code; an empty but non-null text
        // would be shown as it is.
        return text.isNull() ? value.ToString() : text;
    }
    case VT_I4: {
        // An identifier the replacement list points into another table.
        QString display, refTable, refField;
        if (replace && replace->FindEntry(field, table, display, refTable, refField) >= 0) {
            // The ID is looked up in the given database because the same number can stand for
            // different records in the two files.
            const QString text = CImportValueTexts::ReferenceText(db, refTable, refField, value.ToLong());
            if (!text.isNull())
                return text;
        }
        return value.ToString();
    }
    case VT_NULL:
    case VT_EMPTY: return zor::LoadString(IDS_IMPORT_EMPTY_VALUE);
    case VT_BOOL: return zor::LoadString(value.ToBool() ? IDS_IMPORT_VALUE_YES : IDS_STAGE_NO_FOLLOW_UP);
    case VT_DATE: {
        const COleDateTime date = value.ToDateTime();
        // A birth date is shown by its year alone, start times with hour and minute, and other
        // dates by the day.
        if (field == QLatin1String("BirthDate"))
            return date.Format(QStringLiteral("%Y"));
        if (field == QLatin1String("StartTime") || field == QLatin1String("StartDate"))
            return date.Format(QStringLiteral("%d.%m.%Y %H:%M"));
        return date.Format(QStringLiteral("%d.%m.%Y"));
    }
    case VT_BSTR: return value.bstrVal.isEmpty() ? zor::LoadString(IDS_IMPORT_EMPTY_VALUE) : value.bstrVal;
    default: return value.ToString();
    }
}

// Writes a value, turning an empty variant into an explicit database null, so that taking over an
// empty field clears the old content.
void CTourneyImport::SetField(CDaoRecordset& set, const QString& field, const COleVariant& value)
{
    if (value.IsNullOrEmpty())
        set.SetFieldValueNull(field);
    else
        set.SetFieldValue(field, value);
}

// Runs one kind of import for the selected IDs inside an import command. The same closure serves
// the planning pass and the writing pass. Returns 0 when an operation was cancelled or failed, or
// when the data type is unknown.
int CTourneyImport::ImportSelection(IExchangeHost& host, int dataType, const QList<long>& ids, bool withPlayers)
{
    auto operations = [&]() -> int {
        // Stops at the first ID whose operation returns 0; the IDs after it are not tried.
        auto each = [&ids](const std::function<int(long)>& operation) {
            for (long id : ids)
                if (!operation(id))
                    return 0;
            return 1;
        };
        // Competitions and participants end with the host's work after an import (not on the copy).
        auto eachThenHost = [&](const std::function<int(long)>& operation) {
            if (!each(operation))
                return 0;
            if (!Planning())
                host.AfterImport();
            return 1;
        };
        switch (dataType) {
        case Competitions: return eachThenHost([this](long id) { return ImportCompetition(id); });
        case Configuration: return ImportConfiguration();
        case Options: return ImportOptions();
        case Clubs: return ImportClubs();
        case Participants: return eachThenHost([this](long id) { return ImportParticipants(id); });
        case Teams: return each([this, withPlayers](long id) { return ImportTeams(id, withPlayers); });
        default: return 0;
        }
    };
    CImportCommand command(m_pDoc, host);
    // Cleared before and after the command but not between its passes. The writing pass needs the
    // answers from planning, and a second run after a lock finds them again too.
    m_answers.clear();
    const int result = command.Run([&](QStringList&) { return PlanOnCopy(operations); },
                                   [&](QStringList&) {
                                       // RunInTransaction raises m_call by one for each operation,
                                       // so starting again from 0 gives the third operation number
                                       // 3 here just as in planning. Without this reset the stored
                                       // answers would not be found and the user would be asked
                                       // twice.
                                       m_pass = Pass::Write;
                                       m_call = 0;
                                       const int imported = operations();
                                       m_pass = Pass::Direct;
                                       return imported;
                                   });
    m_pass = Pass::Direct;
    m_answers.clear();
    return result;
}

// Runs the operations against a temporary copy of the open file to collect the answers. Returns 0
// to stop the import and 1 to go on. A copy that cannot be made or opened also gives 1, since the
// import can do without it.
int CTourneyImport::PlanOnCopy(const std::function<int()>& operations)
{
    if (!m_pDB || !m_pSource)
        return 0;
    // Without a copy the questions are asked while the import writes.
    zor::dao::CTempCopyFolder dir;
    const QString copy = dir.FilePath(QStringLiteral("Planung.zorx"));
    if (!dir.IsValid() || zor::dao::CopyDatabaseFile(m_pDoc->GetDatabasePath(), copy, 0) != 0)
        return 1;
    CDaoDatabase scratch;
    try {
        scratch.Open(copy);
    } catch (const CDaoException&) {
        return 1;
    }
    // Kept because m_pDB points to the copy while the operations run.
    CDaoDatabase* const own = m_pDB;
    // The open file back, also when an operation throws.
    struct PlanScope
    {
        CTourneyImport* self;
        CDaoDatabase* own;
        CDaoDatabase& scratch;
        // The scope is declared after the folder and the scratch database, so this runs before
        // their destructors: m_pDB leaves the copy first, then the copy is closed, and only then
        // does the folder object go.
        ~PlanScope()
        {
            self->m_pDB = own;
            self->m_pass = Pass::Direct;
            if (scratch.IsOpen())
                scratch.Close();
        }
    } scope{this, own, scratch};
    // From here the operations read and write the copy through m_pDB. m_pDoc still stands for the
    // open file, which is why steps on the document itself are guarded by Planning().
    m_pDB = &scratch;
    m_pass = Pass::Plan;
    m_call = 0;
    return operations();
}

// Gives the stored answer to a question, or asks and stores it. In the direct pass nothing is
// stored. While writing, a question that did not come up in planning is still put to the user.
int CTourneyImport::Answer(const QStringList& key, const std::function<int()>& ask)
{
    if (m_pass == Pass::Direct)
        return ask();
    // Each call (one selected competition or class) asks again what an earlier one was told.
    const QString name = QString::number(m_call) + QChar(0x1f) + key.join(QChar(0x1f));
    if (const auto it = m_answers.constFind(name); it != m_answers.constEnd())
        return it.value();
    const int answer = ask();
    m_answers.insert(name, answer);
    return answer;
}

// Shows a message through the answer store, so that a text shown in planning is not shown again
// while writing. The same text also appears only once within one operation.
void CTourneyImport::Tell(const QString& text)
{
    Answer({QStringLiteral("I"), text}, [&] { return AfxMessageBox(text); });
}

// Wraps one operation in a transaction. A nonzero result commits; 0 or a database error leaves the
// block without Commit, and the writes are given up. The hint tells the document what changed, and
// 0 announces nothing.
int CTourneyImport::RunInTransaction(const std::function<int()>& operation, long hint)
{
    if (!m_pDB || !m_pSource)
        return 0;
    ResetAnswers();
    int result = 0;
    try {
        // Local to the try block, so it has already ended when the handler below asks
        // InTransaction; a yes there means that an outer transaction is still open.
        CDaoTransaction trans(m_pDB);
        result = operation();
        if (result) {
            // Nothing is announced while planning on the copy.
            if (!Planning() && hint)
                m_pDoc->AnnounceChange(hint);
            trans.Commit();
        }
    } catch (const CDaoException& e) {
        // Inside the import command a lock rolls the whole command back, which runs it again.
        if (e.GetEngineError() == zor::dao::errLocked && m_pDB->InTransaction())
            throw;
        // Errors other than a lock within an outer transaction end here as a message and the
        // result 0, so callers see them like a cancelled operation.
        DisplayDaoException(&e);
        AfxMessageBox(IDS_IMPORT_FAILED, MB_OK | MB_ICONWARNING);
        result = 0;
    }
    // The configuration record may have been written and rolled back.
    if (CTourneySet* set = m_pDoc->GetTourneySet()) {
        try {
            set->Requery();
        } catch (const CDaoException& e) {
            // A failed reread is only reported; the result of the operation stands, since its
            // transaction is already closed.
            DisplayDaoException(&e);
        }
    }
    return result;
}

// Settles one field that differs. An answer for everything counts first, then the answers given
// for this field of this table, and only then is the user asked. m_nAnswer keeps the last answer,
// which is how "yes to all" and "no to all" reach the following fields.
CTourneyImport::Decision CTourneyImport::Decide(const Table& table, CDaoRecordset& dst, const QString& field,
                                                const COleVariant& existing, const COleVariant& incoming, bool offerNew)
{
    if (m_nAnswer == ANSWER_YES_ALL)
        return Decision::Overwrite;
    if (m_nAnswer == ANSWER_NO_ALL)
        return Decision::Keep;
    // Both lists are searched by the table's word rather than its database name, so Insert below
    // must use the same word.
    if (m_alwaysOverwrite->FindEntry(table.word, field) >= 0) {
        m_nAnswer = ANSWER_YES;
        return Decision::Overwrite;
    }
    if (m_neverOverwrite->FindEntry(table.word, field) >= 0) {
        m_nAnswer = ANSWER_NO;
        return Decision::Keep;
    }
    ImportOverwriteRequest request;
    request.caption = table.caption;
    request.table = table.name;
    request.field = field;
    // Each value is resolved in its own file: the existing one in m_pDB, the incoming one in the
    // source.
    request.existing = DisplayValue(existing, field, m_pDB, m_replace.get(), table.name);
    request.incoming = DisplayValue(incoming, field, m_pSource, m_replace.get(), table.name);
    request.offerNew = offerNew;
    request.id = dst.GetFieldValue(CRestore::KeyOf(table.name)).ToInt64();
    AddRecordData(request.fields, request.values, dst, table.name, m_pDB);
    request.question = zor::FormatString(IDS_OVERWRITE_FIELD, request.existing,
                                         DisplayName(field, m_replace.get(), table.name), request.incoming);
    // Record ID, field and both shown values identify the question, so the answer given on the
    // copy is found again when the same record is written.
    m_nAnswer = Answer({QStringLiteral("O"), table.name, QString::number(request.id), field, request.existing,
                        request.incoming, QString::number(int(offerNew))},
                       [&] { return zor::AskDialog(request); });
    switch (m_nAnswer) {
    case ANSWER_YES:
    case ANSWER_YES_ALL: return Decision::Overwrite;
    case ANSWER_NO:
    case ANSWER_NO_ALL: return Decision::Keep;
    // The answer is remembered for this field until ResetAnswers; m_nAnswer alone would only speak
    // for the present question.
    case ANSWER_YES_FIELD: m_alwaysOverwrite->Insert(table.word, field); return Decision::Overwrite;
    case ANSWER_NO_FIELD: m_neverOverwrite->Insert(table.word, field); return Decision::Keep;
    case ANSWER_NEW_ENTRY:
        // A new entry counts only where it was offered; otherwise the answer is taken as a plain
        // no.
        if (offerNew)
            return Decision::NewEntry;
        m_nAnswer = ANSWER_NO;
        return Decision::Keep;
    // An answer not listed above, such as a closed dialog, cancels the operation.
    default: return Decision::Cancel;
    }
}

// Merges the current source record into the record dst stands on, field by field, so dst must be
// positioned first. Returns 0 when the user cancels, ANSWER_NEW_ENTRY when the source record is to
// become a record of its own, and otherwise 1.
int CTourneyImport::MergeRecord(CDaoRecordset& src, CDaoRecordset& dst, const Table& table, const Rules& rules,
                                bool offerNew, const QStringList& onlyFields)
{
    const QStringList fields = onlyFields.isEmpty() ? CommonFields(table.name) : onlyFields;
    dst.Edit();
    bool fromHereOn = false;
    for (const QString& field : fields) {
        const COleVariant incoming = src.GetFieldValue(field);
        const COleVariant existing = dst.GetFieldValue(field);
        // Rules depend on the order of the fields. Once a field marked FromHereOn is met, it and
        // the fields after it are treated as NullGuarded, whatever rule they have, except those
        // marked Skip.
        Rule rule = rules.value(field, Rule::None);
        if (rule == Rule::FromHereOn)
            fromHereOn = true;
        if (fromHereOn && rule != Rule::Skip)
            rule = Rule::NullGuarded;
        // Within this switch, continue means that the field is settled, while break leads on to
        // the comparison and the question below.
        switch (rule) {
        case Rule::Skip: continue;
        case Rule::NullGuarded:
            // An empty incoming value does not erase anything, and an empty existing one is filled
            // without a question.
            if (incoming.IsNullOrEmpty())
                continue;
            if (existing.IsNullOrEmpty()) {
                SetField(dst, field, incoming);
                continue;
            }
            break;
        // Unlike NullGuarded, an empty incoming value can still reach the question when the
        // existing field is filled.
        case Rule::FillNull:
            if (existing.IsNullOrEmpty()) {
                SetField(dst, field, incoming);
                continue;
            }
            break;
        case Rule::FillZero:
            if (isZero(existing)) {
                SetField(dst, field, incoming);
                continue;
            }
            break;
        case Rule::KeepSet:
            // Fills a gap only; a value already there stays without a question.
            if (existing.IsNullOrEmpty())
                SetField(dst, field, incoming);
            continue;
        case Rule::Take: SetField(dst, field, incoming); continue;
        case Rule::Club: {
            // Club IDs are numbered by each file on its own, so the clubs are compared by name. If
            // source club 12 and own club 40 have the same name, the own ID 40 stays and nothing
            // is asked.
            const long in = incoming.ToLong(), ex = existing.ToLong();
            if (in != 0 && ex != 0) {
                CDaoRecordset a(m_pSource), b(m_pDB);
                a.Open(dbOpenSnapshot, QStringLiteral("SELECT Name FROM Clubs WHERE ID = %1").arg(in));
                b.Open(dbOpenSnapshot, QStringLiteral("SELECT Name FROM Clubs WHERE ID = %1").arg(ex));
                if (!a.IsEOF() && !b.IsEOF() && a.GetFieldValue(0).ToString() == b.GetFieldValue(0).ToString())
                    continue;
            }
            if (incoming.IsNullOrEmpty() && existing.IsNullOrEmpty())
                continue;
            const Decision d = Decide(table, dst, field, existing, incoming, offerNew);
            if (d == Decision::Cancel) {
                dst.CancelUpdate();
                return 0;
            }
            if (d == Decision::Overwrite) {
                // The source's ID must not be written as it is; MapClub gives the ID to use in the
                // own file. Without a mapped club the field becomes null.
                const long mapped = in ? MapClub(in, true) : 0;
                if (mapped)
                    dst.SetFieldValue(field, COleVariant(mapped));
                else
                    dst.SetFieldValueNull(field);
            }
            offerNew = false;
            continue;
        }
        case Rule::License: {
            QString in = incoming.ToString(), ex = existing.ToString();
            // Leading zeros do not make a licence number different: "00123" and "123" both become
            // "123".
            const auto strip = [](QString t) {
                int i = 0;
                while (i < t.size() && t[i] == QLatin1Char('0'))
                    ++i;
                return t.mid(i);
            };
            if (!incoming.IsNullOrEmpty() && !existing.IsNullOrEmpty() && strip(in) == strip(ex)) {
                // Of two equal numbers the longer spelling wins, so an existing "123" is replaced
                // by "00123" without a question, but not the other way round.
                if (in.size() > ex.size())
                    SetField(dst, field, incoming);
                continue;
            }
            break;
        }
        case Rule::MappedClass:
            // When a mapped class is set, its ID is written in place of the source's class ID,
            // without a question.
            if (m_nMappedClass != 0) {
                dst.SetFieldValue(field, COleVariant(m_nMappedClass));
                continue;
            }
            break;
        case Rule::ParticipCnt:
            // A count of 0 means nothing to take over, and an existing 0 is simply filled. With
            // two nonzero counts m_bEntered is set, even if they are equal, and a difference goes
            // to the question.
            if (incoming.ToLong() == 0)
                continue;
            if (existing.ToLong() == 0) {
                SetField(dst, field, incoming);
                continue;
            }
            m_bEntered = true;
            break;
        case Rule::CompName: {
            const QString in = incoming.ToString(), ex = existing.ToString();
            // An own name may end in a stage in brackets that the source name lacks. The stage is
            // put behind the incoming name before comparing: with "Open A (Final)" here and "Open
            // B" coming in, the user is asked about "Open B (Final)". An incoming "Open A" gives
            // the existing name and no question.
            const int stage = ex.indexOf(QStringLiteral(" ("));
            if (!in.contains(QStringLiteral(" (")) && stage >= 0) {
                const COleVariant joined(in + ex.mid(stage));
                if (joined == existing)
                    continue;
                switch (Decide(table, dst, field, existing, joined, offerNew)) {
                case Decision::Overwrite: SetField(dst, field, joined); break;
                case Decision::Cancel: dst.CancelUpdate(); return 0;
                default: break;
                }
                offerNew = false;
                continue;
            }
            break;
        }
        case Rule::None:
        case Rule::FromHereOn: break;
        }
        if (incoming == existing)
            continue;
        switch (Decide(table, dst, field, existing, incoming, offerNew)) {
        case Decision::Overwrite: SetField(dst, field, incoming); break;
        case Decision::Keep: break;
        // Drops the pending changes of this record; the 0 then makes RunInTransaction give up the
        // earlier records as well.
        case Decision::Cancel: dst.CancelUpdate(); return 0;
        case Decision::NewEntry: dst.Update(); return ANSWER_NEW_ENTRY;
        }
        offerNew = false;  // only the record's first question offers a new entry
    }
    dst.Update();
    return 1;
}

// Adds a copy of the current source record with the fields both files have. A value in overrides
// replaces the source's, but a skipped field is left out even if it has an override.
void CTourneyImport::AddRecord(CDaoRecordset& src, CDaoRecordset& dst, const QString& table, const QStringList& skip,
                               const QHash<QString, COleVariant>* overrides)
{
    dst.AddNew();
    for (const QString& field : CommonFields(table)) {
        if (skip.contains(field))
            continue;
        const COleVariant value =
            overrides && overrides->contains(field) ? overrides->value(field) : src.GetFieldValue(field);
        // Empty values are not written, so the new record keeps what AddNew put into the field.
        if (!value.IsNullOrEmpty())
            dst.SetFieldValue(field, value);
    }
    dst.Update();
}

// Matches by ID alone: a record with the source's ID is merged, otherwise one is added under that
// same ID. Returns 0 only when the user cancels the merge.
int CTourneyImport::MergeOrAdd(CDaoRecordset& src, CDaoRecordset& dst, const Table& table, const Rules& rules)
{
    const long id = src.GetFieldValue(QStringLiteral("ID")).ToLong();
    if (dst.FindFirst(QStringLiteral("ID = %1").arg(id)))
        return MergeRecord(src, dst, table, rules);
    AddRecord(src, dst, table.name);
    return 1;
}

// Replaces the own table numbers by the range the source uses. Only the lowest and highest number
// are read, so source tables 1, 2 and 5 give tables 1 to 5 here, each neither blocked nor
// disabled.
void CTourneyImport::CopyTableNumbers()
{
    CDaoRecordset from(m_pSource);
    from.Open(dbOpenSnapshot, QStringLiteral("SELECT Min(TableNum) AS First, Max(TableNum) AS Last FROM Tables"));
    // Min and Max over an empty table still give one row, with nulls in it. The own tables are
    // then kept, as the deletion below has not begun.
    if (from.IsEOF() || from.GetFieldValue(0).IsNullOrEmpty())
        return;
    const long first = from.GetFieldValue(0).ToLong();
    const long last = from.GetFieldValue(1).ToLong();
    from.Close();
    CLockedRecordset to(m_pDB);
    to.Open(dbOpenDynaset, QStringLiteral("[Tables]"));
    for (; !to.IsEOF(); to.MoveNext())
        to.Delete();
    for (long n = first; n <= last; ++n) {
        to.AddNew();
        to.SetFieldValue(QStringLiteral("TableNum"), COleVariant(n));
        to.SetFieldValue(QStringLiteral("Blocked"), COleVariant::Bool(false));
        to.SetFieldValue(QStringLiteral("Disabled"), COleVariant::Bool(false));
        to.Update();
    }
    to.Close();
}

// Takes over the configuration record, the classes, the first-stage competitions and the table
// numbers in one transaction, so cancelling at a competition also undoes the configuration and the
// classes. Configuration fields are overwritten without a question.
int CTourneyImport::ImportConfiguration()
{
    const int result = RunInTransaction(
        [this] {
            CDaoRecordset from(m_pSource);
            from.Open(dbOpenSnapshot, QStringLiteral("[Configuration]"));
            if (!from.IsEOF()) {
                CLockedRecordset to(m_pDB);
                to.Open(dbOpenDynaset, QStringLiteral("[Configuration]"));
                const int sourceKind = from.GetFieldValue(QStringLiteral("TourneyKind")).ToLong();
                // Read before the record is edited; a file without a configuration record counts
                // as one without a kind.
                const int ownKind =
                    to.IsEOF() ? TOURNEY_KIND_NONE : to.GetFieldValue(QStringLiteral("TourneyKind")).ToLong();
                if (to.IsEOF())
                    to.AddNew();
                else
                    to.Edit();
                for (const QString& field : CommonFields(QStringLiteral("Configuration")))
                    if (!fileIdentityFields().contains(field))
                        SetField(to, field, from.GetFieldValue(field));
                // A file without a kind yet takes the other file's.
                if (ownKind == TOURNEY_KIND_NONE && sourceKind != TOURNEY_KIND_NONE)
                    to.SetFieldValue(QStringLiteral("TourneyKind"), COleVariant(long(sourceKind)));
                to.Update();
            }
            from.Close();
            if (CTourneySet* set = m_pDoc->GetTourneySet())
                set->Requery();

            const Table& classes = TableOf(QStringLiteral("Classes"));
            {
                CDaoRecordset src(m_pSource);
                src.Open(dbOpenSnapshot, QStringLiteral("[Classes]"));
                CLockedRecordset dst(m_pDB);
                dst.Open(dbOpenDynaset, QStringLiteral("[Classes]"));
                for (; !src.IsEOF(); src.MoveNext())
                    if (!MergeOrAdd(src, dst, classes))
                        return 0;
            }

            const Table& competitions = TableOf(QStringLiteral("Competitions"));
            // These fields tie a competition to its stages and its present state in the source
            // file, so they are left out both when merging and when adding.
            const QStringList stageFields{QStringLiteral("ParticipCnt"), QStringLiteral("GroupCnt"),
                                          QStringLiteral("NextCompID"),  QStringLiteral("LooserCompIDList"),
                                          QStringLiteral("RankOffset"),  QStringLiteral("Status")};
            Rules skipStage;
            for (const QString& f : stageFields)
                skipStage.insert(f, Rule::Skip);
            CDaoRecordset src(m_pSource);
            src.Open(dbOpenSnapshot, QStringLiteral("[Competitions]"));
            // A second recordset on the same table, because searching in src would move the loop's
            // own position.
            CDaoRecordset feeders(m_pSource);
            feeders.Open(dbOpenSnapshot, QStringLiteral("[Competitions]"));
            CLockedRecordset dst(m_pDB);
            dst.Open(dbOpenDynaset, QStringLiteral("[Competitions]"));
            const QString stageText = QStringLiteral(" (") + zor::LoadString(IDS_PRELIMINARY_ROUND) + QLatin1Char(')');
            for (; !src.IsEOF(); src.MoveNext()) {
                const long id = src.GetFieldValue(QStringLiteral("ID")).ToLong();
                // A follow-up stage: another competition leads into it (whole list items only).
                if (feeders.FindFirst(CCompetitionStages::FeederCriteria(id)))
                    continue;
                if (dst.FindFirst(QStringLiteral("ID = %1").arg(id))) {
                    if (!MergeRecord(src, dst, competitions, skipStage))
                        return 0;
                    continue;
                }
                QHash<QString, COleVariant> overrides;
                const COleVariant name = src.GetFieldValue(QStringLiteral("Name"));
                // A competition added here comes without its later stages, so the text for the
                // preliminary round is cut from its name together with what follows, and trailing
                // spaces go too: "Open A (Preliminary round)" becomes "Open A". Names of
                // competitions that are merged are not cut.
                if (!name.IsNullOrEmpty()) {
                    QString text = name.ToString();
                    const int cut = text.indexOf(stageText);
                    if (cut >= 0)
                        text = text.left(cut);
                    while (text.endsWith(QLatin1Char(' ')))
                        text.chop(1);
                    overrides.insert(QStringLiteral("Name"), COleVariant(text));
                }
                AddRecord(src, dst, competitions.name, stageFields, &overrides);
            }
            CopyTableNumbers();
            if (!Planning())
                m_pDoc->SaveOptions();
            return 1;
        },
        hint::Classes | hint::Competitions | hint::Tourney | hint::Options);
    // Done after the transaction, when RunInTransaction has read the configuration set again, so
    // the kind compared here is the one that was stored. The document is told only if its kind
    // really differs.
    if (result && !Planning()) {
        if (CTourneySet* set = m_pDoc->GetTourneySet(); set && !set->IsEOF() &&
                                                        !set->IsFieldNull(&set->m_TourneyKind) &&
                                                        set->m_TourneyKind != m_pDoc->GetTourneyKind())
            m_pDoc->SetTourneyKind(int(set->m_TourneyKind));
    }
    return result;
}

// Takes over the options in the document and in the configuration record, but leaves out the
// fields that name and date the tournament. A source without a configuration record changes
// nothing and still counts as success.
int CTourneyImport::ImportOptions()
{
    // Nothing to ask; the options are the document's own, taken over once.
    if (Planning())
        return 1;
    const int result = RunInTransaction(
        [this] {
            CTourneySet source(m_pDoc, m_pSource);
            source.Open();
            if (source.IsEOF())
                return 1;
            m_pDoc->ReadOptions(&source);
            const VersionInfo version = m_pDoc->GetTourneyFileVersion(&source);
            // For source files below version 10.5 the entry fee fields are left out, so the own
            // fees stay as they are.
            const bool withoutFees = version.IsBelow(10, 5);
            static const QStringList identity{
                QStringLiteral("Version"),        QStringLiteral("TourneyTitle"), QStringLiteral("TourneySubTitle"),
                QStringLiteral("TourneyCity"),    QStringLiteral("TourneyYear"),  QStringLiteral("TourneyStartDate"),
                QStringLiteral("TourneyEndDate"), QStringLiteral("QTTRListFile"), QStringLiteral("TourneyID"),
                QStringLiteral("XmlDocType"),     QStringLiteral("TourneyName"),  QStringLiteral("TourneyKind")};
            static const QStringList fees{QStringLiteral("EntryFeeAdults"), QStringLiteral("EntryFeeYouth"),
                                          QStringLiteral("AddEntryFeeAdults"), QStringLiteral("AddEntryFeeYouth")};
            CDaoRecordset from(m_pSource);
            from.Open(dbOpenSnapshot, QStringLiteral("[Configuration]"));
            CLockedRecordset to(m_pDB);
            to.Open(dbOpenDynaset, QStringLiteral("[Configuration]"));
            if (to.IsEOF())
                to.AddNew();
            else
                to.Edit();
            for (const QString& field : CommonFields(QStringLiteral("Configuration"))) {
                if (identity.contains(field) || (withoutFees && fees.contains(field)))
                    continue;
                SetField(to, field, from.GetFieldValue(field));
            }
            to.Update();
            if (CTourneySet* set = m_pDoc->GetTourneySet())
                set->Requery();
            CopyTableNumbers();
            // Comes after ReadOptions above, so that the document already holds the source's
            // options when it saves them.
            m_pDoc->SaveOptions();
            return 1;
        },
        hint::Options);
    return result;
}

// Takes over the clubs in order of city. A club whose name exists here under another ID is
// reported and left out, one with an unknown ID is added, and one with a known ID is merged with
// the offer to make a new entry.
int CTourneyImport::ImportClubs()
{
    const int result = RunInTransaction(
        [this] {
            const Table& clubs = TableOf(QStringLiteral("Clubs"));
            CDaoRecordset src(m_pSource);
            src.Open(dbOpenSnapshot, QStringLiteral("SELECT * FROM Clubs ORDER BY Clubs.City"));
            CLockedRecordset dst(m_pDB);
            dst.Open(dbOpenDynaset, QStringLiteral("[Clubs]"));
            for (; !src.IsEOF(); src.MoveNext()) {
                const long id = src.GetFieldValue(QStringLiteral("ID")).ToLong();
                const QString name = src.GetFieldValue(QStringLiteral("Name")).ToString();
                // The name stands between single quotes in the criteria, so it goes through
                // CriteriaText first. The test for the ID lets a club pass that is the same in
                // both files.
                if (dst.FindFirst(QStringLiteral("Name = '%1'").arg(zor::dao::CriteriaText(name))) &&
                    dst.GetFieldValue(QStringLiteral("ID")).ToLong() != id) {
                    const QString text = zor::LoadString(IDS_CLUB_ID_CONFLICT).arg(name);
                    // Cancel ends the import of the clubs and gives up those already written; OK
                    // only leaves out this one.
                    if (Answer({QStringLiteral("C"), text},
                               [&] { return AfxMessageBox(text, MB_OKCANCEL | MB_ICONWARNING); }) == IDCANCEL)
                        return 0;
                    continue;
                }
                // This search also places dst on the record that MergeRecord edits.
                if (!dst.FindFirst(QStringLiteral("ID = %1").arg(id))) {
                    AddRecord(src, dst, clubs.name);
                    continue;
                }
                const int merged = MergeRecord(src, dst, clubs, {}, true);
                if (merged == 0)
                    return 0;
                if (merged == ANSWER_NEW_ENTRY) {
                    // The source's ID is taken by the club it was compared with, so the added one
                    // needs the next free ID. The set is opened on m_pDB, so in planning the
                    // number comes from the copy.
                    CClubsSet ids(m_pDoc, m_pDB);
                    ids.Open();
                    QHash<QString, COleVariant> overrides;
                    overrides.insert(QStringLiteral("ID"), COleVariant(ids.GetNextKeyID()));
                    ids.Close();
                    // Beside the club it was compared with, under the source's name.
                    AddRecord(src, dst, clubs.name, {}, &overrides);
                    // Clears the "new entry" answer, which was meant for this one club.
                    m_nAnswer = ANSWER_NO;
                }
            }
            return 1;
        },
        hint::Clubs);
    return result;
}
