// The simulator of individual games: set scores from both sides' rating values.

#include "progress/Results.h"

#include "foundation/document/ZorDocument.h"
#include "foundation/sets/CompPlayersSet.h"
#include "foundation/sets/MatchesExSet.h"
#include "matchadmin/MatchesAdminRows.h"
#include "progress/MatchesAdminEx.h"
#include "progress/SimulatedScore.h"

using namespace zor::matchadmin;

// Draws a random set score for an individual game and stores it as that game's result. PlayGame
// reads the row and turns away games that have a result or lack a side, GenerateResult fills a
// ResultInput without writing to the database, and ProcessResult stores it and reports through due
// whether a Swiss round is to be drawn.
bool CIndividualResults::GenerateResult(CMatchesExSet& game, CMatchesAdmin::ResultInput& out)
{
    const int winSets = game.GetWinSets();
    if (!zor::sim::IsPlayableWinSets(winSets))
        return false;
    int chance = 50;
    if (m_useWinChance)
        chance = zor::sim::WinChance(EntryRating(ValueOr(game, game.m_RefID1)),
                                     EntryRating(ValueOr(game, game.m_RefID2)), m_winChanceDegree);
    const zor::sim::GameScore score = zor::sim::RandomGame(winSets, chance, m_squareRoot);
    out = CMatchesAdmin::ResultInput();
    out.won = score.won;
    out.lost = score.lost;
    for (int i = 0; i < score.sets.size() && i < CMatchesAdmin::kMaxSets; ++i) {
        out.setWon[i] = score.sets[i].first;
        out.setLost[i] = score.sets[i].second;
    }
    // Only a score in which one side reached the winning sets counts: with winSets 3, a 3:1 passes
    // and a 2:1 would be refused.
    return score.won == winSets || score.lost == winSets;
}

int CIndividualResults::PlayGame(long gameID)
{
    // The inner block destroys the record set before ProcessResult stores to the same game; only
    // input outlives it.
    CMatchesAdmin::ResultInput input;
    {
        CMatchesExSet game(m_pDoc, m_pDoc->GetDatabase());
        OpenWhere(game, IdCriteria(gameID));
        if (game.IsEOF())
            return -1;
        // A game with a result stays as it is; one without both sides waits.
        if (!game.IsFieldNull(&game.m_ResultWon) && !game.IsFieldNull(&game.m_ResultLost))
            return 0;
        if (ValueOr(game, game.m_RefID1) <= 0 || ValueOr(game, game.m_RefID2) <= 0)
            return 0;
        if (!GenerateResult(game, input))
            return -1;
    }
    int due = 0;
    if (!ProcessResult(gameID, input, due))
        return -1;
    return due;
}

int CIndividualResults::DeleteResult(CMatchesSet* game, CMatchesAdminEx& admin)
{
    return admin.Deletion().DeleteResult(game, true);
}
