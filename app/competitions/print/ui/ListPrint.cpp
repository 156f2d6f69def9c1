/*
 * Carries a list from its view onto printed pages. A view's print or preview command creates the
 * printout on first use, fills it with a fresh snapshot of the list and hands it to the shared
 * printing code. GetPageCount has to run before Print, because it leaves the header height and the
 * rows per page in members that Frame and Print read. Layout and drawing themselves are left to
 * the listprint functions, which work on the snapshot and not on the view.
 */
#include "competitions/print/ui/ListPrint.h"
#include "printing/ui/ViewPrinting.h"

#include "foundation/controls/RepListCtrl.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/document/ZorDocument.h"
#include "foundation/util/NotBuilt.h"
#include "kit/ui/ZorView.h"

#include "ole/OleDateTime.h"
#include "port/StringTable.h"
#include "port/UiPort.h"

#include "print/PainterCanvas.h"
#include "stringids/playeropts.h"

#include <QPrinter>

namespace pp = players::print;

namespace {

// MeasureHeader and Frame both take the text from here, so the header is measured with the same
// format that is printed.
QString lpDateTime()
{
    return COleDateTime::GetCurrentTime().Format(QStringLiteral("%d.%m.%Y  %H:%M"));
}

}  // namespace

// The document is kept in m_pListDoc, while the base gets null. It may be null; the header then
// has no tournament name.
CListPrint::CListPrint(CZorDocument* document, listprint::ListKind kind) : CZorPrint(nullptr), m_pListDoc(document)
{
    m_data.kind = kind;
}

CListPrint::~CListPrint() = default;

void CListPrint::SetListData(listprint::ListPrintData data)
{
    // The kind is fixed by the constructor and survives the new data. Otherwise data with another
    // or a default kind would switch the printout to a different column table.
    const listprint::ListKind kind = m_data.kind;
    m_data = std::move(data);
    m_data.kind = kind;
}

void CListPrint::PrepareDC(CDC* dc, CPrintInfo*)
{
    // In this mode one unit is 0.1 mm and y grows upwards, which is why the canvas origin takes
    // the top margin as a negative value and the drawing code negates its offsets.
    dc->SetMapMode(MM_LOMETRIC);
}

int CListPrint::MeasureHeader(CDC* dc)
{
    zor::canvas::CPainterCanvas canvas(*dc, QPoint(m_nMarginX, -m_nMarginY));
    const QString name = m_pListDoc ? m_pListDoc->ConstructTourneyName() : QString();
    return pp::ExtraHeaderHeight(canvas, name, lpDateTime(), m_sizePrint.width(), false);
}

pp::PageFrame CListPrint::Frame(int page)
{
    pp::PageFrame f;
    f.width = m_sizePrint.width();
    f.height = m_sizePrint.height();
    f.dateTime = lpDateTime();
    if (m_pListDoc) {
        f.name = m_pListDoc->ConstructTourneyName();
        m_pListDoc->SplitTourneyName(f.nameFirst, f.nameSecond);
    }
    // Comes from the last GetPageCount. The rows start below this height, so it must be the same
    // value the rows per page were computed with.
    f.extraHeader = m_nExtraHeaderHeight;
    f.page = page;
    f.boldName = false;
    return f;
}

int CListPrint::GetPageCount(CPrintDialog*, PrinterParam* param, int)
{
    // The callback measures the header on the target's own device context, since text widths
    // depend on the device.
    SetPrintSizesOnTarget(param, [this](CDC* dc) { m_nExtraHeaderHeight = MeasureHeader(dc); });
    m_nNeededWidth = listprint::NeededWidth(m_data);
    // The page counts as too narrow only when the need is really larger: columns needing exactly
    // the printable width stay upright.
    SettleOrientation(listprint::TurnsLandscape(m_nNeededWidth, m_sizePrint.width()));
    // Read after the orientation is settled, so that the rows per page follow the height of the
    // page as it will be printed.
    m_nRowsPerPage = listprint::ListRowsPerPage(m_sizePrint.height(), m_nExtraHeaderHeight);
    const int pages = listprint::ListPageCount(m_data.ListRows(), m_nRowsPerPage);
    if (pages == 0)
        AfxMessageBox(zor::FormatString(IDS_PO_PAPER_TOO_SMALL, listprint::ListTitle(m_data)),
                      MB_OK | MB_ICONEXCLAMATION);
    return pages;
}

void CListPrint::Print(CDC* dc, CPrintInfo* info)
{
    zor::canvas::CPainterCanvas canvas(*dc, QPoint(m_nMarginX, -m_nMarginY));
    // Only the classes list has check box columns, so the other lists leave the canvas's pen
    // alone.
    if (m_data.kind == listprint::ListKind::Classes) {
        // The check boxes are drawn with a 0.2 mm pen.
        zor::canvas::Pen wide;
        wide.width = 2;
        canvas.SetPen(wide);
    }
    // Without print info the first page is drawn.
    const pp::PageFrame frame = Frame(info ? int(info->m_nCurPage) : 1);
    pp::DrawPageFrame(canvas, frame);
    listprint::DrawListBody(canvas, frame, m_data, m_nRowsPerPage);
}

namespace listprint {

int PrintListTo(CListPrint& printout, QPrinter& printer, PrinterParam param)
{
    return zor::printing::PrintEveryPage(printout, printer, param);
}

ListPrintData CollectListPrintData(CView& view, ListKind kind)
{
    ListPrintData data;
    data.kind = kind;
    auto* zv = dynamic_cast<CZorView*>(&view);
    // A view of another type gives data with the kind alone: no columns and no rows.
    if (!zv)
        return data;
    if (auto* doc = dynamic_cast<CZorDocument*>(view.GetDocument())) {
        data.team = doc->GetTourneyKind() == TOURNEY_KIND_TEAM;
        data.mini = doc->GetDocKind() == DOC_KIND_MINI_CHAMPIONSHIP;
    }
    CColumnModel& columns = zv->Columns();
    data.hidden = columns.Hidden();
    CRepListCtrl* list = zv->GetList();
    // The order array holds positions among the visible columns, which have to be translated into
    // column kinds; a position without a column gives a negative number and is left out.
    for (int pos : list->GetColumnOrderArray()) {
        const int column = columns.ColumnFromVisiblePos(pos);
        if (column >= 0)
            data.kinds << column;
    }
    for (int row = 0; row < list->GetItemCount(); ++row) {
        if (list->GetItemData(row) == 0)
            continue;  // the append row
        QStringList cells;
        // Every column gets a cell, hidden ones an empty one, because the drawing code looks cells
        // up by kind. With column 1 of three hidden, a row is {a, "", c} and cells[2] still finds
        // c.
        for (int c = 0; c < columns.Columns(); ++c)
            cells << (columns.IsShown(c) ? list->GetItemText(row, columns.VisiblePos(c)) : QString());
        data.rows << cells;
    }
    return data;
}

namespace {
// An existing printout is cleared and reused, and keeps the kind it was created with. A view must
// therefore pass the same kind each time it passes the same pointer.
void fillListPrintout(CView& view, std::unique_ptr<CListPrint>& printout, ListKind kind)
{
    auto* doc = dynamic_cast<CZorDocument*>(view.GetDocument());
    if (!printout) {
        switch (kind) {
        case ListKind::Classes: printout = std::make_unique<CClassesPrint>(doc); break;
        case ListKind::Clubs: printout = std::make_unique<CClubsPrint>(doc); break;
        case ListKind::Competitions: printout = std::make_unique<CCompetitionsPrint>(doc); break;
        }
    } else {
        printout->Clear();
    }
    printout->SetListData(CollectListPrintData(view, kind));
}
}  // namespace

void PrintListCommand(CView& view, std::unique_ptr<CListPrint>& printout, ListKind kind)
{
    fillListPrintout(view, printout, kind);
    // The printout must be filled first, since the mini flag in its data decides which command,
    // and so which print function, is used.
    const unsigned command = PrintCommandOf(kind, printout->ListData().mini);
    zor::printing::CViewPrinting(&view, {command}).Print(*printout, command);
}

void PreviewListCommand(CView& view, std::unique_ptr<CListPrint>& printout, ListKind kind)
{
    fillListPrintout(view, printout, kind);
    const unsigned command = PrintCommandOf(kind, printout->ListData().mini);
    zor::printing::CViewPrinting(&view, {command}).Preview(*printout, command);
}

}  // namespace listprint
