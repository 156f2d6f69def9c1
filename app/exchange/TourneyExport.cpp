#include "TourneyExport.h"

#include "DelimitedTable.h"
#include "ExchangeHost.h"
#include "TourneyMerge.h"

#include "foundation/util/ErrorDisplay.h"
#include "foundation/util/NotBuilt.h"
#include "foundation/document/ZorDocument.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "strings/Sprintf.h"
#include "strings/StringUtil.h"
#include "stringids/common.h"

#include <QFileInfo>

namespace {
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
    // Only the kinds that are built: the table's filter, not yet the federation file's.
    const QStringList exportKinds = zor::LoadString(IDS_FILTER_EXPORT).split(QLatin1Char('|'));
    request.filter = zorx + QLatin1Char('|') + exportKinds.mid(0, 2).join(QLatin1Char('|')) + QStringLiteral("||");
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
    case TourneyFile:
        return ExportTourneyFile(path);
    case TableFile:
        return CDelimitedTable(m_pDoc, m_host).ExportTableFile(path);
    case FederationFile:
        zor::ServiceNotBuilt(QStringLiteral("Export in eine click-TT-Schnittstellendatei"));
        return 0;
    default:
        AfxMessageBox(zor::FormatString(IDS_ILLEGAL_FILE_TYPE, QFileInfo(path).suffix()), MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
}
