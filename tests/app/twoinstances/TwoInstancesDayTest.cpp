// A tournament day run from two program windows on one file, two processes as
// two computers: calls and results typed in either window show in the other
// without F5, once the update delay of the options has passed; a team match
// called and finished in one window shows right in the other; a result typed
// into a row the other computer has finished meanwhile is refused; a backup
// restored in one window shows in the other.
//
// Pictures of both windows: ZOR_SCREENSHOT_DIR=<folder> build/bin/test_app_twoinstances

#include "TwoInstances.h"

#include "app/games/GameListFixture.h"
#include "app/games/lineups/LineupTestUtil.h"
#include "app/games/ui/CallListsFixture.h"
#include "lib/foundation/net/NetTestUtil.h"
#include "app/tournament/TourneyFixture.h"

#include "document/Backup.h"
#include "document/Restore.h"
#include "foundation/vocab/Kinds.h"
#include "support/RawSql.h"
#include "support/TournamentBuilder.h"

#include <gtest/gtest.h>

namespace {

using namespace twoinstances;
using daythrough::DayDriver;

// The team match of the line-up tournament that waits for its call.
constexpr long kMatch = 100;

class TwoInstancesDay : public ::testing::Test
{
protected:
    void SetUp() override
    {
        day.Start();
        channel.ports = nettest::FreePorts(2);
        ASSERT_NO_FATAL_FAILURE(JoinChannel(day, channel));
    }
    void TearDown() override
    {
        other.reset();
        day.Quit();
        port.VerifyAllUsed();
    }

    // Instance A (this process) and instance B on the file, both on their game lists.
    void openInBoth(const QString& file, int delayOfB)
    {
        path = file;
        ASSERT_FALSE(path.isEmpty());
        ASSERT_NO_FATAL_FAILURE(OpenGameLists(day, port, path));
        ChannelSetup b = channel;
        b.delayMs = delayOfB;
        other = std::make_unique<SecondInstance>(b);
        other->Step({QStringLiteral("open"), path});
    }

    QString stored(const char* table, long id, const char* fields)
    {
        return zortest::QueryRawText(
            path, QStringLiteral("SELECT %1 FROM %2 WHERE ID = %3")
                      .arg(QString::fromLatin1(fields), QString::fromLatin1(table), QString::number(id)));
    }

    void shots(const QString& name)
    {
        Shot(day, QStringLiteral("a-") + name);
        other->Step({QStringLiteral("shot"), QStringLiteral("b-") + name});
    }

    static QString individualFile()
    {
        return zortest::TournamentBuilder::FromFile(
                   gamelisttest::MakeGamesFile(QStringLiteral("Zwei Fenster.zorx"), TOURNEY_KIND_INDIVIDUAL))
            .Sql(QString::fromUtf8(gamelisttest::kCallTablesSql))
            .Write([](CZorDoc& doc) { tourneytest::WriteTourney(doc, tourneytest::TourneyData()); })
            .Build();
    }

    zortest::ScriptedUiPort port;
    DayDriver day{port};
    ChannelSetup channel;
    std::unique_ptr<SecondInstance> other;
    QString path;
};

TEST_F(TwoInstancesDay, CallsAndResultsFromBothWindowsShowInTheOther)
{
    ASSERT_NO_FATAL_FAILURE(openInBoth(individualFile(), channel.delayMs));
    ListsSeen seen;

    // A calls a group game to table 2: B shows it running, no longer callable.
    ASSERT_NO_FATAL_FAILURE(CallGame(day, gamelisttest::ids::CallGroup1, 2));
    EXPECT_EQ(SeeLists(day).current.value(gamelisttest::ids::CallGroup1), QStringLiteral("2"));
    EXPECT_TRUE(other->WaitForLists(
        [](const ListsSeen& s) {
            return s.current.value(gamelisttest::ids::CallGroup1) == QLatin1String("2") &&
                   !s.callable.contains(gamelisttest::ids::CallGroup1);
        },
        &seen))
        << "B shows A's call; B's lists:\n"
        << seen.Text().toStdString();

    // B calls a game to table 6: A shows it.
    other->Step({QStringLiteral("call"), QString::number(gamelisttest::ids::CallKo), QStringLiteral("6")});
    EXPECT_EQ(stored("Games", gamelisttest::ids::CallKo, "Table1"), QStringLiteral("6"));
    EXPECT_TRUE(WaitForLists(
        day,
        [](const ListsSeen& s) {
            return s.current.value(gamelisttest::ids::CallKo) == QLatin1String("6") &&
                   !s.callable.contains(gamelisttest::ids::CallKo);
        },
        &seen))
        << "A shows B's call; A's lists:\n"
        << seen.Text().toStdString();
    shots(QStringLiteral("aufgerufen"));

    // B types the result of A's call: A shows it finished.
    other->Step({QStringLiteral("result"), QString::number(gamelisttest::ids::CallGroup1), QStringLiteral("3:0"),
                 QStringLiteral("6,6,6")});
    EXPECT_EQ(stored("Games", gamelisttest::ids::CallGroup1, "ResultWon || ':' || ResultLost"), QStringLiteral("3:0"));
    EXPECT_TRUE(WaitForLists(
        day,
        [](const ListsSeen& s) {
            return s.finished.value(gamelisttest::ids::CallGroup1) == QLatin1String("3 : 0") &&
                   !s.current.contains(gamelisttest::ids::CallGroup1);
        },
        &seen))
        << "A shows B's result; A's lists:\n"
        << seen.Text().toStdString();

    // A types the result of the game on table 3, the group's last: B shows it finished.
    port.ExpectBox(zortest::Expect::Text(QStringLiteral("Gruppe 1 des Wettbewerbs Herren Einzel ist abgeschlossen")));
    ASSERT_NO_FATAL_FAILURE(
        TypeResult(day, gamelisttest::ids::AtTable, QStringLiteral("3:1"),
                   {QStringLiteral("-8"), QStringLiteral("6"), QStringLiteral("6"), QStringLiteral("6")}));
    EXPECT_EQ(stored("Games", gamelisttest::ids::AtTable, "ResultWon || ':' || ResultLost"), QStringLiteral("3:1"));
    EXPECT_TRUE(other->WaitForLists(
        [](const ListsSeen& s) {
            return s.finished.value(gamelisttest::ids::AtTable) == QLatin1String("3 : 1") &&
                   !s.current.contains(gamelisttest::ids::AtTable);
        },
        &seen))
        << "B shows A's result; B's lists:\n"
        << seen.Text().toStdString();
    shots(QStringLiteral("ergebnisse"));
    EXPECT_EQ(SeeLists(day).Text(), other->Lists().Text()) << "both windows show the same lists";
}

TEST_F(TwoInstancesDay, ATeamMatchCalledAndFinishedInOneWindowShowsInTheOther)
{
    const QString file = zortest::TournamentBuilder(QStringLiteral("Mannschaft.zorx"))
                             .Sql(QStringLiteral("INSERT INTO Configuration (Version, TourneyKind, TourneyTitle) "
                                                 "VALUES ('12.0.0.0', %1, 'Mannschaften');")
                                      .arg(TOURNEY_KIND_TEAM) +
                                  QLatin1String(lineuptest::kTeams) +
                                  QStringLiteral("UPDATE SubCompetitions SET Status = %1;").arg(COMP_STATUS_STARTED))
                             .Write([](CZorDoc& doc) {
                                 tourneytest::TourneyData data;
                                 data.kind = TOURNEY_KIND_TEAM;
                                 tourneytest::WriteTourney(doc, data);
                             })
                             .Sql(QStringLiteral("UPDATE Configuration SET TablesPerMatch = 1;"))
                             .Build();
    ASSERT_NO_FATAL_FAILURE(openInBoth(file, channel.delayMs));
    ListsSeen seen;

    ASSERT_NO_FATAL_FAILURE(CallGame(day, kMatch, 1));
    EXPECT_EQ(stored("TeamMatches", kMatch, "Table1"), QStringLiteral("1"));
    EXPECT_TRUE(other->WaitForLists(
        [](const ListsSeen& s) {
            return s.current.value(kMatch) == QLatin1String("1") && !s.callable.contains(kMatch);
        },
        &seen))
        << "B shows the called match running; B's lists:\n"
        << seen.Text().toStdString();
    shots(QStringLiteral("mannschaftskampf-aufgerufen"));

    ASSERT_NO_FATAL_FAILURE(FinishTeamMatch(day, kMatch));
    const QString result = stored("TeamMatches", kMatch, "ResultWon || ' : ' || ResultLost");
    EXPECT_EQ(result, QStringLiteral("6 : 0"));
    EXPECT_TRUE(other->WaitForLists(
        [result](const ListsSeen& s) { return s.finished.value(kMatch) == result && !s.current.contains(kMatch); },
        &seen))
        << "B shows the finished match; B's lists:\n"
        << seen.Text().toStdString();
    shots(QStringLiteral("mannschaftskampf-beendet"));
}

TEST_F(TwoInstancesDay, AResultTypedIntoAStaleRowIsRefusedAndTheStoredOneKept)
{
    // B's lists wait the longest delay the options allow: its row stays as it was.
    ASSERT_NO_FATAL_FAILURE(openInBoth(individualFile(), 60000));
    const long game = gamelisttest::ids::AtTable;
    ASSERT_NO_FATAL_FAILURE(
        TypeResult(day, game, QStringLiteral("3:0"), {QStringLiteral("6"), QStringLiteral("6"), QStringLiteral("6")}));
    ASSERT_EQ(stored("Games", game, "ResultWon || ':' || ResultLost"), QStringLiteral("3:0"));
    ASSERT_TRUE(other->Lists().current.contains(game)) << "B still shows the game running";

    other->Step({QStringLiteral("expectbox"), QStringLiteral("Auf einem anderen Computer wurde")});
    other->Step({QStringLiteral("result"), QString::number(game), QStringLiteral("0:3"), QStringLiteral("-6,-6,-6")});
    other->Step({QStringLiteral("verify")});
    EXPECT_EQ(stored("Games", game, "ResultWon || ':' || ResultLost"), QStringLiteral("3:0")) << "A's result is kept";
    shots(QStringLiteral("veraltete-zeile"));
}

// A backup restored in A while B has the file open: B's lists show the restored file at their next read, the result
// typed after the backup gone from its finished list, without F5.
TEST_F(TwoInstancesDay, AResultUndoneByARestoreLeavesTheOtherWindowsLists)
{
    ASSERT_NO_FATAL_FAILURE(openInBoth(individualFile(), channel.delayMs));
    // The backup holds the game running at table 3, without a result.
    QString backup;
    ASSERT_EQ(CBackup::CreateBackup(path, true, true, backup), CBackup::BACKUP_WRITTEN);
    ASSERT_FALSE(backup.isEmpty());

    // B types its result: both windows show it finished.
    const long game = gamelisttest::ids::AtTable;
    other->Step({QStringLiteral("result"), QString::number(game), QStringLiteral("3:1"), QStringLiteral("-8,6,6,6")});
    ListsSeen seen;
    ASSERT_TRUE(other->WaitForLists([game](const ListsSeen& s) { return s.finished.contains(game); }, &seen))
        << seen.Text().toStdString();
    ASSERT_TRUE(WaitForLists(
        day, [game](const ListsSeen& s) { return s.finished.contains(game); }, &seen))
        << seen.Text().toStdString();

    // A restores the backup: the result is gone from the file and from both windows' finished lists.
    ASSERT_TRUE(CRestore::RestoreFromDatabase(day.Document(), backup));
    EXPECT_EQ(stored("Games", game, "ifnull(ResultWon, '-')"), QStringLiteral("-"));
    const auto restored = [game](const ListsSeen& s) { return !s.finished.contains(game) && s.current.contains(game); };
    EXPECT_TRUE(WaitForLists(day, restored, &seen)) << "A shows the restored file; A's lists:\n"
                                                    << seen.Text().toStdString();
    EXPECT_TRUE(other->WaitForLists(restored, &seen)) << "B shows the restored file; B's lists:\n"
                                                      << seen.Text().toStdString();
    shots(QStringLiteral("wiederhergestellt"));
}

}  // namespace
