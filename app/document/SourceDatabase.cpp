/*
 * Opens a second tournament file for reading and hands out its open database. The file is opened
 * directly and its tables and fields are compared with a reference database; if it lacks one, the
 * connection is given up for an upgraded copy in a temporary folder. Database and folder are held
 * side by side, and the database has to go first because its file may lie in that folder.
 */
#include "SourceDatabase.h"

#include "Backup.h"

#include "dao/DaoDatabase.h"
#include "dao/DaoException.h"
#include "dao/DaoFileCopy.h"
#include "dao/DaoTempCopy.h"
#include "dao/DaoTableDef.h"
#include "foundation/util/ErrorDisplay.h"
#include "runtime/SystemErrors.h"
#include "foundation/document/ZorDocument.h"
#include "foundation/sets/DaoErrorDisplay.h"

namespace {

// Reaches the document base's opening with upgrade for a file of our own.
class CUpgradeOpener : public CZorDocument
{
public:
    using CZorDocument::OpenTmpDb;
};

}  // namespace

CSourceDatabase::CSourceDatabase() = default;

CSourceDatabase::~CSourceDatabase()
{
    Close();
}

// Keeps m_path. The database is closed and released before the folder, since the file in the
// folder is in use until then.
void CSourceDatabase::Close()
{
    if (m_db && m_db->IsOpen())
        m_db->Close();
    m_db.reset();
    m_tempCopy.reset();
}

// A missing table raises in Open and comes back as an empty list, which IsOlderThan reads as
// lacking each field.
QStringList CSourceDatabase::FieldNames(CDaoDatabase* db, const QString& table)
{
    QStringList names;
    try {
        CDaoTableDef def(db);
        def.Open(table);
        for (int i = 0; i < def.GetFieldCount(); ++i) {
            CDaoFieldInfo info;
            def.GetFieldInfo(i, info);
            names << info.m_strName;
        }
        def.Close();
    } catch (const CDaoException&) {
        names.clear();
    }
    return names;
}

// Additional tables or fields in db do not count. If reference has ID and Name and db just ID, the
// answer is true.
bool CSourceDatabase::IsOlderThan(CDaoDatabase* db, CDaoDatabase* reference)
{
    const int count = reference->GetTableDefCount();
    for (int i = 0; i < count; ++i) {
        CDaoTableDefInfo info;
        reference->GetTableDefInfo(i, info);
        const QStringList have = FieldNames(db, info.m_strName);
        for (const QString& field : FieldNames(reference, info.m_strName))
            if (!have.contains(field, Qt::CaseInsensitive))
                return true;
    }
    return false;
}

bool CSourceDatabase::Open(const QString& path, CDaoDatabase* reference)
{
    Close();
    m_path = path;
    auto db = std::make_unique<CDaoDatabase>();
    try {
        // Shared and read-only.
        db->Open(path, false, true);
    } catch (const CDaoException& e) {
        DisplayDaoException(&e);
        return false;
    }
    if (!reference || !IsOlderThan(db.get(), reference)) {
        m_db = std::move(db);
        return true;
    }
    db->Close();

    // An older file: upgrade a consistent copy of it, never the file itself.
    auto folder = std::make_unique<zor::dao::CTempCopyFolder>();
    if (!folder->IsValid()) {
        DisplayLastError(ERROR_CANTWRITE);
        return false;
    }
    const QString temp = folder->FilePath(QStringLiteral("Quelle.zorx"));
    if (const unsigned long error = zor::dao::CopyDatabaseFile(path, temp, 0)) {
        DisplayLastError(error);
        return false;
    }
    CUpgradeOpener opener;
    int status = 0;
    CDaoDatabase* upgraded = opener.OpenTmpDb(temp, status, true, false);
    if (!upgraded)
        return false;
    // m_db takes ownership of the opened copy; on the failures above, the local folder goes out of
    // scope instead.
    m_db.reset(upgraded);
    m_tempCopy = std::move(folder);
    return true;
}
