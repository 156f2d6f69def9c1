/*
 * Forwards the simulation commands to the classes that do the work, building its helper objects on
 * the stack for one call, so only the document and view pointers outlive it. Simulating and
 * deleting results goes through WithSimulator, which chooses the simulator by the kind of
 * tournament. Finish states, Swiss rounds and bracket sizes go straight to their own classes.
 */
#include "drawsheets/DocSimulationEngine.h"

#include "document/ZorDoc.h"
#include "drawfields/SwitzerField.h"
#include "progress/MatchesAdminEx.h"
#include "progress/Results.h"

#include "foundation/sets/CompetitionsSet.h"
#include "foundation/vocab/KoFieldSize.h"
#include "foundation/vocab/Kinds.h"
#include "matchadmin/MatchesAdmin.h"
#include "strings/Sprintf.h"

namespace zor::drawsheets {

// The simulator lives only until work returns, so work must not keep the reference. Every kind
// other than TOURNEY_KIND_TEAM gets the individual simulator.
template <class F> int CDocSimulationEngine::WithSimulator(F work)
{
    if (m_pDoc->GetTourneyKind() == TOURNEY_KIND_TEAM) {
        CTeamResults results(m_pDoc, m_pView);
        return work(static_cast<CResults&>(results));
    }
    CIndividualResults results(m_pDoc, m_pView);
    return work(static_cast<CResults&>(results));
}

// False leaves playMode untouched; true with -1 means that the competition exists but its mode is
// null.
bool CDocSimulationEngine::CompetitionMode(long comp, int& playMode)
{
    CCompetitionsSet set(m_pDoc, m_pDoc->GetDatabase());
    set.m_strFilter = zor::Sprintf(QStringLiteral("ID = %ld"), comp);
    set.Open();
    if (set.IsEOF())
        return false;
    playMode = set.IsFieldNull(&set.m_PlayMode) ? -1 : int(set.m_PlayMode);
    return true;
}

int CDocSimulationEngine::SimulateStage(long comp, int mode, long subComp)
{
    return WithSimulator([&](CResults& r) { return r.SimulateStage(comp, mode, subComp); });
}

// The argument order differs from SimulateStage: subComp comes before mode here and after it
// there. Both are integers, so a swap would still compile.
int CDocSimulationEngine::SimulateRound(long comp, long subComp, int mode, int round)
{
    return WithSimulator([&](CResults& r) { return r.SimulateRound(comp, subComp, mode, round); });
}

int CDocSimulationEngine::DeleteResultsOfStage(long comp, int mode, long subComp)
{
    return WithSimulator([&](CResults& r) { return r.DeleteResultsOfStage(comp, mode, subComp); });
}

int CDocSimulationEngine::DeleteResultsOfRound(long comp, long subComp, int mode, int round)
{
    return WithSimulator([&](CResults& r) { return r.DeleteResultsOfRound(comp, subComp, mode, round); });
}

int CDocSimulationEngine::SimulateGame(long gameID)
{
    return WithSimulator([&](CResults& r) { return r.SimulateGame(gameID); });
}

void CDocSimulationEngine::DrawNextSwissRound(long gameID)
{
    CMatchesAdminEx(m_pDoc).DrawNextSwissRound(gameID);
}

// Only the return value 1 counts as finished; another nonzero value gives false.
bool CDocSimulationEngine::IsCompFinished(long comp)
{
    return CMatchesAdmin(m_pDoc).IsWtbFinished(comp) == 1;
}

bool CDocSimulationEngine::IsSubCompFinished(long subComp)
{
    return CMatchesAdmin(m_pDoc).IsSubWtbFinished(subComp) == 1;
}

int CDocSimulationEngine::SwissCurrentRound(long comp, long subComp, bool advance)
{
    // The result of RoundCountOf is dropped; it runs first on the same object that then determines
    // the round.
    CSwitzerField field(m_pDoc);
    field.RoundCountOf(comp, subComp);
    return field.DetermineCurrentRound(comp, subComp, advance);
}

int CDocSimulationEngine::SwissFirstOpenRound(long comp, long subComp)
{
    CSwitzerField field(m_pDoc);
    field.RoundCountOf(comp, subComp);
    return field.GetFirstOpenRound(comp, subComp);
}

bool CDocSimulationEngine::HasTakenOverResults(long comp, int round)
{
    return CSwitzerField(m_pDoc).HasTakenOverResults(comp, round);
}

int CDocSimulationEngine::KoRoundCount(int fieldSize)
{
    return CKoFieldSize::GetRoundCount(fieldSize);
}

}  // namespace zor::drawsheets
