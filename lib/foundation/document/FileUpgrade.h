#pragma once
// Opening a tournament file and bringing an older structure up to date in
// place: the field ladder and the per-opening corrections table by table, the
// team play system tables, and the data steps of old versions (players' entry
// flags, competition names and stages, stored queries from the template).
// The record sets it opens belong to the document given.

#include "foundation/document/VersionInfo.h"

#include <QString>
#include <QStringList>

class CDaoDatabase;
class CDaoTableDef;
class IRecordsetDocument;

class CFileUpgrade
{
public:
    explicit CFileUpgrade(IRecordsetDocument* doc) : m_doc(doc) {}

    // Opens a tournament file shared and writable and brings an older
    // structure up to date; status receives 0. With upgrade false the file is
    // only opened, with readOnly also read-only. Null when the file cannot be
    // opened or upgraded (the error was shown; EngineError tells why). The
    // caller owns the database.
    // A file that cannot be written, or lies in a folder that cannot be
    // written, is refused with the engine's 3051. A file whose version is newer
    // than this program's is opened read-only without upgrade, after a notice.
    // A file holding triggers, views or tables of its own (ForeignObjects) is
    // not opened; the message names them. Nor is one of this version whose key
    // lacks its unique index (CFileStructure; the upgrade is then rolled back):
    // the file stays as it was.
    CDaoDatabase* Open(const QString& path, int& status, bool upgrade = true, bool readOnly = false);
    // After a failed Open: the engine's error number when the engine's error
    // ended it, else 0.
    int EngineError() const { return m_engineError; }
    // Whether the file and its folder (which takes the journal) may be written.
    static bool CanWriteFile(const QString& path);
    // What the program's own files never hold, one German line each: triggers
    // (code the file would run by itself on a write) other than the program's
    // own checks exactly as it makes them (WriteChecks.h), views that are not the
    // file's or the template's stored queries, tables the template does not
    // have. Empty for a file of this program. Raises CDaoException.
    static QStringList ForeignObjects(CDaoDatabase& db);

    // Version of db's configuration record; all 0 when it has none.
    static VersionInfo ReadVersion(CDaoDatabase* db);
    // Widens a text field of the open table to at least size characters, keeping its data and indexes.
    void CheckSizeOfField(CDaoDatabase* db, CDaoTableDef& table, const QString& name, long size, bool indexed);
    // Sets the players' entry flags and missing classes from their entries (old individual files).
    void UpdatePlayersList(CDaoDatabase* db);
    // The other class of the mixed competition that involves classId; 0 when none.
    long GetMixedPartnerClass(long classId, CDaoDatabase* db);
    // Replaces every stored query of db by the template's, all or nothing;
    // false (after the message) when they stay as they were.
    bool UpdateAllQueries(CDaoDatabase* db);
    // Replaces (or, with isNew, adds) one stored query from the template.
    void UpdateQuery(CDaoDatabase* db, const QString& name, bool isNew);
    // Whether the file's stored queries are those of 11.7 or later.
    static bool QueriesAreUpdateToDate(const VersionInfo& version);

private:
    // The structural part of the upgrade: field ladder and per-opening
    // corrections, table by table. Raises CDaoException.
    void UpgradeTables(CDaoDatabase* db, VersionInfo& version);
    void AddTeamPlaySystemTables(CDaoDatabase* db);

    IRecordsetDocument* m_doc;
    int m_engineError = 0;
};
