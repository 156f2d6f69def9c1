// The user's team play system files: written and read by the same format, a
// free code drawn among the unused ones, a name in other letter case writing
// the existing file, and names that could leave the folder refused.

#include "app/document/DocTestUtil.h"

#include "competitions/config/TeamPlaySystemFiles.h"
#include "matchadmin/PlaySystem.h"
#include "runtime/Random.h"
#include "strings/StringUtil.h"
#include "stringids/compconfig.h"

#include <QDir>
#include <QFile>

using namespace zordoctest;
using namespace zor::compconf;

namespace {

class TeamPlaySystemFilesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The data folder is a setting shared by the whole test program. It is reset before each
        // test to drop leftovers and again in TearDown, so that the path does not reach tests of
        // other fixtures.
        zortest::ResetSettings();
        folder = zortest::TempRoot() + "/systems";
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        SetProfileString("Settings", "ZorLocalPath", folder);
    }
    void TearDown() override { zortest::ResetSettings(); }

    // Creates an empty file; the temporary QFile closes it at once. That is enough where only the
    // code at the start of the file name counts.
    void Touch(const QString& name) { QFile(folder + "/" + name).open(QIODevice::WriteOnly); }
    QStringList Files() const { return QDir(folder).entryList({QStringLiteral("*.tmpls")}, QDir::Files, QDir::Name); }

    static GameParam Game(int num, const char* type, const char* a, const char* b)
    {
        GameParam g;
        g.gameNum = num;
        g.typeText = QString::fromUtf8(type);
        g.posTextA = QString::fromUtf8(a);
        g.posTextB = QString::fromUtf8(b);
        return g;
    }

    zortest::ScriptedUiPort ui;
    QString folder;
};

// Two men and two women with one double and one mixed. The header line made from it is 4;1;1;2;0,
// in the order players, doubles, mixed, women, women's doubles, which differs from the order of
// the assignments.
PlaySystemFileData MixedSystem()
{
    PlaySystemFileData d;
    d.name = QStringLiteral("Pokal Süd");
    d.players = 4;
    d.doubles = 1;
    d.mixed = 1;
    d.women = 2;
    d.womensDoubles = 0;
    return d;
}

}  // namespace

TEST_F(TeamPlaySystemFilesTest, WhatTheEditorWritesTheMatchAdministrationReads)
{
    PlaySystemFileData d = MixedSystem();
    d.games = {Game(1, "H Einzel", "A1", "B2"), Game(2, "D Einzel", "A2", "B1"), Game(3, "H Doppel", "A", "B"),
               Game(4, "Mixed", "A", "B")};
    CTeamPlaySystemFiles files;
    int code = 0;
    // A code of 0 stands for no code yet: Save draws one and hands it back through the reference,
    // so the test can check only its range and has to build the expected file name from it.
    ASSERT_EQ(files.Save(code, d, true), CTeamPlaySystemFiles::SaveResult::Saved);
    ASSERT_GE(code, 100);
    ASSERT_LE(code, 999);
    EXPECT_EQ(Files(), QStringList{QStringLiteral("%1_Pokal Süd.tmpls").arg(code)});

    QStringList lines;
    ASSERT_TRUE(zor::ReadTextFileLines(folder + "/" + Files().first(), lines));
    EXPECT_EQ(lines.mid(0, 3),
              (QStringList{QStringLiteral("%1;Pokal Süd").arg(code), "4;1;1;2;0", "1;H Einzel;A1;B2"}));

    CPlaySystem system;
    // Without a document the system can only come from the file just written.
    ASSERT_TRUE(system.ReadPlaySystem(code, nullptr));
    EXPECT_EQ(system.GetPlaySystem(), QStringLiteral("Pokal Süd"));
    EXPECT_EQ(system.GetPlayerCnt(), 4);
    EXPECT_EQ(system.GetFemaleCnt(), 2);
    EXPECT_EQ(system.GetGameCnt(), 4);
    const GameParam women = system.GetGameParam(2);
    EXPECT_EQ(women.kind, GAME_KIND_SINGLES);
    // Singles positions count the men first and then the women: A2 of the women is 2 + 2 = 4 and
    // B1 is 2 + 1 = 3.
    EXPECT_EQ(women.posA, 4);  // second woman: after the two men
    EXPECT_EQ(women.posB, 3);
    const GameParam mixed = system.GetGameParam(4);
    EXPECT_EQ(mixed.kind, GAME_KIND_MIXED);
    // Mixed pairs are counted on after the doubles, so with one double the first mixed pair is 1 +
    // 1 = 2.
    EXPECT_EQ(mixed.posA, 2);  // after the one double
    EXPECT_EQ(mixed.posTextA, QStringLiteral("A"));

    // Parsing the written lines gives back what was written.
    const PlaySystemFileData back = ParsePlaySystemFile(code, lines);
    EXPECT_EQ(back.badLine, 0);
    EXPECT_EQ(FormatPlaySystemFile(code, back), lines);
}

TEST_F(TeamPlaySystemFilesTest, TheCodeIsDrawnAmongTheUnusedCodes)
{
    // Every code but 100, 555 and 999 is used.
    for (int code = 100; code <= 999; ++code)
        if (code != 100 && code != 555 && code != 999)
            Touch(QStringLiteral("%1_S.tmpls").arg(code));
    CTeamPlaySystemFiles files;
    QSet<int> drawn;
    // A fixed seed makes the 60 draws repeatable, so the test cannot fail by chance on some runs.
    // The three free codes include both ends of the range, which catches a draw that is off by
    // one.
    zor::SRand(7);
    for (int i = 0; i < 60; ++i)
        drawn << files.DrawCode();
    EXPECT_EQ(drawn, (QSet<int>{100, 555, 999}));

    Touch("100_S.tmpls");
    Touch("555_S.tmpls");
    Touch("999_S.tmpls");
    EXPECT_EQ(files.DrawCode(), -1);

    // Saving a new system then says so instead of searching for ever.
    PlaySystemFileData d = MixedSystem();
    int code = -1;
    ui.ExpectBox(zortest::Expect::Id(IDS_TPS_NO_FREE_CODE));
    EXPECT_EQ(files.Save(code, d, true), CTeamPlaySystemFiles::SaveResult::Refused);
    // After a refusal the caller's code is unchanged, so a system that was never saved does not
    // end up with a number.
    EXPECT_EQ(code, -1);
}

TEST_F(TeamPlaySystemFilesTest, AFreshCodeIsAlwaysWithinTheUsersRange)
{
    Touch("123_A.tmpls");
    CTeamPlaySystemFiles files;
    zor::SRand(11);
    for (int i = 0; i < 300; ++i) {
        const int code = files.DrawCode();
        EXPECT_GE(code, 100);
        EXPECT_LE(code, 999);
        EXPECT_NE(code, 123);
    }
}

// File name and content part ways here: the file keeps its first spelling "123_Mein System", while
// its first line takes the new "MEIN system" and the player count 3. Otherwise a file system that
// tells letter case apart would hold two files for code 123.
TEST_F(TeamPlaySystemFilesTest, ANameInOtherLetterCaseOverwritesTheSameFile)
{
    PlaySystemFileData d = MixedSystem();
    d.name = QStringLiteral("Mein System");
    int code = 123;
    CTeamPlaySystemFiles files;
    ASSERT_EQ(files.Save(code, d, true), CTeamPlaySystemFiles::SaveResult::Saved);

    d.name = QStringLiteral("MEIN system");
    d.players = 3;
    ui.Answer(IDNO, zortest::Expect::Id(IDS_TPS_EXISTS));
    // Answering No gives Kept, which callers can tell from Refused, the result for input that
    // cannot be saved at all.
    EXPECT_EQ(files.Save(code, d, true), CTeamPlaySystemFiles::SaveResult::Kept);
    ui.Answer(IDYES, zortest::Expect::Id(IDS_TPS_EXISTS));
    ASSERT_EQ(files.Save(code, d, true), CTeamPlaySystemFiles::SaveResult::Saved);

    EXPECT_EQ(Files(), QStringList{QStringLiteral("123_Mein System.tmpls")});
    QStringList lines;
    ASSERT_TRUE(zor::ReadTextFileLines(folder + "/123_Mein System.tmpls", lines));
    EXPECT_EQ(lines.mid(0, 2), (QStringList{"123;MEIN system", "3;1;1;2;0"}));

    // A chosen entry is saved without a question.
    d.players = 2;
    ASSERT_EQ(files.Save(code, d, false), CTeamPlaySystemFiles::SaveResult::Saved);
    EXPECT_EQ(Files().size(), 1);
}

// The name becomes part of a file name and of a line in the file. Path separators and ".." are
// refused for the first reason, semicolon, tab and line break for the second, since the semicolon
// separates the fields and the line break ends the record.
TEST_F(TeamPlaySystemFilesTest, NamesThatWouldLeaveTheFolderAreRefused)
{
    const struct
    {
        const char* name;
        bool valid;
    } cases[] = {
        {"Liga 2024", true},  {"Bayern-Pokal (neu)", true},
        {"Süd", true},        {"", false},
        {"   ", false},       {"../Liga", false},
        {"a/b", false},       {"a\\b", false},
        {"..", false},        {"Liga;3", false},
        {"Liga\tneu", false}, {"Liga\nneu", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CTeamPlaySystemFiles::IsValidName(QString::fromUtf8(c.name)), c.valid) << c.name;

    PlaySystemFileData d = MixedSystem();
    d.name = QStringLiteral("../../weg");
    int code = 200;
    ui.ExpectBox(zortest::Expect::Id(IDS_TPS_BAD_NAME));
    EXPECT_EQ(CTeamPlaySystemFiles().Save(code, d, true), CTeamPlaySystemFiles::SaveResult::Refused);
    EXPECT_TRUE(Files().isEmpty());
    // The parent folder is checked too, because an empty data folder alone would not show a file
    // written one level up.
    EXPECT_TRUE(QDir(folder + "/..").entryList({QStringLiteral("*.tmpls")}).isEmpty());
}

TEST_F(TeamPlaySystemFilesTest, DeletingRemovesTheCodesFileWhateverItsName)
{
    Touch("130_Alt_Name.tmpls");
    Touch("131_Andere.tmpls");
    CTeamPlaySystemFiles files;
    // The code is the part before the first underscore, so further underscores belong to the name
    // "Alt_Name".
    EXPECT_EQ(files.FileOfCode(130), QStringLiteral("130_Alt_Name.tmpls"));
    EXPECT_TRUE(files.Remove(130));
    // The second call finds no file for 130 any more and reports false; 131 must not be touched by
    // either call.
    EXPECT_FALSE(files.Remove(130));
    EXPECT_EQ(Files(), QStringList{QStringLiteral("131_Andere.tmpls")});
}

TEST_F(TeamPlaySystemFilesTest, WithoutADataFolderNothingIsWritten)
{
    SetProfileString("Settings", "ZorLocalPath", QString());
    int code = 150;
    ui.ExpectBox(zortest::Expect::Id(IDS_TPS_NO_FOLDER));
    // The result is the same Refused as for a bad name or a lack of codes; only the box tells the
    // user which of them it was.
    EXPECT_EQ(CTeamPlaySystemFiles().Save(code, MixedSystem(), true), CTeamPlaySystemFiles::SaveResult::Refused);
}
