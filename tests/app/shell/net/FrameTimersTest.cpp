// The main frame's timers: the backup period and its settings, the backup of
// the active document, the deferred view updates, the poll on the channel and
// the replay ids.

#include "NetFakes.h"

#include "document/Backup.h"
#include "shell/FrameTimerIds.h"
#include "shell/FrameTimers.h"
#include "support/TournamentFile.h"

#include "stringids/net.h"

#include <QDir>

using namespace nettest;

namespace {

class FrameTimersTest : public DispatchFixture
{
protected:
    void SetUp() override
    {
        DispatchFixture::SetUp();
        timers = std::make_unique<CFrameTimers>(host, *dispatcher);
    }
    void TearDown() override
    {
        timers.reset();
        DispatchFixture::TearDown();
    }
    std::unique_ptr<CFrameTimers> timers;
};

TEST_F(FrameTimersTest, TheBackupPeriodComesInMinutes)
{
    struct Case
    {
        bool on;
        int minutes;
        bool active;
        int interval;
    };
    const Case cases[] = {
        {true, 5, true, 5 * 60000}, {true, 1, true, 60000},
        {true, 0, true, 60000},                                           // never a timer without pause
        {true, -3, true, 60000},    {true, 100000, true, 35791 * 60000},  // the longest a timer can wait
        {false, 5, false, -1},
    };
    for (const Case& c : cases) {
        timers->SetBackupTimer(true, 7);
        timers->SetBackupTimer(c.on, c.minutes);
        EXPECT_EQ(timers->IsBackupTimerActive(), c.active) << c.minutes;
        if (c.active) {
            EXPECT_EQ(timers->BackupInterval(), c.interval) << c.minutes;
        }
    }
}

TEST_F(FrameTimersTest, TheBackupTimerIsArmedFromTheSettings)
{
    struct Case
    {
        int on;       // "Backup"/"BackupTimeIntval", -1 not set
        int minutes;  // "Backup"/"TimeIntval", -1 not set
        bool active;
        int interval;
    };
    const Case cases[] = {
        {-1, -1, true, 10 * 60000}, {1, 3, true, 3 * 60000},     {0, 3, false, 0},
        {-1, 25, true, 25 * 60000}, {1, 500, true, 100 * 60000},  // as the options page shows it
    };
    for (const Case& c : cases) {
        zortest::ResetSettings();
        CRegistry reg;
        if (c.on >= 0)
            reg.WriteProfileInt("Backup", "BackupTimeIntval", c.on);
        if (c.minutes >= 0)
            reg.WriteProfileInt("Backup", "TimeIntval", c.minutes);
        timers->SetBackupTimer(false, 0);
        timers->SetBackupTimerFromSettings();
        EXPECT_EQ(timers->IsBackupTimerActive(), c.active) << c.on << "/" << c.minutes;
        if (c.active) {
            EXPECT_EQ(timers->BackupInterval(), c.interval) << c.on << "/" << c.minutes;
        }
    }
}

TEST_F(FrameTimersTest, TheBackupOptionsRearmTheTimerWhileTheFrameHasIt)
{
    zor::shell::RestartBackupTimer(true, 3);
    EXPECT_TRUE(timers->IsBackupTimerActive());
    EXPECT_EQ(timers->BackupInterval(), 3 * 60000);
    zor::shell::RestartBackupTimer(false, 3);
    EXPECT_FALSE(timers->IsBackupTimerActive());

    timers.reset();
    zortest::ExpectNotBuilt notBuilt;
    zor::shell::RestartBackupTimer(true, 3);
    EXPECT_EQ(notBuilt.Calls().size(), 1);
}

TEST_F(FrameTimersTest, TheBackupTimerBacksUpTheActiveDocumentAndStaysArmed)
{
    timers->SetBackupTimer(true, 10);
    EXPECT_TRUE(timers->OnTimer(TIMER_BACKUP));  // no document: nothing to do
    EXPECT_EQ(host.backups, 1);

    const QString path = zortest::NewTournamentFile("Sicherung.zorx");
    QDir(CBackup::BackupFolder(path)).removeRecursively();
    CZorDoc doc;
    doc.m_bAutoDelete = false;
    ASSERT_TRUE(doc.OnOpenDocument(path));
    host.realDoc = &doc;
    EXPECT_TRUE(timers->OnTimer(TIMER_BACKUP));
    ASSERT_EQ(CBackup::ListBackups(path).size(), 1);
    EXPECT_TRUE(timers->IsBackupTimerActive());
    // The unchanged file is not copied again.
    EXPECT_TRUE(timers->OnTimer(TIMER_BACKUP));
    EXPECT_EQ(CBackup::ListBackups(path).size(), 1);
    host.realDoc = nullptr;
}

TEST_F(FrameTimersTest, DeferredViewUpdatesRunOnceUnlessTheChildFramesAreMaximised)
{
    timers->ArmDeferredViewUpdates();
    EXPECT_TRUE(timers->IsDeferredViewUpdateArmed());
    EXPECT_TRUE(timers->OnTimer(TIMER_DEFERRED_HINTS));
    EXPECT_FALSE(timers->IsDeferredViewUpdateArmed());
    EXPECT_EQ(host.deferredApplied, 1);

    host.maximized = true;
    timers->ArmDeferredViewUpdates();
    EXPECT_TRUE(timers->OnTimer(TIMER_DEFERRED_HINTS));
    EXPECT_FALSE(timers->IsDeferredViewUpdateArmed());
    EXPECT_EQ(host.deferredApplied, 1);

    // The timer itself fires once after arming, however often it was armed.
    host.maximized = false;
    timers->ArmDeferredViewUpdates();
    timers->ArmDeferredViewUpdates();
    ASSERT_TRUE(QTest::qWaitFor([&] { return host.deferredApplied == 2; }, 3000));
    EXPECT_FALSE(timers->IsDeferredViewUpdateArmed());
}

TEST_F(FrameTimersTest, ThePollOfTheListeningChannelDispatches)
{
    host.SetActive("/t/Cup.zorx");
    ASSERT_TRUE(a->IsPolling());
    ASSERT_TRUE(b->Send("Update -file \"/x/Cup.zorx\" -hint 00000001"));
    // The channel's own timer calls the poll.
    ASSERT_TRUE(QTest::qWaitFor([&] { return host.queue.PendingCount() == 1; }, 3000));

    // The same by id, as the frame does for a timer it receives.
    ASSERT_TRUE(b->Send("Update -file \"/x/Cup.zorx\" -hint 00000002"));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            timers->OnTimer(TIMER_UDP_POLL);
            return host.queue.PendingCount() == 2;
        },
        3000));

    // Replay ids fire their update; other ids are not the frame's.
    EXPECT_TRUE(timers->OnTimer(TIMER_UPDATE_FIRST + 1));
    ASSERT_EQ(host.doc->replays.size(), 1);
    EXPECT_TRUE(host.doc->replays[0].contains("-hint 00000002"));
    EXPECT_FALSE(timers->OnTimer(5));
}

TEST_F(FrameTimersTest, ABoxOfThePollKeepsTheTicksComingAndWhatTheyKeptRunsAfterIt)
{
    host.SetActive("/t/Cup.zorx");
    // Nothing arrived: the poll waits for the socket instead of ticking.
    EXPECT_TRUE(a->IsPolling());
    EXPECT_FALSE(a->IsPollTicking());

    // More messages arrive while a box is open than one tick handles, a reply last.
    constexpr int kKept = CNetCommandDispatcher::kMaxMessagesPerTick + 5;
    PortWithOpenBoxes port;
    int keptWhileOpen = 0;
    port.whileOpen = [&] {
        for (int i = 1; i < kKept; ++i)
            ASSERT_TRUE(b->Send(QStringLiteral("Update -file \"/x/Other%1.zorx\" -hint 00000001").arg(i)));
        ASSERT_TRUE(b->Send("Reply -rec HOSTA/1"));
        // Only the channel's own ticks run here, as in a box's modal loop.
        EXPECT_TRUE(QTest::qWaitFor([&] { return dispatcher->QueuedCount() == kKept; }, 3000));
        keptWhileOpen = dispatcher->QueuedCount();
        EXPECT_EQ(port.Boxes().size(), 0);
    };
    port.Answer(IDNO, zortest::Expect::Id(IDS_NET_TEST_MESSAGE));
    port.ExpectBox(zortest::Expect::Id(IDS_NET_REPLY_MESSAGE));
    ASSERT_TRUE(b->Send("Test"));
    // What was kept needs no new datagram to be handled once the first box has closed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return port.Boxes().size() == 2; }, 3000));
    EXPECT_EQ(keptWhileOpen, kKept);
    EXPECT_EQ(dispatcher->QueuedCount(), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !a->IsPollTicking(); }, 3000));
    EXPECT_TRUE(a->IsPolling());
}

}  // namespace
