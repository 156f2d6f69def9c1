#pragma once
// Whether every table of a tournament file has the unique index over its key
// (CTournamentSchema::Embedded()): a file of this version whose "PrimaryKey"
// was dropped or made again non-unique would take a second record of an ID.
// Its other tables and fields are the upgrade's to meet: a field missing or
// renamed fails the first operation that reads it, with the engine's error.

#include "foundation/document/VersionInfo.h"

#include <QString>
#include <QStringList>

class CDaoDatabase;

class CFileStructure
{
public:
    // One German line per key without its unique index; empty for a file of
    // this program, for an older version's file or one without a version
    // (which keys such a file held without index only that version tells) and
    // for a file without a [Configuration] table (no tournament file: its
    // opening fails on its own). version: the file's, as the upgrade read it.
    // Raises CDaoException.
    static QStringList Differences(CDaoDatabase& db, const VersionInfo& version);

    // The refusal of the file at path with those lines (IDS_FILE_STRUCTURE_DIFFERS).
    static QString RefusalText(const QString& path, const QStringList& differences);
};
