/*
 * Looks up federations by short name and short names by federation, and fills item lists with
 * either, over records held as text lines. The public calls bring the records into the order of
 * the column they need, then search by halving or copy that column out. Both orders share one
 * record array, so a call for the other column may re-sort it and change record indexes.
 */
#include "foundation/lists/TTFederationList.h"

#include "foundation/util/ItemList.h"
#include "strings/Collation.h"

CTTFederationList::CTTFederationList()
{
    m_nGrowBy = 20;
}

// A headline "Verband;Kürzel;Struktur" gives the indexes 0, 1 and 2. "Kürzel" needs QStringLiteral
// because QLatin1String would take the UTF-8 bytes of ü as two characters.
void CTTFederationList::SaveColumnIndex(const QString& name, int column)
{
    if (name.compare(QLatin1String("Verband"), Qt::CaseInsensitive) == 0)
        m_nVerband = column;
    else if (name.compare(QStringLiteral("Kürzel"), Qt::CaseInsensitive) == 0)
        m_nKuerzel = column;
    else if (name.compare(QLatin1String("Struktur"), Qt::CaseInsensitive) == 0)
        m_nStruktur = column;
}

void CTTFederationList::ResetColumnIndexes()
{
    m_nVerband = m_nKuerzel = m_nStruktur = -1;
}

QList<QStringList> CTTFederationList::RequiredColumns() const
{
    // "Struktur" may be missing: its index then stays -1, the field reads as empty and the level
    // comes out as 0.
    return {{QStringLiteral("Verband")}, {QStringLiteral("Kürzel")}};
}

void CTTFederationList::SortByColumn(int column)
{
    StableSort([column](const QString& a, const QString& b) {
        return zor::CollateNoCase(ParamView(a, column), ParamView(b, column));
    });
    m_bNicknameOrder = column == m_nKuerzel;
    // Taken after the sort, since StableSort itself raises the change count.
    m_orderCheckedAt = ChangeCount();
}

void CTTFederationList::assureOrder(int column)
{
    const bool wantNicknames = column == m_nKuerzel;
    if (m_orderCheckedAt == ChangeCount() && m_bNicknameOrder == wantNicknames)
        return;
    if (m_orderCheckedAt != ChangeCount()) {
        // Read or changed since the last sort: a file sorted by another rule
        // would make the halving search miss names with umlauts.
        const bool sorted = InOrder([column](const QString& a, const QString& b) {
            return zor::CollateNoCase(ParamView(a, column), ParamView(b, column));
        });
        if (sorted) {
            m_bNicknameOrder = wantNicknames;
            m_orderCheckedAt = ChangeCount();
            return;
        }
    }
    // Also reached with an unchanged count when the records are known to be in the other column's
    // order; that case sorts without a check.
    SortByColumn(column);
}

bool CTTFederationList::FillWithItemList(CItemList* list, int column)
{
    if (!list)
        return false;
    list->ResetContent();
    for (const QString& e : m_entries)
        list->AddString(GetParam(e, column));
    return true;
}

bool CTTFederationList::FillWithFederations(CItemList* list)
{
    if (!list)
        return false;
    assureOrder(m_nVerband);
    return FillWithItemList(list, m_nVerband);
}

bool CTTFederationList::FillWithNicknames(CItemList* list)
{
    if (!list)
        return false;
    assureOrder(m_nKuerzel);
    return FillWithItemList(list, m_nKuerzel);
}

QString CTTFederationList::FindDstName(const QString& name, int searchColumn, int resultColumn, int* structure)
{
    // The records must already be in the order of searchColumn, which the callers see to through
    // assureOrder.
    const int i =
        HalvingSearch([&](const QString& record) { return zor::CollateNoCase(name, ParamView(record, searchColumn)); });
    if (i < 0) {
        if (structure)
            *structure = 0;
        return {};
    }
    if (structure)
        *structure = int(ParseLong(ParamView(m_entries[i], m_nStruktur)));
    return GetParam(m_entries[i], resultColumn);
}

QString CTTFederationList::FindFederation(const QString& shortName, int* structure)
{
    assureOrder(m_nKuerzel);
    return FindDstName(shortName, m_nKuerzel, m_nVerband, structure);
}

QString CTTFederationList::FindNickname(const QString& federation)
{
    assureOrder(m_nVerband);
    return FindDstName(federation, m_nVerband, m_nKuerzel, nullptr);
}
