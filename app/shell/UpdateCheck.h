#pragma once
// The update check at start-up: when "Settings"/"CheckInterval" days have
// passed since "Settings"/"LastCheck", the program "ZorDownload" beside the
// program path compares the versions and the start-up waits until it ends;
// its exit code decides. A program that is missing or cannot be started ends
// the start-up with a message.

#include <QString>
#include <QStringList>

#include <functional>

class CUpdateCheck
{
public:
    enum class Result {
        Continue,          // the start-up goes on
        OpenDownloadPage,  // open DownloadPage() in the browser, then end
        EndStartup,        // the program could not be started (the user was told)
    };
    static constexpr int kExitCheckCompleted = 1;
    static constexpr int kExitWantsNewVersion = 8;

    // installFolder: the folder handed to the program; programPath: the main
    // program's path, whose folder holds "ZorDownload".
    CUpdateCheck(const QString& installFolder, const QString& programPath);

    // Seconds since 1 January 1970; the system clock unless set.
    void SetClock(std::function<qint64()> now) { m_now = std::move(now); }

    // Whether the whole days since lastCheck reach intervalDays; a lastCheck
    // later than now counts as 0.
    static bool IsDue(quint32 lastCheck, qint64 now, int intervalDays);
    // The same with the stored values.
    bool IsDue() const;

    QString UpdateProgram() const;
    QStringList Arguments() const;
    // The machine-wide "HomePage" followed by "downloads/".
    static QString DownloadPage();

    // When the check is due: starts the program, waits until it ends and
    // returns what its exit code asks for (Continue when not due).
    Result Run();

private:
    QString m_installFolder;
    QString m_programPath;
    std::function<qint64()> m_now;
};
