#pragma once
// Whether code that only shows wrote to the file: the commits of a database's
// connection while the counter lives (SQLite's commit hook: a transaction
// that began for writing counts even when it changed nothing), and the file's
// change counter (the 4-byte big-endian number at offset 24 of the database
// header, which every committed change raises).

#include "dao/DaoConnection.h"
#include "dao/DaoDatabase.h"

#include <QFile>
#include <QString>

#include <sqlite3.h>

namespace zortest {

class CommitCounter
{
public:
    explicit CommitCounter(CDaoDatabase* db) : m_db(db->GetConnection().Handle())
    {
        sqlite3_commit_hook(m_db, &CommitCounter::onCommit, this);
    }
    ~CommitCounter() { sqlite3_commit_hook(m_db, nullptr, nullptr); }
    CommitCounter(const CommitCounter&) = delete;
    CommitCounter& operator=(const CommitCounter&) = delete;

    int Commits() const { return m_commits; }

private:
    static int onCommit(void* self)
    {
        ++static_cast<CommitCounter*>(self)->m_commits;
        return 0;  // the commit goes on
    }

    sqlite3* m_db;
    int m_commits = 0;
};

inline quint32 FileChangeCounter(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(24))
        return 0;
    const QByteArray b = file.read(4);
    if (b.size() != 4)
        return 0;
    return (quint32(quint8(b[0])) << 24) | (quint32(quint8(b[1])) << 16) | (quint32(quint8(b[2])) << 8) |
           quint32(quint8(b[3]));
}

}  // namespace zortest
