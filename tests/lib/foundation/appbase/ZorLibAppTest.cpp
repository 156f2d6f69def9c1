/*
 * Exercises the application object CZorLibApp: its start, the stored window and recent-file
 * settings, the active document, web links, the UDP channel and the lookup of the current
 * application. Most tests share a fixture that resets the settings, because values one application
 * object stores through the registry are read back by a later one. TestApp answers the questions
 * about the active document and window from plain fields. The channel test lets a second channel
 * on loopback listen to what the application announces. The last test works without the fixture
 * and checks which of several living application objects is found.
 */
#include "lib/foundation/net/NetTestUtil.h"

#include "foundation/util/Registry.h"
#include "foundation/net/UpdateTarget.h"
#include "foundation/appbase/ZorLibApp.h"
#include "runtime/Program.h"
#include "runtime/Random.h"
#include "support/ScriptedUiPort.h"
#include "support/TestEnv.h"

#include <QDesktopServices>
#include <QObject>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// A document reduced to its path, which is what the file comparison tests need; updates replayed
// to it are dropped.
class FakeDocument : public CUpdateTarget
{
public:
    explicit FakeDocument(QString path) : m_path(std::move(path)) {}
    QString GetUpdatePath() const override { return m_path; }
    void ReplayUpdate(const QString&) override {}

private:
    QString m_path;
};

// Makes the profile methods and the ActiveChild type reachable from the tests and answers the
// base's virtual questions from public fields, so a test chooses the active window by assignment.
class TestApp : public CZorLibApp
{
public:
    using CZorLibApp::LoadProfileSettings;
    using CZorLibApp::SaveProfileSettings;
    CUpdateTarget* GetActiveUpdateTarget() const override { return active; }
    // Not owned: a document set here has to outlive its use by the application. Null stands for no
    // active document.
    CUpdateTarget* active = nullptr;
    // The active child of the main window as the program would find it.
    ActiveChild FillActiveTourneyParam(TourneyParam& param) const override
    {
        // Only the title is written, and only for Filled; any other change a test sees in the
        // parameters was made by GetTourneyParam.
        if (child == ActiveChild::Filled)
            param.title = QStringLiteral("Kreismeisterschaften");
        return child;
    }
    ActiveChild child = ActiveChild::NoActiveChild;
    using CZorLibApp::ActiveChild;
};

class AppTest : public ::testing::Test
{
protected:
    // Resetting before and after keeps a test independent of what ran earlier and leaves nothing
    // stored for the next one.
    void SetUp() override { zortest::ResetSettings(); }
    void TearDown() override { zortest::ResetSettings(); }
};

}  // namespace

// Catches what would go to the browser.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    // Qt calls this slot by its name, given as the string "open" to setUrlHandler, so the name
    // must match there and the class needs Q_OBJECT.
    void open(const QUrl& url) { urls << url; }
};

TEST_F(AppTest, StartSeedsTheRandomNumbers)
{
    // Notes the first two numbers of seed 1 and then puts the seed back. Without a new seeding in
    // InitInstance the draw below would repeat exactly this pair.
    zor::SRand(1);
    const int first = zor::Rand();
    const int second = zor::Rand();
    zor::SRand(1);
    TestApp app;
    EXPECT_TRUE(app.InitInstance());
    // Seeded from the clock: not the sequence of the fixed seed any more.
    const QPair<int, int> drawn{zor::Rand(), zor::Rand()};
    // The pair is compared as a whole, so one number that happens to be equal does not fail the
    // test.
    EXPECT_NE(drawn, qMakePair(first, second));
    app.ExitInstance();
}

TEST_F(AppTest, WindowPlacementRoundTrip)
{
    {
        // Nothing is stored after the reset, so reading yields the defaults, among them -1 for the
        // minimised and maximised positions.
        TestApp fresh;
        fresh.ReadWindowPlacement();
        const WindowPlacement& p = fresh.GetWindowPlacement();
        EXPECT_EQ(p.left, 0);
        EXPECT_EQ(p.top, 0);
        EXPECT_EQ(p.right, 0);
        EXPECT_EQ(p.bottom, 0);
        EXPECT_EQ(p.showCmd, 0u);
        EXPECT_EQ(p.length, 44u);
        EXPECT_EQ(p.minX, -1);
        EXPECT_EQ(p.maxY, -1);
        EXPECT_EQ(fresh.GetChildFramesMaximized(), 0);
    }
    {
        TestApp app;
        // A reference into the application: the assignments below change the very placement that
        // SaveWindowPlacement stores.
        WindowPlacement& p = app.GetWindowPlacement();
        p.left = 10;
        p.top = 20;
        p.right = 1210;
        p.bottom = 820;
        p.showCmd = SW_SHOWMAXIMIZED;
        app.SetChildFramesMaximized(1);
        app.SaveWindowPlacement();
    }
    CRegistry reg;
    // Reads the stored keys directly, because a round trip alone would not notice a section or key
    // renamed on both the writing and the reading side. SW_SHOWMAXIMIZED is stored as 3.
    EXPECT_EQ(reg.GetProfileInt("MainFrame", "PosRight", 0), 1210u);
    EXPECT_EQ(reg.GetProfileInt("MainFrame", "ShowCmd", 0), 3u);
    EXPECT_EQ(reg.GetProfileInt("ChildFrames", "Maximized", 0), 1u);
    TestApp again;
    again.ReadWindowPlacement();
    EXPECT_EQ(again.GetWindowPlacement().left, 10);
    EXPECT_EQ(again.GetWindowPlacement().top, 20);
    EXPECT_EQ(again.GetWindowPlacement().bottom, 820);
    EXPECT_EQ(again.GetWindowPlacement().showCmd, SW_SHOWMAXIMIZED);
    EXPECT_EQ(again.GetChildFramesMaximized(), 1);
}

TEST_F(AppTest, RecentFilesAndSettingsReadAtConstruction)
{
    // Has to be written before the application is made, since the constructor reads it; the value
    // 1 comes back from GetShowReceivedMessages.
    CRegistry().WriteProfileInt("Communication", "TestSendParam", 1);
    {
        TestApp app;
        EXPECT_EQ(app.GetShowReceivedMessages(), 1);
        EXPECT_EQ(GetZorLibApp(), &app);
        app.LoadProfileSettings(0);
        // A size of 0 creates no list, so callers must expect null here; a size of 4 creates one.
        EXPECT_EQ(app.GetRecentFileList(), nullptr);
        app.LoadProfileSettings(4);
        ASSERT_NE(app.GetRecentFileList(), nullptr);
        app.AddToRecentFileList("/t/a.zorx");
        app.AddToRecentFileList("/t/b.zorx");
        app.SaveProfileSettings();
    }
    EXPECT_EQ(GetZorLibApp(), nullptr);
    // The newest file goes to the front: b, added last, is File1, and a moves behind it. Stored
    // names count from 1, the list's index from 0, so a is found at [1].
    EXPECT_EQ(CRegistry().GetProfileString("Recent File List", "File1"), "/t/b.zorx");
    TestApp app;
    app.LoadProfileSettings(4);
    EXPECT_EQ((*app.GetRecentFileList())[1], "/t/a.zorx");
    // GetSize gives the capacity passed to LoadProfileSettings, not the two files held.
    EXPECT_EQ(app.GetRecentFileList()->GetSize(), 4);
}

TEST_F(AppTest, ActiveFile)
{
    TestApp app;
    EXPECT_EQ(app.GetFileInfo(), QString());
    EXPECT_FALSE(app.CompareFileInfo("\\\\srv\\t\\Turnier.zorx"));
    FakeDocument doc("/home/a/Turnier.zorx");
    app.active = &doc;
    EXPECT_EQ(app.GetFileInfo(), "/home/a/Turnier.zorx");
    // The folders may differ and the separators may be backslashes or slashes: the file name after
    // the last one decides, so the same file seen through a share and a mount matches.
    EXPECT_TRUE(app.CompareFileInfo("\\\\srv\\t\\Turnier.zorx"));
    EXPECT_TRUE(app.CompareFileInfo("/mnt/t/Turnier.zorx"));
    // A bare name without a folder does not match although the file name is equal, and the next
    // case shows that upper and lower case count.
    EXPECT_FALSE(app.CompareFileInfo("Turnier.zorx"));
    EXPECT_FALSE(app.CompareFileInfo("/mnt/t/TURNIER.zorx"));
}

// The active window's tournament parameters: untouched without an active child, the document's with one,
// the texts emptied for a child without a document.
TEST_F(AppTest, TourneyParamOfTheActiveWindow)
{
    const struct
    {
        const char* what;
        TestApp::ActiveChild child;
        const char* title;
        const char* city;
    } cases[] = {
        {"no active child", TestApp::ActiveChild::NoActiveChild, "vorher", "Adorf"},
        {"the document's", TestApp::ActiveChild::Filled, "Kreismeisterschaften", "Adorf"},
        {"a child without a document", TestApp::ActiveChild::NoDocument, "", ""},
    };
    // Every case starts from "vorher" and "Adorf". For NoDocument TestApp writes nothing, yet both
    // texts end up empty, so the emptying happens in GetTourneyParam and not in the override.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestApp app;
        app.child = c.child;
        TourneyParam param;
        param.title = QStringLiteral("vorher");
        param.city = QStringLiteral("Adorf");
        app.GetTourneyParam(param);
        EXPECT_EQ(param.title, QString::fromUtf8(c.title));
        EXPECT_EQ(param.city, QString::fromUtf8(c.city));
    }
}

TEST_F(AppTest, OnlyWebAddressesGoToTheBrowser)
{
    struct Case
    {
        const char* address;
        bool web;
    };
    const Case cases[] = {
        {"https://www.example.org/zor/download.htm", true},
        {"http://example.org", true},
        {"HTTPS://Example.org/", true},
        {"  https://example.org/a b", false},
        {"file:///etc/passwd", false},
        {"/usr/bin/xterm", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"ftp://example.org/", false},
        {"www.example.org", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CZorLibApp::IsWebAddress(c.address), c.web) << c.address;

    UrlCatcher catcher;
    // The file scheme is caught too: a file address opened by mistake would then raise the count
    // checked below instead of starting a program.
    for (const char* scheme : {"http", "https", "file"})
        QDesktopServices::setUrlHandler(scheme, &catcher, "open");
    TestApp app;
    EXPECT_TRUE(app.OpenWebPage("https://www.example.org/zor/"));
    EXPECT_FALSE(app.OpenWebPage("file:///etc/passwd"));
    // Asserted, because the next line reads the first element and must not run on an empty list.
    ASSERT_EQ(catcher.urls.size(), 1);
    EXPECT_EQ(catcher.urls[0], QUrl("https://www.example.org/zor/"));
    // Handlers are global to the process while the catcher is local, so they are removed before it
    // goes out of scope.
    for (const char* scheme : {"http", "https", "file"})
        QDesktopServices::unsetUrlHandler(scheme);
}

TEST_F(AppTest, StartAndStopAnnounceTheInstance)
{
    zortest::ScriptedUiPort ui;
    nettest::UseLoopback();
    CRegistry().WriteProfileInt("Settings", "ComputerNumber", 4);
    // Both channels get the same two ports, which leaves one for the application after the peer
    // has taken its own.
    const QList<int> ports = nettest::FreePorts(2);
    nettest::TestChannel peer("PEER/1");
    ASSERT_TRUE(peer.Create(&ports));
    ASSERT_TRUE(peer.Listen());

    TestApp app;
    EXPECT_FALSE(app.CanReceive());
    EXPECT_FALSE(app.PublishUpdate("Update -hint 00000001"));  // not listening: nothing sent
    ASSERT_TRUE(app.StartUdpCommunication(&ports));
    EXPECT_TRUE(app.CanReceive());
    const QString identity = app.GetUdpCommunication()->GetIdentity();
    // The 4 is the ComputerNumber stored above. The message number is still 1, so the
    // PublishUpdate refused before the start used none up; the stop then carries 2.
    EXPECT_EQ(nettest::Next(peer), "Started -compnum 4 -msgnum 1 -send " + identity);
    EXPECT_EQ(peer.GetInstanceList()->last(), identity);
    EXPECT_EQ(peer.GetCompNumbList()->last(), "4");

    EXPECT_TRUE(app.StopUdpCommunication());
    EXPECT_FALSE(app.CanReceive());
    EXPECT_EQ(nettest::Next(peer), "Stopped -msgnum 2 -send " + identity);
    // The stopped instance and its computer number are gone from the peer's lists, leaving one
    // entry in each.
    EXPECT_EQ(peer.GetInstanceCnt(), 1);
    EXPECT_EQ(peer.GetComputerCnt(), 1);
    EXPECT_TRUE(ui.Boxes().isEmpty());

    // The channel can be started again; ExitInstance stops it.
    ASSERT_TRUE(app.StartUdpCommunication(nullptr));
    EXPECT_EQ(app.ExitInstance(), 0);
    EXPECT_FALSE(app.CanReceive());
}

TEST_F(AppTest, StopWhoseAnnouncementFailsKeepsTheChannel)
{
    zortest::ScriptedUiPort ui;
    nettest::UseLoopback();
    // Port 0 cannot be sent to: every announcement fails there.
    const QList<int> ports{nettest::FreePorts(1)[0], 0};
    // Boxes are scripted before the calls that raise them, one for each failing announcement.
    ui.ExpectBox(zortest::Expect::Text(QStringLiteral("nicht verfügbares Netzwerk")));  // start
    ui.ExpectBox(zortest::Expect::Text(QStringLiteral("nicht verfügbares Netzwerk")));  // stop
    TestApp app;
    // False reports the failed announcement, not a missing channel: reception works right
    // afterwards. A caller must ask CanReceive to learn whether the channel is open.
    EXPECT_FALSE(app.StartUdpCommunication(&ports));
    EXPECT_TRUE(app.CanReceive());
    EXPECT_FALSE(app.StopUdpCommunication());
    EXPECT_TRUE(app.CanReceive());
    EXPECT_EQ(ui.Boxes().size(), 2);
    // Another StopUdpCommunication would fail in the same way, so the channel itself is closed.
    EXPECT_TRUE(app.GetUdpCommunication()->Close());
    EXPECT_FALSE(app.CanReceive());
}

#include "ZorLibAppTest.moc"

namespace {

// The application is the program's, and its channel host with it, while it
// lives: one made later stands in front until it ends, a program made inside
// sees it, and nothing is left once the last one ends.
TEST(AppProgramPart, TheApplicationIsTheProgramsWhileItLives)
{
    // Two ways to reach the same object, checked by the same steps. The cast of a null host gives
    // null, so the second reader also serves for the final check.
    const struct
    {
        const char* name;
        std::function<CZorLibApp*()> read;
    } readers[] = {
        {"the application", [] { return GetZorLibApp(); }},
        {"the channel host", [] { return dynamic_cast<CZorLibApp*>(zor::ChannelHost()); }},
    };
    // Declared outside the block so that it outlives both applications and can still be asked when
    // they are gone.
    zor::CProgram program;
    {
        CZorLibApp first;
        auto second = std::make_unique<CZorLibApp>();
        for (const auto& r : readers) {
            EXPECT_EQ(r.read(), second.get()) << r.name;
            zor::CProgram inner;
            EXPECT_EQ(r.read(), second.get()) << r.name << ": seen from a program made inside";
        }
        second.reset();
        for (const auto& r : readers)
            EXPECT_EQ(r.read(), &first) << r.name << ": back when the later one ends";
    }
    for (const auto& r : readers)
        EXPECT_EQ(r.read(), nullptr) << r.name;
}

}  // namespace
