// Whole tournaments, drawn through the draw fields and played to the end by
// the result simulator through match progress, for every play mode: after
// each, every game has a result or is a bye, nobody plays twice in a round,
// the places are given once, no row points at a missing row, and a replay
// with the same seed writes the same contents.

#include "TournamentMaker.h"

#include "drawfields/SwitzerGrpField.h"
#include "foundation/vocab/Kinds.h"
#include "progress/Results.h"
#include "support/ScriptedUiPort.h"
#include "support/QtPrinters.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

using tourney::StageSetup;
using tourney::TournamentMaker;

namespace {

// Builds the tournament; the competitions to play through, in order.
using Builder = std::function<QList<long>(TournamentMaker&)>;

// Clears the settings on both sides of a test, so what one tournament stores there neither reaches
// the next test nor comes from the one before.
class Tournaments : public ::testing::Test
{
protected:
    void SetUp() override { zortest::ResetSettings(); }
    void TearDown() override { zortest::ResetSettings(); }

    // Builds and plays the tournament; empty when it was played to its end.
    QString Play(TournamentMaker& t, const Builder& build)
    {
        // Has to come before the builder runs: Doc() dereferences the document without a check.
        if (!t.IsOpen())
            return QStringLiteral("the file does not open");
        // The builder is evaluated once, before the first pass, so all its competitions exist with
        // their entrants before the first of them is drawn. The first failure ends the run, and
        // later competitions stay unplayed.
        for (long comp : build(t)) {
            const QString failed = t.PlayThrough(comp);
            if (!failed.isEmpty())
                return failed;
        }
        return QString();
    }

    // Plays the tournament twice with one seed and checks the first run.
    void PlayAndCheck(const QString& name, int kind, const Builder& build, int minCompetitions = 1)
    {
        // Both runs take the same seed; the comparison of contents at the end rests on that.
        const unsigned seed = 4711;
        TournamentMaker first(name + QStringLiteral("_1.zorx"), kind, seed);
        const QString failed = Play(first, build);
        ASSERT_TRUE(failed.isEmpty()) << failed.toStdString();
        // Played() also lists the follow-up and loser competitions, so the minimum counts the
        // whole chain: groups, final stage and two loser competitions make 4.
        EXPECT_GE(first.Played().size(), minCompetitions);
        // Guards the checks below, which could pass on a tournament without a single result. Team
        // tournaments are counted by their team matches, the others by their games.
        EXPECT_GT(
            first.Int(QStringLiteral("SELECT Count(*) FROM %1 WHERE ResultWon Is Not Null")
                          .arg(kind == TOURNEY_KIND_TEAM ? QStringLiteral("TeamMatches") : QStringLiteral("Games"))),
            0);
        EXPECT_EQ(first.OpenGames(), QStringList());
        EXPECT_EQ(first.EntrantsTwiceInARound(), QStringList());
        EXPECT_EQ(first.PlacesNotGivenOnce(), QStringList());
        EXPECT_EQ(first.DanglingReferences(), QStringList());

        // A file name of its own is needed, since the first tournament is still open and its
        // contents are read after this run.
        TournamentMaker again(name + QStringLiteral("_2.zorx"), kind, seed);
        ASSERT_TRUE(Play(again, build).isEmpty());
        const QStringList a = first.Contents().split(QLatin1Char('\n'));
        const QStringList b = again.Contents().split(QLatin1Char('\n'));
        // Equal line counts first, so b[i] below stays in range. Comparing line by line then stops
        // at the first difference and names its number.
        ASSERT_EQ(a.size(), b.size());
        for (int i = 0; i < a.size(); ++i)
            ASSERT_EQ(a[i].toStdString(), b[i].toStdString()) << "line " << i;
    }

    zortest::ScriptedUiPort ui;
};

// Fills a fresh tournament with 8 clubs, 4 districts and 2 regions and one competition, but draws
// nothing. The ID comes back as a list of one, so a builder can return it directly and a test can
// take first() for its queries.
QList<long> OneCompetition(TournamentMaker& t, const StageSetup& stage, int entrants)
{
    t.Clubs(8, 4, 2);
    const long cls = t.Class(QStringLiteral("Herren"));
    const long comp = t.Competition(QStringLiteral("Herren Einzel"), cls, stage);
    t.Entrants(comp, entrants);
    return {comp};
}

// With placements left at -1 the setting is stored as null; the tests that play for all places
// pass 2.
StageSetup Ko(bool third, int placements = -1)
{
    StageSetup s;
    s.playMode = PLAY_MODE_KO;
    s.third = third;
    s.matchesForRanks = placements;
    return s;
}

// With next left at -1 no stage follows. A following group or Swiss stage also needs nextGroupCnt
// or nextRoundCnt, which the caller sets on the result.
StageSetup Groups(int groups, int next = -1)
{
    StageSetup s;
    s.playMode = PLAY_MODE_GROUPS;
    s.groupCnt = groups;
    s.nextPlayMode = next;
    return s;
}

StageSetup Swiss(int rounds, int groups = 0)
{
    StageSetup s;
    s.playMode = PLAY_MODE_SWISS;
    s.roundCnt = rounds;
    s.groupCnt = groups;
    return s;
}

}  // namespace

// Thirteen entrants need a bracket of 16, so three byes are part of this test.
TEST_F(Tournaments, SingleEliminationOfThirteenWithThirdPlace)
{
    PlayAndCheck(QStringLiteral("ko13"), TOURNEY_KIND_INDIVIDUAL,
                 [](TournamentMaker& t) { return OneCompetition(t, Ko(true), 13); });
}

// Sixteen fill their bracket exactly: the counterpart without byes to the field of thirteen.
TEST_F(Tournaments, SingleEliminationOfSixteenWithAllPlaces)
{
    PlayAndCheck(QStringLiteral("ko16"), TOURNEY_KIND_INDIVIDUAL,
                 [](TournamentMaker& t) { return OneCompetition(t, Ko(true, 2), 16); });
}

TEST_F(Tournaments, DoubleEliminationOfSixteen)
{
    StageSetup s;
    s.playMode = PLAY_MODE_DOUBLE_KO;
    PlayAndCheck(QStringLiteral("dko16"), TOURNEY_KIND_INDIVIDUAL,
                 [s](TournamentMaker& t) { return OneCompetition(t, s, 16); });
}

TEST_F(Tournaments, FiveGroupsOfFourThenSingleEliminationOfTheFirstTwo)
{
    PlayAndCheck(
        QStringLiteral("grpko"), TOURNEY_KIND_INDIVIDUAL,
        [](TournamentMaker& t) { return OneCompetition(t, Groups(5, PLAY_MODE_KO), 20); }, 2);
}

// Six groups of four, then two groups. StageSetup describes just the first stage and the one after
// it, so the third competition demanded here, the final group, has to come out of playing the
// second stage.
TEST_F(Tournaments, GroupsThenAnIntermediateGroupStageThenAFinalGroup)
{
    StageSetup s = Groups(6, PLAY_MODE_GROUPS);
    s.nextGroupCnt = 2;
    PlayAndCheck(
        QStringLiteral("grp3"), TOURNEY_KIND_INDIVIDUAL, [s](TournamentMaker& t) { return OneCompetition(t, s, 24); },
        3);
}

TEST_F(Tournaments, GroupsWithTwoLoserCompetitions)
{
    // Four groups of six, two qualify: the other sixteen fill two loser
    // competitions of eight, each played for all its places.
    StageSetup s = Groups(4, PLAY_MODE_KO);
    s.looserRounds = true;
    s.nextMatchesForRanks = 2;
    PlayAndCheck(
        QStringLiteral("grplos"), TOURNEY_KIND_INDIVIDUAL,
        [s](TournamentMaker& t) {
            // The number of qualifiers is merely remembered here and takes effect when a stage is
            // drawn, so it must be set before PlayThrough. The builder is the place for it, as
            // Play draws nothing until the builder has returned.
            const QList<long> comps = OneCompetition(t, s, 24);
            t.QualifiersPerGroup(comps.first(), 2);
            return comps;
        },
        4);
    // PlayAndCheck keeps its tournaments to itself, so the field sizes are read from a third run
    // with the same setup.
    TournamentMaker t(QStringLiteral("grplos_3.zorx"), TOURNEY_KIND_INDIVIDUAL, 4711);
    const QList<long> comps = OneCompetition(t, s, 24);
    t.QualifiersPerGroup(comps.first(), 2);
    ASSERT_TRUE(t.PlayThrough(comps.first()).isEmpty());
    // Everybody plays on: 8 in the final stage, 16 in the loser competitions.
    EXPECT_EQ(t.Text(QStringLiteral("SELECT group_concat(n, ',') FROM (SELECT Count(*) AS n FROM CompPlayers "
                                    "WHERE CompID <> %1 GROUP BY CompID ORDER BY CompID)")
                         .arg(comps.first())),
              QStringLiteral("8,8,8"));
}

// An even field: 15 games pair all thirty in each round, and nobody has to sit out.
TEST_F(Tournaments, SwissOfThirtyOverSevenRounds)
{
    PlayAndCheck(QStringLiteral("swiss30"), TOURNEY_KIND_INDIVIDUAL,
                 [](TournamentMaker& t) { return OneCompetition(t, Swiss(7), 30); });
}

// 24 entrants in three groups come to eight a group, each playing three rounds.
TEST_F(Tournaments, SwissInThreeGroups)
{
    PlayAndCheck(QStringLiteral("swissgrp"), TOURNEY_KIND_INDIVIDUAL,
                 [](TournamentMaker& t) { return OneCompetition(t, Swiss(3, 3), 24); });
}

TEST_F(Tournaments, GroupsTakenIntoSwissRounds)
{
    // The five rounds belong to the second stage; roundCnt of the group stage stays 0, which is
    // stored as null.
    StageSetup s = Groups(4, PLAY_MODE_SWISS);
    s.nextRoundCnt = 5;
    s.takeOver = true;
    PlayAndCheck(
        QStringLiteral("grpswiss"), TOURNEY_KIND_INDIVIDUAL,
        [s](TournamentMaker& t) { return OneCompetition(t, s, 16); }, 2);
}

// Two competitions with different play systems share one class and one file. Both are set up and
// filled before the first is played, so the second must come through the playing of the first
// unharmed.
TEST_F(Tournaments, TeamTournamentWithTwoPlaySystems)
{
    PlayAndCheck(
        QStringLiteral("teams"), TOURNEY_KIND_TEAM,
        [](TournamentMaker& t) {
            t.Clubs(6, 3, 2);
            const long cls = t.Class(QStringLiteral("Herren"));
            StageSetup groups = Groups(1);
            groups.teamPlaySystem = 2;  // three players, one double
            StageSetup ko = Ko(true);
            ko.teamPlaySystem = 8;  // four players, two doubles
            const long a = t.Competition(QStringLiteral("Herren Mannschaft A"), cls, groups);
            t.Entrants(a, 6);
            const long b = t.Competition(QStringLiteral("Herren Mannschaft B"), cls, ko);
            t.Entrants(b, 8);
            return QList<long>{a, b};
        },
        2);
}

// Plays a stage to its end, deletes its results, checks what is left, and plays it again on the
// same draw. The state after the deletion must be that of a stage that was drawn and started but
// has no results.
TEST_F(Tournaments, DeletedStagesArePlayedAgainToASoundEnd)
{
    const struct
    {
        const char* name;
        StageSetup stage;
        int entrants;
    } cases[] = {
        {"swiss", Swiss(5), 14},
        {"ko", Ko(true, 2), 12},
        {"dko",
         [] {
             StageSetup s;
             s.playMode = PLAY_MODE_DOUBLE_KO;
             return s;
         }(),
         10},
        {"groups", Groups(3), 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TournamentMaker t(QStringLiteral("again_%1.zorx").arg(QLatin1String(c.name)), TOURNEY_KIND_INDIVIDUAL, 99);
        const long comp = OneCompetition(t, c.stage, c.entrants).first();
        ASSERT_TRUE(t.PlayThrough(comp).isEmpty());
        // The stage's own games (its follow-up keeps what it played).
        const QString own = QStringLiteral("SubCompID In (SELECT ID FROM SubCompetitions WHERE CompID = %1)").arg(comp);
        // Taken before the deletion as the number that the second playing has to reach again.
        const long long results =
            t.Int(QStringLiteral("SELECT Count(*) FROM Games WHERE ResultWon Is Not Null And %1").arg(own));
        CIndividualResults sim(&t.Doc(), nullptr);
        ASSERT_EQ(sim.DeleteResultsOfStage(comp, c.stage.playMode, 0), 1);
        // Nothing of a result stays; only byes keep theirs.
        EXPECT_EQ(t.Int(QStringLiteral("SELECT Count(*) FROM Games WHERE ResultWon Is Not Null And RefID1 > 0 And "
                                       "RefID2 > 0 And %1")
                            .arg(own)),
                  0);
        // A game without a result must not keep traces of one: no score in its first set and no
        // priority other than null or 0.
        EXPECT_EQ(t.Int(QStringLiteral("SELECT Count(*) FROM Games WHERE ResultWon Is Null And (Set1Won Is Not Null Or "
                                       "IfNull(Priority, 0) <> 0) And %1")
                            .arg(own)),
                  0);
        // Back to started and no further, because the draw itself stays.
        EXPECT_EQ(t.Int(QStringLiteral("SELECT Status FROM Competitions WHERE ID = %1").arg(comp)),
                  COMP_STATUS_STARTED);
        EXPECT_EQ(t.DanglingReferences(), QStringList());
        // Swiss pairings after round 1 follow from earlier results, so they must go with them.
        // Round 1 comes from the draw and is left out of the query.
        if (c.stage.playMode == PLAY_MODE_SWISS) {
            EXPECT_EQ(t.Int(QStringLiteral("SELECT Count(*) FROM Games WHERE Round > 1 And (RefID1 Is Not Null Or "
                                           "RefID2 Is Not Null) And %1")
                                .arg(own)),
                      0);
        }
        // Calls the simulator directly instead of PlayThrough, which would draw the stage again.
        ASSERT_EQ(sim.SimulateStage(comp, c.stage.playMode, 0), 1);
        EXPECT_EQ(t.Int(QStringLiteral("SELECT Status FROM Competitions WHERE ID = %1").arg(comp)),
                  COMP_STATUS_FINISHED);
        // A double elimination may need a second final this time or not.
        const long long again =
            t.Int(QStringLiteral("SELECT Count(*) FROM Games WHERE ResultWon Is Not Null And %1").arg(own));
        // Of ten entrants nine must lose twice, which takes 18 games; a 19th is played if the
        // winner also lost once. Hence the two runs may differ by one.
        if (c.stage.playMode == PLAY_MODE_DOUBLE_KO)
            EXPECT_LE(std::abs(again - results), 1);
        else
            EXPECT_EQ(again, results);
        EXPECT_EQ(t.OpenGames(), QStringList());
        EXPECT_EQ(t.EntrantsTwiceInARound(), QStringList());
        EXPECT_EQ(t.PlacesNotGivenOnce(), QStringList());
        EXPECT_EQ(t.DanglingReferences(), QStringList());
    }
}

TEST_F(Tournaments, EveryKindWithAnUnevenFieldOfThirtySeven)
{
    // Fields far from a power of two leave many byes and uneven groups.
    struct Kind
    {
        const char* name;
        StageSetup stage;
    };
    // Spread evenly, 37 entrants give five groups of five and three of four with eight groups, and
    // one of five and eight of four with nine.
    QList<Kind> kinds;
    {
        StageSetup s = Groups(8, PLAY_MODE_GROUPS);
        s.nextGroupCnt = 2;
        kinds.append({"groups, groups", s});
        // Groups() starts from a fresh StageSetup, so the nextGroupCnt of the case above does not
        // carry over.
        s = Groups(8, PLAY_MODE_SWISS);
        s.nextRoundCnt = 5;
        s.takeOver = true;
        kinds.append({"groups, Swiss", s});
        s = Groups(9, PLAY_MODE_KO);
        s.looserRounds = true;
        kinds.append({"groups, elimination, losers", s});
        kinds.append({"groups, elimination", Groups(8, PLAY_MODE_KO)});
    }
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.name);
        // The file name is the same for each kind; the tournament of one pass is closed at the end
        // of the loop body, before the next is made.
        TournamentMaker t(QStringLiteral("uneven.zorx"), TOURNEY_KIND_INDIVIDUAL, 20261213);
        const long comp = OneCompetition(t, k.stage, 37).first();
        // EXPECT instead of ASSERT here, so that a failing kind still reports its other checks and
        // the remaining kinds are played too.
        EXPECT_EQ(t.PlayThrough(comp), QString());
        EXPECT_EQ(t.OpenGames(), QStringList());
        EXPECT_EQ(t.EntrantsTwiceInARound(), QStringList());
        EXPECT_EQ(t.PlacesNotGivenOnce(), QStringList());
        EXPECT_EQ(t.DanglingReferences(), QStringList());
    }
}

// A single elimination of 37 for all places (a bracket of 64, 27 byes): the
// decided bye games of the placement brackets keep empty sides, so no entry
// "-1" seems to play several games of round 1 and no game names a missing entry.
TEST_F(Tournaments, AllPlacesOfThirtySevenLeaveNoByeCodeInTheGames)
{
    TournamentMaker t(QStringLiteral("ko37.zorx"), TOURNEY_KIND_INDIVIDUAL, 20261213);
    const long comp = OneCompetition(t, Ko(true, 2), 37).first();
    EXPECT_EQ(t.PlayThrough(comp), QString());
    // Asked over the whole Games table, so the placement brackets are covered along with the main
    // one.
    EXPECT_EQ(t.Int(QStringLiteral("SELECT Count(*) FROM Games WHERE RefID1 < 0 Or RefID2 < 0")), 0);
    EXPECT_EQ(t.OpenGames(), QStringList());
    EXPECT_EQ(t.EntrantsTwiceInARound(), QStringList());
    EXPECT_EQ(t.PlacesNotGivenOnce(), QStringList());
    EXPECT_EQ(t.DanglingReferences(), QStringList());
}
