#include "DelimitedTable.h"

#include "ExchangeHost.h"
#include "ImportCommand.h"
#include "TextLines.h"

#include "dao/DaoConnection.h"
#include "dao/DaoDatabase.h"
#include "dao/DaoException.h"
#include "dao/JetSql.h"
#include "dao/DaoTransaction.h"
#include "foundation/vocab/UpdateHints.h"
#include "foundation/util/Registry.h"
#include "foundation/document/ZorDocument.h"
#include "foundation/sets/ClassesSet.h"
#include "foundation/sets/ClubsSet.h"
#include "foundation/sets/DaoErrorDisplay.h"
#include "foundation/sets/PersonsSet.h"
#include "foundation/sets/TeamsSet.h"
#include "ole/OleDateTime.h"
#include "runtime/SystemErrors.h"
#include "foundation/util/ErrorDisplay.h"
#include "strings/Collation.h"
#include "strings/Sprintf.h"
#include "strings/StringUtil.h"
#include "port/StringTable.h"
#include "port/UiPort.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <map>
#include <memory>

namespace {

QString criteria(const char* field, const QString& value)
{
    return QString::fromLatin1(field) + QStringLiteral(" = '") + zor::dao::CriteriaText(value) + QLatin1Char('\'');
}

// The leading decimal integer; false when the text has none.
bool leadingInt(const QString& text, long& value)
{
    int i = 0;
    while (i < text.size() && text[i] == QLatin1Char(' '))
        ++i;
    int start = i;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        ++i;
    const int digits = i;
    while (i < text.size() && text[i].isDigit() && text[i].unicode() < 128)
        ++i;
    if (i == digits)
        return false;
    bool ok = false;
    const qlonglong v = text.mid(start, i - start).toLongLong(&ok);
    if (!ok)
        return false;
    value = long(v);
    return true;
}

// Date of a birth text: a German date, else a bare year as 1 January.
bool parseBirth(const QString& text, COleDateTime& date)
{
    // A year alone, the usual column, is 1 January of it (what "01.01.<year>"
    // parses to below) without two passes of the date parser per row.
    if (text.size() == 4 && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit() && c.unicode() < 128; })) {
        const int year = text.toInt();
        double dt = 0;
        return zor::PartsToOleDate(year, 1, 1, 0, 0, 0, dt) && date.SetDateTime(year, 1, 1, 0, 0, 0) == 0 &&
               date.GetStatus() == COleDateTime::valid;
    }
    if (date.ParseDateTime(text, VAR_DATEVALUEONLY) && date.GetStatus() == COleDateTime::valid)
        return true;
    if (date.ParseDateTime(QStringLiteral("01.01.") + text, VAR_DATEVALUEONLY) &&
        date.GetStatus() == COleDateTime::valid)
        return true;
    return false;
}

// The rows of one import in one transaction: all or nothing. Counts the data
// rows and those refused, so that an import whose every row was refused
// counts as failed.
class CImportRows
{
public:
    explicit CImportRows(CDaoDatabase* db) : m_trans(db) {}
    void Row(int rows = 1) { m_rows += rows; }
    void Failed(const CDaoException& e, int rows = 1)
    {
        // A lock is no fault of the row: the whole import is rolled back and
        // runs again (CImportCommand).
        if (e.GetEngineError() == zor::dao::errLocked)
            throw e;
        m_failed += rows;
    }
    // Rows refused without a database error of their own.
    void Refused(int rows) { m_failed += rows; }
    bool AllFailed() const { return m_rows > 0 && m_failed == m_rows; }
    int Rows() const { return m_rows; }
    void Commit() { m_trans.Commit(); }

private:
    CDaoTransaction m_trans;
    int m_rows = 0;
    int m_failed = 0;
};

// A database error that ends an import: shown, unless the import runs inside
// an operation that retries it after a lock.
bool passOnLock(CDaoDatabase* db, const CDaoException& e)
{
    return e.GetEngineError() == zor::dao::errLocked && db->InTransaction();
}

// Adds a record with the next identifier of this computer's block. The
// identifiers are counted here (asking the set for each would re-read it);
// when another instance of this computer took the number meanwhile, the set
// is asked again once.
template <class Set, class Fill> long addRecord(Set& set, long& next, Fill fill)
{
    for (int attempt = 0;; ++attempt) {
        if (!next)
            next = set.GetNextKeyID();
        set.AddNew();
        set.m_ID = next;
        fill();
        try {
            set.Update();
            return next++;
        } catch (const CDaoException& e) {
            set.CancelUpdate();
            if (e.GetEngineError() != 3022 || attempt)
                throw;
            next = 0;
        }
    }
}

// The file's change counter: every commit of any instance raises it.
quint32 fileChangeCounter(CDaoDatabase* db)
{
    return db && db->IsOpen() ? db->GetConnection().ChangeCounter() : 0;
}

QString daoErrorText(const CDaoException& e)
{
    return e.m_pErrorInfo ? e.m_pErrorInfo->m_strDescription : QString();
}

}  // namespace

// What reading a participants' table found: the classes and clubs to add,
// and per person the record to change or the one to add. Made without a
// transaction; written in one afterwards.
struct CDelimitedTable::ParticipantsPlan
{
    // Names compared as the file compares them (the German collation, case
    // ignored), for records planned but not written yet.
    struct NameNoCaseLess
    {
        bool operator()(const QString& a, const QString& b) const { return zor::CollateNoCase(a, b) < 0; }
    };
    struct NewClass
    {
        QString name;
        int group = 0, stage = 0, age = 0;
    };
    struct Person
    {
        QList<int> lines;  // the rows naming this person (later rows of the same new person joined)
        long id = 0;       // the person to change; 0: a new one
        QString last, first;
        long classRef = 0;  // a class identifier, -(n + 1) for the n-th new class, 0 for none
        long clubRef = 0;   // the same for clubs
        bool withClass = false;
        bool hasBirth = false;
        COleDateTime birth;
        bool hasTTR = false;
        short ttr = 0;
    };

    quint32 counter = 0;  // the file's change counter before reading
    QList<NewClass> classes;
    QStringList clubs;
    QList<Person> persons;
    int passedOver = 0;  // rows without a name or of a started class
    // New records by name, so that a later row finds them as it would find stored ones.
    std::map<QString, long, NameNoCaseLess> classByName;
    std::map<std::pair<int, int>, long> classByGroup;
    std::map<QString, long, NameNoCaseLess> clubByName;
    std::map<QString, std::map<QString, QList<int>, NameNoCaseLess>, NameNoCaseLess> newPersons;
};

struct CDelimitedTable::Lines
{
    struct Row
    {
        int line;  // 1-based line number in the file
        QStringList fields;
    };
    QList<Row> rows;
};

CDelimitedTable::CDelimitedTable(CZorDocument* doc, IExchangeHost& host) : m_pDoc(doc), m_host(host) {}

QString CDelimitedTable::LayoutName(int table)
{
    switch (table) {
    case Clubs:
        return QStringLiteral("Clubs");
    case Teams:
        return QStringLiteral("Teams");
    default:
        return QStringLiteral("Participants");
    }
}

QString CDelimitedTable::field(const QStringList& fields, int column)
{
    return column >= 0 && column < fields.size() ? fields[column] : QString();
}

void CDelimitedTable::note(int line, const QString& text)
{
    m_notes << zor::FormatString(IDS_IMPORT_NOTE_LINE, line, text);
}

int CDelimitedTable::allRowsFailed(int rows)
{
    // The notes name each row's cause; shown even though nothing is kept.
    m_notes << zor::FormatString(IDS_IMPORT_ALL_ROWS_FAILED, rows);
    CImportCommand::ShowNotes(m_notes);
    m_notes.clear();
    return 0;
}

void CDelimitedTable::showNotes()
{
    if (m_bShowNotes)
        CImportCommand::ShowNotes(m_notes);
}

bool CDelimitedTable::readLines(const QString& path, const CExcelTableParam& param, Lines& lines)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        DisplayLastError(zor::FileOpenErrorCode(path));
        return false;
    }
    const QStringList text = zor::SplitLines(zor::DecodeTextFile(file.readAll()));
    if (param.m_nFirstRow <= 0 || param.m_strSeparator.isEmpty())
        return true;
    const int skip = param.m_nFirstRow - 1;
    // A data line may not have more fields than the header or the layout: more
    // means a separator inside a field, which shifts every later field.
    int expected = param.GetColumnCount();
    if (skip > 0 && skip <= text.size()) {
        const QString& header = text[skip - 1];
        expected = std::max(expected, int(header.split(param.m_strSeparator).size()));
    }
    for (int i = skip; i < text.size(); ++i) {
        QStringList fields;
        if (!text[i].isEmpty()) {
            fields = text[i].split(param.m_strSeparator);
            if (fields.size() > 1 && fields.last().isEmpty())
                fields.removeLast();
        }
        if (skip > 0 && fields.size() > expected) {
            note(i + 1, zor::FormatString(IDS_IMPORT_TOO_MANY_FIELDS, int(fields.size()), expected));
            continue;
        }
        lines.rows << Lines::Row{i + 1, fields};
    }
    return true;
}

bool CDelimitedTable::writeLines(const QString& path, const QStringList& rows)
{
    switch (zor::WriteWindows1252Lines(path, rows)) {
    case zor::LinesWrite::Ok: return true;
    case zor::LinesWrite::OpenFailed: DisplayLastError(zor::FileOpenErrorCode(path)); return false;
    case zor::LinesWrite::WriteFailed: DisplayLastError(5); return false;
    }
    return false;
}

QString CDelimitedTable::fit(CZorSet& set, const char* fieldName, const QString& text, int line)
{
    const auto key = qMakePair(static_cast<const void*>(&set), static_cast<const void*>(fieldName));
    auto it = m_fieldSizes.constFind(key);
    if (it == m_fieldSizes.constEnd()) {
        CDaoFieldInfo info;
        set.GetFieldInfo(QString::fromLatin1(fieldName), info);
        it = m_fieldSizes.insert(key, info.m_lSize);
    }
    const long size = it.value();
    if (size > 0 && text.size() > size) {
        const QString cut = text.left(size);
        note(line, zor::FormatString(IDS_IMPORT_TEXT_CUT, text, int(size), cut));
        return cut;
    }
    return text;
}

long CDelimitedTable::lookupClass(CClassesSet& classes, const QString& name, int kind, const QString& who1,
                                  const QString& who2, int line, bool& skip, bool& cancel)
{
    const QString className = fit(classes, "Name", name, line);
    long id = m_classIDs.value(className);
    if (!id && classes.FindFirst(criteria("Name", className)))
        id = classes.m_ID;
    if (!id) {
        int group = 0, stage = 0, age = 0;
        m_pDoc->BuildGroupAndStage(className, group, stage, &age);
        if (classes.FindFirst(QStringLiteral("GroupCode = %1 And Stage = %2").arg(QString::number(group), QString::number(stage))))
            id = classes.m_ID;
    }
    if (id) {
        int status = 0;
        if (kind == Participants) {
            if (m_pDoc->GetTourneyKind() == TOURNEY_KIND_INDIVIDUAL) {
                for (int type = COMP_TYPE_SINGLES; type <= COMP_TYPE_MIXED && !status; ++type)
                    status = m_host.ClassStatus(id, type);
            } else if (m_pDoc->GetTourneyKind() == TOURNEY_KIND_TEAM) {
                status = m_host.ClassStatus(id, COMP_TYPE_TEAM);
            }
        } else {
            status = m_host.ClassStatus(id, 3);
        }
        m_classIDs.insert(className, id);
        if (status) {
            const QString text = kind == Participants ? zor::FormatString(IDS_PLAYER_CLASS_STARTED, who1, who2, name)
                                                      : zor::FormatString(IDS_TEAM_CLASS_STARTED, who1, name);
            if (AfxMessageBox(text, MB_ICONEXCLAMATION | MB_OKCANCEL) == IDCANCEL)
                cancel = true;
            skip = true;
        }
        return id;
    }
    int group = 0, stage = 0, age = 0;
    m_pDoc->BuildGroupAndStage(className, group, stage, &age);
    id = addRecord(classes, m_nextClassID, [&] {
        classes.m_Name = className;
        classes.m_GroupCode = short(group < 0 ? 0 : group);
        classes.m_Stage = short(stage < 1 ? 1 : stage);
        if (age == 0)
            classes.SetNull(classes.m_Age);
        else
            classes.m_Age = short(age);
        if (kind == Participants)
            classes.m_SingleCompetition = 1;
    });
    m_classIDs.insert(className, id);
    return id;
}

long CDelimitedTable::findOrCreateClub(CClubsSet& clubs, const QString& name, int line)
{
    const QString clubName = fit(clubs, "Name", name, line);
    // Most rows name a club met before in the same file.
    if (const long known = m_clubIDs.value(clubName))
        return known;
    long id = 0;
    if (clubs.FindFirst(criteria("Name", clubName)))
        id = clubs.m_ID;
    else
        id = addRecord(clubs, m_nextClubID, [&] {
            clubs.m_Name = clubName;
            clubs.SetCityName();
        });
    m_clubIDs.insert(clubName, id);
    return id;
}

int CDelimitedTable::Import(int table, const QString& path)
{
    switch (table) {
    case Clubs:
        return ImportClubs(path);
    case Teams:
        return ImportTeams(path);
    default:
        return ImportParticipants(path);
    }
}

int CDelimitedTable::ImportTableFile(const QString& path)
{
    const int table = m_host.ChooseTable(zor::FormatString(IDS_IMPORT_FROM_CAPTION, QFileInfo(path).fileName()));
    if (table < 0)
        return 0;
    return runImport(table, path, CImportCommand::Backup::RestoreOnFailure);
}

int CDelimitedTable::ImportTable(int table, const QString& path)
{
    return runImport(table, path, CImportCommand::Backup::None);
}

int CDelimitedTable::runImport(int table, const QString& path, CImportCommand::Backup backup)
{
    CImportCommand command(m_pDoc, m_host, backup);
    const bool showNotes = m_bShowNotes;
    m_bShowNotes = false;
    m_askedLines.clear();
    m_plan.reset();
    // Participants' tables are read (and their questions asked) before the
    // file's write lock is taken, so that other computers store results
    // meanwhile; the write itself is short. Clubs and teams are small tables.
    CImportCommand::Step plan;
    if (table == Participants)
        plan = [&](QStringList&) { return planParticipants(path); };
    const int result = command.Run(plan, [&](QStringList& notes) {
        const int imported = table == Participants ? writeParticipants(path) : Import(table, path);
        notes << m_notes;
        return imported;
    });
    m_plan.reset();
    m_bShowNotes = showNotes;
    return result;
}

int CDelimitedTable::ExportTableFile(const QString& path)
{
    const int table = m_host.ChooseTable(zor::FormatString(IDS_EXPORT_TO_CAPTION, QFileInfo(path).fileName()));
    return table < 0 ? 0 : Export(table, path);
}

int CDelimitedTable::Export(int table, const QString& path)
{
    switch (table) {
    case Clubs:
        return ExportClubs(path);
    case Teams:
        return ExportTeams(path);
    default:
        return ExportParticipants(path);
    }
}

bool CDelimitedTable::beginImport(const QString& layout, const QString& path, CExcelTableParam& param, Lines& lines)
{
    m_notes.clear();
    m_nextPersonID = m_nextClubID = m_nextClassID = m_nextTeamID = 0;
    m_clubIDs.clear();
    m_fieldSizes.clear();
    m_classIDs.clear();
    param.Load(layout);
    return readLines(path, param, lines);
}

int CDelimitedTable::ImportParticipants(const QString& path)
{
    m_askedLines.clear();
    return planParticipants(path) ? writeParticipants(path) : 0;
}

long CDelimitedTable::planClass(CClassesSet& classes, ParticipantsPlan& plan, const QString& name,
                                const QString& who1, const QString& who2, int line, bool& skip, bool& cancel)
{
    const QString className = fit(classes, "Name", name, line);
    long id = m_classIDs.value(className);
    if (!id && classes.FindFirst(criteria("Name", className)))
        id = classes.m_ID;
    if (!id) {
        if (const auto it = plan.classByName.find(className); it != plan.classByName.end())
            id = it->second;
    }
    int group = 0, stage = 0, age = 0;
    if (!id) {
        m_pDoc->BuildGroupAndStage(className, group, stage, &age);
        if (classes.FindFirst(QStringLiteral("GroupCode = %1 And Stage = %2").arg(QString::number(group), QString::number(stage))))
            id = classes.m_ID;
        else if (const auto it = plan.classByGroup.find({group, stage}); it != plan.classByGroup.end())
            id = it->second;
    }
    if (id > 0) {
        int status = 0;
        if (m_pDoc->GetTourneyKind() == TOURNEY_KIND_INDIVIDUAL) {
            for (int type = COMP_TYPE_SINGLES; type <= COMP_TYPE_MIXED && !status; ++type)
                status = m_host.ClassStatus(id, type);
        } else if (m_pDoc->GetTourneyKind() == TOURNEY_KIND_TEAM) {
            status = m_host.ClassStatus(id, COMP_TYPE_TEAM);
        }
        m_classIDs.insert(className, id);
        if (status) {
            // Asked once per row and import, also when the file is read again.
            if (!m_askedLines.contains(line)) {
                m_askedLines.insert(line);
                if (AfxMessageBox(zor::FormatString(IDS_PLAYER_CLASS_STARTED, who1, who2, name),
                                  MB_ICONEXCLAMATION | MB_OKCANCEL) == IDCANCEL)
                    cancel = true;
            }
            skip = true;
        }
        return id;
    }
    if (id < 0) {
        m_classIDs.insert(className, id);
        return id;
    }
    plan.classes << ParticipantsPlan::NewClass{className, group, stage, age};
    id = -long(plan.classes.size());
    plan.classByName.emplace(className, id);
    plan.classByGroup.emplace(std::make_pair(group, stage), id);
    m_classIDs.insert(className, id);
    return id;
}

long CDelimitedTable::planClub(CClubsSet& clubs, ParticipantsPlan& plan, const QString& name, int line)
{
    const QString clubName = fit(clubs, "Name", name, line);
    if (const long known = m_clubIDs.value(clubName))
        return known;
    long id = 0;
    if (clubs.FindFirst(criteria("Name", clubName))) {
        id = clubs.m_ID;
    } else if (const auto it = plan.clubByName.find(clubName); it != plan.clubByName.end()) {
        id = it->second;
    } else {
        plan.clubs << clubName;
        id = -long(plan.clubs.size());
        plan.clubByName.emplace(clubName, id);
    }
    m_clubIDs.insert(clubName, id);
    return id;
}

int CDelimitedTable::planParticipants(const QString& path)
{
    m_plan.reset();
    CExcelTableParam param;
    Lines lines;
    if (!beginImport(QStringLiteral("Participants"), path, param, lines))
        return 0;
    CDaoDatabase* db = m_pDoc->GetDatabase();
    auto plan = std::make_shared<ParticipantsPlan>();
    plan->counter = fileChangeCounter(db);
    CPersonsSet persons(m_pDoc, db);
    CClubsSet clubs(m_pDoc, db);
    CClassesSet classes(m_pDoc, db);
    const auto& col = param.m_nColumns;
    try {
        persons.Open();
        clubs.Open();
        classes.Open();
        for (const Lines::Row& row : lines.rows) {
            const QStringList& f = row.fields;
            QString last = field(f, col[0]);
            QString first = field(f, col[2]);
            if ((last.isEmpty() || first.isEmpty()) && col[1] >= 0) {
                const QString whole = field(f, col[1]);
                const int comma = whole.indexOf(QLatin1Char(','));
                QString l = comma < 0 ? whole : whole.left(comma);
                QString r = comma < 0 ? QString() : whole.mid(comma + 1);
                while (l.endsWith(QLatin1Char(' ')))
                    l.chop(1);
                while (r.startsWith(QLatin1Char(' ')))
                    r.remove(0, 1);
                if (last.isEmpty())
                    last = l;
                if (first.isEmpty())
                    first = r;
            }
            if ((last.isEmpty() || first.isEmpty()) && col[3] >= 0) {
                const QString whole = field(f, col[3]);
                const int blank = whole.lastIndexOf(QLatin1Char(' '));
                QString l = blank < 0 ? QString() : whole.left(blank);
                QString r = blank < 0 ? whole : whole.mid(blank + 1);
                while (l.endsWith(QLatin1Char(' ')))
                    l.chop(1);
                while (r.startsWith(QLatin1Char(' ')))
                    r.remove(0, 1);
                if (last.isEmpty())
                    last = r;
                if (first.isEmpty())
                    first = l;
            }
            const QString club = field(f, col[4]);
            const QString cls = field(f, col[5]);
            const QString birth = field(f, col[6]);
            const QString ttr = field(f, col[7]);
            last = fit(persons, "Name", last, row.line);
            first = fit(persons, "PreName", first, row.line);
            bool skip = false, cancel = false;
            long classRef = 0;
            if (!cls.isEmpty())
                classRef = planClass(classes, *plan, cls, last, first, row.line, skip, cancel);
            if (cancel)
                break;
            if (last.isEmpty() || skip) {
                ++plan->passedOver;
                continue;
            }
            const long clubRef = club.isEmpty() ? 0 : planClub(clubs, *plan, club, row.line);
            COleDateTime birthDate;
            const bool hasBirth = !birth.isEmpty() && parseBirth(birth, birthDate);
            if (!birth.isEmpty() && !hasBirth)
                note(row.line, zor::FormatString(IDS_IMPORT_BAD_DATE, birth));
            long ttrValue = 0;
            const bool hasTTR = !ttr.isEmpty() && leadingInt(ttr, ttrValue) && ttrValue >= -32768 && ttrValue <= 32767;
            if (!ttr.isEmpty() && !hasTTR)
                note(row.line, zor::FormatString(IDS_IMPORT_BAD_TTR, ttr));

            // A stored person (none in a class still to be added), else one
            // added by an earlier row of this file, else a new one.
            long id = 0;
            if (classRef >= 0) {
                QString filter = criteria("Name", last) + QStringLiteral(" And ") + criteria("PreName", first);
                if (!cls.isEmpty())
                    filter += QStringLiteral(" And ClassID = %1").arg(classRef);
                if (persons.FindFirst(filter))
                    id = persons.m_ID;
            }
            if (!id) {
                QList<int>& same = plan->newPersons[last][first];
                for (const int index : same) {
                    ParticipantsPlan::Person& earlier = plan->persons[index];
                    if (cls.isEmpty() || (earlier.withClass && earlier.classRef == classRef)) {
                        earlier.lines << row.line;
                        if (hasBirth) {
                            earlier.hasBirth = true;
                            earlier.birth = birthDate;
                        }
                        if (hasTTR) {
                            earlier.hasTTR = true;
                            earlier.ttr = short(ttrValue);
                        }
                        id = -1;
                        break;
                    }
                }
                if (id)
                    continue;
                same << int(plan->persons.size());
            }
            ParticipantsPlan::Person person;
            person.lines << row.line;
            person.id = id;
            person.last = last;
            person.first = first;
            person.classRef = classRef;
            person.withClass = !cls.isEmpty();
            person.clubRef = clubRef;
            person.hasBirth = hasBirth;
            person.birth = birthDate;
            person.hasTTR = hasTTR;
            person.ttr = short(ttrValue);
            plan->persons << person;
        }
    } catch (const CDaoException& e) {
        if (passOnLock(db, e))
            throw;
        DisplayDaoException(&e);
        return 0;
    }
    m_plan = plan;
    return 1;
}

int CDelimitedTable::writeParticipants(const QString& path)
{
    CDaoDatabase* db = m_pDoc->GetDatabase();
    try {
        CImportRows batch(db);
        // Another instance wrote since the file was read: read it again, now under the lock.
        if (!m_plan || fileChangeCounter(db) != m_plan->counter) {
            if (!planParticipants(path))
                return 0;
        }
        const std::shared_ptr<ParticipantsPlan> plan = std::move(m_plan);
        m_plan.reset();
        CPersonsSet persons(m_pDoc, db);
        CClubsSet clubs(m_pDoc, db);
        CClassesSet classes(m_pDoc, db);
        persons.Open();
        clubs.Open();
        classes.Open();

        // New classes and clubs first; one the file refuses fails the rows naming it.
        QList<long> classIds, clubIds;
        QStringList classErrors, clubErrors;
        for (const ParticipantsPlan::NewClass& c : plan->classes) {
            try {
                classIds << addRecord(classes, m_nextClassID, [&] {
                    classes.m_Name = c.name;
                    classes.m_GroupCode = short(c.group < 0 ? 0 : c.group);
                    classes.m_Stage = short(c.stage < 1 ? 1 : c.stage);
                    if (c.age == 0)
                        classes.SetNull(classes.m_Age);
                    else
                        classes.m_Age = short(c.age);
                    classes.m_SingleCompetition = 1;
                });
                classErrors << QString();
            } catch (const CDaoException& e) {
                batch.Failed(e, 0);
                classes.CancelUpdate();
                classIds << 0;
                classErrors << daoErrorText(e);
            }
        }
        for (const QString& name : plan->clubs) {
            try {
                clubIds << addRecord(clubs, m_nextClubID, [&] {
                    clubs.m_Name = name;
                    clubs.SetCityName();
                });
                clubErrors << QString();
            } catch (const CDaoException& e) {
                batch.Failed(e, 0);
                clubs.CancelUpdate();
                clubIds << 0;
                clubErrors << daoErrorText(e);
            }
        }

        batch.Row(plan->passedOver);
        for (const ParticipantsPlan::Person& p : plan->persons) {
            const int rows = int(p.lines.size());
            const long classId = p.classRef < 0 ? classIds.value(-p.classRef - 1) : p.classRef;
            const long clubId = p.clubRef < 0 ? clubIds.value(-p.clubRef - 1) : p.clubRef;
            bool failed = false;
            QString why;
            if (p.classRef < 0 && !classId) {
                failed = true;
                why = classErrors.value(-p.classRef - 1);
            } else if (p.clubRef < 0 && !clubId) {
                failed = true;
                why = clubErrors.value(-p.clubRef - 1);
            }
            if (failed) {
                batch.Refused(rows);
            } else {
                try {
                    auto common = [&] {
                        persons.m_Announced = 1;
                        if (p.hasBirth)
                            persons.m_BirthDate = p.birth;
                        if (p.hasTTR)
                            persons.m_TTRValue = p.ttr;
                    };
                    if (p.id > 0) {
                        if (!persons.FindFirst(QStringLiteral("ID = %1").arg(p.id)))
                            continue;
                        persons.Edit();
                        if (!persons.IsEditing()) {
                            note(p.lines.first(), zor::LoadString(IDS_IMPORT_ENTRY_LOCKED));
                            continue;
                        }
                        common();
                        persons.Update();
                    } else {
                        addRecord(persons, m_nextPersonID, [&] {
                            persons.m_Name = p.last;
                            persons.m_PreName = p.first;
                            if (clubId)
                                persons.m_ClubID = clubId;
                            else
                                persons.SetNull(persons.m_ClubID);
                            if (p.withClass)
                                persons.m_ClassID = classId;
                            common();
                        });
                    }
                } catch (const CDaoException& e) {
                    batch.Failed(e, rows);
                    persons.CancelUpdate();
                    failed = true;
                    why = daoErrorText(e);
                }
            }
            if (failed)
                for (const int line : p.lines)
                    note(line, zor::FormatString(IDS_IMPORT_ROW_FAILED, why));
            batch.Row(rows);
        }
        if (batch.AllFailed())
            return allRowsFailed(batch.Rows());
        persons.Close();
        m_host.AfterImport();
        batch.Commit();
    } catch (const CDaoException& e) {
        if (passOnLock(db, e))
            throw;
        DisplayDaoException(&e);
        return 0;
    }
    m_pDoc->ExecUpdateAllViews(nullptr, hint::Participants | hint::Clubs | hint::Classes);
    showNotes();
    return 1;
}

int CDelimitedTable::ImportClubs(const QString& path)
{
    CExcelTableParam param;
    Lines lines;
    if (!beginImport(QStringLiteral("Clubs"), path, param, lines))
        return 0;
    CDaoDatabase* db = m_pDoc->GetDatabase();
    CClubsSet clubs(m_pDoc, db);
    const auto& col = param.m_nColumns;
    try {
        clubs.Open();
        CImportRows batch(db);
        for (const Lines::Row& row : lines.rows) {
            const QStringList& f = row.fields;
            const QString name = fit(clubs, "Name", field(f, col[0]), row.line);
            if (name.isEmpty())
                continue;
            const QString city = fit(clubs, "City", field(f, col[1]), row.line);
            const QString region = fit(clubs, "Region", field(f, col[2]), row.line);
            const QString district = fit(clubs, "District", field(f, col[3]), row.line);
            const QString federation = fit(clubs, "Federation", field(f, col[4]), row.line);
            try {
                auto common = [&] {
                    if (city.isEmpty())
                        clubs.SetCityName();
                    else
                        clubs.m_City = city;
                    if (!district.isEmpty())
                        clubs.m_District = district;
                    if (!region.isEmpty())
                        clubs.m_Region = region;
                    if (!federation.isEmpty())
                        clubs.m_Federation = federation;
                };
                if (clubs.FindFirst(criteria("Name", name))) {
                    clubs.Edit();
                    if (!clubs.IsEditing()) {
                        note(row.line, zor::LoadString(IDS_IMPORT_ENTRY_LOCKED));
                        continue;
                    }
                    common();
                    clubs.Update();
                } else {
                    addRecord(clubs, m_nextClubID, [&] {
                        clubs.m_Name = name;
                        common();
                    });
                }
            } catch (const CDaoException& e) {
                batch.Failed(e);
                clubs.CancelUpdate();
                note(row.line, zor::FormatString(IDS_IMPORT_ROW_FAILED,
                                                 e.m_pErrorInfo ? e.m_pErrorInfo->m_strDescription : QString()));
            }
            batch.Row();
        }
        if (batch.AllFailed())
            return allRowsFailed(batch.Rows());
        batch.Commit();
    } catch (const CDaoException& e) {
        if (passOnLock(db, e))
            throw;
        DisplayDaoException(&e);
        return 0;
    }
    m_pDoc->ExecUpdateAllViews(nullptr, hint::Clubs);
    showNotes();
    return 1;
}

int CDelimitedTable::ImportTeams(const QString& path)
{
    CExcelTableParam param;
    Lines lines;
    if (!beginImport(QStringLiteral("Teams"), path, param, lines))
        return 0;
    CDaoDatabase* db = m_pDoc->GetDatabase();
    CTeamsSet teams(m_pDoc, db);
    CClubsSet clubs(m_pDoc, db);
    CClassesSet classes(m_pDoc, db);
    const auto& col = param.m_nColumns;
    try {
        teams.Open();
        clubs.Open();
        classes.Open();
        CImportRows batch(db);
        for (const Lines::Row& row : lines.rows) {
            const QStringList& f = row.fields;
            const QString name = fit(teams, "Name", field(f, col[0]), row.line);
            QString club = field(f, col[1]);
            QString club2 = field(f, col[2]);
            const QString cls = field(f, col[3]);
            try {
                bool skip = false, cancel = false;
                long classId = 0;
                if (!cls.isEmpty())
                    classId = lookupClass(classes, cls, Teams, name, QString(), row.line, skip, cancel);
                if (cancel)
                    break;
                if (name.isEmpty() || skip) {
                    batch.Row();
                    continue;
                }
                QString filter = criteria("Name", name);
                if (!cls.isEmpty())
                    filter += QStringLiteral(" And ClassID = %1").arg(classId);
                long clubId = 0, clubId2 = 0;
                if (!club.isEmpty()) {
                    clubId = findOrCreateClub(clubs, club, row.line);
                    filter += QStringLiteral(" And ClubID = %1").arg(clubId);
                    if (club2.isEmpty())
                        club2 = club;
                }
                if (!club2.isEmpty()) {
                    clubId2 = club2 == club ? clubId : findOrCreateClub(clubs, club2, row.line);
                    filter += QStringLiteral(" And ClubID2 = %1").arg(clubId2);
                }
                if (teams.FindFirst(filter)) {
                    teams.Edit();
                    if (!teams.IsEditing()) {
                        note(row.line, zor::LoadString(IDS_IMPORT_ENTRY_LOCKED));
                        continue;
                    }
                    teams.m_Announced = 1;
                    teams.Update();
                } else {
                    addRecord(teams, m_nextTeamID, [&] {
                        teams.m_Name = name;
                        if (clubId)
                            teams.m_ClubID = clubId;
                        else
                            teams.SetNull(teams.m_ClubID);
                        if (clubId2 > 0)
                            teams.m_ClubID2 = clubId2;
                        if (!cls.isEmpty())
                            teams.m_ClassID = classId;
                        teams.m_Announced = 1;
                    });
                }
            } catch (const CDaoException& e) {
                batch.Failed(e);
                teams.CancelUpdate();
                classes.CancelUpdate();
                clubs.CancelUpdate();
                note(row.line, zor::FormatString(IDS_IMPORT_ROW_FAILED,
                                                 e.m_pErrorInfo ? e.m_pErrorInfo->m_strDescription : QString()));
            }
            batch.Row();
        }
        if (batch.AllFailed())
            return allRowsFailed(batch.Rows());
        batch.Commit();
    } catch (const CDaoException& e) {
        if (passOnLock(db, e))
            throw;
        DisplayDaoException(&e);
        return 0;
    }
    teams.Close();
    m_host.AfterImport();
    m_pDoc->ExecUpdateAllViews(nullptr, hint::Teams | hint::Clubs | hint::Classes);
    showNotes();
    return 1;
}

namespace {

// A row of count cells with the given cells set.
class CRow
{
public:
    CRow(const CExcelTableParam& param) : m_param(param), m_cells(param.GetColumnCount()) {}
    void Set(int slot, const QString& text)
    {
        const int c = m_param.m_nColumns[slot];
        if (c >= 0 && c < m_cells.size())
            m_cells[c] = text;
    }
    QString Text() const { return m_cells.join(m_param.m_strSeparator); }

private:
    const CExcelTableParam& m_param;
    QStringList m_cells;
};

QStringList withHeader(const CExcelTableParam& param, const CRow& header)
{
    QStringList rows;
    for (int i = 1; i < param.m_nFirstRow; ++i)
        rows << header.Text();
    return rows;
}

// Names of every record of a set by identifier.
template <class Set> QHash<long, QString> namesById(Set& set)
{
    QHash<long, QString> names;
    set.Open();
    for (; !set.IsEOF(); set.MoveNext())
        names.insert(set.m_ID, set.GetName());
    set.Close();
    return names;
}

}  // namespace

int CDelimitedTable::ExportParticipants(const QString& path)
{
    CExcelTableParam param;
    param.Load(QStringLiteral("Participants"));
    CRegistry reg;
    const bool fullDate =
        m_pDoc->GetDocKind() == DOC_KIND_MINI_CHAMPIONSHIP ? reg.GetProfileInt(QStringLiteral("ViewPlayers"), QStringLiteral("ShowBirthDateForMinis"), 1) != 0
                                  : reg.GetProfileInt(QStringLiteral("ViewPlayers"), QStringLiteral("ShowBirthDate"), 0) != 0;
    CRow header(param);
    header.Set(0, QStringLiteral("Nachname"));
    header.Set(1, QStringLiteral("Nachname, Vorname"));
    header.Set(2, QStringLiteral("Vorname"));
    header.Set(3, QStringLiteral("Vorname Nachname"));
    header.Set(4, QStringLiteral("Verein"));
    header.Set(5, QStringLiteral("Klasse"));
    header.Set(6, fullDate ? QStringLiteral("Geburtsdatum") : QStringLiteral("Geburtsjahr"));
    header.Set(7, QStringLiteral("TTR-Wert"));
    QStringList rows = withHeader(param, header);
    try {
        CClubsSet clubs(m_pDoc, m_pDoc->GetDatabase());
        const QHash<long, QString> clubNames = namesById(clubs);
        CClassesSet classes(m_pDoc, m_pDoc->GetDatabase());
        const QHash<long, QString> classNames = namesById(classes);
        CPersonsSet persons(m_pDoc, m_pDoc->GetDatabase());
        persons.Open();
        for (; !persons.IsEOF(); persons.MoveNext()) {
            CRow row(param);
            const QString last = persons.GetLastName();
            const QString first = persons.GetFirstName();
            row.Set(0, last);
            row.Set(1, last + QStringLiteral(", ") + first);
            row.Set(2, first);
            row.Set(3, first + QLatin1Char(' ') + last);
            if (!persons.IsFieldNull(&persons.m_ClubID))
                row.Set(4, clubNames.value(persons.m_ClubID));
            if (!persons.IsFieldNull(&persons.m_ClassID))
                row.Set(5, classNames.value(persons.m_ClassID));
            if (!persons.IsFieldNull(&persons.m_BirthDate) && persons.m_BirthDate.GetStatus() == COleDateTime::valid)
                row.Set(6, persons.m_BirthDate.Format(fullDate ? QStringLiteral("%d.%m.%Y") : QStringLiteral("%Y")));
            if (!persons.IsFieldNull(&persons.m_TTRValue))
                row.Set(7, QString::number(persons.m_TTRValue));
            rows << row.Text();
        }
    } catch (const CDaoException& e) {
        DisplayDaoException(&e);
        return 0;
    }
    return writeLines(path, rows) ? 1 : 0;
}

int CDelimitedTable::ExportClubs(const QString& path)
{
    CExcelTableParam param;
    param.Load(QStringLiteral("Clubs"));
    CRow header(param);
    header.Set(0, QStringLiteral("Verein"));
    header.Set(1, QStringLiteral("Ortsname"));
    header.Set(2, QStringLiteral("Bezirk"));
    header.Set(3, QStringLiteral("Kreis"));
    header.Set(4, QStringLiteral("Verband"));
    QStringList rows = withHeader(param, header);
    try {
        CClubsSet clubs(m_pDoc, m_pDoc->GetDatabase());
        clubs.Open(AFX_DAO_USE_DEFAULT_TYPE, QStringLiteral("SELECT * FROM [Clubs] ORDER BY City, Name"));
        for (; !clubs.IsEOF(); clubs.MoveNext()) {
            CRow row(param);
            row.Set(0, clubs.GetName());
            row.Set(1, clubs.m_City);
            row.Set(2, clubs.m_Region);
            row.Set(3, clubs.m_District);
            row.Set(4, clubs.m_Federation);
            rows << row.Text();
        }
    } catch (const CDaoException& e) {
        DisplayDaoException(&e);
        return 0;
    }
    return writeLines(path, rows) ? 1 : 0;
}

int CDelimitedTable::ExportTeams(const QString& path)
{
    CExcelTableParam param;
    param.Load(QStringLiteral("Teams"));
    CRow header(param);
    header.Set(0, QStringLiteral("Mannschaft"));
    header.Set(1, QStringLiteral("Verein"));
    header.Set(2, QStringLiteral("2. Verein"));
    header.Set(3, QStringLiteral("Klasse"));
    QStringList rows = withHeader(param, header);
    try {
        CClubsSet clubs(m_pDoc, m_pDoc->GetDatabase());
        const QHash<long, QString> clubNames = namesById(clubs);
        CClassesSet classes(m_pDoc, m_pDoc->GetDatabase());
        const QHash<long, QString> classNames = namesById(classes);
        CTeamsSet teams(m_pDoc, m_pDoc->GetDatabase());
        teams.Open();
        for (; !teams.IsEOF(); teams.MoveNext()) {
            CRow row(param);
            row.Set(0, teams.m_Name);
            const bool hasClub = !teams.IsFieldNull(&teams.m_ClubID);
            if (hasClub)
                row.Set(1, clubNames.value(teams.m_ClubID));
            if (!teams.IsFieldNull(&teams.m_ClubID2) && (!hasClub || teams.m_ClubID2 != teams.m_ClubID))
                row.Set(2, clubNames.value(teams.m_ClubID2));
            if (!teams.IsFieldNull(&teams.m_ClassID))
                row.Set(3, classNames.value(teams.m_ClassID));
            rows << row.Text();
        }
    } catch (const CDaoException& e) {
        DisplayDaoException(&e);
        return 0;
    }
    return writeLines(path, rows) ? 1 : 0;
}
