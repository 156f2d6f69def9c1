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
    // those only for the exchange, by round and game number: the index's
    // games of the same groups, with their results. names: the stored names
    // of the entries already read (entry -> name); the others are read.
    QHash<long, QList<CMatchPlanData::GroupGame>> Read(const CGroupGameIndex& index, const QHash<long, QString>& names);

private:
    CZorDoc* m_pDoc;
};

}  // namespace zor::drawsheets
