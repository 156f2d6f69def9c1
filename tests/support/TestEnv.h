#pragma once
// What every test process gets: a QApplication (offscreen), its own temporary
// settings (XDG_CONFIG_HOME and ZOR_MACHINE_CONFIG point into a temporary
// folder) and a way to run parts of a test in child processes.

#include "foundation/util/NotBuilt.h"
#include "runtime/Program.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace zortest {

// The temporary folder of this test process.
QString TempRoot();

// Empties both settings files (between tests that need a clean store).
void ResetSettings();

// Marks the update check as done now, so a program started by the test does
// not run "ZorDownload" (whose absence would end its start).
void MarkUpdateChecked();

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

// Within its scope the system's temporary folder (TMPDIR) is a fresh, empty
// folder of this test; the one before comes back at its end.
class TempFolderOverride
{
public:
    TempFolderOverride();
    ~TempFolderOverride();
    TempFolderOverride(const TempFolderOverride&) = delete;
    TempFolderOverride& operator=(const TempFolderOverride&) = delete;
    const QString& Path() const { return m_path; }
    // The names of the folders in it.
    QStringList Folders() const;

private:
    QString m_path;
    QByteArray m_previous;
    bool m_wasSet = false;
};

// Within its scope, calls of functions not built yet are recorded instead of
// failing the test (the tests' main fails a test on any other such call).
class ExpectNotBuilt : public zor::INotBuiltHandler
{
public:
    ExpectNotBuilt() = default;
    ExpectNotBuilt(const ExpectNotBuilt&) = delete;
    ExpectNotBuilt& operator=(const ExpectNotBuilt&) = delete;
    const QStringList& Calls() const { return m_calls; }
    void NotBuilt(const QString& service) override { m_calls << service; }

private:
    QStringList m_calls;
    zor::ProgramPart<zor::INotBuiltHandler> m_inFront{this};  // last: in front once the rest is made
};

}  // namespace zortest

#define ZOR_TEST_CHILD(name)                                                                                           \
    static int zorChild_##name(const QStringList& args);                                                               \
    static const bool zorChildReg_##name = zortest::RegisterChild(#name, zorChild_##name);                             \
    static int zorChild_##name(const QStringList& args)
