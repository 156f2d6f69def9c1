#pragma once
// The start of the benchmark programs: settings of their own in a temporary
// folder, never the user's; the application; the files the benchmarks read;
// then the benchmarks.

#include "port/UiPort.h"
#include "runtime/Program.h"

#include <QApplication>
#include <QCoreApplication>
#include <QString>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <functional>
#include <optional>
#include <type_traits>

namespace zorbench {

// Settings of the benchmark's own, in dir.
inline void UseOwnSettings(const QString& dir)
{
    qputenv("XDG_CONFIG_HOME", (dir + QStringLiteral("/config")).toUtf8());
    qputenv("ZOR_MACHINE_CONFIG", (dir + QStringLiteral("/machine.reg")).toUtf8());
}

// Runs the registered benchmarks under an App (a QApplication draws offscreen
// unless a platform is named) and a program object of their own, with `port`
// answering what the program asks when one is given; prepare writes their
// files into dir first.
template <class App> int RunBenchmarks(int argc, char** argv, const std::function<void(const QString& dir)>& prepare,
                                       zor::IUiPort* port = nullptr)
{
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    UseOwnSettings(dir.path());
    if constexpr (std::is_same_v<App, QApplication>) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    App app(argc, argv);
    zor::CProgram program;
    std::optional<zor::ProgramPart<zor::IUiPort>> portInFront;
    if (port)
        portInFront.emplace(port);
    prepare(dir.path());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace zorbench
