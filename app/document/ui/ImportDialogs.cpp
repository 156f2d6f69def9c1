/*
 * Ties each request type to the dialog that answers it. When the port is given a request, the
 * matching function builds the dialog over the main window, runs it modally and returns its end
 * code.
 */
#include "document/ui/ImportDialogs.h"

#include "document/ui/ExcelTabConfigDlg.h"
#include "document/ui/ImportOverwriteDlg.h"
#include "document/ui/ImportSourceDlg.h"
#include "document/ui/XmlExportCompDlg.h"

#include "document/ImportSourceRequest.h"
#include "ui/MainWnd.h"
#include "ui/QtUiPort.h"

namespace exchange {

void RegisterImportDialogs(zor::QtUiPort& port)
{
    // The request is passed by reference because the dialog writes its result into it; it must
    // therefore outlive the modal run. The two import questions only read theirs and answer
    // through the end code.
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
    port.RegisterDialog<XmlExportCompRequest>([](XmlExportCompRequest& r) {
        CXmlExportCompDlg dlg(r, AfxGetMainWnd());
        return dlg.DoModal();
    });
}

}  // namespace exchange
