#pragma once
#include "ui/UiOnly.h"
// The players views' printouts on the print base: a CZorPrint that works
// out the page from the printer settings and hands each page to the
// widget-free layout of players/print on a zor::canvas::CPainterCanvas over
// the device context, and what the views contribute (their rows and
// columns). The command handlers of the views call these functions.

#include "foundation/appbase/ZorPrint.h"
#include "players/print/ParticipantListPrint.h"
#include "players/print/Receipts.h"

#include "canvas/CanvasMapping.h"

#include <functional>
#include <memory>

class IPlayersViewHost;
class QPrinter;

namespace zor::canvas {
class CPainterCanvas;
}
namespace zor::printing {
class CReceiptSheet;
}

namespace players::print {

// One print run of a players printout on the print base.
class CPlayersPrintout : public CZorPrint
{
public:
    // Pages for the printable size (0: nothing to print); may turn the page
    // by setting landscape.
    using Counter = std::function<int(zor::canvas::ICanvas& canvas, QSize printable, bool& landscape)>;
    using Drawer = std::function<void(zor::canvas::ICanvas& canvas, QSize printable, int page)>;

    CPlayersPrintout(CZorDocument* doc, QString className);
    QString GetClassName() const override { return m_className; }

    // Lays out with param (orientation 0: the counter decides), prints every
    // page onto printer; the number of pages printed, 0 for none.
    int PrintTo(QPrinter& printer, PrinterParam param, const Counter& count, const Drawer& draw);

    // The steps for the print commands (fixedOrientation 0: the settings' orientation).
    void SetSteps(Counter count, Drawer draw, short fixedOrientation = 0);
    int GetPageCount(CPrintDialog* dialog, PrinterParam* param, int flag) override;
    // The orientation the counter works for (0: it may turn the page).
    short CountOrientation() const { return m_countOrientation; }
    // The unit of the canvas the drawer gets (0.1 mm; 0.01 mm for forms),
    // its origin always the printable area's top-left corner.
    void SetCanvasUnit(zor::canvas::Unit unit) { m_unit = unit; }
    void BeginPrinting(CDC* dc, CPrintInfo* info) override;
    void Print(CDC* dc, CPrintInfo* info) override;

private:
    // Pages for param on printer's resolution; may turn param to landscape.
    int countOn(QPrinter& printer, PrinterParam& param, const Counter& count);
    // A page's canvas in the printout's unit from the printable area's corner.
    std::unique_ptr<zor::canvas::CPainterCanvas> pageCanvas(CDC& dc) const;

    QString m_className;
    Counter m_count;
    Drawer m_draw;
    short m_fixedOrientation = 0;
    short m_countOrientation = 0;
    zor::canvas::Unit m_unit = zor::canvas::Unit::TenthMm;
    PrinterParam m_param;
};

// What the view's list shows, for the participant list.
ParticipantListInput CollectParticipantList(IPlayersViewHost& view);
// The page frame's texts of a document for page 1.
PageFrame FrameOf(CZorDocument* doc, zor::canvas::ICanvas& canvas, QSize printable);

// The participant list of view onto printer (A4, orientation automatic
// unless param says otherwise); pages printed, 0 when nothing was printed.
int PrintParticipantList(IPlayersViewHost& view, QPrinter& printer, const PrinterParam& param);
// A4 with the given orientation (0 automatic).
PrinterParam A4Param(short orientation = 0);

// The late entries or the player list of chosen competitions, the address
// list of chosen classes, the receipts of the selected paid persons onto
// printer; pages printed, 0 when nothing was printed.
int PrintCompetitionLists(CZorDocument* doc, const QList<std::pair<long, QString>>& chosen, int kind,
                          QPrinter& printer);
int PrintAddressList(CZorDocument* doc, const QList<std::pair<long, QString>>& classes, int hiddenColumns,
                     bool fullBirthDates, QPrinter& printer);
int PrintReceipts(CZorDocument* doc, const ReceiptSelection& selection, QPrinter& printer);

// The receipts' steps on printout (which must outlive them, as must sheet):
// the counter turns the page when landscape holds more receipts; the drawer
// wants the printout's canvas in 0.01 mm (SetCanvasUnit).
CPlayersPrintout::Counter ReceiptCounter(CPlayersPrintout& printout, zor::printing::CReceiptSheet& sheet);
CPlayersPrintout::Drawer ReceiptDrawer(CPlayersPrintout& printout, zor::printing::CReceiptSheet& sheet);

// The views' print commands: through the print function's print dialog,
// or with preview into the shared print preview, on the function's printer.
void PrintParticipantListCommand(IPlayersViewHost& view);
void PreviewParticipantListCommand(IPlayersViewHost& view);
void PrintLateEntriesCommand(IPlayersViewHost& view, bool preview = false);
void PrintPlayerListCommand(IPlayersViewHost& view, bool preview = false);
void PrintAddressListCommand(IPlayersViewHost& view, bool preview = false);
void PrintReceiptsCommand(IPlayersViewHost& view, bool preview = false);

}  // namespace players::print
