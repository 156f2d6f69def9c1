/*
 * Finds the replacement for a field of a record kind in a list whose columns may stand in any
 * order. SaveColumnIndex keeps the position of each known column, and FindEntry cuts the records
 * by these positions, so the headline must be known before a search.
 */
#include "foundation/lists/ImportReplaceList.h"

#include "strings/Collation.h"

CImportReplaceList::CImportReplaceList()
{
    m_nGrowBy = 10;
}

// Unknown column names are passed over, so a list may carry further columns.
void CImportReplaceList::SaveColumnIndex(const QString& name, int column)
{
    if (name.compare(QLatin1String("Field"), Qt::CaseInsensitive) == 0)
        m_nField = column;
    else if (name.compare(QLatin1String("Record"), Qt::CaseInsensitive) == 0)
        m_nRecord = column;
    else if (name.compare(QLatin1String("Display"), Qt::CaseInsensitive) == 0)
        m_nDisplay = column;
    else if (name.compare(QLatin1String("Table"), Qt::CaseInsensitive) == 0)
        m_nTable = column;
    else if (name.compare(QLatin1String("RefField"), Qt::CaseInsensitive) == 0)
        m_nRefField = column;
}

void CImportReplaceList::ResetColumnIndexes()
{
    // -1 marks a column the headline does not have.
    m_nField = m_nRecord = m_nDisplay = m_nTable = m_nRefField = -1;
}

QList<QStringList> CImportReplaceList::RequiredColumns() const
{
    // Display, Table and RefField are not demanded here and may be missing.
    return {{QStringLiteral("Field")}, {QStringLiteral("Record")}};
}

int CImportReplaceList::FindEntry(const QString& field, const QString& record, QString& display, QString& table,
                                  QString& refField) const
{
    // The scan goes from the top, so the list needs no sorting and the first of several equal
    // records wins.
    for (int i = 0; i < GetCount(); ++i) {
        const QString& e = m_entries[i];
        if (zor::CollateNoCase(field, ParamView(e, m_nField)) == 0 &&
            zor::CollateNoCase(record, ParamView(e, m_nRecord)) == 0) {
            display = GetParam(e, m_nDisplay);
            table = GetParam(e, m_nTable);
            refField = GetParam(e, m_nRefField);
            return i;
        }
    }
    return -1;
}
