// CDocExchangeHost: the document as the exchange classes' host.

#include "document/Services.h"
#include "document/ZorDoc.h"

#include "document/ExcelTabConfigRequest.h"

#include "document/DocExchangeHost.h"
#include "document/DocServices.h"
#include "foundation/vocab/Kinds.h"
#include "port/UiPort.h"

#include <QVariantMap>

int CDocExchangeHost::ClassStatus(long classId, int compType)
{
    return m_pDoc->GetClassCompetitionStatus(classId, compType);
}

void CDocExchangeHost::AfterImport()
{
    // Every person's namesake flag after records came in, those without a class too.
    m_pDoc->UpdateMultiStartFlags(0);
}

void CDocExchangeHost::AfterMerge()
{
    AfterImport();
}

QString CDocExchangeHost::PlayerName(long personId)
{
    return m_pDoc->Services().Entries().GetPlayerName(m_pDoc, personId);
}

bool CDocExchangeHost::CreateBackup()
{
    return m_pDoc->CreateBackup(true) != 0;
}

bool CDocExchangeHost::HasImportBackup()
{
    return !m_pDoc->GetLastBackupPath().isEmpty();
}

bool CDocExchangeHost::RestoreBackup()
{
    // Never an older backup: the last backup path is cleared when none was made for this import.
    return HasImportBackup() && m_pDoc->RestoreFromDatabase();
}

int CDocExchangeHost::ChooseTable(const QString& caption)
{
    ExcelTabConfigRequest request{.caption = caption,
                                  .teams = m_pDoc->GetTourneyKind() == TOURNEY_KIND_TEAM,
                                  .towns = m_pDoc->GetDocKind() == DOC_KIND_MINI_CHAMPIONSHIP};
    return zor::AskDialog(request) == IDOK ? request.table : -1;
}
