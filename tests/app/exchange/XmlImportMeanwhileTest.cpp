// Our own interface files whose import makes competitions and their later
// stages (an individual file of groups and a final, a team file) while
// another computer deletes the class or competition the file names, or makes
// a class or competition of a name the import gives. The other computer
// writes right after the backup, once the questions are answered and before
// the import takes the write lock. Afterwards the file holds no reference to
// nothing and no second name, and every stage the file names is there.

#include "RoundTripFixture.h"
#include "XmlTestUtil.h"

#include "exchange/FederationImport.h"
#include "exchange/ImportTourneyRequest.h"

#include "foundation/vocab/Kinds.h"
#include "stringids/exchange-indiv.h"
#include "stringids/xmlexchange.h"
#include "support/FileIntegrity.h"
#include "support/QtPrinters.h"
#include "support/RawSql.h"
#include "support/ScriptedUiPort.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <string>

#include <ostream>

using zortest::Expect;

namespace {

enum class Meanwhile {
    ClassGone,        // the class the tournament held for the file's competition, with its competitions
    CompetitionGone,  // the tournament's competition of the file's, its class kept
    ClassMade,        // a class of the file's age group
    StageMade,        // a competition of the name the import gives the later stage
};

struct XmlCase
{
    const char* name;
    bool team;
    Meanwhile meanwhile;
    // Each competition afterwards, by ID: name|class|next stage|groups|entries.
    const char* competitions;
};

void PrintTo(const XmlCase& c, std::ostream* os)
{
    *os << c.name;
}

QByteArray Head(bool team)
{
    return QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
                      "<!DOCTYPE tournament SYSTEM \"https://example.org/dtd/TournamentPortal.dtd\">\r\n"
                      "<!-- Created by Zor2020 -->\r\n"
                      "<tournament name=\"Kreismeisterschaften 2026\" start-date=\"2026-05-01\" "
                      "end-date=\"2026-05-01\" table-count=\"4\" winning-sets=\"3\" ") +
           (team ? "team-formation=\"2er-Mannschaft Corbillon-Cup-System\" " : "") +
           "tournament-id=\"T-4711\">\r\n  <tournament-location city=\"Bonn\" name=\"Sporthalle Nord\"/>\r\n";
}

QByteArray Person(int k)
{
    const QByteArray n = QByteArray::number(k);
    return "<person lastname=\"Spieler" + n +
           "\" firstname=\"Max\" club-name=\"TTC Bonn\" club-nr=\"101\" "
           "club-federation-nickname=\"WTTV\" birthyear=\"1990\" ttr=\"" +
           QByteArray::number(1800 - 10 * k) + "\" sex=\"1\" licence-nr=\"L" + n + "\" internal-nr=\"N" + n + "\"/>";
}

QByteArray Match(const char* group, int nr, int a, int b)
{
    return QByteArray("      <match group=\"") + group + "\" nr=\"" + QByteArray::number(nr) + "\" player-a=\"P" +
           QByteArray::number(a) + "\" player-b=\"P" + QByteArray::number(b) +
           "\" matches-a=\"1\" matches-b=\"0\" sets-a=\"3\" sets-b=\"0\" set-a-1=\"11\" set-b-1=\"5\" "
           "set-a-2=\"11\" set-b-2=\"5\" set-a-3=\"11\" set-b-3=\"5\" games-a=\"33\" games-b=\"15\"/>\r\n";
}

// Two groups of two, then the final of their winners.
QByteArray IndivFile()
{
    QByteArray body = "  <competition age-group=\"Herren\" type=\"Einzel\" start-date=\"2026-05-01 10:00\" "
                      "preliminary-round-playmode=\"Gruppen Jeder gegen jeden\" "
                      "final-round-playmode=\"Fortgesetztes K.-o.-System\">\r\n    <players>\r\n";
    for (int k = 1; k <= 4; ++k)
        body += "      <player type=\"single\" id=\"P" + QByteArray::number(k) + "\">\r\n        " + Person(k) +
                "\r\n      </player>\r\n";
    body += "    </players>\r\n    <matches>\r\n";
    body += Match("Vorrunde Gruppe 1 (Runde 1)", 1, 1, 2);
    body += Match("Vorrunde Gruppe 2 (Runde 1)", 1, 3, 4);
    body += Match("Endrunde KO-System (Runde 1, Finale)", 1, 1, 3);
    body += "    </matches>\r\n  </competition>\r\n";
    return Head(false) + body + "</tournament>\r\n";
}

QByteArray TeamMatch(const char* group, int nr, int a, int b)
{
    return QByteArray("      <!-- team-match group=\"") + group + "\" nr=\"" + QByteArray::number(nr) +
           "\" team-a=\"Team" + QByteArray::number(a) + "\" team-b=\"Team" + QByteArray::number(b) +
           "\" matches-a=\"2\" matches-b=\"0\" games-a=\"3\" games-b=\"0\" sets-a=\"9\" sets-b=\"0\" -->\r\n"
           "      <!-- /team-match -->\r\n";
}

// Two groups of two teams of two, then the final of their winners.
QByteArray TeamFile()
{
    QByteArray body = "  <competition age-group=\"Herren\" type=\"Mannschaft\" start-date=\"2026-05-01 10:00\">\r\n"
                      "    <!-- competition-addon team-formation=\"2er-Mannschaft Corbillon-Cup-System\"/ -->\r\n"
                      "    <!-- teams -->\r\n";
    for (int t = 1; t <= 4; ++t)
        body += "      <!-- team team-name=\"Team" + QByteArray::number(t) +
                "\" club-name=\"TTC Bonn\" club-nr=\"101\" region=\"Köln/Bonn\" sub-region=\"\" "
                "club-federation-nickname=\"WTTV\" team-letter=\"\"/ -->\r\n";
    body += "    <!-- /teams -->\r\n    <players>\r\n";
    for (int t = 1; t <= 4; ++t)
        for (int i = 0; i < 2; ++i) {
            const int k = 2 * t + i - 1;
            body += "      <player type=\"single\" id=\"P" + QByteArray::number(k) + "\" team-name=\"Team" +
                    QByteArray::number(t) + "\">\r\n        " + Person(k) + "\r\n      </player>\r\n";
        }
    body += "    </players>\r\n    <matches>\r\n";
    body += TeamMatch("Vorrunde Gruppe 1 (Runde 1)", 1, 1, 2);
    body += TeamMatch("Vorrunde Gruppe 2 (Runde 1)", 1, 3, 4);
    body += TeamMatch("Endrunde KO-System (Runde 1, Finale)", 1, 1, 3);
    body += "    </matches>\r\n  </competition>\r\n";
    return Head(true) + body + "</tournament>\r\n";
}

class XmlImportMeanwhileTest : public ::testing::TestWithParam<XmlCase>
{
protected:
    void SetUp() override { zortest::ResetSettings(); }
    void TearDown() override { zortest::ResetSettings(); }
};

TEST_P(XmlImportMeanwhileTest, TheImportWritesWhatTheFileHoldsNowAndNoReferenceToNothing)
{
    const XmlCase& c = GetParam();
    extest::OpenTournament t(QStringLiteral("Stufen.zorx"), c.team ? TOURNEY_KIND_TEAM : TOURNEY_KIND_INDIVIDUAL);
    zortest::ScriptedUiPort ui;
    // What the tournament holds before: the class and competition the file names, unless the other computer makes one.
    const QString comp = c.team ? QStringLiteral("Herren") : QStringLiteral("Herren Einzel");
    if (c.meanwhile != Meanwhile::ClassMade)
        zortest::ExecRaw(t.path, QStringLiteral("INSERT INTO Classes (ID, Name, SingleCompetition) VALUES (100001, "
                                                "'Herren', 1); INSERT INTO Competitions (ID, Name, ClassID, "
                                                "CompType, TourneyStage) VALUES (100001, '%1', 100001, %2, 1)")
                                     .arg(comp)
                                     .arg(c.team ? COMP_TYPE_TEAM : COMP_TYPE_SINGLES));
    QString other;
    switch (c.meanwhile) {
    case Meanwhile::ClassGone: other = QStringLiteral("DELETE FROM Competitions; DELETE FROM Classes"); break;
    case Meanwhile::CompetitionGone: other = QStringLiteral("DELETE FROM Competitions"); break;
    case Meanwhile::ClassMade:
        other = QStringLiteral("INSERT INTO Classes (ID, Name, SingleCompetition) VALUES (200001, 'Herren', 1)");
        break;
    case Meanwhile::StageMade:
        other = QStringLiteral("INSERT INTO Competitions (ID, Name, ClassID, CompType, TourneyStage) VALUES "
                               "(200001, '%1 (Endrunde)', 100001, %2, 1)")
                    .arg(comp)
                    .arg(c.team ? COMP_TYPE_TEAM : COMP_TYPE_SINGLES);
        break;
    }
    bool otherWrote = false;
    t.host->afterBackup = [&] {
        if (!otherWrote) {
            otherWrote = true;
            zortest::ExecRaw(t.path, other);
        }
    };
    ui.AnswerDialog<ImportTourneyRequest>(IDOK, [](ImportTourneyRequest& r) { r.choice = ImportTourneyRequest::All; });
    if (c.team)
        ui.Answer(IDYES, Expect::Id(IDS_XML_IMPORT_TEAMS));
    ui.Answer(IDYES, Expect::Id(IDS_XML_IMPORT_RESULTS));
    const int result = CFederationImport(t.doc.get(), *t.host)
                           .Run(xmltest::WriteFixture("stufen.xml", c.team ? TeamFile() : IndivFile()));
    ui.VerifyAllUsed();
    ASSERT_TRUE(otherWrote);
    EXPECT_EQ(zortest::ReferencesToNothing(t.path), QStringList());
    EXPECT_EQ(zortest::SecondNames(t.path), QStringList());
    EXPECT_EQ(result, 1);
    // Each competition by ID: name, class, next stage, groups, entries.
    EXPECT_EQ(
        zortest::QueryRawText(
            t.path, QStringLiteral("SELECT group_concat(r, ',') FROM (SELECT c.Name || '|' || ifnull(k.Name, '-') "
                                   "|| '|' || ifnull(n.Name, '-') || '|' || (SELECT Count(*) FROM "
                                   "SubCompetitions s WHERE s.CompID = c.ID) || '|' || (SELECT Count(*) FROM "
                                   "%1 e WHERE e.CompID = c.ID) AS r FROM (Competitions c LEFT JOIN Classes k "
                                   "ON k.ID = c.ClassID) LEFT JOIN Competitions n ON n.ID = c.NextCompID "
                                   "ORDER BY c.ID)")
                        .arg(c.team ? "CompTeams" : "CompPlayers"))
            .toStdString(),
        std::string(c.competitions));
    if (c.meanwhile == Meanwhile::ClassMade) {
        EXPECT_EQ(
            zortest::QueryRawText(t.path, QStringLiteral("SELECT group_concat(DISTINCT ClassID) FROM Competitions")),
            QStringLiteral("200001"))
            << "the class made meanwhile is taken";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Stages, XmlImportMeanwhileTest,
    ::testing::Values(
        XmlCase{"IndivClassGone", false, Meanwhile::ClassGone,
                "Herren Einzel (Vorrunde)|Herren|Herren Einzel (Endrunde)|2|4,Herren Einzel (Endrunde)|Herren|-|1|2"},
        XmlCase{"IndivCompetitionGone", false, Meanwhile::CompetitionGone,
                "Herren Einzel (Vorrunde)|Herren|Herren Einzel (Endrunde)|2|4,Herren Einzel (Endrunde)|Herren|-|1|2"},
        XmlCase{"IndivClassMade", false, Meanwhile::ClassMade,
                "Herren Einzel (Vorrunde)|Herren|Herren Einzel (Endrunde)|2|4,Herren Einzel (Endrunde)|Herren|-|1|2"},
        // Stages may share a name: the import links a stage of its own, the other computer's stays apart
        // (a first stage without stage text, named by the competition list's update at the file's end).
        XmlCase{"IndivStageMade", false, Meanwhile::StageMade,
                "Herren Einzel (Vorrunde)|Herren|Herren Einzel (Endrunde)|2|4,Herren Einzel "
                "(Endrunde)|Herren|-|1|2,Herren Einzel|Herren|-|0|0"},
        XmlCase{"TeamClassGone", true, Meanwhile::ClassGone,
                "Herren Mannschaft (Vorrunde)|Herren|Herren Mannschaft (Endrunde)|2|4,Herren Mannschaft "
                "(Endrunde)|Herren|-|1|2"},
        XmlCase{"TeamCompetitionGone", true, Meanwhile::CompetitionGone,
                "Herren Mannschaft (Vorrunde)|Herren|Herren Mannschaft (Endrunde)|2|4,Herren Mannschaft "
                "(Endrunde)|Herren|-|1|2"},
        XmlCase{"TeamClassMade", true, Meanwhile::ClassMade,
                "Herren Mannschaft (Vorrunde)|Herren|Herren Mannschaft (Endrunde)|2|4,Herren Mannschaft "
                "(Endrunde)|Herren|-|1|2"},
        XmlCase{"TeamStageMade", true, Meanwhile::StageMade,
                "Herren (Vorrunde)|Herren|Herren (Endrunde)|2|4,Herren (Endrunde)|Herren|-|1|2,Herren|Herren|-|0|0"}),
    [](const ::testing::TestParamInfo<XmlCase>& info) { return std::string(info.param.name); });

}  // namespace
