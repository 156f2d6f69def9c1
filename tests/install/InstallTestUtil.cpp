/*
 * Builds a throwaway installation in a temporary folder, with a home, a program prefix and a
 * machine registry file, and points the environment at it. The constructor saves the old variables
 * before changing them and the destructor restores them, so code that reads them must run while
 * the fixture lives.
 */
#include "InstallTestUtil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace installtest {

namespace {
const char* const kVars[4] = {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "TEMP"};
}

InstallFixture::InstallFixture()
{
    for (int i = 0; i < 4; ++i)
        m_saved[i] = qgetenv(kVars[i]);
    qputenv("HOME", QFile::encodeName(Home()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(Home() + QStringLiteral("/.config")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(Home() + QStringLiteral("/.local/share")));
    qputenv("TEMP", QFile::encodeName(Root()));
    QDir().mkpath(Home() + QStringLiteral("/Desktop"));
    WriteFile(Prefix() + QStringLiteral("/bin/Zor"));
    WriteFile(
        Prefix() + QStringLiteral("/share/zor/Install.reg"),
        "[Software\\Mirexa\\Zor2020]\n\"ComputerNumber\"=dword:00000001\n\"HomePage\"=\"https://example.org/\"\n");
    m_machine = zor::RegStore::OfFile(Prefix() + QStringLiteral("/share/zor/machine.reg"));
}

InstallFixture::~InstallFixture()
{
    for (int i = 0; i < 4; ++i) {
        // An unset and an empty variable are both saved as an empty array, so either one ends up
        // unset.
        if (m_saved[i].isEmpty())
            qunsetenv(kVars[i]);
        else
            qputenv(kVars[i], m_saved[i]);
    }
}

QString InstallFixture::UserSettingsFile() const
{
    return Home() + QStringLiteral("/.config/Mirexa/Zor2020/user.reg");
}

std::unique_ptr<zor::RegStore> InstallFixture::UserStore() const
{
    return zor::RegStore::OfFile(UserSettingsFile());
}

void InstallFixture::WriteFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(content);
}

bool InstallFixture::Exists(const QString& path)
{
    // exists() follows links and is false for a dangling one, so isSymLink() is asked as well.
    return QFileInfo(path).exists() || QFileInfo(path).isSymLink();
}

QString InstallFixture::Read(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened reads as a null string, which isEmpty() does not tell from an
    // empty file.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

}  // namespace installtest
