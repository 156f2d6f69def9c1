/*
 * Prints the placing list and the certificates, both measured in 0.1 mm. The data is set first,
 * then GetPageCount settles paper size and orientation, and then Print draws one page per call.
 * For the list, GetPageCount also fixes the time stamp, the header height and m_pages, from which
 * Print picks its rows. For certificates it loads the form, and Print works out the entry from the
 * page number.
 */
#include "placings/ui/PlacingsPrint.h"

#include "document/Services.h"
#include "document/ZorDoc.h"
#include "foundation/document/ZorDocument.h"
#include "ole/OleDateTime.h"
#include "print/DC.h"
#include "print/PainterCanvas.h"

#include <optional>

namespace zor::placings {

namespace {

QString nowText()
{
    return COleDateTime::GetCurrentTime().Format(QStringLiteral("%d.%m.%Y  %H:%M"));
}

}  // namespace

// Leaves m_pages as it was, so GetPageCount must run again before Print.
void CPlacingListPrint::SetData(PlacingListData data, const CResultColumns& columns)
{
    m_data = std::move(data);
    m_columns = columns;
}

void CPlacingListPrint::PrepareDC(CDC* dc, CPrintInfo*)
{
    // In this mode y grows upwards, which is why the canvas origins below use the negative top
    // margin.
    dc->SetMapMode(MM_LOMETRIC);
}

players::print::PageFrame CPlacingListPrint::frame(int page) const
{
    players::print::PageFrame f;
    f.width = m_sizePrint.width();
    f.height = m_sizePrint.height();
    f.dateTime = m_dateTime;
    if (m_pListDoc) {
        f.name = m_pListDoc->ConstructTourneyName();
        m_pListDoc->SplitTourneyName(f.nameFirst, f.nameSecond);
    }
    f.extraHeader = m_nExtraHeaderHeight;
    f.page = page;
    return f;
}

int CPlacingListPrint::GetPageCount(CPrintDialog*, PrinterParam* param, int)
{
    // Taken once per count, so every page of a printout carries the same time.
    m_dateTime = nowText();
    bool turns = false;
    SetPrintSizesOnTarget(param, [&](CDC* dc) {
        // Only automatic orientation lets wide columns turn the page; a fixed one stays as chosen.
        turns = m_nOrientation == DMORIENT_AUTO && PlacingListTurnsLandscape(m_columns, m_sizePrint.width());
        zor::canvas::CPainterCanvas canvas(*dc, QPoint(m_nMarginX, -m_nMarginY));
        // The width the list prints on, turned or not.
        const int width = turns ? m_sizePrint.height() : m_sizePrint.width();
        const QString name = m_pListDoc ? m_pListDoc->ConstructTourneyName() : QString();
        // Measured for the width after turning, since the room for the name and date depends on
        // it.
        m_nExtraHeaderHeight = players::print::ExtraHeaderHeight(canvas, name, m_dateTime, width);
    });
    SettleOrientation(turns);
    const int blockSlot = BlockSlot(m_columns);
    QList<bool> starts;
    // A row opens a block where its block cell is filled: cells "A", "", "", "B" give true, false,
    // false, true. A negative slot means no blocks.
    for (const PlacingListRow& row : m_data.rows)
        starts << (blockSlot >= 0 && !row.cells.value(blockSlot).isEmpty());
    m_pages = PaginatePlacingList(starts, AvailableHeight(m_sizePrint.height(), m_nExtraHeaderHeight), blockSlot >= 0);
    return int(m_pages.size());
}

void CPlacingListPrint::Print(CDC* dc, CPrintInfo* info)
{
    const int page = info ? int(info->m_nCurPage) : 1;
    // Pages count from 1; a number outside the counted pages draws nothing.
    if (page < 1 || page > m_pages.size())
        return;
    zor::canvas::CPainterCanvas canvas(*dc, QPoint(m_nMarginX, -m_nMarginY));
    DrawPlacingPage(canvas, frame(page), m_data, m_columns, m_pages.at(page - 1));
}

CCertificatePrint::CCertificatePrint(CZorDoc* document)
    : CZorPrint(nullptr), m_pCertDoc(document), m_formMaker(document ? document->Services().certificateForm : nullptr)
{}

void CCertificatePrint::SetEntries(const QList<long>& entries, int firstCompType, bool onePerPlayer, int maxGroupCount)
{
    m_entries = entries;
    m_firstCompType = firstCompType;
    m_onePerPlayer = onePerPlayer;
    m_maxGroupCount = maxGroupCount;
}

void CCertificatePrint::PrepareDC(CDC* dc, CPrintInfo*)
{
    dc->SetMapMode(MM_LOMETRIC);
}

int CCertificatePrint::GetPageCount(CPrintDialog*, PrinterParam* param, int)
{
    // A certificate is an upright A4 page: on turned paper its head and foot would leave the paper.
    std::optional<PrinterParam> upright;
    // Works on a copy, so the caller's printer settings keep their own orientation.
    if (param) {
        upright = *param;
        upright->orientation = DMORIENT_PORTRAIT;
    }
    SetPrintSizesOnTarget(upright ? &*upright : nullptr);
    SettleOrientation(false);
    // Loaded once and then kept, so a caller with a newly chosen form has to drop this object and
    // make another.
    if (m_pCertDoc && !m_form) {
        // Must agree with CCertificateFormChoice::FormKind, or the form checked before printing is
        // not the one loaded here.
        const int kind = m_firstCompType == 0 ? 1 : (m_firstCompType == 3 ? 0 : 2);
        m_form = MakeCertificateForm(m_formMaker, *m_pCertDoc, kind);
    }
    return CertificateCount(int(m_entries.size()), m_firstCompType, m_onePerPlayer);
}

void CCertificatePrint::Print(CDC* dc, CPrintInfo* info)
{
    if (!m_pCertDoc || !m_form)
        return;
    bool second = false;
    // With one certificate per player, second tells which partner of the entry this page is for.
    const int row = CertificateRow(info ? int(info->m_nCurPage) : 1, m_firstCompType, m_onePerPlayer, &second);
    if (row < 0 || row >= m_entries.size())
        return;
    CertificateRequest request;
    request.entryId = m_entries.at(row);
    request.firstCompType = m_firstCompType;
    request.maxGroupCount = m_maxGroupCount;
    request.onePerPlayer = m_onePerPlayer;
    request.second = second;
    const TextVarTable vars = CCertificateVars(*m_pCertDoc).Build(request);
    // The page's sizes are in 0.1 mm; a form of 0.01 mm gets them tenfold.
    const zor::canvas::Unit unit = m_form->CanvasUnit();
    // A width of 2100 in 0.1 mm becomes 21000 for a form in 0.01 mm; margins and page size must
    // take the same factor.
    const int scale = unit == zor::canvas::Unit::HundredthMm ? 10 : 1;
    zor::canvas::CPainterCanvas canvas(*dc->GetPainter(), unit, QPoint(m_nMarginX, -m_nMarginY) * scale,
                                       dc->IsPrinting());
    m_form->Draw(canvas, vars, m_sizePrint.width() * scale, m_sizePrint.height() * scale);
}

}  // namespace zor::placings
