// Every monitor message as it goes on the wire and as it is read back; the
// output list of the monitor dialog taking answers in.

#include "MonitorTestUtil.h"

#include "monitors/MonitorInstances.h"
#include "monitors/MonitorMessages.h"
#include "monitors/MonitorOutputs.h"

#include "foundation/net/CommParam.h"
#include "foundation/net/NetMessage.h"
#include "foundation/util/Registry.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

using namespace zor::monitors;

namespace {

// The values differ from the defaults of a new slot (interval 10, view 100, select 0, afterEnd
// 15), so an option lost on the way shows up as a wrong number. The instance 3 also differs from
// the monitor 2, so the two can't be mixed up unnoticed.
MonitorInfo Sample()
{
    MonitorInfo info;
    info.instance = 3;
    info.monitorCount = 2;
    info.monitor = 2;
    info.active = 1;
    info.interval = 12;
    info.view = 75;
    // Goes on the wire in decimal: 2 * 65536 + 3 = 131075. The value needs more than 16 bits; cut
    // to 16 it would come back as 3.
    info.show = 0x20003;
    info.idList = QStringLiteral("12;17;");
    info.select = -1;
    info.afterEnd = 20;
    return info;
}

// Compares whole lines, so the order of the options, the quotes and the set of options are all
// fixed here. SetMonInfo carries no instance number while AddMonInfo does, and StartMonitor leaves
// out the monitor count, the instance and the active flag.
TEST(MonitorMessages, EachFormatAsItGoesOnTheWire)
{
    const MonitorInfo i = Sample();
    const QString path = QStringLiteral("/home/t/Kreis Cup.zorx");
    const struct
    {
        QString line;
        const char* expected;
    } cases[] = {
        {GetMonInfoLine(path), R"(GetMonInfo -file "/home/t/Kreis Cup.zorx")"},
        {SetMonInfoReplyLine(QStringLiteral("PC1/77"), i),
         R"(SetMonInfo -rec PC1/77 -moncnt 2 -monitor 2 -active 1 -intval 12 -view 75 -show 131075 -idlist "12;17;" -select -1 -afterend 20)"},
        {SetMonInfoFileLine(path, i),
         R"(SetMonInfo -file "/home/t/Kreis Cup.zorx" -moncnt 2 -monitor 2 -active 1 -intval 12 -view 75 -show 131075 -idlist "12;17;" -select -1 -afterend 20)"},
        {AddMonInfoLine(QStringLiteral("PC1/77"), i),
         R"(AddMonInfo -rec PC1/77 -moncnt 2 -monitor 2 -instnum 3 -active 1 -intval 12 -view 75 -show 131075 -idlist "12;17;" -select -1 -afterend 20)"},
        {DelMonInfoRecLine(QStringLiteral("PC1/77")), "DelMonInfo -rec PC1/77"},
        {DelMonInfoFileLine(path), R"(DelMonInfo -file "/home/t/Kreis Cup.zorx")"},
        {NewMonInfoLine(QStringLiteral("PC2/8"), QStringLiteral("PC2")), "NewMonInfo -rec PC2/8 -node PC2"},
        {StartProcessLine(QStringLiteral("PC2/8"), 4), "StartProcess -rec PC2/8 -instnum 4"},
        {StartMonitorLine(QStringLiteral("PC2/8"), i),
         R"(StartMonitor -rec PC2/8 -monitor 2 -intval 12 -view 75 -show 131075 -idlist "12;17;" -select -1 -afterend 20)"},
        {StopMonitorLine(QStringLiteral("PC2/8")), "StopMonitor -rec PC2/8"},
        {ExitProcessLine(QStringLiteral("PC2/8")), "ExitProcess -rec PC2/8"},
        {ChangeMonInfoLine(), "ChangeMonInfo"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.line.toStdString(), std::string(c.expected));
}

TEST(MonitorMessages, ValuesReadBackWholeWithBlanksAndQuotes)
{
    MonitorInfo i = Sample();
    // The blank inside the list must not end the value when the line is split into words.
    i.idList = QStringLiteral("1; 2;");
    const QString path = QStringLiteral("/t/Kreis \"Nord\" Cup.zorx");
    // The sender is appended behind the finished line, as in Receive below. The quotes inside the
    // path must not end the value early, or the options after it would be read wrongly.
    const CNetMessage m = CNetMessage::Parse(SetMonInfoFileLine(path, i) + QStringLiteral(" -send PC1/5"));
    EXPECT_EQ(m.Value(QStringLiteral("-file")), path);
    MonitorInfo read;
    ReadMonitorInfo(m, read);
    EXPECT_EQ(read.idList, i.idList);
    EXPECT_EQ(read.monitorCount, 2);
    EXPECT_EQ(read.select, -1);
    EXPECT_EQ(read.show, 0x20003);
    EXPECT_EQ(read.afterEnd, 20);
    // Options the line lacks keep their value; words that are no number read 0.
    MonitorInfo partial;
    partial.instance = 9;
    ReadMonitorInfo(CNetMessage::Parse(QStringLiteral("AddMonInfo -monitor x -view 50")), partial);
    EXPECT_EQ(partial.instance, 9);
    EXPECT_EQ(partial.monitor, 0);
    EXPECT_EQ(partial.view, 50);
}

// Runs the output list without a network or real processes: lines it sends land in `sent`, Receive
// plays a line coming in, and the process table is a fake one. The list belongs to PC1 with
// process id 4000, so other instances address it as "PC1/4000".
class MonitorOutputsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The slots are kept in the settings; one left by an earlier test would change which slots
        // are free.
        zortest::ResetSettings();
        outputs.SetSender([this](const QString& line) {
            // The line is recorded before the result is given, so a send that fails still appears
            // in `sent`.
            sent << line;
            return sendWorks;
        });
    }
    void TearDown() override { zortest::ResetSettings(); }

    // Takes the sender, the addressee and the file out of the line, as OnMonitorMessage gets them
    // beside the full text. Returns its result, which is false for a line the list does not take.
    // The line must carry its own "-send", since the sender decides which entry is meant.
    bool Receive(const QString& line)
    {
        CommParam param;
        const CNetMessage m = CNetMessage::Parse(line);
        param.command = m.Command();
        param.send = m.Value(QStringLiteral("-send"));
        param.rec = m.Value(QStringLiteral("-rec"));
        param.file = m.Value(QStringLiteral("-file"));
        param.trust = SenderTrust::Own;
        return outputs.OnMonitorMessage(param, line);
    }

    montest::FakeProcessTable table;
    // Declared after the table and before the outputs, because members are built in this order and
    // each of them is given the one before.
    CMonitorInstances store{&table};
    CMonitorOutputs outputs{QStringLiteral("PC1"), 4000, QStringLiteral("/t/Cup.zorx"), store};
    QStringList sent;
    bool sendWorks = true;
};

TEST_F(MonitorOutputsTest, AnswersFillTheListAndAskForFreeSlots)
{
    MonitorInfo info = Sample();
    info.monitorCount = 3;
    ASSERT_TRUE(Receive(SetMonInfoReplyLine(QStringLiteral("PC1/4000"), info) + QStringLiteral(" -send PC2/8")));
    // Entry 0 is this instance itself; the answer from PC2/8 adds entry 1.
    ASSERT_EQ(outputs.Count(), 2);
    EXPECT_EQ(outputs.At(1).text, QStringLiteral("PC2/8"));
    EXPECT_EQ(outputs.At(1).info.view, 75);
    EXPECT_EQ(outputs.At(1).device, QStringLiteral("2. Monitor"));
    // PC2 has three monitors and shows one entry: its free slots are asked for.
    EXPECT_EQ(sent, QStringList{QStringLiteral("NewMonInfo -rec PC2/8 -node PC2")});

    // Two free slots of PC2 come back as two entries.
    MonitorInfo slot2 = info, slot3 = info;
    // Free slots have no process, so their entries are called just "PC2" and only the instance
    // number tells them apart.
    slot2.instance = 2;
    slot2.monitor = 2;
    slot3.instance = 3;
    slot3.monitor = 3;
    Receive(AddMonInfoLine(QStringLiteral("PC1/4000"), slot2) + QStringLiteral(" -send PC2/8"));
    Receive(AddMonInfoLine(QStringLiteral("PC1/4000"), slot3) + QStringLiteral(" -send PC2/8"));
    ASSERT_EQ(outputs.Count(), 4);
    EXPECT_EQ(outputs.At(2).text, QStringLiteral("PC2"));
    EXPECT_EQ(outputs.At(2).info.instance, 2);
    EXPECT_EQ(outputs.At(3).info.instance, 3);
    EXPECT_EQ(outputs.At(3).device, QStringLiteral("3. Monitor"));
    // A repeated answer updates its entry.
    slot3.view = 50;
    // The same sender and instance 3 again: entry 3 is found and gets view 50, and the count stays
    // at 4 instead of growing to 5.
    Receive(AddMonInfoLine(QStringLiteral("PC1/4000"), slot3) + QStringLiteral(" -send PC2/8"));
    EXPECT_EQ(outputs.Count(), 4);
    EXPECT_EQ(outputs.At(3).info.view, 50);

    // An instance with another file leaves the list.
    Receive(QStringLiteral("DelMonInfo -rec PC1/4000 -send PC2/8"));
    // Only the entry called PC2/8 goes, 4 - 1 = 3. This instance and the two free slots of PC2
    // remain.
    EXPECT_EQ(outputs.Count(), 3);
    EXPECT_EQ(outputs.IndexOf(QStringLiteral("PC2/8")), -1);
}

// The dialog takes a line about a file by its sender; its "-file" is skipped (the main window passes on only
// lines about a file of the open file's name, which another computer reaches by another folder).
TEST_F(MonitorOutputsTest, ALinesFileIsSkippedItsSenderNamesTheEntry)
{
    MonitorInfo info = Sample();
    info.monitorCount = 1;
    EXPECT_TRUE(Receive(SetMonInfoFileLine(QStringLiteral("/u/Cup.zorx"), info) + QStringLiteral(" -send PC2/8")));
    EXPECT_EQ(outputs.Count(), 2);
    info.view = 50;
    EXPECT_TRUE(Receive(SetMonInfoFileLine(QStringLiteral("/t/Cup.zorx"), info) + QStringLiteral(" -send PC2/8")));
    EXPECT_EQ(outputs.Count(), 2);
    EXPECT_EQ(outputs.At(1).info.view, 50);
    EXPECT_TRUE(Receive(DelMonInfoFileLine(QStringLiteral("/u/Cup.zorx")) + QStringLiteral(" -send PC2/8")));
    EXPECT_EQ(outputs.Count(), 1);
    // This instance's own line never changes entry 0.
    EXPECT_FALSE(Receive(SetMonInfoFileLine(QStringLiteral("/t/Cup.zorx"), info) + QStringLiteral(" -send PC1/4000")));
}

TEST_F(MonitorOutputsTest, StartAndStopOnOtherInstances)
{
    MonitorInfo info = Sample();
    info.monitorCount = 1;
    info.active = 0;
    Receive(SetMonInfoReplyLine(QStringLiteral("PC1/4000"), info) + QStringLiteral(" -send PC2/8"));
    // Drops whatever the answer made the list send, so that the size checked below counts the
    // start alone.
    sent.clear();
    MonitorInfo settings = Sample();
    settings.monitor = 1;  // the dialog's monitor is not the entry's
    EXPECT_EQ(outputs.Start(1, settings), CMonitorOutputs::StartResult::MonitorStarted);
    ASSERT_EQ(sent.size(), 1);
    // The expected line is built from the entry after the start, so it holds whichever monitor the
    // entry has; the next check pins that monitor to 2.
    EXPECT_EQ(sent[0], StartMonitorLine(QStringLiteral("PC2/8"), outputs.At(1).info));
    EXPECT_TRUE(sent[0].contains(QStringLiteral("-monitor 2")));
    // The entry counts as active as soon as the send succeeds, without waiting for an answer.
    EXPECT_EQ(outputs.At(1).info.active, 1);
    EXPECT_EQ(outputs.Remembered(), QStringLiteral("PC2/8"));

    // A failed send changes nothing.
    sendWorks = false;
    EXPECT_FALSE(outputs.Stop(1));
    EXPECT_EQ(outputs.At(1).info.active, 1);
    sendWorks = true;
    EXPECT_TRUE(outputs.Stop(1));
    // Looks at the last line only, because the failed attempt has left a StopMonitor line of its
    // own before it.
    EXPECT_EQ(sent.back(), QStringLiteral("StopMonitor -rec PC2/8"));
    EXPECT_EQ(outputs.At(1).info.active, 0);
}

TEST_F(MonitorOutputsTest, ALocalStartStoresAutoStartAndPassesTheFile)
{
    // Only this instance is named as running, so the second entry is a free slot of PC1: its text
    // has no process id.
    outputs.FillOutputList(2, {QStringLiteral("PC1/4000")});
    ASSERT_EQ(outputs.Count(), 2);
    EXPECT_EQ(outputs.At(1).text, QStringLiteral("PC1"));
    const int slot = outputs.At(1).info.instance;
    EXPECT_EQ(sent.value(0), GetMonInfoLine(QStringLiteral("/t/Cup.zorx")));

    QStringList started;
    // Stands in for launching a process. The id handed back through `pid` is the one Start must
    // store in the slot.
    outputs.SetStarter([&](const QString&, const QStringList& args, qint64& pid, unsigned long&) {
        started = args;
        pid = 4242;
        return true;
    });
    // Without a listening channel nothing starts and nothing is stored.
    outputs.SetChannelListens([] { return false; });
    EXPECT_EQ(outputs.Start(1, Sample()), CMonitorOutputs::StartResult::Nothing);
    EXPECT_TRUE(started.isEmpty());
    EXPECT_EQ(store.GetProcessID(slot), 0);
    CRegistry reg;
    EXPECT_EQ(reg.GetProfileInt(QStringLiteral("Communication"), QStringLiteral("AutoStart"), 0), 0u);

    outputs.SetChannelListens([] { return true; });
    // The process must run in the table before the start: a slot whose process is not running
    // counts as free.
    table.Run(4242, QStringLiteral("9"));
    EXPECT_EQ(outputs.Start(1, Sample()), CMonitorOutputs::StartResult::ProcessStarted);
    EXPECT_EQ(started, QStringList{QStringLiteral("/t/Cup.zorx")});
    EXPECT_EQ(store.GetProcessID(slot), 4242);
    // The process runs but its monitor is not started yet; that waits for the line in which the
    // instance announces itself.
    EXPECT_TRUE(outputs.StartPending());
    EXPECT_EQ(reg.GetProfileInt(QStringLiteral("Communication"), QStringLiteral("AutoStart"), 0), 1u)
        << "the new instance connects at its start";

    // The new instance announces itself: its entry gets its name and Start runs again.
    int again = 0;
    outputs.onStartAgain = [&] { ++again; };
    // The sender joins the computer's name and the id from the starter, which is how the waiting
    // entry "PC1" is recognised.
    Receive(QStringLiteral("Started -compnum 1 -send PC1/4242"));
    EXPECT_EQ(outputs.At(1).text, QStringLiteral("PC1/4242"));
    EXPECT_EQ(again, 1);
}

TEST_F(MonitorOutputsTest, AnEntryChoosesOnlyAmongItsOwnMonitors)
{
    MonitorInfo own = Sample();
    own.monitorCount = 3;
    own.monitor = 2;
    own.active = 0;
    // Must come before SetOwn, whose device name is worked out from it: monitor 2 is called
    // "Aktueller Monitor" only once it is the current one.
    outputs.SetCurrentMonitor(2);
    outputs.SetOwn(own, outputs.DeviceName(0, own.monitor));
    EXPECT_EQ(outputs.At(0).device, QStringLiteral("Aktueller Monitor"));
    MonitorInfo other = Sample();
    other.monitorCount = 2;
    other.active = 0;
    Receive(SetMonInfoReplyLine(QStringLiteral("PC1/4000"), other) + QStringLiteral(" -send PC2/8"));
    ASSERT_EQ(outputs.Count(), 2);

    using Names = QList<QPair<QString, int>>;
    // This instance calls the monitor its window is on "Aktueller Monitor"; other entries number theirs.
    EXPECT_EQ(outputs.DeviceNames(0), (Names{{"Haupt-Monitor", 1}, {"Aktueller Monitor", 2}, {"3. Monitor", 3}}));
    EXPECT_EQ(outputs.DeviceNames(1), (Names{{"Haupt-Monitor", 1}, {"2. Monitor", 2}}));

    // The cases build on each other and must stay in this order. Entry 0 goes from monitor 2 to 3
    // and back to 2, and entry 1 stays on 2 until "Haupt-Monitor" moves it to 1. A refused name
    // leaves the monitor of the case before; the last case shows that upper and lower case matter.
    const struct
    {
        int index;
        const char* name;
        bool taken;
        int monitor;  // the entry's monitor afterwards
    } cases[] = {
        {0, "3. Monitor", true, 3},         {0, "Aktueller Monitor", true, 2},
        {0, "2. Monitor", false, 2},  // monitor 2 is "Aktueller Monitor" here
        {1, "3. Monitor", false, 2},  // PC2 has two monitors
        {1, "Aktueller Monitor", false, 2}, {1, "Haupt-Monitor", true, 1},
        {1, "haupt-monitor", false, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(outputs.SetDevice(c.index, QString::fromUtf8(c.name)), c.taken) << c.index << " " << c.name;
        EXPECT_EQ(outputs.At(c.index).info.monitor, c.monitor) << c.index << " " << c.name;
        // After a refusal too, the shown name must fit the monitor number.
        EXPECT_EQ(outputs.At(c.index).device, outputs.DeviceName(c.index, c.monitor)) << c.index << " " << c.name;
    }

    // A running monitor keeps its device, as does a computer with one monitor.
    other.active = 1;
    // The answer also puts the entry back from monitor 1 to 2, so the name refused below is the
    // one of the monitor it already has.
    Receive(SetMonInfoReplyLine(QStringLiteral("PC1/4000"), other) + QStringLiteral(" -send PC2/8"));
    EXPECT_FALSE(outputs.CanEditDevice(1));
    EXPECT_FALSE(outputs.SetDevice(1, QStringLiteral("2. Monitor")));
    own.monitorCount = 1;
    outputs.SetOwn(own, outputs.DeviceName(0, 1));
    EXPECT_FALSE(outputs.CanEditDevice(0));

    // Start takes the chosen device, not the dialog's monitor.
    other.active = 0;
    // Inactive again, the entry can be edited; the answer sets monitor 2, and the choice below
    // changes it to 1.
    Receive(SetMonInfoReplyLine(QStringLiteral("PC1/4000"), other) + QStringLiteral(" -send PC2/8"));
    ASSERT_TRUE(outputs.SetDevice(1, QStringLiteral("Haupt-Monitor")));
    sent.clear();
    MonitorInfo settings = Sample();
    // Differs from the chosen monitor 1, so "-monitor 1" in the sent line can only come from the
    // entry.
    settings.monitor = 2;
    EXPECT_EQ(outputs.Start(1, settings), CMonitorOutputs::StartResult::MonitorStarted);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_TRUE(sent[0].contains(QStringLiteral("-monitor 1"))) << sent[0].toStdString();
}

}  // namespace
