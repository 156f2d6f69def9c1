// A backup restored in one window while another computer has the file open:
// the other window's lists show the restored file at their next read, the
// results typed after the backup gone from its finished list, without F5.
//
// Pictures of both windows: ZOR_SCREENSHOT_DIR=<folder> build/bin/test_app_twoinstances

#include "TwoInstances.h"

#include "app/games/GameListFixture.h"
#include "app/games/ui/CallListsFixture.h"
#include "app/tournament/TourneyFixture.h"
#include "lib/foundation/net/NetTestUtil.h"

#include "document/Backup.h"
#include "document/Restore.h"
#include "foundation/vocab/Kinds.h"
#include "support/RawSql.h"
#include "support/TournamentBuilder.h"

#include <gtest/gtest.h>

namespace {

using namespace twoinstances;
using daythrough::DayDriver;

class TwoInstancesRestore : public ::testing::Test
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

    zortest::ScriptedUiPort port;
    DayDriver day{port};
    ChannelSetup channel;
    std::unique_ptr<SecondInstance> other;
};

TEST_F(TwoInstancesRestore, AResultUndoneByARestoreLeavesTheOtherWindowsLists)
{
    const QString path =
        zortest::TournamentBuilder::FromFile(
            gamelisttest::MakeGamesFile(QStringLiteral("Wiederherstellen.zorx"), TOURNEY_KIND_INDIVIDUAL))
            .Sql(QString::fromUtf8(gamelisttest::kCallTablesSql))
            .Write([](CZorDoc& doc) { tourneytest::WriteTourney(doc, tourneytest::TourneyData()); })
            .Build();
    ASSERT_FALSE(path.isEmpty());
    ASSERT_NO_FATAL_FAILURE(OpenGameLists(day, port, path));
    other = std::make_unique<SecondInstance>(channel);
    other->Step({QStringLiteral("open"), path});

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
    ASSERT_TRUE(CRestore::RestoreFromDatabase(day.Document(), backup, false));
    EXPECT_EQ(
        zortest::QueryRawText(path, QStringLiteral("SELECT ifnull(ResultWon, '-') FROM Games WHERE ID = %1").arg(game)),
        QStringLiteral("-"));
    EXPECT_TRUE(WaitForLists(
        day, [game](const ListsSeen& s) { return !s.finished.contains(game) && s.current.contains(game); }, &seen))
        << "A shows the restored file; A's lists:\n"
        << seen.Text().toStdString();
    EXPECT_TRUE(other->WaitForLists(
        [game](const ListsSeen& s) { return !s.finished.contains(game) && s.current.contains(game); }, &seen))
        << "B shows the restored file; B's lists:\n"
        << seen.Text().toStdString();
    Shot(day, QStringLiteral("a-wiederhergestellt"));
    other->Step({QStringLiteral("shot"), QStringLiteral("b-wiederhergestellt")});
}

}  // namespace
