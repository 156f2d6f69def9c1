// The update check at start-up runs beside the program: the window is up
// while ZorDownload still runs, and its outcome is taken when it comes.

#include "shell/ui/MainFrame.h"
#include "shell/ui/ZorApp.h"

#include "foundation/util/Registry.h"
#include "support/ScriptedUiPort.h"
#include "support/TestEnv.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>

namespace {

class DownloadPageCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl& url) { urls << url; }
};

class UpdateCheckStart : public ::testing::Test
{
protected:
    void SetUp() override
    {
        zortest::ResetSettings();
        m_dir = zortest::TempRoot() + QStringLiteral("/update-start/") +
                QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name());
        QDir(m_dir).removeRecursively();
        QDir().mkpath(m_dir);
        CRegistry reg;
        reg.CreateAppKey(QString(), HKEY_LOCAL_MACHINE);
        // The update program lies beside this program path.
        reg.RegSetString(QStringLiteral("ZorExePath"), m_dir + QStringLiteral("/Zor"));
        reg.RegSetString(QStringLiteral("HomePage"), QStringLiteral("https://www.example.org/zor/"));
        for (const char* scheme : {"http", "https"})
            QDesktopServices::setUrlHandler(scheme, &m_browser, "open");
    }
    void TearDown() override
    {
        for (const char* scheme : {"http", "https"})
            QDesktopServices::unsetUrlHandler(scheme);
        zortest::ResetSettings();
    }

    // A ZorDownload that says it started, waits until the test lets it go and ends with exitCode.
    void WriteProgram(int exitCode)
    {
        QFile file(m_dir + QStringLiteral("/ZorDownload"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("#!/bin/sh\ntouch \"%1/started\"\nwhile [ ! -f \"%1/go\" ]; do sleep 0.02; done\n"
                                  "exit %2\n")
                       .arg(m_dir)
                       .arg(exitCode)
                       .toUtf8());
        file.close();
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    }
    bool Started() const { return QFile::exists(m_dir + QStringLiteral("/started")); }
    void LetGo()
    {
        QFile go(m_dir + QStringLiteral("/go"));
        ASSERT_TRUE(go.open(QIODevice::WriteOnly));
    }
    // Events until the condition holds; the limit only keeps a broken program from hanging the test.
    static bool ProcessUntil(const std::function<bool()>& condition)
    {
        QDeadlineTimer limit(20000);
        while (!condition() && !limit.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return condition();
    }
    static quint32 LastCheck() { return CRegistry().GetProfileInt("Settings", "LastCheck", 0); }

    QString m_dir;
    DownloadPageCatcher m_browser;
    zortest::ScriptedUiPort m_port;
};

TEST_F(UpdateCheckStart, TheWindowIsUpWhileTheCheckRunsAndItsAnswerOpensTheDownloadPageAndEnds)
{
    WriteProgram(8);
    CZorApp app;
    ASSERT_TRUE(app.InitInstance({}));
    CMainFrame* frame = app.GetMainFrame();
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(ProcessUntil([&] { return Started(); }));
    // The check is still waiting for its answer: the window is there and usable.
    EXPECT_TRUE(frame->isVisible());
    EXPECT_FALSE(frame->IsClosing());
    EXPECT_TRUE(m_browser.urls.isEmpty());

    LetGo();
    ASSERT_TRUE(ProcessUntil([&] { return !m_browser.urls.isEmpty() && frame->IsClosing(); }));
    EXPECT_EQ(m_browser.urls, QList<QUrl>{QUrl(QStringLiteral("https://www.example.org/zor/downloads/"))});
    EXPECT_EQ(LastCheck(), 0u);
    app.ExitInstance();
}

TEST_F(UpdateCheckStart, ACompletedCheckIsStoredWhenItEndsAndAnUnfinishedOneStaysDue)
{
    WriteProgram(1);
    {
        CZorApp app;
        ASSERT_TRUE(app.InitInstance({}));
        ASSERT_TRUE(ProcessUntil([&] { return Started(); }));
        EXPECT_EQ(LastCheck(), 0u);
        LetGo();
        ASSERT_TRUE(ProcessUntil([&] { return LastCheck() != 0; }));
        EXPECT_FALSE(app.GetMainFrame()->IsClosing()) << "the program goes on";
        EXPECT_TRUE(m_browser.urls.isEmpty());
        app.ExitInstance();
    }
    // Due again (never checked), and the program ends before the check does: it stays due.
    CRegistry().WriteProfileInt("Settings", "LastCheck", 0);
    QFile::remove(m_dir + QStringLiteral("/go"));
    QFile::remove(m_dir + QStringLiteral("/started"));
    {
        CZorApp app;
        ASSERT_TRUE(app.InitInstance({}));
        ASSERT_TRUE(ProcessUntil([&] { return Started(); }));
        app.GetMainFrame()->close();
        app.ExitInstance();
    }
    LetGo();
    EXPECT_EQ(LastCheck(), 0u);
}

}  // namespace

#include "UpdateCheckStartTest.moc"
