#include "dao/DaoTableDef.h"

#include "dao/DaoConnection.h"
#include "dao/DaoDatabase.h"
#include "dao/DaoException.h"

using namespace zor::dao;

CDaoTableDef::CDaoTableDef(CDaoDatabase* pDatabase) : m_pDatabase(pDatabase) {}

CDaoTableDef::~CDaoTableDef()
{
    Close();
}

void CDaoTableDef::Open(const QString& name)
{
    Close();
    if (!m_pDatabase)
        ThrowEngineError(errObjectClosed);
    Connection& c = m_pDatabase->GetConnection();
    c.CheckSchema();
    const TableSchema* t = c.FindTable(name);
    if (!t)
        ThrowEngineError(errItemNotFound, {name});
    m_name = t->name;
    m_open = true;
    m_pDatabase->m_tableDefs.insert(this);
}

void CDaoTableDef::Close()
{
    if (!m_open)
        return;
    m_open = false;
    if (m_pDatabase)
        m_pDatabase->m_tableDefs.remove(this);
}
