#pragma once
#include "ui/UiOnly.h"
// The simulation commands on the match plan's sheet (stage, sub-competition,
// round, game, and deleting them), enabled by the program's simulation mode
// and what the sheet shows (IMatchPlanHost); CSimulationCommands does the
// work and tells the sheet through its ISimulationSheetHost.

#include "drawsheets/SimulationCommands.h"
#include "kit/ui/CommandMap.h"

namespace zor::drawsheets {
class IMatchPlanHost;
}

class CMatchPlanSimulation
{
public:
    CMatchPlanSimulation(zor::drawsheets::IMatchPlanHost& view, zor::drawsheets::ISimulationSheetHost& sheet,
                         const zor::kit::CommandMap& map);

private:
    void mapSimulationCommands(const zor::kit::CommandMap& map);
    zor::drawsheets::SimulationSheet simulationSheet() const;

    zor::drawsheets::IMatchPlanHost& m_view;
    zor::drawsheets::ISimulationSheetHost& m_sheet;
};
