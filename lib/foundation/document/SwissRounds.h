#pragma once
// What match progress needs of the Swiss field: the round count, the current
// round and the draw of the next round. The draw fields above the library
// make it; a document hands it out (CZorDocument::NewSwissRounds).

class ISwissRounds
{
public:
    // Answers of DrawNextRound.
    static constexpr int kDrawFailed = 0;
    static constexpr int kDrawn = 1;
    static constexpr int kNoFurtherRound = 2;
    static constexpr int kEndChosen = 3;

    virtual ~ISwissRounds() = default;
    // Opens the sub-competition to draw the round after currentRound; false when it cannot be opened.
    virtual bool Open(long comp, long subComp, int currentRound) = 0;
    // The number of Swiss rounds of the stage.
    virtual int RoundCount(long comp, long subComp) = 0;
    // The highest round with both sides set; one more when that round is
    // finished and nextWhenFinished asks for it.
    virtual int CurrentRound(long comp, long subComp, bool nextWhenFinished) = 0;
    // Draws the next round: kDrawn, kNoFurtherRound, kEndChosen or kDrawFailed.
    virtual int DrawNextRound(int compType, long subComp) = 0;
    // Writes the drawn round's games (announced with the caller's commit); false when that failed.
    virtual bool CreateMatches() = 0;
    // Ends the stage after the previous round (drawResult kNoFurtherRound or kEndChosen).
    virtual void StopAfterPreviousRound(int drawResult, long subComp) = 0;
};
