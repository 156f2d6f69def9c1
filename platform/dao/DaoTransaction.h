#pragma once
// One user operation on a tournament file, all or nothing, and the only way
// to make a transaction: the guard begins one (nested guards are savepoints)
// and rolls it back when it goes out of scope without Commit, whatever ends
// the scope (a database error, any other exception, an early return).
//
// The outermost guard takes the file's write lock at once and waits for it
// there (up to the database's transaction wait, then engine error 3260):
// waiting is safe only before any lock is held. Inside, writes do not pause
// for locks; an error rolls the whole operation back.
//
//   CDaoTransaction trans(db);
//   ... writes ...
//   CDaoTransaction::Announce(db, hint::Games);
//   trans.Commit();
//
// What an operation changed is announced once, when its outermost guard
// commits: Announce collects hint words in the running transaction (nested
// guards merge into the outermost; a savepoint rolled back drops what was
// announced inside it), and the outermost commit hands them to the
// database's change sink (dao/ChangeSink.h). A rollback announces nothing.

#include <functional>

class CDaoDatabase;

class CDaoTransaction
{
public:
    explicit CDaoTransaction(CDaoDatabase* db);
    explicit CDaoTransaction(CDaoDatabase& db) : CDaoTransaction(&db) {}
    ~CDaoTransaction();
    CDaoTransaction(const CDaoTransaction&) = delete;
    CDaoTransaction& operator=(const CDaoTransaction&) = delete;

    void Commit();
    // Commits what is written so far and goes on in a new transaction (long
    // imports write in batches; between them another instance may write).
    void CommitAndContinue();
    // Rolls back now; the guard then does nothing more.
    void Rollback();
    bool IsActive() const { return m_active; }
    CDaoDatabase* Database() const { return m_db; }

    // Runs operation in a guard of its own and commits when it returns; when
    // the file was locked (3260, at the start or inside), everything is
    // rolled back and the operation runs again from the start, at most
    // attempts times. operation must start from what the file holds.
    static void RunWithRetries(CDaoDatabase* db, const std::function<void(CDaoTransaction&)>& operation,
                               int attempts = kWholeAttempts);
    static constexpr int kWholeAttempts = 3;

    // Adds hint words to what db's running transaction changed; outside a
    // transaction the write is done already and the words go to the sink at once.
    static void Announce(CDaoDatabase* db, long hint);
    // What db's running transaction announced so far (0 outside one): lets
    // the operation's top decide who must hear it before its commit.
    static long Announced(const CDaoDatabase* db);
    // A write on db was refused because its basis moved: the sink hears it
    // (IChangeSink::WriteRefused) at once, or when the outermost transaction
    // running now has ended (its views must not read what it holds uncommitted).
    static void Refused(CDaoDatabase* db);

private:
    void begin();
    void deliver();
    void drop();
    void tellRefused();

    CDaoDatabase* m_db;
    bool m_active = false;
    bool m_outermost = false;
    // What the transaction had announced when this guard (a savepoint) began.
    long m_hintAtBegin = 0;
    bool m_announcedAtBegin = false;
};
