#include "drawsheets/ui/SheetRender.h"

#include "document/ZorDoc.h"
#include "drawsheets/LayoutCheck.h"
#include "drawsheets/MatchPlanLoader.h"
#include "drawsheets/SheetFit.h"
#include "drawsheets/SheetFonts.h"
#include "drawsheets/SheetOptions.h"
#include "drawsheets/SheetOverview.h"
#include "drawsheets/SheetDrawing.h"
#include "drawsheets/SheetPainter.h"
#include "drawsheets/SheetPrintJob.h"
#include "foundation/sets/CompetitionsSet.h"
#include "foundation/sets/SubCompetitionsSet.h"
#include "port/StringTable.h"
#include "print/PainterCanvas.h"
#include "printing/ui/PageLayoutCheck.h"
#include "strings/Sprintf.h"
#include "stringids/drawsheets.h"
#include "stringids/drawsheets-ko.h"
#include "stringids/sheetcheck.h"
#include "stringids/tournament.h"

#include <QFileInfo>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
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

// The layout checker over one drawn page; the number of findings, listed in out.
int renderCheckPage(zor::printing::PageToCheck page, const CMatchPlanData& d, int number, QTextStream& out)
{
    // With Truncate the layout cuts names to their columns: only whole names are held to being whole.
    if (!d.device.m_Param.m_Truncate)
        for (const QString& name : SheetColumn(d.facts.m_Slots, &SheetSlot::Name))
            if (!name.isEmpty())
                page.fullNames << name;
    const QList<zor::canvas::LayoutFinding> found = zor::printing::CheckPageLayout(page);
    if (!found.isEmpty()) {
        out << zor::FormatString(IDS_PLAN_TOOL_CHECK_PAGE, number, int(found.size())) << Qt::endl;
        out << zor::canvas::CLayoutChecker::Describe(found) << Qt::endl;
    }
    return int(found.size());
}

// Arguments: file, competition, output, [sub-competition], [--page n].
bool renderArguments(QStringList args, QStringList& plain, int& page)
{
    page = 0;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--page") || a == QLatin1String("--seite")) {
            bool ok = false;
            page = i + 1 < args.size() ? args[i + 1].toInt(&ok) : 0;
            if (!ok || page < 1)
                return false;
            ++i;
        } else if (a.startsWith(QLatin1String("--"))) {
            return false;  // an option the tool does not know
        } else {
            plain << a;
        }
    }
    if (plain.size() < 3 || plain.size() > 4)
        return false;
    // The sub-competition is a number; anything else would quietly draw the whole competition.
    bool ok = true;
    if (plain.size() == 4 && (plain[3].toLong(&ok) < 0 || !ok))
        return false;
    return true;
}

// The state the steps of one run share.
struct RenderRun
{
    CMatchPlanData& data;
    CSheetFonts& fonts;
    QString title;
    QString output;
    bool pdf = false;
    int page = 0;  // the printed page asked for; 0: all (PDF) or the screen layout (PNG)
    QTextStream& err;
    QTextStream* findings = nullptr;
    bool written = false;
    int faults = 0;
};

// Printed pages: A4 as the window prints it, orientation chosen as there (automatic).
const QSize kPaper(2100, 2970);

// The competition's plan read into data, the sub-competition read in sub; the title of the competition.
QString renderLoadPlan(CZorDoc& doc, long compID, const QStringList& args, CMatchPlanData& data, long& sub)
{
    CMatchPlanLoader loader(&doc, data);
    sub = args.size() == 4 ? args[3].toLong() : 0;
    {
        CCompetitionsSet comp(&doc, doc.GetDatabase());
        comp.m_strFilter = zor::Sprintf(QStringLiteral("ID = %ld"), compID);
        comp.Open();
        const int mode = comp.IsFieldNull(&comp.m_PlayMode) ? int(kNoPlan) : int(comp.m_PlayMode);
        if (sub == 0 && (mode == kKoPlan || mode == kSwissPlan))
            sub = renderFirstSubCompetition(doc, compID);
    }
    loader.LoadPlan(compID, sub);
    return loader.GetCompTitle();
}

// Each printed page from first to last laid out once more and looked at by the layout checker.
void renderCheckPrintedPages(RenderRun& run, CSheetPrintJob& job, int first, int last)
{
    // 0.1 mm at 300 dpi as the PDF has them; texts stay inside the layout's margins.
    zor::printing::PageToCheck check;
    check.mapping = zor::canvas::CCanvasMapping::Metric(zor::canvas::Unit::TenthMm, 300, 300);
    check.textsInsidePrintable = true;
    check.readable = true;
    for (int page = first; page <= last; ++page) {
        const int sheet = job.SheetOfPage(page);
        job.LoadSheet(sheet);
        check.page = job.PaperOf(sheet);
        check.printable = job.UsableRect(sheet);
        check.draw = [&job, page](zor::canvas::ICanvas& canvas) { job.DrawPage(canvas, page); };
        run.faults += renderCheckPage(check, job.Data(), page, *run.findings);
    }
}

void renderWritePdf(RenderRun& run, CSheetPrintJob& job, int first, int last)
{
    QPdfWriter writer(run.output);
    writer.setResolution(300);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    const auto turn = [&](int page) {
        writer.setPageOrientation(job.IsLandscape(job.SheetOfPage(page)) ? QPageLayout::Landscape
                                                                         : QPageLayout::Portrait);
    };
    turn(first);
    QPainter painter;
    if (painter.begin(&writer)) {
        for (int page = first; page <= last; ++page) {
            if (page > first) {
                turn(page);
                writer.newPage();
            }
            zor::canvas::CPainterCanvas canvas(painter, zor::canvas::Unit::TenthMm, QPoint(), true);
            job.DrawPage(canvas, page);
        }
        run.written = painter.end();
    }
}

// One printed page as a picture at 150 dpi.
void renderWritePagePicture(RenderRun& run, CSheetPrintJob& job, int page)
{
    constexpr double dotsPerTenthMm = 150.0 / 254.0;
    const QSize paper = job.PaperOf(job.SheetOfPage(page));
    QImage image(int(paper.width() * dotsPerTenthMm), int(paper.height() * dotsPerTenthMm), QImage::Format_RGB32);
    image.setDotsPerMeterX(5906);
    image.setDotsPerMeterY(5906);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        zor::canvas::CPainterCanvas canvas(painter, zor::canvas::Unit::TenthMm, QPoint(), true);
        job.DrawPage(canvas, page);
    }
    run.written = image.save(run.output, "PNG");
}

// The printer layout through the window's print job (same margins, head, foot and page division):
// all pages into the PDF, or the page asked for; false when that page does not exist.
bool renderPrinted(RenderRun& run, CZorDoc& doc, const CSheetPrintJob::Sheet& sheet)
{
    CSheetPrintJob job(&doc);
    job.SetSheets({sheet});
    const int pages = std::max(job.Prepare(kPaper, 0), 1);
    if (run.page > pages) {
        run.err << zor::FormatString(IDS_PLAN_TOOL_NO_PAGE, run.page, pages) << Qt::endl;
        return false;
    }
    const int first = run.page > 0 ? run.page : 1;
    const int last = run.page > 0 ? run.page : pages;
    if (run.findings)
        renderCheckPrintedPages(run, job, first, last);
    if (run.pdf)
        renderWritePdf(run, job, first, last);
    else
        renderWritePagePicture(run, job, first);
    return true;
}

// The screen layout as one picture.
void renderScreen(RenderRun& run)
{
    CMatchPlanData& data = run.data;
    data.device.m_PageWidth = 800;
    data.device.m_PageHeight = 600;
    CSheetPage window;
    const QSize extent = CSheetFit(data, window).ComputeSheetExtent();
    data.device.m_SheetWidth = extent.width();
    data.device.m_SheetHeight = extent.height();
    const QSize overview = OverviewExtent(data);
    const bool sheet = data.facts.m_PlayMode == kKoPlan || data.facts.m_PlayMode == kDoubleKoPlan ||
                       data.facts.m_PlayMode == kGroupPlan || data.facts.m_PlayMode == kSwissPlan;
    const QSize size = sheet ? QSize(std::max({data.device.m_SheetWidth, data.device.m_PageWidth, overview.width()}),
                                     std::max({data.device.m_SheetHeight, data.device.m_PageHeight, overview.height()}))
                             : overview;
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        zor::canvas::CPainterCanvas canvas(painter);
        DrawSheet(canvas, data, run.fonts, run.title, QPoint(), window);
    }
    run.written = image.save(run.output, "PNG");
    if (run.findings) {
        zor::printing::PageToCheck check;
        check.mapping = zor::canvas::CCanvasMapping::Device(image.logicalDpiX(), image.logicalDpiY());
        check.page = size;
        check.draw = [&](zor::canvas::ICanvas& canvas) {
            DrawSheet(canvas, data, run.fonts, run.title, QPoint(), window);
        };
        run.faults += renderCheckPage(check, data, 1, *run.findings);
    }
}

}  // namespace

int RunSheetRender(const QStringList& arguments, QTextStream& err, QTextStream* findings)
{
    QStringList args;
    int page = 0;
    if (!renderArguments(arguments, args, page)) {
        err << zor::LoadString(IDS_PLAN_TOOL_USAGE) << Qt::endl;
        if (findings)
            err << zor::LoadString(IDS_PLAN_TOOL_CHECK_USAGE) << Qt::endl;
        return 1;
    }
    const QString file = args[0];
    const QString output = args[2];
    const QString suffix = QFileInfo(output).suffix().toLower();
    const bool pdf = suffix == QLatin1String("pdf");
    if (!pdf && suffix != QLatin1String("png")) {
        err << zor::FormatString(IDS_PLAN_TOOL_BAD_SUFFIX, output) << Qt::endl;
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
    // A folder that is missing or cannot be written is refused before the sheet is drawn.
    const QFileInfo folder(QFileInfo(output).absolutePath());
    if (!folder.isDir() || !folder.isWritable()) {
        err << zor::FormatString(IDS_PLAN_TOOL_NO_OUTPUT, output) << Qt::endl;
        return 4;
    }

    CMatchPlanData data;
    data.device.m_Device = pdf ? kPrinter : kDisplay;
    ReadSheetOptions(data.choices);
    ReadSortForRanks(data.choices);
    long sub = 0;
    const QString title = renderLoadPlan(*doc, compID, args, data, sub);
    for (const QString& note : std::as_const(data.outcome.m_Unplaced))
        err << note << Qt::endl;

    const int plan = data.facts.m_PlayMode < 0 ? kKoPlan : data.facts.m_PlayMode;
    data.device.m_Param.ReadParam(plan, data.facts.m_CompType, data.device.m_Device, 100, pdf ? 100 : 0);
    GuardLayout(data.device.m_Param);
    CSheetFonts fonts;
    fonts.Prepare(pdf, data.device.m_Param);

    RenderRun run{data, fonts, title, output, pdf, page, err, findings};
    if (pdf || page > 0) {
        if (!renderPrinted(run, *doc, {compID, sub}))
            return 1;
    } else {
        renderScreen(run);
    }
    if (!run.written) {
        err << zor::FormatString(IDS_PLAN_TOOL_NO_OUTPUT, output) << Qt::endl;
        return 4;
    }
    if (findings && run.faults == 0)
        *findings << zor::LoadString(IDS_PLAN_TOOL_CHECK_CLEAN) << Qt::endl;
    return run.faults > 0 ? 5 : 0;
}

}  // namespace zor::drawsheets
