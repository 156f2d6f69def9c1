/*
 * Turns the declarations of the embedded tournament schema into SQL and runs it on the file at
 * path, one query for each reference field and for each set of distinct fields. A query that finds
 * something adds one line to the result, so an empty list means that no query reported anything.
 */
#include "support/FileIntegrity.h"

#include "foundation/document/TournamentSchema.h"
#include "support/RawSql.h"

namespace zortest {

QStringList ReferencesToNothing(const QString& path)
{
    QStringList found;
    for (const SchemaTable& t : CTournamentSchema::Embedded().Tables())
        for (const SchemaReference& r : t.references) {
            QString where = QStringLiteral("\"%1\" > 0").arg(r.field);
            // The conditions are joined with AND, so an id is reported only when none of the
            // targets holds it. NULL and 0 fail the "> 0" test and count as no reference.
            for (const QString& target : r.targets)
                where += QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM \"%1\" x WHERE x.\"%2\" = \"%3\".\"%4\")")
                             .arg(target, CTournamentSchema::Embedded().FindTable(target)->keyField, t.name, r.field);
            const QString ids = QueryRawText(
                path, QStringLiteral("SELECT group_concat(\"%1\") FROM \"%2\" WHERE %3").arg(r.field, t.name, where));
            if (!ids.isEmpty())
                found << QStringLiteral("%1.%2 = %3").arg(t.name, r.field, ids);
        }
    return found;
}

QStringList SecondNames(const QString& path)
{
    QStringList found;
    for (const SchemaTable& t : CTournamentSchema::Embedded().Tables())
        for (const QStringList& fields : t.distinct) {
            // The first field must be filled for two records to clash; in the further fields NULL
            // and '' count as equal.
            QString same = QStringLiteral("a.\"%1\" = b.\"%1\" AND ifnull(a.\"%1\", '') <> ''").arg(fields.first());
            for (qsizetype i = 1; i < fields.size(); ++i)
                same += QStringLiteral(" AND ifnull(a.\"%1\", '') = ifnull(b.\"%1\", '')").arg(fields[i]);
            // The rowid order keeps a record from matching itself and takes each pair once; three
            // records of one name make three pairs, so the name is listed three times.
            const QString names = QueryRawText(
                path, QStringLiteral(
                          "SELECT group_concat(a.\"%1\", '|') FROM \"%2\" a JOIN \"%2\" b ON a.rowid < b.rowid AND %3")
                          .arg(fields.first(), t.name, same));
            if (!names.isEmpty())
                found << QStringLiteral("%1 '%2'").arg(t.name, names);
        }
    return found;
}

}  // namespace zortest
