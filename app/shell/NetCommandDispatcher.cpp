/*
 * Carries out the commands that arrive over the network channel. Poll reads datagrams,
 * DispatchCommand chooses a handler by the command word, and the handler works through the frame
 * host and the monitor interface, often answering with Send. Commands that only inform are taken
 * from any sender, those that act only when param.IsTrusted() holds. A handler may open a modal
 * box whose loop polls again; m_depth then makes the inner Poll queue messages, which a later
 * round takes before new datagrams. Once m_exitRequested is set, nothing more is dispatched.
 */
#include "shell/NetCommandDispatcher.h"

#include "document/DocServices.h"
#include "shell/FrameHost.h"
#include "shell/MonitorDialogs.h"
#include "shell/ShellHost.h"

#include "foundation/net/NetMessage.h"
#include "foundation/net/UdpCommunication.h"
#include "foundation/net/UpdateCommand.h"
#include "foundation/net/UpdateReplayQueue.h"
#include "foundation/net/UpdateTarget.h"
#include "foundation/util/ErrorDisplay.h"
#include "foundation/util/Registry.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "runtime/SystemErrors.h"
#include "strings/StringUtil.h"
#include "stringids/common.h"
#include "stringids/net.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QProcess>

#include <algorithm>
#include <chrono>
#include <limits>

Q_DECLARE_LOGGING_CATEGORY(lcZorNet)

namespace {

// The window over which MayStartProcess counts earlier starts.
constexpr qint64 kStartWindowMs = 60 * 1000;
// Datagrams read in one tick, also those the channel drops.
constexpr int kMaxDatagramsPerTick = 5 * CNetCommandDispatcher::kMaxMessagesPerTick;

// The part of an identity ("computer/pid") before its last "/", and the number after it.
QString ComputerPart(const QString& identity)
{
    const qsizetype slash = identity.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? identity : identity.left(slash);
}

// "PC1/4711" gives "4711". Without a slash lastIndexOf returns -1, so mid(0) gives the whole
// identity, as ComputerPart does.
QString ProcessPart(const QString& identity)
{
    return identity.mid(identity.lastIndexOf(QLatin1Char('/')) + 1);
}

// QProcess::startDetached tells only success or failure, so the error code is derived from the
// file: a missing one gives ERROR_FILE_NOT_FOUND, an existing one counts as access denied. error
// is written only on failure.
bool StartDetached(const QString& program, const QStringList& arguments, qint64& pid, unsigned long& error)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    if (process.startDetached(&pid))
        return true;
    const QFileInfo info(program);
    error = info.exists() ? ERROR_ACCESS_DENIED : ERROR_FILE_NOT_FOUND;
    return false;
}

// Shared by both lines so that their options keep the same names and order; only AddMonInfo
// carries -instnum.
CNetMessage MonInfoLine(const QString& command, const QString& rec, const MonitorInfo& info, bool withInstance)
{
    CNetMessage m(command);
    m.Add(QStringLiteral("-rec"), rec)
        .Add(QStringLiteral("-moncnt"), info.monitorCount)
        .Add(QStringLiteral("-monitor"), info.monitor);
    if (withInstance)
        m.Add(QStringLiteral("-instnum"), info.instance);
    m.Add(QStringLiteral("-active"), info.active)
        .Add(QStringLiteral("-intval"), info.interval)
        .Add(QStringLiteral("-view"), info.view)
        .Add(QStringLiteral("-show"), info.show)
        .AddQuoted(QStringLiteral("-idlist"), info.idList)
        .Add(QStringLiteral("-select"), info.select)
        .Add(QStringLiteral("-afterend"), info.afterEnd);
    return m;
}

// Counts the dispatches under way; a poll inside one only queues.
class DepthGuard
{
public:
    explicit DepthGuard(int& depth) : m_depth(depth) { ++m_depth; }
    // Runs on the early returns of DispatchCommand too. A depth left above 0 would make every
    // later Poll queue without handling.
    ~DepthGuard() { --m_depth; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;

private:
    int& m_depth;
};

}  // namespace

QString SetMonInfoLine(const QString& rec, const MonitorInfo& info)
{
    return MonInfoLine(QStringLiteral("SetMonInfo"), rec, info, false).Text();
}

QString AddMonInfoLine(const QString& rec, const MonitorInfo& info)
{
    return MonInfoLine(QStringLiteral("AddMonInfo"), rec, info, true).Text();
}

CNetCommandDispatcher::CNetCommandDispatcher(IFrameHost& host, IMonitorDialogs& monitors)
    : m_host(host), m_monitors(monitors), m_starter(&StartDetached)
{
    CRegistry reg;
    // Read once, so a change in the profile takes effect with the next dispatcher.
    m_showReceived = reg.GetProfileInt(QStringLiteral("Communication"), QStringLiteral("TestSendParam"), 0) != 0;
}

QString CNetCommandDispatcher::ProgramPath()
{
    return QCoreApplication::applicationFilePath();
}

qint64 CNetCommandDispatcher::Now() const
{
    if (m_clock)
        return m_clock();
    using namespace std::chrono;
    // The box intervals and the start limit are differences between two calls, so a steady clock
    // is used, which changes of the system time do not move.
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

QString CNetCommandDispatcher::OwnComputer() const
{
    const CUdpCommunication* channel = m_host.Channel();
    if (!channel)
        return QString();
    const QString& identity = channel->GetIdentity();
    const qsizetype slash = identity.indexOf(QLatin1Char('/'));
    return slash < 0 ? identity : identity.left(slash);
}

bool CNetCommandDispatcher::Send(const QString& text)
{
    CUdpCommunication* channel = m_host.Channel();
    // False stands for a missing channel, one that is not listening and a failed send alike;
    // OnStarted goes no further on it.
    return channel && channel->IsListening() && channel->Send(text);
}

// Handles at most kMaxMessagesPerTick messages and returns their number. A poll nested in a
// dispatch returns 0, because it only stores what it reads.
int CNetCommandDispatcher::Poll()
{
    CUdpCommunication* channel = m_host.Channel();
    if (m_exitRequested || !channel)
        return 0;
    EndInfoIntervals();
    int read = 0;
    // Reads past datagrams the channel drops until one is accepted. The count runs through the
    // whole Poll and includes the dropped ones, so a long run of them cannot hold up the user
    // interface; the rest wait for the next tick.
    auto receive = [&](Received& message) {
        while (read < kMaxDatagramsPerTick && channel->HasPendingDatagrams()) {
            ++read;
            QString text;
            if (channel->Receive(text)) {
                // The parsed form is kept beside its text, since a queued message is handled after
                // further Receive calls.
                message = {text, *channel->GetParsedMessage()};
                return true;
            }
        }
        return false;
    };

    if (m_depth > 0) {
        // Inside the modal loop of a box this dispatch opened: keep, do not handle.
        Received message;
        // The queue size is tested before receive, so no datagram is read that could not be kept.
        while (m_queue.size() < kMaxQueuedMessages && receive(message))
            m_queue.append(message);
        return 0;
    }
    int handled = 0;
    // The exit flag is tested in each round because the message just handled may have been
    // ExitProcess.
    while (handled < kMaxMessagesPerTick && !m_exitRequested) {
        Received message;
        if (!m_queue.isEmpty())
            message = m_queue.takeFirst();
        else if (!receive(message))
            break;
        DispatchCommand(message.text, message.param);
        ++handled;
    }
    return handled;
}

// Pairs the text with what the channel parsed last, so it fits only directly after the Receive
// that delivered this text.
void CNetCommandDispatcher::DispatchCommand(const QString& text)
{
    const CUdpCommunication* channel = m_host.Channel();
    DispatchCommand(text, channel ? *channel->GetParsedMessage() : CommParam());
}

void CNetCommandDispatcher::DispatchCommand(const QString& text, const CommParam& param)
{
    if (m_exitRequested)
        return;
    // Must come before the first box below: its modal loop may poll, and that poll has to find the
    // depth above 0.
    DepthGuard guard(m_depth);
    if (m_showReceived)
        AfxMessageBox(text, MB_OK | MB_ICONINFORMATION);

    const QString& command = param.command;
    // Messages that only inform.
    if (command == QLatin1String("Update"))
        return OnUpdate(text, param);
    if (command == QLatin1String("Test"))
        return OnTest(param);
    if (command == QLatin1String("Reply"))
        return OnReply(param);
    if (command == QLatin1String("Started"))
        return OnStarted(text, param);
    if (command == QLatin1String("Confirm"))
        return OnConfirm(param);
    if (command == QLatin1String("Stopped"))
        return OnStopped(param);
    // The channel books a computer's number from any sender; the open dialog's list shows what it booked.
    if (command == QLatin1String("ComputerNum"))
        return m_monitors.RefreshComputerList();

    // Messages that act.
    static const QStringList acting{QStringLiteral("GetMonInfo"),   QStringLiteral("SetMonInfo"),
                                    QStringLiteral("AddMonInfo"),   QStringLiteral("DelMonInfo"),
                                    QStringLiteral("NewMonInfo"),   QStringLiteral("ChangeMonInfo"),
                                    QStringLiteral("StartMonitor"), QStringLiteral("StopMonitor"),
                                    QStringLiteral("ExitProcess"),  QStringLiteral("StartProcess")};
    // A new acting command must be entered in this list as well as in the chain below; missing
    // here, it is dropped without a log line.
    if (!acting.contains(command))
        return;  // unknown words (and "CloseMonInfo") are not for the main window
    if (!param.IsTrusted()) {
        qCWarning(lcZorNet) << "not taken without the network key from another computer:" << command << param.send;
        return;
    }
    // Parsed again from the text for the handlers that look up options by name, such as -node or
    // -instnum.
    const CNetMessage message = CNetMessage::Parse(text);
    if (command == QLatin1String("GetMonInfo"))
        OnGetMonInfo(param);
    else if (command == QLatin1String("SetMonInfo") || command == QLatin1String("AddMonInfo"))
        OnSetOrAddMonInfo(text, param);
    else if (command == QLatin1String("DelMonInfo"))
        OnDelMonInfo(text, param);
    else if (command == QLatin1String("NewMonInfo"))
        OnNewMonInfo(message, param);
    else if (command == QLatin1String("StartMonitor"))
        OnStartMonitor(message);
    else if (command == QLatin1String("StopMonitor"))
        OnStopMonitor();
    else if (command == QLatin1String("ChangeMonInfo"))
        OnChangeMonInfo();
    else if (command == QLatin1String("ExitProcess"))
        OnExitProcess();
    else if (command == QLatin1String("StartProcess"))
        OnStartProcess(message);
}

// Changes no document itself: a matching update goes with its target to the replay queue, which
// replays it on its own timers. Without a queue or an active target, or for another file name, the
// message is dropped.
void CNetCommandDispatcher::OnUpdate(const QString& text, const CommParam& param)
{
    CUpdateReplayQueue* queue = m_host.UpdateQueue();
    CUpdateTarget* target = m_host.ActiveUpdateTarget();
    // Only the file name is compared: other computers reach the shared file by other folders.
    if (queue && target && target->MatchesUpdateFile(param.file))
        queue->Add(text, target);
}

void CNetCommandDispatcher::OnTest(const CommParam& param)
{
    if (!MayShowInfoBox(param))
        return;
    m_host.Beep();
    const int answer = AfxMessageBox(zor::FormatString(IDS_NET_TEST_MESSAGE, param.send), MB_YESNO | MB_ICONQUESTION);
    InfoBoxClosed(param);
    if (answer == IDYES)
        Send(CNetMessage(QStringLiteral("Reply")).Add(QStringLiteral("-rec"), param.send).Text());
}

void CNetCommandDispatcher::OnReply(const CommParam& param)
{
    if (!MayShowInfoBox(param))
        return;
    AfxMessageBox(zor::FormatString(IDS_NET_REPLY_MESSAGE, param.send), MB_OK | MB_ICONINFORMATION);
    InfoBoxClosed(param);
}

namespace {
// Without the network key anyone may claim any sender name: such boxes are
// counted per word, so a flood under ever new names still opens one box.
QString InfoBoxKey(const CommParam& param)
{
    if (param.trust != SenderTrust::Authenticated)
        return param.command;
    // An authenticated "Test" from "PC1/42" gives "Test pc1/42", any other just "Test". The space
    // lets EndInfoIntervals cut the command word out of the key again.
    return param.command + QLatin1Char(' ') + param.send.toLower();
}
}  // namespace

// Allows one box per key. The first message books an entry and gets true; while the entry exists,
// further ones only raise leftOut. A caller that gets true must call InfoBoxClosed with the same
// param, or the entry stays open and its key is blocked for good.
bool CNetCommandDispatcher::MayShowInfoBox(const CommParam& param)
{
    EndInfoIntervals();
    const auto it = m_infoBoxes.find(InfoBoxKey(param));
    if (it != m_infoBoxes.end()) {
        ++it->leftOut;
        return false;
    }
    const QString from =
        param.trust == SenderTrust::Authenticated ? param.send : QStringLiteral("senders without the network key");
    // The largest value marks a box still on screen, which EndInfoIntervals leaves alone however
    // long the user takes.
    m_infoBoxes.insert(InfoBoxKey(param), {from, std::numeric_limits<qint64>::max(), 0});
    return true;
}

void CNetCommandDispatcher::InfoBoxClosed(const CommParam& param)
{
    // Looked up again by key, because a poll during the open box may have erased other entries and
    // made an older iterator invalid. The interval counts from the closing of the box, not from
    // its opening.
    const auto it = m_infoBoxes.find(InfoBoxKey(param));
    if (it != m_infoBoxes.end())
        it->shownUntil = Now();
}

// The channel asks this through the handler CFrameTimers installs. Left-out messages count as work
// because their number is logged only by EndInfoIntervals, which needs another Poll to run; an
// entry without any can wait until the next message.
bool CNetCommandDispatcher::HasWork() const
{
    return !m_queue.isEmpty() ||
           std::any_of(m_infoBoxes.begin(), m_infoBoxes.end(), [](const InfoBoxes& b) { return b.leftOut > 0; });
}

void CNetCommandDispatcher::EndInfoIntervals()
{
    const qint64 now = Now();
    for (auto it = m_infoBoxes.begin(); it != m_infoBoxes.end();) {
        if (it->shownUntil == std::numeric_limits<qint64>::max() || now - it->shownUntil < kInfoBoxIntervalMs) {
            ++it;
            continue;
        }
        if (it->leftOut > 0)
            qCInfo(lcZorNet).noquote() << QStringLiteral("%1 more \"%2\" messages from %3 not shown")
                                              .arg(QString::number(it->leftOut),
                                                   it.key().section(QLatin1Char(' '), 0, 0), it->sender);
        // erase returns the following entry, so the loop does not step on by itself. From here on
        // the key may open a box again.
        it = m_infoBoxes.erase(it);
    }
}

// Answers a started instance with Confirm and this computer's number, which the receiver checks
// for a clash in OnConfirm. If the answer cannot be sent, the dialogs are left as they are.
void CNetCommandDispatcher::OnStarted(const QString& text, const CommParam& param)
{
    const CUdpCommunication* channel = m_host.Channel();
    if (!channel)
        return;
    const QString confirm = CNetMessage(QStringLiteral("Confirm"))
                                .Add(QStringLiteral("-rec"), param.send)
                                .Add(QStringLiteral("-compnum"), channel->ComputerNumber())
                                .Text();
    if (!Send(confirm))
        return;
    if (m_monitors.IsMonitorDialogOpen()) {
        // While the dialog waits for an instance it started, the message may be the one it waits
        // for; otherwise only its output list is rebuilt.
        if (m_monitors.MonitorDialogStartedProcess()) {
            // The instance it started on another computer: only a trusted one is handed on.
            if (param.IsTrusted())
                m_monitors.ForwardToMonitorDialog(param, text);
        } else {
            m_monitors.FillOutputList(m_host.GetMonitorCount());
        }
    }
    m_monitors.RefreshComputerList();
}

// On a clash of computer numbers asks the user and, on yes, takes an automatic number, stores it
// and announces it with ComputerNum. The clash is tested before MayShowInfoBox because that call
// books a box: in the other order a Confirm without a clash would leave an entry nobody closes.
void CNetCommandDispatcher::OnConfirm(const CommParam& param)
{
    CUdpCommunication* channel = m_host.Channel();
    QString own, other;
    // The question is a box of its own kind: a flood of answers asks it once.
    if (channel && !channel->CheckComputerNumber(own, other) && MayShowInfoBox(param)) {
        const QString question = zor::FormatString(IDS_SAME_COMPUTER_NUMBER, own, other);
        const int answer = AfxMessageBox(question, MB_YESNO | MB_ICONWARNING);
        InfoBoxClosed(param);
        // The peers may have changed while the question was open.
        if (answer == IDYES && !channel->CheckComputerNumber(own, other)) {
            const int number = channel->AutoComputerNumber();
            // A result of 0 or less is neither stored nor announced.
            if (number > 0) {
                CRegistry reg;
                reg.WriteProfileInt(QStringLiteral("Settings"), QStringLiteral("ComputerNumber"), number);
                Send(CNetMessage(QStringLiteral("ComputerNum")).Add(QStringLiteral("-compnum"), number).Text());
            }
        }
    }
    m_monitors.RefreshComputerList();
}

void CNetCommandDispatcher::OnStopped(const CommParam& param)
{
    // The list holds processes started on this computer: an instance of another
    // computer with the same number is not one of them, nor is a sender that
    // only claims this computer's name.
    const bool ours = param.IsTrusted() && zor::CompareNoCase(ComputerPart(param.send), OwnComputer()) == 0;
    bool ok = false;
    const qint64 pid = ProcessPart(param.send).toLongLong(&ok);
    // toLongLong gives 0 for text that is no number, so without ok an identity such as "PC1" would
    // name process 0.
    if (ours && ok)
        m_host.ForgetMonitorProcess(pid);
    m_monitors.RefreshComputerList();
    if (m_monitors.IsMonitorDialogOpen())
        m_monitors.FillOutputList(m_host.GetMonitorCount());
}

// Finds the local counterpart of a path named by another computer, among open documents and recent
// files only; the result is empty when none fits or the file no longer exists. Within each pass
// open documents come before recent files.
QString CNetCommandDispatcher::KnownLocalFile(const QString& remotePath) const
{
    IShellHost& shell = m_host.Shell();
    QStringList known = shell.OpenDocumentPaths();
    for (int i = 0; i < shell.RecentFileCount(); ++i)
        known << shell.RecentFile(i);
    // A pass of its own, so that the exact path wins even when a file of the same name in another
    // folder stands earlier in the list.
    for (const QString& path : known) {
        if (path == remotePath && QFileInfo::exists(path))
            return path;
    }
    for (const QString& path : known) {
        if (CUpdateCommand::SameFileName(remotePath, path) && QFileInfo::exists(path))
            return path;
    }
    return QString();
}

// Opens a file only when no document is active, so a request for another file does not replace the
// one in use. The sender is answered either way: SetMonInfo with the settings, or DelMonInfo when
// the file is not the active one.
void CNetCommandDispatcher::OnGetMonInfo(const CommParam& param)
{
    if (m_host.ActiveDocumentPath().isEmpty()) {
        const QString local = KnownLocalFile(param.file);
        if (!local.isEmpty())
            m_host.Shell().OpenDocumentFile(local);
        else
            qCWarning(lcZorNet) << "GetMonInfo names no open or recent file:" << param.file;
    }
    // Read again because the call above may have opened a document, or failed to.
    const QString active = m_host.ActiveDocumentPath();
    if (active.isEmpty() || !CUpdateCommand::SameFileName(param.file, active)) {
        Send(CNetMessage(QStringLiteral("DelMonInfo")).Add(QStringLiteral("-rec"), param.send).Text());
        return;
    }
    MonitorInfo info;
    m_host.FillMonitorInfo(info);
    Send(SetMonInfoLine(param.send, info));
}

void CNetCommandDispatcher::OnSetOrAddMonInfo(const QString& text, const CommParam& param)
{
    if (!m_monitors.IsMonitorDialogOpen())
        return;
    // Filters only messages that name a file but no receiver. One addressed to a receiver is
    // handed on whatever file it names.
    if (param.rec.isEmpty() && !param.file.isEmpty()) {
        const QString active = m_host.ActiveDocumentPath();
        if (active.isEmpty() || !CUpdateCommand::SameFileName(param.file, active))
            return;  // another instance announces another file
    }
    m_monitors.ForwardToMonitorDialog(param, text);
}

void CNetCommandDispatcher::OnDelMonInfo(const QString& text, const CommParam& param)
{
    if (m_monitors.IsMonitorDialogOpen())
        m_monitors.ForwardToMonitorDialog(param, text);
}

// Offers the sender a slot for each monitor here that has no instance running on the named node
// yet. With 3 monitors and 1 running instance the loop runs for k = 1 and 2 and sends two
// AddMonInfo lines; with 3 running it sends none.
void CNetCommandDispatcher::OnNewMonInfo(const CNetMessage& message, const CommParam& param)
{
    const QString path = m_host.ActiveDocumentPath();
    const CUdpCommunication* channel = m_host.Channel();
    if (path.isEmpty() || !channel)
        return;
    const QString node = message.Value(QStringLiteral("-node"));
    int running = 0;
    for (const QString& instance : *channel->GetInstanceList()) {
        if (ComputerPart(instance) == node)
            ++running;
    }
    const int monitors = m_host.GetMonitorCount();
    int instance = 0;
    for (int k = running; k < monitors; ++k) {
        int next = 0;
        // The last number found goes in as the lower limit, so each round gets a later slot;
        // starting from 0 again could offer the same one twice.
        if (!m_monitors.GetFreeInstance(instance, next))
            return;
        instance = next;
        MonitorInfo info;
        if (!m_monitors.ReadInstance(instance, info, path))
            return;
        info.instance = instance;
        info.monitorCount = monitors;
        // A stored monitor 4 becomes 2 on a computer with two, so GetFreeMonitor is asked for one
        // that exists.
        info.monitor = std::clamp(info.monitor, 1, std::max(monitors, 1));
        int monitor = 0;
        // The choice is booked with SetMonitor before the next round asks for a free monitor. A
        // failure ends the loop, but lines already sent stand.
        if (!m_monitors.GetFreeMonitor(info.monitor, monitors, instance, monitor) ||
            !m_monitors.SetMonitor(instance, monitor))
            return;
        info.monitor = monitor;
        info.active = 0;
        Send(AddMonInfoLine(param.send, info));
    }
}

void CNetCommandDispatcher::OnStartMonitor(const CNetMessage& message)
{
    const QString path = m_host.ActiveDocumentPath();
    if (path.isEmpty())
        return;
    MonitorInfo info;
    info.monitor = int(message.IntValue(QStringLiteral("-monitor")));
    info.interval = int(message.IntValue(QStringLiteral("-intval")));
    info.view = int(message.IntValue(QStringLiteral("-view")));
    info.show = int(message.IntValue(QStringLiteral("-show")));
    info.idList = message.Value(QStringLiteral("-idlist"));
    info.select = int(message.IntValue(QStringLiteral("-select")));
    info.afterEnd = int(message.IntValue(QStringLiteral("-afterend")));
    // The settings must be in the slot before the view opens; if they cannot be stored, as with
    // CMonitorDialogsNotBuilt, no view is opened.
    if (!m_monitors.WriteOwnInstance(info, path))
        return;
    m_host.OpenMonitorView();
}

void CNetCommandDispatcher::OnStopMonitor()
{
    if (m_host.HasMonitorView())
        m_host.StopMonitorView();
}

// Takes no settings from the message but asks for them anew. The request names no receiver, and
// SetMonInfo answers reach the dialog through OnSetOrAddMonInfo.
void CNetCommandDispatcher::OnChangeMonInfo()
{
    const QString path = m_host.ActiveDocumentPath();
    if (m_monitors.IsMonitorDialogOpen() && !path.isEmpty())
        Send(CNetMessage(QStringLiteral("GetMonInfo")).AddQuoted(QStringLiteral("-file"), path).Text());
}

void CNetCommandDispatcher::OnExitProcess()
{
    // Set before the window closes, so that a poll or dispatch during the closing returns at once.
    m_exitRequested = true;
    m_queue.clear();
    if (CUdpCommunication* channel = m_host.Channel())
        channel->StopPolling();
    m_host.CloseMainWindow();
}

bool CNetCommandDispatcher::MayStartProcess()
{
    const qint64 now = Now();
    // The window slides: a start at 0 ms still counts at 59999 ms and is gone at 60000 ms.
    m_starts.removeIf([now](qint64 at) { return now - at >= kStartWindowMs; });
    if (m_starts.size() >= kMaxProcessStartsPerMinute)
        return false;
    // Booked before the attempt, so a start that fails counts too. Refused requests are not booked
    // and do not lengthen the wait.
    m_starts.append(now);
    return true;
}

void CNetCommandDispatcher::OnStartProcess(const CNetMessage& message)
{
    // Only this program, only on the file open here: nothing of the message goes into the command line.
    const QString path = m_host.ActiveDocumentPath();
    if (path.isEmpty())
        return;
    // Asked only after the path test, so a request without an open document uses up none of the
    // allowed starts.
    if (!MayStartProcess()) {
        qCWarning(lcZorNet) << "StartProcess refused: more than" << kMaxProcessStartsPerMinute << "a minute";
        return;
    }
    qint64 pid = 0;
    unsigned long error = 0;
    if (!m_starter(ProgramPath(), QStringList{path}, pid, error)) {
        DisplayLastError(error);
        return;
    }
    // The frame is told the pid here so that OnStopped can have it forgotten when that process
    // reports its end.
    m_host.AddMonitorProcess(pid);
    const int instance = int(message.IntValue(QStringLiteral("-instnum")));
    // With a number of 0 or less the process runs without being tied to a slot.
    if (instance > 0)
        m_monitors.SetProcessID(instance, pid);
}
