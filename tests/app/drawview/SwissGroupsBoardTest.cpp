// The draw board taking over the first draw of a Swiss stage in groups: the
// groups, the places and the round-1 games are one operation, so a game that
// cannot be written leaves none of them behind.

#include "app/competitions/EntriesTestUtil.h"

#include "drawview/DrawBoard.h"
#include "drawview/RoundCountRequest.h"

#include "drawfields/CompField.h"
#include "stringids/drawview.h"
#include "support/RawSql.h"

using namespace entriestest;
using namespace zor::drawview;
using zortest::Expect;

namespace {

class SwissGroupsBoardTest : public EntriesTest
{
protected:
    void SetUp() override
    {
        EntriesTest::SetUp();
        Class(1, "Herren");
        for (long c = 1; c <= 4; ++c)
            Club(c, qPrintable(QStringLiteral("TTC Ort%1").arg(c)));
        for (int i = 1; i <= 21; ++i)
            Person(i, qPrintable(QStringLiteral("Spieler%1").arg(i, 3, 10, QLatin1Char('0'))), "A", 1 + i % 4, 1);
        Comp(1, "Herren Einzel", COMP_TYPE_SINGLES, 1,
             {{"PlayMode", S(PLAY_MODE_SWISS)},
              {"NextPlayMode", S(PLAY_MODE_KO)},
              {"WinSets", S(3)},
              {"GroupCnt", S(2)},
              {"RoundCnt", S(3)},
              {"CommonName", T("Herren Einzel")}});
    }
    long Count(const char* table, const QString& criteria = QString()) { return CountRows(db, table, criteria); }
    // Selects competition 1 and draws it (no seeding list).
    void Draw(CDrawBoard& board)
    {
        ui.AnswerDialog<RoundCountRequest>(IDOK, [](RoundCountRequest&) {});
        ASSERT_TRUE(board.SelectCompetition({1}));
        ASSERT_EQ(board.GetFieldClass(), FieldClass::SwissGroups);
        ui.Answer(IDNO, Expect::Id(IDS_DRAWVIEW_NO_SEEDING_LIST));
        board.StartDraw();
        ASSERT_EQ(board.Entrants().GetItemCount(), 0);
    }
};

TEST_F(SwissGroupsBoardTest, TheFirstDrawWritesGroupsPlacesAndAllRoundRows)
{
    CDrawBoard board(doc.get());
    Draw(board);
    board.TakeOver();
    EXPECT_EQ(Count("SubCompetitions", QStringLiteral("CompID = 1")), 2);
    EXPECT_EQ(Count("CompPlayers", QStringLiteral("Position Is Null Or SubCompID Is Null")), 0);
    // 11 + 10 entrants: 6 + 5 games in each round (6 rounds by default for
    // groups of this size), round 1 paired.
    EXPECT_EQ(Count("Games"), 6 * 11);
    EXPECT_EQ(Count("Games", QStringLiteral("Round = 1 And RefID1 Is Not Null")), 11);
}

TEST_F(SwissGroupsBoardTest, AGameThatCannotBeWrittenLeavesNoGroupsAndNoPlaces)
{
    zortest::ExecRaw(path, QStringLiteral("CREATE TRIGGER NoNewGames BEFORE INSERT ON Games "
                                          "BEGIN SELECT RAISE(ABORT, 'gesperrt'); END"));
    CDrawBoard board(doc.get());
    Draw(board);
    EXPECT_ANY_THROW(board.TakeOver());
    EXPECT_EQ(Count("SubCompetitions"), 0);
    EXPECT_EQ(Count("CompPlayers", QStringLiteral("Position Is Not Null Or SubCompID Is Not Null")), 0);
    EXPECT_EQ(Count("Games"), 0);
}

}  // namespace
