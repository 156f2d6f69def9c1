#include "games/print/ui/MatchSheetPrint.h"

#include "print/PainterCanvas.h"

#include "foundation/document/ZorDocument.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "stringids/gameopts.h"
#include "stringids/playeropts.h"

#include "canvas/ReadableSizes.h"

#include <QImage>
#include <QPainter>
#include <QPrinter>

using namespace sheetprint;

namespace {
// Both margins of the sheets.
constexpr int kMspMargin = 50;
}  // namespace

CMatchSheetPrint::CMatchSheetPrint(CZorDocument* document)
    : CZorPrint(nullptr), m_pSheetDoc(document), m_source(document)
{}

CMatchSheetPrint::~CMatchSheetPrint() = default;

void CMatchSheetPrint::PrepareDC(CDC* dc, CPrintInfo*)
{
    dc->SetMapMode(MM_LOMETRIC);
}

void CMatchSheetPrint::setSizes(QSize page, const PrinterParam* param)
{
    m_nOrientation = param ? param->orientation : DMORIENT_AUTO;
    m_sizePage = page;
    if (m_nOrientation != DMORIENT_LANDSCAPE && m_sizePage.width() > m_sizePage.height())
        ExchangeSize(m_sizePage);
    m_sizePaper = param && param->paperWidth > 0 ? QSize(param->paperWidth, param->paperLength) : m_sizePage;
    if (m_nOrientation == DMORIENT_LANDSCAPE) {
        if (m_sizePaper.width() < m_sizePaper.height())
            ExchangeSize(m_sizePaper);
        if (m_sizePage.width() < m_sizePage.height())
            ExchangeSize(m_sizePage);
    }
    m_nMarginX = kMspMargin;
    m_nMarginY = kMspMargin;
    m_sizePrint = QSize(std::min(m_sizePage.width(), m_sizePaper.width() - 100),
                        std::min(m_sizePage.height(), m_sizePaper.height() - 100));
}

void CMatchSheetPrint::SetPrintSizes(CDC* dc, const PrinterParam* param)
{
    dc->SetMapMode(MM_LOMETRIC);
    setSizes(dc->DPtoLP(QSize(dc->GetDeviceCaps(HORZRES), dc->GetDeviceCaps(VERTRES))), param);
}

int CMatchSheetPrint::GetPageCount(CPrintDialog*, PrinterParam* param, int flag)
{
    const QPrinter* printer = TargetPrinter();
    QSize page = param && param->paperWidth > 0 ? QSize(param->paperWidth, param->paperLength) : QSize(2100, 2970);
    if (printer) {
        const QRectF mm = printer->pageLayout().fullRect(QPageLayout::Millimeter);
        page = QSize(qRound(mm.width() * 10), qRound(mm.height() * 10));
    }
    setSizes(page, param);

    const bool blank = m_nMode == ModeBlank;
    m_nSheetHeight = blank ? m_source.HeightOfSystem(m_nPlaySystem) : m_source.HeightOf(m_IDs);
    m_grid = SheetGrid();
    m_nSheetWidth = kSheetWidth;
    if (m_nSheetHeight <= 0)
        return 0;
    if (!blank)
        m_nSheetHeight = std::max(m_nSheetHeight, fitNames(printer));
    // The sheets keep their margins.
    SettleOrientation(PrefersLandscape(m_sizePrint.width(), m_sizePrint.height(), m_nSheetHeight), false);
    m_grid = LayOutSheets(m_sizePrint.width(), m_sizePrint.height(), m_nSheetHeight, m_nSheetWidth);
    if (m_grid.PerPage() == 0) {
        if (flag)
            AfxMessageBox(zor::FormatString(IDS_PO_PAPER_TOO_SMALL, zor::LoadString(IDS_GP_MATCH_SHEETS)),
                          MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    return SheetPages(GetIDCount(), m_grid, blank);
}

int CMatchSheetPrint::fitNames(const QPrinter* printer)
{
    // Measured as the printer sets the texts.
    const int resolution = printer ? printer->resolution() : 300;
    QImage probe(8, 8, QImage::Format_RGB32);
    probe.setDotsPerMeterX(resolution * 10000 / 254);
    probe.setDotsPerMeterY(resolution * 10000 / 254);
    QPainter painter(&probe);
    CDC dc(&painter, true);
    dc.SetMapMode(MM_LOMETRIC);
    zor::canvas::CPainterCanvas canvas(dc, QPoint(0, 0));
    const SheetWords words = SheetWords::FromStrings();
    // The names whole on more lines, smaller only where a sheet would not fit the paper either way.
    const int most =
        (m_nOrientation == DMORIENT_AUTO ? std::max(m_sizePrint.width(), m_sizePrint.height()) : m_sizePrint.height()) +
        kSheetGap - 1;
    // A page of the chosen orientation holding one column of sheets lends them its width (turned A4 is
    // too low for long names on more lines of a sheet only 194 mm wide); automatic orientation keeps the
    // width and takes the higher page.
    const int widest = m_nOrientation != DMORIENT_AUTO && LayOutSheets(m_sizePrint.width(), most, 1).columns == 1
                           ? std::max(kSheetWidth, m_sizePrint.width())
                           : kSheetWidth;
    QList<SheetContent> sheets;
    for (long id : m_IDs)
        if (const std::optional<SheetContent> sheet = m_source.Read(id, MarksPrinted(m_nMode)))
            sheets << *sheet;
    // Inside the printable area where a setting holds them so; the margin's tolerance only for one that
    // does not (a sheet running into the margin comes nearer the paper's edge than a printer prints).
    SheetSetting setting = FitSheets(canvas, sheets, words, widest, most - kSheetGap + 1);
    if (!setting.whole)
        setting = FitSheets(canvas, sheets, words, widest, most);
    m_nNameSize = setting.nameSize;
    m_nSheetWidth = setting.width;
    int height = 0;
    for (const SheetContent& sheet : sheets)
        height = std::max(height, FitSheet(canvas, sheet, words, m_nNameSize, false, m_nSheetWidth).height);
    // Too high for the paper even so: the names on one line each, shortened, as the sheet has room.
    m_bOneLine = height > most;
    if (m_bOneLine) {
        height = 0;
        for (const SheetContent& sheet : sheets)
            height = std::max(height, FitSheet(canvas, sheet, words, 100, true, m_nSheetWidth).height);
    }
    return height;
}

void CMatchSheetPrint::BeginPrinting(CDC*, CPrintInfo*)
{
    m_drawn.clear();
}

const std::optional<SheetContent>& CMatchSheetPrint::content(long id)
{
    auto it = m_contents.find(id);
    if (it == m_contents.end())
        it = m_contents.emplace(id, m_source.Read(id, MarksPrinted(m_nMode))).first;
    return it->second;
}

void CMatchSheetPrint::Print(CDC* dc, CPrintInfo* info)
{
    dc->SetMapMode(MM_LOMETRIC);
    if (m_grid.PerPage() == 0 || m_nSheetHeight <= 0)
        return;
    const QSize page = dc->DPtoLP(QSize(dc->GetDeviceCaps(HORZRES), dc->GetDeviceCaps(VERTRES)));
    const int left = std::max(0, (page.width() - m_grid.right) / 2);
    const int top = std::max(0, (page.height() - m_grid.bottom) / 2);
    zor::canvas::CPainterCanvas canvas(*dc, QPoint(0, 0));
    const SheetWords words = SheetWords::FromStrings();
    const int first = m_grid.PerPage() * (info ? int(info->m_nCurPage) - 1 : 0);
    const SheetContent blank = m_nMode == ModeBlank ? m_source.Blank(m_nPlaySystem) : SheetContent();
    // Line-ups and games only for the sheets this page draws (a page left out of the job writes nothing).
    if (m_nMode != ModeBlank && first < m_IDs.size())
        m_source.Prepare(m_IDs.mid(first, m_grid.PerPage()));
    for (int slot = 0; slot < m_grid.PerPage(); ++slot) {
        const int x = left + (slot % m_grid.columns) * (m_nSheetWidth + kSheetGap);
        const int y = -(top + (slot / m_grid.columns) * (m_nSheetHeight + kSheetGap));
        if (m_nMode == ModeBlank) {
            DrawSheet(canvas, x, y, m_nSheetHeight, blank, words);
            continue;
        }
        const int index = first + slot;
        if (index >= m_IDs.size())
            break;
        const std::optional<SheetContent>& sheet = content(m_IDs[index]);
        if (!sheet)
            break;  // a team match that is gone ends the page
        // The size measured; smaller only when the sheet has grown since (line-ups given at printing).
        SheetFit fit = FitSheet(canvas, *sheet, words, m_bOneLine ? 100 : m_nNameSize, m_bOneLine, m_nSheetWidth);
        for (int size = m_nNameSize - 5; fit.height > m_nSheetHeight && size >= zor::canvas::kSmallestNameSize;
             size -= 5)
            fit = FitSheet(canvas, *sheet, words, size, false, m_nSheetWidth);
        if (fit.height > m_nSheetHeight)
            fit = FitSheet(canvas, *sheet, words, 100, true, m_nSheetWidth);
        DrawSheet(canvas, x, y, m_nSheetHeight, *sheet, words, fit);
        if (!m_drawn.contains(m_IDs[index]))
            m_drawn << m_IDs[index];
    }
}

void CMatchSheetPrint::EndPrinting(CDC*, CPrintInfo* info)
{
    const bool preview = !info || info->m_bPreview;
    if (!preview && MarksPrinted(m_nMode) && !m_drawn.isEmpty()) {
        MarkSheetsPrinted(m_pSheetDoc, m_drawn);
        for (long id : m_drawn)
            if (!m_marked.contains(id))
                m_marked << id;
    }
    m_drawn.clear();
}
