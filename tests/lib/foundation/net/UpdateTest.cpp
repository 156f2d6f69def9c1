/*
 * Checks the text form of "Update" commands, the queue that holds received ones back for a while,
 * and their way between two program instances over UDP. A received line is accepted only if its
 * file name fits the active document; it then waits in the queue together with that document until
 * its timer fires and ReplayUpdate gets the line. The fakes record what arrives there, so the
 * tests can tell which document was served. In the last test the parent must bind its port before
 * it starts the child, and must hear the child's "Started" before it publishes, because UDP does
 * not keep datagrams for a listener that comes later.
 */
#include "NetTestUtil.h"

#include "foundation/util/Registry.h"
#include "foundation/net/UpdateCommand.h"
#include "foundation/net/UpdateReplayQueue.h"
#include "foundation/net/UpdateTarget.h"
#include "foundation/appbase/ZorLibApp.h"
#include "support/ScriptedUiPort.h"
#include "support/TestEnv.h"

#include <QCoreApplication>
#include <QTextStream>

#include <gtest/gtest.h>

namespace {

// Stands in for an open tournament document.
class FakeDocument : public CUpdateTarget
{
public:
    explicit FakeDocument(QString path) : m_path(std::move(path)) {}
    QString GetUpdatePath() const override { return m_path; }
    void ReplayUpdate(const QString& command) override { replayed << command; }
    QStringList replayed;

private:
    QString m_path;
};

// Lets a test switch the active document at will, which is how the tests show that a queued update
// stays with the document it was queued for.
class FakeApp : public CZorLibApp
{
public:
    CUpdateTarget* GetActiveUpdateTarget() const override { return active; }
    CUpdateTarget* active = nullptr;
};

}  // namespace

TEST(UpdateCommand, Text)
{
    struct Case
    {
        long hint;
        bool withNames;
        long name, subname;
        const char* expected;
    };
    // The hint is written as eight hex digits from its low 32 bits, so 0x200 gives 00000200 and -1
    // gives ffffffff whatever the width of long. With withNames set, a name of 0 is still written,
    // but a subname of 0 is left out.
    const Case cases[] = {
        {0x200, false, 0, 0, "Update -file \"C:\\Turniere\\Stadt Cup.zorx\" -hint 00000200"},
        {0, false, 0, 0, "Update -file \"C:\\Turniere\\Stadt Cup.zorx\" -hint 00000000"},
        {0x10004, true, 12, 0, "Update -file \"C:\\Turniere\\Stadt Cup.zorx\" -hint 00010004 -name 12"},
        {0x4, true, 12, 5, "Update -file \"C:\\Turniere\\Stadt Cup.zorx\" -hint 00000004 -name 12 -subname 5"},
        {0x4, true, 0, 5, "Update -file \"C:\\Turniere\\Stadt Cup.zorx\" -hint 00000004 -name 0 -subname 5"},
        {long(0x80000001u), false, 0, 0, "Update -file \"C:\\Turniere\\Stadt Cup.zorx\" -hint 80000001"},
        {-1, true, 300001, 0, "Update -file \"C:\\Turniere\\Stadt Cup.zorx\" -hint ffffffff -name 300001"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CUpdateCommand::Construct("C:\\Turniere\\Stadt Cup.zorx", c.hint, c.withNames, c.name, c.subname),
                  QString::fromUtf8(c.expected));
    }
}

TEST(UpdateCommand, Parse)
{
    struct Case
    {
        const char* text;
        long hint, name, subname;
        const char* file;
    };
    // A hint too large for the positive 32-bit range stops at 0x7FFFFFFF. Numbers end at the first
    // character that does not fit: "0x1fz" reads 0x1F and "12abc" reads 12. A missing value leaves
    // 0, and a quote that is never closed makes the rest unreadable, so even the hint after it
    // stays 0.
    const Case cases[] = {
        {"Update -file \"/t/a b.zorx\" -hint 00000200 -msgnum 4 -send PC1/42", 0x200, 0, 0, "/t/a b.zorx"},
        {"Update -file \"x\" -hint 00000004 -name 0 -subname 5 -send PC1/42", 4, 0, 5, "x"},
        {"Update -hint 80000000", 0x7FFFFFFF, 0, 0, ""},
        {"Update -hint 0x1fz -name 12abc -subname", 0x1F, 12, 0, ""},
        {"Update -file \"ohne Ende -hint 00000001", 0, 0, 0, ""},
        {"Update  -hint   00010004   -name 3", 0x10004, 3, 0, ""},
        {"Update -name", 0, 0, 0, ""},
    };
    for (const Case& c : cases) {
        const auto p = CUpdateCommand::Parse(QString::fromUtf8(c.text));
        EXPECT_EQ(p.hint, c.hint) << c.text;
        EXPECT_EQ(p.name, c.name) << c.text;
        EXPECT_EQ(p.subname, c.subname) << c.text;
        EXPECT_EQ(p.file, QString::fromUtf8(c.file)) << c.text;
    }
    // What is sent reads back the same, placeholders in the path included.
    for (const QString& path : {QStringLiteral("/t/x.zorx"), QStringLiteral("/srv/Turniere/Kreis%1.zorx"),
                                QStringLiteral("/srv/%2 %1/%3.zorx")}) {
        // The hint stays below the limit at which Parse saturates, so it can come back unchanged.
        // Paths with %1 would be damaged if Construct filled in its values with chained arg()
        // calls, since a later call would replace the placeholder inside the path.
        const auto p = CUpdateCommand::Parse(CUpdateCommand::Construct(path, 0x7FFF0200, true, 9, 2));
        EXPECT_EQ(p.file, path);
        EXPECT_EQ(p.hint, 0x7FFF0200);
        EXPECT_EQ(p.name, 9);
        EXPECT_EQ(p.subname, 2);
    }
}

TEST(UpdateCommand, SameFileName)
{
    struct Case
    {
        const char* received;
        const char* open;
        bool same;
    };
    // Only the last path component is compared, with case, and both slash and backslash separate
    // components. The received name must have a directory part, and an empty last component never
    // matches, not even another empty one.
    const Case cases[] = {
        {"\\\\server\\share\\Turnier.zorx", "D:\\Daten\\Turnier.zorx", true},
        {"/mnt/share/Turnier.zorx", "/home/a/Turnier.zorx", true},
        {"Z:\\Turnier.zorx", "/home/a/Turnier.zorx", true},
        {"Turnier.zorx", "/home/a/Turnier.zorx", false},  // a bare name
        {"/mnt/share/turnier.zorx", "/home/a/Turnier.zorx", false},
        {"/mnt/share/", "/home/a/", false},
        {"/mnt/share/Turnier.zorx", "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CUpdateCommand::SameFileName(c.received, c.open), c.same) << c.received << " " << c.open;
}

class ReplayTest : public ::testing::Test
{
protected:
    // Tests here write DelayTime; without the reset on both sides a value such as 60000 would
    // carry over into a test that expects the default.
    void SetUp() override { zortest::ResetSettings(); }
    void TearDown() override { zortest::ResetSettings(); }
};

TEST_F(ReplayTest, ReplaysOnTheDocumentThatMatchedNotTheActiveOne)
{
    FakeApp app;
    FakeDocument first("/home/a/Erstes.zorx"), second("/home/a/Zweites.zorx");
    app.active = &first;
    const QString line = "Update -file \"Z:\\Erstes.zorx\" -hint 00000004 -msgnum 1 -send PC2/7";
    EXPECT_TRUE(app.QueueReceivedUpdate(line, "Z:\\Erstes.zorx"));
    // No open document has this name, so the call must refuse the line and leave the count at 1.
    EXPECT_FALSE(app.QueueReceivedUpdate("Update -file \"Z:\\Anderes.zorx\"", "Z:\\Anderes.zorx"));
    auto* queue = app.GetUpdateReplayQueue();
    EXPECT_EQ(queue->PendingCount(), 1);
    EXPECT_TRUE(queue->IsPending(TIMER_UPDATE_FIRST));

    app.active = &second;  // the user switched windows during the delay
    // Fires the timer by hand instead of waiting for the delay. The target was fixed when the line
    // was queued, so the document active now must get nothing.
    queue->Fire(TIMER_UPDATE_FIRST);
    EXPECT_EQ(first.replayed, QStringList{line});
    EXPECT_TRUE(second.replayed.isEmpty());
    EXPECT_EQ(queue->PendingCount(), 0);
}

TEST_F(ReplayTest, ClosedDocumentIsSkipped)
{
    CUpdateReplayQueue queue;
    auto doc = std::make_unique<FakeDocument>("/a/T.zorx");
    const int id = queue.Add("Update -hint 00000001", doc.get());
    // Destroys the target while its update still waits. The queue was given a plain pointer, so it
    // has to notice this by itself, and Fire must still remove the entry.
    doc.reset();
    queue.Fire(id);  // nothing to replay on, no crash
    EXPECT_EQ(queue.PendingCount(), 0);
}

TEST_F(ReplayTest, TimerIdsAreUsedInTurnAndNothingIsLostOnWrap)
{
    // A delay this long keeps the timers from firing during the test, so replays come only from
    // the reuse of an id and from FireAll.
    CRegistry().WriteProfileInt("Communication", "DelayTime", 60000);
    CUpdateReplayQueue queue;
    FakeDocument doc("/a/T.zorx");
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(queue.Add(QStringLiteral("Update -hint %1").arg(i), &doc), TIMER_UPDATE_FIRST + i);
    EXPECT_EQ(queue.PendingCount(), 20);
    EXPECT_EQ(queue.NextTimerId(), TIMER_UPDATE_FIRST);
    // A 21st update takes id 20 again; the one still waiting there is replayed first.
    EXPECT_EQ(queue.Add("Update -hint 20", &doc), TIMER_UPDATE_FIRST);
    EXPECT_EQ(doc.replayed, QStringList{"Update -hint 0"});
    // The 20 waiting updates follow the one already replayed, 21 in all. "Update -hint 20" sits on
    // the first timer id but must come last, so the order is that of arrival and not that of the
    // ids.
    queue.FireAll();
    ASSERT_EQ(doc.replayed.size(), 21);
    EXPECT_EQ(doc.replayed[1], "Update -hint 1");
    EXPECT_EQ(doc.replayed.last(), "Update -hint 20");
}

TEST_F(ReplayTest, DelayComesFromTheSettings)
{
    EXPECT_EQ(CUpdateReplayQueue::DelayTime(), 5000);
    CRegistry().WriteProfileInt("Communication", "DelayTime", 20);
    // The new value counts at once, so the setting is read on each call and not kept from the
    // first one.
    EXPECT_EQ(CUpdateReplayQueue::DelayTime(), 20);
    CUpdateReplayQueue queue;
    FakeDocument doc("/a/T.zorx");
    queue.Add("Update -hint 00000001", &doc);
    // Add itself must not replay; that happens only once qWaitFor lets the event loop run and the
    // timer fires.
    EXPECT_TRUE(doc.replayed.isEmpty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !doc.replayed.isEmpty(); }, 5000));
}

// The other program instance: listens on the second port, announces itself,
// and replays the first "Update" it gets on its open file.
ZOR_TEST_CHILD(UpdateReceiver)
{
    // Arguments are the two ports and the path of the open file. Each failing step has its own
    // exit code from 2 to 5, so the parent's check of the code shows how far the child came.
    const QList<int> ports{args[0].toInt(), args[1].toInt()};
    FakeApp app;
    FakeDocument doc(args[2]);
    FakeDocument other("/home/b/Anderes.zorx");
    app.active = &doc;
    // The parent already holds the first port, so this instance has to fall back to the second.
    if (!app.StartUdpCommunication(&ports))
        return 2;
    auto* udp = app.GetUdpCommunication();
    QString line;
    if ((line = nettest::Next(*udp, 10000)).isEmpty())
        return 3;
    if (udp->GetParsedMessage()->command != "Update" || !app.QueueReceivedUpdate(line, udp->GetParsedMessage()->file))
        return 4;
    // Switches the active document after queueing, so that a replay on the wrong one would show up
    // in the "other:" line.
    app.active = &other;
    if (!QTest::qWaitFor([&] { return !doc.replayed.isEmpty(); }, 10000))
        return 5;
    QTextStream(stdout) << "replayed:" << doc.replayed.join('|') << "\nother:" << other.replayed.join('|') << "\n";
    app.ExitInstance();
    return 0;
}

TEST_F(ReplayTest, UpdateFromAnotherInstanceReachesTheMatchingDocument)
{
    zortest::ScriptedUiPort ui;
    nettest::UseLoopback();
    CRegistry().WriteProfileInt("Communication", "DelayTime", 50);
    const QList<int> ports = nettest::FreePorts(2);
    FakeApp app;
    FakeDocument doc("/srv/share/Kreismeisterschaft 2024.zorx");
    app.active = &doc;
    ASSERT_TRUE(app.StartUdpCommunication(&ports));
    EXPECT_EQ(app.GetUdpCommunication()->GetBoundPort(), ports[0]);

    zortest::ChildProcess child("UpdateReceiver", {QString::number(ports[0]), QString::number(ports[1]),
                                                   "/home/b/Kreismeisterschaft 2024.zorx"});
    // Its "Started" tells that it listens.
    auto* udp = app.GetUdpCommunication();
    const QString started = nettest::Next(*udp, 20000);
    ASSERT_TRUE(started.startsWith("Started -compnum 1 ")) << started.toStdString();
    // Counts the parent itself and the child that has just announced itself.
    EXPECT_EQ(udp->GetInstanceCnt(), 2);

    // The sender's path and the child's path differ in their directories and agree only in the
    // file name, blank included, so the match rests on the name alone.
    const QString text = CUpdateCommand::Construct(doc.GetUpdatePath(), 0x10004, true, 12, 3);
    ASSERT_TRUE(app.PublishUpdate(text));
    ASSERT_EQ(child.Wait(), 0) << child.Output().toStdString();
    const QString out = child.Output();
    // Sending appends a message number and a sender to the text. The check stops after "-send "
    // because what follows depends on the run.
    EXPECT_TRUE(out.contains("replayed:" + text + " -msgnum 2 -send ")) << out.toStdString();
    // A line break directly after the colon means that the second document received nothing.
    EXPECT_TRUE(out.contains("other:\n")) << out.toStdString();
    EXPECT_TRUE(ui.Boxes().isEmpty());
    EXPECT_TRUE(app.StopUdpCommunication());
}
