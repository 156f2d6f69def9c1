#pragma once
// Placing by hand on the draw board: the selected entrant on the selected
// position (asking before an occupant is replaced), a position's participant
// back into the entrant list, and the drops of drag and drop (an entrant on
// a position, where an occupant goes back without a question; a position on
// another; a position into the entrant list). Each keeps the field's
// position in step with the lists; ticked top players never move.

namespace zor::drawview {

class CDrawBoard;

class CHandPlacing
{
public:
    explicit CHandPlacing(CDrawBoard& board) : m(board) {}

    bool CanPlace() const;
    bool CanTakeBack() const;
    bool PlaceSelected();
    bool TakeBackSelected();
    // side: kEntrantList or kPositionsList.
    bool CanDrag(int side, int row) const;
    bool DropEntrant(int entrantRow, int positionRow);
    bool ExchangePositions(int fromRow, int toRow);
    bool DropPositionOnEntrants(int positionRow);

private:
    long kindOfRow(int row, int kind) const;
    void moveSharedTexts(int fromSide, int fromRow, int toSide, int toRow, bool clear);
    void writePosition(int positionRow);
    void afterPlacement();

    CDrawBoard& m;
};

}  // namespace zor::drawview
