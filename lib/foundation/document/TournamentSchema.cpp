/*
 * Turns two schema texts into lists of tables and queries, and builds a new database file from
 * them. Parse reads the table text line by line, then checks what needs the whole text
 * (references, distinct fields, keys), and takes the queries last. Embedded runs it once over the
 * built-in resources and shares the result. CreateDatabase writes the lists out in one
 * transaction, so without an earlier Parse there are no tables to write.
 */
#include "foundation/document/TournamentSchema.h"

#include "foundation/document/WriteChecks.h"

#include "dao/DaoDatabase.h"
#include "dao/DaoQueryDef.h"
#include "dao/DaoTableDef.h"
#include "dao/DaoTransaction.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

namespace {

bool fail(QString* error, int line, const QString& what)
{
    if (error)
        *error = QStringLiteral("line %1: %2").arg(QString::number(line), what);
    return false;
}

// Splits "a b=\"c d\" e" into words, keeping quoted parts together.
QStringList words(const QString& line)
{
    // The quotes stay in the words and only switch off splitting: rule="a > 0" required gives
    // rule="a > 0" and required. A quote left open runs to the end of the line.
    QStringList out;
    QString cur;
    bool quoted = false;
    for (QChar c : line) {
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        if (c.isSpace() && !quoted) {
            if (!cur.isEmpty())
                out << cur;
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.isEmpty())
        out << cur;
    return out;
}

QString unquote(const QString& s)
{
    // The size check keeps a lone quote, which both starts and ends with one, from being taken for
    // a pair.
    return s.size() >= 2 && s.startsWith(QLatin1Char('"')) && s.endsWith(QLatin1Char('"')) ? s.mid(1, s.size() - 2) : s;
}

}  // namespace

// Field, index and distinct lines belong to the last table line above them, so their order in the
// text matters. Both lists are emptied first: a second call replaces the schema.
bool CTournamentSchema::Parse(const QString& schemaText, const QString& queriesText, QString* error)
{
    m_tables.clear();
    m_queries.clear();
    static const QRegularExpression textType(QStringLiteral("^Text\\((\\d+)\\)$"));
    const QStringList lines = schemaText.split(QLatin1Char('\n'));
    for (int n = 0; n < lines.size(); ++n) {
        const QString line = lines[n].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList w = words(line);
        if (w[0] == QLatin1String("table")) {
            SchemaTable t;
            if (w.size() == 2) {
                t.name = w[1];
            } else if (w.size() == 4 && w[2] == QLatin1String("key")) {
                t.name = w[1];
                t.keyField = w[3];
            } else {
                return fail(error, n + 1, QStringLiteral("table NAME [key FIELD] expected"));
            }
            m_tables << t;
            continue;
        }
        if (m_tables.isEmpty())
            return fail(error, n + 1, QStringLiteral("field outside a table"));
        SchemaTable& t = m_tables.last();
        if (w[0] == QLatin1String("distinct")) {
            if (w.size() != 2)
                return fail(error, n + 1, QStringLiteral("distinct FIELD[,FIELD...] expected"));
            // The names stay together as one entry: distinct Name,Group adds a single list, with
            // Name first and then the field within which it must be unique.
            t.distinct << w[1].split(QLatin1Char(','), Qt::SkipEmptyParts);
            continue;
        }
        if (w[0] == QLatin1String("index")) {
            if (w.size() < 3 || w.size() > 4 || (w.size() == 4 && w[3] != QLatin1String("unique")))
                return fail(error, n + 1, QStringLiteral("index NAME FIELDS [unique] expected"));
            CDaoIndexInfo ix;
            ix.m_strName = w[1];
            for (const QString& f : w[2].split(QLatin1Char(','), Qt::SkipEmptyParts))
                ix.m_fields << CDaoIndexFieldInfo{f, false};
            ix.m_bUnique = w.size() == 4;
            t.indexes << ix;
            continue;
        }
        if (w.size() < 2)
            return fail(error, n + 1, QStringLiteral("FIELD TYPE expected"));
        CDaoFieldInfo f;
        f.m_strName = w[0];
        const QRegularExpressionMatch m = textType.match(w[1]);
        if (m.hasMatch()) {
            f.m_nType = dbText;
            f.m_lSize = m.captured(1).toLong();
            // A number too large for a long converts to 0 and so is refused here as well.
            if (f.m_lSize < 1 || f.m_lSize > 255)
                return fail(error, n + 1, QStringLiteral("text size 1 to 255"));
        } else if (w[1] == QLatin1String("Long")) {
            f.m_nType = dbLong;
            f.m_lSize = 4;
        } else if (w[1] == QLatin1String("Integer")) {
            f.m_nType = dbInteger;
            f.m_lSize = 2;
        } else if (w[1] == QLatin1String("YesNo")) {
            f.m_nType = dbBoolean;
            f.m_lSize = 1;
        } else if (w[1] == QLatin1String("Date")) {
            f.m_nType = dbDate;
            f.m_lSize = 8;
        } else {
            return fail(error, n + 1, QStringLiteral("unknown type %1").arg(w[1]));
        }
        f.m_lAttributes = (f.m_nType == dbText ? dbVariableField : dbFixedField) | dbUpdatableField;
        f.m_lCollatingOrder = 1033;
        // Positions count from 1. The field itself is appended only at the end of this turn, so
        // the third one finds two before it and gets 3.
        f.m_nOrdinalPosition = short(t.fields.size() + 1);
        // Options may come in any order. A ref on a field that is not Long falls through to the
        // unknown option error; ref=A|B lists two tables.
        for (int i = 2; i < w.size(); ++i) {
            const QString& o = w[i];
            if (o == QLatin1String("required"))
                f.m_bRequired = true;
            else if (o == QLatin1String("zerolength"))
                f.m_bAllowZeroLength = true;
            else if (o.startsWith(QLatin1String("default=")))
                f.m_strDefaultValue = o.mid(8);  // a Jet expression: "0" is text, 0 a number
            else if (o.startsWith(QLatin1String("rule=")))
                f.m_strValidationRule = unquote(o.mid(5));
            else if (o.startsWith(QLatin1String("ruletext=")))
                f.m_strValidationText = unquote(o.mid(9));
            else if (o.startsWith(QLatin1String("ref=")) && f.m_nType == dbLong)
                t.references << SchemaReference{f.m_strName, o.mid(4).split(QLatin1Char('|'), Qt::SkipEmptyParts)};
            else
                return fail(error, n + 1, QStringLiteral("unknown option %1").arg(o));
        }
        t.fields << f;
    }
    // Compares with case, unlike FindTable: a distinct line must spell a field as its definition
    // does, while a ref may differ in case from the table's name.
    auto hasField = [](const SchemaTable& t, const QString& name) {
        for (const CDaoFieldInfo& f : t.fields)
            if (f.m_strName == name)
                return true;
        return false;
    };
    // Runs only after all tables are read, so a reference may name a table further down or its
    // own.
    for (const SchemaTable& t : m_tables) {
        for (const SchemaReference& r : t.references)
            for (const QString& target : r.targets) {
                const SchemaTable* to = FindTable(target);
                if (!to || to->keyField.isEmpty())
                    return fail(error, 0,
                                QStringLiteral("%1.%2 refers to %3, no keyed table").arg(t.name, r.field, target));
            }
        for (const QStringList& names : t.distinct)
            for (const QString& f : names)
                if (!hasField(t, f))
                    return fail(error, 0, QStringLiteral("distinct %1 of %2 is no field").arg(f, t.name));
    }
    for (SchemaTable& t : m_tables) {
        if (t.keyField.isEmpty())
            continue;
        bool found = false;
        for (const CDaoFieldInfo& f : t.fields)
            found = found || f.m_strName == t.keyField;
        if (!found)
            return fail(error, 0, QStringLiteral("key %1 of %2 is no field").arg(t.keyField, t.name));
        // The key index comes from the table line, not from an index line. It is prepended because
        // the lines in the text have already filled the list, and CreateDatabase creates the
        // indexes in list order.
        CDaoIndexInfo pk;
        pk.m_strName = QStringLiteral("PrimaryKey");
        pk.m_fields << CDaoIndexFieldInfo{t.keyField, false};
        pk.m_bPrimary = pk.m_bUnique = pk.m_bRequired = true;
        t.indexes.prepend(pk);
    }

    const QStringList qlines = queriesText.split(QLatin1Char('\n'));
    for (int n = 0; n < qlines.size(); ++n) {
        const QString line = qlines[n].trimmed();
        // Blank and # lines are dropped even inside a query, so they do not end one; only the next
        // query line or the end of the text does.
        if (line.startsWith(QLatin1Char('#')))
            continue;
        if (line.isEmpty()) {
            continue;
        }
        if (line.startsWith(QLatin1String("query "))) {
            m_queries << SchemaQuery{line.mid(6).trimmed(), QString()};
            continue;
        }
        if (m_queries.isEmpty())
            return fail(error, n + 1, QStringLiteral("query NAME expected"));
        QString& sql = m_queries.last().sql;
        sql += (sql.isEmpty() ? QString() : QStringLiteral("\n")) + qlines[n].trimmed();
    }
    for (const SchemaQuery& q : m_queries)
        if (q.sql.isEmpty())
            return fail(error, 0, QStringLiteral("query %1 has no text").arg(q.name));
    return true;
}

const CTournamentSchema& CTournamentSchema::Embedded()
{
    // Built at the first call and then kept, so pointers taken from it stay good. If either
    // resource cannot be opened, nothing is parsed and the schema stays empty; FindTable then
    // answers nullptr.
    static const CTournamentSchema schema = [] {
        CTournamentSchema s;
        QFile a(QStringLiteral(":/res/schema/tournament.schema"));
        QFile b(QStringLiteral(":/res/schema/queries.jet"));
        if (a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly))
            s.Parse(QString::fromUtf8(a.readAll()), QString::fromUtf8(b.readAll()));
        return s;
    }();
    return schema;
}

const SchemaTable* CTournamentSchema::FindTable(const QString& name) const
{
    // The pointer leads into m_tables and holds only until the next Parse or the end of this
    // object.
    for (const SchemaTable& t : m_tables)
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

const SchemaQuery* CTournamentSchema::FindQuery(const QString& name) const
{
    for (const SchemaQuery& q : m_queries)
        if (q.name.compare(name, Qt::CaseInsensitive) == 0)
            return &q;
    return nullptr;
}

void CTournamentSchema::CreateDatabase(const QString& path) const
{
    CDaoDatabase db;
    db.Create(path);
    {
        // The transaction ends before the database closes.
        CDaoTransaction trans(db);
        for (const SchemaTable& t : m_tables) {
            // A table gets its fields first, is then appended, and receives its indexes after
            // that.
            CDaoTableDef td(&db);
            td.Create(t.name);
            for (const CDaoFieldInfo& f : t.fields)
                td.CreateField(f);
            td.Append();
            for (const CDaoIndexInfo& ix : t.indexes)
                td.CreateIndex(ix);
            td.Close();
        }
        for (const SchemaQuery& q : m_queries) {
            CDaoQueryDef qd(&db);
            qd.Create(q.name, q.sql);
            qd.Append();
            qd.Close();
        }
        // A new file refuses references to nothing and second names from its first record on.
        CWriteChecks::Install(db, *this);
        trans.Commit();
    }
    db.Close();
}
