/*
 * Holds pairs of region and district, looks them up and fills item lists from them. One record
 * array serves two orders: calls that need the region order or the district order establish it
 * first, so record indexes may change even on a lookup. A flag tells which order was last known,
 * and a remembered change count tells whether it still holds. A list can be loaded through the
 * base or gathered from a club file, where sorted insertion drops repeated pairs.
 */
#include "foundation/lists/TTRegionList.h"

#include "foundation/util/ItemList.h"
#include "strings/Collation.h"

CTTRegionList::CTTRegionList()
{
    m_nGrowBy = 50;
}

void CTTRegionList::SaveColumnIndex(const QString& name, int column)
{
    if (name.compare(QLatin1String("Bezirk"), Qt::CaseInsensitive) == 0)
        m_nBezirk = column;
    else if (name.compare(QLatin1String("Kreis"), Qt::CaseInsensitive) == 0)
        m_nKreis = column;
}

void CTTRegionList::ResetColumnIndexes()
{
    m_nBezirk = m_nKreis = -1;
}

QList<QStringList> CTTRegionList::RequiredColumns() const
{
    return {{QStringLiteral("Bezirk")}};
}

QString CTTRegionList::GetModEntry(int index) const
{
    if (index < 0 || index >= GetCount())
        return {};
    return GetParam(m_entries[index], m_nBezirk) + u';' + GetParam(m_entries[index], m_nKreis);
}

// Sets headline and column indexes and leaves the records alone. A new list needs it before
// Insert, because the getters find no field while the indexes are -1.
void CTTRegionList::CreateNew()
{
    SetHeadlineColumns(QStringLiteral("Bezirk;Kreis"));
}

QString CTTRegionList::GetRegion(int index) const
{
    ThrowIfBadIndex(index);
    return GetParam(m_entries[index], m_nBezirk);
}

QString CTTRegionList::GetDistrict(int index) const
{
    ThrowIfBadIndex(index);
    return GetParam(m_entries[index], m_nKreis);
}

QString CTTRegionList::makeRecord(const QString& region, const QString& district) const
{
    // The fields go where the headline has them, so the getters read them back.
    if (m_nBezirk < 0 || m_nKreis < 0 || (m_nBezirk == 0 && m_nKreis == 1))
        return region + u';' + district;
    // With the headline "Kreis;Ort;Bezirk" the indexes are 2 and 0, so three fields are made and
    // the record reads "district;;region". Columns other than these two stay empty.
    QStringList fields(qMax(m_nBezirk, m_nKreis) + 1);
    fields[m_nBezirk] = region;
    fields[m_nKreis] = district;
    return fields.join(u';');
}

void CTTRegionList::SetEntry(int index, const QString& region, const QString& district)
{
    ThrowIfBadIndex(index);
    m_entries[index] = makeRecord(region, district);
    // The new text may break the order; the raised count makes the next ordered call check it.
    Touch();
}

int CTTRegionList::compareRegions(const QString& a, const QString& b) const
{
    // The district decides only between records whose regions collate equal. Insert repeats this
    // comparison and has to stay in step with it.
    if (const int c = zor::CollateNoCase(ParamView(a, m_nBezirk), ParamView(b, m_nBezirk)))
        return c;
    return zor::CollateNoCase(ParamView(a, m_nKreis), ParamView(b, m_nKreis));
}

int CTTRegionList::compareDistricts(const QString& a, const QString& b) const
{
    return zor::CollateNoCase(ParamView(a, m_nKreis), ParamView(b, m_nKreis));
}

void CTTRegionList::SortByRegions()
{
    // The sort raises the change count, so the count is remembered after it; taken earlier, it
    // would make the next call check the order again.
    StableSort([this](const QString& a, const QString& b) { return compareRegions(a, b); });
    m_bDistrictOrder = false;
    m_orderCheckedAt = ChangeCount();
}

void CTTRegionList::SortByDistricts()
{
    StableSort([this](const QString& a, const QString& b) { return compareDistricts(a, b); });
    m_bDistrictOrder = true;
    m_orderCheckedAt = ChangeCount();
}

void CTTRegionList::assureRegionOrder()
{
    // A matching count with the right flag means nothing changed since the last check. The initial
    // count of all one bits differs from the base's 0, so the first call does check.
    if (m_orderCheckedAt == ChangeCount() && !m_bDistrictOrder)
        return;
    // After a change, records that turn out to be in order are just marked so. With an unchanged
    // count the known order is the other one, and the check is skipped in favour of the sort.
    if (m_orderCheckedAt != ChangeCount() &&
        InOrder([this](const QString& a, const QString& b) { return compareRegions(a, b); })) {
        m_bDistrictOrder = false;
        m_orderCheckedAt = ChangeCount();
        return;
    }
    SortByRegions();
}

void CTTRegionList::assureDistrictOrder()
{
    if (m_orderCheckedAt == ChangeCount() && m_bDistrictOrder)
        return;
    // Same steps as in assureRegionOrder, with the district as the only key.
    if (m_orderCheckedAt != ChangeCount() &&
        InOrder([this](const QString& a, const QString& b) { return compareDistricts(a, b); })) {
        m_bDistrictOrder = true;
        m_orderCheckedAt = ChangeCount();
        return;
    }
    SortByDistricts();
}

void CTTRegionList::Insert(const QString& region, const QString& district)
{
    assureRegionOrder();
    int pos = 0;
    // Finds an equal pair or the place that keeps the region order. Pairs are equal when both
    // fields collate equal, and the record already there is the one that stays.
    const int found = HalvingSearch(
        [&](const QString& record) {
            if (const int c = zor::CollateNoCase(region, ParamView(record, m_nBezirk)))
                return c;
            return zor::CollateNoCase(district, ParamView(record, m_nKreis));
        },
        &pos);
    if (found >= 0)
        return;
    m_entries.insert(pos, makeRecord(region, district));
    Touch();
    // The insertion kept the order, so the new count is taken over as checked. Otherwise each
    // further Insert would compare all records again, which a long club file would feel.
    m_orderCheckedAt = ChangeCount();
}

bool CTTRegionList::FillWithRegions(CItemList* list)
{
    if (!list)
        return false;
    assureRegionOrder();
    list->ResetContent();
    QString last;
    for (const QString& e : m_entries) {
        const QString region = GetParam(e, m_nBezirk);
        // Only neighbours are compared, which is why the region order is needed. As last starts
        // out empty, an empty region at the top adds no item.
        if (region != last)
            list->AddString(region);
        last = region;
    }
    return true;
}

bool CTTRegionList::FillWithDistricts(CItemList* list)
{
    if (!list)
        return false;
    assureDistrictOrder();
    list->ResetContent();
    for (const QString& e : m_entries)
        list->AddString(GetParam(e, m_nKreis));
    return true;
}

bool CTTRegionList::FillWithDistricts(const QString& region, CItemList* list)
{
    if (!list)
        return false;
    assureRegionOrder();
    list->ResetContent();
    bool matched = false;
    for (const QString& e : m_entries) {
        if (ParamView(e, m_nBezirk) == region) {
            list->AddString(GetParam(e, m_nKreis));
            matched = true;
        } else if (matched) {
            break;
        }
    }
    return true;
}

QString CTTRegionList::FindRegion(const QString& district)
{
    assureDistrictOrder();
    // A district may occur in several regions; the halving returns the first equal record it
    // meets. For the districts A, B, B, B that is index 2, not index 1.
    const int i =
        HalvingSearch([&](const QString& record) { return zor::CollateNoCase(district, ParamView(record, m_nKreis)); });
    return i < 0 ? QString() : GetParam(m_entries[i], m_nBezirk);
}

bool CTTRegionList::Create(const QString& clubFilePath)
{
    QByteArray bytes;
    // Loading comes before the list is touched, so a file that cannot be read leaves the present
    // records in place.
    if (const unsigned long cause = LoadFileBytes(clubFilePath, bytes)) {
        ShowLoadError(clubFilePath, cause);
        return false;
    }
    LineReader reader(bytes);
    QString line;
    // Column positions in the club file, kept apart from the list's own indexes. A column that is
    // not found stays at -1, and GetParam then gives an empty field.
    int regionColumn = -1;
    int districtColumn = -1;
    if (reader.Next(line)) {
        for (int i = 0;; ++i) {
            const QString name = GetParam(line, i);
            if (name.isEmpty())
                break;
            if (name.compare(QLatin1String("Bezirk"), Qt::CaseInsensitive) == 0)
                regionColumn = i;
            else if (name.compare(QLatin1String("Kreis"), Qt::CaseInsensitive) == 0)
                districtColumn = i;
        }
    }
    // The headline is set before the first Insert, so that makeRecord and the comparisons use the
    // indexes 0 and 1.
    CreateNew();
    m_entries.clear();
    Touch();
    m_nGrowBy = 50;
    // Insert puts each pair at its sorted place and skips those already present, so no sort is
    // needed at the end.
    while (reader.Next(line))
        Insert(GetParam(line, regionColumn), GetParam(line, districtColumn));
    m_bDistrictOrder = false;
    return true;
}
