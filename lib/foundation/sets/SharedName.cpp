/*
 * Finds out with a single query whether another record carries the same name as the given one.
 */
#include "foundation/sets/SharedName.h"

#include "dao/DaoConnection.h"
#include "dao/DaoDatabase.h"
#include "dao/DaoSchema.h"

namespace zor {

QString SharedName(CDaoDatabase& db, const QString& table, long id)
{
    // A table name cannot be a bound parameter, so it is quoted and inserted at both %1 places;
    // the ID is bound.
    zor::dao::Statement s = db.GetConnection().Prepare(
        QStringLiteral("SELECT t.Name FROM %1 AS t WHERE t.ID = ?1 AND t.Name <> '' AND EXISTS "
                       "(SELECT 1 FROM %1 AS o WHERE o.Name = t.Name AND o.ID <> t.ID)")
            .arg(zor::dao::QuoteId(table)));
    s.BindInt64(1, id);
    return s.Step() ? s.Text(0) : QString();
}

}  // namespace zor
