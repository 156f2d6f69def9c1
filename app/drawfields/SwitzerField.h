#pragma once
// The field of a Swiss-system stage without groups: every entrant plays one
// game per round; positions 2k and 2k+1 (0-based) are game k of the current
// round. Round 1 is drawn like a bracket with club, district and region
// separation (game partners are kept apart instead of halves); every later
// round is paired from the standings of the rounds before by
// CSwissPairing (SwissPairing.h), which this class feeds from the database:
// the met pairs are read once per draw, the search never touches a record.
//
// A stage's game rows exist for all rounds from the first draw on; rows of
// later rounds are empty until their round is drawn. A bye game has no
// second side and is won with the competition's winning sets (team: the
// play system's win points); a game of an entrant who gave up is a forfeit.
//
// After a round-robin group stage whose row takes its results over, the
// first rounds are built from the games the qualifiers played against each
// other plus new pairings (CSwissTakeOver, SwissTakeOver.h). The game rows of
// the rounds are CSwissRoundGames' (SwissRoundGames.h).

#include "drawfields/KoField.h"
#include "drawfields/SwissLateEntries.h"
#include "drawfields/SwissPairing.h"
#include "drawfields/SwissRoundCounts.h"
#include "drawfields/SwissRoundGames.h"
#include "drawfields/SwissRoundSearch.h"
#include "foundation/vocab/Kinds.h"

#include <QString>

#include <optional>

class CMatchesSet;
class CSwissRoundCheck;

// What a Swiss draw ended with; every caller acts on it.
enum SwissDrawCode : int {
    kSwissDrawFailed = 0,     // "Die Auslosung wurde fehlerhaft abgebrochen ..."
    kSwissDrawn = 1,          // the positions hold the new round
    kSwissNoNewRound = 2,     // no round of only new pairings exists
    kSwissStageEnded = 3,     // the check dialog chose to end the stage
    kSwissDialogClosed = 8,   // the check dialog was closed without a draw
    kSwissNothingToDraw = 9,  // the last round is still open, or the stage is at its end
};

// Swiss rule bits of the draw, named for the draw code.
constexpr int kSwissRuleWithCheck = SWISS_RULE_WITH_CHECK;
constexpr int kSwissRuleByRanking = SWISS_RULE_BY_RANKING;

class CSwitzerField : public CKoField
{
public:
    explicit CSwitzerField(CZorDoc* doc);

    // --- Opening --------------------------------------------------------------------
    // The whole competition (the draw view): its first sub-competition, if any.
    bool Open(long comp, IDrawList* positionsList) override;
    // One sub-competition (0: the competition's counts). Reads the
    // competition's winning sets on every road.
    bool OpenSubCompetition(long comp, long subComp, IDrawList* positionsList);
    // A stage made ahead of its draw (the time plan): one place per qualifier
    // of the groups, rounded up to even, not a bracket.
    bool OpenForQualifiers(const QList<GroupData>& groups) override;
    bool OpenForQualifiers(long comp, const QList<GroupData>& groups);
    long GetSubCompetition() const { return m_subCompID; }
    // The competition's first sub-competition; 0 when it has none.
    long FirstSubCompetition();
    void SetSubCompetition(long subComp) { m_subCompID = subComp; }
    void SetCompetitionOnly(long comp) { m_compID = comp; }
    // The positions of a round drawn elsewhere (a group of a Swiss group field).
    void SetPositions(const QList<FieldElem>& positions) { m_positions = positions; }

    // --- Rounds ------------------------------------------------------------------------
    void SetCurrentRound(int round) { m_currentRound = round; }
    int GetCurrentRound() const { return m_currentRound; }
    // The stage's round count: the stored one, else the default, which is
    // then written (its own transaction) when the row held none.
    int DetermineRoundCount(long comp, long subComp);
    // The same count for those who only show it: nothing is written.
    int RoundCountOf(long comp, long subComp);
    // Stores the count and the status that follows from the current round.
    void SetRoundCount(int count, long comp, long subComp);
    int GetParticipantCount(long subComp);
    int GetLowestRoundCount(long comp, long subComp);
    // The least and most rounds of the stage (SwissRoundCounts.h).
    int GetMinRoundCount(long subComp) { return zor::swiss::BracketRounds(GetParticipantCount(subComp)); }
    int GetMaxRoundCount(long subComp) { return zor::swiss::RoundRobinRounds(GetParticipantCount(subComp)); }
    // The stage's round count as stored (else the default); writes nothing.
    int ReadRoundCount(long subComp);
    // The newest round with a real pairing; with advance, the next one when
    // that round is finished and below the round count. 0 without games.
    int DetermineCurrentRound(long comp, long subComp, bool advance);
    // Lowest round with an open game; 0 without games, -1 when all are decided.
    int GetFirstOpenRound(long comp, long subComp);
    bool HasTakenOverResults(long comp, int round);
    // Ends the stage after the round before the current one (its later rows
    // go); code kSwissNoNewRound tells the user why. The new current round.
    int StopAfterPreviousRound(int code, long subComp);
    int GetFirstFreeMatchNum(long subComp, int round, bool descending);

    // --- Positions and games -------------------------------------------------------------
    void CreatePositions(int count) override;
    void LoadPositions() override;
    void LoadRoundPositions();
    void SavePositions() override;
    bool WriteSubCompetitions() override;
    bool CreateMatches() override;
    // The late entrants the round was drawn with get their rows, then the
    // games of the current round of the sub-competition and the empty rows of
    // the later rounds (RoundGames()); one transaction.
    bool CreateRoundMatches(long subComp);
    // The game rows of the rounds: written, checked for repeated pairings.
    CSwissRoundGames& RoundGames() { return m_roundGames; }
    void ResetParticipants(bool marks) override;
    void DeleteDraw(bool keepScheduled, const QString& filter) override;
    // The rows of the stage, and the late entrants a drawn round holds before their rows are written.
    bool FillQualifierList(IDrawList* list, long subComp) override;
    // The late entrants the drawn round holds, by the rows its look-ahead gave them (written with its games).
    const QList<zor::draw::LateEntry>& LateEntries() const { return m_lateEntries; }
    void FillEmptyWithJokers() override;
    int SwissRoundDrawn(long subComp) override;
    int SwissRoundPlayed(long subComp) override;
    static QString GetSystemName();
    QString SystemName() const override { return GetSystemName(); }

    // --- The first round's separated draw ---------------------------------------------
    bool DrawWithSeparation(int compType) override;
    bool PrepareDrawArea(int seeding, int byes, int& free, int first, int end) override;
    bool ReserveArea(long code, long count, const QString& name, int& free, int first, int end) override;

    // --- Later rounds ------------------------------------------------------------------------
    // Standings of the rounds before the current one, then the pairing by
    // the rule word; retried with fresh random draws while none is found.
    // The pairing itself is CSwissRoundSearch's (SwissRoundSearch.h).
    // Writes nothing: the standings and the rows of late entrants are
    // written in a look-ahead that is taken back once what the pairing and
    // the check dialog need is read, so neither the search nor the dialog
    // holds the file; the late entrants get their rows with the round's
    // games (CreateMatches).
    int DrawNextRound(int compType, long subComp);
    // The standings the running DrawNextRound pairs from; null outside it.
    const QList<SwissStanding>* HeldStandings() const { return m_heldStandings ? &*m_heldStandings : nullptr; }

    // The whole next round of a sub-competition, as match progress and the
    // simulator ask for it: opens the field, draws the round after the
    // finished one and writes its games; with kSwissNoNewRound the stage
    // ends after the last round (the user is told). The draw code;
    // kSwissNothingToDraw while a game of the newest round is open or when
    // the stage has played all its rounds.
    static int DrawAndStoreNextRound(CZorDoc* doc, long subComp);

    // --- Filling from the previous stage -----------------------------------------------------
    // The qualifiers of a group stage that takes its results over, group by
    // group; the first rounds are then built by CSwissTakeOver (SwissTakeOver.h).
    bool FillFromPreviousStage() override;
    bool FillFromPreviousStage(long prevComp, bool winners, int rank);

protected:
    // The check dialog of the next round over the loaded check; its end code.
    virtual int RunCheckDialog(CSwissRoundCheck& check);
    // The stored count, else the default; unstored when the row holds none.
    int readRoundCount(long comp, long subComp, bool& unstored);
    // The late entrants the round was drawn with get their rows, in the
    // writing transaction; the positions follow their numbers. False when
    // they are not the entrants the class has now.
    bool enterLateEntrants(long subComp);

    QList<zor::draw::LateEntry> m_lateEntries;  // rows the drawn round gave late entrants
    std::optional<QList<SwissStanding>> m_heldStandings;
    int m_currentRound = 1;
    bool m_groupOfStage = false;  // the sub-competition is a group of a Swiss group field
    CSwissRoundGames m_roundGames{*this};
};
