/*
 * Decides which simulation commands a draw sheet may offer, and confirms and carries them out.
 * IsEnabled judges a command from the sheet's facts, while Run hands it to a handler that asks the
 * user, lets the engine change results under a wait cursor and then has the host reload or refresh
 * the sheet. Handlers return false before touching any result when the user declines or a check
 * stops them. The sheet facts are a copy taken at construction, so a changed selection needs a new
 * object.
 */
#include "drawsheets/SimulationCommands.h"

#include "foundation/util/Registry.h"
#include "foundation/vocab/Kinds.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "stringids/drawconfig.h"
#include "stringids/tournament.h"

namespace zor::drawsheets {

namespace {

// The second button, No, is the default, so pressing Enter by reflex changes no results.
constexpr unsigned kScQuestion = MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2;

bool scAsk(unsigned id)
{
    return AfxMessageBox(id, kScQuestion) == IDYES;
}

}  // namespace

// The argument is the mode as it is now, not the wanted one: true gives false without a question,
// false gives the user's answer.
bool CSimulationCommands::ToggleMode(bool on)
{
    if (on)
        return false;
    return scAsk(IDS_SIM_MODE_QUESTION);
}

bool CSimulationCommands::ModeAtStart()
{
    // A missing entry reads as 0, which is off; every other stored number counts as on.
    return CRegistry().GetProfileInt(QStringLiteral("ViewMatchPlan"), QStringLiteral("SimulationMode"), 0) != 0;
}

// An unset play mode (-1) falls to the default branch, so a sheet that has loaded nothing has no
// content.
bool CSimulationCommands::HasContent() const
{
    switch (m_sheet.playMode) {
    case PLAY_MODE_KO:
    case PLAY_MODE_DOUBLE_KO: return m_sheet.fieldSize != 0;
    case PLAY_MODE_GROUPS: return m_sheet.groupCnt > 0;
    case PLAY_MODE_SWISS: return m_sheet.roundCnt != 0;
    default: return false;
    }
}

int CSimulationCommands::CurrentRoundFor(bool withResult)
{
    // The engine's advance flag is the reverse of withResult: true when looking for the round to
    // play, false when looking for the one to delete.
    if (m_sheet.playMode == PLAY_MODE_SWISS)
        return m_engine.SwissCurrentRound(m_sheet.compID, m_sheet.subCompID, !withResult);
    // The host may answer with a negative round. In single elimination that becomes the bracket's
    // last round, so -1 with a KoRoundCount of 5 gives 5; in double elimination it stays negative.
    int round = m_host.CurrentRound(withResult);
    // The third-place game counts as the bracket's last round.
    if (round < 0 && m_sheet.playMode == PLAY_MODE_KO)
        round = m_engine.KoRoundCount(m_sheet.fieldSize);
    return round;
}

bool CSimulationCommands::IsEnabled(SimCommand command, bool simulationMode)
{
    const bool loaded = m_sheet.compID > 0;
    switch (command) {
    case SimCommand::Stage:
    case SimCommand::SubComp:
    case SimCommand::DeleteStage:
    case SimCommand::DeleteSubComp: return loaded && simulationMode && HasContent();
    case SimCommand::Round:
    case SimCommand::DeleteRound:
        if (!loaded)
            return false;
        // With the whole sheet shown there is no single round to compare, so both round commands
        // are offered. Otherwise the selected round must be the current one, and this also holds
        // outside simulation mode.
        if (simulationMode && m_sheet.selRound == 0)
            return true;
        return CurrentRoundFor(command == SimCommand::DeleteRound) == m_sheet.selRound;
    case SimCommand::Game: return simulationMode && m_sheet.selGameID > 0;
    }
    return false;
}

bool CSimulationCommands::Run(SimCommand command)
{
    switch (command) {
    case SimCommand::Stage: return RunStage(true);
    case SimCommand::DeleteStage: return RunStage(false);
    case SimCommand::SubComp: return RunSubComp(true);
    case SimCommand::DeleteSubComp: return RunSubComp(false);
    case SimCommand::Round: return RunRound();
    case SimCommand::DeleteRound: return RunDeleteRound();
    case SimCommand::Game: return RunGame();
    }
    return false;
}

// Each competition's play mode is asked for afresh, since the sheet's own mode describes only the
// shown competition.
bool CSimulationCommands::RunStage(bool generate)
{
    if (!scAsk(generate ? IDS_SIM_STAGE_QUESTION : IDS_SIM_DELETE_STAGE_QUESTION))
        return false;
    {
        zor::WaitCursor wait;
        for (long comp : m_sheet.groupCompIDs) {
            int mode = 0;
            if (!m_engine.CompetitionMode(comp, mode))
                continue;  // deleted meanwhile
            if (generate)
                m_engine.SimulateStage(comp, mode, 0);
            else
                m_engine.DeleteResultsOfStage(comp, mode, 0);
        }
    }
    // The inner block has ended by now, so the wait cursor no longer covers the reload.
    m_host.ReloadSheet();
    return true;
}

bool CSimulationCommands::RunSubComp(bool generate)
{
    if (!scAsk(generate ? IDS_SIM_SUBCOMP_QUESTION : IDS_SIM_DELETE_SUBCOMP_QUESTION))
        return false;
    // A double-elimination sheet is one whole.
    const long sub = m_sheet.playMode == PLAY_MODE_DOUBLE_KO ? 0 : m_sheet.subCompID;
    {
        zor::WaitCursor wait;
        if (generate)
            m_engine.SimulateStage(m_sheet.compID, m_sheet.playMode, sub);
        else
            m_engine.DeleteResultsOfStage(m_sheet.compID, m_sheet.playMode, sub);
    }
    m_host.ReloadSheet();
    return true;
}

bool CSimulationCommands::AskRound(int round, unsigned fmtRound, unsigned fmtFinal)
{
    return AfxMessageBox(m_host.RoundText(round, fmtRound, fmtFinal), kScQuestion) == IDYES;
}

bool CSimulationCommands::RunRound()
{
    // The host's round is used directly here, not through CurrentRoundFor, so a negative number
    // reaches the question and the engine unchanged.
    int round = 0;
    if (m_sheet.playMode == PLAY_MODE_SWISS)
        round = m_engine.SwissFirstOpenRound(m_sheet.compID, m_sheet.subCompID);
    else
        round = m_host.CurrentRound(false);
    // The finished checks come before the test for round 0, so a completed competition gets its
    // own message and not the one about missing games.
    if (m_engine.IsCompFinished(m_sheet.compID)) {
        AfxMessageBox(IDS_STATUS_ALL_FINISHED, MB_OK | MB_ICONINFORMATION);
        return false;
    }
    if (m_sheet.subCompID > 0 && m_engine.IsSubCompFinished(m_sheet.subCompID)) {
        AfxMessageBox(IDS_SIM_SUBCOMP_FINISHED, MB_OK | MB_ICONINFORMATION);
        return false;
    }
    // Rounds below 0 are the third-place game and the loser rounds: only 0 means no game yet.
    if (round == 0) {
        AfxMessageBox(IDS_SIM_NO_GAMES_YET, MB_OK | MB_ICONINFORMATION);
        return false;
    }
    if (!AskRound(round, IDS_SIM_ROUND_QUESTION, IDS_SIM_FINAL_QUESTION))
        return false;
    {
        zor::WaitCursor wait;
        m_engine.SimulateRound(m_sheet.compID, m_sheet.subCompID, m_sheet.playMode, round);
    }
    m_host.RefreshSheet();
    return true;
}

bool CSimulationCommands::RunDeleteRound()
{
    int round = 0;
    if (m_sheet.playMode == PLAY_MODE_SWISS) {
        round = m_engine.SwissCurrentRound(m_sheet.compID, m_sheet.subCompID, false);
        // A Swiss round holding taken-over results is refused as a whole, before the question. The
        // test for a positive round skips the lookup when nothing has been played.
        if (round > 0 && m_engine.HasTakenOverResults(m_sheet.compID, round)) {
            AfxMessageBox(zor::FormatString(IDS_SIM_TAKEN_OVER, round), MB_OK | MB_ICONWARNING);
            return false;
        }
    } else {
        round = m_host.CurrentRound(true);
    }
    if (round == 0) {
        AfxMessageBox(IDS_SIM_NO_RESULTS, MB_OK | MB_ICONINFORMATION);
        return false;
    }
    if (!AskRound(round, IDS_SIM_DELETE_ROUND_QUESTION, IDS_SIM_DELETE_FINAL_QUESTION))
        return false;
    {
        zor::WaitCursor wait;
        m_engine.DeleteResultsOfRound(m_sheet.compID, m_sheet.subCompID, m_sheet.playMode, round);
    }
    m_host.RefreshSheet();
    return true;
}

bool CSimulationCommands::RunGame()
{
    if (!scAsk(IDS_SIM_GAME_QUESTION))
        return false;
    {
        zor::WaitCursor wait;
        // Only a return of 1 leads to a new draw; it runs before the refresh, so the sheet is
        // refreshed with both changes made.
        if (m_engine.SimulateGame(m_sheet.selGameID) == 1)
            m_engine.DrawNextSwissRound(m_sheet.selGameID);
    }
    m_host.RefreshSheet();
    return true;
}

}  // namespace zor::drawsheets
