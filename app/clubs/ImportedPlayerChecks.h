#pragma once
// After a federation file import: the imported players whose TTR value or
// birth date does not fit a class they were entered in, collected into the
// rows of InconsPlayersRequest and shown when there are any. Each check runs
// only when its "ViewPlayers" option is on. The import runs them on the copy
// it plans on, so that the list is shown without the file's write lock.

#include "players/PlayerListRows.h"

#include <QList>

class CZorDocument;

namespace zor::clubs {

// The conflict rows; false when a class an entry names is gone (the birth
// check then cannot judge the import).
bool CollectTTRConflicts(CZorDocument* doc, QList<players::PersonInfo>& rows);
bool CollectBirthConflicts(CZorDocument* doc, bool allowYouth, QList<players::PersonInfo>& rows);

// false: the import is to stop (Abbrechen in the list, or a class gone in the birth check).
bool CheckImportedTTRValues(CZorDocument* doc);
bool CheckImportedBirthDates(CZorDocument* doc);

}  // namespace zor::clubs
