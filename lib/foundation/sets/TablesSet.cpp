/*
 * Maps the playing tables to members. The set has no separate ID column, so it builds on
 * CZorRecordset and binds TableNum as an ordinary field.
 */
#include "foundation/sets/TablesSet.h"

#include "dao/DaoFieldExchange.h"

CTablesSet::CTablesSet(IRecordsetDocument* pDocument, CDaoDatabase* pDatabase) : CZorRecordset(pDocument, pDatabase)
{
    // Has to equal the number of DFX calls below.
    m_nFields = 4;
}

QString CTablesSet::GetDefaultSQL()
{
    return QStringLiteral("[Tables]");
}

void CTablesSet::DoFieldExchange(CDaoFieldExchange* pFX)
{
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_Long(pFX, QStringLiteral("[TableNum]"), m_TableNum);
    DFX_Long(pFX, QStringLiteral("[MatchID]"), m_MatchID);
    DFX_Bool(pFX, QStringLiteral("[Blocked]"), m_Blocked);
    DFX_Bool(pFX, QStringLiteral("[Disabled]"), m_Disabled);
}
