// The export command writes the federation's interface file of a team
// tournament: the members and the singles games for the federation, the team
// play system, teams, pairs, team matches and doubles games commented out for
// our own import; an unregistered member is left out and listed afterwards.

#include "DocCommandFixture.h"
#include "DocTestUtil.h"
#include "ResourceIds.h"

#include "app/exchange/IndivMatchFixture.h"

#include "document/DocExchangeHost.h"
#include "document/Services.h"
#include "exchange/CallTeamBuildAssRequest.h"
#include "exchange/ImportTablesRequest.h"
#include "exchange/TeamKindConfRequest.h"
#include "exchange/FederationImport.h"
#include "exchange/ImportTourneyRequest.h"
#include "exchange/UnregPlayersRequest.h"
#include "foundation/util/Registry.h"
#include "stringids/exchange-indiv.h"
#include "stringids/exchange-team.h"
#include "exchange/XmlExportCompRequest.h"
#include "foundation/vocab/Kinds.h"
#include "shell/DocCommands.h"
#include "support/RawSql.h"

#include <QFile>

using namespace zordoctest;
using xmlfixture::Date;

namespace {

// Builds a small tournament of two teams with raw SQL, runs the export menu command on it and
// checks the XML against a golden file, against single fragments, or by importing it into a fresh
// file. WriteTeamFixture collects the rows in one string and executes them in a single call from
// the fixture's WriteTournament. The tests queue the scripted answers for file type, target and
// dialogs before sending ID_DOC_EXPORT, because the command asks for them while it runs. IDs and
// names written here come back in the expectations and in the golden file, so they have to change
// together.
void WriteTeamFixture(const QString& path)
{
    // An UPDATE needs a Configuration record to work on: without one it would change nothing and
    // report no error, so WriteTournament makes sure of the record first. The single date argument
    // fills both places of %1, which makes it a one-day tournament.
    QString sql =
        QStringLiteral(
            "UPDATE Configuration SET TourneyKind = 3, TourneyName = 'Kreispokal 2026', TourneyStartDate = %1, "
            "TourneyEndDate = %1, TourneyID = 'T-0815', WinSets = 3, TourneyCity = 'Bonn', "
            "TourneyLocationName = 'Halle Süd', XmlDocType = 'https://example.org/dtd/TournamentPortal.dtd';")
            .arg(Date(2026, 6, 6));
    sql += "INSERT INTO Classes (ID, Name, GroupCode) VALUES (1, 'Herren', 0);"
           "INSERT INTO Clubs (ID, Name, ClubNum, Federation, Region, District) VALUES "
           "(1, 'TTC Bonn', '101', 'WTTV', 'Köln', 'Bonn'), (2, 'SV Beuel', '102', 'WTTV', 'Köln', 'Bonn');";
    // Persons 1 and 2 belong to club 1, persons 3 and 4 to club 2. One argument fills all four
    // birth dates.
    sql += QStringLiteral(
               "INSERT INTO Persons (ID, Name, PreName, ClubID, ClassID, Sex, TTRValue, LicenseNum, InternalNum, "
               "BirthDate, Announced) VALUES "
               "(1, 'Muster', 'Max', 1, 1, 1, 1400, 'L1', 'NU1', %1, -1),"
               "(2, 'Mann', 'Otto', 1, 1, 1, 1300, 'L2', 'NU2', %1, -1),"
               "(3, 'Beispiel', 'Bernd', 2, 1, 1, 1200, 'L3', 'NU3', %1, -1),"
               "(4, 'Klein', 'Karl', 2, 1, 1, 1100, 'L4', 'NU4', %1, -1);")
               .arg(Date(1990, 1, 1));
    // Team 1 has one club and no letter; team 2 names a second club and the letter B, so the
    // export meets both forms.
    sql += "INSERT INTO Teams (ID, Name, ClubID, ClubID2, ClassID, TeamLetter) VALUES "
           "(1, 'TTC Bonn', 1, NULL, 1, ''), (2, 'SG Beuel/Bonn', 2, 1, 1, 'B');";
    // The ID 1 is what the tests pick in the export dialog with r.ids = {1}.
    sql += QStringLiteral(
               "INSERT INTO Competitions (ID, Name, ClassID, CompType, PlayMode, TeamPlaySystem, WinSets, Status, "
               "ParticipCnt, AgeGroup, CommonName, StartDate) VALUES "
               "(1, 'Herren Mannschaft', 1, 3, 1, 1, 3, 1, 2, 'Herren', 'Herren Mannschaft', %1);")
               .arg(Date(2026, 6, 6, 10, 0));
    // PartID1 of CompTeams points to Teams, while RefID1 and RefID2 of the team matches below
    // point to CompTeams; the joins in the round-trip test follow the same path.
    sql += "INSERT INTO SubCompetitions (ID, Name, CompID, GroupNum, ParticipCnt, Status) VALUES "
           "(1, 'Gruppe 1', 1, 1, 4, 1);"
           "INSERT INTO CompTeams (ID, Name, PartID1, CompID, SubCompID, Position) VALUES "
           "(1, 'TTC Bonn', 1, 1, 1, 1), (2, 'SG Beuel/Bonn', 2, 1, 1, 2);";
    // Members; Karl is not registered; two pairs this program made.
    sql += "INSERT INTO CompPlayers (ID, Name, PartID1, PartID2, CompID, PlayerID, Registered) VALUES "
           "(11, 'Muster, Max', 1, NULL, 1, 'P1', -1),"
           "(12, 'Mann, Otto', 2, NULL, 1, 'P2', -1),"
           "(13, 'Beispiel, Bernd', 3, NULL, 1, NULL, -1),"
           "(14, 'Klein, Karl', 4, NULL, 1, NULL, 0),"
           "(15, 'Muster/Mann', 1, 2, 1, 'Zor15', 0),"
           "(16, 'Beispiel/Klein', 3, 4, 1, 'Zor16', 0);";
    // The first match holds 2:1 games and 7:4 sets, which is the sum of its games 1 to 3: 3:1, 3:0
    // and 1:3. The second has the sides swapped and NULL for its result and start time, so it
    // stands for a match still to be played.
    sql +=
        QStringLiteral(
            "INSERT INTO TeamMatches (ID, SubCompID, Round, MatchNum, RefID1, RefID2, ResultWon, ResultLost, SetsWon, "
            "SetsLost, SetPtsWon, SetPtsLost, StartTime) VALUES "
            "(1, 1, 1, 1, 1, 2, 2, 1, 7, 4, 106, 88, %1),"
            "(2, 1, 2, 2, 2, 1, NULL, NULL, NULL, NULL, NULL, NULL, NULL);")
            .arg(Date(2026, 6, 6, 10, 0));
    // Adds the team match to a game row as an extra column. A further column goes into more and
    // its value into values, and both must be given together: "OnlyForTourney" with "-1" for match
    // 1 yields the columns "TeamMatchID,OnlyForTourney" and the values "1,-1". Left empty, neither
    // gets a trailing comma.
    const auto game = [](int id, int match, int nr, int a, int b, int won, int lost, const char* sets,
                         const QString& more = QString(), const QString& values = QString()) {
        return xmlfixture::Game(id, 1, 1, nr, a, b, won, lost, QString::fromLatin1(sets),
                                QStringLiteral("TeamMatchID") + (more.isEmpty() ? QString() : u',' + more),
                                QString::number(match) + (values.isEmpty() ? QString() : u',' + values));
    };
    // The sides are CompPlayers IDs, not person IDs: 11 against 13 is Muster against Beispiel.
    // Entry 11 has the PlayerID P1 and goes out under it; entry 13 has none and goes out as Zor13.
    sql += game(1, 1, 1, 11, 13, 3, 1, "11-5 9-11 11-7 11-8");
    sql += game(2, 1, 2, 15, 16, 3, 0, "11-3 11-4 11-5");       // doubles: ours alone
    sql += game(3, 1, 3, 12, 14, 1, 3, "5-11 11-9 8-11 7-11");  // an unregistered member
    // A result without set scores, flagged OnlyForTourney; the 2:1 stored in the team match does
    // not include it.
    sql += game(4, 1, 4, 12, 13, 3, 0, "", QStringLiteral("OnlyForTourney"), QStringLiteral("-1"));
    sql += game(5, 2, 1, 13, 11, 3, 2, "11-9 9-11 11-9 9-11 11-9");  // its team match has no result yet
    zortest::ExecRaw(path, sql);
}

class TeamExportTest : public ExportCommandTest
{
protected:
    TeamExportTest() : ExportCommandTest("mannschaften.xml") {}
    void WriteTournament() override
    {
        // Adds the record only to an empty table, so it also works on a file that has one already.
        // It has to run before WriteTeamFixture, whose first statement updates this record.
        zortest::ExecRaw(path, QStringLiteral("INSERT INTO Configuration (Version, TourneyKind) SELECT '12.0.0.0', 3"
                                              " WHERE NOT EXISTS (SELECT 1 FROM Configuration);"));
        WriteTeamFixture(path);
    }
};

// Compares the whole file with the golden one, so a change to the output format or to a fixture
// row needs a matching change in team-export.xml.
TEST_F(TeamExportTest, TheMenuCommandWritesTheTeamFile)
{
    CDocCommands commands(host);
    fileTypes.Choose(3);  // the federation file type
    ui.AnswerFile(target);
    // The callback checks and fills the request in place of the user; setting ids chooses the
    // competition to be written.
    ui.AnswerDialog<XmlExportCompRequest>(IDOK, [](XmlExportCompRequest& r) {
        EXPECT_FALSE(r.offerDelete);
        r.ids = {1};
    });
    // The pairs 15 and 16 have Registered 0 as well, but the list is expected to name the single
    // member alone.
    ui.AnswerDialog<UnregPlayersRequest>(
        IDOK, [](UnregPlayersRequest& r) { EXPECT_EQ(r.players, QStringList{QStringLiteral("Klein, Karl")}); });
    EXPECT_TRUE(commands.OnCmdMsg(ID_DOC_EXPORT, 0, nullptr));
    QFile written(target);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    QFile golden(QStringLiteral(ZOR_EXCHANGE_TEST_DATA "/team-export.xml"));
    // The message carries the bytes just written, so they can be inspected when there is no golden
    // file to compare with.
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly)) << "missing golden file; written:\n" << bytes.toStdString();
    EXPECT_EQ(QString::fromUtf8(bytes), QString::fromUtf8(golden.readAll()));
}

// Writing the unregistered too brings in the member's player element, never his singles game; he is
// listed all the same.
TEST_F(TeamExportTest, AnUnregisteredMembersGameStaysOutAlsoWhenTheUnregisteredAreWritten)
{
    // The setting has to be stored before the command runs.
    CRegistry().WriteProfileInt(QStringLiteral("Click-TT"), QStringLiteral("DontIgnoreUnreg"), 1);
    CDocCommands commands(host);
    fileTypes.Choose(3);  // the federation file type
    ui.AnswerFile(target);
    ui.AnswerDialog<XmlExportCompRequest>(IDOK, [](XmlExportCompRequest& r) { r.ids = {1}; });
    ui.AnswerDialog<UnregPlayersRequest>(
        IDOK, [](UnregPlayersRequest& r) { EXPECT_EQ(r.players, QStringList{QStringLiteral("Klein, Karl")}); });
    EXPECT_TRUE(commands.OnCmdMsg(ID_DOC_EXPORT, 0, nullptr));
    QFile written(target);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    // Entry 14 has no PlayerID, so its element carries Zor plus the entry's ID.
    EXPECT_TRUE(bytes.contains("<player type=\"single\" id=\"Zor14\">")) << bytes.toStdString();
    // Karl is the second side of game 3, so his ID would turn up as player-b.
    EXPECT_FALSE(bytes.contains("player-b=\"Zor14\"")) << bytes.toStdString();
    // Guards the check above: it would also pass if no singles game had been written at all.
    EXPECT_TRUE(bytes.contains("player-a=\"P1\" player-b=\"Zor13\"")) << "a registered member's game";
}

// Teams, members, team matches and games of a file we wrote come back into a new tournament.
TEST_F(TeamExportTest, AnExportedFileImportedIntoANewTournamentGivesTheSameTeamsAndMatches)
{
    CDocCommands commands(host);
    fileTypes.Choose(3);  // the federation file type
    ui.AnswerFile(target);
    ui.AnswerDialog<XmlExportCompRequest>(IDOK, [](XmlExportCompRequest& r) { r.ids = {1}; });
    ui.AnswerDialog<UnregPlayersRequest>(IDOK);
    ASSERT_TRUE(commands.OnCmdMsg(ID_DOC_EXPORT, 0, nullptr));
    ASSERT_TRUE(QFile::exists(target));
    // Reads a file into four strings: teams, registered single entries, decided team matches and
    // decided games. Rows are described by names and sorted by them, because IDs and row order may
    // differ between the original and the imported file.
    const auto dump = [](const QString& file) {
        QStringList rows;
        rows << zortest::QueryRawText(
            file, QStringLiteral("SELECT group_concat(Name, '|') FROM (SELECT Name FROM Teams ORDER BY Name)"));
        // Entries by their persons: the display names follow the name form of the tournament that made them.
        rows << zortest::QueryRawText(
            file, QStringLiteral("SELECT group_concat(n, '|') FROM (SELECT a.Name || ', ' || a.PreName AS n "
                                 "FROM CompPlayers e JOIN Persons a ON a.ID = e.PartID1 "
                                 "WHERE e.PartID2 IS NULL AND e.Registered <> 0 ORDER BY n)"));
        // Gives "TTC Bonn:SG Beuel/Bonn 2:1" for the first match; the second has no result and
        // drops out.
        rows << zortest::QueryRawText(
            file, QStringLiteral("SELECT group_concat(r, '|') FROM (SELECT t1.Name || ':' || t2.Name || "
                                 "' ' || m.ResultWon || ':' || m.ResultLost AS r FROM TeamMatches m "
                                 "JOIN CompTeams c1 ON c1.ID = m.RefID1 JOIN Teams t1 ON t1.ID = c1.PartID1 "
                                 "JOIN CompTeams c2 ON c2.ID = m.RefID2 JOIN Teams t2 ON t2.ID = c2.PartID1 "
                                 "WHERE m.ResultWon IS NOT NULL ORDER BY r)"));
        // A missing partner makes '/' || Name NULL, which IFNULL turns into nothing, so singles
        // and doubles share one query. The filter drops game 3, whose single entry 14 is
        // unregistered and which the export leaves out, but keeps the doubles although pairs have
        // Registered 0. Without it the two dumps could not be equal.
        rows << zortest::QueryRawText(
            file,
            QStringLiteral(
                "SELECT group_concat(r, '|') FROM (SELECT a1.Name || IFNULL('/' || b1.Name, '') "
                "|| '-' || a2.Name || IFNULL('/' || b2.Name, '') || ' ' || "
                "g.ResultWon || ':' || g.ResultLost || ' ' || IFNULL(g.Set1Won, '') "
                "AS r FROM Games g JOIN CompPlayers p1 ON p1.ID = g.RefID1 "
                "JOIN CompPlayers p2 ON p2.ID = g.RefID2 JOIN Persons a1 ON a1.ID = p1.PartID1 "
                "LEFT JOIN Persons b1 ON b1.ID = p1.PartID2 JOIN Persons a2 ON a2.ID = p2.PartID1 "
                "LEFT JOIN Persons b2 ON b2.ID = p2.PartID2 WHERE g.ResultWon IS NOT NULL "
                "AND (p1.Registered <> 0 OR p1.PartID2 IS NOT NULL) AND (p2.Registered <> 0 OR p2.PartID2 IS NOT NULL) "
                "ORDER BY r)"));
        return rows;
    };
    // The document is closed before its file is read directly; the same is done for the new file
    // before the final comparison.
    doc.reset();
    const QStringList before = dump(path);

    const QString fresh = zortest::NewTournamentFile(QStringLiteral("Neu.zorx"));
    // The UPDATE sets the team kind also when the record was there already and the INSERT added
    // nothing.
    zortest::ExecRaw(fresh, QStringLiteral("INSERT INTO Configuration (Version, TourneyKind) SELECT '12.0.0.0', 3"
                                           " WHERE NOT EXISTS (SELECT 1 FROM Configuration);"
                                           "UPDATE Configuration SET TourneyKind = 3;"));
    doc = Open(fresh);
    ASSERT_TRUE(doc);
    CRegistry().WriteProfileInt(QStringLiteral("Click-TT"), QStringLiteral("CheckCompetitions"), 0);
    // Both checks are replaced by functions that return true at once, so the import goes on
    // without them.
    doc->Services().importedTTRCheck = [](CZorDocument*) { return true; };
    doc->Services().importedBirthCheck = [](CZorDocument*) { return true; };
    ui.AnswerDialog<ImportTourneyRequest>(IDOK, [](ImportTourneyRequest& r) { r.choice = ImportTourneyRequest::All; });
    ui.Answer(IDYES, zortest::Expect::Id(IDS_XML_IMPORT_TEAMS));
    ui.Answer(IDYES, zortest::Expect::Id(IDS_XML_IMPORT_RESULTS));
    // A first import into a team tournament: the team kind, the tables, then the team building is offered.
    ui.AnswerDialog<TeamKindConfRequest>(IDOK);
    ui.AnswerDialog<ImportTablesRequest>(IDOK);
    // Team building is declined, so the teams compared at the end are those the file brought.
    ui.AnswerDialog<CallTeamBuildAssRequest>(IDNO);
    CDocExchangeHost exchange(doc.get());
    const int imported = CFederationImport(doc.get(), exchange).Run(target);
    ASSERT_EQ(imported, 1);
    doc.reset();
    EXPECT_EQ(dump(fresh), before);
}

}  // namespace
