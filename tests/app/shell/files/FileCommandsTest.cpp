/*
 * Runs the file commands (new, open, merge, copy, rename, recent files) against real files in
 * temporary folders, with the dialogs and the host program faked. Each test scripts the answers
 * and expected message boxes in a ScriptedUiPort before it calls the command, because the port
 * hands them out in order while the command runs. The command's effect is then read from the disk,
 * from the paths FakeShellHost was asked to open and from the merge switch. The later tests use
 * databases in WAL mode to check that a leftover log does not leak into a new file and that files
 * held by other programs stay as they are.
 */
#include "FakeShellHost.h"

#include "shell/FileCommands.h"

#include "document/Backup.h"

#include "support/RawSql.h"
#include "support/ScriptedUiPort.h"
#include "support/TestEnv.h"
#include "support/TournamentFile.h"
#include "support/WalProgram.h"

#include "port/StringTable.h"
#include "runtime/SystemErrors.h"
#include "stringids/common.h"
#include "stringids/file-holders.h"
#include "stringids/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <algorithm>

using zortest::Expect;
using zortest::ScriptedUiPort;

namespace {

// Empties the folder first, so files of an earlier run cannot satisfy a check. Two tests using the
// same name would delete each other's files.
QString Folder(const QString& name)
{
    const QString dir = zortest::TempRoot() + QStringLiteral("/filecmd/") + name;
    QDir(dir).removeRecursively();
    QDir().mkpath(dir);
    return dir;
}

// The ASSERT returns from this helper alone: the calling test goes on after a failed open, though
// it is reported as failed. The file is closed, and so flushed, when the helper returns.
void WriteText(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// A file that cannot be opened gives the same empty result as an empty file, so callers compare
// with content that is not empty.
QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The header of an SQLite file is 16 bytes long including its closing zero byte; the explicit
// length brings that byte into the comparison.
bool IsSqlite(const QString& path)
{
    return ReadBytes(path).startsWith(QByteArray("SQLite format 3", 16));
}

}  // namespace

// ---- the file-type check ----

struct ExtensionCase
{
    const char* path;
    // True lets .zor and .zorm pass beside .zorx, as the open command does; new and merge refuse
    // them.
    bool allowOld;
    bool accepted;
    const char* shownExtension;  // in the message when refused
};

class ExtensionCheck : public ::testing::TestWithParam<ExtensionCase>
{};

TEST_P(ExtensionCheck, AcceptsOrNamesTheExtensionAsWritten)
{
    const ExtensionCase& c = GetParam();
    ScriptedUiPort ui;
    // Expected before the call, since the box is shown while the check runs. For accepted paths
    // nothing is expected.
    if (!c.accepted)
        ui.ExpectBox(Expect::Id(IDS_ILLEGAL_FILE_TYPE));
    EXPECT_EQ(CFileCommands::CheckFileExtension(QString::fromUtf8(c.path), c.allowOld), c.accepted);
    if (!c.accepted) {
        ASSERT_EQ(ui.Texts().size(), 1);
        EXPECT_EQ(ui.Texts().first(), zor::FormatString(IDS_ILLEGAL_FILE_TYPE, QString::fromUtf8(c.shownExtension)));
    }
}

// Case does not matter for acceptance, but the message repeats the extension as typed. It is
// whatever follows the last dot of the whole path: "/t/ordner.v2/Turnier" gives "v2/Turnier", and
// a path without a dot gives an empty text.
INSTANTIATE_TEST_SUITE_P(
    Table, ExtensionCheck,
    ::testing::Values(
        ExtensionCase{"/t/Turnier.zorx", false, true, ""}, ExtensionCase{"/t/Turnier.ZORX", false, true, ""},
        ExtensionCase{"/t/Turnier.ZorX", true, true, ""}, ExtensionCase{"/t/X.ZORM", true, true, ""},
        ExtensionCase{"/t/x.Zor", true, true, ""}, ExtensionCase{"/t/x.zorm", true, true, ""},
        ExtensionCase{"/t/X.ZORM", false, false, "ZORM"}, ExtensionCase{"/t/x.Zor", false, false, "Zor"},
        ExtensionCase{"/t/Turnier", true, false, ""}, ExtensionCase{"/t/ordner.v2/Turnier", true, false, "v2/Turnier"},
        ExtensionCase{"/t/Turnier.zorx.bak", true, false, "bak"}, ExtensionCase{"/t/Turnier.zip", true, false, "zip"}));

TEST(FileCommands, OpenFilterNamesAllThreeTypes)
{
    EXPECT_EQ(CFileCommands::GetOpenFileFilter(), zor::LoadString(IDS_FILTER_TOURNEY_ALL));
    EXPECT_TRUE(CFileCommands::GetOpenFileFilter().contains(QLatin1String("*.zorm")));
}

// ---- new ----

TEST(FileNew, CopiesTheTemplateOpensItAndFollowsTheFolder)
{
    zortest::NewTournamentFile();  // names the template as an installation does
    const QString dir = Folder("new");
    const QString path = dir + QStringLiteral("/Neu.zorx");
    FakeShellHost host;
    CFileCommands commands(host);
    // Switched on beforehand so that the check below proves that the command clears it.
    commands.SetMergeMode(true);
    // A folder that differs from the chosen file's, so the test sees both the old value passed to
    // the dialog and the new one taken from the answer.
    commands.SetDefaultFolder(QStringLiteral("/nirgends"));
    ScriptedUiPort ui;
    ui.AnswerFile(path);

    commands.OnFileNew();

    ASSERT_EQ(ui.FileRequests().size(), 1);
    const zor::FileDialogRequest& asked = ui.FileRequests().first();
    // False asks for a dialog that names a file to save, which is why overwriting has to be
    // confirmed there.
    EXPECT_FALSE(asked.open);
    EXPECT_TRUE(asked.confirmOverwrite);
    EXPECT_EQ(asked.title, zor::LoadString(IDS_TITLE_FILE_NEW));
    EXPECT_EQ(asked.initialDir, QStringLiteral("/nirgends"));
    EXPECT_EQ(host.opened, QStringList{path});
    EXPECT_FALSE(commands.IsMergeMode());
    EXPECT_EQ(commands.GetDefaultFolder(), dir);
    // An equal number of clubs shows that the new file was filled from the template and is not
    // just an empty database.
    EXPECT_EQ(zortest::QueryRawInt(path, "SELECT COUNT(*) FROM Clubs"),
              zortest::QueryRawInt(zortest::TemplatePath(), "SELECT COUNT(*) FROM Clubs"));
}

TEST(FileNew, ReplacesAnExistingFileAfterTheDialogAsked)
{
    zortest::NewTournamentFile();
    const QString path = Folder("new-replace") + QStringLiteral("/Alt.zorx");
    // Plain text, so the SQLite header found afterwards can only come from the replacement.
    WriteText(path, "keine Datenbank");
    FakeShellHost host;
    CFileCommands commands(host);
    ScriptedUiPort ui;
    ui.AnswerFile(path);

    commands.OnFileNew();

    EXPECT_TRUE(ui.FileRequests().first().confirmOverwrite);
    EXPECT_TRUE(IsSqlite(path));
    EXPECT_EQ(host.opened, QStringList{path});
}

TEST(FileNew, RefusesTheFileOfATournamentOpenHere)
{
    zortest::NewTournamentFile();
    const QString dir = Folder("new-open");
    const QString path = dir + QStringLiteral("/Offen.zorx");
    WriteText(path, "Turnier in Arbeit");
    FakeShellHost host;
    // The paths have to be compared after resolving "..", or the open tournament would be
    // overwritten.
    host.openPaths << dir + QStringLiteral("/../new-open/Offen.zorx");  // another spelling of the same file
    CFileCommands commands(host);
    ScriptedUiPort ui;
    ui.AnswerFile(path);
    ui.ExpectBox(Expect::Id(IDS_FILE_IS_OPEN));

    commands.OnFileNew();

    // The content has to be unchanged as well: a refusal after the copy would have destroyed the
    // tournament.
    EXPECT_EQ(ReadBytes(path), QByteArray("Turnier in Arbeit"));
    EXPECT_TRUE(host.opened.isEmpty());
}

TEST(FileNew, RefusesOldTypesAndStopsOnCancel)
{
    zortest::NewTournamentFile();
    const QString dir = Folder("new-type");
    FakeShellHost host;
    CFileCommands commands(host);
    ScriptedUiPort ui;
    ui.AnswerFile(dir + QStringLiteral("/Alt.ZORM"));
    ui.ExpectBox(Expect::Text(QStringLiteral("'ZORM'")));
    // An empty answer stands for Cancel. It belongs to the second call, since the first one ends
    // with the refused type and does not ask again.
    ui.AnswerFile(QString());

    commands.OnFileNew();
    commands.OnFileNew();

    EXPECT_FALSE(QFileInfo::exists(dir + QStringLiteral("/Alt.ZORM")));
    EXPECT_TRUE(host.opened.isEmpty());
}

TEST(FileNew, AMissingTemplateShowsTheSystemErrorAndOpensNothing)
{
    const QString dir = Folder("new-notemplate");
    // The other tests for new files call NewTournamentFile to have a template named; here the
    // settings are cleared instead, so there is none to copy.
    zortest::ResetSettings();
    FakeShellHost host;
    CFileCommands commands(host);
    ScriptedUiPort ui;
    ui.AnswerFile(dir + QStringLiteral("/Neu.zorx"));
    ui.ExpectBox(Expect::Text(zor::SystemErrorText(ERROR_FILE_NOT_FOUND)));

    commands.OnFileNew();

    EXPECT_FALSE(QFileInfo::exists(dir + QStringLiteral("/Neu.zorx")));
    EXPECT_TRUE(host.opened.isEmpty());
}

// ---- open and merge ----

TEST(FileOpen, AcceptsOldTypesAndClearsTheMergeSwitch)
{
    FakeShellHost host;
    CFileCommands commands(host);
    commands.SetMergeMode(true);
    ScriptedUiPort ui;
    // The file need not exist: the dialog is scripted and the host merely records the path.
    ui.AnswerFile(QStringLiteral("/daten/Alt.ZOR"));

    commands.OnFileOpen();

    EXPECT_EQ(ui.FileRequests().first().filter, CFileCommands::GetOpenFileFilter());
    EXPECT_TRUE(ui.FileRequests().first().mustExist);
    EXPECT_EQ(host.opened, QStringList{QStringLiteral("/daten/Alt.ZOR")});
    EXPECT_FALSE(commands.IsMergeMode());
    EXPECT_EQ(commands.GetDefaultFolder(), QStringLiteral("/daten"));
}

TEST(FileMerge, SetsTheSwitchAndRefusesOldTypes)
{
    FakeShellHost host;
    CFileCommands commands(host);
    ScriptedUiPort ui;
    ui.AnswerFile(QStringLiteral("/daten/Alt.zorm"));
    ui.ExpectBox(Expect::Id(IDS_ILLEGAL_FILE_TYPE));
    ui.AnswerFile(QStringLiteral("/daten/Erster.zorx"));

    // The switch is set only for an accepted file. Were it set before the type check, a refused
    // merge would leave it on for the next open.
    commands.OnFileMerge();
    EXPECT_FALSE(commands.IsMergeMode());
    EXPECT_TRUE(host.opened.isEmpty());
    commands.OnFileMerge();

    EXPECT_TRUE(commands.IsMergeMode());
    EXPECT_EQ(host.opened, QStringList{QStringLiteral("/daten/Erster.zorx")});
    EXPECT_EQ(ui.FileRequests().first().title, zor::FormatString(IDS_MERGE_SOURCE_TITLE, 1));
}

// ---- copy and rename ----

enum class Operation { Copy, Rename };

// One refused copy or rename: the answer to the target dialog, which file is open, and the message
// that has to appear.
struct RefusalCase
{
    // Names the case's folder as well as the generated test, so it has to be unique in the table.
    const char* name;
    Operation operation;
    const char* targetName;  // the answer to the target dialog
    int openFile;            // 0 none, 1 the source, 2 the target is open here
    unsigned message;
};

class CopyRenameRefusal : public ::testing::TestWithParam<RefusalCase>
{};

// The source holds "Quelle" and an open target "Ziel"; both have to keep these texts whichever
// command runs. The two dialog answers are the same for copy and rename, source first and target
// second.
TEST_P(CopyRenameRefusal, LeavesBothFilesAsTheyWere)
{
    const RefusalCase& c = GetParam();
    const QString dir = Folder(QString::fromUtf8(c.name));
    const QString source = dir + QStringLiteral("/Quelle.zorx");
    const QString target = dir + QLatin1Char('/') + QString::fromUtf8(c.targetName);
    WriteText(source, "Quelle");
    // Written just for the cases with an open target. In the others the target is absent, so its
    // appearance would reveal a command that acted before it refused.
    if (c.openFile == 2)
        WriteText(target, "Ziel");
    FakeShellHost host;
    if (c.openFile == 1)
        host.openPaths << source;
    if (c.openFile == 2)
        host.openPaths << target;
    CFileCommands commands(host);
    ScriptedUiPort ui;
    ui.AnswerFile(source);
    ui.AnswerFile(target);
    ui.ExpectBox(Expect::Id(c.message));

    if (c.operation == Operation::Copy)
        commands.OnFileCopy();
    else
        commands.OnFileRename();

    EXPECT_EQ(ReadBytes(source), QByteArray("Quelle"));
    if (c.openFile == 2) {
        EXPECT_EQ(ReadBytes(target), QByteArray("Ziel"));
    } else if (target != source) {
        // Skipped when the target is the very path of the source, as in "copy-same", because that
        // file has to remain.
        EXPECT_FALSE(QFileInfo::exists(target));
    }
    EXPECT_TRUE(host.opened.isEmpty());
}

// Names that differ in case alone count as the same file, so "QUELLE.ZORX" is refused for
// "Quelle.zorx". An open source blocks a rename, and an open target blocks both commands.
INSTANTIATE_TEST_SUITE_P(
    Table, CopyRenameRefusal,
    ::testing::Values(RefusalCase{"copy-case", Operation::Copy, "QUELLE.ZORX", 0, IDS_TARGET_EQUALS_SOURCE},
                      RefusalCase{"rename-case", Operation::Rename, "quelle.zorx", 0, IDS_TARGET_EQUALS_SOURCE},
                      RefusalCase{"copy-same", Operation::Copy, "Quelle.zorx", 0, IDS_TARGET_EQUALS_SOURCE},
                      RefusalCase{"rename-source-open", Operation::Rename, "Ziel.zorx", 1, IDS_FILE_IS_OPEN},
                      RefusalCase{"copy-target-open", Operation::Copy, "Ziel.zorx", 2, IDS_FILE_IS_OPEN},
                      RefusalCase{"rename-target-open", Operation::Rename, "Ziel.zorx", 2, IDS_FILE_IS_OPEN}),
    [](const auto& info) {
        // googletest allows letters, digits and underscores in these names, so "copy-case" becomes
        // "copy_case".
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

TEST(FileCopy, ATournamentFileIsCopiedAsAValidDatabaseWithItsRows)
{
    const QString source = zortest::NewTournamentFile(QStringLiteral("Kopierquelle.zorx"));
    // The rows are written directly to the file, with umlauts in them to show that text arrives
    // unchanged.
    zortest::ExecRaw(source,
                     QStringLiteral("INSERT INTO Clubs (ID, Name, City) VALUES (100001, 'TTC Grün-Weiß', 'Köln');"
                                    "INSERT INTO Clubs (ID, Name) VALUES (100002, 'SV Nord');"));
    const QString target = Folder("copy-db") + QStringLiteral("/Kopie.zorx");
    FakeShellHost host;
    CFileCommands commands(host);
    ScriptedUiPort ui;
    ui.AnswerFile(source);
    ui.AnswerFile(target);

    commands.OnFileCopy();

    ASSERT_TRUE(IsSqlite(target));
    EXPECT_EQ(zortest::QueryRawInt(target, "SELECT COUNT(*) FROM Clubs WHERE ID IN (100001, 100002)"), 2);
    EXPECT_EQ(zortest::QueryRawText(target, "SELECT City FROM Clubs WHERE ID = 100001"), QStringLiteral("Köln"));
    EXPECT_EQ(zortest::QueryRawText(target, "PRAGMA integrity_check"), QStringLiteral("ok"));
    // Nothing but the copy may be in the folder: a leftover log or temporary file would show up
    // here.
    EXPECT_EQ(QDir(QFileInfo(target).absolutePath()).entryList(QDir::Files), QStringList{QStringLiteral("Kopie.zorx")});
    // The target dialog starts with the source's name in the source's folder.
    EXPECT_EQ(ui.FileRequests().at(1).fileName, QStringLiteral("Kopierquelle.zorx"));
    EXPECT_EQ(ui.FileRequests().at(1).initialDir, QFileInfo(source).absolutePath());
    EXPECT_TRUE(host.opened.isEmpty());
}

// Unlike a rename, a copy leaves the source in place, so a source that is open here is no reason
// to refuse.
TEST(FileCopy, ATournamentOpenHereIsCopiedAsItStands)
{
    const QString source = zortest::NewTournamentFile(QStringLiteral("Offen.zorx"));
    zortest::ExecRaw(source, QStringLiteral("INSERT INTO Clubs (ID, Name) VALUES (100001, 'TTC Offen');"));
    const QString target = Folder("copy-open") + QStringLiteral("/Kopie.zorx");
    FakeShellHost host;
    host.openPaths << source;
    CFileCommands commands(host);
    ScriptedUiPort ui;
    ui.AnswerFile(source);
    ui.AnswerFile(target);

    commands.OnFileCopy();

    EXPECT_TRUE(ui.Boxes().isEmpty());
    ASSERT_TRUE(IsSqlite(target));
    EXPECT_EQ(zortest::QueryRawText(target, "SELECT Name FROM Clubs WHERE ID = 100001"), QStringLiteral("TTC Offen"));
    EXPECT_TRUE(host.opened.isEmpty());
}

TEST(FileCopy, AnyOtherFileIsCopiedByteForByteOverAnExistingTarget)
{
    const QString dir = Folder("copy-bytes");
    // The explicit length keeps the zero byte and what follows it; without it the array would end
    // there and a copy that stops at zero would pass.
    const QByteArray content("Zeile 1\r\nZeile 2\r\n\0Ende", 22);
    WriteText(dir + QStringLiteral("/Liste.txt"), content);
    WriteText(dir + QStringLiteral("/Ziel.txt"), "alt");
    FakeShellHost host;
    CFileCommands commands(host);
    ScriptedUiPort ui;
    ui.AnswerFile(dir + QStringLiteral("/Liste.txt"));
    ui.AnswerFile(dir + QStringLiteral("/Ziel.txt"));

    commands.OnFileCopy();

    EXPECT_EQ(ReadBytes(dir + QStringLiteral("/Ziel.txt")), content);
    EXPECT_EQ(ReadBytes(dir + QStringLiteral("/Liste.txt")), content);
    // Also checks that no temporary file is left beside the two.
    EXPECT_EQ(QDir(dir).entryList(QDir::Files), (QStringList{QStringLiteral("Liste.txt"), QStringLiteral("Ziel.txt")}));
}

TEST(FileCopy, AMissingTargetFolderShowsTheSystemError)
{
    const QString dir = Folder("copy-nofolder");
    WriteText(dir + QStringLiteral("/Liste.txt"), "x");
    FakeShellHost host;
    CFileCommands commands(host);
    ScriptedUiPort ui;
    ui.AnswerFile(dir + QStringLiteral("/Liste.txt"));
    ui.AnswerFile(dir + QStringLiteral("/fehlt/Ziel.txt"));
    ui.ExpectBox(Expect::Text(zor::SystemErrorText(ERROR_PATH_NOT_FOUND)));

    commands.OnFileCopy();

    // The command must not create the folder to make the copy succeed.
    EXPECT_FALSE(QFileInfo::exists(dir + QStringLiteral("/fehlt")));
}

TEST(FileRename, MovesTheFileAndReplacesAnExistingTarget)
{
    const QString dir = Folder("rename");
    WriteText(dir + QStringLiteral("/Alt.zorx"), "Turnier");
    WriteText(dir + QStringLiteral("/Neu.zorx"), "wird ersetzt");
    FakeShellHost host;
    // Another open file in the same folder must not block the rename; what counts is whether the
    // source or target is open.
    host.openPaths << dir + QStringLiteral("/Anderes.zorx");
    CFileCommands commands(host);
    ScriptedUiPort ui;
    ui.AnswerFile(dir + QStringLiteral("/Alt.zorx"));
    ui.AnswerFile(dir + QStringLiteral("/Neu.zorx"));

    commands.OnFileRename();

    EXPECT_FALSE(QFileInfo::exists(dir + QStringLiteral("/Alt.zorx")));
    EXPECT_EQ(ReadBytes(dir + QStringLiteral("/Neu.zorx")), QByteArray("Turnier"));
    EXPECT_TRUE(ui.FileRequests().at(1).confirmOverwrite);
    EXPECT_EQ(ui.FileRequests().at(1).title, zor::LoadString(IDS_TITLE_RENAME_TARGET));
}

TEST(FileCopyRename, ACancelledDialogEndsTheCommand)
{
    const QString dir = Folder("cancel");
    WriteText(dir + QStringLiteral("/A.zorx"), "a");
    FakeShellHost host;
    CFileCommands commands(host);
    ScriptedUiPort ui;
    // The first answer cancels the copy at its source dialog. The next two belong to the rename,
    // which gets a source and is cancelled at the target.
    ui.AnswerFile(QString());
    ui.AnswerFile(dir + QStringLiteral("/A.zorx"));
    ui.AnswerFile(QString());

    commands.OnFileCopy();
    commands.OnFileRename();

    EXPECT_EQ(QDir(dir).entryList(QDir::Files), QStringList{QStringLiteral("A.zorx")});
}

// A file dialog the system could not show: it ends with an error code.
class FailingFileDialogs : public ScriptedUiPort
{
public:
    explicit FailingFileDialogs(unsigned code) : m_code(code) {}
    bool GetFileName(const zor::FileDialogRequest& request, QString& path, unsigned& error) override
    {
        // The base runs first so that the request is recorded and the scripted answer used up; its
        // result is then replaced by the failure.
        ScriptedUiPort::GetFileName(request, path, error);
        error = m_code;
        return false;
    }

private:
    unsigned m_code;
};

// The error code alone separates the two cases, since the dialog returns false in both: 0 is a
// Cancel and stays silent, another value is shown in hexadecimal, 0xFFFF as "0xffff".
TEST(FileCommands, AFileDialogThatFailsShowsItsErrorCodeAndACancelShowsNothing)
{
    const struct
    {
        unsigned code;
        const char* shown;  // empty: no message
    } cases[] = {
        {0x3002, "Dialog-Fehler. Fehler-Code: 0x3002"}, {0xFFFF, "Dialog-Fehler. Fehler-Code: 0xffff"}, {0, ""}};
    for (const auto& c : cases) {
        FakeShellHost host;
        CFileCommands commands(host);
        FailingFileDialogs ui(c.code);
        ui.AnswerFile(QString());
        if (*c.shown)
            ui.ExpectBox(Expect::Id(IDS_DIALOG_ERROR));
        commands.OnFileOpen();
        // Checked within the loop, so that an unused answer or box is reported for the code it
        // belongs to.
        ui.VerifyAllUsed();
        EXPECT_EQ(ui.Texts(), *c.shown ? QStringList{QString::fromUtf8(c.shown)} : QStringList()) << c.code;
        EXPECT_TRUE(host.opened.isEmpty()) << c.code;
    }
}

// ---- recent files ----

TEST(RecentFiles, ARefusedTypeOrAFailedOpenDropsTheEntry)
{
    FakeShellHost host;
    host.recent = {QStringLiteral("/d/Liste.txt"), QStringLiteral("/d/Weg.zorx"), QStringLiteral("/d/Alt.zorm"),
                   QStringLiteral("/d/Gut.zorx")};
    host.failingOpens << QStringLiteral("/d/Weg.zorx");
    CFileCommands commands(host);
    commands.SetMergeMode(true);
    ScriptedUiPort ui;
    ui.ExpectBox(Expect::Text(QStringLiteral("'txt'")));

    // Every call shifts the list. "Liste.txt" is dropped for its type, which brings "Weg.zorx" to
    // the first place, where its failed open drops it too. The first place then holds "Alt.zorm",
    // so "Gut.zorx" is opened with the command one higher. A refused or failed entry still counts
    // as handled.
    EXPECT_TRUE(commands.OnOpenRecentFile(CFileCommands::kFirstRecentFile));      // refused type
    EXPECT_TRUE(commands.OnOpenRecentFile(CFileCommands::kFirstRecentFile));      // open fails
    EXPECT_TRUE(commands.OnOpenRecentFile(CFileCommands::kFirstRecentFile + 1));  // opens
    EXPECT_FALSE(commands.IsMergeMode());

    EXPECT_EQ(host.recent, (QStringList{QStringLiteral("/d/Alt.zorm"), QStringLiteral("/d/Gut.zorx")}));
    // "Liste.txt" is absent because its type is checked before the host is asked.
    EXPECT_EQ(host.opened, (QStringList{QStringLiteral("/d/Weg.zorx"), QStringLiteral("/d/Gut.zorx")}));
}

// Covers the command just past the single entry and those just outside the reserved range on both
// sides. A false result must leave the list and the host untouched.
TEST(RecentFiles, ACommandOutsideTheListIsNotHandled)
{
    FakeShellHost host;
    host.recent = {QStringLiteral("/d/Gut.zorx")};
    CFileCommands commands(host);
    EXPECT_FALSE(commands.OnOpenRecentFile(CFileCommands::kFirstRecentFile + 1));
    EXPECT_FALSE(commands.OnOpenRecentFile(CFileCommands::kFirstRecentFile - 1));
    EXPECT_FALSE(commands.OnOpenRecentFile(CFileCommands::kLastRecentFile + 1));
    EXPECT_TRUE(host.opened.isEmpty());
    EXPECT_EQ(host.recent.size(), 1);
}

// ---- a new file at a path where an earlier file's log was left ----

namespace {

// Leaves beside path the WAL log of another file holding the club "Altverein",
// as a file deleted while another program held it in WAL mode leaves it.
void LeaveStaleLog(const QString& path)
{
    const QString other = zortest::NewTournamentFile(QStringLiteral("Vorgaenger.zorx"));
    QByteArray log;
    {
        // While the holder keeps the file open, the insert stays in the "-wal" file. SQLite
        // removes that log when the last connection closes, so it is read inside this block.
        zortest::WalHolder holder(other);
        ASSERT_TRUE(holder.InWal());
        zortest::ExecRaw(other, QStringLiteral("INSERT INTO Clubs (ID, Name) VALUES (100077, 'Altverein')"));
        log = ReadBytes(other + QStringLiteral("-wal"));
    }
    // With an empty log the tests would pass without showing anything.
    ASSERT_FALSE(log.isEmpty());
    // Only the log is put there; the database file itself is not created or changed by this
    // helper.
    WriteText(path + QStringLiteral("-wal"), log);
}

enum class Creation { New, Copy, Rename, Backup };

struct StaleLogCase
{
    // Used for the folder and, unchanged, as the test's name, so it may hold no character
    // googletest rejects.
    const char* name;
    Creation creation;
};

class StaleLog : public ::testing::TestWithParam<StaleLogCase>
{};

}  // namespace

// SQLite would apply a log lying beside a database of the same name when it opens it. "Altverein"
// is found only in that log and "Eigener Verein" only in the source, so the two counts tell which
// rows the new file holds.
TEST_P(StaleLog, TheNewFileHoldsOnlyItsOwnRows)
{
    const StaleLogCase& c = GetParam();
    const QString dir = Folder(QStringLiteral("stale-") + QString::fromUtf8(c.name));
    // The file the command writes from: the template for a new file, else a tournament with one club of its own.
    const QString source = zortest::NewTournamentFile(QStringLiteral("Quelle.zorx"));
    zortest::ExecRaw(source, QStringLiteral("INSERT INTO Clubs (ID, Name) VALUES (100078, 'Eigener Verein')"));
    QString target = dir + QStringLiteral("/Turnier.zorx");
    // A backup chooses its own target, so the log has to lie where the first backup of
    // "Turnier.zorx" is written: "Turnier.0.backup" in the folder "Backup".
    if (c.creation == Creation::Backup) {
        QDir().mkpath(dir + QStringLiteral("/Backup"));
        // QFile::copy does not replace an existing file.
        QFile::remove(dir + QStringLiteral("/Turnier.zorx"));
        ASSERT_TRUE(QFile::copy(source, dir + QStringLiteral("/Turnier.zorx")));
        target = dir + QStringLiteral("/Backup/Turnier.0.backup");
    }
    // Has to come before the command, which is to find the log already there.
    LeaveStaleLog(target);
    FakeShellHost host;
    CFileCommands commands(host);
    ScriptedUiPort ui;
    switch (c.creation) {
    case Creation::New:
        ui.AnswerFile(target);
        commands.OnFileNew();
        break;
    case Creation::Copy:
        ui.AnswerFile(source);
        ui.AnswerFile(target);
        commands.OnFileCopy();
        break;
    case Creation::Rename:
        ui.AnswerFile(source);
        ui.AnswerFile(target);
        commands.OnFileRename();
        break;
    case Creation::Backup: {
        QString last;
        ASSERT_EQ(CBackup::CreateBackup(dir + QStringLiteral("/Turnier.zorx"), false, false, last),
                  CBackup::BACKUP_WRITTEN);
        break;
    }
    }

    ASSERT_TRUE(IsSqlite(target));
    // Checked before the queries below, because opening the database with SQLite could itself
    // change or remove a log.
    EXPECT_FALSE(QFileInfo::exists(target + QStringLiteral("-wal")));
    EXPECT_EQ(zortest::QueryRawInt(target, "SELECT COUNT(*) FROM Clubs WHERE Name = 'Altverein'"), 0);
    // A new file is made from the template, which lacks this club; the other three take it over
    // from the source.
    EXPECT_EQ(zortest::QueryRawInt(target, "SELECT COUNT(*) FROM Clubs WHERE Name = 'Eigener Verein'"),
              c.creation == Creation::New ? 0 : 1);
    EXPECT_EQ(zortest::QueryRawText(target, "PRAGMA integrity_check"), QStringLiteral("ok"));
}

INSTANTIATE_TEST_SUITE_P(Table, StaleLog,
                         ::testing::Values(StaleLogCase{"new", Creation::New}, StaleLogCase{"copy", Creation::Copy},
                                           StaleLogCase{"rename", Creation::Rename},
                                           StaleLogCase{"backup", Creation::Backup}),
                         [](const ::testing::TestParamInfo<StaleLogCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(StaleLog, ALinkInTheLogsPlaceIsRemovedNotWhatItPointsTo)
{
    zortest::NewTournamentFile();
    const QString dir = Folder("stale-link");
    const QString target = dir + QStringLiteral("/Turnier.zorx");
    WriteText(dir + QStringLiteral("/Fremd.txt"), "bleibt");
    // SQLite names its rollback journal this way, so a link here stands in the way just as a
    // leftover log does.
    ASSERT_TRUE(QFile::link(dir + QStringLiteral("/Fremd.txt"), target + QStringLiteral("-journal")));
    FakeShellHost host;
    CFileCommands commands(host);
    ScriptedUiPort ui;
    ui.AnswerFile(target);

    commands.OnFileNew();

    EXPECT_TRUE(IsSqlite(target));
    // isSymLink looks at the link itself, where exists() would follow it to the file it points to.
    EXPECT_FALSE(QFileInfo(target + QStringLiteral("-journal")).isSymLink());
    EXPECT_EQ(ReadBytes(dir + QStringLiteral("/Fremd.txt")), QByteArray("bleibt"));
}

// ---- files other programs hold ----

namespace {

// The held file's part in the command: the target for New, CopyOnto and RenameOnto, the source for
// RenameFrom and Merge.
enum class HeldCommand { New, CopyOnto, RenameFrom, RenameOnto, Merge };

struct HeldCase
{
    const char* name;
    HeldCommand command;
};

class HeldByAnotherProgram : public ::testing::TestWithParam<HeldCase>
{};

}  // namespace

// Another program holds the file open in WAL mode with a commit still in its "-wal": every file command that
// would move, replace or open it refuses with a word, moves nothing, and that commit and the program's next one
// stay in the file where it is.
TEST_P(HeldByAnotherProgram, TheCommandRefusesAndTheProgramsCommitsStay)
{
    const HeldCase& c = GetParam();
    const QString dir = Folder(QStringLiteral("held-") + QString::fromUtf8(c.name));
    const QString held = dir + QStringLiteral("/Gehalten.zorx");
    const QString other = dir + QStringLiteral("/Anderes.zorx");
    // Plain text suffices: the refusal has to come before this file is moved or overwritten, and
    // its content shows whether it did.
    WriteText(other, "anderes");
    zortest::WalProgram program(held);
    ASSERT_TRUE(program.Holding());
    FakeShellHost host;
    CFileCommands commands(host);
    ScriptedUiPort ui;
    // The same message for all five commands, naming the held file whichever of the two dialogs it
    // was chosen in.
    ui.ExpectBox(Expect::Text(zor::FormatString(IDS_FILE_HELD_ELSEWHERE, held)));
    switch (c.command) {
    case HeldCommand::New:
        ui.AnswerFile(held);
        commands.OnFileNew();
        break;
    case HeldCommand::CopyOnto:
        ui.AnswerFile(other);
        ui.AnswerFile(held);
        commands.OnFileCopy();
        break;
    case HeldCommand::RenameFrom:
        ui.AnswerFile(held);
        // A free name, so the held file itself is the one reason left to refuse.
        ui.AnswerFile(dir + QStringLiteral("/Neu.zorx"));
        commands.OnFileRename();
        break;
    case HeldCommand::RenameOnto:
        ui.AnswerFile(other);
        ui.AnswerFile(held);
        commands.OnFileRename();
        break;
    case HeldCommand::Merge:
        ui.AnswerFile(held);
        commands.OnFileMerge();
        break;
    }
    EXPECT_EQ(ui.Boxes().size(), 1) << ui.Texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(host.opened.isEmpty());
    // Only RenameFrom names this file; in the other cases the check holds trivially.
    EXPECT_FALSE(QFileInfo::exists(dir + QStringLiteral("/Neu.zorx")));
    EXPECT_EQ(ReadBytes(other), QByteArray("anderes"));

    // The program makes its second commit only now, after the refused command. Had the file been
    // moved or replaced, that commit would go astray and "zweite" would be lacking below.
    ASSERT_EQ(program.CommitAndEnd(), 0);
    EXPECT_EQ(zortest::WalProgram::Notes(held), QStringLiteral("erste,zweite"));
    EXPECT_EQ(zortest::QueryRawText(held, "PRAGMA integrity_check"), QStringLiteral("ok"));
}

INSTANTIATE_TEST_SUITE_P(Table, HeldByAnotherProgram,
                         ::testing::Values(HeldCase{"new", HeldCommand::New},
                                           HeldCase{"copy_onto", HeldCommand::CopyOnto},
                                           HeldCase{"rename_from", HeldCommand::RenameFrom},
                                           HeldCase{"rename_onto", HeldCommand::RenameOnto},
                                           HeldCase{"merge", HeldCommand::Merge}),
                         [](const ::testing::TestParamInfo<HeldCase>& info) { return std::string(info.param.name); });

// A program that held the file in WAL mode ended without taking its "-wal" into the file (it was killed): the
// rename moves the file whole, its last commit included, and leaves no log behind at either name.
TEST(FileRename, AFileWithTheLogOfAnEndedProgramMovesWhole)
{
    const QString dir = Folder(QStringLiteral("rename-log"));
    const QString running = dir + QStringLiteral("/Laufend.zorx");
    const QString left = dir + QStringLiteral("/Hinterlassen.zorx");
    const QString target = dir + QStringLiteral("/Umbenannt.zorx");
    zortest::ExecRaw(running, QStringLiteral("CREATE TABLE Notiz (Text); INSERT INTO Notiz VALUES ('erste')"));
    {
        // With this connection open the next insert stays in the log, so "erste" is in the
        // database file and "zweite" only in its "-wal".
        zortest::WalHolder holder(running);
        ASSERT_TRUE(holder.InWal());
        zortest::ExecRaw(running, QStringLiteral("INSERT INTO Notiz VALUES ('zweite')"));
        // What a killed program leaves: the file and its log, as they are while it runs.
        ASSERT_TRUE(QFile::copy(running, left));
        // Copied before the block ends, since closing the last connection would take the log into
        // the file and delete it.
        ASSERT_TRUE(QFile::copy(running + QStringLiteral("-wal"), left + QStringLiteral("-wal")));
    }
    // Makes sure that there is a commit to lose; with an empty log a rename of the bare file would
    // pass too.
    ASSERT_GT(QFileInfo(left + QStringLiteral("-wal")).size(), 0);
    FakeShellHost host;
    CFileCommands commands(host);
    ScriptedUiPort ui;
    ui.AnswerFile(left);
    ui.AnswerFile(target);

    commands.OnFileRename();

    EXPECT_TRUE(ui.Boxes().isEmpty()) << ui.Texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(QFileInfo::exists(left));
    // Runs before the rows are read, as opening the target could clear a log away. A log left at
    // the old name would be applied to the next file created there.
    for (const QString& name : {left, target})
        for (const char* suffix : {"-wal", "-journal"})
            EXPECT_FALSE(QFileInfo::exists(name + QLatin1String(suffix))) << name.toStdString() << suffix;
    // "zweite" was only in the log, so finding it shows that the log was taken into the file
    // before the move or along with it.
    EXPECT_EQ(zortest::WalProgram::Notes(target), QStringLiteral("erste,zweite"));
}
