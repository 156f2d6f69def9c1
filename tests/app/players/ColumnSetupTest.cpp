// What the players views' columns follow: a federation structure read anew
// hides the district column or brings it back, and the sets follow every fact.

#include "players/PlayersColumnSetup.h"

#include "foundation/vocab/Kinds.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace players;

constexpr unsigned kDistrict = Bit(ColDistrict);
constexpr unsigned kAll = kAllColumns;

CPlayersColumnSetup startedWith(int structure)
{
    ColumnFacts facts;
    facts.tourneyKind = TOURNEY_KIND_INDIVIDUAL;
    facts.standard = kFixedColumns | kDistrict;
    CPlayersColumnSetup setup;
    setup.Start(facts, structure);
    setup.Decide();
    return setup;
}

struct StructureCase
{
    const char* name;
    int from, to;
    unsigned hidden, all;
    std::optional<unsigned> expected;
};

TEST(PlayersColumnSetup, TheDistrictColumnFollowsTheFederationStructure)
{
    const unsigned tiny = Bit(ColSex);
    const StructureCase cases[] = {
        {"the same structure changes nothing", 0, 0, 0, kAll, std::nullopt},
        {"without districts a shown district column goes", 0, 1, tiny, kAll, tiny | kDistrict},
        {"without districts a hidden district column stays hidden", 0, 1, kDistrict, kAll, std::nullopt},
        {"with districts it comes back while every other column is shown", 1, 0, kDistrict, kAll, 0u},
        {"with districts it stays hidden beside another hidden column", 1, 0, kDistrict | tiny, kAll, std::nullopt},
        {"with districts a shown district column stays", 1, 0, 0, kAll, std::nullopt},
        {"a list without a district column keeps its columns", 1, 0, kDistrict, kAll & ~kDistrict, std::nullopt},
    };
    for (const StructureCase& c : cases) {
        SCOPED_TRACE(c.name);
        CPlayersColumnSetup setup = startedWith(c.from);
        EXPECT_EQ(setup.FollowFederationStructure(c.to, c.hidden, c.all), c.expected);
        EXPECT_EQ(setup.Facts().federationStructure, c.to);
        // The sets are decided from the new structure, whatever the columns do.
        EXPECT_EQ((setup.Sets().all & kDistrict) != 0, c.to != 1);
    }
}

}  // namespace
