#pragma once
// The three older single-step commands of the draw view, kept in the menu
// only on request: the directly qualified, the group winners (or group heads,
// or the best), the runners-up (or second best). Each names its rank by the
// loaded stage and places one rank at a time on the board.

namespace zor::drawview {

class CDrawBoard;

class COlderDrawCommands
{
public:
    explicit COlderDrawCommands(CDrawBoard& board) : m(board) {}

    // A command's menu text (a string id) and enabling.
    struct OlderCommand
    {
        bool enabled = false;
        unsigned text = 0;
    };
    OlderCommand DirectQualifiersCommand() const;
    OlderCommand GroupWinnersCommand() const;
    OlderCommand RunnersUpCommand() const;
    void PlaceDirectQualifiersNow();
    void PlaceGroupWinnersNow();
    void PlaceRunnersUpNow();

private:
    void placeGroupWinners();
    void placeRunnersUp();

    CDrawBoard& m;
};

}  // namespace zor::drawview
