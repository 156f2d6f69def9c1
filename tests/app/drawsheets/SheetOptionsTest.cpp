// The display options a sheet reads from the settings, the update hints that
// make it read them again, the current round of a competition and the
// largest round of a group stage.

#include "SheetTestUtil.h"

#include "drawsheets/SheetOptions.h"
#include "drawsheets/SheetRounds.h"
#include "foundation/util/Registry.h"

using namespace zor::drawsheets;
using namespace sheettest;

namespace {

// Adds nothing to SheetTest; the subclass only gives the tests below a suite name of their own.
class SheetOptions : public SheetTest
{};

}  // namespace

// The first reads run before anything is written, so they show the defaults. The second reads go
// into the same d, so each stored value has to replace what is already there. Every value written
// differs from its asserted default, so an option that is not read shows up.
TEST_F(SheetOptions, DefaultsThenStoredValues)
{
    SheetChoices d;
    ReadSheetOptions(d);
    EXPECT_EQ(d.m_ShowGamesBelow, 0);
    EXPECT_EQ(d.m_ShowGamesLimit, 10);
    EXPECT_EQ(d.m_SuppressTables, 1);
    EXPECT_EQ(d.m_SkipEmptyPages, 1);
    EXPECT_EQ(d.m_ShowStartTimes, 1);
    ReadOptimizeWindowUpdates(d);
    EXPECT_EQ(d.m_OptimizeWindowUpdates, 1);

    CRegistry reg;
    // Three readers share the work: the display options and SortForRanks are stored under
    // ViewMatchPlan, while OptimizeWindowUpdates is stored under Settings.
    const QString section = QStringLiteral("ViewMatchPlan");
    reg.WriteProfileInt(section, QStringLiteral("ShowGamesBelow"), 1);
    reg.WriteProfileInt(section, QStringLiteral("ShowGamesLimit"), 6);
    reg.WriteProfileInt(section, QStringLiteral("SuppressTables"), 0);
    reg.WriteProfileInt(section, QStringLiteral("SkipEmptyPages"), 0);
    reg.WriteProfileInt(section, QStringLiteral("ShowStartTimes"), 0);
    reg.WriteProfileInt(section, QStringLiteral("SortForRanks"), 1);
    reg.WriteProfileInt(QStringLiteral("Settings"), QStringLiteral("OptimizeWindowUpdates"), 0);
    ReadSheetOptions(d);
    ReadSortForRanks(d);
    ReadOptimizeWindowUpdates(d);
    EXPECT_EQ(d.m_ShowGamesBelow, 1);
    EXPECT_EQ(d.m_ShowGamesLimit, 6);
    EXPECT_EQ(d.m_SuppressTables, 0);
    EXPECT_EQ(d.m_SkipEmptyPages, 0);
    EXPECT_EQ(d.m_ShowStartTimes, 0);
    EXPECT_EQ(d.m_SortForRanks, 1);
    EXPECT_EQ(d.m_OptimizeWindowUpdates, 0);
}

// A hint leads to a read when it is 0 or has both bits of 0x400400 set; further bits do not
// matter. So 0x400420 reads, while 0x400 or 0x400000 alone does not.
TEST_F(SheetOptions, OnlyOptionsFromASheetViewOrHintZeroAreRead)
{
    CRegistry reg;
    reg.WriteProfileInt(QStringLiteral("ViewMatchPlan"), QStringLiteral("ShowGamesLimit"), 7);
    const struct
    {
        long hint;
        bool read;
    } cases[] = {{0, true}, {0x400400, true}, {0x400420, true}, {0x400, false}, {0x400000, false}, {0x20, false}};
    for (const auto& c : cases) {
        SheetChoices d;
        // 3 is neither the stored 7 nor the default 10, so a refused hint must leave the field
        // untouched rather than reset it.
        d.m_ShowGamesLimit = 3;
        EXPECT_EQ(UpdateSheetOptions(d, c.hint), c.read) << std::hex << c.hint;
        EXPECT_EQ(d.m_ShowGamesLimit, c.read ? 7 : 3) << std::hex << c.hint;
    }
}

TEST_F(SheetOptions, CurrentRoundOfAnEliminationField)
{
    const long comp = Comp("Herren", kKoPlan, true);
    const long sub = Sub(comp, 0, 4);
    // The filler at index 0 lets e[i] be the entry at position i.
    QList<long> e{0};
    for (int i = 1; i <= 4; ++i)
        e << Entry(comp, sub, i, QStringLiteral("R%1").arg(i).toUtf8().constData());
    Game(sub, 1, 1, e[1], e[2], 3, 0);
    Game(sub, 1, 2, e[3], e[4], 3, 1);
    Game(sub, 2, 1, e[1], e[3]);
    Game(sub, -2, 1, e[2], e[4]);
    ASSERT_TRUE(Load(comp, sub));
    CSheetRounds rounds(doc.get(), data);
    // With true the answer is the latest round with a result, here round 1; with false it is the
    // first round with an open game.
    EXPECT_EQ(rounds.GetCurrentRound(comp, sub, true), 1);
    // Open games: the final comes before the third-place game.
    EXPECT_EQ(rounds.GetCurrentRound(comp, 0, false), 2);
    // A competition without games has no current round and gives 0, even though data still holds
    // the other competition.
    const long other = Comp("Damen", kKoPlan, true);
    EXPECT_EQ(rounds.GetCurrentRound(other, 0, true), 0);
}

TEST_F(SheetOptions, DoubleEliminationWalksRoundsInPlayingOrder)
{
    // Negative numbers are losers' rounds. From winners' round 3 on, each winners' round is
    // followed by two losers' rounds: 3 by -3 and -4, 4 by -5 and -6. A field of 8 thus has 3 and
    // 4 rounds, a field of 16 has 4 and 6.
    EXPECT_EQ(CSheetRounds::DoubleKoRoundOrder(8, false), (QList<int>{1, -1, 2, -2, 3, -3, -4, -101, -102, 101}));
    EXPECT_EQ(CSheetRounds::DoubleKoRoundOrder(16, true),
              (QList<int>{1, -1, 2, -2, 3, -3, -4, 4, -5, -6, -101, -102, 101, 102}));

    const long comp = Comp("Doppel", kDoubleKoPlan, true);
    const long sub = Sub(comp, 0, 8);
    QList<long> e{0};
    for (int i = 1; i <= 8; ++i)
        e << Entry(comp, sub, i, QStringLiteral("W%1").arg(i).toUtf8().constData());
    for (int g = 0; g < 4; ++g)
        Game(sub, 1, g + 1, e[2 * g + 1], e[2 * g + 2], 3, 0);
    Game(sub, -1, 1, e[2], e[4], 3, 1);
    Game(sub, -1, 2, e[6], e[8], 3, 1);
    // Round 2 is left half played, so it is both the latest round with a result and the first with
    // an open game. Round -2 is open too but comes after 2 in playing order; sorting by plain
    // number would put it first.
    Game(sub, 2, 1, e[1], e[3], 3, 2);
    Game(sub, 2, 2, e[5], e[7]);
    Game(sub, -2, 1, e[2], e[7]);
    ASSERT_TRUE(Load(comp));
    CSheetRounds rounds(doc.get(), data);
    EXPECT_EQ(rounds.GetCurrentRound(comp, 0, true), 2);
    EXPECT_EQ(rounds.GetCurrentRound(comp, 0, false), 2);
}

TEST_F(SheetOptions, LargestRoundOfTheGroups)
{
    const long comp = Comp("Gruppen", kGroupPlan, true, {{"GroupCnt", I(2)}});
    const long g1 = Sub(comp, 1, 4);
    const long g2 = Sub(comp, 2, 5);
    // The rounds are entered out of order, so the count must be the highest round, 3, and not that
    // of the last game added.
    Game(g1, 1, 1, 0, 0);
    Game(g1, 3, 1, 0, 0);
    Game(g1, 2, 1, 0, 0);
    // No load comes before this, and games are still added further down: the count is read from
    // the file at each call.
    CSheetRounds rounds(doc.get(), data);
    // The group of five without games yet plays five rounds.
    EXPECT_EQ(rounds.GetMaxGroupRoundCount(comp, 0), 5);
    EXPECT_EQ(rounds.GetMaxGroupRoundCount(comp, g1), 3);
    EXPECT_EQ(rounds.GetMaxGroupRoundCount(comp, g2), 5);

    // A group of six whose games reach round 2 counts its games; a game without a round counts as round 0,
    // one of the exchange below it; another stage's games count for that stage only.
    const long g3 = Sub(comp, 3, 6);
    Game(g3, 2, 1, 0, 0);
    const long g4 = Sub(comp, 4, 3);
    Game(g4, -1, 1, 0, 0);
    // This hits all games of the group, so it has to run before the game of round -2 is added, or
    // that one would lose its round too. The highest of "no round" (0) and -2 is then 0.
    ExecRawOnFile(QStringLiteral("UPDATE Games SET Round = NULL WHERE SubCompID = %1").arg(g4));
    Game(g4, -2, 2, 0, 0);
    const long other = Comp("Andere", kGroupPlan, true, {{"GroupCnt", I(1)}});
    const long g5 = Sub(other, 1, 4);
    Game(g5, 7, 1, 0, 0);
    // Six entrants, yet the answer is 2: once a group has games, its size no longer counts.
    EXPECT_EQ(rounds.GetMaxGroupRoundCount(comp, g3), 2);
    EXPECT_EQ(rounds.GetMaxGroupRoundCount(comp, g4), 0);
    EXPECT_EQ(rounds.GetMaxGroupRoundCount(comp, 0), 5);
    EXPECT_EQ(rounds.GetMaxGroupRoundCount(other, 0), 7);
}

// The round chooser's choices come from the load, counted over the games it read: the same count the
// chooser's own reading gives, for all groups and for each group alone.
TEST_F(SheetOptions, TheLoadCountsTheRoundsTheChooserOffers)
{
    const long comp = Comp("Gruppen", kGroupPlan, true, {{"GroupCnt", I(4)}});
    const long g1 = Sub(comp, 1, 4);
    const long g2 = Sub(comp, 2, 5);
    const long g3 = Sub(comp, 3, 6);
    const long g4 = Sub(comp, 4, 3);
    Game(g1, 1, 1, 0, 0);
    Game(g1, 3, 1, 0, 0);
    Game(g1, 2, 1, 0, 0);
    Game(g3, 2, 1, 0, 0);
    Game(g4, -1, 1, 0, 0);
    ExecRawOnFile(QStringLiteral("UPDATE Games SET Round = NULL WHERE SubCompID = %1").arg(g4));
    Game(g4, -2, 2, 0, 0);
    const long other = Comp("Andere", kGroupPlan, true, {{"GroupCnt", I(1)}});
    const long g5 = Sub(other, 1, 7);
    Game(g5, 7, 1, 0, 0, -1, -1, {{"OnlyForClickTT", COleVariant::Bool(true)}});
    const long empty = Comp("Leer", kGroupPlan, true, {{"GroupCnt", I(1)}});
    // Two entrants and no games make one round.
    Sub(empty, 1, 2);
    // A sub of 0 asks for all groups of the competition, which gives the largest count among them:
    // 5 from the group of five.
    const struct
    {
        long comp, sub;
        int rounds;
    } cases[] = {{comp, 0, 5},  {comp, g1, 3}, {comp, g2, 5},  {comp, g3, 2},
                 {comp, g4, 0}, {other, 0, 7}, {other, g5, 7}, {empty, 0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("competition %1, group %2").arg(c.comp).arg(c.sub).toStdString());
        // The load has to come first in each pass, as it fills the count in data for exactly this
        // competition and group.
        ASSERT_TRUE(Load(c.comp, c.sub));
        EXPECT_EQ(data.facts.m_GroupRoundCnt, c.rounds);
        CSheetRounds rounds(doc.get(), data);
        EXPECT_EQ(rounds.GetMaxGroupRoundCount(c.comp, c.sub), c.rounds);
    }
    // A stage the load reads no groups of counts nothing: the chooser reads for itself.
    const long none = Comp("Ohne Gruppenzahl", kGroupPlan, true);
    Sub(none, 1, 4);
    EXPECT_FALSE(Load(none));
    // -1 means not counted, which must stay distinct from 0, a real count as for g4 above. The
    // last case gave 1, so a failed load must not leave an earlier count standing.
    EXPECT_EQ(data.facts.m_GroupRoundCnt, -1);
}
