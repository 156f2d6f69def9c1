#include "dao/DaoTransaction.h"

#include "dao/DaoDatabase.h"
#include "dao/DaoDefs.h"
#include "dao/DaoException.h"

CDaoTransaction::CDaoTransaction(CDaoDatabase* db) : m_db(db)
{
    m_db->BeginTrans();
    m_active = true;
}

CDaoTransaction::~CDaoTransaction()
{
    if (!m_active)
        return;
    try {
        m_db->Rollback();
    } catch (...) {
        // A destructor must not throw; the connection ends the transaction when closed.
    }
}

void CDaoTransaction::Commit()
{
    if (!m_active)
        return;
    m_db->CommitTrans();  // a failed commit leaves the guard active: the destructor rolls back
    m_active = false;
}

void CDaoTransaction::CommitAndContinue()
{
    Commit();
    m_db->BeginTrans();
    m_active = true;
}

void CDaoTransaction::Rollback()
{
    if (!m_active)
        return;
    m_active = false;
    m_db->Rollback();
}

void CDaoTransaction::RunWithRetries(CDaoDatabase* db, const std::function<void(CDaoTransaction&)>& operation,
                                     int attempts)
{
    for (int attempt = 1;; ++attempt) {
        try {
            CDaoTransaction trans(db);
            operation(trans);
            trans.Commit();
            return;
        } catch (const CDaoException& e) {
            // Nested, the outer operation owns the retry: a savepoint cannot get the lock back.
            if (e.GetEngineError() != zor::dao::errLocked || attempt >= attempts || db->InTransaction())
                throw;
        }
    }
}
