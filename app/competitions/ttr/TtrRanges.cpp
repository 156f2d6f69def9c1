/*
 * Checks typed rating ranges and edits the class table of one rule set in memory. The check
 * functions normalise their text in place and return a Verdict, which Accept turns into a message.
 * Load fills the table from the registry, SetRow and RemoveRow change only memory, and Save or
 * DeleteAll carries the result back. SetRow does not check its values, so the caller has to run
 * the checks first.
 */
#include "competitions/ttr/TtrRanges.h"

#include "foundation/names/ClassGroups.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "registry/RegStore.h"
#include "runtime/SystemErrors.h"
#include "stringids/choosers.h"
#include "stringids/common.h"
#include "strings/StringUtil.h"

#include <algorithm>

namespace zor::ttr {

namespace {

const QString kMax = QStringLiteral("max");

// The value of a text of digits; false when it has none or is too large to be a rating.
bool numberOf(const QString& text, long& value)
{
    if (!zor::AllDigits(text))
        return false;
    bool ok = false;
    value = text.toLong(&ok);
    // Text too long for a long clears ok. 999999 is still accepted, 1000000 is not.
    return ok && value <= 999999;
}

zor::RegStore& machine()
{
    return zor::RegStore::Hive(zor::RegHive::LocalMachine);
}

}  // namespace

Verdict CheckMinimum(QString& minimum, const QString& maximum)
{
    // The caller's text is normalised even if the comparison below refuses it: " 0800" becomes
    // "800".
    minimum = minimum.trimmed();
    if (minimum.isEmpty())
        minimum = QStringLiteral("0");
    long low = 0;
    if (!numberOf(minimum, low))
        return {IDS_TTR_BAD_MIN, minimum, {}};
    minimum = QString::number(low);
    long high = 0;
    // A maximum that is empty or "max" is no number and sets no limit. Equal values are refused,
    // so 1200 to 1200 is not a range.
    if (numberOf(maximum.trimmed(), high) && low >= high)
        return {IDS_TTR_MIN_NOT_BELOW, minimum, maximum.trimmed()};
    return {};
}

Verdict CheckMaximum(QString& maximum, const QString& minimum)
{
    maximum = maximum.trimmed();
    // Tests whether the typed text is a beginning of "max" in either case. "M" and "ma" pass,
    // while "maxi" is longer than the word, falls through to the number check and is refused
    // there.
    if (maximum.isEmpty() || kMax.startsWith(maximum, Qt::CaseInsensitive)) {
        maximum = kMax;
        return {};
    }
    long high = 0;
    if (!numberOf(maximum, high))
        return {IDS_TTR_BAD_MAX, maximum, {}};
    maximum = QString::number(high);
    long low = 0;
    // A minimum that is not a number is ignored here; CheckMinimum reports it.
    if (numberOf(minimum.trimmed(), low) && low >= high)
        return {IDS_TTR_MAX_NOT_ABOVE, maximum, minimum.trimmed()};
    return {};
}

Verdict CheckRow(QString& row)
{
    // Work is done on a copy of the fields, so a refused row keeps its typed text. For example
    // "A", tab, "0900", tab, "m" ends as "A", tab, "900", tab, "max".
    QStringList fields = row.split(u'\t');
    for (QString& f : fields)
        f = f.trimmed();
    if (fields.isEmpty() || fields[0].isEmpty())
        return {};
    // Missing fields are filled up, so a row with only the class name gets the range "0" to "max".
    while (fields.size() < 3)
        fields << QString();
    // The maximum first, so the minimum is compared with its normalised text.
    Verdict v = CheckMaximum(fields[2], QString());
    if (!v.Ok())
        return v;
    // The maximum was checked against an empty minimum, so a pair in the wrong order is found here
    // and reported as a fault of the minimum.
    v = CheckMinimum(fields[1], fields[2]);
    if (!v.Ok())
        return v;
    row = fields.mid(0, 3).join(u'\t');
    return {};
}

bool Accept(const Verdict& verdict)
{
    if (verdict.Ok())
        return true;
    // A null text means the message has no such placeholder, so the number of non-null texts
    // selects the form of the call.
    const QString text = verdict.first.isNull()    ? zor::LoadString(verdict.id)
                         : verdict.second.isNull() ? zor::FormatString(verdict.id, verdict.first)
                                                   : zor::FormatString(verdict.id, verdict.first, verdict.second);
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
    return false;
}

void ShowRightsMessage()
{
    AfxMessageBox(zor::LoadString(IDS_TTR_NO_RIGHTS) + QStringLiteral("\n\n") + zor::LoadString(IDS_PRESS_F1),
                  MB_OK | MB_ICONEXCLAMATION, IDS_TTR_NO_RIGHTS);
}

QString CTtrRangeTable::ClassesKey(const QString& shortName)
{
    return CClassGroups::ClassTableKey(shortName);
}

void CTtrRangeTable::Load(const QString& shortName)
{
    m_short = shortName;
    m_rows.clear();
    m_deleted.clear();
    m_modified = false;
    const QString key = ClassesKey(shortName);
    QList<zor::RegValue> values;
    // The old rows are already gone at this point, so a failed read leaves an empty, unmodified
    // table under the new name.
    if (key.isEmpty() || machine().EnumValues(key, values) != ERROR_SUCCESS)
        return;
    for (const zor::RegValue& v : values) {
        Range r;
        r.name = r.stored = v.name;
        const QString data = v.type == REG_EXPAND_SZ ? zor::ExpandEnvironmentStrings(v.text) : v.text;
        // Splits at the first semicolon: "800;1200" gives 800 and 1200, while "800" alone gives a
        // minimum and an empty maximum.
        const qsizetype sep = data.indexOf(u';');
        r.minimum = sep < 0 ? data : data.left(sep);
        r.maximum = sep < 0 ? QString() : data.mid(sep + 1);
        m_rows << r;
    }
    std::stable_sort(m_rows.begin(), m_rows.end(),
                     [](const Range& a, const Range& b) { return a.name.compare(b.name, Qt::CaseInsensitive) < 0; });
}

Verdict CTtrRangeTable::CheckName(int row, const QString& name) const
{
    const QString trimmed = name.trimmed();
    // The empty last row may stay without a name; an existing row may not.
    if (trimmed.isEmpty())
        return row < m_rows.size() ? Verdict{IDS_TTR_CLASS_MISSING, {}, {}} : Verdict{};
    for (int i = 0; i < m_rows.size(); ++i)
        if (i != row && m_rows[i].name.compare(trimmed, Qt::CaseInsensitive) == 0)
            return {IDS_TTR_CLASS_TWICE, trimmed, {}};
    return {};
}

void CTtrRangeTable::SetRow(int row, const QString& name, const QString& minimum, const QString& maximum)
{
    // An index equal to the row count is valid here and appends a row.
    if (row < 0 || row > m_rows.size())
        return;
    if (row == m_rows.size())
        m_rows << Range();
    Range& r = m_rows[row];
    if (r.name == name && r.minimum == minimum && r.maximum == maximum)
        return;
    // The stored name is left alone on purpose: its difference from the new name is how Save
    // recognises a renaming.
    r.name = name;
    r.minimum = minimum;
    r.maximum = maximum;
    m_modified = true;
}

void CTtrRangeTable::RemoveRow(int row)
{
    if (row < 0 || row >= m_rows.size())
        return;
    const Range r = m_rows.takeAt(row);
    // A row that was never stored has nothing in the registry to delete.
    if (!r.stored.isEmpty())
        m_deleted << r.stored;
    m_modified = true;
}

bool CTtrRangeTable::Save()
{
    const QString key = ClassesKey(m_short);
    // The key is created first, so a rule set without any ranges can be saved too.
    if (key.isEmpty() || machine().CreateKey(key) != ERROR_SUCCESS) {
        ShowRightsMessage();
        return false;
    }
    // Protects names that are in use again. If rows A and B swap names, both old names count as
    // replaced, yet both are still carried by a row and must not be deleted.
    const auto named = [this](const QString& name) {
        return std::any_of(m_rows.begin(), m_rows.end(),
                           [&name](const Range& r) { return r.name.compare(name, Qt::CaseInsensitive) == 0; });
    };
    // All new values are written before any old name is deleted, so a refused write does not lose
    // the old entries.
    for (const Range& r : m_rows) {
        if (r.name.isEmpty())
            continue;
        if (machine().SetValue(key, zor::RegValue::String(r.name, r.minimum + u';' + r.maximum)) != ERROR_SUCCESS) {
            ShowRightsMessage();
            return false;
        }
    }
    // Names no row carries any more: renamed rows' old names and removed rows.
    QStringList gone = m_deleted;
    for (const Range& r : m_rows)
        if (!r.stored.isEmpty() && r.stored.compare(r.name, Qt::CaseInsensitive) != 0)
            gone << r.stored;
    for (const QString& name : gone) {
        if (named(name))
            continue;
        const long rc = machine().DeleteValue(key, name);
        // A value already gone counts as deleted. This lets a save be repeated after a partial
        // failure, as the list of deleted names is cleared only on success.
        if (rc != ERROR_SUCCESS && rc != ERROR_FILE_NOT_FOUND) {
            ShowRightsMessage();
            return false;
        }
    }
    // Reached only when every write and deletion went through; from here on the current names are
    // the stored ones.
    for (Range& r : m_rows)
        r.stored = r.name;
    m_deleted.clear();
    m_modified = false;
    return true;
}

bool CTtrRangeTable::DeleteAll()
{
    const QString key = ClassesKey(m_short);
    // An empty key is treated as access denied, so DeleteKey is never called without a path and
    // the user sees the rights message.
    const long rc = key.isEmpty() ? long(ERROR_ACCESS_DENIED) : machine().DeleteKey(key, true);
    if (rc != ERROR_SUCCESS && rc != ERROR_FILE_NOT_FOUND) {
        ShowRightsMessage();
        return false;
    }
    m_rows.clear();
    m_deleted.clear();
    m_modified = false;
    return true;
}

}  // namespace zor::ttr
