// The separated draw on a plain bracket field: every entrant placed once,
// clubs kept apart in the first round, the messages for missing areas, the
// levels a range drops, and failures that leave the previous draw.

#include "DrawTestUtil.h"

#include "runtime/Random.h"
#include "stringids/drawfields.h"

#include <QSet>

using namespace drawtest;
using namespace zor::draw;
using zortest::Expect;

namespace {

// Clubs 1-5 in districts and regions; entrants 100*club + k.
DrawFile ClubsFixture(const QList<int>& sizes)
{
    DrawFile f;
    const char* districts[] = {"Nord", "Süd", "Mitte", "Nord", "West"};
    const char* regions[] = {"Ost", "Ost", "West", "Ost", "West"};
    for (int c = 0; c < sizes.size(); ++c) {
        f.Club(c + 1, QString::fromUtf8(districts[c % 5]), QString::fromUtf8(regions[c % 5]));
        for (int k = 1; k <= sizes[c]; ++k)
            f.Entrant(100 * (c + 1) + k, c + 1);
    }
    return f;
}

// Every entrant of ids once in the field, and nothing else but empties.
void ExpectPlacedOnce(const TestField& field, const QList<long>& ids)
{
    QList<long> placed;
    for (long p : field.Participants()) {
        EXPECT_GE(p, 0) << "a code left in the field";
        if (p > 0)
            placed << p;
    }
    std::sort(placed.begin(), placed.end());
    QList<long> expected = ids;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(placed, expected);
}

QList<long> EntrantIds(const QList<int>& sizes)
{
    QList<long> ids;
    for (int c = 0; c < sizes.size(); ++c)
        for (int k = 1; k <= sizes[c]; ++k)
            ids << 100 * (c + 1) + k;
    return ids;
}

// First-round pairs (1-2, 3-4, ...) with two entrants of one club.
int ClubMeetings(const TestField& field)
{
    int meetings = 0;
    const QList<long> p = field.Participants();
    for (int i = 0; i + 1 < p.size(); i += 2)
        if (p[i] > 0 && p[i + 1] > 0 && p[i] / 100 == p[i + 1] / 100)
            ++meetings;
    return meetings;
}

class SeparatedDrawTest : public DrawTest
{};

TEST_F(SeparatedDrawTest, WithAFixedSeedEveryEntrantIsPlacedExactlyOnce)
{
    const QList<int> sizes = {5, 4, 3, 2, 1};
    auto doc = OpenWith(ClubsFixture(sizes));
    ASSERT_TRUE(doc);
    for (int bits :
         {0, kSeparateDistricts, kSeparateRegions, kSeparateDistricts | kSeparateRegions, kNoClubSeparation}) {
        SetDependence(bits);
        zor::SRand(7);
        TestField field(doc.get(), 16);
        ASSERT_TRUE(field.Open(1, nullptr));
        ASSERT_TRUE(field.DrawWithSeparation(COMP_TYPE_SINGLES)) << bits;
        ExpectPlacedOnce(field, EntrantIds(sizes));

        zor::SRand(7);
        TestField range(doc.get(), 16);
        ASSERT_TRUE(range.Open(1, nullptr));
        ASSERT_TRUE(range.DrawRange(COMP_TYPE_SINGLES, EntrantIds(sizes), 0, 0, 0)) << bits;
        ExpectPlacedOnce(range, EntrantIds(sizes));
    }
}

TEST_F(SeparatedDrawTest, MembersOfOneClubNeverMeetInTheFirstRoundWhenTheFieldAllowsIt)
{
    // Clubs of at most half the field; full and with byes.
    const struct
    {
        QList<int> sizes;
        int fieldSize;
        int bits;
    } cases[] = {
        {{8, 4, 2, 1, 1}, 16, 0},
        {{4, 3, 3, 1, 1}, 16, 0},
        {{6, 3, 2, 1}, 16, kSeparateDistricts | kSeparateRegions},
        {{4, 4, 2, 2}, 16, kSeparateRegions},
    };
    for (const auto& c : cases) {
        auto doc = OpenWith(ClubsFixture(c.sizes));
        ASSERT_TRUE(doc);
        SetDependence(c.bits);
        for (unsigned seed = 1; seed <= 200; ++seed) {
            zor::SRand(seed);
            TestField field(doc.get(), c.fieldSize);
            ASSERT_TRUE(field.Open(1, nullptr));
            ASSERT_TRUE(field.DrawWithSeparation(COMP_TYPE_SINGLES));
            ASSERT_EQ(ClubMeetings(field), 0)
                << "seed " << seed << ": " << field.DumpPositions().join(' ').toStdString();
            ExpectPlacedOnce(field, EntrantIds(c.sizes));

            zor::SRand(seed);
            TestField range(doc.get(), c.fieldSize);
            ASSERT_TRUE(range.Open(1, nullptr));
            ASSERT_TRUE(range.DrawRange(COMP_TYPE_SINGLES, EntrantIds(c.sizes), 0, 0, 0));
            ASSERT_EQ(ClubMeetings(range), 0) << "range, seed " << seed;
        }
        doc.reset();
        path = zortest::NewTournamentFile();
    }
}

TEST_F(SeparatedDrawTest, NoClubSeparationRunsNoCountQuery)
{
    auto doc = OpenWith(ClubsFixture({3, 3, 2}));
    ASSERT_TRUE(doc);
    SetDependence(kNoClubSeparation);
    TestField field(doc.get(), 8);
    ASSERT_TRUE(field.Open(1, nullptr));
    ASSERT_TRUE(field.DrawWithSeparation(COMP_TYPE_SINGLES));
    EXPECT_EQ(field.Draw().QueriesRun(), (QStringList{"SinglePlayers", "SinglePlayers"}));
    EXPECT_EQ(field.reserveCalls, 0);
    ExpectPlacedOnce(field, EntrantIds({3, 3, 2}));

    SetDependence(0);
    ASSERT_TRUE(field.Open(1, nullptr));
    ASSERT_TRUE(field.DrawWithSeparation(COMP_TYPE_SINGLES));
    EXPECT_TRUE(field.Draw().QueriesRun().contains(QStringLiteral("SingleClubCount")));
}

TEST_F(SeparatedDrawTest, MissingAreasAreReportedAndTheFieldStaysAsItWas)
{
    const struct
    {
        const char* what;
        int tourneyKind;
        int bits;
        unsigned message;   // 0: no message, the draw goes on
        int structure = 0;  // "Settings"/"FederationStructure"
    } cases[] = {
        {"player without club", TOURNEY_KIND_INDIVIDUAL, 0, IDS_DRAW_PLAYER_WITHOUT_CLUB},
        {"club that names no record", TOURNEY_KIND_INDIVIDUAL, -1, IDS_DRAW_PLAYER_WITHOUT_CLUB},
        {"team without club", TOURNEY_KIND_TEAM, 0, IDS_DRAW_TEAM_WITHOUT_CLUB},
        {"club without district", TOURNEY_KIND_INDIVIDUAL, kSeparateDistricts, IDS_DRAW_CLUB_WITHOUT_DISTRICT},
        {"club without region", TOURNEY_KIND_INDIVIDUAL, kSeparateRegions, IDS_DRAW_CLUB_WITHOUT_REGION},
        {"club without both", TOURNEY_KIND_INDIVIDUAL, kSeparateDistricts | kSeparateRegions,
         IDS_DRAW_CLUB_WITHOUT_DISTRICT},
        // A federation without districts: the district level is dropped, the gap is no fault.
        {"club without district, structure 1", TOURNEY_KIND_INDIVIDUAL, kSeparateDistricts, 0, 1},
        {"club without district, structure 2", TOURNEY_KIND_INDIVIDUAL, kSeparateDistricts,
         IDS_DRAW_CLUB_WITHOUT_DISTRICT, 2},
    };
    for (const auto& c : cases) {
        DrawFile f(c.tourneyKind);
        f.Club(1, QStringLiteral("Nord"), QStringLiteral("Ost"));
        f.Club(2, QString(), QString());  // no district, no region
        f.Entrant(11, 1);
        f.Entrant(12, 1);
        f.Entrant(21, 2);
        if (c.bits < 0)
            f.Club(999, QString(), QString());
        f.Entrant(31, c.bits > 0 ? 2 : c.bits < 0 ? 999 : 0);  // the gap the case is about
        if (c.bits < 0)  // deleted after the player named it: a file may still hold such a reference
            f.Sql(QStringLiteral("DELETE FROM Clubs WHERE ID = 999;\n"));
        auto doc = OpenWith(f, c.tourneyKind == TOURNEY_KIND_TEAM ? COMP_TYPE_TEAM : COMP_TYPE_SINGLES);
        ASSERT_TRUE(doc) << c.what;
        SetDependence(qMax(c.bits, 0));
        zordoctest::SetProfileInt("Settings", "FederationStructure", c.structure);
        TestField field(doc.get(), 4);
        ASSERT_TRUE(field.Open(1, nullptr));
        ASSERT_TRUE(field.SetPosition(2, 12, 0, 0));
        const QList<long> before = field.Participants();
        const int compType = c.tourneyKind == TOURNEY_KIND_TEAM ? COMP_TYPE_TEAM : COMP_TYPE_SINGLES;
        if (c.message == 0) {
            const qsizetype shown = ui.Boxes().size();
            EXPECT_TRUE(field.DrawWithSeparation(compType)) << c.what;
            EXPECT_EQ(ui.Boxes().size(), shown) << c.what;
            ExpectPlacedOnce(field, {11, 12, 21, 31});
        } else {
            ui.ExpectBox(Expect::Id(c.message));
            EXPECT_FALSE(field.DrawWithSeparation(compType)) << c.what;
            EXPECT_EQ(field.Participants(), before) << c.what;
        }
        doc.reset();
        path = zortest::NewTournamentFile();
    }
}

TEST_F(SeparatedDrawTest, ACompetitionWithoutEntrantsIsReportedAsMissingClubs)
{
    auto doc = OpenWith(DrawFile(TOURNEY_KIND_TEAM), COMP_TYPE_TEAM);
    ASSERT_TRUE(doc);
    SetDependence(0);
    TestField field(doc.get(), 4);
    ASSERT_TRUE(field.Open(1, nullptr));
    ui.ExpectBox(Expect::Id(IDS_DRAW_PLAYER_WITHOUT_CLUB));
    EXPECT_FALSE(field.DrawWithSeparation(COMP_TYPE_TEAM));
}

TEST_F(SeparatedDrawTest, ARangeDropsALevelWhereOneAreaHoldsMoreThanHalf)
{
    // Clubs 1, 2, 4 lie in region Ost, 3 and 5 in West; districts Nord (1, 4), Süd, Mitte, West.
    const struct
    {
        QList<int> sizes;
        int bits;
        int after;
    } cases[] = {
        {{2, 2, 2, 1, 1}, kSeparateRegions, 0},                     // Ost holds 5 of 8
        {{1, 1, 2, 2, 2}, kSeparateRegions, kSeparateRegions},      // 4 : 4 stays
        {{3, 1, 1, 1, 1}, kSeparateRegions, 0},                     // Ost holds 5 of a range of 8
        {{3, 0, 1, 2, 1}, kSeparateDistricts, 0},                   // Nord holds 5
        {{2, 1, 2, 1, 2}, kSeparateDistricts, kSeparateDistricts},  // Nord holds 3
        {{5, 1, 1, 1}, 0, 0},                                       // a club of 5 is still separated
    };
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const auto& c = cases[i];
        auto doc = OpenWith(ClubsFixture(c.sizes));
        ASSERT_TRUE(doc);
        SetDependence(c.bits);
        zor::SRand(3);
        TestField field(doc.get(), 8);
        ASSERT_TRUE(field.Open(1, nullptr));
        ASSERT_TRUE(field.DrawRange(COMP_TYPE_SINGLES, EntrantIds(c.sizes), 0, 0, 0)) << i;
        EXPECT_EQ(field.Draw().Dependence(), c.after) << i;
        ExpectPlacedOnce(field, EntrantIds(c.sizes));
        doc.reset();
        path = zortest::NewTournamentFile();
    }
}

TEST_F(SeparatedDrawTest, EntrantsOfABrokenAreaGoToEmptyPositionsOrTheDrawFails)
{
    auto doc = OpenWith(ClubsFixture({3, 3}));
    ASSERT_TRUE(doc);
    SetDependence(0);

    // One position fewer per club: the entrants left over find the empty ones.
    TestField field(doc.get(), 8);
    ASSERT_TRUE(field.Open(1, nullptr));
    field.shortBy = 1;
    ASSERT_TRUE(field.DrawWithSeparation(COMP_TYPE_SINGLES));
    ExpectPlacedOnce(field, EntrantIds({3, 3}));

    // The first club's positions under a wrong name, and no empty position
    // left: the draw fails, says so and keeps the previous draw.
    TestField full(doc.get(), 6);
    ASSERT_TRUE(full.Open(1, nullptr));
    ASSERT_TRUE(full.SetPosition(0, 101, 0, 0));
    full.misnameFirst = true;
    const QList<long> before = full.Participants();
    ui.ExpectBox(Expect::Id(IDS_DRAW_ENTRANT_UNPLACED));
    EXPECT_FALSE(full.DrawWithSeparation(COMP_TYPE_SINGLES));
    EXPECT_EQ(full.Participants(), before);
}

TEST_F(SeparatedDrawTest, EntrantsAlreadyInTheRangeStayWhereTheyAre)
{
    auto doc = OpenWith(ClubsFixture({4, 2, 2}));
    ASSERT_TRUE(doc);
    SetDependence(0);
    for (unsigned seed = 1; seed <= 20; ++seed) {
        zor::SRand(seed);
        TestField field(doc.get(), 8);
        ASSERT_TRUE(field.Open(1, nullptr));
        ASSERT_TRUE(field.SetPosition(5, 101, 0, 0));
        ASSERT_TRUE(field.DrawRange(COMP_TYPE_SINGLES, {102, 103, 104, 201, 202, 301, 302}, 0, 0, 0));
        EXPECT_EQ(field.Position(5).participant, 101);
        ExpectPlacedOnce(field, EntrantIds({4, 2, 2}));
    }
}

// A step that fails ends the draw with false and no word of its own; the
// positions stay as far as the draw got (the caller keeps or reloads them).
// The entry count is the competition's stored one, taken before anything
// else: a count the entrants do not add up to stops the draw as entrants
// without a club would.
TEST_F(SeparatedDrawTest, AFailingStepEndsTheDrawWhereItGot)
{
    const struct
    {
        const char* what;
        QList<int> sizes;
        int positions;
        int storedCount;  // -1: the entrants' number
        long preset;      // entrant at the last position (0: none)
        unsigned message;
        QList<long> after;
    } cases[] = {
        // Club 2 finds one free position for its two entrants not yet placed.
        {"a reservation without room", {3, 3}, 4, -1, 201, 0, {kClubArea, kClubArea, kClubArea, 201}},
        {"a stored count above the entrants", {2, 2}, 4, 5, 0, IDS_DRAW_PLAYER_WITHOUT_CLUB, {0, 0, 0, 0}},
        {"a stored count below the entrants", {2, 2}, 4, 3, 0, IDS_DRAW_PLAYER_WITHOUT_CLUB, {0, 0, 0, kJoker}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DrawFile f = ClubsFixture(c.sizes);
        if (c.storedCount >= 0)
            f.Sql(QStringLiteral("UPDATE Competitions SET ParticipCnt = %1 WHERE ID = 1;").arg(c.storedCount));
        auto doc = OpenWith(f);
        ASSERT_TRUE(doc);
        SetDependence(0);
        TestField field(doc.get(), c.positions);
        ASSERT_TRUE(field.Open(1, nullptr));
        if (c.preset) {
            ASSERT_TRUE(field.SetPosition(c.positions - 1, c.preset, 0, 0));
        }
        if (c.message)
            ui.ExpectBox(Expect::Id(c.message));
        EXPECT_FALSE(field.DrawWithSeparation(COMP_TYPE_SINGLES));
        EXPECT_EQ(field.Participants(), c.after);
        ui.VerifyAllUsed();
        doc.reset();
        path = zortest::NewTournamentFile();
    }
}

}  // namespace
