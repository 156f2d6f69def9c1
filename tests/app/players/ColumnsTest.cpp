// The column sets of the players views: which columns a tournament offers,
// shows as standard and most important, and hides at the first fill.

#include "players/PlayersColumns.h"

#include "foundation/vocab/Kinds.h"

#include <gtest/gtest.h>

namespace {

using namespace players;

constexpr unsigned B(int c)
{
    return Bit(c);
}
constexpr unsigned kStd = 0xF | B(ColAnnounced) | B(ColPresent) | B(ColTTR) | B(ColLicense) | B(ColDistrict) |
                          B(ColSingles) | B(ColDoubles) | B(ColMixed);
constexpr unsigned kImp = 0xF | B(ColTTR) | B(ColLicense) | B(ColDistrict);
constexpr unsigned kPrev = B(ColPrevRank) | B(ColPrevOrganizer);
constexpr unsigned kTypes = B(ColSingles) | B(ColDoubles) | B(ColMixed);

struct ColumnCase
{
    const char* name;
    ColumnFacts facts;
    unsigned all, standard, important, hiddenAtFill;
};

ColumnFacts facts(int kind, bool mini = false, int level = 0, int structure = 0, int teamKind = 0,
                  bool autoTypes = true, bool s = true, bool d = true, bool m = true)
{
    ColumnFacts f;
    f.tourneyKind = kind;
    f.miniChampionship = mini;
    f.miniLevel = level;
    f.federationStructure = structure;
    f.teamKind = teamKind;
    f.autoCompTypeColumns = autoTypes;
    f.hasSingles = s;
    f.hasDoubles = d;
    f.hasMixed = m;
    f.standard = kStd;
    f.important = kImp;
    return f;
}

class ColumnSetsTable : public ::testing::TestWithParam<ColumnCase>
{};

TEST_P(ColumnSetsTable, FollowTheTournament)
{
    const ColumnCase& c = GetParam();
    const ColumnSets s = DecideColumnSets(c.facts);
    EXPECT_EQ(s.all, c.all) << std::hex << s.all;
    EXPECT_EQ(s.standard, c.standard) << std::hex << s.standard;
    EXPECT_EQ(s.important, c.important) << std::hex << s.important;
    EXPECT_EQ(s.hiddenAtFill, c.hiddenAtFill) << std::hex << s.hiddenAtFill;
}

constexpr unsigned kNoPrev = kAllColumns & ~kPrev;
constexpr unsigned kMiniAll = kAllColumns & ~(B(ColTTR) | B(ColLicense));

INSTANTIATE_TEST_SUITE_P(
    Cases, ColumnSetsTable,
    ::testing::Values(
        // An ordinary individual tournament: the previous round's columns do not exist.
        ColumnCase{"Individual", facts(TOURNEY_KIND_INDIVIDUAL), kNoPrev, kStd, kImp, 0},
        // Mini championship below district level: no rating or licence; the previous round exists but is hidden.
        ColumnCase{"MiniLocal", facts(TOURNEY_KIND_INDIVIDUAL, true, 1), kMiniAll, kStd & ~(B(ColTTR) | B(ColLicense)),
                   kImp & ~(B(ColTTR) | B(ColLicense)), kPrev},
        // From district level on the previous round's place and organiser are standard.
        ColumnCase{"MiniDistrict", facts(TOURNEY_KIND_INDIVIDUAL, true, 2), kMiniAll,
                   (kStd & ~(B(ColTTR) | B(ColLicense))) | kPrev, kImp & ~(B(ColTTR) | B(ColLicense)), 0},
        // No districts in the federation: the district column goes from every set.
        ColumnCase{"Structure1", facts(TOURNEY_KIND_INDIVIDUAL, false, 0, 1), kNoPrev & ~B(ColDistrict),
                   kStd & ~B(ColDistrict), kImp & ~B(ColDistrict), 0},
        // Team tournaments have no competition-type columns.
        ColumnCase{"Team", facts(TOURNEY_KIND_TEAM), kNoPrev & ~kTypes, kStd & ~kTypes, kImp, 0},
        // Teams of districts show the district, teams of regions the region.
        ColumnCase{"TeamOfRegions", facts(TOURNEY_KIND_TEAM, false, 0, 0, TEAM_KIND_REGIONS), kNoPrev & ~kTypes,
                   (kStd & ~kTypes) | B(ColRegion), kImp, 0},
        ColumnCase{"TeamOfDistrictsWithoutDistricts", facts(TOURNEY_KIND_TEAM, false, 0, 1, TEAM_KIND_DISTRICTS),
                   kNoPrev & ~kTypes & ~B(ColDistrict), kStd & ~kTypes & ~B(ColDistrict), kImp & ~B(ColDistrict), 0},
        // Types no class offers leave the sets and are hidden, but still exist.
        ColumnCase{"NoDoublesOffered", facts(TOURNEY_KIND_INDIVIDUAL, false, 0, 0, 0, true, true, false, true), kNoPrev,
                   kStd & ~B(ColDoubles), kImp, B(ColDoubles)},
        ColumnCase{"NothingOfferedNoAuto", facts(TOURNEY_KIND_INDIVIDUAL, false, 0, 0, 0, false, false, false, false),
                   kNoPrev, kStd, kImp, 0}),
    [](const ::testing::TestParamInfo<ColumnCase>& info) { return std::string(info.param.name); });

TEST(PlayersColumns, TitlesFollowTheTournamentAndTheBirthDisplay)
{
    EXPECT_EQ(ColumnTitle(ColClub, false, false), QStringLiteral("Verein"));
    EXPECT_EQ(ColumnTitle(ColClub, true, false), QStringLiteral("Ortsname"));
    EXPECT_EQ(ColumnTitle(ColBirth, false, true), QStringLiteral("Geburtsdatum"));
    EXPECT_EQ(ColumnTitle(ColBirth, false, false), QStringLiteral("Geburtsjahr"));
    EXPECT_EQ(ColumnTitle(ColumnCount, false, false), QStringLiteral("unbekannt"));
    EXPECT_EQ(CompTypeEditor(true), edit::Check);
    EXPECT_EQ(CompTypeEditor(false), 259u);
}

}  // namespace
