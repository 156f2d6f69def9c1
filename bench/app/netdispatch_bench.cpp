// A flood of messages from another instance, and how long one tick of the
// main frame's poll takes to work through it:
//
//   build-*/bin/netdispatch_bench
//
// Two channels on 127.0.0.1 (ports found free). The other instance sends
// 1,000 messages in ten bursts of 100 (a burst fits the socket's buffer):
// updates of the open file (queued for replay; with all twenty replay ids busy
// the oldest is replayed at once), updates of other files, "Started" (answered
// with "Confirm") and "Stopped". Each tick (CNetCommandDispatcher::Poll, which
// the 100 ms poll timer calls) is timed on its own.
// Dispatch: the ticks until all 1,000 are handled; counters: the slowest tick,
// the ticks needed and the most messages one tick handled.
// Plain: the same datagrams read with QUdpSocket::receiveDatagram, nothing done.
// Settings go to a temporary folder; nothing of the user's is touched.

#include "shell/FrameHost.h"
#include "shell/MonitorDialogs.h"
#include "shell/NetCommandDispatcher.h"
#include "shell/ShellHost.h"

#include "document/DocServices.h"
#include "foundation/net/UdpCommunication.h"
#include "foundation/net/UpdateReplayQueue.h"
#include "foundation/net/UpdateTarget.h"
#include "foundation/util/Registry.h"

#include "support/BenchMain.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QNetworkDatagram>
#include <QTemporaryDir>
#include <QThread>
#include <QUdpSocket>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

constexpr int kMessages = 1000;
constexpr int kBurst = 100;

class Document : public CUpdateTarget
{
public:
    QString GetUpdatePath() const override { return QStringLiteral("/srv/turniere/Kreis Cup.zorx"); }
    void ReplayUpdate(const QString&) override { ++replays; }
    int replays = 0;
};

class Host : public IFrameHost, public IShellHost
{
public:
    CZorDoc* ActiveDocument() const override { return nullptr; }
    QString ActiveDocumentPath() const override { return doc.GetUpdatePath(); }
    CUpdateTarget* ActiveUpdateTarget() const override { return const_cast<Document*>(&doc); }
    void BackupActiveDocument() override {}
    bool ChildFramesMaximized() const override { return false; }
    void ApplyDeferredHints() override {}
    CUdpCommunication* Channel() override { return channel; }
    CUpdateReplayQueue* UpdateQueue() override { return &queue; }
    void CloseMainWindow() override {}
    IShellHost& Shell() override { return *this; }
    CZorDoc* OpenDocumentFile(const QString&) override { return nullptr; }
    QStringList OpenDocumentPaths() const override { return {}; }
    int RecentFileCount() const override { return 0; }
    QString RecentFile(int) const override { return {}; }
    void RemoveRecentFile(int) override {}
    void FillMonitorInfo(MonitorInfo&) override {}
    int GetMonitorCount() const override { return 1; }
    bool OpenMonitorView() override { return false; }
    bool HasMonitorView() const override { return false; }
    void StopMonitorView() override {}
    void ForgetMonitorProcess(qint64 pid) override { processes.removeAll(pid); }

    CUdpCommunication* channel = nullptr;
    CUpdateReplayQueue queue;
    Document doc;
    QList<qint64> processes;
};

QList<int> FreePorts(int n)
{
    std::vector<std::unique_ptr<QUdpSocket>> held;
    QList<int> ports;
    while (ports.size() < n) {
        auto s = std::make_unique<QUdpSocket>();
        if (s->bind(QHostAddress::LocalHost, 0, QAbstractSocket::DontShareAddress)) {
            ports << int(s->localPort());
            held.push_back(std::move(s));
        }
    }
    return ports;
}

QString MessageText(int i)
{
    switch (i % 10) {
    case 0: return QStringLiteral("Started -compnum 2");
    case 1: return QStringLiteral("Stopped");
    case 2:
    case 3: return QStringLiteral("Update -file \"C:\\Turniere\\Liga %1.zorx\" -hint 00000004").arg(i);
    default: return QStringLiteral("Update -file \"C:\\Turniere\\Kreis Cup.zorx\" -hint 00000004 -name %1").arg(i);
    }
}

void SendBurst(CUdpCommunication& sender, int first)
{
    for (int i = first; i < first + kBurst; ++i)
        sender.Send(MessageText(i));
}

void BM_FloodDispatch(benchmark::State& state)
{
    const QList<int> ports = FreePorts(2);
    CUdpCommunication own(QStringLiteral("HOSTA/1"));
    CUdpCommunication other(QStringLiteral("HOSTB/2"));
    own.Create(&ports);
    own.Listen();
    own.StopPolling();  // the benchmark ticks by hand
    other.Create(&ports);
    other.Listen();
    other.StopPolling();
    Host host;
    host.channel = &own;
    CMonitorDialogsNotBuilt monitors;  // no monitor dialog is open
    CNetCommandDispatcher dispatcher(host, monitors);

    qint64 slowestNs = 0;
    int ticks = 0;
    int mostPerTick = 0;
    for (auto _ : state) {
        qint64 totalNs = 0;
        ticks = 0;
        for (int first = 0; first < kMessages; first += kBurst) {
            SendBurst(other, first);
            int handled = 0;
            int idle = 0;
            while (handled < kBurst && idle < 1000) {
                QElapsedTimer t;
                t.start();
                const int n = dispatcher.Poll();
                const qint64 ns = t.nsecsElapsed();
                if (n == 0) {
                    ++idle;
                    QThread::usleep(50);
                    continue;
                }
                totalNs += ns;
                slowestNs = std::max(slowestNs, ns);
                mostPerTick = std::max(mostPerTick, n);
                handled += n;
                ++ticks;
            }
            // What the own channel heard of itself ("Confirm" answers go to every port).
            QString text;
            while (own.HasPendingDatagrams())
                own.Receive(text);
            while (other.HasPendingDatagrams())
                other.Receive(text);
        }
        state.SetIterationTime(double(totalNs) / 1e9);
        host.queue.Clear();
    }
    state.counters["slowest_tick_us"] = double(slowestNs) / 1000.0;
    state.counters["ticks"] = ticks;
    state.counters["most_per_tick"] = mostPerTick;
    state.counters["replays"] = host.doc.replays;
}
BENCHMARK(BM_FloodDispatch)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

void BM_FloodPlainReceive(benchmark::State& state)
{
    const QList<int> ports = FreePorts(1);
    CUdpCommunication other(QStringLiteral("HOSTB/2"));
    other.Create(&ports);
    QUdpSocket socket;
    socket.bind(QHostAddress::LocalHost, quint16(ports[0]), QAbstractSocket::DontShareAddress);
    for (auto _ : state) {
        qint64 totalNs = 0;
        for (int first = 0; first < kMessages; first += kBurst) {
            SendBurst(other, first);
            int read = 0;
            int idle = 0;
            while (read < kBurst && idle < 1000) {
                QElapsedTimer t;
                t.start();
                int n = 0;
                while (socket.hasPendingDatagrams()) {
                    benchmark::DoNotOptimize(socket.receiveDatagram());
                    ++n;
                }
                const qint64 ns = t.nsecsElapsed();
                if (n == 0) {
                    ++idle;
                    QThread::usleep(50);
                    continue;
                }
                totalNs += ns;
                read += n;
            }
        }
        state.SetIterationTime(double(totalNs) / 1e9);
    }
}
BENCHMARK(BM_FloodPlainReceive)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace

int main(int argc, char** argv)
{
    const int result = zorbench::RunBenchmarks<QCoreApplication>(argc, argv, [](const QString&) {
        CRegistry reg;
        reg.WriteProfileString(QStringLiteral("Communication"), QStringLiteral("BroadcastAddress"),
                               QStringLiteral("127.0.0.1"));
        reg.WriteProfileInt(QStringLiteral("Communication"), QStringLiteral("DelayTime"), 60000);
        reg.WriteProfileInt(QStringLiteral("Settings"), QStringLiteral("ComputerNumber"), 1);
    });
    if (result == 0)
        std::printf("\nA tick handles at most %d messages; the poll timer ticks every %d ms.\n",
                    CNetCommandDispatcher::kMaxMessagesPerTick, UDP_POLL_INTERVAL_MS);
    return result;
}
