#include "players/ui/PlayersPrint.h"

#include "foundation/appbase/ZorLibApp.h"
#include "foundation/document/Kinds.h"
#include "foundation/document/ZorDocument.h"
#include "foundation/controls/RepListCtrl.h"
#include "foundation/util/NotBuilt.h"
#include "players/ui/PlayersView.h"
#include "competitions/CompEntries.h"
#include "competitions/choosers/ClassChooser.h"
#include "competitions/choosers/ui/ClassesDlg.h"
#include "competitions/choosers/ui/CompetitionsDlg.h"
#include "document/ZorDoc.h"
#include "foundation/sets/CompetitionsSet.h"
#include "foundation/util/ItemList.h"
#include "players/PlayersColumns.h"
#include "players/print/AddressListPrint.h"
#include "players/print/CompetitionListPrint.h"

#include "ole/OleDateTime.h"
#include "port/StringTable.h"
#include "port/UiPort.h"

#include <QComboBox>
#include <QPainter>
#include <QPrinter>

#include <bit>

namespace players::print {

namespace {

QRect ppDeviceRect(CDC& dc, QPoint origin, int left, int top, int right, int bottom)
{
    const QPoint a = dc.LPtoDP(QPoint(origin.x() + left, origin.y() + top));
    const QPoint b = dc.LPtoDP(QPoint(origin.x() + right, origin.y() + bottom));
    return QRect(a, b).normalized();
}

}  // namespace

CDCCanvas::CDCCanvas(CDC& dc, QPoint origin, FontSource fonts) : m_dc(dc), m_origin(origin), m_fonts(std::move(fonts))
{
}

void CDCCanvas::SetFont(int tenths, bool bold, const QString& face)
{
    const QString f = face.isEmpty() ? QStringLiteral("Arial") : face;
    if (const QFont* font = m_fonts(tenths, bold ? QFont::Bold : QFont::Normal, f))
        m_dc.SelectFont(*font);
}

int CDCCanvas::TextWidth(const QString& text)
{
    return m_dc.GetTextExtent(text).width();
}

int CDCCanvas::TextHeight()
{
    return m_dc.GetTextExtent(QStringLiteral("Ág")).height();
}

void CDCCanvas::Text(int x, int y, const QString& text)
{
    m_dc.TextOut(m_origin.x() + x, m_origin.y() + y, text);
}

void CDCCanvas::Fill(int left, int top, int right, int bottom, Colour fill)
{
    QPainter* painter = m_dc.GetPainter();
    if (!painter)
        return;
    const QRect r = ppDeviceRect(m_dc, m_origin, left, top, right, bottom);
    painter->save();
    painter->resetTransform();
    painter->fillRect(r, QColor(int(fill & 0xFF), int((fill >> 8) & 0xFF), int((fill >> 16) & 0xFF)));
    painter->restore();
}

void CDCCanvas::TextOnColour(int x, int y, const QString& text, Colour background)
{
    Fill(x, y, x + TextWidth(text), y - TextHeight(), background);
    Text(x, y, text);
}

void CDCCanvas::Line(int x1, int y1, int x2, int y2)
{
    m_dc.MoveTo(m_origin.x() + x1, m_origin.y() + y1);
    m_dc.LineTo(m_origin.x() + x2, m_origin.y() + y2);
}

void CDCCanvas::Rectangle(int left, int top, int right, int bottom, Colour fill)
{
    if (fill != kWhite)
        Fill(left, top, right, bottom, fill);
    Line(left, top, right, top);
    Line(right, top, right, bottom);
    Line(right, bottom, left, bottom);
    Line(left, bottom, left, top);
}

CPlayersPrintout::CPlayersPrintout(CZorDocument* doc, QString className)
    : CZorPrint(nullptr, doc), m_className(std::move(className))
{
}

int CPlayersPrintout::PrintTo(QPrinter& printer, PrinterParam param, const Counter& count, const Drawer& draw)
{
    printer.setFullPage(true);
    // Count on the upright page first; the counter may ask for landscape.
    param.ApplyTo(printer);
    int pages = 0;
    bool landscape = param.orientation == 2;
    {
        QImage probe(8, 8, QImage::Format_RGB32);
        probe.setDotsPerMeterX(printer.resolution() * 10000 / 254);
        probe.setDotsPerMeterY(printer.resolution() * 10000 / 254);
        QPainter painter(&probe);
        CDC dc(&painter, true);
        SetPrintSizes(&dc, &param);
        CDCCanvas canvas(dc, QPoint(m_nMarginX, -m_nMarginY),
                         [this, &dc](long h, long w, const QString& f) { return GetFontFromList(&dc, h, w, f); });
        bool turn = landscape;
        pages = count(canvas, m_sizePrint, turn);
        if (turn != landscape && param.orientation == 0) {
            landscape = turn;
            param.orientation = 2;
            SetPrintSizes(&dc, &param);
            pages = count(canvas, m_sizePrint, turn);
        }
        m_fonts.clear();
    }
    if (pages <= 0)
        return 0;
    param.ApplyTo(printer);
    QPainter painter;
    if (!painter.begin(&printer))
        return 0;
    CDC dc(&painter, true);
    SetPrintSizes(&dc, &param);
    CDCCanvas canvas(dc, QPoint(m_nMarginX, -m_nMarginY),
                     [this, &dc](long h, long w, const QString& f) { return GetFontFromList(&dc, h, w, f); });
    for (int page = 1; page <= pages; ++page) {
        if (page > 1)
            printer.newPage();
        dc.SetMapMode(MM_LOMETRIC);
        draw(canvas, m_sizePrint, page);
    }
    painter.end();
    m_fonts.clear();
    return pages;
}

PrinterParam A4Param(short orientation)
{
    PrinterParam p;
    p.paperSize = 9;
    p.orientation = orientation;
    p.paperWidth = 2100;
    p.paperLength = 2970;
    return p;
}

PageFrame FrameOf(CZorDocument* doc, IPrintCanvas& canvas, QSize printable)
{
    PageFrame f;
    f.width = printable.width();
    f.height = printable.height();
    f.dateTime = COleDateTime::GetCurrentTime().Format(QStringLiteral("%d.%m.%Y  %H:%M"));
    if (doc) {
        f.name = doc->ConstructTourneyName();
        doc->SplitTourneyName(f.nameFirst, f.nameSecond);
    }
    f.extraHeader = ExtraHeaderHeight(canvas, f.name, f.dateTime, f.width);
    return f;
}

ParticipantListInput CollectParticipantList(CPlayersView& view)
{
    ParticipantListInput in;
    CRepListCtrl* list = view.GetList();
    if (auto* doc = dynamic_cast<CZorDocument*>(view.GetDocument()))
        in.miniChampionship = doc->GetDocKind() == DOC_KIND_MINI_CHAMPIONSHIP;
    in.fullBirthDates = view.Settings().showBirthDate;
    for (int pos : list->GetColumnOrderArray()) {
        const int column = view.Columns().ColumnFromVisiblePos(pos);
        if (column >= 0)
            in.columns << column;
    }
    for (int row = 0; row < list->GetItemCount(); ++row) {
        if (list->GetItemData(row) == 0)
            continue;
        QList<ListCell> cells(players::ColumnCount);
        for (int c = 0; c < players::ColumnCount; ++c) {
            if (!view.Columns().IsShown(c))
                continue;
            cells[c].text = view.CellOf(row, c);
            const QColor bg = list->CellBackground(row, view.GetVisibleColumnPos(c));
            if (bg.isValid())
                cells[c].background = Colour(bg.red()) | (Colour(bg.green()) << 8) | (Colour(bg.blue()) << 16);
        }
        in.rows << cells;
    }
    if (QComboBox* combo = view.ClassCombo(); combo && view.Filter().ClassID() != 0)
        in.classText = combo->currentText();
    in.filterText = view.FilterDescription();
    in.filterConditions = std::popcount(view.Filter().Flags()) + (in.classText.isEmpty() ? 0 : 1);
    return in;
}

int PrintParticipantList(CPlayersView& view, QPrinter& printer, const PrinterParam& param)
{
    const ParticipantListInput input = CollectParticipantList(view);
    auto* doc = dynamic_cast<CZorDocument*>(view.GetDocument());
    CPlayersPrintout printout(doc, QStringLiteral("CParticipantListPrint"));
    int lines = 0;
    return printout.PrintTo(
        printer, param,
        [&](IPrintCanvas& canvas, QSize printable, bool& landscape) {
            if (param.orientation == 0 && !landscape &&
                NeedsLandscape(printable.width(), OrientationSum(input.columns, input.miniChampionship, input.fullBirthDates))) {
                landscape = true;
                return 0;  // counted again on the turned page
            }
            const PageFrame frame = FrameOf(doc, canvas, printable);
            lines = LinesPerPage(printable.height(), frame.extraHeader);
            return PageCountOrComplain(input.ListRows(), lines, IDS_PO_PARTICIPANT_LIST);
        },
        [&](IPrintCanvas& canvas, QSize printable, int page) {
            PageFrame frame = FrameOf(doc, canvas, printable);
            frame.page = page;
            DrawParticipantPage(canvas, frame, input, lines);
        });
}

void PrintParticipantListCommand(CPlayersView& view)
{
    QPrinter* printer = GetZorLibApp() ? GetZorLibApp()->GetPrinter() : nullptr;
    if (!printer) {
        zor::ServiceNotBuilt(zor::LoadString(IDS_PO_PRINTER_SETUP));
        return;
    }
    PrintParticipantList(view, *printer, A4Param(0));
}

namespace {

QPrinter* ppAppPrinter()
{
    QPrinter* printer = GetZorLibApp() ? GetZorLibApp()->GetPrinter() : nullptr;
    if (!printer)
        zor::ServiceNotBuilt(zor::LoadString(IDS_PO_PRINTER_SETUP));
    return printer;
}

// What the view keeps between its address lists: the chosen classes and the hidden columns.
class CAddressListChoice : public QObject
{
public:
    explicit CAddressListChoice(QObject* view) : QObject(view) { setObjectName(QStringLiteral("AddressListChoice")); }
    CItemList classes;
    int hidden = zor::choosers::kHideClub | zor::choosers::kHidePrevOrganizer;
};

QList<std::pair<long, QString>> ppChosen(const CItemList& list)
{
    QList<std::pair<long, QString>> chosen;
    for (int i = 0; i < list.GetCount(); ++i)
        chosen.append({long(list.GetItemData(i)), list.GetText(i)});
    return chosen;
}

bool ppChooseCompetitions(CPlayersView& view, bool lateEntries, CItemList& list)
{
    auto* doc = dynamic_cast<CZorDoc*>(view.GetDocument());
    CCompetitionsDlg dlg(doc, &view);
    dlg.m_pCompList = &list;
    if (lateEntries)
        dlg.m_nListMode = zor::choosers::CCompChooserList::CommonNames;
    return dlg.DoModal() == IDOK && list.GetCount() > 0;
}

}  // namespace

int PrintCompetitionLists(CZorDocument* doc, const QList<std::pair<long, QString>>& chosen, int kind, QPrinter& printer)
{
    const CompListKind k = kind == 1 ? CompListKind::LateEntries : CompListKind::PlayerList;
    const QList<CompBlock> blocks = ReadCompetitionLists(dynamic_cast<CZorDoc*>(doc), chosen, k);
    CPlayersPrintout printout(doc, QStringLiteral("CCompetitionListPrint"));
    QList<CompPage> pages;
    return printout.PrintTo(
        printer, A4Param(1),
        [&](IPrintCanvas& canvas, QSize printable, bool&) {
            const PageFrame frame = FrameOf(doc, canvas, printable);
            pages = CompetitionListPages(blocks, CompListUsable(printable.height(), frame.extraHeader));
            return int(pages.size());
        },
        [&](IPrintCanvas& canvas, QSize printable, int page) {
            PageFrame frame = FrameOf(doc, canvas, printable);
            frame.page = page;
            DrawCompetitionPage(canvas, frame, blocks, pages[page - 1], k);
        });
}

int PrintAddressList(CZorDocument* doc, const QList<std::pair<long, QString>>& classes, int hidden, bool fullBirth,
                     QPrinter& printer)
{
    const QList<AddressClass> blocks = ReadAddressList(dynamic_cast<CZorDoc*>(doc), classes, fullBirth);
    CPlayersPrintout printout(doc, QStringLiteral("CAddressListPrint"));
    QList<AddressPage> pages;
    return printout.PrintTo(
        printer, A4Param(2),
        [&](IPrintCanvas& canvas, QSize printable, bool&) {
            const PageFrame frame = FrameOf(doc, canvas, printable);
            pages = AddressListPages(blocks, AddressBudget(printable.height(), frame.extraHeader));
            return int(pages.size());
        },
        [&](IPrintCanvas& canvas, QSize printable, int page) {
            PageFrame frame = FrameOf(doc, canvas, printable);
            frame.page = page;
            DrawAddressPage(canvas, frame, blocks, pages[page - 1], hidden, fullBirth);
        });
}

int PrintReceipts(CZorDocument* doc, const ReceiptSelection& selection, QPrinter& printer)
{
    const QList<ReceiptText> receipts = ReadReceipts(dynamic_cast<CZorDoc*>(doc), selection);
    CPlayersPrintout printout(doc, QStringLiteral("CEntryFeePrint"));
    return printout.PrintTo(
        printer, A4Param(1),
        [&](IPrintCanvas&, QSize printable, bool&) { return ReceiptPages(receipts, printable.height()); },
        [&](IPrintCanvas& canvas, QSize printable, int page) {
            DrawReceiptPage(canvas, receipts, printable.width(), printable.height(), page);
        });
}

void PrintLateEntriesCommand(CPlayersView& view)
{
    CItemList list;
    if (!ppChooseCompetitions(view, true, list))
        return;
    if (QPrinter* printer = ppAppPrinter())
        PrintCompetitionLists(dynamic_cast<CZorDocument*>(view.GetDocument()), ppChosen(list), 1, *printer);
}

void PrintPlayerListCommand(CPlayersView& view)
{
    CItemList list;
    if (!ppChooseCompetitions(view, false, list))
        return;
    auto* doc = dynamic_cast<CZorDoc*>(view.GetDocument());
    const auto chosen = ppChosen(list);
    // Competitions not started yet take their rows from the class entries first.
    CCompetitionsSet comps(doc, doc->GetDatabase());
    CCompEntries entries(doc);
    for (const auto& [id, text] : chosen) {
        comps.m_strFilter = QStringLiteral("ID = %1").arg(id);
        if (comps.IsOpen())
            comps.Requery();
        else
            comps.Open();
        if (comps.IsEOF() || !comps.IsFieldNull(&comps.m_Status))
            continue;
        if (!entries.EnterParticipants(id, comps.m_CompType, comps.m_ClassID,
                                       comps.IsFieldNull(&comps.m_ClassID2) ? 0 : comps.m_ClassID2, true))
            return;
    }
    if (QPrinter* printer = ppAppPrinter())
        PrintCompetitionLists(doc, chosen, 2, *printer);
}

void PrintAddressListCommand(CPlayersView& view)
{
    auto* choice = view.findChild<CAddressListChoice*>(QStringLiteral("AddressListChoice"), Qt::FindDirectChildrenOnly);
    if (!choice)
        choice = new CAddressListChoice(&view);
    auto* doc = dynamic_cast<CZorDoc*>(view.GetDocument());
    CClassesDlg dlg(doc, &view);
    dlg.m_pClassList = &choice->classes;
    dlg.m_nHiddenColumns = choice->hidden;
    if (dlg.DoModal() != IDOK)
        return;
    choice->hidden = dlg.m_nHiddenColumns;
    if (QPrinter* printer = ppAppPrinter())
        PrintAddressList(doc, ppChosen(choice->classes), choice->hidden, view.Settings().showBirthDate, *printer);
}

void PrintReceiptsCommand(CPlayersView& view)
{
    const QList<long> ids = view.SelectedRecordIDs();
    QString club;
    CRepListCtrl* list = view.GetList();
    for (int row = 0; row < list->GetItemCount(); ++row)
        if (ids.contains(long(list->GetItemData(row)))) {
            club = view.CellOf(row, players::ColClub);
            break;
        }
    ReceiptSelection selection;
    if (!PrepareReceipts(dynamic_cast<CZorDoc*>(view.GetDocument()), ids, club, selection))
        return;
    if (QPrinter* printer = ppAppPrinter())
        PrintReceipts(dynamic_cast<CZorDocument*>(view.GetDocument()), selection, *printer);
}

}  // namespace players::print
