#pragma once
// Loading a stage onto the draw board (CDrawBoard::LoadCompetition): the
// competition row, the previous stage (its qualifiers are filled in first
// when the stage is not started or is re-entered), a first stage's entrant
// count and entries (a groups stage left with one entrant becomes an
// elimination; the tournament series may change its play mode), the field of
// the play mode, a Swiss stage's round count (asked when new), the columns,
// the positions and the lists.

#include <QString>

#include <functional>

class CZorDoc;

namespace zor::drawview {

class CDrawBoard;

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

class CStageLoader
{
public:
    explicit CStageLoader(CDrawBoard& board) : m(board) {}

    // flags: kLoad...; false when the stage cannot be shown (the user was told).
    bool Load(int flags);
    // False when the competition is missing.
    static bool ReadRow(CZorDoc* doc, long compID, StageRow& row);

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
    bool offerSeriesPlayMode(int compType, bool statusNull, int participants, int playMode);
    bool checkSeriesClubShare();

    CDrawBoard& m;
};

}  // namespace zor::drawview
