#include "shell/ui/ShellDialogs.h"

#include "shell/MsgBoxRequest.h"
#include "shell/OptionsRequest.h"
#include "shell/RestoreRequest.h"
#include "shell/ValueRequests.h"
#include "shell/ui/EnterParamDlg.h"
#include "shell/ui/MsgBox.h"
#include "shell/ui/OptionsDlg.h"
#include "shell/ui/OptionsPageRegistry.h"
#include "shell/ui/RestoreDbDlg.h"
#include "ui/MainWnd.h"
#include "ui/QtUiPort.h"

void RegisterShellDialogs(zor::QtUiPort& port)
{
    zor::shell::RegisterShellOptionsPages();
    port.RegisterDialog<MsgBoxRequest>([](MsgBoxRequest& r) {
        CMsgBox box(AfxGetMainWnd());
        box.m_strText = r.text;
        box.m_nType = r.type;
        box.m_bForAll = r.forAll;
        const int result = box.DoModal();
        r.forAll = box.m_bForAll;
        return result;
    });
    port.RegisterDialog<EnterIntegerRequest>([](EnterIntegerRequest& r) {
        CEnterIntegerDlg dlg(r.templateId, AfxGetMainWnd());
        dlg.m_nValue = r.value;
        dlg.m_nMin = r.min;
        dlg.m_nMax = r.max;
        const int result = dlg.DoModal();
        if (result == IDOK)
            r.value = dlg.m_nValue;
        return result;
    });
    port.RegisterDialog<EnterDateTimeRequest>([](EnterDateTimeRequest& r) {
        CEnterDateTimeDlg dlg(r.templateId, AfxGetMainWnd());
        dlg.m_pDoc = r.doc;
        dlg.m_dtValue = COleDateTime(r.value);
        const int result = dlg.DoModal();
        if (result == IDOK)
            r.value = double(dlg.m_dtValue);
        return result;
    });
    port.RegisterDialog<OptionsRequest>([](OptionsRequest& r) {
        COptionsDlg dlg(r.doc, r.doc ? AfxGetMainWnd() : nullptr);
        dlg.m_nStartPage = r.startPage;
        const int result = dlg.DoModal();
        r.pendingHint = dlg.PendingHint;
        return result;
    });
    port.RegisterDialog<RestoreDbRequest>([](RestoreDbRequest& r) {
        CRestoreDbDlg dlg(r.tourneyPath);
        const int result = dlg.DoModal();
        r.backupPath = result == IDOK ? dlg.GetBackupPath() : QString();
        return result;
    });
}
