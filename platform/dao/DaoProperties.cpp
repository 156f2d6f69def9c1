/*
 * Reads and writes named texts in a table inside the database file itself. Reading leaves a file
 * without the table as it is; the first write creates it.
 */
#include "dao/DaoProperties.h"

#include "dao/DaoConnection.h"
#include "dao/DaoDatabase.h"

namespace zor::dao {

namespace {

bool hasPropertiesTable(Connection& c)
{
    Statement s = c.Prepare(
        QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'MSysZorProperties'"));
    return s.Step() && s.Int64(0) > 0;
}

}  // namespace

QString GetDatabaseProperty(CDaoDatabase& db, const QString& name)
{
    Connection& c = db.GetConnection();
    if (!hasPropertiesTable(c))
        return QString();
    Statement s = c.Prepare(QStringLiteral("SELECT Value FROM MSysZorProperties WHERE Name = ?1"));
    s.Bind(1, COleVariant(name));
    // A missing row reads like a missing table, so callers can't tell an unset property from an
    // empty one.
    return s.Step() ? s.Text(0) : QString();
}

void SetDatabaseProperty(CDaoDatabase& db, const QString& name, const QString& value)
{
    Connection& c = db.GetConnection();
    Connection::WriteScope w(c);
    Connection::Savepoint sp(c);
    if (!hasPropertiesTable(c))
        c.Exec(QStringLiteral("CREATE TABLE MSysZorProperties (Name TEXT NOT NULL PRIMARY KEY COLLATE NOCASE, "
                              "Value TEXT)"));
    // The key ignores ASCII case, so setting "version" after "Version" replaces that row.
    Statement s = c.Prepare(QStringLiteral("INSERT OR REPLACE INTO MSysZorProperties (Name, Value) VALUES (?1, ?2)"));
    s.Bind(1, COleVariant(name));
    s.Bind(2, COleVariant(value));
    s.Step();
    // Ends the insert before the savepoint closes; SQLite refuses to commit while a write
    // statement is still running.
    s.Reset();
    sp.Commit();
}

}  // namespace zor::dao
