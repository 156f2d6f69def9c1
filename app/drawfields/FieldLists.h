#pragma once
// The draw view's two lists of a field: their columns (which kinds the
// column choice shows, with titles fitting the stage), the entrants not yet
// placed (present and not waiting, by name) and the rows of the positions,
// each with its rating, areas, group, seed or Swiss rank and wins, and what
// it reached in the feeding stage. The field hands in what it knows as
// values; filling the positions list notes the feeding stage's rank, group
// and position in the positions whose columns are shown.

#include "drawfields/DrawList.h"
#include "drawfields/FieldTypes.h"

#include <QList>

class CZorDoc;

// What a field's lists are filled from.
struct FieldListFacts
{
    long comp = 0;
    long prevComp = 0;  // the feeding stage, 0 for a first stage
    short kind = 0;     // the play mode of the field
    bool topPlayersQualified = false;
    IDrawColumns* columns = nullptr;  // the column choice; none shows only the fixed columns
    int swissDrawn = 0;               // Swiss fields: the round being drawn, and the one played
    int swissPlayed = 0;
};

class CFieldLists
{
public:
    explicit CFieldLists(CZorDoc* doc) : m_pDoc(doc) {}

    // Rebuilds the columns of a list (side zor::draw::kEntrantList or kPositionsList); false without a list.
    bool SetupColumns(IDrawList* list, int side, const FieldListFacts& f) const;
    // The entrants of the competition (or of subComp) not placed in positions.
    bool FillEntrants(IDrawList* list, long subComp, const FieldListFacts& f, const QList<FieldElem>& positions) const;
    // The rows of the positions list for the placed entrants.
    bool FillQualifiers(IDrawList* list, long subComp, const FieldListFacts& f, QList<FieldElem>& positions) const;

private:
    CZorDoc* m_pDoc;
};
