// A competition's row made a one-stage elimination: the fields every road
// clears, and what the stage, the third place and the name parameters keep,
// over first and later stages and a row without a stage.

#include "app/competitions/EntriesTestUtil.h"

#include "competitions/OneStageElimination.h"

#include "foundation/sets/CompetitionsSet.h"
#include "foundation/vocab/Kinds.h"
#include "matchadmin/MatchesAdminRows.h"

#include <QStringList>

using namespace entriestest;
using zor::entries::OneStageElimination;

namespace {

class OneStageEliminationTest : public EntriesTest
{
protected:
    QString Text(long id, const char* field)
    {
        const COleVariant v = Get("Competitions", id, field);
        return v.IsNull() ? QStringLiteral("null") : v.ToString();
    }
};

using Stage = OneStageElimination::Stage;

struct Case
{
    const char* what;
    OneStageElimination how;
    int stage;  // TourneyStage; 0 for none
    int groups;
    // TourneyStage, TourneyStageText, Name, Match3rdRank after the reset
    const char* expected;
};

TEST_F(OneStageEliminationTest, EachParameterKeepsOrChangesItsOwnFields)
{
    // The command of the list: a first stage loses its text, a later one keeps it; only double knockout
    // drops the third place. The draw's one-entrant stage leaves its chain and takes the common name.
    const Case cases[] = {
        {"list, first stage", {Stage::DropFirstStageText, false, false}, 1, 4, "1|null|Herren|1"},
        {"list, first stage, no groups", {Stage::DropFirstStageText, false, false}, 1, 0, "1|null|Herren|1"},
        {"list, second stage", {Stage::DropFirstStageText, false, false}, 2, 4, "2|Endrunde|Herren (Endrunde)|1"},
        {"list, no stage", {Stage::DropFirstStageText, false, false}, 0, 4, "null|Endrunde|Herren (Endrunde)|1"},
        {"list, double knockout", {Stage::DropFirstStageText, true, false}, 2, 4, "2|Endrunde|Herren (Endrunde)|0"},
        {"draw, first stage", {Stage::LeaveChain, true, true}, 1, 4, "null|Endrunde|Herren|0"},
        {"draw, second stage", {Stage::LeaveChain, true, true}, 2, 4, "null|Endrunde|Herren|0"},
        {"chain left, name kept", {Stage::LeaveChain, false, false}, 2, 4, "null|Endrunde|Herren (Endrunde)|1"},
        {"common name at a second stage", {Stage::DropFirstStageText, false, true}, 2, 4, "2|Endrunde|Herren|1"},
    };
    long id = 0;
    for (const Case& c : cases) {
        ++id;
        Comp(id, "Herren (Endrunde)", COMP_TYPE_SINGLES, 0,
             {{"CommonName", T("Herren")},
              {"PlayMode", S(PLAY_MODE_GROUPS)},
              {"TourneyStage", c.stage ? S(c.stage) : N()},
              {"TourneyStageText", T("Endrunde")},
              {"GroupCnt", c.groups ? S(c.groups) : N()},
              {"NextPlayMode", S(PLAY_MODE_KO)},
              {"NextWinSets", S(4)},
              {"RoundCnt", S(5)},
              {"TakeOverResults", Yes()},
              {"LooserRounds", Yes()},
              {"Match3rdRank", Yes()},
              {"NextMatch3rdRank", Yes()}});
        CCompetitionsSet set(doc.get(), db);
        zor::matchadmin::OpenWhere(set, zor::matchadmin::IdCriteria(id));
        ASSERT_FALSE(set.IsEOF()) << c.what;
        set.Edit();
        zor::entries::ResetToOneStageElimination(set, c.how);
        set.Update();

        const QStringList got{Text(id, "TourneyStage"), Text(id, "TourneyStageText"), Text(id, "Name"),
                              QString::number(Get("Competitions", id, "Match3rdRank").ToBool() ? 1 : 0)};
        EXPECT_EQ(got.join(u'|'), QString::fromLatin1(c.expected)) << c.what;
        // Every road: no follow-up stage, no groups, no rounds, nothing taken over, no loser rounds.
        for (const char* field : {"NextPlayMode", "NextWinSets", "GroupCnt", "RoundCnt"})
            EXPECT_EQ(Text(id, field), QStringLiteral("null")) << c.what << " " << field;
        for (const char* field : {"TakeOverResults", "LooserRounds", "NextMatch3rdRank"})
            EXPECT_FALSE(Get("Competitions", id, field).ToBool()) << c.what << " " << field;
        // The play mode is the caller's.
        EXPECT_EQ(GetLong("Competitions", id, "PlayMode"), PLAY_MODE_GROUPS) << c.what;
    }
}

}  // namespace
