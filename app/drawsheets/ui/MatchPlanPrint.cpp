#include "drawsheets/ui/MatchPlanPrint.h"

#include "document/ZorDoc.h"
#include "port/StringTable.h"
#include "print/PainterCanvas.h"
#include "printing/PageFrame.h"
#include "stringids/drawsheets-ko.h"
#include "stringids/files.h"
#include "stringids/playeropts.h"

#include <QDateTime>
#include <QPagedPaintDevice>
#include <QPainter>

namespace mpc = zor::canvas;

CMatchPlanPrint::CMatchPlanPrint(CZorDoc* doc) : CZorPrint(nullptr, doc), m_doc(doc), m_job(doc)
{}

void CMatchPlanPrint::SetSheets(QList<zor::drawsheets::CSheetPrintJob::Sheet> sheets)
{
    m_job.SetSheets(std::move(sheets));
}

int CMatchPlanPrint::GetPageCount(CPrintDialog*, PrinterParam* param, int)
{
    if (!HasSheets())
        return 0;
    SetPrintSizesOnTarget(param);
    const int pages = m_job.Prepare(m_sizePrint, m_nOrientation);
    m_firstLandscape = m_job.IsLandscape(0);
    const bool turned = m_sizePrint.width() > m_sizePrint.height();
    if (m_nOrientation == DMORIENT_AUTO)
        SettleOrientation(m_firstLandscape != turned);
    else
        SettleOrientation(false);
    return pages;
}

void CMatchPlanPrint::drawHead(mpc::ICanvas& c, int sheet, int page)
{
    // The head keeps its size whatever the print size.
    zor::drawsheets::CSheetFonts& fonts = m_job.HeadFonts();
    const QRect area = m_job.UsableRect(sheet);
    const int middle = area.left() + area.width() / 2;
    const auto at = [](int x, int y) { return QPoint(x, -y); };
    const mpc::TextAlign centreTop{mpc::HAlign::Centre, mpc::VAlign::Top};
    c.SetTextColour(mpc::kBlack);
    c.SetFont(fonts.Title);
    int y = area.top();
    const int line = c.TextExtent(QStringLiteral("Xg")).height();
    const QString name = m_doc ? m_doc->ConstructTourneyName() : QString();
    if (c.TextExtent(name).width() <= area.width()) {
        c.Text(at(middle, y), name, centreTop);
        y += line;
    } else {
        // Too wide: two lines in three quarters of the title's height.
        QString first, second;
        m_doc->SplitTourneyName(first, second);
        mpc::Font small = fonts.Title;
        small.tenthsOfPoint = small.tenthsOfPoint * 3 / 4;
        c.SetFont(small);
        const int smallLine = c.TextExtent(QStringLiteral("Xg")).height();
        c.Text(at(middle, y), players::print::FitToWidth(c, first, area.width()), centreTop);
        c.Text(at(middle, y + smallLine), players::print::FitToWidth(c, second, area.width()), centreTop);
        y += 2 * smallLine;
        c.SetFont(fonts.Title);
    }
    c.Text(at(middle, y), m_job.Title(), centreTop);
    y += line;
    c.SetFont(fonts.Foot);
    c.Text(at(area.right(), y), QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy  HH:mm")),
           {mpc::HAlign::Right, mpc::VAlign::Top});
    const int bottom = area.top() + area.height();
    c.Text(at(area.left(), bottom), zor::LoadString(IDS_APP_VERSION), {mpc::HAlign::Left, mpc::VAlign::Bottom});
    c.Text(at(middle, bottom), zor::FormatString(IDS_PLAN_PAGE, page), {mpc::HAlign::Centre, mpc::VAlign::Bottom});
    c.Text(at(area.right(), bottom), zor::LoadString(IDS_PO_NOTICE), {mpc::HAlign::Right, mpc::VAlign::Bottom});
}

void CMatchPlanPrint::Print(CDC* dc, CPrintInfo* info)
{
    const int page = info ? int(info->m_nCurPage) : 1;
    if (!HasSheets() || page < 1 || page > m_job.PageCount())
        return;
    const int sheet = m_job.SheetOfPage(page);
    m_job.LoadSheet(sheet);
    // A sheet turned against the first one has the printer's margins turned too.
    const bool turned = m_job.IsLandscape(sheet) != m_firstLandscape;
    const QPoint margin = turned ? QPoint(m_nMarginY, -m_nMarginX) : QPoint(m_nMarginX, -m_nMarginY);
    mpc::CPainterCanvas c(*dc, margin);
    drawHead(c, sheet, page);
    m_job.DrawBody(c, page);
    // The next page's sheet may print the other way round: the page turns before it starts.
    if (page < m_job.PageCount() && dc->GetPainter())
        if (auto* device = dynamic_cast<QPagedPaintDevice*>(dc->GetPainter()->device()))
            device->setPageOrientation(m_job.IsLandscape(m_job.SheetOfPage(page + 1)) ? QPageLayout::Landscape
                                                                                      : QPageLayout::Portrait);
}
