/*
 * Holds club records as text and finds them by halving, in one of two orders: by place and club
 * name, or by club number. Each search first brings the list into the order it needs, so a search
 * can rearrange the records and make indexes obtained earlier point elsewhere. The current order
 * is remembered in m_bClubNumOrder together with the change count at which it was last known to
 * hold; a different count means the order has to be tested again. Insert keeps the place order,
 * and Create relies on that to build a list from player ratings.
 */
#include "foundation/lists/TTClubList.h"

#include "foundation/names/ClubNameRules.h"
#include "foundation/lists/QTTRList.h"
#include "strings/Collation.h"
#include "strings/StringUtil.h"

#include <algorithm>
#include <numeric>

namespace {
// Comparisons return int, so a long difference is reduced to -1, 0 or 1 rather than narrowed,
// which could lose its sign.
int sign(long v)
{
    return v < 0 ? -1 : (v > 0 ? 1 : 0);
}

// The first differing word decides. "TTC Bonn" against "TTC Bonn Nord" has two equal words, then
// the left side runs out, giving -1.
int compareWords(const QString& a, const QString& b)
{
    const QStringList wa = zor::TokenizeAll(a, QStringLiteral(" "));
    const QStringList wb = zor::TokenizeAll(b, QStringLiteral(" "));
    for (qsizetype i = 0;; ++i) {
        if (i >= wa.size())
            return i >= wb.size() ? 0 : -1;
        if (i >= wb.size())
            return 1;
        if (const int c = zor::CollateNoCase(wa[i], wb[i]))
            return c;
    }
}
}  // namespace

CTTClubList::CTTClubList()
{
    m_nGrowBy = 200;
}

void CTTClubList::SaveColumnIndex(const QString& name, int column)
{
    if (name.compare(QLatin1String("Verein"), Qt::CaseInsensitive) == 0)
        m_nVerein = column;
    else if (name.compare(QLatin1String("Ortsname"), Qt::CaseInsensitive) == 0)
        m_nOrtsname = column;
    else if (name.compare(QLatin1String("Bezirk"), Qt::CaseInsensitive) == 0)
        m_nBezirk = column;
    else if (name.compare(QLatin1String("Kreis"), Qt::CaseInsensitive) == 0)
        m_nKreis = column;
    else if (name.compare(QLatin1String("VereinsNr"), Qt::CaseInsensitive) == 0)
        m_nVereinsNr = column;
}

void CTTClubList::ResetColumnIndexes()
{
    m_nVerein = m_nOrtsname = m_nBezirk = m_nKreis = m_nVereinsNr = -1;
}

QList<QStringList> CTTClubList::RequiredColumns() const
{
    return {{QStringLiteral("Verein")}};
}

QString CTTClubList::GetModEntry(int index) const
{
    if (index < 0 || index >= GetCount())
        return {};
    const QString& e = m_entries[index];
    return GetParam(e, m_nVerein) + u';' + GetParam(e, m_nOrtsname) + u';' + GetParam(e, m_nBezirk) + u';' +
           GetParam(e, m_nKreis);
}

QString CTTClubList::GetClubName(int index) const
{
    ThrowIfBadIndex(index);
    return GetParam(m_entries[index], m_nVerein);
}

QString CTTClubList::GetCityName(int index) const
{
    ThrowIfBadIndex(index);
    return GetParam(m_entries[index], m_nOrtsname);
}

QString CTTClubList::GetRegion(int index) const
{
    ThrowIfBadIndex(index);
    return GetParam(m_entries[index], m_nBezirk);
}

QString CTTClubList::GetDistrict(int index) const
{
    ThrowIfBadIndex(index);
    return GetParam(m_entries[index], m_nKreis);
}

QString CTTClubList::GetClubNumStr(int index) const
{
    ThrowIfBadIndex(index);
    return GetParam(m_entries[index], m_nVereinsNr);
}

long CTTClubList::GetClubNum(int index) const
{
    const QString s = GetClubNumStr(index);
    // A field that is empty or does not start with a digit counts as number 0.
    return !s.isEmpty() && s.at(0).isDigit() ? ParseLong(s) : 0;
}

QString CTTClubList::cityKey(const QString& record) const
{
    // An existing place column is used even when its field is empty; the place is derived from the
    // club name only when the column is absent.
    if (m_nOrtsname >= 0)
        return GetParam(record, m_nOrtsname);
    return NameRules().DetCityName(GetParam(record, m_nVerein));
}

int CTTClubList::CompareClubs(const QString& cityA, const QString& clubA, const QString& cityB, const QString& clubB)
{
    if (const int c = zor::CollateNoCase(cityA, cityB))
        return c;
    return compareWords(clubA, clubB);
}

int CTTClubList::Compare(const QString& recordA, const QString& recordB, int column) const
{
    // Without the test for column >= 0, a column of -1 would match an index that is itself -1
    // because the headline lacks that column.
    if (column >= 0 && column == m_nVereinsNr)
        return sign(ParseLong(ParamView(recordA, column)) - ParseLong(ParamView(recordB, column)));
    if (column >= 0 && column == m_nOrtsname)
        return compareCityOrder(recordA, recordB);
    return zor::CollateNoCase(ParamView(recordA, column), ParamView(recordB, column));
}

int CTTClubList::compareCityOrder(const QString& recordA, const QString& recordB) const
{
    return CompareClubs(cityKey(recordA), GetParam(recordA, m_nVerein), cityKey(recordB), GetParam(recordB, m_nVerein));
}

// Name and place are set together because CompareClubExactWithEntry needs both. The place is
// derived from the name, so a record matches only if its own place collates equal to that.
void CTTClubList::setSearchClub(const QString& name)
{
    m_strSearchClub = name;
    m_strSearchCity = NameRules().DetCityName(name);
}

int CTTClubList::CompareClubExactWithEntry(const QString& record) const
{
    // Compared with the record's place as the list is sorted by it, so that the
    // search and the order always agree.
    return CompareClubs(m_strSearchCity, m_strSearchClub, cityKey(record), GetParam(record, m_nVerein));
}

void CTTClubList::SortByCityNames()
{
    // Keys once per record: the place may be derived from the club name.
    struct Key
    {
        QString city;
        QString club;
    };
    QList<Key> keys;
    keys.reserve(m_entries.size());
    for (const QString& e : m_entries)
        keys.append({cityKey(e), GetParam(e, m_nVerein)});
    // Positions are sorted instead of records, so that keys[i] keeps belonging to m_entries[i]
    // during the sort; the records are then copied out in the resulting order.
    QList<int> order(m_entries.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return CompareClubs(keys[a].city, keys[a].club, keys[b].city, keys[b].club) < 0;
    });
    QStringList sorted;
    sorted.reserve(m_entries.size());
    for (int i : order)
        sorted.append(m_entries[i]);
    m_entries = sorted;
    Touch();
    m_bClubNumOrder = false;
    // Taken after Touch() so that it is the count that goes with the sorted list, not the one
    // before this method's own change.
    m_orderCheckedAt = ChangeCount();
}

void CTTClubList::SortByClubNumbers()
{
    const int column = m_nVereinsNr;
    StableSort([column](const QString& a, const QString& b) {
        return sign(ParseLong(ParamView(a, column)) - ParseLong(ParamView(b, column)));
    });
    m_bClubNumOrder = true;
    m_orderCheckedAt = ChangeCount();
}

void CTTClubList::assureCityOrder()
{
    // Three outcomes: the order is known to hold and nothing happens; the list has changed but
    // still passes the test, so only the marks are renewed; otherwise it is sorted. If the count
    // is unchanged but the list is in number order, the test is skipped and it is sorted at once.
    if (m_orderCheckedAt == ChangeCount() && !m_bClubNumOrder)
        return;
    if (m_orderCheckedAt != ChangeCount() &&
        InOrder([this](const QString& a, const QString& b) { return compareCityOrder(a, b); })) {
        m_bClubNumOrder = false;
        m_orderCheckedAt = ChangeCount();
        return;
    }
    SortByCityNames();
}

void CTTClubList::assureNumberOrder()
{
    if (m_orderCheckedAt == ChangeCount() && m_bClubNumOrder)
        return;
    const int column = m_nVereinsNr;
    if (m_orderCheckedAt != ChangeCount() && InOrder([column](const QString& a, const QString& b) {
            return sign(ParseLong(ParamView(a, column)) - ParseLong(ParamView(b, column)));
        })) {
        m_bClubNumOrder = true;
        m_orderCheckedAt = ChangeCount();
        return;
    }
    SortByClubNumbers();
}

int CTTClubList::FindClub(const QString& name)
{
    assureCityOrder();
    setSearchClub(name);
    return HalvingSearch([this](const QString& record) { return CompareClubExactWithEntry(record); });
}

int CTTClubList::FindClub(long clubNumber)
{
    assureNumberOrder();
    const int column = m_nVereinsNr;
    return HalvingSearch(
        [&](const QString& record) { return sign(clubNumber - ParseLong(ParamView(record, column))); });
}

int CTTClubList::FindClub(long clubNumber, const QString& region)
{
    const int i = FindClub(clubNumber);
    // The region must match character for character, case included, whereas Insert compares
    // regions by collation.
    if (i < 0 || ParamView(m_entries[i], m_nBezirk) != region)
        return -1;
    return i;
}

int CTTClubList::FindCity(const QString& city)
{
    assureCityOrder();
    // Comparing the place alone agrees with the list's order because places are its first key.
    // With several clubs in one place, the index may be that of any of them.
    return HalvingSearch([&](const QString& record) { return zor::CollateNoCase(city, cityKey(record)); });
}

QString CTTClubList::FindSimilarClub(int& index, const QString& name)
{
    assureCityOrder();
    const CClubNameRules& rules = NameRules();
    QStringList parts;
    rules.SeparateCityNames(name, parts);
    // Goes through the records one by one, since a name part may occur anywhere in a club name and
    // the sort order cannot help. The index continues from the previous hit, so it is meaningful
    // only while the list keeps its order between calls.
    for (++index; index < GetCount(); ++index) {
        const QString club = GetParam(m_entries[index], m_nVerein);
        const QString city = rules.DetCityName(club);
        for (const QString& part : parts) {
            if (club.contains(part) || rules.AreStringsSimilar(city, part))
                return GetModEntry(index);
        }
    }
    // Parked at the count, so that a further call also returns empty text.
    index = GetCount();
    return {};
}

bool CTTClubList::cityBegins(const QString& record, const QString& prefix) const
{
    return zor::CollateNoCase(cityKey(record).left(prefix.size()), prefix) == 0;
}

QString CTTClubList::FindSimilarCity(int& index, const QString& prefix)
{
    if (index < 0) {
        assureCityOrder();
        // Keys are cut to the prefix length, so all places beginning with it compare equal and
        // stand together. For Aachen, Bonn, Bonndorf, Bremen and prefix "Bo" the search may hit
        // index 1 or 2; the loop below steps back to 1. The next call returns Bonndorf, and the
        // one after meets Bremen and returns empty text.
        int i = HalvingSearch(
            [&](const QString& record) { return zor::CollateNoCase(prefix, cityKey(record).left(prefix.size())); });
        if (i < 0)
            return {};
        while (i > 0 && cityBegins(m_entries[i - 1], prefix))
            --i;
        index = i;
        return cityKey(m_entries[i]);
    }
    // Later calls neither sort nor search; they rely on the order set up by the first. A place
    // with several clubs is returned once per record.
    ++index;
    if (index < GetCount() && cityBegins(m_entries[index], prefix))
        return cityKey(m_entries[index]);
    return {};
}

void CTTClubList::SetEntry(int index, const QString& name, const QString& region, const QString& district,
                           const QString& clubNumber)
{
    ThrowIfBadIndex(index);
    QStringList fields;
    // Rebuilds the whole record in headline order, so earlier contents are lost. A value whose
    // column is missing from the headline or lies beyond position 4 is not stored. The record
    // stays where it is even if its new name belongs elsewhere; Touch() lets the next search
    // notice.
    for (int pos = 0; pos <= 4; ++pos) {
        if (pos == m_nVerein)
            fields << name;
        else if (pos == m_nOrtsname)
            fields << NameRules().DetCityName(name);
        else if (pos == m_nBezirk)
            fields << region;
        else if (pos == m_nKreis)
            fields << district;
        else if (pos == m_nVereinsNr)
            fields << clubNumber;
        else
            fields << QString();
    }
    m_entries[index] = fields.join(u';');
    Touch();
}

int CTTClubList::Insert(const QString& name, const QString& region, const QString& district, const QString& clubNumber)
{
    assureCityOrder();
    setSearchClub(name);
    int pos = 0;
    const int found = HalvingSearch([this](const QString& record) { return CompareClubExactWithEntry(record); }, &pos);
    if (found >= 0) {
        auto compareArea = [&](int i) {
            if (const int c = zor::CollateNoCase(region, ParamView(m_entries[i], m_nBezirk)))
                return c;
            return zor::CollateNoCase(district, ParamView(m_entries[i], m_nKreis));
        };
        // The club may stand several times (one record per district); none of
        // them may have the same region and district.
        int first = found;
        while (first > 0 && CompareClubExactWithEntry(m_entries[first - 1]) == 0)
            --first;
        for (int i = first; i < GetCount() && CompareClubExactWithEntry(m_entries[i]) == 0; ++i) {
            if (compareArea(i) == 0)
                return -1;
        }
        // Only the neighbour that was hit is considered. Either side keeps the place order,
        // because records of the same club compare equal in it.
        pos = compareArea(found) > 0 ? found + 1 : found;
    }
    // SetEntry replaces an existing record and throws for a bad index, so an empty one is put in
    // first.
    m_entries.insert(pos, QString());
    SetEntry(pos, name, region, district, clubNumber);
    m_bClubNumOrder = false;
    // SetEntry has touched the list, but the record stands at its sorted place. Renewing the mark
    // spares the next Insert a test of the whole list, which matters in the loop of Create.
    m_orderCheckedAt = ChangeCount();
    return pos;
}

void CTTClubList::SetHeadline(const QString& headline)
{
    SetHeadlineColumns(headline);
}

bool CTTClubList::Create(const QString& qttrPath)
{
    CQTTRList ratings;
    ratings.SetNameRules(NameRules());
    // Read before Destroy(), so a failed read leaves the present clubs untouched.
    if (!ratings.ReadEncrypted(qttrPath, nullptr))
        return false;
    Destroy();
    SetHeadline(QStringLiteral("Ortsname;Verein;Bezirk;Kreis"));
    m_bClubNumOrder = false;
    m_orderCheckedAt = ChangeCount();
    // Field 2, counted from 0, is the club in "last;first;club;value". Many players share a club;
    // with region and district empty, Insert refuses each repetition with -1, so ignoring its
    // result leaves one record per club.
    for (int i = 0; i < ratings.GetCount(); ++i)
        Insert(GetParam(ratings.GetModEntry(i), 2), QString(), QString(), QString());
    return true;
}
