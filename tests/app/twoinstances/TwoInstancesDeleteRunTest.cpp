// Two program windows on one file: A deletes three persons with entries
// from its participants list, answering each question "Ja". While A's
// question about the second stands, B renames that person: the second
// stays with B's name, A is told once and its run ends there (the third
// is not asked and keeps his entry). Without a change on B all three go.
// Either way B's participants list follows A's deletions as it follows any
// other write of A.

#include "TwoInstances.h"

#include "app/players/ui/PlayersFixture.h"
#include "lib/foundation/net/NetTestUtil.h"

#include "dao/DaoConnection.h"
#include "dao/DaoDatabase.h"
#include "stringids/meanwhile.h"
#include "support/RawSql.h"
#include "support/TournamentBuilder.h"

#include <gtest/gtest.h>

namespace {

using namespace twoinstances;
using daythrough::DayDriver;
using zortest::Expect;

class TwoInstancesDeleteRun : public ::testing::Test
{
protected:
    void SetUp() override
    {
        day.Start();
        channel.ports = nettest::FreePorts(2);
        ASSERT_NO_FATAL_FAILURE(JoinChannel(day, channel));
        path = zortest::TournamentBuilder(QStringLiteral("Teilnehmer gelöscht.zorx"))
                   .Write([](CZorDoc& doc) {
                       tourneytest::WriteTourney(doc, tourneytest::TourneyData());
                       playerstest::WriteChampionship(doc.GetDatabase());
                       doc.GetDatabase()
                           ->GetConnection()
                           .Prepare(QStringLiteral("INSERT INTO CompPlayers (ID, CompID, PartID1) VALUES "
                                                   "(901, 20, 103), (902, 20, 104), (903, 20, 105)"))
                           .Step();
                   })
                   .Build();
        ASSERT_FALSE(path.isEmpty());
        ASSERT_NO_FATAL_FAILURE(OpenParticipants(day, port, path));
        ChannelSetup b = channel;
        b.computer = 2;
        other = std::make_unique<SecondInstance>(b);
        other->Step({QStringLiteral("participants"), path});
    }
    void TearDown() override
    {
        other.reset();
        day.Quit();
        port.VerifyAllUsed();
    }
    long long count(const QString& sql) { return zortest::QueryRawInt(path, sql); }
    // A's participants list: the three persons selected in list order, "Entf".
    void deleteAtA(const std::function<void(int question)>& meanwhile, int questions)
    {
        auto* view = day.ActiveView<CPlayersView>();
        ASSERT_NE(view, nullptr);
        CRepListCtrl* list = view->GetList();
        order.clear();
        for (int r = 0; r < list->GetItemCount(); ++r) {
            const long id = long(list->GetItemData(r));
            const bool on = id >= 103 && id <= 105;
            if (on)
                order << id;
            list->SetItemState(r, on ? LVIS_SELECTED | LVIS_FOCUSED : 0, LVIS_SELECTED | LVIS_FOCUSED);
        }
        for (int q = 0; q < questions; ++q)
            port.AnswerDialogBy(QStringLiteral("CMsgBox"), [meanwhile, q](QVariantMap&) {
                meanwhile(q);
                return IDYES;  // this row only
            });
        list->setFocus();
        day.Key(Qt::Key_Delete);
        DayDriver::Settle();
    }

    QList<long> order;  // the persons of A's run, in list order
    zortest::ScriptedUiPort port;
    DayDriver day{port};
    ChannelSetup channel;
    std::unique_ptr<SecondInstance> other;
    QString path;
};

TEST_F(TwoInstancesDeleteRun, APersonRenamedAtBWhileAsksIsKeptAndBsListFollowsTheDeletions)
{
    port.Answer(IDOK, Expect::Id(IDS_MW_RECORD_CHANGED_NAMELESS));
    deleteAtA(
        [&](int q) {
            if (q != 1)
                return;
            // B renames the person A's second question is about, and stores it.
            other->Step({QStringLiteral("type"), QString::number(order.at(1)), QStringLiteral("Nachname"),
                         QStringLiteral("Bräuer-Schäfer")});
            other->Step({QStringLiteral("return")});
            other->Step({QStringLiteral("verify")});
        },
        2);
    port.VerifyAllUsed();
    ASSERT_EQ(order.size(), 3);
    const auto there = [&](long id) {
        return QStringLiteral("%1/%2")
            .arg(count(QStringLiteral("SELECT count(*) FROM Persons WHERE ID = %1").arg(id)))
            .arg(count(QStringLiteral("SELECT count(*) FROM CompPlayers WHERE PartID1 = %1").arg(id)));
    };
    EXPECT_EQ(there(order.at(0)), QStringLiteral("0/0")) << "the first person went";
    EXPECT_EQ(there(order.at(1)), QStringLiteral("1/1")) << "the renamed one stays";
    EXPECT_EQ(there(order.at(2)), QStringLiteral("1/1")) << "the third is not asked and keeps his entry";
    EXPECT_EQ(zortest::QueryRawText(path, QStringLiteral("SELECT Name FROM Persons WHERE ID = %1").arg(order.at(1))),
              QStringLiteral("Bräuer-Schäfer"));

    // B's list drops the deleted person and keeps the others, on the change notification.
    const QString gone = QString::number(order.at(0));
    QStringList seen;
    EXPECT_TRUE(
        other->WaitForPersons([&](const QStringList& ids) { return !ids.isEmpty() && !ids.contains(gone); }, &seen))
        << seen.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(seen.contains(QString::number(order.at(1))));
    EXPECT_TRUE(seen.contains(QString::number(order.at(2))));

    // Now the rest without a change meanwhile: both go, and B's list follows.
    deleteAtA([](int) {}, 2);
    port.VerifyAllUsed();
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Persons WHERE ID Between 103 And 105")), 0);
    EXPECT_TRUE(other->WaitForPersons(
        [](const QStringList& ids) {
            return !ids.isEmpty() && !ids.contains(QStringLiteral("103")) && !ids.contains(QStringLiteral("104")) &&
                   !ids.contains(QStringLiteral("105"));
        },
        &seen))
        << seen.join(QLatin1Char(' ')).toStdString();
}

}  // namespace
