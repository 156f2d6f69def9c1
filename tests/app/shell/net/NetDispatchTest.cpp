// The network dispatch between two channels on 127.0.0.1: updates replayed
// after the delay, instances and computer numbers, the monitor messages, who
// may ask for what, and messages that arrive while a box of the dispatch is open.

#include "NetFakes.h"

#include "foundation/net/NetMessage.h"
#include "foundation/util/ErrorDisplay.h"
#include "port/StringTable.h"
#include "runtime/SystemErrors.h"
#include "stringids/common.h"
#include "stringids/net.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>

#include <map>
#include <memory>

using namespace nettest;
using zortest::Expect;

namespace {

using AddressClass = CUdpCommunication::AddressClass;

// Sends command lines through real channels, or straight into the dispatcher, and checks what the
// fakes recorded. A message sent by b reaches the dispatcher behind a, which replays updates
// through the host's queue, answers b, drives the monitor fake, opens boxes on the fake user
// interface or starts and ends instances. The fixture's address class decides how far a sender is
// believed, and its clock is moved by hand, so limits and intervals pass without waiting. Both
// must be set before the message is handled, and an expected box must be announced before the
// message that opens it. An answer that b has received is read in order, one line per call, so a
// test that leaves one unread finds it at its next check.
class NetDispatchTest : public DispatchFixture
{};

// An empty file at a path below the test's folder.
QString MakeFile(const QString& relative)
{
    const QString path = zortest::TempRoot() + QLatin1Char('/') + relative;
    // QFile creates the file but not its folders, so the parents have to exist before the open
    // below.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // WriteOnly truncates, so a file left at this path ends up empty too. The handle is closed
    // when f goes out of scope.
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    return path;
}

// --- Updates ----------------------------------------------------------------

TEST_F(NetDispatchTest, AnUpdateForTheSameFileNameInAnotherFolderIsReplayedAfterTheDelay)
{
    // A short delay keeps the wait for the replay brief, while the checks right after the message
    // still expect the update to be pending.
    CRegistry().WriteProfileInt("Communication", "DelayTime", 20);
    host.SetActive("/srv/turniere/Stadtmeisterschaft.zorx");
    addressClass = AddressClass::LocalSubnet;  // an update only informs: the subnet is enough

    // The active file has another name, so this update leaves nothing in the queue. It still uses
    // up message number 1 of b.
    FromB("Update -file \"C:\\Eigene Dateien\\Andere.zorx\" -hint 00000004");
    EXPECT_EQ(host.queue.PendingCount(), 0);

    // Matching goes by file name: the Windows folder in the message has nothing in common with the
    // local one, and the update is taken all the same.
    const QString update = "Update -file \"C:\\Eigene Dateien\\Stadtmeisterschaft.zorx\" -hint 00000004 -name 7";
    FromB(update);
    EXPECT_TRUE(host.queue.IsPending(TIMER_UPDATE_FIRST));
    EXPECT_TRUE(host.doc->replays.isEmpty());  // not before the delay
    ASSERT_TRUE(QTest::qWaitFor([&] { return !host.doc->replays.isEmpty(); }, 3000));
    ASSERT_EQ(host.doc->replays.size(), 1);
    // The replay gets the whole line as it was received, with what the channel appended. The
    // number is 2 because the ignored update before it was number 1.
    EXPECT_TRUE(host.doc->replays[0].startsWith(update + " -msgnum 2 -send HOSTB/2"));
    EXPECT_EQ(host.queue.PendingCount(), 0);
}

// Update timers form a ring of twenty ids. Messages 1 to 20 take the ids from TIMER_UPDATE_FIRST
// to TIMER_UPDATE_FIRST + 19, and number 21 wraps round to the first one, whose update is still
// waiting. That update is replayed before its place is given away, so no hint is lost.
TEST_F(NetDispatchTest, TheTwentyFirstUpdateReusesTimerTwenty)
{
    host.SetActive("/srv/Turnier.zorx");
    for (int i = 1; i <= 21; ++i)
        ASSERT_TRUE(
            b->Send(QStringLiteral("Update -file \"/x/Turnier.zorx\" -hint %1").arg(i, 8, 10, QLatin1Char('0'))));
    ASSERT_EQ(HandleMessages(21), 21);

    // The timers are fired by hand here, so the counts hold as long as the replay delay has not
    // run out by itself. 21 updates minus the one replayed early leave 20 pending, and the next
    // free id is the second of the ring.
    CUpdateReplayQueue& queue = host.queue;
    EXPECT_EQ(queue.PendingCount(), 20);
    EXPECT_EQ(queue.NextTimerId(), TIMER_UPDATE_FIRST + 1);
    // The first message's id was taken again: it was replayed at once rather than lost.
    ASSERT_EQ(host.doc->replays.size(), 1);
    EXPECT_TRUE(host.doc->replays[0].contains("-hint 00000001"));
    // The first id now carries the update that displaced its former owner, hence hint 21 before
    // hint 2.
    queue.Fire(TIMER_UPDATE_FIRST);
    ASSERT_EQ(host.doc->replays.size(), 2);
    EXPECT_TRUE(host.doc->replays[1].contains("-hint 00000021"));
    queue.Fire(TIMER_UPDATE_FIRST + 1);
    EXPECT_TRUE(host.doc->replays[2].contains("-hint 00000002"));
}

// --- Instances and computer numbers ----------------------------------------

TEST_F(NetDispatchTest, StartedIsAnsweredWithConfirmAndTheOpenMonitorDialogHearsOfIt)
{
    // This number is what the dialog's output list is expected to be refilled with further down.
    host.monitorCount = 3;
    FromB("Started -compnum 2");
    EXPECT_EQ(HeardByB(), "Confirm -rec HOSTB/2 -compnum 1");
    EXPECT_EQ(monitors.refreshes, 1);
    EXPECT_TRUE(monitors.outputLists.isEmpty());  // no monitor dialog open

    // With the dialog open but no start of its own under way, the announcement leads to a new
    // output list and is not forwarded.
    monitors.dialogOpen = true;
    FromB("Started -compnum 2");
    EXPECT_EQ(HeardByB(), "Confirm -rec HOSTB/2 -compnum 1");
    EXPECT_EQ(monitors.outputLists, QList<int>{3});
    EXPECT_TRUE(monitors.forwarded.isEmpty());

    // The dialog has just started an instance: the announcement is handed to it.
    monitors.startedProcess = true;
    FromB("Started -compnum 2");
    EXPECT_EQ(HeardByB(), "Confirm -rec HOSTB/2 -compnum 1");
    EXPECT_EQ(monitors.forwardedCommands, QStringList{"Started"});
    // Still the one list from the step before: an announcement handed to the dialog does not
    // refill the outputs as well. The refresh of the computer list happens in either case, so it
    // has reached 3 after three announcements.
    EXPECT_EQ(monitors.outputLists.size(), 1);
    EXPECT_EQ(monitors.refreshes, 3);

    // From the subnet without a key it is answered, but not handed to the dialog.
    addressClass = AddressClass::LocalSubnet;
    // startedProcess is still set, so the sender's address class is the one thing that differs
    // from the step before. The forwarded count stays at the 1 reached there.
    FromB("Started -compnum 2");
    EXPECT_EQ(HeardByB(), "Confirm -rec HOSTB/2 -compnum 1");
    EXPECT_EQ(monitors.forwarded.size(), 1);
}

// One answer to the question about a doubled computer number, with the number that must be stored
// afterwards. Yes moves this computer from 1 to 2 and tells the others, while No keeps 1 and sends
// nothing.
struct ClashCase
{
    int answer;
    int storedNumber;
    const char* sent;  // what b hears next
};

class ComputerNumberClash : public DispatchFixture, public ::testing::WithParamInterface<ClashCase>
{};

TEST_P(ComputerNumberClash, TheQuestionDecides)
{
    const ClashCase& c = GetParam();
    addressClass = AddressClass::LocalSubnet;  // a local network without a key
    ui.Answer(c.answer, Expect::Id(IDS_SAME_COMPUTER_NUMBER));
    // HOSTB confirms with number 1, the number this computer has itself, and that brings up the
    // question.
    FromB("Confirm -rec HOSTA/1 -compnum 1");
    ASSERT_EQ(ui.Boxes().size(), 1);
    EXPECT_EQ(ui.Boxes()[0].text, zor::FormatString(IDS_SAME_COMPUTER_NUMBER, QString("HOSTA"), QString("HOSTB")));
    EXPECT_EQ(ui.Boxes()[0].type, MB_YESNO | MB_ICONWARNING);
    // The default 0 is neither of the expected numbers, so a setting that was never stored cannot
    // pass for a right one.
    EXPECT_EQ(int(CRegistry().GetProfileInt("Settings", "ComputerNumber", 0)), c.storedNumber);
    EXPECT_EQ(monitors.refreshes, 1);
    if (c.answer == IDYES)
        EXPECT_EQ(HeardByB(), QString::fromLatin1(c.sent));
    else
        EXPECT_TRUE(NothingSent());
}

INSTANTIATE_TEST_SUITE_P(Answers, ComputerNumberClash,
                         ::testing::Values(ClashCase{IDYES, 2, "ComputerNum -compnum 2"}, ClashCase{IDNO, 1, ""}));

// A sender in the form name/number, the address class it comes from, and the process ids that must
// be left of 123, 456, 123.
struct StoppedCase
{
    const char* sender;
    AddressClass from;
    QList<qint64> remaining;
};

class StoppedMessages : public DispatchFixture, public ::testing::WithParamInterface<StoppedCase>
{};

TEST_P(StoppedMessages, RemoveOnlyTheProcessOfThisComputerWithThatNumber)
{
    const StoppedCase& c = GetParam();
    // The id 123 is in the list twice on purpose: a stop message removes all entries with its
    // number, not just the first, so HOSTA/123 leaves 456 alone.
    host.processes = {123, 456, 123};
    monitors.dialogOpen = true;
    host.monitorCount = 2;
    addressClass = c.from;
    // The process is named by the sender's identity, not by an argument of the message. The
    // computer name is compared without regard to case, and a number that cannot be read, as in
    // HOSTA/x, removes nothing.
    FromIdentity(QString::fromLatin1(c.sender), "Stopped");
    EXPECT_EQ(host.processes, c.remaining) << c.sender;
    // The lists are redrawn even when no process was removed, so these two checks hold for the
    // rejected senders as well.
    EXPECT_EQ(monitors.refreshes, 1);
    EXPECT_EQ(monitors.outputLists, QList<int>{2});
}

INSTANTIATE_TEST_SUITE_P(Senders, StoppedMessages,
                         ::testing::Values(StoppedCase{"HOSTA/123", AddressClass::Own, {456}},
                                           StoppedCase{"hosta/456", AddressClass::Own, {123, 123}},
                                           // Another computer's instance with the same number is not ours.
                                           StoppedCase{"HOSTB/123", AddressClass::Own, {123, 456, 123}},
                                           // A sender from another address only claims to be this computer.
                                           StoppedCase{"HOSTA/123", AddressClass::LocalSubnet, {123, 456, 123}},
                                           StoppedCase{"HOSTA/x", AddressClass::Own, {123, 456, 123}}));

// --- Who may ask what -------------------------------------------------------

struct ActingCase
{
    const char* text;
    const char* answer;  // what b hears when the message acts; null when it acts locally
};

class ActingMessages : public DispatchFixture, public ::testing::WithParamInterface<std::tuple<ActingCase, bool>>
{
protected:
    // Gives the messages of the table something to act on: an open file, a monitor view, two
    // monitors and an open dialog. Without that, a message from the subnet could stay without
    // effect for want of a target, and the test would prove nothing about the sender.
    void SetUp() override
    {
        DispatchFixture::SetUp();
        host.SetActive(MakeFile("Turniere/Kreis Cup.zorx"));
        host.hasMonitorView = true;
        host.monitorCount = 2;
        monitors.dialogOpen = true;
    }
    // Adds up the traces a message can leave in the fakes, so one comparison with 0 covers them
    // all. A new kind of local effect has to be added here, or the untrusted half of the table
    // will not notice it.
    int LocalEffects() const
    {
        return int(started.size()) + host.closeRequests + int(host.opened.size()) + host.monitorViewsOpened +
               host.monitorViewsStopped + monitors.Effects();
    }
};

// Each message runs twice. From the subnet without a key it must leave no local effect, no exit
// request and no answer. From this computer it must either send the expected answer or leave at
// least one local effect.
TEST_P(ActingMessages, ActOnlyFromThisComputerOrWithTheKey)
{
    const auto& [c, trusted] = GetParam();
    addressClass = trusted ? AddressClass::Own : AddressClass::LocalSubnet;
    FromB(QString::fromLatin1(c.text));
    if (!trusted) {
        EXPECT_EQ(LocalEffects(), 0) << c.text;
        EXPECT_FALSE(dispatcher->ExitRequested());
        EXPECT_TRUE(NothingSent()) << c.text;
    } else if (c.answer) {
        // Compares the beginning only, because settings and the channel's own arguments follow the
        // part given in the table.
        EXPECT_TRUE(HeardByB().startsWith(QString::fromLatin1(c.answer))) << c.text;
    } else {
        // The messages leave different numbers of traces, so the check asks for more than none
        // instead of an exact count.
        EXPECT_GT(LocalEffects(), 0) << c.text;
    }
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

// Ten messages, each with false and true for the trusted sender, make twenty tests. A new acting
// message needs one line here to be covered from both sides.
INSTANTIATE_TEST_SUITE_P(
    Messages, ActingMessages,
    ::testing::Combine(
        ::testing::Values(ActingCase{"StartProcess -instnum 0", nullptr}, ActingCase{"ExitProcess", nullptr},
                          ActingCase{"GetMonInfo -file \"C:\\T\\Kreis Cup.zorx\"", "SetMonInfo -rec HOSTB/2"},
                          ActingCase{"StartMonitor -monitor 2 -idlist \"3;4\"", nullptr},
                          ActingCase{"StopMonitor", nullptr},
                          ActingCase{"NewMonInfo -node HOSTB", "AddMonInfo -rec HOSTB/2"},
                          ActingCase{"SetMonInfo -rec HOSTA/1 -moncnt 1", nullptr},
                          ActingCase{"AddMonInfo -rec HOSTA/1 -moncnt 1 -instnum 2", nullptr},
                          ActingCase{"DelMonInfo -rec HOSTA/1", nullptr},
                          ActingCase{"ChangeMonInfo", "GetMonInfo -file"}),
        ::testing::Bool()));

// The list of computers is what the peers say of themselves: a new number is
// booked from any sender, keyed or not, for a computer the list knows.
TEST_F(NetDispatchTest, AComputerNumberIsBookedFromAnySender)
{
    addressClass = AddressClass::LocalSubnet;
    FromB("Started -compnum 2");
    // Takes the Confirm that answers Started off b's socket. The announcement is needed first, as
    // it puts HOSTB into the list of computers.
    HeardByB();
    const int before = monitors.refreshes;
    FromB("ComputerNum -compnum 5");
    // The first entry is this computer's own number 1, the second is HOSTB's, changed from 2 to 5
    // in its place rather than added.
    EXPECT_EQ(*a->GetCompNumbList(), (QStringList{"1", "5"}));
    EXPECT_EQ(monitors.refreshes, before + 1) << "the dialog's list shows it, from a keyless sender too";
    addressClass = AddressClass::Own;
    FromB("ComputerNum -compnum 6");
    EXPECT_EQ(*a->GetCompNumbList(), (QStringList{"1", "6"}));
    EXPECT_EQ(monitors.refreshes, before + 2);
}

TEST_F(NetDispatchTest, UnknownWordsAndCloseMonInfoAreIgnored)
{
    monitors.dialogOpen = true;
    host.SetActive("/t/a.zorx");
    // Command words are compared whole and with regard to case. Both update lines name the very
    // file that is open, so it can only be the word that keeps them out of the queue.
    for (const char* text : {"CloseMonInfo -rec HOSTA/1", "Update2 -file \"/t/a.zorx\"", "update -file \"/t/a.zorx\""})
        FromB(QString::fromLatin1(text));
    EXPECT_EQ(monitors.Effects(), 0);
    EXPECT_EQ(host.queue.PendingCount(), 0);
    EXPECT_TRUE(NothingSent());
}

// --- Boxes ------------------------------------------------------------------

TEST_F(NetDispatchTest, ATestMessageIsAnsweredWhenTheUserSaysYes)
{
    ui.Answer(IDYES, Expect::Id(IDS_NET_TEST_MESSAGE));
    FromB("Test");
    EXPECT_EQ(HeardByB(), "Reply -rec HOSTB/2");
    EXPECT_EQ(ui.Boxes()[0].text, zor::FormatString(IDS_NET_TEST_MESSAGE, QString("HOSTB/2")));
    EXPECT_EQ(host.beeps, 1);

    // Moves the clock to the end of the interval after the first box. Without this step the second
    // Test would be counted instead of shown, and the prepared answer would stay unused.
    now += CNetCommandDispatcher::kInfoBoxIntervalMs;
    ui.Answer(IDNO, Expect::Id(IDS_NET_TEST_MESSAGE));
    FromB("Test");
    EXPECT_TRUE(NothingSent());

    // No step of the clock is needed here: the interval is kept per command word, and this is the
    // first Reply.
    ui.ExpectBox(Expect::Id(IDS_NET_REPLY_MESSAGE));
    FromB("Reply -rec HOSTA/1");
    EXPECT_EQ(ui.Boxes().last().text, zor::FormatString(IDS_NET_REPLY_MESSAGE, QString("HOSTB/2")));
    EXPECT_EQ(ui.Boxes().last().type, MB_OK | MB_ICONINFORMATION);
}

// Floods of informing messages: one box per word within the interval after a
// box closed, per sender too for senders with the network key; the rest
// counted in one log line. Without the key a sender's name proves nothing, so
// a flood under ever new names opens one box as well.
struct InfoFloodStep
{
    // The placeholder is replaced by the index within the step: HOST%1/2 with a count of 60 gives
    // HOST0/2 to HOST59/2.
    const char* sender;  // "%1" in it: a new name for every message
    const char* text;
    int count;
    qint64 laterMs;  // the clock moves on this far before the step
};

struct InfoFloodCase
{
    const char* name;
    bool keyed;  // both sides share the network key
    QList<InfoFloodStep> steps;
    // The boxes expected over the whole case. They are prepared before the first message, so the
    // number of entries is also the number of boxes allowed.
    QList<unsigned> boxes;
    // The log lines in sorted order, as the test sorts what it collected before it compares.
    QStringList lines;
};

class InfoFloods : public DispatchFixture, public ::testing::WithParamInterface<InfoFloodCase>
{};

// Global because a Qt message handler is a plain function pointer and cannot carry a captured
// list. It keeps its content between the cases, so each run clears it first.
QStringList g_netLog;

// Keeps the lines of the network's log category and drops the rest, so other output of the program
// cannot upset the comparison. While it is installed, nothing is passed on to the previous
// handler.
void KeepNetLog(QtMsgType, const QMessageLogContext& context, const QString& text)
{
    if (QByteArray(context.category) == "zor.net")
        g_netLog << text;
}

// Plays the steps of a case, then lets the interval run out and compares boxes, beeps and log
// lines. The counts of suppressed messages appear when a poll finds the interval over, not while
// the flood is running.
TEST_P(InfoFloods, OneBoxPerWordAndCheckedSenderWithinTheInterval)
{
    const InfoFloodCase& c = GetParam();
    constexpr qint64 interval = CNetCommandDispatcher::kInfoBoxIntervalMs;
    addressClass = AddressClass::LocalSubnet;  // from the subnet: unsigned ones are only informing
    if (c.keyed) {
        // The key must be in place before the channels are created. The listening side is
        // therefore set up again here, and the senders are created later, inside the loop.
        nettest::UseLoopback(QStringLiteral("geheim"));
        ASSERT_TRUE(a->Create(&ports));
        ASSERT_TRUE(a->Listen());
    }
    for (unsigned id : c.boxes) {
        // A Reply opens a box with nothing but OK, while the others ask a question. Answering No
        // keeps the test free of replies and of a changed computer number.
        if (id == IDS_NET_REPLY_MESSAGE)
            ui.ExpectBox(Expect::Id(id));
        else
            ui.Answer(IDNO, Expect::Id(id));
    }
    // One channel per identity, kept for the whole case: a later step with the same sender
    // continues on the channel of the earlier one.
    std::map<QString, std::unique_ptr<TestChannel>> senders;
    g_netLog.clear();
    const QtMessageHandler previous = qInstallMessageHandler(KeepNetLog);
    for (const InfoFloodStep& step : c.steps) {
        now += step.laterMs;
        for (int i = 0; i < step.count; ++i) {
            const QString identity = QString::fromLatin1(step.sender).replace(QStringLiteral("%1"), QString::number(i));
            auto& sender = senders[identity];
            if (!sender) {
                sender = std::make_unique<TestChannel>(identity);
                ASSERT_TRUE(sender->Create(&ports));
            }
            ASSERT_TRUE(sender->Send(step.text));
        }
        // A suppressed message counts as handled too, so the number is that of the messages sent,
        // not of the boxes shown.
        EXPECT_EQ(HandleMessages(step.count), step.count);
    }
    // Copied before the clock moves on, to show that no count was written while messages were
    // still coming in.
    const QStringList duringInterval = g_netLog;
    now += interval;
    // No message is waiting now. The poll alone has to notice that the interval is over and write
    // the counts.
    dispatcher->Poll();
    qInstallMessageHandler(previous);

    EXPECT_EQ(ui.Boxes().size(), c.boxes.size());
    // The beep belongs to the box of the Test message, so suppressed ones are silent and the other
    // boxes do not add to the count.
    EXPECT_EQ(host.beeps, int(c.boxes.count(IDS_NET_TEST_MESSAGE)));
    EXPECT_EQ(duringInterval, QStringList());
    QStringList lines = g_netLog;
    // The order in which senders and words are summed up is not part of what is tested.
    lines.sort();
    EXPECT_EQ(lines, c.lines);
}

// The table below stands outside the test body and cannot see the constant declared in there.
constexpr qint64 kInterval = CNetCommandDispatcher::kInfoBoxIntervalMs;

// The boxes shown and the counts logged add up to the messages sent. Without a key, three from
// HOSTB and two from HOSTC share one box and leave 4; with the key each sender has a box of its
// own, which leaves 2 and 1. The last two cases mark the border: at one millisecond less than the
// interval the second message is still counted, at exactly the interval it opens a box.
INSTANTIATE_TEST_SUITE_P(
    Table, InfoFloods,
    ::testing::Values(InfoFloodCase{"flood",
                                    false,
                                    {{"HOSTB/2", "Test", 200, 0}},
                                    {IDS_NET_TEST_MESSAGE},
                                    {"199 more \"Test\" messages from senders without the network key not shown"}},
                      InfoFloodCase{"flood_under_new_names",
                                    false,
                                    {{"HOST%1/2", "Test", 60, 0}},
                                    {IDS_NET_TEST_MESSAGE},
                                    {"59 more \"Test\" messages from senders without the network key not shown"}},
                      InfoFloodCase{"answers_under_new_names",
                                    false,
                                    {{"HOST%1/2", "Confirm -rec HOSTA/1 -compnum 1", 30, 0}},
                                    {IDS_SAME_COMPUTER_NUMBER},
                                    {"29 more \"Confirm\" messages from senders without the network key not shown"}},
                      InfoFloodCase{"two_senders",
                                    false,
                                    {{"HOSTB/2", "Test", 3, 0}, {"HOSTC/3", "Test", 2, 0}},
                                    {IDS_NET_TEST_MESSAGE},
                                    {"4 more \"Test\" messages from senders without the network key not shown"}},
                      InfoFloodCase{"two_senders_with_the_key",
                                    true,
                                    {{"HOSTB/2", "Test", 3, 0}, {"HOSTC/3", "Test", 2, 0}},
                                    {IDS_NET_TEST_MESSAGE, IDS_NET_TEST_MESSAGE},
                                    {"1 more \"Test\" messages from HOSTC/3 not shown",
                                     "2 more \"Test\" messages from HOSTB/2 not shown"}},
                      InfoFloodCase{"test_and_reply",
                                    false,
                                    {{"HOSTB/2", "Test", 2, 0}, {"HOSTB/2", "Reply -rec HOSTA/1", 3, 0}},
                                    {IDS_NET_TEST_MESSAGE, IDS_NET_REPLY_MESSAGE},
                                    {"1 more \"Test\" messages from senders without the network key not shown",
                                     "2 more \"Reply\" messages from senders without the network key not shown"}},
                      InfoFloodCase{"just_within",
                                    false,
                                    {{"HOSTB/2", "Test", 1, 0}, {"HOSTB/2", "Test", 1, kInterval - 1}},
                                    {IDS_NET_TEST_MESSAGE},
                                    {"1 more \"Test\" messages from senders without the network key not shown"}},
                      InfoFloodCase{"after_the_interval",
                                    false,
                                    {{"HOSTB/2", "Test", 1, 0}, {"HOSTB/2", "Test", 1, kInterval}},
                                    {IDS_NET_TEST_MESSAGE, IDS_NET_TEST_MESSAGE},
                                    {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A box runs its own event loop, so the poll can be entered again while a message is still being
// handled. Such a nested poll may only queue. If it dispatched, a second box would open above the
// first, or the window would be closed below it.
TEST_F(NetDispatchTest, MessagesArrivingWhileABoxIsOpenRunAfterItInOrder)
{
    PortWithOpenBoxes port;
    // Stays at -1 if the second box never opens, which the check for 0 at the end would then show.
    int closesWhileSecondBox = -1;
    port.whileOpen = [&] {
        ASSERT_TRUE(b->Send("Reply -rec HOSTA/1"));
        ASSERT_TRUE(b->Send("ExitProcess -rec HOSTA/1"));
        // Timer ticks inside the box only queue.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                // Polls by hand until both datagrams have come in, since their arrival on the
                // socket may take more than one turn of the event loop.
                dispatcher->Poll();
                return dispatcher->QueuedCount() == 2;
            },
            2000));
        // The port lists a box once it has been closed, so 0 here means that the first one is
        // still open and no other has come and gone.
        EXPECT_EQ(port.Boxes().size(), 0);
        EXPECT_EQ(host.closeRequests, 0);
        // The second box must not send the messages again. It just notes whether the exit, which
        // came after the Reply, has already run.
        port.whileOpen = [&] { closesWhileSecondBox = host.closeRequests; };
    };
    port.Answer(IDNO, Expect::Id(IDS_NET_TEST_MESSAGE));
    port.ExpectBox(Expect::Id(IDS_NET_REPLY_MESSAGE));

    // The test's box closes; then the two that came meanwhile run, in order.
    ASSERT_TRUE(b->Send("Test"));
    // The Test and the two messages queued during its box make three, though a single one was sent
    // from out here.
    EXPECT_EQ(HandleMessages(3), 3);
    EXPECT_EQ(dispatcher->QueuedCount(), 0);
    ASSERT_EQ(port.Boxes().size(), 2);
    EXPECT_EQ(port.Boxes()[1].text, zor::FormatString(IDS_NET_REPLY_MESSAGE, QString("HOSTB/2")));
    EXPECT_EQ(closesWhileSecondBox, 0);
    EXPECT_EQ(host.closeRequests, 1);
    EXPECT_TRUE(dispatcher->ExitRequested());
    // The exit stops the poll of the channel, so a message sent after it stays unhandled even when
    // the dispatcher is polled directly.
    EXPECT_FALSE(a->IsPolling());
    // Nothing is handled once the instance ends.
    ASSERT_TRUE(b->Send("Test"));
    EXPECT_EQ(dispatcher->Poll(), 0);
}

TEST_F(NetDispatchTest, WithTestSendParamEveryMessageIsShownFirst)
{
    CRegistry().WriteProfileInt("Communication", "TestSendParam", 1);
    // The dispatcher is made anew after the setting was written, so that it starts out with it.
    MakeDispatcher();
    // The first box shows the raw line with the number and sender that the channel appended. The
    // second is the box of the command itself.
    ui.ExpectBox(Expect::Text("Reply -rec HOSTA/1 -msgnum 1 -send HOSTB/2"));
    ui.ExpectBox(Expect::Id(IDS_NET_REPLY_MESSAGE));
    FromB("Reply -rec HOSTA/1");
    EXPECT_EQ(ui.Boxes().size(), 2);
}

TEST_F(NetDispatchTest, EachTickHandlesABoundedNumberOfMessages)
{
    // Two full ticks and five messages more, so three ticks are the least that can handle them
    // all.
    constexpr int kSent = 2 * CNetCommandDispatcher::kMaxMessagesPerTick + 5;
    for (int i = 0; i < kSent; ++i)
        ASSERT_TRUE(b->Send(QStringLiteral("Update -file \"/t/other%1.zorx\" -hint 00000001").arg(i)));
    QList<int> ticks;
    int total = 0;
    QElapsedTimer t;
    t.start();
    // The time limit ends the loop if a datagram never arrives. The test then fails at the total
    // instead of hanging.
    while (total < kSent && t.elapsed() < 3000) {
        const int n = dispatcher->Poll();
        if (n > 0)
            ticks << n;
        total += n;
        // An empty poll means the socket has nothing yet, so the event loop gets a moment to
        // deliver. Such polls are not recorded as ticks.
        if (n == 0)
            QTest::qWait(1);
    }
    EXPECT_EQ(total, kSent);
    ASSERT_GE(ticks.size(), 3);
    // The largest tick must equal the limit: more would break the bound, and less would mean that
    // the limit was never reached and so not tested.
    EXPECT_EQ(*std::max_element(ticks.begin(), ticks.end()), CNetCommandDispatcher::kMaxMessagesPerTick);
}

// --- Monitor messages -------------------------------------------------------

struct GetMonInfoCase
{
    const char* name;
    QStringList files;   // made on disk, below the test folder
    QStringList recent;  // recent-file list (relative to the test folder; "-" prefix: not on disk)
    const char* active;  // the file open here, or null
    // A leading @ is replaced by the test's folder, which allows a case to ask for a path that
    // exists exactly as given.
    const char* asked;   // the -file of the message
    const char* opens;   // what is opened (relative), or null
    const char* answer;
};

// A remote request can open a file only if none is open here and the recent list holds one of that
// name that still exists on disk. An exact path is preferred to an earlier entry with the same
// name. If the wanted file is already open, its monitor settings are sent without opening
// anything; in the remaining cases the answer is DelMonInfo.
TEST_F(NetDispatchTest, GetMonInfoOpensOnlyAnOpenOrRecentFile)
{
    const GetMonInfoCase cases[] = {
        {"a recent file reached by another folder",
         {"a/Cup.zorx"},
         {"a/Cup.zorx"},
         nullptr,
         "C:\\Turniere\\Cup.zorx",
         "a/Cup.zorx",
         "SetMonInfo -rec HOSTB/2 -moncnt 2"},
        {"the exact path wins over an earlier namesake",
         {"a/Cup.zorx", "b/Cup.zorx"},
         {"a/Cup.zorx", "b/Cup.zorx"},
         nullptr,
         "@b/Cup.zorx",
         "b/Cup.zorx",
         "SetMonInfo"},
        {"not in the recent list",
         {"a/Cup.zorx"},
         {"a/Liga.zorx"},
         nullptr,
         "/x/Cup.zorx",
         nullptr,
         "DelMonInfo -rec HOSTB/2"},
        {"a recent file that is gone", {}, {"a/Cup.zorx"}, nullptr, "/x/Cup.zorx", nullptr, "DelMonInfo"},
        {"another file is open here",
         {"a/Cup.zorx"},
         {"a/Cup.zorx"},
         "a/Liga.zorx",
         "/x/Cup.zorx",
         nullptr,
         "DelMonInfo -rec HOSTB/2"},
        {"the file open here",
         {},
         {},
         "a/Cup.zorx",
         "/x/Cup.zorx",
         nullptr,
         "SetMonInfo -rec HOSTB/2 -moncnt 2 -monitor 1 -active 1 -intval 10 -view 100 -show 1 -idlist \"4; 5\" "
         "-select 0 -afterend 15"},
    };
    // Values that differ from each other where possible, so that a mixed-up argument shows in the
    // full answer of the last case.
    host.monitorInfo.monitorCount = 2;
    host.monitorInfo.monitor = 1;
    host.monitorInfo.active = 1;
    host.monitorInfo.interval = 10;
    host.monitorInfo.view = 100;
    host.monitorInfo.show = 1;
    host.monitorInfo.idList = "4; 5";
    host.monitorInfo.afterEnd = 15;
    const QString root = zortest::TempRoot() + "/getmoninfo/";
    for (const GetMonInfoCase& c : cases) {
        // Files of an earlier case would otherwise still be on disk and make a recent entry valid
        // that this case wants to be gone.
        QDir(root).removeRecursively();
        for (const QString& f : c.files)
            MakeFile("getmoninfo/" + f);
        host.recent.clear();
        // An entry of the recent list exists on disk only if the case also names it among its
        // files.
        for (const QString& r : c.recent)
            host.recent << root + r;
        // Closes the file of the case before. An open file decides the answer before the recent
        // list matters.
        host.doc.reset();
        if (c.active)
            host.SetActive(root + c.active);
        host.opened.clear();
        QString asked = QString::fromLatin1(c.asked);
        if (asked.startsWith('@'))
            asked = root + asked.mid(1);
        FromB(CNetMessage("GetMonInfo").AddQuoted("-file", asked).Text());
        EXPECT_EQ(host.opened, c.opens ? QStringList{root + c.opens} : QStringList()) << c.name;
        EXPECT_TRUE(HeardByB().startsWith(QString::fromLatin1(c.answer))) << c.name;
    }
}

// With three monitors and one running instance, two offers go out: instance 1 gets monitor 2 and
// instance 2 gets monitor 3. The number of running instances is thus both the first free instance
// number and the count of monitors skipped.
TEST_F(NetDispatchTest, NewMonInfoOffersEachMonitorNotYetInUse)
{
    host.SetActive("/t/Cup.zorx");
    host.monitorCount = 3;
    monitors.slot.monitor = 0;  // not chosen: the first
    monitors.slot.interval = 10;
    monitors.slot.view = 100;
    monitors.slot.show = 1;
    monitors.slot.idList = "4;5";
    monitors.slot.afterEnd = 15;
    monitors.slot.active = 1;

    // This computer runs one instance (a itself): two monitors are offered.
    FromB("NewMonInfo -node HOSTA");
    // The offer says -active 0 although the stored slot has 1. The other settings are passed on as
    // they were read.
    EXPECT_EQ(HeardByB(), "AddMonInfo -rec HOSTB/2 -moncnt 3 -monitor 2 -instnum 1 -active 0 -intval 10 -view 100 "
                          "-show 1 -idlist \"4;5\" -select 0 -afterend 15");
    EXPECT_EQ(HeardByB(), "AddMonInfo -rec HOSTB/2 -moncnt 3 -monitor 3 -instnum 2 -active 0 -intval 10 -view 100 "
                          "-show 1 -idlist \"4;5\" -select 0 -afterend 15");
    EXPECT_EQ(monitors.wantedMonitors, (QList<int>{1, 1}));
    // Pairs of instance and monitor: the choice is also written to the slots, not just sent.
    EXPECT_EQ(monitors.monitorsSet, (QList<QPair<int, int>>{{1, 2}, {2, 3}}));
    EXPECT_EQ(monitors.readSlots[0].second, "/t/Cup.zorx");

    // A computer that runs as many instances as there are monitors gets nothing.
    host.monitorCount = 1;
    // One monitor and one running instance leave nothing to offer, and no refusal is sent either.
    FromB("NewMonInfo -node HOSTA");
    EXPECT_TRUE(NothingSent());
}

// The settings are stored under the path of the open document, and then the view is opened.
// Without a document neither happens.
TEST_F(NetDispatchTest, StartMonitorStoresTheSettingsAndOpensTheView)
{
    FromB("StartMonitor -monitor 2 -intval 12 -view 80 -show 3 -idlist \"7; 9\" -select 1 -afterend 20 -instnum 4");
    EXPECT_TRUE(monitors.ownWritten.isEmpty());  // no document open: nothing
    host.SetActive("/t/Cup.zorx");
    FromB("StartMonitor -monitor 2 -intval 12 -view 80 -show 3 -idlist \"7; 9\" -select 1 -afterend 20 -instnum 4");
    ASSERT_EQ(monitors.ownWritten.size(), 1);
    const MonitorInfo& info = monitors.ownWritten[0];
    // The message says -instnum 4, but the settings are this instance's own, so that argument is
    // left aside.
    EXPECT_EQ(info.instance, 0);  // not read from the message
    EXPECT_EQ(info.monitor, 2);
    EXPECT_EQ(info.interval, 12);
    EXPECT_EQ(info.view, 80);
    EXPECT_EQ(info.show, 3);
    EXPECT_EQ(info.idList, "7; 9");
    EXPECT_EQ(info.select, 1);
    EXPECT_EQ(info.afterEnd, 20);
    EXPECT_EQ(monitors.ownPaths, QStringList{"/t/Cup.zorx"});
    EXPECT_EQ(host.monitorViewsOpened, 1);

    // StopMonitor acts only while there is a monitor view. The first attempt, without one, must
    // leave the counter at 0.
    host.hasMonitorView = false;
    FromB("StopMonitor");
    EXPECT_EQ(host.monitorViewsStopped, 0);
    host.hasMonitorView = true;
    FromB("StopMonitor");
    EXPECT_EQ(host.monitorViewsStopped, 1);
}

// SetMonInfo and AddMonInfo are handed on if they name this instance with -rec or carry the name
// of the open file. A receiver is enough even when the file is another one. DelMonInfo is handed
// on whatever file it names, provided the dialog is open.
TEST_F(NetDispatchTest, MonitorMessagesReachTheMonitorDialogOnlyWhenTheyAreForThisFile)
{
    struct Case
    {
        bool open;
        const char* text;
        bool forwarded;
    };
    const Case cases[] = {
        {false, "SetMonInfo -rec HOSTA/1 -moncnt 1", false},
        {true, "SetMonInfo -rec HOSTA/1 -moncnt 1", true},
        {true, "SetMonInfo -file \"C:\\x\\Liga.zorx\" -moncnt 1", false},
        {true, "SetMonInfo -file \"C:\\x\\Kreis Cup.zorx\" -moncnt 1", true},
        {true, "AddMonInfo -file \"C:\\x\\Liga.zorx\" -instnum 2", false},
        {true, "AddMonInfo -rec HOSTA/1 -file \"C:\\x\\Liga.zorx\" -instnum 2", true},
        {false, "DelMonInfo -file \"C:\\x\\Liga.zorx\"", false},
        {true, "DelMonInfo -file \"C:\\x\\Liga.zorx\"", true},
    };
    host.SetActive("/t/Kreis Cup.zorx");
    for (const Case& c : cases) {
        monitors.forwarded.clear();
        monitors.dialogOpen = c.open;
        FromB(QString::fromLatin1(c.text));
        EXPECT_EQ(monitors.forwarded.size(), c.forwarded ? 1 : 0) << c.text;
        if (c.forwarded) {
            // The channel adds the message number and sender at the end, so the forwarded line is
            // compared by its beginning.
            EXPECT_TRUE(monitors.forwarded[0].startsWith(QString::fromLatin1(c.text))) << c.text;
        }
    }
}

// A quote inside a file name is doubled on the wire and single again once parsed. Without the
// doubling, the name would end at its first inner quote and the rest would be read as further
// arguments.
TEST_F(NetDispatchTest, ChangeMonInfoAsksForTheActiveFileWithItsBlanks)
{
    host.SetActive("/t/Kreis \"Nord\" Cup.zorx");
    FromB("ChangeMonInfo");
    EXPECT_TRUE(NothingSent());  // no monitor dialog open
    monitors.dialogOpen = true;
    FromB("ChangeMonInfo");
    const QString line = Next(*b);
    EXPECT_TRUE(line.startsWith("GetMonInfo -file \"/t/Kreis \"\"Nord\"\" Cup.zorx\" -msgnum"));
    // Next has just read this line, so the parsed message of b belongs to it.
    EXPECT_EQ(b->GetParsedMessage()->file, "/t/Kreis \"Nord\" Cup.zorx");
}

// Uses a dispatcher of its own with the replacement for the monitor part. The lines go in directly
// and not through a channel, so they must carry the -send argument that a channel would add.
TEST_F(NetDispatchTest, WithoutTheMonitorPartItsServicesSayTheyAreNotBuilt)
{
    CMonitorDialogsNotBuilt notBuilt;
    CNetCommandDispatcher dispatch(host, notBuilt);
    host.SetActive("/t/Cup.zorx");
    host.monitorCount = 2;
    zortest::ExpectNotBuilt expect;
    dispatch.DispatchCommand("NewMonInfo -node HOSTB -send HOSTB/2", Param("NewMonInfo -node HOSTB -send HOSTB/2"));
    dispatch.DispatchCommand("StartMonitor -monitor 1 -send HOSTB/2", Param("StartMonitor -monitor 1 -send HOSTB/2"));
    // One call for each of the two commands: reading the slot for the offer, and storing the
    // settings for the view.
    EXPECT_EQ(expect.Calls().size(), 2);
    EXPECT_EQ(host.monitorViewsOpened, 0);  // the settings were not stored: no view
    // Nothing else of it is open, so nothing is handed on.
    dispatch.DispatchCommand("DelMonInfo -send HOSTB/2", Param("DelMonInfo -send HOSTB/2"));
    EXPECT_EQ(expect.Calls().size(), 2);
}

// --- Starting and ending instances -------------------------------------------

TEST_F(NetDispatchTest, StartProcessStartsThisProgramOnTheOpenFileOnly)
{
    // The message names a file and a program of its own. Neither may be used: what is started is
    // this program, with the document that is open here.
    const QString line = "StartProcess -instnum 3 -file \"/etc/passwd\" -exe \"/bin/sh\" -send HOSTB/2";
    dispatcher->DispatchCommand(line, Param(line));
    EXPECT_TRUE(started.isEmpty());  // no document open

    host.SetActive("/srv/turniere/Kreis Cup.zorx");
    dispatcher->DispatchCommand(line, Param(line));
    EXPECT_EQ(started, QStringList{CNetCommandDispatcher::ProgramPath() + "|/srv/turniere/Kreis Cup.zorx"});
    // The fake hands out process ids from 5001 upwards. The id is kept in the host's list and,
    // because of -instnum 3, in slot 3 as well.
    EXPECT_EQ(host.processes, QList<qint64>{5001});
    EXPECT_EQ(monitors.processIds, (QList<QPair<int, qint64>>{{3, 5001}}));

    // Without an instance number no slot is written.
    const QString plain = "StartProcess -send HOSTB/2";
    dispatcher->DispatchCommand(plain, Param(plain));
    EXPECT_EQ(host.processes, (QList<qint64>{5001, 5002}));
    EXPECT_EQ(monitors.processIds.size(), 1);
}

// The attempts come one second apart and the last two are refused. The last start that succeeded
// was two attempts before the end of the loop, so with the minute added the next attempt comes 63
// seconds after it and is allowed again.
TEST_F(NetDispatchTest, StartProcessIsLimitedPerMinute)
{
    host.SetActive("/t/Cup.zorx");
    const QString line = "StartProcess -send HOSTB/2";
    for (int i = 0; i < CNetCommandDispatcher::kMaxProcessStartsPerMinute + 2; ++i) {
        dispatcher->DispatchCommand(line, Param(line));
        now += 1000;
    }
    EXPECT_EQ(started.size(), CNetCommandDispatcher::kMaxProcessStartsPerMinute);
    now += 60 * 1000;
    dispatcher->DispatchCommand(line, Param(line));
    EXPECT_EQ(started.size(), CNetCommandDispatcher::kMaxProcessStartsPerMinute + 1);
}

TEST_F(NetDispatchTest, AFailedStartShowsTheSystemErrorAndRecordsNothing)
{
    host.SetActive("/t/Cup.zorx");
    startError = ERROR_FILE_NOT_FOUND;
    ui.ExpectBox(Expect::Text(LastErrorText(ERROR_FILE_NOT_FOUND)));
    const QString line = "StartProcess -instnum 2 -send HOSTB/2";
    dispatcher->DispatchCommand(line, Param(line));
    // The fake counts the attempt although it fails. What must stay empty are the process list and
    // the slot, despite the instance number in the message.
    EXPECT_EQ(started.size(), 1);
    EXPECT_TRUE(host.processes.isEmpty());
    EXPECT_TRUE(monitors.processIds.isEmpty());
}

TEST_F(NetDispatchTest, ExitProcessClosesTheWindowAndStopsThePoll)
{
    EXPECT_TRUE(a->IsPolling());
    FromB("ExitProcess -rec HOSTA/1");
    EXPECT_EQ(host.closeRequests, 1);
    EXPECT_FALSE(a->IsPolling());
    EXPECT_TRUE(a->IsListening());  // the channel is closed with the program, announcing "Stopped"
}

}  // namespace
