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
#include "port/UiPort.h"
#include "strings/Sprintf.h"
#include "strings/StringUtil.h"
#include "stringids/common.h"
#include "stringids/file-holders.h"
#include "foundation/document/CompetitionStages.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The federation file is written for individual and team tournaments and mini championships.
bool federationFileBuilt(const CZorDocument* doc)
{
    return doc->GetTourneyKind() == TOURNEY_KIND_INDIVIDUAL || doc->GetTourneyKind() == TOURNEY_KIND_TEAM;
}

}  // namespace

int CTourneyExport::FileTypeOf(const QString& path)
{
    const QString ext = QFileInfo(path).suffix().toLower();
    if (ext == QLatin1String("zorx"))
        return TourneyFile;
    if (ext == QLatin1String("csv"))
        return TableFile;
    if (ext == QLatin1String("xml"))
        return FederationFile;
    return UnknownFile;
}

int CTourneyExport::ExportTourneyFile(const QString& path)
{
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
    zor::UiPort().EndWaitCursor();
    if (!ok) {
        DisplayLastError(error);
        return 0;
    }
    return 1;
}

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
    QString zorx = zor::LoadString(IDS_FILTER_TOURNEY);
    while (zorx.endsWith(QLatin1Char('|')))
        zorx.chop(1);
    // Only the kinds that are built: the federation file in individual tournaments.
    const QStringList exportKinds = zor::LoadString(IDS_FILTER_EXPORT).split(QLatin1Char('|'));
    const int kinds = federationFileBuilt(m_pDoc) ? 4 : 2;
    request.filter = zorx + QLatin1Char('|') + exportKinds.mid(0, kinds).join(QLatin1Char('|')) + QStringLiteral("||");
    request.defaultExt = QStringLiteral("zorx");
    request.initialDir = lastFolder;
    request.confirmOverwrite = true;
    QString path;
    unsigned error = 0;
    if (!zor::UiPort().GetFileName(request, path, error)) {
        if (error)
            AfxMessageBox(zor::FormatString(IDS_DIALOG_ERROR, error));
        return 0;
    }
    const int type = FileTypeOf(path);
    if (type == TourneyFile && zor::IsSameFile(path, m_pDoc->GetDatabasePath())) {
        AfxMessageBox(IDS_EXPORT_TO_OWN_FILE, MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    lastFolder = QFileInfo(path).absolutePath();
    switch (type) {
    case TourneyFile: return ExportTourneyFile(path);
    case TableFile: return CDelimitedTable(m_pDoc, m_host).ExportTableFile(path);
    case FederationFile: return ExportFederationFile(path);
    default:
        AfxMessageBox(zor::FormatString(IDS_ILLEGAL_FILE_TYPE, QFileInfo(path).suffix()), MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
}

int CTourneyExport::ExportFederationFile(const QString& path)
{
    if (!federationFileBuilt(m_pDoc)) {
        // A tournament without kind has nothing the federation's file could hold.
        AfxMessageBox(zor::FormatString(IDS_ILLEGAL_FILE_TYPE, QFileInfo(path).suffix()), MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    // Later stages are written inside their first stage's element: the chooser offers first stages.
    const bool mini = m_pDoc->GetDocKind() == DOC_KIND_MINI_CHAMPIONSHIP;
    XmlExportCompRequest choose;
    choose.offerDelete = mini;
    CCompetitionsSet comps(m_pDoc, m_pDoc->GetDatabase());
    comps.m_strSort = QStringLiteral("ID");
    comps.Open();
    for (; !comps.IsEOF(); comps.MoveNext()) {
        CCompetitionsSet feeders(m_pDoc, m_pDoc->GetDatabase());
        feeders.m_strFilter = CCompetitionStages::FeederCriteria(comps.m_ID);
        feeders.Open();
        if (!feeders.IsEOF())
            continue;
        choose.compTexts << comps.m_Name;
        choose.compIds << int(comps.m_ID);
    }
    // A chooser this build lacks is told by the port.
    if (zor::AskDialog(choose) != IDOK || choose.ids.isEmpty())
        return 0;
    QList<long> ids;
    for (int id : std::as_const(choose.ids))
        ids << id;
    zor::UiPort().BeginWaitCursor();
    bool written = false;
    QList<long> unregistered;
    if (mini) {
        CMiniXmlFile file(m_pDoc, m_host);
        written = CMiniXmlExport(file).ExportFile(path, ids, choose.purpose);
    } else if (m_pDoc->GetTourneyKind() == TOURNEY_KIND_TEAM) {
        CZorXmlFile file(m_pDoc);
        file.OpenRecordsets();
        CTeamXmlExport exporter(file);
        written = exporter.ExportFile(path, ids, choose.purpose != XmlExportCompRequest::ImportResults);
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
