// Team play systems: the built-in table, the user's ".tmpls" files (checked
// line by line) and the copy in the tournament file.

#include "MatchAdminTestUtil.h"

#include "foundation/vocab/Kinds.h"
#include "foundation/util/Registry.h"
#include "matchadmin/PlaySystem.h"
#include "support/RawSql.h"
#include "support/ScriptedUiPort.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

using namespace matest;

namespace {

// The games of a system as "E1-2 D1-1 M2-2 ...", taken from the match administration.
QString Order(CMatchesAdmin& admin, int code, int variant, int games)
{
    // Joins one entry per game with spaces. The caller passes the game count, so one that is too
    // high adds zero entries instead of stopping at the end of the system.
    QStringList out;
    for (int game = 1; game <= games; ++game) {
        // Starting at -1 makes an output that the call leaves untouched visible in the joined
        // text.
        int kind = -1, a = -1, b = -1;
        admin.TeamGames().GetPlayersOfGame(code, variant, game, kind, a, b);
        // Whatever is neither singles nor doubles is written as M, so an unexpected kind shows up
        // as a differing letter in the comparison.
        const char* letter = kind == GAME_KIND_SINGLES ? "E" : kind == GAME_KIND_DOUBLES ? "D" : "M";
        out << QStringLiteral("%1%2-%3").arg(QLatin1String(letter), QString::number(a), QString::number(b));
    }
    return out.join(QLatin1Char(' '));
}

// The texts of a read system as "type A-B, ...".
QString Texts(const CPlaySystem& system)
{
    // Takes its game count from the system itself, so a system without games gives an empty
    // string.
    QStringList out;
    for (int game = 1; game <= system.GetGameCnt(); ++game) {
        const GameParam p = system.GetGameParam(game);
        out << QStringLiteral("%1 %2-%3").arg(p.typeText, p.posTextA, p.posTextB);
    }
    return out.join(QStringLiteral(", "));
}

QString UserFolder()
{
    const QString folder = QDir(zortest::TempRoot()).filePath(QStringLiteral("systems"));
    // The folder path is the same on every call, so files from an earlier call have to go first. A
    // leftover ".tmpls" file could otherwise answer for a code that should have none.
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    zortest::ResetSettings();
    // Written after the settings reset, so that this path is the value in force when the play
    // system code looks for user files.
    CRegistry().WriteProfileString(QStringLiteral("Settings"), QStringLiteral("ZorLocalPath"), folder);
    return folder;
}

void WriteFile(const QString& path, const QByteArray& bytes)
{
    // The file is opened without text translation, so "\r\n" and "\n" reach the reader exactly as
    // the test wrote them. The destructor closes the file at the end of the function, before the
    // caller reads it back.
    QFile file(path);
    // A fatal assertion leaves only this helper. The calling test goes on, so a failed open is
    // followed by further failures there.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

QString StoredSystems(const MatchFile& file)
{
    // Counts the rows by querying the tournament file through its path, and gives the number as
    // text. That is why callers compare with "0" and "1".
    return zortest::QueryRawText(file.Path(), QStringLiteral("SELECT COUNT(*) FROM TeamPlaySystems"));
}

}  // namespace

// Checks the built-in table through both ways of reading it: the queries of the match
// administration and a CPlaySystem filled by code. Both must agree on the number of games and
// women.
TEST(PlaySystems, BuiltInCountsAndOrders)
{
    struct Case
    {
        int code;
        int games, players, doubles, mixed, women;
        const char* order;
    };
    // Women are included in the player count and take the positions after the men; mixed pairs are
    // numbered after the doubles. In code 4, three players with one woman make her singles E3-3,
    // and one doubles pair makes the mixed game M2-2.
    const Case cases[] = {
        {0, 5, 2, 1, 0, 0, "E1-1 E2-2 D1-1 E1-2 E2-1"},
        {10, 3, 2, 1, 0, 0, "E1-1 E2-2 D1-1"},
        {1, 9, 3, 0, 0, 0, "E1-1 E2-2 E3-3 E2-1 E1-3 E3-2 E2-3 E3-1 E1-2"},
        {2, 7, 3, 1, 0, 0, "E1-2 E2-1 E3-3 D1-1 E1-1 E3-2 E2-3"},
        {3, 10, 3, 1, 0, 0, "E1-1 E2-2 E3-3 D1-1 E2-1 E1-3 E3-2 E2-3 E3-1 E1-2"},
        {4, 7, 3, 1, 1, 1, "E1-2 E2-1 E3-3 D1-1 M2-2 E1-1 E2-2"},
        {5, 5, 3, 0, 0, 0, "E1-2 E2-1 E3-3 E1-1 E2-2"},
        {11, 10, 4, 2, 0, 0, "D1-1 E1-2 E2-1 E3-2 E2-3 E1-1 E3-3 E2-2 E3-1 E1-3"},
        {6, 14, 4, 2, 0, 0, "D1-1 D2-2 E1-2 E2-1 E3-4 E4-3 E1-1 E2-2 E3-3 E4-4 E3-1 E1-3 E2-4 E4-2"},
        {7, 12, 4, 2, 0, 0, "D1-2 D2-1 E1-2 E2-1 E3-4 E4-3 E1-1 E2-2 E3-3 E4-4 D2-2 D1-1"},
        {8, 10, 4, 2, 0, 0, "D1-1 D2-2 E1-2 E2-1 E3-4 E4-3 E1-1 E2-2 E3-3 E4-4"},
        {9, 16, 6, 3, 0, 0, "D1-2 D2-1 D3-3 E1-2 E2-1 E3-4 E4-3 E5-6 E6-5 E1-1 E2-2 E3-3 E4-4 E5-5 E6-6 D1-1"},
        {12, 10, 4, 0, 2, 2, "E1-2 E3-4 E2-1 E4-3 M1-1 M2-2 E1-1 E3-3 E2-2 E4-4"},
    };
    CMatchesAdmin admin;
    for (const Case& c : cases) {
        // All counts start at -1 because 0 is a valid expected result; a count that was never set
        // must not pass as 0.
        int games = -1, players = -1, doubles = -1, mixed = -1, women = -1, womensDoubles = -1;
        EXPECT_TRUE(
            admin.TeamGames().GetNumOfGamesAndPlayers(c.code, games, players, doubles, mixed, &women, &womensDoubles));
        EXPECT_EQ(games, c.games) << c.code;
        EXPECT_EQ(players, c.players) << c.code;
        EXPECT_EQ(doubles, c.doubles) << c.code;
        EXPECT_EQ(mixed, c.mixed) << c.code;
        EXPECT_EQ(women, c.women) << c.code;
        EXPECT_EQ(womensDoubles, 0) << c.code;
        EXPECT_EQ(admin.TeamGames().GetNumOfPlayers(c.code), c.players) << c.code;
        EXPECT_EQ(Order(admin, c.code, 0, c.games), QLatin1String(c.order)) << c.code;

        CPlaySystem system;
        // Built-in systems are read without a tournament document, hence the null pointer.
        ASSERT_TRUE(system.ReadPlaySystem(c.code, nullptr)) << c.code;
        EXPECT_EQ(system.GetGameCnt(), c.games) << c.code;
        EXPECT_EQ(system.GetFemaleCnt(), c.women) << c.code;
        // Past the last game: zeros and empty texts.
        EXPECT_EQ(system.GetGameParam(c.games + 1), GameParam()) << c.code;
        // Untouched outputs would add up to -3, so the sum of 0 shows that the call really wrote
        // its answer for a game past the end.
        int kind = -1, a = -1, b = -1;
        admin.TeamGames().GetPlayersOfGame(c.code, 0, c.games + 1, kind, a, b);
        EXPECT_EQ(kind + a + b, 0) << c.code;
    }
}

TEST(PlaySystems, ThreeOrFourDependsOnTheVariantOthersDoNot)
{
    CMatchesAdmin admin;
    // The index is the variant. Singles use positions 1 to 3 on both sides in variant 0; variant 1
    // adds position 4 for side A, variant 2 adds it for side B, and variant 3 has it on both sides
    // with a second doubles. All four have ten games.
    const char* const variants[] = {
        "D1-1 E1-2 E2-1 E3-2 E2-3 E1-1 E3-3 E2-2 E3-1 E1-3",
        "D1-1 E3-3 E1-2 E2-1 E4-2 E1-1 E4-3 E2-2 E1-3 E3-1",
        "D1-1 E3-3 E2-1 E1-2 E2-4 E1-1 E3-4 E2-2 E3-1 E1-3",
        "D1-1 D2-2 E1-1 E2-2 E3-3 E4-4 E1-2 E2-1 E3-4 E4-3",
    };
    for (int v = 0; v < 4; ++v) {
        EXPECT_EQ(Order(admin, 11, v, 10), QLatin1String(variants[v])) << v;
        // Code 8 is the counterpart: its order must stay the same whatever variant is passed.
        EXPECT_EQ(Order(admin, 8, v, 10), "D1-1 D2-2 E1-2 E2-1 E3-4 E4-3 E1-1 E2-2 E3-3 E4-4") << v;
    }
    // The values just outside 0 to 3 must give zeros, not the order of a neighbouring variant.
    for (int v : {-1, 4}) {
        int kind = -1, a = -1, b = -1;
        admin.TeamGames().GetPlayersOfGame(11, v, 1, kind, a, b);
        EXPECT_EQ(kind + a + b, 0) << v;
    }
}

TEST(PlaySystems, TypeAndPositionTextsOfTheBuiltInSystems)
{
    struct Case
    {
        int code;
        const char* texts;
    };
    // The texts number positions within their own group, unlike the numbers in Order. In code 12
    // the second game is E3-4 there but "D Einzel A1-B2" here. A group with a single position has
    // the bare letter, as in "Doppel A-B". Code 42 has no games, yet reading it still succeeds and
    // gives an empty text.
    const Case cases[] = {
        {0, "Einzel A1-B1, Einzel A2-B2, Doppel A-B, Einzel A1-B2, Einzel A2-B1"},
        {10, "Einzel A1-B1, Einzel A2-B2, Doppel A-B"},
        {4, "H Einzel A1-B2, H Einzel A2-B1, D Einzel A-B, H Doppel A-B, Mixed A-B, H Einzel A1-B1, H Einzel A2-B2"},
        {12, "H Einzel A1-B2, D Einzel A1-B2, H Einzel A2-B1, D Einzel A2-B1, Mixed A1-B1, Mixed A2-B2, "
             "H Einzel A1-B1, D Einzel A1-B1, H Einzel A2-B2, D Einzel A2-B2"},
        {7, "Doppel A1-B2, Doppel A2-B1, Einzel A1-B2, Einzel A2-B1, Einzel A3-B4, Einzel A4-B3, Einzel A1-B1, "
            "Einzel A2-B2, Einzel A3-B3, Einzel A4-B4, Doppel A2-B2, Doppel A1-B1"},
        {9, "Doppel A1-B2, Doppel A2-B1, Doppel A3-B3, Einzel A1-B2, Einzel A2-B1, Einzel A3-B4, Einzel A4-B3, "
            "Einzel A5-B6, Einzel A6-B5, Einzel A1-B1, Einzel A2-B2, Einzel A3-B3, Einzel A4-B4, Einzel A5-B5, "
            "Einzel A6-B6, Doppel A1-B1"},
        {42, ""},
    };
    for (const Case& c : cases) {
        CPlaySystem system;
        ASSERT_TRUE(system.ReadPlaySystem(c.code, nullptr)) << c.code;
        EXPECT_EQ(Texts(system), QLatin1String(c.texts)) << c.code;
    }
}

TEST(PlaySystems, CodesWithoutSystemGiveEmptyAnswers)
{
    CMatchesAdmin admin;
    // Empties the user folder, so that no file can supply a system for the codes below.
    UserFolder();
    for (int code : {-1, 13, 99, 100, 555}) {
        int games = -1, players = -1, doubles = -1, mixed = -1, women = -1;
        EXPECT_FALSE(admin.TeamGames().GetNumOfGamesAndPlayers(code, games, players, doubles, mixed, &women)) << code;
        EXPECT_EQ(games + players + doubles + mixed + women, 0) << code;
        // Without a system this query answers 1, while the call above sets its player count to 0.
        // The 1 therefore cannot be used to tell that a system is missing.
        EXPECT_EQ(admin.TeamGames().GetNumOfPlayers(code), 1) << code;
    }
}

TEST(PlaySystems, UserSystemRoundTripsThroughItsFileAndTheTournamentFile)
{
    const QString folder = UserFolder();
    // The first line holds code and name, the second the counts of players, doubles, mixed pairs,
    // women and women's doubles. Each further line is one game: number, type, position of side A,
    // position of side B.
    WriteFile(QDir(folder).filePath(QStringLiteral("105_Vierer mit Damen.tmpls")),
              "105;Vierer mit Damen\r\n4;2;1;2;0\r\n1;Doppel;A1;B2\r\n2;H Einzel;A1;B2\r\n"
              "3;D Einzel;A1;B2\r\n4;Mixed;A;B\r\n5;D Einzel;A;B2\r\n");
    MatchFile file(QStringLiteral("playsystem_roundtrip"), TOURNEY_KIND_TEAM, QString());
    zortest::ScriptedUiPort ui;

    CPlaySystem fromFile;
    ASSERT_TRUE(fromFile.ReadUserdef(105, &file.Doc(), true));
    EXPECT_EQ(fromFile.GetPlaySystem(), "Vierer mit Damen");
    EXPECT_EQ(fromFile.GetPlayerCnt(), 4);
    EXPECT_EQ(fromFile.GetFemaleCnt(), 2);
    EXPECT_EQ(fromFile.GetGameCnt(), 5);
    // The numbers are derived, while the texts stay as written in the file. Four players with two
    // women leave two men, so "D Einzel" A1 and B2 become 2+1=3 and 2+2=4. The mixed pair follows
    // two doubles and becomes 3.
    const GameParam expected[] = {
        {1, GAME_KIND_DOUBLES, 1, 2, "Doppel", "A1", "B2"},   {2, GAME_KIND_SINGLES, 1, 2, "H Einzel", "A1", "B2"},
        {3, GAME_KIND_SINGLES, 3, 4, "D Einzel", "A1", "B2"},  // women come after the two men
        {4, GAME_KIND_MIXED, 3, 3, "Mixed", "A", "B"},         // mixed pairs after the two doubles
        {5, GAME_KIND_SINGLES, 3, 4, "D Einzel", "A", "B2"},   // the bare letter is position 1
    };
    for (const GameParam& p : expected)
        EXPECT_EQ(fromFile.GetGameParam(p.gameNum), p) << p.gameNum;
    EXPECT_EQ(zortest::QueryRawText(file.Path(), QStringLiteral("SELECT Name || ';' || PlayerCnt || ';' || "
                                                                "DoubleCnt || ';' || MixedCnt || ';' || FemaleCnt "
                                                                "|| ';' || FemDblCnt FROM TeamPlaySystems")),
              "Vierer mit Damen;4;2;1;2;0");

    // The file goes away (or changes): the tournament keeps its own copy.
    WriteFile(QDir(folder).filePath(QStringLiteral("105_Vierer mit Damen.tmpls")), "105;Anders\r\n2;0;0\r\n");
    // A new object carries nothing over from the first read. The file now says "Anders" with two
    // players and no games, so the old name and five games can only come from the tournament.
    CPlaySystem fromDb;
    ASSERT_TRUE(fromDb.ReadUserdef(105, &file.Doc(), true));
    EXPECT_EQ(fromDb.GetPlaySystem(), "Vierer mit Damen");
    ASSERT_EQ(fromDb.GetGameCnt(), 5);
    for (const GameParam& p : expected)
        EXPECT_EQ(fromDb.GetGameParam(p.gameNum), p) << p.gameNum;

    // Saving again replaces the games rather than adding to them.
    CMatchesAdmin admin(&file.Doc());
    // The last count starts at -1 because 0 is expected for it; the others are expected to be
    // non-zero and can start at 0.
    int games = 0, players = 0, doubles = 0, mixed = 0, women = 0, womensDoubles = -1;
    EXPECT_TRUE(admin.TeamGames().GetNumOfGamesAndPlayers(105, games, players, doubles, mixed, &women, &womensDoubles));
    EXPECT_EQ(QStringLiteral("%1 %2 %3 %4 %5 %6")
                  .arg(QString::number(games), QString::number(players), QString::number(doubles),
                       QString::number(mixed), QString::number(women), QString::number(womensDoubles)),
              "5 4 2 1 2 0");
    // Five games must still be five rows after the repeated reads; appending would have left at
    // least ten.
    EXPECT_EQ(zortest::QueryRawText(file.Path(), QStringLiteral("SELECT COUNT(*) FROM TeamGamesSequences")), "5");
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

TEST(PlaySystems, CheckInDbCopiesTheFileOnce)
{
    const QString folder = UserFolder();
    WriteFile(QDir(folder).filePath(QStringLiteral("300_Zweier.tmpls")),
              "300;Zweier\n2;1;0\n1;Einzel;A1;B1\n2;Einzel;A2;B2\n3;Doppel;A;B\n");
    MatchFile file(QStringLiteral("playsystem_checkindb"), TOURNEY_KIND_TEAM, QString());
    zortest::ScriptedUiPort ui;
    CPlaySystem system;
    // No file exists for 301, so the call fails and must leave no row behind.
    EXPECT_FALSE(system.CheckInDb(301, &file.Doc()));
    EXPECT_EQ(StoredSystems(file), "0");
    EXPECT_TRUE(system.CheckInDb(300, &file.Doc()));
    // The second call also reports success, since the system is already stored, but the row count
    // stays at 1.
    EXPECT_TRUE(system.CheckInDb(300, &file.Doc()));
    EXPECT_EQ(StoredSystems(file), "1");
    // The inner query fixes the row order before the texts are joined. "3Doppel1A1B" reads as game
    // 3, type "Doppel", number 1 with text "A", number 1 with text "B": the bare letters are
    // stored as position 1.
    EXPECT_EQ(zortest::QueryRawText(file.Path(), QStringLiteral("SELECT GROUP_CONCAT(GameNum || GameTypeText || "
                                                                "PosNumA || PosTextA || PosNumB || PosTextB, ' ') "
                                                                "FROM (SELECT * FROM TeamGamesSequences ORDER BY "
                                                                "GameNum)")),
              "1Einzel1A11B1 2Einzel2A22B2 3Doppel1A1B");
    // Without a document there is nowhere to store the system, so the call fails even though the
    // file for 300 exists.
    EXPECT_FALSE(system.CheckInDb(300, nullptr));
}

TEST(PlaySystems, MalformedFilesAreRefusedWithTheirLine)
{
    struct Case
    {
        const char* what;
        QByteArray content;
        // Line number expected in the message, counted from 1 over the whole file.
        int line;
    };
    const QByteArray head = "200;Test\n4;2;0;1;0\n";
    const Case cases[] = {
        {"another code", "201;Test\n4;2;0\n1;Einzel;A1;B1\n", 1},
        {"no name", "200\n4;2;0\n1;Einzel;A1;B1\n", 1},
        {"empty file", "", 1},
        {"seven players", "200;Test\n7;0;0\n1;Einzel;A1;B1\n", 2},
        {"six pairs", "200;Test\n4;3;3\n1;Einzel;A1;B1\n", 2},
        {"more women than players", "200;Test\n2;1;0;3\n1;Einzel;A1;B1\n", 2},
        {"text as a count", "200;Test\nvier;2;0\n1;Einzel;A1;B1\n", 2},
        {"position beyond the slots", head + "1;Einzel;A12;B1\n", 3},
        {"position beyond the players", head + "1;Einzel;A1;B1\n2;Einzel;A5;B1\n", 4},
        {"women's position beyond the women", head + "1;D Einzel;A2;B1\n", 3},
        {"wrong letter", head + "1;Einzel;B1;A1\n", 3},
        {"no letter", head + "1;Einzel;1;B1\n", 3},
        {"position 0", head + "1;Einzel;A0;B1\n", 3},
        {"missing field", head + "1;Einzel;A1\n", 3},
        {"unknown type", head + "1;Dreier;A1;B1\n", 3},
        {"women's doubles without any", head + "1;D Doppel;A1;B1\n", 3},
        {"mixed without mixed pairs", head + "1;Mixed;A1;B1\n", 3},
        {"games out of order", head + "1;Einzel;A1;B1\n3;Einzel;A2;B2\n", 4},
    };
    for (const Case& c : cases) {
        const QString folder = UserFolder();
        WriteFile(QDir(folder).filePath(QStringLiteral("200_Test.tmpls")), c.content);
        MatchFile file(QStringLiteral("playsystem_bad"), TOURNEY_KIND_TEAM, QString());
        zortest::ScriptedUiPort ui;
        // The expected box is registered before the read that triggers it, and its text must name
        // the file.
        ui.ExpectBox(zortest::Expect::Text(QStringLiteral("200_Test.tmpls")));
        CPlaySystem system;
        EXPECT_FALSE(system.ReadUserdef(200, &file.Doc(), true)) << c.what;
        // Has to be a fatal check, because the next statement accesses the first box.
        ASSERT_EQ(ui.Boxes().size(), 1) << c.what;
        EXPECT_TRUE(ui.Boxes()[0].text.contains(QStringLiteral("Zeile %1 ").arg(c.line)))
            << c.what << ": " << ui.Boxes()[0].text.toStdString();
        // A refusal must leave no partial result. In the case with games out of order, game 1 was
        // valid and still must not remain.
        EXPECT_EQ(system.GetGameCnt(), 0) << c.what;
        EXPECT_EQ(StoredSystems(file), "0") << c.what;
    }
}

TEST(PlaySystems, ShortCountLinesAndBlankLines)
{
    const QString folder = UserFolder();
    zortest::ScriptedUiPort ui;
    struct Case
    {
        QByteArray counts;
        int women;
        int womensDoubles;
    };
    // The fourth and fifth counts may be missing and are then 0.
    const Case cases[] = {{"4;2;0", 0, 0}, {"4;2;0;2", 2, 0}, {"4;2;0;2;1", 2, 1}};
    for (const Case& c : cases) {
        // Blank lines stand after the counts and between the games. They must be skipped, leaving
        // two games and no message.
        WriteFile(QDir(folder).filePath(QStringLiteral("400_X.tmpls")),
                  "400;X\n" + c.counts + "\n\n1;Einzel;A1;B1\n\n2;Doppel;A1;B2\n");
        CPlaySystem system;
        // With a null document and false as the last argument, the file is read without any
        // tournament file.
        ASSERT_TRUE(system.ReadUserdef(400, nullptr, false)) << c.counts.constData();
        EXPECT_EQ(system.GetFemaleCnt(), c.women);
        EXPECT_EQ(system.GetFemDblCnt(), c.womensDoubles);
        EXPECT_EQ(system.GetGameCnt(), 2);
    }
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

// A file that ends after its first or second line is a system without games (or without players too).
TEST(PlaySystems, AFileEndingAfterItsFirstOrSecondLineIsTaken)
{
    const QString folder = UserFolder();
    zortest::ScriptedUiPort ui;
    const struct
    {
        const char* what;
        QByteArray content;
        int players;
    } cases[] = {{"after line 1", "401;Kurz\n", 0}, {"after line 2", "401;Kurz\n3;1;0\n", 3}};
    for (const auto& c : cases) {
        WriteFile(QDir(folder).filePath(QStringLiteral("401_Kurz.tmpls")), c.content);
        CPlaySystem system;
        ASSERT_TRUE(system.ReadUserdef(401, nullptr, false)) << c.what;
        EXPECT_EQ(system.GetGameCnt(), 0) << c.what;
        EXPECT_EQ(system.GetPlayerCnt(), c.players) << c.what;
    }
    // Both short files must be accepted silently, so no box may have appeared in either round.
    EXPECT_TRUE(ui.Boxes().isEmpty());
}
