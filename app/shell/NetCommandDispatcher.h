#pragma once
// Executes the messages other program instances send over the channel:
// updates of the shared tournament file, test messages and answers, the
// announcements of instances and computer numbers, and the monitor messages
// with which one instance configures, starts and stops monitor instances.
//
// Who may ask what: messages that only inform (Update, Test, Reply, Started,
// Confirm, Stopped) are taken from the local subnet too; messages that act
// (StartProcess, ExitProcess, GetMonInfo, StartMonitor, StopMonitor, NewMonInfo,
// ChangeMonInfo, SetMonInfo, AddMonInfo, DelMonInfo, ComputerNum) only from
// this computer or with the shared network key (CommParam::IsTrusted).
//
// Polling: each tick takes in at most kMaxMessagesPerTick messages. While a
// message box of a dispatch is open (its modal loop keeps the timers running),
// ticks only queue what arrives; the queue is handled after the box has
// closed, in order, so no second box opens over the first and "ExitProcess"
// never closes the window under an open box.
//
// Boxes of informing messages ("Test", "Reply", the computer-number question
// of "Confirm"): one per word until kInfoBoxIntervalMs after that box closed,
// per sender too when the sender carries the network key (without it, any
// name can be claimed); the ones left out meanwhile are counted in one log
// line when the interval ends (a flood opens one box, whatever names it gives).

#include "foundation/net/CommParam.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class CNetMessage;
class CUdpCommunication;
class IFrameHost;
class IMonitorDialogs;
struct MonitorInfo;

class CNetCommandDispatcher
{
public:
    static constexpr int kMaxMessagesPerTick = 20;
    // Messages kept while a box is open; more wait in the socket.
    static constexpr int kMaxQueuedMessages = 500;
    // Program instances started for other instances within a minute.
    static constexpr int kMaxProcessStartsPerMinute = 4;
    // After a box of an informing message, more of the same word and sender are not shown for this long.
    static constexpr qint64 kInfoBoxIntervalMs = 10 * 1000;

    // Starts program with arguments without waiting; false with a system error code on failure.
    using ProcessStarter =
        std::function<bool(const QString& program, const QStringList& arguments, qint64& pid, unsigned long& error)>;

    CNetCommandDispatcher(IFrameHost& host, IMonitorDialogs& monitors);
    CNetCommandDispatcher(const CNetCommandDispatcher&) = delete;
    CNetCommandDispatcher& operator=(const CNetCommandDispatcher&) = delete;

    // One tick of the poll timer; returns the number of messages handled.
    int Poll();
    // Executes one received message: the channel's last parsed one, or the one given.
    void DispatchCommand(const QString& text);
    void DispatchCommand(const QString& text, const CommParam& param);

    // Messages waiting for the open box to close.
    int QueuedCount() const { return int(m_queue.size()); }
    // Whether a poll has work without a new datagram: kept messages, or left-out boxes to log.
    bool HasWork() const;
    bool IsDispatching() const { return m_depth > 0; }
    // "ExitProcess" was taken: nothing more is handled.
    bool ExitRequested() const { return m_exitRequested; }

    // The program started by "StartProcess": this running program.
    static QString ProgramPath();

    // Seams for tests: starting processes and the clock of the start limit (ms).
    void SetProcessStarter(ProcessStarter starter) { m_starter = std::move(starter); }
    void SetClock(std::function<qint64()> clock) { m_clock = std::move(clock); }

private:
    struct Received
    {
        QString text;
        CommParam param;
    };

    bool Receive(Received& message);
    bool Send(const QString& text);
    QString OwnComputer() const;
    qint64 Now() const;

    void OnUpdate(const QString& text, const CommParam& param);
    void OnTest(const CommParam& param);
    void OnReply(const CommParam& param);
    void OnStarted(const QString& text, const CommParam& param);
    void OnConfirm(const CommParam& param);
    void OnStopped(const CommParam& param);
    void OnGetMonInfo(const CommParam& param);
    void OnSetOrAddMonInfo(const QString& text, const CommParam& param);
    void OnDelMonInfo(const QString& text, const CommParam& param);
    void OnNewMonInfo(const CNetMessage& message, const CommParam& param);
    void OnStartMonitor(const CNetMessage& message);
    void OnStopMonitor();
    void OnChangeMonInfo();
    void OnExitProcess();
    void OnStartProcess(const CNetMessage& message);

    // The tournament file a "GetMonInfo" may open: an open or recent file with
    // the path given, else the most recent with its file name; empty when none.
    QString KnownLocalFile(const QString& remotePath) const;
    bool MayStartProcess();
    // Whether the box of an informing message is shown now; counts it otherwise.
    bool MayShowInfoBox(const CommParam& param);
    void InfoBoxClosed(const CommParam& param);
    // Logs the counts of intervals that have ended.
    void EndInfoIntervals();

    IFrameHost& m_host;
    IMonitorDialogs& m_monitors;
    QList<Received> m_queue;
    int m_depth = 0;
    bool m_exitRequested = false;
    bool m_showReceived = false;
    QList<qint64> m_starts;
    struct InfoBoxes
    {
        QString sender;
        qint64 shownUntil = 0;  // when the last box closed (still open: a time far ahead)
        int leftOut = 0;
    };
    // Per word, and sender (lower case) for senders with the key.
    QHash<QString, InfoBoxes> m_infoBoxes;
    ProcessStarter m_starter;
    std::function<qint64()> m_clock;
};

// The "SetMonInfo" and "AddMonInfo" lines of a monitor's settings for the instance rec.
QString SetMonInfoLine(const QString& rec, const MonitorInfo& info);
QString AddMonInfoLine(const QString& rec, const MonitorInfo& info);
