/*
 * Runs a database operation as a transaction or, inside another one, as a savepoint, and holds
 * back what the change sink is told until the outcome is known. The pending hint, the announced
 * flag and the refused flag live in the database object, so nested guards share them, while each
 * guard keeps the hint and announced flag it found at its start. A savepoint rolled back restores
 * those two values; the outermost guard clears them and speaks to the sink, after its commit or
 * rollback.
 */
#include "dao/DaoTransaction.h"

#include "dao/ChangeSink.h"
#include "dao/DaoDatabase.h"
#include "dao/DaoDefs.h"
#include "dao/DaoException.h"

#include <utility>

CDaoTransaction::CDaoTransaction(CDaoDatabase* db) : m_db(db)
{
    begin();
}

void CDaoTransaction::begin()
{
    // Read before BeginTrans: afterwards a transaction is running in any case and every guard
    // would look nested.
    const bool outermost = !m_db->InTransaction();
    m_db->BeginTrans();
    m_active = true;
    m_outermost = outermost;
    if (m_outermost) {
        m_db->m_announcedHint = 0;
        m_db->m_announced = false;
    }
    m_hintAtBegin = m_db->m_announcedHint;
    m_announcedAtBegin = m_db->m_announced;
}

CDaoTransaction::~CDaoTransaction()
{
    if (!m_active)
        return;
    m_active = false;
    try {
        m_db->Rollback();
    } catch (...) {
        // A destructor must not throw; the connection ends the transaction when closed.
    }
    try {
        drop();
    } catch (...) {}
}

void CDaoTransaction::Commit()
{
    if (!m_active)
        return;
    m_db->CommitTrans();  // a failed commit leaves the guard active: the destructor rolls back
    // Cleared before deliver, so an exception from the sink cannot make the destructor roll back
    // what is already committed.
    m_active = false;
    if (m_outermost)
        deliver();
}

void CDaoTransaction::CommitAndContinue()
{
    Commit();
    begin();
}

void CDaoTransaction::Rollback()
{
    if (!m_active)
        return;
    // Cleared first, so a rollback that throws is not tried again by the destructor.
    m_active = false;
    m_db->Rollback();
    drop();
}

void CDaoTransaction::deliver()
{
    const long hint = m_db->m_announcedHint;
    const bool announced = m_db->m_announced;
    m_db->m_announcedHint = 0;
    m_db->m_announced = false;
    if (announced)
        if (zor::dao::IChangeSink* sink = m_db->GetChangeSink())
            sink->ChangesCommitted(hint);
    tellRefused();
}

void CDaoTransaction::tellRefused()
{
    if (!std::exchange(m_db->m_refused, false))
        return;
    if (zor::dao::IChangeSink* sink = m_db->GetChangeSink())
        sink->WriteRefused();
}

void CDaoTransaction::drop()
{
    // With hint 1 announced outside and 4 inside the savepoint, the word stands at 5 and returns
    // to 1. m_refused stays set for the outermost guard to report.
    if (!m_outermost) {
        // Only the savepoint's part is void; the outer transaction's words stay.
        m_db->m_announcedHint = m_hintAtBegin;
        m_db->m_announced = m_announcedAtBegin;
        return;
    }
    const bool announced = m_db->m_announced;
    m_db->m_announcedHint = 0;
    m_db->m_announced = false;
    if (announced)
        if (zor::dao::IChangeSink* sink = m_db->GetChangeSink())
            sink->ChangesDropped();
    tellRefused();
}

void CDaoTransaction::Announce(CDaoDatabase* db, long hint)
{
    if (!db)
        return;
    if (db->InTransaction()) {
        db->m_announcedHint |= hint;
        // Kept apart from the hint, so an announcement of 0 still reaches the sink.
        db->m_announced = true;
        return;
    }
    if (zor::dao::IChangeSink* sink = db->GetChangeSink())
        sink->ChangesCommitted(hint);
}

void CDaoTransaction::Refused(CDaoDatabase* db)
{
    if (!db)
        return;
    if (db->InTransaction()) {
        db->m_refused = true;
        return;
    }
    if (zor::dao::IChangeSink* sink = db->GetChangeSink())
        sink->WriteRefused();
}

long CDaoTransaction::Announced(const CDaoDatabase* db)
{
    return db && db->InTransaction() ? db->m_announcedHint : 0;
}

void CDaoTransaction::RunWithRetries(CDaoDatabase* db, const std::function<void(CDaoTransaction&)>& operation,
                                     int attempts)
{
    for (int attempt = 1;; ++attempt) {
        try {
            // The guard is destroyed before the handler runs, so InTransaction there tells only of
            // an outer transaction. With attempts at 3, two lock errors lead to another run and
            // the third is thrown on.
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
