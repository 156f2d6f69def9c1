#pragma once
// Finding in a record set: the positions of the rows that meet Jet
// criteria. A keyed set asks its table with the criteria translated once
// per shape; a set that holds its rows has SQLite evaluate the criteria
// with each row's values bound in place of the fields.

#include <QHash>
#include <QList>
#include <QString>

#include <vector>

#include "dao/DaoConnection.h"
#include "dao/JetSql.h"
#include "dao/RecordsetState.h"

namespace zor::dao {

class RecordsetFinder
{
public:
    explicit RecordsetFinder(RecordsetState& state) : s(state) {}

    // Positions of the set's rows that meet the criteria; for keyed sets the
    // values of the first few found rows come along in FoundRows (a fresh read).
    QList<int> Matches(const QString& criteria);
    QHash<int, QList<COleVariant>>& FoundRows() { return m_foundRows; }

    // The columns wanted changed: the statement is made anew.
    void ForgetStatement();
    // A new source: nothing of the old one is kept.
    void Reset();
    void Release() { m_findStmt = Statement(); }

private:
    QList<int> matchesKeyed(const QString& criteria);
    QList<int> matchesHeld(const QString& criteria);

    RecordsetState& s;
    QHash<int, QList<COleVariant>> m_foundRows;
    QString m_findPrefix;
    QString m_findCond;
    ConditionCache m_findShapes;
    std::vector<int> m_findCols;  // the columns a found row holds
    Statement m_findStmt;
};

}  // namespace zor::dao
