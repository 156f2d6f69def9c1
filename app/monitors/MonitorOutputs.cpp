/*
 * Keeps the list of instances and free slots on which a monitor view can run, and turns start and
 * stop requests into slot writes, process starts or channel lines. FillOutputList builds the list
 * and asks the other instances for their settings; their answers come in through OnMonitorMessage,
 * which updates, adds, renames or removes entries. Starting on a free slot takes two calls of
 * Start: the first gets a process going and sets m_pending, then "Started" renames the entry and
 * calls onStartAgain for the second. The form of an entry's text decides the path: with "/" it is
 * an instance, without one a free slot.
 */
#include "monitors/MonitorOutputs.h"

#include "monitors/MonitorInstances.h"
#include "monitors/MonitorMessages.h"

#include "foundation/net/CommParam.h"
#include "foundation/net/NetMessage.h"
#include "foundation/util/Registry.h"
#include "port/StringTable.h"
#include "stringids/monitors.h"

#include <QCoreApplication>

#include <algorithm>

using namespace zor::monitors;

// Creates entry 0 at once, because SetOwn assigns to it and FillOutputList keeps it without
// checking that it exists.
CMonitorOutputs::CMonitorOutputs(const QString& ownComputer, qint64 ownPid, const QString& path,
                                 CMonitorInstances& store)
    : m_ownComputer(ownComputer), m_ownPid(ownPid), m_path(path), m_slots(store)
{
    m_entries.append(Output{OwnText(), MonitorInfo(), QString()});
}

QString CMonitorOutputs::OwnText() const
{
    return m_ownComputer + QLatin1Char('/') + QString::number(m_ownPid);
}

QString CMonitorOutputs::MonitorName(int monitor)
{
    return monitor <= 1 ? zor::LoadString(IDS_MON_MAIN_MONITOR) : zor::FormatString(IDS_MON_NTH_MONITOR, monitor);
}

// Reverses MonitorName by comparing the names of monitors 1 to count, so it needs no parsing and
// follows whatever the string table holds.
int CMonitorOutputs::MonitorNumber(const QString& name, int count)
{
    for (int m = 1; m <= count; ++m)
        if (MonitorName(m) == name)
            return m;
    return 0;
}

QString CMonitorOutputs::DeviceName(int index, int monitor) const
{
    if (index == 0 && monitor == m_currentMonitor)
        return zor::LoadString(IDS_MON_CURRENT_MONITOR);
    return MonitorName(monitor);
}

QList<QPair<QString, int>> CMonitorOutputs::DeviceNames(int index) const
{
    QList<QPair<QString, int>> names;
    if (index < 0 || index >= m_entries.size())
        return names;
    for (int m = 1; m <= m_entries.at(index).info.monitorCount; ++m)
        names.append({DeviceName(index, m), m});
    return names;
}

bool CMonitorOutputs::CanEditDevice(int index) const
{
    if (index < 0 || index >= m_entries.size())
        return false;
    const MonitorInfo& info = m_entries.at(index).info;
    return info.monitorCount >= 2 && !info.active;
}

// Looks the name up among the names offered for this entry. For entry 0 the current monitor's
// special name therefore leads back to its real number, while its ordinary name is not accepted.
bool CMonitorOutputs::SetDevice(int index, const QString& name)
{
    if (!CanEditDevice(index))
        return false;
    for (const auto& [text, monitor] : DeviceNames(index)) {
        if (text == name) {
            Output& entry = m_entries[index];
            entry.info.monitor = monitor;
            entry.device = text;
            return true;
        }
    }
    return false;
}

void CMonitorOutputs::SetOwn(const MonitorInfo& info, const QString& device)
{
    m_entries[0] = Output{OwnText(), info, device};
}

int CMonitorOutputs::IndexOf(const QString& text) const
{
    for (int i = 0; i < m_entries.size(); ++i)
        if (m_entries.at(i).text.compare(text, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// The pointer goes into m_entries and must not be used after the list has been changed.
CMonitorOutputs::Output* CMonitorOutputs::Find(const QString& text)
{
    const int i = IndexOf(text);
    return i < 0 ? nullptr : &m_entries[i];
}

void CMonitorOutputs::FillOutputList(int monitorCount, const QStringList& instances)
{
    // Drops everything but entry 0. The loop starts at 1 because the channel lists this instance
    // first, which would otherwise appear twice.
    m_entries.resize(1);
    for (qsizetype i = 1; i < instances.size(); ++i)
        m_entries.append(Output{instances.at(i), MonitorInfo(), QString()});
    Send(GetMonInfoLine(m_path));

    // Instances of this computer: the part before the last "/" is the computer.
    int here = 0;
    for (const QString& instance : instances) {
        const qsizetype slash = instance.lastIndexOf(QLatin1Char('/'));
        if ((slash < 0 ? instance : instance.left(slash)) == m_ownComputer)
            ++here;
    }
    here = std::max(here, 1);  // this instance, also before its channel knows it
    int slot = 0;
    // With 3 monitors and 1 instance here, k takes 1 and 2, giving two further entries. With as
    // many instances as monitors there are none.
    for (int k = here; k < monitorCount; ++k) {
        slot = m_slots.GetFreeInstance(slot);
        MonitorInfo info;
        if (!m_slots.ReadInstance(slot, info, m_path) && m_defaults)
            m_defaults(info);
        info.instance = slot;
        info.monitorCount = monitorCount;
        // A stored monitor 3 on a computer that now has 2 becomes 2, so GetFreeMonitor starts from
        // a number that exists.
        info.monitor = std::clamp(info.monitor, 1, std::max(monitorCount, 1));
        info.monitor = m_slots.GetFreeMonitor(info.monitor, monitorCount, slot);
        m_slots.SetMonitor(slot, info.monitor);
        // A slot that already has a process id is listed as "computer/pid", so Start sends that
        // instance a line instead of starting another process.
        const qint64 pid = m_slots.GetProcessID(slot);
        const QString text = pid > 0 ? m_ownComputer + QLatin1Char('/') + QString::number(pid) : m_ownComputer;
        m_entries.append(Output{text, info, MonitorName(info.monitor)});
    }
}

// Entries are found by the sender, not by anything in the line. Lines without a sender and this
// instance's own lines are dropped first, so entry 0 is not changed by its own echo.
bool CMonitorOutputs::OnMonitorMessage(const CommParam& param, const QString& text)
{
    const CNetMessage message = CNetMessage::Parse(text);
    const QString& command = message.Command();
    // A line's file is not looked at here (the main window passes on only lines about a file of this name):
    // the entry is the sender's.
    const QString& sender = param.send;
    if (sender.isEmpty() || sender.compare(OwnText(), Qt::CaseInsensitive) == 0)
        return false;

    if (command == QLatin1String("DelMonInfo")) {
        const int i = IndexOf(sender);
        // Covers both -1 for an unknown sender and 0 for this instance, whose entry must stay.
        if (i <= 0)
            return false;
        m_entries.removeAt(i);
        return true;
    }
    if (command == QLatin1String("Started")) {
        if (!m_pending)
            return false;
        // The new process has a pid that the list does not know yet, so the entry is sought under
        // the bare computer name. It must be renamed before onStartAgain, or the repeated Start
        // would again take it for a free slot.
        Output* entry = Find(ComputerOf(sender));
        if (!entry)
            return false;
        entry->text = sender;
        if (onStartAgain)
            onStartAgain();
        return true;
    }
    const bool add = command == QLatin1String("AddMonInfo");
    if (!add && command != QLatin1String("SetMonInfo"))
        return false;

    const QString key = add ? ComputerOf(sender) : sender;
    int index = -1;
    if (add) {
        // One entry per offered slot: a computer offers several under its name alone.
        const int slot = int(message.IntValue(QStringLiteral("-instnum")));
        for (int i = 1; i < m_entries.size() && index < 0; ++i)
            if (m_entries.at(i).text.compare(key, Qt::CaseInsensitive) == 0 && m_entries.at(i).info.instance == slot)
                index = i;
    } else {
        index = IndexOf(key);
        if (index < 0 && ComputerOf(sender).compare(m_ownComputer, Qt::CaseInsensitive) == 0)
            index = IndexOf(m_ownComputer);  // a local start not renamed yet
    }
    if (index == 0)
        return false;
    if (index < 0) {
        m_entries.append(Output{key, MonitorInfo(), QString()});
        index = int(m_entries.size()) - 1;
    }
    // Taken only after the append above, which may move the elements and leave an earlier
    // reference dangling.
    Output& entry = m_entries[index];
    ReadMonitorInfo(message, entry.info);
    entry.device = MonitorName(entry.info.monitor);
    if (add)
        return true;

    const QString computer = ComputerOf(sender);
    // A computer with 3 monitors and one entry so far is asked for its free slots; its
    // "AddMonInfo" answers add entries, and once three are listed the question is no longer sent.
    int ofComputer = 0;
    for (const Output& e : std::as_const(m_entries))
        if (ComputerOf(e.text) == computer)
            ++ofComputer;
    if (ofComputer < entry.info.monitorCount && !Send(NewMonInfoLine(sender, computer)))
        return true;
    if (!m_remembered.isEmpty() && m_entries.at(index).text == m_remembered && onShowEntry)
        onShowEntry(index);
    return true;
}

// Takes one of four paths: a process start for a free slot here, a write to the own slot for entry
// 0, a request to another computer for its free slot, or "StartMonitor" for a running instance.
CMonitorOutputs::StartResult CMonitorOutputs::Start(int index, const MonitorInfo& settings)
{
    if (index < 0 || index >= m_entries.size())
        return StartResult::Nothing;
    Output& entry = m_entries[index];
    if (index > 0 && entry.text == m_ownComputer) {
        // A free slot of this computer: a new instance of the program, which connects at its start because
        // the stored choice says so from now on.
        if (!m_listens || !m_listens() || !m_start)
            return StartResult::Nothing;
        CRegistry().WriteProfileInt(QStringLiteral("Communication"), QStringLiteral("AutoStart"), 1);
        qint64 pid = 0;
        m_error = 0;
        if (!m_start(QCoreApplication::applicationFilePath(), QStringList{m_path}, pid, m_error))
            return StartResult::Failed;
        // The pid goes into the slot as well, so a later FillOutputList can name the slot as an
        // instance. The entry's settings are still untouched; the second Start applies them.
        m_startedPid = pid;
        m_slots.SetProcessID(entry.info.instance, pid);
        m_pending = true;
        return StartResult::ProcessStarted;
    }

    // The dialog's settings replace the whole record, so the fields that belong to the entry are
    // saved first and put back. If the row has monitor 2 and the settings say 1, it stays 2.
    m_remembered = entry.text;
    const int monitorCount = entry.info.monitorCount;
    const int active = entry.info.active;
    const int instance = entry.info.instance;
    const int monitor = entry.info.monitor;
    entry.info = settings;
    if (monitor > 0)
        entry.info.monitor = monitor;  // the entry's device, as chosen in its row
    entry.info.monitorCount = monitorCount;
    entry.info.active = active;
    entry.info.instance = instance;
    if (index == 0)
        return m_slots.WriteOwnInstance(entry.info, m_path) ? StartResult::OwnWritten : StartResult::Failed;

    if (!entry.text.contains(QLatin1Char('/'))) {
        // A free slot of another computer: one of its running instances starts the program.
        for (const Output& other : std::as_const(m_entries)) {
            if (other.text.contains(QLatin1Char('/')) && ComputerOf(other.text) == entry.text) {
                if (!Send(StartProcessLine(other.text, instance)))
                    return StartResult::Failed;
                m_pending = true;
                return StartResult::StartRequested;
            }
        }
        return StartResult::Nothing;
    }
    // The wait for a new process is over; from here a further "Started" is ignored until another
    // start sets the flag.
    m_pending = false;
    if (!Send(StartMonitorLine(entry.text, entry.info)))
        return StartResult::Failed;
    // Set only once the line is out. CanEditDevice then refuses a change of device until Stop or a
    // received "-active" clears it.
    entry.info.active = 1;
    return StartResult::MonitorStarted;
}

// Refuses entry 0, as the line is meant for another instance. The entry counts as inactive as soon
// as the line is sent, without waiting for an answer.
bool CMonitorOutputs::Stop(int index)
{
    if (index <= 0 || index >= m_entries.size())
        return false;
    Output& entry = m_entries[index];
    if (!Send(StopMonitorLine(entry.text)))
        return false;
    entry.info.active = 0;
    return true;
}
