/*
 * Brings the open tournament back to the state of a backup by changing records, not by replacing
 * the file. The backup is opened as a second database and compared with the tournament; then the
 * configuration record and the listed tables are copied in one transaction. Each table is first
 * read into memory and cleared of surplus rows, then its rows are edited or added, and at the end
 * the references that had to wait are filled in. These passes share the rows read, the keys
 * present and the list of waiting references, so all tables must be prepared before the first is
 * copied.
 */
#include "Restore.h"

#include "SourceDatabase.h"

#include "dao/DaoDatabase.h"
#include "dao/DaoException.h"
#include "dao/DaoRecordset.h"
#include "dao/DaoTransaction.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"
#include "foundation/document/TournamentSchema.h"
#include "foundation/document/ZorDocument.h"
#include "foundation/sets/DaoErrorDisplay.h"
#include "foundation/sets/TourneySet.h"
#include "foundation/sets/WriteRetry.h"
#include "strings/Sprintf.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "stringids/common.h"
#include "foundation/names/TourneyNames.h"

#include <QHash>
#include <QSet>

#include <map>
#include <utility>

namespace {

QString bracket(const QString& table)
{
    return QLatin1Char('[') + table + QLatin1Char(']');
}

struct ConfigurationIdentity
{
    QString id;
    QString title;
};

// A file without a configuration record gives two empty texts, which BelongsToOtherTourney treats
// as unknown.
ConfigurationIdentity identityOf(CDaoDatabase* db)
{
    ConfigurationIdentity identity;
    CDaoRecordset set(db);
    set.Open(dbOpenSnapshot, QStringLiteral("[Configuration]"));
    if (!set.IsEOF()) {
        identity.id = set.GetFieldValue(QStringLiteral("TourneyID")).ToString().trimmed();
        identity.title = set.GetFieldValue(QStringLiteral("TourneyTitle")).ToString().trimmed();
    }
    set.Close();
    return identity;
}

}  // namespace

// Rows are added in this order. A reference to a row that an earlier table has already brought
// back is written at once; one to a row still to come has to wait for the second pass.
const QStringList& CRestore::Tables()
{
    static const QStringList tables{
        QStringLiteral("Classes"), QStringLiteral("Competitions"), QStringLiteral("SubCompetitions"),
        QStringLiteral("Clubs"),   QStringLiteral("Tables"),       QStringLiteral("Persons"),
        QStringLiteral("Teams"),   QStringLiteral("CompPlayers"),  QStringLiteral("CompTeams"),
        QStringLiteral("Games"),   QStringLiteral("TeamMatches"),  QStringLiteral("TeamSelections")};
    return tables;
}

QString CRestore::KeyOf(const QString& table)
{
    return table == QLatin1String("Tables") ? QStringLiteral("TableNum") : QStringLiteral("ID");
}

// Names come in db's spelling and order. With "id, Name" in the backup and "ID, Name, Extra" in db
// the result is "ID, Name", so a field that only one file has is left alone and files of different
// structure can still be matched.
QStringList CRestore::CommonFields(CDaoDatabase* source, CDaoDatabase* db, const QString& table)
{
    const QStringList from = CSourceDatabase::FieldNames(source, table);
    QStringList common;
    for (const QString& field : CSourceDatabase::FieldNames(db, table))
        if (from.contains(field, Qt::CaseInsensitive))
            common << field;
    return common;
}

// Tournament IDs decide when both files have one; CompareTourneyIDs returning false means they
// differ. Otherwise the titles decide, again only if both are filled. With nothing to compare the
// answer is false, so no warning appears.
bool CRestore::BelongsToOtherTourney(CDaoDatabase* source, CDaoDatabase* db)
{
    const ConfigurationIdentity a = identityOf(source);
    const ConfigurationIdentity b = identityOf(db);
    if (!a.id.isEmpty() && !b.id.isEmpty())
        return !CTourneyNames::CompareTourneyIDs(a.id, b.id, nullptr);
    if (!a.title.isEmpty() && !b.title.isEmpty())
        return a.title != b.title;
    return false;
}

void CRestore::CopyConfiguration(CDaoDatabase* source, CDaoDatabase* db)
{
    const QStringList fields = CommonFields(source, db, QStringLiteral("Configuration"));
    CDaoRecordset from(source);
    from.Open(dbOpenSnapshot, QStringLiteral("[Configuration]"));
    // A backup without a configuration record leaves the present one untouched.
    if (from.IsEOF())
        return;
    CLockedRecordset to(db);
    to.Open(dbOpenDynaset, QStringLiteral("[Configuration]"));
    if (to.IsEOF())
        to.AddNew();
    else
        to.Edit();
    for (const QString& field : fields) {
        const COleVariant value = from.GetFieldValue(field);
        // An empty value is written as null, so empty text and null end up the same in the
        // restored record.
        if (value.IsNullOrEmpty())
            to.SetFieldValueNull(field);
        else
            to.SetFieldValue(field, value);
    }
    to.Update();
    to.Close();
    from.Close();
}

namespace {

// The backup's rows of one table by key, in its order.
struct BackupRows
{
    QString table;
    QString key;
    QStringList fields;  // the fields both files have, in db's order
    // The hash keeps no order, so the keys are also listed as read; each value list in rows runs
    // parallel to fields.
    QList<qint64> order;
    QHash<qint64, QList<COleVariant>> rows;
};

// A reference written once every restored row is there: the file refuses a
// reference to a record it does not hold yet (a table on a game, a player in
// a team, a stage naming its follow-up of a higher number).
struct LaterReference
{
    qint64 key;
    QString field;
    COleVariant value;
};

class TableCopy
{
public:
    TableCopy(CDaoDatabase* source, CDaoDatabase* db) : m_source(source), m_db(db) {}

    // Reads the backup's rows of table and deletes the rows the backup lacks
    // (first, so that no unique name stands in the way).
    void Prepare(const QString& table)
    {
        BackupRows b;
        b.table = table;
        b.key = CRestore::KeyOf(table);
        b.fields = CRestore::CommonFields(m_source, m_db, table);
        // Without the key in both files no row can be matched. The table is then not recorded, so
        // nothing in it is deleted or copied.
        if (!b.fields.contains(b.key))
            return;
        CDaoRecordset from(m_source);
        from.Open(dbOpenSnapshot, bracket(table));
        for (; !from.IsEOF(); from.MoveNext()) {
            QList<COleVariant> values;
            values.reserve(b.fields.size());
            for (const QString& field : std::as_const(b.fields))
                values << from.GetFieldValue(field);
            const qint64 k = from.GetFieldValue(b.key).ToInt64();
            // Should a key occur twice, it is listed once and the later row's values win.
            if (!b.rows.contains(k))
                b.order << k;
            b.rows.insert(k, values);
        }
        from.Close();

        // Deleting starts only when the backup's table has been read completely, since a key
        // missing from b.rows is what marks a row as surplus. A backup table without rows
        // therefore empties this one.
        CLockedRecordset to(m_db);
        to.Open(dbOpenDynaset, bracket(table));
        for (; !to.IsEOF(); to.MoveNext())
            if (!b.rows.contains(to.GetFieldValue(b.key).ToInt64()))
                to.Delete();
        to.Close();
        m_tables.append(b);
    }

    // Makes every prepared table equal to the backup's, in the order prepared;
    // a reference to a record restored later is written after the last table.
    void Copy()
    {
        for (const BackupRows& b : std::as_const(m_tables))
            copy(b);
        for (const BackupRows& b : std::as_const(m_tables))
            writeLater(b);
    }

private:
    // The fields of b that name a record, with the tables they may name.
    QHash<int, QStringList> referencesOf(const BackupRows& b) const
    {
        // Maps the position in b.fields to the tables the field may point to; a table the schema
        // does not know has no references, and its values are written as they are.
        QHash<int, QStringList> refs;
        const SchemaTable* table = CTournamentSchema::Embedded().FindTable(b.table);
        if (!table)
            return refs;
        for (const SchemaReference& r : table->references)
            for (int i = 0; i < b.fields.size(); ++i)
                if (b.fields[i].compare(r.field, Qt::CaseInsensitive) == 0)
                    refs.insert(i, r.targets);
        return refs;
    }

    // The keys db holds now in table (read once, then kept up to date).
    QSet<qint64>& present(const QString& table)
    {
        // The set is filled at first use and hears only of rows added by copy, not of deletions.
        // So it must not be asked before every table has been prepared. The lower-case name lets
        // the schema's spelling and the list's share one entry.
        const QString name = table.toLower();
        if (const auto it = m_present.find(name); it != m_present.end())
            return it->second;
        QSet<qint64> keys;
        const SchemaTable* t = CTournamentSchema::Embedded().FindTable(table);
        if (t && !t->keyField.isEmpty()) {
            CDaoRecordset set(m_db);
            set.Open(dbOpenSnapshot, QStringLiteral("SELECT [%1] FROM [%2]").arg(t->keyField, table));
            for (; !set.IsEOF(); set.MoveNext())
                keys.insert(set.GetFieldValue(0).ToInt64());
        }
        return m_present.emplace(name, std::move(keys)).first->second;
    }

    bool anyHolds(const QStringList& targets, qint64 key)
    {
        for (const QString& target : targets)
            if (present(target).contains(key))
                return true;
        return false;
    }

    bool backupHolds(const QStringList& targets, qint64 key) const
    {
        for (const QString& target : targets)
            for (const BackupRows& b : m_tables)
                if (b.table.compare(target, Qt::CaseInsensitive) == 0 && b.rows.contains(key))
                    return true;
        return false;
    }

    enum class Write { Now, Later, None };

    // How a reference of the backup is written now: as it is when its record
    // is there, after the last table when it comes with the restore, never
    // when the backup names nothing (a row another program left).
    Write referenceWrite(const QStringList& targets, const COleVariant& value)
    {
        // Null, zero and negative values name no record and are written directly. For a value 7:
        // Now if a target table already holds key 7, Later if only the backup's rows hold it, None
        // if neither does.
        if (value.IsNullOrEmpty() || value.ToInt64() <= 0 || anyHolds(targets, value.ToInt64()))
            return Write::Now;
        return backupHolds(targets, value.ToInt64()) ? Write::Later : Write::None;
    }

    // Rows whose unique name changes give it up first: two records that take
    // back each other's names never hold one name at once.
    void setNamesAside(const BackupRows& b)
    {
        const SchemaTable* table = CTournamentSchema::Embedded().FindTable(b.table);
        if (!table || table->distinct.isEmpty())
            return;
        const auto indexOf = [&](const QString& field) {
            for (int i = 0; i < b.fields.size(); ++i)
                if (b.fields[i].compare(field, Qt::CaseInsensitive) == 0)
                    return i;
            return -1;
        };
        CLockedRecordset to(m_db);
        to.Open(dbOpenDynaset, bracket(b.table));
        for (; !to.IsEOF(); to.MoveNext()) {
            const qint64 k = to.GetFieldValue(b.key).ToInt64();
            // Prepare removed every row the backup lacks, so k is found and values has an entry
            // for each field. For an unknown key the list would be empty and values[i] out of
            // range.
            const QList<COleVariant> values = b.rows.value(k);
            // Each entry is a group of fields that must be unique together; a change in one of
            // them is enough to move the group's first field aside.
            for (const QStringList& names : table->distinct) {
                bool changes = false;
                for (const QString& field : names) {
                    const int i = indexOf(field);
                    const COleVariant current = i < 0 ? COleVariant() : to.GetFieldValue(b.fields[i]);
                    if (i >= 0 && !(current == values[i]) && !(current.IsNullOrEmpty() && values[i].IsNullOrEmpty()))
                        changes = true;
                }
                const int name = indexOf(names.first());
                if (!changes || name < 0 || to.GetFieldValue(b.fields[name]).IsNullOrEmpty())
                    continue;
                // A name no record is given: a control character and the key.
                to.Edit();
                to.SetFieldValue(b.fields[name], COleVariant(QStringLiteral("\x01%1").arg(k)));
                to.Update();
            }
        }
        to.Close();
    }

    void copy(const BackupRows& b)
    {
        // Must come before the first edit or new row, as either may need a name that another row
        // still holds.
        setNamesAside(b);
        const QHash<int, QStringList> refs = referencesOf(b);
        QSet<qint64>& own = present(b.table);
        // This reference into the hash stays valid only while no other table is added to m_later,
        // and nothing called before the end of copy does that.
        QList<LaterReference>& later = m_later[b.table];
        CLockedRecordset to(m_db);
        to.Open(dbOpenDynaset, bracket(b.table));
        QSet<qint64> seen;
        for (; !to.IsEOF(); to.MoveNext()) {
            const qint64 k = to.GetFieldValue(b.key).ToInt64();
            seen.insert(k);
            const QList<COleVariant> values = b.rows.value(k);
            bool editing = false;
            for (int i = 0; i < b.fields.size(); ++i) {
                const COleVariant current = to.GetFieldValue(b.fields[i]);
                // Null and empty count as equal. A row without a difference is never put into edit
                // mode, so it causes no write.
                if (current == values[i] || (current.IsNullOrEmpty() && values[i].IsNullOrEmpty()))
                    continue;
                COleVariant value = values[i];
                if (const auto ref = refs.find(i); ref != refs.end()) {
                    const Write how = referenceWrite(*ref, value);
                    if (how == Write::Later) {
                        // Until writeLater runs, an existing row keeps its old reference in this
                        // field.
                        later.append({k, b.fields[i], value});
                        continue;
                    }
                    // The backup's value points to nothing in either file, so the field is
                    // cleared.
                    if (how == Write::None)
                        value = COleVariant();
                }
                if (!editing) {
                    to.Edit();
                    editing = true;
                }
                if (value.IsNullOrEmpty())
                    to.SetFieldValueNull(b.fields[i]);
                else
                    to.SetFieldValue(b.fields[i], value);
            }
            if (editing)
                to.Update();
        }
        // The key is one of the copied fields, so a missing row comes back under its old number
        // and references to it fit again.
        for (const qint64 k : std::as_const(b.order)) {
            if (seen.contains(k))
                continue;
            const QList<COleVariant> values = b.rows.value(k);
            to.AddNew();
            for (int i = 0; i < b.fields.size(); ++i) {
                if (values[i].IsNullOrEmpty())
                    continue;
                if (const auto ref = refs.find(i); ref != refs.end()) {
                    const Write how = referenceWrite(*ref, values[i]);
                    if (how == Write::Later)
                        later.append({k, b.fields[i], values[i]});
                    // Both Later and None leave the field out of the new row; only Later has been
                    // noted for the second pass.
                    if (how != Write::Now)
                        continue;
                }
                to.SetFieldValue(b.fields[i], values[i]);
            }
            to.Update();
            // Added only after the update, so following rows can refer to this one. If row 3 is
            // added before row 5, a reference from 5 to 3 is written at once, while one from 3 to
            // 5 waits.
            own.insert(k);
        }
        to.Close();
    }

    void writeLater(const BackupRows& b)
    {
        // Grouped by row, so that a row with several waiting references is edited and updated
        // once.
        QHash<qint64, QList<LaterReference>> byKey;
        for (const LaterReference& r : m_later.value(b.table))
            byKey[r.key].append(r);
        if (byKey.isEmpty())
            return;
        // One walk over the table: a search per row would read it again each time.
        CLockedRecordset to(m_db);
        to.Open(dbOpenDynaset, bracket(b.table));
        for (; !to.IsEOF(); to.MoveNext()) {
            const auto it = byKey.constFind(to.GetFieldValue(b.key).ToInt64());
            if (it == byKey.constEnd())
                continue;
            to.Edit();
            for (const LaterReference& r : *it)
                to.SetFieldValue(r.field, r.value);
            to.Update();
        }
        to.Close();
    }

    // Both databases belong to the caller and must stay open as long as this object is used.
    CDaoDatabase* m_source;
    CDaoDatabase* m_db;
    QList<BackupRows> m_tables;
    std::map<QString, QSet<qint64>> m_present;  // node-based: a table's keys stay where they are
    QHash<QString, QList<LaterReference>> m_later;
};

}  // namespace

void CRestore::CopyTables(CDaoDatabase* source, CDaoDatabase* db, const QStringList& tables)
{
    TableCopy copy(source, db);
    // Every table is prepared before the copy starts, because backupHolds searches the prepared
    // tables for rows that are still to come.
    for (const QString& table : tables)
        copy.Prepare(table);
    copy.Copy();
}

bool CRestore::RestoreFromDatabase(CZorDocument* doc, const QString& path)
{
    CDaoDatabase* db = doc ? doc->GetDatabase() : nullptr;
    if (!db || path.isEmpty())
        return false;

    CSourceDatabase source;
    if (!source.Open(path, db))
        return false;

    bool other = false;
    // The comparison runs before the transaction, so an error in reading either configuration ends
    // the restore with nothing changed.
    try {
        other = BelongsToOtherTourney(source.GetDatabase(), db);
    } catch (const CDaoException& e) {
        DisplayDaoException(&e);
        return false;
    }
    // No question: the restore dialog's texts carry the warning.
    if (other)
        AfxMessageBox(IDS_BACKUP_NOT_MATCHING, MB_OK | MB_ICONWARNING);

    int kind = 0;
    // The views hear of the restore once the document knows the restored kind.
    CUpdatesHeld held(doc);
    try {
        {
            // The block ends the transaction before the backup is closed and the document's own
            // record set is read again.
            CDaoTransaction trans(db);
            CopyConfiguration(source.GetDatabase(), db);
            CopyTables(source.GetDatabase(), db, Tables());
            // The other computers re-read the configuration record as well.
            doc->AnnounceChange(hint::EntrantData | hint::Tourney | hint::Teams | hint::Configuration);
            trans.Commit();
        }
        source.Close();
        // This set was open during the restore and has to be read again to show the new record.
        // The kind stays 0 if there is no set, no record or no stored kind.
        if (CTourneySet* set = doc->GetTourneySet()) {
            set->Requery();
            if (!set->IsEOF() && !set->IsFieldNull(&set->m_TourneyKind))
                kind = int(set->m_TourneyKind);
        }
    } catch (const CDaoException& e) {
        DisplayDaoException(&e);
        if (CTourneySet* set = doc->GetTourneySet()) {
            // A second failure is swallowed: the user has already been shown the error that ended
            // the restore.
            try {
                set->Requery();
            } catch (const CDaoException&) {}
        }
        return false;
    }
    CTourneySet* set = doc->GetTourneySet();
    // A set that has no record is passed over; without a set the document still gets the kind.
    if (!set || !set->IsEOF()) {
        try {
            doc->SetTourneyKind(kind);  // the record holds it already; this sets the member
        } catch (const CDaoException& e) {
            // The restored data is already committed, so an error here is shown but does not turn
            // the result into a failure.
            DisplayDaoException(&e);
        }
    }
    if (kind == TOURNEY_KIND_NONE)
        doc->SetDocKind(DOC_KIND_ORDINARY);
    return true;
}
