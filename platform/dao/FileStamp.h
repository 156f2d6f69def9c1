#pragma once
// What a reader keeps to know whether rows it read may have changed since:
// commits of any other connection (the file's change counter in
// rollback-journal mode, SQLite's data version while the file is in WAL mode,
// where the counter stays), this connection's writes (its changes) and its
// rollbacks (their number). Equal stamps, the same rows. Cheap: without WAL it
// reads the mapped first page and takes no lock, so a walk may take it per row.
// A file replaced under the connection is not seen here (the connection keeps
// reading the old one): Connection::FileReplaced.

#include "dao/DaoConnection.h"
#include "dao/DaoDatabase.h"

namespace zor::dao {

struct FileStamp
{
    quint32 counter = 0;
    qint64 walVersion = 0;
    qint64 changes = -1;
    quint64 rollbacks = 0;
    bool operator==(const FileStamp&) const = default;

    // False when the file could not be read: such a stamp equals no other.
    bool Known() const { return counter != 0 && walVersion >= 0; }
    // Commits of other connections only (this connection's writes and
    // rollbacks aside); in rollback-journal mode this connection's commits too.
    bool SameCommits(const FileStamp& other) const
    {
        return counter == other.counter && walVersion == other.walVersion;
    }

    static FileStamp Of(const Connection& conn)
    {
        return {conn.ChangeCounter(), conn.WalVersion(), conn.TotalChanges(), conn.RollbackSeq()};
    }
    // Inside a transaction of conn (it holds the file's lock, so the data version costs no wait): commits of
    // other connections in any journal mode and this connection's rollbacks. Its own writes and commits are
    // left out: a reader that takes this stamp follows them itself, row by row.
    static FileStamp OfOthersInTransaction(const Connection& conn)
    {
        const qint64 version = conn.DataVersion();
        return {version < 0 ? 0u : 1u, version, 0, conn.RollbackSeq()};
    }
    // An unknown stamp when no file is open.
    static FileStamp Of(const CDaoDatabase* db) { return db && db->IsOpen() ? Of(db->GetConnection()) : FileStamp{}; }
};

}  // namespace zor::dao
