#pragma once
// The result simulator: random results for one game, a round or a whole
// stage, and their deletion. Every generated result takes the road of an
// entered one (CMatchesAdminEx::StoreResult: tables freed, result stored,
// AfterSaveResult, all in one transaction), so players advance, Swiss rounds
// are drawn, stages finish and follow-up competitions appear as in real
// play. CIndividualResults plays individual games from the players' rating
// values; CTeamResults fills default line-ups and plays a team match game by
// game. Made on the stack for one command; the options come from the
// profile section "ViewMatchPlan".

#include "matchadmin/MatchesAdmin.h"

#include <QList>
#include <QString>

class CMatchesExSet;
class CMatchesAdminEx;
class CViewBase;
class CZorDocument;

class CResults
{
public:
    // Answers of DrawNextSwissRound.
    static constexpr int kSwissStop = 0;
    static constexpr int kSwissDrawn = 1;
    static constexpr int kSwissAllDrawn = 5;

    CResults(CZorDocument* doc, CViewBase* view);
    virtual ~CResults();
    CResults(const CResults&) = delete;
    CResults& operator=(const CResults&) = delete;

    // Plays every open game of the stage (or of the one sub-competition) in
    // the order of a tournament, drawing Swiss rounds as they fall due. 1 when
    // played to its end; 0 when the stage was refused, a result could not be
    // generated or a Swiss draw failed or stopped (results stored until then stay).
    virtual int SimulateStage(long comp, int mode, long subComp);
    // Plays the open games of one round (a Swiss round is drawn first when empty).
    virtual int SimulateRound(long comp, long subComp, int mode, int round);
    // Plays one game, announced on its commit; 1 when it completed a Swiss round
    // whose next round is still empty (the caller draws it), else 0 (also
    // when nothing was played or the game could not be played).
    int SimulateGame(long gameID);

    // Deletes the results of the stage (or of the sub-competition and the
    // placement brackets that hang on it); later Swiss rounds are undrawn.
    // 1 done, 0 a game vanished on the way.
    int DeleteResultsOfStage(long comp, int mode, long subComp);
    // Deletes the results of one round (0 sub-competition: every group); in
    // the Swiss system the pairings of the following round go too, and those
    // of the round itself from round 2 on. 1 done, 0 a game vanished.
    int DeleteResultsOfRound(long comp, long subComp, int mode, int round);

    // The Swiss round after round (raised on success): kSwissAllDrawn when
    // the stage has all its rounds, kSwissDrawn when a round was drawn and
    // its games written, kSwissStop when the draw failed (after a message)
    // or the stage had to end after the previous round. The draw (or the
    // stop) announces itself on its commit.
    int DrawNextSwissRound(int& round, long comp, long subComp, int compType);

    // The simulator's options.
    bool UsesWinChance() const { return m_useWinChance; }
    double WinChanceDegree() const { return m_winChanceDegree; }
    bool UsesSquareRoot() const { return m_squareRoot; }

protected:
    // The TTR value of a competition entry; 0 for none.
    int EntryRating(long entry) const;
    // Plays one game (its store announces it): -1 when it cannot be played,
    // 0 when played (or nothing to play), 1 when a Swiss round is due.
    virtual int PlayGame(long gameID) = 0;
    // Publishes a word that changes no data (a redraw) in the view's name.
    void Publish(long comp, long hint);
    // Inside the running transaction: when it announced a change, names the
    // competition and the simulating view (which hears new competitions too).
    void AnnounceFor(long comp);
    // Stores a generated result the way an entered one goes (announced on
    // its commit); swissDue as AfterSaveResult answers. False when it was not stored.
    bool ProcessResult(long gameID, const CMatchesAdmin::ResultInput& input, int& swissDue);
    // Removes one game's stored result (team: with its games).
    virtual int DeleteResult(CMatchesSet* game, CMatchesAdminEx& admin) = 0;
    // Before a stage or round of the competition is played (team: line-ups).
    virtual bool PrepareCompetition(long comp);
    // The competition's winning sets are playable; otherwise says so.
    bool CheckWinSets(long comp);

    CZorDocument* m_pDoc;
    CViewBase* m_pView;
    bool m_useWinChance = false;
    double m_winChanceDegree = 5;
    bool m_squareRoot = false;

private:
    // Plays the open games of a sub-competition (round 0: all rounds, drawing
    // Swiss rounds). False on failure or a stopped Swiss draw.
    bool PlaySubCompetition(long comp, long subComp, int mode, int round);
    QList<long> SubCompetitionsOf(long comp, long subComp, bool withPlacement, const QString& sort);
    void FinishSubCompetition(long subComp, int mode);
    // Empties the pairings of the games (later Swiss rounds), tables freed first.
    void UndrawGames(const QString& filter, CMatchesAdminEx& admin);
    void ClearResultsOf(long subComp, int mode, CMatchesAdminEx& admin, bool& lost);
};

class CIndividualResults : public CResults
{
public:
    using CResults::CResults;
    // The random score of the game the set stands on; false when it cannot be played.
    bool GenerateResult(CMatchesExSet& game, CMatchesAdmin::ResultInput& out);

protected:
    int PlayGame(long gameID) override;
    int DeleteResult(CMatchesSet* game, CMatchesAdminEx& admin) override;
};

class CTeamResults : public CResults
{
public:
    CTeamResults(CZorDocument* doc, CViewBase* view);
    // Fills the empty doubles of the competition's line-ups from their singles players.
    void FillDefaultDoubles(long comp);

protected:
    int PlayGame(long gameID) override;
    int DeleteResult(CMatchesSet* game, CMatchesAdminEx& admin) override;
    bool PrepareCompetition(long comp) override;

private:
    // Line-ups, games and their random results of the team match; the
    // match's own result in out. False when the match cannot be played.
    bool GenerateResult(long matchID, CMatchesAdmin::ResultInput& out);

    bool m_noTeamDouble = false;
};
