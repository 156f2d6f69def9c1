/*
 * Tests what is decided while the program starts: version text, ports, folders, the scale of the
 * start-up picture and the update check. Pure calculations run as tables of values through
 * parameterised tests. The others go through CRegistry, whose values outlive the object that wrote
 * them, so settings are reset before a test relies on them. The update tests put a shell script in
 * the downloader's place and compare the arguments it recorded, the returned Result and the stored
 * LastCheck.
 */
#include "shell/StartupDpiScale.h"
#include "kit/StartupSettings.h"
#include "shell/UpdateCheck.h"

#include "support/ScriptedUiPort.h"
#include "support/TestEnv.h"

#include "foundation/util/Registry.h"
#include "port/StringTable.h"
#include "runtime/SystemErrors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <utility>

using zortest::Expect;
using zortest::ScriptedUiPort;

namespace {

// Deletes the folder before making it again, so leftovers of an earlier run cannot influence a
// test. A second call with the same name also deletes what was put there since the first.
QString StartupFolder(const QString& name)
{
    const QString dir = zortest::TempRoot() + QStringLiteral("/startup/") + name;
    QDir(dir).removeRecursively();
    QDir().mkpath(dir);
    return dir;
}

// Writes a machine-wide value, unlike the WriteProfile calls, which name a section. The value
// stays until ResetSettings, so whoever calls this has to make sure a reset follows.
void SetMachine(const QString& name, const QString& value)
{
    CRegistry reg;
    reg.CreateAppKey(QString(), HKEY_LOCAL_MACHINE);
    reg.RegSetString(name, value);
}

}  // namespace

// The version is written out here, so both expectations have to change when the program's version
// does.
TEST(Startup, VersionTextIsTheLastWordWithoutBrackets)
{
    EXPECT_EQ(CStartupSettings::GetVersionText(), QStringLiteral("11.9.3"));
    zortest::ResetSettings();
    CStartupSettings::WriteVersion();
    EXPECT_EQ(CRegistry().GetProfileString("Settings", "Version"), QStringLiteral("11.9.3"));
}

struct PortCase
{
    const char* text;
    QList<int> ports;
};

class PortList : public ::testing::TestWithParam<PortCase>
{};

TEST_P(PortList, Parses)
{
    EXPECT_EQ(CStartupSettings::ParsePorts(QString::fromUtf8(GetParam().text)), GetParam().ports);
}

// Empty parts between semicolons are dropped, but a part without a number stays as 0:
// "1201;abc;1203" gives 1201, 0, 1203. A leading blank is accepted, and text after the digits is
// ignored, so "1205x" gives 1205.
INSTANTIATE_TEST_SUITE_P(Table, PortList,
                         ::testing::Values(PortCase{"1201", {1201}}, PortCase{"1201;;1202", {1201, 1202}},
                                           PortCase{";1201;", {1201}}, PortCase{"x", {0}},
                                           PortCase{"1201;abc;1203", {1201, 0, 1203}}, PortCase{" 1204", {1204}},
                                           PortCase{"1205x", {1205}}, PortCase{"", {}}));

TEST(Startup, ChannelStartsOnlyForAutoStartOneWithTheStoredPorts)
{
    zortest::ResetSettings();
    CRegistry reg;
    EXPECT_FALSE(CStartupSettings::AutoStartChannel());
    // With nothing stored the list is not empty but holds the default port.
    EXPECT_EQ(CStartupSettings::ChannelPorts(), QList<int>{1201});
    // Only exactly 1 starts the channel; 2 and -1 are there to catch a plain test for non-zero.
    const std::pair<int, bool> cases[] = {{0, false}, {1, true}, {2, false}, {-1, false}};
    for (const auto& [value, starts] : cases) {
        reg.WriteProfileInt("Communication", "AutoStart", value);
        EXPECT_EQ(CStartupSettings::AutoStartChannel(), starts) << value;
    }
    reg.WriteProfileString("Communication", "Ports", "1201;;1202");
    // The parentheses are needed because the preprocessor would otherwise split the macro's
    // arguments at the comma inside the braces.
    EXPECT_EQ(CStartupSettings::ChannelPorts(), (QList<int>{1201, 1202}));
}

TEST(Startup, LocalFolderDefaultsToDocumentsAndIsCreatedAndStored)
{
    zortest::ResetSettings();
    const QString documents = StartupFolder("docs");

    const QString local = CStartupSettings::ResolveLocalFolder(documents);

    EXPECT_EQ(local, documents + QStringLiteral("/Zor2020"));
    EXPECT_TRUE(QFileInfo(local).isDir());
    EXPECT_EQ(CRegistry().GetProfileString("Settings", "ZorLocalPath"), local);
    // Until a default folder is saved, the argument comes back as the fallback; afterwards the
    // saved path wins over it.
    EXPECT_EQ(CStartupSettings::DefaultFolder(local), local);
    CStartupSettings::SaveDefaultFolder(QStringLiteral("/srv/turniere"));
    EXPECT_EQ(CStartupSettings::DefaultFolder(local), QStringLiteral("/srv/turniere"));

    // An account without a documents folder: the whole path is made, no message.
    zortest::ResetSettings();
    const QString missing = StartupFolder("home") + QStringLiteral("/Dokumente");
    EXPECT_EQ(CStartupSettings::ResolveLocalFolder(missing), missing + QStringLiteral("/Zor2020"));
    EXPECT_TRUE(QFileInfo(missing + QStringLiteral("/Zor2020")).isDir());
}

TEST(Startup, StoredLocalFolderWinsAndAFolderThatCannotBeMadeIsReported)
{
    zortest::ResetSettings();
    const QString base = StartupFolder("local");
    // Below a plain file no folder can be made.
    QFile blocker(base + QStringLiteral("/datei"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString deep = base + QStringLiteral("/datei/Zor2020");
    CRegistry().WriteProfileString("Settings", "ZorLocalPath", deep);
    ScriptedUiPort ui;
    // The expected box has to be announced before the call that shows it.
    ui.ExpectBox(Expect::Text(zor::SystemErrorText(ERROR_PATH_NOT_FOUND)));

    // The stored path is returned even though it could not be made; there is no switch to the
    // documents folder.
    EXPECT_EQ(CStartupSettings::ResolveLocalFolder(StartupFolder("docs2")), deep);
    EXPECT_FALSE(QFileInfo::exists(deep));
    EXPECT_FALSE(QFileInfo::exists(StartupFolder("docs2") + QStringLiteral("/Zor2020")));
}

TEST(Startup, InstallFolderIsTheProgramFolderUnlessTheSettingNamesAnother)
{
    zortest::ResetSettings();
    const QString program = StartupFolder("bin");
    const QString named = StartupFolder("opt");
    QString folder;
    EXPECT_TRUE(CStartupSettings::ResolveInstallFolder(program, folder));
    EXPECT_EQ(folder, program);
    EXPECT_EQ(CStartupSettings::ProgramPath(folder), program + QStringLiteral("/Zor"));

    // The machine-wide ZorPath goes before the program's own folder. In the same way ZorExePath
    // replaces the path that ProgramPath otherwise builds from the folder and "/Zor".
    SetMachine("ZorPath", named);
    EXPECT_TRUE(CStartupSettings::ResolveInstallFolder(program, folder));
    EXPECT_EQ(folder, named);
    SetMachine("ZorExePath", QStringLiteral("/usr/bin/zor"));
    EXPECT_EQ(CStartupSettings::ProgramPath(folder), QStringLiteral("/usr/bin/zor"));

    // A named folder that is not there: an incomplete installation, the start ends without a message.
    SetMachine("ZorPath", named + QStringLiteral("/fehlt"));
    ScriptedUiPort ui;
    EXPECT_FALSE(CStartupSettings::ResolveInstallFolder(program, folder));
    EXPECT_TRUE(ui.Boxes().isEmpty());
    // These tests have no fixture that cleans up, so the machine-wide values written above are
    // removed here before another test can see them.
    zortest::ResetSettings();
}

// ---- the start-up picture's scale ----

struct ScaleCase
{
    int clientWidth, clientHeight, pictureWidth, pictureHeight;
    int scale;
};

class StartupScale : public ::testing::TestWithParam<ScaleCase>
{};

TEST_P(StartupScale, Computes)
{
    const ScaleCase& c = GetParam();
    EXPECT_EQ(StartupDpiScale(c.clientWidth, c.clientHeight, c.pictureWidth, c.pictureHeight), c.scale);
}

// The scale is the mean of the width and height percentages, each rounded down: 320 of 256 is 125,
// 234 of 156 is 150, and 137.5 becomes 137. A lead of one pixel in either direction keeps 100,
// even for 257 by 200, where the height alone would give 128. A smaller client area and a picture
// without size also give 100.
INSTANTIATE_TEST_SUITE_P(Table, StartupScale,
                         ::testing::Values(ScaleCase{384, 234, 256, 156, 150}, ScaleCase{256, 156, 256, 156, 100},
                                           ScaleCase{257, 200, 256, 156, 100},  // 1 px wider only
                                           ScaleCase{400, 157, 256, 156, 100},  // 1 px higher only
                                           ScaleCase{258, 158, 256, 156, 100},  // (100 + 101) / 2
                                           ScaleCase{320, 234, 256, 156, 137},  // (125 + 150) / 2
                                           ScaleCase{200, 100, 256, 156, 100}, ScaleCase{384, 234, 0, 0, 100}));

// ---- the update check ----

struct DueCase
{
    quint32 lastCheck;
    qint64 now;
    int interval;
    bool due;
};

class UpdateDue : public ::testing::TestWithParam<DueCase>
{};

TEST_P(UpdateDue, Decides)
{
    const DueCase& c = GetParam();
    EXPECT_EQ(CUpdateCheck::IsDue(c.lastCheck, c.now, c.interval), c.due);
}

// A fixed time in seconds. Even a day later it fits into an int and a quint32, which the casts
// below depend on.
constexpr qint64 kNow = 1'700'000'000;
constexpr qint64 kDay = 86400;

// The limit itself counts as due: 14 days are 1,209,600 seconds, so a last check at 1,698,790,400
// is due and one at 1,698,790,401 is not.
INSTANTIATE_TEST_SUITE_P(Table, UpdateDue,
                         ::testing::Values(DueCase{0, kNow, 14, true},                          // never checked
                                           DueCase{quint32(kNow - 14 * kDay), kNow, 14, true},  // exactly the interval
                                           DueCase{quint32(kNow - 14 * kDay + 1), kNow, 14, false},  // a second short
                                           DueCase{quint32(kNow - 3 * kDay), kNow, 14, false},
                                           DueCase{quint32(kNow + kDay), kNow, 14,
                                                   true},                            // in the future: counts as never
                                           DueCase{quint32(kNow), kNow, 0, true}));  // interval 0: every start

// Gives each test its own folder and empty settings. A test writes the script first, then runs
// Check().Run(), and only then reads Arguments() and LastCheck().
class UpdateRun : public ::testing::Test
{
protected:
    void SetUp() override
    {
        zortest::ResetSettings();
        m_dir = StartupFolder(QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // The slash at the end is deliberate: the downloader is expected to receive this path
        // without it.
        m_install = m_dir + QStringLiteral("/install/");
        QDir().mkpath(m_install);
    }
    void TearDown() override { zortest::ResetSettings(); }

    // A ZorDownload that records its arguments and runs body.
    void WriteProgram(const QString& body, bool executable = true)
    {
        QFile file(m_dir + QStringLiteral("/ZorDownload"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // printf repeats its format for each argument, so the arguments "a" and "1" are recorded
        // as "a|1|". Recording comes before the body, because the body may end the script with its
        // exit code.
        file.write(QStringLiteral("#!/bin/sh\nprintf '%s|' \"$@\" > \"%1/args\"\n%2\n").arg(m_dir, body).toUtf8());
        file.close();
        // A newly created file has no execute permission; leaving it that way produces the program
        // that exists but cannot be started.
        if (executable)
            file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    }
    // The downloader is looked for beside the program path given here, which is where WriteProgram
    // puts it. The fixed clock makes the stored time exactly predictable.
    CUpdateCheck Check()
    {
        CUpdateCheck check(m_install, m_dir + QStringLiteral("/Zor"));
        check.SetClock([] { return kNow; });
        return check;
    }
    // An empty result means that the script never ran, since it writes the file before anything
    // else.
    QString Arguments() const
    {
        QFile file(m_dir + QStringLiteral("/args"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    static quint32 LastCheck() { return CRegistry().GetProfileInt("Settings", "LastCheck", 0); }

    QString m_dir;
    QString m_install;
};

struct ExitCase
{
    int exitCode;
    CUpdateCheck::Result result;
    bool stored;
};

// UpdateRun already derives from Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class UpdateExitCode : public UpdateRun, public ::testing::WithParamInterface<ExitCase>
{};

TEST_P(UpdateExitCode, DecidesTheStartUp)
{
    const ExitCase& c = GetParam();
    WriteProgram(QStringLiteral("exit %1").arg(c.exitCode));
    EXPECT_EQ(Check().Run(), c.result);
    EXPECT_EQ(Arguments(), QString(m_dir + QStringLiteral("/install|1|")));
    EXPECT_EQ(LastCheck(), c.stored ? quint32(kNow) : 0u);
}

// Only exit code 1 stores the time of the check. After 8, 3 or 0 LastCheck stays as it was, so the
// check is due again at the next start.
INSTANTIATE_TEST_SUITE_P(Table, UpdateExitCode,
                         ::testing::Values(ExitCase{1, CUpdateCheck::Result::Continue, true},
                                           ExitCase{8, CUpdateCheck::Result::OpenDownloadPage, false},
                                           ExitCase{3, CUpdateCheck::Result::Continue, false},
                                           ExitCase{0, CUpdateCheck::Result::Continue, false}));

TEST_F(UpdateRun, NotDueDoesNotStartTheProgram)
{
    WriteProgram(QStringLiteral("exit 1"));
    // One day is less than the interval that applies when none is set.
    CRegistry().WriteProfileInt("Settings", "LastCheck", int(kNow - kDay));
    EXPECT_EQ(Check().Run(), CUpdateCheck::Result::Continue);
    EXPECT_TRUE(Arguments().isEmpty());
    EXPECT_EQ(LastCheck(), quint32(kNow - kDay));
}

TEST_F(UpdateRun, AFutureLastCheckRunsTheCheck)
{
    WriteProgram(QStringLiteral("exit 1"));
    CRegistry().WriteProfileInt("Settings", "LastCheck", int(kNow + kDay));
    EXPECT_EQ(Check().Run(), CUpdateCheck::Result::Continue);
    // The future time is replaced by the current one, so the following starts count the interval
    // normally again.
    EXPECT_EQ(LastCheck(), quint32(kNow));
}

TEST_F(UpdateRun, AProgramThatIsMissingOrCannotStartEndsTheStartUpWithAMessage)
{
    // The missing case has to come first, because the file written in the second round stays in
    // the folder. LastCheck remains 0 after the first failure, so the second round is due as well.
    for (const bool present : {false, true}) {
        SCOPED_TRACE(present ? "not executable" : "missing");
        if (present)
            WriteProgram(QStringLiteral("exit 1"), false);
        ScriptedUiPort ui;
        ui.ExpectBox(Expect::Text(QStringLiteral("Fehler bei Aufruf des Programms '%1'").arg(m_dir + "/ZorDownload")));
        EXPECT_EQ(Check().Run(), CUpdateCheck::Result::EndStartup);
        EXPECT_EQ(LastCheck(), 0u);
    }
}

TEST_F(UpdateRun, DownloadPageFollowsTheHomePage)
{
    // The download page is the home page with "downloads/" appended; TearDown removes this
    // machine-wide value.
    SetMachine("HomePage", QStringLiteral("https://www.example.org/zor/"));
    EXPECT_EQ(CUpdateCheck::DownloadPage(), QStringLiteral("https://www.example.org/zor/downloads/"));
}
