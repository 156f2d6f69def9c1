#pragma once
// After a federation file import: the imported players whose TTR value or
// birth date does not fit a class they were entered in, collected into the
// rows of InconsPlayersRequest and shown when there are any. Each check runs
// only when its "ViewPlayers" option is on.

#include "players/PlayerListRows.h"

#include <QList>

class CZorDoc;

namespace zor::clubs {

// The conflict rows; false when a class an entry names is gone (the birth
// check then cannot judge the import).
bool CollectTTRConflicts(CZorDoc* doc, QList<players::PersonInfo>& rows);
bool CollectBirthConflicts(CZorDoc* doc, bool allowYouth, QList<players::PersonInfo>& rows);

// false: the import is to stop (Abbrechen in the list, or a class gone in the birth check).
bool CheckImportedTTRValues(CZorDoc* doc);
bool CheckImportedBirthDates(CZorDoc* doc);

}  // namespace zor::clubs
