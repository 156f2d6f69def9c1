/*
 * Keeps pairs as joined "table;field" records in the inherited entries, so Insert and FindEntry
 * must build the text alike; a lookup walks the list and gives the first match.
 */
#include "foundation/lists/TableFieldList.h"

#include "strings/Collation.h"

CTableFieldList::CTableFieldList()
{
    m_nGrowBy = 10;
}

void CTableFieldList::Insert(const QString& table, const QString& field)
{
    if (m_headline.isEmpty())
        SetHeadlineColumns(QStringLiteral("Table;Field"));
    AddEntry(table + u';' + field);
}

int CTableFieldList::FindEntry(const QString& table, const QString& field) const
{
    const QString key = table + u';' + field;
    for (int i = 0; i < m_entries.size(); ++i)
        if (zor::CollateNoCase(m_entries.at(i), key) == 0)
            return i;
    return -1;
}
