// CZorDoc's delimited tables, qualifier lists, export and merge: the document
// plugs its own services into the exchange classes.

#include "document/ZorDoc.h"

#include "document/ExcelTabConfigRequest.h"

#include "exchange/DelimitedTable.h"
#include "exchange/QualifierImport.h"
#include "exchange/TourneyExport.h"
#include "exchange/TourneyMerge.h"
#include "foundation/sets/ClassesSet.h"
#include "port/UiPort.h"

#include <QVariantMap>

namespace {

// The "Excel-Format" dialog: the table to read or write, or -1 when cancelled.
int chooseTable(const QString& caption)
{
    ExcelTabConfigRequest request{.caption = caption};
    return zor::AskDialog(request) == IDOK ? request.table : -1;
}

}  // namespace

// Every class's namesake flags after records came in.
static void updateAllMultiStartFlags(CZorDoc* doc)
{
    CClassesSet classes(doc, doc->GetDatabase());
    classes.Open();
    for (; !classes.IsEOF(); classes.MoveNext())
        doc->UpdateMultiStartFlags(classes.m_ID);
}

static void plugHooks(CZorDoc* doc, CDelimitedTable& t)
{
    t.m_classStatus = [doc](long classId, int compType) { return doc->GetClassCompetitionStatus(classId, compType); };
    t.m_afterImport = [doc] { updateAllMultiStartFlags(doc); };
    t.m_createBackup = [doc] { return doc->CreateBackup(true) != 0; };
    t.m_restoreBackup = [doc] { doc->RestoreFromDatabase(); };
}

#define ZOR_WITH_TABLE(call)  \
    CDelimitedTable t(this);  \
    plugHooks(this, t);       \
    return t.call

int CZorDoc::ImportTableFile(const QString& path) { ZOR_WITH_TABLE(ImportTableFile(path, chooseTable)); }
int CZorDoc::ExportTableFile(const QString& path) { ZOR_WITH_TABLE(ExportTableFile(path, chooseTable)); }
int CZorDoc::ImportParticipantsTable(const QString& path) { ZOR_WITH_TABLE(ImportParticipants(path)); }
int CZorDoc::ImportClubsTable(const QString& path) { ZOR_WITH_TABLE(ImportClubs(path)); }
int CZorDoc::ImportTeamsTable(const QString& path) { ZOR_WITH_TABLE(ImportTeams(path)); }
int CZorDoc::ExportParticipantsTable(const QString& path) { ZOR_WITH_TABLE(ExportParticipants(path)); }
int CZorDoc::ExportClubsTable(const QString& path) { ZOR_WITH_TABLE(ExportClubs(path)); }
int CZorDoc::ExportTeamsTable(const QString& path) { ZOR_WITH_TABLE(ExportTeams(path)); }

int CZorDoc::ImportMiniQualifiers(const QString& path, int qualified, const QString& ruleSet)
{
    CQualifierImport importer(this);
    importer.m_classStatus = [this](long classId, int compType) { return GetClassCompetitionStatus(classId, compType); };
    const int result = importer.Import(path, qualified, GetClubList(), ruleSet);
    updateAllMultiStartFlags(this);
    return result;
}

int CZorDoc::OnExport(QString& lastFolder)
{
    CTourneyExport exporter(this);
    // Federation files are written by the data-exchange work; until then the
    // choice ends the command.
    return exporter.OnExport(lastFolder, chooseTable, {});
}

int CZorDoc::MergeTourneyFiles(const QString& first, QString& lastFolder)
{
    CTourneyMerge merge(this);
    merge.m_afterMerge = [this] { updateAllMultiStartFlags(this); };
    return merge.MergeFiles(first, lastFolder, [this](const QString& path) {
        int status = 0;
        return OpenTmpDb(path, status, true, true);
    });
}

int CZorDoc::CopyTourneyData(CDaoDatabase* source)
{
    return CTourneyMerge(this).CopyTourneyData(source);
}
