// Team matches of our own interface file that run over several stages,
// completed on import as for an individual file: two groups then a final
// (the follow-up competition made, the teams and members entered there),
// a double elimination of teams (the place-7 match the file lacks), a final
// group that takes over the team matches of the preliminary groups and marks
// the twin of a team match only for the tournament, a Swiss group of an odd
// size (a bye only in a round played to its end). Each file is built here
// from the format, imported, exported and imported into a new tournament:
// both tournaments hold the same draw.

#include "RoundTripFixture.h"
#include "XmlTestUtil.h"

#include "exchange/FederationImport.h"
#include "exchange/ImportTourneyRequest.h"
#include "exchange/TeamXmlExport.h"
#include "exchange/ZorXmlFile.h"

#include "dao/DaoRecordset.h"
#include "foundation/util/Registry.h"
#include "foundation/vocab/Kinds.h"
#include "runtime/Random.h"
#include "stringids/common.h"
#include "stringids/exchange-indiv.h"
#include "stringids/exchange-team.h"
#include "stringids/xmlexchange.h"
#include "support/ScriptedUiPort.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using zortest::Expect;

namespace {

// Team k (0 to 7) is the club of this name with the members "<k>1" and "<k>2".
const char* const kStgTeams[] = {"Aachen", "Bonn", "Celle", "Dormagen", "Essen", "Fulda", "Gera", "Hamm"};

QByteArray stgHead()
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
           "<!DOCTYPE tournament SYSTEM \"https://example.org/dtd/TournamentPortal.dtd\">\r\n"
           "<!-- Created by Zor2020 -->\r\n"
           "<tournament name=\"Bezirkspokal Herren 2026\" start-date=\"2026-05-01\" end-date=\"2026-05-01\" "
           "table-count=\"8\" winning-sets=\"3\" team-formation=\"2er-Mannschaft Corbillon-Cup-System\" "
           "tournament-id=\"T-0815\">\r\n"
           "  <tournament-location city=\"Bonn\" name=\"Sporthalle Nord\"/>\r\n";
}

QByteArray stgPerson(int k, int i)
{
    const QByteArray nr = QByteArray::number(101 + k);
    return QByteArray("person lastname=\"") + kStgTeams[k] + "er\" firstname=\"Spieler" + QByteArray::number(i) +
           "\" club-name=\"" + kStgTeams[k] + "\" club-nr=\"" + nr +
           "\" region=\"Köln/Bonn\" club-federation-nickname=\"WTTV\" birthyear=\"1990\" ttr=\"" +
           QByteArray::number(1800 - 50 * k - i) + "\" sex=\"1\" licence-nr=\"" + nr + QByteArray::number(i) + "\"/";
}

// The competition of the first `teams` teams with its team matches.
QByteArray stgFile(int teams, const QByteArray& matches)
{
    QByteArray body = "  <competition age-group=\"Herren\" type=\"Mannschaft\" start-date=\"2026-05-01 10:00\">\r\n"
                      "    <!-- competition-addon team-formation=\"2er-Mannschaft Corbillon-Cup-System\"/ -->\r\n"
                      "    <!-- teams -->\r\n";
    for (int k = 0; k < teams; ++k)
        body += QByteArray("      <!-- team team-name=\"") + kStgTeams[k] + "\" club-name=\"" + kStgTeams[k] +
                "\" club-nr=\"" + QByteArray::number(101 + k) +
                "\" region=\"Köln/Bonn\" sub-region=\"\" club-federation-nickname=\"WTTV\" team-letter=\"\"/ -->\r\n";
    body += "    <!-- /teams -->\r\n    <players>\r\n";
    for (int k = 0; k < teams; ++k) {
        for (int i = 1; i <= 2; ++i)
            body += "      <player type=\"single\" id=\"" + QByteArray::number(k) + QByteArray::number(i) +
                    "\" team-name=\"" + kStgTeams[k] + "\">\r\n        <" + stgPerson(k, i) +
                    ">\r\n      </player>\r\n";
    }
    body += "    </players>\r\n    <matches>\r\n" + matches + "    </matches>\r\n  </competition>\r\n";
    return stgHead() + body + "</tournament>\r\n";
}

// A team match as our export writes it (commented out), with the singles
// games of its two first members; gamesA : gamesB is its result.
QByteArray stgTeamMatch(const char* group, int nr, int a, int b, int gamesA, int gamesB, const QByteArray& flags = "",
                        bool withGames = false)
{
    QByteArray text = QByteArray("      <!-- team-match group=\"") + group + "\" nr=\"" + QByteArray::number(nr) +
                      "\" team-a=\"" + kStgTeams[a] + "\" team-b=\"" + kStgTeams[b] + "\" matches-a=\"" +
                      (gamesA > gamesB ? "2" : "0") + "\" matches-b=\"" + (gamesA > gamesB ? "0" : "2") +
                      "\" games-a=\"" + QByteArray::number(gamesA) + "\" games-b=\"" + QByteArray::number(gamesB) +
                      "\" sets-a=\"" + QByteArray::number(3 * gamesA) + "\" sets-b=\"" +
                      QByteArray::number(3 * gamesB) + "\"" + flags + " -->\r\n";
    if (withGames) {
        for (int i = 1; i <= 2; ++i) {
            const bool aWins = i <= gamesA;
            text += QByteArray("      <match group=\"") + group + "\" nr=\"" + QByteArray::number(i) +
                    "\" player-a=\"" + QByteArray::number(a) + QByteArray::number(i) + "\" player-b=\"" +
                    QByteArray::number(b) + QByteArray::number(i) + "\" sets-a=\"" + (aWins ? "3" : "0") +
                    "\" sets-b=\"" + (aWins ? "0" : "3") + "\" set-a-1=\"" + (aWins ? "11" : "5") + "\" set-b-1=\"" +
                    (aWins ? "5" : "11") + "\"/>\r\n";
        }
    }
    return text + "      <!-- /team-match -->\r\n";
}

// The round robins of two groups of three (teams 0-2 and 3-5): the first
// team of a group wins both its matches, the second beats the third; the
// losers' games in matches 2 and 3 as given.
QByteArray stgTwoGroupsOfThree(int lost2, int lost3)
{
    QByteArray m;
    for (int g = 0; g < 2; ++g) {
        const QByteArray name = "Vorrunde Gruppe " + QByteArray::number(g + 1) + " (Runde %1)";
        const int t = 3 * g;
        m += stgTeamMatch(QByteArray(name).replace("%1", "1").constData(), 1, t, t + 1, 3, 1);
        m += stgTeamMatch(QByteArray(name).replace("%1", "2").constData(), 2, t, t + 2, 3, lost2);
        m += stgTeamMatch(QByteArray(name).replace("%1", "3").constData(), 3, t + 1, t + 2, 3, lost3);
    }
    return m;
}

// Groups of three (teams 0-2 and 3-5), then the final of the group winners
// with its games.
QByteArray stgGroupsThenFinal()
{
    QByteArray m = stgTwoGroupsOfThree(2, 0);
    m += stgTeamMatch("Endrunde KO-System (Runde 1, Finale)", 1, 0, 3, 2, 0, "", true);
    return stgFile(6, m);
}

// A double elimination of eight teams: everything up to the final and the
// match for place 5; the match for place 7 not played yet.
QByteArray stgDoubleKo()
{
    QByteArray m;
    const char* h1 = "Doppel-KO-System (Hauptrunde 1)";
    m += stgTeamMatch(h1, 1, 0, 1, 3, 0);
    m += stgTeamMatch(h1, 2, 2, 3, 3, 1);
    m += stgTeamMatch(h1, 3, 4, 5, 3, 2);
    m += stgTeamMatch(h1, 4, 6, 7, 3, 0);
    m += stgTeamMatch("Doppel-KO-System (Hauptrunde 2)", 1, 0, 2, 3, 1);
    m += stgTeamMatch("Doppel-KO-System (Hauptrunde 2)", 2, 4, 6, 3, 1);
    m += stgTeamMatch("Doppel-KO-System (Hauptrunde 3)", 1, 0, 4, 3, 2);
    m += stgTeamMatch("Doppel-KO-System (Trostrunde 1)", 1, 1, 3, 3, 0);
    m += stgTeamMatch("Doppel-KO-System (Trostrunde 1)", 2, 5, 7, 3, 0);
    m += stgTeamMatch("Doppel-KO-System (Trostrunde 2)", 1, 1, 6, 3, 1);
    m += stgTeamMatch("Doppel-KO-System (Trostrunde 2)", 2, 2, 5, 3, 1);
    m += stgTeamMatch("Doppel-KO-System (Trostrunde 3)", 1, 1, 2, 0, 3);
    m += stgTeamMatch("Doppel-KO-System (Trostrunde 4)", 1, 4, 2, 3, 1);
    m += stgTeamMatch("Doppel-KO-System (Finale)", 1, 0, 4, 3, 1);
    m += stgTeamMatch("Doppel-KO-System (Spiel um Platz 5)", 1, 6, 5, 3, 0);
    return stgFile(8, m);
}

// Groups of three, then a final group of the first two of each: the pairs
// from the same preliminary group do not meet again (their team match is
// taken over); Dormagen - Aachen is played again only for the tournament.
QByteArray stgGroupsThenGroup()
{
    QByteArray m = stgTwoGroupsOfThree(0, 2);
    m += stgTeamMatch("Endrunde Gruppe 1 (Runde 1)", 1, 0, 3, 3, 0);
    m += stgTeamMatch("Endrunde Gruppe 1 (Runde 1)", 1, 3, 0, 0, 3, " only-for-tourney=\"yes\"");
    m += stgTeamMatch("Endrunde Gruppe 1 (Runde 1)", 2, 1, 4, 3, 1);
    m += stgTeamMatch("Endrunde Gruppe 1 (Runde 2)", 3, 0, 4, 3, 2);
    m += stgTeamMatch("Endrunde Gruppe 1 (Runde 2)", 4, 1, 3, 1, 3);
    return stgFile(6, m);
}

// A Swiss group of five teams: one bye in each of the rounds 1 to 3, the
// fourth round not played to its end (three teams still without a match).
QByteArray stgSwiss()
{
    QByteArray m;
    m += stgTeamMatch("Schweizer System (Runde 1)", 1, 0, 1, 3, 0);
    m += stgTeamMatch("Schweizer System (Runde 1)", 2, 2, 3, 3, 1);
    m += stgTeamMatch("Schweizer System (Runde 2)", 1, 0, 4, 3, 1);
    m += stgTeamMatch("Schweizer System (Runde 2)", 2, 1, 2, 2, 3);
    m += stgTeamMatch("Schweizer System (Runde 3)", 1, 0, 2, 3, 2);
    m += stgTeamMatch("Schweizer System (Runde 3)", 2, 4, 3, 3, 0);
    m += stgTeamMatch("Schweizer System (Runde 4)", 1, 0, 3, 3, 0);
    return stgFile(5, m);
}

struct StgTeamTournament : extest::OpenTournament
{
    explicit StgTeamTournament(const QString& name) : OpenTournament(name, TOURNEY_KIND_TEAM) {}

    // Everything of our own file, teams and results; script adds what the reading tells.
    int Import(const QByteArray& bytes, zortest::ScriptedUiPort& ui, const std::function<void()>& script = {})
    {
        ui.AnswerDialog<ImportTourneyRequest>(IDOK,
                                              [](ImportTourneyRequest& r) { r.choice = ImportTourneyRequest::All; });
        ui.Answer(IDYES, Expect::Id(IDS_XML_IMPORT_TEAMS));
        ui.Answer(IDYES, Expect::Id(IDS_XML_IMPORT_RESULTS));
        if (script)
            script();
        return CFederationImport(doc.get(), *host).Run(xmltest::WriteFixture("mannschaftsstufen.xml", bytes));
    }
    QByteArray Export()
    {
        // The first stages: later ones are written inside their block.
        QList<long> firsts;
        for (const QString& id : Rows("SELECT ID FROM Competitions ORDER BY ID"))
            firsts << id.toLong();
        for (const QString& next : Rows("SELECT NextCompID FROM Competitions WHERE NextCompID Is Not Null"))
            firsts.removeAll(next.toLong());
        const QString target = extest::TempFile("mannschaftsstufen-wieder.xml");
        CZorXmlFile file(doc.get());
        file.OpenRecordsets();
        EXPECT_TRUE(CTeamXmlExport(file).ExportFile(target, firsts, false));
        return extest::ReadBytes(target);
    }
    // Team matches of a competition: group, round, number, teams, result, flags.
    QStringList TeamMatches(const QString& comp)
    {
        return Rows(
            QStringLiteral(
                "SELECT s.Name, g.Round, g.MatchNum, a.Name, b.Name, g.ResultWon, g.ResultLost, g.OnlyForTourney, "
                "g.OnlyForClickTT, g.ResultTakenOver FROM (((TeamMatches g INNER JOIN SubCompetitions s ON s.ID = "
                "g.SubCompID) INNER JOIN Competitions c ON c.ID = s.CompID) LEFT JOIN CompTeams a ON a.ID = "
                "g.RefID1) LEFT JOIN CompTeams b ON b.ID = g.RefID2 WHERE c.Name = '%1' ORDER BY s.Name, g.Round, "
                "g.MatchNum, a.Name")
                .arg(comp));
    }
    // The whole draw without identifiers.
    QStringList Draw()
    {
        QStringList all;
        all << Rows("SELECT c.Name, c.TourneyStageText, c.TourneyStage, c.PlayMode, n.Name, c.WinSets, c.ParticipCnt, "
                    "c.GroupCnt, c.Status, c.Match3rdRank, c.MatchesForRanks, c.RankOffset, c.PrevOffset, "
                    "c.NextPlayMode, c.NextMatch3rdRank, c.NextWinSets, c.NextGroupCnt, c.TakeOverResults, "
                    "c.LooserRounds FROM Competitions c LEFT JOIN Competitions n ON n.ID = c.NextCompID "
                    "ORDER BY c.Name");
        all << Rows("SELECT c.Name, s.Name, s.GroupNum, s.ParticipCnt, s.Status, s.FieldSize, s.FirstPlace, "
                    "s.WinnerCnt FROM SubCompetitions s INNER JOIN Competitions c ON c.ID = s.CompID "
                    "ORDER BY c.Name, s.Name");
        all << Rows("SELECT c.Name, e.Name, s.Name, e.Position, e.Present, e.GamesOrPointsWon, e.GamesOrPointsLost "
                    "FROM (CompTeams e INNER JOIN Competitions c ON c.ID = e.CompID) LEFT JOIN SubCompetitions s "
                    "ON s.ID = e.SubCompID ORDER BY c.Name, e.Name");
        all << Rows("SELECT s.Name, g.Round, g.MatchNum, a.Name, b.Name, g.ResultWon, g.ResultLost, g.SetsWon, "
                    "g.SetsLost, g.OnlyForTourney, g.OnlyForClickTT, g.ResultTakenOver, w.Round, w.MatchNum, "
                    "l.Round FROM ((((TeamMatches g INNER JOIN SubCompetitions s ON s.ID = g.SubCompID) LEFT JOIN "
                    "CompTeams a ON a.ID = g.RefID1) LEFT JOIN CompTeams b ON b.ID = g.RefID2) LEFT JOIN "
                    "TeamMatches w ON w.ID = g.WinnerMatchID) LEFT JOIN TeamMatches l ON l.ID = g.LooserMatchID "
                    "ORDER BY s.Name, g.Round, g.MatchNum, a.Name, b.Name");
        all << Rows("SELECT c.Name, p.PlayerID, g.MatchNum, g.ResultWon, g.ResultLost FROM ((Games g INNER JOIN "
                    "CompPlayers p ON p.ID = g.RefID1) INNER JOIN Competitions c ON c.ID = p.CompID) "
                    "ORDER BY c.Name, g.MatchNum");
        return all;
    }
};

class TeamXmlStagesTest : public extest::RoundTripTest
{
protected:
    void SetUp() override
    {
        zortest::ResetSettings();
        RoundTripTest::SetUp();
    }
    static constexpr unsigned kSeed = 1;
    // Imported, exported and imported into a second tournament: the same draw.
    void ExpectSameDrawAfterRoundTrip(StgTeamTournament& first, const char* what)
    {
        const QByteArray again = first.Export();
        StgTeamTournament second(QStringLiteral("Zweite.zorx"));
        // Both imports draw from the same random sequence, whatever ran before.
        zor::SRand(kSeed);
        ASSERT_EQ(second.Import(again, ui), 1) << what;
        EXPECT_EQ(second.Draw(), first.Draw()) << what;
        EXPECT_EQ(second.Export().toStdString(), again.toStdString()) << what;
    }
};

}  // namespace

TEST_F(TeamXmlStagesTest, TwoGroupsThenAFinalMakeTheFollowUpCompetition)
{
    StgTeamTournament t(QStringLiteral("Gruppen.zorx"));
    ASSERT_EQ(t.Import(stgGroupsThenFinal(), ui), 1);
    EXPECT_EQ(t.Rows("SELECT c.Name, c.TourneyStageText, c.TourneyStage, c.PlayMode, n.Name, c.ParticipCnt, "
                     "c.GroupCnt, c.Status, c.NextPlayMode FROM Competitions c LEFT JOIN Competitions n ON "
                     "n.ID = c.NextCompID ORDER BY c.ID"),
              (QStringList{"Herren Mannschaft (Vorrunde) Vorrunde 1 1 Herren Mannschaft (Endrunde) 6 2 1 0",
                           "Herren Mannschaft (Endrunde) Endrunde 2 0 - 2 - 1 -"}));
    // Each group passes on its winner; the final's bracket holds two.
    EXPECT_EQ(t.Rows("SELECT s.Name, s.GroupNum, s.ParticipCnt, s.WinnerCnt, s.FieldSize FROM SubCompetitions s "
                     "ORDER BY s.ID"),
              (QStringList{"Gruppe 1 1 3 1 -", "Gruppe 2 2 3 1 -", "Endrunde KO-System - 2 - 2"}));
    // The group winners are entered into the final from their groups, in place.
    EXPECT_EQ(t.Rows("SELECT c.Name, e.Name, s.Name, e.Position FROM (CompTeams e INNER JOIN Competitions c ON "
                     "c.ID = e.CompID) LEFT JOIN SubCompetitions s ON s.ID = e.SubCompID WHERE c.TourneyStage = 2 "
                     "ORDER BY e.Name"),
              (QStringList{"Herren Mannschaft (Endrunde) Aachen Endrunde KO-System 1",
                           "Herren Mannschaft (Endrunde) Dormagen Endrunde KO-System 2"}));
    EXPECT_EQ(t.Rows("SELECT Count(*) FROM CompTeams WHERE Present = Yes"), QStringList{"8"});
    EXPECT_EQ(t.TeamMatches(QStringLiteral("Herren Mannschaft (Endrunde)")),
              QStringList{"Endrunde KO-System 1 1 Aachen Dormagen 2 0 0 0 0"});
    EXPECT_EQ(t.TeamMatches(QStringLiteral("Herren Mannschaft (Vorrunde)")).size(), 6);
    // The final's games name the members entered in the final.
    EXPECT_EQ(t.Rows("SELECT c.TourneyStage, a.PlayerID, b.PlayerID, g.ResultWon, g.ResultLost FROM ((Games g "
                     "INNER JOIN CompPlayers a ON a.ID = g.RefID1) INNER JOIN CompPlayers b ON b.ID = g.RefID2) "
                     "INNER JOIN Competitions c ON c.ID = a.CompID ORDER BY g.MatchNum"),
              (QStringList{"2 01 31 3 0", "2 02 32 3 0"}));
    EXPECT_EQ(t.host->koFields.size(), 1) << "the final went to the draw fields";
    ExpectSameDrawAfterRoundTrip(t, "groups then a final");
}

TEST_F(TeamXmlStagesTest, ADoubleEliminationOfTeamsGetsItsPlaceSevenMatchWithoutResult)
{
    StgTeamTournament t(QStringLiteral("Doppel.zorx"));
    ASSERT_EQ(t.Import(stgDoubleKo(), ui), 1);
    EXPECT_EQ(t.Rows("SELECT PlayMode, ParticipCnt, MatchesForRanks FROM Competitions"), QStringList{"2 8 1"});
    const QStringList matches = t.TeamMatches(QStringLiteral("Herren Mannschaft"));
    // The losers of the first loser round meet for place 7; not played yet.
    EXPECT_TRUE(matches.contains(QStringLiteral("Doppel-KO-System -101 1 Dormagen Hamm - - 0 0 0")))
        << matches.join(u'\n').toStdString();
    EXPECT_EQ(matches.filter(QStringLiteral("System -102 ")),
              QStringList{"Doppel-KO-System -102 1 Gera Fulda 3 0 0 0 0"});
    EXPECT_EQ(matches.size(), 16);
    EXPECT_EQ(t.Rows("SELECT g.Round, g.MatchNum, w.Round, w.MatchNum FROM TeamMatches g INNER JOIN TeamMatches w "
                     "ON w.ID = g.WinnerMatchID WHERE g.Round > 0 And g.Round < 100 ORDER BY g.Round, g.MatchNum"),
              (QStringList{"1 1 2 1", "1 2 2 1", "1 3 2 2", "1 4 2 2", "2 1 3 1", "2 2 3 1"}));
    EXPECT_EQ(t.Rows("SELECT Name, Position FROM CompTeams ORDER BY Position"),
              (QStringList{"Aachen 1", "Bonn 2", "Celle 3", "Dormagen 4", "Essen 5", "Fulda 6", "Gera 7", "Hamm 8"}));
    EXPECT_EQ(t.host->koFields.size(), 1);
    ExpectSameDrawAfterRoundTrip(t, "double elimination");
}

TEST_F(TeamXmlStagesTest, AFinalGroupTakesOverTeamMatchesAndMarksTheirTwins)
{
    StgTeamTournament t(QStringLiteral("Endgruppe.zorx"));
    ASSERT_EQ(t.Import(stgGroupsThenGroup(), ui), 1);
    // Aachen - Bonn and Dormagen - Essen met in their preliminary groups:
    // taken over in their order there; Aachen - Dormagen played again only
    // for the tournament marks the match the federation gets.
    EXPECT_EQ(t.TeamMatches(QStringLiteral("Herren Mannschaft (Endrunde)")),
              (QStringList{"Gruppe 1 0 5 Aachen Bonn 3 1 0 0 1", "Gruppe 1 0 6 Dormagen Essen 3 1 0 0 1",
                           "Gruppe 1 1 1 Aachen Dormagen 3 0 0 1 0", "Gruppe 1 1 1 Dormagen Aachen 0 3 1 0 0",
                           "Gruppe 1 1 2 Bonn Essen 3 1 0 0 0", "Gruppe 1 2 3 Aachen Essen 3 2 0 0 0",
                           "Gruppe 1 2 4 Bonn Dormagen 1 3 0 0 0"}));
    EXPECT_EQ(
        t.Rows("SELECT g.SetsWon, g.SetsLost FROM TeamMatches g WHERE g.ResultTakenOver = Yes ORDER BY g.MatchNum"),
        (QStringList{"9 3", "9 3"}));
    EXPECT_EQ(t.Rows("SELECT Name, TakeOverResults, NextPlayMode, NextGroupCnt FROM Competitions ORDER BY ID"),
              (QStringList{"Herren Mannschaft (Vorrunde) 1 1 1", "Herren Mannschaft (Endrunde) 0 - -"}));
    EXPECT_TRUE(t.host->koFields.isEmpty());
    ExpectSameDrawAfterRoundTrip(t, "groups then a final group");
}

TEST_F(TeamXmlStagesTest, ASwissGroupOfFiveTeamsGetsOneByePerRoundPlayedToItsEnd)
{
    StgTeamTournament t(QStringLiteral("Schweizer.zorx"));
    zor::SRand(kSeed);
    ASSERT_EQ(t.Import(stgSwiss(), ui), 1);
    // A round in which exactly one team has no match gave it the bye; the
    // fourth round gives none (not three byes in one round).
    EXPECT_EQ(t.Rows("SELECT g.Round, g.MatchNum, a.Name, g.ResultWon, g.ResultLost FROM TeamMatches g INNER JOIN "
                     "CompTeams a ON a.ID = g.RefID1 WHERE g.RefID2 Is Null ORDER BY g.Round"),
              (QStringList{"1 3 Essen 3 0", "2 3 Dormagen 3 0", "3 3 Bonn 3 0"}));
    EXPECT_EQ(t.Rows("SELECT PlayMode, RoundCnt, ParticipCnt FROM Competitions"), QStringList{"3 4 5"});
    EXPECT_EQ(t.Rows("SELECT Name, Position FROM CompTeams ORDER BY Name"),
              (QStringList{"Aachen 1", "Bonn 2", "Celle 3", "Dormagen 4", "Essen 5"}));
    ExpectSameDrawAfterRoundTrip(t, "swiss");
}

// A team of a later stage that is in no earlier stage either is told in
// German and the import keeps nothing.
TEST_F(TeamXmlStagesTest, ATeamUnknownInEveryStageStopsTheImport)
{
    StgTeamTournament t(QStringLiteral("Unbekannt.zorx"));
    QByteArray file = stgGroupsThenFinal();
    file.replace("team-b=\"Dormagen\" matches-a=\"2\" matches-b=\"0\" games-a=\"2\"",
                 "team-b=\"Zwickau\" matches-a=\"2\" matches-b=\"0\" games-a=\"2\"");
    // Told while the import reads a copy of the file: nothing of it is written, the backup restored.
    EXPECT_EQ(t.Import(file, ui,
                       [this] {
                           ui.Answer(IDOK, Expect::Text("Die Mannschaft 'Zwickau' ist im Wettbewerb 'Herren "
                                                        "Mannschaft (Endrunde)' nicht gemeldet"));
                           ui.ExpectBox(Expect::Id(IDS_IMPORT_CANCELLED_RESTORED));
                       }),
              0);
    EXPECT_TRUE(t.host->steps.contains(QStringLiteral("restore")));
    EXPECT_EQ(t.Rows("SELECT Count(*) FROM TeamMatches"), QStringList{"0"});
    EXPECT_EQ(t.Rows("SELECT Count(*) FROM Competitions"), QStringList{"0"});
}
