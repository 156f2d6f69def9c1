#pragma once
// The update check at start-up: when "Settings"/"CheckInterval" days have
// passed since "Settings"/"LastCheck", the program "ZorDownload" beside the
// program path compares the versions; its exit code decides. A program that
// is missing or cannot be started ends the start-up with a message. It never
// runs longer than the time limit. The program starts it beside the event loop
// (Start) and takes the outcome when it comes.

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QProcess;
class QTimer;

class CUpdateCheck
{
public:
    enum class Result {
        Continue,          // the start-up goes on
        OpenDownloadPage,  // open DownloadPage() in the browser, then end
        EndStartup,        // the program could not be started (the user was told)
    };
    static constexpr int kDefaultTimeLimitMs = 10000;
    static constexpr int kExitCheckCompleted = 1;
    static constexpr int kExitWantsNewVersion = 8;

    // installFolder: the folder handed to the program; programPath: the main
    // program's path, whose folder holds "ZorDownload".
    CUpdateCheck(const QString& installFolder, const QString& programPath);
    // A check still running is stopped (its outcome is not handed on).
    ~CUpdateCheck();
    CUpdateCheck(CUpdateCheck&&) noexcept;

    // Seconds since 1 January 1970; the system clock unless set.
    void SetClock(std::function<qint64()> now) { m_now = std::move(now); }
    void SetTimeLimit(int milliseconds) { m_timeLimitMs = milliseconds; }

    // Whether the whole days since lastCheck reach intervalDays; a lastCheck
    // later than now counts as 0.
    static bool IsDue(quint32 lastCheck, qint64 now, int intervalDays);
    // The same with the stored values.
    bool IsDue() const;

    QString UpdateProgram() const;
    QStringList Arguments() const;
    // The machine-wide "HomePage" followed by "downloads/".
    static QString DownloadPage();

    // Starts the check when it is due and returns at once; done gets the
    // outcome from the event loop when the program has ended, could not be
    // started (the user was told) or was stopped at the time limit. False when
    // nothing was started (not due, one running): done is not called then.
    bool Start(std::function<void(Result)> done);
    bool IsRunning() const;
    // Start and wait for the outcome (Continue when nothing was started).
    Result Run();

private:
    Result outcome() const;
    void finish(Result result);

    QString m_installFolder;
    QString m_programPath;
    std::function<qint64()> m_now;
    int m_timeLimitMs = kDefaultTimeLimitMs;
    std::unique_ptr<QProcess> m_process;
    std::unique_ptr<QTimer> m_limit;
    std::function<void(Result)> m_done;
    bool m_running = false;
};
