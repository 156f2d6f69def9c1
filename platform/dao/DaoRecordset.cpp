#include "dao/DaoRecordset.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <vector>

#include "dao/DaoConnection.h"
#include "dao/DaoDatabase.h"
#include "dao/DaoException.h"
#include "dao/DaoFieldExchange.h"
#include "dao/DaoQueryDef.h"
#include "dao/DaoTableDef.h"
#include "dao/JetSql.h"

using namespace zor::dao;
using Kind = CDaoFieldExchange::Kind;

namespace {

constexpr double kDoublePseudoNull = -std::numeric_limits<double>::denorm_min();
constexpr unsigned char kBytePseudoNull = 255;

struct Column
{
    FieldDef def;     // name: the set's field name; type, size and rules
    QString sqlName;  // the quoted column of the base table; empty for a joined table's
    int bound = -1;   // index into the bound fields
};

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
    QList<Column> cols;
    QList<short> readTypes;  // sets that hold their rows: the type each column is read as
    QHash<QString, int> colByName;
    QList<int> keyCols;
    QString baseReadSql;
};

struct BoundField
{
    CDaoFieldExchange::Binding b;
    int column = -1;
    bool isNull = false;
    bool dirty = false;
    COleVariant copy;  // the member's value when it was loaded or the edit began
};

[[gnu::always_inline]] inline bool memberHoldsNull(const BoundField& f)
{
    switch (f.b.kind) {
    case Kind::Long: return *static_cast<long*>(f.b.member) == AFX_RFX_LONG_PSEUDO_NULL;
    case Kind::Int: return *static_cast<int*>(f.b.member) == AFX_RFX_LONG_PSEUDO_NULL;
    case Kind::Short: return *static_cast<short*>(f.b.member) == AFX_RFX_SHORT_PSEUDO_NULL;
    case Kind::BoolInt: return *static_cast<int*>(f.b.member) == 0;
    case Kind::Bool: return !*static_cast<bool*>(f.b.member);
    case Kind::Byte: return *static_cast<unsigned char*>(f.b.member) == kBytePseudoNull;
    case Kind::Date: return static_cast<COleDateTime*>(f.b.member)->GetStatus() == COleDateTime::null;
    case Kind::Text: return static_cast<QString*>(f.b.member)->isEmpty();
    case Kind::Double: {
        const double v = *static_cast<double*>(f.b.member);
        return v == kDoublePseudoNull && std::signbit(v);
    }
    }
    return false;
}

bool effectiveNull(const BoundField& f)
{
    return f.isNull && memberHoldsNull(f);
}

inline void setMemberNull(BoundField& f)
{
    switch (f.b.kind) {
    case Kind::Long: *static_cast<long*>(f.b.member) = AFX_RFX_LONG_PSEUDO_NULL; break;
    case Kind::Int: *static_cast<int*>(f.b.member) = AFX_RFX_LONG_PSEUDO_NULL; break;
    case Kind::Short: *static_cast<short*>(f.b.member) = AFX_RFX_SHORT_PSEUDO_NULL; break;
    case Kind::BoolInt: *static_cast<int*>(f.b.member) = 0; break;
    case Kind::Bool: *static_cast<bool*>(f.b.member) = false; break;
    case Kind::Byte: *static_cast<unsigned char*>(f.b.member) = kBytePseudoNull; break;
    case Kind::Date: {
        COleDateTime* d = static_cast<COleDateTime*>(f.b.member);
        d->m_dt = 0;
        d->SetStatus(COleDateTime::null);
        break;
    }
    case Kind::Text: static_cast<QString*>(f.b.member)->clear(); break;
    case Kind::Double: *static_cast<double*>(f.b.member) = kDoublePseudoNull; break;
    }
    f.isNull = true;
}

COleVariant memberValue(const BoundField& f)
{
    if (effectiveNull(f))
        return COleVariant::Null();
    switch (f.b.kind) {
    case Kind::Long: {
        const long v = *static_cast<long*>(f.b.member);
        if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
            return COleVariant(double(v));  // out of range: the field check reports it
        return COleVariant(int(v));
    }
    case Kind::Int: return COleVariant(*static_cast<int*>(f.b.member));
    case Kind::Short: return COleVariant(*static_cast<short*>(f.b.member));
    case Kind::BoolInt: return COleVariant::Bool(*static_cast<int*>(f.b.member) != 0);
    case Kind::Bool: return COleVariant::Bool(*static_cast<bool*>(f.b.member));
    case Kind::Byte: return COleVariant::Byte(*static_cast<unsigned char*>(f.b.member));
    case Kind::Date: {
        const COleDateTime* d = static_cast<const COleDateTime*>(f.b.member);
        return d->GetStatus() == COleDateTime::valid ? COleVariant(d->m_dt, VT_DATE) : COleVariant::Null();
    }
    case Kind::Text: return COleVariant(*static_cast<QString*>(f.b.member));
    case Kind::Double: return COleVariant(*static_cast<double*>(f.b.member));
    }
    return COleVariant::Null();
}

void loadMember(BoundField& f, const COleVariant& v)
{
    if (v.IsNullOrEmpty()) {
        setMemberNull(f);
    } else {
        switch (f.b.kind) {
        case Kind::Long: *static_cast<long*>(f.b.member) = v.ToLong(); break;
        case Kind::Int: *static_cast<int*>(f.b.member) = v.ToLong(); break;
        case Kind::Short: *static_cast<short*>(f.b.member) = short(v.ToInt64()); break;
        case Kind::BoolInt: *static_cast<int*>(f.b.member) = v.ToBool() ? 1 : 0; break;
        case Kind::Bool: *static_cast<bool*>(f.b.member) = v.ToBool(); break;
        case Kind::Byte: *static_cast<unsigned char*>(f.b.member) = static_cast<unsigned char>(v.ToInt64()); break;
        case Kind::Date: *static_cast<COleDateTime*>(f.b.member) = v.ToDateTime(); break;
        case Kind::Text: *static_cast<QString*>(f.b.member) = v.ToString(); break;
        case Kind::Double: *static_cast<double*>(f.b.member) = v.ToDouble(); break;
        }
        f.isNull = false;
    }
    f.dirty = false;
    f.copy = memberValue(f);
}

// loadMember for the usual case, a value of the member's own type (as the
// set reads a field of that Jet type): member and copy set directly.
void loadMemberFast(BoundField& f, const COleVariant& v)
{
    COleVariant& c = f.copy;
    auto plainCopy = [&c](VARTYPE vt) {
        c.vt = vt;
        c.cyVal = 0;
        if (!c.bstrVal.isNull())
            c.bstrVal = QString();
    };
    switch (v.vt) {
    case VT_NULL:
        setMemberNull(f);
        plainCopy(VT_NULL);
        f.dirty = false;
        return;
    case VT_I4:
        if (f.b.kind == Kind::Long)
            *static_cast<long*>(f.b.member) = v.lVal;
        else if (f.b.kind == Kind::Int)
            *static_cast<int*>(f.b.member) = v.lVal;
        else
            break;
        plainCopy(VT_I4);
        c.lVal = v.lVal;
        f.isNull = f.dirty = false;
        return;
    case VT_I2:
        if (f.b.kind != Kind::Short)
            break;
        *static_cast<short*>(f.b.member) = v.iVal;
        plainCopy(VT_I2);
        c.iVal = v.iVal;
        f.isNull = f.dirty = false;
        return;
    case VT_BOOL: {
        const bool on = v.boolVal != 0;
        if (f.b.kind == Kind::BoolInt)
            *static_cast<int*>(f.b.member) = on ? 1 : 0;
        else if (f.b.kind == Kind::Bool)
            *static_cast<bool*>(f.b.member) = on;
        else
            break;
        plainCopy(VT_BOOL);
        c.boolVal = on ? VARIANT_TRUE : VARIANT_FALSE;
        f.isNull = f.dirty = false;
        return;
    }
    case VT_BSTR:
        if (f.b.kind != Kind::Text)
            break;
        *static_cast<QString*>(f.b.member) = v.bstrVal;
        c.vt = VT_BSTR;
        c.cyVal = 0;
        c.bstrVal = v.bstrVal;
        f.isNull = f.dirty = false;
        return;
    default: break;
    }
    loadMember(f, v);
}

QString plainName(const QString& name)
{
    QString n = name.trimmed();
    if (n.startsWith(u'[') && n.endsWith(u']'))
        n = n.mid(1, n.size() - 2);
    return n;
}

}  // namespace

struct CDaoRecordset::Impl
{
    explicit Impl(CDaoRecordset* owner) : q(owner) {}

    CDaoRecordset* q;
    bool open = false;
    short type = dbOpenDynaset;
    int options = 0;
    bool pessimistic = true;
    std::unique_ptr<CDaoDatabase> ownDb;
    CDaoDatabase* db = nullptr;
    Connection* conn = nullptr;
    QString sql;  // as given to Open
    CDaoQueryDef* queryDef = nullptr;
    ParamValues ownParams;  // SetParamValue on the set

    // Source
    bool keyed = false;
    // A set over a join whose rows are rows of one base table (its key among
    // the columns): the base table's columns are written back by that key.
    bool joined = false;
    QList<int> keyCols;  // joined sets: the columns of the base table's key
    QString baseReadSql;
    Statement baseStmt;
    TableSchema table;   // keyed and joined sets: the base table
    QString tableAlias;  // its name or alias in the FROM clause
    QString fetchSql;
    QList<Column> cols;
    QHash<QString, int> colByName;  // lower-case name -> column

    // Rows
    std::vector<qint64> keys;              // keyed sets
    std::vector<QList<COleVariant>> rows;  // other sets
    QHash<qint64, int> posOfKey;
    bool posValid = false;
    QSet<qint64> deleted;  // rows this set deleted
    int pos = -1;
    bool haveRow = false;
    bool rowGone = false;
    QList<COleVariant> values;
    Statement fetchStmt;

    // Read-ahead for sets walked row by row: one statement reads the next
    // rows; they count as read when reached while nothing can have changed
    // them (no write here, the file's change counter unchanged) and for at
    // most a second.
    // Keyed sets read ahead only the columns wanted: the bound ones and those
    // asked for by GetFieldValue; a row's other columns stay empty (VT_EMPTY)
    // in values until asked for, which reads the whole row.
    std::vector<char> want;
    std::vector<int> aheadCols;           // the columns a read-ahead row holds
    std::vector<COleVariant> aheadCells;  // row after row, aheadCols.size() each
    QHash<qint64, int> aheadSlot;         // asked key -> row in aheadCells, -1 when gone
    quint64 aheadWriteSeq = 0;
    // Rows the next read-ahead asks for: fewer while walks write between
    // their moves (each write makes the rows read ahead count no more).
    int aheadSize = 64;
    quint32 aheadCounter = 0;
    std::chrono::steady_clock::time_point aheadTime;
    int lastFetchPos = -2;
    QString aheadSql;
    Statement aheadStmt;
    // The same columns for a range of keys: a batch of keys lying close
    // together is read in one pass instead of a look-up per key.
    QString aheadRangeSql;
    Statement aheadRangeStmt;
    QString findPrefix;
    QString findCond;
    ConditionCache findShapes;
    std::vector<int> findCols;  // the columns a found row holds
    Statement findStmt;

    // Editing
    short editMode = dbEditNone;
    QList<COleVariant> editValues;
    QList<bool> editDirty;
    int addReturnPos = -1;
    // The record the set stood on before AddNew, as it was read.
    QList<COleVariant> savedValues;
    bool savedHaveRow = false;
    bool savedRowGone = false;
    bool hasLastModified = false;
    qint64 lastModified = 0;

    QList<BoundField> fields;
    qsizetype lastBound = -1;  // the field bound() found last
    QList<CDaoFieldExchange::Binding> paramBindings;

    int count() const { return keyed ? int(keys.size()) : int(rows.size()); }
    // Rows this set deleted: keyed sets note the row key, joined sets the position.
    bool isTomb(int p) const { return !deleted.isEmpty() && deleted.contains(keyed ? keys[size_t(p)] : qint64(p)); }

    void requireOpen() const
    {
        if (!open)
            ThrowEngineError(errObjectClosed);
    }

    int column(const QString& name) const
    {
        QString n = plainName(name);
        auto it = colByName.constFind(n.toLower());
        if (it == colByName.constEnd() && n.contains(u'.')) {
            n = plainName(n.mid(n.lastIndexOf(u'.') + 1));
            it = colByName.constFind(n.toLower());
        }
        if (it == colByName.constEnd())
            ThrowEngineError(errItemNotFound, {name});
        return *it;
    }

    int checkIndex(int index) const
    {
        if (index < 0 || index >= cols.size())
            ThrowEngineError(errItemNotFound, {QString::number(index)});
        return index;
    }

    BoundField* bound(const void* member)
    {
        // Readers of a row mostly ask for its fields in their order: the search
        // starts after the field found last (each member is bound once).
        BoundField* all = fields.data();
        const qsizetype n = fields.size();
        qsizetype k = lastBound + 1 < n ? lastBound + 1 : 0;
        for (qsizetype i = 0; i < n; ++i, k = k + 1 < n ? k + 1 : 0)
            if (all[k].b.member == member) {
                lastBound = k;
                return &all[k];
            }
        return nullptr;
    }
    const BoundField* bound(const void* member) const { return const_cast<Impl*>(this)->bound(member); }

    // Parameters from the query definition, then the set's own values, then
    // members bound as parameters (SetFieldType(param), named like the parameter).
    ParamValues effectiveParams() const
    {
        ParamValues pv;
        if (queryDef)
            pv = queryDef->ParamValues();
        for (auto it = ownParams.constBegin(); it != ownParams.constEnd(); ++it)
            pv.insert(it.key(), it.value());
        for (const CDaoFieldExchange::Binding& b : paramBindings) {
            BoundField f;
            f.b = b;
            pv.insert(b.name.toLower(), memberValue(f));
        }
        return pv;
    }

    void attach()
    {
        if (!q->m_pDatabase) {
            ownDb = std::make_unique<CDaoDatabase>();
            ownDb->Open(q->GetDefaultDBName());
            q->m_pDatabase = ownDb.get();
        }
        db = q->m_pDatabase;
        conn = &db->GetConnection();
        db->m_recordsets.insert(q);
    }

    void collectBindings()
    {
        CDaoFieldExchange fx(q);
        q->DoFieldExchange(&fx);
        fields.clear();
        groups = MemberGroups();
        flagsPristine = false;
        paramBindings.clear();
        for (const CDaoFieldExchange::Binding& b : fx.Bindings()) {
            if (b.isParam) {
                paramBindings.append(b);
            } else {
                BoundField f;
                f.b = b;
                fields.append(f);
            }
        }
    }

    // Runs the query and takes the keys or rows.
    void build()
    {
        conn->CheckSchema();
        fetchStmt = Statement();
        aheadStmt = Statement();
        aheadRangeStmt = Statement();
        aheadSql.clear();
        findPrefix.clear();
        findCond.clear();
        findShapes.Clear();
        findStmt = Statement();
        extraKnown = false;
        inserts.clear();
        addPlan.ins = nullptr;
        colRules.clear();
        joined = false;
        keyCols.clear();
        baseReadSql.clear();
        baseStmt = Statement();
        dropAhead();
        lastFetchPos = -2;
        keys.clear();
        rows.clear();
        posOfKey.clear();
        posValid = false;
        deleted.clear();
        colDefaults.clear();
        extraDefaults.clear();
        values.clear();
        haveRow = rowGone = false;
        pos = -1;

        const ParamValues pv = effectiveParams();
        SqlBinds binds;
        QString planKey;
        std::shared_ptr<const OpenPlan> plan = findPlan(binds, planKey);
        if (!plan) {
            auto made = std::make_shared<OpenPlan>();
            makePlan(pv, binds, *made);
            plan = made;
            // Only texts whose every bound value is written in them are kept.
            if (!planKey.isEmpty() && !binds.varying)
                conn->KeepPlan(planKey, made);
        }
        const TranslatedSelect& sel = plan->sel;
        keyed = plan->keyed;
        joined = plan->joined;
        table = plan->table;
        if (keyed)
            tableAlias = plan->tableAlias;
        fetchSql = plan->fetchSql;
        cols = plan->cols;
        keyCols = plan->keyCols;
        baseReadSql = plan->baseReadSql;
        colByName = plan->colByName;
        if (keyed) {
            if (!(options & dbAppendOnly)) {
                Statement s = conn->Prepare(plan->keysSql);
                s.BindAll(binds.values);
                while (s.Step())
                    keys.push_back(s.Int64(0));
            }
            fetchStmt = conn->Prepare(fetchSql);
        } else {
            Statement s = conn->Prepare(sel.sql);
            s.BindAll(binds.values);
            const QList<short>& types = plan->readTypes;
            const int n = int(types.size());
            while (s.Step()) {
                QList<COleVariant> row;
                row.reserve(n);
                for (int i = 0; i < n; ++i)
                    row.append(s.Value(i, types.at(i)));
                rows.push_back(std::move(row));
            }
        }
        for (int i = 0; i < fields.size(); ++i) {
            BoundField& f = fields[i];
            f.column = column(f.b.name);
            cols[f.column].bound = i;
        }
        want.assign(size_t(cols.size()), 0);
        for (const BoundField& f : std::as_const(fields))
            want[size_t(f.column)] = 1;
        aheadCols.clear();
    }

    // The key of a plan: the statement, the sort and the filter's shape;
    // on a hit binds gets the plan's values with the filter's literals.
    // Empty key: the texts are not kept (a text the shape scan refuses).
    std::shared_ptr<const OpenPlan> findPlan(SqlBinds& binds, QString& key)
    {
        QString shape;
        QList<std::pair<int, COleVariant>> literals;
        try {
            if (!CriteriaShape(q->m_strFilter, errSyntaxInExpression, shape, &literals))
                return nullptr;
        } catch (const CDaoException&) {
            return nullptr;  // the translation reports it
        }
        key = QString::number(type == dbOpenSnapshot ? 1 : 0) + QChar(0x1e) + sql + QChar(0x1e) + q->m_strSort +
              QChar(0x1e) + shape;
        std::shared_ptr<const OpenPlan> plan = std::static_pointer_cast<const OpenPlan>(conn->FindPlan(key));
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

    void makePlan(const ParamValues& pv, SqlBinds& binds, OpenPlan& plan)
    {
        plan.sel = TranslateSelect(sql, *conn, binds, &pv, q->m_strFilter, q->m_strSort);
        const TranslatedSelect& sel = plan.sel;
        plan.keyed = !sel.baseTable.isEmpty() && type != dbOpenSnapshot;
        cols.clear();
        if (plan.keyed) {
            const TableSchema* ts = conn->FindTable(sel.baseTable);
            if (!ts)
                ThrowEngineError(errInputNotFound, {sel.baseTable});
            table = *ts;
            plan.tableAlias = sel.rowidSql.left(sel.rowidSql.size() - int(qstrlen(".rowid")));
            QStringList sqlCols;
            for (int i = 0; i < sel.baseColumns.size(); ++i) {
                const int fi = table.FieldIndex(sel.baseColumns.at(i));
                if (fi < 0)
                    ThrowEngineError(errItemNotFound, {sel.baseColumns.at(i)});
                Column c;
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
            Statement s = conn->Prepare(sel.sql);
            const QList<FieldDef> defs = conn->DescribeStatement(s.Raw(), sel.exprTypes);
            for (const FieldDef& f : defs) {
                Column c;
                c.def = f;
                cols.append(c);
                plan.readTypes.append(f.type);
            }
            joined = false;
            keyCols.clear();
            baseReadSql.clear();
            if (type != dbOpenSnapshot)
                findJoinedBase();
            plan.joined = joined;
            plan.table = table;
            plan.keyCols = keyCols;
            plan.baseReadSql = baseReadSql;
        }
        plan.cols = cols;
        for (int i = 0; i < cols.size(); ++i)
            if (!plan.colByName.contains(cols.at(i).def.name.toLower()))
                plan.colByName.insert(cols.at(i).def.name.toLower(), i);
        plan.binds = binds.values;
    }

    // The base table of a join: the table the first column comes from, when
    // its key is among the columns and none of its fields shows twice (a
    // table joined twice cannot say which row a column belongs to).
    void findJoinedBase()
    {
        if (cols.isEmpty() || cols.first().def.sourceTable.isEmpty())
            return;
        const TableSchema* ts = conn->FindTable(cols.first().def.sourceTable);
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
        table = *ts;
        QStringList sqlCols;
        for (auto it = colOfField.constBegin(); it != colOfField.constEnd(); ++it) {
            Column& c = cols[it.value()];
            c.sqlName = QuoteId(table.fields.at(table.FieldIndex(c.def.sourceField)).name);
            // The base table's rules apply to its columns.
            const QString name = c.def.name;
            c.def = table.fields.at(table.FieldIndex(c.def.sourceField));
            c.def.sourceTable = table.name;
            c.def.sourceField = c.def.name;
            c.def.name = name;
        }
        for (const Column& c : cols)
            sqlCols << (c.sqlName.isEmpty() ? QStringLiteral("NULL") : c.sqlName);
        baseReadSql =
            QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                .arg(sqlCols.join(QStringLiteral(", ")), QuoteId(table.name), conds.join(QStringLiteral(" AND ")));
        keyCols = kc;
        joined = true;
    }

    // The current row as the file holds it now: a keyed set's row, or a joined
    // set's held row with its base-table columns read again. False when the
    // row is gone.
    bool reread(QList<COleVariant>& out)
    {
        if (keyed)
            return readRow(keys[size_t(pos)], out);
        if (!baseStmt.Raw())
            baseStmt = conn->Prepare(baseReadSql);
        for (int k = 0; k < keyCols.size(); ++k)
            baseStmt.Bind(k + 1, values.at(keyCols.at(k)));
        const bool found = baseStmt.Step();
        if (found) {
            out = values;
            for (int i = 0; i < cols.size(); ++i)
                if (!cols.at(i).sqlName.isEmpty())
                    out[i] = baseStmt.Value(i, cols.at(i).def.type);
        }
        baseStmt.Reset();
        return found;
    }

    // A joined set keeps its rows: what it wrote or read again goes into them.
    void keepHeld()
    {
        if (!keyed && pos >= 0 && pos < count())
            rows[size_t(pos)] = values;
    }

    // The bound members by kind, for AddNew and Update: the numbers and Yes/No
    // words are nulled and looked at without a switch per field.
    struct MemberGroups
    {
        bool built = false;
        std::vector<std::pair<long*, int>> longs;
        std::vector<std::pair<int*, int>> ints;  // Long in an int: null is the long marker
        std::vector<std::pair<short*, int>> shorts;
        std::vector<std::pair<int*, int>> boolInts;  // null is FALSE
        std::vector<int> others;
    } groups;
    // Every bound member's flags are as nullMembers left them (nothing marked since AddNew).
    bool flagsPristine = false;
    std::vector<int> setByCaller;

    void buildGroups()
    {
        groups = MemberGroups();
        for (int k = 0; k < int(fields.size()); ++k) {
            void* m = fields[k].b.member;
            switch (fields[k].b.kind) {
            case Kind::Long: groups.longs.emplace_back(static_cast<long*>(m), k); break;
            case Kind::Int: groups.ints.emplace_back(static_cast<int*>(m), k); break;
            case Kind::Short: groups.shorts.emplace_back(static_cast<short*>(m), k); break;
            case Kind::BoolInt: groups.boolInts.emplace_back(static_cast<int*>(m), k); break;
            default: groups.others.push_back(k); break;
            }
        }
        groups.built = true;
    }

    void nullMembers()
    {
        if (!groups.built)
            buildGroups();
        for (const auto& [m, k] : groups.longs)
            *m = AFX_RFX_LONG_PSEUDO_NULL;
        for (const auto& [m, k] : groups.ints)
            *m = AFX_RFX_LONG_PSEUDO_NULL;
        for (const auto& [m, k] : groups.shorts)
            *m = AFX_RFX_SHORT_PSEUDO_NULL;
        for (const auto& [m, k] : groups.boolInts)
            *m = 0;
        for (int k : groups.others)
            setMemberNull(fields[k]);
        if (flagsPristine)
            return;  // the flags are still as the last AddNew left them
        for (BoundField& f : fields) {
            f.isNull = true;
            f.dirty = false;
            if (f.copy.vt != VT_NULL) {
                f.copy.Clear();
                f.copy.vt = VT_NULL;
            }
        }
        flagsPristine = true;
    }

    // Calls f(k, set) for every bound member in the order of the kind groups
    // (set: the member no longer holds its null marker); stops when f says false.
    template <class F> bool eachMember(F&& f) const
    {
        for (const auto& [m, k] : groups.longs)
            if (!f(k, *m != AFX_RFX_LONG_PSEUDO_NULL))
                return false;
        for (const auto& [m, k] : groups.ints)
            if (!f(k, *m != AFX_RFX_LONG_PSEUDO_NULL))
                return false;
        for (const auto& [m, k] : groups.shorts)
            if (!f(k, *m != AFX_RFX_SHORT_PSEUDO_NULL))
                return false;
        for (const auto& [m, k] : groups.boolInts)
            if (!f(k, *m != 0))
                return false;
        for (int k : groups.others)
            if (!f(k, !memberHoldsNull(fields[size_t(k)])))
                return false;
        return true;
    }

    // After AddNew with nothing marked: the bound members that no longer hold their null marker.
    const std::vector<int>& membersSetSinceAddNew()
    {
        std::vector<int>& out = setByCaller;
        out.clear();
        eachMember([&out](int k, bool set) {
            if (set)
                out.push_back(k);
            return true;
        });
        return out;
    }

    // membersSetSinceAddNew() == expected, without building the list.
    bool membersSetAre(const std::vector<int>& expected) const
    {
        size_t at = 0;
        return eachMember([&](int k, bool set) { return !set || (at < expected.size() && expected[at++] == k); }) &&
               at == expected.size();
    }

    void loadMembers()
    {
        flagsPristine = false;
        const COleVariant* v = values.constData();
        for (BoundField& f : fields)
            loadMemberFast(f, v[f.column]);
    }

    // Reads the row at pos; 3167 when another connection deleted it.
    void fetch()
    {
        haveRow = rowGone = false;
        if (pos < 0 || pos >= count())
            return;
        if (!keyed) {
            if (isTomb(pos)) {
                rowGone = true;
                ThrowEngineError(errRecordDeleted);
            }
            values = rows[size_t(pos)];
            haveRow = true;
            loadMembers();
            return;
        }
        const qint64 key = keys[size_t(pos)];
        if (deleted.contains(key)) {
            rowGone = true;
            ThrowEngineError(errRecordDeleted);
        }
        const int step = pos - lastFetchPos;
        lastFetchPos = pos;
        bool found = false;
        if (step == 1 || step == -1) {
            auto it = aheadSlot.constFind(key);
            if (it == aheadSlot.constEnd() || !aheadValid()) {
                // A batch that went stale before the walk reached this row was
                // read for nothing (a loop that edits every row it visits
                // would read 64 rows per row): the next batch is smaller, and
                // grows again while batches are used up.
                if (it != aheadSlot.constEnd())
                    aheadSize = std::max(1, aheadSize / 8);
                else
                    aheadSize = std::min(kAhead, aheadSize * 2);
                readAhead(step);
                it = aheadSlot.constFind(key);
            }
            found = it != aheadSlot.constEnd() && *it >= 0;
            if (found)
                takeAheadRow(*it);
        } else {
            found = readRow(key, values);
        }
        if (!found) {
            rowGone = true;
            ThrowEngineError(errRecordDeleted);
        }
        haveRow = true;
        loadMembers();
    }

    static constexpr int kAhead = 64;

    bool aheadValid() const
    {
        return !aheadSlot.isEmpty() && aheadWriteSeq == conn->WriteSeq() &&
               std::chrono::steady_clock::now() - aheadTime < std::chrono::seconds(1) &&
               aheadCounter == conn->ChangeCounter();
    }

    void dropAhead() { aheadSlot.clear(); }

    // A column asked for that read-ahead rows do not hold: later rows bring it.
    void wantColumn(int col)
    {
        if (want.size() == size_t(cols.size()) && want[size_t(col)])
            return;
        if (want.size() != size_t(cols.size()))
            want.assign(size_t(cols.size()), 0);
        want[size_t(col)] = 1;
        aheadSql.clear();
        aheadStmt = Statement();
        aheadRangeStmt = Statement();
        dropAhead();
        findPrefix.clear();
        findCond.clear();
        findStmt = Statement();
    }

    void takeAheadRow(int row)
    {
        const int n = int(cols.size());
        if (values.size() != n)
            values = QList<COleVariant>(n);
        COleVariant* out = values.data();
        const size_t w = aheadCols.size();
        if (w < size_t(n))
            for (int i = 0; i < n; ++i)
                if (!want[size_t(i)] && out[i].vt != VT_EMPTY)
                    out[i].Clear();
        const COleVariant* cell = aheadCells.data() + size_t(row) * w;
        for (size_t k = 0; k < w; ++k) {
            COleVariant& to = out[aheadCols[k]];
            const COleVariant& from = cell[k];
            to.vt = from.vt;
            to.cyVal = from.cyVal;
            if (!from.bstrVal.isNull() || !to.bstrVal.isNull())
                to.bstrVal = from.bstrVal;
        }
    }

    // The columns of the current row that read-ahead left out, read now.
    void completeRow()
    {
        bool partial = false;
        for (const COleVariant& v : std::as_const(values))
            partial = partial || v.vt == VT_EMPTY;
        if (!partial)
            return;
        QList<COleVariant> full;
        if (!readRow(keys[size_t(pos)], full)) {
            rowGone = true;
            haveRow = false;
            ThrowEngineError(errRecordDeleted);
        }
        for (int i = 0; i < values.size(); ++i)
            if (values.at(i).vt == VT_EMPTY)
                values[i] = full.at(i);
    }

    // Reads the rows from pos on in the direction of the walk.
    void readAhead(int step)
    {
        dropAhead();
        if (aheadSql.isEmpty()) {
            if (want.size() != size_t(cols.size()))
                want.assign(size_t(cols.size()), 0);
            QStringList sqlCols{QStringLiteral("rowid")}, params;
            aheadCols.clear();
            for (int i = 0; i < cols.size(); ++i)
                if (want[size_t(i)]) {
                    sqlCols << cols.at(i).sqlName;
                    aheadCols.push_back(i);
                }
            for (int i = 1; i <= kAhead; ++i)
                params << QStringLiteral("?%1").arg(i);
            aheadSql = QStringLiteral("SELECT %1 FROM %2 WHERE rowid IN (%3)")
                           .arg(sqlCols.join(QStringLiteral(", ")), QuoteId(table.name), params.join(u','));
            aheadRangeSql = QStringLiteral("SELECT %1 FROM %2 WHERE rowid BETWEEN ?1 AND ?2")
                                .arg(sqlCols.join(QStringLiteral(", ")), QuoteId(table.name));
        }
        aheadCounter = conn->ChangeCounter();
        aheadWriteSeq = conn->WriteSeq();
        aheadTime = std::chrono::steady_clock::now();
        qint64 lo = std::numeric_limits<qint64>::max(), hi = std::numeric_limits<qint64>::min();
        int asked = 0;
        for (int p = pos; asked < aheadSize && p >= 0 && p < count(); p += step, ++asked) {
            const qint64 key = keys[size_t(p)];
            aheadSlot.insert(key, -1);
            lo = std::min(lo, key);
            hi = std::max(hi, key);
        }
        // Keys close together (a set in the table's order, or nearly): the rows
        // between them are read and the ones not asked for skipped.
        const bool range = asked > 1 && hi - lo < 2 * qint64(kAhead);
        Statement& stmt = range ? aheadRangeStmt : aheadStmt;
        if (!stmt.Raw())
            stmt = conn->Prepare(range ? aheadRangeSql : aheadSql);
        if (range) {
            stmt.BindInt64(1, lo);
            stmt.BindInt64(2, hi);
        } else {
            int slot = 1;
            for (int p = pos; slot <= asked; p += step)
                stmt.BindInt64(slot++, keys[size_t(p)]);
            for (; slot <= kAhead; ++slot)
                stmt.Bind(slot, COleVariant::Null());
        }
        // Cells for the rows asked, not for a whole batch: most sets hold a few
        // rows, and a batch of 64 rows of 70 columns is an allocation large
        // enough to go back to the system when the set goes.
        const size_t w = aheadCols.size();
        if (aheadCells.size() < size_t(asked) * w)
            aheadCells.resize(size_t(asked) * w);
        int row = 0;
        while (stmt.Step()) {
            const qint64 key = stmt.Int64(0);
            auto it = aheadSlot.find(key);
            if (it == aheadSlot.end())
                continue;  // inside the range, not in this set
            COleVariant* cell = aheadCells.data() + size_t(row) * w;
            for (size_t k = 0; k < w; ++k)
                stmt.ValueInto(int(k) + 1, cols.at(aheadCols[k]).def.type, cell[k]);
            *it = row++;
        }
        stmt.Reset();
    }

    bool readRow(qint64 key, QList<COleVariant>& out)
    {
        if (!fetchStmt.Raw())
            fetchStmt = conn->Prepare(fetchSql);
        fetchStmt.BindInt64(1, key);
        const bool found = fetchStmt.Step();
        if (found) {
            const int n = int(cols.size());
            out.clear();
            out.reserve(n);
            for (int i = 0; i < n; ++i)
                out.append(fetchStmt.Value(i, cols.at(i).def.type));
        }
        fetchStmt.Reset();
        return found;
    }

    void cancelEdit()
    {
        if (editMode == dbEditNone)
            return;
        const short mode = editMode;
        editMode = dbEditNone;
        editValues.clear();
        editDirty.clear();
        if (mode == dbEditInProgress) {
            if (haveRow)
                loadMembers();
        } else {
            restoreAfterAdd();
        }
    }

    // Back on the record the set stood on before AddNew (EOF stays EOF).
    void restoreAfterAdd()
    {
        pos = addReturnPos;
        values = savedValues;
        haveRow = savedHaveRow;
        rowGone = savedRowGone;
        savedValues.clear();
        if (haveRow)
            loadMembers();
        // At BOF/EOF the members keep what they hold; no record is current.
    }

    void moveTo(int p)
    {
        cancelEdit();
        pos = p;
        if (pos >= 0 && pos < count())
            fetch();
        else
            haveRow = rowGone = false;
    }

    int firstLive(int from, int step) const
    {
        const int n = count();
        for (int p = from; p >= 0 && p < n; p += step)
            if (!isTomb(p))
                return p;
        return step > 0 ? n : -1;
    }

    void buildPosMap()
    {
        if (posValid)
            return;
        posOfKey.clear();
        posOfKey.reserve(int(keys.size()));
        for (size_t i = 0; i < keys.size(); ++i)
            posOfKey.insert(keys[i], int(i));
        posValid = true;
    }

    // Positions of the set's rows that meet the criteria; for keyed sets the
    // values of the first few found rows come along (a fresh read).
    QHash<int, QList<COleVariant>> foundRows;

    QList<int> matches(const QString& criteria)
    {
        foundRows.clear();
        QList<int> out;
        SqlBinds binds;
        JetContext ctx;
        ctx.binds = &binds;
        ctx.errorCode = errSyntaxInCriteria;
        if (keyed) {
            ctx.resolve = [this](const QString& qualifier, const QString& name) -> std::optional<FieldRef> {
                if (!qualifier.isEmpty() && qualifier.compare(table.name, Qt::CaseInsensitive) != 0 &&
                    QuoteId(qualifier).compare(tableAlias, Qt::CaseInsensitive) != 0)
                    return std::nullopt;
                if (auto it = colByName.constFind(name.toLower()); it != colByName.constEnd())
                    return FieldRef{cols.at(*it).sqlName, cols.at(*it).def.type};
                const int fi = table.FieldIndex(name);
                if (fi < 0)
                    return std::nullopt;
                return FieldRef{QuoteId(table.fields.at(fi).name), table.fields.at(fi).type};
            };
            // Look-ups repeat one criteria with other values: parsed once.
            const QString cond = findShapes.Translate(criteria, ctx);
            buildPosMap();
            if (findPrefix.isEmpty()) {
                // The columns wanted, as a walk reads them; the rest when asked for.
                if (want.size() != size_t(cols.size()))
                    want.assign(size_t(cols.size()), 0);
                QStringList sqlCols{QStringLiteral("rowid")};
                findCols.clear();
                for (int i = 0; i < cols.size(); ++i)
                    if (want[size_t(i)]) {
                        sqlCols << cols.at(i).sqlName;
                        findCols.push_back(i);
                    }
                findPrefix = QStringLiteral("SELECT %1 FROM %2 WHERE ")
                                 .arg(sqlCols.join(QStringLiteral(", ")), QuoteId(table.name));
            }
            // Look-ups repeat one criteria with other values: keep its statement.
            if (cond != findCond || !findStmt.Raw()) {
                findStmt = conn->Prepare(findPrefix + cond);
                findCond = cond;
            }
            Statement& s = findStmt;
            s.BindAll(binds.values);
            const int n = int(cols.size());
            while (s.Step()) {
                const qint64 key = s.Int64(0);
                auto it = posOfKey.constFind(key);
                if (it == posOfKey.constEnd() || deleted.contains(key))
                    continue;
                out.append(*it);
                if (foundRows.size() < 8) {
                    QList<COleVariant> row(n);
                    for (size_t k = 0; k < findCols.size(); ++k)
                        s.ValueInto(int(k) + 1, cols.at(findCols[k]).def.type, row[findCols[k]]);
                    foundRows.insert(*it, std::move(row));
                }
            }
            s.Reset();
            return out;
        }
        // Rows held in memory: the criteria is evaluated by SQLite with the
        // row's values bound in place of the fields.
        QHash<int, int> paramSlots;  // column -> parameter number
        ctx.resolve = [this, &binds, &paramSlots](const QString& qualifier,
                                                  const QString& name) -> std::optional<FieldRef> {
            int col = -1;
            for (int i = 0; i < cols.size() && col < 0; ++i) {
                const FieldDef& f = cols.at(i).def;
                if (!qualifier.isEmpty()) {
                    if (f.sourceTable.compare(qualifier, Qt::CaseInsensitive) == 0 &&
                        f.sourceField.compare(name, Qt::CaseInsensitive) == 0)
                        col = i;
                } else if (f.name.compare(name, Qt::CaseInsensitive) == 0) {
                    col = i;
                }
            }
            if (col < 0 && !qualifier.isEmpty())
                if (auto it = colByName.constFind(name.toLower()); it != colByName.constEnd())
                    col = *it;
            if (col < 0)
                return std::nullopt;
            if (!paramSlots.contains(col)) {
                binds.Add(COleVariant::Null());
                paramSlots.insert(col, int(binds.values.size()));
            }
            return FieldRef{QStringLiteral("?%1").arg(paramSlots.value(col)), cols.at(col).def.type};
        };
        const QString cond = TranslateCondition(criteria, ctx);
        Statement s = conn->Prepare(QStringLiteral("SELECT CASE WHEN %1 THEN 1 ELSE 0 END").arg(cond));
        s.BindAll(binds.values);
        for (int p = 0; p < int(rows.size()); ++p) {
            if (isTomb(p))
                continue;
            const QList<COleVariant>& row = rows[size_t(p)];
            for (auto it = paramSlots.constBegin(); it != paramSlots.constEnd(); ++it)
                s.Bind(it.value(), row.at(it.key()));
            if (s.Step() && s.Int64(0) == 1)
                out.append(p);
            s.Reset();
        }
        return out;
    }

    // ---- writing -------------------------------------------------------

    void requireWritable() const
    {
        requireOpen();
        if (!(keyed || joined) || (options & dbReadOnly) || conn->ReadOnly())
            ThrowEngineError(errReadOnly);
    }

    // New rows go into sets over one table only.
    void requireAppendable() const
    {
        requireWritable();
        if (!keyed)
            ThrowEngineError(errReadOnly);
    }

    // A joined row without a base row (an outer join's empty side) cannot be written.
    void requireKey() const
    {
        if (keyed)
            return;
        for (int c : keyCols)
            if (values.at(c).IsNullOrEmpty())
                ThrowEngineError(errReadOnly);
    }

    // A column of a joined table is read-only.
    void requireWritableColumn(int col) const
    {
        if (!keyed && col >= 0 && cols.at(col).sqlName.isEmpty())
            ThrowEngineError(errReadOnly);
    }

    // A value made fit for the column's Jet type; 3163 / 3349 when it cannot be.
    COleVariant coerce(const COleVariant& v, const FieldDef& f) const
    {
        if (v.IsNullOrEmpty())
            return COleVariant::Null();
        // Already of the field's type (the usual case for bound members).
        switch (f.type) {
        case dbLong:
            if (v.vt == VT_I4)
                return v;
            break;
        case dbInteger:
            if (v.vt == VT_I2)
                return v;
            break;
        case dbBoolean:
            if (v.vt == VT_BOOL)
                return v;
            break;
        case dbDate:
            if (v.vt == VT_DATE)
                return v;
            break;
        case dbDouble:
            if (v.vt == VT_R8)
                return v;
            break;
        case dbText:
            if (v.vt == VT_BSTR && (f.size <= 0 || v.bstrVal.size() <= f.size))
                return v;
            break;
        default: break;
        }
        auto inRange = [&](double lo, double hi) {
            const double d = v.vt == VT_BSTR ? v.ToDouble() : v.ToDouble();
            if (!(d >= lo - 0.5 && d < hi + 0.5))
                ThrowEngineError(errNumericOverflow, {f.name});
        };
        switch (f.type) {
        case dbBoolean: return COleVariant::Bool(v.ToBool());
        case dbByte: inRange(0, 255); return COleVariant::Byte(std::uint8_t(v.ToInt64()));
        case dbInteger: inRange(-32768, 32767); return COleVariant(short(v.ToInt64()));
        case dbLong: inRange(-2147483648.0, 2147483647.0); return COleVariant(int(v.ToInt64()));
        case dbCurrency:
        case dbSingle:
        case dbDouble: return COleVariant(v.ToDouble());
        case dbDate: {
            if (v.vt == VT_BSTR) {
                const COleDateTime d = v.ToDateTime();
                if (d.GetStatus() != COleDateTime::valid)
                    ThrowEngineError(errInvalidArgument);
                return COleVariant(d.m_dt, VT_DATE);
            }
            return COleVariant(v.ToDouble(), VT_DATE);
        }
        case dbText: {
            const QString s = v.ToString();
            if (f.size > 0 && s.size() > f.size)
                ThrowEngineError(errFieldTooSmall, {f.name});
            return COleVariant(s);
        }
        case dbMemo: return COleVariant(v.ToString());
        default: return v;
        }
    }

    // Default values, evaluated once per field (Date() and the like each time).
    struct Default
    {
        bool known = false;
        bool fixed = false;
        bool checked = false;  // a fixed value that passed its field's rules
        QString literal;       // a fixed whole number as SQL text, else empty
        COleVariant value;
    };
    std::vector<Default> colDefaults;    // by column
    std::vector<Default> extraDefaults;  // by extra field

    const COleVariant& defaultOf(const FieldDef& f, Default& d)
    {
        if (d.known && d.fixed)
            return d.value;
        QString text = f.defaultValue.trimmed();
        if (text.startsWith(u'='))
            text = text.mid(1).trimmed();
        COleVariant v = COleVariant::Null();
        if (!text.isEmpty()) {
            SqlBinds binds;
            JetContext ctx;
            ctx.binds = &binds;
            const QString expr = TranslateValue(text, ctx);
            Statement s = conn->Prepare(QStringLiteral("SELECT ") + expr);
            s.BindAll(binds.values);
            if (s.Step())
                v = coerce(s.Value(0, f.type), f);
        }
        if (v.IsNull() && f.type == dbBoolean)
            v = COleVariant::Bool(false);  // a Yes/No field is never null
        d.known = true;
        d.fixed = !text.contains(u'(');
        d.checked = false;
        d.literal.clear();
        // A fixed whole number goes into the INSERT text: a bound value less per row.
        if (d.fixed) {
            switch (v.vt) {
            case VT_I2:
            case VT_I4:
            case VT_BOOL:
            case VT_UI1: d.literal = QString::number(v.ToInt64()); break;
            default: break;
            }
        }
        d.value = v;
        return d.value;
    }

    // checkRules for a default: a fixed value whose rule reads no function
    // (Date(), Now()...) gives the same answer every time, so it is asked once.
    void checkDefaultRules(const FieldDef& f, Default& d)
    {
        if (d.checked)
            return;
        checkRules(f, d.value);
        d.checked = d.fixed && !f.validationRule.contains(u'(');
    }

    static bool hasRules(const FieldDef& f)
    {
        return f.required || (!f.allowZeroLength && IsTextType(f.type)) || !f.validationRule.isEmpty();
    }

    void checkRules(const FieldDef& f, const COleVariant& v)
    {
        if (!hasRules(f))
            return;
        if (v.IsNull() && f.required)
            ThrowEngineError(errRequired, {f.name});
        if (v.vt == VT_BSTR && v.bstrVal.isEmpty() && !f.allowZeroLength && IsTextType(f.type))
            ThrowEngineError(errZeroLength, {f.name});
        if (f.validationRule.trimmed().isEmpty())
            return;
        SqlBinds binds;
        const QString slot = binds.Add(v);
        JetContext ctx;
        ctx.binds = &binds;
        ctx.implicitOperand = FieldRef{slot, f.type};
        // A field's rule may name the field itself, no other.
        ctx.resolve = [&f, &slot](const QString& qualifier, const QString& name) -> std::optional<FieldRef> {
            if (qualifier.isEmpty() && name.compare(f.name, Qt::CaseInsensitive) == 0)
                return FieldRef{slot, f.type};
            return std::nullopt;
        };
        const QString cond = TranslateCondition(f.validationRule, ctx);
        Statement s = conn->Prepare(QStringLiteral("SELECT %1").arg(cond));
        s.BindAll(binds.values);
        if (s.Step() && !s.IsNull(0) && s.Int64(0) == 0) {
            if (!f.validationText.isEmpty())
                ThrowEngineErrorText(errValidationText, f.validationText);
            ThrowEngineError(errValidationRule, {f.validationRule, f.name});
        }
    }

    // The values Update writes, by column, in column order.
    using Pending = std::vector<std::pair<int, COleVariant>>;
    Pending pending;  // reused by every Update
    Pending& pendingValues()
    {
        Pending& out = pending;
        out.clear();
        const bool anyEdit = !editDirty.isEmpty();
        for (int i = 0; i < cols.size(); ++i) {
            const Column& c = cols.at(i);
            const FieldDef& f = c.def;
            if (c.bound >= 0 && !(anyEdit && editDirty.value(i))) {
                const BoundField& bf = std::as_const(fields)[c.bound];
                if (!bf.dirty && bf.isNull && bf.copy.vt == VT_NULL && memberHoldsNull(bf))
                    continue;  // null before and still null
                COleVariant v = memberValue(bf);
                if (!(bf.dirty || v != bf.copy))
                    continue;
                // A bound text left empty is null where the field allows no empty text.
                if (v.vt == VT_BSTR && v.bstrVal.isEmpty() && IsTextType(f.type) && !f.allowZeroLength)
                    v = COleVariant::Null();
                requireWritableColumn(i);
                out.emplace_back(i, coerce(v, f));
            } else if (anyEdit && editDirty.value(i)) {
                requireWritableColumn(i);
                out.emplace_back(i, coerce(editValues.at(i), f));
            }
        }
        return out;
    }

    // pendingValues for AddNew without SetFieldValue: only bound members can
    // be set, so only they are looked at (in the order they were bound).
    Pending& addPendingValues()
    {
        if (!editDirty.isEmpty() || !flagsPristine)
            return pendingValues();
        Pending& out = pending;
        out.clear();
        // Flags untouched since AddNew: a member counts when it left its null marker.
        for (int k : membersSetSinceAddNew()) {
            const BoundField& bf = std::as_const(fields)[k];
            const int i = bf.column;
            const Column& c = cols.at(i);
            if (c.bound != k)
                continue;  // another member is bound to the column
            COleVariant v = memberValue(bf);
            if (!(bf.dirty || v != bf.copy))
                continue;
            const FieldDef& f = c.def;
            if (v.vt == VT_BSTR && v.bstrVal.isEmpty() && IsTextType(f.type) && !f.allowZeroLength)
                v = COleVariant::Null();
            requireWritableColumn(i);
            if (ofFieldType(v, f))
                out.emplace_back(i, std::move(v));
            else
                out.emplace_back(i, coerce(v, f));
        }
        return out;
    }

    // What coerce returns unchanged.
    static bool ofFieldType(const COleVariant& v, const FieldDef& f)
    {
        switch (f.type) {
        case dbLong: return v.vt == VT_I4;
        case dbInteger: return v.vt == VT_I2;
        case dbBoolean: return v.vt == VT_BOOL;
        case dbDate: return v.vt == VT_DATE;
        case dbDouble: return v.vt == VT_R8;
        default: return false;
        }
    }

    void writeEdit()
    {
        const qint64 key = keyed ? keys[size_t(pos)] : 0;
        const Pending vals = pendingValues();  // a copy: checks may run more statements
        for (const auto& [col, v] : vals)
            checkRules(cols.at(col).def, v);
        if (!vals.empty()) {
            QStringList sets, checks;
            QList<COleVariant> binds;
            for (const auto& [col, v] : vals) {
                binds.append(v);
                sets << QStringLiteral("%1 = ?%2").arg(cols.at(col).sqlName, QString::number(binds.size()));
            }
            QString where;
            int keySlot = 0;
            if (keyed) {
                binds.append(COleVariant::Null());
                keySlot = int(binds.size());
                where = QStringLiteral("rowid = ?%1").arg(keySlot);
            } else {
                QStringList conds;
                for (int c : std::as_const(keyCols)) {
                    binds.append(values.at(c));
                    conds << QStringLiteral("%1 = ?%2").arg(cols.at(c).sqlName, QString::number(binds.size()));
                }
                where = conds.join(QStringLiteral(" AND "));
            }
            // Optimistic: the row must still hold what this set read.
            for (int i = 0; i < cols.size(); ++i) {
                const Column& c = cols.at(i);
                if (c.sqlName.isEmpty())
                    continue;  // a joined table's column
                binds.append(values.at(i));
                const int n = int(binds.size());
                if (c.def.type == dbBoolean)
                    checks << QStringLiteral("(%1 <> 0) IS (?%2 <> 0)").arg(c.sqlName, QString::number(n));
                else if (IsTextType(c.def.type))
                    checks << QStringLiteral("%1 IS ?%2 COLLATE BINARY").arg(c.sqlName, QString::number(n));
                else
                    checks << QStringLiteral("%1 IS ?%2").arg(c.sqlName, QString::number(n));
            }
            QString sqlText = QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                                  .arg(QuoteId(table.name), sets.join(QStringLiteral(", ")), where);
            if (!checks.isEmpty())
                sqlText += QStringLiteral(" AND ") + checks.join(QStringLiteral(" AND "));
            Connection::WriteScope w(*conn);
            {
                Statement s = conn->Prepare(sqlText);
                s.BindAll(binds);
                if (keyed)
                    s.BindInt64(keySlot, key);
                s.Step();
            }
            if (conn->Changes() == 0) {
                QList<COleVariant> now;
                if (!reread(now)) {
                    rowGone = true;
                    ThrowEngineError(errRecordDeleted);
                }
                // Another connection changed the row: a retried Update writes over it.
                values = now;
                keepHeld();
                ThrowEngineError(errDataChanged);
            }
            for (const auto& [col, v] : vals)
                values[col] = v;
            keepHeld();
        }
        editMode = dbEditNone;
        editValues.clear();
        editDirty.clear();
        hasLastModified = true;
        lastModified = keyed ? key : pos;
        loadMembers();
    }

    // Fields of the table the set does not read; they get their defaults on AddNew.
    QList<FieldDef> extraFields;
    bool extraKnown = false;
    struct Insert
    {
        QByteArray mask;  // which columns it writes
        Statement stmt;
    };
    std::vector<Insert> inserts;
    std::vector<const COleVariant*> addByCol;
    std::vector<const COleVariant*> addBinds;
    QByteArray addMask;
    std::vector<char> colRules;  // whether a column has a rule to check

    // The last row's statement: which columns the caller gave, and in bind
    // order the given columns and the defaults bound. Kept only while every
    // other column's default is fixed and passed its rules, so a row giving
    // the same columns binds and checks its own values alone.
    struct AddPlan
    {
        Insert* ins = nullptr;
        std::vector<char> given;
        std::vector<int> ruleCols;  // given columns with rules, in column order
        std::vector<std::pair<int, const COleVariant*>> bindOrder;
        // The members bound straight into the statement: every given column's
        // member holds the column's own type. setMembers is what
        // membersSetSinceAddNew gives for a row that sets just these columns;
        // slotMember the member of each bind slot (-1: bindOrder's default).
        bool direct = false;
        std::vector<int> setMembers;
        std::vector<int> slotMember;
    } addPlan;

    // A member kind whose value the column's type takes as it is.
    static bool directKind(Kind kind, short type)
    {
        switch (kind) {
        case Kind::Long:
        case Kind::Int: return type == dbLong;
        case Kind::Short: return type == dbInteger;
        case Kind::BoolInt:
        case Kind::Bool: return type == dbBoolean;
        case Kind::Byte: return type == dbByte;
        case Kind::Date: return type == dbDate;
        case Kind::Double: return type == dbDouble;
        case Kind::Text: return type == dbText || type == dbMemo;
        }
        return false;
    }

    // The member's value needs no conversion and no check of its own (else
    // the long way reports what is wrong with it).
    static bool directValue(const BoundField& f, const FieldDef& def)
    {
        switch (f.b.kind) {
        case Kind::Long: {
            const long v = *static_cast<const long*>(f.b.member);
            return v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max();
        }
        case Kind::Date: return static_cast<const COleDateTime*>(f.b.member)->GetStatus() == COleDateTime::valid;
        case Kind::Text:
            return def.type == dbMemo || def.size <= 0 || static_cast<const QString*>(f.b.member)->size() <= def.size;
        default: return true;
        }
    }

    static void bindMember(Statement& stmt, int slot, const BoundField& f)
    {
        const void* m = f.b.member;
        switch (f.b.kind) {
        case Kind::Long: stmt.BindInt(slot, int(*static_cast<const long*>(m))); break;
        case Kind::Int: stmt.BindInt(slot, *static_cast<const int*>(m)); break;
        case Kind::Short: stmt.BindInt(slot, *static_cast<const short*>(m)); break;
        case Kind::BoolInt: stmt.BindInt(slot, *static_cast<const int*>(m) != 0 ? VARIANT_TRUE : VARIANT_FALSE); break;
        case Kind::Bool: stmt.BindInt(slot, *static_cast<const bool*>(m) ? VARIANT_TRUE : VARIANT_FALSE); break;
        case Kind::Byte: stmt.BindInt(slot, *static_cast<const unsigned char*>(m)); break;
        case Kind::Date: stmt.BindDouble(slot, static_cast<const COleDateTime*>(m)->m_dt); break;
        case Kind::Double: stmt.BindDouble(slot, *static_cast<const double*>(m)); break;
        case Kind::Text: stmt.BindText(slot, *static_cast<const QString*>(m)); break;
        }
    }

    // The remembered plan when this row sets the same members as the row
    // that made it, all of them fit to be bound as they are; their rules are
    // checked here. Null: the row goes the long way.
    Insert* directAddPlan()
    {
        if (!addPlan.direct || !editDirty.isEmpty() || !flagsPristine)
            return nullptr;
        if (!membersSetAre(addPlan.setMembers))
            return nullptr;
        for (int k : addPlan.setMembers) {
            const BoundField& f = fields[size_t(k)];
            if (!directValue(f, cols.at(f.column).def))
                return nullptr;
        }
        for (int c : addPlan.ruleCols)
            checkRules(cols.at(c).def, memberValue(fields[size_t(cols.at(c).bound)]));
        return addPlan.ins;
    }

    void bindDirect(Insert& ins)
    {
        for (size_t s = 0; s < addPlan.slotMember.size(); ++s) {
            const int k = addPlan.slotMember[s];
            if (k >= 0)
                bindMember(ins.stmt, int(s) + 1, fields[size_t(k)]);
            else
                ins.stmt.Bind(int(s) + 1, *addPlan.bindOrder[s].second);
        }
    }

    Insert* reuseAddPlan(const std::vector<const COleVariant*>& byCol, std::vector<const COleVariant*>& binds)
    {
        if (!addPlan.ins || addPlan.given.size() != byCol.size())
            return nullptr;
        for (size_t i = 0; i < byCol.size(); ++i)
            if ((byCol[i] != nullptr) != (addPlan.given[i] != 0))
                return nullptr;
        for (int c : addPlan.ruleCols)
            checkRules(cols.at(c).def, *byCol[size_t(c)]);
        for (const auto& [c, v] : addPlan.bindOrder)
            binds.push_back(c >= 0 ? byCol[size_t(c)] : v);
        return addPlan.ins;
    }

    void rememberAddPlan(const std::vector<const COleVariant*>& byCol, Insert* ins)
    {
        addPlan = AddPlan();
        const int n = int(byCol.size());
        for (int i = 0; i < n; ++i) {
            const Default& d = colDefaults[size_t(i)];
            if (!byCol[size_t(i)] && !(d.known && d.fixed && (!colRules[size_t(i)] || d.checked)))
                return;
        }
        for (const Default& d : extraDefaults)
            if (!(d.known && d.fixed && d.checked))
                return;
        addPlan.given.resize(size_t(n));
        for (int i = 0; i < n; ++i) {
            addPlan.given[size_t(i)] = byCol[size_t(i)] ? 1 : 0;
            if (byCol[size_t(i)] && colRules[size_t(i)])
                addPlan.ruleCols.push_back(i);
        }
        for (int i = 0; i < ins->mask.size(); ++i) {
            if (ins->mask[i] != '1')
                continue;
            if (i < n)
                addPlan.bindOrder.emplace_back(byCol[size_t(i)] ? i : -1,
                                               byCol[size_t(i)] ? nullptr : &colDefaults[size_t(i)].value);
            else
                addPlan.bindOrder.emplace_back(-1, &extraDefaults[size_t(i - n)].value);
        }
        addPlan.ins = ins;
        rememberDirect(byCol);
    }

    void rememberDirect(const std::vector<const COleVariant*>& byCol)
    {
        if (!groups.built)
            return;
        for (const auto& [c, v] : addPlan.bindOrder) {
            if (c < 0) {
                addPlan.slotMember.push_back(-1);
                continue;
            }
            const int k = cols.at(c).bound;
            if (k < 0 || !directKind(fields[size_t(k)].b.kind, cols.at(c).def.type))
                return;
            addPlan.slotMember.push_back(k);
        }
        // In membersSetSinceAddNew's order: the members of the given columns.
        eachMember([&](int k, bool) {
            const int c = fields[size_t(k)].column;
            if (c >= 0 && c < int(byCol.size()) && byCol[size_t(c)] && cols.at(c).bound == k)
                addPlan.setMembers.push_back(k);
            return true;
        });
        int givenCols = 0;
        for (const COleVariant* v : byCol)
            givenCols += v ? 1 : 0;
        // Every given column came from its own member.
        addPlan.direct = int(addPlan.setMembers.size()) == givenCols;
    }

    void writeAdd()
    {
        if (Insert* ins = directAddPlan()) {
            stepAdd(*ins, true);
            return;
        }
        const Pending& vals = addPendingValues();
        const int n = int(cols.size());
        std::vector<const COleVariant*>& byCol = addByCol;  // the caller's values
        byCol.assign(size_t(n), nullptr);
        for (const auto& [col, v] : vals)
            byCol[size_t(col)] = &v;
        colDefaults.resize(size_t(n));
        if (!extraKnown) {
            extraFields.clear();
            for (const FieldDef& f : table.fields) {
                bool inSet = false;
                for (const Column& c : cols)
                    inSet = inSet || c.def.sourceField.compare(f.name, Qt::CaseInsensitive) == 0;
                if (!inSet)
                    extraFields.append(f);
            }
            extraKnown = true;
            extraDefaults.assign(size_t(extraFields.size()), Default());
        }
        std::vector<const COleVariant*>& binds = addBinds;  // pointers: no copy per value
        binds.clear();
        Insert* ins = reuseAddPlan(byCol, binds);
        if (!ins) {
            QByteArray& mask = addMask;
            mask.fill('0', n + extraFields.size());
            if (colRules.size() != size_t(n)) {
                colRules.resize(size_t(n));
                for (int i = 0; i < n; ++i)
                    colRules[size_t(i)] = hasRules(cols.at(i).def);
            }
            // mask: '1' a bound value, 'L' a default written as a literal; rules in column order
            char* m = mask.data();
            for (int i = 0; i < n; ++i) {
                if (const COleVariant* v = byCol[size_t(i)]) {
                    if (colRules[size_t(i)])
                        checkRules(cols.at(i).def, *v);
                    binds.push_back(v);
                    m[i] = '1';
                    continue;
                }
                Default& d = colDefaults[size_t(i)];
                if (!(d.known && d.fixed))
                    defaultOf(cols.at(i).def, d);
                if (colRules[size_t(i)])
                    checkDefaultRules(cols.at(i).def, d);
                if (d.value.IsNull())
                    continue;
                if (d.fixed && !d.literal.isEmpty()) {
                    m[i] = 'L';
                } else {
                    binds.push_back(&d.value);
                    m[i] = '1';
                }
            }
            for (int k = 0; k < extraFields.size(); ++k) {
                const FieldDef& f = extraFields.at(k);
                Default& d = extraDefaults[size_t(k)];
                const COleVariant& dv = defaultOf(f, d);
                checkDefaultRules(f, d);
                if (dv.IsNull())
                    continue;
                if (d.fixed && !d.literal.isEmpty()) {
                    m[n + k] = 'L';
                } else {
                    binds.push_back(&dv);
                    m[n + k] = '1';
                }
            }
            for (Insert& x : inserts)
                if (x.mask == mask) {
                    ins = &x;
                    break;
                }
            if (!ins) {
                QStringList names, params;
                int slot = 0;
                for (int i = 0; i < mask.size(); ++i) {
                    if (mask[i] == '0')
                        continue;
                    names << (i < n ? cols.at(i).sqlName : QuoteId(extraFields.at(i - n).name));
                    if (mask[i] == 'L')
                        params << (i < n ? colDefaults[size_t(i)].literal : extraDefaults[size_t(i - n)].literal);
                    else
                        params << QStringLiteral("?%1").arg(++slot);
                }
                const QString sqlText = names.isEmpty()
                                            ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(QuoteId(table.name))
                                            : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                                  .arg(QuoteId(table.name), names.join(QStringLiteral(", ")),
                                                       params.join(QStringLiteral(", ")));
                if (inserts.size() >= 16)
                    inserts.erase(inserts.begin());
                inserts.push_back({mask, conn->Prepare(sqlText)});
                ins = &inserts.back();
            }
            rememberAddPlan(byCol, ins);
        }
        stepAdd(*ins, false);
    }

    // Binds (the members themselves, or addBinds) and inserts the row.
    void stepAdd(Insert& ins, bool direct)
    {
        qint64 key = 0;
        {
            Connection::WriteScope w(*conn);
            if (direct) {
                bindDirect(ins);
            } else {
                for (size_t k = 0; k < addBinds.size(); ++k)
                    ins.stmt.Bind(int(k) + 1, *addBinds[k]);
            }
            try {
                ins.stmt.Step();
            } catch (...) {
                ins.stmt.Reset();
                throw;
            }
            ins.stmt.Reset();
            key = conn->LastInsertRowid();
        }
        const bool wasAtEnd = addReturnPos >= count();
        keys.push_back(key);
        if (posValid)
            posOfKey.insert(key, int(keys.size()) - 1);
        hasLastModified = true;
        lastModified = key;
        editMode = dbEditNone;
        editValues.clear();
        editDirty.clear();
        // The new row joins the end of the set; the set stays where it was.
        if (wasAtEnd)
            addReturnPos = count();
        lastFetchPos = -2;
        restoreAfterAdd();
    }
};

// ---------------------------------------------------------------------------

CDaoRecordset::CDaoRecordset(CDaoDatabase* pDatabase) : m_pDatabase(pDatabase), d(std::make_unique<Impl>(this))
{}

CDaoRecordset::~CDaoRecordset()
{
    // Close() here would not reach a derived class; the data goes with d.
    if (d->open) {
        d->fetchStmt = Statement();
        d->aheadStmt = Statement();
        d->aheadRangeStmt = Statement();
        d->findStmt = Statement();
        d->baseStmt = Statement();
        d->inserts.clear();
        d->addPlan.ins = nullptr;
        if (d->db)
            d->db->m_recordsets.remove(this);
    }
}

QString CDaoRecordset::GetDefaultDBName()
{
    return QString();
}

QString CDaoRecordset::GetDefaultSQL()
{
    return QString();
}

void CDaoRecordset::DoFieldExchange(CDaoFieldExchange*)
{}

bool CDaoRecordset::IsOpen() const
{
    return d->open;
}

void CDaoRecordset::Open(int nOpenType, const QString& sql, int nOptions)
{
    if (d->open)
        Close();
    m_pQueryDef = nullptr;
    openImpl(nOpenType, sql, nOptions, nullptr);
}

void CDaoRecordset::openImpl(int nOpenType, const QString& sql, int nOptions, CDaoQueryDef* queryDef)
{
    d->type = short(nOpenType == AFX_DAO_USE_DEFAULT_TYPE ? m_nDefaultType : nOpenType);
    d->options = nOptions;
    d->queryDef = queryDef;
    d->sql = sql.trimmed().isEmpty() ? GetDefaultSQL() : sql;
    if (d->sql.trimmed().isEmpty())
        ThrowEngineError(errInvalidArgument);
    d->attach();
    try {
        d->collectBindings();
        d->build();
        d->open = true;
        d->pos = d->firstLive(0, 1);
        if (d->count() > 0 && d->pos < d->count())
            d->fetch();
        else
            d->nullMembers();
    } catch (...) {
        d->open = true;
        Close();
        throw;
    }
}

void CDaoRecordset::Open(CDaoQueryDef* pQueryDef, int nOpenType, int nOptions)
{
    if (!pQueryDef || !pQueryDef->IsOpen())
        ThrowEngineError(errObjectClosed);
    if (!m_pDatabase)
        m_pDatabase = pQueryDef->m_pDatabase;
    if (d->open)
        Close();
    m_pQueryDef = pQueryDef;
    openImpl(nOpenType, pQueryDef->GetSQL(), nOptions, pQueryDef);
}

void CDaoRecordset::Open(CDaoTableDef* pTableDef, int nOpenType, int nOptions)
{
    if (!pTableDef || !pTableDef->IsOpen())
        ThrowEngineError(errObjectClosed);
    if (!m_pDatabase)
        m_pDatabase = pTableDef->m_pDatabase;
    m_pTableDef = pTableDef;
    Open(nOpenType == dbOpenTable ? dbOpenDynaset : nOpenType, QLatin1Char('[') + pTableDef->GetName() + u']',
         nOptions);
}

void CDaoRecordset::Close()
{
    if (!d->open)
        return;
    d->editMode = dbEditNone;
    d->fetchStmt = Statement();
    d->aheadStmt = Statement();
    d->aheadRangeStmt = Statement();
    d->findStmt = Statement();
    d->baseStmt = Statement();
    d->inserts.clear();
    d->addPlan.ins = nullptr;
    d->dropAhead();
    d->keys.clear();
    d->rows.clear();
    d->posOfKey.clear();
    d->deleted.clear();
    d->values.clear();
    d->haveRow = d->rowGone = false;
    d->open = false;
    if (d->db)
        d->db->m_recordsets.remove(this);
    if (d->ownDb) {
        d->ownDb->Close();
        d->ownDb.reset();
        m_pDatabase = nullptr;
    }
    d->db = nullptr;
    d->conn = nullptr;
}

void CDaoRecordset::Requery()
{
    d->requireOpen();
    d->editMode = dbEditNone;
    d->build();
    d->pos = d->firstLive(0, 1);
    if (d->count() > 0 && d->pos < d->count())
        d->fetch();
    else
        d->nullMembers();
}

bool CDaoRecordset::IsBOF() const
{
    d->requireOpen();
    return d->count() == 0 || d->pos < 0;
}

bool CDaoRecordset::IsEOF() const
{
    d->requireOpen();
    return d->count() == 0 || d->pos >= d->count();
}

bool CDaoRecordset::IsDeleted() const
{
    return d->open && d->rowGone;
}

void CDaoRecordset::MoveFirst()
{
    d->requireOpen();
    const int p = d->firstLive(0, 1);
    if (p >= d->count())
        ThrowEngineError(errNoCurrentRecord);
    d->moveTo(p);
}

void CDaoRecordset::MoveLast()
{
    d->requireOpen();
    const int p = d->firstLive(d->count() - 1, -1);
    if (p < 0)
        ThrowEngineError(errNoCurrentRecord);
    d->moveTo(p);
}

void CDaoRecordset::MoveNext()
{
    d->requireOpen();
    if (d->count() == 0 || d->pos >= d->count())
        ThrowEngineError(errNoCurrentRecord);
    d->moveTo(d->firstLive(d->pos + 1, 1));
}

void CDaoRecordset::MovePrev()
{
    d->requireOpen();
    if (d->count() == 0 || d->pos < 0)
        ThrowEngineError(errNoCurrentRecord);
    d->moveTo(d->firstLive(d->pos - 1, -1));
}

void CDaoRecordset::Move(long rows)
{
    d->requireOpen();
    if (rows == 0) {
        if (d->pos < 0 || d->pos >= d->count())
            ThrowEngineError(errNoCurrentRecord);
        d->moveTo(d->pos);
        return;
    }
    int p = d->pos;
    const int step = rows > 0 ? 1 : -1;
    for (long k = 0; k < (rows > 0 ? rows : -rows); ++k) {
        p = d->firstLive(p + step, step);
        if (p < 0 || p >= d->count())
            break;
    }
    d->moveTo(p);
}

long CDaoRecordset::GetRecordCount() const
{
    d->requireOpen();
    return long(d->count() - d->deleted.size());
}

long CDaoRecordset::GetAbsolutePosition() const
{
    d->requireOpen();
    if (d->pos < 0 || d->pos >= d->count())
        return -1;
    long n = 0;
    for (int p = 0; p < d->pos; ++p)
        if (!d->isTomb(p))
            ++n;
    return n;
}

void CDaoRecordset::SetAbsolutePosition(long position)
{
    d->requireOpen();
    long n = -1;
    for (int p = 0; p < d->count(); ++p) {
        if (d->isTomb(p))
            continue;
        if (++n == position) {
            d->moveTo(p);
            return;
        }
    }
    ThrowEngineError(errNoCurrentRecord);
}

bool CDaoRecordset::FindFirst(const QString& criteria)
{
    return Find(AFX_DAO_FIRST, criteria);
}

bool CDaoRecordset::FindNext(const QString& criteria)
{
    return Find(AFX_DAO_NEXT, criteria);
}

bool CDaoRecordset::FindLast(const QString& criteria)
{
    return Find(AFX_DAO_LAST, criteria);
}

bool CDaoRecordset::FindPrev(const QString& criteria)
{
    return Find(AFX_DAO_PREV, criteria);
}

bool CDaoRecordset::Find(long findType, const QString& criteria)
{
    d->requireOpen();
    const QList<int> hits = d->matches(criteria);
    int best = -1;
    for (int p : hits) {
        switch (findType) {
        case AFX_DAO_FIRST:
            if (best < 0 || p < best)
                best = p;
            break;
        case AFX_DAO_LAST:
            if (p > best)
                best = p;
            break;
        case AFX_DAO_NEXT:
            if (p > d->pos && (best < 0 || p < best))
                best = p;
            break;
        case AFX_DAO_PREV:
            if (p < d->pos && p > best)
                best = p;
            break;
        default: ThrowEngineError(errInvalidArgument);
        }
    }
    if (best < 0)
        return false;
    auto row = d->foundRows.find(best);
    if (row != d->foundRows.end()) {
        d->cancelEdit();
        d->pos = d->lastFetchPos = best;
        d->values = std::move(*row);
        d->haveRow = true;
        d->rowGone = false;
        d->loadMembers();
    } else {
        d->moveTo(best);
    }
    d->foundRows.clear();
    return true;
}

COleVariant CDaoRecordset::GetBookmark()
{
    d->requireOpen();
    if (d->pos < 0 || d->pos >= d->count())
        ThrowEngineError(errNoCurrentRecord);
    return COleVariant::Bookmark(d->keyed ? d->keys[size_t(d->pos)] : d->pos);
}

void CDaoRecordset::SetBookmark(const COleVariant& bookmark)
{
    d->requireOpen();
    if (bookmark.vt != (VT_ARRAY | VT_UI1))
        ThrowEngineError(errInvalidBookmark);
    int p = -1;
    if (d->keyed) {
        d->buildPosMap();
        p = d->posOfKey.value(bookmark.cyVal, -1);
    } else if (bookmark.cyVal >= 0 && bookmark.cyVal < d->count()) {
        p = int(bookmark.cyVal);
    }
    if (p < 0)
        ThrowEngineError(errInvalidBookmark);
    d->moveTo(p);
}

COleVariant CDaoRecordset::GetLastModifiedBookmark() const
{
    d->requireOpen();
    if (!d->hasLastModified)
        ThrowEngineError(errNoCurrentRecord);
    return COleVariant::Bookmark(d->lastModified);
}

short CDaoRecordset::GetFieldCount() const
{
    d->requireOpen();
    return short(d->cols.size());
}

void CDaoRecordset::GetFieldInfo(int index, CDaoFieldInfo& info, unsigned options) const
{
    d->requireOpen();
    const FieldDef& f = d->cols.at(d->checkIndex(index)).def;
    info = f.ToInfo();
    info.m_nOrdinalPosition = short(index + 1);
    if (!(options & AFX_DAO_SECONDARY_INFO)) {
        info.m_bRequired = false;
        info.m_bAllowZeroLength = false;
        info.m_strSourceField.clear();
        info.m_strSourceTable.clear();
    }
    if ((options & AFX_DAO_ALL_INFO) != AFX_DAO_ALL_INFO) {
        info.m_strDefaultValue.clear();
        info.m_strValidationRule.clear();
        info.m_strValidationText.clear();
    }
    if (d->keyed || (d->joined && !d->cols.at(index).sqlName.isEmpty()))
        info.m_lAttributes |= dbUpdatableField;
    else
        info.m_lAttributes &= ~dbUpdatableField;
}

void CDaoRecordset::GetFieldInfo(const QString& name, CDaoFieldInfo& info, unsigned options) const
{
    d->requireOpen();
    GetFieldInfo(d->column(name), info, options);
}

COleVariant CDaoRecordset::GetFieldValue(const QString& name)
{
    d->requireOpen();
    return GetFieldValue(d->column(name));
}

COleVariant CDaoRecordset::GetFieldValue(int index)
{
    d->requireOpen();
    d->checkIndex(index);
    if (d->editMode != dbEditNone) {
        if (d->editDirty.value(index))
            return d->editValues.at(index);
        if (d->editMode == dbEditInProgress && d->editValues.size() == d->cols.size())
            return d->editValues.at(index);
        if (d->editMode == dbEditAdd)
            return COleVariant::Null();
    }
    if (d->rowGone)
        ThrowEngineError(errRecordDeleted);
    if (!d->haveRow)
        ThrowEngineError(errNoCurrentRecord);
    // Every column asked for is read ahead from now on (a caller reading
    // several columns per row makes them all wanted on the first row).
    if (d->keyed)
        d->wantColumn(index);
    if (d->values.at(index).vt == VT_EMPTY)
        d->completeRow();
    return d->values.at(index);
}

void CDaoRecordset::SetFieldValue(const QString& name, const COleVariant& value)
{
    d->requireOpen();
    SetFieldValue(d->column(name), value);
}

void CDaoRecordset::SetFieldValue(int index, const COleVariant& value)
{
    d->requireOpen();
    d->checkIndex(index);
    if (d->editMode == dbEditNone)
        ThrowEngineError(errUpdateWithoutEdit);
    d->requireWritableColumn(index);
    const COleVariant v = d->coerce(value, d->cols.at(index).def);
    d->flagsPristine = false;
    if (d->editValues.size() != d->cols.size()) {
        d->editValues = QList<COleVariant>(d->cols.size(), COleVariant::Null());
        d->editDirty = QList<bool>(d->cols.size(), false);
    }
    d->editValues[index] = v;
    d->editDirty[index] = true;
    if (d->cols.at(index).bound >= 0) {
        BoundField& f = d->fields[d->cols.at(index).bound];
        loadMember(f, v);
        f.copy = COleVariant::Null();  // differs from the value, so it is written
        f.dirty = true;
    }
}

void CDaoRecordset::SetFieldValueNull(const QString& name)
{
    SetFieldValue(name, COleVariant::Null());
}

void CDaoRecordset::SetFieldValueNull(int index)
{
    SetFieldValue(index, COleVariant::Null());
}

bool CDaoRecordset::IsFieldNull(const void* member) const
{
    if (!member) {
        for (const BoundField& f : d->fields)
            if (!effectiveNull(f))
                return false;
        return true;
    }
    const BoundField* f = d->bound(member);
    if (!f)
        ThrowEngineError(errItemNotFound, {QStringLiteral("?")});
    return effectiveNull(*f);
}

void CDaoRecordset::SetFieldNull(void* member, bool isNull)
{
    d->flagsPristine = false;
    for (BoundField& f : d->fields) {
        if (member && f.b.member != member)
            continue;
        if (isNull)
            setMemberNull(f);
        else
            f.isNull = false;
        f.dirty = d->editMode != dbEditNone;
        if (member)
            return;
    }
    if (member)
        ThrowEngineError(errItemNotFound, {QStringLiteral("?")});
}

bool CDaoRecordset::IsFieldNullable(const void* member) const
{
    const BoundField* f = d->bound(member);
    if (!f || f->column < 0)
        return true;
    return !d->cols.at(f->column).def.required;
}

void CDaoRecordset::SetFieldDirty(void* member, bool dirty)
{
    d->flagsPristine = false;
    for (BoundField& f : d->fields)
        if (!member || f.b.member == member)
            f.dirty = dirty;
}

void CDaoRecordset::markWritten(void* member, bool isNull)
{
    d->requireOpen();
    if (d->editMode == dbEditNone)
        ThrowEngineError(errUpdateWithoutEdit);
    BoundField* f = d->bound(member);
    if (!f)
        ThrowEngineError(errItemNotFound, {QStringLiteral("?")});
    d->requireWritableColumn(f->column);
    d->flagsPristine = false;
    if (isNull)
        setMemberNull(*f);
    else
        f->isNull = false;
    f->dirty = true;
}

bool CDaoRecordset::IsFieldDirty(const void* member) const
{
    for (const BoundField& f : d->fields)
        if (!member || f.b.member == member)
            if (f.dirty || memberValue(f) != f.copy)
                return true;
    return false;
}

void CDaoRecordset::AddNew()
{
    d->requireAppendable();
    d->cancelEdit();
    d->addReturnPos = d->pos;
    d->savedValues = d->values;
    d->savedHaveRow = d->haveRow;
    d->savedRowGone = d->rowGone;
    d->editMode = dbEditAdd;
    d->editValues.clear();  // made when SetFieldValue needs them
    d->editDirty.clear();
    d->nullMembers();
}

void CDaoRecordset::Edit()
{
    d->requireWritable();
    d->cancelEdit();
    if (d->rowGone)
        ThrowEngineError(errRecordDeleted);
    if (!d->haveRow || d->pos < 0 || d->pos >= d->count())
        ThrowEngineError(errNoCurrentRecord);
    d->requireKey();
    QList<COleVariant> now;
    if (!d->reread(now)) {
        d->rowGone = true;
        d->haveRow = false;
        ThrowEngineError(errRecordDeleted);
    }
    // Columns a walk left unread are taken as they are now.
    bool same = now.size() == d->values.size();
    for (int i = 0; same && i < now.size(); ++i)
        same = d->values.at(i).vt == VT_EMPTY || now.at(i) == d->values.at(i);
    if (!same) {
        // Changed by another connection since it was read: show the new values.
        d->values = now;
        d->keepHeld();
        d->loadMembers();
        ThrowEngineError(errDataChanged);
    }
    d->values = now;
    d->editMode = dbEditInProgress;
    d->editValues = d->values;
    d->editDirty = QList<bool>(d->cols.size(), false);
    d->flagsPristine = false;
    for (BoundField& f : d->fields) {
        f.copy = memberValue(f);
        f.dirty = false;
    }
}

void CDaoRecordset::Update()
{
    d->requireOpen();
    if (d->editMode == dbEditNone)
        ThrowEngineError(errUpdateWithoutEdit);
    if (d->editMode == dbEditAdd)
        d->writeAdd();
    else
        d->writeEdit();
}

void CDaoRecordset::Delete()
{
    d->requireWritable();
    if (d->editMode != dbEditNone)
        d->cancelEdit();
    if (d->rowGone)
        ThrowEngineError(errRecordDeleted);
    if (!d->haveRow || d->pos < 0 || d->pos >= d->count())
        ThrowEngineError(errNoCurrentRecord);
    d->requireKey();
    const qint64 key = d->keyed ? d->keys[size_t(d->pos)] : qint64(d->pos);
    {
        Connection::WriteScope w(*d->conn);
        if (d->keyed) {
            Statement s =
                d->conn->Prepare(QStringLiteral("DELETE FROM %1 WHERE rowid = ?1").arg(QuoteId(d->table.name)));
            s.BindInt64(1, key);
            s.Step();
        } else {
            // A joined set deletes the base table's row.
            QStringList conds;
            for (int c : std::as_const(d->keyCols))
                conds << QStringLiteral("%1 = ?%2").arg(d->cols.at(c).sqlName, QString::number(conds.size() + 1));
            Statement s = d->conn->Prepare(QStringLiteral("DELETE FROM %1 WHERE %2")
                                               .arg(QuoteId(d->table.name), conds.join(QStringLiteral(" AND "))));
            for (int k = 0; k < d->keyCols.size(); ++k)
                s.Bind(k + 1, d->values.at(d->keyCols.at(k)));
            s.Step();
        }
    }
    if (d->conn->Changes() == 0) {
        d->rowGone = true;
        d->haveRow = false;
        ThrowEngineError(errRecordDeleted);
    }
    d->deleted.insert(key);
    d->rowGone = true;
    d->haveRow = false;
}

void CDaoRecordset::CancelUpdate()
{
    d->requireOpen();
    if (d->editMode == dbEditNone)
        ThrowEngineError(errUpdateWithoutEdit);
    d->cancelEdit();
}

short CDaoRecordset::GetEditMode() const
{
    return d->editMode;
}

bool CDaoRecordset::CanUpdate() const
{
    return d->open && (d->keyed || d->joined) && !(d->options & dbReadOnly) && !d->conn->ReadOnly();
}

bool CDaoRecordset::CanAppend() const
{
    return CanUpdate() && d->keyed;
}

void CDaoRecordset::SetLockingMode(bool pessimistic)
{
    d->pessimistic = pessimistic;
}

bool CDaoRecordset::GetLockingMode() const
{
    return d->pessimistic;
}

void CDaoRecordset::SetParamValue(const QString& name, const COleVariant& value)
{
    d->ownParams.insert(plainName(name).toLower(), value);
}

void CDaoRecordset::SetParamValue(int index, const COleVariant& value)
{
    const QList<CDaoParameterInfo> params = DeclaredParameters(d->sql);
    if (index < 0 || index >= params.size())
        ThrowEngineError(errItemNotFound, {QString::number(index)});
    SetParamValue(params.at(index).m_strName, value);
}

COleVariant CDaoRecordset::GetParamValue(const QString& name) const
{
    return d->effectiveParams().value(plainName(name).toLower(), COleVariant::Null());
}

QString CDaoRecordset::GetSQL() const
{
    return d->sql;
}

short CDaoRecordset::GetType() const
{
    return d->type;
}
