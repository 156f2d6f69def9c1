#pragma once
// What a click on a drawn sheet hits: a name, a game, or (Swiss sheets) the
// opponent cell beside a result. The areas are those of the sheet's layout,
// in the sheet's own pixels (the screen before scrolling), so the caller adds
// the scroll position to the click point. The model only gives the opponent's
// name and club.

#include "drawsheets/MatchPlanData.h"
#include "drawsheets/SheetLayout.h"

#include <QPoint>
#include <QString>

namespace zor::drawsheets {

struct SheetHit
{
    enum Kind {
        Nothing,
        Participant,  // id: the competition entry
        Game,         // id: the recorded game ID; negative for a game shown from its second side
        Opponent,     // a Swiss opponent cell: name and club of the opponent
    };
    Kind kind = Nothing;
    long id = 0;
    QString name;
    QString club;
};

// Names first, then games, then (Swiss) opponent cells, each in index order;
// a name or game slot without an entry or game (ID 0) hits nothing.
SheetHit HitTestSheet(const CSheetLayout& layout, const CMatchPlanData& data, QPoint point);

}  // namespace zor::drawsheets
