#pragma once
// A frame and monitor dialogs that record what the timers and the network
// dispatch ask of them, and a fixture with two channels on 127.0.0.1: "a" is
// this program instance (HOSTA/1, with the dispatcher under test), "b" another
// instance (HOSTB/2) that sends to it and hears its answers.

#include "document/DocServices.h"
#include "document/ZorDoc.h"
#include "shell/FrameHost.h"
#include "shell/MonitorDialogs.h"
#include "shell/NetCommandDispatcher.h"
#include "shell/ShellHost.h"

#include "foundation/net/UpdateReplayQueue.h"
#include "foundation/net/UpdateTarget.h"
#include "foundation/util/Registry.h"
#include "lib/foundation/net/NetTestUtil.h"
#include "support/QtPrinters.h"
#include "support/ScriptedUiPort.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFileInfo>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>

namespace nettest {

class FakeDocument : public CUpdateTarget
{
public:
    explicit FakeDocument(const QString& p) : path(p) {}
    QString GetUpdatePath() const override { return path; }
    void ReplayUpdate(const QString& command) override { replays << command; }

    QString path;
    QStringList replays;
};

class FakeFrameHost : public IFrameHost, public IShellHost
{
public:
    // The active document: a real one when given, else the fake with a path.
    CZorDoc* ActiveDocument() const override { return realDoc; }
    QString ActiveDocumentPath() const override
    {
        if (realDoc)
            return IFrameHost::ActiveDocumentPath();
        return doc ? doc->path : QString();
    }
    CUpdateTarget* ActiveUpdateTarget() const override
    {
        if (realDoc)
            return IFrameHost::ActiveUpdateTarget();
        return doc.get();
    }
    void BackupActiveDocument() override
    {
        ++backups;
        IFrameHost::BackupActiveDocument();
    }
    bool ChildFramesMaximized() const override { return maximized; }
    void ApplyDeferredHints() override { ++deferredApplied; }
    CUdpCommunication* Channel() override { return channel; }
    CUpdateReplayQueue* UpdateQueue() override { return &queue; }
    void CloseMainWindow() override { ++closeRequests; }
    IShellHost& Shell() override { return *this; }
    // Opening makes the file the active one; the dispatch only tests the result against null.
    CZorDoc* OpenDocumentFile(const QString& path) override
    {
        opened << path;
        doc = std::make_unique<FakeDocument>(path);
        return reinterpret_cast<CZorDoc*>(&m_marker);
    }
    QStringList OpenDocumentPaths() const override { return openPaths; }
    int RecentFileCount() const override { return int(recent.size()); }
    QString RecentFile(int index) const override { return recent.at(index); }
    void RemoveRecentFile(int index) override { recent.removeAt(index); }
    void FillMonitorInfo(MonitorInfo& info) override { info = monitorInfo; }
    int GetMonitorCount() const override { return monitorCount; }
    bool OpenMonitorView() override
    {
        ++monitorViewsOpened;
        return true;
    }
    bool HasMonitorView() const override { return hasMonitorView; }
    void StopMonitorView() override { ++monitorViewsStopped; }
    void AddMonitorProcess(qint64 pid) override { processes.append(pid); }
    void ForgetMonitorProcess(qint64 pid) override { processes.removeAll(pid); }
    void Beep() override { ++beeps; }

    void SetActive(const QString& path) { doc = std::make_unique<FakeDocument>(path); }

    CUdpCommunication* channel = nullptr;
    CUpdateReplayQueue queue;
    std::unique_ptr<FakeDocument> doc;
    CZorDoc* realDoc = nullptr;
    bool maximized = false;
    int deferredApplied = 0;
    int backups = 0;
    int closeRequests = 0;
    int beeps = 0;
    QStringList opened;
    QStringList openPaths;
    QStringList recent;
    MonitorInfo monitorInfo;
    int monitorCount = 1;
    int monitorViewsOpened = 0;
    bool hasMonitorView = false;
    int monitorViewsStopped = 0;
    QList<qint64> processes;

private:
    char m_marker = 0;
};

class FakeMonitorDialogs : public IMonitorDialogs
{
public:
    bool IsMonitorDialogOpen() const override { return dialogOpen; }
    bool MonitorDialogStartedProcess() const override { return startedProcess; }
    void ForwardToMonitorDialog(const CommParam& param, const QString& line) override
    {
        forwarded << line;
        forwardedCommands << param.command;
    }
    void FillOutputList(int monitorCount) override { outputLists << monitorCount; }
    void RefreshComputerList() override { ++refreshes; }

    // Slots: the next instance after `after`, the stored settings, and the
    // monitor one above the instance number.
    bool GetFreeInstance(int after, int& instance) override
    {
        instance = after + 1;
        return true;
    }
    bool ReadInstance(int instance, MonitorInfo& info, const QString& path) override
    {
        info = slot;
        readSlots << qMakePair(instance, path);
        return true;
    }
    bool GetFreeMonitor(int wanted, int, int instance, int& monitor) override
    {
        wantedMonitors << wanted;
        monitor = instance + 1;
        return true;
    }
    bool SetMonitor(int instance, int monitor) override
    {
        monitorsSet << qMakePair(instance, monitor);
        return true;
    }
    bool WriteOwnInstance(const MonitorInfo& info, const QString& path) override
    {
        ownWritten << info;
        ownPaths << path;
        return true;
    }
    bool SetProcessID(int instance, qint64 processId) override
    {
        processIds << qMakePair(instance, processId);
        return true;
    }

    // Everything this fake was asked to do.
    int Effects() const
    {
        return int(forwarded.size() + outputLists.size() + monitorsSet.size() + ownWritten.size() + processIds.size()) +
               refreshes;
    }

    bool dialogOpen = false;
    bool startedProcess = false;
    QStringList forwarded;
    QStringList forwardedCommands;
    QList<int> outputLists;
    int refreshes = 0;
    MonitorInfo slot;
    QList<QPair<int, QString>> readSlots;
    QList<int> wantedMonitors;
    QList<QPair<int, int>> monitorsSet;
    QList<MonitorInfo> ownWritten;
    QStringList ownPaths;
    QList<QPair<int, qint64>> processIds;
};

// A received message as the channel gives it.
inline CommParam Param(const QString& line, SenderTrust trust = SenderTrust::Own)
{
    TestChannel parser(QStringLiteral("PARSER/0"));
    parser.ParseMessage(line);
    CommParam p = *parser.GetParsedMessage();
    p.trust = trust;
    return p;
}

// A port whose boxes run a step while they are open, as their modal loop would.
class PortWithOpenBoxes : public zortest::ScriptedUiPort
{
public:
    int MessageBox(const QString& text, const QString& caption, unsigned type) override
    {
        if (whileOpen) {
            auto step = std::move(whileOpen);
            whileOpen = nullptr;
            step();
        }
        return ScriptedUiPort::MessageBox(text, caption, type);
    }
    std::function<void()> whileOpen;
};

class DispatchFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        zortest::ResetSettings();
        UseLoopback();
        CRegistry reg;
        reg.WriteProfileInt("Settings", "ComputerNumber", 1);
        reg.WriteProfileInt("Communication", "DelayTime", 60000);
        ports = FreePorts(2);
        a = Open("HOSTA/1");
        b = Open("HOSTB/2");
        a->SetAddressClassifier([this](const zor::Ipv4Address&) { return addressClass; });
        host.channel = a.get();
        MakeDispatcher();
    }
    void TearDown() override
    {
        dispatcher.reset();
        host.queue.Clear();
        zortest::ResetSettings();
    }

    void MakeDispatcher()
    {
        dispatcher = std::make_unique<CNetCommandDispatcher>(host, monitors);
        dispatcher->SetProcessStarter(
            [this](const QString& program, const QStringList& args, qint64& pid, unsigned long& error) {
                started << program + QLatin1Char('|') + args.join(QLatin1Char('|'));
                pid = nextPid++;
                error = startError;
                return startError == 0;
            });
        dispatcher->SetClock([this] { return now; });
    }

    std::unique_ptr<TestChannel> Open(const QString& identity)
    {
        auto c = std::make_unique<TestChannel>(identity);
        EXPECT_TRUE(c->Create(&ports));
        EXPECT_TRUE(c->Listen());
        return c;
    }

    // Polls a until it has handled count messages (or two seconds pass); the number handled.
    int HandleMessages(int count = 1)
    {
        int handled = 0;
        QElapsedTimer t;
        t.start();
        while (handled < count && t.elapsed() < 2000) {
            const int n = dispatcher->Poll();
            handled += n;
            if (n == 0)
                QTest::qWait(1);
        }
        return handled;
    }

    // b sends the text and a handles it.
    void FromB(const QString& text)
    {
        ASSERT_TRUE(b->Send(text));
        ASSERT_EQ(HandleMessages(), 1) << text.toStdString();
    }

    // A channel of another identity sends the text once (it does not listen) and a handles it.
    void FromIdentity(const QString& identity, const QString& text)
    {
        TestChannel sender(identity);
        ASSERT_TRUE(sender.Create(&ports));
        ASSERT_TRUE(sender.Send(text));
        ASSERT_EQ(HandleMessages(), 1) << text.toStdString();
    }

    // What a sent last, as b heard it, without the channel's tail.
    QString HeardByB(int timeoutMs = 2000)
    {
        const QString line = Next(*b, timeoutMs);
        const qsizetype tail = line.indexOf(QStringLiteral(" -msgnum "));
        return tail < 0 ? line : line.left(tail);
    }

    // Proves that a sent nothing since b last listened: a's answer to a
    // "Started" is the next thing b hears.
    bool NothingSent()
    {
        if (!b->Send(QStringLiteral("Started -compnum 2")))
            return false;
        const auto before = addressClass;
        addressClass = CUdpCommunication::AddressClass::Own;
        const bool handled = HandleMessages() == 1;
        addressClass = before;
        return handled && HeardByB().startsWith(QStringLiteral("Confirm -rec HOSTB/2"));
    }

    zortest::ScriptedUiPort ui;
    QList<int> ports;
    std::unique_ptr<TestChannel> a;
    std::unique_ptr<TestChannel> b;
    CUdpCommunication::AddressClass addressClass = CUdpCommunication::AddressClass::Own;
    FakeFrameHost host;
    FakeMonitorDialogs monitors;
    std::unique_ptr<CNetCommandDispatcher> dispatcher;
    QStringList started;
    qint64 nextPid = 5001;
    unsigned long startError = 0;
    qint64 now = 1000000;
};

}  // namespace nettest
