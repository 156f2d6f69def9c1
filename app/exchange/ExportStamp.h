#pragma once
// When an interface file was exported, kept by us. On Windows the export set
// the file's creation time to its modification time, and the import compared
// the two to notice later edits; Linux file systems have no creation time to
// set. So the export records, in the user's settings (section
// "ExportedFiles", one value per file keyed by a hash of its absolute path),
// the file's modification time and a hash of its content; the import asks
// whether the file is still as exported.

#include <QDateTime>
#include <QString>

class CExportStamp
{
public:
    enum class State { Unknown, AsExported, ChangedSince };

    // Records the written file; false when it cannot be read.
    static bool Record(const QString& path);
    // Unknown when no export of this path is recorded (a file from elsewhere).
    static State Check(const QString& path);
    // The recorded modification time of the export; invalid when none.
    static QDateTime ExportTime(const QString& path);

private:
    static QString entry(const QString& path);
};
