#pragma once
// Reads the games of one group for the list below its table on the group
// sheet: round, sides with their stored names, and the result seen from the
// first side with its set scores, so that drawing needs no database.

#include "drawsheets/MatchPlanData.h"

class CZorDoc;

namespace zor::drawsheets {

class CGroupGameList
{
public:
    explicit CGroupGameList(CZorDoc* doc) : m_pDoc(doc) {}

    // The games of the group (sub-competition) with a round above 0, not
    // those only for the exchange, by round and game number.
    QList<CMatchPlanData::GroupGame> Read(long subCompID);

private:
    CZorDoc* m_pDoc;
};

}  // namespace zor::drawsheets
