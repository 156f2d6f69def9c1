// A follow-up the time plan prepared is current once prepared: F5 on an
// unchanged file prepares nothing, writes nothing and announces nothing, also
// when the field step can make no games for it (a bracket or Swiss stage of
// more entrants than the largest bracket) and while a group runs (its ranks are
// provisional). A group that finishes afterwards, or games deleted elsewhere,
// still make the follow-up due at the next F5.

#include "timeplan/NextStagePreparation.h"

#include "app/progress/ProgressTestUtil.h"
#include "progress/MatchesAdminEx.h"

#include "docview/ViewBase.h"
#include "document/ZorDoc.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"
#include "support/RawSql.h"
#include "support/TestEnv.h"
#include "support/TournamentFile.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

using namespace zor::timeplan;

namespace {

class HeardChanges : public CViewBase
{
public:
    void OnUpdate(CViewBase*, long hint, CObject*) override { hints << hint; }
    QList<long> hints;
};

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A running stage (900) of `groups` groups of `size`, `winners` qualifiers a
// group (`lastWinners` in the last), going on to a follow-up played in `mode`.
QString groupStageSql(int groups, int size, int winners, int lastWinners, int mode)
{
    QStringList sql;
    sql << QStringLiteral(
               "INSERT INTO Configuration (Version, TourneyKind, TourneyTitle) VALUES ('12.0.0.0', 4, 'Test');"
               "INSERT INTO Competitions (ID, Name, CommonName, PlayMode, GroupCnt, ParticipCnt, Status, NextCompID, "
               "LooserRounds, LooserCompIDList, NextPlayMode, CreatedByTimeplan) VALUES (900, 'Herren Einzel "
               "(Vorrunde)', 'Herren Einzel', 1, %1, %2, 2, NULL, 0, NULL, %3, 0);")
               .arg(QString::number(groups), QString::number(size * groups), QString::number(mode));
    for (int g = 0; g < groups; ++g) {
        sql << QStringLiteral("INSERT INTO SubCompetitions (ID, CompID, Name, GroupNum, ParticipCnt, WinnerCnt, "
                              "FirstPlace) VALUES (%1, 900, 'Gruppe %2', %2, %3, %4, 1);")
                   .arg(QString::number(1000 + g), QString::number(g + 1), QString::number(size),
                        QString::number(g == groups - 1 ? lastWinners : winners));
        for (int p = 0; p < size; ++p) {
            const int person = 10 * (g + 1) + p;
            sql << QStringLiteral("INSERT INTO Persons (ID, Name, PreName) VALUES (%1, 'Spieler%1', 'Tom');"
                                  "INSERT INTO CompPlayers (ID, Name, PartID1, CompID, SubCompID, Position) VALUES "
                                  "(%2, 'Spieler%1, Tom', %1, 900, %3, %4);")
                       .arg(QString::number(person), QString::number(5000 + person), QString::number(1000 + g),
                            QString::number(p + 1));
        }
    }
    // One transaction: a commit per row takes seconds.
    return QStringLiteral("BEGIN;") + sql.join(QLatin1Char('\n')) + QStringLiteral("COMMIT;");
}

}  // namespace

TEST(PreparedFollowUps, F5OnAnUnchangedFilePreparesNothingAndAGroupFinishedMakesTheFollowUpDue)
{
    const struct
    {
        const char* what;
        int mode;
        int groups, size, winners, lastWinners;  // of the stage
        bool gamesMade;
    } cases[] = {
        // 129 qualifiers, one more than the largest bracket (128) takes: no bracket is made.
        {"bracket of 129", PLAY_MODE_KO, 33, 5, 4, 1, false},
        {"bracket of 64", PLAY_MODE_KO, 32, 3, 2, 2, true},
        {"double elimination of 129", PLAY_MODE_DOUBLE_KO, 33, 5, 4, 1, false},
        {"double elimination of 64", PLAY_MODE_DOUBLE_KO, 32, 3, 2, 2, true},
        {"Swiss of 129", PLAY_MODE_SWISS, 33, 5, 4, 1, false},
        {"Swiss of 128", PLAY_MODE_SWISS, 32, 5, 4, 4, true},
        {"groups of 129", PLAY_MODE_GROUPS, 33, 5, 4, 1, true},
        {"bracket of 4, two groups", PLAY_MODE_KO, 2, 3, 2, 2, true},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        zortest::ResetSettings();
        const QString path = zortest::NewTournamentFile(QStringLiteral("Folgerunde%1.zorx").arg(++n));
        zortest::ExecRaw(path, groupStageSql(c.groups, c.size, c.winners, c.lastWinners, c.mode));
        CZorDoc doc;
        doc.m_bAutoDelete = false;
        ASSERT_TRUE(doc.OnOpenDocument(path));
        HeardChanges heard;
        doc.AddView(&heard);
        const auto followUpGames = [&] {
            return zortest::QueryRawInt(path, QStringLiteral("SELECT count(*) FROM Games2 WHERE CompID = (SELECT "
                                                             "NextCompID FROM Competitions WHERE ID = 900)"));
        };
        const auto f5WritesNothing = [&](const char* which) {
            SCOPED_TRACE(which);
            heard.hints.clear();
            const QByteArray before = bytesOf(path);
            EXPECT_EQ(CNextStagePreparation(&doc).PrepareNextStages(true), 0);
            EXPECT_TRUE(bytesOf(path) == before) << "the file was written";
            EXPECT_EQ(heard.hints, QList<long>()) << "a change was announced";
        };

        // The plan's first show prepares the follow-up.
        EXPECT_EQ(CNextStagePreparation(&doc).PrepareNextStages(false), 1);
        EXPECT_GT(zortest::QueryRawInt(path, QStringLiteral("SELECT NextCompID FROM Competitions WHERE ID = 900")), 0);
        EXPECT_EQ(followUpGames() > 0, c.gamesMade);
        EXPECT_FALSE(CNextStagePreparation(&doc).FollowUpsOutOfDate(900));
        f5WritesNothing("first F5");
        f5WritesNothing("F5 again");

        // Group 1 finished elsewhere: its qualifiers are known, and the next F5 enters them.
        zortest::ExecRaw(path, QStringLiteral("UPDATE CompPlayers SET Rank = Position WHERE SubCompID = 1000;"
                                              "UPDATE SubCompetitions SET Status = 1 WHERE ID = 1000;"));
        QStringList firstGroupQualifiers;
        for (int rank = 1; rank <= c.winners; ++rank)
            firstGroupQualifiers << QStringLiteral("%1/%2").arg(QString::number(9 + rank), QString::number(rank));
        heard.hints.clear();
        EXPECT_EQ(CNextStagePreparation(&doc).PrepareNextStages(true), 1);
        EXPECT_EQ(heard.hints.size(), 1);
        EXPECT_NE(heard.hints.value(0) & hint::Competitions, 0);
        EXPECT_EQ(
            zortest::QueryRawText(path, QStringLiteral("SELECT group_concat(PartID1 || '/' || PrevGroupRank, ' ') "
                                                       "FROM (SELECT * FROM CompPlayers WHERE CompID = (SELECT "
                                                       "NextCompID FROM Competitions WHERE ID = 900) ORDER BY "
                                                       "PartID1)")),
            firstGroupQualifiers.join(QLatin1Char(' ')));
        EXPECT_EQ(followUpGames() > 0, c.gamesMade);
        f5WritesNothing("F5 after the group's qualifiers were entered");

        // A follow-up that has games loses them elsewhere: the next F5 makes them again.
        if (c.gamesMade) {
            zortest::ExecRaw(path,
                             QStringLiteral("DELETE FROM Games WHERE SubCompID IN (SELECT ID FROM SubCompetitions "
                                            "WHERE CompID = (SELECT NextCompID FROM Competitions WHERE ID = "
                                            "900));"));
            EXPECT_EQ(CNextStagePreparation(&doc).PrepareNextStages(true), 1);
            EXPECT_GT(followUpGames(), 0);
            f5WritesNothing("F5 after the games were made again");
        }

        doc.RemoveView(&heard);
        doc.CloseDatabase();
    }
    zortest::ResetSettings();
}

// A group with one result of its six is ranked by its standings already, provisionally: its ranks qualify nobody
// yet. F5 after F5 leaves the file as it is and the follow-up without entries; once the group is finished its
// qualifiers are entered at the next F5.
TEST(PreparedFollowUps, ARunningGroupsProvisionalRanksQualifyNobody)
{
    zortest::ResetSettings();
    const QString path = zortest::NewTournamentFile(QStringLiteral("Kreisliga.zorx"));
    // Two groups of four, two of each into a bracket; group 1's round robin (entries 5010 to 5013).
    const int pairs[6][2] = {{0, 1}, {2, 3}, {0, 2}, {1, 3}, {0, 3}, {1, 2}};
    QStringList games;
    for (int i = 0; i < 6; ++i)
        games << QStringLiteral("(%1, 1000, %2, %3, %4, %5)")
                     .arg(QString::number(7001 + i), QString::number(i / 2 + 1), QString::number(i % 2 + 1),
                          QString::number(5010 + pairs[i][0]), QString::number(5010 + pairs[i][1]));
    zortest::ExecRaw(path, groupStageSql(2, 4, 2, 2, PLAY_MODE_KO));
    zortest::ExecRaw(path,
                     QStringLiteral("INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2) VALUES %1;")
                         .arg(games.join(QLatin1Char(','))));
    CZorDoc doc;
    doc.m_bAutoDelete = false;
    ASSERT_TRUE(doc.OnOpenDocument(path));
    EXPECT_EQ(CNextStagePreparation(&doc).PrepareNextStages(false), 1);
    const QString followUpEntries = QStringLiteral(
        "SELECT ifnull(group_concat(PartID1, ' '), '') FROM (SELECT PartID1 FROM CompPlayers WHERE CompID = (SELECT "
        "NextCompID FROM Competitions WHERE ID = 900) ORDER BY PartID1)");

    CMatchesAdminEx admin(&doc);
    ASSERT_EQ(admin.StoreResult(7001, progresstest::Score(3, 1)), CMatchesAdmin::EnterOutcome::Stored);
    ASSERT_GT(zortest::QueryRawInt(path, QStringLiteral("SELECT count(*) FROM CompPlayers WHERE SubCompID = 1000 And "
                                                        "Rank Is Not Null")),
              0)
        << "the running group is ranked";
    for (const char* which : {"first F5", "second F5", "third F5"}) {
        SCOPED_TRACE(which);
        const QByteArray before = bytesOf(path);
        EXPECT_EQ(CNextStagePreparation(&doc).PrepareNextStages(true), 0);
        EXPECT_TRUE(bytesOf(path) == before) << "the file was written";
        EXPECT_EQ(zortest::QueryRawText(path, followUpEntries), QString());
    }

    // The group's other five games: it is finished, and F5 enters its first two.
    for (int i = 1; i < 6; ++i)
        ASSERT_EQ(admin.StoreResult(7001 + i, progresstest::Score(3, i % 3)), CMatchesAdmin::EnterOutcome::Stored) << i;
    ASSERT_EQ(zortest::QueryRawInt(path, QStringLiteral("SELECT Status FROM SubCompetitions WHERE ID = 1000")),
              COMP_STATUS_FINISHED);
    EXPECT_EQ(CNextStagePreparation(&doc).PrepareNextStages(true), 1);
    const QString qualifiers = zortest::QueryRawText(
        path, QStringLiteral("SELECT group_concat(PartID1, ' ') FROM (SELECT PartID1 FROM CompPlayers WHERE "
                             "SubCompID = 1000 And Rank <= 2 ORDER BY PartID1)"));
    EXPECT_EQ(zortest::QueryRawText(path, followUpEntries), qualifiers);
    EXPECT_EQ(qualifiers.count(QLatin1Char(' ')), 1);
    doc.CloseDatabase();
    zortest::ResetSettings();
}
