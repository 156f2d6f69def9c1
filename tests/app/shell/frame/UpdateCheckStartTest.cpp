// How the start-up ends: the update check runs before the main window is made
// and the start-up waits for it; each way the start can end early gives the
// exit status of the program's manual page, and writes back nothing it had
// not read (the user's default folder and window place stay).

#include "shell/ui/MainFrame.h"
#include "shell/ui/ZorApp.h"

#include "foundation/util/Registry.h"
#include "stringids/shell-frame.h"
#include "support/ScriptedUiPort.h"
#include "support/TestEnv.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

class DownloadPageCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl& url) { urls << url; }
};

enum class Setup {
    Checks,         // ZorDownload ends with the case's code
    NoProgram,      // ZorDownload is missing
    MissingFolder,  // "ZorPath" names a folder that is not there
    MissingFile,    // the command line names a file that is not there
};

struct StartCase
{
    const char* what;
    Setup setup;
    int downloadExit;
    bool started;
    int exitStatus;  // when not started
    bool checked;    // "LastCheck" stored
    bool browser;    // the download page opened
    QString box;     // the message shown, empty for none
};

class ProgramStart : public ::testing::TestWithParam<StartCase>
{
protected:
    void SetUp() override
    {
        zortest::ResetSettings();
        m_dir = zortest::TempRoot() + QStringLiteral("/program-start");
        QDir(m_dir).removeRecursively();
        QDir().mkpath(m_dir);
        CRegistry reg;
        reg.CreateAppKey(QString(), HKEY_LOCAL_MACHINE);
        // The update program lies beside this program path.
        reg.RegSetString(QStringLiteral("ZorExePath"), m_dir + QStringLiteral("/Zor"));
        reg.RegSetString(QStringLiteral("HomePage"), QStringLiteral("https://www.example.org/zor/"));
        reg.WriteProfileString(QStringLiteral("Settings"), QStringLiteral("ZorDefPath"),
                               QStringLiteral("/srv/turniere"));
        reg.WriteProfileInt(QStringLiteral("MainFrame"), QStringLiteral("PosLeft"), 40);
        for (const char* scheme : {"http", "https"})
            QDesktopServices::setUrlHandler(scheme, &m_browser, "open");
    }
    void TearDown() override
    {
        for (const char* scheme : {"http", "https"})
            QDesktopServices::unsetUrlHandler(scheme);
        zortest::ResetSettings();
    }

    // A ZorDownload that notes that it ran.
    void WriteProgram(int exitCode)
    {
        QFile file(m_dir + QStringLiteral("/ZorDownload"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("#!/bin/sh\ntouch \"%1/started\"\nexit %2\n").arg(m_dir).arg(exitCode).toUtf8());
        file.close();
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    }

    QString m_dir;
    DownloadPageCatcher m_browser;
};

TEST_P(ProgramStart, EndsAsItsManualPageSays)
{
    const StartCase& c = GetParam();
    zortest::ScriptedUiPort ui;
    if (!c.box.isEmpty())
        ui.ExpectBox(zortest::Expect::Text(c.box.arg(m_dir)));
    if (c.setup != Setup::NoProgram)
        WriteProgram(c.downloadExit);
    if (c.setup == Setup::MissingFolder)
        CRegistry().RegSetString(QStringLiteral("ZorPath"), m_dir + QStringLiteral("/fehlt"));
    QStringList arguments;
    if (c.setup == Setup::MissingFile)
        arguments << m_dir + QStringLiteral("/fehlt.zorx");

    CZorApp app;
    // The start-up has waited for the check: its outcome is there when the start-up returns.
    EXPECT_EQ(app.InitInstance(arguments), c.started);
    const bool frameAfterStart = app.GetMainFrame() != nullptr;
    const quint32 lastCheck = CRegistry().GetProfileInt("Settings", "LastCheck", 0);
    if (!c.started) {
        EXPECT_EQ(app.StartupExitCode(), c.exitStatus);
    }
    app.ExitInstance();

    // The check ran, except where the start ended before it or had no program to run.
    EXPECT_EQ(QFile::exists(m_dir + QStringLiteral("/started")),
              c.setup == Setup::Checks || c.setup == Setup::MissingFile);
    EXPECT_EQ(lastCheck != 0, c.checked);
    EXPECT_EQ(m_browser.urls.isEmpty(), !c.browser);
    if (c.browser) {
        EXPECT_EQ(m_browser.urls, QList<QUrl>{QUrl(QStringLiteral("https://www.example.org/zor/downloads/"))});
        // Ended before the main window was made.
        EXPECT_FALSE(frameAfterStart);
    }
    ui.VerifyAllUsed();
    if (!c.started) {
        CRegistry reg;
        EXPECT_EQ(reg.GetProfileString("Settings", "ZorDefPath"), QStringLiteral("/srv/turniere"));
        EXPECT_EQ(reg.GetProfileInt("MainFrame", "PosLeft", 0), 40u);
    }
}

const QString kStartFailed = QStringLiteral("Fehler bei Aufruf des Programms '%1/ZorDownload'");

INSTANTIATE_TEST_SUITE_P(
    Table, ProgramStart,
    ::testing::Values(StartCase{"check completed", Setup::Checks, 1, true, 0, true, false, {}},
                      StartCase{"check without result", Setup::Checks, 7, true, 0, false, false, {}},
                      StartCase{"newer version wanted", Setup::Checks, 8, false, CZorApp::kExitClosed, false, true, {}},
                      StartCase{"update program missing", Setup::NoProgram, 0, false,
                                CZorApp::kExitIncompleteInstallation, false, false, kStartFailed},
                      StartCase{"program folder missing",
                                Setup::MissingFolder,
                                1,
                                false,
                                CZorApp::kExitIncompleteInstallation,
                                false,
                                false,
                                {}},
                      StartCase{"file missing", Setup::MissingFile, 1, false, CZorApp::kExitFileNotOpened, true, false,
                                QStringLiteral("Die Turnierdatei '%1/fehlt.zorx' wurde nicht gefunden.")}),
    [](const ::testing::TestParamInfo<StartCase>& info) {
        std::string name;
        bool upper = true;
        for (const char* p = info.param.what; *p; ++p) {
            if (*p == ' ') {
                upper = true;
                continue;
            }
            name += upper ? char(std::toupper(static_cast<unsigned char>(*p))) : *p;
            upper = false;
        }
        return name;
    });

}  // namespace

#include "UpdateCheckStartTest.moc"
