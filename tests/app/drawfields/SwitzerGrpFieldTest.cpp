// Swiss stages in groups: the first-round pairing by the seeding list, the
// group count proposal, the round over all groups, a group without a
// further round ending alone while the others are drawn, and the holder.

#include "DrawTestUtil.h"

#include "drawfields/SwitzerGrpField.h"
#include "foundation/vocab/UpdateHints.h"
#include "port/StringTable.h"
#include "stringids/swiss.h"
#include "stringids/swiss3.h"
#include "stringids/swissgroups.h"

using namespace drawtest;
using namespace zor::draw;
using zortest::Expect;

namespace swissgrouptest {

// Returns the participants in list order, so one comparison checks both who is placed and where.
// An empty place shows up as 0.
QList<long> Ids(const QList<FieldElem>& positions)
{
    QList<long> out;
    for (const FieldElem& e : positions)
        out.append(e.participant);
    return out;
}

// Pure table test of the static pairing function; it needs no tournament file. In each expected
// list neighbours are opponents: places 1 and 2 form the first match, 3 and 4 the second, and so
// on.
TEST(SwitzerGrpSeedingTest, FirstRoundPairsByTheSeedingList)
{
    struct Case
    {
        const char* name;
        QList<long> entrants;  // in the group's positions (0: empty)
        QHash<long, int> seeds;
        // False pairs the best with the worst of the sorted list, true pairs the upper half with
        // the lower half in order. With seven entrants the empty place sorts last: false gives it
        // to entrant 1, true to entrant 4, the last of the upper half.
        bool byRanking;
        QList<long> expected;
    };
    // Each entrant's seeding place equals its ID, so the expected lists can be read as seeding
    // places. The entrants are handed over in descending order to make sure that the pairing
    // really sorts them.
    const QHash<long, int> seeded{{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 8}};
    const Case cases[] = {
        {"eight, best against worst", {8, 7, 6, 5, 4, 3, 2, 1}, seeded, false, {1, 8, 2, 7, 3, 6, 4, 5}},
        {"eight, halves in order", {8, 7, 6, 5, 4, 3, 2, 1}, seeded, true, {1, 5, 2, 6, 3, 7, 4, 8}},
        {"seven, 1 has the bye", {7, 6, 5, 4, 3, 2, 1, 0}, seeded, false, {1, 0, 2, 7, 3, 6, 4, 5}},
        {"seven, 4 has the bye", {7, 6, 5, 4, 3, 2, 1, 0}, seeded, true, {1, 5, 2, 6, 3, 7, 4, 0}},
        // 9 and 10 have no seeding place: they come before the seeded ones.
        {"unseeded first", {9, 10, 1, 2, 3, 4}, {{1, 1}, {2, 2}, {3, 3}, {4, 4}}, false, {9, 4, 10, 3, 1, 2}},
        {"unseeded first, halves", {3, 9, 1, 2}, {{1, 1}, {2, 2}, {3, 3}}, true, {9, 2, 1, 3}},
    };
    for (const Case& c : cases) {
        QList<FieldElem> positions;
        for (long id : c.entrants) {
            // Just the participant is filled in here. The running position and the group checked
            // below therefore have to come from the call, which reorders the list in place.
            FieldElem e;
            e.participant = id;
            positions.append(e);
        }
        // The unseeded case traced: 9 and 10 go before 1 to 4, giving 9, 10, 1, 2, 3, 4. Best
        // against worst then makes 9-4, 10-3 and 1-2. In the halves case 9, 1, 2, 3 splits into 9,
        // 1 and 2, 3, which makes 9-2 and 1-3.
        CSwitzerGrpField::PairGroupBySeeding(2, positions, c.seeds, c.byRanking);
        EXPECT_EQ(Ids(positions), c.expected) << c.name;
        for (int i = 0; i < positions.size(); ++i) {
            // Positions count from 1 across the whole group, not per match, and must be renumbered
            // after the reordering.
            EXPECT_EQ(positions[i].position, i + 1) << c.name;
            EXPECT_EQ(positions[i].group, 2) << c.name;
        }
    }
}

TEST(SwitzerGrpSeedingTest, GroupCountProposal)
{
    // The proposals fit groups of at most 16, rounded up: 17 needs 2, 40 gives 2.5 and so 3, 128
    // gives exactly 8. 129 would need a ninth group and yields 0, meaning no division. With a
    // previous stage the same 40 stay in one group.
    const struct
    {
        int n;
        bool previous;
        int groups;
    } cases[] = {{0, false, 0},  {1, false, 1},   {16, false, 1},  {17, false, 2},
                 {40, false, 3}, {128, false, 8}, {129, false, 0}, {40, true, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(CSwitzerGrpField::ProposeSwissGroupCount(c.n, c.previous), c.groups) << c.n << " " << c.previous;
}

// Two Swiss groups of competition 1 after three played rounds: group 1
// (entries 1-4) has met everyone, group 2 (entries 5-10) has not. In a team
// tournament every team match has one single game (ID + 1000).
DrawFile GroupsFile(int kind = TOURNEY_KIND_INDIVIDUAL)
{
    // Kind decides which tables the SQL below addresses. Both variants share IDs, groups and
    // pairings, so a test can run the same case for individuals and for teams.
    const bool team = kind == TOURNEY_KIND_TEAM;
    const QString entries = team ? QStringLiteral("CompTeams") : QStringLiteral("CompPlayers");
    const QString matches = team ? QStringLiteral("TeamMatches") : QStringLiteral("Games");
    DrawFile f(kind);
    // Every entrant gets a club of its own, so no two entries of this file share a club.
    for (int i = 1; i <= 10; ++i) {
        f.Club(i, QString(), QString());
        f.Entrant(i, i);
    }
    // The group rows carry fixed IDs, 11 for group 1 and 12 for group 2, which the tests pass as
    // sub-competitions. Sizes 4 and 6 add up to the competition's 10 entrants, and RoundCnt 5
    // matches the five rounds of games created below.
    QString sql = QStringLiteral(
        "UPDATE Competitions SET PlayMode = 3, NextPlayMode = 0, GroupCnt = 2, ParticipCnt = 10 WHERE ID = 1;\n"
        "INSERT INTO SubCompetitions (ID, Name, CompID, GroupNum, ParticipCnt, RoundCnt, Status) "
        "VALUES (11, 'Gruppe 1', 1, 1, 4, 5, 2);\n"
        "INSERT INTO SubCompetitions (ID, Name, CompID, GroupNum, ParticipCnt, RoundCnt, Status) "
        "VALUES (12, 'Gruppe 2', 1, 2, 6, 5, 2);\n");
    // Places restart at 1 in the second group: entry 4 is place 4 of group 11, entry 5 is place 5
    // - 4 = 1 of group 12.
    for (int i = 1; i <= 10; ++i)
        sql += QStringLiteral("UPDATE %4 SET SubCompID = %1, Position = %2 WHERE ID = %3;\n")
                   .arg(QString::number(i <= 4 ? 11 : 12), QString::number(i <= 4 ? i : i - 4), QString::number(i),
                        entries);
    // Three rounds of two games cover all six pairs of four entrants, so group 1 has no new
    // pairing left. In group 2 nine of the fifteen pairs are used, and a full round such as 5-9,
    // 6-8, 7-10 is still possible.
    const QList<QList<std::pair<int, int>>> g1{{{1, 2}, {3, 4}}, {{1, 3}, {2, 4}}, {{1, 4}, {2, 3}}};
    const QList<QList<std::pair<int, int>>> g2{
        {{5, 6}, {7, 8}, {9, 10}}, {{5, 7}, {6, 9}, {8, 10}}, {{5, 8}, {6, 10}, {7, 9}}};
    // The counter is shared by both groups through the capture by reference. Group 1 takes 5 x 2 =
    // 10 IDs, 700 to 709, and group 2 takes 5 x 3 = 15, 710 to 724. The single games of teams, at
    // ID + 1000, cannot collide with them.
    int id = 700;
    // Appends all games of one group to the SQL. The games argument has to equal the number of
    // pairs in each inner list, since k indexes into it.
    auto add = [&](int sub, const QList<QList<std::pair<int, int>>>& rounds, int games) {
        for (int r = 1; r <= 5; ++r)
            for (int k = 1; k <= games; ++k) {
                // The pairing lists end after round 3, so rounds may be indexed just in this
                // branch. Rounds 4 and 5 get rows without sides or result, the state of a round
                // that is still to be drawn.
                if (r <= 3) {
                    // The first of the pair becomes side 1 and wins 3:1. Tests that count wins
                    // depend on this, for example entry 5, which stands first in all its games.
                    auto [a, b] = rounds[r - 1][k - 1];
                    sql +=
                        QStringLiteral("INSERT INTO %7 (ID, SubCompID, Round, MatchNum, RefID1, RefID2, ResultWon, "
                                       "ResultLost, OnlyForClickTT, OnlyForTourney) VALUES (%1, %2, %3, %4, %5, %6, 3, "
                                       "1, 0, 0);\n")
                            .arg(QString::number(id), QString::number(sub), QString::number(r), QString::number(k),
                                 QString::number(a), QString::number(b), matches);
                    // The single game refers to its team match by the ID just used, so the counter
                    // must not move on until both rows are written.
                    if (team)
                        sql += QStringLiteral("INSERT INTO Games (ID, SubCompID, TeamMatchID, Round, MatchNum, "
                                              "ResultWon, ResultLost, OnlyForClickTT, OnlyForTourney) VALUES (%1, %2, "
                                              "%3, %4, 1, 3, 0, 0, 0);\n")
                                   .arg(QString::number(id + 1000), QString::number(sub), QString::number(id),
                                        QString::number(r));
                    ++id;
                } else {
                    sql += QStringLiteral("INSERT INTO %5 (ID, SubCompID, Round, MatchNum, OnlyForClickTT, "
                                          "OnlyForTourney) VALUES (%1, %2, %3, %4, 0, 0);\n")
                               .arg(QString::number(id++), QString::number(sub), QString::number(r), QString::number(k),
                                    matches);
                }
            }
    };
    add(11, g1, 2);
    add(12, g2, 3);
    f.Sql(sql);
    return f;
}

// Adds nothing to DrawTest; the class exists because TEST_F takes the suite name from it.
class SwitzerGrpFieldTest : public DrawTest
{};

TEST_F(SwitzerGrpFieldTest, EachGroupLoadsItsOwnPlaces)
{
    // Round 1: every group numbers its places from 1; the entrants of one
    // group must not land in another group's places.
    auto doc = OpenWith(GroupsFile());
    ASSERT_TRUE(doc);
    CSwitzerGrpField field(doc.get());
    ASSERT_TRUE(field.Open(1, nullptr));
    ASSERT_EQ(field.GetGroupCount(), 2);
    QList<FieldElem> first, second;
    field.GetGroupPositions(1, first);
    field.GetGroupPositions(2, second);
    // Entries 1 and 5 both have stored position 1, in different groups. Mixing up the groups while
    // loading would show here as a wrong or missing ID.
    EXPECT_EQ(Ids(first), (QList<long>{1, 2, 3, 4}));
    EXPECT_EQ(Ids(second), (QList<long>{5, 6, 7, 8, 9, 10}));
}

// Group 1 has played everyone: its round 4 cannot be drawn. Drawing every
// group ends there at once, without a word, group 2 undrawn; the caller's
// stop with no group named changes nothing. Group 2 alone is drawn.
TEST_F(SwitzerGrpFieldTest, AGroupWithoutAFurtherRoundEndsTheDrawOfAllGroupsAtOnce)
{
    // A subComp of 0 asks for all groups, 12 for group 2 alone. The first case meets group 1
    // before group 2 and stops there.
    const struct
    {
        long subComp;
        int code;
        bool secondDrawn;
    } cases[] = {{0, kSwissNoNewRound, false}, {12, kSwissDrawn, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.subComp);
        // Each case starts from a new file, and path has to be set before the document is opened
        // on it.
        path = zortest::NewTournamentFile();
        auto doc = OpenWith(GroupsFile());
        ASSERT_TRUE(doc);
        CSwitzerGrpField field(doc.get());
        ASSERT_TRUE(field.Open(1, nullptr));
        // Rounds 1 to 3 have sides and results, so 4 is the next round. Both groups stand at the
        // same point, which the following check confirms.
        EXPECT_EQ(field.DetermineCurrentRound(1, 0, true), 4);
        EXPECT_TRUE(field.AllGroupsInSameRound());
        field.SetCurrentRound(4);
        QList<FieldElem> before, after;
        field.GetGroupPositions(2, before);
        // Puts the number of games and the round counts of the groups into one text, 25/5,5 for
        // the file as created. An added or deleted game or a shortened group would change it.
        const QString count =
            QStringLiteral("SELECT COUNT(*) || '/' || (SELECT group_concat(RoundCnt) FROM SubCompetitions) "
                           "FROM Games");
        // Taken after opening and determining the round, so that the comparison covers just the
        // draw and the stop.
        const QString stored = zortest::QueryRawText(path, count);
        EXPECT_EQ(field.DrawNextRound(COMP_TYPE_SINGLES, c.subComp), c.code);
        EXPECT_TRUE(ui.Boxes().isEmpty());
        field.GetGroupPositions(2, after);
        // One comparison serves both cases. The stored order 5 to 10 pairs 5-6, 7-8 and 9-10,
        // which all met in round 1, so a valid new round has to change the order, while an undrawn
        // group must keep it.
        EXPECT_EQ(Ids(after) != Ids(before), c.secondDrawn);
        EXPECT_EQ(zortest::QueryRawText(path, count), stored) << "the draw writes nothing";
        if (c.code != kSwissDrawn) {
            CSwitzerFieldProxy proxy(true, &field);
            proxy.StopAfterPreviousRound(c.code, 0);
            EXPECT_EQ(zortest::QueryRawText(path, count), stored) << "with no group named nothing changes";
        }
        doc.reset();
    }
}

TEST_F(SwitzerGrpFieldTest, TheHolderOwnsOnlyWhatItCreated)
{
    auto doc = OpenWith(GroupsFile());
    ASSERT_TRUE(doc);
    {
        // Constructed from a document, with false as first argument, the holder makes its own
        // field. The inner block ends its life before the borrowing case begins.
        CSwitzerFieldProxy owner(false, doc.get());
        ASSERT_NE(owner.Field(), nullptr);
        EXPECT_TRUE(owner.AllGroupsInSameRound());
        owner.SetCurrentRound(3);
        EXPECT_EQ(owner.GetCurrentRound(), 3);
    }
    CSwitzerGrpField field(doc.get());
    {
        // With true the holder works on the field passed in. The block destroys the holder first,
        // and the read after it shows that the round set through it reached the field and that the
        // field was not deleted along with it.
        CSwitzerFieldProxy borrower(true, &field);
        borrower.SetCurrentRound(2);
    }
    EXPECT_EQ(field.GetCurrentRound(), 2) << "the borrowed field outlives its holder";
    // The cast selects the constructor taking a field, since the holder can also be built from a
    // document. Without a field the calls must return neutral values, 0 and false, and not
    // dereference the null pointer.
    CSwitzerFieldProxy empty(true, static_cast<CCompField*>(nullptr));
    EXPECT_EQ(empty.DetermineCurrentRound(1, 0, true), 0);
    EXPECT_FALSE(empty.Open(1));
}

namespace swissgroupfirstdraw {

// n entrants of competition 1 in four clubs; groups 0 leaves GroupCnt null.
drawtest::DrawFile FirstDrawFile(int n, int groups)
{
    // Writes no SubCompetitions rows: the division into groups has to come from the field itself.
    // The four clubs give the draw entrants of the same club to separate.
    drawtest::DrawFile f;
    for (int c = 1; c <= 4; ++c)
        f.Club(c, QString(), QString());
    // Clubs are dealt in turn: entrants 1, 5 and 9 belong to club 1, entrant 4 to club 4. With 21
    // entrants club 1 has six and the others five.
    for (int i = 1; i <= n; ++i)
        f.Entrant(i, (i - 1) % 4 + 1);
    // A null GroupCnt makes the field fall back on the proposal, while a number is taken as the
    // stored division.
    f.Sql(QStringLiteral("UPDATE Competitions SET PlayMode = 3, NextPlayMode = 0, RoundCnt = 3, GroupCnt = %1, "
                         "ParticipCnt = %2 WHERE ID = 1;\n")
              .arg(groups > 0 ? QString::number(groups) : QStringLiteral("NULL"), QString::number(n)));
    return f;
}

}  // namespace swissgroupfirstdraw

TEST_F(SwitzerGrpFieldTest, AFirstDrawDividesTheEntrantsAndWritesRoundOne)
{
    // Stored counts win over the proposal: 15 entrants would fit into one group, but two are
    // stored. The cases without a count get the proposed 21 to 2 and 40 to 3 groups.
    const struct
    {
        int entrants;
        int storedGroups;  // 0: none stored, the proposal decides
        int groups;
    } cases[] = {{24, 3, 3}, {21, 0, 2}, {40, 0, 3}, {15, 2, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.entrants << " entrants, " << c.storedGroups << " groups stored");
        path = zortest::NewTournamentFile(QStringLiteral("swissgrp_first_%1.zorx").arg(c.entrants));
        auto doc = OpenWith(swissgroupfirstdraw::FirstDrawFile(c.entrants, c.storedGroups));
        ASSERT_TRUE(doc);
        CSwitzerGrpField field(doc.get());
        ASSERT_TRUE(field.Open(1, nullptr));
        ASSERT_EQ(field.GetGroupCount(), c.groups);
        ASSERT_TRUE(field.DrawWithSeparation(COMP_TYPE_SINGLES));
        // Every place of a group is taken: by an entrant or, once, by a bye.
        int placedAll = 0;
        for (int g = 1; g <= c.groups; ++g) {
            QList<FieldElem> positions;
            field.GetGroupPositions(g, positions);
            int placed = 0, byes = 0;
            for (const FieldElem& e : positions) {
                // The comparisons add 1 or 0. A bye must not count as an entrant too, or the sum
                // of both would exceed the number of places below.
                placed += e.participant > 0;
                byes += e.participant == kJoker;
            }
            EXPECT_LE(byes, 1) << "group " << g;
            EXPECT_EQ(placed + byes, positions.size()) << "group " << g;
            placedAll += placed;
        }
        EXPECT_EQ(placedAll, c.entrants);
        // The order matters for what is stored: open places become byes, then the division and the
        // places are saved, then the games of the drawn field are created. The queries below read
        // the result of all three from the file.
        field.FillEmptyWithJokers();
        ASSERT_TRUE(field.SavePositionsChecked());
        ASSERT_TRUE(field.CreateMatches());

        auto count = [&](const QString& sql) { return zortest::QueryRawInt(path, sql); };
        EXPECT_EQ(
            count(QStringLiteral("SELECT COUNT(*) FROM SubCompetitions WHERE CompID = 1 AND GroupNum IS NOT NULL")),
            c.groups);
        // ParticipCnt holds entrants without the bye, so the sum is 21 and not 22 for 21 entrants
        // in two groups.
        EXPECT_EQ(count(QStringLiteral("SELECT SUM(ParticipCnt) FROM SubCompetitions WHERE CompID = 1")), c.entrants);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CompPlayers WHERE SubCompID IS NULL OR Position IS NULL")),
                  0);
        // Per group: one round-1 game per pair of places, the odd one a bye.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SubCompetitions s WHERE CompID = 1 AND "
                                       "(SELECT COUNT(*) FROM Games WHERE SubCompID = s.ID AND Round = 1) "
                                       "<> (s.ParticipCnt + 1) / 2")),
                  0);
        // A side counts as missing if it is null or not positive, which covers both ways of
        // marking a bye. Each group of odd size must have one such game: 15 entrants in two groups
        // always leave exactly one odd group, so one game.
        EXPECT_EQ(
            count(QStringLiteral("SELECT COUNT(*) FROM Games WHERE Round = 1 AND "
                                 "(IfNull(RefID1, 0) <= 0 OR IfNull(RefID2, 0) <= 0)")),
            count(QStringLiteral("SELECT COUNT(*) FROM SubCompetitions WHERE CompID = 1 AND ParticipCnt % 2 = 1")));
        // Every entrant plays exactly once in round 1, within its own group.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CompPlayers p WHERE (SELECT COUNT(*) FROM Games g "
                                       "WHERE g.Round = 1 AND g.SubCompID = p.SubCompID AND "
                                       "(g.RefID1 = p.ID OR g.RefID2 = p.ID)) <> 1")),
                  0);
    }
}

TEST_F(SwitzerGrpFieldTest, TheFirstDrawKeepsTheDividedGroupSizes)
{
    // An odd group's extra place is its bye: the draw must not fill it and
    // leave a place of another group empty instead.
    const struct
    {
        int entrants;
        int storedGroups;
    } cases[] = {{21, 0}, {15, 2}, {40, 0}, {27, 3}};
    for (const auto& c : cases) {
        path = zortest::NewTournamentFile(QStringLiteral("swissgrp_sizes_%1.zorx").arg(c.entrants));
        auto doc = OpenWith(swissgroupfirstdraw::FirstDrawFile(c.entrants, c.storedGroups));
        ASSERT_TRUE(doc);
        // A single draw could keep the sizes by chance, so each division is drawn with eight
        // seeds. Setting the seed explicitly makes a failure repeatable from the trace.
        for (unsigned seed = 1; seed <= 8; ++seed) {
            SCOPED_TRACE(testing::Message() << c.entrants << " entrants, seed " << seed);
            zor::SRand(seed);
            // A new field per seed starts the draw afresh. Nothing is saved in this loop, so no
            // earlier result influences the next one.
            CSwitzerGrpField field(doc.get());
            ASSERT_TRUE(field.Open(1, nullptr));
            ASSERT_TRUE(field.DrawWithSeparation(COMP_TYPE_SINGLES));
            for (int g = 1; g <= field.GetGroupCount(); ++g) {
                QList<FieldElem> positions;
                field.GetGroupPositions(g, positions);
                int placed = 0;
                for (const FieldElem& e : positions)
                    placed += e.participant > 0;
                // Groups() is indexed from 0, while GetGroupPositions counts groups from 1. The
                // size leaves out the bye: a group of 11 has 12 places but must hold 11 entrants.
                EXPECT_EQ(placed, field.Groups().at(g - 1).size) << "group " << g;
            }
        }
    }
}

TEST_F(SwitzerGrpFieldTest, LaterRoundsStoreNoChangedGroupsAndNoRepeatedPairing)
{
    // Names the one thing each case alters before saving. Its number also goes into the file name,
    // which keeps the cases in separate files.
    enum class Change {
        GroupCount,
        GroupSize,
        RepeatedPairing,
    };
    const struct
    {
        const char* name;
        Change change;
        unsigned message;
    } cases[] = {
        {"a third group", Change::GroupCount, IDS_SWISS_GROUP_COUNT_CHANGED},
        {"group 2 one smaller", Change::GroupSize, IDS_SWISS_GROUP_SIZE_CHANGED},
        {"round 1 again", Change::RepeatedPairing, IDS_SWISS_REPEATED},
    };
    // Joins the groups' winners and sizes, the entrants' places and the number of games with
    // sides, 15 at the start. IfNull is needed because a null in a concatenation makes the whole
    // value null, and group_concat would then drop that group unnoticed.
    const QString state = QStringLiteral(
        "SELECT (SELECT group_concat(IfNull(WinnerCnt, '-') || ':' || ParticipCnt) FROM SubCompetitions) || '/' || "
        "(SELECT group_concat(SubCompID || ':' || Position) FROM CompPlayers) || '/' || "
        "(SELECT COUNT(*) FROM Games WHERE RefID1 IS NOT NULL)");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        path = zortest::NewTournamentFile(QStringLiteral("swissgrp_later_%1.zorx").arg(int(c.change)));
        auto doc = OpenWith(GroupsFile());
        ASSERT_TRUE(doc);
        const QString before = zortest::QueryRawText(path, state);
        CSwitzerGrpField field(doc.get());
        ASSERT_TRUE(field.Open(1, nullptr));
        QList<GroupData> groups = field.Groups();
        // The winner count is changed in every case, so a save that wrote part of the data before
        // refusing would show up in the state text.
        for (GroupData& g : groups)
            g.winners = 2;
        // Appending a copy of the last group turns two groups into three while the stored division
        // still has two.
        if (c.change == Change::GroupCount)
            groups.append(groups.last());
        // Group 2 is stored with 6 entrants; 5 contradicts that without changing the number of
        // groups.
        if (c.change == Change::GroupSize)
            groups[1].size = 5;
        field.SetGroups(groups);
        // Round 4 with the places of round 1: every pair has met.
        field.SetCurrentRound(4);
        // The box has to be announced before the call that raises it.
        ui.ExpectBox(Expect::Id(c.message));
        EXPECT_FALSE(field.SavePositionsChecked());
        EXPECT_EQ(zortest::QueryRawText(path, state), before) << "nothing is written";
    }
}

TEST_F(SwitzerGrpFieldTest, ALaterRoundKeepsTheStandingsAndStoresTheQualifiers)
{
    auto doc = OpenWith(GroupsFile());
    ASSERT_TRUE(doc);
    const QString places =
        QStringLiteral("SELECT group_concat(SubCompID || ':' || Position || ':' || Rank) FROM CompPlayers");
    CSwitzerGrpField field(doc.get());
    ASSERT_TRUE(field.Open(1, nullptr));
    QList<GroupData> groups = field.Groups();
    // Different values per group, so that a save which mixed up the groups or wrote one count to
    // both would be noticed.
    groups[0].winners = 1;
    groups[1].winners = 2;
    groups[1].losers[0] = 3;
    field.SetGroups(groups);
    field.SetCurrentRound(4);
    field.SetSubCompetition(12);
    ASSERT_EQ(field.DrawNextRound(COMP_TYPE_SINGLES, 12), kSwissDrawn);
    // Read after the draw and before the save: the new pairing exists in the field at this point,
    // and saving it must not overwrite the stored places of the groups.
    const QString before = zortest::QueryRawText(path, places);
    ASSERT_TRUE(field.SavePositionsChecked());
    // Both groups are expected although sub-competition 12 is selected: the qualifier counts are
    // saved for the whole division, not just for the group drawn.
    EXPECT_EQ(zortest::QueryRawText(path, QStringLiteral("SELECT group_concat(WinnerCnt) FROM SubCompetitions")),
              QStringLiteral("1,2"));
    EXPECT_EQ(zortest::QueryRawText(path, places), before) << "places and ranks are kept";
    EXPECT_EQ(zortest::QueryRawInt(path, QStringLiteral("SELECT COUNT(*) FROM SubCompetitions WHERE Status = 2")), 2);
}

TEST_F(SwitzerGrpFieldTest, TheCompetitionsRoundCountFollowsItsGroupsOrItsDefault)
{
    // Two groups of ten entrants: the default counts five per group.
    const struct
    {
        const char* name;
        const char* groupCounts;  // RoundCnt of groups 1 and 2
        const char* stored;       // the competition's
        int count;
    } cases[] = {
        {"nothing stored: the default of five per group", "NULL, NULL", "NULL", 5},
        {"a stored 0 is no count", "NULL, NULL", "0", 5},
        {"the largest group", "NULL, 4", "NULL", 4},
        {"the largest group over the stored one", "3, 4", "6", 4},
        {"the stored one without group counts", "NULL, NULL", "6", 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        path = zortest::NewTournamentFile();
        auto doc = OpenWith(GroupsFile());
        ASSERT_TRUE(doc);
        // The parts go into the SQL unquoted, so the text NULL becomes a real null and the digits
        // a number.
        const QStringList groups = QString::fromLatin1(c.groupCounts).split(QStringLiteral(", "));
        zortest::ExecRaw(path, QStringLiteral("UPDATE SubCompetitions SET RoundCnt = %1 WHERE ID = 11;"
                                              "UPDATE SubCompetitions SET RoundCnt = %2 WHERE ID = 12;"
                                              "UPDATE Competitions SET RoundCnt = %3 WHERE ID = 1;")
                                   .arg(groups.at(0), groups.at(1), QString::fromLatin1(c.stored)));
        CSwitzerGrpField field(doc.get());
        ASSERT_TRUE(field.Open(1, nullptr));
        EXPECT_EQ(field.DetermineRoundCount(1, 0), c.count);
        // Determining the count also writes it back: in the case with 3, 4 and 6 the stored 6 is
        // replaced by 4.
        EXPECT_EQ(zortest::QueryRawInt(path, QStringLiteral("SELECT RoundCnt FROM Competitions WHERE ID = 1")), c.count)
            << "stored in the competition";
        doc.reset();
    }
}

TEST_F(SwitzerGrpFieldTest, EntrantsPerGroupFollowTheStoredOrProposedGroupCount)
{
    // 40 entrants: two stored groups give 20; without a count the proposal
    // of three groups gives 13, after a previous stage one group all 40.
    const struct
    {
        const char* name;
        const char* groups;
        bool previous;
        int perGroup;
    } cases[] = {{"stored", "2", false, 20}, {"proposed", "NULL", false, 13}, {"after a stage", "NULL", true, 40}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        path = zortest::NewTournamentFile();
        auto doc = OpenWith(GroupsFile());
        ASSERT_TRUE(doc);
        // The file still holds ten entrants, so the expected values show that the stored
        // ParticipCnt is used and the rows are not counted.
        zortest::ExecRaw(path, QStringLiteral("UPDATE Competitions SET ParticipCnt = 40, GroupCnt = %1 WHERE ID = 1;")
                                   .arg(QString::fromLatin1(c.groups)));
        // A competition whose NextCompID points to competition 1 makes it a follow-up stage, and
        // the proposal then stays at one group.
        if (c.previous)
            zortest::ExecRaw(path, QStringLiteral("INSERT INTO Competitions (ID, Name, CompType, PlayMode, WinSets, "
                                                  "NextCompID) VALUES (2, 'Vorrunde', 0, 1, 3, 1);"));
        CSwitzerGrpField field(doc.get());
        ASSERT_TRUE(field.Open(1, nullptr));
        EXPECT_EQ(field.GetGroupParticipantCount(0), c.perGroup);
        doc.reset();
    }
}

TEST_F(SwitzerGrpFieldTest, ALaterRoundKeepsTheStoredLoserCountsOfEveryGroup)
{
    // The division's loser counts feed the stage's loser competitions; a
    // later round's save writes back what it read.
    auto doc = OpenWith(GroupsFile());
    ASSERT_TRUE(doc);
    // The lists differ in content and length between the groups, and each number is followed by a
    // semicolon. Losing the last separator or copying one group's list to the other would fail the
    // comparison.
    zortest::ExecRaw(path,
                     QStringLiteral("UPDATE SubCompetitions SET WinnerCnt = 2, LooserCnts = '1;1;' WHERE ID = 11;"
                                    "UPDATE SubCompetitions SET WinnerCnt = 2, LooserCnts = '2;1;1;' WHERE ID = 12;"));
    CSwitzerGrpField field(doc.get());
    ASSERT_TRUE(field.Open(1, nullptr));
    field.SetCurrentRound(4);
    field.SetSubCompetition(12);
    ASSERT_EQ(field.DrawNextRound(COMP_TYPE_SINGLES, 12), kSwissDrawn);
    ASSERT_TRUE(field.SavePositionsChecked());
    // IfNull turns a lost list into the visible word null; otherwise the concatenation would be
    // null and the group would vanish from the text.
    EXPECT_EQ(zortest::QueryRawText(path, QStringLiteral("SELECT group_concat(WinnerCnt || '/' || IfNull(LooserCnts, "
                                                         "'null'), ' ') FROM SubCompetitions ORDER BY GroupNum")),
              QStringLiteral("2/1;1; 2/2;1;1;"));
}

TEST_F(SwitzerGrpFieldTest, ClearingALaterRoundResetsOnlyThatRoundsGames)
{
    // Three rounds played; clearing round 3 resets its games in the groups
    // asked for and keeps rounds 1 and 2 with their results. A team match's
    // single games go with it.
    const struct
    {
        const char* name;
        int kind;
        int round;
        long subComp;
        // An SQL condition on the group rows, here by GroupNum, that narrows the groups cleared
        // even when no sub-competition is selected.
        QString filter;
        // Each item reads group, round, number of games: 11:1:2 means two complete games in round
        // 1 of group 11. Rounds 4 and 5 do not appear, having neither sides nor results. The case
        // for round 2 shows that a later round 3 is kept.
        QString left;  // per group and round: games still with sides and result
    } cases[] = {
        {"every group", TOURNEY_KIND_INDIVIDUAL, 3, 0, QString(), QStringLiteral("11:1:2 11:2:2 12:1:3 12:2:3")},
        {"group 2 only", TOURNEY_KIND_INDIVIDUAL, 3, 12, QString(),
         QStringLiteral("11:1:2 11:2:2 11:3:2 12:1:3 12:2:3")},
        {"narrowed by filter", TOURNEY_KIND_INDIVIDUAL, 3, 0, QStringLiteral("GroupNum = 1"),
         QStringLiteral("11:1:2 11:2:2 12:1:3 12:2:3 12:3:3")},
        {"round 2", TOURNEY_KIND_INDIVIDUAL, 2, 0, QString(), QStringLiteral("11:1:2 11:3:2 12:1:3 12:3:3")},
        {"teams", TOURNEY_KIND_TEAM, 3, 0, QString(), QStringLiteral("11:1:2 11:2:2 12:1:3 12:2:3")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        path = zortest::NewTournamentFile();
        const bool team = c.kind == TOURNEY_KIND_TEAM;
        auto doc = OpenWith(GroupsFile(c.kind), team ? COMP_TYPE_TEAM : COMP_TYPE_SINGLES);
        ASSERT_TRUE(doc);
        const QString matches = team ? QStringLiteral("TeamMatches") : QStringLiteral("Games");
        CSwitzerGrpField field(doc.get());
        ASSERT_TRUE(field.Open(1, nullptr));
        field.SetCurrentRound(c.round);
        field.SetSubCompetition(c.subComp);
        field.DeleteDraw(true, c.filter);
        // The inner query sorts by group and round so that the joined text has the order of the
        // expected one.
        EXPECT_EQ(zortest::QueryRawText(
                      path, QStringLiteral("SELECT group_concat(k, ' ') FROM (SELECT SubCompID || ':' || Round || ':' "
                                           "|| COUNT(*) AS k FROM %1 WHERE RefID1 IS NOT NULL AND ResultWon IS NOT "
                                           "NULL GROUP BY SubCompID, Round ORDER BY SubCompID, Round)")
                                .arg(matches)),
                  c.left);
        // Clearing empties the games but keeps their rows: 5 rounds x 2 games plus 5 rounds x 3
        // games make 25.
        EXPECT_EQ(zortest::QueryRawInt(path, QStringLiteral("SELECT COUNT(*) FROM %1").arg(matches)), 25)
            << "the rows stay";
        if (team) {
            // The 15 played team matches have one single game each. Round 3 has 2 + 3 = 5 of them,
            // which leaves 10.
            EXPECT_EQ(zortest::QueryRawInt(path, QStringLiteral("SELECT COUNT(*) FROM Games")), 10)
                << "the single games of round 3 go";
        }
        doc.reset();
    }
}

TEST_F(SwitzerGrpFieldTest, ThePositionListShowsTheSeedingPlaceThenWinsAndRank)
{
    auto doc = OpenWith(GroupsFile());
    ASSERT_TRUE(doc);
    // Rank and seeding place are made to differ, so the seed column reveals its source: for entry
    // 5 it shows 5 from SetPosition or 11 - 5 = 6 from Rank.
    zortest::ExecRaw(path, QStringLiteral("UPDATE CompPlayers SET Rank = 11 - ID, SetPosition = ID;"));
    ChosenColumns chosen;
    // The chosen kinds fill the list's text columns from 1 on, so wins are read from column 1 and
    // the seed from column 2 below.
    chosen.positionKinds = {COL_WINS, COL_SEED};
    struct Case
    {
        int round;
        QString wins;  // of entry 5 (group 2 won 3 of its games as side 1 in rounds 1-3)
        QString seed;
    };
    // Entry 5 was side 1 of every round-1..3 game of group 2, all won 3:1.
    const Case cases[] = {{1, QString(), QStringLiteral("5")},
                          {2, QStringLiteral("1"), QStringLiteral("6")},
                          {4, QStringLiteral("3"), QStringLiteral("6")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.round);
        CSwitzerGrpField field(doc.get());
        ASSERT_TRUE(field.Open(1, nullptr));
        field.SetColumns(&chosen);
        field.SetCurrentRound(c.round);
        MemoryList list;
        // The rows are created beforehand, one per place, and filled by FillQualifierList
        // afterwards.
        for (int i = 0; i < field.GetPosCount(); ++i)
            list.InsertItem(i, QString());
        ASSERT_TRUE(field.FillQualifierList(&list, 0));
        int row = -1;
        // The row is looked up by entrant ID, so the test does not depend on the order in which
        // the list shows the places.
        for (int i = 0; i < list.rows.size(); ++i)
            if (list.rows[i].id == 5)
                row = i;
        ASSERT_GE(row, 0);
        EXPECT_EQ(list.rows[row].texts.value(1), c.wins);
        EXPECT_EQ(list.rows[row].texts.value(2), c.seed);
    }
}

TEST_F(SwitzerGrpFieldTest, TooManyEntrantsForGroupsAreRefusedAndNothingIsStored)
{
    auto doc = OpenWith(swissgroupfirstdraw::FirstDrawFile(129, 0));
    ASSERT_TRUE(doc);
    CSwitzerGrpField field(doc.get());
    // 129 is one more than the largest number the proposal divides, and no group count is stored
    // to use instead. The full text is compared, so the number of entrants in the message is
    // checked too.
    ui.ExpectBox(Expect::Text(zor::FormatString(IDS_SWISS_GROUPS_NO_DIVISION, 129)));
    EXPECT_FALSE(field.Open(1, nullptr));
    // The refusal has to come before the field writes anything, neither group rows nor games.
    EXPECT_EQ(zortest::QueryRawInt(path, QStringLiteral("SELECT COUNT(*) FROM SubCompetitions")), 0);
    EXPECT_EQ(zortest::QueryRawInt(path, QStringLiteral("SELECT COUNT(*) FROM Games")), 0);
}

}  // namespace swissgrouptest
