#include "drawsheets/ui/MatchPlanPrint.h"

#include "document/ZorDoc.h"
#include "print/PainterCanvas.h"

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
    // The job keeps the sheet layout's margins free on the paper; the printout's own are not taken too.
    const int pages = m_job.Prepare(m_sizePaper, m_nOrientation);
    m_firstLandscape = m_job.IsLandscape(0);
    const bool turned = m_sizePrint.width() > m_sizePrint.height();
    if (m_nOrientation == DMORIENT_AUTO)
        SettleOrientation(m_firstLandscape != turned);
    else
        SettleOrientation(false);
    return pages;
}

void CMatchPlanPrint::Print(CDC* dc, CPrintInfo* info)
{
    const int page = info ? int(info->m_nCurPage) : 1;
    if (!HasSheets() || page < 1 || page > m_job.PageCount())
        return;
    // The printers print on the full page: the sheet layout's margins are the page's only ones.
    mpc::CPainterCanvas c(*dc, QPoint());
    m_job.DrawPage(c, page);
    // The next page's sheet may print the other way round: the page turns before it starts.
    if (page < m_job.PageCount() && dc->GetPainter())
        if (auto* device = dynamic_cast<QPagedPaintDevice*>(dc->GetPainter()->device()))
            device->setPageOrientation(m_job.IsLandscape(m_job.SheetOfPage(page + 1)) ? QPageLayout::Landscape
                                                                                      : QPageLayout::Portrait);
}
