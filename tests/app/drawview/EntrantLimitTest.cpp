// A competition's entrant limit lowered after its participants were entered:
// starting the draw refuses a field above the limit and so does loading the
// competition once started (its participants are not entered anew). A
// follow-up of more qualifiers than any field holds says why it cannot be shown.

#include "app/competitions/EntriesTestUtil.h"

#include "drawview/DrawBoard.h"

#include "port/StringTable.h"
#include "stringids/competitions.h"
#include "stringids/drawview.h"

using namespace entriestest;
using namespace zor::drawview;
using zortest::Expect;

namespace {

class EntrantLimitTest : public EntriesTest
{
protected:
    void SetUp() override
    {
        EntriesTest::SetUp();
        Class(1, "Herren");
        Club(1, "TTC Ort1");
        Club(2, "TTC Ort2");
        for (long id = 1; id <= kPlayers; ++id)
            Person(id, qPrintable(QStringLiteral("Spieler%1").arg(id, 2, 10, QLatin1Char('0'))), "A", 1 + id % 2, 1);
        Comp(1, "Herren Einzel", COMP_TYPE_SINGLES, 1,
             {{"PlayMode", S(PLAY_MODE_KO)}, {"WinSets", S(3)}, {"CommonName", T("Herren Einzel")}});
    }
    static QString LimitText(int limit)
    {
        return zor::FormatString(IDS_DRAWVIEW_LIMIT_PLAYERS, QStringLiteral("Herren Einzel"), limit, kPlayers);
    }

    static constexpr int kPlayers = 20;
};

struct LimitCase
{
    const char* what;
    COleVariant limit;
    bool refused;
};

TEST_F(EntrantLimitTest, AFieldAboveTheLimitIsRefusedAtLoadAndAtDrawStart)
{
    const LimitCase cases[] = {
        {"one below the field", S(kPlayers - 1), true},
        {"the whole field", S(kPlayers), false},
        {"no limit (zero)", S(0), false},
        {"no limit (empty)", N(), false},
    };
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.what);
        Set("Competitions", 1, {{"MaxParticipCnt", N()}, {"ParticipCnt", S(0)}, {"Status", N()}});
        {
            CDrawBoard board(doc.get());
            ASSERT_TRUE(board.SelectCompetition({1}));
            EXPECT_EQ(board.Entrants().GetItemCount(), kPlayers);
            Set("Competitions", 1, {{"MaxParticipCnt", c.limit}});
            ui.Answer(IDNO, Expect::Id(IDS_DRAWVIEW_NO_SEEDING_LIST));
            if (c.refused)
                ui.ExpectBox(Expect::Text(LimitText(kPlayers - 1)));
            board.StartDraw();
            EXPECT_EQ(board.State().IsEmpty(), c.refused) << "a refused start places nobody";
            EXPECT_EQ(board.Entrants().GetItemCount(), c.refused ? kPlayers : 0);
            ui.VerifyAllUsed();
        }
        {
            // Loading a started competition enters nobody anew: the load itself
            // refuses and leaves the view empty.
            Set("Competitions", 1, {{"Status", S(2)}});
            CDrawBoard board(doc.get());
            if (c.refused)
                ui.ExpectBox(Expect::Text(LimitText(kPlayers - 1)));
            EXPECT_EQ(board.SelectCompetition({1}), !c.refused);
            EXPECT_EQ(board.IsLoaded(), !c.refused);
            EXPECT_EQ(board.Entrants().GetItemCount(), c.refused ? 0 : kPlayers);
            ui.VerifyAllUsed();
        }
        EXPECT_EQ(CountRows(db, "Games", QString()), 0) << "nothing was taken over";
    }
}

// 129 group qualifiers: no elimination field holds them; choosing the stage
// says so with the limit text of a first stage, 128 fit.
TEST_F(EntrantLimitTest, AFollowUpOfMoreQualifiersThanAFieldHoldsSaysWhy)
{
    Comp(2, "Herren Vorrunde", COMP_TYPE_SINGLES, 1,
         {{"PlayMode", S(PLAY_MODE_GROUPS)},
          {"WinSets", S(3)},
          {"NextCompID", L(1)},
          {"NextPlayMode", S(PLAY_MODE_KO)}});
    for (int qualifiers : {129, 128}) {
        SCOPED_TRACE(qualifiers);
        Set("Competitions", 1, {{"ParticipCnt", S(qualifiers)}, {"Status", S(2)}});
        CDrawBoard board(doc.get());
        if (qualifiers > 128)
            ui.ExpectBox(Expect::Text(zor::FormatString(IDS_TOO_MANY_PLAYERS, 128)));
        EXPECT_EQ(board.SelectCompetition({1}), qualifiers <= 128);
        ui.VerifyAllUsed();
        EXPECT_EQ(ui.Boxes().isEmpty(), qualifiers <= 128) << "one word, and only for 129";
        ui.Clear();
    }
}

}  // namespace
