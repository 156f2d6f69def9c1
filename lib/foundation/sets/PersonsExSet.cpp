/*
 * Reads players together with joined columns by extending the person set with four more bound
 * fields. Default SQL, field count and exchange have to change together.
 */
#include "foundation/sets/PersonsExSet.h"

#include "dao/DaoFieldExchange.h"

CPersonsExSet::CPersonsExSet(IRecordsetDocument* pDocument, CDaoDatabase* pDatabase) : CPersonsSet(pDocument, pDatabase)
{
    // The 33 fields of CPersonsSet plus the four bound below.
    m_nFields = 37;
}

QString CPersonsExSet::GetDefaultSQL()
{
    return WithDefaultSort(QStringLiteral("[PersonsEx]"), QStringLiteral("Name, PreName"));
}

void CPersonsExSet::DoFieldExchange(CDaoFieldExchange* pFX)
{
    CPersonsSet::DoFieldExchange(pFX);
    DFX_Text(pFX, QStringLiteral("[District]"), m_District);
    DFX_Text(pFX, QStringLiteral("[Region]"), m_Region);
    DFX_Text(pFX, QStringLiteral("[Class]"), m_Class);
    DFX_Short(pFX, QStringLiteral("[GroupCode]"), m_GroupCode);
}
