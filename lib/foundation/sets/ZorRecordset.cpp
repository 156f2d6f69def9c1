/*
 * Ties a record set to its document, which supplies the file path and tournament kind; both
 * getters accept a missing document.
 */
#include "foundation/sets/ZorRecordset.h"

#include "foundation/sets/RecordsetDocument.h"

CZorRecordset::CZorRecordset(IRecordsetDocument* pDocument, CDaoDatabase* pDatabase)
    : CDaoRecordset(pDatabase), m_pDocument(pDocument)
{
    m_nDefaultType = dbOpenDynaset;
}

CZorRecordset::~CZorRecordset()
{
    // Closes a set still open when it is destroyed; m_pDocument is not deleted here.
    if (IsOpen())
        Close();
}

QString CZorRecordset::GetDefaultDBName()
{
    return m_pDocument ? m_pDocument->GetDatabasePath() : QString();
}

int CZorRecordset::GetTourneyKind() const
{
    return m_pDocument ? m_pDocument->GetTourneyKind() : 0;
}

QString CZorRecordset::WithDefaultSort(const QString& sql, const QString& sort)
{
    // A sort of blanks counts as none. The default is stored in m_strSort and the SQL returned
    // unchanged, so it remains set for later opens.
    if (m_strSort.trimmed().isEmpty())
        m_strSort = sort;
    return sql;
}
