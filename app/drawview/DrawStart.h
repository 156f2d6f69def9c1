#pragma once
// "Starten" of the draw board: team line-ups checked, a seeding list asked
// for where one is missing, then the draw of the loaded stage in named steps
// (a follow-up stage: Swiss, filled from the previous groups, or elimination
// by ranks; a first stage: its seeds, then the field's separated draw or the
// next Swiss round) and what its result means for the lists, the rounds and
// the unsaved state.

namespace zor::drawview {

class CDrawBoard;

class CDrawStart
{
public:
    explicit CDrawStart(CDrawBoard& board) : m(board) {}

    void Run();

private:
    // The seeded count to place; kStopped when the user cancelled.
    int seedsToPlace();
    // The draw's result (1 drawn, 0 failed, a Swiss draw code) or kStopped
    // (the user was told, nothing more to do).
    int drawFollowUp(int seeded, int fieldRound);
    int drawFollowUpSwiss(int seeded, int fieldRound);
    int fillFromPreviousGroups();
    int drawFirstStage(int seeded, int fieldRound);
    void finish(int result);
    // The draw failed: the true reason when the entries changed elsewhere, else the field's failure.
    void drawFailed();
    bool placeSeeds(int seeded);

    static constexpr int kStopped = -1;

    CDrawBoard& m;
};

}  // namespace zor::drawview
