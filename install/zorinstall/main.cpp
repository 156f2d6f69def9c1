// ZorInstall: what the package cannot do by itself after its files are in the
// prefix (install), or before they go (uninstall); the command line is in
// install/core/InstallCommandLine.h.

#include "../core/InstallCommandLine.h"
#include "../ui/ToolMain.h"
#include "registry/RegStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

int main(int argc, char** argv)
{
    return RunInstallTool(argc, argv, [](const QStringList& args) {
        QTextStream err(stderr);
        const QString prefix = QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/.."));
        return zorinstall::RunInstallCommand(
            args, prefix,
            [](const InstallCommand& command) -> zor::RegStore& {
                zor::RegStore& machine = zor::RegStore::Hive(zor::RegHive::LocalMachine);
                if (command.action == QLatin1String("package") || qEnvironmentVariableIsEmpty("ZOR_MACHINE_CONFIG"))
                    machine.SetFilePath(command.root + CInstallActions::MachineSettingsFile(command.options.prefix));
                return machine;
            },
            err);
    });
}
