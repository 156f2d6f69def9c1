#include "foundation/document/FileStructure.h"

#include "foundation/document/TournamentSchema.h"

#include "dao/DaoConnection.h"
#include "dao/DaoDatabase.h"
#include "port/StringTable.h"
#include "stringids/file-holders.h"

#include <QHash>
#include <QSet>

namespace {

// The tables of the user-defined team play systems: the upgrade adds them to
// team files before 11.3 only, and the program reads a file without them.
bool IsTeamPlaySystemTable(const QString& name)
{
    return name.compare(QLatin1String("TeamPlaySystems"), Qt::CaseInsensitive) == 0 ||
           name.compare(QLatin1String("TeamGamesSequences"), Qt::CaseInsensitive) == 0;
}

// A field of a development version the upgrade removes (persons and teams).
bool IsRemovedByUpgrade(const QString& table, const QString& field)
{
    return field.compare(QLatin1String("SpecialFlags"), Qt::CaseInsensitive) == 0 &&
           (table == QLatin1String("Persons") || table == QLatin1String("Teams"));
}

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

QStringList CFileStructure::Differences(CDaoDatabase& db, Stage stage, const VersionInfo& version)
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
    // A file of this program's version must have every field and table; which ones an older version's file
    // may still lack after the upgrade only that version tells, and a file without a version (a copy of the
    // template before its first record, or one whose version cannot be read) cannot tell it.
    const VersionInfo program = VersionInfo::Program();
    const bool complete =
        stage == Stage::Upgraded && version.IsKnown() && !version.IsBelow(program.major, program.minor);
    QStringList found;
    for (const SchemaTable& table : CTournamentSchema::Embedded().Tables()) {
        const auto name = tables.constFind(table.name.toLower());
        if (name == tables.constEnd()) {
            if (complete && !IsTeamPlaySystemTable(table.name))
                found << zor::FormatString(IDS_STRUCTURE_TABLE_MISSING, table.name);
            continue;
        }
        QSet<QString> known;
        for (const CDaoFieldInfo& field : table.fields)
            known.insert(field.m_strName.toLower());
        QSet<QString> present;
        zor::dao::Statement columns = c.Prepare(QStringLiteral("SELECT name FROM pragma_table_info(?1)"));
        columns.BindText(1, *name);
        while (columns.Step()) {
            const QString column = columns.Text(0);
            present.insert(column.toLower());
            if (!known.contains(column.toLower()) &&
                !(stage == Stage::BeforeUpgrade && IsRemovedByUpgrade(table.name, column)))
                found << zor::FormatString(IDS_STRUCTURE_FIELD_UNKNOWN, table.name, column);
        }
        if (complete) {
            for (const CDaoFieldInfo& field : table.fields)
                if (!present.contains(field.m_strName.toLower()))
                    found << zor::FormatString(IDS_STRUCTURE_FIELD_MISSING, table.name, field.m_strName);
            if (!table.keyField.isEmpty() && present.contains(table.keyField.toLower()) &&
                !HasUniqueKey(c, *name, table.keyField))
                found << zor::FormatString(IDS_STRUCTURE_KEY_MISSING, table.name, table.keyField);
        }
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
