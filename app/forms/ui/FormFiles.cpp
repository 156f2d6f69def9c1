/*
 * Takes a form through opening, saving under a new name and the question about unsaved changes,
 * for both certificates and receipts. The filter id decides which of the two kinds is meant, and
 * with it the extension and the messages. OpenForm first settles unsaved changes through
 * QuerySaveForm, which may itself lead into SaveFormAs; both then ask for a name with AskFileName
 * and register the file. The work on the view, such as loading, undo and the modified state, goes
 * through the host.
 */
#include "forms/ui/FormFiles.h"

#include "forms/ui/FormProperties.h"
#include "forms/ui/FormTournament.h"
#include "forms/ui/FormViewHost.h"

#include "document/DocServices.h"
#include "graphics/DocFormDef.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "stringids/assistant.h"
#include "stringids/common.h"
#include "stringids/forms.h"
#include "strings/StringUtil.h"

#include <QFileInfo>

namespace zor::forms {

namespace {

// Every filter other than the receipt one is treated as a certificate by the callers.
bool IsReceiptFilter(unsigned filterId)
{
    return filterId == IDS_FORM_RECEIPT_FILTER;
}

// The question before a form file is copied beside the tournament file.
unsigned CopyQuestionFor(unsigned titleId)
{
    if (titleId == IDS_AS_OPEN_FORM || titleId == IDS_FORM_CERT_SAVE_TITLE)
        return IDS_FORM_CERT_COPY_TO_FOLDER;
    if (titleId == IDS_FORM_RECEIPT_OPEN_TITLE || titleId == IDS_FORM_RECEIPT_SAVE_TITLE)
        return IDS_FORM_RECEIPT_COPY_TO_FOLDER;
    return 0;
}

}  // namespace

CFormFiles::CFormFiles(IFormViewHost& host, graphics::CDocFormDef& form, CFormProperties& properties)
    : m_host(host), m_form(form), m_properties(properties)
{}

QString CFormFiles::DefaultFolder(IFormViewHost& host)
{
    // A form opened without a tournament takes the stored default folder (the settings').
    if (IFormTournament* tournament = host.Tournament())
        return tournament->DefaultFolder();
    return CDocServices().GetDefaultFolder();
}

void CFormFiles::SetDefaultFolder(IFormViewHost& host, const QString& folder)
{
    if (IFormTournament* tournament = host.Tournament())
        tournament->SetDefaultFolder(folder);
    else
        CDocServices().SetDefaultFolder(folder);
}

// An own m_register callback takes precedence over the tournament; with neither, the path stands
// and the call succeeds. The path is passed by reference, so registration can replace it, and
// callers must go on with the value they get back.
bool CFormFiles::registerFile(QString& path, unsigned question)
{
    if (m_register)
        return m_register(path, question);
    if (IFormTournament* tournament = m_host.Tournament())
        return tournament->RegisterFormFile(path, question);
    return true;
}

bool CFormFiles::AskFileName(bool open, unsigned filterId, unsigned titleId, const QString& current, QString& chosen)
{
    FileDialogRequest request;
    request.open = open;
    request.title = LoadString(titleId);
    request.filter = LoadString(filterId);
    request.defaultExt = IsReceiptFilter(filterId) ? QStringLiteral("qit") : QStringLiteral("urk");
    request.fileName = current.isEmpty() ? QString() : zor::FileNameOf(current);
    request.initialDir = current.isEmpty() ? QString() : zor::FolderOf(current);
    // A form without a name gives no folder, so the dialog starts in the default one.
    if (request.initialDir.isEmpty())
        request.initialDir = defaultFolder();
    request.mustExist = open;
    request.confirmOverwrite = !open;
    unsigned error = 0;
    // False with error 0 is a plain cancel and stays silent; only a nonzero code brings a message.
    if (UiPort().GetFileName(request, chosen, error) && !chosen.isEmpty())
        return true;
    if (error)
        AfxMessageBox(FormatString(IDS_DIALOG_ERROR, int(error)), MB_OK | MB_ICONEXCLAMATION);
    return false;
}

bool CFormFiles::OpenForm(QString& path, unsigned filterId, unsigned titleId)
{
    // Unsaved changes are settled before a name is asked for; Cancel or a failed save ends the
    // opening here.
    if (!QuerySaveForm(filterId, MB_YESNOCANCEL))
        return false;
    QString chosen;
    if (!AskFileName(true, filterId, titleId, path, chosen))
        return false;
    path = chosen;
    // This comes before anything on the page is touched, so a refusal leaves the shown form in
    // place, although path already holds the chosen name.
    if (!registerFile(path, CopyQuestionFor(titleId)))
        return false;
    m_host.DestroyTextEditor();
    // The folder comes from chosen, not path, because registration may have changed path; the next
    // dialog should start where the user picked.
    setDefaultFolder(QFileInfo(chosen).absolutePath());
    // Loading can be undone: the form before it is the newest snapshot.
    m_host.SaveUndoState();
    m_properties.Hide();
    // A damaged file is reported by the load and leaves the form as shown.
    return m_host.LoadForm(path) == 0;
}

bool CFormFiles::SaveFormAs(QString& path, unsigned filterId, unsigned titleId)
{
    const QString current = m_form.GetFileName();
    // After a cancelled dialog the caller thus gets the form's present name back.
    path = current;
    QString chosen;
    if (!AskFileName(false, filterId, titleId, current, chosen))
        return false;
    m_host.EndTextEdit();
    setDefaultFolder(QFileInfo(chosen).absolutePath());
    path = chosen;
    quint32 rc = 0;
    {
        WaitCursor wait;
        rc = m_form.SaveAs(path);
    }
    if (rc != 0) {
        AfxMessageBox(graphics::CDocFormDef::ErrorText(rc, path), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    // The file is written at this point, so the form counts as saved even if the registration
    // below returns false.
    m_host.MarkSaved();
    m_host.SetTitleFileName(path);
    if (!registerFile(path, CopyQuestionFor(titleId)))
        return false;
    // Set only after registration, so the form carries the path that registration left and later
    // saves go there.
    m_form.SetFileName(path);
    return true;
}

bool CFormFiles::QuerySaveForm(unsigned filterId, unsigned boxType)
{
    // True means the caller may go on: nothing was changed, the user declined to save, or the save
    // succeeded.
    if (!m_host.IsModified())
        return true;
    const bool receipt = IsReceiptFilter(filterId);
    switch (AfxMessageBox(receipt ? IDS_FORM_RECEIPT_MODIFIED : IDS_FORM_CERT_MODIFIED, boxType | MB_ICONQUESTION)) {
    case IDCANCEL: return false;
    case IDNO: return true;
    default: break;
    }
    const quint32 rc = m_host.SaveForm();
    if (rc == 0)
        return true;
    // Only a form without a file name goes on to the save dialog; any other error code stops the
    // caller, and the changes remain in the form.
    if (rc != graphics::CDocFormDef::kNoFileName)
        return false;
    QString path;
    return SaveFormAs(path, filterId, receipt ? IDS_FORM_RECEIPT_SAVE_TITLE : IDS_FORM_CERT_SAVE_TITLE);
}

}  // namespace zor::forms
