// Entering a result: store it, number it, move winner and loser on and bring
// the status up to date, all or nothing.

#include "matchadmin/MatchesAdmin.h"

#include "dao/DaoTransaction.h"
#include "foundation/vocab/UpdateHints.h"
#include "foundation/document/ZorDocument.h"
#include "foundation/sets/Matches2Set.h"
#include "matchadmin/MatchesAdminRows.h"

using namespace zor::matchadmin;

bool CMatchesAdmin::IsStorableResult(const ResultInput& result, bool team)
{
    const auto inRange = [](int v) { return v >= 0 && v <= kMaxScore; };
    if (!inRange(result.won) || !inRange(result.lost))
        return false;
    if (team)
        return inRange(result.setsWon) && inRange(result.setsLost) && inRange(result.setPtsWon) &&
               inRange(result.setPtsLost);
    for (int i = 0; i < kMaxSets; ++i) {
        // A set is empty when its first score is negative; a given set needs both scores.
        if (result.setWon[i] >= 0 && (!inRange(result.setWon[i]) || !inRange(result.setLost[i])))
            return false;
    }
    return true;
}

CMatchesAdmin::EnterOutcome CMatchesAdmin::EnterResult(long matchID, const ResultInput& result)
{
    if (!Database())
        return EnterOutcome::NotFound;
    if (!IsStorableResult(result, IsTeamTourney()))
        return EnterOutcome::Invalid;
    CDaoTransaction trans(Database());
    CMatches2Set match(m_pDoc, Database());
    OpenWhere(match, IdCriteria(matchID));
    if (match.IsEOF())
        return EnterOutcome::NotFound;

    const bool firstResult = match.IsFieldNull(&match.m_ResultWon) || match.IsFieldNull(&match.m_ResultLost);
    const long oldWinner = GetWinnerID(&match);
    const long oldLooser = GetLooserID(&match);
    // Taken before the row is finished, so the row itself does not count.
    const long priority = firstResult ? GetNextPrio() : 0;

    const bool stored = IsTeamTourney() ? SaveResult(result.won, result.lost, result.setsWon, result.setsLost,
                                                     result.setPtsWon, result.setPtsLost, &match)
                                        : SaveResult(result.won, result.lost, result.setWon, result.setLost, &match);
    if (!stored)
        return EnterOutcome::NotFound;

    // A correction that turns the game round must not undo what the games
    // that follow have done already (called to a table or played).
    if (!firstResult && (GetWinnerID(&match) != oldWinner || GetLooserID(&match) != oldLooser)) {
        const long next[] = {ValueOr(match, match.m_WinnerMatchID), ValueOr(match, match.m_LooserMatchID)};
        for (const long id : next) {
            if (id != 0 && !CheckNextMatch(id))
                return EnterOutcome::WinnerFixed;  // the guard rolls the stored result back
        }
    }
    if (firstResult) {
        EditRow(match);
        match.SetValue(match.m_Priority, priority);
        match.Update();
    }

    SetWinnerToNextRound(&match);
    SetLooserToNextRound(&match, false);
    const long subComp = ValueOr(match, match.m_SubCompID);
    if (ValueOr(match, match.m_PlayMode, -1) == PLAY_MODE_DOUBLE_KO &&
        ValueOr(match, match.m_Round) > ROUND_FINALS_ABOVE)
        Check2ndFinal(subComp);

    long comp = 0;
    long hint = hint::Games | hint::Results;
    if (NumGamesNotFinished(subComp) == 0) {
        SetSubWtbStatus(subComp, COMP_STATUS_FINISHED, &comp);
        SetWtbStatus(comp, AreAllSubWtbFinished(comp) ? COMP_STATUS_FINISHED : COMP_STATUS_STARTED, &hint);
    } else {
        SetSubWtbStatus(subComp, COMP_STATUS_STARTED, &comp);
        SetWtbStatus(comp, COMP_STATUS_STARTED, &hint);
    }
    CDaoTransaction::Announce(Database(), hint);
    trans.Commit();
    return EnterOutcome::Stored;
}
