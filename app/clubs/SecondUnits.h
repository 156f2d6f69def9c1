#pragma once
// A team of one unit has its unit twice: ClubID2 equals ClubID. A team whose
// ClubID2 was left empty (older files, imports) gets its ClubID there, so that
// every reader compares the same two values.

#include <QList>

class CZorDoc;

namespace zor::clubs {

class CSecondUnits
{
public:
    // Writes ClubID into the empty ClubID2 of every team that has a ClubID, in
    // one transaction; the teams changed.
    static QList<long> Complete(CZorDoc* doc);
};

}  // namespace zor::clubs
