#include "dao/RecordsetPlanner.h"

#include "dao/DaoException.h"

namespace zor::dao {

std::shared_ptr<const OpenPlan> RecordsetPlanner::Plan(const ParamValues& pv, SqlBinds& binds, const QString& filter,
                                                       const QString& sort)
{
    QString planKey;
    std::shared_ptr<const OpenPlan> plan = findPlan(binds, planKey, filter, sort);
    if (!plan) {
        auto made = std::make_shared<OpenPlan>();
        makePlan(pv, binds, *made, filter, sort);
        plan = made;
        // Only texts whose every bound value is written in them are kept.
        if (!planKey.isEmpty() && !binds.varying)
            s.conn->Schema().KeepPlan(planKey, made);
    }
    return plan;
}

std::shared_ptr<const OpenPlan> RecordsetPlanner::findPlan(SqlBinds& binds, QString& key, const QString& filter,
                                                           const QString& sort)
{
    QString shape;
    QList<std::pair<int, COleVariant>> literals;
    try {
        if (!CriteriaShape(filter, errSyntaxInExpression, shape, &literals))
            return nullptr;
    } catch (const CDaoException&) {
        return nullptr;  // the translation reports it
    }
    // Appended in place: a chain of + made a string per part (every Open asks).
    key.clear();
    key.reserve(s.sql.size() + sort.size() + shape.size() + 4);
    key.append(s.type == dbOpenSnapshot ? u'1' : u'0').append(QChar(0x1e)).append(s.sql).append(QChar(0x1e));
    key.append(sort).append(QChar(0x1e)).append(shape);
    std::shared_ptr<const OpenPlan> plan = std::static_pointer_cast<const OpenPlan>(s.conn->Schema().FindPlan(key));
    if (!plan)
        return nullptr;
    binds.values = plan->binds;
    const int first = plan->sel.filterBindFirst;
    for (int i = 0; first >= 0 && i < plan->sel.filterOrigins.size(); ++i) {
        const int origin = plan->sel.filterOrigins.at(i);
        if (origin < 0)
            continue;  // a fixed word keeps its value
        for (const auto& [token, value] : literals)
            if (token == origin) {
                binds.values[first + i] = value;
                break;
            }
    }
    return plan;
}

// Fills the state's source as it goes (what a failed translation leaves is
// what the set shows), then copies it into the plan.
void RecordsetPlanner::makePlan(const ParamValues& pv, SqlBinds& binds, OpenPlan& plan, const QString& filter,
                                const QString& sort)
{
    Connection* conn = s.conn;
    QList<SetColumn>& cols = s.cols;
    TableSchema& table = s.table;
    plan.sel = TranslateSelect(s.sql, conn->Schema(), binds, &pv, filter, sort);
    const TranslatedSelect& sel = plan.sel;
    plan.keyed = !sel.baseTable.isEmpty() && s.type != dbOpenSnapshot;
    cols.clear();
    if (plan.keyed) {
        const TableSchema* ts = conn->Schema().FindTable(sel.baseTable);
        if (!ts)
            ThrowEngineError(errInputNotFound, {sel.baseTable});
        table = *ts;
        plan.tableAlias = sel.rowidSql.left(sel.rowidSql.size() - int(qstrlen(".rowid")));
        QStringList sqlCols;
        for (int i = 0; i < sel.baseColumns.size(); ++i) {
            const int fi = table.FieldIndex(sel.baseColumns.at(i));
            if (fi < 0)
                ThrowEngineError(errItemNotFound, {sel.baseColumns.at(i)});
            SetColumn c;
            c.def = table.fields.at(fi);
            c.def.sourceTable = table.name;
            c.def.sourceField = c.def.name;
            c.def.name = sel.resultNames.at(i);
            c.sqlName = QuoteId(table.fields.at(fi).name);
            sqlCols << c.sqlName;
            cols.append(c);
        }
        plan.fetchSql = QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?1")
                            .arg(sqlCols.join(QStringLiteral(", ")), QuoteId(table.name));
        QString keysSql = QStringLiteral("SELECT %1 FROM %2").arg(sel.rowidSql, sel.fromSql);
        if (!sel.whereSql.isEmpty())
            keysSql += QStringLiteral(" WHERE ") + sel.whereSql;
        // Without a sort the rows come in the order they were added (the
        // planner would otherwise walk any index that covers the key), so
        // walking reads neighbouring rows.
        keysSql += QStringLiteral(" ORDER BY ") + (sel.orderSql.isEmpty() ? sel.rowidSql : sel.orderSql);
        plan.keysSql = keysSql;
        plan.table = table;
    } else {
        table = TableSchema();
        Statement st = conn->Prepare(sel.sql);
        const QList<FieldDef> defs = conn->Schema().DescribeStatement(st.Raw(), sel.exprTypes);
        for (const FieldDef& f : defs) {
            SetColumn c;
            c.def = f;
            cols.append(c);
            plan.readTypes.append(f.type);
        }
        s.joined = false;
        s.keyCols.clear();
        s.baseReadSql.clear();
        if (s.type != dbOpenSnapshot)
            findJoinedBase();
        plan.joined = s.joined;
        plan.table = table;
        plan.keyCols = s.keyCols;
        plan.baseReadSql = s.baseReadSql;
    }
    plan.cols = cols;
    for (int i = 0; i < cols.size(); ++i) {
        const QString& name = cols.at(i).def.name;
        if (plan.colByName.contains(name.toLower()))
            continue;
        plan.colByName.insert(name.toLower(), i);
        plan.colByExactName.insert(name, i);
    }
    plan.binds = binds.values;
}

// The base table of a join: the table the first column comes from, when
// its key is among the columns and none of its fields shows twice (a
// table joined twice cannot say which row a column belongs to).
void RecordsetPlanner::findJoinedBase()
{
    QList<SetColumn>& cols = s.cols;
    if (cols.isEmpty() || cols.first().def.sourceTable.isEmpty())
        return;
    const TableSchema* ts = s.conn->Schema().FindTable(cols.first().def.sourceTable);
    if (!ts)
        return;
    QHash<QString, int> colOfField;  // lower-case field -> column
    for (int i = 0; i < cols.size(); ++i) {
        const FieldDef& f = cols.at(i).def;
        if (f.sourceTable.compare(ts->name, Qt::CaseInsensitive) != 0)
            continue;
        if (colOfField.contains(f.sourceField.toLower()))
            return;
        colOfField.insert(f.sourceField.toLower(), i);
    }
    const IndexDef* key = nullptr;
    for (const IndexDef& x : ts->indexes)
        if ((x.primary || x.unique) && !x.fields.isEmpty()) {
            key = &x;
            break;
        }
    if (!key)
        return;
    QList<int> kc;
    QStringList conds;
    for (const CDaoIndexFieldInfo& kf : key->fields) {
        const int c = colOfField.value(kf.m_strName.toLower(), -1);
        if (c < 0)
            return;
        kc << c;
        conds << QStringLiteral("%1 = ?%2").arg(QuoteId(kf.m_strName), QString::number(conds.size() + 1));
    }
    TableSchema& table = s.table;
    table = *ts;
    QStringList sqlCols;
    for (auto it = colOfField.constBegin(); it != colOfField.constEnd(); ++it) {
        SetColumn& c = cols[it.value()];
        c.sqlName = QuoteId(table.fields.at(table.FieldIndex(c.def.sourceField)).name);
        // The base table's rules apply to its columns.
        const QString name = c.def.name;
        c.def = table.fields.at(table.FieldIndex(c.def.sourceField));
        c.def.sourceTable = table.name;
        c.def.sourceField = c.def.name;
        c.def.name = name;
    }
    for (const SetColumn& c : cols)
        sqlCols << (c.sqlName.isEmpty() ? QStringLiteral("NULL") : c.sqlName);
    s.baseReadSql =
        QStringLiteral("SELECT %1 FROM %2 WHERE %3")
            .arg(sqlCols.join(QStringLiteral(", ")), QuoteId(table.name), conds.join(QStringLiteral(" AND ")));
    s.keyCols = kc;
    s.joined = true;
}

}  // namespace zor::dao
