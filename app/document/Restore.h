#pragma once
// Restoring a tournament file from one of its backups: the configuration
// record and the twelve data tables are made equal to the backup's, row by
// row (matched by key, so open record sets keep their rows); [Districts],
// [Regions], [TeamPlaySystems] and [TeamGamesSequences] are left alone.

#include <QString>
#include <QStringList>

class CDaoDatabase;
class CDaoRecordset;
class CZorDocument;

class CRestore
{
public:
    // The tables restored after [Configuration], in order, with their keys.
    static const QStringList& Tables();
    static QString KeyOf(const QString& table);

    // Restores doc's file from the backup at path, with a warning when the
    // backup belongs to another tournament. The copy is one transaction: an
    // engine error is shown and leaves the file as it was. Afterwards the
    // configuration record is re-read, the tournament kind taken over (the
    // document kind becomes 0 with it when it is 0) and every view told
    // (0x817F). False when nothing was restored.
    static bool RestoreFromDatabase(CZorDocument* doc, const QString& path);

    // Whether the configuration record of source names another tournament
    // than that of db (identifiers when both have one, else the titles).
    static bool BelongsToOtherTourney(CDaoDatabase* source, CDaoDatabase* db);

    // Makes the tables of db equal to source's by key, copying fields by name
    // (fields only one side has are left alone): rows source lacks are deleted
    // first, then the tables are written in the order given; a reference to a
    // record that comes later is written after the last table, and one to a
    // record neither file holds is left empty. Raises CDaoException.
    static void CopyTables(CDaoDatabase* source, CDaoDatabase* db, const QStringList& tables);
    // The first record of [Configuration] of db takes source's values by name.
    static void CopyConfiguration(CDaoDatabase* source, CDaoDatabase* db);
    // The fields of table both files have, in db's order.
    static QStringList CommonFields(CDaoDatabase* source, CDaoDatabase* db, const QString& table);
};
