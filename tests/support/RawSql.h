#pragma once
// SQL run on a file through SQLite directly, outside the database layer: to
// build fixtures and to play another program instance. The connection knows
// the layer's text collation and waits up to 5 s for a lock.

#include <QString>

#include <functional>
#include <memory>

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

// 0 when fn runs through, else the engine error of the CDaoException it raises.
int EngineErrorOf(const std::function<void()>& fn);

}  // namespace zortest
