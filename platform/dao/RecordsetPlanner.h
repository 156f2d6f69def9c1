#pragma once
// Statement building of a record set: the Jet text with the set's filter and
// sort translated once, the set's columns, how its rows are keyed and read,
// and for a join over one base table how that table's rows are read again.

#include <QHash>
#include <QList>
#include <QString>

#include <memory>

#include "dao/DaoConnection.h"
#include "dao/JetSql.h"
#include "dao/RecordsetState.h"

namespace zor::dao {

// What opening a statement's texts made once: its translation, the set's
// columns and the statements' texts, with the bound values of the texts.
// A later set on the same statement, sort and a filter of the same shape
// takes it and binds only the filter's literals anew.
struct OpenPlan : Connection::CachedPlan
{
    TranslatedSelect sel;
    QList<COleVariant> binds;
    bool keyed = false;
    bool joined = false;
    TableSchema table;
    QString tableAlias;
    QString fetchSql;
    QString keysSql;
    QList<SetColumn> cols;
    QList<short> readTypes;  // sets that hold their rows: the type each column is read as
    QHash<QString, int> colByName;
    QHash<QString, int> colByExactName;
    // The columns with the bound fields marked, for the field names a set
    // last bound on this plan: a set of the same class opened again binds
    // the same names and takes them as they are (finding each field's
    // column anew was most of an import's time). Kept by the connection's
    // one thread, like the plan.
    mutable bool boundKnown = false;
    mutable QStringList boundNames;
    mutable QList<SetColumn> boundCols;
    mutable QList<int> columnOfField;
    QList<int> keyCols;
    QString baseReadSql;
    std::shared_ptr<WriteTexts> writeTexts = std::make_shared<WriteTexts>();
};

class RecordsetPlanner
{
public:
    explicit RecordsetPlanner(RecordsetState& state) : s(state) {}

    // The plan of the set's statement with this filter and sort: the one the
    // connection keeps, or one made now (kept when its texts allow it).
    std::shared_ptr<const OpenPlan> Plan(const ParamValues& pv, SqlBinds& binds, const QString& filter,
                                         const QString& sort);

private:
    // The key of a plan: the statement, the sort and the filter's shape;
    // on a hit binds gets the plan's values with the filter's literals.
    // Empty key: the texts are not kept (a text the shape scan refuses).
    std::shared_ptr<const OpenPlan> findPlan(SqlBinds& binds, QString& key, const QString& filter, const QString& sort);
    void makePlan(const ParamValues& pv, SqlBinds& binds, OpenPlan& plan, const QString& filter, const QString& sort);
    void findJoinedBase();

    RecordsetState& s;
};

}  // namespace zor::dao
