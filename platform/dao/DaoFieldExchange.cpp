#include "dao/DaoFieldExchange.h"

#include <QHash>

namespace {

// A field name without its brackets. The names are mostly the sets' literals,
// bound again with every Open: the plain name of the text met at the same
// address with the same characters is taken again instead of a new copy.
QString plainFieldName(const QString& name)
{
    struct Seen
    {
        QString text;
        QString plain;
    };
    static thread_local QHash<const QChar*, Seen> seen;
    const QChar* at = name.constData();
    if (auto it = seen.constFind(at); it != seen.constEnd() && it->text == name)
        return it->plain;
    QString n = name.trimmed();
    if (n.startsWith(u'[') && n.endsWith(u']'))
        n = n.mid(1, n.size() - 2);
    // A copy of the characters is kept: a text at the same address later is taken only with the same characters.
    if (seen.size() < 4096)
        seen.insert(at, Seen{QString(name.constData(), name.size()), QString(n.constData(), n.size())});
    return n;
}

}  // namespace

void CDaoFieldExchange::Bind(const QString& name, Kind kind, void* member)
{
    Binding b;
    b.name = plainFieldName(name);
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
