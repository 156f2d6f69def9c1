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
#include "dao/RecordsetReader.h"
#include "dao/RecordsetState.h"
#include "dao/RecordsetWriter.h"

using namespace zor::dao;

// A record set's parts, one per job, on the state they share: statement
// building (RecordsetPlanner), the bound members (BoundFields), reading rows
// (RecordsetReader), finding (RecordsetFinder), the field rules (FieldRules)
// and writing (RecordsetWriter). What is left here joins them: opening,
// moving and the guards of writing.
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
        if (!q->m_pDatabase) {
            ownDb = std::make_unique<CDaoDatabase>();
            ownDb->Open(q->GetDefaultDBName());
            q->m_pDatabase = ownDb.get();
        }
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
            pos = firstLive(0, 1);
            if (count() > 0 && pos < count())
                reader.Fetch();
            else
                fields.NullAll();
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

    // Moves to the first, last, next or previous row that meets the criteria;
    // false (unmoved) when none does.
    bool find(long findType, const QString& criteria)
    {
        requireOpen();
        const QList<int> hits = finder.Matches(criteria);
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
                if (p > pos && (best < 0 || p < best))
                    best = p;
                break;
            case AFX_DAO_PREV:
                if (p < pos && p > best)
                    best = p;
                break;
            default: ThrowEngineError(errInvalidArgument);
            }
        }
        if (best < 0)
            return false;
        auto row = finder.FoundRows().find(best);
        if (row != finder.FoundRows().end()) {
            cancelEdit();
            pos = best;
            reader.SetWalkPos(best);
            values = std::move(*row);
            haveRow = true;
            rowGone = false;
            loadMembers();
        } else {
            moveTo(best);
        }
        finder.FoundRows().clear();
        return true;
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

    void moveTo(int p)
    {
        cancelEdit();
        pos = p;
        if (pos >= 0 && pos < count())
            reader.Fetch();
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
    d->pos = d->firstLive(0, 1);
    if (d->count() > 0 && d->pos < d->count())
        d->reader.Fetch();
    else
        d->fields.NullAll();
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
    return d->find(AFX_DAO_FIRST, criteria);
}

bool CDaoRecordset::FindNext(const QString& criteria)
{
    return d->find(AFX_DAO_NEXT, criteria);
}

bool CDaoRecordset::FindLast(const QString& criteria)
{
    return d->find(AFX_DAO_LAST, criteria);
}

bool CDaoRecordset::FindPrev(const QString& criteria)
{
    return d->find(AFX_DAO_PREV, criteria);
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
