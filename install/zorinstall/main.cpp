// ZorInstall: what the package cannot do by itself after its files are in the
// prefix (install), or before they go (uninstall).
//   ZorInstall install   [--prefix DIR] [--all-users] [--quiet]
//   ZorInstall uninstall [--prefix DIR] [--all-users] [--keep-custom-settings] [--quiet]
//   ZorInstall package   --prefix DIR [--root DIR]
//     (building a system package: its menu entry, file type and settings below root + prefix)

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
        QString root;
        for (qsizetype i = 0; i < args.size(); ++i) {
            const QString& a = args.at(i);
            if (a == QLatin1String("--prefix") && i + 1 < args.size())
                options.prefix = QDir::cleanPath(QDir::current().absoluteFilePath(args.at(++i)));
            else if (a == QLatin1String("--root") && i + 1 < args.size())
                root = QDir::cleanPath(QDir::current().absoluteFilePath(args.at(++i)));
            else if (a == QLatin1String("--all-users"))
                options.allUsers = true;
            else if (a == QLatin1String("--keep-custom-settings"))
                options.keepCustomSettings = true;
            else if (a == QLatin1String("--quiet"))
                options.quiet = true;
            else if (action.isEmpty() && !a.startsWith(QLatin1Char('-')))
                action = a;
        }
        if (action != QLatin1String("install") && action != QLatin1String("uninstall") &&
            action != QLatin1String("package")) {
            QTextStream(stderr) << "usage: ZorInstall install|uninstall [--prefix DIR] [--all-users] "
                                   "[--keep-custom-settings] [--quiet]\n"
                                   "       ZorInstall package --prefix DIR [--root DIR]\n";
            return 2;
        }
        zor::RegStore& machine = zor::RegStore::Hive(zor::RegHive::LocalMachine);
        if (action == QLatin1String("package") || qEnvironmentVariableIsEmpty("ZOR_MACHINE_CONFIG"))
            machine.SetFilePath(root + CInstallActions::MachineSettingsFile(options.prefix));
        CInstallLog log;
        CInstallActions actions(log, machine);
        if (action == QLatin1String("package"))
            return actions.WritePackageFiles(options, root) ? 0 : CInstallActions::kFailure;
        return action == QLatin1String("install") ? actions.Install(options) : actions.Uninstall(options);
    });
}
