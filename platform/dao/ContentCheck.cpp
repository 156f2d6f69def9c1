#include "dao/ContentCheck.h"

#include "dao/DaoDatabase.h"

namespace zor::dao {

CContentCheck::CContentCheck(CDaoDatabase* db, const QStringList& rowQueries, const QStringList& tables)
    : m_conn(db->GetConnection()), m_queries(rowQueries)
{
    for (const QString& t : tables)
        m_tables.insert(t.toLower());
    m_before = snapshot();
    m_conn.AddRowWatch(this);
}

CContentCheck::~CContentCheck()
{
    m_conn.RemoveRowWatch(this);
}

bool CContentCheck::Changed() const
{
    return m_otherWritten || snapshot() != m_before;
}

QStringList CContentCheck::snapshot() const
{
    QStringList rows;
    for (const QString& sql : m_queries) {
        Statement s = m_conn.Prepare(sql);
        while (s.Step()) {
            QString row;
            for (int c = 0; c < s.ColumnCount(); ++c)
                row += (s.IsNull(c) ? QStringLiteral("\u0001") : s.Text(c)) + QChar(0x1f);
            rows << row;
        }
        rows << QString();  // the end of one query's rows
    }
    return rows;
}

void CContentCheck::RowWritten(int, const char* table, qint64)
{
    if (!m_tables.contains(QString::fromUtf8(table).toLower()))
        m_otherWritten = true;
}

}  // namespace zor::dao
