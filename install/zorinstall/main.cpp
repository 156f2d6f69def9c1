// ZorInstall: what the package cannot do by itself after its files are in the
// prefix (install), or before they go (uninstall).
//   ZorInstall install   [--prefix DIR] [--all-users] [--quiet]
//   ZorInstall uninstall [--prefix DIR] [--all-users] [--keep-custom-settings] [--quiet]

#include "../core/InstallActions.h"
#include "../core/InstallLog.h"
#include "../ui/ToolMain.h"
#include "registry/RegStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

int main(int argc, char** argv)
{
    return RunInstallTool(argc, argv, [](const QStringList& args) {
        InstallOptions options;
        options.prefix = QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/.."));
        QString action;
        for (qsizetype i = 0; i < args.size(); ++i) {
            const QString& a = args.at(i);
            if (a == QLatin1String("--prefix") && i + 1 < args.size())
                options.prefix = QDir::cleanPath(QDir::current().absoluteFilePath(args.at(++i)));
            else if (a == QLatin1String("--all-users"))
                options.allUsers = true;
            else if (a == QLatin1String("--keep-custom-settings"))
                options.keepCustomSettings = true;
            else if (a == QLatin1String("--quiet"))
                options.quiet = true;
            else if (action.isEmpty() && !a.startsWith(QLatin1Char('-')))
                action = a;
        }
        if (action != QLatin1String("install") && action != QLatin1String("uninstall")) {
            QTextStream(stderr) << "usage: ZorInstall install|uninstall [--prefix DIR] [--all-users] "
                                   "[--keep-custom-settings] [--quiet]\n";
            return 2;
        }
        zor::RegStore& machine = zor::RegStore::Hive(zor::RegHive::LocalMachine);
        if (qEnvironmentVariableIsEmpty("ZOR_MACHINE_CONFIG"))
            machine.SetFilePath(CInstallActions::MachineSettingsFile(options.prefix));
        CInstallLog log;
        CInstallActions actions(log, machine);
        return action == QLatin1String("install") ? actions.Install(options) : actions.Uninstall(options);
    });
}
