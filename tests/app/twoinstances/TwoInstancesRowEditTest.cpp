// Two program windows on one file edit the same participant: a row opened in
// B stores only what B typed, so the rating A stored meanwhile stays; the
// same field typed in both is refused in B with what A stored. A club A
// typed and B made while A asked whether to make it is B's club, not a
// second one of its name.

#include "TwoInstances.h"

#include "app/players/ui/PlayersFixture.h"
#include "lib/foundation/net/NetTestUtil.h"

#include "players/PlayerDataRequests.h"

#include "support/RawSql.h"
#include "support/TournamentBuilder.h"

#include <gtest/gtest.h>

namespace {

using namespace twoinstances;
using daythrough::DayDriver;

class TwoInstancesRowEdit : public ::testing::Test
{
protected:
    void SetUp() override
    {
        day.Start();
        channel.ports = nettest::FreePorts(2);
        ASSERT_NO_FATAL_FAILURE(JoinChannel(day, channel));
        path = zortest::TournamentBuilder(QStringLiteral("Teilnehmer zweimal.zorx"))
                   .Write([](CZorDoc& doc) {
                       tourneytest::WriteTourney(doc, tourneytest::TourneyData());
                       playerstest::WriteChampionship(doc.GetDatabase());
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
    QString stored(long id, const char* field)
    {
        return zortest::QueryRawText(
            path, QStringLiteral("SELECT %1 FROM Persons WHERE ID = %2").arg(QString::fromLatin1(field)).arg(id));
    }

    zortest::ScriptedUiPort port;
    DayDriver day{port};
    ChannelSetup channel;
    std::unique_ptr<SecondInstance> other;
    QString path;
};

TEST_F(TwoInstancesRowEdit, AFirstNameStoredInBKeepsTheRatingAStoredMeanwhile)
{
    // B opens Anna Albers' row and types a first name; A stores her rating.
    other->Step({QStringLiteral("type"), QStringLiteral("101"), QStringLiteral("Vorname"), QStringLiteral("Annette")});
    TypeIntoPerson(day, 101, QStringLiteral("TTR-Wert"), QStringLiteral("1700"));
    PressReturn(day);
    ASSERT_EQ(stored(101, "TTRValue"), QStringLiteral("1700"));
    other->Step({QStringLiteral("return")});
    EXPECT_EQ(stored(101, "PreName"), QStringLiteral("Annette"));
    EXPECT_EQ(stored(101, "TTRValue"), QStringLiteral("1700")) << "B wrote back the rating it showed";

    // Both type Ben Brandt's first name: B's store is refused and names what A stored.
    other->Step({QStringLiteral("type"), QStringLiteral("102"), QStringLiteral("Vorname"), QStringLiteral("Benedikt")});
    TypeIntoPerson(day, 102, QStringLiteral("Vorname"), QStringLiteral("Benno"));
    PressReturn(day);
    other->Step({QStringLiteral("expectbox"), QStringLiteral("Vorname 'Benno'")});
    other->Step({QStringLiteral("return")});
    other->Step({QStringLiteral("verify")});
    EXPECT_EQ(stored(102, "PreName"), QStringLiteral("Benno"));
}

TEST_F(TwoInstancesRowEdit, AClubTheOtherComputerMadeWhileAskedIsTakenAndAskedOnce)
{
    const QString club = QStringLiteral("SV Spätstart");
    const QString question = QStringLiteral("Verein 'SV Spätstart' nicht in Liste gefunden");
    // B will make the club for Anna Albers when asked.
    other->Step({QStringLiteral("answeryes"), question});
    other->Step({QStringLiteral("clubparams")});
    // A types it for Ivan Ilić; while A asks, B makes it; A's club parameters are confirmed with OK.
    port.AnswerAfter(IDYES, zortest::Expect::Text(question), [this, club] {
        other->Step({QStringLiteral("type"), QStringLiteral("101"), QStringLiteral("Verein"), club});
        other->Step({QStringLiteral("return")});
        other->Step({QStringLiteral("verify")});
    });
    day.ShowDialog<ClubParamRequest>([this](QWidget* dlg) {
        QWidget* ok = DayDriver::Control(dlg, IDOK);
        ASSERT_NE(ok, nullptr);
        day.Click(ok);
    });
    TypeIntoPerson(day, 109, QStringLiteral("Verein"), club);
    PressReturn(day);
    DayDriver::Settle();
    EXPECT_EQ(zortest::QueryRawText(path, QStringLiteral("SELECT COUNT(*) FROM Clubs WHERE Name = 'SV Spätstart'")),
              QStringLiteral("1"));
    EXPECT_EQ(stored(109, "ClubID"), stored(101, "ClubID")) << "A took B's club";
    // The question came once, and nothing else.
    EXPECT_EQ(port.Texts().size(), 1) << port.Texts().join(QStringLiteral(" // ")).toStdString();
    // The window answers: the row is closed and the next one stores.
    auto* view = day.ActiveView<CPlayersView>();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->GetList()->IsEditing());
    TypeIntoPerson(day, 110, QStringLiteral("TTR-Wert"), QStringLiteral("1650"));
    PressReturn(day);
    EXPECT_EQ(stored(110, "TTRValue"), QStringLiteral("1650"));
}

}  // namespace
