/*
 * Gives a benchmark run a temporary folder, points the settings paths and TempRoot into it, and
 * only then makes the application and program objects. The run callback works while all of these
 * are alive. RunSizes separately turns command-line numbers into calls.
 */
#include "MadeTournamentBench.h"

#include "support/TestEnv.h"
#include "runtime/HeapRoom.h"
#include "runtime/Program.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>

namespace {

// Not owned: points at a local of RunOnMadeTournament, so TempRoot may be called only while that
// function runs.
QTemporaryDir* g_benchDir = nullptr;

}  // namespace

namespace zortest {
QString TempRoot()
{
    return g_benchDir->path();
}
}  // namespace zortest

namespace zorbench {

int RunOnMadeTournament(int& argc, char** argv, const std::function<int()>& run, bool widgets)
{
    // Memory freed stays with the heap, as the program keeps it.
    zor::KeepFreedHeap();
    QTemporaryDir dir;
    g_benchDir = &dir;
    qputenv("XDG_CONFIG_HOME", QDir(dir.path()).filePath(QStringLiteral("config")).toUtf8());
    qputenv("ZOR_MACHINE_CONFIG", QDir(dir.path()).filePath(QStringLiteral("machine.reg")).toUtf8());
    if (widgets) {
        // Must come before the QApplication, whose constructor picks the platform.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication app(argc, argv);
        // Declared after the application, so destroyed before it; the folder goes last.
        zor::CProgram program;
        return run();
    }
    QCoreApplication app(argc, argv);
    zor::CProgram program;
    return run();
}

int RunSizes(int argc, char** argv, int defaultCount, const std::vector<int>& defaultSizes,
             const std::function<int(int size, int count)>& runSize)
{
    // Text that is no number reads as 0 and becomes 1. "5 1 4" gives runSize(1, 5), then
    // runSize(4, 5).
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : defaultCount;
    std::vector<int> sizes;
    for (int i = 2; i < argc; ++i)
        sizes.push_back(std::max(1, std::atoi(argv[i])));
    if (sizes.empty())
        sizes = defaultSizes;
    for (int size : sizes)
        if (const int rc = runSize(size, count))
            return rc;
    return 0;
}

}  // namespace zorbench
