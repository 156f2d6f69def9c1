/*
 * Runs the installer's install and removal actions, the cleanup of user data, the desktop entry
 * writer and the choice of the machine settings file, then judges them by the files, registry
 * values, boxes and return codes they leave. Fixture tests lay out a scratch home, root and prefix
 * through fx, queue the expected questions in a ScriptedUiPort, call CInstallActions or
 * CUserDataCleanup, and read the result back. The port is not passed to the code under test: it
 * works by being alive, so it must be made and given its answers before the call. The machine
 * store is handed in by reference, while the user store is opened again for the checks. Two tests
 * without the fixture compare plain strings from a table of prefixes.
 */
#include "InstallTestUtil.h"

#include "core/DesktopEntries.h"
#include "core/InstallActions.h"
#include "core/InstallLog.h"
#include "core/InstallRequests.h"
#include "core/OldEditions.h"
#include "core/UserAccounts.h"
#include "core/UserDataCleanup.h"
#include "runtime/Program.h"
#include "support/ScriptedUiPort.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>
#include <unistd.h>

using installtest::InstallFixture;

namespace {

QString Text(zor::RegStore& store, const QString& key, const QString& name)
{
    zor::RegValue v;
    return store.QueryValue(key, name, v) == 0 ? (v.type == REG_DWORD ? QString::number(v.dword) : v.text)
                                               : QStringLiteral("<none>");
}

const QString kProduct = QStringLiteral("Software\\Mirexa\\Zor2020");
// Built from kProduct during static initialisation, so it has to stay below it: objects of one
// source file are initialised in the order of their definitions.
const QString kSettings = kProduct + QStringLiteral("\\Settings");

// The users the tools see while it lives, in place of the system's.
class FixedUsers : public IUserList
{
public:
    explicit FixedUsers(QList<UserAccount> users) : m_users(std::move(users)) {}
    QList<UserAccount> Users() const override { return m_users; }

private:
    // Stands before m_inFront also for the end of its life: members are destroyed in reverse
    // order, so the list is still there while m_inFront is being taken away.
    QList<UserAccount> m_users;
    zor::ProgramPart<IUserList> m_inFront{this};  // last: in front once the rest is made
};

// GoogleTest makes a new object of this class for each test, so fx and log are not shared between
// tests. Within one test they live on from one loop round to the next, so a round starts with the
// files and keys the round before it left.
class InstallActionsTest : public ::testing::Test
{
protected:
    // Names fx's prefix and leaves the other options at their defaults. A test that works in
    // another InstallFixture has to set the prefix itself. Callers get a copy and may change it
    // freely.
    InstallOptions Options() const
    {
        InstallOptions o;
        o.prefix = fx.Prefix();
        return o;
    }
    // Gives the user a settings key with a version and a data folder, a Formats key for the name
    // templates and a converter key. It can be called again in a loop: the two values are
    // overwritten, and a Formats key that the last round deleted is made anew, without which a
    // case expecting it to survive would fail.
    void SeedUser(const QString& version, const QString& dataFolder)
    {
        auto store = fx.UserStore();
        store->CreateKey(kSettings);
        store->CreateKey(kProduct + QStringLiteral("\\Formats"));
        store->SetValue(kSettings, zor::RegValue::String(QStringLiteral("Version"), version));
        store->SetValue(kSettings, zor::RegValue::String(QStringLiteral("ZorLocalPath"), dataFolder));
        store->CreateKey(QStringLiteral("Software\\Mirexa\\ZorConvert\\Settings"));
    }

    InstallFixture fx;
    CInstallLog log;
};

TEST_F(InstallActionsTest, InstallCreatesEntriesAndMergesSettings)
{
    fx.Machine().CreateKey(kProduct);
    // The 3 has to differ from the 1 expected after the import, or the check could not tell an
    // overwritten number from one left alone. "Own" is the opposite case, a value the import must
    // not touch.
    fx.Machine().SetValue(kProduct, zor::RegValue::Dword(QStringLiteral("ComputerNumber"), 3));
    fx.Machine().SetValue(kProduct, zor::RegValue::String(QStringLiteral("Own"), QStringLiteral("bleibt")));
    const QString data = fx.Home() + QStringLiteral("/Zor2020");
    QDir().mkpath(data);
    // 11.7.1 is a version whose Formats key is deleted, as the table in the next test shows. With
    // 11.7.2 the key would stay and the check at the end of this test would fail.
    SeedUser(QStringLiteral("11.7.1"), data);

    zortest::ScriptedUiPort ui;
    CInstallActions actions(log, fx.Machine());
    ASSERT_EQ(actions.Install(Options()), 0);

    const QString entry =
        InstallFixture::Read(fx.Home() + QStringLiteral("/.local/share/applications/Zor2020/Zor2020.desktop"));
    // arg() replaces only numbered markers such as %1, so the %f meant for the desktop passes
    // through unchanged.
    EXPECT_TRUE(entry.contains(QStringLiteral("Exec=%1/bin/Zor %f").arg(fx.Prefix()))) << entry.toStdString();
    EXPECT_TRUE(entry.contains(QStringLiteral("MimeType=application/x-zor2020-tournament;")));
    EXPECT_TRUE(entry.contains(QStringLiteral("Comment=Tischtennis-Turnier-Programm")));
    // The desktop copy is compared with the whole menu entry, so the checks made on entry above
    // hold for both files.
    EXPECT_EQ(InstallFixture::Read(fx.Home() + QStringLiteral("/Desktop/Zor2020.desktop")), entry);
    EXPECT_TRUE(InstallFixture::Read(fx.Home() + QStringLiteral("/.local/share/mime/packages/zor2020.xml"))
                    .contains(QStringLiteral("<glob pattern=\"*.zorx\"/>")));
    // No help file ships, so the menu gets no "Hilfe" entry that would open nothing.
    for (const QString& folder :
         {fx.Home() + QStringLiteral("/.local/share/applications/Zor2020"), fx.Home() + QStringLiteral("/Desktop")}) {
        const QStringList written = QDir(folder).entryList(QDir::Files);
        // Comparing the joined names, not a count, catches a missing entry as well as an extra
        // one, and a failure prints the name that should not be there.
        EXPECT_EQ(written.join(QLatin1Char(',')).toStdString(), "Zor2020.desktop") << folder.toStdString();
        for (const QString& name : written) {
            const QString text = InstallFixture::Read(folder + QLatin1Char('/') + name);
            EXPECT_FALSE(text.contains(QStringLiteral("Hilfe")) || text.contains(QStringLiteral(".chm")))
                << text.toStdString();
        }
    }

    // The package's settings are imported over what was there; values it does not name stay.
    EXPECT_EQ(Text(fx.Machine(), kProduct, QStringLiteral("ComputerNumber")), QStringLiteral("1"));
    EXPECT_EQ(Text(fx.Machine(), kProduct, QStringLiteral("HomePage")), QStringLiteral("https://example.org/"));
    EXPECT_EQ(Text(fx.Machine(), kProduct, QStringLiteral("Own")), QStringLiteral("bleibt"));
    EXPECT_EQ(Text(fx.Machine(), kProduct, QStringLiteral("ZorPath")), fx.Prefix());
    EXPECT_EQ(Text(fx.Machine(), kProduct, QStringLiteral("DatabaseTemplate")), fx.Prefix() + "/share/zor/Zor.zorx");
    EXPECT_EQ(Text(fx.Machine(), QStringLiteral("Software\\Mirexa\\Uninstall\\Zor2020"), QStringLiteral("DisplayName")),
              QStringLiteral("Zor2020"));

    // The data folder falls back to its default (the folder stays); old name templates go.
    auto user = fx.UserStore();
    EXPECT_EQ(Text(*user, kSettings, QStringLiteral("ZorLocalPath")), QStringLiteral("<none>"));
    EXPECT_TRUE(InstallFixture::Exists(data));
    EXPECT_FALSE(user->KeyExists(kProduct + QStringLiteral("\\Formats")));
    EXPECT_TRUE(InstallFixture::Read(CInstallLog::PathFor(QStringLiteral("ZorInstall")))
                    .contains(QStringLiteral("Custom Actions: Calling Install")));
}

TEST_F(InstallActionsTest, OlderVersionsLoseTheirNameTemplates)
{
    // The versions are compared part by part as numbers: 11.10 counts as newer than 11.7.2 because
    // 10 is greater than 7, although as text "11.1" sorts before "11.7". 10.99.99 is old because
    // its first part decides. An empty version is treated as old too, so its templates go.
    const struct
    {
        const char* version;
        bool formatsDeleted;
    } cases[] = {{"11.7.1", true}, {"11.7.2", false}, {"11.10", false}, {"", true}, {"10.99.99", true}};
    for (const auto& c : cases) {
        SeedUser(QString::fromLatin1(c.version), fx.Home());
        CInstallActions(log, fx.Machine()).ResetUserSettings(fx.UserSettingsFile(), QStringLiteral("Zor2020"));
        EXPECT_EQ(!fx.UserStore()->KeyExists(kProduct + QStringLiteral("\\Formats")), c.formatsDeleted) << c.version;
    }
}

// The removal program is started only for an older edition that is there; a start that fails is
// told to the user and the installation still succeeds.
TEST_F(InstallActionsTest, TheRemovalOfOlderEditionsStartsOnlyForOneFound)
{
    // Result 1 stands both for nothing to remove and for a removal that was started; 3 is the
    // start that failed. In the first row starts has no effect, because the starter is never
    // called. In the last row the attempt still counts as one entry in started, although it
    // returned false.
    const struct
    {
        bool older;
        bool starts;
        int result;
        bool told;
    } cases[] = {{false, true, 1, false}, {true, true, 1, false}, {true, false, 3, true}};
    for (const auto& c : cases) {
        const QString folder = fx.Root() + QStringLiteral("/opt/Zor2018");
        // The program file and the registry key stay in place for the rounds that follow, so the
        // row without an older edition has to come first in the table.
        if (c.older) {
            InstallFixture::WriteFile(folder + QStringLiteral("/bin/Zor"));
            fx.Machine().CreateKey(QStringLiteral("Software\\Mirexa\\Zor2018"));
            fx.Machine().SetValue(QStringLiteral("Software\\Mirexa\\Zor2018"),
                                  zor::RegValue::String(QStringLiteral("ZorPath"), folder));
        }
        zortest::ScriptedUiPort ui;
        if (c.told)
            ui.ExpectBox(zortest::Expect::Text(QStringLiteral("Fehler bei Aufruf des Deinstallationsprogramms ")));
        CInstallActions actions(log, fx.Machine());
        QStringList started;
        // Takes the place of launching a program: it records what would have been started and
        // reports the outcome the row asks for. It holds references to started and c, so both must
        // outlive the calls made through actions.
        actions.SetStarter([&started, &c](const QString& program) {
            started << program;
            return c.starts;
        });
        EXPECT_EQ(actions.UninstallOldVersions(QStringLiteral("Zor2020")), c.result) << c.older << c.starts;
        EXPECT_EQ(started.size(), c.older ? 1 : 0) << c.older << c.starts;
        EXPECT_EQ(ui.Boxes().size(), c.told ? 1 : 0) << c.older << c.starts;
        ui.VerifyAllUsed();
    }
}

// A log that cannot be made is told with OK and Cancel: Cancel ends the installation; the removal goes on
// whatever the answer.
TEST_F(InstallActionsTest, ALogThatCannotBeOpenedIsToldWithOkAndCancel)
{
    // The folder is never created, so opening the log fails in each round. The variable belongs to
    // the whole process, which is why setting it once ahead of the loop is enough.
    qputenv("TEMP", QFile::encodeName(fx.Root() + QStringLiteral("/no-such-folder")));
    const struct
    {
        bool install;
        int answer;
        int result;
    } cases[] = {{true, IDCANCEL, CInstallActions::kFailure}, {true, IDOK, 0}, {false, IDCANCEL, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.install ? "install " : "uninstall ") << c.answer);
        zortest::ScriptedUiPort ui;
        ui.Answer(c.answer, zortest::Expect::Text(QStringLiteral("Fehler beim Öffnen der Log-Datei")));
        InstallOptions o = Options();
        // Without this the removal would also ask what to do with the user's data, a second
        // question for which no answer is queued here.
        o.keepCustomSettings = true;
        CInstallActions actions(log, fx.Machine());
        EXPECT_EQ(c.install ? actions.Install(o) : actions.Uninstall(o), c.result);
        // Has to be an ASSERT because the next line reads the first box. The mask there keeps the
        // low four bits of the message box type, which hold the button set; icon flags lie above
        // them, so 0x11 still compares as MB_OKCANCEL, which is 1.
        ASSERT_EQ(ui.Boxes().size(), 1);
        EXPECT_EQ(ui.Boxes()[0].type & 0xFu, unsigned(MB_OKCANCEL));
    }
}

TEST_F(InstallActionsTest, TheDataFolderIsForgottenWhetherOrNotItExists)
{
    // The first folder is never created and the second one exists; the reset has to drop the
    // stored path in both cases.
    for (const QString& folder : {fx.Home() + QStringLiteral("/gone"), fx.Home()}) {
        SeedUser(QStringLiteral("11.8.0"), folder);
        CInstallActions(log, fx.Machine()).ResetUserSettings(fx.UserSettingsFile(), QStringLiteral("Zor2020"));
        EXPECT_EQ(Text(*fx.UserStore(), kSettings, QStringLiteral("ZorLocalPath")), QStringLiteral("<none>"))
            << folder.toStdString();
        // The version is still there, which shows that the reset deletes the single value and not
        // the Settings key around it.
        EXPECT_EQ(Text(*fx.UserStore(), kSettings, QStringLiteral("Version")), QStringLiteral("11.8.0"));
    }
}

// The answer decides how the installation ends: Cancel gives kFailure, while OK carries on and
// returns 0, but without a desktop entry that would point to a program that is not there.
TEST_F(InstallActionsTest, AProgramMissingInThePrefixCancelsOrSkips)
{
    QFile::remove(fx.Prefix() + QStringLiteral("/bin/Zor"));
    {
        // The inner block ends this port before the next one is made, so the two installations
        // each meet a single port with its own answer.
        zortest::ScriptedUiPort ui;
        ui.Answer(IDCANCEL, zortest::Expect::Text(QStringLiteral("nicht gefunden")));
        EXPECT_EQ(CInstallActions(log, fx.Machine()).Install(Options()), CInstallActions::kFailure);
    }
    zortest::ScriptedUiPort ui;
    ui.Answer(IDOK, zortest::Expect::Text(QStringLiteral("nicht gefunden")));
    EXPECT_EQ(CInstallActions(log, fx.Machine()).Install(Options()), 0);
    EXPECT_FALSE(InstallFixture::Exists(fx.Home() + QStringLiteral("/Desktop/Zor2020.desktop")));
}

TEST_F(InstallActionsTest, KeepingCustomSettingsRemovesOnlyEntriesAndTheConverter)
{
    const QString data = fx.Home() + QStringLiteral("/Zor2020");
    InstallFixture::WriteFile(data + QStringLiteral("/Turnier.zorx"));
    // An entry left by the converter. The installation below does not write it, so its absence at
    // the end is the work of the removal alone.
    InstallFixture::WriteFile(fx.Home() + QStringLiteral("/Desktop/ZorConvert.desktop"));
    fx.Machine().CreateKey(kProduct);
    fx.Machine().SetValue(kProduct, zor::RegValue::Dword(QStringLiteral("ComputerNumber"), 4));
    {
        zortest::ScriptedUiPort ui;
        ASSERT_EQ(CInstallActions(log, fx.Machine()).Install(Options()), 0);
    }
    // Has to come after the installation, which resets the user's settings and would drop the data
    // folder path seeded here.
    SeedUser(QStringLiteral("12.0.0"), data);
    // The package's own list of files, with a line that leads out of the prefix.
    const QString outside = fx.Root() + QStringLiteral("/outside.txt");
    InstallFixture::WriteFile(outside);
    InstallFixture::WriteFile(fx.Prefix() + QStringLiteral("/lib/libZorCore.so"));
    // The third line begins with the prefix as text and leaves it through "..", so comparing the
    // start of the string would accept it. The fourth is a plain absolute path outside. Both must
    // be passed over, while the first two files are deleted.
    InstallFixture::WriteFile(CInstallActions::ManifestFile(fx.Prefix()),
                              (fx.Prefix() + "/bin/Zor\n" + fx.Prefix() + "/lib/libZorCore.so\n" + fx.Prefix() +
                               "/../outside.txt\n" + outside + "\n")
                                  .toUtf8());

    InstallOptions o = Options();
    o.keepCustomSettings = true;
    zortest::ScriptedUiPort ui;  // asks nothing
    ASSERT_EQ(CInstallActions(log, fx.Machine()).Uninstall(o), 0);

    EXPECT_FALSE(InstallFixture::Exists(fx.Home() + QStringLiteral("/Desktop/Zor2020.desktop")));
    EXPECT_FALSE(InstallFixture::Exists(fx.Home() + QStringLiteral("/Desktop/ZorConvert.desktop")));
    EXPECT_FALSE(InstallFixture::Exists(fx.Home() + QStringLiteral("/.local/share/applications/Zor2020")));
    EXPECT_FALSE(InstallFixture::Exists(fx.Home() + QStringLiteral("/.local/share/mime/packages/zor2020.xml")));
    auto user = fx.UserStore();
    EXPECT_FALSE(user->KeyExists(QStringLiteral("Software\\Mirexa\\ZorConvert")));
    EXPECT_TRUE(user->KeyExists(kSettings));
    EXPECT_TRUE(InstallFixture::Exists(data + QStringLiteral("/Turnier.zorx")));
    // The machine's computer number goes with every removal, kept settings or not.
    EXPECT_EQ(Text(fx.Machine(), kProduct, QStringLiteral("ComputerNumber")), QStringLiteral("<none>"));
    EXPECT_EQ(Text(fx.Machine(), kProduct, QStringLiteral("ZorPath")), QStringLiteral("<none>"));
    EXPECT_FALSE(fx.Machine().KeyExists(QStringLiteral("Software\\Mirexa\\Uninstall\\Zor2020")));
    // The package's files went, and the folders they leave empty; nothing outside the prefix.
    EXPECT_FALSE(InstallFixture::Exists(fx.Prefix() + QStringLiteral("/bin")));
    EXPECT_FALSE(InstallFixture::Exists(fx.Prefix() + QStringLiteral("/lib")));
    EXPECT_TRUE(InstallFixture::Exists(outside));
}

// The program's folder share/zor is a link to a folder outside the prefix:
// the removal deletes the package's files inside the installation only, also
// where the user asked for a complete removal. A link inside the prefix to a
// folder inside it is followed.
TEST_F(InstallActionsTest, FilesReachedThroughALinkedFolderOutsideThePrefixSurvive)
{
    for (const bool complete : {false, true}) {
        SCOPED_TRACE(complete ? "complete removal" : "keeping the settings");
        // Each round gets its own folders, because the moved share/zor, the links and the manifest
        // of the first round would be in the way of the second.
        InstallFixture place;
        const QString prefix = place.Prefix();
        {
            zortest::ScriptedUiPort ui;
            ASSERT_EQ(CInstallActions(log, place.Machine()).Install(Options()), 0);
        }
        // share/zor moves out of the prefix and a link takes its place.
        const QString outside = place.Root() + QStringLiteral("/elsewhere");
        ASSERT_TRUE(QDir().rename(prefix + QStringLiteral("/share/zor"), outside));
        ASSERT_TRUE(QFile::link(outside, prefix + QStringLiteral("/share/zor")));
        // A file at the top, one in a subfolder and a help side file, a kind that
        // DeleteProgramFiles removes by name for some editions. Thus neither the manifest nor the
        // removal by name may reach through the link.
        const QStringList outsideFiles{QStringLiteral("Zor.zorx"), QStringLiteral("sub/Muster.urk"),
                                       QStringLiteral("Zor.chw")};
        for (const QString& name : outsideFiles)
            InstallFixture::WriteFile(outside + QLatin1Char('/') + name);
        // lib64 is a link to lib, inside the prefix.
        InstallFixture::WriteFile(prefix + QStringLiteral("/lib/libZorCore.so"));
        ASSERT_TRUE(QFile::link(prefix + QStringLiteral("/lib"), prefix + QStringLiteral("/lib64")));
        // The library is listed through lib64 but checked under lib afterwards, so its absence
        // there proves that a link staying inside the prefix was followed.
        QByteArray manifest =
            (prefix + QStringLiteral("/bin/Zor\n") + prefix + QStringLiteral("/lib64/libZorCore.so\n")).toUtf8();
        // As text these paths lie below the prefix. Only resolving the share/zor link shows that
        // the files are elsewhere, which is what has to save them.
        for (const QString& name : outsideFiles)
            manifest += (prefix + QStringLiteral("/share/zor/") + name + QLatin1Char('\n')).toUtf8();
        InstallFixture::WriteFile(CInstallActions::ManifestFile(prefix), manifest);

        InstallOptions o = Options();
        // Options() names fx's prefix, but the links and the manifest were made in the prefix of
        // place.
        o.prefix = prefix;
        o.keepCustomSettings = !complete;
        zortest::ScriptedUiPort ui;
        // Only this round queues a dialog: with keepCustomSettings set the removal does not ask
        // for a choice, and an unused answer would be left over.
        if (complete)
            ui.AnswerDialog<UninstallChoiceRequest>(
                IDOK, [](UninstallChoiceRequest& r) { r.choice = UninstallChoiceRequest::Complete; });
        ASSERT_EQ(CInstallActions(log, place.Machine()).Uninstall(o), 0);

        EXPECT_FALSE(InstallFixture::Exists(prefix + QStringLiteral("/bin/Zor")));
        EXPECT_FALSE(InstallFixture::Exists(prefix + QStringLiteral("/lib/libZorCore.so")));
        for (const QString& name : outsideFiles)
            EXPECT_TRUE(InstallFixture::Exists(outside + QLatin1Char('/') + name)) << name.toStdString();
        EXPECT_TRUE(InstallFixture::Exists(CInstallActions::ManifestFile(prefix)));
    }
}

TEST_F(InstallActionsTest, CompleteRemovalCleansTheUsersDataAndSettings)
{
    const QString data = fx.Home() + QStringLiteral("/Zor2020");
    // These names count as generated and go without being offered to the user. The next list holds
    // near misses that count as his own: "Turnier.Backup" differs from "a.backup" in the case of
    // its ending, and "Examples/Other.txt" shares only the folder with the demo file.
    for (const char* generated :
         {"Template1.urk", "TemplateQuittung.qit", "DeZED_2.urk", "a.backup", "sub/b.backup", "Examples/Demo1.zorx"})
        InstallFixture::WriteFile(data + QLatin1Char('/') + QLatin1String(generated));
    for (const char* own : {"Turnier.zorx", "Turnier.Backup", "Examples/Other.txt", "Backup/own.txt"})
        InstallFixture::WriteFile(data + QLatin1Char('/') + QLatin1String(own));
    // Two empty levels: "empty" can go only after "deeper" has been removed, so this checks that
    // the cleanup works from the bottom up.
    QDir().mkpath(data + QStringLiteral("/empty/deeper"));
    {
        zortest::ScriptedUiPort ui;
        ASSERT_EQ(CInstallActions(log, fx.Machine()).Install(Options()), 0);
    }
    SeedUser(QStringLiteral("12.0.0"), data);

    zortest::ScriptedUiPort ui;
    ui.AnswerDialog<UninstallChoiceRequest>(IDOK, [](UninstallChoiceRequest& r) {
        EXPECT_EQ(r.edition, QStringLiteral("Zor2020"));
        r.choice = UninstallChoiceRequest::Complete;
    });
    // The dialog gets the user's own files, as sorted paths relative to the data folder. The reply
    // names one of them and also a path that was never offered; that one has to be ignored,
    // however the dialog came to return it.
    ui.AnswerDialog<DeleteUserFilesRequest>(IDOK, [](DeleteUserFilesRequest& r) {
        EXPECT_EQ(r.files, QStringList({QStringLiteral("Backup/own.txt"), QStringLiteral("Examples/Other.txt"),
                                        QStringLiteral("Turnier.Backup"), QStringLiteral("Turnier.zorx")}));
        r.chosen = QStringList{QStringLiteral("Turnier.zorx"), QStringLiteral("../escape.txt")};
    });
    // Seen from the data folder, "../escape.txt" is this file in the home. It must really exist,
    // or its survival could not be checked after the removal.
    InstallFixture::WriteFile(fx.Home() + QStringLiteral("/escape.txt"));
    ASSERT_EQ(CInstallActions(log, fx.Machine()).Uninstall(Options()), 0);

    EXPECT_FALSE(InstallFixture::Exists(data + QStringLiteral("/Turnier.zorx")));
    // Offered in the dialog but not chosen, so it stays, and the data folder stays with it.
    EXPECT_TRUE(InstallFixture::Exists(data + QStringLiteral("/Turnier.Backup")));
    EXPECT_TRUE(InstallFixture::Exists(data + QStringLiteral("/Backup/own.txt")));
    EXPECT_FALSE(InstallFixture::Exists(data + QStringLiteral("/sub")));
    EXPECT_FALSE(InstallFixture::Exists(data + QStringLiteral("/empty")));
    EXPECT_FALSE(InstallFixture::Exists(data + QStringLiteral("/Examples/Demo1.zorx")));
    EXPECT_FALSE(InstallFixture::Exists(data + QStringLiteral("/TemplateQuittung.qit"))) << "the shipped receipt form";
    EXPECT_TRUE(InstallFixture::Exists(fx.Home() + QStringLiteral("/escape.txt")));
    auto user = fx.UserStore();
    EXPECT_FALSE(user->KeyExists(kProduct));
    // SeedUser made both an edition key and a converter key below this one. The parent goes too
    // once the removal has taken both.
    EXPECT_FALSE(user->KeyExists(QStringLiteral("Software\\Mirexa")));
    EXPECT_FALSE(fx.Machine().KeyExists(kProduct));
}

TEST_F(InstallActionsTest, KeepingAtTheChoiceKeepsEverything)
{
    const QString data = fx.Home() + QStringLiteral("/Zor2020");
    InstallFixture::WriteFile(data + QStringLiteral("/Template1.urk"));
    SeedUser(QStringLiteral("12.0.0"), data);
    // Confirming with "keep" and cancelling the dialog come to the same: the removal returns 0 and
    // the user's data stays. Template1.urk is a name that the complete removal deletes unasked, so
    // finding it again proves that no cleanup ran. As nothing may change, one seeding serves both
    // rounds.
    for (const int answer : {IDOK, IDCANCEL}) {
        zortest::ScriptedUiPort ui;
        ui.AnswerDialog<UninstallChoiceRequest>(
            answer, [](UninstallChoiceRequest& r) { r.choice = UninstallChoiceRequest::KeepUserData; });
        ASSERT_EQ(CInstallActions(log, fx.Machine()).Uninstall(Options()), 0);
        EXPECT_TRUE(InstallFixture::Exists(data + QStringLiteral("/Template1.urk")));
        EXPECT_TRUE(fx.UserStore()->KeyExists(kSettings));
    }
}

TEST_F(InstallActionsTest, ADataFolderOutsideTheHomeOrBehindALinkIsLeftAlone)
{
    CUserDataCleanup cleanup(QStringLiteral("Zor2020"), log);
    const UserAccount me = CUserAccounts::InvokingUser();
    const QString outside = fx.Root() + QStringLiteral("/elsewhere");
    // The file carries a generated name on purpose: if the cleanup accepted this folder, the file
    // would be deleted without a question.
    InstallFixture::WriteFile(outside + QStringLiteral("/x.backup"));
    EXPECT_FALSE(cleanup.CleanDataFolder(outside, me));
    // The home itself is refused as well; a data folder has to lie below it. Otherwise a wrong
    // path in the settings would make the whole home subject to the cleanup.
    EXPECT_FALSE(cleanup.CleanDataFolder(fx.Home(), me));
    const QString link = fx.Home() + QStringLiteral("/linked");
    ASSERT_TRUE(QFile::link(outside, link));
    EXPECT_FALSE(cleanup.CleanDataFolder(link, me));
    EXPECT_TRUE(InstallFixture::Exists(outside + QStringLiteral("/x.backup")));

    // Links inside the data folder are not followed: neither a linked folder
    // nor a linked file named like a generated one.
    const QString data = fx.Home() + QStringLiteral("/Zor2020");
    QDir().mkpath(data);
    ASSERT_TRUE(QFile::link(outside, data + QStringLiteral("/out")));
    ASSERT_TRUE(QFile::link(outside + QStringLiteral("/x.backup"), data + QStringLiteral("/linked.backup")));
    zortest::ScriptedUiPort ui;
    // linked.backup matches a generated name, yet as a link it is offered to the user and not
    // deleted unasked. The linked folder "out" does not appear in the list, nor does what lies in
    // it. After Cancel the call still returns true, so true means that the folder was accepted for
    // cleaning, not that it is gone.
    ui.AnswerDialog<DeleteUserFilesRequest>(
        IDCANCEL, [](DeleteUserFilesRequest& r) { EXPECT_EQ(r.files, QStringList{QStringLiteral("linked.backup")}); });
    EXPECT_TRUE(cleanup.CleanDataFolder(data, me));
    EXPECT_TRUE(InstallFixture::Exists(outside + QStringLiteral("/x.backup")));
}

// Generated files only: the folder goes without a question to the user.
TEST_F(InstallActionsTest, ADataFolderOfGeneratedFilesOnlyGoesWithoutAQuestion)
{
    const QString data = fx.Home() + QStringLiteral("/Zor2020");
    for (const char* generated : {"Template1.urk", "DeZED_2.urk", "a.backup", "Backup/b.backup", "Examples/Demo1.zorx"})
        InstallFixture::WriteFile(data + QLatin1Char('/') + QLatin1String(generated));
    zortest::ScriptedUiPort ui;
    // No file is left to offer, so the Backup and Examples subfolders go and then the data folder
    // itself. A single own file in one of them would have brought up the dialog, as in the
    // complete removal above.
    EXPECT_TRUE(CUserDataCleanup(QStringLiteral("Zor2020"), log).CleanDataFolder(data, CUserAccounts::InvokingUser()));
    EXPECT_EQ(ui.DialogsAsked(), QStringList());
    EXPECT_FALSE(InstallFixture::Exists(data));
}

TEST_F(InstallActionsTest, HelpSideFilesFollowTheEditionsYear)
{
    // Read by file: Zor.GID goes for 2004 and 2010 but not 2012, Zor.chw for 2010 and 2012 but not
    // 2004, and Zor.backup only for 2004. The years between these are not pinned down by the test.
    const struct
    {
        int year;
        QStringList gone;
    } cases[] = {{2010, {"Zor.GID", "Zor.chw"}}, {2004, {"Zor.GID", "Zor.backup"}}, {2012, {"Zor.chw"}}};
    for (const auto& c : cases) {
        // One folder per year, so a file deleted for one edition cannot pass as deleted for the
        // next.
        const QString folder = fx.Root() + QStringLiteral("/help%1").arg(c.year);
        for (const char* name : {"Zor.GID", "Zor.chw", "Zor.backup"})
            InstallFixture::WriteFile(folder + QLatin1Char('/') + QLatin1String(name));
        CUserDataCleanup::DeleteProgramFiles(c.year, folder);
        for (const char* name : {"Zor.GID", "Zor.chw", "Zor.backup"})
            EXPECT_EQ(InstallFixture::Exists(folder + QLatin1Char('/') + QLatin1String(name)),
                      !c.gone.contains(QLatin1String(name)))
                << c.year << name;
    }
}

TEST_F(InstallActionsTest, AsRootEveryUsersDataIsCleanedWithHisOwnRights)
{
    // Giving files to another user and taking on his rights both need root, so under an ordinary
    // account the test is skipped and does not fail.
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root";
    // No account with this number has to exist: lchown takes the bare number, and FixedUsers
    // supplies the account to the cleanup.
    const uid_t uid = 54321;
    const QString home = fx.Root() + QStringLiteral("/other");
    const QString data = home + QStringLiteral("/Zor2020");
    InstallFixture::WriteFile(data + QStringLiteral("/Template1.urk"));
    InstallFixture::WriteFile(data + QStringLiteral("/a.backup"));
    // Root's file, reached through a link in the other user's folder: never touched.
    const QString rootFile = fx.Root() + QStringLiteral("/root-only/secret.backup");
    InstallFixture::WriteFile(rootFile);
    QFile::link(fx.Root() + QStringLiteral("/root-only"), data + QStringLiteral("/link"));
    {
        auto store = zor::RegStore::OfFile(home + QStringLiteral("/.config/Mirexa/Zor2020/user.reg"));
        store->CreateKey(kSettings);
        store->SetValue(kSettings, zor::RegValue::String(QStringLiteral("ZorLocalPath"), data));
    }
    // The folder is closed with 0700 to everyone but root. The scratch root above it is opened
    // with 0755, because otherwise the other user could not even reach his own home once the
    // cleanup runs with his rights.
    QDir().mkpath(fx.Root() + QStringLiteral("/root-only"));
    ::chmod(QFile::encodeName(fx.Root() + QStringLiteral("/root-only")).constData(), 0700);
    ::chmod(QFile::encodeName(fx.Root()).constData(), 0755);
    // The folders change hands along with the files, since deleting a file needs write permission
    // on the folder that holds it. The link is not in the list and stays root's.
    for (const QString& p :
         {home, home + "/.config", home + "/.config/Mirexa", home + "/.config/Mirexa/Zor2020",
          home + "/.config/Mirexa/Zor2020/user.reg", data, data + "/Template1.urk", data + "/a.backup"})
        ASSERT_EQ(::lchown(QFile::encodeName(p).constData(), uid, uid), 0) << p.toStdString();
    // Must live until the cleanup has run. As root the cleanup goes through every user it is told
    // of, so this list also keeps it away from the real homes of the computer running the test.
    const FixedUsers other({{QStringLiteral("other"), uid, uid, home, false}});

    zortest::ScriptedUiPort ui;  // the linked folder is no file of the user's: nothing to ask
    CUserDataCleanup(QStringLiteral("Zor2020"), log).DeleteUserFilesAndRegKeys(true);

    EXPECT_FALSE(InstallFixture::Exists(data + QStringLiteral("/Template1.urk")));
    EXPECT_FALSE(InstallFixture::Exists(data + QStringLiteral("/a.backup")));
    EXPECT_TRUE(InstallFixture::Exists(rootFile));
    EXPECT_EQ(::geteuid(), 0u);  // the rights came back
    auto store = zor::RegStore::OfFile(home + QStringLiteral("/.config/Mirexa/Zor2020/user.reg"));
    EXPECT_FALSE(store->KeyExists(kProduct));
}

}  // namespace

namespace {

// A system package is staged below a root: its files name the final prefix.
TEST_F(InstallActionsTest, APackageStagedBelowARootNamesTheFinalPrefix)
{
    const QString root = fx.Root() + QStringLiteral("/staging");
    // The settings to import are read from below the staging root; the HomePage check further down
    // shows that they reached the machine store.
    InstallFixture::WriteFile(root + QStringLiteral("/usr/share/zor/Install.reg"),
                              "[Software\\Mirexa\\Zor2020]\n\"HomePage\"=\"https://example.org/\"\n");
    InstallOptions options;
    options.prefix = QStringLiteral("/usr");
    ASSERT_TRUE(CInstallActions(log, fx.Machine()).WritePackageFiles(options, root));

    const QString entry =
        InstallFixture::Read(root + QStringLiteral("/usr/share/applications/Zor2020/Zor2020.desktop"));
    // The line breaks on both sides pin the complete line, so a staging path slipping in before
    // /usr would be noticed.
    EXPECT_TRUE(entry.contains(QStringLiteral("\nExec=/usr/bin/Zor %f\n"))) << entry.toStdString();
    EXPECT_TRUE(entry.contains(QStringLiteral("Icon=/usr/share/icons/hicolor/scalable/apps/zor2020.svg")));
    EXPECT_TRUE(InstallFixture::Read(root + QStringLiteral("/usr/share/mime/packages/zor2020.xml"))
                    .contains(QStringLiteral("<glob pattern=\"*.zorx\"/>")));
    EXPECT_EQ(Text(fx.Machine(), kProduct, QStringLiteral("HomePage")), QStringLiteral("https://example.org/"));
    EXPECT_EQ(Text(fx.Machine(), kProduct, QStringLiteral("DatabaseTemplate")),
              QStringLiteral("/usr/share/zor/Zor.zorx"));
    // The package manager removes the package: no removal entry of our own.
    EXPECT_FALSE(fx.Machine().KeyExists(QStringLiteral("Software\\Mirexa\\Uninstall\\Zor2020")));
}

// The program's path in the entry's Exec line: bare where nothing needs
// quoting, quoted and escaped where the desktop-entry rules ask for it.
TEST(DesktopEntries, TheProgramIsQuotedOnlyWhereTheRulesRequire)
{
    // Two rules act one after the other. Inside quotes a dollar sign, a double quote or a
    // backslash gets a backslash; then the file format doubles each backslash. So a$b becomes a\$b
    // and stands in the file as a\\$b, and one backslash ends up as four. The C++ literals double
    // them once more. A percent sign is doubled but needs no quotes, as "/opt/50%" shows, while a
    // space or an apostrophe needs quotes but no backslash.
    const struct
    {
        const char* prefix;
        const char* exec;  // as it stands in the file
    } cases[] = {
        {"/usr", "Exec=/usr/bin/Zor %f"},
        {"/home/anna/.local/opt/Zor2020", "Exec=/home/anna/.local/opt/Zor2020/bin/Zor %f"},
        {"/opt/zor-11.9_3+x", "Exec=/opt/zor-11.9_3+x/bin/Zor %f"},
        {"/opt/50%", "Exec=/opt/50%%/bin/Zor %f"},
        {"/opt/Zor 2020", "Exec=\"/opt/Zor 2020/bin/Zor\" %f"},
        {"/opt/it's", "Exec=\"/opt/it's/bin/Zor\" %f"},
        {"/opt/a$b", "Exec=\"/opt/a\\\\$b/bin/Zor\" %f"},
        {"/opt/say \"hi\"", "Exec=\"/opt/say \\\\\"hi\\\\\"/bin/Zor\" %f"},
        {"/opt/a\\b", "Exec=\"/opt/a\\\\\\\\b/bin/Zor\" %f"},
        {"/opt/100% (neu)", "Exec=\"/opt/100%% (neu)/bin/Zor\" %f"},
    };
    for (const auto& c : cases) {
        const QString entry = CDesktopEntries(QStringLiteral("Zor2020"), QString::fromUtf8(c.prefix)).ProgramEntry();
        const QStringList lines = entry.split(QLatin1Char('\n')).filter(QRegularExpression(QStringLiteral("^Exec=")));
        ASSERT_EQ(lines.size(), 1) << entry.toStdString();
        EXPECT_EQ(lines.first().toStdString(), std::string(c.exec)) << c.prefix;
    }
}

// The machine-wide settings of a program below /usr are the configuration file
// in /etc that the package manager keeps; elsewhere they stay beside the data.
TEST(MachineSettings, APackagesSettingsLieInEtc)
{
    // The prefix is tidied before it is compared, so "/usr/" and "/usr/bin/.." both count as /usr.
    // The whole path has to match: "/usr/local" only begins with /usr and keeps its settings
    // beside its data.
    const struct
    {
        const char* prefix;
        const char* file;
    } cases[] = {
        {"/usr", "/etc/zor/machine.reg"},
        {"/usr/", "/etc/zor/machine.reg"},
        {"/usr/bin/..", "/etc/zor/machine.reg"},
        {"/usr/local", "/usr/local/share/zor/machine.reg"},
        {"/home/anna/.local/opt/Zor2020", "/home/anna/.local/opt/Zor2020/share/zor/machine.reg"},
        {"/work/build", "/work/build/share/zor/machine.reg"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CInstallActions::MachineSettingsFile(QString::fromUtf8(c.prefix)).toStdString(), std::string(c.file))
            << c.prefix;
}

// A prefix the Debian package filled: removing it for every user is refused
// with the package manager's command, and nothing of it goes; removing one
// user's own entries leaves the package's files and settings alone.
TEST_F(InstallActionsTest, APackagesFilesAreLeftToThePackageManager)
{
    InstallOptions package;
    package.prefix = fx.Prefix();
    // With no staging root the files land in the prefix itself, which turns fx's prefix into one
    // filled by a package for the rest of the test.
    ASSERT_TRUE(CInstallActions(log, fx.Machine()).WritePackageFiles(package, QString()));
    EXPECT_EQ(InstallFixture::Read(fx.Prefix() + QStringLiteral("/share/zor/debian-package")), QStringLiteral("zor\n"));
    // The marker file ends with a line break, but the package name has to come back without it,
    // since it is put into the command shown to the user.
    EXPECT_EQ(zorinstall::InstallingPackage(fx.Prefix()), QStringLiteral("zor"));
    const QString library = fx.Prefix() + QStringLiteral("/lib/zor/libZorCore.so");
    InstallFixture::WriteFile(library);
    // On an ordinary prefix the files listed here are what a removal deletes. Without this list
    // their survival at the end would prove nothing.
    InstallFixture::WriteFile(CInstallActions::ManifestFile(fx.Prefix()),
                              (fx.Prefix() + "/bin/Zor\n" + library + "\n").toUtf8());
    const QString menuEntry = fx.Prefix() + QStringLiteral("/share/applications/Zor2020/Zor2020.desktop");
    ASSERT_TRUE(InstallFixture::Exists(menuEntry));

    for (const bool quiet : {false, true}) {
        InstallOptions o = Options();
        o.allUsers = true;
        o.quiet = quiet;
        zortest::ScriptedUiPort ui;
        // A quiet run is refused in the same way, but without a box, so no answer is queued for
        // it.
        if (!quiet)
            ui.Answer(IDOK, zortest::Expect::Text(QStringLiteral("sudo apt remove zor")));
        EXPECT_EQ(CInstallActions(log, fx.Machine()).Uninstall(o), CInstallActions::kFailure);
    }
    {
        // One user's own entries, with a complete removal of his data.
        zortest::ScriptedUiPort ui;
        // Without allUsers the installation is allowed on a packaged prefix. It writes the entries
        // in the user's home that the removal below then takes away again.
        ASSERT_EQ(CInstallActions(log, fx.Machine()).Install(Options()), 0);
        ui.AnswerDialog<UninstallChoiceRequest>(
            IDOK, [](UninstallChoiceRequest& r) { r.choice = UninstallChoiceRequest::Complete; });
        ASSERT_EQ(CInstallActions(log, fx.Machine()).Uninstall(Options()), 0);
        EXPECT_FALSE(InstallFixture::Exists(fx.Home() + QStringLiteral("/Desktop/Zor2020.desktop")));
    }
    for (const QString& file :
         {fx.Prefix() + QStringLiteral("/bin/Zor"), library, menuEntry, CInstallActions::ManifestFile(fx.Prefix())})
        EXPECT_TRUE(InstallFixture::Exists(file)) << file.toStdString();
    // An ordinary removal drops this value. Here it belongs to the package and has to stay even
    // after a complete removal.
    EXPECT_EQ(Text(fx.Machine(), kProduct, QStringLiteral("ZorPath")), fx.Prefix());
    EXPECT_EQ(Text(fx.Machine(), kProduct, QStringLiteral("DatabaseTemplate")), fx.Prefix() + "/share/zor/Zor.zorx");
}

// Installing for every user on a prefix the Debian package filled is refused as its removal is: the
// package set everything up, and an uninstall entry of this tool would name a removal that refuses.
// Whatever writes the machine-wide settings leaves no lock file beside them (in /etc, dpkg could not
// remove the folder on purge).
TEST_F(InstallActionsTest, AnInstallForEveryUserOfAPackageIsRefusedAndNoLockIsLeft)
{
    InstallOptions package;
    package.prefix = fx.Prefix();
    ASSERT_TRUE(CInstallActions(log, fx.Machine()).WritePackageFiles(package, QString()));
    const QString settings = fx.Machine().FilePath();
    const QString folder = QFileInfo(settings).absolutePath();
    // Reads the folder anew at each call. Hidden finds a lock whose name starts with a dot, and
    // System also lists a link whose target is gone, which a plain file filter would leave out.
    const auto locks = [&] {
        return QDir(folder).entryList({QStringLiteral("*.lock")}, QDir::Files | QDir::Hidden | QDir::System);
    };
    EXPECT_EQ(locks(), QStringList()) << "after the package's files";
    // An older edition recorded there: its removal, which writes those settings, is not started either.
    const QString older = fx.Root() + QStringLiteral("/opt/Zor2018");
    InstallFixture::WriteFile(older + QStringLiteral("/bin/Zor"));
    fx.Machine().CreateKey(QStringLiteral("Software\\Mirexa\\Zor2018"));
    fx.Machine().SetValue(QStringLiteral("Software\\Mirexa\\Zor2018"),
                          zor::RegValue::String(QStringLiteral("ZorPath"), older));
    // The older edition is recorded both by its path and by an uninstall entry, with its program
    // file in place. It is thus one that could be removed, and only then does an empty list of
    // started programs mean that the step was left out.
    const QString olderEntry = COldEditions::UninstallKey() + QStringLiteral("\\Zor2018");
    fx.Machine().CreateKey(olderEntry);
    fx.Machine().SetValue(olderEntry, zor::RegValue::String(QStringLiteral("DisplayName"), QStringLiteral("Zor2018")));
    fx.Machine().SetValue(olderEntry, zor::RegValue::String(QStringLiteral("UninstallString"),
                                                            older + QStringLiteral("/bin/ZorInstall uninstall")));
    // Taken after the last change the test makes itself. From here on the text of the settings
    // file must stay the same, which also catches a value that is written and later undone
    // imperfectly.
    const QString written = InstallFixture::Read(settings);
    const QString entry = QStringLiteral("Software\\Mirexa\\Uninstall\\Zor2020");
    for (const bool quiet : {false, true}) {
        InstallOptions o = Options();
        o.allUsers = true;
        o.quiet = quiet;
        zortest::ScriptedUiPort ui;
        if (!quiet)
            ui.Answer(IDOK, zortest::Expect::Text(QStringLiteral("Paketverwaltung installiert (Paket \"zor\")")));
        EXPECT_EQ(CInstallActions(log, fx.Machine()).Install(o), CInstallActions::kFailure) << "quiet " << quiet;
        EXPECT_FALSE(fx.Machine().KeyExists(entry)) << "quiet " << quiet;
        EXPECT_EQ(InstallFixture::Read(settings), written) << "quiet " << quiet;
    }
    // One user's own entries still go in, and only they: the machine-wide settings are the package's
    // (a configuration file the package manager compares), also for root. The user's settings leave
    // no lock either.
    SeedUser(QStringLiteral("11.7.1"), fx.Home() + QStringLiteral("/gone"));
    zortest::ScriptedUiPort ui;
    CInstallActions actions(log, fx.Machine());
    QStringList started;
    // Reports success, so a removal wrongly started would not stop the installation; it would show
    // up in started.
    actions.SetStarter([&started](const QString& program) {
        started << program;
        return true;
    });
    ASSERT_EQ(actions.Install(Options()), 0);
    EXPECT_EQ(started, QStringList()) << "no removal of older editions";
    EXPECT_TRUE(
        InstallFixture::Exists(fx.Home() + QStringLiteral("/.local/share/applications/Zor2020/Zor2020.desktop")));
    EXPECT_TRUE(InstallFixture::Exists(fx.Home() + QStringLiteral("/Desktop/Zor2020.desktop")));
    EXPECT_FALSE(fx.UserStore()->KeyExists(kProduct + QStringLiteral("\\Formats"))) << "the user's settings reset";
    // The per-user installation must not add the machine-wide uninstall entry either, although it
    // ran to its end and returned 0.
    EXPECT_FALSE(fx.Machine().KeyExists(entry));
    EXPECT_EQ(InstallFixture::Read(settings), written) << "the machine-wide settings as the package wrote them";
    EXPECT_EQ(locks(), QStringList()) << "after one user's installation";
    EXPECT_FALSE(InstallFixture::Exists(fx.UserSettingsFile() + QStringLiteral(".lock")));
}

}  // namespace
