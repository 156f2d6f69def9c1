// The program's start hands the draw fields' Swiss field to match progress:
// in the program's document the last result of a Swiss round makes the next
// round due, and its draw writes the next round's pairings.

#include "document/ZorDoc.h"
#include "foundation/vocab/Kinds.h"
#include "matchadmin/MatchesAdmin.h"
#include "progress/MatchesAdminEx.h"
#include "support/ProgramFixture.h"
#include "support/RawSql.h"

#include <gtest/gtest.h>

namespace {

// A Swiss stage of four players over three rounds: round 1 drawn (3001,
// 3002), rounds 2 and 3 empty rows.
QString swissSql()
{
    QStringList sql;
    sql << QStringLiteral(
               "INSERT INTO Configuration (Version, TourneyKind, TourneyTitle, TourneySubTitle, TourneyCity, "
               "TourneyYear, TourneyStartDate, TourneyEndDate) VALUES ('12.0.0.0', %1, 'Kreismeisterschaften', "
               "'Testlauf', 'Neustadt', '2026', 46151, 46152);")
               .arg(TOURNEY_KIND_INDIVIDUAL);
    sql << QStringLiteral(
        "INSERT INTO Competitions (ID, Name, CommonName, PlayMode, WinSets, GroupCnt, RoundCnt, CompType, Status, "
        "TourneyStage) VALUES (3, 'Jugend Einzel', 'Jugend Einzel', 3, 3, 1, 3, 0, 2, 1);"
        "INSERT INTO SubCompetitions (ID, Name, CompID, GroupNum, ParticipCnt, RoundCnt, Status) VALUES "
        "(31, 'Gruppe 1', 3, 1, 4, 3, 2);");
    // Every player has a club: the draw keeps clubs apart.
    sql << QStringLiteral("INSERT INTO Clubs (ID, Name, City) VALUES (71, 'TTC Nord', 'Ahaus'), (72, 'SV Süd', "
                          "'Borken'), (73, 'TuS Ost', 'Coesfeld'), (74, 'DJK West', 'Dülmen');");
    const char* names[] = {"Krüger", "Lange", "Werner", "Krause"};
    for (int i = 0; i < 4; ++i)
        sql << QStringLiteral("INSERT INTO Persons (ID, Name, PreName, ClubID) VALUES (%1, '%2', 'Tim', %5);"
                              "INSERT INTO CompPlayers (ID, Name, PartID1, CompID, SubCompID, Position, Present, "
                              "OnWaitingList) VALUES (%3, '%2, Tim', %1, 3, 31, %4, -1, 0);")
                   .arg(QString::number(i + 1), QString::fromUtf8(names[i]), QString::number(301 + i),
                        QString::number(i + 1), QString::number(71 + i));
    sql << QStringLiteral("INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2) VALUES "
                          "(3001, 31, 1, 1, 301, 302), (3002, 31, 1, 2, 303, 304), (3003, 31, 2, 1, NULL, NULL), "
                          "(3004, 31, 2, 2, NULL, NULL), (3005, 31, 3, 1, NULL, NULL), (3006, 31, 3, 2, NULL, NULL);");
    return sql.join(QLatin1Char('\n'));
}

CMatchesAdmin::ResultInput ThreeToOne()
{
    CMatchesAdmin::ResultInput result;
    result.won = 3;
    result.lost = 1;
    const int sets[4][2] = {{11, 5}, {5, 11}, {11, 7}, {11, 9}};
    for (int i = 0; i < 4; ++i) {
        result.setWon[i] = sets[i][0];
        result.setLost[i] = sets[i][1];
    }
    return result;
}

class ProgramSwissRound : public zortest::ProgramFixture
{};

}  // namespace

TEST_F(ProgramSwissRound, TheLastResultOfARoundLetsTheProgramDrawTheNext)
{
    CZorDoc* doc = openFile(zortest::TournamentBuilder().Sql(swissSql()));
    ASSERT_TRUE(doc);
    CMatchesAdminEx admin(doc);
    int due = 0;
    ASSERT_EQ(admin.StoreResult(3001, ThreeToOne(), &due), CMatchesAdmin::EnterOutcome::Stored);
    EXPECT_EQ(due, 0);
    ASSERT_EQ(admin.StoreResult(3002, ThreeToOne(), &due), CMatchesAdmin::EnterOutcome::Stored);
    ASSERT_EQ(due, 1);
    EXPECT_EQ(admin.DrawNextSwissRound(3002), 1);
    // Round 2: both games with two sides, neither a pairing of round 1.
    const QString round2 = QStringLiteral("SELECT COUNT(*) FROM Games WHERE SubCompID = 31 AND Round = 2 AND RefID1 "
                                          "IS NOT NULL AND RefID2 IS NOT NULL");
    EXPECT_EQ(zortest::QueryRawInt(doc->GetPathName(), round2), 2);
    EXPECT_EQ(zortest::QueryRawInt(doc->GetPathName(), round2 + QStringLiteral(" AND RefID1 + RefID2 IN (603, 607) "
                                                                               "AND abs(RefID1 - RefID2) = 1")),
              0);
}
