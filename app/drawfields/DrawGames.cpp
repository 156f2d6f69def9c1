/*
 * Deletes game rows, or carries their results across a rewrite of the draw. SaveMatches copies the
 * rows into plain records and frees their tables; the caller then rewrites the rows, using
 * ClearMatchRecord, and RestoreSavedMatches gives results back where the same two sides meet
 * again. m_hadStartTimes is shared by both steps: it decides which games are saved and whether
 * times are restored by round and number. Restoring also moves winners, losers and jokers on
 * through the links of the rows, so these must be written first. The status methods come last,
 * once the results are in place.
 */
#include "drawfields/DrawGames.h"

#include "drawfields/CompField.h"
#include "drawfields/FieldRows.h"

#include "dao/DaoTransaction.h"
#include "foundation/vocab/UpdateHints.h"
#include "document/ZorDoc.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/sets/GamesSet.h"
#include "foundation/sets/MatchesSet.h"
#include "foundation/sets/SubCompetitionsSet.h"
#include "matchadmin/MatchesAdmin.h"
#include "matchadmin/MatchesAdminRows.h"
#include "progress/MatchesAdminEx.h"

using namespace zor::draw;
using zor::matchadmin::EditRow;
using zor::matchadmin::IdCriteria;
using zor::matchadmin::OpenWhere;

namespace redraw {

// The member is taken by reference because IsFieldNull finds the field by the address of the
// record set's own member; a copy would not be recognised. Null counts as false.
bool flagOf(const CDaoRecordset& set, const int& member)
{
    return !set.IsFieldNull(&member) && member != 0;
}

// Returns the address of the member itself, so that callers can both read the score and set the
// field null. s runs from 0 to 6 and is not checked.
short* setWon(CMatchesSet& g, int s)
{
    short* won[] = {&g.m_Set1Won, &g.m_Set2Won, &g.m_Set3Won, &g.m_Set4Won, &g.m_Set5Won, &g.m_Set6Won, &g.m_Set7Won};
    return won[s];
}

short* setLost(CMatchesSet& g, int s)
{
    short* lost[] = {&g.m_Set1Lost, &g.m_Set2Lost, &g.m_Set3Lost, &g.m_Set4Lost,
                     &g.m_Set5Lost, &g.m_Set6Lost, &g.m_Set7Lost};
    return lost[s];
}

// A pair of scores is kept only when both are set.
void pairOf(const CDaoRecordset& set, const short& won, const short& lost, int& outWon, int& outLost)
{
    // With one half missing both values become 0, and restoring takes 0:0 as no score.
    const bool both = !set.IsFieldNull(&won) && !set.IsFieldNull(&lost);
    outWon = both ? won : 0;
    outLost = both ? lost : 0;
}

}  // namespace redraw
using namespace redraw;

// The filter applies to the games when kFilterGames is set, otherwise to the sub-competitions
// whose games are removed. The result is false as soon as one game was kept for its start time.
bool CDrawGames::DeleteMatches(int flags, const QString& filter, long subComp)
{
    const CCompField& f = m_field;
    CDaoTransaction trans(f.Document()->GetDatabase());
    // A subComp of 0 stands for all sub-competitions of the field's competition.
    QString criteria = subComp ? IdCriteria(subComp) : QStringLiteral("CompID = %1").arg(f.GetCompetition());
    if (!(flags & CCompField::kFilterGames) && !filter.isEmpty())
        criteria += QStringLiteral(" And (%1)").arg(filter);
    CSubCompetitionsSet subs(f.Document(), f.Document()->GetDatabase());
    OpenWhere(subs, criteria);
    const bool team = f.IsTeamTourney();
    CMatchesAdmin admin(f.Document());
    bool nothingKept = true;
    for (; !subs.IsEOF(); subs.MoveNext()) {
        QString gameCriteria = QStringLiteral("SubCompID = %1").arg(subs.m_ID);
        if ((flags & CCompField::kFilterGames) && !filter.isEmpty())
            gameCriteria += QStringLiteral(" And (%1)").arg(filter);
        CMatchesSet games(f.Document(), f.Document()->GetDatabase());
        OpenWhere(games, gameCriteria);
        for (; !games.IsEOF(); games.MoveNext()) {
            // A game leaves its tables before it goes, or no other game gets them.
            if (ValueOf(games, games.m_Table1) > 0 || ValueOf(games, games.m_Table2) > 0) {
                admin.Tables().DeallocateTables(ValueOf(games, games.m_Table1), ValueOf(games, games.m_Table2),
                                                games.m_ID);
                games.Requery();
                games.FindFirst(IdCriteria(games.m_ID));
            }
            // A scheduled game keeps its row and start time but loses its sides, links and result.
            if ((flags & CCompField::kKeepScheduled) && !games.IsFieldNull(&games.m_StartTime)) {
                ResetMatch(games);
                nothingKept = false;
            } else {
                games.Delete();
            }
        }
        // In a team tourney the rows of CGamesSet go as well, even where the match they belong to
        // was kept and reset.
        if (team) {
            CGamesSet singles(f.Document(), f.Document()->GetDatabase());
            OpenWhere(singles, gameCriteria);
            for (; !singles.IsEOF(); singles.MoveNext())
                singles.Delete();
        }
    }
    trans.Commit();
    return nothingKept;
}

// Leaves the sub-competition, round, number, start time and planned tables in place. It opens and
// closes its own edit, and does nothing when the row can't be edited.
void CDrawGames::ResetMatch(CMatchesSet& g)
{
    if (!EditRow(g))
        return;
    // The links go too, since the games they name may be deleted in the same run.
    for (long* f : {&g.m_RefID1, &g.m_RefID2, &g.m_Table1, &g.m_Table2, &g.m_WinnerMatchID, &g.m_LooserMatchID,
                    &g.m_TeamMatchID, &g.m_TeamSelectionID1, &g.m_TeamSelectionID2})
        g.SetNull(*f);
    for (short* f : {&g.m_ResultWon, &g.m_ResultLost, &g.m_SetsWon, &g.m_SetsLost, &g.m_SetPtsWon, &g.m_SetPtsLost})
        g.SetNull(*f);
    for (int s = 0; s < CMatchesAdmin::kMaxSets; ++s) {
        g.SetNull(*setWon(g, s));
        g.SetNull(*setLost(g, s));
    }
    g.SetValue(g.m_ExchangeTeamAB, 0);
    g.SetValue(g.m_ResultTakenOver, 0);
    g.SetValue(g.m_Printed, 0);
    g.SetValue(g.m_OnlyForTourney, 0);
    g.SetValue(g.m_OnlyForClickTT, 0);
    g.SetValue(g.m_Priority, 0L);
    g.Update();
}

// Works on a row that the caller has already put into an edit or add, and leaves Update to the
// caller. Unlike ResetMatch it also clears the start time and planned tables, while sides, links,
// round and number stay as they are.
void CDrawGames::ClearMatchRecord(CMatchesSet& g)
{
    const CCompField& f = m_field;
    g.SetNull(g.m_ResultWon);
    g.SetNull(g.m_ResultLost);
    // Team matches carry totals of sets and points and a second table; other games carry the score
    // of each set. Each kind has just its own fields cleared.
    if (f.IsTeamTourney()) {
        for (short* f : {&g.m_SetsWon, &g.m_SetsLost, &g.m_SetPtsWon, &g.m_SetPtsLost})
            g.SetNull(*f);
        g.SetNull(g.m_Table2);
        g.SetNull(g.m_PlannedTable2);
    } else {
        for (int s = 0; s < CMatchesAdmin::kMaxSets; ++s) {
            g.SetNull(*setWon(g, s));
            g.SetNull(*setLost(g, s));
        }
    }
    g.SetNull(g.m_Table1);
    g.SetNull(g.m_PlannedTable1);
    g.SetNull(g.m_StartTime);
    g.SetValue(g.m_Priority, 0L);
    g.SetValue(g.m_Printed, 0);
    g.SetValue(g.m_OnlyForTourney, 0);
    g.SetValue(g.m_ExchangeTeamAB, 0);
    g.SetValue(g.m_ResultTakenOver, 0);
}

// Fills saved with one record per game and frees the tables of the games. Afterwards the set has
// been queried again, so the caller can't rely on its earlier position.
void CDrawGames::SaveMatches(CMatchesSet& g, QList<MatchParam>& saved)
{
    const CCompField& f = m_field;
    // With no rows, both saved and m_hadStartTimes keep what they held before.
    if (g.IsBOF() && g.IsEOF())
        return;
    CDaoTransaction trans(f.Document()->GetDatabase());
    m_hadStartTimes = g.FindFirst(QStringLiteral("StartTime Is Not Null"));
    saved.clear();
    const bool team = f.IsTeamTourney();
    CMatchesAdmin admin(f.Document());
    QList<long> withTables;
    for (g.MoveFirst(); !g.IsEOF(); g.MoveNext()) {
        // Once one game has a start time, all games are saved, since their times return by round
        // and number even if a side is open. Otherwise a game without both sides has nothing to
        // find it by.
        if (m_hadStartTimes || (!g.IsFieldNull(&g.m_RefID1) && !g.IsFieldNull(&g.m_RefID2))) {
            MatchParam m;
            m.side1 = ValueOf(g, g.m_RefID1);
            m.side2 = ValueOf(g, g.m_RefID2);
            m.round = int(ValueOf(g, g.m_Round));
            m.matchNum = int(ValueOf(g, g.m_MatchNum));
            pairOf(g, g.m_ResultWon, g.m_ResultLost, m.resultWon, m.resultLost);
            if (team) {
                pairOf(g, g.m_SetsWon, g.m_SetsLost, m.setsWon, m.setsLost);
                // For a team match the first set pair holds the total of set points, as there are
                // no single sets to store. Restoring reads it the same way.
                pairOf(g, g.m_SetPtsWon, g.m_SetPtsLost, m.setWon[0], m.setLost[0]);
                m.lineUp1 = ValueOf(g, g.m_TeamSelectionID1);
                m.lineUp2 = ValueOf(g, g.m_TeamSelectionID2);
                m.table2 = ValueOf(g, g.m_Table2);
                m.plannedTable2 = ValueOf(g, g.m_PlannedTable2);
            } else {
                for (int s = 0; s < CMatchesAdmin::kMaxSets; ++s)
                    pairOf(g, *setWon(g, s), *setLost(g, s), m.setWon[s], m.setLost[s]);
            }
            m.table1 = ValueOf(g, g.m_Table1);
            m.priority = ValueOf(g, g.m_Priority);
            m.printed = flagOf(g, g.m_Printed);
            m.onlyForTourney = flagOf(g, g.m_OnlyForTourney);
            m.exchangeTeamAB = flagOf(g, g.m_ExchangeTeamAB);
            m.resultTakenOver = flagOf(g, g.m_ResultTakenOver);
            if (!g.IsFieldNull(&g.m_StartTime))
                m.startTime = g.m_StartTime;
            m.plannedTable1 = ValueOf(g, g.m_PlannedTable1);
            saved.append(m);
        }
        // Outside the condition above, so that a game that was not saved gives up its table as
        // well.
        if (ValueOf(g, g.m_Table1) > 0)
            withTables.append(g.m_ID);
    }
    // The tables go free; only a game that gets its pairing back takes them again.
    for (long id : withTables) {
        g.FindFirst(IdCriteria(id));
        admin.Tables().DeallocateTables(ValueOf(g, g.m_Table1), team ? ValueOf(g, g.m_Table2) : 0, id);
    }
    trans.Commit();
    // Runs the query again, so the set does not go on with rows read before the tables were freed.
    g.Requery();
}

// Finds the first saved game of two sides in either order and returns its index, or -1. With
// sameRound the round must match as well, which keeps apart two games of the same pair.
int CDrawGames::FindSavedMatchByPair(long side1, long side2, const QList<MatchParam>& saved, bool sameRound, int round)
{
    for (int i = 0; i < saved.size(); ++i) {
        const MatchParam& m = saved.at(i);
        const bool pair = (m.side1 == side1 && m.side2 == side2) || (m.side1 == side2 && m.side2 == side1);
        if (pair && (!sameRound || m.round == round))
            return i;
    }
    return -1;
}

// Finds a saved game by its place in the draw, whoever played it; -1 when there is none.
int CDrawGames::FindSavedMatchBySlot(int round, int matchNum, const QList<MatchParam>& saved)
{
    for (int i = 0; i < saved.size(); ++i)
        if (saved.at(i).round == round && saved.at(i).matchNum == matchNum)
            return i;
    return -1;
}

// Goes through the rows once and acts on what stands on the two sides: two entrants get their
// saved result back, and a joker loses at once. The rows must come in order of play, since each
// step can fill the sides of games further on.
void CDrawGames::RestoreSavedMatches(CMatchesSet& g, const QList<MatchParam>& saved, bool sameRound)
{
    const CCompField& f = m_field;
    if (g.IsBOF() && g.IsEOF())
        return;
    CDaoTransaction trans(f.Document()->GetDatabase());
    const bool team = f.IsTeamTourney();
    CMatchesAdmin admin(f.Document());
    for (g.MoveFirst(); !g.IsEOF(); g.MoveNext()) {
        if (!EditRow(g))
            continue;
        const long id = g.m_ID;
        const int round = int(ValueOf(g, g.m_Round));
        const int matchNum = int(ValueOf(g, g.m_MatchNum));
        const long subComp = ValueOf(g, g.m_SubCompID);
        // Times and planned tables belong to the place in the draw, not to the pair, so they
        // return even when other entrants now meet there.
        if (m_hadStartTimes) {
            const int slot = FindSavedMatchBySlot(round, matchNum, saved);
            if (slot >= 0) {
                const MatchParam& m = saved.at(slot);
                if (m.plannedTable1 > 0)
                    g.SetValue(g.m_PlannedTable1, m.plannedTable1);
                if (team && m.plannedTable2 > 0)
                    g.SetValue(g.m_PlannedTable2, m.plannedTable2);
                if (m.startTime.GetStatus() == COleDateTime::valid)
                    g.SetValue(g.m_StartTime, m.startTime);
            }
        }
        // Read before the joker cases below set a side to null; the choices further down need the
        // sides as they were.
        const bool null1 = g.IsFieldNull(&g.m_RefID1);
        const bool null2 = g.IsFieldNull(&g.m_RefID2);
        const long ref1 = ValueOf(g, g.m_RefID1);
        const long ref2 = ValueOf(g, g.m_RefID2);
        const long winnerGame = ValueOf(g, g.m_WinnerMatchID);
        const long looserGame = ValueOf(g, g.m_LooserMatchID);
        // Notes what has to wait until the row is written. The joker as loser has its own flag
        // because it can go together with a winner moving on.
        enum { Nothing, JokerLoser, Pairing, WinnerFromRow, JokerWinner } after = Nothing;
        bool jokerLoser = false;
        long tables[2] = {0, 0};

        if (null1 != null2) {
            // The opponent is not known yet, but the result already is: with 3 sets to win, an
            // open side 1 against a joker on side 2 gets 3:0. No winner moves on here; just the
            // joker goes to the loser game.
            if (null1 && ref2 == kJoker) {
                g.SetValue(g.m_ResultWon, short(f.Competition().WinSets()));
                g.SetValue(g.m_ResultLost, short(0));
                g.SetNull(g.m_RefID2);
                jokerLoser = true;
            } else if (null2 && ref1 == kJoker) {
                g.SetValue(g.m_ResultWon, short(0));
                g.SetValue(g.m_ResultLost, short(f.Competition().WinSets()));
                g.SetNull(g.m_RefID1);
                jokerLoser = true;
            }
        } else if (!null1 && !null2 && ref1 > 0 && ref2 > 0) {
            const int found = FindSavedMatchByPair(ref1, ref2, saved, sameRound, round);
            if (found >= 0) {
                const MatchParam& m = saved.at(found);
                // The saved game may have had the sides the other way round. A saved 3:1 of
                // entrants 5 and 8 is written as 1:3 when 8 now stands on side 1.
                const bool same = m.side1 == ref1;
                auto put = [&g](short& won, short& lost, int w, int l, bool sameOrder) {
                    g.SetValue(won, short(sameOrder ? w : l));
                    g.SetValue(lost, short(sameOrder ? l : w));
                };
                // 0:0 means that nothing was saved, so the fields stay null and the game stays
                // open.
                if (m.resultWon || m.resultLost)
                    put(g.m_ResultWon, g.m_ResultLost, m.resultWon, m.resultLost, same);
                if (team) {
                    if (m.setsWon || m.setsLost)
                        put(g.m_SetsWon, g.m_SetsLost, m.setsWon, m.setsLost, same);
                    if (m.setWon[0] || m.setLost[0])
                        put(g.m_SetPtsWon, g.m_SetPtsLost, m.setWon[0], m.setLost[0], same);
                    // The line-ups follow their teams when the sides are swapped.
                    const long lineUp1 = same ? m.lineUp1 : m.lineUp2;
                    const long lineUp2 = same ? m.lineUp2 : m.lineUp1;
                    if (lineUp1 > 0)
                        g.SetValue(g.m_TeamSelectionID1, lineUp1);
                    if (lineUp2 > 0)
                        g.SetValue(g.m_TeamSelectionID2, lineUp2);
                } else {
                    // Sets are filled from the first on, so the first 0:0 ends the copying and
                    // later sets stay null.
                    for (int s = 0; s < CMatchesAdmin::kMaxSets && (m.setWon[s] || m.setLost[s]); ++s)
                        put(*setWon(g, s), *setLost(g, s), m.setWon[s], m.setLost[s], same);
                }
                // The printed mark returns only if sides, round and number are all as before;
                // otherwise the game counts as not printed.
                if (same && m.round == round && m.matchNum == matchNum)
                    g.SetValue(g.m_Printed, m.printed ? 1 : 0);
                g.SetValue(g.m_Priority, m.priority);
                g.SetValue(g.m_OnlyForTourney, m.onlyForTourney ? 1 : 0);
                g.SetValue(g.m_ExchangeTeamAB, m.exchangeTeamAB ? 1 : 0);
                g.SetValue(g.m_ResultTakenOver, m.resultTakenOver ? 1 : 0);
                // The tables are only noted here. They are claimed after Update, as the allocation
                // works by the id of the game and may fail.
                tables[0] = m.table1 > 0 ? m.table1 : 0;
                tables[1] = team && m.table2 > 0 ? m.table2 : 0;
                after = Pairing;
            }
        } else if (!null1 && !null2) {
            const bool joker1 = ref1 == kJoker;
            const bool joker2 = ref2 == kJoker;
            // Two jokers give 0:0 and two empty sides, and a joker goes on both as winner and as
            // loser.
            if (joker1 && joker2) {
                g.SetValue(g.m_ResultWon, short(0));
                g.SetValue(g.m_ResultLost, short(0));
                g.SetNull(g.m_RefID1);
                g.SetNull(g.m_RefID2);
                after = JokerWinner;
                jokerLoser = true;
            } else if (joker1 && ref2 > 0) {
                g.SetValue(g.m_ResultWon, short(0));
                g.SetValue(g.m_ResultLost, short(f.Competition().WinSets()));
                g.SetNull(g.m_RefID1);
                after = WinnerFromRow;
                jokerLoser = true;
            } else if (joker2 && ref1 > 0) {
                g.SetValue(g.m_ResultWon, short(f.Competition().WinSets()));
                g.SetValue(g.m_ResultLost, short(0));
                g.SetNull(g.m_RefID2);
                after = WinnerFromRow;
                jokerLoser = true;
            }
        }
        // The result must be stored before the winner is moved on, because that step starts from
        // this row.
        g.Update();
        g.FindFirst(IdCriteria(id));

        if (after == Pairing) {
            if ((tables[0] > 0 || tables[1] > 0) && !AllocateTables(tables[0], tables[1], id)) {
                // Without the allocation the game claims no table.
                g.FindFirst(IdCriteria(id));
                if (EditRow(g)) {
                    g.SetNull(g.m_Table1);
                    g.SetNull(g.m_Table2);
                    g.Update();
                }
            }
            // The allocation and the edit above may have moved the set or changed the row, so it
            // is looked up again before it is handed over.
            g.FindFirst(IdCriteria(id));
            admin.SetWinnerToNextRound(&g);
            if (looserGame)
                admin.SetLooserToNextRound(&g);
        } else if (after == WinnerFromRow) {
            admin.SetWinnerToNextRound(&g);
        } else if (after == JokerWinner && winnerGame) {
            // Both sides of the row are null by now, so the joker is named outright instead of
            // being read from the row.
            admin.SetWinnerToNextRound(winnerGame, kJoker, round, matchNum);
        }
        if (jokerLoser && looserGame)
            admin.SetLooserToNextRound(looserGame, kJoker, round, matchNum, subComp, false);
        // Puts the set back on this game, so that MoveNext goes on with the one after it.
        g.FindFirst(IdCriteria(id));
    }
    trans.Commit();
}

// The sub-competition counts as finished when no game is open, and the competition when all its
// sub-competitions are. The first status must be set before the second is worked out.
void CDrawGames::RefreshStatusAfterMatches(long subComp, int mode, int round)
{
    const CCompField& f = m_field;
    CMatchesAdmin admin(f.Document());
    const int open = admin.NumGamesNotFinished(subComp);
    long comp = 0;
    admin.SetSubWtbStatus(subComp, short(open > 0 ? COMP_STATUS_STARTED : COMP_STATUS_FINISHED), &comp);
    // SetSubWtbStatus hands back the competition; if it gives 0, the one of the field is used.
    if (!comp)
        comp = f.GetCompetition();
    long hint = ::hint::Games;
    admin.SetWtbStatus(comp, short(admin.AreAllSubWtbFinished(comp) ? COMP_STATUS_FINISHED : COMP_STATUS_STARTED),
                       &hint);
    // The round counts only while games are open; a finished stage is summed up with round 0.
    admin.CalcSumOfResults(subComp, mode, open > 0 ? round : 0);
    // SetWtbStatus has been given the hint to change, so the announcement has to come after it.
    CDaoTransaction::Announce(f.Document()->GetDatabase(), hint);
}

// Sets the sub-competition to finished without counting open games. The status of the competition
// still depends on its other sub-competitions.
void CDrawGames::MarkSubCompetitionFinished(long subComp, int mode)
{
    const CCompField& f = m_field;
    CMatchesAdmin admin(f.Document());
    long comp = 0;
    admin.SetSubWtbStatus(subComp, short(COMP_STATUS_FINISHED), &comp);
    if (!comp)
        comp = f.GetCompetition();
    long hint = ::hint::Games;
    admin.SetWtbStatus(comp, short(admin.AreAllSubWtbFinished(comp) ? COMP_STATUS_FINISHED : COMP_STATUS_STARTED),
                       &hint);
    admin.CalcSumOfResults(subComp, mode, 0);
    CDaoTransaction::Announce(f.Document()->GetDatabase(), hint);
}

bool CDrawGames::AllocateTables(long table1, long table2, long game)
{
    // Only a return value of 1 counts as success; with any other, RestoreSavedMatches clears the
    // tables of the game.
    return CMatchesAdminEx(m_field.Document()).AllocateTables(table1, table2, game) == 1;
}
