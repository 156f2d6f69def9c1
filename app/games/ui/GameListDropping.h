#pragma once
#include "ui/UiOnly.h"
// What a game list does with games dropped on itself or on a sibling list:
// the decisions are CGameListDrop's (core); here the rows are read and the
// moved games selected in the list that shows them afterwards.

#include <QList>

class IGameListHost;

namespace gamelist {

// Games dragged from source dropped on target's row (-1: its free area).
void DropGames(IGameListHost& source, IGameListHost* target, int targetRow, const QList<long>& dragged,
               int dragRow = -1);

}  // namespace gamelist
