/*
 * Ties the shell's request types to the dialogs that answer them. Code without widgets fills a
 * request and passes it to the UI port; the function registered here copies its fields into a
 * dialog, runs it modally, writes the answer back into the same request and returns the button's
 * id. What is written back after Cancel differs from one request to the next.
 */
#include "shell/ui/ShellDialogs.h"

#include "kit/MsgBoxRequest.h"
#include "kit/OptionsRequest.h"
#include "shell/RestoreRequest.h"
#include "shell/WindowChoiceRequest.h"
#include "kit/ValueRequests.h"
#include "kit/ui/Choosers.h"
#include "kit/ui/EnterParamDlg.h"
#include "kit/ui/MsgBox.h"
#include "kit/ui/OptionsDlg.h"
#include "kit/ui/OptionsPageRegistry.h"
#include "forms/certs/GraphicCertificateForm.h"
#include "forms/options/ui/FormularPage.h"
#include "shell/ui/BackupPage.h"
#include "shell/ui/ExtendedPage.h"
#include "shell/ui/RestoreDbDlg.h"
#include "ui/MainWnd.h"
#include "ui/QtUiPort.h"
#include "port/StringTable.h"
#include "stringids/shell-frame.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QVBoxLayout>

namespace zor::shell {

void RegisterShellOptionsPages()
{
    RegisterOptionsPage(OptionsRequest::kBackupPage, kAnyOtherKind,
                        [](CZorDoc* doc, COptionsDlg* sheet) { return new CBackupPage(doc, sheet); });
    RegisterOptionsPage(OptionsRequest::kExtendedPage, kAnyOtherKind,
                        [](CZorDoc* doc, COptionsDlg* sheet) { return new CExtendedPage(doc, sheet); });
    zor::forms::RegisterFormularPage();
}

}  // namespace zor::shell

void RegisterShellDialogs(zor::QtUiPort& port)
{
    // The options pages are registered along with the dialogs, so the options dialog finds them
    // without a call of its own.
    zor::shell::RegisterShellOptionsPages();
    zor::shell::RegisterChooserDialogs(port);
    port.RegisterDialog<WindowChoiceRequest>([](WindowChoiceRequest& r) {
        // The dialog lives on the stack and deletes the list, buttons and layout with it; they
        // must not be deleted here.
        QDialog dlg(AfxGetMainWnd());
        dlg.setWindowTitle(zor::LoadString(IDS_WINDOW_CHOICE_TITLE));
        auto* list = new QListWidget(&dlg);
        list->addItems(r.titles);
        list->setCurrentRow(r.chosen);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dlg);
        QObject::connect(buttons, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
        QObject::connect(buttons, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
        QObject::connect(list, &QListWidget::itemDoubleClicked, &dlg, &QDialog::accept);
        auto* layout = new QVBoxLayout(&dlg);
        layout->addWidget(list);
        layout->addWidget(buttons);
        // Any way out but OK or a double click counts as Cancel and leaves the request's choice as
        // it was.
        if (dlg.exec() != QDialog::Accepted)
            return IDCANCEL;
        // Qt gives -1 when no row is current, as with an empty list, and OK passes that on.
        r.chosen = list->currentRow();
        return IDOK;
    });
    port.RegisterDialog<MsgBoxRequest>([](MsgBoxRequest& r) {
        CMsgBox box(AfxGetMainWnd());
        box.m_strText = r.text;
        box.m_nType = r.type;
        box.m_bForAll = r.forAll;
        const int result = box.DoModal();
        // Written back whatever button was pressed, so a "No" for all cases is kept just as a
        // "Yes" is.
        r.forAll = box.m_bForAll;
        return result;
    });
    port.RegisterDialog<EnterIntegerRequest>([](EnterIntegerRequest& r) {
        CEnterIntegerDlg dlg(r.templateId, AfxGetMainWnd());
        dlg.m_nValue = r.value;
        dlg.m_nMin = r.min;
        dlg.m_nMax = r.max;
        const int result = dlg.DoModal();
        // The caller's number changes only on OK.
        if (result == IDOK)
            r.value = dlg.m_nValue;
        return result;
    });
    port.RegisterDialog<EnterDateTimeRequest>([](EnterDateTimeRequest& r) {
        CEnterDateTimeDlg dlg(r.templateId, AfxGetMainWnd());
        dlg.m_pDoc = r.doc;
        // The request carries the time as a plain number of days, so it needs no date class: the
        // fraction is the time of day, .25 being six in the morning.
        dlg.m_dtValue = COleDateTime(r.value);
        const int result = dlg.DoModal();
        if (result == IDOK)
            r.value = double(dlg.m_dtValue);
        return result;
    });
    port.RegisterDialog<OptionsRequest>([](OptionsRequest& r) {
        // Without a document the dialog gets no parent window.
        COptionsDlg dlg(r.doc, r.doc ? AfxGetMainWnd() : nullptr);
        dlg.m_nStartPage = r.startPage;
        const int result = dlg.DoModal();
        // Taken over even after Cancel, unlike the values of the dialogs above.
        r.pendingHint = dlg.PendingHint;
        return result;
    });
    port.RegisterDialog<RestoreDbRequest>([](RestoreDbRequest& r) {
        CRestoreDbDlg dlg(r.tourneyPath);
        const int result = dlg.DoModal();
        // A path left in the request from before is cleared unless the user confirmed a choice.
        r.backupPath = result == IDOK ? dlg.GetBackupPath() : QString();
        return result;
    });
}
