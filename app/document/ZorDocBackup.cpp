// The document's backups, restore and maintenance: each member hands the
// document to the class that does the work.

#include "document/ZorDoc.h"

#include "document/Backup.h"
#include "document/Restore.h"

#include "dao/DaoException.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/document/FileUpgrade.h"
#include "port/UiPort.h"
#include "foundation/sets/DaoErrorDisplay.h"
#include "stringids/common.h"

int CZorDoc::CreateBackup(bool beforeImport)
{
    const int result =
        CBackup::CreateBackup(GetDatabasePath(), beforeImport, m_nBackupBeforeImport != 0, m_strLastBackupPath);
    NoteBackups();
    return result;
}

bool CZorDoc::RestoreFromDatabase(const QString& path)
{
    const bool restored = CRestore::RestoreFromDatabase(this, path.isEmpty() ? m_strLastBackupPath : path);
    NoteBackups();
    // A tournament restored without kind waits for its form, whoever restored it (the command, a failed import).
    if (restored && GetTourneyKind() == TOURNEY_KIND_NONE) {
        EnableViewCommands(false);
        Services().Shell().ShowTourneyForm();
    }
    return restored;
}

void CZorDoc::OnBackup()
{
    CBackup::BackupCommand(GetDatabasePath());
    NoteBackups();
}

void CZorDoc::NoteBackups()
{
    m_bHasBackups = CBackup::HasBackups(GetDatabasePath());
}

void CZorDoc::OnRefreshQueries()
{
    try {
        CFileUpgrade(this).UpdateAllQueries(m_pDB);
    } catch (const CDaoException& e) {
        DisplayDaoException(&e);
    }
}

void CZorDoc::OnQTTRList()
{
    QString path = Files().GetQTTRListName();
    if (SelectListFile(path, QStringLiteral("qttr"), true) != IDOK)
        return;
    if (!CopyFileToTourneyFolder(path, IDS_QTTR_COPY_TO_FOLDER))
        return;
    try {
        if (!Files().SetQTTRListName(path))
            ShowFieldMessage(QStringLiteral("QTTRListFile"), IDS_QTTR_PATH_TOO_LONG);
    } catch (const CDaoException& e) {
        DisplayDaoException(&e);
    }
}
