#pragma once
// SQL run on a file through SQLite directly, outside the database layer: to
// build fixtures and to play another program instance. The connection knows
// the layer's text collation and waits up to 5 s for a lock.

#include <QString>

#include <functional>
#include <memory>

struct sqlite3;

namespace zortest {

// Runs SQL on the file (creating it); throws std::runtime_error on failure.
void ExecRaw(const QString& path, const QString& sql);
// The first column of the first row; -1 (or an empty text) when there is none.
long long QueryRawInt(const QString& path, const QString& sql);
QString QueryRawText(const QString& path, const QString& sql);

// Another instance's write that holds the file's write lock for a while: on a
// thread of its own it begins an IMMEDIATE transaction, runs sql, keeps the
// lock for holdMs and commits. The constructor returns once the lock is held
// (or the thread failed); the destructor waits for the commit.
class HeldWrite
{
public:
    HeldWrite(const QString& path, const QString& sql, int holdMs);
    ~HeldWrite();
    HeldWrite(const HeldWrite&) = delete;
    HeldWrite& operator=(const HeldWrite&) = delete;
    // Waits for the commit; false when the transaction failed.
    bool Committed();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// Another program that keeps the file open in WAL mode for its lifetime: it
// switches the file to WAL (the program's connections keep it so while it is
// open) and holds it open. InWal: whether the switch took.
class WalHolder
{
public:
    explicit WalHolder(const QString& path);
    ~WalHolder();
    WalHolder(const WalHolder&) = delete;
    WalHolder& operator=(const WalHolder&) = delete;
    bool InWal() const { return m_wal; }

private:
    sqlite3* m_db = nullptr;
    bool m_wal = false;
};

// 0 when fn runs through, else the engine error of the CDaoException it raises.
int EngineErrorOf(const std::function<void()>& fn);

}  // namespace zortest
