#include "DelimitedTable.h"
#include "ExchangeHost.h"
#include "ImportCommand.h"
#include "StartedRows.h"
#include "TextLines.h"

#include "dao/DaoConnection.h"
#include "dao/DaoDatabase.h"
#include "dao/DaoDefs.h"
#include "dao/DaoException.h"
#include "dao/JetSql.h"
#include "dao/DaoTransaction.h"
#include "dao/FileStamp.h"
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
#include "stringids/common.h"
#include "stringids/import-reliability.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <map>
#include <memory>

namespace {

// One line of a separator-delimited table, as spreadsheets write and read it.
//
// Writing: a text cell that a spreadsheet would take for a formula (it begins
// with "=", "+", "-", "@", a tab or a carriage return) gets a leading
// apostrophe, as does a text that begins with an apostrophe itself, so that
// the guard can be told from the name. A guarded cell, and any cell holding
// the separator, a quote or a line break, is put in double quotes (a quote
// inside doubled).
//
// Reading: a field that begins with a double quote ends at the next quote
// that is not doubled (doubled quotes are one quote), on its line or a later
// one, so a line break inside it stays; a quote left open up to the end of the
// file makes the file unreadable (nothing is imported). A leading apostrophe
// before one of the guarded characters is dropped, so a table this program
// wrote reads back as the names it held.

constexpr QChar kQuote = u'"';
constexpr QChar kApostrophe = u'\'';

// What a spreadsheet reads as the start of a formula (or a cell it splits).
bool isFormulaStart(QChar c)
{
    return c == u'=' || c == u'+' || c == u'-' || c == u'@' || c == u'\t' || c == u'\r';
}

class CDelimitedCells
{
public:
    explicit CDelimitedCells(const QString& separator) : m_separator(separator) {}

    // A name or other text as it is written into its cell.
    QString TextCell(const QString& text) const;
    // One line of the table (a quoted field may span lines): the line it
    // starts on and its fields, unquoted and unguarded. A separator at its end
    // gives an empty last field, an empty line has none.
    struct Record
    {
        int line;
        QStringList fields;
    };
    // The records of a whole text; false when a quoted field is still open at
    // its end (openLine receives the line of that record).
    bool Records(const QString& text, QList<Record>& records, int& openLine) const;

    // The text of a read field without the guard TextCell put before it.
    static QString Unguarded(const QString& field);

private:
    static bool startsGuarded(const QString& text);

    QString m_separator;
};

bool CDelimitedCells::startsGuarded(const QString& text)
{
    return !text.isEmpty() && (isFormulaStart(text.front()) || text.front() == kApostrophe);
}

QString CDelimitedCells::TextCell(const QString& text) const
{
    const bool guarded = startsGuarded(text);
    const QString cell = guarded ? kApostrophe + text : text;
    if (!guarded && !cell.contains(m_separator) && !cell.contains(kQuote) && !cell.contains(u'\n') &&
        !cell.contains(u'\r'))
        return cell;
    QString quoted = cell;
    quoted.replace(kQuote, QStringLiteral("\"\""));
    return kQuote + quoted + kQuote;
}

QString CDelimitedCells::Unguarded(const QString& field)
{
    if (field.size() > 1 && field.front() == kApostrophe && startsGuarded(field.mid(1)))
        return field.mid(1);
    return field;
}

bool CDelimitedCells::Records(const QString& text, QList<Record>& records, int& openLine) const
{
    const qsizetype size = text.size();
    const qsizetype sepSize = m_separator.size();
    auto atSeparator = [&](qsizetype at) {
        return sepSize > 0 && at < size && QStringView(text).mid(at).startsWith(m_separator);
    };
    // The carriage return of a CR LF line end, or of the text's end.
    auto lineEndReturn = [&](qsizetype at) {
        return at < size && text.at(at) == u'\r' && (at + 1 == size || text.at(at + 1) == u'\n');
    };
    // Unquoted text up to the next separator or line end; at stops there.
    auto plain = [&](qsizetype& at) {
        const qsizetype from = at;
        while (at < size && text.at(at) != u'\n' && !atSeparator(at) && !lineEndReturn(at))
            ++at;
        const QString part = text.mid(from, at - from);
        if (lineEndReturn(at))
            ++at;
        return part;
    };
    qsizetype pos = 0;
    int line = 1;
    while (pos < size) {
        Record record{line, {}};
        if (text.at(pos) != u'\n' && !lineEndReturn(pos)) {
            for (;;) {
                QString field;
                if (pos < size && text.at(pos) == kQuote) {
                    // A quoted field ends at the next quote that is not doubled, on this line or a later one.
                    qsizetype i = pos + 1;
                    bool closed = false;
                    for (; i < size; ++i) {
                        const QChar c = text.at(i);
                        if (c == kQuote) {
                            if (i + 1 < size && text.at(i + 1) == kQuote) {
                                field += kQuote;
                                ++i;
                                continue;
                            }
                            closed = true;
                            ++i;
                            break;
                        }
                        if (c == u'\n')
                            ++line;
                        field += c;
                    }
                    if (!closed) {
                        openLine = record.line;
                        return false;
                    }
                    pos = i;
                    // Text after the closing quote belongs to the field, as spreadsheets read it.
                    field += plain(pos);
                } else {
                    field = plain(pos);
                }
                record.fields << Unguarded(field);
                if (!atSeparator(pos))
                    break;
                pos += sepSize;
            }
        } else if (lineEndReturn(pos)) {
            ++pos;
        }
        records << record;
        if (pos < size)
            ++pos;  // the line feed
        ++line;
    }
    return true;
}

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
    if (text.size() == 4 &&
        std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit() && c.unicode() < 128; })) {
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
            if (e.GetEngineError() != zor::dao::errDuplicateKey || attempt)
                throw;
            next = 0;
        }
    }
}

QString daoErrorText(const CDaoException& e)
{
    return e.m_pErrorInfo ? e.m_pErrorInfo->m_strDescription : QString();
}

}  // namespace

// What reading a table found: the classes and clubs to add, and per row
// the record to change or the one to add. Made without a transaction;
// written in one afterwards.
struct DelimitedImportPlan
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
        bool singles = false;  // a participants' class offers singles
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
    // A row of a clubs' table: the club (stored, or one to add) and what the row sets.
    struct ClubRow
    {
        int line = 0;
        long clubRef = 0;
        QString city, region, district, federation;
    };
    struct Team
    {
        int line = 0;
        long id = 0;  // the team to announce; 0: a new one
        QString name;
        long classRef = 0, clubRef = 0, clubRef2 = 0;
        bool withClass = false;
    };

    int table = 0;              // CDelimitedTable::Table
    zor::dao::FileStamp stamp;  // the file before reading
    QList<NewClass> classes;
    QStringList clubs;
    QList<Person> persons;
    QList<ClubRow> clubRows;
    QList<Team> teams;
    int passedOver = 0;  // rows without a name or of a started class, or naming a team an earlier row adds
    // New records by name, so that a later row finds them as it would find stored ones.
    std::map<QString, long, NameNoCaseLess> classByName;
    std::map<std::pair<int, int>, long> classByGroup;
    std::map<QString, long, NameNoCaseLess> clubByName;
    std::map<QString, std::map<QString, QList<int>, NameNoCaseLess>, NameNoCaseLess> newPersons;
    std::map<QString, QList<int>, NameNoCaseLess> newTeams;
};

namespace {

// The records a plan adds before its rows: their identifiers (0 when the
// file refused one, with the reason), so that the rows naming one fail.
struct PlannedRecords
{
    QList<long> classIds, clubIds;
    QStringList classErrors, clubErrors;

    // The records a row names; failed, with the reason of the first, when one could not be added.
    struct Refs
    {
        long classId = 0, clubId = 0, clubId2 = 0;
        bool failed = false;
        QString why;
    };
    Refs Resolve(long classRef, long clubRef, long clubRef2 = 0) const
    {
        Refs refs;
        refs.classId = of(classRef, classIds, classErrors, refs);
        refs.clubId = of(clubRef, clubIds, clubErrors, refs);
        refs.clubId2 = of(clubRef2, clubIds, clubErrors, refs);
        return refs;
    }

private:
    static long of(long ref, const QList<long>& ids, const QStringList& errors, Refs& refs)
    {
        if (ref >= 0)
            return ref;
        const long id = ids.value(-ref - 1);
        if (!id && !refs.failed) {
            refs.failed = true;
            refs.why = errors.value(-ref - 1);
        }
        return id;
    }
};

// Adds the plan's new classes and clubs; one the file refuses is counted and
// fails the rows naming it.
PlannedRecords addPlannedRecords(const DelimitedImportPlan& plan, CClassesSet& classes, CClubsSet& clubs,
                                 long& nextClass, long& nextClub, CImportRows& batch)
{
    PlannedRecords made;
    for (const DelimitedImportPlan::NewClass& c : plan.classes) {
        try {
            made.classIds << addRecord(classes, nextClass, [&] {
                classes.m_Name = c.name;
                classes.m_GroupCode = short(c.group < 0 ? 0 : c.group);
                classes.m_Stage = short(c.stage < 1 ? 1 : c.stage);
                if (c.age == 0)
                    classes.SetNull(classes.m_Age);
                else
                    classes.m_Age = short(c.age);
                if (c.singles)
                    classes.m_SingleCompetition = 1;
            });
            made.classErrors << QString();
        } catch (const CDaoException& e) {
            batch.Failed(e, 0);
            classes.CancelUpdate();
            made.classIds << 0;
            made.classErrors << daoErrorText(e);
        }
    }
    for (const QString& name : plan.clubs) {
        try {
            made.clubIds << addRecord(clubs, nextClub, [&] {
                clubs.m_Name = name;
                clubs.SetCityName();
            });
            made.clubErrors << QString();
        } catch (const CDaoException& e) {
            batch.Failed(e, 0);
            clubs.CancelUpdate();
            made.clubIds << 0;
            made.clubErrors << daoErrorText(e);
        }
    }
    return made;
}

// Writes the record of one planned row: refused when a class or club it names
// could not be added; else the stored record id changed by edit (passed over
// when it is gone or locked) or a new one added by add. Counts the row's file
// lines and notes a failure on each.
template <class Set, class Note, class Edit, class Add>
void writePlannedRecord(Set& set, long id, const QList<int>& lines, const PlannedRecords::Refs& refs,
                        CImportRows& batch, Note note, Edit edit, Add add)
{
    const int rows = int(lines.size());
    bool failed = refs.failed;
    QString why = refs.why;
    if (failed) {
        batch.Refused(rows);
    } else {
        try {
            if (id > 0) {
                if (!set.FindFirst(QStringLiteral("ID = %1").arg(id)))
                    return;
                set.Edit();
                if (!set.IsEditing()) {
                    note(lines.first(), zor::LoadString(IDS_IMPORT_ENTRY_LOCKED));
                    return;
                }
                edit();
                set.Update();
            } else {
                add();
            }
        } catch (const CDaoException& e) {
            batch.Failed(e, rows);
            set.CancelUpdate();
            failed = true;
            why = daoErrorText(e);
        }
    }
    if (failed)
        for (const int line : lines)
            note(line, zor::FormatString(IDS_IMPORT_ROW_FAILED, why));
    batch.Row(rows);
}

}  // namespace

struct CDelimitedTable::Lines
{
    struct Row
    {
        int line;  // 1-based line number in the file
        QStringList fields;
    };
    QList<Row> rows;
};

CDelimitedTable::CDelimitedTable(CZorDocument* doc, IExchangeHost& host) : m_pDoc(doc), m_host(host)
{}

QString CDelimitedTable::LayoutName(int table)
{
    switch (table) {
    case Clubs: return QStringLiteral("Clubs");
    case Teams: return QStringLiteral("Teams");
    default: return QStringLiteral("Participants");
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
    if (param.m_nFirstRow <= 0 || param.m_strSeparator.isEmpty())
        return true;
    const CDelimitedCells cells(param.m_strSeparator);
    QList<CDelimitedCells::Record> records;
    int openLine = 0;
    if (!cells.Records(zor::DecodeDelimitedText(file.readAll()), records, openLine)) {
        AfxMessageBox(zor::FormatString(IDS_IMPORT_QUOTE_NOT_CLOSED, QFileInfo(path).fileName(), openLine),
                      MB_OK | MB_ICONSTOP);
        return false;
    }
    const int skip = param.m_nFirstRow - 1;
    // A data line may not have more fields than the header or the layout: more
    // means a separator inside a field, which shifts every later field.
    int expected = param.GetColumnCount();
    if (skip > 0 && skip <= records.size())
        expected = std::max(expected, int(records[skip - 1].fields.size()));
    for (int i = skip; i < records.size(); ++i) {
        QStringList& fields = records[i].fields;
        if (fields.size() > 1 && fields.last().isEmpty())
            fields.removeLast();
        if (skip > 0 && fields.size() > expected) {
            note(records[i].line, zor::FormatString(IDS_IMPORT_TOO_MANY_FIELDS, int(fields.size()), expected));
            continue;
        }
        lines.rows << Lines::Row{records[i].line, fields};
    }
    return true;
}

bool CDelimitedTable::writeLines(const QString& path, const QStringList& rows)
{
    switch (zor::WriteDelimitedLines(path, rows)) {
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

int CDelimitedTable::Import(int table, const QString& path)
{
    switch (table) {
    case Clubs: return ImportClubs(path);
    case Teams: return ImportTeams(path);
    default: return ImportParticipants(path);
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
    m_started.Clear();
    m_plan.reset();
    // The table is read (and its questions asked) before the file's write
    // lock is taken, so that other computers store results meanwhile; the
    // write itself is short.
    const int result = command.Run([&](QStringList&) { return planTable(table, path); },
                                   [&](QStringList& notes) {
                                       const int imported = writeTable(table, path);
                                       notes << m_notes;
                                       return imported;
                                   });
    m_plan.reset();
    m_bShowNotes = showNotes;
    return result;
}

int CDelimitedTable::planTable(int table, const QString& path)
{
    switch (table) {
    case Clubs: return planClubs(path);
    case Teams: return planTeams(path);
    default: return planParticipants(path);
    }
}

int CDelimitedTable::writeTable(int table, const QString& path)
{
    switch (table) {
    case Clubs: return writeClubs(path);
    case Teams: return writeTeams(path);
    default: return writeParticipants(path);
    }
}

std::shared_ptr<DelimitedImportPlan> CDelimitedTable::currentPlan(int table, const QString& path)
{
    // Another instance wrote since the file was read: read it again, now under the lock.
    if (!m_plan || m_plan->table != table ||
        !zor::dao::FileStamp::Of(m_pDoc->GetDatabase()).SameCommits(m_plan->stamp)) {
        if (!planTable(table, path))
            return nullptr;
    }
    std::shared_ptr<DelimitedImportPlan> plan = std::move(m_plan);
    m_plan.reset();
    return plan;
}

int CDelimitedTable::ExportTableFile(const QString& path)
{
    const int table = m_host.ChooseTable(zor::FormatString(IDS_EXPORT_TO_CAPTION, QFileInfo(path).fileName()));
    return table < 0 ? 0 : Export(table, path);
}

int CDelimitedTable::Export(int table, const QString& path)
{
    switch (table) {
    case Clubs: return ExportClubs(path);
    case Teams: return ExportTeams(path);
    default: return ExportParticipants(path);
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
    m_started.Clear();
    return planParticipants(path) ? writeParticipants(path) : 0;
}

int CDelimitedTable::ImportClubs(const QString& path)
{
    m_started.Clear();
    return planClubs(path) ? writeClubs(path) : 0;
}

int CDelimitedTable::ImportTeams(const QString& path)
{
    m_started.Clear();
    return planTeams(path) ? writeTeams(path) : 0;
}

long CDelimitedTable::planClass(CClassesSet& classes, DelimitedImportPlan& plan, int kind, const QString& name,
                                int line, bool& started)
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
        if (classes.FindFirst(
                QStringLiteral("GroupCode = %1 And Stage = %2").arg(QString::number(group), QString::number(stage))))
            id = classes.m_ID;
        else if (const auto it = plan.classByGroup.find({group, stage}); it != plan.classByGroup.end())
            id = it->second;
    }
    if (id > 0) {
        int status = 0;
        if (kind != Participants) {
            status = m_host.ClassStatus(id, 3);
        } else if (m_pDoc->GetTourneyKind() == TOURNEY_KIND_INDIVIDUAL) {
            for (int type = COMP_TYPE_SINGLES; type <= COMP_TYPE_MIXED && !status; ++type)
                status = m_host.ClassStatus(id, type);
        } else if (m_pDoc->GetTourneyKind() == TOURNEY_KIND_TEAM) {
            status = m_host.ClassStatus(id, COMP_TYPE_TEAM);
        }
        m_classIDs.insert(className, id);
        started = status != 0;
        return id;
    }
    if (id < 0) {
        m_classIDs.insert(className, id);
        return id;
    }
    plan.classes << DelimitedImportPlan::NewClass{className, group, stage, age, kind == Participants};
    id = -long(plan.classes.size());
    plan.classByName.emplace(className, id);
    plan.classByGroup.emplace(std::make_pair(group, stage), id);
    m_classIDs.insert(className, id);
    return id;
}

long CDelimitedTable::planClub(CClubsSet& clubs, DelimitedImportPlan& plan, const QString& name, int line)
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

namespace {

// The two parts of a name column split at the separator at, blanks next to it
// dropped; without a separator the whole text is the part wholeIsFirst says.
std::pair<QString, QString> splitNameAt(const QString& whole, int at, bool wholeIsFirst)
{
    QString before = at < 0 ? (wholeIsFirst ? whole : QString()) : whole.left(at);
    QString after = at < 0 ? (wholeIsFirst ? QString() : whole) : whole.mid(at + 1);
    while (before.endsWith(QLatin1Char(' ')))
        before.chop(1);
    while (after.startsWith(QLatin1Char(' ')))
        after.remove(0, 1);
    return {before, after};
}

}  // namespace

int CDelimitedTable::planRows(int table, const QString& path, const PlanReader& read)
{
    m_plan.reset();
    CExcelTableParam param;
    Lines lines;
    if (!beginImport(LayoutName(table), path, param, lines))
        return 0;
    CDaoDatabase* db = m_pDoc->GetDatabase();
    auto plan = std::make_shared<DelimitedImportPlan>();
    plan->table = table;
    plan->stamp = zor::dao::FileStamp::Of(db);
    try {
        CClubsSet clubs(m_pDoc, db);
        CClassesSet classes(m_pDoc, db);
        clubs.Open();
        classes.Open();
        read(lines, param.m_nColumns, *plan, clubs, classes);
    } catch (const CDaoException& e) {
        if (passOnLock(db, e))
            throw;
        DisplayDaoException(&e);
        return 0;
    }
    m_plan = plan;
    return 1;
}

template <class WriteRows>
int CDelimitedTable::writeRows(int table, const QString& path, long hints, HostWork hostWork, WriteRows write)
{
    CDaoDatabase* db = m_pDoc->GetDatabase();
    try {
        CImportRows batch(db);
        const std::shared_ptr<DelimitedImportPlan> plan = currentPlan(table, path);
        if (!plan)
            return 0;
        CClubsSet clubs(m_pDoc, db);
        CClassesSet classes(m_pDoc, db);
        clubs.Open();
        classes.Open();

        // New classes and clubs first; one the file refuses fails the rows naming it.
        const PlannedRecords made = addPlannedRecords(*plan, classes, clubs, m_nextClassID, m_nextClubID, batch);

        batch.Row(plan->passedOver);
        write(*plan, clubs, made, batch);
        if (batch.AllFailed())
            return allRowsFailed(batch.Rows());
        if (hostWork == HostWork::InTransaction)
            m_host.AfterImport();
        m_pDoc->AnnounceChange(hints);
        batch.Commit();
    } catch (const CDaoException& e) {
        if (passOnLock(db, e))
            throw;
        DisplayDaoException(&e);
        return 0;
    }
    if (hostWork == HostWork::AfterCommit)
        m_host.AfterImport();
    showNotes();
    return 1;
}

int CDelimitedTable::planParticipants(const QString& path)
{
    const auto read = [&](const Lines& lines, const Columns& col, DelimitedImportPlan& plan, CClubsSet& clubs,
                          CClassesSet& classes) {
        CPersonsSet persons(m_pDoc, m_pDoc->GetDatabase());
        persons.Open();
        for (const Lines::Row& row : lines.rows) {
            const QStringList& f = row.fields;
            QString last = field(f, col[0]);
            QString first = field(f, col[2]);
            if ((last.isEmpty() || first.isEmpty()) && col[1] >= 0) {
                const QString whole = field(f, col[1]);
                const auto [l, r] = splitNameAt(whole, int(whole.indexOf(QLatin1Char(','))), true);
                if (last.isEmpty())
                    last = l;
                if (first.isEmpty())
                    first = r;
            }
            if ((last.isEmpty() || first.isEmpty()) && col[3] >= 0) {
                const QString whole = field(f, col[3]);
                const auto [l, r] = splitNameAt(whole, int(whole.lastIndexOf(QLatin1Char(' '))), false);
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
            bool started = false;
            long classRef = 0;
            if (!cls.isEmpty())
                classRef = planClass(classes, plan, Participants, cls, row.line, started);
            // "Abbrechen" ends the import here; the rows before it are imported.
            if (started && !m_started.Ask(CStartedRows::Persons, row.line, last, first, cls))
                break;
            if (last.isEmpty() || started) {
                ++plan.passedOver;
                continue;
            }
            const long clubRef = club.isEmpty() ? 0 : planClub(clubs, plan, club, row.line);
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
                QList<int>& same = plan.newPersons[last][first];
                for (const int index : same) {
                    DelimitedImportPlan::Person& earlier = plan.persons[index];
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
                same << int(plan.persons.size());
            }
            DelimitedImportPlan::Person person;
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
            plan.persons << person;
        }
    };
    return planRows(Participants, path, read);
}

int CDelimitedTable::writeParticipants(const QString& path)
{
    const auto write = [&](const DelimitedImportPlan& plan, CClubsSet&, const PlannedRecords& made,
                           CImportRows& batch) {
        // Closed before the host's work after the import.
        CPersonsSet persons(m_pDoc, m_pDoc->GetDatabase());
        persons.Open();
        const auto noteLine = [this](int line, const QString& text) { note(line, text); };
        for (const DelimitedImportPlan::Person& p : plan.persons) {
            const PlannedRecords::Refs refs = made.Resolve(p.classRef, p.clubRef);
            const auto common = [&] {
                persons.m_Announced = 1;
                if (p.hasBirth)
                    persons.m_BirthDate = p.birth;
                if (p.hasTTR)
                    persons.m_TTRValue = p.ttr;
            };
            writePlannedRecord(persons, p.id, p.lines, refs, batch, noteLine, common, [&] {
                addRecord(persons, m_nextPersonID, [&] {
                    persons.m_Name = p.last;
                    persons.m_PreName = p.first;
                    if (refs.clubId)
                        persons.m_ClubID = refs.clubId;
                    else
                        persons.SetNull(persons.m_ClubID);
                    if (p.withClass)
                        persons.m_ClassID = refs.classId;
                    common();
                });
            });
        }
    };
    return writeRows(Participants, path, hint::Participants | hint::Clubs | hint::Classes, HostWork::InTransaction,
                     write);
}

int CDelimitedTable::planClubs(const QString& path)
{
    const auto read = [&](const Lines& lines, const Columns& col, DelimitedImportPlan& plan, CClubsSet& clubs,
                          CClassesSet&) {
        for (const Lines::Row& row : lines.rows) {
            const QStringList& f = row.fields;
            const QString name = fit(clubs, "Name", field(f, col[0]), row.line);
            if (name.isEmpty())
                continue;
            DelimitedImportPlan::ClubRow club;
            club.line = row.line;
            club.city = fit(clubs, "City", field(f, col[1]), row.line);
            club.region = fit(clubs, "Region", field(f, col[2]), row.line);
            club.district = fit(clubs, "District", field(f, col[3]), row.line);
            club.federation = fit(clubs, "Federation", field(f, col[4]), row.line);
            // A new club is added by the plan and given the row's values as a stored one.
            club.clubRef = planClub(clubs, plan, name, row.line);
            plan.clubRows << club;
        }
    };
    return planRows(Clubs, path, read);
}

int CDelimitedTable::writeClubs(const QString& path)
{
    const auto write = [&](const DelimitedImportPlan& plan, CClubsSet& clubs, const PlannedRecords& made,
                           CImportRows& batch) {
        const auto noteLine = [this](int line, const QString& text) { note(line, text); };
        for (const DelimitedImportPlan::ClubRow& row : plan.clubRows) {
            const PlannedRecords::Refs refs = made.Resolve(0, row.clubRef);
            // A club of the plan is stored by now: the row only changes it.
            const auto edit = [&] {
                if (row.city.isEmpty())
                    clubs.SetCityName();
                else
                    clubs.m_City = row.city;
                // An empty cell keeps what the club has.
                for (const auto& [to, from] : {std::pair{&clubs.m_District, &row.district},
                                               {&clubs.m_Region, &row.region},
                                               {&clubs.m_Federation, &row.federation}})
                    if (!from->isEmpty())
                        *to = *from;
            };
            writePlannedRecord(clubs, refs.clubId, {row.line}, refs, batch, noteLine, edit, [] {});
        }
    };
    return writeRows(Clubs, path, hint::Clubs, HostWork::None, write);
}

int CDelimitedTable::planTeams(const QString& path)
{
    const auto read = [&](const Lines& lines, const Columns& col, DelimitedImportPlan& plan, CClubsSet& clubs,
                          CClassesSet& classes) {
        CTeamsSet teams(m_pDoc, m_pDoc->GetDatabase());
        teams.Open();
        for (const Lines::Row& row : lines.rows) {
            const QStringList& f = row.fields;
            DelimitedImportPlan::Team team;
            team.line = row.line;
            team.name = fit(teams, "Name", field(f, col[0]), row.line);
            const QString club = field(f, col[1]);
            QString club2 = field(f, col[2]);
            const QString cls = field(f, col[3]);
            bool started = false;
            team.withClass = !cls.isEmpty();
            if (team.withClass)
                team.classRef = planClass(classes, plan, Teams, cls, row.line, started);
            if (started && !m_started.Ask(CStartedRows::Teams, row.line, team.name, QString(), cls))
                break;
            if (team.name.isEmpty() || started) {
                ++plan.passedOver;
                continue;
            }
            if (!club.isEmpty()) {
                team.clubRef = planClub(clubs, plan, club, row.line);
                if (club2.isEmpty())
                    club2 = club;
            }
            if (!club2.isEmpty())
                team.clubRef2 = club2 == club ? team.clubRef : planClub(clubs, plan, club2, row.line);

            // A stored team (none with a class or club still to be added), else
            // one an earlier row of this file adds, else a new one. A row
            // without class or club takes a team of any class or club.
            if (team.classRef >= 0 && team.clubRef >= 0 && team.clubRef2 >= 0) {
                QString filter = criteria("Name", team.name);
                if (team.withClass)
                    filter += QStringLiteral(" And ClassID = %1").arg(team.classRef);
                if (team.clubRef)
                    filter += QStringLiteral(" And ClubID = %1").arg(team.clubRef);
                if (team.clubRef2)
                    filter += QStringLiteral(" And ClubID2 = %1").arg(team.clubRef2);
                if (teams.FindFirst(filter))
                    team.id = teams.m_ID;
            }
            if (!team.id) {
                QList<int>& same = plan.newTeams[team.name];
                const bool added = std::any_of(same.begin(), same.end(), [&](int index) {
                    const DelimitedImportPlan::Team& earlier = plan.teams[index];
                    return (!team.withClass || (earlier.withClass && earlier.classRef == team.classRef)) &&
                           (!team.clubRef || earlier.clubRef == team.clubRef) &&
                           (!team.clubRef2 || earlier.clubRef2 == team.clubRef2);
                });
                if (added) {
                    ++plan.passedOver;
                    continue;
                }
                same << int(plan.teams.size());
            }
            plan.teams << team;
        }
    };
    return planRows(Teams, path, read);
}

int CDelimitedTable::writeTeams(const QString& path)
{
    const auto write = [&](const DelimitedImportPlan& plan, CClubsSet&, const PlannedRecords& made,
                           CImportRows& batch) {
        CTeamsSet teams(m_pDoc, m_pDoc->GetDatabase());
        teams.Open();
        const auto noteLine = [this](int line, const QString& text) { note(line, text); };
        for (const DelimitedImportPlan::Team& t : plan.teams) {
            const PlannedRecords::Refs refs = made.Resolve(t.classRef, t.clubRef, t.clubRef2);
            writePlannedRecord(
                teams, t.id, {t.line}, refs, batch, noteLine, [&] { teams.m_Announced = 1; },
                [&] {
                    addRecord(teams, m_nextTeamID, [&] {
                        teams.m_Name = t.name;
                        if (refs.clubId)
                            teams.m_ClubID = refs.clubId;
                        else
                            teams.SetNull(teams.m_ClubID);
                        if (refs.clubId2 > 0)
                            teams.m_ClubID2 = refs.clubId2;
                        if (t.withClass)
                            teams.m_ClassID = refs.classId;
                        teams.m_Announced = 1;
                    });
                });
        }
    };
    // The host's work follows the commit here.
    return writeRows(Teams, path, hint::Teams | hint::Clubs | hint::Classes, HostWork::AfterCommit, write);
}

namespace {

// A row of count cells with the given cells set. Texts are guarded and
// quoted as a spreadsheet needs them (CDelimitedCells); numbers and dates
// this program formats go in as they are.
class CRow
{
public:
    CRow(const CExcelTableParam& param)
        : m_param(param), m_format(param.m_strSeparator), m_cells(param.GetColumnCount())
    {}
    void Set(int slot, const QString& text) { put(slot, m_format.TextCell(text)); }
    void SetNumber(int slot, const QString& digits) { put(slot, digits); }
    QString Text() const { return m_cells.join(m_param.m_strSeparator); }

private:
    void put(int slot, const QString& cell)
    {
        const int c = m_param.m_nColumns[slot];
        if (c >= 0 && c < m_cells.size())
            m_cells[c] = cell;
    }

    const CExcelTableParam& m_param;
    CDelimitedCells m_format;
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

int CDelimitedTable::exportRows(int table, const QString& path, const QStringList& titles,
                                const std::function<void(const CExcelTableParam&, QStringList&)>& fill)
{
    CExcelTableParam param;
    param.Load(LayoutName(table));
    CRow header(param);
    for (int slot = 0; slot < titles.size(); ++slot)
        header.Set(slot, titles[slot]);
    QStringList rows = withHeader(param, header);
    try {
        fill(param, rows);
    } catch (const CDaoException& e) {
        DisplayDaoException(&e);
        return 0;
    }
    return writeLines(path, rows) ? 1 : 0;
}

int CDelimitedTable::ExportParticipants(const QString& path)
{
    CRegistry reg;
    const bool fullDate =
        m_pDoc->GetDocKind() == DOC_KIND_MINI_CHAMPIONSHIP
            ? reg.GetProfileInt(QStringLiteral("ViewPlayers"), QStringLiteral("ShowBirthDateForMinis"), 1) != 0
            : reg.GetProfileInt(QStringLiteral("ViewPlayers"), QStringLiteral("ShowBirthDate"), 0) != 0;
    const QStringList titles{QStringLiteral("Nachname"),
                             QStringLiteral("Nachname, Vorname"),
                             QStringLiteral("Vorname"),
                             QStringLiteral("Vorname Nachname"),
                             QStringLiteral("Verein"),
                             QStringLiteral("Klasse"),
                             fullDate ? QStringLiteral("Geburtsdatum") : QStringLiteral("Geburtsjahr"),
                             QStringLiteral("TTR-Wert")};
    return exportRows(Participants, path, titles, [&](const CExcelTableParam& param, QStringList& rows) {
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
                row.SetNumber(6,
                              persons.m_BirthDate.Format(fullDate ? QStringLiteral("%d.%m.%Y") : QStringLiteral("%Y")));
            if (!persons.IsFieldNull(&persons.m_TTRValue))
                row.SetNumber(7, QString::number(persons.m_TTRValue));
            rows << row.Text();
        }
    });
}

int CDelimitedTable::ExportClubs(const QString& path)
{
    const QStringList titles{QStringLiteral("Verein"), QStringLiteral("Ortsname"), QStringLiteral("Bezirk"),
                             QStringLiteral("Kreis"), QStringLiteral("Verband")};
    return exportRows(Clubs, path, titles, [&](const CExcelTableParam& param, QStringList& rows) {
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
    });
}

int CDelimitedTable::ExportTeams(const QString& path)
{
    const QStringList titles{QStringLiteral("Mannschaft"), QStringLiteral("Verein"), QStringLiteral("2. Verein"),
                             QStringLiteral("Klasse")};
    return exportRows(Teams, path, titles, [&](const CExcelTableParam& param, QStringList& rows) {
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
    });
}
