// The simulation commands on the match plan's sheet.

#include "drawsheets/ui/MatchPlanSimulation.h"

#include "drawsheets/ui/MatchPlanDisplayView.h"

#include "ResourceIds.h"
#include "docview/CmdUI.h"
#include "document/ZorDoc.h"
#include "drawsheets/DocSimulationEngine.h"
#include "kit/ui/MainFrameAccess.h"
#include "ui/CommandIds.h"

using namespace zor::drawsheets;

CMatchPlanSimulation::CMatchPlanSimulation(CMatchPlanDisplayView& view) : m_view(view)
{
    mapSimulationCommands();
}

SimulationSheet CMatchPlanSimulation::simulationSheet() const
{
    SimulationSheet sheet;
    sheet.groupCompIDs = m_view.m_groupCompIDs;
    sheet.compID = m_view.m_data.m_PlayMode == kNoPlan ? 0 : m_view.m_data.m_CompID;
    sheet.subCompID = m_view.m_data.m_SubCompID;
    sheet.playMode = m_view.m_data.m_PlayMode;
    sheet.selRound = m_view.m_selRound;
    sheet.selGameID = m_view.m_selGameID;
    sheet.fieldSize = m_view.m_data.m_FieldSize;
    sheet.groupCnt = m_view.m_data.m_GroupCnt;
    sheet.roundCnt = m_view.m_data.m_RoundCnt;
    return sheet;
}

void CMatchPlanSimulation::mapSimulationCommands()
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
    const auto mode = [this] {
        const IMainFrameAccess* frame = IMainFrameAccess::Of(m_view.GetDocument());
        return frame && frame->SimulationMode() != 0;
    };
    for (const Sim& sim : commands) {
        m_view.MapCommand(sim.id, [this, command = sim.command] {
            if (!m_view.doc() || !m_view.doc()->GetDatabase())
                return;
            CDocSimulationEngine engine(m_view.doc(), &m_view);
            CSimulationCommands(simulationSheet(), m_view, engine).Run(command);
        });
        m_view.MapUpdate(sim.id, [this, command = sim.command, mode](CCmdUI* ui) {
            if (!m_view.doc() || !m_view.doc()->GetDatabase() || m_view.m_data.m_PlayMode == kNoPlan) {
                ui->Enable(false);
                return;
            }
            // The game's own conditions come from the last right click.
            if (command == SimCommand::Game && !m_view.m_gameMenu.simulate) {
                ui->Enable(false);
                return;
            }
            // A Swiss sheet's current round is read from the file: once for what the sheet shows, then kept
            // until the next change announcement or the next reading of the sheet.
            const SimulationSheet sheet = simulationSheet();
            const bool simulating = mode();
            const QString key = QStringLiteral("simulation %1 %2 %3 %4 %5 %6")
                                    .arg(int(command))
                                    .arg(simulating)
                                    .arg(sheet.compID)
                                    .arg(sheet.subCompID)
                                    .arg(sheet.selRound)
                                    .arg(sheet.selGameID);
            ui->Enable(m_view.m_commandFacts.Get(key, [&] {
                CDocSimulationEngine engine(m_view.doc(), &m_view);
                return CSimulationCommands(sheet, m_view, engine).IsEnabled(command, simulating);
            }));
        });
    }
}
