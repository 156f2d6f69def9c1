#include "dao/DaoFieldExchange.h"

void CDaoFieldExchange::Bind(const QString& name, Kind kind, void* member)
{
    QString n = name.trimmed();
    if (n.startsWith(u'[') && n.endsWith(u']'))
        n = n.mid(1, n.size() - 2);
    Binding b;
    b.name = n;
    b.kind = kind;
    b.member = member;
    b.isParam = m_fieldType == param;
    m_bindings.append(b);
}

void DFX_Long(CDaoFieldExchange* pFX, const QString& name, long& value, unsigned)
{
    pFX->Bind(name, CDaoFieldExchange::Kind::Long, &value);
}

void DFX_Long(CDaoFieldExchange* pFX, const QString& name, int& value, unsigned)
{
    pFX->Bind(name, CDaoFieldExchange::Kind::Int, &value);
}

void DFX_Short(CDaoFieldExchange* pFX, const QString& name, short& value, unsigned)
{
    pFX->Bind(name, CDaoFieldExchange::Kind::Short, &value);
}

void DFX_Bool(CDaoFieldExchange* pFX, const QString& name, int& value, unsigned)
{
    pFX->Bind(name, CDaoFieldExchange::Kind::BoolInt, &value);
}

void DFX_Bool(CDaoFieldExchange* pFX, const QString& name, bool& value, unsigned)
{
    pFX->Bind(name, CDaoFieldExchange::Kind::Bool, &value);
}

void DFX_Byte(CDaoFieldExchange* pFX, const QString& name, unsigned char& value, unsigned)
{
    pFX->Bind(name, CDaoFieldExchange::Kind::Byte, &value);
}

void DFX_DateTime(CDaoFieldExchange* pFX, const QString& name, COleDateTime& value, unsigned)
{
    pFX->Bind(name, CDaoFieldExchange::Kind::Date, &value);
}

void DFX_Text(CDaoFieldExchange* pFX, const QString& name, QString& value, int, unsigned)
{
    pFX->Bind(name, CDaoFieldExchange::Kind::Text, &value);
}

void DFX_Double(CDaoFieldExchange* pFX, const QString& name, double& value, unsigned)
{
    pFX->Bind(name, CDaoFieldExchange::Kind::Double, &value);
}
