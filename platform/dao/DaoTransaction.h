#pragma once
// One user operation on a tournament file, all or nothing: the guard begins a
// transaction (nested ones are savepoints) and rolls it back when it goes out
// of scope without Commit, whatever ends the scope (a database error, any
// other exception, an early return).
//
//   CDaoTransaction trans(db);
//   ... writes ...
//   trans.Commit();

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
    // imports write in batches).
    void CommitAndContinue();
    // Rolls back now; the guard then does nothing more.
    void Rollback();
    bool IsActive() const { return m_active; }

private:
    CDaoDatabase* m_db;
    bool m_active = false;
};
