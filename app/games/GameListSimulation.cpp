/*
 * Plays the selected games one after another through the simulator for the tournament kind, then
 * draws at most one Swiss round. Each game is read again afterwards, because the stored result
 * decides whether its ID is returned.
 */
#include "games/GameListSimulation.h"

#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"
#include "foundation/document/ZorDocument.h"
#include "foundation/sets/MatchesExSet.h"
#include "matchadmin/MatchesAdminRows.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "progress/MatchesAdminEx.h"
#include "progress/Results.h"
#include "stringids/gamecmds.h"

#include <memory>

using namespace zor::matchadmin;

CGameListSimulation::CGameListSimulation(CZorDocument* doc, CViewBase* sender) : m_doc(doc), m_sender(sender)
{}

QList<long> CGameListSimulation::SimulateSelected(const QList<long>& games)
{
    QList<long> played;
    m_swissDrawn = false;
    if (!m_doc || !m_doc->GetDatabase() || games.isEmpty())
        return played;
    // No is the default button, since the random results are stored like entered ones.
    if (AfxMessageBox(zor::LoadString(IDS_GC_SIMULATE_QUESTION), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return played;
    zor::WaitCursor wait;
    std::unique_ptr<CResults> simulator;
    if (m_doc->GetTourneyKind() == TOURNEY_KIND_TEAM)
        simulator = std::make_unique<CTeamResults>(m_doc, m_sender);
    else
        simulator = std::make_unique<CIndividualResults>(m_doc, m_sender);
    long swissGame = 0;
    for (long id : games) {
        const int due = simulator->SimulateGame(id);
        CMatchesExSet game(m_doc, m_doc->GetDatabase());
        OpenWhere(game, IdCriteria(id));
        if (!game.IsEOF() && !game.IsFieldNull(&game.m_ResultWon))
            played << id;
        // Only the last game that reported a due round is remembered. Drawing waits until the loop
        // is through, so every selected game has had its turn before the next round is made.
        if (due > 0)
            swissGame = id;
    }
    // The draw announces its games on its own commit.
    if (swissGame > 0 && CMatchesAdminEx(m_doc).DrawNextSwissRound(swissGame))
        m_swissDrawn = true;
    return played;
}
