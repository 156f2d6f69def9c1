// The plan of new teams from plain rows: which units get how many teams, with
// which names and letters, before anything is written.

#include "document/TeamBuilder.h"
#include "document/ZorDoc.h"

#include <gtest/gtest.h>

#include <ostream>

using Player = CTeamBuilder::PlayerRow;
using Team = CTeamBuilder::TeamRow;
using Unit = CTeamBuilder::Unit;
using Planned = CTeamBuilder::PlannedTeam;

// Feeds plain lists of units, players and existing teams to CTeamBuilder::PlanTeams and compares
// the returned list with the expected one, order included. One parameterised test runs the cases
// of both suites, the second of which deals with building again when teams exist. No document is
// opened, so a new rule can be covered by adding a PlanCase. PrintTo stands outside the unnamed
// namespace because gtest looks it up in the namespace of the printed type; with it a failed case
// shows unit, name and letter of the teams.
inline void PrintTo(const Planned& t, std::ostream* os)
{
    *os << t.unitID << " '" << t.name.toStdString() << "' [" << t.letter.toStdString() << "]";
}

namespace {

// count players of a club, in its district and region; the first ones in team.
QList<Player> Players(long club, const QString& district, const QString& region, int count, long team = 0,
                      int inTeam = 0)
{
    // The counter runs on across calls, so lists joined with + never share a player ID. The IDs
    // depend on the order of the calls, and no expectation uses them.
    static long nextID = 1;
    QList<Player> rows;
    // Team 0 means a free player: Players(1, "", "", 6, 50, 2) gives two players of team 50 and
    // four free ones.
    for (int i = 0; i < count; ++i)
        rows.append({nextID++, club, district, region, i < inTeam ? team : 0});
    return rows;
}

struct PlanCase
{
    // Printed when the case fails, as it tells the rows apart.
    const char* what;
    int kind;
    // Players needed for one team; 0 stands for a system without players and must give an empty
    // plan.
    int perTeam;
    QList<Unit> units;
    QList<Player> players;
    // The last two numbers of a row are the team's units, equal if it has just one. Places still
    // open in an existing team are taken off the free players first: with two per team, four free
    // players and one empty team leave two players, so one new team; five free players and two
    // empty teams leave one player, so none.
    QList<Team> teams;
    QList<Planned> expected;
};

class TeamPlanTest : public ::testing::TestWithParam<PlanCase>
{};

TEST_P(TeamPlanTest, PlansTheTeamsTheUnitsFill)
{
    const PlanCase& c = GetParam();
    EXPECT_EQ(CTeamBuilder::PlanTeams(c.kind, c.perTeam, c.units, c.players, c.teams), c.expected) << c.what;
}

// Shared by several cases; the third club has a single player and so never fills a team of two.
const QList<Unit> kClubs{{1, "TTC Adorf"}, {2, "TSV Bdorf"}, {3, "SV Cdorf"}};
// With two per team, 5 players make two teams with one player over, 3 make one team and 1 makes
// none. Taken as one region with four per team, the 9 players make two teams.
const QList<Player> kClubPlayers = Players(1, "Kreis Nord", "Bezirk A", 5) + Players(2, "Kreis Nord", "Bezirk A", 3) +
                                   Players(3, "Kreis Süd", "Bezirk A", 1);

// A single team gets the plain unit name only if the unit has no team yet. Next to the existing
// team 60 the one new team is already called A, and after an existing A the letters go on with B
// and C: 6 players less the 2 in team 50 fill two more. In the district case the clubs of Kreis
// Nord add up to 5 + 3 = 8 players, hence A to D, while 3 players in Kreis Süd make one plain
// team.
INSTANTIATE_TEST_SUITE_P(
    Cases, TeamPlanTest,
    ::testing::Values(
        PlanCase{"two teams' worth get letters, fewer a plain name, too few none",
                 TEAM_KIND_CLUBS,
                 2,
                 kClubs,
                 kClubPlayers,
                 {},
                 {{1, "TTC Adorf A", "A"}, {1, "TTC Adorf B", "B"}, {2, "TSV Bdorf", ""}}},
        PlanCase{"the teams of a first run are not planned again",
                 TEAM_KIND_CLUBS,
                 2,
                 kClubs,
                 kClubPlayers,
                 {{50, "TTC Adorf A", "A", 1, 1}, {51, "TTC Adorf B", "B", 1, 1}, {52, "TSV Bdorf", "", 2, 2}},
                 {}},
        PlanCase{"a full existing team counts and the next letters follow",
                 TEAM_KIND_CLUBS,
                 2,
                 {{1, "TTC Adorf"}},
                 Players(1, "", "", 6, 50, 2),
                 {{50, "TTC Adorf A", "A", 1, 1}},
                 {{1, "TTC Adorf B", "B"}, {1, "TTC Adorf C", "C"}}},
        PlanCase{"a team of two units takes its players but no letter of either",
                 TEAM_KIND_CLUBS,
                 2,
                 {{1, "TTC Adorf"}},
                 Players(1, "", "", 4, 60, 2),
                 {{60, "TTC Adorf / TSV Bdorf", "", 1, 2}},
                 {{1, "TTC Adorf A", "A"}}},
        PlanCase{"districts gather their clubs' players, names compared without case",
                 TEAM_KIND_DISTRICTS,
                 2,
                 {{11, "Kreis Nord"}, {12, "Kreis Süd"}},
                 Players(1, "kreis nord", "Bezirk A", 5) + Players(2, "Kreis Nord", "Bezirk A", 3) +
                     Players(3, "Kreis Süd", "Bezirk A", 3),
                 {},
                 {{11, "Kreis Nord A", "A"},
                  {11, "Kreis Nord B", "B"},
                  {11, "Kreis Nord C", "C"},
                  {11, "Kreis Nord D", "D"},
                  {12, "Kreis Süd", ""}}},
        PlanCase{"a region covers all its districts",
                 TEAM_KIND_REGIONS,
                 4,
                 {{21, "Bezirk A"}},
                 kClubPlayers,
                 {},
                 {{21, "Bezirk A A", "A"}, {21, "Bezirk A B", "B"}}},
        PlanCase{"letters end at Z",
                 TEAM_KIND_CLUBS,
                 2,
                 {{1, "TTC Adorf"}},
                 Players(1, "", "", 60),
                 {},
                 [] {
                     // 60 players would fill 30 teams of two, but there are 26 letters, so the
                     // plan is expected to stop there and leave 8 players without a team.
                     QList<Planned> all;
                     for (char l = 'A'; l <= 'Z'; ++l)
                         all.append({1, QStringLiteral("TTC Adorf %1").arg(QChar(l)), QString(QChar(l))});
                     return all;
                 }()},
        PlanCase{"players without a club belong to no club, district or region",
                 TEAM_KIND_DISTRICTS,
                 2,
                 {{11, "Kreis Nord"}, {13, ""}},
                 Players(0, "", "", 6) + Players(1, "Kreis Nord", "", 2),
                 {},
                 {{11, "Kreis Nord", ""}}},
        PlanCase{"players without a club make no club team",
                 TEAM_KIND_CLUBS,
                 2,
                 {{1, "TTC Adorf"}},
                 Players(0, "", "", 6) + Players(1, "", "", 1),
                 {},
                 {}},
        PlanCase{"a system without players plans nothing", TEAM_KIND_CLUBS, 0, kClubs, kClubPlayers, {}, {}}));

// Building again after teams exist: a team of the unit keeps room for its players, so no
// planned team stays empty.
INSTANTIATE_TEST_SUITE_P(
    Again, TeamPlanTest,
    ::testing::Values(PlanCase{"a plain-named team keeps room for its players: one more team, lettered from A",
                               TEAM_KIND_CLUBS,
                               2,
                               {{1, "TTC Adorf"}},
                               Players(1, "", "", 4),
                               {{70, "TTC Adorf", "", 1, 1}},
                               {{1, "TTC Adorf A", "A"}}},
                      PlanCase{"a team not yet full takes free players before a further team",
                               TEAM_KIND_CLUBS,
                               2,
                               {{1, "TTC Adorf"}},
                               Players(1, "", "", 4, 50, 1),
                               {{50, "TTC Adorf A", "A", 1, 1}},
                               {{1, "TTC Adorf B", "B"}}},
                      PlanCase{"empty teams of an earlier run, one player over: nothing more",
                               TEAM_KIND_CLUBS,
                               2,
                               {{1, "TTC Adorf"}},
                               Players(1, "", "", 5),
                               {{50, "TTC Adorf A", "A", 1, 1}, {51, "TTC Adorf B", "B", 1, 1}},
                               {}}));

}  // namespace
