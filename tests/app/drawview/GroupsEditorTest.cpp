// The group division dialog's arithmetic: group count, the advancing total
// spread over the size classes, per-group and loser-round corrections, sizes
// edited in the group list and the preview's group and round counts. Every
// correction is announced; the tests script each box they expect.

#include "drawview/GroupsEditor.h"

#include "drawfields/GroupDivision.h"
#include "foundation/vocab/Kinds.h"
#include "stringids/drawsteps.h"
#include "support/ScriptedUiPort.h"

#include <gtest/gtest.h>

using namespace zor::drawview;
using zortest::Expect;

namespace {

// Drives the group division editor without a dialog: a division is loaded, one value is typed
// through a setter, and the corrected result is read back. PerGroup gives one record per group in
// list order, while Row gives one record per distinct size with a count, so 5/4/4 is three groups
// but two rows. A correction made while typing shows a box, which a test must script before the
// setter runs. Each Load replaces the division, and tests that skip it between calls build on the
// earlier result on purpose. The entrant number loaded has to equal the sum of the group sizes.
QList<GroupData> SizedGroups(std::initializer_list<int> sizes, int winners = 1)
{
    QList<GroupData> groups;
    for (int s : sizes)
        groups << GroupData{s, 1, winners, {0, 0, 0}};
    return groups;
}

// Keeps the list order, so tests can see which place a group of a given size holds and not just
// which sizes exist.
QList<int> Sizes(const CGroupsEditor& e)
{
    QList<int> out;
    for (const GroupData& g : e.PerGroup())
        out << g.size;
    return out;
}

QList<int> Winners(const CGroupsEditor& e)
{
    QList<int> out;
    for (const GroupData& g : e.PerGroup())
        out << g.winners;
    return out;
}

class GroupsEditorTest : public ::testing::Test
{
protected:
    GroupsEditorTest()
    {
        // The editor gets its division rules as two callables and needs them before a group count
        // is set or a proposal is asked for. Both capture this and use the division member, which
        // is declared before the editor and therefore outlives it.
        editor.divide = [this](int n, int k, QList<GroupData>& groups) { division.DivideIntoGroups(n, k, groups); };
        editor.propose = [this](int n, QList<GroupData>& groups) { return division.ProposeGroupDivision(n, groups); };
    }
    // By default an elimination stage follows and there are no loser rounds. Settings for taking
    // over earlier groups are not covered here; RankingGamesKeepEarlierGroupsTogether fills its
    // own GroupsSetup.
    void Load(int n, const QList<GroupData>& groups, int nextPlayMode = PLAY_MODE_KO, bool looserRounds = false)
    {
        GroupsSetup s;
        s.entrants = n;
        s.groups = groups;
        s.nextPlayMode = nextPlayMode;
        s.looserRounds = looserRounds;
        setup = s;
        editor.Load(s);
    }
    zortest::ScriptedUiPort ui;
    CGroupDivision division;
    CGroupsEditor editor;
    GroupsSetup setup;
};

TEST_F(GroupsEditorTest, AdvancingTotalIsSpreadOverSizeClasses)
{
    // 13 entrants in one group of 5 and two of 4.
    struct Case
    {
        const char* what;
        QList<GroupData> groups;
        int typed;
        int total;
        QList<int> winners;
        QList<unsigned> messages;
    };
    // Groups of equal size must advance equally many. For 8 over 5/4/4 each group gets 2, which
    // leaves 2; the 5-group takes one, but a single place cannot be shared by both 4-groups, so 3
    // + 2 + 2 = 7 remains. For 16 over 7/5/3/3 the share is 4 each; the two 3-groups can give only
    // 3, and the 7-group takes the missing two and reaches 6. For 8 over 3/3/2/1 the share is 2
    // each, the 1-group is one short, and one place cannot be split over the two 3-groups.
    const QList<Case> cases = {
        {"7 over 5/4/4: the 5-group one more", SizedGroups({5, 4, 4}), 7, 7, {3, 2, 2}, {}},
        {"8 leaves a remainder of 2: lowered to 7",
         SizedGroups({5, 4, 4}),
         8,
         7,
         {3, 2, 2},
         {IDS_GROUPS_WINNERS_NOT_SPREAD}},
        {"fewer than the groups: one each", SizedGroups({5, 4, 4}), 2, 3, {1, 1, 1}, {IDS_GROUPS_WINNERS_BELOW_GROUPS}},
        {"more than all entrants", SizedGroups({5, 4, 4}), 20, 13, {5, 4, 4}, {IDS_GROUPS_WINNERS_ABOVE_ALL}},
        {"above 64: capped without further messages",
         SizedGroups({6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6}),
         100,
         64,
         QList<int>(16, 4),
         {IDS_GROUPS_MAX_WINNERS}},
        // Three size classes: the smallest cannot take its share; the largest takes it over.
        {"three classes, share moved to the large group", SizedGroups({7, 5, 3, 3}), 16, 16, {6, 4, 3, 3}, {}},
        // Nothing can take the share of the 1-group: the total goes down and is told.
        {"three classes, share lost and total shown",
         SizedGroups({3, 3, 2, 1}),
         8,
         7,
         {2, 2, 2, 1},
         {IDS_GROUPS_WINNERS_RECOUNTED}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The entrant number is added up from the sizes, so a new case cannot contradict its own
        // groups. The 16 groups of 6 give 96, which means 100 is above all entrants as well as
        // above 64, yet only the cap is announced.
        int n = 0;
        for (const GroupData& g : c.groups)
            n += g.size;
        Load(n, c.groups);
        for (unsigned id : c.messages)
            ui.ExpectBox(Expect::Id(id));
        editor.SetTotalAdvancing(c.typed);
        ui.VerifyAllUsed();
        EXPECT_EQ(editor.TotalAdvancing(), c.total);
        EXPECT_EQ(Winners(editor), c.winners);
        int sum = 0;
        // These two rules hold for every case, corrected or not: no group advances more than it
        // has, and the shown total equals the sum over the groups.
        for (const GroupData& g : editor.PerGroup()) {
            EXPECT_LE(g.winners, g.size);
            sum += g.winners;
        }
        EXPECT_EQ(sum, editor.TotalAdvancing()) << "the total shown is the total that advances";
    }
}

// The table above checks only the message id. Here the finished text is compared, so a wrong
// number in it would be noticed.
TEST_F(GroupsEditorTest, RecountedTotalNamesTheNewNumber)
{
    Load(9, SizedGroups({3, 3, 2, 1}));
    ui.ExpectBox(Expect::Text(QStringLiteral("Es kommen insgesamt 7 Spieler weiter.")));
    editor.SetTotalAdvancing(8);
}

TEST_F(GroupsEditorTest, GroupCountIsCheckedAndDividedAgain)
{
    struct Case
    {
        const char* what;
        int n;
        int typed;
        int groups;
        QList<unsigned> messages;
    };
    // Groups need about three entrants: 10 allow 10 / 3 = 3 groups, not 4. At most 18 fit in one,
    // so 40 entrants in 2 groups would mean 20 each and 3 groups are used. Two entrants are below
    // the minimum but still form one group. With 128 entrants 40 groups would have enough players,
    // so only the limit of 32 applies.
    const QList<Case> cases = {
        {"13 in 3", 13, 3, 3, {}},
        {"too many for 10 entrants", 10, 4, 3, {IDS_GROUPS_TOO_MANY}},
        {"too few for groups of at most 18", 40, 2, 3, {IDS_GROUPS_TOO_FEW}},
        {"two entrants play one group", 2, 2, 1, {IDS_GROUPS_TOO_MANY}},
        {"40 groups become 32", 128, 40, 32, {IDS_GROUPS_MAX_GROUPS}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QList<GroupData> start;
        division.DivideIntoGroups(c.n, 1, start);
        Load(c.n, start);
        for (unsigned id : c.messages)
            ui.ExpectBox(Expect::Id(id));
        editor.SetGroupCount(c.typed);
        ui.VerifyAllUsed();
        EXPECT_EQ(editor.GroupCount(), c.groups);
        // Whatever count results, the sizes must still add up to the entrants; a new division may
        // neither lose nor invent a place.
        int places = 0;
        for (int s : Sizes(editor))
            places += s;
        EXPECT_EQ(places, c.n);
    }
    // Three groups make two rows here, the larger size first: one group of 5, then two of 4.
    Load(13, SizedGroups({5, 4, 4}));
    editor.SetGroupCount(3);
    EXPECT_EQ(editor.RowCount(), 2);
    EXPECT_EQ(editor.Row(0).size, 5);
    EXPECT_EQ(editor.Row(1).size, 4);
    EXPECT_EQ(editor.Row(0).count, 1);
    EXPECT_EQ(editor.Row(1).count, 2);
}

TEST_F(GroupsEditorTest, OneGroupOfFiveOrFewerCannotBeChanged)
{
    // Five in a single group is the largest division that stays fixed. Six entrants can form two
    // groups of 3, so the count may be edited and the preview appears.
    Load(5, SizedGroups({5}));
    EXPECT_TRUE(editor.GroupCountReadOnly());
    EXPECT_FALSE(editor.ShowsPreview());
    Load(6, SizedGroups({3, 3}));
    EXPECT_FALSE(editor.GroupCountReadOnly());
    EXPECT_TRUE(editor.ShowsPreview());
}

TEST_F(GroupsEditorTest, AdvancingPerGroupStaysWithinTheGroup)
{
    struct Case
    {
        const char* what;
        int typed;
        int perGroup;
        int total;
        unsigned message;
    };
    // The typed number goes to row 0, the single 5-group, while the two 4-groups keep one each.
    // The total is therefore the corrected number plus 2: typing 7 is cut to 5 and gives 5 + 1 + 1
    // = 7.
    const QList<Case> cases = {
        {"two each", 2, 2, 4, 0},
        {"none is made one", 0, 1, 3, IDS_GROUPS_ONE_PER_GROUP},
        {"above the size is the size", 7, 5, 7, IDS_GROUPS_WINNERS_ABOVE_SIZE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Loaded again for each case, so a correction from one case does not become the starting
        // point of the next.
        Load(13, SizedGroups({5, 4, 4}));
        if (c.message)
            ui.ExpectBox(Expect::Id(c.message));
        editor.SetWinnersPerGroup(0, c.typed);
        ui.VerifyAllUsed();
        EXPECT_EQ(editor.Row(0).winners, c.perGroup);
        EXPECT_EQ(editor.TotalAdvancing(), c.total);
        EXPECT_EQ(editor.PerGroup()[0].winners, c.perGroup);
    }
}

TEST_F(GroupsEditorTest, LoserRoundsTakeWhatIsLeft)
{
    // Three groups of 4, one winner each.
    struct Case
    {
        const char* what;
        int nextPlayMode;
        QList<int> losers;  // per group, rounds 1..3
    };
    // One of four advances, which leaves three per group. Before a group or Swiss stage these fill
    // three rounds of one loser each; before an elimination stage only the first round is filled.
    const QList<Case> cases = {
        {"an elimination stage follows: one loser round", PLAY_MODE_KO, {1, 0, 0}},
        {"a group stage follows: as many as fit", PLAY_MODE_GROUPS, {1, 1, 1}},
        {"a Swiss stage follows", PLAY_MODE_SWISS, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Load(12, SizedGroups({4, 4, 4}), c.nextPlayMode, true);
        editor.SetTotalAdvancing(3);
        EXPECT_TRUE(editor.ShowsLoserRounds());
        const GroupData& row = editor.Row(0);
        EXPECT_EQ((QList<int>{row.losers[0], row.losers[1], row.losers[2]}), c.losers);
        // Row 0 stands for all three groups, so its loser count is multiplied by 3 for the total
        // and must also reach the last group's own record.
        EXPECT_EQ(editor.TotalLosers(0), 3 * c.losers[0]);
        EXPECT_EQ(editor.PerGroup()[2].losers[0], c.losers[0]);
    }

    Load(12, SizedGroups({4, 4, 4}), PLAY_MODE_GROUPS, true);
    editor.SetTotalAdvancing(3);
    // The arguments are row, round and count, with row and round counted from 0. The first round
    // cannot be emptied while loser rounds are on, so 0 becomes 1.
    ui.ExpectBox(Expect::Id(IDS_GROUPS_ONE_LOSER));
    editor.SetLoserCount(0, 0, 0);
    EXPECT_EQ(editor.Row(0).losers[0], 1);
    // With one winner in a group of 4 at most 3 losers are left, so 5 is cut to 3. That uses up
    // the group, and the second round drops to 0.
    ui.ExpectBox(Expect::Id(IDS_GROUPS_LOSERS_ABOVE_REST));
    editor.SetLoserCount(0, 0, 5);
    EXPECT_EQ(editor.Row(0).losers[0], 3);
    EXPECT_EQ(editor.Row(0).losers[1], 0);
    editor.SetLoserCount(0, 0, 1);
    editor.SetLoserCount(0, 1, 0);  // ends the loser rounds after the first
    // Emptying the second round needs no box, unlike the first, and the third must be 0 too: no
    // round may follow one that has ended.
    EXPECT_EQ((QList<int>{editor.Row(0).losers[0], editor.Row(0).losers[1], editor.Row(0).losers[2]}),
              (QList<int>{1, 0, 0}));
    EXPECT_EQ(editor.TotalLosers(1), 0);
}

TEST_F(GroupsEditorTest, SizesEditedInTheListKeepTheEntrants)
{
    Load(13, SizedGroups({5, 4, 4}));
    editor.SetTotalAdvancing(7);
    // Raising the third group to 5 would make 14 places, so the first group falls to 4 in
    // exchange. The winner counts go with the sizes: 3/2/2 becomes 2/2/3.
    EXPECT_TRUE(editor.SetGroupSize(2, 5));  // the large group moves to the third place
    EXPECT_EQ(Sizes(editor), (QList<int>{4, 4, 5}));
    EXPECT_EQ(Winners(editor), (QList<int>{2, 2, 3}));

    // With sizes 5 and 4 in use, only these two may be typed. A refused size returns false and
    // leaves the whole list as it was.
    ui.ExpectBox(Expect::Id(IDS_GROUPS_SIZE_RANGE));
    EXPECT_FALSE(editor.SetGroupSize(0, 6));
    ui.ExpectBox(Expect::Text(QStringLiteral("nicht größer als 5 und nicht kleiner als 4")));
    EXPECT_FALSE(editor.SetGroupSize(0, 3));
    EXPECT_EQ(Sizes(editor), (QList<int>{4, 4, 5}));

    // One size class: the lower bound is 0, but the places must still hold everyone.
    Load(12, SizedGroups({4, 4, 4}));
    EXPECT_EQ(editor.SmallestAllowedSize(), 0);
    EXPECT_FALSE(editor.CanDragRows());
    // A 3 passes the lower bound of 0, but 4 + 3 + 4 = 11 places would not hold the 12 entrants,
    // so the sum is what refuses it.
    ui.ExpectBox(Expect::Id(IDS_GROUPS_SIZE_SUM));
    EXPECT_FALSE(editor.SetGroupSize(1, 3));
    EXPECT_EQ(Sizes(editor), (QList<int>{4, 4, 4}));
}

TEST_F(GroupsEditorTest, DraggedRowsKeepTheirRecords)
{
    Load(13, SizedGroups({5, 4, 4}));
    editor.SetTotalAdvancing(7);
    EXPECT_TRUE(editor.CanDragRows());
    // Each entry names the old index that moves to this place: old 1, old 2, then old 0. The
    // 5-group lands last and brings its three winners along.
    editor.ReorderGroups({1, 2, 0});
    EXPECT_EQ(Sizes(editor), (QList<int>{4, 4, 5}));
    EXPECT_EQ(Winners(editor), (QList<int>{2, 2, 3}));
}

TEST_F(GroupsEditorTest, PreviewRoundCountOfAFollowingSwissStage)
{
    Load(16, SizedGroups({4, 4, 4, 4}, 2), PLAY_MODE_SWISS);
    // W = 8: KO(8) = 3, RR(8) = 7, automatic min(7, 3 + 2).
    EXPECT_TRUE(editor.PreviewRoundAuto());
    EXPECT_EQ(editor.PreviewRoundCount(), 5);
    struct Case
    {
        int typed;
        int kept;
        unsigned message;
    };
    // The allowed range runs from KO(8) = 3 to RR(8) = 7, so 2 is raised to 3 and 9 lowered to 7.
    // There is no new Load between cases, and the count stays non-automatic even when the typed
    // value was corrected.
    for (const Case& c :
         {Case{4, 4, 0}, Case{2, 3, IDS_GROUPS_PREVIEW_ROUNDS_FEW}, Case{9, 7, IDS_GROUPS_PREVIEW_ROUNDS_MANY}}) {
        SCOPED_TRACE(c.typed);
        if (c.message)
            ui.ExpectBox(Expect::Id(c.message));
        editor.SetPreviewRoundCount(c.typed);
        EXPECT_EQ(editor.PreviewRoundCount(), c.kept);
        EXPECT_FALSE(editor.PreviewRoundAuto());
    }
}

TEST_F(GroupsEditorTest, PreviewGroupCountOfAFollowingGroupStage)
{
    // Automatic: half the groups, one group when one advances per group.
    Load(24, SizedGroups({4, 4, 4, 4, 4, 4}, 2), PLAY_MODE_GROUPS);
    EXPECT_TRUE(editor.PreviewGroupAuto());
    EXPECT_EQ(editor.PreviewGroupCount(), 3);
    Load(24, SizedGroups({4, 4, 4, 4, 4, 4}, 1), PLAY_MODE_GROUPS);
    EXPECT_EQ(editor.PreviewGroupCount(), 1);

    Load(24, SizedGroups({4, 4, 4, 4, 4, 4}, 2), PLAY_MODE_GROUPS);
    // Six groups with two each make W = 12. Following groups need at least 3 players, so 12 / 3 =
    // 4 is the most and 6 is cut to it.
    ui.ExpectBox(Expect::Id(IDS_GROUPS_PREVIEW_TOO_MANY));
    editor.SetPreviewGroupCount(6);
    EXPECT_EQ(editor.PreviewGroupCount(), 4);  // W / 3, below G
}

TEST_F(GroupsEditorTest, RankingGamesKeepEarlierGroupsTogether)
{
    // Seven groups (a prime count), three of each advance: one following
    // group would be too small, so G rises to 8 and the preview takes 4.
    GroupsSetup s;
    s.entrants = 28;
    s.groups = SizedGroups({4, 4, 4, 4, 4, 4, 4}, 3);
    s.nextPlayMode = PLAY_MODE_GROUPS;
    s.takeOver = true;
    s.nextGroupCount = 3;
    editor.Load(s);
    // Both boxes belong to the one call below. The second text still names the 7 groups the user
    // had, although the count has become 8 afterwards.
    ui.ExpectBox(Expect::Id(IDS_GROUPS_PREVIEW_TOO_FEW));
    ui.ExpectBox(
        Expect::Text(QStringLiteral("Dies ist bei 28 Spielern, 7 Vorrundengruppen und 4 Zwischenrundengruppen")));
    editor.SetPreviewGroupCount(1);
    ui.VerifyAllUsed();
    // 4 divides 8, so every following group can take two whole earlier groups. 7 is divisible only
    // by 1 and 7, which leaves no count in between.
    EXPECT_EQ(editor.GroupCount(), 8);
    EXPECT_EQ(editor.PreviewGroupCount(), 4);

    // A count that does not divide G falls back to the automatic one.
    s.entrants = 24;
    s.groups = SizedGroups({4, 4, 4, 4, 4, 4}, 2);
    editor.Load(s);
    // W = 12 would allow 4 groups, and without takeOver 4 is kept, as the previous test shows.
    // Here 4 does not divide the 6 earlier groups, so half of them, 3, is used.
    ui.ExpectBox(Expect::Text(QStringLiteral("Dies ist bei 6 Vorrundengruppen und 4 Zwischenrundengruppen")));
    editor.SetPreviewGroupCount(4);
    EXPECT_EQ(editor.PreviewGroupCount(), 3);
}

TEST_F(GroupsEditorTest, LoadingRepairsADivisionThatAdvancesMoreThanItHas)
{
    // Stored counts add up to more than the entrants: corrected silently.
    QList<GroupData> groups = SizedGroups({4, 4, 4}, 3);
    // Each group now claims 3 winners and 2 losers, 5 of its 4 players, and all together 15 of 12.
    for (GroupData& g : groups)
        g.losers[0] = 2;
    Load(12, groups, PLAY_MODE_KO, true);
    // Only the limits are checked, in total and per group, and not which counts the repair lowers.
    // No box is scripted, since loading corrects without announcing it.
    EXPECT_LE(editor.TotalAdvancing() + editor.TotalLosers(0) + editor.TotalLosers(1) + editor.TotalLosers(2), 12);
    for (const GroupData& g : editor.PerGroup())
        EXPECT_LE(g.winners + g.losers[0] + g.losers[1] + g.losers[2], g.size);
}

TEST_F(GroupsEditorTest, ProposalDividesAnew)
{
    // Starts from one group of 13 so that the proposal has to change something. The exact sizes
    // are left to CGroupDivision; the test asks only that all 13 keep a place and that there is
    // more than one group.
    Load(13, SizedGroups({13}));
    editor.Propose();
    int places = 0;
    for (int s : Sizes(editor))
        places += s;
    EXPECT_EQ(places, 13);
    EXPECT_GE(editor.GroupCount(), 2);
}

}  // namespace

// The preview's title follows the preview group count: the word "Endrunde" or "Zwischenrunde" and what
// follows it is replaced only when the count changes the kind of the next round.
TEST(GroupsEditorTitle, ThePreviewTitleEndsWithTheWordOfTheNextRound)
{
    // A count of 1 means "Endrunde", any larger one "Zwischenrunde". When the word already fits,
    // the title stays untouched, including "(Siegerrunde):" in the first row; when it changes,
    // everything after the word is cut off, as in the second.
    const struct
    {
        const char* title;
        int c;
        const char* shown;
    } rows[] = {
        {"Vorschau auf Endrunde (Siegerrunde):", 1, "Vorschau auf Endrunde (Siegerrunde):"},
        {"Vorschau auf Endrunde (Siegerrunde):", 2, "Vorschau auf Zwischenrunde"},
        {"Vorschau auf Zwischenrunde", 4, "Vorschau auf Zwischenrunde"},
        {"Vorschau auf Zwischenrunde", 1, "Vorschau auf Endrunde"},
        {"Vorschau auf Endrunde", 3, "Vorschau auf Zwischenrunde"},
    };
    for (const auto& r : rows)
        EXPECT_EQ(zor::drawview::CGroupsEditor::PreviewTitle(QString::fromUtf8(r.title), r.c),
                  QString::fromUtf8(r.shown))
            << r.title << " / " << r.c;
}
