#pragma once
// The simulation commands of the interactive draw sheet: switching the
// simulation mode, generating random results for the stage, the shown
// sub-competition or group, the current round or the selected game, and
// deleting them again; their questions, their enabling and what the sheet
// does afterwards. The sheet tells what it shows (SimulationSheet) and does
// its part through ISimulationSheetHost; the simulator and the facts of the
// file come through ISimulationEngine (CDocSimulationEngine for a document).

#include <QList>
#include <QString>

namespace zor::drawsheets {

enum class SimCommand {
    Stage,    // results for every competition of the chosen group
    SubComp,  // for the shown sub-competition or group
    Round,    // for the current round
    DeleteStage,
    DeleteSubComp,
    DeleteRound,  // of the last played round
    Game,         // for the selected game
};

// What the sheet shows.
struct SimulationSheet
{
    QList<long> groupCompIDs;  // the competitions of the chosen group
    long compID = 0;
    long subCompID = 0;
    int playMode = -1;  // PLAY_MODE_* (0 elimination, 1 groups, 2 double elimination, 3 Swiss)
    int selRound = 0;   // 0: the whole sheet
    long selGameID = 0;
    int fieldSize = 0;  // elimination bracket size
    int groupCnt = 0;
    int roundCnt = 0;  // Swiss rounds
};

class ISimulationSheetHost
{
public:
    virtual ~ISimulationSheetHost() = default;
    // The renderer's round being played (withResult: the latest with a result); 0 when none.
    virtual int CurrentRound(bool withResult) = 0;
    // The heading of round r built from a round template and a final's template.
    virtual QString RoundText(int round, unsigned fmtRound, unsigned fmtFinal) = 0;
    // After the stage and sub-competition commands: loaded again, whole sheet shown.
    virtual void ReloadSheet() = 0;
    // After the round and game commands.
    virtual void RefreshSheet() = 0;
};

class ISimulationEngine
{
public:
    virtual ~ISimulationEngine() = default;
    // False when the competition no longer exists; else its play mode.
    virtual bool CompetitionMode(long comp, int& playMode) = 0;
    virtual int SimulateStage(long comp, int mode, long subComp) = 0;
    virtual int SimulateRound(long comp, long subComp, int mode, int round) = 0;
    virtual int DeleteResultsOfStage(long comp, int mode, long subComp) = 0;
    virtual int DeleteResultsOfRound(long comp, long subComp, int mode, int round) = 0;
    // 1 when the game completed a Swiss round whose next round is still empty.
    virtual int SimulateGame(long gameID) = 0;
    // The game's and the draw's commits announce them.
    virtual void DrawNextSwissRound(long gameID) = 0;
    virtual bool IsCompFinished(long comp) = 0;
    virtual bool IsSubCompFinished(long subComp) = 0;
    // The Swiss stage's current round (its round count determined first).
    virtual int SwissCurrentRound(long comp, long subComp, bool advance) = 0;
    virtual int SwissFirstOpenRound(long comp, long subComp) = 0;
    virtual bool HasTakenOverResults(long comp, int round) = 0;
    // The last round of a single-elimination bracket of that size.
    virtual int KoRoundCount(int fieldSize) = 0;
};

class CSimulationCommands
{
public:
    CSimulationCommands(const SimulationSheet& sheet, ISimulationSheetHost& host, ISimulationEngine& engine)
        : m_sheet(sheet), m_host(host), m_engine(engine)
    {}

    // Switching the mode on asks first (No keeps it off); off asks nothing. The new mode.
    static bool ToggleMode(bool on);
    // "ViewMatchPlan"/"SimulationMode" as the program starts with it.
    static bool ModeAtStart();

    bool IsEnabled(SimCommand command, bool simulationMode);
    // Asks, works and refreshes the sheet; false when nothing was done.
    bool Run(SimCommand command);

private:
    bool HasContent() const;
    int CurrentRoundFor(bool withResult);
    bool RunStage(bool generate);
    bool RunSubComp(bool generate);
    bool RunRound();
    bool RunDeleteRound();
    bool RunGame();
    bool AskRound(int round, unsigned fmtRound, unsigned fmtFinal);

    SimulationSheet m_sheet;
    ISimulationSheetHost& m_host;
    ISimulationEngine& m_engine;
};

}  // namespace zor::drawsheets
