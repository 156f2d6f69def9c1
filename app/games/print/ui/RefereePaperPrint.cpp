/*
 * Prints referee papers in a grid on the sheet and records which games were printed. GetPageCount
 * picks the orientation that holds more papers and stores the grid, without which Print draws
 * nothing. Print fills one sheet per call and collects the game IDs, which EndPrinting then marks
 * in a single call. BeginPrinting empties that collection at the start of a job.
 */
#include "games/print/ui/RefereePaperPrint.h"
#include "printing/ui/ViewPrinting.h"

#include "games/GamePrinting.h"
#include "print/PainterCanvas.h"

#include "document/ZorDoc.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "stringids/playeropts.h"
#include "stringids/printref.h"

#include <QPrinter>

CRefereePaperPrint::CRefereePaperPrint(CZorDoc* doc) : CZorPrint(nullptr), m_pGamesDoc(doc)
{}

void CRefereePaperPrint::Setup(int mode, bool extended, int maxSets)
{
    m_nMode = mode;
    m_bExtended = extended;
    m_nMaxSets = maxSets;
}

void CRefereePaperPrint::SetPrintSizes(CDC* dc, const PrinterParam* param)
{
    // The base class goes first, because its paper and page sizes are used below and its margins
    // are replaced.
    CZorPrint::SetPrintSizes(dc, param);
    m_nMarginX = 50;
    m_nMarginY = 50;
    // The 100 taken off the paper are the two margins of 50: a width of 2100 leaves at most 2000.
    m_sizePrint = QSize(qMin(m_sizePage.width(), m_sizePaper.width() - 100),
                        qMin(m_sizePage.height(), m_sizePaper.height() - 100));
}

int CRefereePaperPrint::GetPageCount(CPrintDialog*, PrinterParam* param, int flag)
{
    SetPrintSizesOnTarget(param);
    // The printers print on the full page (setFullPage): the device's page is the paper.
    m_sizePage = m_sizePaper;
    // Worked out again because the page size has just changed; SetPrintSizes had limited the area
    // by the former one.
    m_sizePrint = QSize(qMin(m_sizePage.width(), m_sizePaper.width() - 100),
                        qMin(m_sizePage.height(), m_sizePaper.height() - 100));
    const int upright = refpaper::CountPapers(m_sizePrint.width(), m_sizePrint.height(), m_bExtended);
    const int turned = refpaper::CountPapers(m_sizePrint.height(), m_sizePrint.width(), m_bExtended);
    // Turning needs a real gain: with 6 papers either way the result is false.
    SettleOrientation(turned > upright);
    // Laid out after the orientation is settled, since the printable width and height depend on
    // it.
    m_grid = refpaper::LayOut(m_sizePrint.width(), m_sizePrint.height(), m_bExtended);
    // Not a single paper fits. The message appears only when flag is set; the count is 0 either
    // way.
    if (m_grid.PerPage() == 0) {
        if (flag)
            AfxMessageBox(zor::FormatString(IDS_PO_PAPER_TOO_SMALL, zor::LoadString(IDS_RP_PAPERS_NAME)),
                          MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    return refpaper::PageCount(m_grid, m_nMode, GetIDCount());
}

void CRefereePaperPrint::PrepareDC(CDC* dc, CPrintInfo*)
{
    dc->SetMapMode(MM_LOMETRIC);
}

void CRefereePaperPrint::BeginPrinting(CDC*, CPrintInfo*)
{
    // IDs left from a job that did not reach its end must not be marked with this one.
    m_printing.clear();
}

void CRefereePaperPrint::Print(CDC* dc, CPrintInfo* info)
{
    if (m_grid.PerPage() == 0 || !info)
        return;
    dc->SetMapMode(MM_LOMETRIC);
    zor::canvas::CPainterCanvas canvas(*dc, QPoint(0, 0));
    const int height = refpaper::PaperHeight(m_bExtended);
    // The block of papers is centred on the device's page.
    const int left = qMax(0, (m_sizePage.width() - m_grid.right) / 2);
    const int top = qMax(0, (m_sizePage.height() - m_grid.bottom) / 2);
    const int perPage = m_grid.PerPage();
    // Pages count from 1: with 4 papers per page, page 3 starts at index 8.
    const int first = perPage * (int(info->m_nCurPage) - 1);
    const bool blank = m_nMode == refpaper::Blank;
    const QString title = m_pGamesDoc ? m_pGamesDoc->ConstructTourneyName() : QString();
    QList<refpaper::Paper> papers;
    QList<long> ids;
    for (int i = 0; i < perPage; ++i) {
        if (blank) {
            papers << refpaper::BlankPaper(title, m_nMaxSets);
            // Keeps ids in step with papers, as both are read with the same index below.
            ids << 0;
            continue;
        }
        // The last sheet may hold fewer papers than the grid has places.
        if (first + i >= m_IDs.size())
            break;
        const std::optional<refpaper::Paper> paper =
            refpaper::ReadPaper(m_pGamesDoc, m_IDs.at(first + i), m_nMode <= refpaper::SelectedCurrent);
        if (!paper)
            break;  // a game gone since: the rest of the sheet stays empty
        papers << *paper;
        ids << m_IDs.at(first + i);
    }
    // One size for the names and one for the clubs of every paper on the page.
    const refpaper::PaperFonts fonts = refpaper::PageFonts(canvas, papers, m_bExtended);
    for (int i = 0; i < papers.size(); ++i) {
        // Fills row by row: with 2 columns, paper 3 goes to column 1 of row 1, counted from 0.
        const int x = left + (i % m_grid.columns) * (refpaper::kPaperWidth + refpaper::kPaperGap);
        const int y = top + (i / m_grid.columns) * (height + refpaper::kPaperGap);
        refpaper::DrawPaper(canvas, x, y, papers.at(i), m_bExtended, fonts);
        // Previews, blank papers and the modes above SelectedCurrent leave the games unmarked.
        if (!blank && m_nMode <= refpaper::SelectedCurrent && !info->m_bPreview && dc->IsPrinting())
            m_printing.append(ids.at(i));
    }
}

void CRefereePaperPrint::EndPrinting(CDC*, CPrintInfo* info)
{
    if (!info || info->m_bPreview || m_printing.isEmpty())
        return;
    // The copy stays readable through MarkedIDs after the job, while the collection is emptied so
    // that a second call marks nothing.
    m_marked = m_printing;
    m_printing.clear();
    gameprint::SetPrinted(m_pGamesDoc, m_marked, true);
}

namespace refpaper {

int PrintPapersTo(CRefereePaperPrint& printout, QPrinter& printer, PrinterParam param)
{
    return zor::printing::PrintEveryPage(printout, printer, param, 1);
}

}  // namespace refpaper
