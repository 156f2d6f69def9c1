#pragma once
// Loading a stage onto the draw board (CDrawBoard::LoadCompetition): the
// competition row, the previous stage (its qualifiers are filled in first
// when the stage is not started or is re-entered), a first stage's entrant
// count and entries (a groups stage left with one entrant becomes an
// elimination; the tournament series may change its play mode), the field of
// the play mode, a Swiss stage's round count (asked when new), the columns'
// visibility. It works on values: the board hands it the choice and the
// rounds it shows and takes back the stage, the field opened on the positions
// list and the rounds; the board then fills its lists.

#include "drawview/DrawStage.h"
#include "drawview/SeriesRules.h"

#include "dao/DaoTransaction.h"

#include <QString>

#include <functional>
#include <memory>

class CCompField;
class CViewBase;
class CZorDoc;
class IDrawList;

namespace zor::drawview {

class CDrawColumnChoice;

// Flags of a load (CDrawBoard::LoadCompetition).
constexpr int kLoadAskRounds = 1;
constexpr int kLoadReenter = 2;
constexpr int kLoadReenterIfNotStarted = 4;
constexpr int kLoadWholeSwissGroup = 8;

// The most entrants a stage can hold.
constexpr int kMaxDrawEntrants = 128;

// The columns of a competition row the board reads.
struct StageRow
{
    QString name;
    QString commonName;
    int compType = 0;
    int playMode = 0;
    int teamPlaySystem = 0;
    long classID = 0;
    long classID2 = 0;
    int participCnt = 0;  // 0 when null
    bool statusNull = true;
    int maxParticipCnt = 0;
    bool hasNextPlayMode = false;
    int nextMatchesForRanks = 0;
    bool takesOverResults = false;
    bool topPlayersQualified = false;
};

struct FieldDeleter
{
    void operator()(CCompField* f) const;
};
using FieldPtr = std::unique_ptr<CCompField, FieldDeleter>;

// What a load starts from: the board's choice and the rounds it shows.
struct StageRequest
{
    long compID = 0;
    long subCompID = 0;  // Swiss in groups: the chosen group (0: all)
    int flags = 0;       // kLoad...
    int shownRound = 0;
    int currentRound = 0;
    int seedingMode = 0;  // "SetModeFinalKO" as the board read it
};

// What a load produced.
struct LoadedStage
{
    DrawStage stage;
    FieldPtr field;  // opened on the positions list
    int shownRound = 0;
    int currentRound = 0;
    // The series rules changed the play mode (set even when the load failed later).
    bool playModeConverted = false;
};

class CStageLoader
{
public:
    // columns: set for the stage and handed to the field; positions: the list the field opens on;
    // sender: the view that announces what the load wrote.
    CStageLoader(CZorDoc* doc, CViewBase* sender, CDrawColumnChoice& columns, IDrawList& positions)
        : m_pDoc(doc), m_sender(sender), m_columns(columns), m_positions(positions)
    {}

    // False when the stage cannot be shown (the user was told); out holds what was made so far.
    bool Load(const StageRequest& request, LoadedStage& out);
    // False when the competition is missing.
    static bool ReadRow(CZorDoc* doc, long compID, StageRow& row);
    // Enters a first stage's class entrants in the running transaction; a
    // group stage left with one entrant becomes a plain elimination with them.
    // row is read again. False when the entering failed or the row is gone;
    // withMessages: the entering's checks may speak (the load's, not a re-entering's).
    static bool EnterFirstStage(CZorDoc* doc, CViewBase* sender, long compID, StageRow& row, bool withMessages);
    // Tournament-series rules of a loaded first Swiss round: false when the club share refuses it.
    static bool CheckSeriesClubShare(CZorDoc* doc, long compID, const DrawStage& stage, int shownRound,
                                     CCompField& field);

private:
    void takeRow(const StageRow& row);
    void findPreviousStage(const StageRow& row, bool reenter);
    // Fills the stage from the previous one in a transaction of its own,
    // committed and announced only when the stage came out different.
    void fillFromPrevious(const std::function<bool()>& fill);
    bool checkFirstStageCount(StageRow& row, bool reenter, int limit);
    void createField();
    int countQualifiedTopPlayers(long other) const;
    // The Swiss stage's shown and current round; a new stage asks its round count.
    bool setUpSwissRounds(bool askRounds);
    void applyColumns();
    bool openField();
    // Tournament-series rules: true when the competition's play mode was changed.
    bool offerSeriesPlayMode(SeriesOffer offer);
    // A running Swiss stage whose late entrants join with its next round taken over.
    bool takesLateEntrants() const;
    bool team() const;

    CZorDoc* m_pDoc;
    CViewBase* m_sender;
    CDrawColumnChoice& m_columns;
    IDrawList& m_positions;
    // The load under way
    StageRequest m_request;
    LoadedStage* m_out = nullptr;
};

}  // namespace zor::drawview
