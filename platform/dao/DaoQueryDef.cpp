#include "dao/DaoQueryDef.h"

#include "dao/DaoConnection.h"
#include "dao/DaoDatabase.h"
#include "dao/DaoException.h"

using namespace zor::dao;

CDaoQueryDef::CDaoQueryDef(CDaoDatabase* pDatabase) : m_pDatabase(pDatabase)
{}

CDaoQueryDef::~CDaoQueryDef()
{
    Close();
}

void CDaoQueryDef::Create(const QString& name, const QString& sql)
{
    Close();
    if (!m_pDatabase)
        ThrowEngineError(errObjectClosed);
    m_pDatabase->GetConnection();  // 3420 when closed
    m_name = name;
    m_sql = sql;
    m_stored = false;
    m_open = true;
    m_pDatabase->m_queryDefs.insert(this);
}

void CDaoQueryDef::Append()
{
    if (!m_open)
        ThrowEngineError(errObjectClosed);
    if (m_stored)
        ThrowEngineError(errObjectExists, {m_name});
    if (m_name.trimmed().isEmpty())
        ThrowEngineError(errInvalidArgument);
    store(false);
    m_stored = true;
}

void CDaoQueryDef::Open(const QString& name)
{
    Close();
    if (!m_pDatabase)
        ThrowEngineError(errObjectClosed);
    Connection& c = m_pDatabase->GetConnection();
    c.Schema().Check();
    const QuerySchema* q = c.Schema().FindQuery(name);
    if (!q)
        ThrowEngineError(errItemNotFound, {name});
    m_name = q->name;
    m_sql = q->sql;
    m_stored = true;
    m_open = true;
    m_pDatabase->m_queryDefs.insert(this);
}

void CDaoQueryDef::Close()
{
    if (!m_open)
        return;
    m_open = false;
    m_values.clear();
    if (m_pDatabase)
        m_pDatabase->m_queryDefs.remove(this);
}

void CDaoQueryDef::SetSQL(const QString& sql)
{
    if (!m_open)
        ThrowEngineError(errObjectClosed);
    const QString old = m_sql;
    m_sql = sql;
    if (m_stored) {
        try {
            store(true);
        } catch (...) {
            m_sql = old;
            throw;
        }
    }
}

bool CDaoQueryDef::CanUpdate() const
{
    return m_open && m_pDatabase && m_pDatabase->CanUpdate();
}

void CDaoQueryDef::store(bool replace)
{
    Connection& c = m_pDatabase->GetConnection();
    c.Schema().Check();
    if (!replace && (c.Schema().FindTable(m_name) || c.Schema().FindQuery(m_name)))
        ThrowEngineError(errObjectExists, {m_name});
    const QList<CDaoParameterInfo> params = DeclaredParameters(m_sql);
    // Translating proves the text and gives the types of computed columns.
    zor::dao::ParamValues none;
    for (const CDaoParameterInfo& p : params)
        none.insert(p.m_strName.toLower(), COleVariant::Null());
    SqlBinds binds(params.isEmpty());
    const TranslatedSelect sel = TranslateSelect(m_sql, c.Schema(), binds, &none);
    c.Schema().Describe(sel.sql, sel.exprTypes);  // every name resolves

    QString paramText, typeText;
    for (const CDaoParameterInfo& p : params)
        paramText += QStringLiteral("%1\t%2\n").arg(p.m_strName, QString::number(p.m_nType));
    for (auto it = sel.exprTypes.constBegin(); it != sel.exprTypes.constEnd(); ++it)
        typeText += QStringLiteral("%1\t%2\n").arg(it.key(), QString::number(it.value()));

    Connection::WriteScope w(c);
    Connection::Savepoint sp(c);
    c.Schema().EnsureCatalog();
    if (replace) {
        c.Exec(QStringLiteral("DROP VIEW IF EXISTS %1").arg(QuoteId(m_name)));
        Statement s = c.Prepare(QStringLiteral("DELETE FROM MSysZorQueries WHERE Name = ?1"));
        s.Bind(1, COleVariant(m_name));
        s.Step();
    }
    if (params.isEmpty())
        c.Exec(QStringLiteral("CREATE VIEW %1 AS %2").arg(QuoteId(m_name), sel.sql));
    {
        Statement s = c.Prepare(QStringLiteral(
            "INSERT INTO MSysZorQueries (Name, SQL, Parameters, ExprTypes, IsView) VALUES (?1, ?2, ?3, ?4, ?5)"));
        s.Bind(1, COleVariant(m_name));
        s.Bind(2, COleVariant(m_sql));
        s.Bind(3, COleVariant(paramText));
        s.Bind(4, COleVariant(typeText));
        s.Bind(5, COleVariant(params.isEmpty() ? 1 : 0));
        s.Step();
    }
    sp.Commit();
    c.Schema().Invalidate();
}

short CDaoQueryDef::GetParameterCount() const
{
    return short(DeclaredParameters(m_sql).size());
}

void CDaoQueryDef::GetParameterInfo(int index, CDaoParameterInfo& info, unsigned) const
{
    const QList<CDaoParameterInfo> params = DeclaredParameters(m_sql);
    if (index < 0 || index >= params.size())
        ThrowEngineError(errItemNotFound, {QString::number(index)});
    info = params.at(index);
}

COleVariant CDaoQueryDef::GetParamValue(const QString& name) const
{
    for (const CDaoParameterInfo& p : DeclaredParameters(m_sql))
        if (p.m_strName.compare(name, Qt::CaseInsensitive) == 0)
            return m_values.value(name.toLower(), COleVariant::Null());
    ThrowEngineError(errItemNotFound, {name});
}

COleVariant CDaoQueryDef::GetParamValue(int index) const
{
    CDaoParameterInfo info;
    GetParameterInfo(index, info);
    return GetParamValue(info.m_strName);
}

void CDaoQueryDef::SetParamValue(const QString& name, const COleVariant& value)
{
    for (const CDaoParameterInfo& p : DeclaredParameters(m_sql))
        if (p.m_strName.compare(name, Qt::CaseInsensitive) == 0) {
            m_values.insert(name.toLower(), value);
            return;
        }
    ThrowEngineError(errItemNotFound, {name});
}

void CDaoQueryDef::SetParamValue(int index, const COleVariant& value)
{
    CDaoParameterInfo info;
    GetParameterInfo(index, info);
    SetParamValue(info.m_strName, value);
}
