// The document's backups, restore, maintenance and record take-over: each
// member hands the document to the class that does the work.

#include "document/ZorDoc.h"

#include "document/Backup.h"
#include "document/DocExchangeHost.h"
#include "document/Restore.h"
#include "document/TourneyImport.h"

#include "dao/DaoException.h"
#include "port/UiPort.h"
#include "foundation/sets/DaoErrorDisplay.h"
#include "stringids/common.h"

int CZorDoc::CreateBackup(bool beforeImport)
{
    return CBackup::CreateBackup(GetDatabasePath(), beforeImport, m_nBackupBeforeImport != 0, m_strLastBackupPath);
}

bool CZorDoc::RestoreFromDatabase(const QString& path, bool confirm)
{
    return CRestore::RestoreFromDatabase(this, path.isEmpty() ? m_strLastBackupPath : path, confirm);
}

void CZorDoc::OnBackup()
{
    CBackup::BackupCommand(GetDatabasePath());
}

bool CZorDoc::CanRestore() const
{
    return CBackup::HasBackups(GetDatabasePath());
}

void CZorDoc::OnRefreshQueries()
{
    try {
        UpdateAllQueries(m_pDB);
    } catch (const CDaoException& e) {
        DisplayDaoException(&e);
    }
}

void CZorDoc::OnQTTRList()
{
    QString path = GetQTTRListName();
    if (SelectListFile(path, QStringLiteral("qttr"), true) != IDOK)
        return;
    if (!CopyFileToTourneyFolder(path, IDS_QTTR_COPY_TO_FOLDER))
        return;
    try {
        if (!SetQTTRListName(path))
            ShowFieldMessage(QStringLiteral("QTTRListFile"), IDS_QTTR_PATH_TOO_LONG);
    } catch (const CDaoException& e) {
        DisplayDaoException(&e);
    }
}

int CZorDoc::ImportConfiguration(CDaoDatabase* source, int)
{
    return CTourneyImport(this, source).ImportConfiguration();
}

int CZorDoc::ImportOptions(CDaoDatabase* source, int)
{
    return CTourneyImport(this, source).ImportOptions();
}

int CZorDoc::ImportClubs(CDaoDatabase* source, int)
{
    return CTourneyImport(this, source).ImportClubs();
}

int CZorDoc::ImportCompetition(CDaoDatabase* source, int, long compID)
{
    return CTourneyImport(this, source).ImportCompetition(compID);
}

int CZorDoc::ImportParticipants(CDaoDatabase* source, int, long classID)
{
    return CTourneyImport(this, source).ImportParticipants(classID);
}

int CZorDoc::ImportTeams(CDaoDatabase* source, int, long classID, bool withPlayers)
{
    return CTourneyImport(this, source).ImportTeams(classID, withPlayers);
}

int CZorDoc::ImportFromTourneyFile(CDaoDatabase* source, int dataType, const QList<long>& ids, bool withPlayers)
{
    CDocExchangeHost host(this);
    return CTourneyImport(this, source).ImportSelection(host, dataType, ids, withPlayers);
}
