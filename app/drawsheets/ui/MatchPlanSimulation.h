#pragma once
#include "ui/UiOnly.h"
// The simulation commands on the match plan's sheet (stage, sub-competition,
// round, game, and deleting them), enabled by the program's simulation mode
// and what the sheet shows; CSimulationCommands does the work.

#include "drawsheets/SimulationCommands.h"

class CMatchPlanDisplayView;

class CMatchPlanSimulation
{
public:
    explicit CMatchPlanSimulation(CMatchPlanDisplayView& view);

private:
    void mapSimulationCommands();
    zor::drawsheets::SimulationSheet simulationSheet() const;

    CMatchPlanDisplayView& m_view;
};
