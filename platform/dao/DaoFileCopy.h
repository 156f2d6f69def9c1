#pragma once
// One consistent copy of a database file, safe while other program instances
// write it: SQLite's online backup from a read-only connection of its own
// (waiting while another instance commits) into "<target>.<tag>.part" beside
// the target, a name no other copy uses (two instances may back up the same
// file at once), which replaces the target only when the copy is complete. A
// failed copy leaves the target as it was and no partial file; nobody ever
// sees half a file. What an earlier file of the target's name left beside it
// is removed before the copy takes its place. What a killed copy left is removed by a later copy once it
// is an hour old.

#include <QString>

namespace zor::dao {

// The modification time a copy gets: the source's, as read before the copy
// starts (a change made during the copy then makes the next copy differ).
inline constexpr qint64 kSourceModificationTime = -1;

// Copies source to target. modifiedMs: milliseconds since the epoch for the
// copy's modification time, kSourceModificationTime, or 0 for the time of
// writing. Returns 0, or the system error code to show with DisplayLastError
// (runtime/SystemErrors.h): 2 or 3 the source or the target's folder is
// missing, 5 the target cannot be written, 32 the source stayed locked, 13 the
// source is no database.
unsigned long CopyDatabaseFile(const QString& source, const QString& target, qint64 modifiedMs);

// Removes what SQLite keeps beside a database file ("-wal", "-shm",
// "-journal") before a new file is put at path: left there by an earlier file
// of that name (deleted while another program held it in WAL mode, or a
// crash), SQLite would read them into the new file. Only for a file being
// created or replaced, never for one that is open. Removes the names
// themselves, never what a link points to. Returns 0 or the system error code.
unsigned long RemoveStaleCompanions(const QString& path);

}  // namespace zor::dao
