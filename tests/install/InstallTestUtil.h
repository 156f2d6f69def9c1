#pragma once
// A temporary installation prefix and user home for the installation tools' tests.

#include "registry/RegStore.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace installtest {

// Points HOME, XDG_CONFIG_HOME, XDG_DATA_HOME and TEMP into a folder of its
// own while it lives; makes a prefix with bin/Zor and the package's settings.
class InstallFixture
{
public:
    InstallFixture();
    ~InstallFixture();

    QString Root() const { return m_dir.path(); }
    QString Home() const { return m_dir.path() + QStringLiteral("/home"); }
    QString Prefix() const { return m_dir.path() + QStringLiteral("/prefix"); }
    QString UserSettingsFile() const;
    zor::RegStore& Machine() { return *m_machine; }
    std::unique_ptr<zor::RegStore> UserStore() const;

    static void WriteFile(const QString& path, const QByteArray& content = "x");
    static bool Exists(const QString& path);
    static QString Read(const QString& path);

private:
    QTemporaryDir m_dir;
    std::unique_ptr<zor::RegStore> m_machine;
    QByteArray m_saved[4];
};

}  // namespace installtest
