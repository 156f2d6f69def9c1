#pragma once
// How a write of a record set meets another program instance: the one policy
// of the record-set bases and of writers that use plain record sets.
//
// Outside a transaction the file's write lock is taken by the write itself:
// a lock (3260) is tried again every few milliseconds for a pause, at most
// retryCount pauses; another error of retried (3197: changed by another
// instance, the set now holds the new values) is tried again after a pause.
//
// Inside a transaction this connection holds the write lock already (it was
// waited for when the transaction began), so a pause would only keep the
// other instance waiting: errors of retried are tried again at once, except
// a lock, which goes to the caller so the whole operation is rolled back
// (and, where it runs under CDaoTransaction::RunWithRetries, run again).
//
// An error of quiet ends the write without an error: false (after a pause
// outside a transaction). Other errors, and the last one, go to the caller.

#include "dao/DaoRecordset.h"

#include <exception>
#include <functional>
#include <initializer_list>

class CDaoDatabase;

class CWriteRetry
{
public:
    static constexpr int kRetryCount = 5;
    static constexpr int kPauseMs = 200;
    static constexpr int kLockPollMs = 5;

    static bool Run(CDaoDatabase* db, const std::function<void()>& op, std::initializer_list<int> retried,
                    std::initializer_list<int> quiet = {}, int retryCount = kRetryCount, int pauseMs = kPauseMs);

private:
    static int attempt(const std::function<void()>& op, std::exception_ptr& error);
};

// A plain record set whose writes follow CWriteRetry, for writers that copy
// rows without a record-set class of their own (import, merge, restore).
class CLockedRecordset : public CDaoRecordset
{
public:
    explicit CLockedRecordset(CDaoDatabase* pDatabase = nullptr) : CDaoRecordset(pDatabase) {}

    void AddNew() override;
    // 3197 and 3167 raise here (as in a plain set): the caller decides.
    void Edit() override;
    void Update() override;
    void Delete() override;
};
