#pragma once
// The command line of "ZorInstall" and its run:
//   ZorInstall install   [--prefix DIR] [--all-users] [--quiet]
//   ZorInstall uninstall [--prefix DIR] [--all-users] [--keep-custom-settings] [--quiet]
//   ZorInstall package   --prefix DIR [--root DIR]
// An option the action does not take, a second action, a value left out or
// "package" without its prefix is a wrong command line (exit status 2, the
// usage on stderr) and nothing is done.

#include "InstallActions.h"

#include <QString>
#include <QStringList>

#include <functional>

class QTextStream;
namespace zor {
class RegStore;
}

struct InstallCommand
{
    QString action;  // "install", "uninstall" or "package"
    InstallOptions options;
    QString root;  // package: the folder the package is staged in
};

namespace zorinstall {

constexpr int kWrongCommandLine = 2;

// False for a wrong command line; defaultPrefix is taken when no --prefix is given.
bool ParseInstallCommand(const QStringList& args, const QString& defaultPrefix, InstallCommand& command);

// The whole tool: the exit status of its manual page (0, CInstallActions::kFailure,
// kWrongCommandLine). machine gives the machine-wide settings the command works on.
int RunInstallCommand(const QStringList& args, const QString& defaultPrefix,
                      const std::function<zor::RegStore&(const InstallCommand&)>& machine, QTextStream& err);

}  // namespace zorinstall
