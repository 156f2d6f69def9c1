#pragma once
// The simulation commands' engine over a tournament document: the result
// simulator of the tournament's kind, the Swiss rounds and the finish states
// of the match administration.

#include "drawsheets/SimulationCommands.h"

class CZorDoc;
class CViewBase;

namespace zor::drawsheets {

class CDocSimulationEngine : public ISimulationEngine
{
public:
    // view: the sheet view the simulator publishes for (may be null).
    CDocSimulationEngine(CZorDoc* doc, CViewBase* view) : m_pDoc(doc), m_pView(view) {}

    bool CompetitionMode(long comp, int& playMode) override;
    int SimulateStage(long comp, int mode, long subComp) override;
    int SimulateRound(long comp, long subComp, int mode, int round) override;
    int DeleteResultsOfStage(long comp, int mode, long subComp) override;
    int DeleteResultsOfRound(long comp, long subComp, int mode, int round) override;
    int SimulateGame(long gameID) override;
    void DrawNextSwissRound(long gameID) override;
    bool IsCompFinished(long comp) override;
    bool IsSubCompFinished(long subComp) override;
    int SwissCurrentRound(long comp, long subComp, bool advance) override;
    int SwissFirstOpenRound(long comp, long subComp) override;
    bool HasTakenOverResults(long comp, int round) override;
    int KoRoundCount(int fieldSize) override;

private:
    template <class F> int WithSimulator(F work);

    CZorDoc* m_pDoc;
    CViewBase* m_pView;
};

}  // namespace zor::drawsheets
