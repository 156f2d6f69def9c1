/*
 * Asks how the receipt for an entry fee is to be produced and hands the mode back in the request.
 * The registered handler runs the dialog modally and turns a result other than IDYES into IDNO.
 */
#include "players/ui/PrintEntryFeeDlg.h"
#include "ResourceIds.h"

#include "players/ReceiptOffer.h"

#include "port/UiPort.h"
#include "ui/DataExchange.h"
#include "ui/MainWnd.h"
#include "ui/QtUiPort.h"

CPrintEntryFeeDlg::CPrintEntryFeeDlg(QWidget* parent) : CDialog(IDD_PRINT_ENTRY_FEE, parent)
{
    MapCommand(IDYES, [this] {
        // A failed transfer from the controls keeps the dialog open.
        if (UpdateData(true))
            EndDialog(IDYES);
    });
    MapCommand(IDNO, [this] { EndDialog(IDNO); });
}

void CPrintEntryFeeDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Radio(pDX, IDC_PEF_PREVIEW, m_nMode);
}

void RegisterPrintEntryFeeDialog(zor::QtUiPort& port)
{
    port.RegisterDialog<EntryFeeReceiptRequest>([](EntryFeeReceiptRequest& r) {
        CPrintEntryFeeDlg dlg(AfxGetMainWnd());
        dlg.m_nMode = r.mode;
        const int result = dlg.DoModal();
        // After any other result r.mode keeps the value it came with.
        if (result == IDYES)
            r.mode = dlg.m_nMode;
        return result == IDYES ? IDYES : IDNO;
    });
}
