/*
 * Measures the printable page and the header for a list view and opens its printer set-up.
 * CalcPrintLayout has to run before PrintPageHeader, which fits the header to the stored printable
 * width.
 */
#include "kit/ui/ListViewPage.h"

#include "kit/ListPageHeader.h"
#include "kit/ui/ViewPrinterSetup.h"

#include "foundation/document/ZorDocument.h"
#include "ole/OleDateTime.h"
#include "print/DC.h"
#include "ui/View.h"

void CListViewPage::CalcPrintLayout(CDC* dc, short orientation, short paperLength, short paperWidth)
{
    // MM_LOMETRIC makes one logical unit 0.1 mm, so a printable width of 190 mm arrives as 1900.
    // The caller's mapping mode is put back afterwards.
    const int mode = dc->SetMapMode(MM_LOMETRIC);
    const QSize area = dc->DPtoLP(QSize(dc->GetDeviceCaps(HORZRES), dc->GetDeviceCaps(VERTRES)));
    dc->SetMapMode(mode);
    m_page = listprint::CalcPrintLayout({area.width(), area.height()}, orientation, paperLength, paperWidth);
}

int CListViewPage::PrintPageHeader(zor::canvas::ICanvas& canvas)
{
    const QString date = COleDateTime::GetCurrentTime().Format(QStringLiteral("%d.%m.%Y  %H:%M"));
    auto* document = dynamic_cast<CZorDocument*>(m_view.GetDocument());
    const QString name = document ? document->ConstructTourneyName() : QString();
    m_nHeaderNameHeight = listprint::HeaderNameHeight(canvas, name, date, m_page.printable.cx);
    return m_nHeaderNameHeight;
}

void CListViewPage::RunPrinterSetup(const QList<unsigned>& functions)
{
    zor::kit::RunViewPrinterSetup(m_view.GetDocument(), &m_view, functions);
}
