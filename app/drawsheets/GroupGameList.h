#pragma once
// Reads the games of the groups for the list below each table on the group
// sheet: round, sides with their stored names, and the result seen from the
// first side with its set scores, so that drawing needs no database.

#include "drawsheets/MatchPlanData.h"

#include <QHash>

class CZorDoc;

namespace zor::drawsheets {

class CGroupGameIndex;

class CGroupGameList
{
public:
    explicit CGroupGameList(CZorDoc* doc) : m_pDoc(doc) {}

    // The games of each group (sub-competition) with a round above 0, not
    // those only for the exchange, by round and game number; all groups in
    // one read. The results come from the index of the same groups' games.
    QHash<long, QList<CMatchPlanData::GroupGame>> Read(const QList<long>& subCompIDs, const CGroupGameIndex& index);

private:
    CZorDoc* m_pDoc;
};

}  // namespace zor::drawsheets
