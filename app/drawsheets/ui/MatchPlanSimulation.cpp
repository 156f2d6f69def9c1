// The simulation commands on the match plan's sheet.

#include "drawsheets/ui/MatchPlanSimulation.h"

#include "drawsheets/ui/MatchPlanHost.h"

#include "ResourceIds.h"
#include "docview/CmdUI.h"
#include "document/ZorDoc.h"
#include "drawsheets/DocSimulationEngine.h"
#include "kit/ui/MainFrameAccess.h"
#include "kit/CommandFacts.h"
#include "ui/CommandIds.h"
#include "ui/View.h"

using namespace zor::drawsheets;

// The mapped handlers capture this object and use both references later, so the object, the view
// and the sheet must stay alive as long as the handlers can be called.
CMatchPlanSimulation::CMatchPlanSimulation(IMatchPlanHost& view, ISimulationSheetHost& sheet,
                                           const zor::kit::CommandMap& map)
    : m_view(view), m_sheet(sheet)
{
    mapSimulationCommands(map);
}

// Copies what the sheet shows now into a value, so the commands and the enable test work on one
// consistent state. It is built anew for each use and must not be stored across changes.
SimulationSheet CMatchPlanSimulation::simulationSheet() const
{
    const CMatchPlanData& data = m_view.Data();
    const MatchPlanChoice choice = m_view.Choice();
    SimulationSheet sheet;
    sheet.groupCompIDs = choice.groupCompIDs;
    // Without a plan the competition is passed as 0, whatever ID the data still holds.
    sheet.compID = data.facts.m_PlayMode == kNoPlan ? 0 : data.facts.m_CompID;
    sheet.subCompID = data.facts.m_SubCompID;
    sheet.playMode = data.facts.m_PlayMode;
    sheet.selRound = choice.round;
    sheet.selGameID = choice.game;
    sheet.fieldSize = data.facts.m_FieldSize;
    sheet.groupCnt = data.facts.m_GroupCnt;
    sheet.roundCnt = data.facts.m_RoundCnt;
    return sheet;
}

void CMatchPlanSimulation::mapSimulationCommands(const zor::kit::CommandMap& map)
{
    struct Sim
    {
        unsigned id;
        SimCommand command;
    };
    const Sim commands[] = {
        {ID_SIM_STAGE, SimCommand::Stage},
        {ID_SIM_SUBCOMP, SimCommand::SubComp},
        {ID_SIM_ROUND, SimCommand::Round},
        {ID_SIM_DELETE_STAGE, SimCommand::DeleteStage},
        {ID_SIM_DELETE_SUBCOMP, SimCommand::DeleteSubComp},
        {ID_SIM_DELETE_ROUND, SimCommand::DeleteRound},
        {ID_MP_SIMULATE_GAME, SimCommand::Game},
    };
    // No main frame counts as simulation mode off.
    const auto mode = [this] {
        const IMainFrameAccess* frame = IMainFrameAccess::Of(m_view.Doc());
        return frame && frame->SimulationMode() != 0;
    };
    for (const Sim& sim : commands) {
        // The command is copied into the handler because the table is local and gone by the time
        // the handler runs. Sheet state and engine are made at the click, so the command acts on
        // what is shown then.
        map.command(sim.id, [this, command = sim.command] {
            if (!m_view.Doc() || !m_view.Doc()->GetDatabase())
                return;
            CDocSimulationEngine engine(m_view.Doc(), &m_view.Window());
            CSimulationCommands(simulationSheet(), m_sheet, engine).Run(command);
        });
        map.update(sim.id, [this, command = sim.command, mode](CCmdUI* ui) {
            // These cheap tests come first, so that neither the key nor an engine is made when the
            // answer is already no.
            if (!m_view.Doc() || !m_view.Doc()->GetDatabase() || m_view.Data().facts.m_PlayMode == kNoPlan) {
                ui->Enable(false);
                return;
            }
            // The game's own conditions come from the last right click.
            if (command == SimCommand::Game && !m_view.Choice().gameMenu.simulate) {
                ui->Enable(false);
                return;
            }
            // A Swiss sheet's current round is read from the file: once for what the sheet shows, then kept
            // until the next change announcement or the next reading of the sheet.
            const SimulationSheet sheet = simulationSheet();
            const bool simulating = mode();
            // The key names what the kept answer depends on. For competition 12, sub-competition
            // 3, round 2 and game 0 it ends in "12 3 2 0"; choosing another game changes the last
            // number and so asks afresh. A new condition that can change between announcements has
            // to join the key.
            const QString key = QStringLiteral("simulation %1 %2 %3 %4 %5 %6")
                                    .arg(int(command))
                                    .arg(simulating)
                                    .arg(sheet.compID)
                                    .arg(sheet.subCompID)
                                    .arg(sheet.selRound)
                                    .arg(sheet.selGameID);
            // The lambda refers to locals of this handler, so it may run only during the call to
            // Get. The engine is built inside it, to be spared when an answer is already kept.
            ui->Enable(m_view.CommandFacts().Get(key, [&] {
                CDocSimulationEngine engine(m_view.Doc(), &m_view.Window());
                return CSimulationCommands(sheet, m_sheet, engine).IsEnabled(command, simulating);
            }));
        });
    }
}
