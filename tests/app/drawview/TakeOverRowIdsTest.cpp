// A first stage is drawn over the entries its load entered; another computer
// enters the stage anew meanwhile (after entering or deleting another
// competition's entries), so its rows now carry other IDs than the ones the
// draw placed. The take-over moves the
// positions onto the rows it wrote: a board opened afterwards shows every
// person on the place they were drawn to, and no game or position points at
// another competition's entry. A table over the play modes and both shifts.

#include "app/competitions/EntriesTestUtil.h"

#include "drawview/DrawBoard.h"
#include "drawview/RoundCountRequest.h"

#include "competitions/CompEntries.h"
#include "drawfields/CompField.h"
#include "stringids/drawview.h"
#include "support/RawSql.h"

#include <algorithm>

using namespace entriestest;
using namespace zor::drawview;
using zortest::Expect;

namespace {

enum class Shift {
    Up,    // another competition's entries entered meanwhile
    Down,  // another competition's entries deleted meanwhile
};

struct RowIdsCase
{
    const char* name;
    int playMode;
    Shift shift;
};

void PrintTo(const RowIdsCase& c, std::ostream* os)
{
    *os << c.name;
}

class TakeOverRowIdsTest : public EntriesTest, public ::testing::WithParamInterface<RowIdsCase>
{
protected:
    void SetUp() override
    {
        EntriesTest::SetUp();
        Class(1, "Herren");
        ClubsAndPlayers(10);
        Class(2, "Senioren");
        for (long p = 21; p <= 24; ++p)
            Person(p, qPrintable(QStringLiteral("Senior%1").arg(p)), "S", 1, 2);
        Comp(1, "Herren Einzel", COMP_TYPE_SINGLES, 1,
             {{"PlayMode", S(GetParam().playMode)},
              {"WinSets", S(3)},
              {"RoundCnt", S(3)},
              {"CommonName", T("Herren Einzel")}});
        Comp(2, "Senioren Einzel", COMP_TYPE_SINGLES, 2,
             {{"PlayMode", S(PLAY_MODE_KO)}, {"WinSets", S(3)}, {"CommonName", T("Senioren Einzel")}});
        other = Open();
        ASSERT_TRUE(other);
    }
    void TearDown() override
    {
        other.reset();
        EntriesTest::TearDown();
    }
    void enterSeniors(CZorDoc* on)
    {
        ASSERT_TRUE(CCompEntries(on).EnterParticipants(2, COMP_TYPE_SINGLES, 2, 0, false, nullptr));
        ASSERT_EQ(CountRows(db, "CompPlayers", QStringLiteral("CompID = 2")), 4);
    }
    // A Swiss stage not yet drawn asks its round count.
    void chooseStage(CDrawBoard& board, bool drawn = false)
    {
        if (GetParam().playMode == PLAY_MODE_SWISS && !drawn)
            ui.AnswerDialog<RoundCountRequest>(IDOK, [](RoundCountRequest&) {});
        ASSERT_TRUE(board.SelectCompetition({1}));
        ui.VerifyAllUsed();
    }
    // The name on each position, as the board shows it (empty for a bye or a free place).
    static QStringList placesShown(const CDrawBoard& board)
    {
        QStringList rows;
        for (int r = 0; r < board.Positions().GetItemCount(); ++r) {
            const auto& row = board.Positions().RowAt(r);
            rows << (row.id > 0 ? row.texts.value(0) : QString());
        }
        return rows;
    }
    // The entry IDs of competition 1's draw (positions held by the board, in position order).
    static QList<long> placed(const CDrawBoard& board)
    {
        QList<long> ids;
        for (const auto& p : board.Field()->Positions())
            if (p.participant > 0)
                ids << p.participant;
        return ids;
    }
    std::unique_ptr<CZorDoc> other;
};

TEST_P(TakeOverRowIdsTest, ThePlacedPersonsStayOnTheirPlacesWhenTheRowsGetOtherIds)
{
    const RowIdsCase& c = GetParam();
    if (c.shift == Shift::Down) {
        ASSERT_NO_FATAL_FAILURE(enterSeniors(doc.get()));
    }

    CDrawBoard board(doc.get());
    ASSERT_NO_FATAL_FAILURE(chooseStage(board));
    ASSERT_EQ(CountRows(db, "CompPlayers", QStringLiteral("CompID = 1")), 10) << "the choice entered them";
    ui.Answer(IDNO, Expect::Id(IDS_DRAWVIEW_NO_SEEDING_LIST));
    board.StartDraw();
    ui.VerifyAllUsed();
    const QList<long> drawnIds = placed(board);
    ASSERT_EQ(drawnIds.size(), 10);
    const QStringList drawn = placesShown(board);
    ASSERT_EQ(std::count_if(drawn.begin(), drawn.end(), [](const QString& name) { return !name.isEmpty(); }), 10);

    // Another computer shifts the IDs the next entering hands out.
    if (c.shift == Shift::Up) {
        ASSERT_NO_FATAL_FAILURE(enterSeniors(other.get()));
    } else {
        zortest::ExecRaw(path, QStringLiteral("DELETE FROM CompPlayers WHERE CompID = 2"));
        zortest::ExecRaw(path, QStringLiteral("UPDATE Competitions SET ParticipCnt = 0 WHERE ID = 2"));
    }
    zortest::ExecRaw(path, QStringLiteral("DELETE FROM CompPlayers WHERE CompID = 1"));
    zortest::ExecRaw(path, QStringLiteral("UPDATE Competitions SET ParticipCnt = 0 WHERE ID = 1"));
    ASSERT_TRUE(CCompEntries(other.get()).EnterParticipants(1, COMP_TYPE_SINGLES, 1, 0, false, nullptr));

    board.TakeOver();
    ui.VerifyAllUsed();
    const QList<long> rows = Ids("CompPlayers", QStringLiteral("CompID = 1"));
    ASSERT_EQ(rows.size(), 10);
    QList<long> sortedDrawn = drawnIds;
    std::sort(sortedDrawn.begin(), sortedDrawn.end());
    ASSERT_NE(rows, sortedDrawn) << "the rows written carry other IDs than the draw placed";
    EXPECT_EQ(CountRows(db, "CompPlayers", QStringLiteral("CompID = 1 And Position Is Not Null")), 10);
    EXPECT_EQ(CountRows(db, "CompPlayers", QStringLiteral("CompID <> 1 And Position Is Not Null")), 0);
    EXPECT_EQ(zortest::QueryRawInt(path, QStringLiteral("SELECT Count(*) FROM Games WHERE "
                                                        "(RefID1 > 0 And RefID1 Not In (SELECT ID FROM CompPlayers "
                                                        "WHERE CompID = 1)) Or (RefID2 > 0 And RefID2 Not In (SELECT "
                                                        "ID FROM CompPlayers WHERE CompID = 1))")),
              0)
        << "a game points at a row that is not the stage's";
    EXPECT_EQ(placesShown(board), drawn) << "the board after the take-over";

    // Read from the file by a board of its own: everyone where they were drawn.
    CDrawBoard reread(doc.get());
    ASSERT_NO_FATAL_FAILURE(chooseStage(reread, true));
    EXPECT_EQ(placesShown(reread), drawn);
}

INSTANTIATE_TEST_SUITE_P(Stages, TakeOverRowIdsTest,
                         ::testing::Values(RowIdsCase{"KoUp", PLAY_MODE_KO, Shift::Up},
                                           RowIdsCase{"KoDown", PLAY_MODE_KO, Shift::Down},
                                           RowIdsCase{"GroupsUp", PLAY_MODE_GROUPS, Shift::Up},
                                           RowIdsCase{"GroupsDown", PLAY_MODE_GROUPS, Shift::Down},
                                           RowIdsCase{"SwissUp", PLAY_MODE_SWISS, Shift::Up},
                                           RowIdsCase{"SwissDown", PLAY_MODE_SWISS, Shift::Down}),
                         [](const ::testing::TestParamInfo<RowIdsCase>& info) { return std::string(info.param.name); });

}  // namespace
