#pragma once
// Whether a database file is in use by another program (another instance, a
// database tool) or by another window of this one, and a move of such a file
// that takes what SQLite keeps beside it along, or nothing. A file that is
// replaced, moved or removed under a program that holds it open loses what it
// writes afterwards, and in WAL mode also the commits its "-wal" still holds.

#include <QString>

namespace zor::dao {

// True when a process of this computer (this one included) has the file or
// what SQLite keeps beside it ("-wal", "-shm", "-journal") open, or anyone
// holds a lock on the file or its "-shm" (a connection in WAL mode holds one
// as long as it is open, one in rollback-journal mode while it reads or
// writes; the locks of other computers as far as the file system tells them).
// False for a file that does not exist.
bool IsFileHeld(const QString& path);
// Whether the file begins as an SQLite database does.
bool IsSqliteFile(const QString& path);
// The same for other programs only: what this process has open is not counted (its windows are
// known by their documents; a handle the engine keeps after a document closed holds nothing).
bool IsFileHeldElsewhere(const QString& path);

// Renames a file to target (an existing target is replaced, with what an
// earlier file of that name left beside it). A database file moves whole: a
// "-wal" or hot "-journal" it kept after another program ended is first
// taken into the file, and the file is held locked while it moves, so no
// other program can begin to write it then. Returns 0, ERROR_SHARING_VIOLATION
// when another program holds the file (nothing moved) or the system error code.
unsigned long MoveDatabaseFile(const QString& source, const QString& target);

}  // namespace zor::dao
