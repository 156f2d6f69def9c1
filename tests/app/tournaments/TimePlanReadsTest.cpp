// The time grid's planned games taken from the rows the time plan's list read
// over every game are those the grid's own statement reads, game by game and
// in its order, for every kind of stage the plan shows: groups with a prepared
// elimination follow-up (placeholders), an elimination with byes and placement
// games, a double elimination, Swiss rounds in groups, groups taken over into
// Swiss rounds, doubles, and a team tournament's matches. The preparation of
// follow-ups checks every stage from one read of the competitions and groups and
// finds due what each stage's own checks find due. Each cell of the grid shows
// its game's own label.

#include "TournamentMaker.h"

#include "timeplan/GameLabel.h"
#include "timeplan/NextStagePreparation.h"
#include "timeplan/PlannedGames.h"
#include "timeplan/TimePlanRows.h"
#include "timeplan/ui/TimePlanView.h"

#include "dao/DaoConnection.h"
#include "document/ZorDoc.h"
#include "foundation/sets/CompetitionsSet.h"
#include "foundation/sets/SubCompetitionsSet.h"
#include "foundation/vocab/Kinds.h"
#include "support/RawSql.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <functional>

using tourney::StageSetup;
using tourney::TournamentMaker;
using namespace zor::timeplan;

namespace {

class TimePlanReads : public ::testing::Test
{
protected:
    void SetUp() override { zortest::ResetSettings(); }
    void TearDown() override { zortest::ResetSettings(); }
};

StageSetup stage(int playMode, int groups, int next = -1)
{
    StageSetup s;
    s.playMode = playMode;
    s.groupCnt = groups;
    s.nextPlayMode = next;
    return s;
}

// Start times with several games at one time (ordered by ID there), some games unplanned, some without a table,
// some on two tables, some only for the federation's export; one competition with a stored abbreviation.
QString planSql(const QString& table)
{
    return QStringLiteral(
               "UPDATE %1 SET StartTime = 46153.375 + (ID % 7) / 96.0, PlannedTable1 = CASE WHEN ID % 5 = 0 THEN "
               "NULL ELSE ID % 8 + 1 END, PlannedTable2 = CASE WHEN ID % 3 = 0 THEN ID % 8 + 2 END "
               "WHERE ID % 11 <> 0;"
               "UPDATE %1 SET OnlyForClickTT = -1 WHERE ID % 13 = 0;"
               "UPDATE Competitions SET Abbreviation = 'HX' WHERE ID = (SELECT min(ID) FROM Competitions);")
        .arg(table);
}

// The kinds of stages the plan shows, each in a tournament of its own.
struct Kind
{
    const char* name;
    int tourneyKind;
    StageSetup first;
    int entrants;
    bool prepare;  // the follow-ups prepared as the time plan's first opening prepares them
};

QList<Kind> planKinds()
{
    QList<Kind> kinds;
    kinds.append(
        {"groups, then elimination", TOURNEY_KIND_INDIVIDUAL, stage(PLAY_MODE_GROUPS, 4, PLAY_MODE_KO), 16, true});
    StageSetup ko = stage(PLAY_MODE_KO, 0);
    ko.third = true;
    ko.matchesForRanks = 8;
    kinds.append({"elimination of 13, places played", TOURNEY_KIND_INDIVIDUAL, ko, 13, false});
    kinds.append({"double elimination", TOURNEY_KIND_INDIVIDUAL, stage(PLAY_MODE_DOUBLE_KO, 0), 16, false});
    StageSetup swiss = stage(PLAY_MODE_SWISS, 2);
    swiss.roundCnt = 5;
    kinds.append({"Swiss in two groups", TOURNEY_KIND_INDIVIDUAL, swiss, 16, false});
    StageSetup taken = stage(PLAY_MODE_GROUPS, 4, PLAY_MODE_SWISS);
    taken.nextRoundCnt = 5;
    taken.takeOver = true;
    kinds.append({"groups taken over into Swiss rounds", TOURNEY_KIND_INDIVIDUAL, taken, 16, true});
    StageSetup doubles = stage(PLAY_MODE_GROUPS, 2);
    doubles.compType = COMP_TYPE_DOUBLES;
    kinds.append({"doubles in groups", TOURNEY_KIND_INDIVIDUAL, doubles, 8, false});
    StageSetup teams = stage(PLAY_MODE_GROUPS, 2, PLAY_MODE_KO);
    teams.teamPlaySystem = 2;
    kinds.append({"teams", TOURNEY_KIND_TEAM, teams, 8, true});
    return kinds;
}

// The kind's tournament drawn (its follow-ups prepared where asked), its games planned on ten tables; empty when
// done, else what failed.
QString makePlanned(TournamentMaker& t, const Kind& k)
{
    if (!t.IsOpen())
        return QStringLiteral("the file does not open");
    t.Clubs(8, 4, 2);
    const long comp = t.Competition(QStringLiteral("Herren Einzel"), t.Class(QStringLiteral("Herren")), k.first);
    t.Entrants(comp, k.entrants);
    if (const QString failed = t.Draw(comp); !failed.isEmpty())
        return failed;
    if (k.prepare)
        CNextStagePreparation(&t.Doc()).PrepareNextStages(false);
    const bool team = k.tourneyKind == TOURNEY_KIND_TEAM;
    zortest::ExecRaw(t.Path(), planSql(team ? QStringLiteral("TeamMatches") : QStringLiteral("Games")) +
                                   QStringLiteral(";INSERT INTO Tables (TableNum, Disabled) VALUES (1, 0), (2, 0), "
                                                  "(3, 0), (4, 0), (5, 0), (6, 0), (7, 0), (8, 0), (9, 0), (10, 0)"));
    return QString();
}

}  // namespace

TEST_F(TimePlanReads, ThePlannedGamesFromTheListsRowsAreThoseTheGridReads)
{
    for (const Kind& k : planKinds()) {
        SCOPED_TRACE(k.name);
        TournamentMaker t(QStringLiteral("Zeitplan.zorx"), k.tourneyKind, 20261216);
        ASSERT_EQ(makePlanned(t, k), QString());
        const bool team = k.tourneyKind == TOURNEY_KIND_TEAM;

        CDaoDatabase* db = t.Doc().GetDatabase();
        const std::vector<PlannedGame> read = ReadPlannedGames(db, team);
        const std::vector<PlannedGame> fromRows = PlannedGamesOf(ReadTimePlanRows(
            db, team, QStringLiteral("OnlyForClickTT = No And Round <> 0"),
            QStringLiteral("CommonName, TourneyStage, RankOffset, FirstPlace, Sgn(Round) Desc, Abs(Round), GroupNum, "
                           "MatchNum")));
        ASSERT_GT(read.size(), 4u);
        if (k.prepare) {
            EXPECT_GT(t.Int(QStringLiteral("SELECT count(*) FROM %1 WHERE StartTime IS NOT NULL AND (RefID1 IS NULL "
                                           "OR RefID2 IS NULL)")
                                .arg(team ? QStringLiteral("TeamMatches") : QStringLiteral("Games"))),
                      0)
                << "no follow-up game waits for its sides";
        }
        ASSERT_EQ(fromRows.size(), read.size());
        for (size_t i = 0; i < read.size(); ++i) {
            const PlannedGame& a = fromRows[i];
            const PlannedGame& b = read[i];
            SCOPED_TRACE(b.id);
            EXPECT_EQ(a.id, b.id);
            EXPECT_EQ(double(a.start), double(b.start));
            EXPECT_EQ(a.table1, b.table1);
            EXPECT_EQ(a.table2, b.table2);
            EXPECT_EQ(a.label.compId, b.label.compId);
            EXPECT_EQ(a.label.subCompId, b.label.subCompId);
            EXPECT_EQ(a.label.abbreviation, b.label.abbreviation);
            EXPECT_EQ(a.label.compName, b.label.compName);
            EXPECT_EQ(a.label.subName, b.label.subName);
            EXPECT_EQ(a.label.playMode, b.label.playMode);
            EXPECT_EQ(a.label.round, b.label.round);
            EXPECT_EQ(a.label.matchNum, b.label.matchNum);
            EXPECT_EQ(a.label.groupNum, b.label.groupNum);
            EXPECT_EQ(a.label.groupCnt, b.label.groupCnt);
            EXPECT_EQ(a.label.participCnt, b.label.participCnt);
            EXPECT_EQ(a.label.firstPlace, b.label.firstPlace);
            EXPECT_EQ(a.label.prevOffset, b.label.prevOffset);
            EXPECT_EQ(CGameLabel::Label(a.label), CGameLabel::Label(b.label));
        }
    }
}

// The preparation's check reads the competitions and the groups once for all stages and finds due what the
// checks of one stage find due: a follow-up whose count no longer matches is made again, one that is drawn
// (a game called) is left, a stage whose follow-ups are current is not written.
TEST_F(TimePlanReads, ThePreparationChecksEveryStageFromOneReadAsEachStagesOwnChecksDo)
{
    TournamentMaker t(QStringLiteral("Vorbereitung.zorx"), TOURNEY_KIND_INDIVIDUAL, 20261216);
    ASSERT_TRUE(t.IsOpen());
    t.Clubs(8, 4, 2);
    const int kStages = 6;
    QList<long> stages;
    for (int i = 0; i < kStages; ++i) {
        const QString name = QStringLiteral("Klasse %1").arg(i + 1);
        StageSetup groups = stage(PLAY_MODE_GROUPS, 4, i % 2 ? PLAY_MODE_GROUPS : PLAY_MODE_KO);
        groups.nextGroupCnt = 1;
        const long comp = t.Competition(name + QStringLiteral(" Einzel"), t.Class(name), groups);
        t.Entrants(comp, 16);
        ASSERT_EQ(t.Draw(comp), QString());
        stages << comp;
    }
    CZorDoc& doc = t.Doc();
    ASSERT_EQ(CNextStagePreparation(&doc).PrepareNextStages(false), kStages);
    const auto nextOf = [&](long comp) {
        return t.Int(QStringLiteral("SELECT NextCompID FROM Competitions WHERE ID = %1").arg(comp));
    };
    const auto changeFile = [&](const QString& sql) {
        zortest::ExecRaw(t.Path(), sql + QStringLiteral(";UPDATE Competitions SET Name = Name"));
    };

    // What reading every competition and every group costs the engine.
    const auto stepsOf = [](const std::function<void()>& work) {
        const quint64 before = zor::dao::EngineWorkDone().steps;
        work();
        return zor::dao::EngineWorkDone().steps - before;
    };
    const auto walk = [&](CZorSet& set) {
        return stepsOf([&set] {
            set.Open();
            for (; !set.IsEOF(); set.MoveNext()) {}
        });
    };
    CCompetitionsSet allComps(&doc, doc.GetDatabase());
    CSubCompetitionsSet allGroups(&doc, doc.GetDatabase());
    const quint64 reads = walk(allComps) + walk(allGroups);

    // All current: nothing written, and the check reads the competitions and the groups once and counts each
    // follow-up's games by one statement (a record set a stage and follow-up read them again and again).
    changeFile(QString());
    const quint64 steps = stepsOf([&] { EXPECT_EQ(CNextStagePreparation(&doc).PrepareNextStages(false), 0); });
    EXPECT_LE(steps, reads + 8 * kStages) << "the stages checked one by one";

    // The third stage's follow-up counts too many, the fifth's too but one of its games is called.
    changeFile(QStringLiteral("UPDATE Competitions SET ParticipCnt = 99 WHERE ID IN (%1, %2);"
                              "UPDATE Games SET Table1 = 1 WHERE ID = (SELECT min(G.ID) FROM Games G JOIN "
                              "SubCompetitions S ON S.ID = G.SubCompID WHERE S.CompID = %2)")
                   .arg(nextOf(stages[2]))
                   .arg(nextOf(stages[4])));
    CNextStagePreparation single(&doc);
    QList<bool> due;
    for (long comp : stages)
        due << (!single.FollowUpDrawn(comp) && single.NextStagesNeedUpdate(comp));
    EXPECT_EQ(due, (QList<bool>{false, false, true, false, false, false}));
    EXPECT_EQ(CNextStagePreparation(&doc).PrepareNextStages(false), 1);
    EXPECT_EQ(t.Int(QStringLiteral("SELECT ParticipCnt FROM Competitions WHERE ID = %1").arg(nextOf(stages[2]))), 8);
    EXPECT_EQ(t.Int(QStringLiteral("SELECT ParticipCnt FROM Competitions WHERE ID = %1").arg(nextOf(stages[4]))), 99);
}

// Each cell of the time plan's grid shows its game's own label (kept per group and round while the grid is
// filled): groups' games name their group, placement brackets their place, and every kind its rounds.
TEST_F(TimePlanReads, EachGridCellShowsItsGamesOwnLabel)
{
    for (const Kind& k : planKinds()) {
        SCOPED_TRACE(k.name);
        TournamentMaker t(QStringLiteral("Raster.zorx"), k.tourneyKind, 20261216);
        ASSERT_EQ(makePlanned(t, k), QString());
        QHash<long, QString> expected;
        for (PlannedGame& game : ReadPlannedGames(t.Doc().GetDatabase(), k.tourneyKind == TOURNEY_KIND_TEAM)) {
            if (game.label.abbreviation.isEmpty())
                game.label.abbreviation = CGameLabel::MakeAbbreviation(game.label.compName);
            expected.insert(game.id, CGameLabel::Label(game.label));
        }
        auto view = std::make_unique<CTimePlanView>();
        t.Doc().AddView(view.get());
        view->OnInitialUpdate();
        view->CompleteFill();
        const CTimeGrid& grid = view->Grid().Model();
        QSet<long> shown;
        QSet<QString> labels;
        for (int r = 0; r < grid.RowCount(); ++r)
            for (int c = 1; c <= grid.ColumnCount(); ++c)
                if (const GridCell& cell = grid.Cell(r, c); cell.gameId) {
                    EXPECT_EQ(cell.label, expected.value(cell.gameId)) << cell.gameId;
                    shown.insert(cell.gameId);
                    labels.insert(cell.label);
                }
        t.Doc().RemoveView(view.get());
        EXPECT_GT(shown.size(), 4);
        EXPECT_GT(labels.size(), 2);
    }
}
