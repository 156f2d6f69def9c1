#pragma once
// Access to the settings below "Software\Mirexa\<application key>": the
// machine-wide values (the operations named Reg...) and the per-user profile
// sections. Every profile call addresses its own section; the Reg... calls use
// the key this object has open, or the machine-wide product key.

#include "registry/RegStore.h"

#include <QString>
#include <QList>
#include <QStringList>

#include <optional>
#include <utility>

using zor::RegHive;
constexpr RegHive HKEY_CURRENT_USER = RegHive::CurrentUser;
constexpr RegHive HKEY_LOCAL_MACHINE = RegHive::LocalMachine;

// An open key: its hive and full path.
struct RegKey
{
    RegHive hive;
    QString path;
    bool writable = false;
};

class CRegistry
{
public:
    explicit CRegistry(const QString& applicationKey = QStringLiteral("Zor2020"));
    ~CRegistry();
    CRegistry(const CRegistry&) = delete;
    CRegistry& operator=(const CRegistry&) = delete;

    void CloseKey();
    const RegKey* GetRegKey() const { return m_key ? &*m_key : nullptr; }

    long OpenAppKey(bool write, const QString& subkey, RegHive root);
    long CreateAppKey(const QString& subkey, RegHive root);
    bool OpenWinKey(RegHive root, const QString& path, bool create, bool view64 = false);
    bool OpenWinKey(unsigned long platform, bool create, bool view64 = false);

    bool RegGetLongValue(const QString& name, long* value);
    long RegGetLongValue(const QString& name, long defaultValue);
    bool RegSetLongValue(const QString& name, long value);
    bool RegGetString(const QString& name, QString& value);
    QString RegGetString(const QString& name, const QString& defaultValue);
    QString RegGetString(const QString& name, const char* defaultValue)
    {
        return RegGetString(name, QString::fromUtf8(defaultValue));
    }
    bool RegSetString(const QString& name, const QString& value);
    bool RegGetStringArray(const QString& name, QStringList& values);

    unsigned int GetProfileInt(const QString& section, const QString& entry, int defaultValue);
    bool WriteProfileInt(const QString& section, const QString& entry, int value);
    // Several entries of one section in one write of the file.
    bool WriteProfileInts(const QString& section, const QList<std::pair<QString, int>>& entries);
    QString GetProfileString(const QString& section, const QString& entry, const QString& defaultValue = QString());
    bool WriteProfileString(const QString& section, const QString& entry, const QString& value);

    bool RegGetSubKeys(QStringList& names);
    bool RegGetValueNames(QStringList& names);
    long DeleteTree(const QString& path);
    long DeleteKey(const QString& subkey);
    bool RegDeleteKey(const QString& subkey);
    bool RegDeleteValue(const QString& name);

    // "Software\Mirexa\<application key>" and a section below it.
    QString AppKeyPath(const QString& subkey = QString()) const;

private:
    // The open key, or the machine-wide product key opened for the call.
    bool keyForValues(bool write, RegKey& key);

    std::optional<RegKey> m_key;
    QString m_appKey;
};
