/*
 * Reads the start-up values through CRegistry and supplies a fallback where nothing is stored. All
 * methods are static and keep nothing between calls; the registry is the only shared state.
 * "ZorPath" decides the installation folder and, unless "ZorExePath" is recorded, also where below
 * it the program is looked for. The local folder is worked out first, since DefaultFolder takes it
 * as its fallback.
 */
#include "kit/StartupSettings.h"

#include "foundation/document/VersionInfo.h"
#include "foundation/util/ErrorDisplay.h"
#include "foundation/util/Registry.h"
#include "runtime/SystemErrors.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
const QString kStartupSection = QStringLiteral("Settings");
const QString kChannelSection = QStringLiteral("Communication");

// The C run time's decimal conversion: leading blanks and digits, else 0.
int DecimalPrefix(const QString& text)
{
    const QString trimmed = text.trimmed();
    // Measures an optional sign and the digits after it, and converts just that part: " 12ab"
    // gives 12, "-5x" gives -5.
    qsizetype end = 0;
    if (end < trimmed.size() && (trimmed[end] == QLatin1Char('-') || trimmed[end] == QLatin1Char('+')))
        ++end;
    while (end < trimmed.size() && trimmed[end].isDigit())
        ++end;
    bool ok = false;
    const int value = trimmed.left(end).toInt(&ok);
    // The conversion fails for an empty prefix, a lone sign or a number too large for int; all of
    // these give 0.
    return ok ? value : 0;
}
}  // namespace

QString CStartupSettings::GetVersionText()
{
    return VersionInfo::ProgramText();
}

void CStartupSettings::WriteVersion()
{
    CRegistry().WriteProfileString(kStartupSection, QStringLiteral("Version"), GetVersionText());
}

bool CStartupSettings::ResolveInstallFolder(const QString& programFolder, QString& folder)
{
    const QString named = CRegistry().RegGetString(QStringLiteral("ZorPath"), QString());
    if (named.isEmpty()) {
        folder = programFolder;
        return true;
    }
    // An incomplete installation: the start-up ends without a message.
    if (!QFileInfo(named).isDir())
        return false;
    folder = named;
    return true;
}

QString CStartupSettings::ProgramPath(const QString& installFolder)
{
    CRegistry reg;
    const QString named = reg.RegGetString(QStringLiteral("ZorExePath"), QString());
    // A recorded path is returned as it stands, without a check that the program exists there.
    if (!named.isEmpty())
        return named;
    // "ZorPath" is an installation's prefix, which holds bin/Zor (an upgrade keeps an admin-edited
    // machine.reg of a release that recorded no "ZorExePath"); without it the folder is the program's own.
    if (!reg.RegGetString(QStringLiteral("ZorPath"), QString()).isEmpty())
        return QDir(installFolder).filePath(QStringLiteral("bin/Zor"));
    return QDir(installFolder).filePath(QStringLiteral("Zor"));
}

QString CStartupSettings::ResolveLocalFolder(const QString& documentsFolder)
{
    CRegistry reg;
    QString local = reg.GetProfileString(kStartupSection, QStringLiteral("ZorLocalPath"));
    if (local.isEmpty()) {
        local =
            documentsFolder.isEmpty() ? QDir::currentPath() : QDir(documentsFolder).filePath(QStringLiteral("Zor2020"));
        // Stored before the folder is created, so later starts use the same path even if the
        // documents folder or the current folder has changed by then.
        reg.WriteProfileString(kStartupSection, QStringLiteral("ZorLocalPath"), local);
    }
    // The whole path: an account without a documents folder must not see a
    // message at every start.
    if (!QFileInfo(local).isDir() && !QDir().mkpath(local)) {
        // The parent picks the message: if it exists, the folder itself was refused; if not, the
        // path could not be built.
        const bool parentThere = QFileInfo(QFileInfo(local).absolutePath()).isDir();
        DisplayLastError(parentThere ? ERROR_ACCESS_DENIED : ERROR_PATH_NOT_FOUND, QDir::toNativeSeparators(local));
    }
    // Returned even when creating it failed, so a caller cannot take the folder's existence for
    // granted.
    return local;
}

QString CStartupSettings::ResolveLocalFolder()
{
    return ResolveLocalFolder(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}

QString CStartupSettings::DefaultFolder(const QString& localFolder)
{
    const QString stored = CRegistry().GetProfileString(kStartupSection, QStringLiteral("ZorDefPath"));
    return stored.isEmpty() ? localFolder : stored;
}

void CStartupSettings::SaveDefaultFolder(const QString& folder)
{
    CRegistry().WriteProfileString(kStartupSection, QStringLiteral("ZorDefPath"), folder);
}

bool CStartupSettings::AutoStartChannel()
{
    return CRegistry().GetProfileInt(kChannelSection, QStringLiteral("AutoStart"), 0) == 1;
}

QList<int> CStartupSettings::ChannelPorts()
{
    return ParsePorts(CRegistry().GetProfileString(kChannelSection, QStringLiteral("Ports"), QStringLiteral("1201")));
}

QList<int> CStartupSettings::ParsePorts(const QString& text)
{
    QList<int> ports;
    // Order and duplicates are kept: "1201;;x;1300" gives 1201, 0, 1300. A piece of blanks is not
    // empty to the split and gives 0.
    for (const QString& piece : text.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        ports << DecimalPrefix(piece);
    return ports;
}
