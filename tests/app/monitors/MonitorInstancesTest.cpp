// The monitor instance slots with a process table the test writes: which
// slot is free, numbers from 10 on, a reused process id, the monitor choice
// and the validity of a stored competition list.

#include "MonitorTestUtil.h"

#include "monitors/MonitorInstances.h"

#include "foundation/util/Registry.h"
#include "support/ScriptedUiPort.h"
#include "support/TestEnv.h"
#include "stringids/monitors.h"

#include <QDir>

#include <algorithm>
#include <memory>
#include <vector>

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QThread>

#include <gtest/gtest.h>

using montest::FakeProcessTable;

namespace {

bool msWaitForFile(const QString& file)
{
    QElapsedTimer t;
    t.start();
    while (!QFileInfo::exists(file) && t.elapsed() < 20000)
        QThread::msleep(1);
    return QFileInfo::exists(file);
}

// Another instance (a process of its own) that takes the slot lock and keeps it until released.
struct SlotLockHolder
{
    explicit SlotLockHolder(const QString& name)
        : dir(emptied(zortest::TempRoot() + QLatin1Char('/') + name)), held(dir + QStringLiteral("/held")),
          release(dir + QStringLiteral("/release")),
          process(QStringLiteral("hold_slot_lock"), QStringList{held, release})
    {}
    static QString emptied(const QString& dir)
    {
        QDir(dir).removeRecursively();
        QDir().mkpath(dir);
        return dir;
    }
    bool Holds() { return msWaitForFile(held); }
    int Release()
    {
        QFile(release).open(QIODevice::WriteOnly);
        return process.Wait();
    }

    QString dir, held, release;
    zortest::ChildProcess process;
};

}  // namespace

// An instance that starts with the others: waits for the go file, takes its
// slot at once, writes the slot number into its own file and stays alive
// until the done file appears. Arguments: go file, result file, done file.
ZOR_TEST_CHILD(take_monitor_slot)
{
    if (!msWaitForFile(args.value(0)))
        return 10;
    // The others hold the lock only briefly, however busy the machine is.
    const int slot = CMonitorInstances(nullptr, 60 * 1000).OwnInstance();
    QFile out(args.value(1) + QStringLiteral(".part"));
    if (!out.open(QIODevice::WriteOnly))
        return 11;
    out.write(QByteArray::number(slot));
    out.close();
    if (!QFile::rename(out.fileName(), args.value(1)))
        return 13;
    return msWaitForFile(args.value(2)) ? 0 : 12;
}

// An instance that hangs while it holds the slot lock: takes the lock, writes
// the held file and keeps the lock until the release file appears.
// Arguments: held file, release file.
ZOR_TEST_CHILD(hold_slot_lock)
{
    const QString path = CMonitorInstances::LockFilePath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QLockFile lock(path);
    if (!lock.lock())
        return 10;
    QFile held(args.value(0));
    if (!held.open(QIODevice::WriteOnly))
        return 11;
    held.close();
    return msWaitForFile(args.value(1)) ? 0 : 12;
}

namespace {

// The two settings another instance writes into slot 3, each in one write.
MonitorInfo SlotSettings(bool second)
{
    MonitorInfo info;
    info.monitor = second ? 2 : 1;
    info.show = second ? 3 : 1;
    info.interval = second ? 25 : 10;
    info.view = second ? 80 : 100;
    info.select = second ? -1 : 0;
    info.afterEnd = second ? 30 : 15;
    info.idList = second ? QStringLiteral("7;8;9;") : QStringLiteral("1;2;");
    return info;
}

QString SlotSettingsPath(bool second)
{
    return second ? QStringLiteral("/t/zwei.zorx") : QStringLiteral("/t/eins.zorx");
}

}  // namespace

// Another instance that writes slot 3 again and again, the first and the second settings by turns, until the
// done file appears; the started file tells that its writes have begun. Arguments: started file, done file.
ZOR_TEST_CHILD(write_monitor_slot)
{
    CMonitorInstances store;
    bool second = false;
    for (int written = 0; !QFileInfo::exists(args.value(1)); ++written, second = !second) {
        if (!store.WriteInstance(3, SlotSettings(second), SlotSettingsPath(second)))
            return 10;
        if (written == 1) {
            QFile started(args.value(0));
            if (!started.open(QIODevice::WriteOnly))
                return 11;
        }
    }
    return 0;
}

namespace {

class MonitorSlots : public ::testing::Test
{
protected:
    void SetUp() override { zortest::ResetSettings(); }
    void TearDown() override { zortest::ResetSettings(); }

    // A slot as another instance left it: its process and its monitor.
    void Slot(int n, qint64 pid, int monitor = 0, const QString& mark = QStringLiteral("100"))
    {
        CRegistry reg;
        const QString section = CMonitorInstances::SlotSection(n);
        reg.WriteProfileInt(section, QStringLiteral("ProcessID"), int(pid));
        reg.WriteProfileString(section, QStringLiteral("ProcessStart"), pid > 0 ? mark : QString());
        if (monitor > 0)
            reg.WriteProfileInt(section, QStringLiteral("Monitor"), monitor);
    }

    FakeProcessTable table;
    CMonitorInstances store{&table};
};

TEST_F(MonitorSlots, WithoutAnySlotTheFirstIsTakenForThisProcess)
{
    EXPECT_TRUE(store.GetInstanceNumbers().isEmpty());
    EXPECT_EQ(store.GetFreeInstance(0), 1);
    EXPECT_EQ(store.GetFreeMonitor(2, 3, 1), 1);
    EXPECT_EQ(store.FindByProcessID(table.own), 0);

    table.Run(table.own, QStringLiteral("777"));
    MonitorInfo info;
    EXPECT_EQ(store.ReadOwnInstance(info), 1);
    EXPECT_EQ(info.instance, 1);
    EXPECT_EQ(store.GetProcessID(1), table.own);
    EXPECT_EQ(store.FindByProcessID(table.own), 1);
    // Defaults of a new slot.
    EXPECT_EQ(info.monitor, 0);
    EXPECT_EQ(info.show, 1);
    EXPECT_EQ(info.interval, 10);
    EXPECT_EQ(info.view, 100);
    EXPECT_EQ(info.select, 0);
    EXPECT_EQ(info.afterEnd, 15);
    // Asking again finds the same slot.
    EXPECT_EQ(store.OwnInstance(), 1);
}

TEST_F(MonitorSlots, AnEndedProcessFreesItsSlotAndRunningOnesKeepTheirs)
{
    table.Run(11);
    table.Run(12);
    Slot(1, 11);
    Slot(2, 12);
    Slot(3, 13);  // ended
    EXPECT_EQ(store.GetFreeInstance(0), 3);
    EXPECT_EQ(store.GetProcessID(3), 0);
    table.Run(13);
    Slot(3, 13);
    EXPECT_EQ(store.GetFreeInstance(0), 4);
    // Callers that need several continue after the previous one.
    Slot(2, 0);
    EXPECT_EQ(store.GetFreeInstance(0), 2);
    EXPECT_EQ(store.GetFreeInstance(2), 4);
}

TEST_F(MonitorSlots, AReusedProcessIdDoesNotKeepADeadSlotTaken)
{
    // Slot 1's process ended and the kernel gave its id to a new process.
    table.Run(11, QStringLiteral("5555"));
    Slot(1, 11, 0, QStringLiteral("100"));
    EXPECT_FALSE(store.IsTaken(1));
    EXPECT_EQ(store.FindByProcessID(11), 0);
    EXPECT_EQ(store.GetFreeInstance(0), 1);
    // The same process still running keeps it.
    Slot(1, 11, 0, QStringLiteral("5555"));
    EXPECT_TRUE(store.IsTaken(1));
    EXPECT_EQ(store.GetFreeInstance(0), 2);
}

TEST_F(MonitorSlots, SlotsFromTenOnKeepTheNumberOfTheirKey)
{
    for (int n = 1; n <= 11; ++n) {
        table.Run(100 + n);
        Slot(n, 100 + n, n);
    }
    EXPECT_EQ(store.GetInstanceNumbers().size(), 11);
    EXPECT_EQ(store.GetInstanceNumbers().back(), 11);
    EXPECT_EQ(store.FindByProcessID(110), 10);
    EXPECT_EQ(store.FindByProcessID(102), 2);
    EXPECT_EQ(store.GetFreeInstance(0), 12);
    // Slot 10 ended: it is slot 10 that is offered and cleared, not another.
    table.End(110);
    EXPECT_EQ(store.GetFreeInstance(0), 10);
    EXPECT_EQ(store.GetProcessID(10), 0);
    EXPECT_EQ(store.GetProcessID(2), 102);
    MonitorInfo info;
    ASSERT_TRUE(store.ReadInstance(10, info));
    EXPECT_EQ(info.instance, 10);
    EXPECT_EQ(info.monitor, 10);
    // The monitor choice reads slot 11's monitor under its own number; taken,
    // it gives the first monitor no other slot uses (slot 5's own counts as free).
    EXPECT_EQ(store.GetFreeMonitor(11, 12, 11), 11);
    EXPECT_EQ(store.GetFreeMonitor(11, 12, 5), 5);
    EXPECT_EQ(store.GetFreeMonitor(3, 12, 0), 12);
}

TEST_F(MonitorSlots, AnInstanceDoesNotTakeTheSlotOfAnotherRunningInstance)
{
    FakeProcessTable other;
    other.own = 5000;
    for (FakeProcessTable* t : {&table, &other}) {
        t->Run(4000, QStringLiteral("1"));
        t->Run(5000, QStringLiteral("2"));
    }
    CMonitorInstances second(&other);
    const int a = store.OwnInstance();
    const int b = second.OwnInstance();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(store.OwnInstance(), 1);
    EXPECT_EQ(second.OwnInstance(), 2);
}

TEST_F(MonitorSlots, InstancesStartingTogetherEachTakeASlotOfTheirOwn)
{
    const QString dir = zortest::TempRoot() + QStringLiteral("/slots");
    QDir(dir).removeRecursively();
    QDir().mkpath(dir);
    const QString go = dir + QStringLiteral("/go"), done = dir + QStringLiteral("/done");
    constexpr int kInstances = 6;
    std::vector<std::unique_ptr<zortest::ChildProcess>> children;
    for (int i = 0; i < kInstances; ++i)
        children.push_back(std::make_unique<zortest::ChildProcess>(
            QStringLiteral("take_monitor_slot"), QStringList{go, dir + QStringLiteral("/slot%1").arg(i), done}));
    QThread::msleep(300);
    QFile(go).open(QIODevice::WriteOnly);
    QList<int> taken;
    for (int i = 0; i < kInstances; ++i) {
        const QString result = dir + QStringLiteral("/slot%1").arg(i);
        ASSERT_TRUE(msWaitForFile(result)) << children[i]->Output().toStdString();
        QFile f(result);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        taken << f.readAll().toInt();
    }
    QFile(done).open(QIODevice::WriteOnly);
    for (auto& child : children)
        EXPECT_EQ(child->Wait(), 0) << child->Output().toStdString();
    std::sort(taken.begin(), taken.end());
    EXPECT_EQ(taken, (QList<int>{1, 2, 3, 4, 5, 6}));
}

// Another instance holds the slot lock and does not let go: this one waits a
// bounded time, says so once, and goes on without a slot; once the lock is
// free again, it takes its slot as usual.
TEST_F(MonitorSlots, ALockHeldByAHangingInstanceIsGivenUpWithOneMessage)
{
    SlotLockHolder holder(QStringLiteral("lockheld"));
    ASSERT_TRUE(holder.Holds()) << holder.process.Output().toStdString();
    CMonitorInstances shortWait(&table, 50);
    table.Run(table.own, QStringLiteral("777"));

    zortest::ScriptedUiPort ui;
    ui.ExpectBox(zortest::Expect::Id(IDS_MON_SLOTS_LOCKED));
    MonitorInfo info;
    info.interval = 99;
    EXPECT_EQ(shortWait.ReadOwnInstance(info), 0);
    EXPECT_EQ(info.interval, zor::monitors::kDefaultInterval) << "the record is filled with the defaults";
    EXPECT_EQ(shortWait.OwnInstance(), 0);
    EXPECT_FALSE(shortWait.WriteOwnInstance(info, QStringLiteral("/t/a.zorx")));
    EXPECT_EQ(ui.Boxes().size(), 1);
    EXPECT_TRUE(shortWait.GetInstanceNumbers().isEmpty()) << "no slot was taken without the lock";

    EXPECT_EQ(holder.Release(), 0) << holder.process.Output().toStdString();
    EXPECT_EQ(shortWait.OwnInstance(), 1);
    EXPECT_EQ(shortWait.GetProcessID(1), table.own);
}

// The slot this instance holds already is its own while another instance holds
// the lock: it is read and written without waiting and without a message; only
// taking a free slot waits for the lock.
TEST_F(MonitorSlots, TheOwnSlotIsReadWhileAnotherInstanceHoldsTheLock)
{
    table.Run(table.own, QStringLiteral("777"));
    MonitorInfo mine;
    mine.interval = 42;
    ASSERT_TRUE(store.WriteOwnInstance(mine, QStringLiteral("/t/a.zorx")));
    ASSERT_EQ(store.OwnInstance(), 1);

    SlotLockHolder holder(QStringLiteral("lockheld-own"));
    ASSERT_TRUE(holder.Holds()) << holder.process.Output().toStdString();
    CMonitorInstances shortWait(&table, 50);
    zortest::ScriptedUiPort ui;  // no message expected
    MonitorInfo info;
    EXPECT_EQ(shortWait.ReadOwnInstance(info), 1);
    EXPECT_EQ(info.interval, 42);
    info.interval = 43;
    EXPECT_TRUE(shortWait.WriteOwnInstance(info, QStringLiteral("/t/a.zorx")));
    EXPECT_EQ(shortWait.GetInstanceNumbers(), QList<int>{1});

    // A process without a slot of its own must wait for the lock to take one: it gets none.
    table.own = 4242;
    table.Run(4242, QStringLiteral("1"));
    ui.ExpectBox(zortest::Expect::Id(IDS_MON_SLOTS_LOCKED));
    EXPECT_EQ(shortWait.OwnInstance(), 0);
    EXPECT_EQ(shortWait.GetInstanceNumbers(), QList<int>{1}) << "no slot was taken without the lock";

    EXPECT_EQ(holder.Release(), 0) << holder.process.Output().toStdString();
}

struct MonitorChoiceCase
{
    int wanted, count, slot;
    int expected;
};

TEST_F(MonitorSlots, MonitorChoiceAvoidsMonitorsOfOtherSlots)
{
    table.Run(11);
    Slot(1, 11, 1);
    const MonitorChoiceCase cases[] = {
        {1, 2, 2, 2},  // slot 1 shows monitor 1
        {1, 1, 2, 1},  // no candidate left
        {2, 2, 2, 2},  // free anyway
        {1, 2, 1, 1},  // the slot itself does not count
    };
    for (const MonitorChoiceCase& c : cases)
        EXPECT_EQ(store.GetFreeMonitor(c.wanted, c.count, c.slot), c.expected)
            << c.wanted << "/" << c.count << "/" << c.slot;
    // A missing Monitor value counts as monitor 1 in the choice but reads as 0.
    CRegistry reg;
    reg.WriteProfileInt(CMonitorInstances::SlotSection(3), QStringLiteral("ProcessID"), 0);
    MonitorInfo info;
    store.ReadInstance(3, info);
    EXPECT_EQ(info.monitor, 0);
    EXPECT_EQ(store.GetFreeMonitor(2, 3, 1), 2);
}

TEST_F(MonitorSlots, AStoredListCountsOnlyAsAnExplicitListOfTheSameFile)
{
    const struct
    {
        int select;
        const char* database;
        bool valid;
    } cases[] = {
        {0, "/t/Cup.zorx", false},
        {-1, "/t/Cup.zorx", true},
        {-1, "/u/Cup.zorx", false},  // the same name in another folder is another file
        {2, "/t/Cup.zorx", false},
    };
    for (const auto& c : cases) {
        MonitorInfo info;
        info.select = c.select;
        info.idList = QStringLiteral("12;17;30;");
        info.show = 3;
        ASSERT_TRUE(store.WriteInstance(1, info, QString::fromLatin1(c.database)));
        MonitorInfo read;
        EXPECT_EQ(store.ReadInstance(1, read, QStringLiteral("/t/Cup.zorx")), c.valid) << c.select << c.database;
        EXPECT_EQ(read.idList, QStringLiteral("12;17;30;"));
        EXPECT_EQ(read.show, 3);
        EXPECT_TRUE(store.ReadInstance(1, read));
    }
}

// Another instance writes slot 3 while this one reads it, again and again: every reading is one of the
// two settings whole, never part of one and part of the other.
TEST_F(MonitorSlots, ASlotReadWhileAnotherInstanceWritesItIsOneWriteWhole)
{
    ASSERT_TRUE(store.WriteInstance(3, SlotSettings(false), SlotSettingsPath(false)));
    const QString dir = zortest::TempRoot() + QStringLiteral("/slotwriter");
    QDir(dir).removeRecursively();
    QDir().mkpath(dir);
    const QString started = dir + QStringLiteral("/started"), done = dir + QStringLiteral("/done");
    zortest::ChildProcess writer(QStringLiteral("write_monitor_slot"), {started, done});
    ASSERT_TRUE(msWaitForFile(started)) << writer.Output().toStdString();
    // Every field but the instance number.
    const auto text = [](const MonitorInfo& i, bool own) {
        return QStringLiteral("%1/%2/%3/%4/%5/%6/%7/%8")
            .arg(i.monitor)
            .arg(i.show)
            .arg(i.interval)
            .arg(i.view)
            .arg(i.select)
            .arg(i.afterEnd)
            .arg(i.idList)
            .arg(own ? 1 : 0);
    };
    for (int read = 0; read < 2000; ++read) {
        MonitorInfo info;
        // An explicit list of the second settings' file: only the second settings read whole make it own.
        const bool own = store.ReadInstance(3, info, SlotSettingsPath(true));
        const QString now = text(info, own);
        ASSERT_TRUE(now == text(SlotSettings(false), false) || now == text(SlotSettings(true), true))
            << now.toStdString() << " at " << read;
    }
    QFile(done).open(QIODevice::WriteOnly);
    EXPECT_EQ(writer.Wait(), 0) << writer.Output().toStdString();
}

}  // namespace
