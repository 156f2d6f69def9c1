/*
 * Reads and writes settings in a registry store along two routes. The Reg... calls work on the key
 * in m_key, which OpenAppKey, CreateAppKey or OpenWinKey sets. Without an open key, value reads
 * and writes go through keyForValues, which opens the machine-wide product key, while listing and
 * deleting fail. The profile calls ignore m_key and build a per-user path with AppKeyPath each
 * time. Readers check the stored type and treat a mismatch like a missing value.
 */
#include "foundation/util/Registry.h"

#include "runtime/SystemErrors.h"
#include "strings/Collation.h"

#include <algorithm>

using zor::RegStore;
using zor::RegValue;

CRegistry::CRegistry(const QString& applicationKey) : m_appKey(applicationKey)
{}

CRegistry::~CRegistry()
{
    CloseKey();
}

void CRegistry::CloseKey()
{
    m_key.reset();
}

QString CRegistry::AppKeyPath(const QString& subkey) const
{
    QString p = QStringLiteral("Software\\Mirexa\\") + m_appKey;
    if (!subkey.isEmpty())
        p += QLatin1Char('\\') + subkey;
    return zor::NormalizeKeyPath(p);
}

// The old key is closed before the new one is looked up, so after a failure no key is open.
// Nothing is created here; a missing key gives ERROR_FILE_NOT_FOUND.
long CRegistry::OpenAppKey(bool write, const QString& subkey, RegHive root)
{
    CloseKey();
    const QString path = AppKeyPath(subkey);
    if (!RegStore::Hive(root).KeyExists(path))
        return ERROR_FILE_NOT_FOUND;
    m_key = RegKey{root, path, write};
    return ERROR_SUCCESS;
}

long CRegistry::CreateAppKey(const QString& subkey, RegHive root)
{
    CloseKey();
    const QString path = AppKeyPath(subkey);
    const long rc = RegStore::Hive(root).CreateKey(path);
    // Only a successful creation sets m_key, and such a key is always marked writable.
    if (rc == ERROR_SUCCESS)
        m_key = RegKey{root, path, true};
    return rc;
}

// Takes a full path below the hive instead of one below the application key. With create the key
// is made when needed and marked writable; otherwise it must exist and is marked read-only.
bool CRegistry::OpenWinKey(RegHive root, const QString& path, bool create, bool)
{
    CloseKey();
    const QString p = zor::NormalizeKeyPath(path);
    if (create) {
        if (RegStore::Hive(root).CreateKey(p) != ERROR_SUCCESS)
            return false;
    } else if (!RegStore::Hive(root).KeyExists(p)) {
        return false;
    }
    m_key = RegKey{root, p, create};
    return true;
}

bool CRegistry::OpenWinKey(unsigned long platform, bool create, bool view64)
{
    const QString path = platform == 2 ? QStringLiteral("Software\\Microsoft\\Windows NT\\CurrentVersion")
                                       : QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion");
    return OpenWinKey(HKEY_LOCAL_MACHINE, path, create, view64);
}

// Copies the key that value calls work on into key. An open key wins, whatever it is; otherwise
// the product key is opened and stays in m_key, so later calls keep using it until CloseKey or
// another open.
bool CRegistry::keyForValues(bool write, RegKey& key)
{
    if (m_key) {
        key = *m_key;
        return true;
    }
    const long rc = OpenAppKey(write, QString(), HKEY_LOCAL_MACHINE);
    if (rc != ERROR_SUCCESS) {
        // A read must not create the key as a side effect; only a write goes on to CreateAppKey.
        if (!write)
            return false;
        if (CreateAppKey(QString(), HKEY_LOCAL_MACHINE) != ERROR_SUCCESS)
            return false;
    }
    key = *m_key;
    return true;
}

// Leaves *value untouched on failure, which includes a null pointer, a missing value and an
// unsuitable type.
bool CRegistry::RegGetLongValue(const QString& name, long* value)
{
    RegKey key;
    if (!value || !keyForValues(false, key))
        return false;
    RegValue v;
    if (RegStore::Hive(key.hive).QueryValue(key.path, name, v) != ERROR_SUCCESS)
        return false;
    if (v.type == REG_DWORD) {
        *value = long(qint32(v.dword));
        return true;
    }
    // Up to four bytes are read as a number with the lowest byte first: 10 27 (hex) gives 0x2710,
    // that is 10000. Empty data gives 0.
    if (v.type == REG_BINARY && v.binary.size() <= 4) {
        quint32 n = 0;
        for (int i = 0; i < v.binary.size(); ++i)
            n |= quint32(uchar(v.binary[i])) << (8 * i);
        *value = long(qint32(n));
        return true;
    }
    return false;
}

long CRegistry::RegGetLongValue(const QString& name, long defaultValue)
{
    long v = 0;
    return RegGetLongValue(name, &v) ? v : defaultValue;
}

bool CRegistry::RegSetLongValue(const QString& name, long value)
{
    RegKey key;
    if (!keyForValues(true, key))
        return false;
    return RegStore::Hive(key.hive).SetValue(key.path, RegValue::Dword(name, quint32(value))) == ERROR_SUCCESS;
}

bool CRegistry::RegGetString(const QString& name, QString& value)
{
    RegKey key;
    if (!keyForValues(false, key))
        return false;
    RegValue v;
    if (RegStore::Hive(key.hive).QueryValue(key.path, name, v) != ERROR_SUCCESS)
        return false;
    if (v.type != REG_SZ && v.type != REG_EXPAND_SZ)
        return false;
    // Only the expandable type has its environment variables replaced; a plain string comes back
    // as stored, percent signs included.
    value = v.type == REG_EXPAND_SZ ? zor::ExpandEnvironmentStrings(v.text) : v.text;
    return true;
}

QString CRegistry::RegGetString(const QString& name, const QString& defaultValue)
{
    QString v;
    return RegGetString(name, v) ? v : defaultValue;
}

bool CRegistry::RegSetString(const QString& name, const QString& value)
{
    RegKey key;
    if (!keyForValues(true, key))
        return false;
    return RegStore::Hive(key.hive).SetValue(key.path, RegValue::String(name, value)) == ERROR_SUCCESS;
}

bool CRegistry::RegGetStringArray(const QString& name, QStringList& values)
{
    RegKey key;
    if (!keyForValues(false, key))
        return false;
    RegValue v;
    if (RegStore::Hive(key.hive).QueryValue(key.path, name, v) != ERROR_SUCCESS || v.type != REG_MULTI_SZ)
        return false;
    values = v.strings;
    return true;
}

// The result is unsigned, so a stored -1 comes back as 4294967295 until the caller converts it to
// int.
unsigned int CRegistry::GetProfileInt(const QString& section, const QString& entry, int defaultValue)
{
    RegValue v;
    if (RegStore::Hive(HKEY_CURRENT_USER).QueryValue(AppKeyPath(section), entry, v) != ERROR_SUCCESS ||
        v.type != REG_DWORD)
        return unsigned(defaultValue);
    return v.dword;
}

bool CRegistry::WriteProfileInt(const QString& section, const QString& entry, int value)
{
    RegStore& store = RegStore::Hive(HKEY_CURRENT_USER);
    const QString path = AppKeyPath(section);
    return store.WriteValues(path, {RegValue::Dword(entry, quint32(value))}) == ERROR_SUCCESS;
}

// Collects all entries first and hands them over in a single WriteValues call, so there is one
// result for the whole group.
bool CRegistry::WriteProfileInts(const QString& section, const QList<std::pair<QString, int>>& entries)
{
    RegStore& store = RegStore::Hive(HKEY_CURRENT_USER);
    const QString path = AppKeyPath(section);
    QList<RegValue> values;
    values.reserve(entries.size());
    for (const auto& [entry, value] : entries)
        values.append(RegValue::Dword(entry, quint32(value)));
    return store.WriteValues(path, values) == ERROR_SUCCESS;
}

QString CRegistry::GetProfileString(const QString& section, const QString& entry, const QString& defaultValue)
{
    RegValue v;
    // Unlike RegGetString, this accepts plain strings only; an expandable one yields the default.
    if (RegStore::Hive(HKEY_CURRENT_USER).QueryValue(AppKeyPath(section), entry, v) != ERROR_SUCCESS ||
        v.type != REG_SZ)
        return defaultValue;
    return v.text;
}

bool CRegistry::WriteProfileString(const QString& section, const QString& entry, const QString& value)
{
    RegStore& store = RegStore::Hive(HKEY_CURRENT_USER);
    const QString path = AppKeyPath(section);
    return store.WriteValues(path, {RegValue::String(entry, value)}) == ERROR_SUCCESS;
}

namespace {
void sortNoCase(QStringList& names)
{
    // Names that compare equal without regard to case keep their relative order.
    std::stable_sort(names.begin(), names.end(),
                     [](const QString& a, const QString& b) { return zor::CollateNoCase(a, b) < 0; });
}
}  // namespace

// Adds to names rather than replacing it, then sorts the whole list, including what the caller had
// in it. On failure names is unchanged.
bool CRegistry::RegGetSubKeys(QStringList& names)
{
    if (!m_key)
        return false;
    QStringList found;
    if (RegStore::Hive(m_key->hive).EnumSubKeys(m_key->path, found) != ERROR_SUCCESS)
        return false;
    names += found;
    sortNoCase(names);
    return true;
}

// Appends and sorts like RegGetSubKeys, so an existing content of names is mixed in.
bool CRegistry::RegGetValueNames(QStringList& names)
{
    if (!m_key)
        return false;
    QList<RegValue> values;
    if (RegStore::Hive(m_key->hive).EnumValues(m_key->path, values) != ERROR_SUCCESS)
        return false;
    for (const RegValue& v : values)
        names << v.name;
    sortNoCase(names);
    return true;
}

long CRegistry::DeleteTree(const QString& path)
{
    if (!m_key)
        return ERROR_INVALID_HANDLE;
    const QString full = zor::NormalizeKeyPath(m_key->path + QLatin1Char('\\') + path);
    // A path that normalizes to the open key itself is refused; otherwise the call would delete
    // the key m_key still refers to.
    if (full == m_key->path)
        return ERROR_INVALID_PARAMETER;
    return RegStore::Hive(m_key->hive).DeleteKey(full, true);
}

// Does the same as DeleteTree except for the last argument to the store, false here and true
// there.
long CRegistry::DeleteKey(const QString& subkey)
{
    if (!m_key)
        return ERROR_INVALID_HANDLE;
    const QString full = zor::NormalizeKeyPath(m_key->path + QLatin1Char('\\') + subkey);
    if (full == m_key->path)
        return ERROR_INVALID_PARAMETER;
    return RegStore::Hive(m_key->hive).DeleteKey(full, false);
}

bool CRegistry::RegDeleteKey(const QString& subkey)
{
    return DeleteKey(subkey) == ERROR_SUCCESS;
}

bool CRegistry::RegDeleteValue(const QString& name)
{
    if (!m_key)
        return false;
    return RegStore::Hive(m_key->hive).DeleteValue(m_key->path, name) == ERROR_SUCCESS;
}
