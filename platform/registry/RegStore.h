#pragma once
// The settings store that stands in for the registry: one text file per hive
// (per-user and machine-wide), keys with subkeys, typed values kept in the order
// they were first written. Several program instances may write one file at
// once: every write takes an exclusive lock, re-reads the file, changes it and
// replaces it atomically, so no instance loses another's value.
//
// File format (human-readable, UTF-8):
//   [Software\Mirexa\Zor2020\Settings]
//   "ComputerNumber"=dword:00000002
//   "ZorLocalPath"="/home/anna/Zor2020"
//   "HelpPath"=expand:"%HOME%/zor"
//   "Ports"=multi:"1201","1202"
//   "Placement"=hex:2c,00,00,00
//   @="value of the unnamed entry"
// Inside quotes: \\ \" \n \r \t.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

constexpr unsigned long REG_NONE = 0;
constexpr unsigned long REG_SZ = 1;
constexpr unsigned long REG_EXPAND_SZ = 2;
constexpr unsigned long REG_BINARY = 3;
constexpr unsigned long REG_DWORD = 4;
constexpr unsigned long REG_MULTI_SZ = 7;

namespace zor {

enum class RegHive { CurrentUser, LocalMachine };

struct RegValue
{
    QString name;  // empty: the unnamed entry
    unsigned long type = REG_NONE;
    quint32 dword = 0;    // REG_DWORD
    QString text;         // REG_SZ, REG_EXPAND_SZ
    QStringList strings;  // REG_MULTI_SZ
    QByteArray binary;    // REG_BINARY

    static RegValue Dword(const QString& name, quint32 v);
    static RegValue String(const QString& name, const QString& v, unsigned long type = REG_SZ);
    static RegValue Multi(const QString& name, const QStringList& v);
    static RegValue Binary(const QString& name, const QByteArray& v);
};

class RegStore
{
public:
    // The store of a hive. Its file: per-user "$XDG_CONFIG_HOME/Mirexa/Zor2020/user.reg";
    // machine-wide the file named by ZOR_MACHINE_CONFIG, else the installation's
    // (MachineSettingsFileOfPrefix of the folder above the program's bin folder).
    static RegStore& Hive(RegHive hive);
    static QString DefaultFilePath(RegHive hive);
    // A store of its own over one file (another user's settings, a package's
    // settings file); not shared with the hives above.
    static std::unique_ptr<RegStore> OfFile(const QString& path);

    ~RegStore();
    QString FilePath() const;
    void SetFilePath(const QString& path);  // tests and tools point a hive elsewhere

    // Key paths use "\" between components and compare without regard to case.
    bool KeyExists(const QString& path);
    long CreateKey(const QString& path);                    // creates missing parents too
    long DeleteKey(const QString& path, bool withSubkeys);  // 2 missing, 5 when it has subkeys
    long QueryValue(const QString& path, const QString& name, RegValue& value);
    long SetValue(const QString& path, const RegValue& value);  // the key must exist
    // Several values of one key written at once: one lock, one rewrite, so no reader sees half of them.
    long SetValues(const QString& path, const QList<RegValue>& values);
    // The key made where missing (parents too) and its values written under the same lock: one rewrite.
    long WriteValues(const QString& path, const QList<RegValue>& values);
    long DeleteValue(const QString& path, const QString& name);
    long EnumSubKeys(const QString& path, QStringList& names);  // stored order
    long EnumValues(const QString& path, QList<RegValue>& values);

    struct Data;

private:
    explicit RegStore(RegHive hive);
    // Runs f on the freshly read content under the file lock and writes the
    // result when f returns ERROR_SUCCESS.
    template <class F> long modify(F&& f);
    void refresh();
    // Tells the settings a read consults (SettingsReads) what this hive's store handed out.
    void noteRead(const QString& path, const QString* name, long result, const QList<RegValue>& values);
    // The key holds every one of these values already, as they would be written.
    bool holds(const QString& path, const QList<RegValue>& values);
    long setValues(const QString& path, const QList<RegValue>& values, bool makeKey);

    struct Impl;
    std::unique_ptr<Impl> d;
};

// Normalised key path: "\" separators, no empty components.
QString NormalizeKeyPath(const QString& path);

// Expands %NAME% from the process environment; unknown names stay as written.
QString ExpandEnvironmentStrings(const QString& text);

}  // namespace zor
