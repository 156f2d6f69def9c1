#pragma once
// The main program's match progress on top of the library's match
// administration: what follows a stored result (running number, advancing,
// sums, status, follow-up stages, the next Swiss round), table allocation,
// result checks and retirements, follow-up and loser competitions, and the
// split of a competition by classes. Like its base it keeps no data: made on
// the stack with the document for one operation. Questions and messages go
// through the UI port; every operation that writes runs in one transaction.

#include "matchadmin/MatchesAdmin.h"

#include <QList>
#include <QString>

#include <utility>
#include <vector>

class CCompetitionsSet;
class CMatches2Set;
class CMatchesExSet;
class CMatchesSet;
class CZorDocument;
namespace zor::progress {
class GamesAtTables;
}

class CMatchesAdminEx : public CMatchesAdmin
{
public:
    explicit CMatchesAdminEx(CZorDocument* pDoc);

    // --- After a result (MatchesAdminExProgress.cpp) ---------------------------

    // What follows a stored result of the game the set stands on: its running
    // number (first result only), winner and loser moved on, Swiss sums,
    // sums and standings, status of sub-competition and competition, and the
    // follow-up competitions when a group or Swiss stage of several groups
    // ended. 1 when the game completed a Swiss round whose next round holds
    // nobody yet (the caller draws it with DrawNextSwissRound), else 0.
    // What changed is announced in the caller's transaction.
    int AfterSaveResult(CMatches2Set* game);
    // Draws the Swiss round after the game's round in a transaction of its
    // own, which announces the new games (or the stop). 1 when nothing was
    // due, the round was drawn or the draw was stopped; 0 when the draw failed.
    int DrawNextSwissRound(CMatches2Set* game);
    int DrawNextSwissRound(long gameID);
    // The round after playedRound is due: playedRound is finished and the
    // next round holds nobody yet.
    bool IsRoundDue(int playedRound, long subComp);
    // TRUE when the competition entry has no game left to play in its competition.
    bool HasNoOpenGames(long entry);

    // The whole road of a result in one transaction: frees the game's tables,
    // stores result and sets (a winner change is refused while a following
    // game is called or played) and runs AfterSaveResult. swissDue (may be
    // null) receives AfterSaveResult's answer. Nothing stays written unless
    // the outcome is Stored; its commit announces what changed.
    // With seen, the game's result as the user saw it when typing (in the
    // row's order): a result another computer stored, changed or removed
    // since then is not written over (ChangedMeanwhile; now, when given,
    // receives what the file holds).
    struct SeenResult
    {
        bool had = false;
        int won = 0, lost = 0;
    };
    EnterOutcome StoreResult(long gameID, const ResultInput& result, int* swissDue = nullptr,
                             const SeenResult* seen = nullptr, SeenResult* now = nullptr);

    // --- Table allocation (MatchesAdminExTables.cpp) ---------------------------

    // What another computer did between the checks and the write of a call.
    struct CallRace
    {
        bool tableTaken = false;  // a table free at the check holds another game now
        bool gameTaken = false;   // the game was called or played meanwhile
        // In: the caller took the table from the search of free tables; one
        // found occupied at the check was taken since, and is reported, not asked.
        bool tableFoundFree = false;
    };

    // Puts the game on its table(s), marks the tables and raises the busy
    // counters of its players. With check, blocked tables are refused and an
    // occupied table asks first; the write re-reads the game, its tables and
    // its players' busy counters in the same transaction: a game called
    // meanwhile is refused, a changed table or player is checked (and asked)
    // again. With race, those two are reported there without a message (and
    // no new question about the table). 1 done, 0 refused.
    int AllocateTables(long table1, long table2, long gameID, CMatchesExSet* game, bool check,
                       CallRace* race = nullptr);
    // The table numbers as the user typed them; checks on.
    int AllocateTables(const QString& table1, const QString& table2, long gameID, CMatchesExSet* game);
    // Opens the game itself; no checks (a restored call keeps its tables).
    int AllocateTables(long table1, long table2, long gameID);
    // Rebuilds every table mark and busy counter from the games on tables.
    void ReallocateAllTables();
    // Whether the marks and counters differ from what ReallocateAllTables
    // would make of the games on tables; reads only.
    bool TableOccupationStale();
    // The reallocation for those who show the tables: only when the marks
    // are stale, in its own transaction that checks again and announces it.
    // True when it wrote. read: every game at a table as the caller read them
    // just now (CTableOccupationCheck), spares the check its scan of the games.
    bool RepairTableOccupation(const zor::progress::GamesAtTables* read = nullptr);
    // Frees the game's tables (CMatchTables::DeallocateTables), as the road of a result does.
    void DeallocateTables(long firstTable, long secondTable, long match);
    // 1 when the game may be called: nobody of it is busy, or the user said
    // yes for each busy one; 0 when declined.
    int ConfirmParticipantsNotActive(CMatchesExSet* game);

    // --- Result checks and retirements (MatchesAdminExChecks.cpp, MatchesAdminExGiveUp.cpp)

    // Checks a game score (negative: not entered) and, when both arrays are
    // given, the set points of both sides (kMaxSets each, negative: not
    // entered) against the winning sets. 1 valid; 0 after its message.
    static int CheckResult(int winSets, int won, int lost, const int* sets1, const int* sets2);
    // The one set rule of the program (result dialog, list cells, checks):
    // 11 against at most 9, or from 10:10 on won by exactly two.
    static bool IsValidSet(int a, int b);
    // The entry that retired before the call when one side made no point in
    // the sets that decided the game and the user says so; else 0.
    static long AskGivenUpBeforeCall(int won, int lost, const int* sets1, const int* sets2, CMatchesExSet* game);
    // The sides of a game as that question needs them (row order), for a
    // caller that has read the game already.
    struct GameSides
    {
        int winSets = 0;
        long ref1 = 0, ref2 = 0;
        QString name1, name2;
    };
    static long AskGivenUpBeforeCall(int won, int lost, const int* sets1, const int* sets2, const GameSides& game);
    // The entry retires: his open games (in groups all games) are decided
    // against him, his opponents move on, his flag is set, and a stage that
    // ends so is finished like after a last result. beforeCall: from the
    // result dialog. 1 when carried out, 0 when he had no game to decide.
    // Both announce what they changed on their commit.
    int GiveUp(long entry, long comp, long subComp, bool beforeCall);
    // Takes a retirement back; 1 when a game it decided was restored.
    int UndoGiveUp(long entry, long comp, long subComp);

    // --- Follow-up competitions (MatchesAdminExFollowUp.cpp) --------------------

    // The stored rank-list query of a stage of the competition type: the
    // qualifiers' list, or with loosers the list of those who did not qualify.
    static QString RankListName(long compType, bool loosers);

    // Creates or updates the follow-up competition of a finished stage and its
    // loser competitions, with stage texts and settings. nextID receives the
    // follow-up; looserIDs the loser competitions. 1 done, 0 stage missing.
    int CreateNextCompetitions(long comp, long& nextID, QList<long>& looserIDs, bool createdByTimeplan);
    // Enters the qualifiers of the stage into its follow-up. A finished
    // follow-up whose entries change is reopened; the caller announces it
    // with hint::Competitions once its transaction has committed.
    bool FillNextCompetition(long comp, long nextID);
    // Enters the non-qualified (not retired) by group rank into the loser competitions.
    bool FillLooserCompetitions(long comp, const QList<long>& looserIDs);
    // Whether the entries of the stage's follow-up and loser competitions are
    // those FillNextCompetition and FillLooserCompetitions would enter now
    // (the same persons with the same group, rank, position, name and rating):
    // read only, so that a refresh can leave current follow-ups alone.
    bool FollowUpEntriesCurrent(long comp);
    // The three above take the ranks of finished groups only: a running group's ranks are provisional (the
    // standings rank it after every result), so its qualifiers are not known yet. The time plan's preparation
    // of follow-ups while the groups still run.
    void TakeFinishedGroupsOnly(bool only) { m_finishedGroupsOnly = only; }
    // Writes the place range ("9.-20. Platz") of a follow-up or loser
    // competition into its name, part text and offsets; set is an open set
    // of competitions to search and edit.
    void SetPlacesText(long comp, CCompetitionsSet& set);
    // Deletes a competition with its entries, groups and games.
    void DeleteCompetition(long comp);

    // --- Splitting (MatchesAdminExSplit.cpp) ------------------------------------

    enum class SplitOutcome {
        Split,         // at least one entrant went into a target
        NobodyFitted,  // nothing was split: no entrant fitted any target
        Refused,       // team tournament, or a record missing: nothing written
    };
    // Splits a one-group competition into the targets by the classes' birth
    // date (byTTR false) or rating ranges: copies persons, entries and the
    // games between two entrants who land in the same target. entrants
    // (may be null) receives how many went into a target. When nobody fits
    // it says so and writes nothing; success is reported by the caller
    // (IDS_SPLIT_DONE).
    SplitOutcome SplitCompetition(long comp, bool byTTR, const QList<long>& targets, int* entrants = nullptr);

    // A call goes round at most this often when another computer keeps changing its tables or players.
    static constexpr int kCallRounds = 4;
    // Inside a call's transaction: more of the persons (teams) of the entries
    // ref1 and ref2 are busy now than in seenGame, the row the busy question
    // (or its absence) looked at; the question is then due again.
    bool MoreBusyThanSeen(long ref1, long ref2, const CMatchesExSet& seenGame);

private:
    enum class CallCheck { Same, GameTaken, TableChanged, PlayersChanged };
    // The tables exist (and, with check, are not blocked; an occupied one is
    // asked about); holders receives the game on each, 0 for none.
    bool CheckCallTables(const std::vector<long>& tables, bool check, std::vector<long>& holders, CallRace* race);
    // Inside the call's transaction: is the file still as the checks saw it?
    CallCheck RecheckCall(const CMatchesSet& row, const std::vector<long>& tables, const std::vector<long>& holders,
                          const CMatchesExSet* seenGame);
    // Tables marked, the game's table(s) written and its players' busy counters raised.
    bool WriteCall(CMatchesSet& row, const std::vector<long>& tables, long table1, long table2);
    // The lowest Swiss round with an unplayed game; 0 without games, -1 when all are played.
    int FirstOpenRound(long subComp);
    // Decides every game of the candidates that the entry plays against him.
    void LoseAllGames(long entry, long comp, const QString& candidates);
    // Status and follow-ups after the last game of a stage was decided
    // (AfterSaveResult's and GiveUp's common end).
    void FinishStage(long comp, int mode, bool withFollowUps);

    // A drawn follow-up's entry that no longer qualifies hands its place (row, games) to the
    // newly qualified entrant of its group without one, while none of its games is called or
    // played; false when it keeps it (m_placesFixed set when a game held it).
    bool handOverPlace(long leaving, QList<long>& entered);
    // Whether one of the entry's games is called, played or given a line-up.
    bool placeHeld(long entry);
    // The drawn rows (each with the group and rank it was drawn for) whose entrants' ranks were turned
    // exchange entrants so that each place holds the entrant of its rank; false (m_placesFixed set)
    // when a game of an exchanged place is held.
    bool takeRankPlaces(const std::vector<long>& rows, const std::vector<std::pair<long, long>>& drawnFor);

    bool m_finishedGroupsOnly = false;
    // A result turned a group whose qualifier's place in the drawn follow-up is held by a game
    // called or played: the result road refuses the change.
    bool m_placesFixed = false;
};
