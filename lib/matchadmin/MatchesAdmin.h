#pragma once
// The match administration of one operation on a tournament document: made
// on the stack with the document, used for one user operation, destroyed at
// its end. It keeps no state between calls; every member opens its own
// short-lived record sets on the document's database, so that whatever it
// writes belongs to the caller's transaction when one is open.
//
// The admin itself holds results and advancing, entering a result, status
// and standings, spread over source files by topic (MatchesAdminResults.cpp,
// MatchesAdminStatus.cpp, MatchesAdminEnter.cpp, ...). Every other job is a
// part of its own class (placings, tables, deleting, retirements, team
// games, where an entry stands), owned by the admin and reached through it.
//
// Members that write more than one row run in one CDaoTransaction (a
// savepoint inside the caller's): a failure leaves no half-advanced bracket.
// Answers follow the library's habit: 1 or 0, a count, an identifier or 0;
// database errors reach the caller.

#include "matchadmin/EntryWhereabouts.h"
#include "matchadmin/MatchDeletion.h"
#include "matchadmin/MatchPlacings.h"
#include "matchadmin/MatchTables.h"
#include "matchadmin/Retirements.h"
#include "matchadmin/TeamGames.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace zor::standings {
class CStandings;
struct Entry;
struct Game;
}  // namespace zor::standings
namespace zor::matchadmin {
struct PlacingPass;
}

class CCompParticipantsSet;
class CDaoDatabase;
class CDaoTransaction;
class CGamesSet;
class CMatches2Set;
class CMatchesSet;
class CMatchesExSet;
class CZorDocument;

class CMatchesAdmin
{
public:
    explicit CMatchesAdmin(CZorDocument* pDoc = nullptr);
    ~CMatchesAdmin();
    CMatchesAdmin(const CMatchesAdmin&) = delete;
    CMatchesAdmin& operator=(const CMatchesAdmin&) = delete;

    CZorDocument* GetDocument() const { return m_pDoc; }

    // --- Results and advancing (MatchesAdminResults.cpp) ----------------------

    // Side values of a game: a competition entry, an empty side (no entrant
    // yet) or a joker (a bye).
    static constexpr long kJoker = -1;
    // Set scores a game stores.
    static constexpr int kMaxSets = 7;

    // Winner or loser of the set's current game: the entry, 0 while the
    // result is open (or the winning side is empty), -1 when there is no real
    // winner or loser (equal result, 0:0, an empty losing side). Team matches
    // with equal games are decided by sets, then balls, else 0.
    long GetWinnerID(CMatchesSet* set);
    long GetLooserID(CMatchesSet* set);

    // Writes the winner of the current game into its WinnerMatchID game; 1
    // when there is nothing to do.
    int SetWinnerToNextRound(CMatchesSet* set);
    // Writes the entrant into the target game on the side that source round
    // and match number give, and moves the target's winner on when the target
    // is decided already (a joker result); 0 when the target is missing.
    int SetWinnerToNextRound(long targetID, long winner, int round, int matchNum);
    // Writes the loser of the current game into its LooserMatchID game.
    int SetLooserToNextRound(CMatchesSet* set, bool givenUp = false);
    // Writes the loser into the target game (side by the target's play mode),
    // moves the target's winner on when it is decided, and finishes the
    // target's sub-competition (and competition) when its last game is
    // decided so. A loser who gave up (givenUp) loses the target at once.
    int SetLooserToNextRound(long targetID, long looser, int round, int matchNum, long fromSubComp, bool givenUp);
    // Gives a game with a joker side its joker result (the winning sets
    // against 0, the joker side emptied); 1 when the game was found.
    int SetJokerResultToNextRound(long matchID);
    // Empties a game's result; 1 when found.
    int RemoveJokerResultInNextRound(long matchID);
    // Adds (1) or removes (-1) the second final of a double-elimination field
    // as the first final asks for it; 0 when nothing changes.
    int Check2ndFinal(long subComp);
    // Stores a team match's result (games, sets and balls) in the current row.
    bool SaveResult(int won, int lost, int setsWon, int setsLost, int setPtsWon, int setPtsLost, CMatchesSet* set);
    // Stores a game's result and its sets (arrays of kMaxSets or null; a
    // negative score leaves that set empty) in the current row.
    bool SaveResult(int won, int lost, const int* setWon, const int* setLost, CMatchesSet* set);
    // 1 when the game and every game it sends winner or loser to can still
    // change: no table, and no result or only a walk-over kind of result.
    int CheckNextMatch(long matchID);
    // Moves the caller's set to a game between the two sides (either order; a
    // value below 1 is a side without entrant); 1 when found.
    int GameExists(long ref1, long ref2, CMatchesSet* set);
    // The running number the next entered result gets: the highest Priority
    // of the finished games plus 1; 0 when none.
    long GetNextPrio();
    // Parses a score "won:lost" (blanks around the numbers, at most three
    // digits each); the text is trimmed in place. An empty text gives -1, -1.
    // 1 when valid.
    static int DetermineResult(QString& text, int* won, int* lost);

    // --- Entering a result (MatchesAdminEnter.cpp) ------------------------------

    enum class EnterOutcome {
        Stored,
        NotFound,
        // The winner would change while a game the old winner or loser was
        // sent to is on a table or played: nothing was written.
        WinnerFixed,
        // A number outside 0 to kMaxScore (set scores: or empty): nothing was written.
        Invalid,
        // Another computer stored or removed the game's result since the caller
        // read it: nothing was written (CMatchesAdminEx::StoreResult with what was seen).
        ChangedMeanwhile,
    };
    // The largest number a score holds (three digits, as the score text allows).
    static constexpr int kMaxScore = 999;
    // A result as the user entered it: games, and either the set scores of
    // a game or the sums of a team match.
    struct ResultInput
    {
        int won = 0;
        int lost = 0;
        int setWon[kMaxSets] = {-1, -1, -1, -1, -1, -1, -1};
        int setLost[kMaxSets] = {-1, -1, -1, -1, -1, -1, -1};
        int setsWon = 0;
        int setsLost = 0;
        int setPtsWon = 0;
        int setPtsLost = 0;
    };
    // The whole result in one transaction: stores it, gives a first result
    // the next Priority (a correction keeps its number), moves winner and
    // loser on, adds or removes the second final, and sets the status of the
    // sub-competition and competition. Its commit announces what changed.
    EnterOutcome EnterResult(long matchID, const ResultInput& result);
    // Whether every number of the result can be stored.
    static bool IsStorableResult(const ResultInput& result, bool team);

    // --- Status (MatchesAdminStatus.cpp) ----------------------------------------

    // Games of the sub-competition without a result, or with a result other
    // than 0:0 while both sides were emptied again.
    int NumGamesNotFinished(long subComp);
    // 1 when the competition has sub-competitions and all are finished.
    int AreAllSubWtbFinished(long comp);
    // 1 when some sub-competition of the competition is started.
    int AreSomeSubWtbActive(long comp);
    // Play mode of the sub-competition's competition, -1 when not found.
    int GetSubWtbMode(long subComp, int* groupCnt = nullptr);
    // 1 when the competition is finished; group count (0 for none) and play mode out.
    int IsWtbFinished(long comp, int* groupCnt = nullptr, int* playMode = nullptr);
    // 1 when the sub-competition is finished; its competition and play mode out.
    int IsSubWtbFinished(long subComp, long* comp = nullptr, int* playMode = nullptr);
    // Writes the sub-competition's Status as given; 1 when found.
    int SetSubWtbStatus(long subComp, short status, long* comp = nullptr, int* playMode = nullptr);
    // Sets the competition's status and its start and end dates; date
    // changes add hint::Competitions to hint. 1 when found.
    int SetWtbStatus(long comp, short status, long* hint = nullptr, int* groupCnt = nullptr);
    // Empties the status of every sub-competition whose games have no
    // entrant, and then the competition's status and dates.
    void ResetWtbStatus(long comp);
    // No game of the round lacks a result (a round without games too).
    int IsRoundFinished(short round, long subComp);
    // The round has no game with an entrant.
    int IsRoundEmpty(short round, long subComp);
    // No game of the round has both entrants and a result.
    int HasRoundNoResult(short round, long subComp);
    // --- Standings (MatchesAdminStandings.cpp) ----------------------------------

    // Recomputes the sums, Buchholz numbers (Swiss) and rank order of every
    // entry of a group or Swiss sub-competition in one transaction; games
    // before round (when above 0) only. 1 done; 0 when there are no entries
    // or a tie could not be broken (its members then share a rank).
    // Elimination modes compute the placings only (CalcPlayerSequence).
    int CalcSumOfResults(long subComp, int mode, int round = 0);
    // Recomputes one entry's sums (Swiss: and the Buchholz numbers of its
    // sub-competition; elimination: its extra result slots and, double
    // elimination, its RankCode); 1 done, 0 when the entry is not found.
    int CalcSumResultsOfPlayer(long entry, int mode, int round = 0);
    // The same for an elimination entry placed in a placing pass (CMatchPlacings), on what
    // the pass read once for its bracket and competition; false when the entry is not found.
    bool CalcPlacedSums(long entry, int mode, zor::matchadmin::PlacingPass& pass);
    // By reading alone, whether a placing pass's placing of the entry (its sums as CalcPlacedSums
    // computes them, then its rank) would change its row: 1 it would, 0 not, -1 the entry is not found.
    int PlacingWouldChange(long entry, int mode, int place, zor::matchadmin::PlacingPass& pass);
    // Whether ClearSumResultsOfPlayer would change the entry's row.
    bool ClearingWouldChange(long entry);
    // Orders the entries of a group (by stored sums) or Swiss sub-competition (sums and
    // Buchholz computed again), breaks ties and stores the ranks; 1 done, 0 when a tie-break
    // failed (shared rank) or there are no entries. Elimination modes give
    // the top places (CalcPositionsKoSystem, CalcPositionsDoubleKoSystem).
    int CalcPlayerSequence(long subComp, int mode);
    // Empties the standings of every entry of the sub-competition (the fine
    // Buchholz number and random code stay); 1 when there were entries.
    int ClearSumOfResults(long subComp);
    void ClearSumResultsOfPlayer(long entry);
    // Games the entry won in its sub-competition under the extra criteria
    // (code constants only, appended with And); lost through the pointer.
    int CalcWonGames(long entry, long subComp, const QString& extraFilter, int* lost = nullptr);
    int CalcWonGamesInMainRound(long entry, long subComp, int* lost = nullptr);
    int CalcWonGamesInHopeRound(long entry, long subComp, int* lost = nullptr);
    int CalcWonGamesInFinalRound(long entry, long subComp, int* lost = nullptr);

    // --- Parts: each job of its own class, owned by the admin --------------------

    CMatchPlacings& Placings() { return m_placings; }
    CMatchTables& Tables() { return m_tables; }
    CMatchDeletion& Deletion() { return m_deletion; }
    CRetirements& Retirements() { return m_retirements; }
    CTeamGames& TeamGames() { return m_teamGames; }
    CEntryWhereabouts& Whereabouts() { return m_whereabouts; }

    // Result slots of an elimination entry (CCompParticipantsSet::SetResult):
    // main rounds, loser rounds, finals and placement games.
    static constexpr int kSlotMainRound = 0;
    static constexpr int kSlotHopeRound = 1;
    static constexpr int kSlotFinalRound = 2;
    static constexpr int kSlotPlacement = 6;
    static constexpr int kSlotCount = 7;

protected:
    // The entrant of the first game of the round that has an empty side; 0 when none.
    long GetJokerPlayer(long subComp, short round);

private:
    CDaoDatabase* Database() const;
    bool IsTeamTourney() const;
    // Winning number of a game for its joker result: the winning sets, or
    // for a team match the game points that decide it.
    int JokerWinNumber(CMatches2Set& match);
    // Standings: entries and game rows of a sub-competition read once, and
    // the changed entries written back in one transaction.
    // draw, when given, replaces the random codes of a tie-break.
    bool LoadStandings(long subComp, int mode, int round, std::unique_ptr<zor::standings::CStandings>& out,
                       const QString& gameFilter = QString(), std::function<int()> draw = {});
    // Outside a transaction: the result a recalculation of the stage's standings (sequenceOnly: its
    // order only) would give when it would write no entry, computed by reading alone; empty when it
    // would write, needs a draw, or the file changed while it read.
    std::optional<int> StandingsStandAsStored(long subComp, int mode, int round, bool sequenceOnly);
    // Game rows of a sub-competition (federation copies dropped), in ID order.
    void LoadGames(long subComp, const QString& filter, std::vector<zor::standings::Game>& out);
    // The extra result slots and RankCode of an elimination entry (MatchesAdminSlots.cpp).
    void CalcEliminationSlots(long subComp, int mode, zor::standings::Entry& entry,
                              const std::vector<zor::standings::Game>& games,
                              zor::matchadmin::PlacingPass* pass = nullptr);
    void StoreStandings(long subComp, const zor::standings::CStandings& standings, long onlyEntry = 0);
    // An elimination entry's fields as a placing pass computes them, on what the pass read (null when
    // the entry is not among them); standings stays null when the entry's stage cannot be read.
    zor::standings::Entry* PlacedSums(long entry, int mode, zor::matchadmin::PlacingPass& pass, long& subComp,
                                      zor::standings::CStandings*& standings);

    // The loser of a retirement reached its target game: it loses there at
    // once and its results move on. -1: the target is gone or could not be
    // written (the caller's transaction is rolled back).
    int GivenUpLooserArrived(long targetID, int writtenSide);

    CZorDocument* m_pDoc;
    CMatchPlacings m_placings;
    CMatchTables m_tables;
    CMatchDeletion m_deletion;
    CRetirements m_retirements;
    CTeamGames m_teamGames;
    CEntryWhereabouts m_whereabouts;
};
