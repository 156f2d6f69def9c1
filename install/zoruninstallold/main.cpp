// ZorUninstallOld: removes older editions of the program. Without an argument
// every older edition goes quietly, keeping the users' settings; with an
// edition name the user chooses.

#include "../core/InstallLog.h"
#include "../core/InstallTexts.h"
#include "../core/OldEditions.h"
#include "../core/VersionText.h"
#include "../ui/ToolMain.h"
#include "registry/RegStore.h"

int main(int argc, char** argv)
{
    return RunInstallTool(argc, argv, [](const QStringList& args) {
        CInstallLog log;
        log.Open(QStringLiteral("ZorUninstallOld"));
        COldEditions editions(zor::RegStore::Hive(zor::RegHive::LocalMachine), log);
        if (args.isEmpty())
            editions.RemoveQuietly(zorinstall::EditionYear(zorinstall::DefaultEdition()));
        else
            editions.RemoveInteractively(args.first());
        return 0;
    });
}
