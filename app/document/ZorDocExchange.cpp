// CZorDoc's delimited tables, qualifier lists, export and merge: each member
// hands the document, as the exchange classes' host, to the class that does
// the work.

#include "document/Services.h"
#include "document/ZorDoc.h"

#include "document/ExcelTabConfigRequest.h"

#include "document/DocExchangeHost.h"
#include "document/DocServices.h"
#include "exchange/DelimitedTable.h"
#include "exchange/QualifierImport.h"
#include "exchange/TourneyExport.h"
#include "exchange/TourneyMerge.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/sets/ClassesSet.h"
#include "port/UiPort.h"

#include <QVariantMap>

// Serves the document's exchanges in both directions: its commands start an import, export or
// merge, and the host lets the working object call back into the document. Each command builds the
// host on its stack, lends it to an object made for that one call and returns that object's
// result. Nothing in either object lasts to the next command; what must last, such as the path of
// the last backup, is in the document.
int CDocExchangeHost::ClassStatus(long classId, int compType)
{
    return m_pDoc->GetClassCompetitionStatus(classId, compType);
}

void CDocExchangeHost::AfterImport()
{
    // Every class's namesake flags after records came in.
    CClassesSet classes(m_pDoc, m_pDoc->GetDatabase());
    classes.Open();
    for (; !classes.IsEOF(); classes.MoveNext())
        m_pDoc->UpdateMultiStartFlags(classes.m_ID);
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
    // Only 0 counts as failure: 1 (written, or backups switched off) and 7 (unchanged) both let
    // the import go on. True therefore does not prove that a backup file was made; HasImportBackup
    // tells that.
    return m_pDoc->CreateBackup(true) != 0;
}

bool CDocExchangeHost::HasImportBackup()
{
    return !m_pDoc->GetLastBackupPath().isEmpty();
}

// Called without a path, RestoreFromDatabase takes the last backup path, so the test before &&
// must come first: it keeps a restore from starting with an empty path.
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
    // -1 stands for every result but IDOK, so callers must check for it before using the value as
    // a table.
    return zor::AskDialog(request) == IDOK ? request.table : -1;
}

// Expands to two declarations and a return, so it has to be the whole body of a function. The host
// is declared first because t receives it, and so is also destroyed after t. The call is pasted
// behind "t.", which makes ImportTableFile below the table's method and not a recursion.
#define ZOR_WITH_TABLE(call)                                                                                           \
    CDocExchangeHost host(this);                                                                                       \
    CDelimitedTable t(this, host);                                                                                     \
    return t.call

int CZorDoc::ImportTableFile(const QString& path)
{
    ZOR_WITH_TABLE(ImportTableFile(path));
}
int CZorDoc::ExportTableFile(const QString& path)
{
    ZOR_WITH_TABLE(ExportTableFile(path));
}
int CZorDoc::ImportParticipantsTable(const QString& path)
{
    ZOR_WITH_TABLE(ImportTable(CDelimitedTable::Participants, path));
}
int CZorDoc::ImportClubsTable(const QString& path)
{
    ZOR_WITH_TABLE(ImportTable(CDelimitedTable::Clubs, path));
}
int CZorDoc::ImportTeamsTable(const QString& path)
{
    ZOR_WITH_TABLE(ImportTable(CDelimitedTable::Teams, path));
}
int CZorDoc::ExportParticipantsTable(const QString& path)
{
    ZOR_WITH_TABLE(ExportParticipants(path));
}
int CZorDoc::ExportClubsTable(const QString& path)
{
    ZOR_WITH_TABLE(ExportClubs(path));
}
int CZorDoc::ExportTeamsTable(const QString& path)
{
    ZOR_WITH_TABLE(ExportTeams(path));
}

int CZorDoc::ImportMiniQualifiers(const QString& path, int qualified, const QString& ruleSet)
{
    CDocExchangeHost host(this);
    // The club list is the one of the user's choice, not the one of ruleSet. The document keeps
    // owning it, and it is null when none can be loaded.
    return CQualifierImport(this, host).Run(path, qualified, GetClubList(), ruleSet);
}

int CZorDoc::OnExport(QString& lastFolder)
{
    CDocExchangeHost host(this);
    return CTourneyExport(this, host).OnExport(lastFolder);
}

int CZorDoc::MergeTourneyFiles(const QString& first, QString& lastFolder)
{
    CDocExchangeHost host(this);
    return CTourneyMerge(this, host).MergeFiles(first, lastFolder, [this](const QString& path) {
        int status = 0;
        // The status OpenTmpDb fills in is dropped here; the merge sees only the returned value.
        return OpenTmpDb(path, status, true, true);
    });
}

int CZorDoc::CopyTourneyData(CDaoDatabase* source)
{
    CDocExchangeHost host(this);
    return CTourneyMerge(this, host).CopyTourneyData(source);
}
