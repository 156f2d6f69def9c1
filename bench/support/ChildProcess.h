#pragma once
// A program run to its end in a process of its own, with the CPU time it
// used (user and system, from wait4) and what it printed: the benchmarks'
// way to measure a part alone, in fresh state, within the same run.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

extern char** environ;

namespace zorbench {

struct ChildRun
{
    bool ok = false;   // started and ended with status 0
    double cpuMs = 0;  // user + system time of the child
    double wallMs = 0;
    QByteArray output;  // what it wrote to stdout
};

// Runs program with args; extraEnv ("NAME=value") is added to this process's environment. onLine,
// when given, sees each line of the output as it comes (without its line end).
inline ChildRun RunChild(const QString& program, const QStringList& args, const QStringList& extraEnv = {},
                         const std::function<void(const QByteArray&)>& onLine = {})
{
    ChildRun run;
    std::vector<std::string> argStore{program.toStdString()};
    for (const QString& a : args)
        argStore.push_back(a.toStdString());
    std::vector<char*> argv;
    for (std::string& a : argStore)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> envStore;
    for (char** e = environ; *e; ++e)
        envStore.emplace_back(*e);
    for (const QString& e : extraEnv)
        envStore.push_back(e.toStdString());
    std::vector<char*> envp;
    for (std::string& e : envStore)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    int out[2];
    if (pipe(out) != 0)
        return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    timespec t0{};
    clock_gettime(CLOCK_MONOTONIC, &t0);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (rc != 0) {
        close(out[0]);
        return run;
    }
    char buffer[4096];
    qsizetype lineStart = 0;
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) != 0;) {
        if (n > 0)
            run.output.append(buffer, n);
        else if (errno != EINTR)
            break;
        for (qsizetype end; onLine && (end = run.output.indexOf('\n', lineStart)) >= 0; lineStart = end + 1)
            onLine(run.output.mid(lineStart, end - lineStart));
    }
    if (onLine && lineStart < run.output.size())
        onLine(run.output.mid(lineStart));
    close(out[0]);
    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {}
    timespec t1{};
    clock_gettime(CLOCK_MONOTONIC, &t1);
    run.wallMs = (t1.tv_sec - t0.tv_sec) * 1e3 + (t1.tv_nsec - t0.tv_nsec) / 1e6;
    run.cpuMs =
        (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

}  // namespace zorbench
