// Retirements: the given-up flag of an entry, turning a game into a give-up
// result while its played result survives in a copy for the federation
// export, undoing that, and whether a retirement may still be taken back.

#include "matchadmin/Retirements.h"

#include "dao/DaoTransaction.h"
#include "foundation/document/ZorDocument.h"
#include "foundation/sets/CompParticipantsSet.h"
#include "foundation/sets/CompetitionsSet.h"
#include "foundation/sets/GamesSet.h"
#include "foundation/sets/MatchesExSet.h"
#include "foundation/sets/Matches2Set.h"
#include "foundation/sets/MatchesSet.h"
#include "matchadmin/MatchesAdmin.h"
#include "matchadmin/MatchesAdminRows.h"
#include "foundation/document/CompetitionStages.h"

#include <array>

using namespace zor::matchadmin;

namespace {

using M = CMatchesSet;
// The lists are grouped by the C++ type of the members, as one std::array holds one type of member
// pointer. A new column of a match that the copy must keep belongs in the list of its type.
const std::array kRetireShortFields{&M::m_Round,     &M::m_MatchNum,  &M::m_ResultWon, &M::m_ResultLost, &M::m_Set1Won,
                                    &M::m_Set1Lost,  &M::m_Set2Won,   &M::m_Set2Lost,  &M::m_Set3Won,    &M::m_Set3Lost,
                                    &M::m_Set4Won,   &M::m_Set4Lost,  &M::m_Set5Won,   &M::m_Set5Lost,   &M::m_Set6Won,
                                    &M::m_Set6Lost,  &M::m_Set7Won,   &M::m_Set7Lost,  &M::m_SetsWon,    &M::m_SetsLost,
                                    &M::m_SetPtsWon, &M::m_SetPtsLost};
// The copy keeps the entries, line-ups and links of the row. UndoMatchLost searches by some of
// these fields, so they must be copied unchanged.
const std::array kRetireLongFields{&M::m_SubCompID,     &M::m_RefID1,           &M::m_RefID2,
                                   &M::m_Table1,        &M::m_Table2,           &M::m_WinnerMatchID,
                                   &M::m_LooserMatchID, &M::m_PlannedTable1,    &M::m_PlannedTable2,
                                   &M::m_TeamMatchID,   &M::m_TeamSelectionID1, &M::m_TeamSelectionID2};
// OnlyForClickTT is in this list too, so MatchLost has to set the copy's own value after the
// loops.
const std::array kRetireFlagFields{&M::m_Printed, &M::m_OnlyForTourney, &M::m_OnlyForClickTT, &M::m_ExchangeTeamAB,
                                   &M::m_ResultTakenOver};
// Runs in step with kRetireSetLost: the same index names the same set in both arrays.
const std::array kRetireSetWon{&M::m_Set1Won, &M::m_Set2Won, &M::m_Set3Won, &M::m_Set4Won,
                               &M::m_Set5Won, &M::m_Set6Won, &M::m_Set7Won};
const std::array kRetireSetLost{&M::m_Set1Lost, &M::m_Set2Lost, &M::m_Set3Lost, &M::m_Set4Lost,
                                &M::m_Set5Lost, &M::m_Set6Lost, &M::m_Set7Lost};

// Copies a null as null, so that an empty column does not come back as a played 0.
template <class T> void RetireCopyField(const CMatchesSet& from, CMatchesSet& to, T CMatchesSet::*member)
{
    if (from.IsFieldNull(&(from.*member)))
        to.SetNull(to.*member);
    else
        to.SetValue(to.*member, from.*member);
}

// Copies the field; with exchange the won/lost partner is read instead.
template <class T>
void RetireCopyPair(const CMatchesSet& from, CMatchesSet& to, T CMatchesSet::*won, T CMatchesSet::*lost, bool exchange)
{
    // Values and null states of both fields are read before either is written. An exchanged 3:1
    // arrives as 1:3, and a null changes sides along with its field.
    if (exchange) {
        const bool wonNull = from.IsFieldNull(&(from.*lost));
        const bool lostNull = from.IsFieldNull(&(from.*won));
        const T w = from.*lost, l = from.*won;
        wonNull ? to.SetNull(to.*won) : to.SetValue(to.*won, w);
        lostNull ? to.SetNull(to.*lost) : to.SetValue(to.*lost, l);
        return;
    }
    RetireCopyField(from, to, won);
    RetireCopyField(from, to, lost);
}

// A 0:0 counts as a result; only a null on one of the sides means there is none.
bool RetireHasResult(const CMatchesSet& m)
{
    return !m.IsFieldNull(&m.m_ResultWon) && !m.IsFieldNull(&m.m_ResultLost);
}

}  // namespace

// Every value other than 0 is stored as 1. The result is 0 when the entry is missing or its row
// cannot be edited.
int CRetirements::SetGivenUpFlag(long entry, int value)
{
    if (!Database())
        return 0;
    CCompParticipantsSet set(m_pDoc, Database());
    OpenWhere(set, IdCriteria(entry));
    if (set.IsEOF() || !EditRow(set))
        return 0;
    set.SetValue(set.m_HasGivenUp, value ? 1 : 0);
    set.Update();
    return 1;
}

// An unknown entry gives the same 0 as one that has not given up, so an empty side of a match
// never counts as retired when its id is 0.
int CRetirements::IsGivenUpFlag(long entry)
{
    if (!Database() || entry <= 0)
        return 0;
    CCompParticipantsSet set(m_pDoc, Database());
    OpenWhere(set, IdCriteria(entry));
    return set.IsEOF() ? 0 : (set.m_HasGivenUp ? 1 : 0);
}

// Works in a fixed order: copy the played row, free the tables, overwrite the result, then hand
// the single games to the copy. The copy has to come first, because the row loses its scores
// afterwards.
int CRetirements::MatchLost(int side, CMatches2Set* match, long comp)
{
    if (!match || match->IsEOF() || !Database() || (side != 1 && side != 2))
        return 0;
    CCompetitionsSet competition(m_pDoc, Database());
    OpenWhere(competition, IdCriteria(comp));
    if (competition.IsEOF())
        return 0;
    const bool team = IsTeamTourney();
    int winPoints = 0;
    if (team) {
        // A team result is written in games won, so without a positive number of winning games
        // there is nothing to enter; this is checked before any change.
        winPoints = TeamWinPoints(comp);
        if (winPoints <= 0)
            return 0;
    }

    // Everything from the copy to the moved games belongs to one transaction, and Commit is
    // reached only at the end.
    CDaoTransaction trans(Database());
    const long matchID = match->m_ID;
    long copyID = 0;
    // A row that is already a give-up has nothing played to keep, so a second retirement in the
    // same game makes no second copy. Both entries must be set, as the undo finds the copy through
    // them.
    const bool played = !match->m_OnlyForTourney && !match->m_OnlyForClickTT && RetireHasResult(*match) &&
                        !match->IsFieldNull(&match->m_RefID1) && !match->IsFieldNull(&match->m_RefID2);
    if (played) {
        CMatchesSet copy(m_pDoc, Database());
        copy.Open();
        copyID = copy.GetNextKeyID();
        const long prio = m_admin.GetNextPrio();
        copy.AddNew();
        for (auto f : kRetireShortFields)
            RetireCopyField(*match, copy, f);
        for (auto f : kRetireLongFields)
            RetireCopyField(*match, copy, f);
        for (auto f : kRetireFlagFields)
            RetireCopyField(*match, copy, f);
        // Copied on its own because its type fits none of the lists; a null start time is left
        // unset.
        if (!match->IsFieldNull(&match->m_StartTime))
            copy.SetValue(copy.m_StartTime, match->m_StartTime);
        // These values must follow the loops, which have just copied OnlyForClickTT from the
        // match; set earlier, the flag would be overwritten.
        copy.SetValue(copy.m_ID, copyID);
        copy.SetValue(copy.m_Priority, prio);
        copy.SetValue(copy.m_OnlyForClickTT, 1);
        copy.Update();
    }

    // Both tables of the match go free, as the table release does.
    if (!match->IsFieldNull(&match->m_Table1) || !match->IsFieldNull(&match->m_Table2))
        m_admin.Tables().DeallocateTables(ValueOr(*match, match->m_Table1), ValueOr(*match, match->m_Table2), matchID,
                                          *match);

    const int w = match->GetWinSets();
    const long prio = m_admin.GetNextPrio();
    if (!EditRow(*match))
        return 0;
    // Read now, since the row's OnlyForTourney is set to 1 further down and would then no longer
    // tell whether an earlier give-up was there.
    const bool wasGiveUp = match->m_OnlyForTourney != 0;
    // The winner's score: with 3 winning sets a single match ends 3:0, while a team match with 6
    // winning games ends 6:0.
    const int full = team ? winPoints : w;
    // The other side retired too: 0:0.
    const bool otherRetired = side == 1 ? IsGivenUpFlag(ValueOr(*match, match->m_RefID2)) ||
                                              (wasGiveUp && ValueOr(*match, match->m_ResultWon) == full)
                                        : IsGivenUpFlag(ValueOr(*match, match->m_RefID1)) ||
                                              (wasGiveUp && ValueOr(*match, match->m_ResultLost) == full);
    // The other side counts as retired by its flag, or when the row is already a give-up won by
    // the side that now retires. If side 1 had won 3:0 by give-up and now retires too, the row
    // becomes 0:0.
    const int e = otherRetired ? 0 : full;
    const short won = short(side == 1 ? 0 : e);
    const short lost = short(side == 1 ? e : 0);
    match->SetValue(match->m_ResultWon, won);
    match->SetValue(match->m_ResultLost, lost);
    if (team) {
        // Sets and points follow from the full score: 6 games of 3 sets give 18 sets, and at 11
        // points a set 198 points. The losing side gets 0 for each.
        match->SetValue(match->m_SetsWon, short(won * w));
        match->SetValue(match->m_SetsLost, short(lost * w));
        match->SetValue(match->m_SetPtsWon, short(won * w * 11));
        match->SetValue(match->m_SetPtsLost, short(lost * w * 11));
        // Only the retiring side loses its line-up; that of the other side stays.
        match->SetNull(side == 1 ? match->m_TeamSelectionID1 : match->m_TeamSelectionID2);
    } else {
        // The old set scores would contradict the new result, so all seven pairs are emptied.
        for (size_t i = 0; i < kRetireSetWon.size(); ++i) {
            match->SetNull(match->*kRetireSetWon[i]);
            match->SetNull(match->*kRetireSetLost[i]);
        }
    }
    match->SetNull(match->m_Table1);
    match->SetNull(match->m_Table2);
    match->SetValue(match->m_Priority, prio);
    match->SetValue(match->m_OnlyForTourney, 1);
    match->Update();

    // Without a copy the single games have no other match to go to and stay where they are.
    if (team && copyID != 0) {
        // The games as played belong to the copy.
        CGamesSet games(m_pDoc, Database());
        OpenWhere(games, QStringLiteral("SubCompID = %1 And TeamMatchID = %2 And OnlyForClickTT = No")
                             .arg(QString::number(ValueOr(*match, match->m_SubCompID)), QString::number(matchID)));
        MoveTeamGames(games, copyID, true);
    }
    trans.Commit();
    return 1;
}

// Three ways lead back: a row with an empty side just loses its result, a 0:0 becomes a win for
// side, and any other give-up is restored from the game that was played.
int CRetirements::UndoMatchLost(int side, CMatches2Set* match, long comp)
{
    // Acts only on a row that is a give-up and has a result.
    if (!match || match->IsEOF() || !Database() || !match->m_OnlyForTourney || !RetireHasResult(*match))
        return 0;
    CDaoTransaction trans(Database());
    // MatchLost makes a copy only when both entries are set, so there is none to look for here.
    if (match->IsFieldNull(&match->m_RefID1) || match->IsFieldNull(&match->m_RefID2)) {
        m_admin.Deletion().DeleteResult(match, true);
        trans.Commit();
        return 1;
    }
    const bool team = IsTeamTourney();
    const long subComp = ValueOr(*match, match->m_SubCompID);
    // Both sides had retired and only one comes back. The row stays a give-up, and its copy is
    // left for the undo of the other side. With 3 winning sets, side 2 coming back turns 0:0 into
    // 0:3.
    if (match->m_ResultWon == 0 && match->m_ResultLost == 0) {
        CCompetitionsSet competition(m_pDoc, Database());
        OpenWhere(competition, IdCriteria(comp));
        if (competition.IsEOF())
            return 0;
        const int w = match->GetWinSets();
        const int p = team ? TeamWinPoints(comp) : w;
        if (p <= 0 || !EditRow(*match))
            return 0;
        // The same sums as in MatchLost: 3 sets times 6 games are 18 sets and 198 points.
        const short s = short(w * p);
        if (side == 1) {
            match->SetValue(match->m_ResultWon, short(p));
            if (team) {
                match->SetValue(match->m_SetsWon, s);
                match->SetValue(match->m_SetPtsWon, short(s * 11));
            }
        } else {
            match->SetValue(match->m_ResultLost, short(p));
            if (team) {
                match->SetValue(match->m_SetsLost, s);
                match->SetValue(match->m_SetPtsLost, short(s * 11));
            }
        }
        match->Update();
        trans.Commit();
        return 1;
    }

    // The federation copy holds the row as it was before the retirement. A
    // taken-over result (round 0) gets one too, so it is sought there first:
    // restoring from the earlier stage alone would leave that copy behind.
    CMatchesSet copy(m_pDoc, Database());
    // The copy holds no link to its row; sub-competition, round, match number and both entries
    // identify it.
    OpenWhere(copy,
              QStringLiteral("SubCompID = %1 And OnlyForClickTT = Yes And Round = %2 And MatchNum = %3 "
                             "And RefID1 = %4 And RefID2 = %5")
                  .arg(QString::number(subComp), QString::number(match->m_Round), QString::number(match->m_MatchNum),
                       QString::number(match->m_RefID1), QString::number(match->m_RefID2)));
    CMatchesSet earlierGame(m_pDoc, Database());
    CMatchesSet* found = &copy;
    bool exchanged = false;
    if (copy.IsEOF() && match->m_Round == 0) {
        // A result taken over from the earlier stage: the game there between
        // the same persons, whatever set scores or line-ups the row holds now.
        const EarlierGame earlier =
            FindEarlierStageGame(ValueOr(*match, match->m_RefID1), ValueOr(*match, match->m_RefID2), comp);
        // No entries in an earlier stage: the row stays as it is and 0 is returned. When entries
        // exist but no game was found, the id is 0 and the result is deleted further down.
        if (!earlier.entriesFound)
            return 0;
        OpenWhere(earlierGame, IdCriteria(earlier.id));
        exchanged = earlier.exchanged;
        found = &earlierGame;
    }
    CMatchesSet& played = *found;
    // Nothing was played before the give-up, so there is no score to bring back.
    if (played.IsEOF()) {
        m_admin.Deletion().DeleteResult(match, true);
        trans.Commit();
        return 1;
    }
    // Kept in a variable for the steps that follow the update of the row.
    const long matchID = match->m_ID;
    if (!EditRow(*match))
        return 0;
    RetireCopyPair(played, *match, &M::m_ResultWon, &M::m_ResultLost, exchanged);
    if (team) {
        RetireCopyPair(played, *match, &M::m_SetsWon, &M::m_SetsLost, exchanged);
        RetireCopyPair(played, *match, &M::m_SetPtsWon, &M::m_SetPtsLost, exchanged);
        // MatchLost emptied one of the line-ups, so both are taken from the played game.
        RetireCopyPair(played, *match, &M::m_TeamSelectionID1, &M::m_TeamSelectionID2, exchanged);
    } else {
        for (size_t i = 0; i < kRetireSetWon.size(); ++i)
            RetireCopyPair(played, *match, kRetireSetWon[i], kRetireSetLost[i], exchanged);
    }
    if (!played.IsFieldNull(&played.m_StartTime))
        match->SetValue(match->m_StartTime, played.m_StartTime);
    // With the flag gone the row is an ordinary result again. The tables freed by MatchLost are
    // not assigned anew.
    match->SetValue(match->m_OnlyForTourney, 0);
    match->Update();
    // The flag tells the copy from a game of an earlier stage, which is searched with
    // OnlyForClickTT = No. Only the copy may be deleted; the earlier game is a result of its own.
    if (played.m_OnlyForClickTT) {
        if (team) {
            CGamesSet walkOver(m_pDoc, Database());
            // Games entered for the give-up go away, so that the match does not hold them beside
            // the played ones.
            OpenWhere(walkOver, QStringLiteral("SubCompID = %1 And TeamMatchID = %2 And OnlyForTourney = Yes")
                                    .arg(QString::number(subComp), QString::number(match->m_ID)));
            while (!walkOver.IsEOF()) {
                walkOver.Delete();
                walkOver.MoveNext();
            }
            CGamesSet games(m_pDoc, Database());
            OpenWhere(games, QStringLiteral("SubCompID = %1 And TeamMatchID = %2 And OnlyForClickTT = Yes")
                                 .arg(QString::number(subComp), QString::number(played.m_ID)));
            MoveTeamGames(games, match->m_ID, false);
        }
        // Deleted last, after its single games have been moved to the restored match.
        played.Delete();
    } else if (team && found == &earlierGame) {
        // The single games come back from the earlier stage as the draw's
        // take-over brought them: made from the restored line-ups, then the
        // earlier games' results copied in step.
        CMatchesExSet restored(m_pDoc, Database());
        OpenWhere(restored, IdCriteria(matchID));
        if (!restored.IsEOF())
            m_admin.TeamGames().CreateOrUpdateGames(&restored);
        m_admin.Deletion().TakeOverGames(matchID, earlierGame.m_ID, exchanged);
    }
    trans.Commit();
    return 1;
}

// Entry ids differ from competition to competition, so both sides are first translated through
// their persons and the game is then sought between the entries found.
CRetirements::EarlierGame CRetirements::FindEarlierStageGame(long ref1, long ref2, long comp)
{
    // The entry of the same persons in a competition.
    auto entryIn = [this](long prevComp, long ref) -> long {
        CCompParticipantsSet own(m_pDoc, Database());
        OpenWhere(own, IdCriteria(ref));
        if (own.IsEOF() || own.IsFieldNull(&own.m_PartID1))
            return 0;
        // A missing partner may be stored as null or as 0, and both count as none. A pair is found
        // only with its two persons in the same order.
        const QString persons =
            own.IsFieldNull(&own.m_PartID2) || own.m_PartID2 == 0
                ? QStringLiteral("PartID1 = %1 And (PartID2 Is Null Or PartID2 = 0)").arg(own.m_PartID1)
                : QStringLiteral("PartID1 = %1 And PartID2 = %2")
                      .arg(QString::number(own.m_PartID1), QString::number(own.m_PartID2));
        CCompParticipantsSet entry(m_pDoc, Database());
        OpenWhere(entry, QStringLiteral("CompID = %1 And %2").arg(QString::number(prevComp), persons));
        return entry.IsEOF() ? 0 : entry.m_ID;
    };

    EarlierGame result;
    CCompetitionsSet earlier(m_pDoc, Database());
    // Feeding competitions are tried by ascending id; the first one with a game between both sides
    // ends the search.
    OpenWhere(earlier, CCompetitionStages::FeederCriteria(comp), QStringLiteral("ID Asc"));
    for (; !earlier.IsEOF(); earlier.MoveNext()) {
        const long entry1 = entryIn(earlier.m_ID, ref1);
        const long entry2 = entryIn(earlier.m_ID, ref2);
        if (entry1 == 0 || entry2 == 0)
            continue;
        // Stays true even if no game turns up, which lets the caller tell "never met" from "not
        // entered there".
        result.entriesFound = true;
        CCompParticipantsSet second(m_pDoc, Database());
        OpenWhere(second, IdCriteria(entry2));
        const long subComp = ValueOr(second, second.m_SubCompID);
        // The game may be stored with either side first; exchange = true means that its scores
        // must be swapped when copied.
        for (const bool exchange : {false, true}) {
            CMatchesSet game(m_pDoc, Database());
            OpenWhere(game, QStringLiteral("SubCompID = %1 And OnlyForClickTT = No And RefID1 = %2 And RefID2 = %3")
                                .arg(QString::number(subComp), QString::number(exchange ? entry2 : entry1),
                                     QString::number(exchange ? entry1 : entry2)));
            if (!game.IsEOF()) {
                result.id = game.m_ID;
                result.exchanged = exchange;
                return result;
            }
        }
    }
    return result;
}

// The answer depends on the play mode first; only a stage that is neither group nor Swiss needs a
// look at the following games.
int CRetirements::IsUndoGivenUpAllowed(long entry)
{
    if (!Database())
        return 0;
    CCompParticipantsSet participant(m_pDoc, Database());
    OpenWhere(participant, IdCriteria(entry));
    if (participant.IsEOF() || !participant.m_HasGivenUp)
        return 0;
    const long comp = ValueOr(participant, participant.m_CompID);
    CCompetitionsSet competition(m_pDoc, Database());
    OpenWhere(competition, IdCriteria(comp));
    if (competition.IsEOF())
        return 0;
    const int mode = ValueOr(competition, competition.m_PlayMode);
    if (mode == PLAY_MODE_GROUPS || mode == PLAY_MODE_SWISS)
        return 1;
    // The order puts the decisive game first: within one FirstPlace, rounds 1, 3 and -2 come as 3,
    // 1, -2. Only this first row is examined.
    CMatches2Set matches(m_pDoc, Database());
    OpenWhere(matches,
              QStringLiteral("CompID = %1 And (RefID1 = %2 Or RefID2 = %2) And ResultWon Is Not Null And "
                             "ResultLost Is Not Null And OnlyForTourney = Yes")
                  .arg(QString::number(comp), QString::number(entry)),
              QStringLiteral("FirstPlace Asc, Sgn(Round) Desc, Abs(Round) Desc"));
    // No give-up result was entered, so no later game depends on one.
    if (matches.IsEOF())
        return 1;
    // An id of 0 or below means that no game follows on that path. Both the winner's and the
    // loser's next game must still be open to change.
    for (long next : {ValueOr(matches, matches.m_WinnerMatchID), ValueOr(matches, matches.m_LooserMatchID)})
        if (next > 0 && m_admin.CheckNextMatch(next) == 0)
            return 0;
    return 1;
}

// Sets both the team match and OnlyForClickTT: asCopy = true gives the games to the copy, false
// brings them back to the match.
void CRetirements::MoveTeamGames(CMatchesSet& games, long toTeamMatch, bool asCopy)
{
    // Each edit can drop the row out of the filter: collect first.
    std::vector<long> ids;
    for (; !games.IsEOF(); games.MoveNext())
        ids.push_back(games.m_ID);
    // Each game is opened again by its id; one that is gone or cannot be edited is passed over and
    // the rest still move.
    for (long id : ids) {
        CGamesSet game(m_pDoc, Database());
        OpenWhere(game, IdCriteria(id));
        if (game.IsEOF() || !EditRow(game))
            continue;
        game.SetValue(game.m_TeamMatchID, toTeamMatch);
        game.SetValue(game.m_OnlyForClickTT, asCopy ? 1 : 0);
        game.Update();
    }
}

// Gives 0 when the competition is missing, which both callers treat as a reason to stop.
int CRetirements::TeamWinPoints(long comp)
{
    CCompetitionsSet competition(m_pDoc, Database());
    OpenWhere(competition, IdCriteria(comp));
    if (competition.IsEOF())
        return 0;
    return m_admin.TeamGames().GetWinPoints(int(ValueOr(competition, competition.m_TeamPlaySystem)));
}
