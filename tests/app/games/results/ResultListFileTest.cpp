// The result list text file: the game line byte for byte, names cut or
// padded to the width (never below four), and a whole file with its
// tournament name, competition, group and round headings.

#include "ResultsTestUtil.h"

#include "foundation/vocab/Kinds.h"
#include "foundation/util/Registry.h"
#include "games/results/FinishedGames.h"
#include "games/results/ResultListFile.h"
#include "support/ScriptedUiPort.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace resultstest;

// Checks the text list of finished games on three levels: single lines built straight from names
// and numbers, the name width read from the settings, and a complete file written from a
// tournament and read back as bytes. The line functions take plain values, so their columns are
// pinned down without a tournament. The last test follows the whole path: criteria and chosen
// competition names go into Lines, its strings go into Write, and the bytes on disk are compared
// with a text put together by hand. Settings outlive a single test, so the width test resets them
// before and after.
TEST(ResultListFile, TheGameLineIsExact)
{
    // Four sets are played and -1 fills the rest. A pair of -1 leaves no column, so the line ends
    // after 13:11.
    const int sets1[7] = {11, 9, 11, 13, -1, -1, -1};
    const int sets2[7] = {5, 11, 7, 11, -1, -1, -1};
    struct Case
    {
        const char* what;
        const char* name1;
        const char* name2;
        int width;
        const char* line;
    };
    // A name fills exactly the width, and a longer one gives up three places to the dots: at width
    // 10, Alexandrowna keeps Alexand. Numbers take two places, right-aligned before the colon and
    // left-aligned after it, hence the wide gap between 11:5 and 9:11. Each line-breaking
    // character turns into one blank before the name is cut, so Bach, CR, LF, Berta counts eleven
    // characters and is cut after the B.
    const Case cases[] = {
        {"cut and padded", "Alexandrowna", "Bach", 10, "Alexand... - Bach        3:1  11:5    9:11  11:7   13:11 "},
        {"exactly the width", "Abcdefghij", "B", 10, "Abcdefghij - B           3:1  11:5    9:11  11:7   13:11 "},
        {"width below four counts as four", "Alexandrowna", "Bo", 2, "A... - Bo    3:1  11:5    9:11  11:7   13:11 "},
        // A name never splits its line.
        {"a line feed in a name", "Alt,\nAnna", "Bach", 10,
         "Alt, Anna  - Bach        3:1  11:5    9:11  11:7   13:11 "},
        {"a Windows line end", "Alt", "Bach\r\nBerta", 10, "Alt        - Bach  B...  3:1  11:5    9:11  11:7   13:11 "},
        {"a line end cut off", "Alexandrowna\r\nAlt", "B", 14,
         "Alexandrown... - B               3:1  11:5    9:11  11:7   13:11 "},
        {"a tab and a Unicode line separator", "A\tB", "C\u2028D", 4, "A B  - C D   3:1  11:5    9:11  11:7   13:11 "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CResultListFile::GameLine(QString::fromUtf8(c.name1), QString::fromUtf8(c.name2), 3, 1, sets1, sets2,
                                            c.width),
                  QString::fromUtf8(c.line))
            << c.what;
    EXPECT_EQ(CResultListFile::TeamMatchLine(QStringLiteral("TTC"), QStringLiteral("TSV"), 9, 3, 29, 12, 4),
              QStringLiteral("TTC  - TSV   9:3  29:12"));
    // With -1 the second pair is dropped, but the blank that pads the 3 to two places stays.
    EXPECT_EQ(CResultListFile::TeamMatchLine(QStringLiteral("TTC"), QStringLiteral("TSV"), 9, 3, -1, -1, 4),
              QStringLiteral("TTC  - TSV   9:3 "));
}

TEST(ResultListFile, TheNameWidthSettingNeverGoesBelowFour)
{
    zortest::ResetSettings();
    const QString section = QStringLiteral("ViewMatches\\Results");
    EXPECT_EQ(CResultListFile::NameWidth(section), 50);
    for (int setting : {-5, 0, 3}) {
        CRegistry().WriteProfileInt(section, QStringLiteral("MaxNameCharCnt"), setting);
        EXPECT_EQ(CResultListFile::NameWidth(section), 4) << setting;
    }
    CRegistry().WriteProfileInt(section, QStringLiteral("MaxNameCharCnt"), 12);
    EXPECT_EQ(CResultListFile::NameWidth(section), 12);
    zortest::ResetSettings();
}

TEST(ResultListFile, AWholeFileByteForByte)
{
    zortest::ScriptedUiPort ui;
    // Games 2002 and 1004 get no result and must not turn up in the list. The three elimination
    // games get a score without sets, so their lines end after the score.
    ProgressFile file(QStringLiteral("resultfile"), TOURNEY_KIND_INDIVIDUAL,
                      QLatin1String(kKo4) + QLatin1String(kGroup3) + QStringLiteral(R"(
UPDATE Games SET ResultWon = 2, ResultLost = 0, Set1Won = 11, Set1Lost = 3, Set2Won = 12, Set2Lost = 10 WHERE ID = 2001;
UPDATE Games SET ResultWon = 1, ResultLost = 2, Set1Won = 11, Set1Lost = 9, Set2Won = 4, Set2Lost = 11, Set3Won = 8, Set3Lost = 11 WHERE ID = 2003;
UPDATE Games SET ResultWon = 3, ResultLost = 0, Table1 = NULL WHERE ID = 1001;
UPDATE Games SET ResultWon = 3, ResultLost = 2 WHERE ID = 1002;
UPDATE Games SET RefID1 = 101, RefID2 = 104, ResultWon = 0, ResultLost = 3 WHERE ID = 1003;
)"));
    CResultListFile list(&file.Doc());
    const QString criteria = finishedgames::BaseCriteria() + finishedgames::ResultCriteria(false);
    // The width is passed in directly, so the stored width setting plays no part here.
    const QStringList lines = list.Lines(criteria, {QStringLiteral("Damen A"), QStringLiteral("Herren B")}, 14);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ergebnisse.txt"));
    ASSERT_TRUE(list.Write(path, lines));
    QFile written(path);
    // Opened without text mode, so the CR LF line ends are compared as they were written.
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // Elimination games stand under the name of their round, group games under the name of their
    // group without round headings. The open game 1004 brings no heading of its own.
    const QByteArray expected = file.Doc().ConstructTourneyName().toLatin1() +
                                "\r\n"
                                "\r\n"
                                "Damen A\r\n"
                                "\r\n"
                                "Halbfinale\r\n"
                                "\r\n"
                                "Alt, Anna      - Bach, Berta     3:0 \r\n"
                                "Conrad, Clara  - Dahl, Dora      3:2 \r\n"
                                "\r\n"
                                "Finale\r\n"
                                "\r\n"
                                "Alt, Anna      - Dahl, Dora      0:3 \r\n"
                                "\r\n"
                                "Herren B\r\n"
                                "\r\n"
                                "Gruppe 1:\r\n"
                                "\r\n"
                                "Engel, Emil    - Fuchs, Fritz    2:0  11:3   12:10 \r\n"
                                "Fuchs, Fritz   - Gross, Gustav   1:2  11:9    4:11   8:11 \r\n";
    EXPECT_EQ(written.readAll(), expected);

    // A line break in a player's or competition's name stays inside its line.
    file.Sql(QStringLiteral("UPDATE CompPlayers SET Name = 'Alt,' || char(13, 10) || 'Anna' WHERE Name = 'Alt, Anna';"
                            "UPDATE Competitions SET Name = 'Damen' || char(10) || 'A' WHERE Name = 'Damen A';"));
    // The chosen name has to carry the line feed too, because it must match the name now stored.
    // Only the printed heading has a blank there.
    const QStringList broken = list.Lines(criteria, {QStringLiteral("Damen\nA"), QStringLiteral("Herren B")}, 14);
    ASSERT_TRUE(list.Write(path, broken));
    written.close();
    // Opening the file anew starts reading at the first byte of the second version.
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    QByteArray blanked = expected;
    // CR and LF give one blank each, so the name grows from 9 to 10 characters and its padding
    // shrinks from 5 to 4. The column stays 14 wide, and the replacement covers the semifinal as
    // well as the final.
    blanked.replace("Alt, Anna     ", "Alt,  Anna    ");
    EXPECT_EQ(written.readAll(), blanked);

    // A competition not chosen is left out.
    const QStringList onlyGroup = list.Lines(criteria, {QStringLiteral("Herren B")}, 14);
    EXPECT_FALSE(onlyGroup.join(u'\n').contains(QStringLiteral("Damen A")));
    EXPECT_TRUE(onlyGroup.join(u'\n').contains(QStringLiteral("Gruppe 1:")));
}
