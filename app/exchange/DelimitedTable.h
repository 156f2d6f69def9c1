#pragma once
// Participants, clubs and teams of the open tournament exchanged with
// spreadsheets as separator-delimited text files, in the column layout of
// CExcelTableParam. Files are windows-1252 with CR LF, or UTF-8 with a
// byte-order mark when a text does not fit windows-1252 (both are read, and
// UTF-8 without the mark). Cells are quoted and guarded against being run as
// formulas as spreadsheets expect (DelimitedTable.cpp); a separator outside
// quotes ends a field, a quoted field may span lines.
//
// Imports find records by their names and add or update them; a bad line is
// reported with its number and passed over, the other lines are imported.
// What the importer had to say (shortened names, skipped lines, bad dates and
// numbers) is collected in GetNotes() and shown once at the end.

#include "ExcelTableParam.h"
#include "ImportCommand.h"
#include "StartedRows.h"

#include <QHash>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class CZorDocument;
class CClassesSet;
class CClubsSet;
class CZorSet;
class IExchangeHost;

// What reading a table found (DelimitedTable.cpp).
struct DelimitedImportPlan;

class CDelimitedTable
{
public:
    // host answers whether a class has started, does the work after an
    // import (namesake flags), makes and restores the backup and asks for the table.
    CDelimitedTable(CZorDocument* doc, IExchangeHost& host);

    // The tables, as the layout dialog numbers them.
    enum Table { Participants = 0, Clubs = 1, Teams = 2 };
    static QString LayoutName(int table);

    // Show the collected notes in a message box at the end of an import
    // (the import command shows them itself).
    bool m_bShowNotes = true;

    // The import command for a delimited file: the host's layout dialog
    // (caption of IDS_IMPORT_FROM_CAPTION for the file) gives the table, then the import runs
    // as one operation with the backup before it (CImportCommand): a failed
    // import is rolled back (and the backup handled as CImportCommand says).
    // Each import is one transaction; one whose every row was refused fails.
    // Non-zero on success.
    int ImportTableFile(const QString& path);
    // One table's import as one operation without a backup.
    int ImportTable(int table, const QString& path);
    // The export command's part for a delimited file: the layout dialog with
    // the caption of IDS_EXPORT_TO_CAPTION, then the export.
    int ExportTableFile(const QString& path);

    // Non-zero on success, 0 when the file cannot be opened (shown) or the
    // import failed in the database (shown; the caller restores its backup).
    int Import(int table, const QString& path);
    // Each reads the file and the tournament first and asks its questions
    // without a transaction, then writes in one transaction; when another
    // instance wrote in between, it reads again under the lock before writing.
    int ImportParticipants(const QString& path);
    int ImportClubs(const QString& path);
    int ImportTeams(const QString& path);

    // Non-zero on success, 0 when the file cannot be written (shown).
    int Export(int table, const QString& path);
    int ExportParticipants(const QString& path);
    int ExportClubs(const QString& path);
    int ExportTeams(const QString& path);

    const QStringList& GetNotes() const { return m_notes; }

private:
    struct Lines;
    bool readLines(const QString& path, const CExcelTableParam& param, Lines& lines);
    // A fresh import: forgets what the last one counted and noted, loads the
    // table's layout and reads the file's lines; false when it cannot be read.
    bool beginImport(const QString& layout, const QString& path, CExcelTableParam& param, Lines& lines);
    bool writeLines(const QString& path, const QStringList& rows);
    // An export's frame: the layout's header rows of the column titles, then
    // fill's rows; a database error is shown and writes nothing.
    int exportRows(int table, const QString& path, const QStringList& titles,
                   const std::function<void(const CExcelTableParam&, QStringList&)>& fill);
    void note(int line, const QString& text);
    void showNotes();
    // An import whose every row was refused: the notes and 0.
    int allRowsFailed(int rows);
    // The import of one table in an import command.
    int runImport(int table, const QString& path, CImportCommand::Backup backup);
    // Every table's import in two steps (see ImportParticipants): the plan
    // reads the file and the tournament and asks its questions without a
    // transaction; the write runs in one and plans again when the file
    // changed since the plan. 0 when nothing may be imported (shown).
    int planTable(int table, const QString& path);
    int writeTable(int table, const QString& path);
    // A plan's frame: the layout and the file read, then read fills the plan
    // from the rows (clubs and classes open); a database error ends it (shown).
    using Columns = decltype(CExcelTableParam::m_nColumns);
    using PlanReader =
        std::function<void(const Lines&, const Columns&, DelimitedImportPlan&, CClubsSet&, CClassesSet&)>;
    int planRows(int table, const QString& path, const PlanReader& read);
    // When the host's work after an import runs.
    enum class HostWork { None, InTransaction, AfterCommit };
    // A write's frame in one transaction: the current plan, its new classes
    // and clubs, then write's rows; an import whose every row was refused
    // fails. Then the views get hints.
    template <class WriteRows>
    int writeRows(int table, const QString& path, long hints, HostWork hostWork, WriteRows write);
    int planParticipants(const QString& path);
    int planClubs(const QString& path);
    int planTeams(const QString& path);
    int writeParticipants(const QString& path);
    int writeClubs(const QString& path);
    int writeTeams(const QString& path);
    // Under the write lock: the table's plan, made again when another
    // instance committed since it was made (or there is none); null after a
    // plan that imports nothing.
    std::shared_ptr<DelimitedImportPlan> currentPlan(int table, const QString& path);
    // A class or club of the plan: its identifier, or -(n + 1) for the n-th
    // one to be added. A class of a started competition sets started: the row
    // is passed over.
    long planClass(CClassesSet& classes, DelimitedImportPlan& plan, int kind, const QString& name, int line,
                   bool& started);
    long planClub(CClubsSet& clubs, DelimitedImportPlan& plan, const QString& name, int line);
    // Text cut to the size of the field, with a note when it was longer.
    QString fit(CZorSet& set, const char* field, const QString& text, int line);
    static QString field(const QStringList& fields, int column);

    CZorDocument* m_pDoc;
    IExchangeHost& m_host;
    QStringList m_notes;
    QHash<QPair<const void*, const void*>, long> m_fieldSizes;  // by set and field name
    // The next identifiers to hand out during one import; 0: ask the set.
    long m_nextPersonID = 0;
    long m_nextClubID = 0;
    long m_nextClassID = 0;
    long m_nextTeamID = 0;
    // Clubs and classes met during one import, by their exact names.
    QHash<QString, long> m_clubIDs;
    QHash<QString, long> m_classIDs;
    std::shared_ptr<DelimitedImportPlan> m_plan;
    CStartedRows m_started;  // rows passed over for their started class
};
