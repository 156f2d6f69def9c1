/*
 * Gives access to paper sizes by record index, and finds the index for a paper code by halving.
 * The list is neither sorted nor checked for order here, so the records must already ascend by
 * code. Numbers are parsed from the record's text at each call.
 */
#include "foundation/lists/TTPaperSizeList.h"

CTTPaperSizeList::CTTPaperSizeList()
{
    m_nGrowBy = 20;
}

void CTTPaperSizeList::SaveColumnIndex(const QString& name, int column)
{
    if (name.compare(QLatin1String("Code"), Qt::CaseInsensitive) == 0)
        m_nCode = column;
    else if (name.compare(QLatin1String("Name"), Qt::CaseInsensitive) == 0)
        m_nName = column;
    else if (name.compare(QLatin1String("Width"), Qt::CaseInsensitive) == 0)
        m_nWidth = column;
    else if (name.compare(QLatin1String("Length"), Qt::CaseInsensitive) == 0)
        m_nLength = column;
}

void CTTPaperSizeList::ResetColumnIndexes()
{
    m_nCode = m_nName = m_nWidth = m_nLength = -1;
}

QList<QStringList> CTTPaperSizeList::RequiredColumns() const
{
    // The search needs the code; without the other columns sizes read as 0 and names as empty.
    return {{QStringLiteral("Code")}};
}

QString CTTPaperSizeList::GetModEntry(int index) const
{
    if (index < 0 || index >= GetCount())
        return {};
    const QString& e = m_entries[index];
    // A missing column leaves its field empty, so the four positions stay fixed whatever the
    // file's own order.
    return GetParam(e, m_nCode) + u';' + GetParam(e, m_nName) + u';' + GetParam(e, m_nWidth) + u';' +
           GetParam(e, m_nLength);
}

short CTTPaperSizeList::shortField(int index, int column) const
{
    if (index < 0 || index >= GetCount())
        return 0;
    // Keeps the low 16 bits as a signed value: 65545 gives 9 and 40000 gives -25536.
    return short(quint16(ParseLong(ParamView(m_entries[index], column)) & 0xFFFF));
}

int CTTPaperSizeList::GetIndex(short code) const
{
    const int column = m_nCode;
    return HalvingSearch([&](const QString& record) {
        // Cut in the same way as in shortField, so that a code from GetCode compares equal here.
        // With the codes 1, 5 and 9, a search for 9 looks at index 1, then finds it at index 2.
        const short c = short(quint16(ParseLong(ParamView(record, column)) & 0xFFFF));
        return code < c ? -1 : (code > c ? 1 : 0);
    });
}

short CTTPaperSizeList::GetCode(int index) const
{
    return shortField(index, m_nCode);
}

short CTTPaperSizeList::GetWidth(int index) const
{
    return shortField(index, m_nWidth);
}

short CTTPaperSizeList::GetLength(int index) const
{
    return shortField(index, m_nLength);
}

QString CTTPaperSizeList::GetName(int index) const
{
    return index < 0 || index >= GetCount() ? QString() : GetParam(m_entries[index], m_nName);
}
