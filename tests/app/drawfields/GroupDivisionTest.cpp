// The rules that divide a group stage and place group qualifiers.

#include "drawfields/GroupDivision.h"
#include "drawfields/GroupQualifiers.h"
#include "foundation/util/ErrorDisplay.h"
#include "foundation/util/Registry.h"
#include "foundation/vocab/Kinds.h"
#include "runtime/Program.h"
#include "runtime/SystemErrors.h"
#include "support/ScriptedUiPort.h"
#include "support/TestEnv.h"
#include "stringids/groupfield.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QList<int> Sizes(const QList<GroupData>& groups)
{
    QList<int> sizes;
    for (const GroupData& g : groups)
        sizes << g.size;
    return sizes;
}

QList<int> Winners(const QList<GroupData>& groups)
{
    QList<int> w;
    for (const GroupData& g : groups)
        w << g.winners;
    return w;
}

class GroupDivisionTest : public ::testing::Test
{
protected:
    // The test's own program: the qualifier order a test reads ends with it.
    zor::CProgram program;
    CGroupDivision division;
    QList<GroupData> groups;
};

TEST_F(GroupDivisionTest, FirstStageFollowsTheTableAndRefusesMoreThan128)
{
    struct Case
    {
        int n;
        int k;
        QList<int> sizes;
    };
    const Case cases[] = {
        {0, 0, {}},
        {1, 1, {1}},
        {7, 2, {3, 4}},  // the larger group where two places put their last seed
        {16, 4, {4, 4, 4, 4}},
        {33, 10, {3, 4, 4, 3, 3, 3, 3, 3, 4, 3}},  // fallback order of 10: seeds 8 to 10 at 1, 8, 2
        {128, 32, QList<int>(32, 4)},
        {130, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        groups = {GroupData{9, 1, 9, {}}};
        EXPECT_EQ(division.ProposeGroupDivision(c.n, groups), c.k);
        EXPECT_EQ(Sizes(groups), c.sizes);
        EXPECT_EQ(division.Refusal(), c.n > 128 ? unsigned(IDS_GROUPDIV_TOO_MANY) : 0u);
        int total = 0;
        for (const GroupData& g : groups)
            total += g.size;
        EXPECT_EQ(total, c.n > 128 ? 0 : c.n);
    }
}

TEST_F(GroupDivisionTest, TopPlayersLowerTheCountButNeverBelowOne)
{
    struct Case
    {
        int n;
        long top;
        int k;
    };
    const Case cases[] = {
        {20, 4, 5},  // 4 + 10 fill a bracket of 16, which 20 entrants reach
        {20, 8, 4},  // 8 + 10 need 32; 8 + 8 need 16
        {6, 8, 1},   // 8 + 2 already needs 16: stops at one group
        {2, 60, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        division.settings.topPlayerCount = c.top;
        EXPECT_EQ(division.ProposeGroupDivision(c.n, groups), c.k);
        EXPECT_EQ(groups.size(), c.k);
    }
}

TEST_F(GroupDivisionTest, FollowingStageCountsByGroupCodeAndSize)
{
    struct Case
    {
        int n;
        short groupCode;
        int prevGroupCnt;
        int prevNextGroupCnt;
        int k;
    };
    // Last rows: the size steps (above 10 two groups, above 16 more, above 72 the smallest composite
    // count), youth groups of 18 at most, too few entrants for the previous stage's groups.
    const Case cases[] = {
        {17, 2, 0, 0, 3}, {17, 0, 0, 0, 4}, {100, 0, 0, 0, 6}, {8, 0, 0, 0, 1},  {2, 0, 0, 0, 1},   {12, 0, 6, 0, 3},
        {12, 0, 6, 2, 2}, {12, 0, 1, 0, 1}, {40, 0, 2, 1, 3},  {1, 0, 0, 0, 1},  {10, 0, 0, 0, 1},  {11, 0, 0, 0, 2},
        {16, 0, 0, 0, 2}, {72, 0, 0, 0, 4}, {73, 0, 0, 0, 6},  {73, 2, 0, 0, 5}, {12, 0, 10, 5, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.n << " code " << c.groupCode << " prev " << c.prevGroupCnt);
        division.settings = {};
        division.settings.hasPrevCompetition = true;
        division.settings.groupCode = c.groupCode;
        division.settings.prevGroupCnt = c.prevGroupCnt;
        division.settings.prevNextGroupCnt = c.prevNextGroupCnt;
        EXPECT_EQ(division.ProposeGroupDivision(c.n, groups), c.k);
        for (const GroupData& g : groups)
            EXPECT_LE(g.size, CGroupDivision::kMaxGroupSize);
    }
}

TEST_F(GroupDivisionTest, PreferredSizeTakesTheCountWithMoreGroupsOfThatSize)
{
    struct Case
    {
        int b;
        int n;
        int k;
    };
    const Case cases[] = {{4, 10, 3}, {4, 12, 3}, {4, 6, 2}, {4, 5, 1}, {5, 3, 1}, {4, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.b << " / " << c.n);
        division.settings.preferredGroupSize = c.b;
        EXPECT_EQ(division.ProposeGroupDivision(c.n, groups), c.k);
    }
}

TEST_F(GroupDivisionTest, DefaultQualifiers)
{
    division.DivideIntoGroups(7, 1, groups);
    EXPECT_EQ(Winners(groups), QList<int>{4});

    division.settings.nextPlayMode = PLAY_MODE_GROUPS;
    division.DivideIntoGroups(18, 3, groups);
    EXPECT_EQ(Winners(groups), QList<int>({3, 3, 3}));
    division.DivideIntoGroups(72, 9, groups);  // 18 / 9 caps the winners at 2
    EXPECT_EQ(Winners(groups), QList<int>(9, 2));

    division.settings.nextPlayMode = PLAY_MODE_KO;
    division.settings.looserRounds = true;
    GroupData g{9, 1, 0, {}};
    division.SetDefaultQualifiers(g, 2);
    EXPECT_EQ(g.winners, 5);
    EXPECT_EQ(g.losers[0], 4);
    EXPECT_EQ(g.losers[1], 0);
    g = GroupData{6, 1, 0, {}};
    division.SetDefaultQualifiers(g, 2);
    EXPECT_EQ((QList<int>{g.winners, g.losers[0], g.losers[1], g.losers[2]}), QList<int>({3, 3, 0, 0}));
}

TEST_F(GroupDivisionTest, TakeOverKeepsPreviousGroupsTogether)
{
    division.settings.prevTakesOverResults = true;
    division.settings.prevQualifiers = {2, 2, 3, 2};
    division.DivideIntoGroups(9, 2, groups);
    EXPECT_EQ(Sizes(groups), QList<int>({4, 5}));

    division.settings.rankListMode = true;  // order 1, 4, 2, 3
    division.DivideIntoGroups(9, 2, groups);
    EXPECT_EQ(Sizes(groups), QList<int>({4, 5}));

    division.settings.prevQualifiers = {2, 2, 3};  // a previous group more than the new groups share evenly
    division.settings.rankListMode = false;
    division.DivideIntoGroups(7, 2, groups);
    EXPECT_EQ(Sizes(groups), QList<int>({2, 5}));
}

TEST_F(GroupDivisionTest, AdjustGrowsSmallestFirstAndShrinksEmptyPlacesLastGroupFirst)
{
    // Two entrants more: the groups of 3 grow in order.
    groups = {{4, 1, 2, {}}, {3, 1, 2, {}}, {3, 1, 2, {}}, {4, 1, 2, {}}};
    EXPECT_EQ(division.AdjustGroupSizes(16, 14, groups, [](int) { return 0; }), 4);
    EXPECT_EQ(Sizes(groups), QList<int>({4, 4, 4, 4}));

    // Three more than there are groups of the smallest size: the next size follows.
    groups = {{4, 1, 2, {}}, {3, 1, 2, {}}, {4, 1, 2, {}}};
    division.AdjustGroupSizes(13, 11, groups, [](int) { return 0; });
    EXPECT_EQ(Sizes(groups), QList<int>({5, 4, 4}));

    // Two entrants fewer: only groups with empty places shrink, the last group first.
    groups = {{5, 1, 3, {}}, {5, 1, 3, {}}, {5, 1, 3, {}}, {4, 1, 2, {}}};
    const QList<int> placed = {4, 5, 4, 4};
    division.AdjustGroupSizes(17, 19, groups, [&](int g) { return placed.at(g - 1); });
    EXPECT_EQ(Sizes(groups), QList<int>({4, 5, 4, 4}));
    EXPECT_EQ(Winners(groups), QList<int>({2, 3, 2, 2}));  // like the other groups of 4

    // More entrants than 18 per group allow: divided anew.
    groups = {{18, 1, 9, {}}};
    EXPECT_EQ(division.AdjustGroupSizes(20, 18, groups, [](int) { return 0; }), 2);
    EXPECT_EQ(Sizes(groups), QList<int>({10, 10}));
}

TEST_F(GroupDivisionTest, LooserCountsFollowTheNextPlayMode)
{
    struct Case
    {
        short nextPlayMode;
        int nextMatchesForRanks;
        QList<int> losersOfGroupOf6;
    };
    const Case cases[] = {
        {PLAY_MODE_KO, 0, {4, 0, 0}},      // one loser competition takes the rest
        {PLAY_MODE_KO, 2, {2, 2, 0}},      // ceil(8 / 4) competitions
        {PLAY_MODE_GROUPS, 0, {2, 2, 0}},  // (8 + 2) / 4
        {PLAY_MODE_SWISS, 0, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nextPlayMode);
        division.settings.nextPlayMode = c.nextPlayMode;
        groups = {{6, 1, 2, {7, 7, 7}}, {6, 1, 2, {}}};
        division.ComputeLooserCounts(groups, c.nextMatchesForRanks);
        EXPECT_EQ((QList<int>{groups[0].losers[0], groups[0].losers[1], groups[0].losers[2]}), c.losersOfGroupOf6);
    }
    groups = {{0, 1, 0, {}}};
    division.ComputeLooserCounts(groups, 0);  // no winners: nothing to divide by
    EXPECT_EQ(groups[0].losers[0], 0);
}

TEST_F(GroupDivisionTest, SummaryRoundTrip)
{
    groups = {{4, 1, 2, {1, 0, 0}}, {5, 1, 3, {2, 0, 0}}, {4, 1, 2, {1, 0, 0}}, {5, 1, 3, {2, 0, 0}}, {3, 1, 1, {}}};
    QList<GroupData> summary;
    CGroupDivision::SummarizeGroupSizes(summary, groups);
    ASSERT_EQ(summary.size(), 3);
    EXPECT_EQ(summary[0].size, 5);
    EXPECT_EQ(summary[0].count, 2);
    EXPECT_EQ(summary[2].size, 3);

    // Same classes, new qualifiers: copied, the order of the groups stays.
    summary[1].winners = 3;
    CGroupDivision::ApplyGroupSizeSummary(summary, groups);
    EXPECT_EQ(Sizes(groups), QList<int>({4, 5, 4, 5, 3}));
    EXPECT_EQ(Winners(groups), QList<int>({3, 3, 3, 3, 1}));

    // Other classes: rebuilt in summary order.
    summary = {{6, 2, 3, {}}, {5, 1, 3, {}}};
    CGroupDivision::ApplyGroupSizeSummary(summary, groups);
    EXPECT_EQ(Sizes(groups), QList<int>({6, 6, 5}));
}

TEST_F(GroupDivisionTest, QualifierPositions)
{
    struct Case
    {
        int n;
        QList<int> positions;
    };
    const Case cases[] = {
        {8, {0, 7, 4, 3, 2, 5, 6, 1}},
        {6, {0, 5, 3, 2, 1, 4}},
        {5, {0, 4, 2, 1, 3}},
        {4, {0, 3, 2, 1}},  // bracket order, not the fallback's h + 1 for h = 2
        {2, {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        QList<int> got;
        for (int k = 0; k < c.n; ++k)
            got << CGroupQualifiers::GetQualifierPosition(k, c.n);
        EXPECT_EQ(got, c.positions);
    }
    for (int a : {16, 32, 64}) {
        QList<int> seen(a, 0);
        for (int k = 0; k < a; ++k)
            ++seen[CGroupQualifiers::GetSeedPosition(k, a)];
        EXPECT_EQ(seen, QList<int>(a, 1)) << a;
    }
    EXPECT_EQ(CGroupQualifiers::GetSeedPosition(63, 64), 1);
    EXPECT_EQ(CGroupQualifiers::GetSeedPosition(64, 64), -1);
    // Every qualifier of a field finds a place of its own, also beyond the
    // fallback's 32 entries and the 64 seeds.
    for (int n : {3, 7, 12, 31, 33, 40, 100, 128, 200}) {
        QList<int> seen(n, 0);
        for (int k = 0; k < n; ++k) {
            const int p = CGroupQualifiers::GetQualifierPosition(k, n);
            ASSERT_TRUE(p >= 0 && p < n) << n << " qualifier " << k;
            ++seen[p];
            const int f = CGroupQualifiers::GetFallbackQualifierPosition(k, n);
            ASSERT_TRUE(f >= 0 && f < n) << n << " fallback " << k;
        }
        EXPECT_EQ(seen, QList<int>(n, 1)) << n;
    }
    EXPECT_EQ(CGroupQualifiers::GetQualifierPosition(5, 5), -1);
}

TEST_F(GroupDivisionTest, GroupIndicesLinesOverrideTheFallback)
{
    ASSERT_TRUE(CGroupQualifiers::ParseGroupIndices(QStringLiteral("1\n1;2\n\n4;3;2;1\n;3;;1;5\n")));
    QList<int> five;
    for (int k = 0; k < 5; ++k)
        five << CGroupQualifiers::GetQualifierPosition(k, 5);
    EXPECT_EQ(five, QList<int>({2, 0, 4, 1, 3}));                // beyond the line: fallback
    EXPECT_EQ(CGroupQualifiers::GetQualifierPosition(0, 3), 0);  // an empty line: fallback
    EXPECT_EQ(CGroupQualifiers::GetQualifierPosition(0, 4), 0);  // brackets never use the file
}

TEST_F(GroupDivisionTest, ARepeatedGroupIndexStopsTheReadingAndKeepsTheLinesBefore)
{
    const struct
    {
        const char* what;
        const char* text;
        bool read;
        QList<QList<int>> table;
    } cases[] = {
        // Line 3 repeats a number: one message, lines 1 and 2 stay, nothing after is read.
        {"a repeat in line 3", "1\n2;1\n1;2;1\n4;3;2;1\n", false, {{0}, {1, 0}}},
        // Neither a number nor a place beyond the line stops the reading: no number reads as 0.
        {"no repeat", "1\n1;x\n1;6;2\n", true, {{0}, {0, -1}, {0, 5, 1}}},
        {"x and 0 are the same number", "1\nx;0\n", false, {{0}}},
    };
    for (const auto& c : cases) {
        zortest::ScriptedUiPort ui;
        if (!c.read)
            ui.ExpectBox(zortest::Expect::Text(QStringLiteral("Inkonsistente Gruppen-Indizes")));
        EXPECT_EQ(CGroupQualifiers::ParseGroupIndices(QString::fromLatin1(c.text)), c.read) << c.what;
        ui.VerifyAllUsed();
        EXPECT_EQ(ui.Boxes().size(), c.read ? 0 : 1) << c.what;
        EXPECT_EQ(ui.Texts().value(0), c.read ? QString() : QStringLiteral("Inkonsistente Gruppen-Indizes")) << c.what;
        EXPECT_EQ(CGroupQualifiers::GroupIndices(), c.table) << c.what;
    }
    // A place outside the field, or one taken, gives the lowest free one.
    ASSERT_TRUE(CGroupQualifiers::ParseGroupIndices(QStringLiteral("1\n1;2\n1;2;3\n1;2;3;4\n9;3;1;2;4\n")));
    QList<int> five;
    for (int k = 0; k < 5; ++k)
        five << CGroupQualifiers::GetQualifierPosition(k, 5);
    EXPECT_EQ(five, QList<int>({0, 2, 1, 3, 4}));
}

TEST_F(GroupDivisionTest, AGroupIndicesFileThatCannotBeReadShowsTheSystemError)
{
    zortest::ResetSettings();
    const QString missing = QDir(QDir::tempPath()).filePath(QStringLiteral("zor-no-such-dir/Gruppen.txt"));
    const struct
    {
        const char* what;
        QString value;  // "GroupIndices" of the machine; empty: not set
        bool box;
    } cases[] = {
        {"no value", QString(), false},
        {"a file that is not there", missing, true},
    };
    for (const auto& c : cases) {
        if (!c.value.isEmpty())
            CRegistry().RegSetString("GroupIndices", c.value);
        zortest::ScriptedUiPort ui;
        // The system's own text for the open that failed, nothing of ours around it.
        if (c.box)
            ui.ExpectBox(zortest::Expect::Text(LastErrorText(ERROR_PATH_NOT_FOUND)));
        EXPECT_FALSE(CGroupQualifiers::ReadGroupIndices()) << c.what;
        ui.VerifyAllUsed();
        EXPECT_EQ(ui.Boxes().size(), c.box ? 1 : 0) << c.what;
        EXPECT_EQ(ui.Texts().value(0), c.box ? LastErrorText(ERROR_PATH_NOT_FOUND) : QString()) << c.what;
        EXPECT_TRUE(CGroupQualifiers::GroupIndices().isEmpty()) << c.what;
        if (!c.box) {
            EXPECT_EQ(CGroupQualifiers::GetQualifierPosition(1, 5), 4) << c.what;  // the fallback
        }
    }
}

TEST_F(GroupDivisionTest, FreedGroupIndicesAreReadAgainFromTheCorrectedFile)
{
    zortest::ResetSettings();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Gruppen.txt"));
    auto write = [&path](const char* text) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    };
    CRegistry().RegSetString("GroupIndices", path);
    CGroupQualifiers::FreeGroupIndices();
    write("1\n1;2\n3;2;1\n");
    EXPECT_EQ(CGroupQualifiers::GetQualifierPosition(0, 3), 2);
    write("1\n1;2\n2;1;3\n");
    EXPECT_EQ(CGroupQualifiers::GetQualifierPosition(0, 3), 2) << "kept until freed";
    CGroupQualifiers::FreeGroupIndices();
    EXPECT_TRUE(CGroupQualifiers::GroupIndices().isEmpty());
    EXPECT_EQ(CGroupQualifiers::GetQualifierPosition(0, 3), 1) << "read again";
    CGroupQualifiers::FreeGroupIndices();
    zortest::ResetSettings();
}

TEST_F(GroupDivisionTest, RankListOrders)
{
    QList<int> order;
    CGroupQualifiers::GetRankListOrder(5, true, order);
    EXPECT_EQ(order, QList<int>({1, 5, 2, 4, 3}));
    order.clear();
    CGroupQualifiers::GetRankListOrder(4, false, order);
    EXPECT_EQ(order, QList<int>({1, 2, 3, 4}));
    QList<int> idx;
    for (int i = 0; i < 5; ++i)
        idx << CGroupQualifiers::GetRankListGroupIndex(i, 5, true);
    EXPECT_EQ(idx, QList<int>({0, 3, 1, 4, 2}));
}

}  // namespace
