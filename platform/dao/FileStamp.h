#pragma once
// What a reader keeps to know whether rows it read may have changed since:
// commits of any connection raise the file's change counter, this
// connection's writes its changes, its rollbacks their number. Equal stamps,
// the same file.

#include "dao/DaoConnection.h"

namespace zor::dao {

struct FileStamp
{
    quint32 counter = 0;
    qint64 changes = -1;
    quint64 rollbacks = 0;
    bool operator==(const FileStamp&) const = default;

    static FileStamp Of(const Connection& conn)
    {
        return {conn.ChangeCounter(), conn.TotalChanges(), conn.RollbackSeq()};
    }
};

}  // namespace zor::dao
