/*
 * Works out the sizes of a printout and settles its orientation, leaving the printing steps as
 * empty hooks for derived classes. SetPrintSizes fills the page, paper, margin and print sizes
 * that the getters return. An automatic orientation is first measured as portrait, and
 * SettleOrientation later turns the sizes if landscape is chosen, so it must follow the measuring.
 */
#include "foundation/appbase/ZorPrint.h"

#include "foundation/appbase/ZorLibApp.h"

#include <QImage>
#include <QPainter>
#include <QPrinter>

namespace {
// A4 landscape until SetPrintSizes has seen the printer.
constexpr int kInitialWidth = 2970;
constexpr int kInitialHeight = 2100;
}  // namespace

// The document is kept only together with a view; without one GetDocument() returns null.
CZorPrint::CZorPrint(CScrollView* view, CZorDocument* document)
    : m_pDoc(view ? document : nullptr), m_pView(view), m_sizePage(kInitialWidth, kInitialHeight),
      m_sizePaper(kInitialWidth, kInitialHeight), m_sizePrint(kInitialWidth, kInitialHeight)
{}

CZorPrint::~CZorPrint() = default;

void CZorPrint::Clear()
{
    m_IDs.clear();
    m_IDs.squeeze();
}

void CZorPrint::PrepareDC(CDC*, CPrintInfo*)
{}

bool CZorPrint::PreparePrinting(CPrintInfo*)
{
    return true;
}

int CZorPrint::GetPageCount(CPrintDialog*, PrinterParam*, int)
{
    return 0;
}

void CZorPrint::BeginPrinting(CDC*, CPrintInfo*)
{}

void CZorPrint::EndPrinting(CDC*, CPrintInfo*)
{}

void CZorPrint::Print(CDC*, CPrintInfo*)
{}

void CZorPrint::Draw(CDC*)
{}

void CZorPrint::SetPrintSizes(CDC* dc, const PrinterParam* param)
{
    dc->SetMapMode(MM_LOMETRIC);
    m_sizePage = dc->DPtoLP(QSize(dc->GetDeviceCaps(HORZRES), dc->GetDeviceCaps(VERTRES)));
    m_nOrientation = param ? param->orientation : DMORIENT_AUTO;
    // An undecided page is held upright, since SettleOrientation swaps it on the assumption that
    // it is still portrait.
    if (m_nOrientation == DMORIENT_AUTO && m_sizePage.width() > m_sizePage.height())
        ExchangeSize(m_sizePage);
    if (param)
        m_sizePaper = QSize(param->paperWidth, param->paperLength);
    else
        m_sizePaper = m_sizePage;
    m_nMarginX = 150;
    m_nMarginY = 100;
    if (m_nOrientation == DMORIENT_LANDSCAPE) {
        ExchangeSize(m_sizePaper);
        m_nMarginX = 100;
        m_nMarginY = 150;
    }
    // 10 mm stay free on the right and at the bottom.
    m_sizePrint = QSize(m_sizePaper.width() - m_nMarginX - 100, m_sizePaper.height() - m_nMarginY - 100);
}

int CZorPrint::GetYCoord(CDC* dc, int y) const
{
    return dc && dc->IsPrinting() ? -y : y;
}

void CZorPrint::ExchangeSize(QSize& size) const
{
    size.transpose();
}

QPrinter* CZorPrint::TargetPrinter() const
{
    if (m_pTarget)
        return m_pTarget;
    return GetZorLibApp() ? GetZorLibApp()->GetPrinter() : nullptr;
}

void CZorPrint::SetPrintSizesOnTarget(const PrinterParam* param, const std::function<void(CDC*)>& measure)
{
    const QPrinter* printer = TargetPrinter();
    const int resolution = printer ? printer->resolution() : 300;
    QImage probe(8, 8, QImage::Format_RGB32);
    // Dots per inch become dots per metre: 300 gives 300 * 10000 / 254 = 11811.
    probe.setDotsPerMeterX(resolution * 10000 / 254);
    probe.setDotsPerMeterY(resolution * 10000 / 254);
    QPainter painter(&probe);
    CDC dc(&painter, true);
    SetPrintSizes(&dc, param);
    if (measure)
        measure(&dc);
}

void CZorPrint::SettleOrientation(bool landscape, bool turnMargins)
{
    // Deciding ends the automatic state, so a second call cannot swap the sizes back.
    if (m_nOrientation == DMORIENT_AUTO) {
        if (landscape) {
            m_nOrientation = DMORIENT_LANDSCAPE;
            ExchangeSize(m_sizePage);
            ExchangeSize(m_sizePaper);
            ExchangeSize(m_sizePrint);
            if (turnMargins)
                std::swap(m_nMarginX, m_nMarginY);
        } else {
            m_nOrientation = DMORIENT_PORTRAIT;
        }
    }
    if (QPrinter* printer = TargetPrinter())
        printer->setPageOrientation(m_nOrientation == DMORIENT_LANDSCAPE ? QPageLayout::Landscape
                                                                         : QPageLayout::Portrait);
}
