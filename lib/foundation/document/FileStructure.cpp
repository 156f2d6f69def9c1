#include "foundation/document/FileStructure.h"

#include "foundation/document/TournamentSchema.h"

#include "dao/DaoConnection.h"
#include "dao/DaoDatabase.h"
#include "port/StringTable.h"
#include "stringids/file-holders.h"

#include <QHash>
#include <QSet>

namespace {

// The first column of every row of a statement over one name.
QStringList NamesOf(zor::dao::Connection& c, const QString& sql, const QString& name)
{
    zor::dao::Statement s = c.Prepare(sql);
    s.BindText(1, name);
    QStringList names;
    while (s.Step())
        names << s.Text(0);
    return names;
}

// Whether the table has a unique index over its key field alone (its "PrimaryKey"), or the field is the
// table's integer primary key: without it the file takes a second record of an ID.
bool HasUniqueKey(zor::dao::Connection& c, const QString& table, const QString& key)
{
    const auto isKey = [&key](const QStringList& columns) {
        return columns.size() == 1 && columns.first().compare(key, Qt::CaseInsensitive) == 0;
    };
    for (const QString& index :
         NamesOf(c, QStringLiteral("SELECT name FROM pragma_index_list(?1) WHERE \"unique\" = 1"), table))
        if (isKey(NamesOf(c, QStringLiteral("SELECT name FROM pragma_index_xinfo(?1) WHERE key = 1 ORDER BY seqno"),
                          index)))
            return true;
    return isKey(NamesOf(c, QStringLiteral("SELECT name FROM pragma_table_info(?1) WHERE pk > 0"), table));
}

// At most this many lines are named; a file this far off needs no more.
constexpr int kNamedAtMost = 20;

}  // namespace

QStringList CFileStructure::Differences(CDaoDatabase& db, const VersionInfo& version)
{
    zor::dao::Connection& c = db.GetConnection();
    // The file's tables by their lower-case name, with the name as the file writes it.
    QHash<QString, QString> tables;
    {
        zor::dao::Statement s = c.Prepare(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
        while (s.Step())
            tables.insert(s.Text(0).toLower(), s.Text(0));
    }
    if (!tables.contains(QStringLiteral("configuration")))
        return {};
    // Which keys an older version's file held without their index only that version tells; a file
    // without a version (a copy of the template before its first record) cannot tell it.
    const VersionInfo program = VersionInfo::Program();
    if (!version.IsKnown() || version.IsBelow(program.major, program.minor))
        return {};
    QStringList found;
    for (const SchemaTable& table : CTournamentSchema::Embedded().Tables()) {
        const auto name = tables.constFind(table.name.toLower());
        if (name == tables.constEnd() || table.keyField.isEmpty())
            continue;
        const QStringList fields = NamesOf(c, QStringLiteral("SELECT name FROM pragma_table_info(?1)"), *name);
        if (fields.contains(table.keyField, Qt::CaseInsensitive) && !HasUniqueKey(c, *name, table.keyField))
            found << zor::FormatString(IDS_STRUCTURE_KEY_MISSING, table.name, table.keyField);
    }
    return found;
}

QString CFileStructure::RefusalText(const QString& path, const QStringList& differences)
{
    QStringList named = differences.mid(0, kNamedAtMost);
    if (differences.size() > kNamedAtMost)
        named << QStringLiteral("...");
    return zor::FormatString(IDS_FILE_STRUCTURE_DIFFERS, path, named.join(QLatin1Char('\n')));
}
