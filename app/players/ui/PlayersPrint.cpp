/*
 * Produces the players views' printouts: participant list, competition lists, address list and
 * receipts. Each supplies a counter, which works out the pages, and a drawer, which paints one
 * page; for the three lists they share locals that the counter fills, so counting has to come
 * first. ppRun sends the pair either straight to a QPrinter through PrintTo or through the view's
 * print commands, which use the steps stored in the CPlayersPrintout. Both ways count through
 * countOn, which also settles the orientation.
 */
#include "players/ui/PlayersPrint.h"
#include "ResourceIds.h"

#include "foundation/vocab/Kinds.h"
#include "foundation/document/ZorDocument.h"
#include "foundation/controls/RepListCtrl.h"
#include "foundation/util/NotBuilt.h"
#include "players/ui/PlayersFilterBar.h"
#include "players/ui/PlayersViewHost.h"
#include "competitions/CompEntries.h"
#include "competitions/choosers/ClassChooser.h"
#include "competitions/choosers/ui/ClassesDlg.h"
#include "competitions/choosers/ui/CompetitionsDlg.h"
#include "document/ZorDoc.h"
#include "foundation/sets/CompetitionsSet.h"
#include "foundation/util/ItemList.h"
#include "players/PlayersColumnSetup.h"
#include "players/PlayersColumns.h"
#include "kit/ColumnModel.h"
#include "players/print/AddressListPrint.h"
#include "players/print/CompetitionListPrint.h"
#include "kit/PrintFunctions.h"
#include "printing/receipts/ReceiptFormFile.h"
#include "printing/receipts/ReceiptSheet.h"
#include "printing/ui/ViewPrinting.h"

#include "ole/OleDateTime.h"
#include "print/PainterCanvas.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "ui/View.h"
#include "stringids/playeropts.h"

#include <QComboBox>
#include <QPainter>
#include <QPrinter>

namespace players::print {

CPlayersPrintout::CPlayersPrintout(CZorDocument* doc, QString className)
    : CZorPrint(nullptr, doc), m_className(std::move(className))
{}

// Runs the counter against a small image instead of the printer, so nothing is printed while
// counting. Besides returning the pages it leaves the print sizes set and writes a change to
// landscape into param, which the callers then use for printing.
int CPlayersPrintout::countOn(QPrinter& printer, PrinterParam& param, const Counter& count)
{
    // Count on the upright page first; the counter may ask for landscape.
    QImage probe(8, 8, QImage::Format_RGB32);
    // Dots per inch become dots per metre, an inch being 2.54 cm: 600 gives 6000000 / 254 = 23622.
    // Text measured on the image then matches the printer's resolution.
    probe.setDotsPerMeterX(printer.resolution() * 10000 / 254);
    probe.setDotsPerMeterY(printer.resolution() * 10000 / 254);
    QPainter painter(&probe);
    CDC dc(&painter, true);
    SetPrintSizes(&dc, &param);
    zor::canvas::CPainterCanvas canvas(dc, QPoint(m_nMarginX, -m_nMarginY));
    // Set before counting because the counters read it through CountOrientation() to learn whether
    // they may still ask for landscape.
    m_countOrientation = param.orientation;
    const bool landscape = param.orientation == 2;
    bool turn = landscape;
    int pages = count(canvas, m_sizePrint, turn);
    // Only orientation 0 leaves the choice open; with 1 or 2 a counter's wish is ignored. After a
    // turn the sizes are set anew and the first count is dropped, so a counter may return 0 when
    // it asks.
    if (turn != landscape && param.orientation == 0) {
        param.orientation = m_countOrientation = 2;
        SetPrintSizes(&dc, &param);
        pages = count(canvas, m_sizePrint, turn);
    }
    return pages;
}

// Prints the whole job in one go and returns the pages, or 0 if there are none or the painter
// cannot start. param is a copy, so an orientation decided here does not reach the caller.
int CPlayersPrintout::PrintTo(QPrinter& printer, PrinterParam param, const Counter& count, const Drawer& draw)
{
    printer.setFullPage(true);
    param.ApplyTo(printer);
    const int pages = countOn(printer, param, count);
    if (pages <= 0)
        return 0;
    // Applied a second time because counting may have turned the page, and before the painter
    // begins, since the page layout should be settled by then.
    param.ApplyTo(printer);
    QPainter painter;
    if (!painter.begin(&printer))
        return 0;
    CDC dc(&painter, true);
    SetPrintSizes(&dc, &param);
    for (int page = 1; page <= pages; ++page) {
        // The painter already starts on the first page; a call for page 1 would put an empty sheet
        // in front.
        if (page > 1)
            printer.newPage();
        const std::unique_ptr<zor::canvas::CPainterCanvas> canvas = pageCanvas(dc);
        draw(*canvas, m_sizePrint, page);
    }
    painter.end();
    return pages;
}

std::unique_ptr<zor::canvas::CPainterCanvas> CPlayersPrintout::pageCanvas(CDC& dc) const
{
    const QPoint origin(m_nMarginX, -m_nMarginY);
    // The margins are in tenths of a millimetre, so a canvas in hundredths needs them times ten:
    // 100 becomes 1000.
    if (m_unit == zor::canvas::Unit::HundredthMm && dc.GetPainter())
        return std::make_unique<zor::canvas::CPainterCanvas>(*dc.GetPainter(), m_unit, origin * 10, dc.IsPrinting());
    return std::make_unique<zor::canvas::CPainterCanvas>(dc, origin);
}

// Must come before GetPageCount and Print, which return 0 or draw nothing without the steps. The
// functions are kept, so whatever they capture by reference has to live until printing is over.
void CPlayersPrintout::SetSteps(Counter count, Drawer draw, short fixedOrientation)
{
    m_count = std::move(count);
    m_draw = std::move(draw);
    m_fixedOrientation = fixedOrientation;
}

int CPlayersPrintout::GetPageCount(CPrintDialog*, PrinterParam* param, int)
{
    QPrinter* printer = TargetPrinter();
    if (!printer || !param || !m_count)
        return 0;
    // A working copy: countOn may change its orientation, and BeginPrinting takes its sizes from
    // it, so drawing uses the page that was counted.
    m_param = *param;
    // A fixed orientation overrides the one passed in; 0 leaves that one standing.
    if (m_fixedOrientation != 0)
        m_param.orientation = m_fixedOrientation;
    const int pages = countOn(*printer, m_param, m_count);
    // The decided orientation goes onto the printer that prints or previews.
    printer->setPageOrientation(m_param.orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
    return pages;
}

void CPlayersPrintout::BeginPrinting(CDC* dc, CPrintInfo*)
{
    SetPrintSizes(dc, &m_param);
}

void CPlayersPrintout::Print(CDC* dc, CPrintInfo* info)
{
    if (!m_draw)
        return;
    const std::unique_ptr<zor::canvas::CPainterCanvas> canvas = pageCanvas(*dc);
    // Pages count from 1; the list drawers index their page list with page - 1.
    m_draw(*canvas, m_sizePrint, int(info->m_nCurPage));
}

// The paper is in tenths of a millimetre, 210 x 297 mm. Orientation 0 lets the counter decide, 1
// keeps the page upright and 2 turns it.
PrinterParam A4Param(short orientation)
{
    PrinterParam p;
    p.paperSize = 9;
    p.orientation = orientation;
    p.paperWidth = 2100;
    p.paperLength = 2970;
    return p;
}

namespace {

// The paper in 0.01 mm; one the paper-size list does not know is the device's page.
QSize ppReceiptPaper(const CPlayersPrintout& printout)
{
    const QSize paper = printout.GetPaperSize().isEmpty() ? printout.GetPageSize() : printout.GetPaperSize();
    // From tenths to hundredths of a millimetre: a width of 2100 becomes 21000.
    return paper * 10;
}

}  // namespace

// The returned function holds references, so printout and sheet must outlive it. On the second
// pass CountOrientation() is 2, the test for turning fails and the pages are counted.
CPlayersPrintout::Counter ReceiptCounter(CPlayersPrintout& printout, zor::printing::CReceiptSheet& sheet)
{
    return [&printout, &sheet](zor::canvas::ICanvas&, QSize, bool& landscape) {
        const QSize paper = ppReceiptPaper(printout);
        if (printout.CountOrientation() == 0 && !landscape && sheet.Layout(paper, 0).landscape) {
            landscape = true;  // counted again on the turned paper
            return 0;
        }
        return sheet.Pages(paper, true);
    };
}

// Takes its paper from the same function as the counter, so forms are placed on the paper size
// they were counted for. It too holds references to printout and sheet.
CPlayersPrintout::Drawer ReceiptDrawer(CPlayersPrintout& printout, zor::printing::CReceiptSheet& sheet)
{
    return [&printout, &sheet](zor::canvas::ICanvas& canvas, QSize, int page) {
        // The canvas starts at the margins; the forms are laid out from the paper's corner.
        sheet.DrawPage(canvas, ppReceiptPaper(printout), QPoint(-printout.GetMarginX(), printout.GetMarginY()) * 10,
                       page);
    };
}

namespace {

// Where a players printout goes: onto a printer (tests, PDF) or through the
// view's print commands (print dialog or preview of the command's function).
struct ppTarget
{
    // When set, ppRun prints to it and ignores the other fields.
    QPrinter* printer = nullptr;
    // Required when printer is null; ppRun uses it without a test.
    IPlayersViewHost* view = nullptr;
    unsigned command = 0;
    bool preview = false;
};

// The result depends on the target: pages for a printer, 1 or 0 for a preview, and the print
// command's own result otherwise.
int ppRun(const ppTarget& t, CPlayersPrintout& printout, const PrinterParam& param, CPlayersPrintout::Counter count,
          CPlayersPrintout::Drawer draw)
{
    if (t.printer)
        return printout.PrintTo(*t.printer, param, count, draw);
    // Of param only the orientation is used on this way; the rest arrives later through
    // GetPageCount.
    printout.SetSteps(std::move(count), std::move(draw), param.orientation);
    zor::printing::CViewPrinting printing(&t.view->Window(), t.view->PrintFunctions());
    if (t.preview)
        return printing.Preview(printout, t.command) ? 1 : 0;
    return printing.Print(printout, t.command, t.view->TakePrintDirect());
}

}  // namespace

PageFrame FrameOf(CZorDocument* doc, zor::canvas::ICanvas& canvas, QSize printable)
{
    PageFrame f;
    f.width = printable.width();
    f.height = printable.height();
    f.dateTime = COleDateTime::GetCurrentTime().Format(QStringLiteral("%d.%m.%Y  %H:%M"));
    // Without a document the names stay empty and the frame still gets its size and time.
    if (doc) {
        f.name = doc->ConstructTourneyName();
        doc->SplitTourneyName(f.nameFirst, f.nameSecond);
    }
    // Comes last because it is measured from the name, time and width set above. The counters
    // subtract this height from the page, so counting and drawing both have to go through this
    // function.
    f.extraHeader = ExtraHeaderHeight(canvas, f.name, f.dateTime, f.width);
    return f;
}

// Takes a copy of what the view shows, including column order, cell colours and filter text, so
// that counting and drawing work on the same rows.
ParticipantListInput CollectParticipantList(IPlayersViewHost& view)
{
    ParticipantListInput in;
    CRepListCtrl* list = view.List();
    if (auto* doc = dynamic_cast<CZorDocument*>(view.Window().GetDocument()))
        in.miniChampionship = doc->GetDocKind() == DOC_KIND_MINI_CHAMPIONSHIP;
    in.fullBirthDates = view.Setup().Settings().showBirthDate;
    // The order array holds visible positions in the order the list shows them; they are
    // translated to column numbers, and positions without a column are dropped.
    for (int pos : list->GetColumnOrderArray()) {
        const int column = view.ListColumns().ColumnFromVisiblePos(pos);
        if (column >= 0)
            in.columns << column;
    }
    for (int row = 0; row < list->GetItemCount(); ++row) {
        // Rows with item data 0 are left out; for the others it is the ID that SelectedIDs refers
        // to.
        if (list->GetItemData(row) == 0)
            continue;
        // Indexed by column number and not by position, with hidden columns left as empty cells.
        // The printed order comes from in.columns alone.
        QList<ListCell> cells(players::ColumnCount);
        for (int c = 0; c < players::ColumnCount; ++c) {
            if (!view.ListColumns().IsShown(c))
                continue;
            cells[c].text = view.CellOf(row, c);
            // The list wants the visible position here, whereas CellOf above takes the column
            // number. Mixing them up would shift the colours once a column is hidden.
            const QColor bg = list->CellBackground(row, view.ListColumns().VisiblePos(c));
            if (bg.isValid())
                cells[c].background = zor::canvas::Rgb(bg.red(), bg.green(), bg.blue());
        }
        in.rows << cells;
    }
    // The bar's class text as the combo shows it ("Alle Klassen" too); the conditions are the description's.
    if (QComboBox* combo = view.FilterBar().ClassCombo())
        in.classText = combo->currentText();
    // Returns the description and also fills filterConditions through the pointer.
    in.filterText = players::FilterDescription(view.FilterBar().Filter().Flags(), &in.filterConditions);
    return in;
}

namespace {

int ppParticipantList(IPlayersViewHost& view, const ppTarget& target, const PrinterParam& param)
{
    const ParticipantListInput input = CollectParticipantList(view);
    auto* doc = dynamic_cast<CZorDocument*>(view.Window().GetDocument());
    CPlayersPrintout printout(doc, QStringLiteral("CParticipantListPrint"));
    // Filled by the counter and read by the drawer, so both agree on where a page ends.
    int lines = 0;
    return ppRun(
        target, printout, param,
        [&](zor::canvas::ICanvas& canvas, QSize printable, bool& landscape) {
            // Asks to turn only while the orientation is open and the page still upright. On the
            // turned page the test fails, so the second pass always counts.
            if (printout.CountOrientation() == 0 && !landscape && TurnsLandscape(input, printable.width())) {
                landscape = true;
                return 0;  // counted again on the turned page
            }
            // The frame is needed even for counting, because a higher header leaves room for fewer
            // lines.
            const PageFrame frame = FrameOf(doc, canvas, printable);
            lines = LinesPerPage(printable.height(), frame.extraHeader);
            return PageCount(input.ListRows(), lines);
        },
        [&](zor::canvas::ICanvas& canvas, QSize printable, int page) {
            PageFrame frame = FrameOf(doc, canvas, printable);
            frame.page = page;
            DrawParticipantPage(canvas, frame, input, lines);
        });
}

}  // namespace

int PrintParticipantList(IPlayersViewHost& view, QPrinter& printer, const PrinterParam& param)
{
    return ppParticipantList(view, ppTarget{&printer}, param);
}

void PrintParticipantListCommand(IPlayersViewHost& view)
{
    // Orientation 0 lets the width of the table decide between upright and landscape.
    ppParticipantList(view, ppTarget{nullptr, &view, ID_PP_PARTICIPANTS, false}, A4Param(0));
}

void PreviewParticipantListCommand(IPlayersViewHost& view)
{
    ppParticipantList(view, ppTarget{nullptr, &view, ID_PP_PARTICIPANTS, true}, A4Param(0));
}

namespace {

// What the view keeps between its address lists: the chosen classes and the hidden columns.
class CAddressListChoice : public QObject
{
public:
    // PrintAddressListCommand finds the object again by this name, so the two strings must match.
    // As a child of the view's window it is deleted with it.
    explicit CAddressListChoice(QObject* view) : QObject(view) { setObjectName(QStringLiteral("AddressListChoice")); }
    CItemList classes;
    // Bits of the columns to hide; until the user chooses otherwise, the club and the previous
    // organizer are hidden.
    int hidden = zor::choosers::kHideClub | zor::choosers::kHidePrevOrganizer;
};

QList<std::pair<long, QString>> ppChosen(const CItemList& list)
{
    QList<std::pair<long, QString>> chosen;
    for (int i = 0; i < list.GetCount(); ++i)
        chosen.append({long(list.GetItemData(i)), list.GetText(i)});
    return chosen;
}

// True only after OK with at least one competition chosen, so callers can print without testing
// for an empty list.
bool ppChooseCompetitions(IPlayersViewHost& view, bool lateEntries, CItemList& list)
{
    auto* doc = dynamic_cast<CZorDoc*>(view.Window().GetDocument());
    CCompetitionsDlg dlg(doc, &view.Window());
    dlg.m_pCompList = &list;
    if (lateEntries)
        dlg.m_nListMode = zor::choosers::CCompChooserList::CommonNames;
    return dlg.DoModal() == IDOK && list.GetCount() > 0;
}

}  // namespace

namespace {

int ppCompetitionLists(CZorDocument* doc, const QList<std::pair<long, QString>>& chosen, int kind,
                       const ppTarget& target)
{
    // Kind 1 gives the late entries; any other value gives the player list.
    const CompListKind k = kind == 1 ? CompListKind::LateEntries : CompListKind::PlayerList;
    const QList<CompBlock> blocks = ReadCompetitionLists(dynamic_cast<CZorDoc*>(doc), chosen, k);
    CPlayersPrintout printout(doc, QStringLiteral("CCompetitionListPrint"));
    // The counter stores the page division here and the drawer looks its page up in it. Both
    // capture by reference, so it has to stay in this scope until ppRun returns.
    QList<CompPage> pages;
    return ppRun(
        target, printout, A4Param(1),
        [&](zor::canvas::ICanvas& canvas, QSize printable, bool&) {
            const PageFrame frame = FrameOf(doc, canvas, printable);
            pages = CompetitionListPages(blocks, CompListUsable(printable.height(), frame.extraHeader));
            return int(pages.size());
        },
        [&](zor::canvas::ICanvas& canvas, QSize printable, int page) {
            PageFrame frame = FrameOf(doc, canvas, printable);
            frame.page = page;
            DrawCompetitionPage(canvas, frame, blocks, pages[page - 1], k);
        });
}

int ppAddressList(CZorDocument* doc, const QList<std::pair<long, QString>>& classes, int hidden, bool fullBirth,
                  const ppTarget& target)
{
    const QList<AddressClass> blocks = ReadAddressList(dynamic_cast<CZorDoc*>(doc), classes, fullBirth);
    CPlayersPrintout printout(doc, QStringLiteral("CAddressListPrint"));
    QList<AddressPage> pages;
    return ppRun(
        target, printout, A4Param(2),
        [&](zor::canvas::ICanvas& canvas, QSize printable, bool&) {
            const PageFrame frame = FrameOf(doc, canvas, printable);
            pages = AddressListPages(blocks, AddressBudget(printable.height(), frame.extraHeader));
            return int(pages.size());
        },
        [&](zor::canvas::ICanvas& canvas, QSize printable, int page) {
            PageFrame frame = FrameOf(doc, canvas, printable);
            frame.page = page;
            DrawAddressPage(canvas, frame, blocks, pages[page - 1], hidden, fullBirth);
        });
}

int ppReceipts(CZorDocument* doc, const ReceiptSelection& selection, const ppTarget& target)
{
    auto* zorDoc = dynamic_cast<CZorDoc*>(doc);
    if (!zorDoc)
        return 0;
    zor::printing::CReceiptSheet sheet;
    // If the receipt form cannot be loaded, nothing is printed and the result is 0.
    if (!zor::printing::LoadReceiptForm(*zorDoc, selection.clubReceipt, sheet.Form()))
        return 0;
    sheet.SetReceipts(ReadReceipts(zorDoc, selection));
    CPlayersPrintout printout(doc, QStringLiteral("CEntryFeePrint"));
    // Must be set before ppRun, so that pageCanvas works in hundredths of a millimetre like the
    // paper and offset passed to the sheet.
    printout.SetCanvasUnit(zor::canvas::Unit::HundredthMm);
    return ppRun(target, printout, A4Param(0), ReceiptCounter(printout, sheet), ReceiptDrawer(printout, sheet));
}

}  // namespace

int PrintCompetitionLists(CZorDocument* doc, const QList<std::pair<long, QString>>& chosen, int kind, QPrinter& printer)
{
    return ppCompetitionLists(doc, chosen, kind, ppTarget{&printer});
}

int PrintAddressList(CZorDocument* doc, const QList<std::pair<long, QString>>& classes, int hidden, bool fullBirth,
                     QPrinter& printer)
{
    return ppAddressList(doc, classes, hidden, fullBirth, ppTarget{&printer});
}

int PrintReceipts(CZorDocument* doc, const ReceiptSelection& selection, QPrinter& printer)
{
    return ppReceipts(doc, selection, ppTarget{&printer});
}

void PrintLateEntriesCommand(IPlayersViewHost& view, bool preview)
{
    CItemList list;
    if (!ppChooseCompetitions(view, true, list))
        return;
    ppCompetitionLists(dynamic_cast<CZorDocument*>(view.Window().GetDocument()), ppChosen(list), 1,
                       ppTarget{nullptr, &view, ID_PP_LATE_ENTRIES, preview});
}

// Lets the user choose competitions, refreshes the participants of those not started, and prints.
// One failed refresh ends the whole command, although competitions handled before it have already
// been refreshed.
void PrintPlayerListCommand(IPlayersViewHost& view, bool preview)
{
    CItemList list;
    if (!ppChooseCompetitions(view, false, list))
        return;
    auto* doc = dynamic_cast<CZorDoc*>(view.Window().GetDocument());
    QList<std::pair<long, QString>> chosen;
    // Competitions not started yet take their rows from the class entries first.
    CCompetitionsSet comps(doc, doc->GetDatabase());
    CCompEntries entries(doc);
    for (const auto& competition : ppChosen(list)) {
        const long id = competition.first;
        // One record set serves the whole loop: the filter takes effect at Open the first time and
        // at Requery after that.
        comps.m_strFilter = QStringLiteral("ID = %1").arg(id);
        if (comps.IsOpen())
            comps.Requery();
        else
            comps.Open();
        // A refresh that fails (told by its own message) cancels the printout.
        if (!comps.IsEOF() && comps.IsFieldNull(&comps.m_Status) &&
            !entries.EnterParticipants(id, comps.m_CompType, comps.m_ClassID,
                                       comps.IsFieldNull(&comps.m_ClassID2) ? 0 : comps.m_ClassID2, true))
            return;
        // Competitions that already have a status, or whose record is not found, come here without
        // a refresh and are printed from the entries as they stand.
        chosen.append(competition);
    }
    if (chosen.isEmpty())
        return;
    ppCompetitionLists(doc, chosen, 2, ppTarget{nullptr, &view, ID_PP_PLAYER_LIST, preview});
}

void PrintAddressListCommand(IPlayersViewHost& view, bool preview)
{
    auto* choice =
        view.Window().findChild<CAddressListChoice*>(QStringLiteral("AddressListChoice"), Qt::FindDirectChildrenOnly);
    // Created at the first address list of this window and found again afterwards, so the next
    // dialog starts with the previous choice.
    if (!choice)
        choice = new CAddressListChoice(&view.Window());
    auto* doc = dynamic_cast<CZorDoc*>(view.Window().GetDocument());
    CClassesDlg dlg(doc, &view.Window());
    // The dialog works directly on the stored list, while the hidden columns are passed by value
    // and stored again only after OK.
    dlg.m_pClassList = &choice->classes;
    dlg.m_nHiddenColumns = choice->hidden;
    if (dlg.DoModal() != IDOK)
        return;
    choice->hidden = dlg.m_nHiddenColumns;
    ppAddressList(doc, ppChosen(choice->classes), choice->hidden, view.Setup().Settings().showBirthDate,
                  ppTarget{nullptr, &view, ID_PP_ADDRESS_LIST, preview});
}

void PrintReceiptsCommand(IPlayersViewHost& view, bool preview)
{
    const QList<long> ids = view.SelectedIDs();
    QString club;
    CRepListCtrl* list = view.List();
    for (int row = 0; row < list->GetItemCount(); ++row)
        if (ids.contains(long(list->GetItemData(row)))) {
            // Taken from the first selected row in the list's order, not the order of the IDs. If
            // no row matches, the club stays empty.
            club = view.CellOf(row, players::ColClub);
            break;
        }
    ReceiptSelection selection;
    // Fills the selection; if it returns false, the command ends without printing.
    if (!PrepareReceipts(dynamic_cast<CZorDoc*>(view.Window().GetDocument()), ids, club, selection))
        return;
    ppReceipts(dynamic_cast<CZorDocument*>(view.Window().GetDocument()), selection,
               ppTarget{nullptr, &view, ID_PP_RECEIPTS, preview});
}

}  // namespace players::print
