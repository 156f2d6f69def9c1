#include "TourneyExport.h"

#include "DelimitedTable.h"
#include "TourneyMerge.h"

#include "foundation/util/ErrorDisplay.h"
#include "foundation/document/ZorDocument.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "strings/Sprintf.h"
#include "strings/StringUtil.h"

#include <QFileInfo>

namespace {
}  // namespace

int CTourneyExport::FileTypeOf(const QString& path)
{
    const QString ext = QFileInfo(path).suffix().toLower();
    if (ext == QLatin1String("zorx"))
        return 1;
    if (ext == QLatin1String("csv"))
        return 2;
    if (ext == QLatin1String("xml"))
        return 3;
    return 0;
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
    CDelimitedTable exporter(m_pDoc);
    return exporter.Export(table, path);
}

int CTourneyExport::OnExport(QString& lastFolder, const std::function<int(const QString& path)>& chooseTable,
                             const std::function<int(const QString& path)>& exportXml)
{
    zor::FileDialogRequest request;
    request.open = false;
    request.title = zor::LoadString(IDS_EXPORT_TITLE);
    QString zorx = zor::LoadString(IDS_FILTER_TOURNEY);
    while (zorx.endsWith(QLatin1Char('|')))
        zorx.chop(1);
    request.filter = zorx + QLatin1Char('|') + zor::LoadString(IDS_FILTER_EXPORT);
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
    if (type == 1 && zor::IsSameFile(path, m_pDoc->GetDatabasePath())) {
        AfxMessageBox(IDS_EXPORT_TO_OWN_FILE, MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    lastFolder = QFileInfo(path).absolutePath();
    switch (type) {
    case 1:
        return ExportTourneyFile(path);
    case 2: {
        const int table = chooseTable ? chooseTable(path) : -1;
        return table < 0 ? 0 : ExportTableFile(table, path);
    }
    case 3:
        return exportXml ? exportXml(path) : 0;
    default:
        return 0;
    }
}
