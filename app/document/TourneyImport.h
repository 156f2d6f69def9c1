#pragma once
// Taking records over from another tournament file (the source) into the
// open one: records keep their identifiers; a record the open file has is
// merged field by field, and every differing field is asked about (the
// "ImportOverwrite" dialog) unless an earlier answer covers it; a record it
// lacks is added. Fields are matched by name. Each operation runs in one
// transaction: a cancel or an engine error (shown) leaves the file as it was.
// A chosen selection (ImportSelection) asks every question first, on a copy of
// the open file, and writes afterwards with those answers, so that the file's
// write lock is not held while the user answers.

#include "TourneyImportRequests.h"

#include "foundation/lists/ImportReplaceList.h"
#include "foundation/lists/TableFieldList.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class CDaoDatabase;
class CDaoRecordset;
class COleVariant;
class CZorDocument;
class IExchangeHost;

class CTourneyImport
{
public:
    // Answers of the two questions.
    enum Answer {
        ANSWER_CANCEL = ImportOverwriteRequest::Cancel,
        ANSWER_YES = ImportOverwriteRequest::Yes,
        ANSWER_NO = ImportOverwriteRequest::No,
        ANSWER_YES_ALL = ImportOverwriteRequest::YesToAll,
        ANSWER_NO_ALL = ImportOverwriteRequest::NoToAll,
        ANSWER_NEW_ENTRY = ImportOverwriteRequest::NewEntry,
        ANSWER_YES_FIELD = ImportOverwriteRequest::YesToField,
        ANSWER_NO_FIELD = ImportOverwriteRequest::NoToField,
    };
    // What a field rule does before the usual comparison.
    enum class Rule {
        None,
        Skip,         // not touched
        NullGuarded,  // incoming null: skip; existing null: take it
        FillNull,     // existing null: take it
        FillZero,     // existing 0 / No / empty: take it
        KeepSet,      // existing null: take it; else keep, no question
        Take,         // always take it
        FromHereOn,   // this and every later field null-guarded
        Club,         // compared by the clubs' names; a new value is the open file's club of that name
        License,      // compared without leading zeros; the longer text is kept
        MappedClass,  // the class the source class was matched to
        ParticipCnt,  // the competition's count; a set count marks it as entered
        CompName,     // the competition's name, keeping the open file's stage text
    };
    using Rules = QHash<QString, Rule>;

    // A table as the questions name it.
    struct Table
    {
        QString name;      // in the file
        QString word;      // in the field lists ("Vereine")
        unsigned caption;  // string id of the dialog's caption
    };

    CTourneyImport(CZorDocument* doc, CDaoDatabase* source);

    // The data types of the source chooser.
    enum DataType { Competitions = 0, Configuration = 1, Options = 2, Clubs = 3, Participants = 4, Teams = 5 };
    // The chosen data as one import command (CImportCommand): the backup
    // first, then the operations for each chosen ID in order (competitions,
    // participants and teams; the others take none) up to the first that
    // fails, the host's work after an import of competitions or
    // participants; a failure is rolled back (the backup is handled as
    // CImportCommand says). Non-zero on success (also when nothing was chosen).
    // The operations run first on a copy of the open file without its write
    // lock, asking every question (a cancel ends the import before anything
    // is written); then on the file in the command's transaction, answered
    // by what was answered. When another instance committed meanwhile, the
    // copy is made again and only new questions are asked (CImportCommand's
    // change counter).
    int ImportSelection(IExchangeHost& host, int dataType, const QList<long>& ids, bool withPlayers);

    // "Konfiguration": the configuration record (never Version and
    // TourneyKind; a differing kind is asked about), all classes, the
    // first-stage competitions, the table numbers; the profile's options
    // into the record. 1, or 0 when cancelled or failed.
    int ImportConfiguration();
    // "Optionen": the source's options into the profile and its
    // configuration fields that are no tournament identity; table numbers.
    int ImportOptions();
    // "Vereine": every club; a name another club of the open file carries
    // is refused (IDS_CLUB_ID_CONFLICT), the first question of a club offers a new entry.
    int ImportClubs();

    // "Wettbewerbe": one competition with its class, groups, entries and
    // matches, by the tournament kind (4 individual, 3 team; else 0).
    int ImportCompetition(long compId);
    int ImportIndivCompetition(long compId);
    int ImportTeamCompetition(long compId);
    // "Teilnehmer": the persons of one class with their clubs.
    int ImportParticipants(long classId);
    // "Mannschaften": the teams of one class with their clubs; withPlayers
    // also their line-ups and players.
    int ImportTeams(long classId, bool withPlayers);

    // The table numbers: one free row per number from the source's first to
    // its last; nothing changes when the source has none.
    void CopyTableNumbers();

    static const Table& TableOf(const QString& name);

    // A value as the questions show it: "<leer>" for null or an empty text, "Ja"/"Nein",
    // a birth date as its year, start times with the time, other dates as dates;
    // small codes by their names; an identifier that the replacement list refers
    // (for this field of table) to another table by the named field of its record
    // in db, else as the number.
    static QString DisplayValue(const COleVariant& value, const QString& field, CDaoDatabase* db = nullptr,
                                const CImportReplaceList* replace = nullptr, const QString& table = QString());
    // The field's title in the questions: the replacement list's display name
    // for this field of table, else the field's own name.
    static QString DisplayName(const QString& field, const CImportReplaceList* replace, const QString& table);
    // The replacement list named by the machine-wide "ImportReplaceList"; null
    // without the value or when its file cannot be read.
    static std::unique_ptr<CImportReplaceList> ReadReplaceList();

protected:
    // Runs an operation in one transaction, which announces hint; 0 (rolled
    // back) on cancel or engine error.
    int RunInTransaction(const std::function<int()>& operation, long hint);
    void ResetAnswers();

    // Merges src's current record into dst's current record (put into edit
    // mode here). 1 saved, 0 cancelled (nothing saved), ANSWER_NEW_ENTRY
    // (saved as far as it got) when the user chose a new entry.
    int MergeRecord(CDaoRecordset& src, CDaoRecordset& dst, const Table& table, const Rules& rules = {},
                    bool offerNew = false, const QStringList& onlyFields = {});
    // Adds src's current record to dst with every common field but those skipped;
    // overrides replace values.
    void AddRecord(CDaoRecordset& src, CDaoRecordset& dst, const QString& table, const QStringList& skip = {},
                   const QHash<QString, COleVariant>* overrides = nullptr);
    // Merges the record of src with src's ID into dst, or adds it.
    int MergeOrAdd(CDaoRecordset& src, CDaoRecordset& dst, const Table& table, const Rules& rules = {});

    enum class Decision { Overwrite, Keep, Cancel, NewEntry };
    Decision Decide(const Table& table, CDaoRecordset& dst, const QString& field, const COleVariant& existing,
                    const COleVariant& incoming, bool offerNew);

    QStringList CommonFields(const QString& table);

    // The missing-entry question ("ImportControl"): add the source's current
    // record? ANSWER_YES, ANSWER_NO or ANSWER_CANCEL.
    int AskMissing(const Table& table, CDaoRecordset& src);
    // A competition import in one transaction: its head, then body with the
    // class, the competition type and the groups; the hints after success.
    using CompetitionBody = std::function<int(long classId, int compType, const QList<long>& subComps)>;
    int ImportCompetitionWith(long compId, bool team, long hints, const CompetitionBody& body);
    // Competition and class of a competition import; 0 on failure or cancel.
    int ImportCompetitionHead(long compId, bool team, long& classId, int& compType, QList<long>& subComps);
    // Imports the clubs with these source identifiers (by name, else by ID).
    int ImportClubList(const QList<long>& ids);
    // The open file's club named like the source club id; 0 when none. With
    // create, a missing one is added with a new identifier of this computer.
    long MapClub(long sourceClubId, bool create);
    // Club fields of an added record mapped by name.
    QHash<QString, COleVariant> MappedClubs(CDaoRecordset& src, const QStringList& fields);
    // Finds the class of a class import; 0 on failure.
    int MatchClass(long classId, long& destClassId);
    // Line-up id of the source merged or added.
    int ImportTeamSelection(long id);
    // Merges or adds every record of the source's query; ask: the
    // missing-entry question comes first for a missing record. An added
    // record's clubFields are mapped by the clubs' names (MappedClubs).
    int MergeAll(const QString& table, const QString& where, const Rules& rules, bool ask,
                 const std::function<int(CDaoRecordset& src, CDaoRecordset& dst, bool added)>& after = {},
                 const QStringList& clubFields = {});
    // Whether an added entry or game names an entrant, player or game the file
    // does not hold (one the user chose not to take over): it is left out.
    bool NamesWhatIsNotTaken(CDaoRecordset& src, const QString& table);
    static QList<long> DistinctValues(CDaoDatabase* db, const QString& sql, const QStringList& fields);
    bool HasRows(const QString& table, const QString& where);
    static void SetField(CDaoRecordset& set, const QString& field, const COleVariant& value);
    // The record a question shows: field names and values (texts), in the file's order.
    void AddRecordData(QStringList& fields, QStringList& values, CDaoRecordset& set, const QString& table,
                       CDaoDatabase* db);
    static QString Bracket(const QString& table) { return QLatin1Char('[') + table + QLatin1Char(']'); }

    // The passes of a chosen selection (see ImportSelection).
    enum class Pass { Direct, Plan, Write };
    // The answer to the question named key: one given before in this
    // selection, else ask()'s, kept for the write.
    int Answer(const QStringList& key, const std::function<int()>& ask);
    // A message that needs no answer, shown once per selection.
    void Tell(const QString& text);
    // The operations on a copy of the open file (m_pDB is the copy meanwhile).
    int PlanOnCopy(const std::function<int()>& operations);
    bool Planning() const { return m_pass == Pass::Plan; }

    CZorDocument* m_pDoc;
    CDaoDatabase* m_pSource;
    CDaoDatabase* m_pDB;
    int m_nAnswer = ANSWER_NO;
    int m_nMissingAnswer = ANSWER_NO;
    std::unique_ptr<CTableFieldList> m_alwaysOverwrite;
    std::unique_ptr<CTableFieldList> m_neverOverwrite;
    std::unique_ptr<CImportReplaceList> m_replace;
    QHash<QString, QStringList> m_commonFields;
    bool m_bEntered = false;  // the competition had entries before this import
    long m_nMappedClass = 0;  // the class a source class was matched to (0: none)
    Pass m_pass = Pass::Direct;
    QHash<QString, int> m_answers;  // by call and question, while a selection runs
    int m_call = 0;                 // the call of the selection's pass (counted by ResetAnswers)
};
