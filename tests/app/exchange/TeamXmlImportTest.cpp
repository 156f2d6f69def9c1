// The import of a team tournament's federation file: our own export of a
// knock-out competition of four teams (teams, members, doubles pairs, team
// matches with their games) into a fresh team tournament, checked row by
// row; the same file again changes nothing; the questions about the file are
// asked before anything is written; class names with a rating range are
// tidied; malformed files tell why in German and change nothing.

#include "RoundTripFixture.h"
#include "XmlTestUtil.h"

#include "exchange/FederationImport.h"
#include "exchange/ImportTourneyRequest.h"
#include "exchange/SimCompRequest.h"
#include "exchange/TeamXmlFile.h"

#include "dao/DaoConnection.h"
#include "dao/DaoRecordset.h"
#include "foundation/lists/SimilarNameRequest.h"
#include "foundation/lists/TTClubList.h"
#include "foundation/util/Registry.h"
#include "foundation/vocab/Kinds.h"
#include "stringids/common.h"
#include "stringids/exchange-indiv.h"
#include "stringids/exchange-team.h"
#include "stringids/xmlexchange.h"
#include "support/ScriptedUiPort.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using xmltest::WriteFixture;
using zortest::Expect;

namespace {

// The XML is kept in pieces: teamFile puts this head, the mark and the tournament element in front
// of the competitions and closes the tournament behind them. Tests make their variants by passing
// other pieces or by replacing attribute text in the finished bytes.
const QByteArray kTeamHead = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
                             "<!DOCTYPE tournament SYSTEM \"https://example.org/dtd/TournamentPortal.dtd\">\r\n";
// This line makes a file our own. With it, the import is expected to read the commented-out teams,
// pairs and team matches and to ask whether teams and results are wanted; without it, those lines
// stay plain comments.
const QByteArray kOwnMark = "<!-- Created by Zor2020 -->\r\n";
// The team formation stands here and again in kAddon. A foreign file has just this one to go by,
// because its addon is a comment.
const QByteArray kTeamTournament =
    "<tournament name=\"Bezirkspokal Herren 2026\" start-date=\"2026-05-01\" end-date=\"2026-05-01\" "
    "table-count=\"8\" winning-sets=\"3\" team-formation=\"2er-Mannschaft Corbillon-Cup-System\" "
    "tournament-id=\"T-0815\">\r\n"
    "  <tournament-location city=\"Bonn\" name=\"Sporthalle Nord\"/>\r\n";

// One team with its club and two members. The values are text because they go into the XML
// attributes as they are.
struct TeamDef
{
    const char* name;
    const char* club;
    const char* clubNr;
    // The first index is the member's number in the player ids. The same two members also form the
    // team's doubles pair.
    const char* players[2][3];  // last name, first name, ttr
};

// The array index is the team's number in the player ids and in teamMatch: "T21" is Kurt Klein and
// "Zor2" the pair of DJK Köln. Changing the order of the rows would change who plays whom. The
// eight ratings differ, so sorting persons by rating gives one fixed order.
const TeamDef kTeams[] = {
    {"TTC Bonn", "TTC Bonn", "101", {{"Muster", "Max", "1500"}, {"Meier", "Moritz", "1400"}}},
    {"SV Beuel", "SV Beuel", "102", {{"Beispiel", "Bernd", "1300"}, {"Berger", "Ben", "1200"}}},
    {"DJK Köln", "DJK Köln", "103", {{"Kaiser", "Karl", "1450"}, {"Klein", "Kurt", "1350"}}},
    {"TV Siegburg", "TV Siegburg", "104", {{"Schmitz", "Sven", "1250"}, {"Schulz", "Stefan", "1150"}}},
};

// Returns the element without its angle brackets but with the closing slash, so that teamPlayers
// can write it as a real element or inside a comment. The licence number is the club number
// followed by the index: 1010 for Max Muster, 1011 for Moritz Meier.
QByteArray teamPerson(const TeamDef& t, int i)
{
    return QByteArray("person lastname=\"") + t.players[i][0] + "\" firstname=\"" + t.players[i][1] +
           "\" club-name=\"" + t.club + "\" club-nr=\"" + t.clubNr +
           "\" region=\"Köln/Bonn\" club-federation-nickname=\"WTTV\" birthyear=\"1990\" ttr=\"" + t.players[i][2] +
           "\" sex=\"1\" licence-nr=\"" + t.clubNr + QByteArray::number(i) + "\"/";
}

// Player ids: "T<team><n>" for the members, "Zor<team>" for the doubles pair (written commented out).
QByteArray teamPlayers()
{
    QByteArray body = "    <players>\r\n";
    for (int k = 0; k < 4; ++k) {
        const TeamDef& t = kTeams[k];
        // The singles are real elements, so they come in from a foreign file as well: eight
        // entries.
        for (int i = 0; i < 2; ++i)
            body += QByteArray("      <player type=\"single\" id=\"T") + QByteArray::number(k) + QByteArray::number(i) +
                    "\" team-name=\"" + t.name + "\">\r\n        <" + teamPerson(t, i) + ">\r\n      </player>\r\n";
        // The pair repeats the persons of the singles with the same licence numbers. Read from our
        // own file it adds an entry for each team but no person, which gives twelve entries and
        // still eight persons.
        body += QByteArray("      <!-- player type=\"double\" id=\"Zor") + QByteArray::number(k) + "\" team-name=\"" +
                t.name + "\" -->\r\n";
        for (int i = 0; i < 2; ++i)
            body += "        <!-- " + teamPerson(t, i) + " -->\r\n";
        body += "      <!-- /player -->\r\n";
    }
    return body + "    </players>\r\n";
}

QByteArray teamElements()
{
    // Every line is a comment of its own, as XML comments cannot be nested. The team names must be
    // those of the players and team matches, because the import looks up a team match's teams by
    // name.
    QByteArray body = "    <!-- teams -->\r\n";
    for (const TeamDef& t : kTeams)
        body += QByteArray("      <!-- team team-name=\"") + t.name + "\" club-name=\"" + t.club + "\" club-nr=\"" +
                t.clubNr +
                "\" region=\"Köln/Bonn\" sub-region=\"\" club-federation-nickname=\"WTTV\" team-letter=\"\"/ -->\r\n";
    return body + "    <!-- /teams -->\r\n";
}

// The players are given by the ids from teamPlayers, and nr counts within one team match. The text
// in sets is pasted in front of the closing slash, so it has to begin with a space.
QByteArray game(const char* group, int nr, const char* a, const char* b, int setsA, int setsB, const char* sets = "")
{
    return QByteArray("      <match group=\"") + group + "\" nr=\"" + QByteArray::number(nr) + "\" player-a=\"" + a +
           "\" player-b=\"" + b + "\" sets-a=\"" + QByteArray::number(setsA) + "\" sets-b=\"" +
           QByteArray::number(setsB) + "\"" + sets + "/>\r\n";
}

// Here a and b are indexes into kTeams. The two team match lines are comments while the games
// between them are real elements. matches-a and matches-b are fixed at 2 and 0 whatever the games
// say; the results the tests expect come from games-a and games-b. Text in more has to begin with
// a space.
QByteArray teamMatch(const char* group, int nr, int a, int b, int gamesA, int gamesB, const QByteArray& games,
                     const QByteArray& more = "")
{
    return QByteArray("      <!-- team-match group=\"") + group + "\" nr=\"" + QByteArray::number(nr) + "\" team-a=\"" +
           kTeams[a].name + "\" team-b=\"" + kTeams[b].name + "\" matches-a=\"2\" matches-b=\"0\" games-a=\"" +
           QByteArray::number(gamesA) + "\" games-b=\"" + QByteArray::number(gamesB) + "\"" + more + " -->\r\n" +
           games + "      <!-- /team-match -->\r\n";
}

// Both semifinals carry this same text and differ by their nr. Their games start again at 1, so a
// game's team match follows from where it stands, not from its group and number.
const char* const kSemi = "KO-System (Runde 1, Halbfinale)";
const char* const kFinal = "KO-System (Runde 2, Finale)";

// Bonn beats Beuel 3:1 and Köln beats Siegburg 3:0; Bonn beats Köln 3:0 in the final
// with the same players in the same positions as in their semifinals.
QByteArray teamMatches()
{
    // The set totals of the first semifinal fit its games: 3:0, 3:1, 1:3 and 3:2 add up to 10:6.
    // The points of -1 stand for no value and the fourth set of 0:0 for a set not played; both are
    // expected as null in the tables.
    return "    <matches>\r\n" +
           teamMatch(kSemi, 1, 0, 1, 3, 1,
                     game(kSemi, 1, "T00", "T10", 3, 0,
                          " set-a-1=\"11\" set-b-1=\"5\" set-a-2=\"11\" set-b-2=\"7\" set-a-3=\"11\" set-b-3=\"9\" "
                          "set-a-4=\"0\" set-b-4=\"0\"") +
                         game(kSemi, 2, "T01", "T11", 3, 1) + game(kSemi, 3, "Zor0", "Zor1", 1, 3) +
                         game(kSemi, 4, "T00", "T11", 3, 2),
                     " sets-a=\"10\" sets-b=\"6\" points-a=\"-1\" points-b=\"-1\" scheduled=\"2026-05-01 10:00\"") +
           teamMatch(kSemi, 2, 2, 3, 3, 0,
                     game(kSemi, 1, "T20", "T30", 3, 0) + game(kSemi, 2, "T21", "T31", 3, 0) +
                         game(kSemi, 3, "Zor2", "Zor3", 3, 0)) +
           teamMatch(kFinal, 1, 0, 2, 3, 0,
                     game(kFinal, 1, "T00", "T20", 3, 1) + game(kFinal, 2, "T01", "T21", 3, 1) +
                         game(kFinal, 3, "Zor0", "Zor2", 3, 2)) +
           "    </matches>\r\n";
}

// The default values give the men's team competition. Text in more becomes further attributes of
// the element and has to begin with a space; type decides whether the import sees a team
// competition or an individual one.
QByteArray teamCompetition(const QByteArray& inner, const char* ageGroup = "Herren", const QByteArray& more = "",
                           const char* type = "Mannschaft")
{
    return QByteArray("  <competition age-group=\"") + ageGroup + "\" type=\"" + type +
           "\" start-date=\"2026-05-01 10:00\"" + more + ">\r\n" + inner + "  </competition>\r\n";
}

// With own set to false the mark is left out and the file counts as foreign, even though the rest
// is the same.
QByteArray teamFile(const QByteArray& body, bool own = true)
{
    return kTeamHead + (own ? kOwnMark : QByteArray()) + kTeamTournament + body + "</tournament>\r\n";
}

const QByteArray kAddon = "    <!-- competition-addon team-formation=\"2er-Mannschaft Corbillon-Cup-System\"/ -->\r\n";
// Built while the program starts. Constants of one source file are set up in the order in which
// they stand, so the pieces used here have to stay above this line.
const QByteArray kTeamFixture = teamFile(teamCompetition(kAddon + teamElements() + teamPlayers() + teamMatches()));

// A test queues the answers to the expected questions, runs the import and reads the tables back
// as text. The helpers keep the document open between imports, so a second import meets what the
// first one stored.
class TeamXmlImportTest : public extest::ImportIntoFileTest
{
protected:
    TeamXmlImportTest() : ImportIntoFileTest("Team.zorx", TOURNEY_KIND_TEAM) {}
    // A new empty team tournament in place of the open one.
    void Fresh()
    {
        // GoogleTest has already run SetUp once for the test; this is a further run in its middle,
        // so the open database is closed first.
        doc->CloseDatabase();
        SetUp();
    }
    int Import(const QByteArray& bytes, const std::function<void()>& script = {})
    {
        // The choice of what to import is answered alike for every run, so a script adds just the
        // questions its own file causes.
        ui.AnswerDialog<ImportTourneyRequest>(IDOK,
                                              [](ImportTourneyRequest& r) { r.choice = ImportTourneyRequest::All; });
        if (script)
            script();
        // The result is 1 when the import went through and 0 when it was ended. The importer is
        // made anew for each run, so what carries over from one run to the next is in the
        // document, the host and the scripted answers.
        return CFederationImport(doc.get(), *host).Run(WriteFixture("mannschaften.xml", bytes));
    }
    // Our own file: teams and results are wanted.
    int ImportOwn(const QByteArray& bytes)
    {
        return Import(bytes, [this] {
            ui.Answer(IDYES, Expect::Id(IDS_XML_IMPORT_TEAMS));
            ui.Answer(IDYES, Expect::Id(IDS_XML_IMPORT_RESULTS));
        });
    }
    void Exec(const QString& sql) { doc->GetDatabase()->GetConnection().Exec(sql); }
    QStringList Rows(const QString& table, const QStringList& fields, const QString& order = "ID")
    {
        return extest::TableRows(doc->GetDatabase(), table, fields, order);
    }
    COleVariant Field(const QString& table, const QString& criteria, const QString& field)
    {
        return extest::FieldWhere(doc->GetDatabase(), table, criteria, field);
    }
    // The criteria should fit a single row, as nothing here settles which of several would be
    // read.
    long Id(const QString& table, const QString& criteria) { return Field(table, criteria, "ID").ToLong(); }
    QStringList Everything()
    {
        // A snapshot of ten tables as text, taken before and after an import to show that nothing
        // changed. The IDs are in it, so a record stored again under a new ID counts as a change.
        // Columns not listed, such as the set results of the games, and the table SubCompetitions
        // are not covered.
        QStringList all;
        all << Rows("Classes", {"ID", "Name", "TTRMin", "TTRMax"});
        all << Rows("Competitions", {"ID", "Name", "ClassID", "CompType", "TeamPlaySystem", "PlayMode", "ParticipCnt"});
        all << Rows("Clubs", {"ID", "Name", "ClubNum", "Federation", "Region"});
        all << Rows("Teams", {"ID", "Name", "ClubID", "ClubID2", "ClassID", "TTRValue", "TeamSelectionID"});
        all << Rows("CompTeams", {"ID", "Name", "PartID1", "CompID", "SubCompID", "Position"});
        all << Rows("Persons", {"ID", "Name", "PreName", "ClubID", "ClassID", "TeamID", "TTRValue"});
        all << Rows("CompPlayers", {"ID", "CompID", "PartID1", "PartID2", "PlayerID", "Registered"});
        all << Rows("TeamMatches", {"ID", "SubCompID", "Round", "MatchNum", "RefID1", "RefID2", "ResultWon",
                                    "ResultLost", "WinnerMatchID", "TeamSelectionID1", "TeamSelectionID2"});
        all << Rows("Games", {"ID", "TeamMatchID", "MatchNum", "RefID1", "RefID2", "ResultWon", "ResultLost"});
        all << Rows("TeamSelections", {"ID", "TeamID", "Single1_ID", "Single2_ID", "Double1_ID1", "Double1_ID2"});
        return all;
    }
};

}  // namespace

// The file is followed from the class down to the line-ups. The IDs found on the way are used in
// the later checks, which shows that the records point to each other and do not just exist.
TEST_F(TeamXmlImportTest, OurOwnFileGivesTeamsMembersTeamMatchesGamesAndSharedLineUps)
{
    ASSERT_EQ(ImportOwn(kTeamFixture), 1);
    // A backup without a restore marks an import that went through; an import that is ended adds
    // "restore" behind it.
    EXPECT_EQ(host->steps, QStringList{"backup"});

    EXPECT_EQ(Rows("Classes", {"Name"}), QStringList{"Name=Herren"});
    const long herren = Id("Classes", "Name = 'Herren'");
    const long comp = Id("Competitions", "CompType = 3");
    // The name is the file's age group followed by its type. ParticipCnt counts the four teams,
    // not the eight members.
    EXPECT_EQ(
        Rows("Competitions", {"Name", "CompType", "ClassID", "TeamPlaySystem", "PlayMode", "ParticipCnt", "Status"}),
        QStringList{QStringLiteral("Name=Herren Mannschaft;CompType=3;ClassID=%1;TeamPlaySystem=0;PlayMode=0;"
                                   "ParticipCnt=4;Status=1")
                        .arg(herren)});

    // Sorted by club number, so the expected order is that of kTeams and does not depend on the
    // order in which the clubs were stored.
    EXPECT_EQ(Rows("Clubs", {"Name", "ClubNum", "Federation", "Region"}, "ClubNum"),
              (QStringList{"Name=TTC Bonn;ClubNum=101;Federation=WTTV;Region=Köln/Bonn",
                           "Name=SV Beuel;ClubNum=102;Federation=WTTV;Region=Köln/Bonn",
                           "Name=DJK Köln;ClubNum=103;Federation=WTTV;Region=Köln/Bonn",
                           "Name=TV Siegburg;ClubNum=104;Federation=WTTV;Region=Köln/Bonn"}));
    const long bonnClub = Id("Clubs", "ClubNum = '101'");
    const long bonn = Id("Teams", "Name = 'TTC Bonn'");
    const long koeln = Id("Teams", "Name = 'DJK Köln'");
    // DJK Köln comes first by name. One arg call fills both places of %1, so ClubID and ClubID2
    // are expected to be the same club.
    EXPECT_EQ(Rows("Teams", {"Name", "ClubID", "ClubID2", "ClassID", "Announced", "Present"}, "Name").first(),
              QStringLiteral("Name=DJK Köln;ClubID=%1;ClubID2=%1;ClassID=%2;Announced=1;Present=1")
                  .arg(Id("Clubs", "ClubNum = '103'"))
                  .arg(herren))
        << "a team of one club names it twice";
    EXPECT_EQ(Rows("Teams", {"ID"}).size(), 4);
    // The display name does not repeat the club the team's name already holds.
    EXPECT_EQ(Field("CompTeams", QStringLiteral("PartID1 = %1").arg(bonn), "Name").ToString(), "TTC Bonn");
    EXPECT_FALSE(Field("Teams", QStringLiteral("ID = %1").arg(bonn), "TTRValue").IsNull())
        << "the team's rating comes from its members";

    const long max = Id("Persons", "PreName = 'Max'");
    const long moritz = Id("Persons", "PreName = 'Moritz'");
    // Max has the highest rating, 1500, and therefore stands first in falling order.
    EXPECT_EQ(
        Rows("Persons", {"Name", "ClubID", "ClassID", "TeamID", "TTRValue"}, "TTRValue DESC").first(),
        QStringLiteral("Name=Muster;ClubID=%1;ClassID=%2;TeamID=%3;TTRValue=1500").arg(bonnClub).arg(herren).arg(bonn));
    EXPECT_EQ(Rows("Persons", {"ID"}).size(), 8) << "the pairs' persons are the members";
    // Eight singles and four doubles pairs.
    EXPECT_EQ(Rows("CompPlayers", {"ID"}).size(), 12);
    // Player ids are sorted as text, so "T00" comes before the other members and before every
    // "Zor" id. A single has no second person, hence the null.
    EXPECT_EQ(Rows("CompPlayers", {"CompID", "PartID1", "PartID2", "Registered"}, "PlayerID").first(),
              QStringLiteral("CompID=%1;PartID1=%2;PartID2=null;Registered=1").arg(comp).arg(max));
    EXPECT_EQ(Field("CompPlayers", "PlayerID = 'Zor0'", "PartID2").ToLong(), moritz);

    // The bracket: positions from the first round, results, winner links.
    const long entryBonn = Id("CompTeams", QStringLiteral("PartID1 = %1").arg(bonn));
    const long entryKoeln = Id("CompTeams", QStringLiteral("PartID1 = %1").arg(koeln));
    // This shows that the places 1 to 4 are each taken once. Which team stands where is not
    // compared here.
    EXPECT_EQ(
        Rows("CompTeams", {"Position", "Present"}, "Position"),
        (QStringList{"Position=1;Present=1", "Position=2;Present=1", "Position=3;Present=1", "Position=4;Present=1"}));
    const long final = Id("TeamMatches", "Round = 2");
    // The totals of the first semifinal come from its attributes; its points of -1 and the
    // attributes the other two team matches lack become null. Both semifinals lead to the final,
    // and the final leads nowhere.
    EXPECT_EQ(
        Rows("TeamMatches",
             {"Round", "MatchNum", "ResultWon", "ResultLost", "SetsWon", "SetsLost", "SetPtsWon", "WinnerMatchID"},
             "Round, MatchNum"),
        (QStringList{QStringLiteral("Round=1;MatchNum=1;ResultWon=3;ResultLost=1;SetsWon=10;SetsLost=6;SetPtsWon=null;"
                                    "WinnerMatchID=%1")
                         .arg(final),
                     QStringLiteral("Round=1;MatchNum=2;ResultWon=3;ResultLost=0;SetsWon=null;SetsLost=null;"
                                    "SetPtsWon=null;WinnerMatchID=%1")
                         .arg(final),
                     "Round=2;MatchNum=1;ResultWon=3;ResultLost=0;SetsWon=null;SetsLost=null;SetPtsWon=null;"
                     "WinnerMatchID=null"}));
    // A team match refers to the entries in CompTeams, not to the records in Teams, so the entry
    // IDs are compared.
    EXPECT_EQ(Field("TeamMatches", "Round = 2", "RefID1").ToLong(), entryBonn);
    EXPECT_EQ(Field("TeamMatches", "Round = 2", "RefID2").ToLong(), entryKoeln);
    // The first ten characters are the date, which the file writes as 2026-05-01; the time behind
    // it is not checked.
    EXPECT_EQ(Field("TeamMatches", "Round = 1 And MatchNum = 1", "StartTime").ToString().left(10), "01.05.2026");

    // Games belong to their team match; a 0 : 0 set was not played.
    const long semi1 = Id("TeamMatches", "Round = 1 And MatchNum = 1");
    // Four games in the first semifinal and three in each of the other two team matches.
    EXPECT_EQ(Rows("Games", {"ID"}).size(), 10);
    EXPECT_FALSE(Rows("Games", {"TeamMatchID"}).contains("TeamMatchID=null"));
    // The third set was 11:9.
    EXPECT_EQ(Field("Games", QStringLiteral("TeamMatchID = %1 And MatchNum = 1").arg(semi1), "Set3Won").ToLong(), 11);
    EXPECT_TRUE(Field("Games", QStringLiteral("TeamMatchID = %1 And MatchNum = 1").arg(semi1), "Set4Won").IsNull());
    // The third game is the doubles, which Bonn's pair lost 1:3.
    EXPECT_EQ(Field("Games", QStringLiteral("TeamMatchID = %1 And MatchNum = 3").arg(semi1), "ResultLost").ToLong(), 3);

    // Line-ups from the games: Bonn and Köln played both their matches alike and keep one line-up each.
    EXPECT_EQ(Rows("TeamSelections", {"ID"}).size(), 4);
    const long bonnLineUp = Field("TeamMatches", "Round = 2", "TeamSelectionID1").ToLong();
    EXPECT_EQ(Field("TeamMatches", "Round = 1 And MatchNum = 1", "TeamSelectionID1").ToLong(), bonnLineUp);
    // Köln is team A in its semifinal and team B in the final, so different columns have to hold
    // the same line-up.
    EXPECT_EQ(Field("TeamMatches", "Round = 1 And MatchNum = 2", "TeamSelectionID1").ToLong(),
              Field("TeamMatches", "Round = 2", "TeamSelectionID2").ToLong());
    // Singles 1 and 2 are the players of games 1 and 2, "T00" and "T01", and the doubles is the
    // pair "Zor0" of game 3. The fourth game, Max against Ben Berger, adds no further position.
    EXPECT_EQ(Rows("TeamSelections", {"TeamID", "Single1_ID", "Single2_ID", "Double1_ID1", "Double1_ID2"},
                   QStringLiteral("ID"))
                  .value(0),
              QStringLiteral("TeamID=%1;Single1_ID=%2;Single2_ID=%3;Double1_ID1=%2;Double1_ID2=%3")
                  .arg(bonn)
                  .arg(max)
                  .arg(moritz));
    // The team's own record points to the line-up too, not just its team matches.
    EXPECT_EQ(Field("Teams", QStringLiteral("ID = %1").arg(bonn), "TeamSelectionID").ToLong(), bonnLineUp);
}

TEST_F(TeamXmlImportTest, TheSameFileAgainUpdatesWithoutDuplicates)
{
    ASSERT_EQ(ImportOwn(kTeamFixture), 1);
    const QStringList first = Everything();
    ASSERT_EQ(ImportOwn(kTeamFixture), 1);
    // The IDs are part of the comparison, so it is not enough that the numbers of rows stay the
    // same.
    EXPECT_EQ(Everything(), first);

    // A corrected result reaches the stored team match, still without a second one.
    QByteArray changed = kTeamFixture;
    // This pair of attributes occurs once, in the first semifinal. Its games are left as they are
    // and still say 3:1, so the 2 expected below can come from the team match line alone.
    changed.replace("games-a=\"3\" games-b=\"1\"", "games-a=\"3\" games-b=\"2\"");
    ASSERT_EQ(ImportOwn(changed), 1);
    EXPECT_EQ(Field("TeamMatches", "Round = 1 And MatchNum = 1", "ResultLost").ToLong(), 2);
    EXPECT_EQ(Rows("TeamMatches", {"ID"}).size(), 3);
    EXPECT_EQ(Rows("Games", {"ID"}).size(), 10);
}

// A team entry is found again by its name even when the name holds a
// placeholder-like "%2" (it must not be taken for the competition's number).
TEST_F(TeamXmlImportTest, ATeamNameWithPercentSignsIsFoundAgain)
{
    QByteArray named = kTeamFixture;
    // The name is changed wherever the import looks a team up: at the players, the teams and both
    // sides of a team match. The club's name stays "SV Beuel". A name changed in one place alone
    // would end the import with a team that is not entered.
    for (const char* attribute : {"team-name=", "team-a=", "team-b="})
        named.replace(QByteArray(attribute) + "\"SV Beuel\"", QByteArray(attribute) + "\"SV Beuel %2\"");
    ASSERT_EQ(ImportOwn(named), 1);
    const QStringList entries = Rows("CompTeams", {"Name"});
    // The rows carry "Name=" in front, so the team's name is searched as a part of the text.
    // Exactly one entry has to hold it before the second import can show that none is added.
    ASSERT_EQ(entries.filter(QStringLiteral("SV Beuel %2")).size(), 1);
    ASSERT_EQ(ImportOwn(named), 1);
    EXPECT_EQ(Rows("CompTeams", {"Name"}), entries);
}

// A file's competition found by its class updates the first stage of that
// class, never a later stage that follows it in the same class.
TEST_F(TeamXmlImportTest, TheFilesCompetitionUpdatesTheFirstStageNotItsFollowUp)
{
    // A foreign file without a team match raises no question about teams or results, so no answers
    // are queued.
    ASSERT_EQ(Import(teamFile(teamCompetition(teamPlayers()), false)), 1);
    const long first = Id("Competitions", "CompType = 3");
    const long classId = Field("Competitions", QStringLiteral("ID = %1").arg(first), "ClassID").ToLong();
    // The second stage shares the class and the competition type with the first, so a search by
    // class fits both. Its ID lies 50 above the first one to keep clear of it.
    Exec(QStringLiteral(
             "INSERT INTO Competitions (ID, Name, CommonName, TourneyStage, ClassID, CompType, MaxParticipCnt) "
             "VALUES (%1, 'Herren Mannschaft (Endrunde)', 'Herren Mannschaft', 2, %2, 3, 4)")
             .arg(QString::number(first + 50), QString::number(classId)));
    // Made by hand, without the file's age group: found by its class alone.
    Exec(QStringLiteral("UPDATE Competitions SET NextCompID = %1, AgeGroup = Null, TourneyStage = 1 WHERE ID = %2")
             .arg(QString::number(first + 50), QString::number(first)));

    // The new limit of 12 marks the competition that was updated. The later stage has to keep its
    // 4, and no third competition may appear.
    ASSERT_EQ(Import(teamFile(teamCompetition(teamPlayers(), "Herren", " max-persons=\"12\""), false)), 1);
    EXPECT_EQ(Rows("Competitions", {"Name", "MaxParticipCnt"}),
              (QStringList{"Name=Herren Mannschaft;MaxParticipCnt=12",
                           "Name=Herren Mannschaft (Endrunde);MaxParticipCnt=4"}));
}

// An individual competition in the file is asked about once (Yes passes over
// it and every later one); a competition named twice ends the import before
// anything is written.
TEST_F(TeamXmlImportTest, IndividualCompetitionsAreAskedOnceAndADuplicateEndsTheImport)
{
    const QByteArray team = teamCompetition(teamPlayers());
    // One individual competition stands before the team competition and the other behind it, so
    // the single answer queued below has to hold for both.
    const QByteArray singles = teamCompetition("", "Herren", "", "Einzel");
    const QByteArray doubles = teamCompetition("", "Damen", "", "Doppel");

    ui.Answer(IDYES, Expect::Id(IDS_XML_INDIV_COMP_IN_TEAM));
    EXPECT_EQ(Import(teamFile(singles + team + doubles, false)), 1);
    EXPECT_EQ(Rows("Competitions", {"Name", "CompType"}), QStringList{"Name=Herren Mannschaft;CompType=3"});
    // The eight singles; the file is foreign, so the pairs stay comments.
    EXPECT_EQ(Rows("CompPlayers", {"ID"}).size(), 8);
    ui.VerifyAllUsed();

    // The duplicate in an empty tournament: said before the write lock, nothing stored, the backup restored.
    Fresh();
    ui.Answer(IDYES, Expect::Id(IDS_XML_INDIV_COMP_IN_TEAM));
    ui.Answer(IDOK, Expect::Text("Doppelter Wettbewerb 'Herren Mannschaft'."));
    ui.ExpectBox(Expect::Id(IDS_IMPORT_CANCELLED_RESTORED));
    // The team competition comes a second time at the very end, after the individual competitions
    // have been passed over. The first one must not have been stored by then.
    EXPECT_EQ(Import(teamFile(singles + team + doubles + team, false)), 0);
    EXPECT_TRUE(Rows("Competitions", {"ID"}).isEmpty());
    EXPECT_EQ(host->steps, (QStringList{"backup", "restore"}));
    ui.VerifyAllUsed();

    // No to the individual competitions ends the import; the backup is restored.
    ui.Answer(IDNO, Expect::Id(IDS_XML_INDIV_COMP_IN_TEAM));
    ui.ExpectBox(Expect::Id(IDS_IMPORT_CANCELLED_RESTORED));
    EXPECT_EQ(Import(teamFile(singles + team, false)), 0);
    EXPECT_TRUE(Rows("Competitions", {"ID"}).isEmpty());
}

// A foreign file: its team matches are never read (16944), its commented
// lines never re-opened; No ends the import before anything is written.
TEST_F(TeamXmlImportTest, AForeignFileGivesEntriesOnly)
{
    // The replacements turn the commented team match lines into real elements. The second one
    // includes the start of the following game, so the opening lines alone lose their comment end;
    // addon, teams and pairs stay comments.
    const QByteArray foreign = teamFile(teamCompetition(kAddon + teamElements() + teamPlayers() +
                                                        QByteArray(teamMatches())
                                                            .replace("<!-- team-match", "<team-match")
                                                            .replace(" -->\r\n      <match", ">\r\n      <match")
                                                            .replace("<!-- /team-match -->", "</team-match>")),
                                        false);
    ui.Answer(IDNO, Expect::Id(IDS_XML_RESULTS_ONLY_OWN_FILES));
    ui.ExpectBox(Expect::Id(IDS_IMPORT_CANCELLED_RESTORED));
    EXPECT_EQ(Import(foreign), 0);
    EXPECT_TRUE(Rows("Competitions", {"ID"}).isEmpty());

    // Yes lets the import go on without the results. It does not allow them to be read.
    ui.Answer(IDYES, Expect::Id(IDS_XML_RESULTS_ONLY_OWN_FILES));
    ASSERT_EQ(Import(foreign), 1);
    EXPECT_EQ(Rows("CompPlayers", {"ID"}).size(), 8) << "the pairs are commented out";
    EXPECT_TRUE(Rows("Teams", {"ID"}).isEmpty());
    EXPECT_TRUE(Rows("TeamMatches", {"ID"}).isEmpty());
    EXPECT_TRUE(Rows("Games", {"ID"}).isEmpty());
    // No value and 0 both pass. Our own file gives 0 for this same team formation.
    EXPECT_TRUE(Field("Competitions", "CompType = 3", "TeamPlaySystem").IsNull() ||
                Field("Competitions", "CompType = 3", "TeamPlaySystem").ToLong() == 0)
        << "only the tournament's team formation, never the commented addon";
}

// A foreign file's results are asked at its first team match, after the
// questions of the players that stand before it (here: a similar club).
TEST_F(TeamXmlImportTest, TheResultsQuestionComesWhereTheFirstTeamMatchStands)
{
    // The name differs from the file's "TTC Bonn" by one letter, which is enough to raise the
    // question about similar clubs.
    Exec(QStringLiteral("INSERT INTO Clubs (ID, Name) VALUES (700, 'TTV Bonn')"));
    const QByteArray foreign = teamFile(teamCompetition(kAddon + teamElements() + teamPlayers() +
                                                        QByteArray(teamMatches())
                                                            .replace("<!-- team-match", "<team-match")
                                                            .replace(" -->\r\n      <match", ">\r\n      <match")
                                                            .replace("<!-- /team-match -->", "</team-match>")),
                                        false);
    // Starts at -1 so that the check for 0 also fails when the question about the club never
    // comes.
    qsizetype boxesBeforeTheClub = -1;
    ASSERT_EQ(Import(foreign,
                     [&] {
                         // At this moment the message boxes shown so far are counted. Had the
                         // results question come first, the count would be 1. AddNew keeps the
                         // stored club apart from the one in the file.
                         ui.AnswerDialog<SimilarClub2Request>(IDOK, [&](SimilarClub2Request& r) {
                             boxesBeforeTheClub = ui.Boxes().size();
                             r.choice = SimilarNameQuestion::AddNew;
                         });
                         ui.Answer(IDYES, Expect::Id(IDS_XML_RESULTS_ONLY_OWN_FILES));
                     }),
              1);
    EXPECT_EQ(boxesBeforeTheClub, 0) << "the club of the players first, then the team matches' question";
    EXPECT_TRUE(Rows("TeamMatches", {"ID"}).isEmpty());
}

// A person element without last name, first name and club stores no person, and the import goes on;
// one with names but without a club comes in without a club (a club needs a name).
TEST_F(TeamXmlImportTest, PersonsWithoutNamesOrClubDoNotStopTheImport)
{
    QByteArray bytes = kTeamFixture;
    const QByteArray end = "    </players>\r\n";
    // Replacing a text that does not occur changes nothing, so without this check the test could
    // run on the plain fixture and miss the extra player.
    ASSERT_TRUE(bytes.contains(end));
    // One single entry with two person elements: the first has names but no club, the second has
    // neither. The first is therefore expected as PartID1, while the second leaves PartID2 null.
    bytes.replace(end,
                  "      <player type=\"single\" id=\"LEER\" team-name=\"TTC Bonn\">\r\n"
                  "        <person lastname=\"Ohneverein\" firstname=\"Olaf\" club-name=\"\" licence-nr=\"L99\"/>\r\n"
                  "        <person lastname=\"\" firstname=\"\" club-name=\"\" licence-nr=\"\"/>\r\n"
                  "      </player>\r\n" +
                      end);
    ASSERT_EQ(ImportOwn(bytes), 1);
    EXPECT_EQ(Rows("Persons", {"ID"}).size(), 9) << "the eight members and Olaf";
    EXPECT_TRUE(Field("Persons", "Name = 'Ohneverein'", "ClubID").IsNull());
    EXPECT_EQ(Rows("Clubs", {"ID"}).size(), 4) << "no club without a name";
    // The entry is linked to Olaf although his person record has no club.
    EXPECT_EQ(Field("CompPlayers", "PlayerID = 'LEER'", "PartID1").ToLong(), Id("Persons", "Name = 'Ohneverein'"));
    EXPECT_TRUE(Field("CompPlayers", "PlayerID = 'LEER'", "PartID2").IsNull());
    EXPECT_EQ(Rows("TeamMatches", {"ID"}).size(), 3) << "the rest of the file came in";
}

// Our own file: No to the teams or to the results leaves out just that; the entries come in either way.
TEST_F(TeamXmlImportTest, TeamsAndResultsOfOurOwnFileComeOnlyWhenWanted)
{
    // The results are refused in both cases and the teams just in the first, so the two answers
    // are seen to work apart from each other.
    const struct
    {
        int teams;
        int teamRecords;
    } cases[] = {{IDNO, 0}, {IDYES, 4}};
    for (const auto& c : cases) {
        Fresh();
        ASSERT_EQ(Import(kTeamFixture,
                         [this, &c] {
                             // The question about the results comes even when the teams were
                             // refused, so both answers are needed in either case.
                             ui.Answer(c.teams, Expect::Id(IDS_XML_IMPORT_TEAMS));
                             ui.Answer(IDNO, Expect::Id(IDS_XML_IMPORT_RESULTS));
                         }),
                  1)
            << c.teams;
        EXPECT_EQ(Rows("Teams", {"ID"}).size(), c.teamRecords) << c.teams;
        EXPECT_FALSE(Rows("CompPlayers", {"ID"}).isEmpty()) << c.teams;
        EXPECT_TRUE(Rows("TeamMatches", {"ID"}).isEmpty()) << c.teams;
        EXPECT_TRUE(Rows("Games", {"ID"}).isEmpty()) << c.teams;
        // Line-ups are made from the games, so without results there are none.
        EXPECT_TRUE(Rows("TeamSelections", {"ID"}).isEmpty()) << c.teams;
    }
}

// The good file is imported first, so each bad file meets records it could damage, and anything
// written by half would show against the snapshot.
TEST_F(TeamXmlImportTest, MalformedFilesTellWhyAndChangeNothing)
{
    ASSERT_EQ(ImportOwn(kTeamFixture), 1);
    const QStringList before = Everything();
    struct Case
    {
        const char* what;
        QByteArray bytes;
        Expect message;
        bool resultsAsked;  // the bad line stands after the first team match
    };
    // Each case spoils one place of the good file. Group text and team names occur on several
    // kinds of lines, so the searched text takes the next attribute along: "team-a" restricts the
    // second case to the final's own line and spares its games, and "club-name" restricts the last
    // case to the team element and spares the players.
    const Case cases[] = {
        {"a team match of a team that is not entered",
         QByteArray(kTeamFixture).replace("team-b=\"TV Siegburg\"", "team-b=\"TV Troisdorf\""),
         Expect::Text("Die Mannschaft 'TV Troisdorf' ist im Wettbewerb 'Herren Mannschaft' nicht gemeldet"), true},
        {"a team match without group",
         QByteArray(kTeamFixture).replace("group=\"KO-System (Runde 2, Finale)\" nr=\"1\" team-a", "nr=\"1\" team-a"),
         Expect::Id(IDS_XML_BAD_TEAM_MATCH), true},
        {"a game of an unknown player", QByteArray(kTeamFixture).replace("player-b=\"T31\"", "player-b=\"X99\""),
         Expect::Id(IDS_XML_MATCH_PLAYER_UNKNOWN), true},
        {"a team without name", QByteArray(kTeamFixture).replace("team-name=\"SV Beuel\" club-name", "club-name"),
         Expect::Id(IDS_XML_BAD_TEAM), false},
    };
    for (const Case& c : cases) {
        // The host collects its steps over all imports of the test, so the list is emptied to keep
        // a restore of the case before from counting for this one.
        host->steps.clear();
        ui.Answer(IDYES, Expect::Id(IDS_XML_IMPORT_TEAMS));
        if (c.resultsAsked)
            ui.Answer(IDYES, Expect::Id(IDS_XML_IMPORT_RESULTS));
        // Told while the import reads a copy of the file: nothing of it is written, the backup restored.
        ui.Answer(IDOK, c.message);
        ui.ExpectBox(Expect::Id(IDS_IMPORT_CANCELLED_RESTORED));
        EXPECT_EQ(Import(c.bytes), 0) << c.what;
        ui.VerifyAllUsed();
        EXPECT_TRUE(host->steps.contains(QStringLiteral("restore"))) << c.what;
        EXPECT_EQ(Everything(), before) << c.what;
    }
    // Not an interface file at all.
    host->steps.clear();
    // This is readable XML, but its outer element is not "tournament". The import gives up before
    // any question about teams or results.
    ui.Answer(IDOK, Expect::Id(IDS_XML_BAD_FORMAT));
    ui.ExpectBox(Expect::Id(IDS_IMPORT_CANCELLED_RESTORED));
    EXPECT_EQ(Import(kTeamHead + "<turnier/>\r\n"), 0);
    EXPECT_EQ(Everything(), before);
}

// Ranged class names ("Herren [1200 - 1500]") and what the tournament
// already holds decide the names that stay.
TEST_F(TeamXmlImportTest, RangedClassNamesAreTidied)
{
    struct Case
    {
        const char* what;
        QStringList existing;      // classes there before the import (without competitions)
        QList<QByteArray> ranges;  // ttr-from and ttr-to of each imported competition
        QStringList classes;       // the classes afterwards
        QStringList competitions;  // the competitions afterwards
    };
    // A range stays in the name only where it tells classes apart. A single one is dropped; beside
    // "Herren B" the new class becomes "Herren A"; an empty "Herren" takes the range in; two
    // ranges in one file would both end as "Herren" and so keep their brackets.
    const Case cases[] = {
        {"alone", {}, {" ttr-from=\"1200\" ttr-to=\"1500\""}, {"Herren"}, {"Herren Mannschaft"}},
        {"next to Herren B",
         {"Herren B"},
         {" ttr-from=\"1200\" ttr-to=\"1500\""},
         {"Herren A", "Herren B"},
         {"Herren A Mannschaft"}},
        {"into an empty class of the plain name",
         {"Herren"},
         {" ttr-from=\"1200\" ttr-to=\"1500\""},
         {"Herren"},
         {"Herren Mannschaft"}},
        {"two ranges keep them",
         {},
         {" ttr-from=\"1200\" ttr-to=\"1500\"", " ttr-from=\"1500\" ttr-to=\"1800\""},
         {"Herren [1200 - 1500]", "Herren [1500 - 1800]"},
         {"Herren [1200 - 1500] Mannschaft", "Herren [1500 - 1800] Mannschaft"}},
        {"an open range", {}, {" ttr-from=\"1200\""}, {"Herren"}, {"Herren Mannschaft"}},
    };
    for (const Case& c : cases) {
        Fresh();
        // A fixed start for the IDs lets the check below recognise the class that was there
        // before.
        long id = 100;
        for (const QString& name : c.existing)
            Exec(
                QStringLiteral("INSERT INTO [Classes] (ID, Name, GroupCode) VALUES (%1, '%2', 0)").arg(id++).arg(name));
        QByteArray body;
        // The competitions have no players, so the classes and competitions are judged without any
        // entries. Each range begins with a space because it is pasted behind another attribute.
        for (const QByteArray& range : c.ranges)
            body += teamCompetition("", "Herren", range);
        ASSERT_EQ(Import(teamFile(body, false)), 1) << c.what;
        EXPECT_EQ(Rows("Classes", {"Name"}, "Name").replaceInStrings("Name=", ""), c.classes) << c.what;
        EXPECT_EQ(Rows("Competitions", {"Name"}, "Name").replaceInStrings("Name=", ""), c.competitions) << c.what;
        // Here the class existed under the plain name, so besides the names it matters that the
        // same record was kept, now with limits, and that the new competition points to it.
        if (c.existing == QStringList{"Herren"}) {
            EXPECT_EQ(Field("Classes", "Name = 'Herren'", "ID").ToLong(), 100) << "the empty class takes the range in";
            EXPECT_EQ(Field("Classes", "Name = 'Herren'", "TTRMin").ToLong(), 1200);
            EXPECT_EQ(Field("Classes", "Name = 'Herren'", "TTRMax").ToLong(), 1500);
            EXPECT_EQ(Field("Competitions", "CompType = 3", "ClassID").ToLong(), 100);
        }
        ui.VerifyAllUsed();
    }
}

// The file holds the played team matches only: a team first met in round 2
// as team B gets position 4 and the bye of round 1 (0 : WinSets), and the
// bracket's winner links run through it.
TEST_F(TeamXmlImportTest, AByeTheFileLeavesOutIsMadeForTheTeamFirstMetInRoundTwo)
{
    // Köln is missing from round 1 and first appears as team B of the final. Siegburg is listed
    // among teams and players but plays no team match at all.
    const QByteArray matches = "    <matches>\r\n" +
                               teamMatch(kSemi, 1, 0, 1, 3, 0,
                                         game(kSemi, 1, "T00", "T10", 3, 0) + game(kSemi, 2, "T01", "T11", 3, 0) +
                                             game(kSemi, 3, "Zor0", "Zor1", 3, 0)) +
                               teamMatch(kFinal, 1, 0, 2, 0, 3,
                                         game(kFinal, 1, "T00", "T20", 0, 3) + game(kFinal, 2, "T01", "T21", 0, 3) +
                                             game(kFinal, 3, "Zor0", "Zor2", 0, 3)) +
                               "    </matches>\r\n";
    ASSERT_EQ(ImportOwn(teamFile(teamCompetition(kAddon + teamElements() + teamPlayers() + matches))), 1);
    const long koeln = Id("CompTeams", QStringLiteral("PartID1 = %1").arg(Id("Teams", "Name = 'DJK Köln'")));
    // Team B of the final is the winner of match 2 in round 1, which is played between positions 3
    // and 4. Köln is the second side there, so it gets 4 and position 3 stays empty.
    EXPECT_EQ(Field("CompTeams", QStringLiteral("ID = %1").arg(koeln), "Position").ToLong(), 4);
    const long final = Id("TeamMatches", "Round = 2");
    // The bye is a stored team match without a first side, lost 0:3 by the empty place, and it
    // leads to the final like a played one.
    EXPECT_EQ(Rows("TeamMatches", {"Round", "MatchNum", "RefID1", "RefID2", "ResultWon", "ResultLost", "WinnerMatchID"},
                   "Round, MatchNum"),
              (QStringList{
                  QStringLiteral("Round=1;MatchNum=1;RefID1=%1;RefID2=%2;ResultWon=3;ResultLost=0;WinnerMatchID=%3")
                      .arg(Id("CompTeams", QStringLiteral("PartID1 = %1").arg(Id("Teams", "Name = 'TTC Bonn'"))))
                      .arg(Id("CompTeams", QStringLiteral("PartID1 = %1").arg(Id("Teams", "Name = 'SV Beuel'"))))
                      .arg(final),
                  QStringLiteral("Round=1;MatchNum=2;RefID1=null;RefID2=%1;ResultWon=0;ResultLost=3;WinnerMatchID=%2")
                      .arg(koeln)
                      .arg(final),
                  QStringLiteral("Round=2;MatchNum=1;RefID1=%1;RefID2=%2;ResultWon=0;ResultLost=3;WinnerMatchID=null")
                      .arg(Id("CompTeams", QStringLiteral("PartID1 = %1").arg(Id("Teams", "Name = 'TTC Bonn'"))))
                      .arg(koeln)}));
    // Three teams in a bracket of four places. Siegburg does not count, as the number comes from
    // the teams in the bracket and not from those listed in the file.
    EXPECT_EQ(Rows("SubCompetitions", {"ParticipCnt", "FieldSize", "Status"}),
              QStringList{"ParticipCnt=3;FieldSize=4;Status=1"});
    EXPECT_EQ(Field("Competitions", "CompType = 3", "ParticipCnt").ToLong(), 3);
}

// A competition the tournament lacks while it holds a similar one: the
// question comes before the write lock; the answer replaces it, adds the
// new one beside it, or ends the import.
TEST_F(TeamXmlImportTest, ASimilarCompetitionIsOfferedBeforeTheImportWrites)
{
    struct Case
    {
        const char* what;
        int answer;
        // Has a meaning just when the dialog is confirmed; on cancel the request's choice is not
        // used.
        bool replace;
        int result;
        QStringList competitions;
    };
    // The competition added beside the old one keeps the range in its name, because the class
    // "Herren" already has a competition. In RangedClassNamesAreTidied that class is empty and can
    // take the range in.
    const Case cases[] = {
        {"replaced", IDOK, true, 1, {"Herren Mannschaft"}},
        {"added beside it", IDOK, false, 1, {"Herren Mannschaft", "Herren [1200 - 1500] Mannschaft"}},
        {"cancelled", IDCANCEL, false, 0, {"Herren Mannschaft"}},
    };
    for (const Case& c : cases) {
        Fresh();
        // The first import stores the competition without a range. The second file differs from it
        // by the range alone and so finds a similar competition but not the same one.
        ASSERT_EQ(Import(teamFile(teamCompetition(teamPlayers()), false)), 1) << c.what;
        const long old = Id("Competitions", "CompType = 3");
        const long maxId = Id("Persons", "PreName = 'Max'");
        // Empties the steps of the first import, so that the cancelled case can compare the whole
        // list.
        host->steps.clear();
        if (c.result == 0)
            ui.ExpectBox(Expect::Id(IDS_IMPORT_CANCELLED_RESTORED));
        // The request is copied out of the dialog's answer and checked after the import. Were the
        // dialog never shown, nothing would be copied and the checks of its contents would fail.
        SimCompRequest asked;
        const QByteArray ranged =
            teamFile(teamCompetition(teamPlayers(), "Herren", " ttr-from=\"1200\" ttr-to=\"1500\""), false);
        EXPECT_EQ(Import(ranged,
                         [&] {
                             ui.AnswerDialog<SimCompRequest>(c.answer, [&](SimCompRequest& r) {
                                 asked = r;
                                 // chosen holds the ID of the competition to replace, or 0 to add
                                 // a new one. On an empty list value(0) gives 0 too, so a missing
                                 // offer shows up in the checks and not as a crash here.
                                 r.chosen = c.replace ? r.similarIds.value(0) : 0;
                             });
                         }),
                  c.result)
            << c.what;
        ui.VerifyAllUsed();
        EXPECT_EQ(asked.missing, (QStringList{"Herren [1200 - 1500] Mannschaft", "Herren", "", "1200 - 1500"}))
            << c.what;
        EXPECT_EQ(asked.similarIds, QList<int>{int(old)}) << c.what;
        EXPECT_EQ(Rows("Competitions", {"Name"}, "ID").replaceInStrings("Name=", ""), c.competitions) << c.what;
        if (c.replace) {
            EXPECT_EQ(Id("Competitions", "CompType = 3"), old) << "the competition keeps its identity";
            // The limit is read through the competition's ClassID, which shows that the range
            // reached the class the competition now uses.
            EXPECT_EQ(Field("Classes",
                            QStringLiteral("ID = %1").arg(Field("Competitions", "CompType = 3", "ClassID").ToLong()),
                            "TTRMin")
                          .ToLong(),
                      1200);
            EXPECT_EQ(Rows("Classes", {"Name"}), QStringList{"Name=Herren"});
            // maxId was taken before the second import, so this looks at the same person record
            // and not at a newly made one.
            EXPECT_EQ(Field("Persons", QStringLiteral("ID = %1").arg(maxId), "ClassID").ToLong(),
                      Field("Competitions", "CompType = 3", "ClassID").ToLong())
                << "the persons follow their competition's class";
        }
        if (c.result == 0) {
            EXPECT_EQ(host->steps, (QStringList{"backup", "restore"})) << "asked before anything was written";
        }
    }
}

// Remarks longer than their field are cut only when the user agrees, and
// the question comes before the import writes.
TEST_F(TeamXmlImportTest, RemarksTooLongAreCutOnlyWhenTheUserAgrees)
{
    // Sixty characters for a field that holds 50, so ten have to go.
    const QByteArray remarks(60, 'x');
    const QByteArray bytes =
        teamFile(teamCompetition(teamPlayers(), "Herren", " ttr-remarks=\"" + remarks + "\""), false);
    EXPECT_EQ(Import(bytes,
                     [this] {
                         ui.Answer(IDNO, Expect::Id(IDS_XML_POWERCLASS_TOO_LONG));
                         ui.ExpectBox(Expect::Id(IDS_IMPORT_CANCELLED_RESTORED));
                     }),
              0);
    // Checked before the second import, which would add its own steps to the list.
    EXPECT_EQ(host->steps, (QStringList{"backup", "restore"}));
    EXPECT_TRUE(Rows("Competitions", {"ID"}).isEmpty());

    // The same bytes go into the same tournament, which is still empty after the refusal.
    EXPECT_EQ(Import(bytes, [this] { ui.Answer(IDYES, Expect::Id(IDS_XML_POWERCLASS_TOO_LONG)); }), 1);
    EXPECT_EQ(Field("Competitions", "CompType = 3", "PowerClass").ToString(), QString(50, u'x'));
    EXPECT_EQ(Rows("CompPlayers", {"ID"}).size(), 8) << "the players find their competition by the cut remarks";
}

// A team match only for the tournament outside round 0 marks its loser as
// given up; the flag is part of what finds the stored team match.
TEST_F(TeamXmlImportTest, ATeamMatchOnlyForTheTournamentMarksItsLoserAsGivenUp)
{
    QByteArray bytes = kTeamFixture;
    // The searched text names both teams and the result, so the flag goes to the final alone and
    // the semifinals stay without it.
    bytes.replace("team-a=\"TTC Bonn\" team-b=\"DJK Köln\" matches-a=\"2\" matches-b=\"0\" games-a=\"3\" games-b=\"0\"",
                  "team-a=\"TTC Bonn\" team-b=\"DJK Köln\" matches-a=\"2\" matches-b=\"0\" games-a=\"3\" games-b=\"0\" "
                  "only-for-tourney=\"yes\"");
    // Makes sure that the replacement found its text; otherwise the file would be imported without
    // the flag.
    ASSERT_NE(bytes, kTeamFixture);
    ASSERT_EQ(ImportOwn(bytes), 1);
    // Both strings are search criteria for CompTeams, not IDs. Köln lost the final 0:3 and is the
    // one expected to be marked.
    const QString koeln = QStringLiteral("PartID1 = %1").arg(Id("Teams", "Name = 'DJK Köln'"));
    const QString bonn = QStringLiteral("PartID1 = %1").arg(Id("Teams", "Name = 'TTC Bonn'"));
    // Compared with "not 0", as the number a database stores for yes need not be 1.
    EXPECT_NE(Field("CompTeams", koeln, "HasGivenUp").ToLong(), 0);
    EXPECT_EQ(Field("CompTeams", bonn, "HasGivenUp").ToLong(), 0);
    EXPECT_NE(Field("TeamMatches", "Round = 2", "OnlyForTourney").ToLong(), 0);
    ASSERT_EQ(ImportOwn(bytes), 1);
    EXPECT_EQ(Rows("TeamMatches", {"ID"}).size(), 3) << "found again with its flag";
}

// A team class takes its birth dates from the competition's remarks when that
// rule is switched on.
TEST_F(TeamXmlImportTest, RemarksGiveATeamClassItsBirthDates)
{
    // The rule is switched on before the import runs, as the import needs it when it makes the
    // class.
    CRegistry().WriteProfileInt(QStringLiteral("Click-TT"), QStringLiteral("AgesFromTtrRemarks"), 1);
    const QByteArray bytes = teamFile(teamCompetition(kAddon + teamElements() + teamPlayers(), "Jungen 18",
                                                      " ttr-remarks=\"Jahrgang 2010 und jünger\""),
                                      false);
    ASSERT_EQ(Import(bytes), 1);
    // "Jahrgang 2010 und jünger" covers everyone born from 1 January 2010 on, so there is a lower
    // date and no upper one.
    EXPECT_EQ(Rows("Classes", {"LowerDate", "UpperDate"}), QStringList{"LowerDate=01.01.2010;UpperDate=null"})
        << "the remarks, not the class name's limits";
}

// A competition made for a team class that exists already gives the class
// the file's age limits as a new class gets them: the remarks' rule, the
// birth years given, else the class name's limits.
TEST_F(TeamXmlImportTest, AnExistingTeamClassTakesTheFilesAgeLimitsAsANewOne)
{
    const struct
    {
        const char* what;
        QByteArray more;  // of the competition element
    } cases[] = {
        {"birth years given", " age-from=\"2008\" age-to=\"2010\""},
        {"remarks rule", " ttr-remarks=\"Jahrgang 2010 und jünger\""},
        {"neither: the class name's limits", ""},
    };
    // Set here again, so that this test does not depend on the one before it having run.
    CRegistry().WriteProfileInt(QStringLiteral("Click-TT"), QStringLiteral("AgesFromTtrRemarks"), 1);
    for (const auto& c : cases) {
        // Names the case in the message of every check that fails within this pass, so the checks
        // need no text of their own.
        SCOPED_TRACE(c.what);
        Fresh();
        const QByteArray bytes =
            teamFile(teamCompetition(kAddon + teamElements() + teamPlayers(), "Jungen 18", c.more), false);
        ASSERT_EQ(Import(bytes), 1);
        // What the first import gives a new class becomes the expected value for the existing
        // class, so the test needs no dates of its own.
        const QStringList asNew = Rows("Classes", {"LowerDate", "UpperDate"});
        ASSERT_EQ(asNew.size(), 1);
        // Without this check, limits missing after both imports would compare as equal and the
        // test would pass without showing anything.
        ASSERT_NE(asNew.first(), QStringLiteral("LowerDate=null;UpperDate=null"));
        // The class stays without its limits and its competition: the same file makes the competition again.
        Exec(QStringLiteral("DELETE FROM CompPlayers; DELETE FROM CompTeams; DELETE FROM Competitions; "
                            "UPDATE Classes SET LowerDate = NULL, UpperDate = NULL"));
        ASSERT_EQ(Import(bytes), 1);
        EXPECT_EQ(Rows("Classes", {"LowerDate", "UpperDate"}), asNew);
    }
}

// The federation's club list gives a team's club its full name (the file's
// name becomes the short name); the members' person elements, which name the
// club by the file's short name, keep it.
TEST_F(TeamXmlImportTest, TheClubListCompletesTheTeamsClubs)
{
    const QString zev = extest::TempFile("team-vereine.zev");
    // The list is a text file with semicolons, written in Latin-1 and not in UTF-8 like the XML.
    // Its one club has the number 101 of TTC Bonn in kTeams but a longer name.
    extest::WriteBytes(zev, QStringLiteral("Verein;Ortsname;Bezirk;Kreis;VereinsNr\r\n"
                                           "Tischtennisclub Bonn 1950;Bonn;Köln/Bonn;Bonn;101\r\n")
                                .toLatin1());
    CTTClubList clubs;
    ASSERT_TRUE(clubs.Read(zev));
    // The host gets just the address, so the list has to live until the last import of this test
    // is done.
    host->clubList = &clubs;
    ASSERT_EQ(ImportOwn(kTeamFixture), 1);
    const QStringList rows = Rows("Clubs", {"Name", "ShortName", "ClubNum"}, "ClubNum");
    // first() must not be called on an empty list, so the test stops here if no club came in.
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_EQ(rows.first(), QStringLiteral("Name=Tischtennisclub Bonn 1950;ShortName=TTC Bonn;ClubNum=101"));
    // The stored club now has the long name while the file still uses the short one. The second
    // import has to bring the two together again.
    ASSERT_EQ(ImportOwn(kTeamFixture), 1);
    EXPECT_EQ(Rows("Clubs", {"Name"}, "ClubNum").size(), rows.size()) << "found again, not made twice";
}
