// Taking results back: deleting a result with its give-up state and
// federation copy, removing entrants again from the games they were sent to,
// deleting a game, copying the games of a team match, exchanging rounds.

#include "matchadmin/MatchDeletion.h"

#include "dao/DaoTransaction.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"
#include "foundation/document/ZorDocument.h"
#include "foundation/sets/GamesSet.h"
#include "foundation/sets/Matches2Set.h"
#include "foundation/sets/MatchesSet.h"
#include "matchadmin/MatchesAdmin.h"
#include "matchadmin/MatchesAdminRows.h"

#include <array>

using namespace zor::matchadmin;

namespace {

using M = CMatchesSet;
// Pointers to the set fields, so that loops can go over the sets by index. Entry i here and entry
// i of kDeleteSetLost belong to the same set.
const std::array kDeleteSetWon{&M::m_Set1Won, &M::m_Set2Won, &M::m_Set3Won, &M::m_Set4Won,
                               &M::m_Set5Won, &M::m_Set6Won, &M::m_Set7Won};
const std::array kDeleteSetLost{&M::m_Set1Lost, &M::m_Set2Lost, &M::m_Set3Lost, &M::m_Set4Lost,
                                &M::m_Set5Lost, &M::m_Set6Lost, &M::m_Set7Lost};

// Criteria of the rows that share game and sides with the current row.
QString DeleteSameGame(const CMatchesSet& row)
{
    // Finds the partner of a result kept in two rows, one for the tournament and one for the
    // federation. Both share group, round, match number and sides; the last condition leaves out
    // the row itself.
    return QStringLiteral("SubCompID = %1 And Round = %2 And MatchNum = %3 And RefID1 = %4 And RefID2 = %5 And "
                          "ID <> %6")
        .arg(QString::number(ValueOr(row, row.m_SubCompID)), QString::number(ValueOr(row, row.m_Round)),
             QString::number(ValueOr(row, row.m_MatchNum)), QString::number(ValueOr(row, row.m_RefID1)),
             QString::number(ValueOr(row, row.m_RefID2)), QString::number(row.m_ID));
}

// Changes fields only: the caller must have put the row into edit mode and must call Update
// afterwards. The sides stay, so DeleteSameGame still finds the partner row after clearing. Team
// matches lose their set and point totals, single games their individual set results.
void DeleteClearResult(CMatchesSet& row, bool team)
{
    row.SetNull(row.m_ResultWon);
    row.SetNull(row.m_ResultLost);
    row.SetValue(row.m_Priority, 0L);
    if (team) {
        row.SetNull(row.m_SetsWon);
        row.SetNull(row.m_SetsLost);
        row.SetNull(row.m_SetPtsWon);
        row.SetNull(row.m_SetPtsLost);
    } else {
        for (size_t i = 0; i < kDeleteSetWon.size(); ++i) {
            row.SetNull(row.*kDeleteSetWon[i]);
            row.SetNull(row.*kDeleteSetLost[i]);
        }
    }
    row.SetValue(row.m_OnlyForTourney, 0);
    row.SetValue(row.m_OnlyForClickTT, 0);
    row.SetValue(row.m_ResultTakenOver, 0);
}

void DeleteAllRows(CMatchesSet& set)
{
    while (!set.IsEOF()) {
        // In DAO a deleted record stays current until the cursor moves, hence the MoveNext after
        // each Delete.
        set.Delete();
        set.MoveNext();
    }
}

}  // namespace

// Clears the result of a match and, if it was split by a give-up, merges the two rows back into
// one: the tournament row stays, with the team data of the federation copy, and the copy is
// deleted. With withGames the games of a team match are cleared too. Returns 1 only after the
// commit.
int CMatchDeletion::DeleteResult(CMatchesSet* set, bool withGames)
{
    if (!set || set->IsEOF() || !Database())
        return 0;
    CDaoTransaction trans(Database());
    // A federation copy stands for its tournament row.
    CMatchesSet tourneyRow(m_pDoc, Database());
    CMatchesSet* row = set;
    if (set->m_OnlyForClickTT) {
        OpenWhere(tourneyRow, DeleteSameGame(*set) + QStringLiteral(" And OnlyForTourney = Yes"));
        // A copy without a tournament row is opened again by its own ID and then cleared itself.
        if (tourneyRow.IsEOF()) {
            tourneyRow.Close();
            OpenWhere(tourneyRow, IdCriteria(set->m_ID));
        }
        if (tourneyRow.IsEOF())
            return 0;
        row = &tourneyRow;
    }
    const bool team = IsTeamTourney();
    // Must be read now, since DeleteClearResult resets the flag that tells whether a federation
    // copy has to be looked for.
    const bool wasGiveUp = row->m_OnlyForTourney != 0;
    // A 0:0 give-up has passed a joker result on to the following matches. It is withdrawn while
    // the row still shows its result. The default -1 keeps a Null result from passing as 0.
    if (wasGiveUp && ValueOr(*row, row->m_ResultWon, -1) == 0 && ValueOr(*row, row->m_ResultLost, -1) == 0) {
        if (!row->IsFieldNull(&row->m_WinnerMatchID))
            m_admin.RemoveJokerResultInNextRound(row->m_WinnerMatchID);
        if (!row->IsFieldNull(&row->m_LooserMatchID))
            m_admin.RemoveJokerResultInNextRound(row->m_LooserMatchID);
    }
    if (!EditRow(*row))
        return 0;
    DeleteClearResult(*row, team);
    row->Update();

    const long rowID = row->m_ID;
    const long subComp = ValueOr(*row, row->m_SubCompID);
    if (wasGiveUp) {
        CMatchesSet copy(m_pDoc, Database());
        OpenWhere(copy, DeleteSameGame(*row) + QStringLiteral(" And OnlyForClickTT = Yes"));
        if (!copy.IsEOF()) {
            if (team) {
                CGamesSet games(m_pDoc, Database());
                OpenWhere(games, QStringLiteral("SubCompID = %1 And TeamMatchID = %2")
                                     .arg(QString::number(subComp), QString::number(rowID)));
                // The tournament's own games go first. In the other order this deletion would also
                // hit the games moved over from the copy, as they then carry the same TeamMatchID.
                DeleteAllRows(games);
                if (EditRow(*row)) {
                    row->SetValue(row->m_TeamSelectionID1, copy.m_TeamSelectionID1);
                    row->SetValue(row->m_TeamSelectionID2, copy.m_TeamSelectionID2);
                    row->Update();
                }
                CGamesSet copyGames(m_pDoc, Database());
                OpenWhere(copyGames, QStringLiteral("SubCompID = %1 And TeamMatchID = %2")
                                         .arg(QString::number(subComp), QString::number(copy.m_ID)));
                // The games of the copy now belong to the remaining row.
                m_admin.Retirements().MoveTeamGames(copyGames, rowID, false);
            }
            // Deleted last, because the team selections and the ID of the copy are still needed
            // above.
            copy.Delete();
        }
    }
    if (withGames && team) {
        CGamesSet games(m_pDoc, Database());
        OpenWhere(games, QStringLiteral("SubCompID = %1 And TeamMatchID = %2")
                             .arg(QString::number(subComp), QString::number(rowID)));
        for (; !games.IsEOF(); games.MoveNext()) {
            // Games that exist only for the federation are removed; the others stay as open games.
            // Passing a CGamesSet pointer selects the overload for single games, so this is no
            // recursion.
            if (games.m_OnlyForClickTT)
                games.Delete();
            else
                DeleteResult(&games);
        }
    }
    trans.Commit();
    return 1;
}

// Counterpart for a single game: it picks the row in the same way, but has no joker results to
// withdraw and takes nothing over from the federation copies, which are simply deleted.
int CMatchDeletion::DeleteResult(CGamesSet* game)
{
    if (!game || game->IsEOF() || !Database())
        return 0;
    CDaoTransaction trans(Database());
    CGamesSet tourneyGame(m_pDoc, Database());
    CGamesSet* row = game;
    if (game->m_OnlyForClickTT) {
        OpenWhere(tourneyGame, DeleteSameGame(*game) + QStringLiteral(" And OnlyForTourney = Yes"));
        if (tourneyGame.IsEOF()) {
            // A copy without its tournament game is cleared itself.
            tourneyGame.Close();
            OpenWhere(tourneyGame, IdCriteria(game->m_ID));
        }
        if (tourneyGame.IsEOF())
            return 0;
        row = &tourneyGame;
    }
    // Saved before clearing, which sets the flag to 0.
    const bool wasGiveUp = row->m_OnlyForTourney != 0;
    if (!EditRow(*row))
        return 0;
    DeleteClearResult(*row, false);
    row->Update();
    if (wasGiveUp) {
        CGamesSet copy(m_pDoc, Database());
        OpenWhere(copy, DeleteSameGame(*row) + QStringLiteral(" And OnlyForClickTT = Yes"));
        DeleteAllRows(copy);
    }
    trans.Commit();
    return 1;
}

// Undoes the sending on of both sides. The loser's call names this sub-competition, so that
// RemovePlayerInGame can reopen a different one the loser was sent to; the winner's call passes 0
// and skips that step.
void CMatchDeletion::TakeOutOfFollowingGames(CMatchesSet* set, long winner, long looser)
{
    const long subComp = ValueOr(*set, set->m_SubCompID);
    // A bye or joker side (-1) sent on is taken back like an entrant.
    if (winner != 0 && !set->IsFieldNull(&set->m_WinnerMatchID))
        RemovePlayerInGame(set->m_WinnerMatchID, winner, 0);
    if (looser != 0 && !set->IsFieldNull(&set->m_LooserMatchID))
        RemovePlayerInGame(set->m_LooserMatchID, looser, subComp);
}

// Brings everything that depended on a result back in line: following games, status, sums and
// ranking. The caller passes winner and loser, as a cleared row no longer tells them. An entrant
// of 0 means there is nobody to take back.
void CMatchDeletion::AfterDeleteResult(CMatchesSet* set, long winner, long looser)
{
    if (!set || !Database())
        return;
    CDaoTransaction trans(Database());
    const long subComp = ValueOr(*set, set->m_SubCompID);
    TakeOutOfFollowingGames(set, winner, looser);
    long comp = 0;
    // Stays -1 if no mode is delivered, and the ranking below is then left alone.
    int mode = -1;
    const int finished = m_admin.IsSubWtbFinished(subComp, &comp, &mode);
    if (mode == PLAY_MODE_DOUBLE_KO)
        m_admin.Check2ndFinal(subComp);
    // Handed on by address, so the status change can add to what is announced at the end.
    long hint = hint::Games | hint::Results;
    if (finished) {
        // Group and competition both go back to started, since a finished one has just lost a
        // result.
        m_admin.SetSubWtbStatus(subComp, COMP_STATUS_STARTED);
        m_admin.SetWtbStatus(comp, COMP_STATUS_STARTED, &hint);
    }
    for (long entry : {winner, looser}) {
        // Byes and jokers (-1) and missing sides (0) have no sums of their own.
        if (entry <= 0)
            continue;
        // In groups and Swiss rounds the entrant's other games still count, so the sums are worked
        // out anew; in the other modes they are cleared.
        if (mode == PLAY_MODE_GROUPS || mode == PLAY_MODE_SWISS)
            m_admin.CalcSumResultsOfPlayer(entry, mode, 0);
        else
            m_admin.ClearSumResultsOfPlayer(entry);
    }
    if (mode >= 0)
        m_admin.CalcPlayerSequence(subComp, mode);
    CDaoTransaction::Announce(Database(), hint);
    trans.Commit();
}

// Takes an entrant out of a match it was sent to, adjusts a give-up result there, and follows the
// old winner and loser into their next matches. The recursion ends where no next match is set or
// the entrant is not found. fromSubComp is the group the entrant came from, or 0 if no other group
// has to be reopened.
int CMatchDeletion::RemovePlayerInGame(long matchID, long entrant, long fromSubComp)
{
    if (!Database())
        return 0;
    CDaoTransaction trans(Database());
    CMatches2Set match(m_pDoc, Database());
    OpenWhere(match, IdCriteria(matchID));
    if (match.IsEOF())
        return 0;
    // Asked before sides and result change, because the recursion below needs to know who had been
    // sent on.
    const long oldWinner = m_admin.GetWinnerID(&match);
    const long oldLooser = m_admin.GetLooserID(&match);
    const bool team = IsTeamTourney();
    if (!EditRow(match))
        return 0;
    const long ref1 = ValueOr(match, match.m_RefID1);
    const long ref2 = ValueOr(match, match.m_RefID2);
    // A 0:0 give-up result had sent its joker result on: it goes from the next match.
    bool jokerFollows = false;
    if (match.m_OnlyForTourney && !match.IsFieldNull(&match.m_ResultWon) && !match.IsFieldNull(&match.m_ResultLost)) {
        const int won = match.m_ResultWon;
        const int lost = match.m_ResultLost;
        if (won != 0 || lost != 0) {
            // A 3:0 favours side 1, a 0:3 side 2.
            const int favoured = won > lost ? 1 : 2;
            // The walkover loses its ground if the favoured side is empty, or if one of two
            // present sides leaves and the other has not given up. Its result is then cleared and
            // the flag taken back.
            const bool emptyFavoured = (ref1 == 0 && favoured == 1) || (ref2 == 0 && favoured == 2);
            const bool opponentStays = ref1 != 0 && ref2 != 0 && (entrant == ref1 || entrant == ref2) &&
                                       !m_admin.Retirements().IsGivenUpFlag(entrant == ref1 ? ref2 : ref1);
            if (emptyFavoured || opponentStays) {
                match.SetNull(match.m_ResultWon);
                match.SetNull(match.m_ResultLost);
                if (team) {
                    match.SetNull(match.m_SetsWon);
                    match.SetNull(match.m_SetsLost);
                    match.SetNull(match.m_SetPtsWon);
                    match.SetNull(match.m_SetPtsLost);
                }
                match.SetValue(match.m_OnlyForTourney, 0);
            }
        } else {
            // Points for a won team match, or the sets needed to win a single game.
            const int w =
                team ? m_admin.Retirements().TeamWinPoints(ValueOr(match, match.m_CompID)) : match.GetWinSets();
            // Used for team matches only: with w = 3 and 3 winning sets, s is 9 sets, entered
            // below with 9 * 11 = 99 set points.
            const short s = short(w * (team ? match.GetWinSets() : 1));
            const bool sideOneWins = ref1 != 0;
            jokerFollows = true;
            // With both sides empty the 0:0 stays as it is.
            if (ref1 != 0 || ref2 != 0) {
                match.SetValue(match.m_ResultWon, short(sideOneWins ? w : 0));
                match.SetValue(match.m_ResultLost, short(sideOneWins ? 0 : w));
                if (team) {
                    match.SetValue(match.m_SetsWon, short(sideOneWins ? s : 0));
                    match.SetValue(match.m_SetsLost, short(sideOneWins ? 0 : s));
                    match.SetValue(match.m_SetPtsWon, short(sideOneWins ? s * 11 : 0));
                    match.SetValue(match.m_SetPtsLost, short(sideOneWins ? 0 : s * 11));
                }
            }
        }
    }
    bool emptied = false;
    // The test against 0 keeps an entrant of 0 from matching an empty side; -1 for a bye or joker
    // does match and is removed. Only a side really emptied starts the recursion.
    if (entrant == ref1 && ref1 != 0) {
        match.SetNull(match.m_RefID1);
        emptied = true;
    } else if (entrant == ref2 && ref2 != 0) {
        match.SetNull(match.m_RefID2);
        emptied = true;
    }
    const bool reopen = ValueOr(match, match.m_ParticipCnt) == 1;
    // Kept in local variables, so that the steps after Update no longer depend on the row.
    const long winnerMatch = ValueOr(match, match.m_WinnerMatchID);
    const long looserMatch = ValueOr(match, match.m_LooserMatchID);
    const long subComp = ValueOr(match, match.m_SubCompID);
    match.Update();
    // Waits until this match is stored, then withdraws the joker result from the winner's next
    // match.
    if (jokerFollows && winnerMatch > 0)
        m_admin.RemoveJokerResultInNextRound(winnerMatch);
    if (reopen)
        m_admin.SetSubWtbStatus(subComp, COMP_STATUS_STARTED);
    if (emptied) {
        // Byes and jokers are not followed further; only real entrants have positive IDs here.
        if (oldWinner > 0 && winnerMatch > 0)
            RemovePlayerInGame(winnerMatch, oldWinner, 0);
        if (oldLooser > 0 && looserMatch > 0)
            RemovePlayerInGame(looserMatch, oldLooser, subComp);
    }
    // Coming from another group, the entrant may have been sent into a stage that is already
    // finished. That stage and its competition are set back to started.
    if (fromSubComp != 0 && fromSubComp != subComp) {
        long comp = 0;
        if (m_admin.IsSubWtbFinished(subComp, &comp)) {
            m_admin.SetSubWtbStatus(subComp, COMP_STATUS_STARTED);
            m_admin.SetWtbStatus(comp, COMP_STATUS_STARTED);
        }
    }
    trans.Commit();
    return 1;
}

// Deletes a match together with its games. The games of a team match go first, while the row still
// supplies the ID they refer to.
int CMatchDeletion::DeleteMatch(CMatchesSet* set)
{
    if (!set || set->IsEOF() || !Database())
        return 0;
    CDaoTransaction trans(Database());
    if (IsTeamTourney()) {
        CGamesSet games(m_pDoc, Database());
        OpenWhere(games, QStringLiteral("SubCompID = %1 And TeamMatchID = %2")
                             .arg(QString::number(ValueOr(*set, set->m_SubCompID)), QString::number(set->m_ID)));
        DeleteAllRows(games);
    }
    set->Delete();
    trans.Commit();
    return 1;
}

// Looks at the whole sub-competition, not just at the rounds to be exchanged: a single result or
// assigned table in any round above 0 is enough for Started.
CMatchDeletion::RoundExchange CMatchDeletion::CheckExchangeRounds(long subComp)
{
    const int mode = m_admin.GetSubWtbMode(subComp);
    if (mode != PLAY_MODE_GROUPS && mode != PLAY_MODE_SWISS)
        return RoundExchange::NotGroups;
    CMatchesSet busy(m_pDoc, Database());
    OpenWhere(busy, QStringLiteral("SubCompID = %1 And Round > 0 And (ResultWon Is Not Null Or ResultLost Is Not Null "
                                   "Or Table1 Is Not Null Or Table2 Is Not Null)")
                        .arg(subComp));
    return busy.IsEOF() ? RoundExchange::Allowed : RoundExchange::Started;
}

int CMatchDeletion::ExchangeRounds(int round1, int round2, long subComp, bool evenStarted)
{
    if (!Database() || round1 == round2)
        return 0;
    CDaoTransaction trans(Database());
    const RoundExchange check = CheckExchangeRounds(subComp);
    // evenStarted lifts only the ban on started groups; modes other than groups and Swiss are
    // refused regardless.
    if (check == RoundExchange::NotGroups || (check == RoundExchange::Started && !evenStarted))
        return 0;
    // Rows collected first and moved by identifier: no temporary round number
    // that could meet rows already there.
    std::vector<std::pair<long, int>> moves;
    CMatchesSet games(m_pDoc, Database());
    OpenWhere(games, QStringLiteral("SubCompID = %1 And (Round = %2 Or Round = %3)")
                         .arg(QString::number(subComp), QString::number(round1), QString::number(round2)));
    for (; !games.IsEOF(); games.MoveNext())
        moves.emplace_back(games.m_ID, games.m_Round == round1 ? round2 : round1);
    games.Close();
    for (const auto& [id, round] : moves) {
        CMatchesSet game(m_pDoc, Database());
        OpenWhere(game, IdCriteria(id));
        // One row that cannot be changed ends the exchange before the commit.
        if (game.IsEOF() || !EditRow(game))
            return 0;
        game.SetValue(game.m_Round, short(round));
        game.Update();
    }
    trans.Commit();
    return 1;
}

// Takes the sub-competition from the current row of the set.
int CMatchDeletion::ExchangeRounds(int round1, int round2, CMatchesSet* set)
{
    if (!set || set->IsEOF())
        return 0;
    return ExchangeRounds(round1, round2, ValueOr(*set, set->m_SubCompID));
}

// Copies results between the games of two team matches. With exchange the sides are swapped, for
// matches whose teams stand the other way round.
void CMatchDeletion::TakeOverGames(long toTeamMatch, long fromTeamMatch, bool exchange)
{
    if (!Database())
        return;
    CDaoTransaction trans(Database());
    CGamesSet to(m_pDoc, Database());
    CGamesSet from(m_pDoc, Database());
    // Both lists are sorted by match number and walked in step, so games are paired by their place
    // in the list and not by equal numbers. Surplus games of the longer list are left alone.
    OpenWhere(to, QStringLiteral("TeamMatchID = %1").arg(toTeamMatch), QStringLiteral("MatchNum Asc"));
    OpenWhere(from, QStringLiteral("TeamMatchID = %1").arg(fromTeamMatch), QStringLiteral("MatchNum Asc"));
    // With exchange a 3:1 arrives as 1:3. Null is carried over as Null, so an unplayed set does
    // not turn into 0:0.
    const auto copy = [&](short M::*won, short M::*lost) {
        short M::*src1 = exchange ? lost : won;
        short M::*src2 = exchange ? won : lost;
        from.IsFieldNull(&(from.*src1)) ? to.SetNull(to.*won) : to.SetValue(to.*won, from.*src1);
        from.IsFieldNull(&(from.*src2)) ? to.SetNull(to.*lost) : to.SetValue(to.*lost, from.*src2);
    };
    for (; !to.IsEOF() && !from.IsEOF(); to.MoveNext(), from.MoveNext()) {
        // Skipping a game still advances both sets in the loop header, so the later pairs stay
        // matched.
        if (!EditRow(to))
            continue;
        copy(&M::m_ResultWon, &M::m_ResultLost);
        for (size_t i = 0; i < kDeleteSetWon.size(); ++i)
            copy(kDeleteSetWon[i], kDeleteSetLost[i]);
        // Marks the result as taken over; DeleteClearResult resets this mark.
        to.SetValue(to.m_ResultTakenOver, 1);
        to.Update();
    }
    trans.Commit();
}
