// The single-elimination field: seed table, bracket size, positions stored
// and read back across a change of bracket size, byes next to the seeds,
// areas of the separated draw, group qualifiers kept apart, the feeding
// competition of a loser list.

#include "DrawTestUtil.h"

#include "drawfields/KoField.h"
#include "runtime/Random.h"

#include <QSet>

using namespace drawtest;
using namespace zor::draw;

namespace {

// Entrants 1..n (club 1 each unless clubs says otherwise) and the stored count.
DrawFile KoFile(int entrants, int participCnt, const QList<long>& clubs = {})
{
    DrawFile f;
    // Clubs 1 to 6 carry the same two texts, so entrants of different clubs differ by the club
    // number alone. They exist even when a test uses fewer of them.
    for (int c = 1; c <= 6; ++c)
        f.Club(c, QStringLiteral("Nord"), QStringLiteral("Ost"));
    // A clubs list shorter than the field is allowed: entrants past its end fall back to club 1.
    for (int i = 1; i <= entrants; ++i)
        f.Entrant(i, i - 1 < clubs.size() ? clubs[i - 1] : 1);
    // The stored count is set apart from the number of entrants because the bracket size follows
    // ParticipCnt: KoFile(3, 12) holds three entrants and still opens as a bracket of 16.
    f.Sql(QStringLiteral("UPDATE Competitions SET ParticipCnt = %1 WHERE ID = 1;\n").arg(participCnt));
    return f;
}

// Copies the slots in order, so index 0 is position 1. An entrant is a positive ID and an empty
// slot is 0; marks such as kJoker come out as their code, which is why callers test for > 0.
QList<long> ParticipantsOf(const CKoField& field)
{
    QList<long> out;
    for (const FieldElem& p : field.Positions())
        out << p.participant;
    return out;
}

// 1-based positions holding the code.
QList<int> PositionsHolding(const CKoField& field, long code)
{
    QList<int> out;
    // Slots are walked upwards, so the result ascends and can be compared with a literal list. No
    // match gives an empty list.
    for (int i = 0; i < field.GetPosCount(); ++i)
        if (field.Position(i).participant == code)
            out << i + 1;
    return out;
}

// A field whose position texts a test can set.
class OpenKoField : public CKoField
{
public:
    using CKoField::CKoField;
    // Hands out the slot itself by 0-based index, so a test can change one text without going
    // through SetPosition.
    FieldElem& At(int index) { return m_positions[index]; }
};

// Gives these tests their own suite name and nothing more; the file path and the helpers that open
// documents come from DrawTest. Tests of the static seed functions use plain TEST, since they need
// no document.
class KoFieldTest : public DrawTest
{};

TEST(KoSeedTable, KnownPositions)
{
    // In a full bracket of 128, seeds 65 to 128 face seeds 64 down to 1.
    const struct
    {
        // k and the result both count from 0, and -1 answers a k below 0 or not below size. In
        // 128, k = 63 gives index 3 and k = 64 gives index 2: the same first-round pair, so seeds
        // 64 and 65 meet.
        int k, size, expected;
    } cases[] = {
        {0, 16, 0},      {1, 16, 15},   {2, 16, 8},     {3, 16, 7},    {63, 64, 1},  {64, 64, -1},
        {64, 16, -1},    {-1, 16, -1},  {0, 8, 0},      {1, 8, 7},     {2, 8, 4},    {3, 8, 3},
        {4, 8, 2},       {5, 8, 5},     {6, 8, 6},      {7, 8, 1},     {63, 128, 3}, {64, 128, 2},
        {126, 128, 126}, {127, 128, 1}, {128, 128, -1}, {127, 64, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CKoField::GetSeedPosition(c.k, c.size), c.expected) << c.k << " in " << c.size;
}

TEST(KoSeedTable, SixtyFourSeedsInBracketOrder)
{
    // These are 1-based positions while GetSeedPosition returns an index, hence the + 1 in the
    // loop. Seed 64 stands at 2 beside seed 1, and seed 63 at 63 beside seed 2 at 64.
    const int expected[64] = {1,  64, 33, 32, 17, 48, 49, 16, 9,  56, 41, 24, 25, 40, 57, 8,  28, 37, 60, 5,  21, 44,
                              53, 12, 20, 45, 52, 13, 29, 36, 61, 4,  19, 46, 51, 14, 11, 54, 62, 3,  30, 38, 35, 27,
                              22, 43, 59, 6,  18, 47, 50, 15, 26, 39, 58, 7,  23, 42, 55, 10, 31, 34, 63, 2};
    for (int k = 0; k < 64; ++k)
        EXPECT_EQ(CKoField::GetSeedPosition(k, 64) + 1, expected[k]) << "seed " << k + 1;
}

TEST(KoSeedTable, EveryBracketIsFilledOnceAndTopSeedsMeetLate)
{
    for (int size = 2; size <= 128; size *= 2) {
        // Each index must lie in 0 to size - 1, and size different ones must turn up. Together
        // that makes the table a permutation: no slot stays without a seed and none is given
        // twice.
        QSet<int> seen;
        for (int k = 0; k < size; ++k) {
            const int p = CKoField::GetSeedPosition(k, size);
            ASSERT_GE(p, 0);
            ASSERT_LT(p, size);
            seen.insert(p);
        }
        EXPECT_EQ(seen.size(), size) << size;
        // The first half of the seeds: each in its own first-round pair, on
        // the upper slot of an even pair and the lower slot of an odd one.
        QSet<int> pairs;
        for (int k = 0; k < size / 2; ++k) {
            const int p = CKoField::GetSeedPosition(k, size);
            pairs.insert(p / 2);
            // Slot parity equals pair parity: index 15 is the lower slot of pair 7, index 8 the
            // upper slot of pair 4. The other slot of each pair is left for a bye or a lower seed.
            EXPECT_EQ(p % 2, (p / 2) % 2) << "seed " << k << " in " << size;
        }
        EXPECT_EQ(pairs.size(), size / 2) << size;
        // Seeds 1 and 2 in different halves, 1-4 in different quarters, 1-8
        // in eighths, and so on down to the single positions.
        for (int block = 2; block <= size; block *= 2) {
            // An index divided by size / block gives the number of its block. For the first four
            // seeds of 16 the width is 4: indices 0, 15, 8 and 7 fall into blocks 0, 3, 2 and 1,
            // all different.
            QSet<int> parts;
            for (int k = 0; k < block; ++k)
                parts.insert(CKoField::GetSeedPosition(k, size) / (size / block));
            EXPECT_EQ(parts.size(), block) << block << " in " << size;
        }
    }
    QSet<int> seen128;
    for (int k = 0; k < 64; ++k)
        seen128.insert(CKoField::GetSeedPosition(k, 128));
    EXPECT_EQ(seen128.size(), 64);
}

TEST(KoSeedTable, FieldSize)
{
    // The size is the next power of two, at least 2 even for no entrant or one, and at most 128.
    // So 9 needs 16, 65 needs 128, and 129 is refused with -1.
    const int cases[][2] = {{0, 2}, {1, 2}, {2, 2}, {3, 4}, {4, 4}, {5, 8}, {9, 16}, {65, 128}, {128, 128}, {129, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(CKoField::GetFieldSize(c[0]), c[1]) << c[0];
}

TEST_F(KoFieldTest, OpenSizesTheBracketAndRefusesTooManyEntrants)
{
    {
        auto doc = OpenWith(KoFile(3, 12));
        ASSERT_TRUE(doc);
        CKoField field(doc.get());
        ASSERT_TRUE(field.Open(1, nullptr));
        EXPECT_EQ(field.GetPosCount(), 16);
        // Position() takes an index from 0, while the position kept in the element counts from 1.
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(field.Position(i).position, i + 1);
        // The file holds no competition 2, so Open has to report failure instead of setting up a
        // bracket.
        CKoField missing(doc.get());
        EXPECT_FALSE(missing.Open(2, nullptr));
    }
    // The second document gets a file of its own, so its rows do not mix with those of the first.
    // A count of 129 exceeds the largest bracket although just one entrant exists.
    path = zortest::NewTournamentFile();
    auto doc = OpenWith(KoFile(1, 129));
    ASSERT_TRUE(doc);
    CKoField field(doc.get());
    EXPECT_FALSE(field.Open(1, nullptr));
}

TEST_F(KoFieldTest, TwelveEntrantsInSixteenGetTheirByesNextToTheTopSeeds)
{
    auto doc = OpenWith(KoFile(12, 12));
    ASSERT_TRUE(doc);
    CKoField field(doc.get());
    ASSERT_TRUE(field.Open(1, nullptr));
    // Both counters are changed by the call. 16 slots less 12 entrants make 4 byes, and all 16
    // slots are still empty; each bye placed takes one off both, which ends at 0 and 12.
    int jokers = 4, free = 16;
    field.PlaceSeededPlayers(false, jokers, free, 0, 0);
    EXPECT_EQ(jokers, 0);
    EXPECT_EQ(free, 12);
    // Seeds 1 to 4 of 16 stand at 1, 16, 9 and 8; the other slots of their pairs are 2, 15, 10 and
    // 7.
    EXPECT_EQ(PositionsHolding(field, kJoker), (QList<int>{2, 7, 10, 15}));
}

TEST_F(KoFieldTest, SeededEntrantsGetTheirByesFirstAndFullPairsNone)
{
    DrawFile f = KoFile(4, 12);
    // Seeding positions 1, 2, 3 of entrants standing at 5, 12 and 1 (1-based);
    // entrant 4 is the opponent of the third.
    f.Sql(QStringLiteral("UPDATE CompPlayers SET SetPosition = ID WHERE ID <= 3;\n"));
    auto doc = OpenWith(f);
    ASSERT_TRUE(doc);
    CKoField field(doc.get());
    ASSERT_TRUE(field.Open(1, nullptr));
    // The index is the position less one: 4, 11 and 0 are positions 5, 12 and 1. Entrant 4 then
    // fills position 2, so the pair of seeded entrant 3 has no room for a bye.
    ASSERT_TRUE(field.SetPosition(4, 1, 0, 0));
    ASSERT_TRUE(field.SetPosition(11, 2, 0, 0));
    ASSERT_TRUE(field.SetPosition(0, 3, 0, 0));
    ASSERT_TRUE(field.SetPosition(1, 4, 0, 0));
    // Four of the 16 slots are taken, so 12 are free; the three byes bring that down to 9.
    int jokers = 3, free = 12;
    field.PlaceSeededPlayers(true, jokers, free, 0, 0);
    // 6 and 11 next to the seeded; the third joker at the next seed position
    // (seed 3 at 9, the pair 9-10 is even: its lower slot).
    EXPECT_EQ(PositionsHolding(field, kJoker), (QList<int>{6, 10, 11}));
    EXPECT_EQ(jokers, 0);
    EXPECT_EQ(free, 9);
}

TEST_F(KoFieldTest, PositionsRoundTripAcrossAGrowingAndAShrinkingBracket)
{
    {
        auto doc = OpenWith(KoFile(4, 4));
        ASSERT_TRUE(doc);
        CKoField field(doc.get());
        ASSERT_TRUE(field.Open(1, nullptr));
        // The last two arguments of SetPosition are rank and group in a previous stage; 0 stands
        // for none.
        for (int i = 0; i < 4; ++i)
            field.SetPosition(i, i + 1, 0, 0);
        ASSERT_TRUE(field.SavePositionsChecked());
        // The query reads the file and not the field, so it proves that the positions were stored
        // and not merely kept in memory.
        EXPECT_EQ(zortest::QueryRawInt(path, "SELECT COUNT(*) FROM CompPlayers WHERE Position IS NOT NULL"), 4);
    }
    // Reading the same size gives the same positions.
    {
        auto doc = Open();
        CKoField field(doc.get());
        ASSERT_TRUE(field.Open(1, nullptr));
        // The shift is the present bracket size less the size the positions were saved under: 0
        // here, then 8 - 4 = 4, and at the end 4 - 8 = -4.
        EXPECT_EQ(field.GetPositionShift(), 0);
        EXPECT_EQ(ParticipantsOf(field), (QList<long>{1, 2, 3, 4}));
    }
    // 4 -> 8: a pair 1, 2 of the small bracket becomes 1 and 4.
    zortest::ExecRaw(path, "UPDATE Competitions SET ParticipCnt = 8 WHERE ID = 1;");
    {
        auto doc = Open();
        CKoField field(doc.get());
        ASSERT_TRUE(field.Open(1, nullptr));
        EXPECT_EQ(field.GetPositionShift(), 4);
        // An odd position p goes to 2p - 1 and an even one to 2p, so 1, 2, 3, 4 become 1, 4, 5, 8.
        // With byes in the gaps the old pairs still meet, one round later.
        EXPECT_EQ(ParticipantsOf(field), (QList<long>{1, 0, 0, 2, 3, 0, 0, 4}));
        // Saved as 8: read back unshifted, no jokers stored.
        field.FillEmptyWithJokers();
        ASSERT_TRUE(field.SavePositionsChecked());
        // A second field on the same document reads what was just saved. A shift of 0 shows that
        // the new bracket size was taken over with the positions; otherwise they would be spread a
        // second time.
        CKoField again(doc.get());
        ASSERT_TRUE(again.Open(1, nullptr));
        EXPECT_EQ(again.GetPositionShift(), 0);
        EXPECT_EQ(ParticipantsOf(again), (QList<long>{1, 0, 0, 2, 3, 0, 0, 4}));
    }
    // 8 -> 4: 1 and 2 go to 1, 3 and 4 to 2, ...
    zortest::ExecRaw(path, "UPDATE Competitions SET ParticipCnt = 4 WHERE ID = 1;");
    {
        auto doc = Open();
        CKoField field(doc.get());
        ASSERT_TRUE(field.Open(1, nullptr));
        EXPECT_EQ(field.GetPositionShift(), -4);
        // Halving and rounding up takes 1, 4, 5 and 8 to 1, 2, 3 and 4, which undoes the spreading
        // above.
        EXPECT_EQ(ParticipantsOf(field), (QList<long>{1, 2, 3, 4}));
    }
}

TEST_F(KoFieldTest, SavingWritesTheMainBracketAndOnlyPlayers)
{
    auto doc = OpenWith(KoFile(3, 3));
    ASSERT_TRUE(doc);
    CKoField field(doc.get());
    ASSERT_TRUE(field.Open(1, nullptr));
    // Entrants 2, 1 and 3 go to positions 1, 2 and 4, out of ID order, so a save that mixed up IDs
    // and positions would show. Position 3 becomes a bye.
    field.SetPosition(0, 2, 0, 0);
    field.SetPosition(1, 1, 0, 0);
    field.SetPosition(3, 3, 0, 0);
    field.FillEmptyWithJokers();
    ASSERT_TRUE(field.SavePositionsChecked());
    // Saving creates the row of the main bracket, so its ID is asked for after the save.
    const long main = field.GetMainSubCompetition();
    ASSERT_GT(main, 0);
    EXPECT_EQ(zortest::QueryRawInt(path, "SELECT COUNT(*) FROM SubCompetitions WHERE CompID = 1"), 1);
    EXPECT_EQ(zortest::QueryRawText(path, "SELECT Name FROM SubCompetitions WHERE CompID = 1"), "KO-System");
    EXPECT_EQ(zortest::QueryRawInt(path, "SELECT Position FROM CompPlayers WHERE ID = 2"), 1);
    EXPECT_EQ(zortest::QueryRawInt(path, "SELECT Position FROM CompPlayers WHERE ID = 3"), 4);
    // Three rows and not four: the bye at position 3 has no entry that could be written.
    EXPECT_EQ(
        zortest::QueryRawInt(path, QStringLiteral("SELECT COUNT(*) FROM CompPlayers WHERE SubCompID = %1").arg(main)),
        3);
}

TEST_F(KoFieldTest, AnEntrantListLongerThanTheSeedTableLeavesTheRestUnplaced)
{
    auto doc = OpenWith(KoFile(4, 4));
    ASSERT_TRUE(doc);
    CKoField field(doc.get());
    ASSERT_TRUE(field.Open(1, nullptr));
    // Indices 0 and 3 are the places of seeds 1 and 2 in a bracket of four, which leaves those of
    // seeds 3 and 4.
    field.SetPosition(0, 1, 0, 0);
    field.SetPosition(3, 2, 0, 0);
    // Two seed positions left; the third entrant has none and overwrites nobody.
    zor::SRand(3);
    // The return value is the number placed, so a caller can tell that one of the three was left
    // over.
    EXPECT_EQ(field.PlaceAtSeedPositions({3, 4, 5}), 2);
    QList<long> placed = ParticipantsOf(field);
    // Which of 3 and 4 gets which slot is drawn, so the list is sorted before it is compared.
    std::sort(placed.begin(), placed.end());
    EXPECT_EQ(placed, (QList<long>{1, 2, 3, 4}));
}

TEST_F(KoFieldTest, EquallyStrongSeedsAreDrawnOntoTheirGroupOfPositions)
{
    auto doc = OpenWith(KoFile(4, 16));
    ASSERT_TRUE(doc);
    QSet<int> whereThird;
    // Each of the forty random starts must keep to the right positions, and all of them together
    // must show both outcomes. A single run could not prove that anything is drawn.
    for (unsigned seed = 1; seed <= 40; ++seed) {
        zor::SRand(seed);
        CKoField field(doc.get());
        ASSERT_TRUE(field.Open(1, nullptr));
        ASSERT_EQ(field.PlaceAtSeedPositions({1, 2}), 2);
        // Each call is one group of equal strength and goes on at the seed places still empty, so
        // the order of the calls is the order of strength.
        ASSERT_EQ(field.PlaceAtSeedPositions({3, 4}), 2);
        const QList<long> p = ParticipantsOf(field);
        // Sets are compared because the order inside a group is random: the first group owns
        // indices 0 and 15, the second 7 and 8.
        EXPECT_EQ(QSet<long>({p[0], p[15]}), QSet<long>({1, 2}));
        EXPECT_EQ(QSet<long>({p[7], p[8]}), QSet<long>({3, 4}));
        whereThird.insert(int(p.indexOf(3)));
    }
    EXPECT_EQ(whereThird, QSet<int>({7, 8}));
}

TEST_F(KoFieldTest, ReserveAreaPutsTheSecondClubMemberIntoTheOtherHalf)
{
    auto doc = OpenWith(KoFile(16, 16));
    ASSERT_TRUE(doc);
    for (unsigned seed = 1; seed <= 50; ++seed) {
        zor::SRand(seed);
        OpenKoField field(doc.get());
        ASSERT_TRUE(field.Open(1, nullptr));
        field.SetPosition(2, 1, 0, 0);
        // The club text is written by hand so that it equals the one passed to ReserveArea. The
        // entrant stands at position 3, in the upper half.
        field.At(2).club = QStringLiteral("7");
        int free = 15;
        ASSERT_TRUE(field.ReserveArea(kClubArea, 2, QStringLiteral("7"), free, 0, 0));
        const QList<int> reserved = PositionsHolding(field, kClubArea);
        ASSERT_EQ(reserved.size(), 1);
        // Positions 9 to 16 are the lower half. The reserved slot also carries the club text,
        // which shows whom it is kept for.
        EXPECT_GE(reserved[0], 9) << seed;
        EXPECT_EQ(field.Position(reserved[0] - 1).club, QStringLiteral("7"));
        EXPECT_TRUE(PositionsHolding(field, kLocked).isEmpty());
    }
}

TEST_F(KoFieldTest, CountCodeInOneAreaEmptiesEveryMark)
{
    auto doc = OpenWith(KoFile(4, 8));
    ASSERT_TRUE(doc);
    CKoField field(doc.get());
    ASSERT_TRUE(field.Open(1, nullptr));
    // The locked positions 2, 5 and 7 and the reserved position 3 leave 4 of the 8 slots free.
    for (int i : {1, 4, 6})
        field.SetPosition(i, kLocked, 0, 0);
    field.SetPosition(2, kReserved, 0, 0);
    int free = 4;
    // With the whole bracket as one area of eight, the call empties the slots holding the code and
    // gives them back to free: 4 + 3 = 7. The other code is left alone.
    field.CountCodeInAreas(kLocked, free, 1, 8, 0);
    EXPECT_EQ(free, 7);
    EXPECT_TRUE(PositionsHolding(field, kLocked).isEmpty());
    EXPECT_EQ(PositionsHolding(field, kReserved), (QList<int>{3}));
}

// Club 1 with four members, clubs 2 to 5 with two each: the separated draw of
// twelve entrants in sixteen.
TEST_F(KoFieldTest, TheSeparatedDrawSpreadsClubsOverQuartersAndHalves)
{
    // Index i belongs to entrant i + 1, so entrants 1 to 4 are club 1 and entrants 11 and 12 are
    // club 5.
    const QList<long> clubs = {1, 1, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5};
    auto doc = OpenWith(KoFile(12, 12, clubs));
    ASSERT_TRUE(doc);
    SetDependence(0);
    // The separation must hold for each random start, not just on average. The seed is printed so
    // that a failing draw can be repeated.
    for (unsigned seed = 1; seed <= 200; ++seed) {
        zor::SRand(seed);
        CKoField field(doc.get());
        ASSERT_TRUE(field.Open(1, nullptr));
        ASSERT_TRUE(field.DrawWithSeparation(COMP_TYPE_SINGLES)) << seed;
        const QList<long> p = ParticipantsOf(field);
        // Twelve different IDs mean that nobody was lost or replaced by a second copy of someone
        // else.
        QSet<long> placed;
        for (long id : p)
            if (id > 0)
                placed.insert(id);
        ASSERT_EQ(placed.size(), 12) << seed;
        // Six lists, so that the club number is the index; list 0 stays empty.
        QList<QList<int>> at(6);
        for (int i = 0; i < 16; ++i)
            if (p[i] > 0)
                at[clubs[p[i] - 1]] << i;
        // Index / 4 is the quarter of 16: four members in four quarters cannot meet before the
        // semi-finals. Index / 8 below is the half, which keeps the two members of a smaller club
        // apart until the final.
        QSet<int> quarters;
        for (int i : at[1])
            quarters.insert(i / 4);
        EXPECT_EQ(quarters.size(), 4) << "seed " << seed;
        for (int c = 2; c <= 5; ++c)
            EXPECT_NE(at[c][0] / 8, at[c][1] / 8) << "club " << c << " seed " << seed;
        // The four byes in four different pairs: no bye meets a bye.
        for (int i = 0; i < 16; i += 2)
            EXPECT_FALSE(p[i] == 0 && p[i + 1] == 0) << "seed " << seed;
    }
}

TEST_F(KoFieldTest, GroupWinnersGoTwoPerHalfSoTheirRunnersUpCanCross)
{
    auto doc = OpenWith(KoFile(8, 16));
    ASSERT_TRUE(doc);
    QList<FieldElem> winners, runners;
    for (int g = 1; g <= 4; ++g) {
        // A winner's participant ID equals its group number, and a runner-up's is 4 higher. One
        // comparison below therefore shows both a wrong entry and lost previous data.
        FieldElem w;
        w.participant = g;
        w.prevRank = 1;
        w.prevGroup = g;
        winners << w;
        FieldElem r;
        r.participant = 4 + g;
        r.prevRank = 2;
        r.prevGroup = g;
        runners << r;
    }
    for (unsigned seed = 1; seed <= 200; ++seed) {
        zor::SRand(seed);
        CKoField field(doc.get());
        ASSERT_TRUE(field.Open(1, nullptr));
        // The runners-up are handed over too, but the winners alone are placed here. A runner-up
        // in the field would fail the comparison of group and ID: 5 is not 1.
        ASSERT_TRUE(field.SetGroupQualifiers(winners, runners));
        int upper = 0;
        QSet<int> where;
        for (int i = 0; i < 16; ++i) {
            const FieldElem& p = field.Position(i);
            if (p.participant <= 0)
                continue;
            EXPECT_EQ(p.prevGroup, p.participant) << "previous data travel with the qualifier";
            where.insert(i + 1);
            if (i < 8)
                ++upper;
        }
        // These are the places of seeds 1 to 4. Positions 1 and 8 lie in the upper half, 9 and 16
        // in the lower, so each runner-up can find room in the half opposite its winner.
        EXPECT_EQ(where, QSet<int>({1, 16, 9, 8})) << seed;
        EXPECT_EQ(upper, 2) << seed;
    }
}

TEST_F(KoFieldTest, SetGroupQualifiersFailsWhenTheSeedTableRunsOut)
{
    // Winners and runners-up of n groups need 2n seed places: 64 in a bracket
    // of 64, 128 in a bracket of 128.
    auto doc = OpenWith(KoFile(2, 128));
    ASSERT_TRUE(doc);
    const struct
    {
        // 40 groups need 80 places: too many for 64, enough for 128. 64 groups need exactly 128,
        // the limit, and 65 would need 130.
        int size, groups;
        bool placed;
    } cases[] = {{64, 40, false}, {128, 40, true}, {128, 64, true}, {128, 65, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.groups << " groups into " << c.size);
        // The count is changed in the file under the open document. A new field reads it in Open,
        // so one document serves all the cases.
        zortest::ExecRaw(path, QStringLiteral("UPDATE Competitions SET ParticipCnt = %1 WHERE ID = 1;").arg(c.size));
        CKoField field(doc.get());
        ASSERT_TRUE(field.Open(1, nullptr));
        ASSERT_EQ(field.GetPosCount(), c.size);
        QList<FieldElem> many, next;
        for (int i = 0; i < c.groups; ++i) {
            FieldElem e;
            // No entry in the file has an ID of 1000 or more. That does no harm here because
            // nothing is saved.
            e.participant = 1000 + i;
            e.prevGroup = i;
            many << e;
            e.participant = 2000 + i;
            next << e;
        }
        EXPECT_EQ(field.SetGroupQualifiers(many, next), c.placed);
        if (!c.placed) {
            // On failure the field is left empty, not half filled.
            EXPECT_TRUE(field.IsEmpty());
            continue;
        }
        // The runners-up count towards the places needed, yet the field afterwards holds the
        // winners alone.
        int taken = 0;
        for (const FieldElem& p : field.Positions())
            taken += p.participant > 0 ? 1 : 0;
        EXPECT_EQ(taken, c.groups);
    }
}

TEST_F(KoFieldTest, SwapPartnerIsSearchedOutwardsInsideTheZone)
{
    auto doc = OpenWith(KoFile(2, 16));
    ASSERT_TRUE(doc);
    CKoField field(doc.get());
    ASSERT_TRUE(field.Open(1, nullptr));
    // Runners-up (rank 2) of groups 1, 1, 2 at 2, 3, 5; one of group 3 at 12.
    const struct
    {
        int index;
        long group;
    } placed[] = {{1, 1}, {2, 1}, {4, 2}, {11, 3}};
    for (const auto& p : placed)
        field.SetPosition(p.index, 100 + p.index, 2, p.group);
    // The neighbour at index 2 comes from the same group 1, so swapping with it would change
    // nothing. The search passes over it and the empty slots and stops at index 4, group 2.
    FieldElem me = field.Position(1);
    EXPECT_EQ(field.FindSwapPartner(me, false), 4);
    // Rank 2 keeps to its half: group 3's runner-up at 12 is out of reach for
    // the one at 5 in a half of group-2 runners only.
    field.SetPosition(1, 0, 0, 0);
    // Participant 0 empties a slot again; both group-1 runners-up go, so the upper half holds no
    // other group.
    field.SetPosition(2, 0, 0, 0);
    me = field.Position(4);
    EXPECT_EQ(field.FindSwapPartner(me, false), -1);
    // Passing true lifts the limit to the half, and the runner-up of group 3 is found.
    EXPECT_EQ(field.FindSwapPartner(me, true), 11);
}

TEST_F(KoFieldTest, AFeedingLoserListMatchesWholeItemsOnly)
{
    DrawFile f = KoFile(2, 2);
    // Competition 2 sends its losers to 12 and 3, never to 1.
    f.Sql(QStringLiteral("INSERT INTO Competitions (ID, Name, CompType, PlayMode, LooserCompIDList) "
                         "VALUES (2, 'Vorrunde', 0, 1, '12;3;');\n"
                         "INSERT INTO Competitions (ID, Name, CompType, PlayMode, ParticipCnt) "
                         "VALUES (3, 'Trost', 0, 0, 2);\n"));
    auto doc = OpenWith(f);
    ASSERT_TRUE(doc);
    CKoField one(doc.get());
    ASSERT_TRUE(one.Open(1, nullptr));
    // The list 12;3; has the character 1 inside 12, so a plain text search would wrongly hit.
    // Comparing whole items gives 0, meaning that no competition feeds this one.
    EXPECT_EQ(one.GetPrevCompetition(), 0);
    CKoField three(doc.get());
    ASSERT_TRUE(three.Open(3, nullptr));
    EXPECT_EQ(three.GetPrevCompetition(), 2);
}

TEST_F(KoFieldTest, OpenForQualifiersCountsWinnersOrTheLosersOfItsListIndex)
{
    // No entrants and a count of 0, so the bracket size has to come from the groups.
    DrawFile f = KoFile(0, 0);
    f.Sql(QStringLiteral("INSERT INTO Competitions (ID, Name, CompType, PlayMode, NextCompID, LooserCompIDList) "
                         "VALUES (2, 'Gruppen', 0, 1, 1, '4;3;');\n"
                         "INSERT INTO Competitions (ID, Name, CompType, PlayMode) VALUES (3, 'Trost', 0, 0);\n"));
    auto doc = OpenWith(f);
    ASSERT_TRUE(doc);
    QList<GroupData> groups(3);
    // The three groups are alike, but losers[0] and losers[1] differ, so taking the wrong list
    // index changes the sum.
    for (GroupData& g : groups) {
        g.size = 4;
        g.count = 1;
        g.winners = 2;
        g.losers[0] = 1;
        g.losers[1] = 2;
    }
    CKoField winners(doc.get());
    ASSERT_TRUE(winners.OpenForQualifiers(1, groups));
    // Three groups with 2 winners each give 6 qualifiers: a bracket of 8, with 6 as the stored
    // count.
    EXPECT_EQ(winners.GetPosCount(), 8);
    EXPECT_EQ(zortest::QueryRawInt(path, "SELECT ParticipCnt FROM Competitions WHERE ID = 1"), 6);
    CKoField losers(doc.get());
    ASSERT_TRUE(losers.OpenForQualifiers(3, groups));
    // Competition 3 is the second item of 4;3;, so losers[1] counts and 3 * 2 makes 6. The first
    // item would give 3.
    EXPECT_EQ(zortest::QueryRawInt(path, "SELECT ParticipCnt FROM Competitions WHERE ID = 3"), 6);
}

}  // namespace

namespace {

// Competition 2: four groups whose winners (persons 1, 3, 5, 7) and
// runners-up (2, 4, 6, 8) qualify for competition 1 (entries 1..8).
DrawFile GroupStageFile()
{
    DrawFile f = KoFile(8, 8);
    f.Sql(QStringLiteral("INSERT INTO Competitions (ID, Name, CompType, PlayMode, NextCompID) "
                         "VALUES (2, 'Vorrunde', 0, 1, 1);\n"));
    // Groups get IDs 11 to 14 and their entries 101 to 108: g = 3, r = 2 is entry 106 of person 6,
    // ranked second. The IDs differ from entries 1 to 8 of competition 1, so a field filled with
    // the wrong entries would show.
    for (int g = 1; g <= 4; ++g) {
        f.Sql(QStringLiteral("INSERT INTO SubCompetitions (ID, Name, CompID, GroupNum, WinnerCnt) "
                             "VALUES (%1, 'Gruppe %2', 2, %2, 2);\n")
                  .arg(10 + g)
                  .arg(g));
        for (int r = 1; r <= 2; ++r)
            f.Sql(QStringLiteral("INSERT INTO CompPlayers (ID, Name, PartID1, CompID, SubCompID, Rank, Position, "
                                 "Present, OnWaitingList) VALUES (%1, 'Q', %2, 2, %3, %4, %4, -1, 0);\n")
                      .arg(QString::number(100 + 2 * g - 2 + r), QString::number(2 * g - 2 + r),
                           QString::number(10 + g), QString::number(r)));
    }
    return f;
}

TEST_F(KoFieldTest, WinnersAndRunnersUpOfFourGroupsFillTheSeedPositions)
{
    auto doc = OpenWith(GroupStageFile());
    ASSERT_TRUE(doc);
    CKoField field(doc.get());
    ASSERT_TRUE(field.Open(1, nullptr));
    EXPECT_EQ(field.GetPrevCompetition(), 2);
    // The last argument 0 takes both ranks. The pairs come out as 1-6, 8-3, 5-2 and 4-7: no group
    // meets itself in round one, and a winner and its runner-up stand in different halves.
    ASSERT_TRUE(field.FillFromPreviousStage(2, true, 0));
    // Winners from the top at 1, 4, 5, 8; runners-up upwards from 5, then from the top.
    EXPECT_EQ(ParticipantsOf(field), (QList<long>{1, 6, 8, 3, 5, 2, 4, 7}));
    // Person p comes from group (p + 1) / 2 and is a winner when odd: 6 gives group 3 and rank 2.
    for (const FieldElem& p : field.Positions()) {
        EXPECT_EQ(p.prevGroup, (p.participant + 1) / 2);
        EXPECT_EQ(p.prevRank, 2 - p.participant % 2);
    }
}

TEST_F(KoFieldTest, FillFromPreviousStageOfOneRankLeavesTheOthers)
{
    auto doc = OpenWith(GroupStageFile());
    ASSERT_TRUE(doc);
    CKoField field(doc.get());
    ASSERT_TRUE(field.Open(1, nullptr));
    ASSERT_TRUE(field.FillFromPreviousStage(2, true, 1));
    EXPECT_EQ(ParticipantsOf(field), (QList<long>{1, 0, 0, 3, 5, 0, 0, 7}));
    CKoField none(doc.get());
    ASSERT_TRUE(none.Open(1, nullptr));
    // There is no competition 99: the call fails and the field stays empty.
    EXPECT_FALSE(none.FillFromPreviousStage(99, true, 0));
    EXPECT_TRUE(none.IsEmpty());
}

TEST_F(KoFieldTest, DrawnRunnersUpNeverMeetTheirGroupWinnerInRoundOne)
{
    DrawFile f = GroupStageFile();
    // Eight qualifiers in a bracket of 16 leave one bye for each first-round pair, so all four
    // winners can start with one.
    f.Sql(QStringLiteral("UPDATE Competitions SET ParticipCnt = 16 WHERE ID = 1;\n"));
    auto doc = OpenWith(f);
    ASSERT_TRUE(doc);
    SetDependence(0);
    for (unsigned seed = 1; seed <= 100; ++seed) {
        zor::SRand(seed);
        CKoField field(doc.get());
        ASSERT_TRUE(field.Open(1, nullptr));
        QList<FieldElem> winners, runners;
        for (int g = 1; g <= 4; ++g) {
            FieldElem e;
            e.participant = 2 * g - 1;
            e.prevRank = 1;
            e.prevGroup = g;
            winners << e;
            // The same element is reused, so the runner-up keeps the group number set for the
            // winner.
            e.participant = 2 * g;
            e.prevRank = 2;
            runners << e;
        }
        // The winners have to stand first: the draw of the runners-up is arranged around them.
        ASSERT_TRUE(field.SetGroupQualifiers(winners, runners));
        ASSERT_TRUE(field.DrawGroupQualifiers(COMP_TYPE_SINGLES, runners));
        const QList<long> p = ParticipantsOf(field);
        QList<long> placed;
        for (long id : p) {
            // Marks are negative codes. After the draw a slot may hold an entrant or 0, but no
            // mark used on the way.
            ASSERT_GE(id, 0) << "a code left, seed " << seed;
            if (id > 0)
                placed << id;
        }
        std::sort(placed.begin(), placed.end());
        ASSERT_EQ(placed, (QList<long>{1, 2, 3, 4, 5, 6, 7, 8})) << seed;
        for (int i = 0; i < 16; i += 2)
            if (p[i] > 0 && p[i + 1] > 0) {
                // (id + 1) / 2 is the group again: 3 and 4 both give 2 and must not form a pair.
                EXPECT_NE((p[i] + 1) / 2, (p[i + 1] + 1) / 2) << "seed " << seed;
            }
        // Group winners keep their byes: each first-round pair of a winner is otherwise empty.
        for (int w = 1; w <= 7; w += 2)
            EXPECT_EQ(p[p.indexOf(w) ^ 1], 0) << "seed " << seed;
    }
}

}  // namespace
