// Two program instances on 127.0.0.1: "a" has the monitor dialog open
// (its output list and its dispatch), "b" answers with its slots through
// the network dispatch. GetMonInfo brings b's SetMonInfo into a's list; b's
// computer has more monitors than instances, so a asks with NewMonInfo and
// b's AddMonInfo answers add its free slots.

#include "MonitorTestUtil.h"

#include "app/shell/net/NetFakes.h"

#include "monitors/MonitorInstances.h"
#include "monitors/MonitorMessages.h"
#include "monitors/MonitorOutputs.h"
#include "monitors/OpenMonitorDialog.h"
#include "shell/MonitorServices.h"

#include <gtest/gtest.h>

using namespace nettest;

namespace {

// The open dialog of instance a: its output list without widgets.
class ListDialog : public IOpenMonitorDialog
{
public:
    explicit ListDialog(CMonitorOutputs& outputs) : m_outputs(outputs) {}
    void OnMonitorMessage(const CommParam& param, const QString& text) override
    {
        m_outputs.OnMonitorMessage(param, text);
    }
    void FillOutputList(int) override {}
    bool StartPending() const override { return m_outputs.StartPending(); }

private:
    CMonitorOutputs& m_outputs;
    zor::ProgramPart<IOpenMonitorDialog> m_openPart{this};
};

class MonitorNetwork : public ::testing::Test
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
        for (TestChannel* c : {a.get(), b.get()})
            c->SetAddressClassifier([this](const zor::Ipv4Address&) { return senderClass; });
        hostA.channel = a.get();
        hostB.channel = b.get();
        hostA.SetActive(path);
        hostB.SetActive(path);
        dispatchA = std::make_unique<CNetCommandDispatcher>(hostA, servicesA);
        dispatchB = std::make_unique<CNetCommandDispatcher>(hostB, servicesB);
        outputs.SetSender([this](const QString& line) { return a->Send(line); });
    }
    void TearDown() override
    {
        dispatchA.reset();
        dispatchB.reset();
        zortest::ResetSettings();
    }

    std::unique_ptr<TestChannel> Open(const QString& identity)
    {
        auto c = std::make_unique<TestChannel>(identity);
        EXPECT_TRUE(c->Create(&ports));
        EXPECT_TRUE(c->Listen());
        return c;
    }

    // Polls the dispatcher until it has handled count messages (or two seconds pass).
    static int Handle(CNetCommandDispatcher& dispatcher, int count)
    {
        int handled = 0;
        QElapsedTimer t;
        t.start();
        while (handled < count && t.elapsed() < 2000) {
            const int n = dispatcher.Poll();
            handled += n;
            if (n == 0)
                QTest::qWait(1);
        }
        return handled;
    }

    const QString path = QStringLiteral("/t/Kreis Cup.zorx");
    CUdpCommunication::AddressClass senderClass = CUdpCommunication::AddressClass::Own;
    zortest::ScriptedUiPort ui;
    QList<int> ports;
    std::unique_ptr<TestChannel> a, b;
    FakeFrameHost hostA, hostB;
    CMonitorServices servicesA, servicesB;
    std::unique_ptr<CNetCommandDispatcher> dispatchA, dispatchB;
    montest::FakeProcessTable table;
    CMonitorInstances store{&table};
    CMonitorOutputs outputs{QStringLiteral("HOSTA"), 1, path, store};
};

TEST_F(MonitorNetwork, GetMonInfoIsAnsweredWithSetMonInfoAndNewMonInfoWithAddMonInfo)
{
    ListDialog dialog(outputs);
    hostB.monitorCount = 3;
    hostB.monitorInfo.monitorCount = 3;
    hostB.monitorInfo.monitor = 1;
    hostB.monitorInfo.active = 1;
    hostB.monitorInfo.interval = 12;
    hostB.monitorInfo.view = 75;
    hostB.monitorInfo.show = 3;
    hostB.monitorInfo.idList = QStringLiteral("4;5;");
    hostB.monitorInfo.afterEnd = 15;

    // a fills its list: b is known, and GetMonInfo goes to all.
    outputs.FillOutputList(1, {QStringLiteral("HOSTA/1"), QStringLiteral("HOSTB/2")});
    ASSERT_EQ(outputs.Count(), 2);
    ASSERT_EQ(Handle(*dispatchB, 1), 1);

    // b answers with SetMonInfo; a's dispatch hands it to the dialog's list.
    ASSERT_GE(Handle(*dispatchA, 1), 1);
    const int bIndex = outputs.IndexOf(QStringLiteral("HOSTB/2"));
    ASSERT_EQ(bIndex, 1);
    EXPECT_EQ(outputs.At(1).info.view, 75);
    EXPECT_EQ(outputs.At(1).info.interval, 12);
    EXPECT_EQ(outputs.At(1).info.idList, QStringLiteral("4;5;"));
    EXPECT_EQ(outputs.At(1).info.active, 1);
    EXPECT_EQ(outputs.At(1).device, QStringLiteral("Haupt-Monitor"));

    // HOSTB has three monitors and one entry: a asked with NewMonInfo, b offers its free slots.
    ASSERT_EQ(Handle(*dispatchB, 1), 1);
    int known = 0;
    for (const QString& instance : *b->GetInstanceList())
        if (instance.startsWith(QStringLiteral("HOSTB/")))
            ++known;
    const int offered = 3 - known;
    ASSERT_GE(offered, 2);
    ASSERT_EQ(Handle(*dispatchA, offered), offered);
    ASSERT_EQ(outputs.Count(), 2 + offered);
    QList<int> numbers, monitors;
    for (int i = 2; i < outputs.Count(); ++i) {
        EXPECT_EQ(outputs.At(i).text, QStringLiteral("HOSTB")) << i;
        EXPECT_EQ(outputs.At(i).info.active, 0) << i;
        EXPECT_EQ(outputs.At(i).info.monitorCount, 3) << i;
        numbers << outputs.At(i).info.instance;
        monitors << outputs.At(i).info.monitor;
    }
    // Each offer is a slot of its own on a monitor of its own.
    EXPECT_EQ(QSet<int>(numbers.begin(), numbers.end()).size(), offered);
    EXPECT_EQ(QSet<int>(monitors.begin(), monitors.end()).size(), offered);
}

TEST_F(MonitorNetwork, AnInstanceWithAnotherFileLeavesTheList)
{
    ListDialog dialog(outputs);
    hostB.SetActive(QStringLiteral("/t/Liga.zorx"));
    outputs.FillOutputList(1, {QStringLiteral("HOSTA/1"), QStringLiteral("HOSTB/2")});
    ASSERT_EQ(outputs.Count(), 2);
    ASSERT_EQ(Handle(*dispatchB, 1), 1);
    ASSERT_GE(Handle(*dispatchA, 1), 1);
    EXPECT_EQ(outputs.Count(), 1);
}

// Monitor messages act: from another computer of the subnet without the network key they are dropped.
TEST_F(MonitorNetwork, AnswersFromAnUntrustedSenderDoNotReachTheList)
{
    ListDialog dialog(outputs);
    senderClass = CUdpCommunication::AddressClass::LocalSubnet;
    MonitorInfo info;
    info.monitorCount = 1;
    ASSERT_TRUE(b->Send(zor::monitors::SetMonInfoReplyLine(QStringLiteral("HOSTA/1"), info)));
    ASSERT_TRUE(b->Send(zor::monitors::SetMonInfoFileLine(path, info)));
    Handle(*dispatchA, 2);
    EXPECT_EQ(outputs.Count(), 1);
    senderClass = CUdpCommunication::AddressClass::Own;
    ASSERT_TRUE(b->Send(zor::monitors::SetMonInfoFileLine(path, info)));
    ASSERT_EQ(Handle(*dispatchA, 1), 1);
    EXPECT_EQ(outputs.Count(), 2);
}

}  // namespace
