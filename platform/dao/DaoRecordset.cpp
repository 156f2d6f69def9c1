#include "dao/DaoRecordset.h"

#include <memory>

#include "dao/DaoConnection.h"
#include "dao/DaoDatabase.h"
#include "dao/DaoException.h"
#include "dao/FileFaults.h"
#include "dao/DaoFieldExchange.h"
#include "dao/DaoQueryDef.h"
#include "dao/DaoTableDef.h"
#include "dao/FieldRules.h"
#include "dao/JetSql.h"
#include "dao/RecordsetFields.h"
#include "dao/RecordsetFinder.h"
#include "dao/RecordsetPlanner.h"
#include "dao/RecordsetPosition.h"
#include "dao/RecordsetReader.h"
#include "dao/RecordsetState.h"
#include "dao/RecordsetWriter.h"

using namespace zor::dao;

// A record set's parts, one per job, on the state they share: statement
// building (RecordsetPlanner), the bound members (BoundFields), reading rows
// (RecordsetReader), finding (RecordsetFinder), where the set stands and
// moving it (RecordsetPosition), the field rules (FieldRules) and writing
// (RecordsetWriter). What is left here joins them: opening and the guards of
// writing.
struct CDaoRecordset::Impl : RecordsetState
{
    explicit Impl(CDaoRecordset* owner) : q(owner) {}

    CDaoRecordset* q;
    bool pessimistic = true;
    std::unique_ptr<CDaoDatabase> ownDb;
    CDaoDatabase* db = nullptr;
    CDaoQueryDef* queryDef = nullptr;
    ParamValues ownParams;  // SetParamValue on the set

    RecordsetPlanner planner{*this};
    RecordsetReader reader{*this};
    RecordsetFinder finder{*this};
    RecordsetWriter writer{*this, reader};
    RecordsetPosition position{*this, reader, finder};

    // Parameters from the query definition, then the set's own values, then
    // members bound as parameters (SetFieldType(param), named like the parameter).
    ParamValues effectiveParams() const
    {
        ParamValues pv;
        if (queryDef)
            pv = queryDef->ParamValues();
        for (auto it = ownParams.constBegin(); it != ownParams.constEnd(); ++it)
            pv.insert(it.key(), it.value());
        for (const CDaoFieldExchange::Binding& b : fields.params) {
            BoundField f;
            f.b = b;
            pv.insert(b.name.toLower(), MemberValue(f));
        }
        return pv;
    }

    void attach()
    {
        q->Connect();
        db = q->m_pDatabase;
        conn = &db->GetConnection();
        db->m_recordsets.insert(q);
    }

    // Opens the set on sql (or its default SQL) and moves to the first row.
    void openWith(int nOpenType, const QString& text, int nOptions, CDaoQueryDef* def)
    {
        type = short(nOpenType == AFX_DAO_USE_DEFAULT_TYPE ? q->m_nDefaultType : nOpenType);
        options = nOptions;
        queryDef = def;
        sql = text.trimmed().isEmpty() ? q->GetDefaultSQL() : text;
        if (sql.trimmed().isEmpty())
            ThrowEngineError(errInvalidArgument);
        attach();
        try {
            fields.Collect(q);
            build();
            open = true;
            position.StartAtFirst();
        } catch (...) {
            open = true;
            q->Close();
            throw;
        }
    }

    // What build() makes once per connection, without a row: the plan (kept
    // for the next Open of these texts) and its statements (kept prepared).
    void planOnly(int nOpenType)
    {
        type = short(nOpenType == AFX_DAO_USE_DEFAULT_TYPE ? q->m_nDefaultType : nOpenType);
        options = 0;
        queryDef = nullptr;
        sql = q->GetDefaultSQL();
        if (sql.trimmed().isEmpty())
            ThrowEngineError(errInvalidArgument);
        attach();
        open = true;  // Close() undoes attach()
        try {
            fields.Collect(q);
            conn->Schema().Check();
            const ParamValues pv = effectiveParams();
            SqlBinds binds;
            std::shared_ptr<const OpenPlan> plan = planner.Plan(pv, binds, q->m_strFilter, q->m_strSort);
            cols = plan->cols;
            colByName = plan->colByName;
            colByExactName = plan->colByExactName;
            bindColumns(*plan);
            if (plan->keyed) {
                const Statement keysStmt = conn->Prepare(plan->keysSql);
                const Statement fetchStmt = conn->Prepare(plan->fetchSql);
            } else {
                const Statement stmt = conn->Prepare(plan->sel.sql);
            }
        } catch (...) {
            q->Close();
            throw;
        }
        q->Close();
    }

    // Runs the query and takes the keys or rows.
    void build()
    {
        conn->Schema().Check();
        reader.Reset();
        finder.Reset();
        writer.Reset();
        joined = false;
        keyCols.clear();
        baseReadSql.clear();
        keys.clear();
        rows.Clear();
        posOfKey.clear();
        posValid = false;
        deleted.clear();
        values.clear();
        haveRow = rowGone = false;
        pos = -1;

        const ParamValues pv = effectiveParams();
        SqlBinds binds;
        std::shared_ptr<const OpenPlan> plan = planner.Plan(pv, binds, q->m_strFilter, q->m_strSort);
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
        colByExactName = plan->colByExactName;
        writeTexts = plan->writeTexts;
        if (keyed) {
            if (!(options & dbAppendOnly)) {
                Statement s = conn->Prepare(plan->keysSql);
                s.BindAll(binds.values);
                while (s.Step())
                    keys.push_back(s.Int64(0));
            }
            reader.PrepareFetch();
        } else {
            Statement s = conn->Prepare(sel.sql);
            s.BindAll(binds.values);
            const QList<short>& types = plan->readTypes;
            const int n = int(types.size());
            rows.SetWidth(n);
            const COleVariant* above = nullptr;
            while (s.Step()) {
                COleVariant* row = rows.Append();
                if (above)
                    for (int i = 0; i < n; ++i)
                        s.ValueInto(i, types.at(i), row[i], above[i]);
                else
                    for (int i = 0; i < n; ++i)
                        s.ValueInto(i, types.at(i), row[i]);
                above = row;
            }
        }
        bindColumns(*plan);
        want.assign(size_t(cols.size()), 0);
        for (const BoundField& f : std::as_const(fields.list))
            want[size_t(f.column)] = 1;
        reader.ForgetWantedColumns();
    }

    // Each bound field's column, as the plan knows them for these names or found now.
    void bindColumns(const OpenPlan& plan)
    {
        const qsizetype n = fields.list.size();
        bool known = plan.boundKnown && plan.boundNames.size() == n;
        for (qsizetype i = 0; known && i < n; ++i)
            known = plan.boundNames.at(i) == fields.list.at(i).b.name;
        if (known) {
            cols = plan.boundCols;
            for (qsizetype i = 0; i < n; ++i)
                fields.list[i].column = plan.columnOfField.at(i);
            return;
        }
        QStringList names;
        QList<int> columns;
        for (int i = 0; i < n; ++i) {
            BoundField& f = fields.list[i];
            f.column = column(f.b.name);
            cols[f.column].bound = i;
            names << f.b.name;
            columns << f.column;
        }
        plan.boundNames = names;
        plan.boundCols = cols;
        plan.columnOfField = columns;
        plan.boundKnown = true;
    }

    // The statements go back while the connection is there.
    void release()
    {
        reader.Release();
        finder.Release();
        writer.Release();
    }

    // Every column asked for is read ahead and found from now on.
    void wantColumn(int col)
    {
        if (reader.WantColumn(col))
            finder.ForgetStatement();
    }

    void requireWritable() const
    {
        requireOpen();
        if (conn->ReadOnly())
            ThrowFileReadOnly(conn->GetReadOnlyCause());
        if (!(keyed || joined) || (options & dbReadOnly))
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
};

// ---------------------------------------------------------------------------

CDaoRecordset::CDaoRecordset(CDaoDatabase* pDatabase) : m_pDatabase(pDatabase), d(std::make_unique<Impl>(this))
{}

CDaoRecordset::~CDaoRecordset()
{
    // Close() here would not reach a derived class; the data goes with d.
    if (d->open) {
        d->release();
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

void CDaoRecordset::Connect()
{
    if (m_pDatabase)
        return;
    d->ownDb = std::make_unique<CDaoDatabase>();
    d->ownDb->Open(GetDefaultDBName());
    m_pDatabase = d->ownDb.get();
}

void CDaoRecordset::Open(int nOpenType, const QString& sql, int nOptions)
{
    if (d->open)
        Close();
    m_pQueryDef = nullptr;
    d->openWith(nOpenType, sql, nOptions, nullptr);
}

void CDaoRecordset::PlanOpen(int nOpenType)
{
    if (d->open)
        Close();
    m_pQueryDef = nullptr;
    d->planOnly(nOpenType);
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
    d->openWith(nOpenType, pQueryDef->GetSQL(), nOptions, pQueryDef);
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
    d->release();
    d->reader.DropAhead();
    d->keys.clear();
    d->rows.Clear();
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
    d->position.StartAtFirst();
}

bool CDaoRecordset::IsBOF() const
{
    return d->position.IsBOF();
}

bool CDaoRecordset::IsEOF() const
{
    return d->position.IsEOF();
}

bool CDaoRecordset::IsDeleted() const
{
    return d->position.IsDeleted();
}

void CDaoRecordset::MoveFirst()
{
    d->position.MoveFirst();
}

void CDaoRecordset::MoveNext()
{
    d->position.MoveNext();
}

long CDaoRecordset::GetRecordCount() const
{
    return d->position.GetRecordCount();
}

bool CDaoRecordset::FindFirst(const QString& criteria)
{
    return d->position.FindFirst(criteria);
}

bool CDaoRecordset::FindNext(const QString& criteria)
{
    return d->position.FindNext(criteria);
}

RecordsetPosition& CDaoRecordset::Position()
{
    return d->position;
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
        d->reader.CompleteRow();
    return d->values.at(index);
}

COleVariant CDaoRecordset::GetPendingValue(const QString& name)
{
    d->requireOpen();
    const int index = d->column(name);
    if (d->editMode != dbEditNone && !d->editDirty.value(index) && d->cols.at(index).bound >= 0)
        return MemberValue(std::as_const(d->fields.list)[d->cols.at(index).bound]);
    return GetFieldValue(index);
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
    const COleVariant v = FieldRules::Coerce(value, d->cols.at(index).def);
    d->fields.flagsPristine = false;
    if (d->editValues.size() != d->cols.size()) {
        d->editValues = QList<COleVariant>(d->cols.size(), COleVariant::Null());
        d->editDirty = QList<bool>(d->cols.size(), false);
    }
    d->editValues[index] = v;
    d->editDirty[index] = true;
    if (d->cols.at(index).bound >= 0) {
        BoundField& f = d->fields.list[d->cols.at(index).bound];
        LoadMember(f, v);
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
        for (const BoundField& f : d->fields.list)
            if (!EffectiveNull(f))
                return false;
        return true;
    }
    const BoundField* f = d->fields.Find(member);
    if (!f)
        ThrowEngineError(errItemNotFound, {QStringLiteral("?")});
    return EffectiveNull(*f);
}

void CDaoRecordset::SetFieldNull(void* member, bool isNull)
{
    d->fields.flagsPristine = false;
    for (BoundField& f : d->fields.list) {
        if (member && f.b.member != member)
            continue;
        if (isNull)
            SetMemberNull(f);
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
    const BoundField* f = d->fields.Find(member);
    if (!f || f->column < 0)
        return true;
    return !d->cols.at(f->column).def.required;
}

void CDaoRecordset::markWritten(void* member, bool isNull)
{
    d->requireOpen();
    if (d->editMode == dbEditNone)
        ThrowEngineError(errUpdateWithoutEdit);
    BoundField* f = d->fields.Find(member);
    if (!f)
        ThrowEngineError(errItemNotFound, {QStringLiteral("?")});
    d->requireWritableColumn(f->column);
    d->fields.flagsPristine = false;
    if (isNull)
        SetMemberNull(*f);
    else
        f->isNull = false;
    f->dirty = true;
}

bool CDaoRecordset::IsFieldDirty(const void* member) const
{
    for (const BoundField& f : d->fields.list)
        if (!member || f.b.member == member)
            if (f.dirty || MemberValue(f) != f.copy)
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
    d->fields.NullAll();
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
    if (!d->reader.Reread(now)) {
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
    d->fields.flagsPristine = false;
    for (BoundField& f : d->fields.list) {
        f.copy = MemberValue(f);
        f.dirty = false;
    }
}

void CDaoRecordset::Update()
{
    d->requireOpen();
    if (d->editMode == dbEditNone)
        ThrowEngineError(errUpdateWithoutEdit);
    if (d->editMode == dbEditAdd)
        d->writer.WriteAdd();
    else
        d->writer.WriteEdit();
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

void CDaoRecordset::SetParamValue(const QString& name, const COleVariant& value)
{
    d->ownParams.insert(PlainName(name).toLower(), value);
}

void CDaoRecordset::SetParamValue(int index, const COleVariant& value)
{
    const QList<CDaoParameterInfo> params = DeclaredParameters(d->sql);
    if (index < 0 || index >= params.size())
        ThrowEngineError(errItemNotFound, {QString::number(index)});
    SetParamValue(params.at(index).m_strName, value);
}

QString CDaoRecordset::GetSQL() const
{
    return d->sql;
}

short CDaoRecordset::GetType() const
{
    return d->type;
}
