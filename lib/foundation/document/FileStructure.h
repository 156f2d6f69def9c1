#pragma once
// Whether a tournament file has the tables and fields the program makes
// (CTournamentSchema::Embedded()). A flipped byte in the file's schema, or a
// tool that renamed or dropped a field, would let the file open and fail at
// the first operation that reads the field; such a file is refused at its
// opening instead. So is a file of this version whose table lacks the unique
// index over its key ("PrimaryKey" dropped or made again non-unique): it would
// take a second record of an ID. Only tables, their fields and that index count: triggers and views are
// CFileUpgrade::ForeignObjects's, the layer's catalogs (MSysZor*) and SQLite's
// own tables are not looked at.

#include "foundation/document/VersionInfo.h"

#include <QString>
#include <QStringList>

class CDaoDatabase;

class CFileStructure
{
public:
    enum class Stage {
        // Before the upgrade: a field the program does not know in one of its
        // tables (a field renamed; the one field of a development version
        // that the upgrade removes aside).
        BeforeUpgrade,
        // After it (inside its transaction): also every field and table
        // missing (the team play system tables aside) in a file of this
        // program's version (an older version's file, or one without a
        // version, cannot tell which fields it may lack).
        Upgraded,
    };

    // One German line per difference; empty for a file of this program and for
    // a file without a [Configuration] table (no tournament file: its opening
    // fails on its own). version: the file's, as the upgrade read it. Raises
    // CDaoException.
    static QStringList Differences(CDaoDatabase& db, Stage stage, const VersionInfo& version);

    // The refusal of the file at path with those lines (IDS_FILE_STRUCTURE_DIFFERS).
    static QString RefusalText(const QString& path, const QStringList& differences);
};
