/*
 * Builds SQL triggers that refuse bad references and repeated names, and keeps those of an open
 * database in step with the schema. The trigger text is generated afresh from the schema and the
 * set of tables on each call, and is then compared character by character with what sqlite_master
 * holds. Installing, testing for completeness and recognising a trigger all rest on that
 * comparison, so the generator has to give the same text for the same input. Table names are
 * matched in lower case, trigger names and texts exactly.
 */
#include "foundation/document/WriteChecks.h"

#include "dao/DaoConnection.h"
#include "dao/DaoDatabase.h"
#include "dao/DaoSchema.h"
#include "dao/WriteRefusal.h"
#include "foundation/document/TournamentSchema.h"

#include <QHash>
#include <QStringList>

using zor::dao::QuoteId;

namespace {

// Marks a trigger as the program's. Install drops, and Remove deletes, by this prefix alone, so a
// new prefix would leave the triggers of existing files in place beside the new ones.
const QString kPrefix = QStringLiteral("zor_check_");

QString literal(const QString& text)
{
    // Doubling the quotes keeps the message one SQL literal: player's becomes 'player''s'.
    return u'\'' + QString(text).replace(u'\'', QStringLiteral("''")) + u'\'';
}

const CDaoFieldInfo* fieldOf(const SchemaTable& t, const QString& name)
{
    for (const CDaoFieldInfo& f : t.fields)
        if (f.m_strName == name)
            return &f;
    return nullptr;
}

// The statement refusing a reference to nothing; update: only when the field changes.
QString referenceCheck(const CTournamentSchema& schema, const SchemaTable& t, const SchemaReference& r,
                       const QStringList& targets, bool update)
{
    const QString field = QStringLiteral("NEW.") + QuoteId(r.field);
    // Null, 0 and below name no record (a bye is -1).
    QString where = field + QStringLiteral(" > 0");
    // IS NOT compares nulls as values, so a change from null to 5 counts as a change; with <> the
    // result would be null and the check would be passed over.
    if (update)
        where += QStringLiteral(" AND ") + field + QStringLiteral(" IS NOT OLD.") + QuoteId(r.field);
    // The conditions are joined by AND, so a number found in one of several targets is enough to
    // pass. Each target must be a table of the schema, as FindTable's result is used without a
    // test.
    for (const QString& target : targets)
        where += QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM %1 WHERE %2 = %3)")
                     .arg(QuoteId(target), QuoteId(schema.FindTable(target)->keyField), field);
    // RAISE is evaluated only when the WHERE holds. ABORT undoes the failing statement but leaves
    // the transaction open for the caller to end.
    return QStringLiteral("SELECT RAISE(ABORT, %1) WHERE %2;")
        .arg(literal(zor::dao::ReferenceRefusalText(t.name, r.field, targets.first())), where);
}

// The statement refusing a second record of a name (within the further fields).
QString nameCheck(const SchemaTable& t, const QStringList& fields, bool update)
{
    // The first field is the name itself; the further ones narrow where it has to be unique.
    const QString name = QuoteId(fields.first());
    QString where =
        QStringLiteral("NEW.") + name + QStringLiteral(" IS NOT NULL AND NEW.") + name + QStringLiteral(" <> ''");
    // A changed further field counts too: moving a record with an unchanged name into another
    // group can make it a namesake there.
    if (update) {
        QStringList changed;
        for (const QString& f : fields)
            changed << QStringLiteral("NEW.") + QuoteId(f) + QStringLiteral(" IS NOT OLD.") + QuoteId(f);
        where += QStringLiteral(" AND (") + changed.join(QStringLiteral(" OR ")) + u')';
    }
    // The trigger runs after the write, so the new row is already in the table and would match
    // itself; the rowid comparison below leaves it out.
    QString same = QStringLiteral("o.") + name + QStringLiteral(" = NEW.") + name;
    for (qsizetype i = 1; i < fields.size(); ++i) {
        const QString f = QuoteId(fields[i]);
        // A field the schema table does not list gives null here and is compared as a number. For
        // numbers, null and 0 both become 0 and so count as equal.
        const CDaoFieldInfo* info = fieldOf(t, fields[i]);
        // "None" is one value: null, 0 or an empty text.
        if (info && info->m_nType == dbText)
            same +=
                QStringLiteral(" AND (o.%1 = NEW.%1 OR (IFNULL(o.%1, '') = '' AND IFNULL(NEW.%1, '') = ''))").arg(f);
        else
            same += QStringLiteral(" AND IFNULL(o.%1, 0) = IFNULL(NEW.%1, 0)").arg(f);
    }
    where += QStringLiteral(" AND EXISTS (SELECT 1 FROM %1 AS o WHERE %2 AND o.rowid <> NEW.rowid)")
                 .arg(QuoteId(t.name), same);
    return QStringLiteral("SELECT RAISE(ABORT, %1) WHERE %2;").arg(literal(zor::dao::NameRefusalText(t.name)), where);
}

// Names the checks of earlier versions of the program refused a second time besides the
// schema's: their triggers are still the program's own in files those versions wrote.
const QHash<QString, QList<QStringList>>& formerDistinct()
{
    static const QHash<QString, QList<QStringList>> former{{QStringLiteral("Classes"), {{QStringLiteral("Name")}}},
                                                           {QStringLiteral("Clubs"), {{QStringLiteral("Name")}}}};
    return former;
}

QList<CWriteChecks::Trigger> triggersFor(const CTournamentSchema& schema, const QSet<QString>& fileTables,
                                         const QHash<QString, QList<QStringList>>& moreDistinct)
{
    using Trigger = CWriteChecks::Trigger;
    QList<Trigger> out;
    for (const SchemaTable& t : schema.Tables()) {
        if (!fileTables.contains(t.name.toLower()))
            continue;
        // Each reference with the targets the file holds; none left: not checked.
        QList<QPair<const SchemaReference*, QStringList>> refs;
        for (const SchemaReference& r : t.references) {
            QStringList targets;
            for (const QString& target : r.targets)
                if (fileTables.contains(target.toLower()))
                    targets << target;
            // The reference is kept only when the file holds all its targets. With one of two
            // missing, the sizes are 1 and 2 and it is left out, since a number naming a record of
            // the missing table would be refused.
            if (targets.size() == r.targets.size())
                refs.append({&r, targets});
        }
        const QList<QStringList> distinct = t.distinct + moreDistinct.value(t.name);
        if (refs.isEmpty() && distinct.isEmpty())
            continue;
        // Both triggers get the same checks in the same order: references first, then names.
        // Another order would change the text and make Install write the triggers again.
        for (const bool update : {false, true}) {
            QStringList body;
            QStringList columns;
            for (const auto& r : refs) {
                body << referenceCheck(schema, t, *r.first, r.second, update);
                // A field can serve a reference and a name check alike; it is listed once, at its
                // first place.
                if (!columns.contains(r.first->field))
                    columns << r.first->field;
            }
            for (const QStringList& names : distinct) {
                body << nameCheck(t, names, update);
                for (const QString& f : names)
                    if (!columns.contains(f))
                        columns << f;
            }
            QStringList quoted;
            for (const QString& c : columns)
                quoted << QuoteId(c);
            const QString name = kPrefix + t.name + (update ? QStringLiteral("_update") : QStringLiteral("_insert"));
            // UPDATE OF keeps the trigger from running for updates that set none of these columns.
            // It does run when a column is set to its old value, which the IS NOT OLD conditions
            // then let pass.
            const QString event =
                update ? QStringLiteral("UPDATE OF ") + quoted.join(QStringLiteral(", ")) : QStringLiteral("INSERT");
            // The four values are filled in by one call, so a percent sign and digit inside the
            // body are not taken for a placeholder. Even a changed space here makes the triggers
            // in existing files differ.
            out << Trigger{name, t.name,
                           QStringLiteral("CREATE TRIGGER %1 AFTER %2 ON %3 FOR EACH ROW BEGIN\n%4\nEND")
                               .arg(QuoteId(name), event, QuoteId(t.name), body.join(u'\n'))};
        }
    }
    return out;
}

}  // namespace

QList<CWriteChecks::Trigger> CWriteChecks::For(const CTournamentSchema& schema, const QSet<QString>& fileTables)
{
    return triggersFor(schema, fileTables, {});
}

QSet<QString> CWriteChecks::TablesOf(CDaoDatabase& db)
{
    QSet<QString> tables;
    zor::dao::Statement s =
        db.GetConnection().Prepare(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
    while (s.Step())
        tables.insert(s.Text(0).toLower());
    return tables;
}

namespace {

QHash<QString, QString> triggersOf(zor::dao::Connection& c)
{
    // Read to the end before returning, so callers can drop and create triggers while they walk
    // this copy.
    QHash<QString, QString> present;
    zor::dao::Statement s = c.Prepare(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'trigger'"));
    while (s.Step())
        present.insert(s.Text(0), s.Text(1));
    return present;
}

}  // namespace

bool CWriteChecks::AreInstalled(CDaoDatabase& db, const CTournamentSchema& schema)
{
    const QHash<QString, QString> present = triggersOf(db.GetConnection());
    const QList<Trigger> wanted = For(schema, TablesOf(db));
    int own = 0;
    for (auto it = present.constBegin(); it != present.constEnd(); ++it)
        own += it.key().startsWith(kPrefix) ? 1 : 0;
    // Equal counts together with a match for each wanted name rule out left-overs: with 4 wanted
    // and 5 present the answer is already no, even if those 4 are right.
    if (own != wanted.size())
        return false;
    for (const Trigger& t : wanted)
        if (present.value(t.name) != t.sql)
            return false;
    return true;
}

void CWriteChecks::Install(CDaoDatabase& db, const CTournamentSchema& schema)
{
    zor::dao::Connection& c = db.GetConnection();
    const QHash<QString, QString> present = triggersOf(c);
    QSet<QString> wanted;
    bool changed = false;
    for (const Trigger& t : For(schema, TablesOf(db))) {
        wanted.insert(t.name);
        const auto it = present.constFind(t.name);
        // An identical trigger is skipped, which is what keeps a file that is up to date
        // unwritten.
        if (it != present.constEnd() && it.value() == t.sql)
            continue;
        // SQLite refuses to create a trigger under a name in use, so the differing one goes first.
        if (it != present.constEnd())
            c.Exec(QStringLiteral("DROP TRIGGER %1").arg(QuoteId(t.name)));
        c.Exec(t.sql);
        changed = true;
    }
    // Checks of the program the schema no longer asks for.
    for (auto it = present.constBegin(); it != present.constEnd(); ++it)
        if (it.key().startsWith(kPrefix) && !wanted.contains(it.key())) {
            c.Exec(QStringLiteral("DROP TRIGGER %1").arg(QuoteId(it.key())));
            changed = true;
        }
    if (changed)
        c.Schema().Invalidate();
}

void CWriteChecks::Remove(CDaoDatabase& db)
{
    zor::dao::Connection& c = db.GetConnection();
    const QHash<QString, QString> present = triggersOf(c);
    bool changed = false;
    // The text is not looked at: a trigger with the prefix goes even if IsOwn would not accept it.
    for (auto it = present.constBegin(); it != present.constEnd(); ++it)
        if (it.key().startsWith(kPrefix)) {
            c.Exec(QStringLiteral("DROP TRIGGER %1").arg(QuoteId(it.key())));
            changed = true;
        }
    if (changed)
        c.Schema().Invalidate();
}

bool CWriteChecks::IsOwn(const QString& name, const QString& sql, const CTournamentSchema& schema,
                         const QSet<QString>& fileTables)
{
    if (!name.startsWith(kPrefix))
        return false;
    // As made for the file's tables, or for all of the program's: a file that lost a table is
    // refused for the table it lacks, not for the checks that named it.
    QSet<QString> all;
    for (const SchemaTable& t : schema.Tables())
        all.insert(t.name.toLower());
    const QSet<QString>& programTables = all;
    // Also as an earlier version made them (Install then makes them anew).
    static const QHash<QString, QList<QStringList>> kNoMore;
    // Four sets are tried: the file's tables and the program's, each with and without the former
    // name checks. Name and text must match within one trigger, so an own name with altered text
    // is not accepted.
    for (const QSet<QString>* tables : {&fileTables, &programTables})
        for (const auto* more : {&kNoMore, &formerDistinct()})
            for (const Trigger& t : triggersFor(schema, *tables, *more))
                if (t.name == name && t.sql == sql)
                    return true;
    return false;
}
