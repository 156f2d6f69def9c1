/*
 * Tests the tools around an installation: reading and comparing version texts, removing older
 * editions, and checking a web page for a newer version. The removal tests fill a temporary
 * machine registry, replace the start of removal programs with a runner that records or refuses,
 * and script the answers to dialogs. The version tests serve pages from small TCP servers in the
 * same thread, so those answer while the check under test waits in the event loop. Scripted ports,
 * runners and servers have to be set up before the call under test, and the exit codes and
 * recorded requests are compared after it.
 */
#include "core/InstallLog.h"
#include "core/InstallRequests.h"
#include "core/OldEditions.h"
#include "core/VersionCheck.h"
#include "core/VersionText.h"
#include "InstallTestUtil.h"
#include "support/ScriptedUiPort.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

using installtest::InstallFixture;

namespace {

TEST(VersionText, ParseAndCompare)
{
    const struct
    {
        const char* text;
        int major, minor, build;
    } parsed[] = {{"", 0, 0, 0}, {"11", 11, 0, 0}, {"11.7.2.5", 11, 7, 2}, {"11.x.3", 11, 0, 3}};
    for (const auto& c : parsed) {
        const zorinstall::Version v = zorinstall::ParseVersion(QString::fromLatin1(c.text));
        EXPECT_EQ(v.major, c.major) << c.text;
        EXPECT_EQ(v.minor, c.minor) << c.text;
        EXPECT_EQ(v.build, c.build) << c.text;
    }
    const struct
    {
        const char* a;
        const char* b;
        // Parts compare as numbers, so 11.10.0 is above 11.9.3 although the text sorts below it.
        // An empty part is skipped and not read as 0: "11..9" equals "11.9", where 11.0.9 would be
        // lower.
        int sign;
    } compared[] = {{"11.10.0", "11.9.3", 1}, {"12.0.1", "11.9.3", 1}, {"11.9.1", "11.9", 1}, {"11.9", "11.9.1", -1},
                    {"11.9", "11.9.0", 0},    {"11..9", "11.9", 0},    {"x", "0", 0},         {"11.9.3", "11.9.3", 0}};
    for (const auto& c : compared) {
        const int r = zorinstall::CompareVersions(QString::fromLatin1(c.a), QString::fromLatin1(c.b));
        // Reduces the result to -1, 0 or 1, so the test fixes its sign and not its size: a result
        // of 3 becomes 1 - 0 = 1.
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " vs " << c.b;
    }
}

TEST(VersionText, VersionAfterTheLabel)
{
    // The blanks on both sides of the number are not part of the result.
    EXPECT_EQ(zorinstall::ExtractAfterLabel(QStringLiteral("<p>Aktuelle Version:   12.0.1  </p>"),
                                            QStringLiteral("Aktuelle Version:")),
              QStringLiteral("12.0.1"));
    EXPECT_EQ(zorinstall::ExtractAfterLabel(QStringLiteral("<p>Version 12</p>"), QStringLiteral("Aktuelle Version:")),
              QString());
    // The label is there, but the text ends right after the number; a version with nothing behind
    // it is not taken, and the result is empty as for a missing label.
    EXPECT_EQ(
        zorinstall::ExtractAfterLabel(QStringLiteral("Aktuelle Version: 12"), QStringLiteral("Aktuelle Version:")),
        QString());
    EXPECT_EQ(zorinstall::EditionYear(QStringLiteral("Zor2020")), 2020);
    EXPECT_EQ(zorinstall::EditionName(2016), QStringLiteral("Zor2016"));
}

TEST(OldEditions, CommandsSplitAsTheRemovalProgramsExpect)
{
    // Quotes around the program are dropped and keep its blanks together, while quotes inside an
    // argument stay in it: NAME="a b" remains one argument, quotes included. The split itself
    // keeps all six arguments of the fourth case.
    const struct
    {
        const char* command;
        const char* program;
        QStringList arguments;
    } cases[] = {
        {"MsiExec.exe /x{1234}", "MsiExec.exe", {"/x{1234}"}},
        {"\"C:\\A B\\u.exe\" /s", "C:\\A B\\u.exe", {"/s"}},
        {"p NAME=\"a b\" x", "p", {"NAME=\"a b\"", "x"}},
        {"p 1 2 3 4 5 6", "p", {"1", "2", "3", "4", "5", "6"}},
        {"p", "p", {}},
    };
    for (const auto& c : cases) {
        const SplitCommandLine split = COldEditions::SplitCommand(QString::fromLatin1(c.command));
        EXPECT_EQ(split.program, QString::fromLatin1(c.program)) << c.command;
        EXPECT_EQ(split.arguments, c.arguments) << c.command;
    }
}

class OldEditionsTest : public ::testing::Test
{
protected:
    // An edition installed in a folder named after it, with its removal entry.
    QString AddEdition(const QString& edition, const QString& command, bool withProgram = true)
    {
        const QString folder = fx.Root() + QStringLiteral("/opt/") + edition;
        // Without the program the registry still records a path, but the folder behind it does not
        // exist: an edition deleted by hand.
        if (withProgram)
            InstallFixture::WriteFile(folder + QStringLiteral("/bin/Zor"));
        const QString key = QStringLiteral("Software\\Mirexa\\") + edition;
        fx.Machine().CreateKey(key);
        fx.Machine().SetValue(key, zor::RegValue::String(QStringLiteral("ZorPath"), folder));
        // The entry's key is the name in braces, while DisplayName carries the plain edition name.
        const QString entry = COldEditions::UninstallKey() + QStringLiteral("\\{") + edition + QLatin1Char('}');
        fx.Machine().CreateKey(entry);
        fx.Machine().SetValue(entry, zor::RegValue::String(QStringLiteral("DisplayName"), edition));
        fx.Machine().SetValue(entry, zor::RegValue::String(QStringLiteral("UninstallString"), command));
        return folder;
    }

    // COldEditions is built on this fixture's registry and log, which as members outlive the
    // objects made in a test body.
    InstallFixture fx;
    CInstallLog log;
};

// Quiet removal takes every edition whose path is recorded, also one whose program is gone.
TEST_F(OldEditionsTest, QuietRemovalTakesEveryEditionFoundAndKeepsSettings)
{
    const QString f2018 = AddEdition(QStringLiteral("Zor2018"), QStringLiteral("MsiExec.exe /I{2018} a b c d e"));
    AddEdition(QStringLiteral("Zor2016"), QStringLiteral("MsiExec.exe /x{2016}"), false);
    COldEditions editions(fx.Machine(), log);
    // Zor2016 is not listed because its program file is gone, yet the quiet removal below still
    // runs its command.
    EXPECT_EQ(editions.FindOlderEditions(2020), QStringList{QStringLiteral("Zor2018")});
    // The installer's /I, which would open maintenance of the package, is turned into /x for
    // removal; the other arguments stay as recorded.
    EXPECT_EQ(editions.FindUninstallCommand(QStringLiteral("Zor2018")),
              QStringLiteral("MsiExec.exe /x{2018} a b c d e"));

    QList<QStringList> runs;
    editions.SetRunner([&](const QString& program, const QStringList& args) {
        // The program is put in front of its arguments, so one list describes a whole run.
        runs << (QStringList{program} + args);
        return true;
    });
    zortest::ScriptedUiPort ui;
    ui.AnswerDialog<UninstallProgressRequest>(IDCANCEL);  // no window to show the progress in
    editions.RemoveQuietly(2020);
    // first() and last() need a non-empty list, so a wrong count must end the test here.
    ASSERT_EQ(runs.size(), 2);
    // A quiet run keeps the first four recorded arguments and appends its two switches: of
    // /x{2018} a b c d e the d and e are dropped, which makes six in all.
    EXPECT_EQ(runs.first(),
              QStringList({"MsiExec.exe", "/x{2018}", "a", "b", "c", "--quiet", "--keep-custom-settings"}));
    EXPECT_EQ(runs.last(), QStringList({"MsiExec.exe", "/x{2016}", "--quiet", "--keep-custom-settings"}));
    // The runner deleted nothing, so the folder and the keys were removed by RemoveQuietly itself
    // after the program reported success.
    EXPECT_FALSE(InstallFixture::Exists(f2018));
    EXPECT_FALSE(fx.Machine().KeyExists(QStringLiteral("Software\\Mirexa\\Zor2018")));
    EXPECT_FALSE(fx.Machine().KeyExists(QStringLiteral("Software\\Mirexa\\Zor2016")));
    // Without a window the removal asked nothing after the first request.
    EXPECT_EQ(ui.DialogsAsked(), QStringList{QStringLiteral("UninstallingDlg")});
}

TEST_F(OldEditionsTest, QuietRemovalShowsFiveStepsPerEdition)
{
    AddEdition(QStringLiteral("Zor2018"), QStringLiteral("/opt/Zor2018/bin/ZorInstall uninstall"));
    const QString f2017 =
        AddEdition(QStringLiteral("Zor2017"), QStringLiteral("/opt/Zor2017/bin/ZorInstall uninstall"));
    COldEditions editions(fx.Machine(), log);
    // The removal program of 2017 cannot be started.
    editions.SetRunner(
        [](const QString& program, const QStringList&) { return program.contains(QLatin1String("2018")); });
    const QString wait18 = QStringLiteral("Bitte warten Sie, bis Zor2018 deinstalliert ist.");
    const QString wait17 = QStringLiteral("Bitte warten Sie, bis Zor2017 deinstalliert ist.");
    // Positions run on across the editions, newest first: Zor2018 moves from 0 to 5 and Zor2017
    // begins at 5. It stops at 6 because the step after the start is never reached, and the
    // closing request repeats the last text and position.
    const struct
    {
        int step;
        QString text;
        int position;
    } expected[] = {
        {UninstallProgressRequest::Open, {}, 0},      {UninstallProgressRequest::Show, wait18, 0},
        {UninstallProgressRequest::Show, wait18, 1},  {UninstallProgressRequest::Show, wait18, 2},  // started, ran
        {UninstallProgressRequest::Show, wait18, 3},  {UninstallProgressRequest::Show, wait18, 4},  // folder, profiles
        {UninstallProgressRequest::Show, wait18, 5},                                                // machine keys
        {UninstallProgressRequest::Show, wait17, 5},  {UninstallProgressRequest::Show, wait17, 6},
        {UninstallProgressRequest::Close, wait17, 6},  // its program did not start: nothing more
    };
    zortest::ScriptedUiPort ui;
    // Each request takes one scripted answer. IDOK keeps the progress going, whereas IDCANCEL to
    // the first request ends the reports, as the test before this one shows.
    for (size_t i = 0; i < std::size(expected); ++i)
        ui.AnswerDialog<UninstallProgressRequest>(IDOK);
    ui.ExpectBox(zortest::Expect::Text(QStringLiteral("Zor2017 kann nicht deinstalliert werden")));
    editions.RemoveQuietly(2020);

    const QList<UninstallProgressRequest> asked = ui.Asked<UninstallProgressRequest>();
    // The loop indexes expected by the position in asked, so the counts must agree first.
    ASSERT_EQ(asked.size(), qsizetype(std::size(expected)));
    for (qsizetype i = 0; i < asked.size(); ++i) {
        EXPECT_EQ(asked[i].step, expected[i].step) << i;
        EXPECT_EQ(asked[i].text, expected[i].text) << i;
        EXPECT_EQ(asked[i].position, expected[i].position) << i;
        // The maximum is fixed from the start by the number of editions, 2 * 5 = 10, and does not
        // shrink when one of them fails.
        EXPECT_EQ(asked[i].maximum, 10) << i;
        EXPECT_EQ(asked[i].edition, QStringLiteral("Zor2020")) << i;
    }
    EXPECT_EQ(asked.last().closeDelay, 1000);
    // The edition whose removal did not start keeps its folder and keys.
    EXPECT_TRUE(InstallFixture::Exists(f2017 + QStringLiteral("/bin/Zor")));
    EXPECT_TRUE(fx.Machine().KeyExists(QStringLiteral("Software\\Mirexa\\Zor2017")));
    EXPECT_FALSE(fx.Machine().KeyExists(QStringLiteral("Software\\Mirexa\\Zor2018")));
}

TEST_F(OldEditionsTest, AFolderNotNamedAfterTheEditionIsNeverEmptied)
{
    const QString shared = fx.Root() + QStringLiteral("/usr-local");
    InstallFixture::WriteFile(shared + QStringLiteral("/bin/Zor"));
    COldEditions editions(fx.Machine(), log);
    // The last part of the path, usr-local, is not the edition's name, so the call returns false
    // before touching anything. A recorded path may lead to a folder shared with other programs,
    // whose files would go too.
    EXPECT_FALSE(editions.DeleteFolderTree(shared, QStringLiteral("Zor2018")));
    EXPECT_TRUE(InstallFixture::Exists(shared + QStringLiteral("/bin/Zor")));
}

TEST_F(OldEditionsTest, TheChoiceOfEditionsIsShownAlsoWhenNoneIsFound)
{
    COldEditions editions(fx.Machine(), log);
    // With nothing found no program may be started; a call would be reported as a failure here.
    editions.SetRunner([](const QString&, const QStringList&) {
        ADD_FAILURE() << "nothing to remove";
        return true;
    });
    zortest::ScriptedUiPort ui;
    // Confirming an empty list is accepted and leads to no further question, which the count of
    // one dialog below confirms.
    ui.AnswerDialog<OldVersionsRequest>(IDOK, [](OldVersionsRequest& r) { EXPECT_TRUE(r.found.isEmpty()); });
    editions.RemoveInteractively(QStringLiteral("Zor2020"));
    EXPECT_EQ(ui.DialogsAsked().size(), 1);
}

TEST_F(OldEditionsTest, InteractiveRemovalAsksPerEdition)
{
    AddEdition(QStringLiteral("Zor2018"), QStringLiteral("/opt/Zor2018/bin/ZorInstall uninstall"));
    AddEdition(QStringLiteral("Zor2017"), QStringLiteral("/opt/Zor2017/bin/ZorInstall uninstall"));
    COldEditions editions(fx.Machine(), log);
    QStringList started;
    editions.SetRunner([&](const QString& program, const QStringList&) {
        started << program;
        return true;
    });
    zortest::ScriptedUiPort ui;
    ui.AnswerDialog<OldVersionsRequest>(IDOK, [](OldVersionsRequest& r) {
        // The list for the user is in ascending order, unlike the quiet removal, which starts with
        // the newest edition.
        EXPECT_EQ(r.found, QStringList({QStringLiteral("Zor2017"), QStringLiteral("Zor2018")}));
        // The handler plays the user ticking all editions; the removal then works from chosen, not
        // from found.
        r.chosen = r.found;
    });
    // No skips this edition alone: the question for Zor2018 still follows, and its program is the
    // one started.
    ui.Answer(IDNO, zortest::Expect::Text(QStringLiteral("Zor2017 wirklich deinstallieren")));
    ui.Answer(IDYES, zortest::Expect::Text(QStringLiteral("Zor2018 wirklich deinstallieren")));
    editions.RemoveInteractively(QStringLiteral("Zor2020"));
    EXPECT_EQ(started, QStringList{QStringLiteral("/opt/Zor2018/bin/ZorInstall")});
    // Interactive removal leaves the folder to the edition's own removal.
    EXPECT_TRUE(fx.Machine().KeyExists(QStringLiteral("Software\\Mirexa\\Zor2018")));
}

// A page server on this machine: answers every request with body, or stays silent.
class PageServer
{
public:
    explicit PageServer(QByteArray body, bool silent = false) : m_body(std::move(body))
    {
        // No port is given, so the system picks a free one, and Url() asks the server for it.
        // Tests running side by side therefore do not collide.
        m_server.listen(QHostAddress::LocalHost);
        // The handler captures this, so the object has to stay where it was built as long as the
        // server accepts connections.
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this, silent] {
            while (QTcpSocket* s = m_server.nextPendingConnection()) {
                // The connection is accepted but gets no handler, so the client is connected and
                // waits until its own time limit.
                if (silent)
                    continue;
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    s->readAll();
                    // The length is that of the body in bytes, so the client can tell a complete
                    // page from one cut short.
                    s->write("HTTP/1.0 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " +
                             QByteArray::number(m_body.size()) + "\r\n\r\n" + m_body);
                    // Closes after the pending bytes are written, so the answer queued just above
                    // still goes out.
                    s->disconnectFromHost();
                });
            }
        });
    }
    QUrl Url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/version.html").arg(m_server.serverPort())); }

private:
    QByteArray m_body;
    QTcpServer m_server;
};

// A server on this machine that sends every request on to another address.
class RedirectServer
{
public:
    explicit RedirectServer(QByteArray target) : m_target(std::move(target))
    {
        m_server.listen(QHostAddress::LocalHost);
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            while (QTcpSocket* s = m_server.nextPendingConnection()) {
                // The request is not looked at: whatever path is asked for, the answer is the same
                // redirect with an empty body.
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    s->readAll();
                    s->write("HTTP/1.0 302 Found\r\nLocation: " + m_target + "\r\nContent-Length: 0\r\n\r\n");
                    s->disconnectFromHost();
                });
            }
        });
    }
    QUrl Url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/version.html").arg(m_server.serverPort())); }

private:
    QByteArray m_target;
    QTcpServer m_server;
};

// A server on this machine that answers with a head and then sends filler
// for as long as the client takes it, up to kCap bytes, and counts what the
// client's side accepted.
class StreamingServer
{
public:
    // 64 * 2^20 = 67108864 bytes, which keeps the test finite even if the client never stops
    // reading.
    static constexpr qint64 kCap = 64 << 20;

    explicit StreamingServer(QByteArray head) : m_head(std::move(head))
    {
        m_server.listen(QHostAddress::LocalHost);
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            while (QTcpSocket* s = m_server.nextPendingConnection())
                Serve(s);
        });
    }
    QUrl Url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/version.html").arg(m_server.serverPort())); }
    qint64 Sent() const { return m_sent; }

private:
    // Sends the head at the first request and then keeps the socket supplied: each bytesWritten
    // signal counts what left the buffer and calls more() to refill it. When the client closes,
    // the state check in more() ends the flow.
    void Serve(QTcpSocket* s)
    {
        const QByteArray filler(64 * 1024, 'x');
        auto more = [this, s, filler] {
            // Stops refilling at four blocks, 4 * 65536 = 262144 bytes. Without this bound the
            // loop would queue everything up to kCap in memory at once, before the client had
            // taken any of it.
            while (s->state() == QAbstractSocket::ConnectedState && s->bytesToWrite() < 4 * filler.size() &&
                   m_queued < kCap) {
                s->write(filler);
                m_queued += filler.size();
            }
            // Closes when the cap is reached and the buffer has drained, so the last block is
            // delivered too.
            if (m_queued >= kCap && s->bytesToWrite() == 0)
                s->disconnectFromHost();
        };
        QObject::connect(s, &QTcpSocket::readyRead, s, [this, s, more] {
            s->readAll();
            // Further data from the client must not send the head a second time into the middle of
            // the body.
            if (m_started)
                return;
            m_started = true;
            s->write(m_head);
            more();
        });
        QObject::connect(s, &QTcpSocket::bytesWritten, s, [this, more](qint64 n) {
            m_sent += n;
            more();
        });
    }

    QByteArray m_head;
    QTcpServer m_server;
    bool m_started = false;
    // Counts filler handed to the socket, which decides when to stop; m_sent counts bytes that
    // left the socket's buffer, head included, and so shows how far the client's side went along.
    qint64 m_queued = 0;
    qint64 m_sent = 0;
};

// The version check in a process of its own with no UI port handed in, as ZorDownload runs without a
// window system; the page with a newer version is served in that process too.
ZOR_TEST_CHILD(VersionCheckWithoutWindows)
{
    Q_UNUSED(args);
    const QString key = QStringLiteral("Software\\Mirexa\\Zor2020\\Settings");
    zor::RegStore::Hive(zor::RegHive::CurrentUser).CreateKey(key);
    zor::RegStore::Hive(zor::RegHive::CurrentUser)
        .SetValue(key, zor::RegValue::String(QStringLiteral("Version"), QStringLiteral("11.9.3")));
    PageServer server(QByteArray("<html><head><meta name=\"zor-version-page\"></head><body><p>"
                                 "Aktuelle Version: 12.0.1</p></body></html>"));
    // The 1 is the compare flag: the page's version is compared with the installed one instead of
    // the page being shown.
    CVersionCheck check(QStringLiteral("/opt/zor"), 1);
    check.SetPage(server.Url());
    // The result becomes the exit code of the child process, which the parent test reads with
    // Wait().
    return check.Run();
}

class VersionCheckTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Cleared before and after each test, so that a version stored by one test does not decide
        // another.
        zortest::ResetSettings();
        auto& user = zor::RegStore::Hive(zor::RegHive::CurrentUser);
        user.CreateKey(QStringLiteral("Software\\Mirexa\\Zor2020\\Settings"));
        // The installed version that the served pages are measured against.
        user.SetValue(QStringLiteral("Software\\Mirexa\\Zor2020\\Settings"),
                      zor::RegValue::String(QStringLiteral("Version"), QStringLiteral("11.9.3")));
    }
    void TearDown() override { zortest::ResetSettings(); }

    static QByteArray Page(const char* version)
    {
        // The argument is the whole text of the paragraph, label and trailing blank included, so a
        // test can also leave the label out.
        return QByteArray("<html><head><meta name=\"zor-version-page\"></head><body><p>") + version +
               "</p></body></html>";
    }
};

TEST_F(VersionCheckTest, ANewerVersionIsOfferedAndTheAnswerIsTheExitCode)
{
    PageServer server(Page("Aktuelle Version:   12.0.1  "));
    // The same server serves both rounds, while each round has a port of its own with one scripted
    // answer: yes ends with 8, no with 1.
    for (const auto& [answer, exit] : {std::pair{IDYES, 8}, std::pair{IDNO, 1}}) {
        zortest::ScriptedUiPort ui;
        ui.Answer(answer,
                  zortest::Expect::Text(QStringLiteral("Die installierte Version 11.9.3 des Programms ist "
                                                       "nicht aktuell.\nWollen Sie die neueste Version 12.0.1")));
        CVersionCheck check(QStringLiteral("/opt/zor"), 1);
        check.SetPage(server.Url());
        EXPECT_EQ(check.Run(), exit);
    }
    // Without a window system (a process with no port at all) nobody is asked: the installed version stays.
    // An unasked question would answer "Ja" and end with 8.
    zortest::ChildProcess child(QStringLiteral("VersionCheckWithoutWindows"), {});
    // The child's output is added to the message, since its own failures are not reported in this
    // process.
    EXPECT_EQ(child.Wait(), 1) << child.Output().toStdString();
}

TEST_F(VersionCheckTest, NoQuestionWithoutANewerVersion)
{
    // In turn the same version, a higher number without the label, and a lower version: 11.9
    // counts as 11.9.0, below 11.9.3. No answer is scripted, as none of them may lead to a
    // question.
    for (const char* body : {"Aktuelle Version: 11.9.3 ", "Version 13", "Aktuelle Version: 11.9 "}) {
        PageServer server(Page(body));
        zortest::ScriptedUiPort ui;
        CVersionCheck check(QStringLiteral("/opt/zor"), 1);
        check.SetPage(server.Url());
        EXPECT_EQ(check.Run(), CVersionCheck::Done) << body;
    }
}

TEST_F(VersionCheckTest, AnUnreachablePageEndsWithSevenWithinTheTimeLimit)
{
    zortest::ScriptedUiPort ui;
    PageServer silent(Page("Aktuelle Version: 13.0.0 "), true);
    QUrl down;
    {
        // The server lives just long enough to be given a port; once the block ends nobody listens
        // there and the address stands for a server that is down.
        PageServer gone("");
        down = gone.Url();
    }
    // Three ways to fail with one result: a refused connection, a server that never answers, and
    // plain http to a named host, which the address rule turns down.
    for (const QUrl& url : {down, silent.Url(), QUrl(QStringLiteral("http://example.org/version.html"))}) {
        CVersionCheck check(QStringLiteral("/opt/zor"), 1);
        check.SetPage(url);
        // The silent server would hold the check until its limit runs out, so a short one keeps
        // the test quick.
        check.SetTimeLimit(300);
        EXPECT_EQ(check.Run(), CVersionCheck::Unreachable) << url.toString().toStdString();
    }
    // An empty folder has its own exit code; no page is set for this call.
    EXPECT_EQ(CVersionCheck(QString(), 1).Run(), CVersionCheck::NoFolder);
}

// Only https is read, or plain http to a loopback address written as a number; a redirect is held to
// the same rule and never leads from https to plain http.
TEST_F(VersionCheckTest, OnlyHttpsOrThisMachineIsRead)
{
    // The whole 127 range counts as loopback, hence 127.0.0.2. The name localhost is refused
    // although it usually means this machine, because what a name leads to depends on its
    // resolution.
    const struct
    {
        const char* url;
        bool allowed;
    } addresses[] = {
        {"https://zor.example.org/version.html", true},
        {"http://127.0.0.1:8080/version.html", true},
        {"http://127.0.0.2/version.html", true},
        {"http://[::1]/version.html", true},
        {"http://zor.example.org/version.html", false},
        {"http://192.168.1.1/version.html", false},
        {"http://localhost/version.html", false},
        {"ftp://127.0.0.1/version.html", false},
        {"file:///etc/passwd", false},
        {"", false},
    };
    for (const auto& a : addresses)
        EXPECT_EQ(CVersionCheck::IsAllowed(QUrl(QString::fromLatin1(a.url))), a.allowed) << a.url;
    const QUrl https(QStringLiteral("https://zor.example.org/version.html"));
    const QUrl local(QStringLiteral("http://127.0.0.1/version.html"));
    // The first argument is the address that redirects, the second the one it leads to; going from
    // plain http up to https is allowed.
    EXPECT_TRUE(CVersionCheck::IsAllowedRedirect(local, https));
    EXPECT_TRUE(CVersionCheck::IsAllowedRedirect(local, local));
    EXPECT_TRUE(CVersionCheck::IsAllowedRedirect(https, https));
    EXPECT_FALSE(CVersionCheck::IsAllowedRedirect(https, local)) << "https never leads to plain http";
    EXPECT_FALSE(CVersionCheck::IsAllowedRedirect(local, QUrl(QStringLiteral("http://zor.example.org/"))));

    // Redirects on the wire: to another loopback server, and to the same server by a name, which the
    // rule refuses (the page is not read, however reachable).
    PageServer page(Page("Aktuelle Version: 11.9.3 "));
    // Both rounds lead to the same port and page and differ just in how the host is written, so
    // the refusal of the second comes from the rule and not from the network.
    for (const bool byName : {false, true}) {
        QUrl target = page.Url();
        if (byName)
            target.setHost(QStringLiteral("localhost"));
        RedirectServer hop(target.toEncoded());
        CVersionCheck check(QStringLiteral("/opt/zor"), 1);
        check.SetPage(hop.Url());
        check.SetTimeLimit(2000);
        QString html;
        EXPECT_EQ(check.Fetch(html), !byName) << target.toString().toStdString();
        // After a refused redirect the text handed back holds nothing of the page.
        EXPECT_EQ(html.contains(QStringLiteral("11.9.3")), !byName);
    }
}

TEST_F(VersionCheckTest, WithoutTheCompareFlagThePageIsShown)
{
    PageServer server(Page("Aktuelle Version: 13.0.0 "));
    zortest::ScriptedUiPort ui;
    // With flag 0 the page goes to a dialog and no version question is asked, although 13.0.0 is
    // newer than the installed 11.9.3. Closing the dialog gives Cancelled.
    ui.AnswerDialog<VersionPageRequest>(IDCANCEL, [](VersionPageRequest& r) {
        EXPECT_FALSE(r.offline);
        EXPECT_TRUE(r.html.contains(QStringLiteral("13.0.0")));
    });
    CVersionCheck check(QStringLiteral("/opt/zor"), 0);
    check.SetPage(server.Url());
    EXPECT_EQ(check.Run(), CVersionCheck::Cancelled);
}

// A page longer than a version page can be, announced or only arriving: the
// check stops reading after a megabyte and fails as for an unreachable page.
TEST_F(VersionCheckTest, AnOverlongAnswerIsNotReadToItsEnd)
{
    // The first head announces 1073741824 bytes, so its length alone shows that it is too long.
    // The second gives no length, and the excess shows only by counting what arrives.
    const struct
    {
        const char* name;
        const char* head;
    } cases[] = {
        {"announced", "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: 1073741824\r\n\r\n"},
        {"arriving", "HTTP/1.0 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\n\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StreamingServer server(c.head);
        zortest::ScriptedUiPort ui;
        CVersionCheck check(QStringLiteral("/opt/zor"), 1);
        check.SetPage(server.Url());
        EXPECT_EQ(check.Run(), CVersionCheck::Unreachable);
        // One byte over the limit is enough to tell an overlong page from one that fills the limit
        // exactly, so no more than that is read.
        EXPECT_LE(check.BytesRead(), CVersionCheck::kMaxPageBytes + 1);
        // The client stopped taking what the server sent long before its end.
        EXPECT_LT(server.Sent(), StreamingServer::kCap / 4) << server.Sent();
    }
}

TEST_F(VersionCheckTest, APageOfExactlyTheLimitIsRead)
{
    QByteArray page = Page("Aktuelle Version: 11.9.3 ");
    // Pads with blanks after the closing tag until the page has exactly kMaxPageBytes bytes; the
    // limit itself is still allowed, and one byte more would fail.
    page += QByteArray(CVersionCheck::kMaxPageBytes - page.size(), ' ');
    PageServer server(page);
    CVersionCheck check(QStringLiteral("/opt/zor"), 1);
    check.SetPage(server.Url());
    QString html;
    ASSERT_TRUE(check.Fetch(html));
    // The page is plain ASCII, so its number of characters equals its number of bytes.
    EXPECT_EQ(html.size(), CVersionCheck::kMaxPageBytes);
    // The version in front of the padding is still found, and as it equals the installed one the
    // check ends without a question.
    EXPECT_EQ(check.Evaluate(html), CVersionCheck::Done);
}

}  // namespace
