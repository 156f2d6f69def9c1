/*
 * Writes the open tournament out as a copy of its database file, as a delimited table or as the
 * federation's XML file. OnExport runs the save dialog and passes the path on by the chosen type;
 * the Export methods can also be called directly with a path, so the checks that protect the
 * target file stand in them too. The object holds just the document and the host and keeps nothing
 * between calls. A non-zero result means that something was written.
 */
#include "TourneyExport.h"

#include "DelimitedTable.h"
#include "ExchangeHost.h"
#include "TourneyMerge.h"
#include "exchange/ExchangePlayerRows.h"
#include "exchange/IndivXmlExport.h"
#include "exchange/MiniXmlExport.h"
#include "exchange/MiniXmlFile.h"
#include "exchange/TeamXmlExport.h"
#include "exchange/IndivXmlFile.h"
#include "exchange/UnregPlayersRequest.h"
#include "exchange/XmlExportCompRequest.h"

#include "foundation/sets/CompetitionsSet.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"

#include "dao/FileHolders.h"
#include "foundation/util/ErrorDisplay.h"
#include "foundation/document/ZorDocument.h"
#include "port/StringTable.h"
#include "port/FileTypeChoice.h"
#include "port/UiPort.h"
#include "strings/Sprintf.h"
#include "strings/StringUtil.h"
#include "stringids/common.h"
#include "stringids/file-holders.h"
#include "foundation/document/CompetitionStages.h"

#include <QDir>
#include <QFileInfo>

int CTourneyExport::ExportTourneyFile(const QString& path)
{
    // Copying a file onto itself would put the open database at risk, so this is checked here as
    // well as in OnExport, for callers that bring their own path.
    if (zor::IsSameFile(path, m_pDoc->GetDatabasePath())) {
        AfxMessageBox(IDS_EXPORT_TO_OWN_FILE, MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    // A tournament open in another window or program would lose what it writes next.
    if (zor::dao::IsFileHeld(path)) {
        AfxMessageBox(zor::FormatString(IDS_FILE_HELD_ELSEWHERE, QDir::toNativeSeparators(path)),
                      MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    zor::UiPort().BeginWaitCursor();
    unsigned long error = 0;
    const bool ok = CTourneyMerge::CopyTourneyFile(m_pDoc->GetDatabasePath(), path, &error);
    // The wait cursor ends before the result is looked at, so that the error box below does not
    // appear under it.
    zor::UiPort().EndWaitCursor();
    if (!ok) {
        DisplayLastError(error);
        return 0;
    }
    return 1;
}

// OnExport does not come this way: there CDelimitedTable finds out the table, here the caller
// names it by number.
int CTourneyExport::ExportTableFile(int table, const QString& path)
{
    CDelimitedTable exporter(m_pDoc, m_host);
    return exporter.Export(table, path);
}

int CTourneyExport::OnExport(QString& lastFolder)
{
    zor::FileDialogRequest request;
    request.open = false;
    request.title = zor::LoadString(IDS_EXPORT_TITLE);
    // The tournament file, the table and the federation's file: the types 1 to 3 of the dialog.
    request.filter = zor::LoadString(IDS_FILTER_TOURNEY);
    // The tournament filter loses its last character so that the second string continues the list
    // instead of following its end.
    request.filter.chop(1);
    request.filter += zor::LoadString(IDS_FILTER_EXPORT);
    request.defaultExt = QStringLiteral("zorx");
    request.initialDir = lastFolder;
    request.confirmOverwrite = true;
    QString path;
    int type = TourneyFile;
    unsigned error = 0;
    // A cancelled dialog leaves error at 0 and ends silently; a non-zero error is shown first.
    // Both leave lastFolder as it was.
    if (!zor::GetFileNameOfType(request, TourneyFile, path, type, error)) {
        if (error)
            AfxMessageBox(zor::FormatString(IDS_DIALOG_ERROR, error));
        return 0;
    }
    // ExportTourneyFile repeats this test, but here it comes before lastFolder is changed, so a
    // refused choice does not move the folder.
    if (type == TourneyFile && zor::IsSameFile(path, m_pDoc->GetDatabasePath())) {
        AfxMessageBox(IDS_EXPORT_TO_OWN_FILE, MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    // From here on the folder follows the choice, even if the export itself then fails or is
    // cancelled.
    lastFolder = QFileInfo(path).absolutePath();
    // The file type chosen in the dialog decides, whatever the file's name ends with.
    switch (type) {
    case TableFile: return CDelimitedTable(m_pDoc, m_host).ExportTableFile(path);
    case FederationFile: return ExportFederationFile(path);
    default: return ExportTourneyFile(path);
    }
}

// Offers the first stages in a chooser, then lets one of three writers produce the file, by
// document kind first and tournament kind second.
int CTourneyExport::ExportFederationFile(const QString& path)
{
    // Later stages are written inside their first stage's element: the chooser offers first stages.
    const bool mini = m_pDoc->GetDocKind() == DOC_KIND_MINI_CHAMPIONSHIP;
    XmlExportCompRequest choose;
    choose.offerDelete = mini;
    CCompetitionsSet comps(m_pDoc, m_pDoc->GetDatabase());
    comps.m_strSort = QStringLiteral("ID");
    comps.Open();
    for (; !comps.IsEOF(); comps.MoveNext()) {
        // A competition that has at least one feeder is a later stage and is skipped; one without
        // feeders is offered.
        CCompetitionsSet feeders(m_pDoc, m_pDoc->GetDatabase());
        feeders.m_strFilter = CCompetitionStages::FeederCriteria(comps.m_ID);
        feeders.Open();
        if (!feeders.IsEOF())
            continue;
        // Texts and identifiers are parallel lists: entry n of one belongs to entry n of the
        // other, so both must grow together.
        choose.compTexts << comps.m_Name;
        choose.compIds << int(comps.m_ID);
    }
    // A chooser this build lacks is told by the port.
    if (zor::AskDialog(choose) != IDOK)
        return 0;
    // Without a kind (and no mini championship) there is no writer for the tournament.
    const int kind = m_pDoc->GetTourneyKind();
    if (!mini && kind != TOURNEY_KIND_INDIVIDUAL && kind != TOURNEY_KIND_TEAM)
        return 0;
    QList<long> ids;
    for (int id : std::as_const(choose.ids))
        ids << id;
    zor::UiPort().BeginWaitCursor();
    bool written = false;
    // Stays empty for a mini championship, so the notice at the end is then not shown.
    QList<long> unregistered;
    if (mini) {
        CMiniXmlFile file(m_pDoc, m_host);
        written = CMiniXmlExport(file).ExportFile(path, ids, choose.purpose);
    } else if (kind == TOURNEY_KIND_TEAM) {
        CZorXmlFile file(m_pDoc);
        // The team file needs its recordsets opened before the exporter uses it.
        file.OpenRecordsets();
        CTeamXmlExport exporter(file);
        // The team writer takes a yes or no instead of the purpose: false for ImportResults, true
        // for the other purposes.
        written = exporter.ExportFile(path, ids, choose.purpose != XmlExportCompRequest::ImportResults);
        // Taken while the exporter still exists; it ends with this branch, and the list is needed
        // after it.
        unregistered = exporter.Unregistered();
    } else {
        CIndivXmlFile file(m_pDoc);
        CIndivXmlExport exporter(file);
        written = exporter.ExportFile(path, ids, choose.purpose);
        unregistered = exporter.Unregistered();
    }
    zor::UiPort().EndWaitCursor();
    if (!written)
        return 0;
    if (!unregistered.isEmpty()) {
        // Only informs: their results were left out so that the federation's importer does not stop.
        const zor::ExchangePlayerRows rows = zor::PlayerRowsOfEntries(m_pDoc, unregistered);
        UnregPlayersRequest request;
        request.competitions = rows.competitions;
        request.players = rows.players;
        zor::AskDialog(request);
    }
    return 1;
}
