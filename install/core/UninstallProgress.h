#pragma once
// The progress of a quiet removal of older editions, shown through the UI
// port: five steps per edition (start, removal program, folder, profiles,
// machine-wide keys). Without a window to show it in, every step is quiet.

#include <QString>

class CUninstallProgress
{
public:
    // edition: the edition being installed, which names the window.
    explicit CUninstallProgress(QString edition) : m_edition(std::move(edition)) {}
    ~CUninstallProgress() { Close(0); }
    CUninstallProgress(const CUninstallProgress&) = delete;
    CUninstallProgress& operator=(const CUninstallProgress&) = delete;

    static constexpr int kStepsPerEdition = 5;
    static constexpr int kCloseDelayMs = 1000;

    // Opens the window for that many editions; false when there is none to show.
    bool Open(int editions);
    bool IsOpen() const { return m_open; }
    // Edition index (from 0) starts: its text, and the bar at its first step.
    void BeginEdition(int index, const QString& edition);
    // One step further.
    void Step();
    // The last state stays delayMs, then the window goes.
    void Close(int delayMs = kCloseDelayMs);
    int Position() const { return m_position; }

private:
    int Send(int step, int delayMs = 0) const;

    QString m_edition;
    QString m_text;
    int m_position = 0;
    int m_maximum = 0;
    bool m_open = false;
};
