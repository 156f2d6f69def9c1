#pragma once
// A stored query (or a temporary one: created without a name, never
// appended). The SQL is Jet SQL; a PARAMETERS clause declares named
// parameters whose values are set here before a record set opens on the
// definition. A query without parameters is kept as an SQLite view, so other
// queries can read it; every query's Jet text stays in the query catalog.

#include <QString>

#include "dao/DaoDefs.h"
#include "dao/JetSql.h"
#include "dao/OleVariant.h"

class CDaoDatabase;

class CDaoQueryDef
{
public:
    explicit CDaoQueryDef(CDaoDatabase* pDatabase);
    virtual ~CDaoQueryDef();
    CDaoQueryDef(const CDaoQueryDef&) = delete;
    CDaoQueryDef& operator=(const CDaoQueryDef&) = delete;

    // A new definition; Append stores it under its name (engine error 3012
    // when a table or query of that name exists).
    virtual void Create(const QString& name = QString(), const QString& sql = QString());
    virtual void Append();
    // Opens a stored query (engine error 3265 when there is none).
    virtual void Open(const QString& name);
    virtual void Close();
    bool IsOpen() const { return m_open; }

    QString GetName() const { return m_name; }
    QString GetSQL() const { return m_sql; }
    // Changes the SQL; a stored query is rewritten at once.
    void SetSQL(const QString& sql);
    bool CanUpdate() const;
    bool GetReturnsRecords() const { return true; }
    short GetType() const { return 0; }

    short GetParameterCount() const;
    void GetParameterInfo(int index, CDaoParameterInfo& info, unsigned options = AFX_DAO_PRIMARY_INFO) const;
    COleVariant GetParamValue(const QString& name) const;
    COleVariant GetParamValue(int index) const;
    void SetParamValue(const QString& name, const COleVariant& value);
    void SetParamValue(int index, const COleVariant& value);
    const zor::dao::ParamValues& ParamValues() const { return m_values; }

    CDaoDatabase* m_pDatabase;

private:
    void store(bool replace);
    bool m_open = false;
    bool m_stored = false;
    QString m_name;
    QString m_sql;
    zor::dao::ParamValues m_values;
};
