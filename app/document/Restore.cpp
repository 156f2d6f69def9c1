#include "Restore.h"

#include "Backup.h"
#include "SourceDatabase.h"

#include "dao/DaoDatabase.h"
#include "dao/DaoException.h"
#include "dao/DaoRecordset.h"
#include "dao/DaoTransaction.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"
#include "foundation/document/ZorDocument.h"
#include "foundation/sets/DaoErrorDisplay.h"
#include "foundation/sets/TourneySet.h"
#include "foundation/sets/WriteRetry.h"
#include "strings/Sprintf.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "stringids/common.h"
#include "foundation/names/TourneyNames.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QSet>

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

QStringList CRestore::CommonFields(CDaoDatabase* source, CDaoDatabase* db, const QString& table)
{
    const QStringList from = CSourceDatabase::FieldNames(source, table);
    QStringList common;
    for (const QString& field : CSourceDatabase::FieldNames(db, table))
        if (from.contains(field, Qt::CaseInsensitive))
            common << field;
    return common;
}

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
        if (value.IsNullOrEmpty())
            to.SetFieldValueNull(field);
        else
            to.SetFieldValue(field, value);
    }
    to.Update();
    to.Close();
    from.Close();
}

void CRestore::CopyTable(CDaoDatabase* source, CDaoDatabase* db, const QString& table)
{
    const QStringList fields = CommonFields(source, db, table);
    const QString key = KeyOf(table);
    if (!fields.contains(key))
        return;

    // The backup's rows by key, in its order.
    QList<qint64> order;
    QHash<qint64, QList<COleVariant>> rows;
    {
        CDaoRecordset from(source);
        from.Open(dbOpenSnapshot, bracket(table));
        for (; !from.IsEOF(); from.MoveNext()) {
            QList<COleVariant> values;
            values.reserve(fields.size());
            for (const QString& field : fields)
                values << from.GetFieldValue(field);
            const qint64 k = from.GetFieldValue(key).ToInt64();
            if (!rows.contains(k))
                order << k;
            rows.insert(k, values);
        }
        from.Close();
    }

    CLockedRecordset to(db);
    to.Open(dbOpenDynaset, bracket(table));
    // Rows the backup lacks go first, so that no unique name stands in the way.
    for (; !to.IsEOF(); to.MoveNext())
        if (!rows.contains(to.GetFieldValue(key).ToInt64()))
            to.Delete();
    to.Requery();

    QSet<qint64> present;
    for (; !to.IsEOF(); to.MoveNext()) {
        const qint64 k = to.GetFieldValue(key).ToInt64();
        present.insert(k);
        const QList<COleVariant>& values = rows[k];
        bool editing = false;
        for (int i = 0; i < fields.size(); ++i) {
            const COleVariant current = to.GetFieldValue(fields[i]);
            if (current == values[i] || (current.IsNullOrEmpty() && values[i].IsNullOrEmpty()))
                continue;
            if (!editing) {
                to.Edit();
                editing = true;
            }
            if (values[i].IsNullOrEmpty())
                to.SetFieldValueNull(fields[i]);
            else
                to.SetFieldValue(fields[i], values[i]);
        }
        if (editing)
            to.Update();
    }
    for (const qint64 k : std::as_const(order)) {
        if (present.contains(k))
            continue;
        const QList<COleVariant>& values = rows[k];
        to.AddNew();
        for (int i = 0; i < fields.size(); ++i)
            if (!values[i].IsNullOrEmpty())
                to.SetFieldValue(fields[i], values[i]);
        to.Update();
    }
    to.Close();
}

bool CRestore::RestoreFromDatabase(CZorDocument* doc, const QString& path, bool confirm)
{
    CDaoDatabase* db = doc ? doc->GetDatabase() : nullptr;
    if (!db || path.isEmpty())
        return false;

    CSourceDatabase source;
    if (!source.Open(path, db))
        return false;

    bool other = false;
    try {
        other = BelongsToOtherTourney(source.GetDatabase(), db);
    } catch (const CDaoException& e) {
        DisplayDaoException(&e);
        return false;
    }
    if (confirm) {
        const QDateTime when = QFileInfo(path).lastModified();
        QString question = zor::FormatString(IDS_RESTORE_QUESTION, QFileInfo(path).fileName(),
                                             when.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")));
        if (other)
            question = zor::LoadString(IDS_BACKUP_NOT_MATCHING) + QStringLiteral("\n\n") + question;
        if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
            return false;
        // The state being replaced stays available as a backup of its own.
        QString unused;
        if (CBackup::CreateBackup(doc->GetDatabasePath(), false, true, unused) == CBackup::BACKUP_FAILED)
            return false;
    } else if (other) {
        AfxMessageBox(IDS_BACKUP_NOT_MATCHING, MB_OK | MB_ICONWARNING);
    }

    int kind = 0;
    // The views hear of the restore once the document knows the restored kind.
    CUpdatesHeld held(doc);
    try {
        {
            CDaoTransaction trans(db);
            CopyConfiguration(source.GetDatabase(), db);
            for (const QString& table : Tables())
                CopyTable(source.GetDatabase(), db, table);
            // The other computers re-read the configuration record as well.
            doc->AnnounceChange(hint::EntrantData | hint::Tourney | hint::Teams | hint::Configuration);
            trans.Commit();
        }
        source.Close();
        if (CTourneySet* set = doc->GetTourneySet()) {
            set->Requery();
            if (!set->IsEOF() && !set->IsFieldNull(&set->m_TourneyKind))
                kind = int(set->m_TourneyKind);
        }
    } catch (const CDaoException& e) {
        DisplayDaoException(&e);
        if (CTourneySet* set = doc->GetTourneySet()) {
            try {
                set->Requery();
            } catch (const CDaoException&) {}
        }
        return false;
    }
    CTourneySet* set = doc->GetTourneySet();
    if (!set || !set->IsEOF()) {
        try {
            doc->SetTourneyKind(kind);  // the record holds it already; this sets the member
        } catch (const CDaoException& e) {
            DisplayDaoException(&e);
        }
    }
    if (kind == TOURNEY_KIND_NONE)
        doc->SetDocKind(DOC_KIND_ORDINARY);
    return true;
}
