/*
 * Reads tournament proposals field by field out of the inherited entries. SaveColumnIndex stores
 * the position of each known column, and the getters cut their field out of a record by that
 * position, so the columns must be known before a record is read. An index out of range or an
 * empty record gives 0 or empty texts.
 */
#include "foundation/lists/ZorTourneyList.h"

#include "strings/StringUtil.h"

CZorTourneyList::CZorTourneyList()
{
    m_nGrowBy = 10;
}

void CZorTourneyList::SaveColumnIndex(const QString& name, int column)
{
    if (name.compare(QLatin1String("Title"), Qt::CaseInsensitive) == 0)
        m_nTitle = column;
    else if (name.compare(QLatin1String("Subtitle"), Qt::CaseInsensitive) == 0)
        m_nSubtitle = column;
    else if (name.compare(QLatin1String("Flags"), Qt::CaseInsensitive) == 0)
        m_nFlags = column;
    else if (name.compare(QLatin1String("AddText"), Qt::CaseInsensitive) == 0)
        m_nAddText = column;
}

void CZorTourneyList::ResetColumnIndexes()
{
    // -1 marks a column that no headline has named yet.
    m_nTitle = m_nSubtitle = m_nFlags = m_nAddText = -1;
}

QList<QStringList> CZorTourneyList::RequiredColumns() const
{
    return {{QStringLiteral("Title")}};
}

bool CZorTourneyList::hasRecord(int index) const
{
    // The range test must come first, as it guards the access to m_entries.
    return index >= 0 && index < GetCount() && !m_entries[index].isEmpty();
}

int CZorTourneyList::GetFlags(int index) const
{
    if (!hasRecord(index))
        return 0;
    // As strtoul reads base 16: leading blanks, an optional "0x", the hex digits.
    const QStringView f = ParamView(m_entries[index], m_nFlags).trimmed();
    qsizetype i = 0;
    if (f.size() >= 2 && f[0] == u'0' && (f[1] == u'x' || f[1] == u'X'))
        i = 2;
    quint32 value = 0;
    for (; i < f.size(); ++i) {
        const int digit = zor::HexDigitValue(f[i]);
        // The first other character ends the number and keeps what was read: "1Az" gives 1 * 16 +
        // 10 = 26.
        if (digit < 0)
            break;
        // Above 0x0FFFFFFF another digit would push bits out of the 32, so the value sticks at
        // 0xFFFFFFFF, which is returned as -1.
        value = value > 0x0FFFFFFFu ? 0xFFFFFFFFu : value * 16 + quint32(digit);
    }
    return int(value);
}

QString CZorTourneyList::GetAddText(int index) const
{
    return hasRecord(index) ? GetParam(m_entries[index], m_nAddText) : QString();
}

TourneyParam CZorTourneyList::GetTourneyParam(int index) const
{
    TourneyParam p;
    if (hasRecord(index)) {
        p.title = GetParam(m_entries[index], m_nTitle);
        p.subtitle = GetParam(m_entries[index], m_nSubtitle);
    }
    return p;
}
