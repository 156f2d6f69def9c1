// The games of our own interface file taken back into a tournament: the
// file written by hand from the format (groups, then an elimination of four
// with a third-place game; an elimination of three with a bye) into a fresh
// tournament, checked row by row; exported again it is the same file, and a
// second tournament read from that export holds the same draw; a malformed
// match line is told in German and leaves the tournament as it was.

#include "IndivMatchFixture.h"
#include "RoundTripFixture.h"
#include "XmlTestUtil.h"

#include "exchange/FederationImport.h"
#include "exchange/IndivMatchImport.h"
#include "exchange/IndivXmlExport.h"
#include "exchange/IndivXmlFile.h"

#include "dao/DaoRecordset.h"
#include "foundation/vocab/Kinds.h"
#include "stringids/common.h"
#include "stringids/exchange-indiv.h"
#include "exchange/ImportTourneyRequest.h"
#include "foundation/util/Registry.h"
#include "support/ScriptedUiPort.h"
#include "support/QtPrinters.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using zortest::Expect;

namespace {

QByteArray MatchGolden()
{
    return extest::ReadBytes(QStringLiteral(ZOR_EXCHANGE_TEST_DATA "/indiv-export.xml"));
}

// One tournament file with its document and host.
struct MatchTournament : extest::OpenTournament
{
    explicit MatchTournament(const QString& name) : OpenTournament(name, TOURNEY_KIND_INDIVIDUAL) {}

    // Every competition of the file, as the import's options dialog offers first.
    int Import(const QByteArray& bytes, zortest::ScriptedUiPort& ui)
    {
        ui.AnswerDialog<ImportTourneyRequest>(IDOK,
                                              [](ImportTourneyRequest& r) { r.choice = ImportTourneyRequest::All; });
        return CFederationImport(doc.get(), *host).Run(xmltest::WriteFixture("ergebnisse.xml", bytes));
    }
    QByteArray Export(const QList<long>& comps)
    {
        const QString target = extest::TempFile("wieder.xml");
        CIndivXmlFile file(doc.get());
        EXPECT_TRUE(CIndivXmlExport(file).ExportFile(target, comps, 0));
        return extest::ReadBytes(target);
    }
    // The draw without identifiers: competitions, groups and brackets,
    // entries and games by names and player identifiers.
    QStringList Draw()
    {
        QStringList all;
        all << Rows("SELECT c.Name, c.TourneyStageText, c.PlayMode, n.Name, c.WinSets, c.ParticipCnt, c.GroupCnt, "
                    "c.Status, c.Match3rdRank, c.MatchesForRanks, c.NextPlayMode, c.NextMatch3rdRank, "
                    "c.NextMatchesForRanks, c.NextWinSets FROM Competitions c LEFT JOIN Competitions n "
                    "ON n.ID = c.NextCompID ORDER BY c.Name");
        all << Rows("SELECT c.Name, s.Name, s.GroupNum, s.ParticipCnt, s.Status, s.FieldSize, s.FirstPlace, "
                    "s.WinnerCnt FROM SubCompetitions s, Competitions c WHERE c.ID = s.CompID ORDER BY c.Name, s.Name");
        all << Rows("SELECT c.Name, e.PlayerID, s.Name, e.Position, e.Rank, e.Present, e.Registered FROM "
                    "(CompPlayers e INNER JOIN Competitions c ON c.ID = e.CompID) LEFT JOIN SubCompetitions s "
                    "ON s.ID = e.SubCompID ORDER BY c.Name, e.PlayerID");
        all << Rows("SELECT s.Name, g.Round, g.MatchNum, a.PlayerID, b.PlayerID, g.ResultWon, g.ResultLost, g.Set1Won, "
                    "g.Set1Lost, g.Set5Won, g.Set5Lost, g.StartTime, g.OnlyForTourney, g.ResultTakenOver, "
                    "w.Round, w.MatchNum, l.Round FROM ((((Games g INNER JOIN SubCompetitions s ON s.ID = g.SubCompID) "
                    "LEFT JOIN CompPlayers a ON a.ID = g.RefID1) LEFT JOIN CompPlayers b ON b.ID = g.RefID2) "
                    "LEFT JOIN Games w ON w.ID = g.WinnerMatchID) LEFT JOIN Games l ON l.ID = g.LooserMatchID "
                    "ORDER BY s.Name, g.Round, g.MatchNum, a.PlayerID");
        return all;
    }
};

using IndivMatchImportTest = extest::RoundTripTest;

TEST_F(IndivMatchImportTest, OurOwnFileBringsItsDrawAndResultsRowByRow)
{
    MatchTournament t(QStringLiteral("Ergebnisse.zorx"));
    ui.Answer(IDYES, Expect::Id(IDS_XML_IMPORT_RESULTS));
    ASSERT_EQ(t.Import(MatchGolden(), ui), 1);
    EXPECT_EQ(t.host->steps, QStringList{"backup"});

    EXPECT_EQ(t.Rows("SELECT c.Name, c.TourneyStageText, c.PlayMode, n.Name, c.WinSets, c.ParticipCnt, c.GroupCnt, "
                     "c.Status, c.Match3rdRank, c.MatchesForRanks, c.NextPlayMode, c.NextMatch3rdRank, "
                     "c.NextMatchesForRanks FROM Competitions c LEFT JOIN Competitions n ON n.ID = c.NextCompID "
                     "ORDER BY c.ID"),
              (QStringList{"Herren Einzel (Vorrunde) Vorrunde 1 Herren Einzel (Endrunde) 3 4 2 1 0 - 0 1 0",
                           "Damen Einzel - 0 - 3 3 - 1 0 - - 0 -",
                           "Herren Einzel (Endrunde) Endrunde 0 - 3 4 - 1 1 0 - 0 -"}));
    EXPECT_EQ(t.Rows("SELECT CompID, Name, GroupNum, ParticipCnt, Status, FieldSize, FirstPlace, WinnerCnt "
                     "FROM SubCompetitions ORDER BY ID"),
              (QStringList{"100000 Gruppe 1 1 2 1 - - 2", "100000 Gruppe 2 2 2 1 - - 2",
                           "100002 Endrunde KO-System - 4 1 4 - -", "100001 KO-System - 3 1 4 - -"}));
    // Entries: the players of the final stage come from the groups.
    EXPECT_EQ(t.Rows("SELECT CompID, PlayerID, SubCompID, Position, Present, Registered FROM CompPlayers ORDER BY "
                     "CompID, PlayerID"),
              (QStringList{"100000 PLAYER1 100000 1 1 1", "100000 PLAYER2 100000 2 1 1", "100000 PLAYER3 100001 1 1 1",
                           "100000 PLAYER4 100001 2 1 1", "100001 PLAYER5 100003 1 1 1", "100001 PLAYER6 100003 3 1 1",
                           "100001 Zor11 100003 4 1 1", "100002 PLAYER1 100002 1 1 1", "100002 PLAYER2 100002 4 1 1",
                           "100002 PLAYER3 100002 3 1 1", "100002 PLAYER4 100002 2 1 1"}));
    // Games: results and sets as written, the bye the file leaves out, the
    // winner and loser links of the brackets.
    EXPECT_EQ(
        t.Rows("SELECT g.SubCompID, g.Round, g.MatchNum, a.PlayerID, b.PlayerID, g.ResultWon, g.ResultLost, "
               "g.Set1Won, g.Set1Lost, g.Set4Won, g.Set4Lost, g.Set5Won, g.OnlyForTourney, w.Round, l.Round "
               "FROM (((Games g LEFT JOIN CompPlayers a ON a.ID = g.RefID1) LEFT JOIN CompPlayers b ON "
               "b.ID = g.RefID2) LEFT JOIN Games w ON w.ID = g.WinnerMatchID) LEFT JOIN Games l ON "
               "l.ID = g.LooserMatchID ORDER BY g.SubCompID, g.Round, g.MatchNum"),
        (QStringList{
            "100000 1 1 PLAYER1 PLAYER2 3 1 11 5 11 8 - 0 - -", "100001 1 1 PLAYER3 PLAYER4 3 0 11 3 - - - 0 - -",
            "100001 1 2 PLAYER4 PLAYER3 0 3 - - - - - 1 - -", "100002 -1 1 PLAYER4 PLAYER2 3 1 11 7 11 7 - 0 - -",
            "100002 1 1 PLAYER1 PLAYER4 3 2 11 9 8 11 11 0 2 -1", "100002 1 2 PLAYER3 PLAYER2 3 1 12 10 11 4 - 0 2 -1",
            "100002 2 1 PLAYER1 PLAYER3 3 0 11 1 - - - 0 - -", "100003 1 1 PLAYER5 - 3 0 - - - - - 0 2 -",
            "100003 1 2 PLAYER6 Zor11 3 2 11 6 6 11 11 0 2 -", "100003 2 1 PLAYER5 PLAYER6 3 0 11 9 - - - 0 - -"}));
    EXPECT_EQ(t.Rows("SELECT StartTime FROM Games WHERE SubCompID = 100000"), QStringList{"01.05.2026 10:00:00"});
    // The standings of the groups and the places of the brackets.
    EXPECT_EQ(t.Rows("SELECT CompID, PlayerID, Rank FROM CompPlayers ORDER BY CompID, PlayerID"),
              (QStringList{"100000 PLAYER1 1", "100000 PLAYER2 2", "100000 PLAYER3 1", "100000 PLAYER4 2",
                           "100001 PLAYER5 1", "100001 PLAYER6 2", "100001 Zor11 3", "100002 PLAYER1 1",
                           "100002 PLAYER2 4", "100002 PLAYER3 2", "100002 PLAYER4 3"}));
}

// Import, export and import again: the file comes out as it went in, and
// the second tournament holds the same draw as the first.
TEST_F(IndivMatchImportTest, ImportExportImportKeepsTheDraw)
{
    MatchTournament first(QStringLiteral("Erste.zorx"));
    ui.Answer(IDYES, Expect::Id(IDS_XML_IMPORT_RESULTS));
    ASSERT_EQ(first.Import(MatchGolden(), ui), 1);
    const QByteArray again = first.Export({100000, 100001});
    EXPECT_EQ(again, MatchGolden());

    MatchTournament second(QStringLiteral("Zweite.zorx"));
    ui.Answer(IDYES, Expect::Id(IDS_XML_IMPORT_RESULTS));
    ASSERT_EQ(second.Import(again, ui), 1);
    EXPECT_EQ(second.Draw(), first.Draw());
}

// The same games read again into the tournament that holds them: each match
// line finds its group among the stage's groups by name as the file compares
// texts (case ignored), and its game; nothing is made twice.
TEST_F(IndivMatchImportTest, ReadAgainTheGroupsAreFoundByNameWhateverTheirCase)
{
    MatchTournament t(QStringLiteral("Nochmal.zorx"));
    ui.Answer(IDYES, Expect::Id(IDS_XML_IMPORT_RESULTS));
    ASSERT_EQ(t.Import(MatchGolden(), ui), 1);
    // A group renamed here in other case is still the file's "Gruppe 2".
    zortest::ExecRaw(t.path, "UPDATE SubCompetitions SET Name = 'GRUPPE 2' WHERE Name = 'Gruppe 2'");
    const QStringList draw = t.Draw();
    ASSERT_TRUE(draw.join(u'\n').contains(QStringLiteral("GRUPPE 2")));
    const QStringList ids = t.Rows("SELECT ID FROM SubCompetitions ORDER BY ID") + t.Rows("SELECT ID FROM Games");
    ui.Answer(IDYES, Expect::Id(IDS_XML_IMPORT_RESULTS));
    ASSERT_EQ(t.Import(MatchGolden(), ui), 1);
    ui.VerifyAllUsed();
    EXPECT_EQ(t.Rows("SELECT ID FROM SubCompetitions ORDER BY ID") + t.Rows("SELECT ID FROM Games"), ids);
    EXPECT_EQ(t.Draw(), draw);
}

// A competition that plays for third place but whose file holds no such
// game gets it made with the semi-finals' losers known so far and without a
// result: it has not been played.
TEST_F(IndivMatchImportTest, AMissingThirdPlaceGameIsMadeWithoutResult)
{
    MatchTournament t(QStringLiteral("Platz3.zorx"));
    QByteArray bytes = MatchGolden();
    const QByteArray single = "final-round-playmode=\"Einfaches K.-o.-System\"";
    ASSERT_TRUE(bytes.contains(single));
    bytes.replace(single, "final-round-playmode=\"Fortgesetztes K.-o.-System; 3.-4. Platz ausspielen\"");
    ui.Answer(IDYES, Expect::Id(IDS_XML_IMPORT_RESULTS));
    ASSERT_EQ(t.Import(bytes, ui), 1);
    EXPECT_EQ(t.Rows("SELECT g.Round, g.MatchNum, a.PlayerID, b.PlayerID, g.ResultWon, g.ResultLost FROM (Games g "
                     "LEFT JOIN CompPlayers a ON a.ID = g.RefID1) LEFT JOIN CompPlayers b ON b.ID = g.RefID2 "
                     "WHERE g.SubCompID = 100003 And g.Round = -1"),
              QStringList{"-1 1 - Zor11 - -"});
    EXPECT_EQ(t.Rows("SELECT Count(*) FROM Games WHERE SubCompID = 100003 And Round = 1 And LooserMatchID Is Not Null"),
              QStringList{"2"});
}

// The games' set counts tell a competition's winning sets, whatever the tournament line said.
TEST_F(IndivMatchImportTest, TheGamesSetCountsGiveTheWinningSets)
{
    for (const char* told : {"2", "4"}) {
        MatchTournament t(QStringLiteral("Saetze.zorx"));
        QByteArray bytes = MatchGolden();
        ASSERT_TRUE(bytes.contains("winning-sets=\"3\""));
        bytes.replace("winning-sets=\"3\"", QByteArray("winning-sets=\"") + told + '"');
        ui.Answer(IDYES, Expect::Id(IDS_XML_IMPORT_RESULTS));
        ASSERT_EQ(t.Import(bytes, ui), 1) << told;
        EXPECT_EQ(t.Rows("SELECT DISTINCT WinSets FROM Competitions"), QStringList{"3"}) << told;
    }
}

// A match line that cannot be read ends the import: the user is told in
// German, the import rolls back and the backup made for it is restored.
TEST_F(IndivMatchImportTest, AMalformedMatchIsToldAndChangesNothing)
{
    struct Case
    {
        const char* what;
        QByteArray from;
        QByteArray to;
        unsigned message;
    };
    const QByteArray semi = "group=\"Endrunde KO-System (Runde 1, Halbfinale)\" nr=\"1\" player-a=\"PLAYER1\"";
    const Case cases[] = {
        {"no group", semi, "nr=\"1\" player-a=\"PLAYER1\"", IDS_XML_BAD_MATCH},
        {"a group of no known kind", semi, "group=\"Endrunde Irgendwas (Runde 1)\" nr=\"1\" player-a=\"PLAYER1\"",
         IDS_XML_BAD_MATCH},
        {"a round that does not end", semi, "group=\"Endrunde KO-System (Runde 1\" nr=\"1\" player-a=\"PLAYER1\"",
         IDS_XML_BAD_MATCH},
        {"no player", "player-a=\"PLAYER1\" player-b=\"PLAYER4\"", "player-a=\"PLAYER1\"", IDS_XML_BAD_MATCH},
        {"one player on both sides", "player-a=\"PLAYER1\" player-b=\"PLAYER4\"",
         "player-a=\"PLAYER1\" player-b=\"PLAYER1\"", IDS_XML_BAD_MATCH},
        {"a player nobody entered", "player-a=\"PLAYER3\" player-b=\"PLAYER4\"",
         "player-a=\"FREMD9\" player-b=\"PLAYER4\"", IDS_XML_MATCH_PLAYER_UNKNOWN},
    };
    for (const Case& c : cases) {
        MatchTournament t(QStringLiteral("Kaputt.zorx"));
        zortest::ExecRaw(t.path, "INSERT INTO Clubs (ID, Name) VALUES (100001, 'Bestand')");
        const QStringList before = t.Draw() + t.Rows("SELECT ID, Name FROM Clubs") + t.Rows("SELECT ID FROM Persons");
        QByteArray bytes = MatchGolden();
        ASSERT_TRUE(bytes.contains(c.from)) << c.what;
        bytes.replace(bytes.indexOf(c.from), c.from.size(), c.to);
        ui.Answer(IDYES, Expect::Id(IDS_XML_IMPORT_RESULTS));
        ui.Answer(IDOK, Expect::Id(c.message));
        // Told while the import plans on a copy: nothing of it is written, the backup restored.
        ui.ExpectBox(Expect::Id(IDS_IMPORT_CANCELLED_RESTORED));
        EXPECT_EQ(t.Import(bytes, ui), 0) << c.what;
        ui.VerifyAllUsed();
        EXPECT_EQ(t.host->steps, (QStringList{"backup", "restore"})) << c.what;
        EXPECT_EQ(t.Draw() + t.Rows("SELECT ID, Name FROM Clubs") + t.Rows("SELECT ID FROM Persons"), before) << c.what;
    }
}

// The stages of a file's games: a placement bracket stays in the stage of
// its main bracket also when the main bracket's text names no places, and
// two elimination stages with different stage words are two stages.
TEST(IndivMatchStagesTest, ANewStageBeginsOnlyWithAnotherStage)
{
    struct Step
    {
        const char* group;
        bool newStage;
    };
    const Step groupsThenBrackets[] = {
        {"Vorrunde Gruppe 1 (Runde 1)", false},
        {"Vorrunde Gruppe 2 (Runde 3)", false},
        {"Endrunde KO-System (Runde 1, Halbfinale)", true},
        {"Endrunde 5-8 KO-System (Runde 1, Halbfinale)", false},
        {"Endrunde KO-System (Runde 2, Finale)", false},
        {"Endrunde 9-12 KO-System (Spiel um Platz 11)", false},
    };
    const Step twoEliminations[] = {
        {"Vorrunde KO-System (Runde 1)", false},
        {"Endrunde KO-System (Runde 1, Halbfinale)", true},
        {"Endrunde 5-8 KO-System (Spiel um Platz 7)", false},
    };
    for (const auto& steps : {std::vector<Step>(std::begin(groupsThenBrackets), std::end(groupsThenBrackets)),
                              std::vector<Step>(std::begin(twoEliminations), std::end(twoEliminations))}) {
        CZorXmlFile file(nullptr);
        CIndivMatchImport matches(file);
        for (const Step& step : steps)
            EXPECT_EQ(matches.TrackStage(QString::fromUtf8(step.group)), step.newStage) << step.group;
    }
}

}  // namespace
