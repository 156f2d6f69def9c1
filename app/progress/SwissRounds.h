#pragma once
// What match progress needs of the Swiss field: the round count, the current
// round and the draw of the next round. The document's services hand the
// Swiss field in (CServices::swissRounds: the program's start gives the draw
// fields' one, a test its own). A document without one, or one that is not
// the program's, gets an object whose every operation says that it is not
// built (zor::ServiceNotBuilt).

#include <memory>

class CZorDocument;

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

// The Swiss field the document's services make, else the "not built" one.
std::unique_ptr<ISwissRounds> MakeSwissRounds(CZorDocument* doc);
