#include "exchange/ui/ImportDialogs.h"

#include "exchange/ui/ExcelTabConfigDlg.h"
#include "exchange/ui/ImportOverwriteDlg.h"
#include "exchange/ui/ImportSourceDlg.h"

#include "document/ImportSourceRequest.h"
#include "drawfields/NumberRequest.h"
#include "ui/MainWnd.h"
#include "ui/QtUiPort.h"

namespace exchange {

void RegisterImportDialogs(zor::QtUiPort& port)
{
    port.RegisterDialog<ExcelTabConfigRequest>([](ExcelTabConfigRequest& r) {
        CExcelTabConfigDlg dlg(r, AfxGetMainWnd());
        return dlg.DoModal();
    });
    port.RegisterDialog<ImportSourceRequest>([](ImportSourceRequest& r) {
        CImportSourceDlg dlg(r, AfxGetMainWnd());
        return dlg.DoModal();
    });
    port.RegisterDialog<ImportControlRequest>([](ImportControlRequest& r) {
        CImportControlDlg dlg(r, AfxGetMainWnd());
        return dlg.DoModal();
    });
    port.RegisterDialog<ImportOverwriteRequest>([](ImportOverwriteRequest& r) {
        CImportOverwriteDlg dlg(r, AfxGetMainWnd());
        return dlg.DoModal();
    });
}

QStringList ImportDialogNames()
{
    return {zor::DialogName<ExcelTabConfigRequest>(), zor::DialogName<ImportSourceRequest>(),
            zor::DialogName<ImportControlRequest>(), zor::DialogName<ImportOverwriteRequest>(),
            zor::DialogName<NumberRequest>()};
}

}  // namespace exchange
