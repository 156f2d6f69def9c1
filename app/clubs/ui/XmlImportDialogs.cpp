#include "clubs/ui/XmlImportDialogs.h"

#include "clubs/ui/CheckCompDlg.h"
#include "clubs/ui/ImportTourneyDlg.h"
#include "clubs/ui/NewNotImpPlayersDlg.h"
#include "clubs/ui/SimCompDlg.h"
#include "clubs/ui/UnregPlayersDlg.h"
#include "clubs/ui/XmlImportCompDlg.h"

#include "ui/MainWnd.h"
#include "ui/QtUiPort.h"

namespace zor::exchange {

void RegisterXmlImportDialogs(zor::QtUiPort& port)
{
    port.RegisterDialog<ImportTourneyRequest>([](ImportTourneyRequest& r) {
        CImportTourneyDlg dlg(r, AfxGetMainWnd());
        return dlg.DoModal();
    });
    port.RegisterDialog<XmlImportCompRequest>([](XmlImportCompRequest& r) {
        CXmlImportCompDlg dlg(r, AfxGetMainWnd());
        return dlg.DoModal();
    });
    port.RegisterDialog<SimCompRequest>([](SimCompRequest& r) {
        CSimCompDlg dlg(r, AfxGetMainWnd());
        return dlg.DoModal();
    });
    port.RegisterDialog<CheckCompRequest>([](CheckCompRequest& r) {
        CCheckCompDlg dlg(r, AfxGetMainWnd());
        return dlg.DoModal();
    });
    port.RegisterDialog<NewNotImpPlayersRequest>([](NewNotImpPlayersRequest& r) {
        CNewNotImpPlayersDlg dlg(r, AfxGetMainWnd());
        return dlg.DoModal();
    });
    port.RegisterDialog<UnregPlayersRequest>([](UnregPlayersRequest& r) {
        CUnregPlayersDlg dlg(r, AfxGetMainWnd());
        return dlg.DoModal();
    });
}

}  // namespace zor::exchange
