// After a result: running number, advancing, Swiss bookkeeping, sums and
// standings, status, follow-up stages; the next Swiss round; whether an
// entry still has games to play; the whole road of a result in one
// transaction.

#include "progress/MatchesAdminEx.h"

#include "dao/DaoTransaction.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"
#include "foundation/document/ZorDocument.h"
#include "foundation/sets/CompParticipantsSet.h"
#include "foundation/sets/CompetitionsSet.h"
#include "foundation/sets/MatchesSet.h"
#include "foundation/sets/Matches2Set.h"
#include "foundation/sets/SubCompetitionsSet.h"
#include "matchadmin/MatchesAdminRows.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "progress/SwissRounds.h"
#include "stringids/progress.h"

using namespace zor::matchadmin;

CMatchesAdminEx::CMatchesAdminEx(CZorDocument* pDoc) : CMatchesAdmin(pDoc)
{}

int CMatchesAdminEx::AfterSaveResult(CMatches2Set* game)
{
    CZorDocument* doc = GetDocument();
    if (!game || game->IsEOF() || !doc || !doc->GetDatabase())
        return 0;
    CDaoTransaction trans(doc->GetDatabase());

    const long subComp = ValueOr(*game, game->m_SubCompID);
    const short round = game->m_Round;
    const long ref1 = ValueOr(*game, game->m_RefID1);
    const long ref2 = ValueOr(*game, game->m_RefID2);

    // 1. The running number of finished games; a correction keeps its number.
    if (ValueOr(*game, game->m_Priority) == 0 && EditRow(*game)) {
        game->SetValue(game->m_Priority, GetNextPrio());
        game->Update();
    }

    // 2./3. Advancing, or whether the game completed a Swiss round.
    int result = 0;
    const bool complete = !game->IsFieldNull(&game->m_ResultWon) && !game->IsFieldNull(&game->m_ResultLost);
    if (ValueOr(*game, game->m_WinnerMatchID) > 0 && complete) {
        SetWinnerToNextRound(game);
        if (ValueOr(*game, game->m_LooserMatchID) > 0)
            SetLooserToNextRound(game, false);
    } else if (ValueOr(*game, game->m_PlayMode, -1) == PLAY_MODE_SWISS) {
        if (IsRoundFinished(round, subComp) && IsRoundEmpty(short(round + 1), subComp))
            result = 1;
    }

    // 4.
    long hint = hint::Results;

    // 5. Second final, or the sums of both sides of a group game. A Swiss
    // stage sums every entry in its standings (7.), so the bye and the
    // given-up games of the round count there too: the stage is computed once
    // per result, after everything the result changed is in place.
    const int mode = GetSubWtbMode(subComp);
    long comp = 0;
    if (mode == PLAY_MODE_DOUBLE_KO) {
        if (Check2ndFinal(subComp) > 0) {
            SetSubWtbStatus(subComp, COMP_STATUS_STARTED, &comp);
            SetWtbStatus(comp, COMP_STATUS_STARTED, &hint);
        }
    } else if (mode == PLAY_MODE_GROUPS) {
        for (long side : {ref1, ref2})
            if (side > 0)
                CalcSumResultsOfPlayer(side, mode, 0);
    }

    // 6. Status of the sub-competition (and, while games are open, of the competition).
    const int open = NumGamesNotFinished(subComp);
    if (open == 0) {
        SetSubWtbStatus(subComp, COMP_STATUS_FINISHED, &comp);
    } else {
        SetSubWtbStatus(subComp, COMP_STATUS_STARTED, &comp);
        SetWtbStatus(comp, COMP_STATUS_STARTED, &hint);
    }

    // 7. Standings.
    CalcPlayerSequence(subComp, mode);

    // 8. The end of the stage.
    CDaoTransaction::Announce(doc->GetDatabase(), hint);
    if (open == 0 && comp > 0 && AreAllSubWtbFinished(comp))
        FinishStage(comp, mode, true);
    trans.Commit();
    return result;
}

void CMatchesAdminEx::FinishStage(long comp, int mode, bool withFollowUps)
{
    int groupCnt = 0;
    long hint = 0;
    SetWtbStatus(comp, COMP_STATUS_FINISHED, &hint, &groupCnt);
    CDaoDatabase* db = GetDocument() ? GetDocument()->GetDatabase() : nullptr;
    CDaoTransaction::Announce(db, hint);
    // Only a stage played in groups (round robin or Swiss) has follow-ups.
    if (!withFollowUps || (mode != PLAY_MODE_GROUPS && mode != PLAY_MODE_SWISS) || groupCnt <= 1)
        return;
    long nextID = 0;
    QList<long> looserIDs;
    if (CreateNextCompetitions(comp, nextID, looserIDs, false)) {
        FillNextCompetition(comp, nextID);
        if (!looserIDs.isEmpty())
            FillLooserCompetitions(comp, looserIDs);
        CDaoTransaction::Announce(db, hint::Competitions);
    }
}

int CMatchesAdminEx::DrawNextSwissRound(CMatches2Set* game)
{
    CZorDocument* doc = GetDocument();
    if (!game || game->IsEOF() || !doc || !doc->GetDatabase())
        return 0;
    const long comp = game->m_CompID;
    const long subComp = ValueOr(*game, game->m_SubCompID);
    const int round = game->m_Round;
    std::unique_ptr<ISwissRounds> swiss = MakeSwissRounds(doc);
    if (!swiss->Open(comp, subComp, round))
        return 1;
    const int rounds = swiss->RoundCount(comp, subComp);
    if (round >= rounds) {
        CalcSumOfResults(subComp, PLAY_MODE_SWISS, 0);
        return 1;
    }
    // Two desks may both have found the round due: the one that comes second
    // finds it drawn and draws nothing.
    if (!IsRoundDue(round, subComp))
        return 1;
    const int r = swiss->DrawNextRound(game->m_CompType, subComp);
    switch (r) {
    case ISwissRounds::kDrawn: {
        CDaoTransaction trans(doc->GetDatabase());
        // Again under the write lock: the pairing above ran without it.
        if (!IsRoundDue(round, subComp))
            return 1;
        if (!swiss->CreateMatches())
            return 0;  // the guard takes back what was written
        trans.Commit();
        return 1;
    }
    case ISwissRounds::kNoFurtherRound:
    case ISwissRounds::kEndChosen: {
        CDaoTransaction trans(doc->GetDatabase());
        if (!IsRoundDue(round, subComp))
            return 1;
        swiss->StopAfterPreviousRound(r, subComp);
        CDaoTransaction::Announce(doc->GetDatabase(), hint::SwissDrawStopped);
        trans.Commit();
        return 1;
    }
    case ISwissRounds::kDrawFailed: AfxMessageBox(zor::LoadString(IDS_SWISS_DRAW_FAILED), MB_OK); return 0;
    default: return 0;
    }
}

bool CMatchesAdminEx::IsRoundDue(int playedRound, long subComp)
{
    return IsRoundFinished(short(playedRound), subComp) && IsRoundEmpty(short(playedRound + 1), subComp);
}

int CMatchesAdminEx::DrawNextSwissRound(long gameID)
{
    CZorDocument* doc = GetDocument();
    if (!doc || !doc->GetDatabase())
        return 0;
    CMatches2Set game(doc, doc->GetDatabase());
    OpenWhere(game, IdCriteria(gameID));
    if (game.IsEOF())
        return 0;
    return DrawNextSwissRound(&game);
}

bool CMatchesAdminEx::HasNoOpenGames(long entryID)
{
    CZorDocument* doc = GetDocument();
    if (!doc || !doc->GetDatabase())
        return true;
    CCompParticipantsSet entry(doc, doc->GetDatabase());
    OpenWhere(entry, IdCriteria(entryID));
    if (entry.IsEOF())
        return true;
    const long comp = ValueOr(entry, entry.m_CompID);
    const long subComp = ValueOr(entry, entry.m_SubCompID);
    int mode = -1;
    if (IsWtbFinished(comp, nullptr, &mode))
        return true;
    const QString ofEntry = QStringLiteral("CompID = %1 And (RefID1 = %2 Or RefID2 = %2)")
                                .arg(QString::number(comp), QString::number(entryID));
    if (mode == PLAY_MODE_SWISS) {
        long roundCnt = 0;
        {
            CSubCompetitionsSet sub(doc, doc->GetDatabase());
            OpenWhere(sub, IdCriteria(subComp));
            if (!sub.IsEOF())
                roundCnt = ValueOr(sub, sub.m_RoundCnt);
        }
        std::unique_ptr<ISwissRounds> swiss = MakeSwissRounds(doc);
        if (swiss->CurrentRound(comp, subComp, true) < swiss->RoundCount(comp, subComp))
            return false;
        CMatches2Set games(doc, doc->GetDatabase());
        OpenWhere(games, ofEntry, QStringLiteral("Round Desc"));
        if (!games.IsEOF() && games.m_Round < roundCnt)
            return false;
    }
    CMatches2Set open(doc, doc->GetDatabase());
    OpenWhere(open, ofEntry + QStringLiteral(" And (ResultWon Is Null) And (ResultLost Is Null)"));
    return open.IsEOF();
}

CMatchesAdmin::EnterOutcome CMatchesAdminEx::StoreResult(long gameID, const ResultInput& result, int* swissDue,
                                                         const SeenResult* seen, SeenResult* now)
{
    if (swissDue)
        *swissDue = 0;
    CZorDocument* doc = GetDocument();
    if (!doc || !doc->GetDatabase())
        return EnterOutcome::NotFound;
    const bool team = doc->GetTourneyKind() == TOURNEY_KIND_TEAM;
    if (!IsStorableResult(result, team))
        return EnterOutcome::Invalid;

    CDaoTransaction trans(doc->GetDatabase());
    CMatches2Set game(doc, doc->GetDatabase());
    OpenWhere(game, IdCriteria(gameID));
    if (game.IsEOF())
        return EnterOutcome::NotFound;
    // Checked under the write lock: two computers typing a result for one game.
    if (seen) {
        const bool has = !game.IsFieldNull(&game.m_ResultWon) && !game.IsFieldNull(&game.m_ResultLost);
        if (has != seen->had || (has && (game.m_ResultWon != seen->won || game.m_ResultLost != seen->lost))) {
            if (now)
                *now = has ? SeenResult{true, game.m_ResultWon, game.m_ResultLost} : SeenResult();
            return EnterOutcome::ChangedMeanwhile;
        }
    }

    const long table1 = ValueOr(game, game.m_Table1);
    const long table2 = ValueOr(game, game.m_Table2);
    if (table1 > 0 || table2 > 0) {
        // Through this set: it stays on the row as written, no second read.
        Tables().DeallocateTables(table1, table2, gameID, game);
        CDaoTransaction::Announce(doc->GetDatabase(), hint::Games);
    }

    const bool firstResult = game.IsFieldNull(&game.m_ResultWon) || game.IsFieldNull(&game.m_ResultLost);
    const long oldWinner = GetWinnerID(&game);
    const long oldLooser = GetLooserID(&game);
    const bool stored = team ? SaveResult(result.won, result.lost, result.setsWon, result.setsLost, result.setPtsWon,
                                          result.setPtsLost, &game)
                             : SaveResult(result.won, result.lost, result.setWon, result.setLost, &game);
    if (!stored)
        return EnterOutcome::NotFound;
    // A correction that turns the game round must not undo what a following
    // game has done already (called or played).
    if (!firstResult && (GetWinnerID(&game) != oldWinner || GetLooserID(&game) != oldLooser)) {
        for (const long next : {ValueOr(game, game.m_WinnerMatchID), ValueOr(game, game.m_LooserMatchID)})
            if (next != 0 && !CheckNextMatch(next))
                return EnterOutcome::WinnerFixed;  // the guard takes everything back
    }
    m_placesFixed = false;
    const int due = AfterSaveResult(&game);
    // A correction that changed a group's qualifiers whose place in the drawn next stage is called or
    // played (a first result is never refused).
    if (!firstResult && m_placesFixed)
        return EnterOutcome::WinnerFixed;  // the guard takes everything back
    trans.Commit();
    if (swissDue)
        *swissDue = due;
    return EnterOutcome::Stored;
}
