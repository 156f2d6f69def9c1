// ZorDownload FOLDER [FLAGS]: compares the published version with the
// installed one; the exit code tells the program what to do.

#include "../core/VersionCheck.h"
#include "../ui/ToolMain.h"

int main(int argc, char** argv)
{
    return RunInstallTool(argc, argv, [](const QStringList& args) {
        if (args.isEmpty() || args.first().isEmpty())
            return int(CVersionCheck::NoFolder);
        CVersionCheck check(args.at(0), args.size() > 1 ? args.at(1).toInt() : 0);
        return check.Run();
    });
}
