/*
 * Holds players with their rating values and looks a value up by name and club. Plain and
 * enciphered files both end in records whose columns are found through the headline. GetTTRValue
 * searches by bisection and therefore needs the order that Sort makes. It leaves the records found
 * in m_nRangeStart and m_nRangeEnd, which the entry getters and FindSimilarName walk through. Each
 * new search overwrites this range and the search texts, so finish a walk before starting another
 * look-up.
 */
#include "foundation/lists/QTTRList.h"

#include "foundation/names/ClubNameRules.h"
#include "foundation/lists/QTTRCipher.h"
#include "foundation/lists/TTClubList.h"
#include "runtime/SystemErrors.h"
#include "strings/Collation.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "strings/StringUtil.h"
#include "stringids/common.h"

CQTTRList::CQTTRList()
{
    m_nGrowBy = 1000;
}

// A headline gives the name either in one column or split into two, and m_bWholeName tells which.
// With a single column m_nFirstName stays -1.
void CQTTRList::SaveColumnIndex(const QString& name, int column)
{
    auto is = [&name](const char* n) { return name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0; };
    if (is("Spieler") || is("Spieler/VereinSpieler")) {
        m_nName = column;
        m_bWholeName = true;
    } else if (is("Nachname")) {
        m_nName = column;
        m_bWholeName = false;
    } else if (is("Vorname")) {
        m_nFirstName = column;
        m_bWholeName = false;
    } else if (is("Verein")) {
        m_nClub = column;
    } else if (is("TTR") || is("Q-TTR")) {
        m_nValue = column;
    }
}

void CQTTRList::ResetColumnIndexes()
{
    m_nName = m_nFirstName = m_nClub = m_nValue = -1;
    m_bWholeName = false;
}

QList<QStringList> CQTTRList::RequiredColumns() const
{
    // One name from each inner list is enough. First name and club are not demanded.
    return {{QStringLiteral("Nachname"), QStringLiteral("Spieler"), QStringLiteral("Spieler/VereinSpieler")},
            {QStringLiteral("TTR"), QStringLiteral("Q-TTR")}};
}

bool CQTTRList::ReadHeadline()
{
    if (!m_bPlainForm)
        return CTTList::ReadHeadline();
    // Plain lists may carry remarks before the headline, each beginning with ";".
    QString line;
    while (ReadLine(line)) {
        // An empty line also ends the remarks and becomes the headline.
        if (line.isEmpty() || !line.startsWith(u';')) {
            m_headline = line;
            return true;
        }
    }
    return false;
}

// Puts a record into the fixed order last name, first name, club, value, whatever the order of its
// columns. A bad index gives a null string, which matters because the range may end at -1 after a
// search in an empty list.
QString CQTTRList::GetModEntry(int index) const
{
    if (index < 0 || index >= GetCount())
        return {};
    const QString& e = m_entries[index];
    return GetParam(e, m_nName) + u';' + GetParam(e, m_nFirstName) + u';' + GetParam(e, m_nClub) + u';' +
           GetParam(e, m_nValue);
}

void CQTTRList::InitHeadLine(const QString& headline)
{
    SetHeadlineColumns(headline);
}

// Loads the file, deciphers it in the same buffer and reads the records from there. On failure
// error receives the system's cause, or ERROR_INVALID_DATA when the content could not be
// deciphered or read.
bool CQTTRList::ReadEncrypted(const QString& path, long* error)
{
    if (error)
        *error = 0;
    QByteArray bytes;
    const unsigned long cause = LoadFileBytes(path, bytes);
    if (cause != 0) {
        if (error)
            *error = long(cause);
        // A caller that passes error deals with a missing file or path itself; any other cause is
        // shown in either case.
        if (!error || (cause != ERROR_FILE_NOT_FOUND && cause != ERROR_PATH_NOT_FOUND))
            ShowLoadError(path, cause);
        return false;
    }
    const CQTTRCipher::Status status = CQTTRCipher::DecipherInPlace(bytes, CQTTRCipher::KeyText());
    if (status != CQTTRCipher::Status::Ok) {
        if (error)
            *error = ERROR_INVALID_DATA;
        unsigned id = IDS_QTTR_BAD_CHECKSUM;
        if (status == CQTTRCipher::Status::Truncated)
            id = IDS_QTTR_TRUNCATED;
        else if (status == CQTTRCipher::Status::NotEnciphered || status == CQTTRCipher::Status::UnknownVersion)
            id = IDS_QTTR_NOT_ENCIPHERED;
        AfxMessageBox(zor::FormatString(id, path), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    // The flag makes ReadHeadline leave the headline to the base class for this one read. It is
    // set back before ok is looked at, so a failed read does not affect the next plain list.
    m_bPlainForm = false;
    const bool ok = ReadFromBytes(path, bytes);
    m_bPlainForm = true;
    if (!ok && error)
        *error = ERROR_INVALID_DATA;
    return ok;
}

bool CQTTRList::WriteEncrypted(const QString& path)
{
    return WriteFileBytes(path, CQTTRCipher::Encipher(WriteContent(), CQTTRCipher::KeyText()));
}

// Positive means the name sought sorts after the record, and the bisection then moves right.
// Fields and collation must stay the same as in CompareNames, or a sorted list could no longer be
// searched.
int CQTTRList::CompareNameWithEntry(const QString& record) const
{
    if (const int c = zor::CollateNoCase(m_strSearchLast, ParamView(record, m_nName)))
        return c;
    return zor::CollateNoCase(m_strSearchFirst, ParamView(record, m_nFirstName));
}

int CQTTRList::CompareNames(const QString& recordA, const QString& recordB) const
{
    if (const int c = zor::CollateNoCase(ParamView(recordA, m_nName), ParamView(recordB, m_nName)))
        return c;
    return zor::CollateNoCase(ParamView(recordA, m_nFirstName), ParamView(recordB, m_nFirstName));
}

bool CQTTRList::IsSorted() const
{
    return InOrder([this](const QString& a, const QString& b) { return CompareNames(a, b); });
}

void CQTTRList::Sort()
{
    // The club is not part of the order; the stable sort leaves records of the same name as they
    // stood.
    StableSort([this](const QString& a, const QString& b) { return CompareNames(a, b); });
}

int CQTTRList::CompareClubExactWithEntry(const QString& record) const
{
    const QStringView listed = ParamView(record, m_nClub);
    // The same text is the same club: no place names to find (the usual case of a look-up).
    if (listed == m_strSearchClub)
        return 0;
    const QString club = listed.toString();
    return CTTClubList::CompareClubs(searchCity(), m_strSearchClub, NameRules().DetCityName(club), club);
}

// Works the place out at most once per search. GetTTRValue clears the flag before its loop over
// the clubs, since the search club may have changed.
const QString& CQTTRList::searchCity() const
{
    if (!m_bSearchCityKnown) {
        m_strSearchCity = NameRules().DetCityName(m_strSearchClub);
        m_bSearchCityKnown = true;
    }
    return m_strSearchCity;
}

// Returns the value of the matching record, -1 when the name is not listed, -2 when it is but no
// club was given, and -3 when none of its clubs fits. After -2 and -3 the range covers all records
// of the name; after -1 it holds the bounds where the search ended, or 0 and -1 for an empty list.
int CQTTRList::GetTTRValue(const QString& lastName, const QString& firstName, const QString& club)
{
    m_strSearchLast = zor::TrimRight(lastName);
    m_strSearchFirst = zor::TrimRight(firstName);
    m_strSearchClub = zor::TrimRight(club);

    const int n = GetCount();
    if (n == 0) {
        m_nRangeStart = 0;
        m_nRangeEnd = -1;
        return -1;
    }
    auto cmp = [this](int i) { return CompareNameWithEntry(m_entries[i]); };
    int low = 0;
    int high = n - 1;
    int found = -1;
    // Stops when the bounds are neighbours. As mid lies strictly between them, the first and last
    // records are never probed here.
    while (high - low > 1) {
        const int mid = (low + high) / 2;
        const int c = cmp(mid);
        if (c == 0) {
            found = mid;
            break;
        }
        if (c > 0)
            low = mid;
        else
            high = mid;
    }
    if (found < 0) {
        // The bounds themselves: the first record is never probed above.
        if (cmp(low) == 0)
            found = low;
        else if (high != low && cmp(high) == 0)
            found = high;
    }
    if (found < 0) {
        m_nRangeStart = low;
        m_nRangeEnd = high;
        return -1;
    }

    // First and last record of the name.
    int l = low, h = found;
    // Take nine records with the name at 3 to 5 and found = 4. Starting from 0 and 4, m = 2 lies
    // before the name, so l becomes 3; m = 3 matches, so h becomes 3, the start.
    while (l < h) {
        const int m = (l + h) / 2;
        if (cmp(m) > 0)
            l = m + 1;
        else
            h = m;
    }
    m_nRangeStart = l;
    l = found;
    h = high;
    // The same example from 4 to 8: m = 6 lies behind the name, so h becomes 5, then m = 5 matches
    // and is the end. The + 1 rounds up; without it l = 4 and h = 5 would give m = 4 forever.
    while (l < h) {
        const int m = (l + h + 1) / 2;
        if (cmp(m) < 0)
            h = m - 1;
        else
            l = m;
    }
    m_nRangeEnd = l;

    if (m_strSearchClub.isEmpty())
        return -2;

    // The search club's place is found only when a listed club differs from it.
    m_bSearchCityKnown = false;
    for (int i = m_nRangeStart; i <= m_nRangeEnd; ++i) {
        const int c = CompareClubExactWithEntry(m_entries[i]);
        // A shortened club name ("TTC Bad") stands for the listed one it begins.
        if (c == 0 || (c < 0 && ParamView(m_entries[i], m_nClub).startsWith(m_strSearchClub))) {
            // Narrows the range to this one record, so GetStartEntry then gives its index.
            m_nRangeStart = m_nRangeEnd = i;
            return GetTTRValue(i);
        }
    }
    return -3;
}

int CQTTRList::GetTTRValue(int index) const
{
    // -4 marks a bad index here, whereas GetParameters calls ThrowIfBadIndex.
    if (index < 0 || index >= GetCount())
        return -4;
    return int(ParseLong(ParamView(m_entries[index], m_nValue)));
}

QTTRParam CQTTRList::GetParameters(int index) const
{
    ThrowIfBadIndex(index);
    const QString& e = m_entries[index];
    QTTRParam p;
    p.lastName = GetParam(e, m_nName);
    p.firstName = GetParam(e, m_nFirstName);
    p.club = GetParam(e, m_nClub);
    p.value = int(ParseLong(ParamView(e, m_nValue)));
    return p;
}

QString CQTTRList::GetStartEntry(int& index) const
{
    index = m_nRangeStart;
    return GetModEntry(index);
}

QString CQTTRList::GetEndEntry(int& index) const
{
    index = m_nRangeEnd;
    return GetModEntry(index);
}

QString CQTTRList::GetNextEntry(int& index) const
{
    // Advances before testing, so a walk begins with the index from GetStartEntry and ends at the
    // null string.
    ++index;
    return index > m_nRangeEnd ? QString() : GetModEntry(index);
}

// The fields are joined in a fixed order, so the headline must name its columns in that order too.
// Nothing is sorted here; call Sort before the next look-up by name.
int CQTTRList::AddEntry(const QString& lastName, const QString& firstName, const QString& club, const QString& value)
{
    CTTList::AddEntry(zor::TrimRight(lastName) + u';' + zor::TrimRight(firstName) + u';' + zor::TrimRight(club) + u';' +
                      value);
    return GetCount() - 1;
}

void CQTTRList::SetEntry(int index, const QString& lastName, const QString& firstName, const QString& club,
                         const QString& value)
{
    ThrowIfBadIndex(index);
    m_entries[index] =
        zor::TrimRight(lastName) + u';' + zor::TrimRight(firstName) + u';' + zor::TrimRight(club) + u';' + value;
    Touch();
}

void CQTTRList::RemoveEntry(int index)
{
    ThrowIfBadIndex(index);
    CTTList::RemoveEntry(index);
}

// Widens the range left by the last look-up, so GetTTRValue must have run for the name before.
// Suppose it ended between "Maier" and "Mayer": both are cut to "Ma", and the new range runs from
// the place of "Ma" to that of "Mazzzzz". FindSimilarName then searches it.
void CQTTRList::PrepareFindSimilarName(const QString& lastName, const QString& firstName)
{
    QString lower = GetParam(GetModEntry(m_nRangeStart), 0);
    QString upper = GetParam(GetModEntry(m_nRangeEnd), 0);
    if (!lower.isEmpty() && !upper.isEmpty()) {
        // Cut both to their longest common beginning (at least one character).
        qsizetype len = qMin(lower.size(), upper.size());
        while (len > 1 && zor::CollateNoCase(QStringView(lower).first(len), QStringView(upper).first(len)) != 0)
            --len;
        lower.truncate(len);
        upper.truncate(len);
    }
    // Both look-ups are made only for the range they leave behind. The second overwrites the
    // first, hence the saved start.
    GetTTRValue(lower, QString(), QString());
    const int start = m_nRangeStart;
    GetTTRValue(upper + QStringLiteral("zzzzz"), QString(), QString());
    const int end = m_nRangeEnd;
    m_nRangeStart = start;
    m_nRangeEnd = end;
    // The look-ups have also replaced the search texts, so the names to compare with are set last.
    m_strSearchLast = zor::TrimRight(lastName);
    m_strSearchFirst = zor::TrimRight(firstName);
}

QString CQTTRList::FindSimilarName(int& index) const
{
    // A negative index starts at the beginning of the range, any other continues behind the last
    // hit. The record is returned in its own column order, unlike GetModEntry, and a null string
    // means no further match.
    if (index < 0)
        index = m_nRangeStart - 1;
    const CClubNameRules& rules = NameRules();
    for (++index; index <= m_nRangeEnd && index < GetCount(); ++index) {
        const QString& e = m_entries[index];
        if (rules.AreStringsSimilar(m_strSearchLast, GetParam(e, m_nName)) &&
            rules.AreStringsSimilar(m_strSearchFirst, GetParam(e, m_nFirstName)))
            return e;
    }
    return {};
}
