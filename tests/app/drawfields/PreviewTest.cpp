// Labelled previews of stages not drawn yet: brackets fed by groups (winners,
// best losers, top players, byes), the group sizes that put the byes against
// the large groups, a bracket of up to 128 qualifiers made with its games
// from the preview, placement-bracket labels, a group stage fed by earlier
// groups (spread by rank or kept together) and a Swiss stage with its win
// texts and taken-over rounds.

#include "DrawTestUtil.h"

#include "drawfields/GroupFieldPreview.h"
#include "drawfields/GroupQualifiers.h"
#include "drawfields/KoField.h"
#include "drawfields/KoFieldPreview.h"
#include "drawfields/SwitzerFieldPreview.h"
#include "port/StringTable.h"

#include <memory>

using namespace drawtest;
using namespace zor::draw;

namespace previewtest {

// Builds one entry per number in winners, each with a count of 1. Without sizes, groups have four
// players; otherwise sizes needs at least as many entries as winners, because both are read with
// the same index.
QList<GroupData> Groups(const QList<int>& winners, const QList<int>& sizes = {})
{
    QList<GroupData> list;
    for (int i = 0; i < winners.size(); ++i) {
        GroupData g;
        g.size = sizes.isEmpty() ? 4 : sizes.at(i);
        g.count = 1;
        g.winners = winners.at(i);
        list.append(g);
    }
    return list;
}

// Each group gets one winner and its number of losers in slot 0. The tests pass 0 as the second
// argument of SetGroupList to preview such a list, and -1 to preview the winners.
QList<GroupData> LoserGroups(const QList<int>& losers)
{
    // The parentheses matter: they make a list of losers.size() ones, while braces would make a
    // list of two numbers.
    QList<GroupData> list = Groups(QList<int>(losers.size(), 1));
    for (int i = 0; i < losers.size(); ++i)
        list[i].losers[0] = losers.at(i);
    return list;
}

// The index in the result is the zero-based position in the draw, and empty slots stay in the list
// as "---", so neighbours i and i ^ 1 are still a pair.
QStringList LabelsOf(CKoFieldPreview& preview)
{
    QStringList out;
    for (int i = 0; i < preview.GetPosCount(); ++i)
        out << preview.LabelAt(i);
    return out;
}

const QString kNone = QStringLiteral("---");
const QString kRunnerUp = QStringLiteral("ein Gruppenzweiter");

// Opens a new document for each test. If opening fails, the fatal failure in SetUp keeps the test
// body from running with a null doc.
class PreviewTest : public DrawTest
{
protected:
    void SetUp() override
    {
        DrawTest::SetUp();
        doc = OpenWith(DrawFile());
        ASSERT_TRUE(doc);
    }
    std::unique_ptr<CZorDoc> doc;
};

// --- Brackets fed by groups ---------------------------------------------------------------

TEST_F(PreviewTest, SeedingTableLabelsForFourAndFiveGroups)
{
    // Winners three and four share one text, so the expected lists contain it twice. With five
    // groups the fifth winner has a text of its own. The sixth bye then stands beside a runner-up,
    // at index 10 next to index 11, since there are only five winners.
    const QString w1 = QStringLiteral("1. Gruppensieger"), w2 = QStringLiteral("2. Gruppensieger");
    const QString w34 = QStringLiteral("3./4. Gruppensieger"), w5 = QStringLiteral("5. Gruppensieger");
    const struct
    {
        int groups;
        QStringList labels;  // by position
    } cases[] = {
        {4, {w1, kRunnerUp, kRunnerUp, w34, w34, kRunnerUp, kRunnerUp, w2}},
        // 10 qualifiers into 16: six byes beside the first six seeds show as empty.
        {5,
         {w1, kNone, kRunnerUp, kRunnerUp, w5, kNone, kNone, w34, w34, kNone, kNone, kRunnerUp, kRunnerUp, kRunnerUp,
          kNone, w2}},
    };
    for (const auto& c : cases) {
        QList<GroupData> groups = Groups(QList<int>(c.groups, 2));
        CKoFieldPreview preview(doc.get());
        ASSERT_TRUE(preview.SetGroupList(&groups, -1)) << c.groups;
        EXPECT_EQ(LabelsOf(preview), c.labels) << c.groups;
        // The list shows the position number and the label.
        MemoryList list;
        list.InsertColumn(0, QString(), 0, 10);
        list.InsertColumn(1, QString(), 0, 10);
        ASSERT_TRUE(preview.FillList(&list));
        ASSERT_EQ(list.rows.size(), c.labels.size());
        // The list counts positions from 1, while LabelAt counts from 0. The second winner closes
        // the list in both rows, because seed 2 stands at the bottom of the bracket.
        EXPECT_EQ(list.rows.first().texts.value(0), QStringLiteral("1"));
        EXPECT_EQ(list.rows.last().texts.value(1), w2);
    }
}

TEST_F(PreviewTest, LosersTopPlayersAndTheGroupRankMode)
{
    {  // a losers' stage: the same slots with the losers' words
        QList<GroupData> groups = LoserGroups({2, 2, 2, 2});
        CKoFieldPreview preview(doc.get());
        // The offset of 8 does not show in the labels: they still count from 1.
        preview.SetRankOffset(8);
        ASSERT_TRUE(preview.SetGroupList(&groups, 0));
        const QStringList labels = LabelsOf(preview);
        EXPECT_EQ(labels.value(0), QStringLiteral("1. der besten Verlierer"));
        EXPECT_EQ(labels.value(3), QStringLiteral("3./4. der besten Verlierer"));
        EXPECT_EQ(labels.value(1), QStringLiteral("einer der zweitbesten Verlierer"));
    }
    {  // two top players take seeds 1 and 2; the winners follow them
        QList<GroupData> groups = Groups({2, 2, 2});
        CKoFieldPreview preview(doc.get());
        // The count is set before the group list, because the bracket has to hold both: 2 top
        // players and 3 groups with 2 qualifiers make 8 slots without a bye.
        preview.SetTopPlayerCount(2);
        ASSERT_TRUE(preview.SetGroupList(&groups, -1));
        EXPECT_EQ(preview.GetPosCount(), 8);
        const QStringList labels = LabelsOf(preview);
        EXPECT_EQ(labels.value(0), QStringLiteral("1. Top-Spieler"));
        EXPECT_EQ(labels.value(7), QStringLiteral("2. Top-Spieler"));
        // Index 4 is the place of seed 3, the first one left after the two top players.
        EXPECT_EQ(labels.value(4), QStringLiteral("1. Gruppensieger"));
        EXPECT_EQ(labels.count(kRunnerUp), 3);
    }
    {  // by group ranks: every label names its group
        // The mode comes from the profile, so it is set before the preview is made. It is put back
        // to 0 at the end of the block, so that later previews do not take it over.
        zordoctest::SetProfileInt("ViewEvaluation", "SetModeFinalKO", CKoFieldPreview::kModeByGroupRanks);
        QList<GroupData> groups = Groups({2, 2, 2, 2});
        CKoFieldPreview preview(doc.get());
        ASSERT_TRUE(preview.SetGroupList(&groups, -1));
        const QStringList labels = LabelsOf(preview);
        EXPECT_EQ(labels.count(kNone), 0);
        // Four groups with two ranks give eight different labels for eight slots. Finding each
        // exactly once shows that no qualifier is lost or placed twice.
        for (int g = 1; g <= 4; ++g)
            for (int r = 1; r <= 2; ++r)
                EXPECT_EQ(labels.count(QStringLiteral("%1. Gruppe %2").arg(QString::number(r), QString::number(g))), 1)
                    << r << "/" << g;
        EXPECT_EQ(labels.value(0), QStringLiteral("1. Gruppe 1"));
        zordoctest::SetProfileInt("ViewEvaluation", "SetModeFinalKO", 0);
    }
}

TEST_F(PreviewTest, GroupsWhoseWinnersMeetByesBecomeTheLargeOnes)
{
    // Five winners into a bracket of 8: three byes beside seeds 1 to 3, so
    // groups 1 to 3 must be the groups of four.
    QList<GroupData> groups = Groups({1, 1, 1, 1, 1}, {3, 3, 4, 4, 4});
    // The preview works on the caller's list through the pointer: PlaceGroupQualifiers changes the
    // groups declared above, so the list has to live as long as the preview uses it. Since each
    // group sends one winner, the sizes are what tells the groups apart here.
    CKoFieldPreview preview(doc.get());
    ASSERT_TRUE(preview.SetGroupList(&groups, -1));
    ASSERT_TRUE(preview.PlaceGroupQualifiers());
    QList<int> sizes;
    for (const GroupData& g : groups)
        sizes << g.size;
    EXPECT_EQ(sizes, (QList<int>{4, 4, 4, 3, 3}));

    CKoFieldPreview empty(doc.get());
    EXPECT_FALSE(empty.PlaceGroupQualifiers()) << "no group list";
}

TEST_F(PreviewTest, TheGroupFieldPreviewsItsFinalRound)
{
    // The same groups as in the test before, this time through CGroupField, which must rearrange
    // the caller's list in the same way. An empty list is refused.
    QList<GroupData> groups = Groups({1, 1, 1, 1, 1}, {3, 3, 4, 4, 4});
    CGroupField field(doc.get());
    ASSERT_TRUE(field.PreviewFinalRound(&groups));
    EXPECT_EQ(groups.at(0).size, 4);
    EXPECT_EQ(groups.at(4).size, 3);
    QList<GroupData> none;
    EXPECT_FALSE(field.PreviewFinalRound(&none));
}

// --- A bracket following groups, up to its largest size -----------------------------------

// Competition 2 plays groups whose qualifiers go on to the bracket of competition 1.
class KoFollowUpTest : public DrawTest
{
protected:
    void SetUp() override
    {
        DrawTest::SetUp();
        DrawFile f;
        // The file gets competition 2 before it is opened, with NextCompID 1 making the bracket of
        // competition 1 its follow-up.
        f.Sql(QStringLiteral("INSERT INTO Competitions (ID, Name, CompType, PlayMode, NextCompID) "
                             "VALUES (2, 'Vorrunde', 0, 1, 1);\n"));
        doc = OpenWith(f);
        ASSERT_TRUE(doc);
    }
    std::unique_ptr<CZorDoc> doc;
};

// The follow-up is made the way the time plan prepares it: the bracket sized by
// the qualifiers, its slots reserved from the preview, its games written.
TEST_F(KoFollowUpTest, QualifiersOfUpTo128TakeTheSeedPlacesWithByesOnlyInRoundOne)
{
    // The rows sit at the edges of the sizes: 64 fill a bracket exactly, 65 need the next one of
    // 128, 127 leave a single bye, 128 leave none and 129 are refused. lastSends makes the odd
    // numbers possible: 33 groups give 2 * 32 + 1 = 65.
    const struct
    {
        const char* what;
        int groups;
        int perGroup;
        int lastSends;  // qualifiers of the last group
        int size;       // bracket size, -1 too big
    } cases[] = {
        {"64: 32 groups send two", 32, 2, 2, 64},
        {"65: 33 groups send two, the last one", 33, 2, 1, 128},
        {"65 group winners", 65, 1, 1, 128},
        {"96: 32 groups send three", 32, 3, 3, 128},
        {"127: 64 groups send two, the last one", 64, 2, 1, 128},
        {"128: 32 groups send four", 32, 4, 4, 128},
        {"128 group winners", 128, 1, 1, 128},
        {"129: 43 groups send three", 43, 3, 3, -1},
    };
    // A row's failed assertion ends that row only.
    const auto check = [&](const auto& c) {
        SCOPED_TRACE(c.what);
        // The rows share one document and its file, so the games and sub-competitions of the row
        // before are deleted; otherwise the counts below would include them.
        zortest::ExecRaw(path, "DELETE FROM Games; DELETE FROM SubCompetitions;");
        QList<int> sends(c.groups, c.perGroup);
        sends.last() = c.lastSends;
        QList<GroupData> groups = Groups(sends);
        const int entrants = c.perGroup * (c.groups - 1) + c.lastSends;

        CKoFieldPreview preview(doc.get());
        CKoField field(doc.get());
        // Too many qualifiers must be refused by the preview and by the field alike, and before
        // any game is written. The return leaves the lambda, so the next row still runs.
        if (c.size < 0) {
            EXPECT_FALSE(preview.SetGroupList(&groups, -1));
            EXPECT_FALSE(field.OpenForQualifiers(1, groups));
            EXPECT_EQ(zortest::QueryRawInt(path, "SELECT COUNT(*) FROM Games"), 0);
            return;
        }
        ASSERT_TRUE(preview.SetGroupList(&groups, -1));
        ASSERT_EQ(preview.GetPosCount(), c.size);
        const QStringList labels = LabelsOf(preview);
        EXPECT_EQ(c.size - labels.count(kNone), entrants) << "every qualifier has a slot";
        // The winners take seeds 1, 2, ... in order; the byes stand beside the first seeds.
        for (int k = 0; k < c.groups; ++k) {
            // k counts seeds from 0, so k = 0 is seed 1. A negative result would be no valid index
            // for labels, hence the fatal check first.
            const int at = CKoField::GetSeedPosition(k, c.size);
            ASSERT_GE(at, 0) << "seed " << k + 1;
            EXPECT_TRUE(labels.at(at).endsWith(QStringLiteral("Gruppensieger"))) << "seed " << k + 1;
        }
        // Flipping the lowest bit gives the other slot of the same first-round pair: 0 and 1, 6
        // and 7. For 65 qualifiers in 128 slots this checks 63 byes, beside seeds 1 to 63.
        for (int k = 0; k < c.size - entrants; ++k)
            EXPECT_EQ(labels.at(CKoField::GetSeedPosition(k, c.size) ^ 1), kNone) << "bye beside seed " << k + 1;

        // The steps build on each other: the field is opened for the qualifiers, takes its slots
        // from the preview, writes its sub-competitions and then makes the games that are counted
        // below by sub-competition.
        ASSERT_TRUE(field.OpenForQualifiers(1, groups));
        ASSERT_TRUE(field.ReserveForTimePlan(preview.Positions()));
        ASSERT_TRUE(field.WriteSubCompetitions());
        ASSERT_TRUE(field.CreateMatches()) << "refused without a question";
        int byes = 0;
        for (int i = 0; i < c.size; i += 2) {
            // Two jokers in one pair would leave nobody to move up, so the bye would carry over
            // into round 2. One joker per pair is allowed, and together they must fill the gap
            // between qualifiers and bracket size.
            const bool upper = field.Position(i).participant == kJoker;
            const bool lower = field.Position(i + 1).participant == kJoker;
            EXPECT_FALSE(upper && lower) << "a bye in round 2 from pair " << i / 2 + 1;
            byes += int(upper) + int(lower);
        }
        EXPECT_EQ(byes, c.size - entrants);
        // A bracket has one game fewer than slots, here 64 + 32 + ... + 1 = 127 for 128. The
        // number follows the size and not the qualifiers, so pairs with a bye have a game row too.
        EXPECT_EQ(zortest::QueryRawInt(path, QStringLiteral("SELECT COUNT(*) FROM Games WHERE SubCompID = %1")
                                                 .arg(field.GetMainSubCompetition())),
                  c.size - 1);
    };
    for (const auto& c : cases)
        check(c);
}

TEST_F(PreviewTest, PlacementBracketLabels)
{
    // A name with a range of places gives that range in brackets. Names without one, and a single
    // place such as "0. Platz", give an empty label.
    const struct
    {
        const char* name;
        const char* label;
    } cases[] = {{"5.-8. Platz", "(5.-8.)"}, {"9.-16. Platz", "(9.-16.)"}, {"Trostrunde", ""}, {"0. Platz", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(CSubKoFieldPreview::LabelOfName(QString::fromUtf8(c.name)), QString::fromUtf8(c.label)) << c.name;

    // Halving: a joker beside a slot gives the slot, two jokers a joker.
    CSubKoFieldPreview preview(doc.get());
    // Eight groups with one winner each fill all eight slots, so the jokers in this bracket are
    // the three set below.
    QList<GroupData> groups = Groups({1, 1, 1, 1, 1, 1, 1, 1});
    ASSERT_TRUE(preview.SetGroupList(&groups, -1));
    ASSERT_EQ(preview.GetPosCount(), 8);
    preview.SetPosition(1, kJoker, 0, 0);
    preview.SetPosition(2, kJoker, 0, 0);
    preview.SetPosition(3, kJoker, 0, 0);
    // Indexes 0 and 1 hold a participant and a joker, so the participant moves to index 0. Indexes
    // 2 and 3 are both jokers and leave a joker at index 1.
    preview.ReduceToSize(4);
    ASSERT_EQ(preview.GetPosCount(), 4);
    EXPECT_EQ(preview.Position(0).participant, 1) << "the slot beside a joker moves up";
    EXPECT_EQ(preview.Position(1).participant, kJoker);
    // The positions are numbered anew from 1 after halving, so index 3 carries position 4.
    EXPECT_EQ(preview.Position(3).position, 4);
}

// --- Group stage fed by earlier groups --------------------------------------------------------

TEST_F(PreviewTest, GroupPreviewSpreadsByRankOrKeepsGroupsTogether)
{
    // Both rows put eight qualifiers into two new groups. Spread by rank, new group 1 gets one
    // player from each of the four earlier groups, so nobody meets an earlier opponent there.
    // Taken over, it gets both qualifiers of groups 1 and 2, who stay together.
    const struct
    {
        bool takeOver;
        QStringList labels;
    } cases[] = {
        {false,
         {"1. Gruppe 1", "2. Gruppe 3", "1. Gruppe 2", "2. Gruppe 4", "1. Gruppe 3", "2. Gruppe 1", "1. Gruppe 4",
          "2. Gruppe 2"}},
        {true,
         {"1. Gruppe 1", "2. Gruppe 1", "1. Gruppe 2", "2. Gruppe 2", "1. Gruppe 3", "2. Gruppe 3", "1. Gruppe 4",
          "2. Gruppe 4"}},
    };
    for (const auto& c : cases) {
        QList<GroupData> earlier = Groups({2, 2, 2, 2});
        CGroupFieldPreview preview(doc.get());
        // The number of new groups and the take-over choice are set before the group list, from
        // which the positions are laid out. Eight qualifiers in two groups give four rows each.
        preview.SetNewGroupCount(2);
        preview.SetTakeOver(c.takeOver);
        ASSERT_TRUE(preview.SetGroupList(&earlier, -1)) << c.takeOver;
        QStringList labels;
        QList<long> newGroups;
        for (int i = 0; i < preview.GetPosCount(); ++i) {
            labels << preview.LabelAt(i);
            newGroups << preview.Position(i).group;
        }
        EXPECT_EQ(labels, c.labels) << c.takeOver;
        EXPECT_EQ(newGroups, (QList<long>{1, 1, 1, 1, 2, 2, 2, 2})) << c.takeOver;

        MemoryList list;
        ASSERT_TRUE(preview.FillList(&list));
        ASSERT_EQ(list.rows.size(), 8);
        // Row 4 is the first of the second new group: its numbering starts again at 1, and the
        // group number appears there and not on the row after it.
        EXPECT_EQ(list.rows[4].texts.value(0), QStringLiteral("1"));
        EXPECT_EQ(list.rows[4].texts.value(2), QStringLiteral("2")) << "the group number on its first row";
        EXPECT_EQ(list.rows[5].texts.value(2), QString());
    }
}

TEST_F(PreviewTest, GroupPreviewOfALoserListShowsTheRanksAfterTheWinners)
{
    // Each earlier group has one winner and sends one loser. The loser's rank counts on after the
    // winner, 1 + 1 = 2, so both labels name rank 2.
    QList<GroupData> earlier = LoserGroups({1, 1});
    CGroupFieldPreview preview(doc.get());
    preview.SetNewGroupCount(1);
    preview.SetTakeOver(true);
    ASSERT_TRUE(preview.SetGroupList(&earlier, 0));
    EXPECT_EQ(preview.LabelAt(0), QStringLiteral("2. Gruppe 1"));
    EXPECT_EQ(preview.LabelAt(1), QStringLiteral("2. Gruppe 2"));
}

// --- Swiss stage --------------------------------------------------------------------------------

TEST_F(PreviewTest, SwissQualifiersWithAndWithoutTheRankingBit)
{
    // The two rows differ only in the bit 0x8000 of the rules. Without it the opponent of the
    // first winner is just some qualified player; with it, the label names a rank among the
    // runners-up.
    const struct
    {
        int rules;
        QString partnerOfFirst;
    } cases[] = {{0, QStringLiteral("qualifizierter Spieler")}, {0x8000, QStringLiteral("1. Gruppenzweiter")}};
    for (const auto& c : cases) {
        QList<GroupData> groups = Groups({2, 2, 2, 2});
        CSwitzerFieldPreview preview(doc.get());
        preview.SetRules(c.rules);
        ASSERT_TRUE(preview.SetGroupList(&groups, -1));
        ASSERT_EQ(preview.GetPosCount(), 8);
        EXPECT_EQ(preview.LabelAt(0), QStringLiteral("1. Gruppensieger")) << c.rules;
        EXPECT_EQ(preview.LabelAt(1), c.partnerOfFirst) << c.rules;
        QString a, b;
        // Rounds and games count from 1. In round 1 the texts are the labels of the drawn
        // positions, so game 1 pairs index 0 with index 1.
        EXPECT_TRUE(preview.GetMatchTexts(1, 1, a, b));
        EXPECT_EQ(b, c.partnerOfFirst);
    }
    // Seven qualifiers: the fourth pairing has an empty second place.
    QList<GroupData> groups = Groups({2, 2, 2, 1});
    CSwitzerFieldPreview preview(doc.get());
    preview.SetRules(0);
    ASSERT_TRUE(preview.SetGroupList(&groups, -1));
    MemoryList list;
    ASSERT_TRUE(preview.FillList(&list));
    ASSERT_EQ(list.rows.size(), 8);
    EXPECT_EQ(list.rows[7].texts.value(1), kNone);
    EXPECT_NE(list.rows[6].texts.value(1), kNone);
}

TEST_F(PreviewTest, SwissWinTextsOfRoundsNotDrawnYet)
{
    const QString none = QStringLiteral("< ausgeloster Spieler ohne Sieg >");
    // The singular is used for "0 oder 1" as well, the plural for "2" and "1 oder 2", so each row
    // has to pick the matching helper.
    auto one = [](const char* w) {
        return QStringLiteral("< ausgeloster Spieler mit %1 Sieg >").arg(QLatin1String(w));
    };
    auto many = [](const char* w) {
        return QStringLiteral("< ausgeloster Spieler mit %1 Siegen >").arg(QLatin1String(w));
    };
    const QString open = QStringLiteral("< ausgeloster Spieler >");
    // With 8 players round 1 leaves four with a win and four without; round 2 leaves two with 2
    // wins, four with 1 and two with none. With 6, game 2 of round 2 pairs a winner with a loser:
    // its winner then has 1 or 2 wins, its loser 0 or 1. Those are the uncertain texts of games 1
    // and 3 in round 3. In round 4 the texts no longer name wins.
    const struct
    {
        int players, round, game;
        QString a, b;
        bool described;
    } cases[] = {
        {8, 2, 1, one("1"), one("1"), true},
        {8, 2, 4, none, none, true},
        {8, 3, 1, many("2"), many("2"), true},
        {8, 3, 2, one("1"), one("1"), true},
        {8, 3, 4, none, none, true},
        // Six: three with a win and three without split into uncertain texts.
        {6, 3, 1, many("2"), many("1 oder 2"), true},
        {6, 3, 3, one("0 oder 1"), none, true},
        {6, 4, 1, open, open, false},
        {6, 2, 1, one("1"), one("1"), true},  // asked after round 4: started anew
    };
    // One preview serves all rows, so it carries its state from one to the next. The player count
    // is set only when it changes; the last row therefore asks for round 2 on a preview that has
    // already answered round 4.
    CSwitzerFieldPreview preview(doc.get());
    int players = 0;
    for (const auto& c : cases) {
        if (c.players != players) {
            preview.SetParticipantCount(c.players);
            players = c.players;
        }
        QString a, b;
        // GetMatchTexts succeeds even for the round without win texts, where it gives the open
        // wording. Whether the wins could be told is reported by ComputeWinTexts.
        EXPECT_TRUE(preview.GetMatchTexts(c.round, c.game, a, b));
        EXPECT_EQ(a, c.a) << c.players << " r" << c.round << " g" << c.game;
        EXPECT_EQ(b, c.b) << c.players << " r" << c.round << " g" << c.game;
        EXPECT_EQ(preview.ComputeWinTexts(c.round), c.described) << c.players << " r" << c.round;
    }
}

TEST_F(PreviewTest, SwissTakeOverOfTwoGroupsOfThree)
{
    // Three players per group meet in three games, one per round, with one player of each group
    // free. Each round of the six players thus has two games taken over, and the two free players
    // form the third as a new game.
    QList<GroupData> groups = Groups({3, 3});
    CSwitzerFieldPreview preview(doc.get());
    preview.SetTakeOver(true);
    ASSERT_TRUE(preview.SetGroupList(&groups, -1));
    // Positions 0 to 2 belong to group 1 and 3 to 5 to group 2, since taking over keeps the groups
    // together.
    EXPECT_EQ(preview.LabelAt(0), QStringLiteral("1. Gruppe 1"));
    EXPECT_EQ(preview.LabelAt(5), QStringLiteral("3. Gruppe 2"));
    ASSERT_EQ(preview.TakenOverRounds(), 3);
    QSet<QPair<int, int>> pairs;
    for (int r = 1; r <= 3; ++r) {
        int takenOver = 0, newGames = 0;
        for (int m = 1; m <= 3; ++m) {
            QString a, b;
            // False marks a game already played in the groups. Its two texts are still filled in,
            // so the check that they differ covers both kinds.
            if (preview.GetMatchTexts(r, m, a, b))
                ++newGames;
            else
                ++takenOver;
            EXPECT_NE(a, b) << r << "/" << m;
        }
        EXPECT_EQ(takenOver, 2) << "round " << r;
        EXPECT_EQ(newGames, 1) << "round " << r;
    }
    QSet<int> satOut;
    for (const auto& g : preview.TakenOverGames()) {
        ASSERT_GT(g.posA, 0);
        ASSERT_GT(g.posB, 0);
        // The smaller position goes first, so that 1 against 2 and 2 against 1 count as the same
        // pair.
        const QPair<int, int> p{qMin(g.posA, g.posB), qMax(g.posA, g.posB)};
        EXPECT_FALSE(pairs.contains(p)) << "a pair meets twice";
        pairs.insert(p);
    }
    // Round 4 follows the win texts.
    QString a, b;
    // The three taken-over rounds end with round 3, so round 4 is the first with drawn players.
    // Only the start of the text is checked, which leaves the number of wins open.
    EXPECT_TRUE(preview.GetMatchTexts(4, 1, a, b));
    EXPECT_TRUE(a.startsWith(QStringLiteral("< ausgeloster Spieler"))) << a.toStdString();
}

}  // namespace previewtest
