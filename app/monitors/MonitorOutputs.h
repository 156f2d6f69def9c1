#pragma once
// The output devices of the monitor dialog without the widgets: one entry per
// program instance or free monitor slot that can show the monitor view of the
// open tournament file, each with its settings. Entry 0 is this instance. The
// list is filled from the channel's instances and this computer's free slots,
// kept current by the monitor messages other instances answer with, and
// starts and stops monitors here and on other computers.
//
// Received lines are read with the channel's quoting; a line about a file
// ("-file") counts only when it names the open file's whole path.

#include "document/DocServices.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>

class CMonitorInstances;
struct CommParam;

namespace zor::monitors {

struct MonitorOutput
{
    QString text;  // "computer/pid" of an instance; the computer alone for a free slot
    MonitorInfo info;
    QString device;  // the monitor's name
};

}  // namespace zor::monitors

class CMonitorOutputs
{
public:
    using Output = zor::monitors::MonitorOutput;
    using Sender = std::function<bool(const QString& line)>;
    // Starts the program without waiting; false with a system error code on failure.
    using Starter =
        std::function<bool(const QString& program, const QStringList& arguments, qint64& pid, unsigned long& error)>;

    enum class StartResult {
        Nothing,         // no entry, no channel, or no instance to ask
        OwnWritten,      // entry 0: the own slot holds the settings, the view may open
        ProcessStarted,  // a new instance runs here; "StartMonitor" follows its "Started"
        StartRequested,  // another computer was asked to start an instance
        MonitorStarted,  // "StartMonitor" went out
        Failed           // the send or the process start failed; nothing changed
    };

    CMonitorOutputs(const QString& ownComputer, qint64 ownPid, const QString& path, CMonitorInstances& store);

    void SetSender(Sender sender) { m_send = std::move(sender); }
    void SetStarter(Starter starter) { m_start = std::move(starter); }
    // Whether the channel listens (a local start needs it); false when not set.
    void SetChannelListens(std::function<bool()> listens) { m_listens = std::move(listens); }
    // Rebuilds the competition list of a record that the slot's list does not fit.
    void SetDefaultCompetitions(std::function<void(MonitorInfo&)> fill) { m_defaults = std::move(fill); }
    // Called for an entry a "SetMonInfo" updated that the last Start named.
    std::function<void(int index)> onShowEntry;
    // Called when an instance started here has announced itself: Start runs again.
    std::function<void()> onStartAgain;
    // The error of a failed process start.
    unsigned long LastError() const { return m_error; }
    // The process started by the last local start.
    qint64 StartedProcess() const { return m_startedPid; }

    QString OwnText() const;
    const QString& OwnComputer() const { return m_ownComputer; }
    const QString& Path() const { return m_path; }
    // The monitor's name: "Haupt-Monitor", "n. Monitor".
    static QString MonitorName(int monitor);
    // The number of a monitor name up to count; 0 when it is none of them.
    static int MonitorNumber(const QString& name, int count);

    // The monitor that holds the centre of the main window: entry 0 calls it
    // "Aktueller Monitor" instead of its number's name.
    void SetCurrentMonitor(int monitor) { m_currentMonitor = monitor; }
    // The device name of a monitor for the entry.
    QString DeviceName(int index, int monitor) const;
    // The devices the entry can choose: monitors 1 to its monitor count, in
    // that order, each with its number.
    QList<QPair<QString, int>> DeviceNames(int index) const;
    // Whether the entry's device may be chosen: more than one monitor, and
    // not showing the monitor now.
    bool CanEditDevice(int index) const;
    // Takes a device the entry offers: its monitor and device text change;
    // false (and nothing changes) for any other name.
    bool SetDevice(int index, const QString& name);

    void SetOwn(const MonitorInfo& info, const QString& device);
    int Count() const { return int(m_entries.size()); }
    const Output& At(int index) const { return m_entries.at(index); }
    Output& At(int index) { return m_entries[index]; }
    int IndexOf(const QString& text) const;

    // Rebuilds the list for this computer's monitor count: the other known
    // instances (instances: the channel's list, own first), "GetMonInfo" to
    // all, and a free-slot entry for each monitor that no instance here shows.
    void FillOutputList(int monitorCount, const QStringList& instances);
    // A received "SetMonInfo", "AddMonInfo", "DelMonInfo" or "Started"; true when the list changed.
    bool OnMonitorMessage(const CommParam& param, const QString& text);

    // Start on the entry with the dialog's settings (entry 0: written into the own slot).
    StartResult Start(int index, const MonitorInfo& settings);
    // Stop on another entry: "StopMonitor"; true when it went out.
    bool Stop(int index);
    bool StartPending() const { return m_pending; }
    const QString& Remembered() const { return m_remembered; }

private:
    bool Send(const QString& line) const { return m_send && m_send(line); }
    Output* Find(const QString& text);

    QString m_ownComputer;
    qint64 m_ownPid;
    QString m_path;
    CMonitorInstances& m_slots;
    QList<Output> m_entries;
    Sender m_send;
    Starter m_start;
    std::function<bool()> m_listens;
    std::function<void(MonitorInfo&)> m_defaults;
    bool m_pending = false;
    QString m_remembered;
    unsigned long m_error = 0;
    qint64 m_startedPid = 0;
    int m_currentMonitor = 0;
};
