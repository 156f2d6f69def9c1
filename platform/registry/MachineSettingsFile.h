#pragma once
// Where an installation keeps its machine-wide settings. A program below /usr
// (the Debian package) has them in /etc, a configuration file the package
// manager keeps across upgrades; any other prefix (the build tree, a CMake
// installation) in share/zor below it.

#include <QDir>
#include <QString>

namespace zor {

inline QString MachineSettingsFileOfPrefix(const QString& prefix)
{
    const QString clean = QDir::cleanPath(prefix);
    if (clean == QLatin1String("/usr"))
        return QStringLiteral("/etc/zor/machine.reg");
    return clean + QStringLiteral("/share/zor/machine.reg");
}

}  // namespace zor
