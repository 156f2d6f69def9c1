#include "NetTestUtil.h"

#include "foundation/util/ErrorDisplay.h"
#include "foundation/util/Registry.h"
#include "foundation/net/UdpCommunication.h"
#include "foundation/net/UpdateCommand.h"
#include "runtime/SystemErrors.h"
#include "support/ScriptedUiPort.h"
#include "support/TestEnv.h"
#include "port/StringTable.h"
#include "stringids/common.h"

#include <QDateTime>
#include <QMessageAuthenticationCode>
#include <QNetworkDatagram>

#include <gtest/gtest.h>

using nettest::FreePorts;
using nettest::Next;
using nettest::SendRaw;
using nettest::TestChannel;

namespace {

// Gives each test clean settings, loopback as the destination and a recorder for message boxes.
class ChannelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The reset has to come first, since it would wipe the loopback address and the computer
        // number written after it.
        zortest::ResetSettings();
        nettest::UseLoopback();
        // This is the number a channel reports for its own computer, the leading "1" in the lists
        // the tests compare.
        CRegistry().WriteProfileInt("Settings", "ComputerNumber", 1);
    }
    void TearDown() override { zortest::ResetSettings(); }

    // A channel on the given ports, listening.
    std::unique_ptr<TestChannel> Open(const QString& identity, const QList<int>& ports)
    {
        // Listen binds the first free port of the list, so the order in which a test opens its
        // channels decides who gets which port. The checks are EXPECT because ASSERT cannot be
        // used in a function that returns a value; after a failure the channel is still handed
        // back.
        auto c = std::make_unique<TestChannel>(identity);
        EXPECT_TRUE(c->Create(&ports));
        EXPECT_TRUE(c->Listen());
        return c;
    }

    // Collects the boxes shown. A test that provokes one announces it with ExpectBox before the
    // call.
    zortest::ScriptedUiPort ui;
};

}  // namespace

TEST_F(ChannelTest, SecondChannelBindsNextPortAndBothHearEachOther)
{
    const QList<int> ports = FreePorts(2);
    // The first channel takes ports[0]; the second finds it in use and moves on to ports[1].
    auto a = Open("HOSTA/100", ports);
    auto b = Open("HOSTA/200", ports);
    EXPECT_EQ(a->GetBoundPort(), ports[0]);
    EXPECT_EQ(b->GetBoundPort(), ports[1]);
    EXPECT_TRUE(a->IsPolling());

    // Send reaches the ports of the whole list and appends the message number and the sender. Each
    // channel counts for itself, which is why the reply below carries -msgnum 1 as well.
    ASSERT_TRUE(a->Send("Test"));
    EXPECT_EQ(Next(*b), "Test -msgnum 1 -send HOSTA/100");
    EXPECT_EQ(b->GetParsedMessage()->command, "Test");
    EXPECT_EQ(b->GetParsedMessage()->send, "HOSTA/100");
    ASSERT_TRUE(b->Send("Reply -rec HOSTA/100"));
    EXPECT_EQ(Next(*a), "Reply -rec HOSTA/100 -msgnum 1 -send HOSTA/200");
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

TEST_F(ChannelTest, LastPortTakenShowsAddressInUse)
{
    const QList<int> ports = FreePorts(1);
    auto a = Open("HOSTA/1", ports);
    TestChannel b("HOSTA/2");
    // Create succeeds although the only port is taken, because the listening port is not bound
    // before Listen. With a single entry in the list, Listen has no other port to try.
    ASSERT_TRUE(b.Create(&ports));
    ui.ExpectBox(zortest::Expect::Text(LastErrorText(WSAEADDRINUSE)));
    EXPECT_FALSE(b.Listen());
    EXPECT_FALSE(b.IsListening());
    EXPECT_FALSE(b.IsPolling());
    ASSERT_EQ(ui.Boxes().size(), 1);
    EXPECT_EQ(ui.Boxes()[0].text, LastErrorText(WSAEADDRINUSE));
}

TEST_F(ChannelTest, PresenceBookkeeping)
{
    const QList<int> ports = FreePorts(3);
    auto a = Open("HOSTA/1", ports);
    auto b1 = Open("HOSTB/2", ports);
    auto b2 = Open("HOSTB/3", ports);
    const QStringList own{"HOSTA"};

    ASSERT_TRUE(b1->Send("Started -compnum 2"));
    // The lists change as a side effect of receiving, so the message has to be read before they
    // are compared.
    ASSERT_FALSE(Next(*a).isEmpty());
    // The own computer comes first, and names and numbers run in parallel: index 1 is HOSTB here
    // and "2" there.
    EXPECT_EQ(*a->GetComputerList(), (QStringList{"HOSTA", "HOSTB"}));
    EXPECT_EQ(*a->GetCompNumbList(), (QStringList{"1", "2"}));
    EXPECT_EQ(*a->GetInstanceList(), (QStringList{"HOSTA/1", "HOSTB/2"}));

    // A second instance of a known computer: one more instance, the number stays.
    ASSERT_TRUE(b2->Send("Confirm -rec hosta/1 -compnum 7"));
    // The -compnum 7 is not booked, since HOSTB already has the number 2 from its first instance.
    // The message gets through although it names the receiver in lower case.
    ASSERT_FALSE(Next(*a).isEmpty());
    EXPECT_EQ(a->GetComputerCnt(), 2);
    EXPECT_EQ(*a->GetCompNumbList(), (QStringList{"1", "2"}));
    EXPECT_EQ(a->GetInstanceCnt(), 3);

    // Unlike Started or Confirm from a known computer, ComputerNum replaces the number that is
    // booked, here 2 by 5.
    ASSERT_TRUE(b1->Send("ComputerNum -compnum 5"));
    ASSERT_FALSE(Next(*a).isEmpty());
    EXPECT_EQ(*a->GetCompNumbList(), (QStringList{"1", "5"}));

    // Stopped takes away the instance that sent it. The computer and its number go only with the
    // last instance, which happens after b2 stops as well.
    ASSERT_TRUE(b1->Send("Stopped"));
    ASSERT_FALSE(Next(*a).isEmpty());
    EXPECT_EQ(*a->GetComputerList(), (QStringList{"HOSTA", "HOSTB"}));  // HOSTB/3 is still there
    EXPECT_EQ(*a->GetInstanceList(), (QStringList{"HOSTA/1", "HOSTB/3"}));

    ASSERT_TRUE(b2->Send("Stopped"));
    ASSERT_FALSE(Next(*a).isEmpty());
    EXPECT_EQ(*a->GetComputerList(), own);
    EXPECT_EQ(*a->GetCompNumbList(), QStringList{"1"});
    EXPECT_EQ(*a->GetInstanceList(), QStringList{"HOSTA/1"});
}

TEST_F(ChannelTest, ComputerNumberConflicts)
{
    const QList<int> ports = FreePorts(3);
    auto a = Open("HOSTA/1", ports);
    // Filled beforehand to show that the check empties both texts when there is no conflict,
    // rather than leaving them as they were.
    QString own = "x", other = "y";
    EXPECT_TRUE(a->CheckComputerNumber(own, other));  // alone
    EXPECT_TRUE(own.isEmpty());
    EXPECT_TRUE(other.isEmpty());
    EXPECT_EQ(a->AutoComputerNumber(), 0);

    auto b = Open("HOSTB/2", ports);
    auto c = Open("HOSTC/3", ports);
    ASSERT_TRUE(b->Send("Started -compnum 1"));
    ASSERT_FALSE(Next(*a).isEmpty());
    ASSERT_TRUE(c->Send("Started -compnum 2"));
    ASSERT_FALSE(Next(*a).isEmpty());

    // HOSTA and HOSTB both have the number 1. The first text receives the own computer's name, the
    // second the one it clashes with.
    EXPECT_FALSE(a->CheckComputerNumber(own, other));
    EXPECT_EQ(own, "HOSTA");
    EXPECT_EQ(other, "HOSTB");
    // 1 and 2 are in use, so the result is 3. The call also books it for the own computer, which
    // is why the next check finds no conflict.
    EXPECT_EQ(a->AutoComputerNumber(), 3);
    EXPECT_EQ(a->GetCompNumbList()->at(0), "3");
    EXPECT_TRUE(a->CheckComputerNumber(own, other));
}

TEST_F(ChannelTest, FiltersOwnMessagesAndOtherReceivers)
{
    const QList<int> ports = FreePorts(2);
    auto a = Open("HOSTA/1", ports);
    auto b = Open("HOSTB/2", ports);
    // Three datagrams reach a, and the single Next below returns the third, so the first two must
    // have been passed over. It carries -msgnum 2 because b also counted the message meant for
    // HOSTC.
    ASSERT_TRUE(a->Send("Test"));                // reaches a's own port as well
    ASSERT_TRUE(b->Send("Test -rec HOSTC/9"));   // for someone else
    ASSERT_TRUE(b->Send("Reply -rec hosta/1"));  // for a, in other letter case
    EXPECT_EQ(Next(*a), "Reply -rec hosta/1 -msgnum 2 -send HOSTB/2");
}

TEST_F(ChannelTest, CopiesOfOneDatagramAreDroppedRealRepeatsAreNot)
{
    const QList<int> ports = FreePorts(1);
    qint64 now = 1000;
    auto a = Open("HOSTA/1", ports);
    // The clock reads now by reference, so changing the variable moves the channel's time without
    // waiting.
    a->SetClock([&now] { return now; });
    const QByteArray copy = "Update -file \"C:\\T\\x.zorx\" -hint 00000001 -msgnum 7 -send HOSTB/2\r\n";

    SendRaw(ports[0], copy);
    EXPECT_FALSE(Next(*a).isEmpty());
    // The first copy was taken at 1000. At 1499 the same bytes are dropped, at 1500 they are taken
    // again: the window is under 500 ms and runs from the copy that was taken, as the dropped one
    // does not extend it.
    now += 499;
    SendRaw(ports[0], copy);  // the same datagram again, over a second adapter
    // A marker behind the copy. As Next returns this message first, the copy was really dropped
    // and is not just late.
    SendRaw(ports[0], "Test -msgnum 8 -send HOSTB/2");
    EXPECT_EQ(Next(*a), "Test -msgnum 8 -send HOSTB/2");
    now += 1;
    SendRaw(ports[0], copy);
    EXPECT_FALSE(Next(*a).isEmpty());

    // Two real updates with the same text right after each other both arrive.
    auto b = Open("HOSTB/3", ports.mid(0, 1) + FreePorts(1));
    // The texts are equal, but the message numbers 1 and 2 make the datagrams differ. That is what
    // keeps them from being dropped as copies.
    ASSERT_TRUE(b->Send("Update -file \"C:\\T\\x.zorx\" -hint 00000001"));
    ASSERT_TRUE(b->Send("Update -file \"C:\\T\\x.zorx\" -hint 00000001"));
    EXPECT_TRUE(Next(*a).contains("-msgnum 1"));
    EXPECT_TRUE(Next(*a).contains("-msgnum 2"));
}

TEST_F(ChannelTest, LargeDatagramsArriveWhole)
{
    const QList<int> ports = FreePorts(2);
    auto a = Open("HOSTA/1", ports);
    auto b = Open("HOSTB/2", ports);
    int n = 0;
    // The larger name has 61440 characters of one byte each, close to the 65507 bytes that a UDP
    // datagram can carry over IPv4. A receive buffer that is too small would cut off the end, and
    // with it -msgnum and -send.
    for (int size : {10 * 1024, 60 * 1024}) {
        const QString path = "/srv/turniere/" + QString(size, QLatin1Char('a')) + ".zorx";
        ASSERT_TRUE(a->Send(QStringLiteral("Update -file \"%1\" -hint 00000001").arg(path)));
        EXPECT_EQ(Next(*b), QStringLiteral("Update -file \"%1\" -hint 00000001 -msgnum %2 -send HOSTA/1")
                                .arg(path, QString::number(++n)));
        EXPECT_EQ(b->GetParsedMessage()->file, path);
    }
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

TEST_F(ChannelTest, PlaceholdersInAFileNameArriveUnchanged)
{
    const QList<int> ports = FreePorts(2);
    auto a = Open("HOSTA/1", ports);
    auto b = Open("HOSTB/2", ports);
    // %1 is what QString::arg replaces. If the finished command were used as a pattern anywhere
    // between Construct and the receiver, the name would change on the way.
    const QString path = QStringLiteral("/srv/Turniere/Kreis%1.zorx");
    ASSERT_TRUE(a->Send(CUpdateCommand::Construct(path, 1, true, 2, 3)));
    EXPECT_EQ(Next(*b), "Update -file \"/srv/Turniere/Kreis%1.zorx\" -hint 00000001 -name 2 -subname 3 -msgnum 1 "
                        "-send HOSTA/1");
    EXPECT_EQ(b->GetParsedMessage()->file, path);
}

TEST_F(ChannelTest, BrokenDatagramsAreDroppedWithoutAMessageBox)
{
    const QList<int> ports = FreePorts(1);
    auto a = Open("HOSTA/1", ports);
    // The length is given because the text starts with a zero byte; without it QByteArray would
    // stop there and be empty. The 19 bytes are that zero and the 18 characters after it.
    SendRaw(ports[0], QByteArray("\0Test -send HOSTB/2", 19));
    SendRaw(ports[0], "\r\n");
    SendRaw(ports[0], "Test -msgnum 1 -send HOSTB/2 -mac 00");
    // A message ends at the first line end, so what follows it is cut off and the part before it
    // still counts.
    SendRaw(ports[0], "Reply -send HOSTB/2\r\ngarbage");
    EXPECT_EQ(Next(*a), "Test -msgnum 1 -send HOSTB/2 -mac 00");  // no key: the odd option passes on
    EXPECT_EQ(Next(*a), "Reply -send HOSTB/2");
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

TEST_F(ChannelTest, NetworkKeyDecidesWhatIsTaken)
{
    const QList<int> ports = FreePorts(4);
    // A channel keeps the key it found in the settings when it was opened. Writing another one
    // between the calls of Open is what gives these four channels different keys, so the order of
    // these lines matters.
    nettest::UseLoopback("geheim");
    auto sender = Open("HOSTA/1", ports);
    auto same = Open("HOSTB/2", ports);
    nettest::UseLoopback("anders");
    auto wrong = Open("HOSTC/3", ports);
    nettest::UseLoopback();
    auto none = Open("HOSTD/4", ports);  // no key: takes this computer's messages

    ASSERT_TRUE(sender->Send("Test"));
    ASSERT_TRUE(none->Send("Reply"));  // without a key: dropped by the keyed ones
    // The options that the signature adds to the datagram do not show up in the text, neither at a
    // receiver with the key nor at the one without.
    EXPECT_EQ(Next(*same), "Test -msgnum 1 -send HOSTA/1");
    EXPECT_EQ(Next(*none), "Test -msgnum 1 -send HOSTA/1");
    // That nothing arrives can only be shown by waiting the whole time, so these checks use 300 ms
    // instead of two seconds.
    EXPECT_EQ(Next(*wrong, 300), QString());
    EXPECT_EQ(Next(*same, 300), QString());

    // The setting holds the derived key, not the phrase.
    nettest::UseLoopback("geheim");
    const QByteArray key = CRegistry().GetProfileString("Communication", "NetworkKey").toLatin1();
    EXPECT_EQ(key.size(), 64);
    EXPECT_FALSE(key.contains("geheim"));

    // A text changed on the way no longer matches its hash; a signed text
    // without the sender's times is not taken either.
    // (A later start than the sender's: another run of it.)
    const QByteArray now = QByteArray::number(QDateTime::currentMSecsSinceEpoch());
    // The start has to be later than the sender's, whose message number 1 was already taken in its
    // own run, and the time has to be close to the receiver's clock.
    const QByteArray stamp = " -start " + now + " -time " + now;
    const QByteArray good = "Test -msgnum 5 -send HOSTA/1";
    // The key goes into the HMAC as the 64 characters stored in the settings. The hash covers the
    // text in front of " -mac ".
    auto mac = [&key](const QByteArray& text) {
        return QMessageAuthenticationCode::hash(text, key, QCryptographicHash::Sha256).toHex();
    };
    // The hash belongs to number 5 but the text says 6, so this one is dropped. The next has a
    // matching hash but no times and is dropped too. Only the third is taken, and it shows that
    // upper-case digits and a line end do no harm.
    SendRaw(ports[1], "Test -msgnum 6 -send HOSTA/1" + stamp + " -mac " + mac(good + stamp));
    SendRaw(ports[1], "Test -msgnum 7 -send HOSTA/1 -mac " + mac("Test -msgnum 7 -send HOSTA/1"));
    SendRaw(ports[1], good + stamp + " -mac " + mac(good + stamp).toUpper() + "\r\n");
    EXPECT_EQ(Next(*same), QString::fromLatin1(good));
    EXPECT_EQ(Next(*same, 300), QString());
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

TEST_F(ChannelTest, ARecordedSignedMessageIsNotTakenAgain)
{
    nettest::UseLoopback("geheim");
    const QList<int> ports = FreePorts(2);
    qint64 wall = 1'800'000'000'000;
    // Here a listens on ports[0] only, which leaves ports[1] to the recorder. As b sends to both,
    // the recorder gets the same bytes as a.
    auto a = Open("HOSTA/1", ports.mid(0, 1));
    a->SetWallClock([&wall] { return wall; });
    QUdpSocket recorder;  // hears what b sends, as an attacker on the network would
    ASSERT_TRUE(recorder.bind(QHostAddress::LocalHost, quint16(ports[1]), QAbstractSocket::DontShareAddress));
    TestChannel b("HOSTB/2");
    b.SetWallClock([&wall] { return wall; });
    // Sending needs only Create; b does not listen, so it takes no port away from the others.
    ASSERT_TRUE(b.Create(&ports));

    const char* texts[] = {"ExitProcess", "Stopped", "ComputerNum -compnum 5",
                           "Update -file \"/srv/x.zorx\" -hint 00000001"};
    QList<QByteArray> recorded;
    for (const char* text : texts) {
        ASSERT_TRUE(b.Send(text));
        EXPECT_TRUE(Next(*a).startsWith(text));
        ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.hasPendingDatagrams(); }, 2000));
        recorded << recorder.receiveDatagram().data();
    }
    // The steps add up, so the copies are 0.6, 60.6 and 3660.6 seconds old. The first two ages lie
    // within the permitted clock difference, so there the age alone would not refuse them.
    for (qint64 later : {600LL, 60'000LL, 3'600'000LL}) {
        wall += later;
        for (const QByteArray& copy : std::as_const(recorded)) {
            SendRaw(ports[0], copy);
            EXPECT_EQ(Next(*a, 300), QString()) << later << copy.constData();
        }
    }
    // The sender's next message is taken, and so is the first one of its next run.
    ASSERT_TRUE(b.Send("Test"));
    EXPECT_EQ(Next(*a), "Test -msgnum 5 -send HOSTB/2");
    // A new run numbers its messages from 1 again. Only its later start tells them from the old
    // ones, so the clock has to move on first.
    wall += 1000;
    TestChannel restarted("HOSTB/2");
    restarted.SetWallClock([&wall] { return wall; });
    ASSERT_TRUE(restarted.Create(&ports));
    ASSERT_TRUE(restarted.Send("Started -compnum 2"));
    EXPECT_EQ(Next(*a), "Started -compnum 2 -msgnum 1 -send HOSTB/2");
    // ... while the older run's messages are not.
    SendRaw(ports[0], recorded.last());
    EXPECT_EQ(Next(*a, 300), QString());
}

// Recorded signed messages played to an instance that started again within the
// clock window: whether it got the same process id or another, on the port it
// listened on before or on another one (its old port taken meanwhile), it does
// not take them again. Another instance of the same computer (another port)
// still takes every new message.
TEST_F(ChannelTest, ARestartedInstanceDoesNotTakeRecordedMessagesAgain)
{
    nettest::UseLoopback("geheim");
    struct Case
    {
        const char* what;
        const char* restartedAs;
        bool anotherPort;
    };
    // The identity and the port are varied separately, so that neither of them alone can be what
    // the refusal depends on.
    const Case cases[] = {{"same process id", "HOSTA/1", false},
                          {"another process id", "HOSTA/7", false},
                          {"another port", "HOSTA/7", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Used in order by a, other, the recorder and the restarted instance if it has to move.
        // Each case needs fresh ports, because the settings are not reset between cases and a
        // channel keeps there what it took per port.
        const QList<int> ports = FreePorts(4);
        qint64 wall = 1'800'000'000'000;
        auto a = Open("HOSTA/1", ports.mid(0, 1));
        a->SetWallClock([&wall] { return wall; });
        auto other = Open("HOSTA/2", ports.mid(1, 1));
        other->SetWallClock([&wall] { return wall; });
        QUdpSocket recorder;
        ASSERT_TRUE(recorder.bind(QHostAddress::LocalHost, quint16(ports[2]), QAbstractSocket::DontShareAddress));
        TestChannel b("HOSTB/3");
        b.SetWallClock([&wall] { return wall; });
        ASSERT_TRUE(b.Create(&ports));

        QList<QByteArray> recorded;
        for (const char* text : {"ExitProcess -rec HOSTA/1", "ChangeMonInfo", "Update -file \"/srv/x.zorx\" -hint 1"}) {
            ASSERT_TRUE(b.Send(text));
            const QString taken = Next(*a);
            // The first text is addressed to HOSTA/1, so the other instance must not see it. The
            // remaining ones go to everybody and must read the same at both.
            if (QByteArray(text).contains("-rec"))
                EXPECT_EQ(Next(*other, 300), QString());
            else
                EXPECT_EQ(Next(*other), taken);
            EXPECT_TRUE(taken.startsWith(text)) << taken.toStdString();
            ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.hasPendingDatagrams(); }, 2000));
            recorded << recorder.receiveDatagram().data();
        }

        // "ExitProcess" ends the instance; it starts again a minute later,
        // possibly after something else took its port.
        a.reset();
        // One minute is within the permitted clock difference, so the copies are not refused
        // merely for being old.
        wall += 60'000;
        QUdpSocket squatter;
        if (c.anotherPort) {
            ASSERT_TRUE(squatter.bind(QHostAddress::LocalHost, quint16(ports[0]), QAbstractSocket::DontShareAddress));
        }
        // With the full list, ports[0] to ports[2] are held by the squatter, the other instance
        // and the recorder, so only ports[3] is left to bind.
        auto restarted = Open(c.restartedAs, c.anotherPort ? ports : ports.mid(0, 1));
        const int port = c.anotherPort ? ports[3] : ports[0];
        ASSERT_EQ(restarted->GetBoundPort(), port);
        restarted->SetWallClock([&wall] { return wall; });
        for (const QByteArray& copy : std::as_const(recorded)) {
            SendRaw(port, copy);
            EXPECT_EQ(Next(*restarted, 300), QString()) << copy.constData();
        }
        // New messages of the sender, and of its next run, are taken.
        ASSERT_TRUE(b.Send("ChangeMonInfo"));
        // The sender did not restart and has sent three messages, so this is its fourth.
        EXPECT_EQ(Next(*restarted), "ChangeMonInfo -msgnum 4 -send HOSTB/3");
        EXPECT_EQ(Next(*other), "ChangeMonInfo -msgnum 4 -send HOSTB/3");
        wall += 1000;
        TestChannel nextRun("HOSTB/3");
        nextRun.SetWallClock([&wall] { return wall; });
        ASSERT_TRUE(nextRun.Create(&ports));
        ASSERT_TRUE(nextRun.Send("Started -compnum 2"));
        EXPECT_EQ(Next(*restarted), "Started -compnum 2 -msgnum 1 -send HOSTB/3");
        EXPECT_EQ(Next(*other), "Started -compnum 2 -msgnum 1 -send HOSTB/3");
    }
}

TEST_F(ChannelTest, ASignedMessageWhoseTimeIsFarOffIsDropped)
{
    struct Case
    {
        qint64 offsetMinutes;  // of the sender's clock against the receiver's
        bool taken;
    };
    // The limit lies between 14 and 16 minutes and holds both ways, for a sender's clock that is
    // behind as well as for one that is ahead.
    const Case cases[] = {{0, true}, {-14, true}, {14, true}, {-16, false}, {16, false}, {-600, false}};
    nettest::UseLoopback("geheim");
    const QList<int> ports = FreePorts(1);
    const qint64 wall = 1'800'000'000'000;
    auto a = Open("HOSTA/1", ports);
    a->SetWallClock([wall] { return wall; });
    int n = 0;
    for (const Case& c : cases) {
        // Each case gets its own identity. With a shared one, the sender that is 14 minutes behind
        // would look like an older run of the sender before it and be refused for that reason.
        TestChannel b(QStringLiteral("HOSTB/%1").arg(++n));
        b.SetWallClock([&] { return wall + c.offsetMinutes * 60'000; });
        ASSERT_TRUE(b.Create(&ports));
        ASSERT_TRUE(b.Send("Test"));
        EXPECT_EQ(!Next(*a, c.taken ? 2000 : 300).isEmpty(), c.taken) << c.offsetMinutes;
    }
}

TEST_F(ChannelTest, WithoutAKeyTheSenderAddressDecidesAndIsReported)
{
    using AddressClass = CUdpCommunication::AddressClass;
    struct Case
    {
        const char* phrase;  // the network key's pass phrase of both sides
        AddressClass from;
        bool taken;
        SenderTrust trust;
    };
    // Without a key the address class decides, and it is reported as the trust. With a key the
    // signature decides, so even an address of class Other is taken and reported as Authenticated.
    const Case cases[] = {
        {"", AddressClass::Own, true, SenderTrust::Own},
        {"", AddressClass::LocalSubnet, true, SenderTrust::LocalSubnet},
        {"", AddressClass::Other, false, SenderTrust::None},
        {"geheim", AddressClass::Own, true, SenderTrust::Authenticated},
        {"geheim", AddressClass::LocalSubnet, true, SenderTrust::Authenticated},
        {"geheim", AddressClass::Other, true, SenderTrust::Authenticated},
    };
    int n = 0;
    for (const Case& c : cases) {
        nettest::UseLoopback(QString::fromUtf8(c.phrase));
        const QList<int> ports = FreePorts(1);
        auto a = Open("HOSTA/1", ports);
        a->SetAddressClassifier([&c](const zor::Ipv4Address&) { return c.from; });
        TestChannel b(QStringLiteral("HOSTB/%1").arg(++n));
        ASSERT_TRUE(b.Create(&ports));
        ASSERT_TRUE(b.Send("Started -compnum 2"));
        // Waits for the datagram and then calls Receive once. Next would repeat the call and hide
        // what became of this one datagram.
        ASSERT_TRUE(QTest::qWaitFor([&] { return a->HasPendingDatagrams(); }, 2000));
        QString first;
        EXPECT_EQ(a->Receive(first), c.taken) << c.phrase << int(c.from);
        if (!c.taken) {
            // A dropped Started must leave no trace in the lists either, so only the own computer
            // is counted.
            EXPECT_EQ(a->GetComputerCnt(), 1);
            continue;
        }
        EXPECT_TRUE(first.startsWith("Started")) << first.toStdString();
        EXPECT_EQ(a->GetParsedMessage()->trust, c.trust) << c.phrase << int(c.from);
        EXPECT_EQ(a->GetComputerCnt(), 2);  // informing: the peer is known
        // A new number of a peer is booked alike, from every sender taken.
        ASSERT_TRUE(b.Send("ComputerNum -compnum 5"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return a->HasPendingDatagrams(); }, 2000));
        ASSERT_TRUE(a->Receive(first));
        // Index 0 is the own computer and 1 the peer. If the peer were missing, value would give
        // an empty text and a failed check, where at would stop the program.
        EXPECT_EQ(a->GetCompNumbList()->value(1), QStringLiteral("5")) << c.phrase << int(c.from);
    }
}

TEST_F(ChannelTest, LoopbackSendersAreThisComputer)
{
    const QList<int> ports = FreePorts(2);
    auto a = Open("HOSTA/1", ports);
    auto b = Open("HOSTB/2", ports);
    EXPECT_EQ(a->ClassifyAddress(zor::Ipv4Address::LocalHost()), CUdpCommunication::AddressClass::Own);
    EXPECT_EQ(a->ClassifyAddress(*zor::Ipv4Address::Parse(QStringLiteral("203.0.113.9"))),
              CUdpCommunication::AddressClass::Other);
    ASSERT_TRUE(b->Send("Test"));
    ASSERT_FALSE(Next(*a).isEmpty());
    EXPECT_EQ(a->GetParsedMessage()->trust, SenderTrust::Own);
    EXPECT_TRUE(a->GetParsedMessage()->IsTrusted());
}

TEST_F(ChannelTest, CloseFreesBothSocketsAndTheChannelOpensAgain)
{
    const QList<int> ports = FreePorts(1);
    auto a = Open("HOSTA/1", ports);
    EXPECT_TRUE(a->Close());
    EXPECT_FALSE(a->IsListening());
    EXPECT_FALSE(a->IsPolling());
    EXPECT_EQ(a->GetBoundPort(), 0);
    QString text;
    EXPECT_FALSE(a->Receive(text));

    auto b = Open("HOSTB/2", ports);  // the port is free again
    EXPECT_EQ(b->GetBoundPort(), ports[0]);
    // Has to happen before a listens again, or the only port in its list would still be taken.
    b->Close();
    ASSERT_TRUE(a->Create(nullptr));  // keeps its port list
    ASSERT_TRUE(a->Listen());
    EXPECT_EQ(a->GetBoundPort(), ports[0]);
}

TEST_F(ChannelTest, PollTimerCallsTheHandler)
{
    const QList<int> ports = FreePorts(2);
    auto a = Open("HOSTA/1", ports);
    auto b = Open("HOSTB/2", ports);
    QStringList got;
    // The handler runs from the event loop, so it gets its turn only while qWaitFor processes
    // events.
    b->SetPollHandler([&] {
        QString text;
        if (b->Receive(text))
            got << text;
    });
    ASSERT_TRUE(a->Send("Test"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !got.isEmpty(); }, 3000));
}

TEST_F(ChannelTest, AQuietChannelSleepsUntilADatagramWaitsOrItsHandlerHasWork)
{
    const QList<int> ports = FreePorts(2);
    auto a = Open("HOSTA/1", ports);
    auto b = Open("HOSTB/2", ports);
    int ticks = 0;
    bool take = true;
    bool moreWork = false;
    QStringList got;
    b->SetPollHandler([&] {
        ++ticks;
        QString text;
        if (take && b->Receive(text))
            got << text;
    });
    // Asked to find out whether the handler has work left that no waiting datagram would show.
    b->SetPollWanted([&] { return moreWork; });
    // Gives a tick that is already due the chance to run, so that the zero below means something.
    // IsPolling says that polling is switched on, IsPollTicking that the ticks are running at the
    // moment.
    QCoreApplication::processEvents();
    EXPECT_TRUE(b->IsPolling());
    EXPECT_FALSE(b->IsPollTicking());
    EXPECT_EQ(ticks, 0);

    // Woken by the datagram; asleep again once it is taken, and woken by the next one.
    for (const char* text : {"Test", "Reply -rec HOSTB/2"}) {
        ASSERT_TRUE(a->Send(text));
        ASSERT_TRUE(QTest::qWaitFor([&] { return got.size() == 1 && got[0].startsWith(text); }, 3000)) << text;
        EXPECT_FALSE(b->IsPollTicking()) << text;
        got.clear();
    }

    // A datagram the handler leaves waiting keeps the ticks coming until it is read.
    take = false;
    ticks = 0;
    ASSERT_TRUE(a->Send("Test"));
    // One tick could be just the wake-up. The second shows that the unread datagram keeps the poll
    // going.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticks >= 2; }, 3000));
    EXPECT_TRUE(b->IsPollTicking());
    take = true;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !b->IsPollTicking(); }, 3000));
    EXPECT_EQ(got.size(), 1);

    // So does work the handler still has, without any datagram.
    moreWork = true;
    // The channel is not told when the flag changes, so a datagram gets the sleeping poll going.
    // Once that is read, the ticks counted from zero below come from the flag alone.
    ASSERT_TRUE(a->Send("Test"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return got.size() == 2; }, 3000));
    ticks = 0;
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticks >= 2; }, 3000));
    EXPECT_TRUE(b->IsPollTicking());
    moreWork = false;
    EXPECT_TRUE(QTest::qWaitFor([&] { return !b->IsPollTicking(); }, 3000));

    // Stopped, nothing wakes it.
    b->StopPolling();
    ASSERT_TRUE(a->Send("Test"));
    // Runs the event loop for a while, so that a wake-up still active after StopPolling would
    // show.
    QTest::qWait(50);
    EXPECT_FALSE(b->IsPolling());
    EXPECT_FALSE(b->IsPollTicking());
    EXPECT_EQ(got.size(), 2);
}

TEST_F(ChannelTest, WorkLeftWhenTheHandlersBoxClosesKeepsThePollTicking)
{
    const QList<int> ports = FreePorts(2);
    auto a = Open("HOSTA/1", ports);
    auto b = Open("HOSTB/2", ports);
    int ticks = 0;
    bool moreWork = false;
    bool sleptInsideTheBox = false;
    // The first tick waits in a nested event loop, where the second tick runs and the poll goes to
    // sleep. Work that appears after that has no datagram to announce it, so the channel must ask
    // again once the outer handler returns.
    b->SetPollHandler([&] {
        QString text;
        b->Receive(text);
        if (++ticks > 1)
            return;
        // As a box's modal loop: a tick inside finds nothing to do and lets the poll sleep; the box leaves work.
        sleptInsideTheBox = QTest::qWaitFor([&] { return ticks >= 2 && !b->IsPollTicking(); }, 3000);
        moreWork = true;
    });
    b->SetPollWanted([&] { return moreWork; });
    ASSERT_TRUE(a->Send("Test"));
    // Ticks one and two belong to the datagram and the nested loop. The third can come only from
    // the work left behind.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticks >= 3; }, 3000)) << ticks;
    EXPECT_TRUE(sleptInsideTheBox);
    moreWork = false;
    EXPECT_TRUE(QTest::qWaitFor([&] { return !b->IsPollTicking(); }, 3000));
}

TEST_F(ChannelTest, BadDestinationAddressIsRefused)
{
    // Replaces the loopback address from SetUp. It must be written before Create, which is the
    // call that refuses it, not the first Send.
    CRegistry().WriteProfileString("Communication", "BroadcastAddress", "kein.host");
    TestChannel a("HOSTA/1");
    const QList<int> ports = FreePorts(1);
    ui.ExpectBox(zortest::Expect::Id(60400));
    EXPECT_FALSE(a.Create(&ports));
    ASSERT_EQ(ui.Boxes().size(), 1);
    EXPECT_EQ(ui.Boxes()[0].text, zor::FormatString(IDS_BAD_BROADCAST_ADDRESS, QString("kein.host")));
}

TEST(ChannelParse, ParseMessage)
{
    struct Case
    {
        const char* text;
        CommParam expected;
    };
    // The expected values are filled by position: command, send, rec, file, compnum. A key at the
    // end without a value gives an empty field, and an unclosed quote runs to the end of the text.
    const Case cases[] = {
        {"Started -compnum 3 -send PC1/42", {"Started", "PC1/42", "", "", "3"}},
        {"Update -file \"C:\\Eigene Dateien\\Turnier 2024.zorx\" -hint 00000200 -send PC1/42",
         {"Update", "PC1/42", "", "C:\\Eigene Dateien\\Turnier 2024.zorx", ""}},
        {"StartMonitor  -instnum 2   -rec PC2/7 -file \"/a b/c.zorx\" -send PC1/42",
         {"StartMonitor", "PC1/42", "PC2/7", "/a b/c.zorx", ""}},
        {"Confirm -rec PC2/7 -compnum", {"Confirm", "", "PC2/7", "", ""}},
        {"Test -file \"offen", {"Test", "", "", "offen", ""}},
        {"", {}},
    };
    // One channel parses all the texts, so a field left over from the text before would show. The
    // empty text comes right after one that set command and file, and must clear both.
    TestChannel c("HOSTA/1");
    for (const Case& t : cases) {
        c.ParseMessage(QString::fromUtf8(t.text));
        const CommParam& p = *c.GetParsedMessage();
        EXPECT_EQ(p.command, t.expected.command) << t.text;
        EXPECT_EQ(p.send, t.expected.send) << t.text;
        EXPECT_EQ(p.rec, t.expected.rec) << t.text;
        EXPECT_EQ(p.file, t.expected.file) << t.text;
        EXPECT_EQ(p.compnum, t.expected.compnum) << t.text;
    }
}

TEST(ChannelParse, PortList)
{
    EXPECT_EQ(CUdpCommunication::ParsePortList("1201"), QList<int>{1201});
    EXPECT_EQ(CUdpCommunication::ParsePortList("1201;1202; 1203"), (QList<int>{1201, 1202, 1203}));
    // Empty parts, text that is no number and values outside 1 to 65535 are skipped without giving
    // up the rest, so 1201 and 1204 remain.
    EXPECT_EQ(CUdpCommunication::ParsePortList("1201;;x;0;70000;1204;"), (QList<int>{1201, 1204}));
    // This test does not use the fixture, so it has to clear the settings itself to see the
    // default port.
    zortest::ResetSettings();
    EXPECT_EQ(CUdpCommunication::ConfiguredPorts(), QList<int>{1201});
}
