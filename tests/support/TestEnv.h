#pragma once
// What every test process gets: a QApplication (offscreen), its own temporary
// settings (XDG_CONFIG_HOME and ZOR_MACHINE_CONFIG point into a temporary
// folder) and a way to run parts of a test in child processes.

#include <QString>
#include <QStringList>

#include <functional>

namespace zortest {

// The temporary folder of this test process.
QString TempRoot();

// Empties both settings files (between tests that need a clean store).
void ResetSettings();

// A child mode: the test executable started as "<exe> --zor-child NAME args..."
// runs fn(args) and exits with its result instead of running the tests.
using ChildFn = std::function<int(const QStringList& args)>;
bool RegisterChild(const char* name, ChildFn fn);

// Starts this executable in child mode NAME; the child shares this process's
// settings files. Returns the started process's id through a handle.
class ChildProcess
{
public:
    ChildProcess(const QString& name, const QStringList& args);
    ~ChildProcess();
    // Waits for the end; returns the exit code, or -1 on a crash or time-out.
    int Wait(int timeoutMs = 120000);
    QString Output() const;

private:
    struct Impl;
    Impl* d;
};

}  // namespace zortest

#define ZOR_TEST_CHILD(name) \
    static int zorChild_##name(const QStringList& args); \
    static const bool zorChildReg_##name = zortest::RegisterChild(#name, zorChild_##name); \
    static int zorChild_##name(const QStringList& args)
