// Winner and loser of a game, advancing them into the linked games, jokers,
// the second final, storing results, changeability, Priority and the score
// parser.

#include "matchadmin/MatchesAdmin.h"

#include "dao/DaoConnection.h"
#include "dao/DaoDatabase.h"

#include "dao/DaoTransaction.h"
#include "foundation/document/ZorDocument.h"
#include "foundation/sets/Matches2Set.h"
#include "foundation/sets/MatchesSet.h"
#include "foundation/sets/SubCompetitionsSet.h"
#include "foundation/util/NotBuilt.h"
#include "foundation/vocab/KoFieldSize.h"
#include "matchadmin/MatchesAdminRows.h"

#include <QRegularExpression>

using namespace zor::matchadmin;

namespace {

// Which side a decided result favours: 1, 2, 0 for undecided, -1 for no real winner.
int WinningSide(const CMatchesSet& set, bool team)
{
    // A result counts as decided only when both numbers are stored; one null number leaves the
    // game undecided.
    if (set.IsFieldNull(&set.m_ResultWon) || set.IsFieldNull(&set.m_ResultLost))
        return 0;
    const auto compare = [](long a, long b) { return a > b ? 1 : (a < b ? 2 : 0); };
    if (const int side = compare(set.m_ResultWon, set.m_ResultLost))
        return side;
    // An equal result in a single game, or 0:0 anywhere, has no real winner and answers -1, which
    // GetWinnerID and GetLooserID both turn into a joker.
    if (!team || set.m_ResultWon == 0)
        return -1;
    // A team draw such as 5:5 goes to the sets and then to the set points. With 5:5 and sets 20:18
    // side 1 is favoured; when the set points are equal too the answer is 0, so nobody is
    // advanced.
    if (const int side = compare(ValueOr(set, set.m_SetsWon), ValueOr(set, set.m_SetsLost)))
        return side;
    return compare(ValueOr(set, set.m_SetPtsWon), ValueOr(set, set.m_SetPtsLost));
}

// A side without an entrant is stored as null, never as 0, because the queries and the walkover
// tests look for null sides.
void WriteSide(CMatchesSet& set, long& side, long value)
{
    if (value == 0)
        set.SetNull(side);
    else
        set.SetValue(side, value);
}

}  // namespace

// Gives 0 both for an undecided game and for a decided one whose winning side is empty, so callers
// cannot tell the two apart and pass nothing on in either case.
long CMatchesAdmin::GetWinnerID(CMatchesSet* set)
{
    switch (WinningSide(*set, IsTeamTourney())) {
    case 1: return ValueOr(*set, set->m_RefID1);
    case 2: return ValueOr(*set, set->m_RefID2);
    case -1: return kJoker;
    default: return 0;
    }
}

// Unlike GetWinnerID, an empty losing side reads as the joker and not as 0: the game the loser is
// linked to must learn that no opponent will come.
long CMatchesAdmin::GetLooserID(CMatchesSet* set)
{
    switch (WinningSide(*set, IsTeamTourney())) {
    case 1: return ValueOr(*set, set->m_RefID2, kJoker);
    case 2: return ValueOr(*set, set->m_RefID1, kJoker);
    case -1: return kJoker;
    default: return 0;
    }
}

// Answers 1 when there is nothing to pass on (no linked game, or no winner yet) and 0 when the
// linked game cannot be read or edited.
int CMatchesAdmin::SetWinnerToNextRound(CMatchesSet* set)
{
    if (set->IsFieldNull(&set->m_WinnerMatchID))
        return 1;
    // An empty winning side reads as 0 too: no entrant to pass on.
    const long winner = GetWinnerID(set);
    if (winner == 0)
        return 1;
    return SetWinnerToNextRound(set->m_WinnerMatchID, winner, set->m_Round, set->m_MatchNum);
}

int CMatchesAdmin::SetWinnerToNextRound(long targetID, long winner, int round, int matchNum)
{
    if (!Database())
        return 0;
    // Leaving without Commit rolls back, so the early return below keeps nothing of this step.
    CDaoTransaction trans(Database());
    CMatchesSet target(m_pDoc, Database());
    OpenWhere(target, IdCriteria(targetID));
    if (target.IsEOF() || !EditRow(target))
        return 0;
    if (winner != ValueOr(target, target.m_RefID1) && winner != ValueOr(target, target.m_RefID2))
        target.SetValue(target.m_Printed, 0);  // a new pairing must be printed again
    // The side follows from the round the winner comes from. Winners of a final take side 1. In
    // main rounds odd match numbers fill side 1 and even ones side 2, so games 3 and 4 meet as
    // sides 1 and 2. Odd negative rounds fill side 1, because SetLooserToNextRound puts the losers
    // dropping in on side 2. Even negative rounds lead to side 2 of the first final, or pair by
    // match number. The test is != 0 because -3 % 2 is -1 in C++.
    bool secondSide = false;
    if (round > ROUND_FINALS_ABOVE)
        secondSide = false;
    else if (round >= 1)
        secondSide = matchNum % 2 == 0;
    else if (round % 2 != 0)
        secondSide = false;
    else if (ValueOr(target, target.m_Round) == ROUND_FIRST_FINAL)
        secondSide = true;
    else
        secondSide = matchNum % 2 == 0;
    WriteSide(target, secondSide ? target.m_RefID2 : target.m_RefID1, winner);
    target.Update();
    // A target decided already (a joker result) passes its winner on at once.
    const int result = SetWinnerToNextRound(&target);
    trans.Commit();
    return result;
}

// Passes the loser on like SetWinnerToNextRound does the winner. With givenUp the loser has
// retired and also loses the games it is moved into.
int CMatchesAdmin::SetLooserToNextRound(CMatchesSet* set, bool givenUp)
{
    if (set->IsFieldNull(&set->m_LooserMatchID))
        return 1;
    const long looser = GetLooserID(set);
    // Only a game without a decision stops here; a walkover's empty losing side has already become
    // the joker and is passed on.
    if (looser == 0)
        return 1;
    return SetLooserToNextRound(set->m_LooserMatchID, looser, set->m_Round, set->m_MatchNum,
                                ValueOr(*set, set->m_SubCompID), givenUp);
}

// Writes the loser into the target game, lets that game's own result move on, and closes the
// target bracket when this was its last open game. All of it is one transaction: a return before
// Commit drops the writes made so far.
int CMatchesAdmin::SetLooserToNextRound(long targetID, long looser, int round, int matchNum, long fromSubComp,
                                        bool givenUp)
{
    if (!Database())
        return 0;
    CDaoTransaction trans(Database());
    CMatches2Set target(m_pDoc, Database());
    OpenWhere(target, IdCriteria(targetID));
    if (target.IsEOF() || !EditRow(target))
        return 0;
    // The printed mark is reset only for a new pairing; storing the same loser again leaves it as
    // it is.
    if (looser != ValueOr(target, target.m_RefID1) && looser != ValueOr(target, target.m_RefID2))
        target.SetValue(target.m_Printed, 0);
    const long targetSubComp = ValueOr(target, target.m_SubCompID);
    const int targetRound = ValueOr(target, target.m_Round);
    const int playMode = ValueOr(target, target.m_PlayMode, -1);
    bool finishTargetField = false;
    // Stays 0 when the play mode is neither of the two below. No side is written then, and
    // GivenUpLooserArrived skips the retirement.
    int writtenSide = 0;
    if (playMode == PLAY_MODE_DOUBLE_KO) {
        // Losers of round 1 meet each other in round -1, and losers of negative rounds meet in the
        // placement games, so match 1 fills side 1 and match 2 side 2. Any other loser drops into
        // a game whose side 1 is kept for a winner of the negative rounds, and takes side 2.
        const bool byMatchNum = (round == 1 && targetRound == -1) || (round < 0 && targetRound < ROUND_PLACEMENT_BELOW);
        const bool secondSide = byMatchNum ? matchNum % 2 == 0 : true;
        writtenSide = secondSide ? 2 : 1;
        WriteSide(target, secondSide ? target.m_RefID2 : target.m_RefID1, looser);
    } else if (playMode == PLAY_MODE_KO) {
        const int entrants = ValueOr(target, target.m_ParticipCnt);
        const int size = CKoFieldSize::GetKoFieldSize(entrants);
        // A null field size falls back to the bracket size, which makes the step below 1.
        const int field = ValueOr(target, target.m_FieldSize, size);
        // A field smaller than its bracket, or a bracket above 128, still
        // steps one game at a time.
        const int step = targetRound == 1 && size > 0 ? std::max(1, field / size) : 1;
        // Consecutive games share a side for the length of a step. With field 16 and size 8 the
        // step is 2: games 1 and 2 write side 1, games 3 and 4 side 2, games 5 and 6 side 1 again.
        // With step 1 the sides simply alternate. A match number below 1 counts as 1.
        const bool secondSide = ((std::max(matchNum, 1) - 1) / step) % 2 == 1;
        writtenSide = secondSide ? 2 : 1;
        WriteSide(target, secondSide ? target.m_RefID2 : target.m_RefID1, looser);
        // A bracket with a single entrant has no game to wait for and is finished as soon as the
        // entrant is written.
        finishTargetField = entrants == 1;
    }
    if (givenUp)
        target.SetValue(target.m_OnlyForTourney, 1);
    target.Update();
    if (finishTargetField)
        SetSubWtbStatus(targetSubComp, COMP_STATUS_FINISHED);
    int result = 0;
    if (givenUp) {
        // This call also passes on the target's winner, so SetWinnerToNextRound runs only in the
        // other branch. A negative answer leaves without Commit and takes back the loser written
        // above.
        result = GivenUpLooserArrived(targetID, writtenSide);
        if (result < 0)
            return 0;
    } else {
        result = SetWinnerToNextRound(&target);
    }
    // A consolation bracket whose last game was decided (a retired loser's too) is finished.
    if (fromSubComp != 0 && fromSubComp != targetSubComp && NumGamesNotFinished(targetSubComp) == 0) {
        // SetSubWtbStatus fills in the competition's ID. The bracket must be marked finished
        // before the question whether all are, or it would itself count as open.
        long comp = 0;
        SetSubWtbStatus(targetSubComp, COMP_STATUS_FINISHED, &comp);
        if (AreAllSubWtbFinished(comp))
            SetWtbStatus(comp, COMP_STATUS_FINISHED);
    }
    trans.Commit();
    return result;
}

// The number the winning side gets for a game against a joker: the win points of the team play
// system, or the sets needed to win a single game.
int CMatchesAdmin::JokerWinNumber(CMatches2Set& match)
{
    if (IsTeamTourney())
        return TeamGames().GetWinPoints(int(ValueOr(match, match.m_TeamPlaySystem)));
    return match.GetWinSets();
}

// Turns a joker waiting in the game into a result for its opponent. If the joker is on side 1 and
// 3 sets win, the game is stored as 0:3 with side 1 null. A game without a joker is left alone and
// answers 1.
int CMatchesAdmin::SetJokerResultToNextRound(long matchID)
{
    if (!Database())
        return 0;
    CMatches2Set match(m_pDoc, Database());
    OpenWhere(match, IdCriteria(matchID));
    if (match.IsEOF())
        return 0;
    const bool jokerFirst = ValueOr(match, match.m_RefID1) == kJoker;
    // With jokers on both sides only the first is handled: side 1 loses and is emptied, and the
    // joker on side 2 stays as the winner.
    const bool jokerSecond = !jokerFirst && ValueOr(match, match.m_RefID2) == kJoker;
    if (!jokerFirst && !jokerSecond)
        return 1;
    const int wins = JokerWinNumber(match);
    if (!EditRow(match))
        return 0;
    match.SetValue(match.m_ResultWon, jokerFirst ? 0 : wins);
    match.SetValue(match.m_ResultLost, jokerFirst ? wins : 0);
    // The joker's side becomes null, which GetLooserID reads as a joker again, so the walkover
    // carries on along the loser link.
    match.SetNull(jokerFirst ? match.m_RefID1 : match.m_RefID2);
    match.Update();
    return 1;
}

// Takes back only the result; the two sides stay as they are.
int CMatchesAdmin::RemoveJokerResultInNextRound(long matchID)
{
    if (!Database())
        return 0;
    CMatchesSet match(m_pDoc, Database());
    OpenWhere(match, IdCriteria(matchID));
    if (match.IsEOF() || !EditRow(match))
        return 0;
    match.SetNull(match.m_ResultWon);
    match.SetNull(match.m_ResultLost);
    // Team games also lose their set and point totals, which WinningSide would otherwise use to
    // decide a draw entered later.
    if (IsTeamTourney()) {
        match.SetNull(match.m_SetsWon);
        match.SetNull(match.m_SetsLost);
        match.SetNull(match.m_SetPtsWon);
        match.SetNull(match.m_SetPtsLost);
    }
    match.Update();
    return 1;
}

// Finds the entrant whose opponent's side is empty in the given round. A row with both sides empty
// answers 0, like no row at all.
long CMatchesAdmin::GetJokerPlayer(long subComp, short round)
{
    if (!Database())
        return 0;
    CMatchesSet match(m_pDoc, Database());
    OpenWhere(match, QStringLiteral("SubCompID = %1 And Round = %2 And (RefID2 Is Null Or RefID1 Is Null)")
                         .arg(QString::number(subComp), QString::number(round)));
    if (match.IsEOF())
        return 0;
    if (!match.IsFieldNull(&match.m_RefID1) && match.IsFieldNull(&match.m_RefID2))
        return match.m_RefID1;
    if (match.IsFieldNull(&match.m_RefID1) && !match.IsFieldNull(&match.m_RefID2))
        return match.m_RefID2;
    return 0;
}

// Keeps the second final in step with the first: 1 when it was created, -1 when it was removed, 0
// when nothing changed. The ascending sort puts the first final on the current row even if a
// second one exists.
int CMatchesAdmin::Check2ndFinal(long subComp)
{
    if (!Database())
        return 0;
    CDaoTransaction trans(Database());
    CMatchesSet finals(m_pDoc, Database());
    OpenWhere(finals,
              QStringLiteral("SubCompID = %1 And Round > %2")
                  .arg(QString::number(subComp), QString::number(ROUND_FINALS_ABOVE)),
              QStringLiteral("Round Asc"));
    // Answers without a write release the guard: a rollback would make the
    // data layer forget the schema and plans it holds.
    if (finals.IsEOF()) {
        trans.Commit();
        return 0;
    }
    const bool linked = !finals.IsFieldNull(&finals.m_WinnerMatchID) || !finals.IsFieldNull(&finals.m_LooserMatchID);
    const bool bothLinked =
        !finals.IsFieldNull(&finals.m_WinnerMatchID) && !finals.IsFieldNull(&finals.m_LooserMatchID);
    // Side 2 of the first final is the entrant coming from the negative rounds, as
    // SetWinnerToNextRound seats it. Its win is what calls for a second final.
    const bool sideTwoWon = !finals.IsFieldNull(&finals.m_ResultWon) && !finals.IsFieldNull(&finals.m_ResultLost) &&
                            finals.m_ResultWon < finals.m_ResultLost;
    if (sideTwoWon) {
        // A link in place means the first final already leads on, so storing its result again adds
        // no further game.
        if (linked) {
            trans.Commit();
            return 0;
        }
        CMatchesSet second(m_pDoc, Database());
        second.Open();
        const long id = second.GetNextKeyID();
        second.AddNew();
        second.SetValue(second.m_ID, id);
        second.SetValue(second.m_SubCompID, subComp);
        second.SetValue(second.m_Round, short(ROUND_SECOND_FINAL));
        second.SetValue(second.m_MatchNum, short(1));
        // The sides are swapped: the winner of the first final, its side 2, becomes side 1 of the
        // second.
        WriteSide(second, second.m_RefID1, ValueOr(finals, finals.m_RefID2));
        WriteSide(second, second.m_RefID2, ValueOr(finals, finals.m_RefID1));
        second.Update();
        // Returning here without Commit also takes back the game just added, so no second final
        // remains without links to it.
        if (!EditRow(finals))
            return 0;
        // Winner and loser both lead to the same new game. These two links are what a later call
        // recognises when the result has changed and the game must go.
        finals.SetValue(finals.m_WinnerMatchID, id);
        finals.SetValue(finals.m_LooserMatchID, id);
        finals.Update();
        trans.Commit();
        return 1;
    }
    if (!bothLinked) {
        trans.Commit();
        return 0;
    }
    // The ID is kept before the links are cleared, since they are the only pointer to the second
    // final used here. The links go first, then the game; one that is gone already is no error.
    const long secondID = finals.m_WinnerMatchID;
    if (!EditRow(finals))
        return 0;
    finals.SetNull(finals.m_WinnerMatchID);
    finals.SetNull(finals.m_LooserMatchID);
    finals.Update();
    CMatchesSet second(m_pDoc, Database());
    OpenWhere(second, IdCriteria(secondID));
    if (!second.IsEOF())
        second.Delete();
    trans.Commit();
    return -1;
}

// Stores the totals and leaves the fields of the individual sets untouched; the overload below
// does the reverse.
bool CMatchesAdmin::SaveResult(int won, int lost, int setsWon, int setsLost, int setPtsWon, int setPtsLost,
                               CMatchesSet* set)
{
    if (!EditRow(*set))
        return false;
    set->SetValue(set->m_ResultWon, won);
    set->SetValue(set->m_ResultLost, lost);
    set->SetValue(set->m_SetsWon, setsWon);
    set->SetValue(set->m_SetsLost, setsLost);
    set->SetValue(set->m_SetPtsWon, setPtsWon);
    set->SetValue(set->m_SetPtsLost, setPtsLost);
    set->Update();
    return true;
}

// Each array passed must hold kMaxSets numbers, because the loop reads them all; a negative won
// number marks a set not played.
bool CMatchesAdmin::SaveResult(int won, int lost, const int* setWon, const int* setLost, CMatchesSet* set)
{
    if (!EditRow(*set))
        return false;
    set->SetValue(set->m_ResultWon, won);
    set->SetValue(set->m_ResultLost, lost);
    short* const wonFields[kMaxSets] = {&set->m_Set1Won, &set->m_Set2Won, &set->m_Set3Won, &set->m_Set4Won,
                                        &set->m_Set5Won, &set->m_Set6Won, &set->m_Set7Won};
    short* const lostFields[kMaxSets] = {&set->m_Set1Lost, &set->m_Set2Lost, &set->m_Set3Lost, &set->m_Set4Lost,
                                         &set->m_Set5Lost, &set->m_Set6Lost, &set->m_Set7Lost};
    for (int i = 0; i < kMaxSets; ++i) {
        // Both fields of a set are written or cleared together. For won {11, 8, -1, ...} sets 1
        // and 2 are stored and the rest become null, so a shorter new result leaves no old sets
        // behind.
        if (setWon && setLost && setWon[i] >= 0) {
            set->SetValue(*wonFields[i], setWon[i]);
            set->SetValue(*lostFields[i], setLost[i]);
        } else {
            set->SetNull(*wonFields[i]);
            set->SetNull(*lostFields[i]);
        }
    }
    set->Update();
    return true;
}

// Answers 1 while the game and those it leads to can still change: nothing on a table and nothing
// really played. A missing game answers 0.
int CMatchesAdmin::CheckNextMatch(long matchID)
{
    if (!Database())
        return 0;
    CMatchesSet match(m_pDoc, Database());
    OpenWhere(match, IdCriteria(matchID));
    if (match.IsEOF() || !match.IsFieldNull(&match.m_Table1))
        return 0;
    if (match.IsFieldNull(&match.m_ResultWon))
        return 1;
    // A result does not block the change if it is only a walkover: a side is empty, a team
    // selection is missing, or a single game has no first set.
    const bool walkOver =
        match.IsFieldNull(&match.m_RefID1) || match.IsFieldNull(&match.m_RefID2) ||
        (IsTeamTourney() ? match.IsFieldNull(&match.m_TeamSelectionID1) || match.IsFieldNull(&match.m_TeamSelectionID2)
                         : match.IsFieldNull(&match.m_Set1Won));
    if (!walkOver)
        return 0;
    // A walkover may have moved entrants on already, so both linked games must pass the same
    // check, and through them the games further on. A null link reads as 0 and is skipped.
    const long next[] = {ValueOr(match, match.m_WinnerMatchID), ValueOr(match, match.m_LooserMatchID)};
    for (const long id : next) {
        if (id != 0 && !CheckNextMatch(id))
            return 0;
    }
    return 1;
}

// Looks in the open set for the pairing in either order. A reference below 1 stands for an empty
// side, which needs Is Null in the filter, as a comparison with = never matches null.
int CMatchesAdmin::GameExists(long ref1, long ref2, CMatchesSet* set)
{
    QString criteria;
    if (ref1 >= 1 && ref2 >= 1)
        criteria = QStringLiteral("(RefID1 = %1 And RefID2 = %2) Or (RefID1 = %2 And RefID2 = %1)")
                       .arg(QString::number(ref1), QString::number(ref2));
    else if (ref1 >= 1 || ref2 >= 1)
        criteria = QStringLiteral("(RefID1 = %1 And RefID2 Is Null) Or (RefID1 Is Null And RefID2 = %1)")
                       .arg(ref1 >= 1 ? ref1 : ref2);
    else
        criteria = QStringLiteral("(RefID1 Is Null And RefID2 Is Null)");
    return set->FindFirst(criteria) ? 1 : 0;
}

// Games with an empty side are left out by the query, so walkovers do not raise the number.
long CMatchesAdmin::GetNextPrio()
{
    if (!Database())
        return 0;
    // The highest priority of a finished game, one above it (1 when none has one; 0 without finished games).
    // The index on Priority is walked from the top to the first finished game, which is mostly the first
    // row: unfinished games keep the default 0, and no priority sorts below every number.
    zor::dao::Statement s = Database()->GetConnection().Prepare(
        QStringLiteral("SELECT Priority FROM [%1] WHERE Table1 IS NULL AND "
                       "NOT (ResultWon IS NULL OR ResultLost IS NULL) AND NOT (RefID1 IS NULL OR RefID2 IS NULL) "
                       "ORDER BY Priority DESC LIMIT 1")
            .arg(IsTeamTourney() ? QStringLiteral("TeamMatches") : QStringLiteral("Games")));
    if (!s.Step())
        return 0;
    // The priority is read as a 32-bit number; a highest priority of 7 gives 8.
    return (s.IsNull(0) ? 0 : long(qint32(s.Int64(0)))) + 1;
}

// Trims the caller's text in place. Empty text is valid and gives -1:-1, the sign for no result; "
// 3 : 1 " gives 3 and 1.
int CMatchesAdmin::DetermineResult(QString& text, int* won, int* lost)
{
    text = text.trimmed();
    if (text.isEmpty()) {
        *won = -1;
        *lost = -1;
        return 1;
    }
    // Blanks only around the numbers: "3 1:2" is no score; three digits at most.
    static const QRegularExpression score(QStringLiteral("^ *([0-9]{1,3}) *: *([0-9]{1,3}) *$"));
    const QRegularExpressionMatch m = score.match(text);
    // On text that is no score the two numbers stay as the caller left them, so the return value
    // must be checked first.
    if (!m.hasMatch())
        return 0;
    *won = m.captured(1).toInt();
    *lost = m.captured(2).toInt();
    return 1;
}

// Loses the game for the retired entrant just written to writtenSide, then sends winner and loser
// on. Answers -1 when the game is gone or the loss cannot be stored, which makes the caller drop
// its transaction.
int CMatchesAdmin::GivenUpLooserArrived(long targetID, int writtenSide)
{
    CMatches2Set target(m_pDoc, Database());
    OpenWhere(target, IdCriteria(targetID));
    if (target.IsEOF())
        return -1;
    // A game decided earlier with an empty side is a walkover and keeps its result; an open game,
    // or one with both entrants, is lost by the retired one.
    const bool open = target.IsFieldNull(&target.m_ResultWon) || target.IsFieldNull(&target.m_ResultLost);
    const bool bothSides = !target.IsFieldNull(&target.m_RefID1) && !target.IsFieldNull(&target.m_RefID2);
    // The retired entrant loses its next game at once.
    if (writtenSide != 0 && (open || bothSides) &&
        !Retirements().MatchLost(writtenSide, &target, ValueOr(target, target.m_CompID)))
        return -1;
    // Read again so that the winner and loser below come from the row as MatchLost left it.
    target.Requery();
    if (target.IsEOF())
        return -1;
    const int result = SetWinnerToNextRound(&target);
    // If no real winner came out, the next game has just received a joker, which is turned at once
    // into a win for the opponent there.
    if (GetWinnerID(&target) == kJoker && !target.IsFieldNull(&target.m_WinnerMatchID))
        SetJokerResultToNextRound(target.m_WinnerMatchID);
    if (!target.IsFieldNull(&target.m_LooserMatchID)) {
        // This leads back into this method for the next game, so the retired entrant loses game
        // after game until one has no loser link.
        SetLooserToNextRound(&target, true);
        if (GetLooserID(&target) == kJoker)
            SetJokerResultToNextRound(target.m_LooserMatchID);
    }
    return result;
}
