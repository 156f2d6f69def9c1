// The simulation commands of the draw sheet over a recording engine and
// sheet: the enabling of every command by mode, content and round, their
// questions and messages, what they hand to the simulator and how the sheet
// is refreshed afterwards.

#include "drawsheets/SimulationCommands.h"

#include "foundation/util/Registry.h"
#include "foundation/vocab/Kinds.h"
#include "port/StringTable.h"
#include "stringids/drawconfig.h"
#include "stringids/tournament.h"
#include "support/ScriptedUiPort.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <QMap>

using namespace zor::drawsheets;
using zortest::Expect;

namespace {

// Answers with rounds set by the test and logs how the sheet was asked to update, so a test can
// tell a reload from a refresh.
class RecordingSheet : public ISimulationSheetHost
{
public:
    // The commands that create results look at roundOpen, those that delete them at
    // roundWithResult.
    int CurrentRound(bool withResult) override { return withResult ? roundWithResult : roundOpen; }
    QString RoundText(int round, unsigned fmtRound, unsigned) override
    {
        // The second format is ignored, so a round below 0 is worded like any other: -1 gives "-1.
        // Runde", which the round cases count on.
        return zor::FormatString(fmtRound, round, QStringLiteral("Runde"));
    }
    void ReloadSheet() override { calls << QStringLiteral("reload"); }
    void RefreshSheet() override { calls << QStringLiteral("refresh"); }

    int roundOpen = 0;
    int roundWithResult = 0;
    QStringList calls;
};

// Writes each piece of work as one line of text in call order, and answers the state queries from
// fields the test sets. A test compares the lines in work to see both what was called and with
// which arguments.
class RecordingEngine : public ISimulationEngine
{
public:
    bool CompetitionMode(long comp, int& playMode) override
    {
        // A competition absent from modes counts as deleted: the answer is false and playMode is
        // left untouched.
        if (!modes.contains(comp))
            return false;
        playMode = modes[comp];
        return true;
    }
    int SimulateStage(long comp, int mode, long sub) override
    {
        // The stage lines read competition, mode, sub-competition, while the round lines read
        // competition, sub-competition, mode, round. Mind the order when reading the expected
        // strings.
        return log(QStringLiteral("stage %1 %2 %3").arg(comp).arg(mode).arg(sub));
    }
    int SimulateRound(long comp, long sub, int mode, int round) override
    {
        return log(QStringLiteral("round %1 %2 %3 %4").arg(comp).arg(sub).arg(mode).arg(round));
    }
    int DeleteResultsOfStage(long comp, int mode, long sub) override
    {
        return log(QStringLiteral("delete stage %1 %2 %3").arg(comp).arg(mode).arg(sub));
    }
    int DeleteResultsOfRound(long comp, long sub, int mode, int round) override
    {
        return log(QStringLiteral("delete round %1 %2 %3 %4").arg(comp).arg(sub).arg(mode).arg(round));
    }
    int SimulateGame(long gameID) override
    {
        // The 1 from log is dropped here, because the return value has its own meaning: nonzero
        // says that the game completed its round.
        log(QStringLiteral("game %1").arg(gameID));
        return gameCompletesRound;
    }
    void DrawNextSwissRound(long gameID) override { log(QStringLiteral("draw %1").arg(gameID)); }
    bool IsCompFinished(long) override { return compFinished; }
    bool IsSubCompFinished(long) override { return subFinished; }
    int SwissCurrentRound(long, long, bool advance) override { return advance ? swissAdvanced : swissCurrent; }
    int SwissFirstOpenRound(long, long) override { return swissFirstOpen; }
    bool HasTakenOverResults(long, int round) override { return takenOver.contains(round); }
    // Knows only the field of 8 that koSheet uses: 8, 4 and 2 players make 3 rounds. Other sizes,
    // the empty field of 0 among them, have no rounds.
    int KoRoundCount(int fieldSize) override { return fieldSize == 8 ? 3 : 0; }

    // Returns 1 so that the simulating and deleting methods can pass on a nonzero answer in the
    // same line.
    int log(const QString& s)
    {
        work << s;
        return 1;
    }
    // 13 is missing on purpose: koSheet lists it among its competitions, and CompetitionMode then
    // reports it as gone.
    QMap<long, int> modes{{11, PLAY_MODE_GROUPS}, {12, PLAY_MODE_KO}};
    QStringList work;
    int gameCompletesRound = 0;
    bool compFinished = false;
    bool subFinished = false;
    int swissCurrent = 0, swissAdvanced = 0, swissFirstOpen = 0;
    QList<int> takenOver;
};

// A drawn knock-out sheet of competition 12 with nothing selected. Tests change single fields of
// their copy, so a new default here shifts the enabling table and the expected work lines alike.
SimulationSheet koSheet()
{
    SimulationSheet s;
    s.groupCompIDs = {11, 12, 13};  // 13 deleted meanwhile
    s.compID = 12;
    s.subCompID = 120;
    s.playMode = PLAY_MODE_KO;
    s.fieldSize = 8;
    return s;
}

class SimulationFixture : public ::testing::Test
{
protected:
    // Reset before as well as after, since one test writes SimulationMode = 1 to the settings and
    // the mode at start is read from there.
    void SetUp() override { zortest::ResetSettings(); }
    void TearDown() override
    {
        // An answer left over means that an expected question or message never came, which the
        // other checks might not notice.
        ui.VerifyAllUsed();
        zortest::ResetSettings();
    }
    zortest::ScriptedUiPort ui;
    RecordingSheet sheet;
    RecordingEngine engine;
};

// --- Enabling ----------------------------------------------------------------

struct EnableCase
{
    const char* what;
    SimulationSheet sheet;
    bool mode;
    // Handed to the recording sheet as they are; -1 is the third-place game, 0 means there is no
    // such round.
    int roundOpen, roundWithResult;
    // Stage, SubComp, Round, DeleteStage, DeleteSubComp, DeleteRound, Game
    bool expected[7];
};

// Works on a copy and returns it, so a table row can change one field of koSheet within its
// initializer.
SimulationSheet with(SimulationSheet s, std::function<void(SimulationSheet&)> f)
{
    f(s);
    return s;
}

class SimulationEnabling : public SimulationFixture, public ::testing::WithParamInterface<EnableCase>
{};

TEST_P(SimulationEnabling, FollowsModeContentAndRound)
{
    const EnableCase& c = GetParam();
    sheet.roundOpen = c.roundOpen;
    sheet.roundWithResult = c.roundWithResult;
    CSimulationCommands commands(c.sheet, sheet, engine);
    // Must stay in the order of EnableCase::expected, since both are read with the same index.
    const SimCommand all[] = {SimCommand::Stage,       SimCommand::SubComp,       SimCommand::Round,
                              SimCommand::DeleteStage, SimCommand::DeleteSubComp, SimCommand::DeleteRound,
                              SimCommand::Game};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(commands.IsEnabled(all[i], c.mode), c.expected[i]) << c.what << " command " << i;
}

// With no round selected, the mode decides. With a round selected, Round needs it to equal the
// open round and DeleteRound the last one with results, even with the mode off: selRound 2 against
// 2 and 1 enables only Round. For the third-place game, round -1 is matched with the last round, 3
// for a field of 8, so selRound 3 enables both. An undrawn sheet keeps the two round commands
// enabled in the mode; running them then gives a message. Game needs a selected game.
INSTANTIATE_TEST_SUITE_P(
    Table, SimulationEnabling,
    ::testing::Values(
        EnableCase{"mode on, whole sheet", koSheet(), true, 2, 1, {true, true, true, true, true, true, false}},
        EnableCase{"mode off, whole sheet", koSheet(), false, 2, 1, {false, false, false, false, false, false, false}},
        EnableCase{"mode off, shown round is the current one",
                   with(koSheet(), [](SimulationSheet& s) { s.selRound = 2; }),
                   false,
                   2,
                   1,
                   {false, false, true, false, false, false, false}},
        EnableCase{"mode on, shown round is the last played",
                   with(koSheet(), [](SimulationSheet& s) { s.selRound = 1; }),
                   true,
                   2,
                   1,
                   {true, true, false, true, true, true, false}},
        EnableCase{"third-place game counts as the last round",
                   with(koSheet(), [](SimulationSheet& s) { s.selRound = 3; }),
                   false,
                   -1,
                   -1,
                   {false, false, true, false, false, true, false}},
        EnableCase{"nothing drawn",
                   with(koSheet(), [](SimulationSheet& s) { s.fieldSize = 0; }),
                   true,
                   0,
                   0,
                   {false, false, true, false, false, true, false}},
        EnableCase{"no competition",
                   with(koSheet(), [](SimulationSheet& s) { s.compID = 0; }),
                   true,
                   0,
                   0,
                   {false, false, false, false, false, false, false}},
        EnableCase{"groups without groups",
                   with(koSheet(), [](SimulationSheet& s) { s.playMode = PLAY_MODE_GROUPS; }),
                   true,
                   0,
                   0,
                   {false, false, true, false, false, true, false}},
        EnableCase{"a selected game",
                   with(koSheet(), [](SimulationSheet& s) { s.selGameID = 77; }),
                   true,
                   1,
                   1,
                   {true, true, true, true, true, true, true}}));

// --- The mode -----------------------------------------------------------------

TEST_F(SimulationFixture, SwitchingTheModeOnAsksOffDoesNot)
{
    // ToggleMode takes the current mode and returns the new one, so a No leaves it off.
    ui.Answer(IDNO, Expect::Id(IDS_SIM_MODE_QUESTION));
    EXPECT_FALSE(CSimulationCommands::ToggleMode(false));
    // The second button is the default, so pressing Enter at the question answers No.
    EXPECT_EQ(ui.Boxes()[0].type, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
    ui.Answer(IDYES, Expect::Id(IDS_SIM_MODE_QUESTION));
    EXPECT_TRUE(CSimulationCommands::ToggleMode(false));
    EXPECT_FALSE(CSimulationCommands::ToggleMode(true));
    // Still two boxes after three calls: switching off asked nothing.
    EXPECT_EQ(ui.Boxes().size(), 2);
    EXPECT_FALSE(CSimulationCommands::ModeAtStart());
    // The mode at start comes from the settings and is off as long as nothing is stored there.
    CRegistry().WriteProfileInt("ViewMatchPlan", "SimulationMode", 1);
    EXPECT_TRUE(CSimulationCommands::ModeAtStart());
}

// --- Commands -----------------------------------------------------------------

TEST_F(SimulationFixture, StageSkipsVanishedCompetitionsAndReloads)
{
    ui.Answer(IDYES, Expect::Id(IDS_SIM_STAGE_QUESTION));
    EXPECT_TRUE(CSimulationCommands(koSheet(), sheet, engine).Run(SimCommand::Stage));
    // One question covers the stage, then each listed competition is worked on with its own mode:
    // 11 as groups (1), 12 as knock-out (0). 13 has no mode and leaves no line.
    EXPECT_EQ(engine.work, (QStringList{"stage 11 1 0", "stage 12 0 0"}));
    // A stage spans several competitions and reloads the sheet, where a single round or game only
    // refreshes it.
    EXPECT_EQ(sheet.calls, QStringList{"reload"});
    ui.Answer(IDNO, Expect::Id(IDS_SIM_DELETE_STAGE_QUESTION));
    EXPECT_FALSE(CSimulationCommands(koSheet(), sheet, engine).Run(SimCommand::DeleteStage));
    // Still the two lines from before: after a No nothing reaches the engine.
    EXPECT_EQ(engine.work.size(), 2);
}

TEST_F(SimulationFixture, DoubleEliminationWorksOnTheWholeCompetition)
{
    SimulationSheet s = koSheet();
    s.playMode = PLAY_MODE_DOUBLE_KO;
    ui.Answer(IDYES, Expect::Id(IDS_SIM_SUBCOMP_QUESTION));
    ui.Answer(IDYES, Expect::Id(IDS_SIM_DELETE_SUBCOMP_QUESTION));
    CSimulationCommands(s, sheet, engine).Run(SimCommand::SubComp);
    CSimulationCommands(s, sheet, engine).Run(SimCommand::DeleteSubComp);
    // The sheet names sub-competition 120, yet the calls carry 0 and go through the stage methods,
    // since the brackets of a double elimination belong together. The 2 is the play mode.
    EXPECT_EQ(engine.work, (QStringList{"stage 12 2 0", "delete stage 12 2 0"}));
}

struct RoundCase
{
    const char* what;
    bool compFinished, subFinished;
    int roundOpen;
    // Nonzero is the string ID of the message that has to come up in place of the question; work
    // is then empty and the sheet untouched.
    unsigned message;  // 0: the round question
    const char* work;
};

class SimulationRound : public SimulationFixture, public ::testing::WithParamInterface<RoundCase>
{};

// The checks run from the widest to the narrowest: competition finished, sub-competition finished,
// no games yet. The first case sets both finished flags and expects only the competition's
// message. Only a round of exactly 0 means no games; negative rounds go on to the question.
TEST_P(SimulationRound, MessagesInTheirOrder)
{
    const RoundCase& c = GetParam();
    engine.compFinished = c.compFinished;
    engine.subFinished = c.subFinished;
    sheet.roundOpen = c.roundOpen;
    if (c.message)
        ui.Answer(IDOK, Expect::Id(c.message));
    else
        ui.Answer(IDYES, Expect::Text(QStringLiteral("Wollen Sie für noch nicht durchgeführte Spiele der %1. Runde "
                                                     "automatisch Ergebnisse erzeugen?")
                                          .arg(c.roundOpen)));
    CSimulationCommands(koSheet(), sheet, engine).Run(SimCommand::Round);
    // With no work done the joined text is empty, which matches the "" of the message cases.
    EXPECT_EQ(engine.work.join(QLatin1Char('|')), QString::fromLatin1(c.work)) << c.what;
    EXPECT_EQ(sheet.calls, c.message ? QStringList() : QStringList{"refresh"});
}

INSTANTIATE_TEST_SUITE_P(Cases, SimulationRound,
                         ::testing::Values(RoundCase{"all finished", true, true, 2, IDS_STATUS_ALL_FINISHED, ""},
                                           RoundCase{"sub-competition finished", false, true, 2,
                                                     IDS_SIM_SUBCOMP_FINISHED, ""},
                                           RoundCase{"no games yet", false, false, 0, IDS_SIM_NO_GAMES_YET, ""},
                                           RoundCase{"round 2", false, false, 2, 0, "round 12 120 0 2"},
                                           // The third-place game and the loser rounds of a double
                                           // elimination are rounds below 0: they are simulated too.
                                           RoundCase{"third-place game", false, false, -1, 0, "round 12 120 0 -1"},
                                           RoundCase{"loser round", false, false, -2, 0, "round 12 120 0 -2"}));

TEST_F(SimulationFixture, DeletingASwissRoundWithTakenOverResultsIsRefused)
{
    SimulationSheet s = koSheet();
    s.playMode = PLAY_MODE_SWISS;
    s.roundCnt = 5;
    // A Swiss sheet takes its round from the engine and not from the sheet's canned rounds, which
    // stay at 0 here.
    engine.swissCurrent = 1;
    engine.takenOver = {1};
    ui.Answer(IDOK, Expect::Text(QStringLiteral("der 1. Runde wurden aus der vorhergehenden Turnierstufe")));
    EXPECT_FALSE(CSimulationCommands(s, sheet, engine).Run(SimCommand::DeleteRound));
    // The icon is a value within several bits and not a single flag: the question icon shares a
    // bit with the warning, so the masked value is compared whole.
    EXPECT_EQ(ui.Boxes()[0].type & MB_ICONWARNING, unsigned(MB_ICONWARNING));
    EXPECT_TRUE(engine.work.isEmpty());
    // A later round goes after its question.
    engine.swissCurrent = 3;
    ui.Answer(IDYES, Expect::Text(QStringLiteral("Wollen Sie die Ergebnisse der Spiele der 3. Runde löschen?")));
    EXPECT_TRUE(CSimulationCommands(s, sheet, engine).Run(SimCommand::DeleteRound));
    // The first 3 is the Swiss play mode, the second the round.
    EXPECT_EQ(engine.work, QStringList{"delete round 12 120 3 3"});
}

// roundWithResult keeps its 0, so there is no round to delete: a message comes in place of the
// question, and Run returns false.
TEST_F(SimulationFixture, DeletingWithoutResultsSaysSo)
{
    ui.Answer(IDOK, Expect::Id(IDS_SIM_NO_RESULTS));
    EXPECT_FALSE(CSimulationCommands(koSheet(), sheet, engine).Run(SimCommand::DeleteRound));
    EXPECT_TRUE(engine.work.isEmpty());
}

TEST_F(SimulationFixture, AGameThatCompletesASwissRoundDrawsTheNext)
{
    SimulationSheet s = koSheet();
    s.selGameID = 901;
    // This answer is what brings on the draw: the sheet still says knock-out, and the next round
    // is drawn all the same. The draw is given the game's ID, not a round.
    engine.gameCompletesRound = 1;
    ui.Answer(IDYES, Expect::Id(IDS_SIM_GAME_QUESTION));
    EXPECT_TRUE(CSimulationCommands(s, sheet, engine).Run(SimCommand::Game));
    EXPECT_EQ(engine.work, (QStringList{"game 901", "draw 901"}));
    // The game's and the draw's commits announce them: the sheet publishes nothing more.
    EXPECT_EQ(sheet.calls, QStringList{"refresh"});
}

}  // namespace
