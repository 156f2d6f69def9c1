#include "drawsheets/ui/SheetRender.h"

#include "document/ZorDoc.h"
#include "drawsheets/LayoutCheck.h"
#include "drawsheets/MatchPlanLoader.h"
#include "drawsheets/SheetFit.h"
#include "drawsheets/SheetFonts.h"
#include "drawsheets/SheetOverview.h"
#include "drawsheets/TableSheets.h"
#include "foundation/sets/CompetitionsSet.h"
#include "foundation/sets/SubCompetitionsSet.h"
#include "foundation/util/Registry.h"
#include "port/StringTable.h"
#include "print/PainterCanvas.h"
#include "strings/Sprintf.h"
#include "StringIds.h"

#include <QFileInfo>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <memory>

namespace zor::drawsheets {

namespace {

// The competition named by its number, its stored name or its display name;
// compared here rather than put into a filter, so any text is just a name.
long renderFindCompetition(CZorDoc& doc, const QString& what)
{
    CCompetitionsSet comp(&doc, doc.GetDatabase());
    comp.Open();
    bool number = false;
    const long id = what.toLong(&number);
    for (; !comp.IsEOF(); comp.MoveNext())
        if ((number && comp.m_ID == id) || comp.m_Name == what || comp.GetName() == what)
            return comp.m_ID;
    return 0;
}

long renderFirstSubCompetition(CZorDoc& doc, long compID)
{
    CSubCompetitionsSet sub(&doc, doc.GetDatabase());
    sub.m_strFilter = zor::Sprintf(QStringLiteral("CompID = %ld"), compID);
    sub.m_strSort = QStringLiteral("ID");
    sub.Open();
    return sub.IsEOF() ? 0 : sub.m_ID;
}

void renderReadOptions(CMatchPlanData& d)
{
    CRegistry reg;
    const QString section = QStringLiteral("ViewMatchPlan");
    d.m_ShowGamesBelow = int(reg.GetProfileInt(section, QStringLiteral("ShowGamesBelow"), 0));
    d.m_ShowGamesLimit = int(reg.GetProfileInt(section, QStringLiteral("ShowGamesLimit"), 10));
    d.m_SuppressTables = int(reg.GetProfileInt(section, QStringLiteral("SuppressTables"), 1));
    d.m_SkipEmptyPages = int(reg.GetProfileInt(section, QStringLiteral("SkipEmptyPages"), 1));
    d.m_ShowStartTimes = int(reg.GetProfileInt(section, QStringLiteral("ShowStartTimes"), 1));
    d.m_SortForRanks = int(reg.GetProfileInt(section, QStringLiteral("SortForRanks"), 0));
}

}  // namespace

int RunSheetRender(const QStringList& args, QTextStream& err)
{
    if (args.size() < 3 || args.size() > 4) {
        err << zor::LoadString(IDS_PLAN_TOOL_USAGE) << Qt::endl;
        return 1;
    }
    const QString file = args[0];
    const QString output = args[2];
    const QString suffix = QFileInfo(output).suffix().toLower();
    const bool pdf = suffix == QLatin1String("pdf");
    if (!pdf && suffix != QLatin1String("png")) {
        err << zor::FormatString(IDS_PLAN_TOOL_NO_OUTPUT, output) << Qt::endl;
        return 4;
    }
    auto doc = std::make_unique<CZorDoc>();
    doc->m_bAutoDelete = false;
    if (!QFileInfo::exists(file) || !doc->OnOpenDocument(file)) {
        err << zor::FormatString(IDS_PLAN_TOOL_NO_FILE, file) << Qt::endl;
        return 2;
    }
    const long compID = renderFindCompetition(*doc, args[1]);
    if (compID == 0) {
        err << zor::FormatString(IDS_PLAN_TOOL_NO_COMP, args[1]) << Qt::endl;
        return 3;
    }

    CMatchPlanData data;
    data.m_Device = pdf ? kPrinter : kDisplay;
    // The tool only reads: no standings are recomputed, nothing is published.
    data.m_OptimizeWindowUpdates = 1;
    renderReadOptions(data);
    CMatchPlanLoader loader(doc.get(), data);
    long sub = args.size() == 4 ? args[3].toLong() : 0;
    {
        CCompetitionsSet comp(doc.get(), doc->GetDatabase());
        comp.m_strFilter = zor::Sprintf(QStringLiteral("ID = %ld"), compID);
        comp.Open();
        const int mode = comp.IsFieldNull(&comp.m_PlayMode) ? int(kNoPlan) : int(comp.m_PlayMode);
        if (sub == 0 && (mode == kKoPlan || mode == kSwissPlan))
            sub = renderFirstSubCompetition(*doc, compID);
    }
    loader.LoadPlan(compID, sub, 0);
    const QString title = loader.GetCompTitle();
    for (const QString& note : std::as_const(data.m_Unplaced))
        err << note << Qt::endl;

    const int plan = data.m_PlayMode < 0 ? kKoPlan : data.m_PlayMode;
    data.m_Param.ReadParam(plan, data.m_CompType, data.m_Device, 100, pdf ? 100 : 0);
    GuardLayout(data.m_Param);
    CSheetFonts fonts;
    fonts.Prepare(pdf, data.m_Param);

    bool written = false;
    if (pdf) {
        QPdfWriter writer(output);
        writer.setResolution(300);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageOrientation(QPageLayout::Landscape);
        const QRectF area = writer.pageLayout().paintRect(QPageLayout::Millimeter);
        data.m_PageWidth = int(area.width() * 10);
        data.m_PageHeight = int(area.height() * 10);
        CSheetFit(data).ComputeSheetExtent();
        QPainter painter;
        if (painter.begin(&writer)) {
            {
                zor::canvas::CPainterCanvas canvas(painter, zor::canvas::Unit::TenthMm, QPoint(), true);
                if (!DrawTableSheet(canvas, data, fonts, title))
                    DrawSheetOverview(canvas, data, fonts, title);
            }
            written = painter.end();
        }
    } else {
        data.m_PageWidth = 800;
        data.m_PageHeight = 600;
        CSheetFit(data).ComputeSheetExtent();
        const QSize size = OverviewExtent(data);
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            zor::canvas::CPainterCanvas canvas(painter);
            if (!DrawTableSheet(canvas, data, fonts, title))
                DrawSheetOverview(canvas, data, fonts, title);
        }
        written = image.save(output, "PNG");
    }
    if (!written) {
        err << zor::FormatString(IDS_PLAN_TOOL_NO_OUTPUT, output) << Qt::endl;
        return 4;
    }
    return 0;
}

}  // namespace zor::drawsheets
