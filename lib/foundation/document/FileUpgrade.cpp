// Opening a tournament file and bringing an older structure up to date in
// place: the field ladder, the per-opening corrections, the team play system
// tables, and the data steps of old versions (players' entry flags,
// competition names and stages, stored queries).

#include "foundation/document/FileUpgrade.h"
#include "foundation/document/CompetitionStages.h"
#include "foundation/document/FileStructure.h"
#include "foundation/document/TournamentSchema.h"
#include "foundation/document/WriteChecks.h"
#include "foundation/document/StoreEdit.h"
#include "foundation/vocab/Kinds.h"

#include "dao/DaoConnection.h"
#include "dao/DaoDatabase.h"
#include "dao/DaoException.h"
#include "dao/DaoProperties.h"
#include "dao/DaoQueryDef.h"
#include "dao/DaoRecordset.h"
#include "dao/DaoTableDef.h"
#include "dao/DaoTransaction.h"
#include "foundation/util/Registry.h"
#include "foundation/sets/ClassesSet.h"
#include "foundation/sets/CompetitionsSet.h"
#include "foundation/sets/DaoErrorDisplay.h"
#include "foundation/sets/PersonsSet.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "stringids/file-safety.h"
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <functional>
#include <memory>

namespace {

// A field the ladder adds: a copy of an existing field's full definition with
// its name and position replaced and some properties changed.
struct AddedField
{
    const char* name;
    short position;      // 1-based
    const char* copyOf;  // null: created from type and size alone
    long size = 0;       // 0: the copy's
    const char* defaultValue = nullptr;
    const char* rule = nullptr;
    int required = -1;    // -1: the copy's
    int zeroLength = -1;  // -1: the copy's
    short type = 0;       // fields made from scratch
};

// A step runs when the table has exactly count fields.
struct LadderStep
{
    short count;
    QList<AddedField> fields;
};

AddedField copy(const char* name, short position, const char* of)
{
    return AddedField{name, position, of};
}
AddedField withSize(AddedField f, long size)
{
    f.size = size;
    return f;
}
AddedField withDefault(AddedField f, const char* value)
{
    f.defaultValue = value;
    return f;
}

const QList<LadderStep>& configurationLadder()
{
    static const QList<LadderStep> steps = [] {
        AddedField kind = copy("TourneyKind", 22, "TablesPerMatch");
        kind.rule = "0 Or 3 Or 4";
        kind.required = 1;
        return QList<LadderStep>{
            {21, {kind}},
            {22, {copy("SwitzerRules", 23, "TablesPerMatch"), copy("TeamKind", 24, "TablesPerMatch")}},
            {24,
             {withDefault(copy("BackupTimeIntval", 25, "ShowGamesLimit"), "10"),
              withDefault(copy("MaxBackupCnt", 26, "ShowGamesLimit"), "10")}},
            {26,
             {withDefault(copy("EntryFeeAdults", 27, "DefaultWO"), "\"0\""),
              withDefault(copy("EntryFeeYouth", 28, "DefaultWO"), "\"0\""),
              withDefault(copy("AddEntryFeeAdults", 29, "DefaultWO"), "\"0\""),
              withDefault(copy("AddEntryFeeYouth", 30, "DefaultWO"), "\"0\"")}},
            {30, {copy("EntryFeeFormFile", 31, "TourneyDocument")}},
            {31,
             {copy("TableCount", 32, "TablesPerMatch"), copy("TeamFormation", 33, "TourneyID"),
              withDefault(copy("WinSets", 34, "ShowGamesLimit"), "3")}},
            {34, {copy("WinSetsDeviations", 35, "TourneyName")}},
            {35, {copy("TourneyAgeClasses", 36, "TourneySubTitle")}},
            {36,
             {copy("ColorWaitingListPlayer", 37, "ColorSameClubs"),
              copy("ColorWaitingListType", 38, "ColorSameClubs")}},
            {38, {copy("EntryFeeFormFile2", 39, "EntryFeeFormFile")}},
            {39, {copy("TourneyType", 40, "TourneyCity")}},
            {40, {withDefault(copy("WinChanceDegree", 41, "WinSets"), "10")}},
            {41,
             {withSize(copy("OrganizerClubName", 42, "TourneyCity"), 50),
              withSize(copy("OrganizerClubNum", 43, "TourneyCity"), 12),
              withSize(copy("OrganizerClubFederation", 44, "TourneyCity"), 12),
              withSize(copy("OrganizerRegion", 45, "TourneyCity"), 30)}},
            {45,
             {withSize(copy("TourneyZipCode", 46, "TourneyCity"), 8),
              withSize(copy("TourneyStreet", 47, "TourneyCity"), 40),
              withSize(copy("TourneyLocationName", 48, "TourneyCity"), 80)}},
        };
    }();
    return steps;
}

// [Games] and [TeamMatches].
const QList<LadderStep>& matchesLadder()
{
    static const QList<LadderStep> steps = {
        {40, {copy("ExchangeTeamAB", 41, "OnlyForClickTT")}},
        {41, {copy("ResultTakenOver", 42, "OnlyForClickTT")}},
    };
    return steps;
}

// [CompPlayers] and [CompTeams].
const QList<LadderStep>& entriesLadder()
{
    static const QList<LadderStep> steps = {
        {26, {copy("FineRankCode", 27, "RankCode"), copy("CompareFlags", 28, "RankCode")}},
        {28, {copy("HasGivenUp", 29, "Present")}},
        {29,
         {copy("SetPosition", 30, "Position"), copy("PrevGroupNum", 31, "Position"),
          copy("PrevGroupRank", 32, "Position"), copy("PrevGroupPos", 33, "Position"),
          copy("TeamBallsWon", 34, "Position"), copy("TeamBallsLost", 35, "Position"),
          copy("DirTeamBallsCpWon", 36, "Position"), copy("DirTeamBallsCpLost", 37, "Position")}},
        {37, {copy("RandomCode", 38, "RankCode")}},
        {38, {copy("OnWaitingList", 39, "Registered")}},
        {39, {copy("PrevRankOffset", 40, "PrevGroupRank")}},
    };
    return steps;
}

// [Persons] and [Teams] up to 31 fields, then from 31 on (the rule for 32 lies between).
const QList<LadderStep>& participantsLadderBefore()
{
    static const QList<LadderStep> steps = {
        {24, {copy("MultiStart", 25, "Present")}},
        {25,
         {copy("PlaysSingle", 26, "MultiStart"), copy("PlaysDouble", 27, "MultiStart"),
          copy("PlaysMixed", 28, "MultiStart")}},
        {28,
         {copy("OnSingleWaitingList", 29, "MultiStart"), copy("OnDoubleWaitingList", 30, "MultiStart"),
          copy("OnMixedWaitingList", 31, "MultiStart")}},
    };
    return steps;
}

const QList<LadderStep>& participantsLadderAfter()
{
    static const QList<LadderStep> steps = {
        {31, {copy("Utf8Replacement", 32, "PreName")}},
        {32, {withSize(copy("Organizer", 33, "TeamLetter"), 50)}},
    };
    return steps;
}

const QList<LadderStep>& competitionsLadder()
{
    static const QList<LadderStep> steps = [] {
        auto noZero = [](AddedField f) {
            f.zeroLength = 0;
            return f;
        };
        auto stageText = [](const char* name, short position) {
            AddedField f = withSize(copy(name, position, "CommonName"), 20);
            f.zeroLength = 1;
            return f;
        };
        return QList<LadderStep>{
            {33, {copy("EndTime", 34, "StartDate")}},
            {34,
             {noZero(copy("AgeFrom", 35, "TTRFrom")), noZero(copy("AgeTo", 36, "TTRFrom")),
              noZero(copy("Sex", 37, "TTRFrom")), noZero(copy("EntryFee", 38, "TTRFrom")),
              noZero(withSize(copy("PrelimPlayMode", 39, "TTRFrom"), 50)),
              noZero(withSize(copy("FinalPlayMode", 40, "TTRFrom"), 50))}},
            {40,
             {withSize(copy("CommonName", 41, "Name"), 60), withDefault(copy("TourneyStage", 42, "RankOffset"), "1"),
              stageText("TourneyStageText", 43), stageText("PartCompetition", 44)}},
            {44, {withDefault(copy("MaxParticipCnt", 45, "TourneyStage"), "0")}},
            {45, {copy("DevWinSetsCnt", 46, "Status"), copy("DevWinSetsFromRnd", 47, "Status")}},
            {47, {copy("NextRoundCnt", 48, "RoundCnt")}},
        };
    }();
    return steps;
}

const QList<LadderStep>& subCompetitionsLadder()
{
    static const QList<LadderStep> steps = {
        {11, {copy("PrevGrpSize", 12, "GroupNum")}},
        {12, {copy("RoundCnt", 13, "GroupNum")}},
    };
    return steps;
}

const QList<LadderStep>& clubsLadder()
{
    static const QList<LadderStep> steps = [] {
        AddedField shortName = copy("ShortName", 8, "Name");
        shortName.required = 0;
        return QList<LadderStep>{
            {5, {withSize(copy("Federation", 6, "Region"), 12)}},
            {6, {copy("ClubNum", 7, "Federation"), shortName}},
        };
    }();
    return steps;
}

const QList<LadderStep>& teamSelectionsLadder()
{
    // The doubles 4 and 5 go before the table's last field, TeamID, so that the
    // table ends in the order of the template.
    static const QList<LadderStep> steps = {
        {14,
         {copy("Double4_ID1", 14, "Double1_ID1"), copy("Double4_ID2", 15, "Double1_ID1"),
          copy("Double5_ID1", 16, "Double1_ID1"), copy("Double5_ID2", 17, "Double1_ID1")}},
    };
    return steps;
}

const QList<LadderStep>& tablesLadder()
{
    static const QList<LadderStep> steps = [] {
        AddedField blocked{"Blocked", 3, nullptr, 1};
        blocked.type = dbBoolean;
        AddedField disabled{"Disabled", 4, nullptr, 1};
        disabled.type = dbBoolean;
        return QList<LadderStep>{{2, {blocked}}, {3, {disabled}}};
    }();
    return steps;
}

const QList<LadderStep>& classesLadderAfterOrder()
{
    static const QList<LadderStep> steps = {
        {11, {copy("Sex", 12, "TTRMax")}},
        {12, {copy("Age", 13, "Sex")}},
    };
    return steps;
}

void addField(CDaoTableDef& table, const AddedField& added)
{
    if (!added.copyOf) {
        table.CreateField(QString::fromLatin1(added.name), added.type, added.size, 0);
        return;
    }
    CDaoFieldInfo info;
    table.GetFieldInfo(QString::fromLatin1(added.copyOf), info, AFX_DAO_ALL_INFO);
    info.m_strName = QString::fromLatin1(added.name);
    info.m_nOrdinalPosition = added.position;
    info.m_strSourceField.clear();
    info.m_strSourceTable.clear();
    if (added.size > 0)
        info.m_lSize = added.size;
    if (added.defaultValue)
        info.m_strDefaultValue = QString::fromLatin1(added.defaultValue);
    if (added.rule)
        info.m_strValidationRule = QString::fromLatin1(added.rule);
    if (added.required >= 0)
        info.m_bRequired = added.required != 0;
    if (added.zeroLength >= 0)
        info.m_bAllowZeroLength = added.zeroLength != 0;
    table.CreateField(info);
}

// Runs the steps whose count the table has at that moment, so an old table
// climbs every later step in one go.
void climb(CDaoTableDef& table, const QList<LadderStep>& steps)
{
    for (const LadderStep& step : steps) {
        if (table.GetFieldCount() != step.count)
            continue;
        for (const AddedField& f : step.fields)
            addField(table, f);
    }
}

// An index on a field, unless the table has one beginning with it. The next
// priority after a result is the highest one stored: without an index on
// Priority each result read every game of the file; a second name is looked
// up by the class's name.
void addIndexOn(CDaoTableDef& table, const QString& field)
{
    for (int i = 0; i < table.GetIndexCount(); ++i) {
        CDaoIndexInfo index;
        table.GetIndexInfo(i, index, AFX_DAO_ALL_INFO);
        if (index.m_strName.compare(field, Qt::CaseInsensitive) == 0 ||
            (!index.m_fields.isEmpty() && index.m_fields.first().m_strName.compare(field, Qt::CaseInsensitive) == 0))
            return;
    }
    CDaoIndexInfo index;
    index.m_strName = field;
    index.m_fields.append(CDaoIndexFieldInfo{field, false});
    table.CreateIndex(index);
}

// Opens one table of the file for a change of its structure.
void withTable(CDaoDatabase* db, const QString& name, const std::function<void(CDaoTableDef&)>& change)
{
    CDaoTableDef table(db);
    table.Open(name);
    change(table);
    table.Close();
}

// A table whose upgrade is its ladder alone.
void climbTable(CDaoDatabase* db, const QString& name, const QList<LadderStep>& steps)
{
    withTable(db, name, [&](CDaoTableDef& table) { climb(table, steps); });
}

// Persons and teams: a 32nd field "SpecialFlags" of a development version goes;
// a misplaced Utf8Replacement moves to its place.
void participantsRule(CDaoTableDef& table)
{
    if (table.GetFieldCount() != 32)
        return;
    CDaoFieldInfo last;
    table.GetFieldInfo(31, last, AFX_DAO_ALL_INFO);
    if (last.m_strName == QLatin1String("SpecialFlags"))
        table.DeleteField(31);
    else if (last.m_nOrdinalPosition != 32)
        table.SetFieldOrdinalPosition(QStringLiteral("Utf8Replacement"), 32);
}

QString templatePath()
{
    CRegistry reg;
    return reg.RegGetString(QStringLiteral("DatabaseTemplate"), QString());
}

struct StoredQuery
{
    QString name;
    QString sql;
};

// The stored queries of the template, in its order; raises CDaoException.
QList<StoredQuery> templateQueries()
{
    CDaoDatabase tmpl;
    tmpl.Open(templatePath(), false, true);
    QList<StoredQuery> queries;
    const int count = tmpl.GetQueryDefCount();
    for (int i = 0; i < count; ++i) {
        CDaoQueryDefInfo info;
        tmpl.GetQueryDefInfo(i, info, AFX_DAO_ALL_INFO);
        queries.append({info.m_strName, info.m_strSQL});
    }
    tmpl.Close();
    return queries;
}

void createQuery(CDaoDatabase* db, const StoredQuery& query)
{
    CDaoQueryDef def(db);
    def.Create(query.name, query.sql);
    def.Append();
    def.Close();
}

// Creates the queries; one that reads another query not yet created waits
// for it, so the order of the list does not matter.
void createQueries(CDaoDatabase* db, QList<StoredQuery> pending)
{
    while (!pending.isEmpty()) {
        QList<StoredQuery> waiting;
        std::unique_ptr<CDaoException> lastError;
        for (const StoredQuery& q : pending) {
            try {
                createQuery(db, q);
            } catch (const CDaoException& e) {
                if (e.GetEngineError() != zor::dao::errInputNotFound)
                    throw;
                waiting.append(q);
                lastError = std::make_unique<CDaoException>(e);
            }
        }
        if (waiting.size() == pending.size())
            throw *lastError;  // nothing could be made: a query reads what does not exist
        pending = waiting;
    }
}

// The data steps of old versions change rows, not the structure; the file
// records each one done (a property of the file, see dao/DaoProperties.h), so
// that it runs once and not at every opening of a file whose version stays old.
const QString kStepEntryFlags = QStringLiteral("UpgradeDone.EntryFlags");
const QString kStepCompetitionStages = QStringLiteral("UpgradeDone.CompetitionStages");
const QString kStepTemplateQueries = QStringLiteral("UpgradeDone.TemplateQueries");
const QString kStepDone = QStringLiteral("1");

// Runs step (all or nothing, with its mark) when needed and not done yet;
// a step that answers false is not marked and runs again next time.
void runDataStep(CDaoDatabase& db, const QString& name, bool needed, const std::function<bool()>& step)
{
    if (!needed || zor::dao::GetDatabaseProperty(db, name) == kStepDone)
        return;
    CDaoTransaction trans(db);
    if (!step())
        return;
    zor::dao::SetDatabaseProperty(db, name, kStepDone);
    trans.Commit();
}

// The version text of db's configuration record when it is newer than this
// program's, else empty. A file without a configuration or version reads as not newer.
QString newerVersionText(CDaoDatabase& db)
{
    QString text;
    try {
        CDaoRecordset rs(&db);
        rs.Open(dbOpenSnapshot, QStringLiteral("[Configuration]"));
        if (rs.IsEOF())
            return QString();
        const COleVariant version = rs.GetFieldValue(QStringLiteral("Version"));
        text = version.IsNull() ? QString() : version.ToString();
    } catch (const CDaoException&) {
        return QString();  // no tournament file: its opening fails later with its own message
    }
    return VersionInfo::Parse(text).IsFromNewerProgram(VersionInfo::Program()) ? text : QString();
}

// Refuses a file whose keys would take a second record of an ID (CFileStructure), saying so: true.
bool refuseStructure(CDaoDatabase& db, const QString& path, const VersionInfo& version)
{
    QStringList differences;
    try {
        differences = CFileStructure::Differences(db, version);
    } catch (const CDaoException&) {
        return false;  // not read: the opening goes on and meets the fault where it lies
    }
    if (differences.isEmpty())
        return false;
    AfxMessageBox(CFileStructure::RefusalText(path, differences), MB_OK | MB_ICONSTOP);
    return true;
}

}  // namespace

CDaoDatabase* CFileUpgrade::Open(const QString& path, int& status, bool upgrade, bool readOnly)
{
    status = 0;
    m_engineError = 0;
    auto db = std::make_unique<CDaoDatabase>();
    try {
        // Opened shared and writable: a file (or folder, which takes the journal)
        // that cannot be written is refused as the engine refuses it.
        if (!readOnly && !CanWriteFile(path))
            zor::dao::ThrowEngineError(zor::dao::errCannotOpen, {path});
        db->Open(path, false, readOnly);
        // Before anything writes: a trigger of the file would run with the first write.
        const QStringList foreign = ForeignObjects(*db);
        if (!foreign.isEmpty()) {
            db->Close();
            AfxMessageBox(zor::FormatString(IDS_FOREIGN_OBJECTS, path, foreign.join(QLatin1Char('\n'))),
                          MB_OK | MB_ICONSTOP);
            return nullptr;
        }
    } catch (const CDaoException& e) {
        DisplayDaoException(&e);
        m_engineError = e.GetEngineError();
        return nullptr;
    }
    // A newer program's file opens read-only, so that neither the upgrade nor
    // anything else changes what that program keeps there.
    const QString newerVersion = readOnly ? QString() : newerVersionText(*db);
    if (!newerVersion.isEmpty()) {
        try {
            db->Open(path, false, true);
            db->SetReadOnlyCause(zor::dao::ReadOnlyCause::NewerVersion);
        } catch (const CDaoException& e) {
            DisplayDaoException(&e);
            m_engineError = e.GetEngineError();
            return nullptr;
        }
        AfxMessageBox(zor::FormatString(IDS_FILE_NEWER_VERSION, path, newerVersion, VersionInfo::ProgramText()),
                      MB_OK | MB_ICONINFORMATION);
        return db.release();
    }
    if (!upgrade || readOnly)
        return db.release();

    VersionInfo version;
    bool refused = false;
    try {
        // The structure climbs in one transaction: an error, or the program
        // ending on the way, leaves the file as it was, still readable by the
        // version that wrote it.
        CDaoTransaction trans(db.get());
        UpgradeTables(db.get(), version);
        if (version.tourneyKind != TOURNEY_KIND_INDIVIDUAL && version.IsKnown() && version.IsBelow(11, 3))
            AddTeamPlaySystemTables(db.get());
        // A key that takes a second record of an ID is refused, and the upgrade rolled back with it.
        refused = refuseStructure(*db, path, version);
        if (refused)
            trans.Rollback();
        else
            trans.Commit();
    } catch (const CDaoException& e) {
        DisplayDaoException(&e);
        m_engineError = e.GetEngineError();
        db->Close();
        return nullptr;
    }
    if (refused) {
        db->Close();
        return nullptr;
    }

    // An error of a data step is shown and ends the opening; steps done before stay done.
    try {
        if (version.IsKnown()) {
            runDataStep(*db, kStepEntryFlags, version.tourneyKind == TOURNEY_KIND_INDIVIDUAL && version.IsBelow(11, 2),
                        [&] {
                            UpdatePlayersList(db.get());
                            return true;
                        });
            runDataStep(*db, kStepCompetitionStages, version.IsBelow(11, 3), [&] {
                CCompetitionStages(m_doc).UpdateCompetitionsList(db.get());
                return true;
            });
            runDataStep(*db, kStepTemplateQueries, !QueriesAreUpdateToDate(version),
                        [&] { return UpdateAllQueries(db.get()); });
        }
        // The file refuses references to nothing and second names from here on, whatever writes;
        // after the data steps, which write rows older versions left as they were.
        const CTournamentSchema& schema = CTournamentSchema::Embedded();
        if (!CWriteChecks::AreInstalled(*db, schema)) {
            CDaoTransaction trans(db.get());
            CWriteChecks::Install(*db, schema);
            trans.Commit();
        }
    } catch (const CDaoException& e) {
        DisplayDaoException(&e);
        m_engineError = e.GetEngineError();
        db->Close();
        return nullptr;
    }
    return db.release();
}

namespace {

// The layer's own tables: its catalogs and SQLite's.
bool isLayerTable(const QString& name)
{
    static const QStringList catalogs{QStringLiteral("MSysZorFields"), QStringLiteral("MSysZorIndexes"),
                                      QStringLiteral("MSysZorQueries"), QStringLiteral("MSysZorProperties")};
    return catalogs.contains(name, Qt::CaseInsensitive) ||
           name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive);
}

}  // namespace

QStringList CFileUpgrade::ForeignObjects(CDaoDatabase& db)
{
    zor::dao::Connection& c = db.GetConnection();
    const CTournamentSchema& schema = CTournamentSchema::Embedded();
    // Views the layer made for the file's stored queries.
    QSet<QString> storedViews;
    {
        zor::dao::Statement s = c.Prepare(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' "
                                                         "AND name = 'MSysZorQueries'"));
        s.Step();
        if (s.Int64(0) > 0) {
            zor::dao::Statement q = c.Prepare(QStringLiteral("SELECT Name FROM MSysZorQueries WHERE IsView = 1"));
            while (q.Step())
                storedViews.insert(q.Text(0).toLower());
        }
    }
    // A file without the configuration table is no tournament file at all (an
    // old format, another database): its opening fails on its own; only its
    // triggers are named here.
    bool tournament = false;
    {
        zor::dao::Statement t = c.Prepare(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' "
                                                         "AND name = 'Configuration' COLLATE NOCASE"));
        t.Step();
        tournament = t.Int64(0) > 0;
    }
    QStringList found;
    const QSet<QString> tables = CWriteChecks::TablesOf(db);
    zor::dao::Statement s =
        c.Prepare(QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master WHERE type IN ('table', 'view', "
                                 "'trigger') ORDER BY type, name"));
    while (s.Step()) {
        const QString type = s.Text(0);
        const QString name = s.Text(1);
        if (type == QLatin1String("trigger")) {
            // The program's own checks, exactly as it makes them for a tournament file's tables.
            if (!tournament || !CWriteChecks::IsOwn(name, s.Text(3), schema, tables))
                found << zor::FormatString(IDS_FOREIGN_TRIGGER, name, s.Text(2));
        } else if (!tournament) {
            continue;
        } else if (type == QLatin1String("view")) {
            if (!storedViews.contains(name.toLower()) && !schema.FindQuery(name))
                found << zor::FormatString(IDS_FOREIGN_VIEW, name);
        } else if (!isLayerTable(name) && !schema.FindTable(name)) {
            found << zor::FormatString(IDS_FOREIGN_TABLE, name);
        }
    }
    return found;
}

bool CFileUpgrade::CanWriteFile(const QString& path)
{
    // The permission bits as well as access(2): an administrator may write
    // anything, but a file marked read-only is meant to stay as it is.
    constexpr QFile::Permissions kWrite = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    const QFileInfo file(path);
    const QFileInfo folder(file.absolutePath());
    return file.isWritable() && (file.permissions() & kWrite) && folder.isWritable() && (folder.permissions() & kWrite);
}

void CFileUpgrade::UpgradeTables(CDaoDatabase* db, VersionInfo& version)
{
    climbTable(db, QStringLiteral("Configuration"), configurationLadder());
    version = ReadVersion(db);

    for (const char* name : {"Games", "TeamMatches"})
        withTable(db, QString::fromLatin1(name), [](CDaoTableDef& table) {
            climb(table, matchesLadder());
            addIndexOn(table, QStringLiteral("Priority"));
        });
    for (const char* name : {"CompPlayers", "CompTeams"})
        climbTable(db, QString::fromLatin1(name), entriesLadder());
    for (const char* name : {"Persons", "Teams"}) {
        withTable(db, QString::fromLatin1(name), [&](CDaoTableDef& table) {
            climb(table, participantsLadderBefore());
            participantsRule(table);
            climb(table, participantsLadderAfter());
            if (qstrcmp(name, "Persons") == 0)
                CheckSizeOfField(db, table, QStringLiteral("TextField"), 255, false);
        });
    }
    withTable(db, QStringLiteral("Competitions"), [&](CDaoTableDef& table) {
        climb(table, competitionsLadder());
        CDaoFieldInfo playMode;
        table.GetFieldInfo(QStringLiteral("PlayMode"), playMode, AFX_DAO_ALL_INFO);
        if (playMode.m_bRequired) {
            table.SetFieldRequired(QStringLiteral("PlayMode"), false);
            table.SetFieldDefaultValue(QStringLiteral("PlayMode"), QString());
            table.SetFieldValidationRule(QStringLiteral("PlayMode"), QStringLiteral("(>=0 And <=3) Or Is Null"));
        }
        if (version.IsKnown() && version.IsBelow(11, 7))
            table.SetFieldValidationRule(QStringLiteral("NextPlayMode"), QString());
        CheckSizeOfField(db, table, QStringLiteral("PrelimPlayMode"), 80, false);
        CheckSizeOfField(db, table, QStringLiteral("FinalPlayMode"), 80, false);
    });
    climbTable(db, QStringLiteral("SubCompetitions"), subCompetitionsLadder());
    withTable(db, QStringLiteral("Clubs"), [](CDaoTableDef& table) {
        climb(table, clubsLadder());
        // Several clubs may have one name: the name index must not be unique.
        if (table.GetIndexCount() > 1) {
            CDaoIndexInfo index;
            table.GetIndexInfo(1, index, AFX_DAO_ALL_INFO);
            if (index.m_bUnique && !index.m_bPrimary) {
                table.DeleteIndex(index.m_strName);
                index.m_bUnique = false;
                table.CreateIndex(index);
            }
        }
    });
    climbTable(db, QStringLiteral("TeamSelections"), teamSelectionsLadder());
    climbTable(db, QStringLiteral("Tables"), tablesLadder());
    withTable(db, QStringLiteral("Classes"), [](CDaoTableDef& table) {
        if (table.GetFieldCount() == 11) {
            for (int i = 0; i < table.GetFieldCount(); ++i) {
                CDaoFieldInfo info;
                table.GetFieldInfo(i, info, AFX_DAO_ALL_INFO);
                if (info.m_nOrdinalPosition != i + 1)
                    table.SetFieldOrdinalPosition(info.m_strName, short(i + 1));
            }
        }
        climb(table, classesLadderAfterOrder());
        addIndexOn(table, QStringLiteral("Name"));
    });
}

void CFileUpgrade::AddTeamPlaySystemTables(CDaoDatabase* db)
{
    {
        CDaoTableDef probe(db);
        try {
            probe.Open(QStringLiteral("TeamPlaySystems"));
            return;
        } catch (const CDaoException&) {
            // Not there: made from the template below.
        }
    }
    try {
        CDaoDatabase tmpl;
        tmpl.Open(templatePath(), false, true);
        for (const char* name : {"TeamPlaySystems", "TeamGamesSequences"}) {
            const QString tableName = QString::fromLatin1(name);
            QStringList existing;
            for (int i = 0; i < db->GetTableDefCount(); ++i) {
                CDaoTableDefInfo info;
                db->GetTableDefInfo(i, info);
                existing << info.m_strName;
            }
            if (existing.contains(tableName, Qt::CaseInsensitive))
                continue;
            CDaoTableDef source(&tmpl);
            source.Open(tableName);
            CDaoTableDef target(db);
            target.Create(tableName);
            for (int i = 0; i < source.GetFieldCount(); ++i) {
                CDaoFieldInfo info;
                source.GetFieldInfo(i, info, AFX_DAO_ALL_INFO);
                info.m_strSourceField.clear();
                info.m_strSourceTable.clear();
                target.CreateField(info);
            }
            target.Append();
            // Their keys too: the tables are empty, and the restore matches rows by key.
            for (int i = 0; i < source.GetIndexCount(); ++i) {
                CDaoIndexInfo index;
                source.GetIndexInfo(i, index, AFX_DAO_ALL_INFO);
                target.CreateIndex(index);
            }
            target.Close();
            source.Close();
        }
        tmpl.Close();
    } catch (const CDaoException& e) {
        DisplayDaoException(&e);
    }
}

void CFileUpgrade::CheckSizeOfField(CDaoDatabase*, CDaoTableDef& table, const QString& name, long size, bool)
{
    CDaoFieldInfo info;
    table.GetFieldInfo(name, info, AFX_DAO_ALL_INFO);
    if (info.m_lSize >= size)
        return;
    // The database layer widens in place: rows, indexes and position stay.
    table.SetFieldSize(name, size);
}

void CFileUpgrade::UpdatePlayersList(CDaoDatabase* db)
{
    CPersonsSet persons(m_doc, db);
    persons.Open(dbOpenDynaset, QStringLiteral("[Persons]"));
    CClassesSet classes(m_doc, db);
    classes.Open(dbOpenDynaset, QStringLiteral("[Classes]"));
    for (; !persons.IsEOF(); persons.MoveNext()) {
        if (!persons.m_PlaysSingle && !persons.m_PlaysDouble && !persons.m_PlaysMixed) {
            bool single = false;
            if (!persons.IsFieldNull(&persons.m_ClassID) &&
                classes.FindFirst(QStringLiteral("ID = %1").arg(persons.m_ClassID)))
                single = classes.m_SingleCompetition != 0;
            const bool dbl = !persons.IsFieldNull(&persons.m_DoubleClassID);
            const bool mixed = !persons.IsFieldNull(&persons.m_MixedClassID);
            persons.Edit();
            persons.m_PlaysSingle = single;
            persons.m_PlaysDouble = dbl;
            persons.m_PlaysMixed = mixed;
            zor::document::StoreEdit(persons);
        }
        if (persons.IsFieldNull(&persons.m_ClassID)) {
            long classId = 0;
            if (!persons.IsFieldNull(&persons.m_DoubleClassID))
                classId = persons.m_DoubleClassID;
            else if (!persons.IsFieldNull(&persons.m_MixedClassID))
                classId = GetMixedPartnerClass(persons.m_MixedClassID, db);
            if (classId != 0) {
                persons.Edit();
                persons.m_ClassID = classId;
                persons.m_PlaysSingle = false;
                zor::document::StoreEdit(persons);
            }
        }
    }
}

long CFileUpgrade::GetMixedPartnerClass(long classId, CDaoDatabase* db)
{
    CCompetitionsSet comps(m_doc, db);
    comps.m_strFilter = QStringLiteral("CompType = 2 And (ClassID = %1 Or ClassID2 = %1)").arg(classId);
    comps.Open(dbOpenDynaset, QStringLiteral("[Competitions]"));
    if (comps.IsEOF())
        return 0;
    const bool hasFirst = !comps.IsFieldNull(&comps.m_ClassID);
    const bool hasSecond = !comps.IsFieldNull(&comps.m_ClassID2);
    if (hasFirst && comps.m_ClassID == classId)
        return hasSecond ? comps.m_ClassID2 : 0;
    if (hasSecond && comps.m_ClassID2 == classId)
        return hasFirst ? comps.m_ClassID : 0;
    return 0;
}

bool CFileUpgrade::UpdateAllQueries(CDaoDatabase* db)
{
    // The template first: when it cannot be read, the file keeps its queries.
    QList<StoredQuery> queries;
    try {
        queries = templateQueries();
    } catch (const CDaoException& e) {
        DisplayDaoException(&e);
        return false;
    }
    if (queries.isEmpty())
        return false;
    try {
        CDaoTransaction trans(db);
        for (int i = db->GetQueryDefCount() - 1; i >= 0; --i) {
            CDaoQueryDefInfo info;
            db->GetQueryDefInfo(i, info);
            db->DeleteQueryDef(info.m_strName);
        }
        createQueries(db, queries);
        trans.Commit();
    } catch (const CDaoException& e) {
        DisplayDaoException(&e);
        return false;
    }
    return true;
}

void CFileUpgrade::UpdateQuery(CDaoDatabase* db, const QString& name, bool isNew)
{
    QList<StoredQuery> queries;
    try {
        queries = templateQueries();
    } catch (const CDaoException& e) {
        DisplayDaoException(&e);
        return;
    }
    StoredQuery query;
    for (const StoredQuery& q : queries)
        if (q.name.compare(name, Qt::CaseInsensitive) == 0)
            query = q;
    if (query.name.isEmpty())
        zor::dao::ThrowEngineError(zor::dao::errItemNotFound, {name});
    CDaoTransaction trans(db);
    if (!isNew)
        db->DeleteQueryDef(name);
    createQuery(db, query);
    trans.Commit();
}

bool CFileUpgrade::QueriesAreUpdateToDate(const VersionInfo& version)
{
    return !version.IsBelow(11, 7);
}

VersionInfo CFileUpgrade::ReadVersion(CDaoDatabase* db)
{
    // Only the two fields are read, so a table of any older structure answers.
    CDaoRecordset rs(db);
    rs.Open(dbOpenDynaset, QStringLiteral("[Configuration]"));
    if (rs.IsEOF())
        return VersionInfo();
    bool hasKind = false;
    for (int i = 0; i < rs.GetFieldCount() && !hasKind; ++i) {
        CDaoFieldInfo info;
        rs.GetFieldInfo(i, info);
        hasKind = info.m_strName.compare(QLatin1String("TourneyKind"), Qt::CaseInsensitive) == 0;
    }
    const COleVariant version = rs.GetFieldValue(QStringLiteral("Version"));
    const COleVariant kind = hasKind ? rs.GetFieldValue(QStringLiteral("TourneyKind")) : COleVariant::Null();
    return VersionInfo::Parse(version.IsNull() ? QString() : version.ToString(),
                              kind.IsNull() ? 0 : int(kind.ToLong()));
}
