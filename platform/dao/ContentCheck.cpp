#include "dao/ContentCheck.h"

#include "dao/DaoDatabase.h"

#include <sqlite3.h>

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

QByteArray CContentCheck::snapshot() const
{
    // The stored bytes of every cell as SQLite gives them as text, each behind its length (a null has
    // none): the same cells compare as the texts would, without a string made per cell.
    QByteArray rows;
    for (const QString& sql : m_queries) {
        Statement s = m_conn.Prepare(sql);
        sqlite3_stmt* raw = s.Raw();
        while (s.Step()) {
            const int columns = sqlite3_column_count(raw);
            for (int c = 0; c < columns; ++c) {
                if (sqlite3_column_type(raw, c) == SQLITE_NULL) {
                    rows.append(char(0x01));
                    continue;
                }
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, c));
                const int bytes = sqlite3_column_bytes(raw, c);
                rows.append(char(0x02)).append(reinterpret_cast<const char*>(&bytes), sizeof bytes);
                rows.append(text, bytes);
            }
            rows.append(char(0x1e));  // the end of a row
        }
        rows.append(char(0x1d));  // the end of one query's rows
    }
    return rows;
}

void CContentCheck::RowWritten(int, const char* table, qint64)
{
    if (!m_tables.contains(QString::fromUtf8(table).toLower()))
        m_otherWritten = true;
}

}  // namespace zor::dao
