/*
 * Runs a database write and decides from its engine error whether to repeat it, end quietly or
 * pass the error on. attempt turns an exception into an error number and keeps the exception; Run
 * classifies that number anew each round. CLockedRecordset sends its four write operations through
 * Run.
 */
#include "foundation/sets/WriteRetry.h"

#include "dao/DaoDatabase.h"
#include "dao/DaoDefs.h"
#include "dao/DaoException.h"

#include <QElapsedTimer>
#include <QThread>

#include <algorithm>

using namespace zor::dao;

// Returns 0 for success, else the engine error, with the exception kept in error for a later
// rethrow. Exceptions other than CDaoException pass straight through and end Run.
int CWriteRetry::attempt(const std::function<void()>& op, std::exception_ptr& error)
{
    try {
        op();
        return 0;
    } catch (const CDaoException& e) {
        error = std::current_exception();
        return e.GetEngineError();
    }
}

bool CWriteRetry::Run(CDaoDatabase* db, const std::function<void()>& op, std::initializer_list<int> retried,
                      std::initializer_list<int> quiet, int retryCount, int pauseMs)
{
    auto in = [](std::initializer_list<int> list, int e) {
        return std::find(list.begin(), list.end(), e) != list.end();
    };
    std::exception_ptr last;
    int error = attempt(op, last);
    // Each continue also passes through --retries. With 5 retries, an error that keeps coming back
    // inside a transaction gives 1 + 5 = 6 calls of op before it is rethrown.
    for (int retries = retryCount;; --retries) {
        if (error == 0)
            return true;
        const bool inTransaction = db && db->InTransaction();
        const bool isQuiet = in(quiet, error);
        // Checked before the quiet case, so once no retries remain, a quiet error is thrown as
        // well.
        if (retries <= 0 || (!isQuiet && (!in(retried, error) || (inTransaction && error == errLocked))))
            std::rethrow_exception(last);
        if (isQuiet) {
            if (!inTransaction)
                QThread::msleep(unsigned(pauseMs));
            return false;
        }
        if (inTransaction) {
            error = attempt(op, last);
            continue;
        }
        if (error != errLocked) {
            QThread::msleep(unsigned(pauseMs));
            error = attempt(op, last);
            continue;
        }
        // The whole file is locked while another instance writes, for a few
        // milliseconds at a time: try again every few milliseconds during the
        // pause rather than once after it, which would meet the next write.
        QElapsedTimer waited;
        waited.start();
        do {
            // The sleep is cut to what is left of the pause: with 200 ms and 198 elapsed it is 2
            // ms, not 5. A whole polling round uses one retry, so 5 rounds wait about a second in
            // total.
            QThread::msleep(unsigned(std::clamp<qint64>(pauseMs - waited.elapsed(), 0, kLockPollMs)));
            error = attempt(op, last);
        } while (error == errLocked && waited.elapsed() < pauseMs);
    }
}

void CLockedRecordset::AddNew()
{
    // The qualified call reaches the base version; an unqualified one would call this override
    // again without end. Without a quiet list Run either returns true or throws, so its result can
    // be ignored.
    CWriteRetry::Run(m_pDatabase, [this] { CDaoRecordset::AddNew(); }, {errLocked});
}

void CLockedRecordset::Edit()
{
    CWriteRetry::Run(m_pDatabase, [this] { CDaoRecordset::Edit(); }, {errLocked});
}

void CLockedRecordset::Update()
{
    CWriteRetry::Run(m_pDatabase, [this] { CDaoRecordset::Update(); }, {errDataChanged, errLocked});
}

void CLockedRecordset::Delete()
{
    CWriteRetry::Run(m_pDatabase, [this] { CDaoRecordset::Delete(); }, {errLocked});
}
