#include "dao/DaoTransaction.h"

#include "dao/DaoDatabase.h"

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
    m_db->CommitTrans();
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
