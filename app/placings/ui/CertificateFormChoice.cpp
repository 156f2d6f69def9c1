/*
 * Settles, before certificates are printed, that a form file can be loaded. Ensure tries the form
 * named for the kind and turns to choose when there is none or its file is gone; choose runs the
 * file dialog, the copy, a trial load and the configuration write in that order. Chosen tells the
 * outcome of the latest Ensure only, so it is read after that call.
 */
#include "placings/ui/CertificateFormChoice.h"

#include "dao/DaoTransaction.h"
#include "document/DocServices.h"
#include "document/Services.h"
#include "document/ZorDoc.h"
#include "graphics/DocFormDef.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "runtime/SystemErrors.h"
#include "stringids/assistant.h"
#include "stringids/certform.h"
#include "stringids/common.h"
#include "stringids/forms.h"
#include "stringids/placings.h"

#include "foundation/document/HintObject.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"

#include <QFileInfo>

namespace zor::placings {

int CCertificateFormChoice::FormKind(int firstCompType)
{
    if (firstCompType == COMP_TYPE_SINGLES)
        return 1;
    return firstCompType == COMP_TYPE_TEAM ? 0 : 2;
}

bool CCertificateFormChoice::Ensure(int formKind)
{
    // Reset on each call, so a choice made for an earlier printout does not count again.
    m_bChosen = false;
    const QString path = m_doc.Files().GetDocFormName(formKind);
    if (path.isEmpty()) {
        if (AfxMessageBox(IDS_PL_NO_FORM, MB_YESNO | MB_ICONQUESTION) != IDYES)
            return false;
        return choose(formKind);
    }
    // Loaded only to test it; the object is dropped here and the printout loads its own.
    graphics::CDocFormDef form;
    const quint32 rc = form.Load(path);
    if (rc == graphics::CDocFormDef::kOk)
        return true;
    // Only a missing file or folder leads to the offer of another form; other load errors are
    // reported and stop the printing.
    if (rc == ERROR_FILE_NOT_FOUND || rc == ERROR_PATH_NOT_FOUND) {
        if (AfxMessageBox(zor::LoadString(IDS_CF_NOT_FOUND).arg(path), MB_YESNO | MB_ICONQUESTION) != IDYES)
            return false;
        return choose(formKind);
    }
    AfxMessageBox(graphics::CDocFormDef::ErrorText(rc, path), MB_OK | MB_ICONEXCLAMATION);
    return false;
}

bool CCertificateFormChoice::choose(int formKind)
{
    zor::FileDialogRequest request;
    request.open = true;
    request.title = zor::LoadString(IDS_AS_OPEN_FORM);
    request.filter = zor::LoadString(IDS_AS_FORM_FILTER);
    request.defaultExt = QStringLiteral("urk");
    request.initialDir = m_doc.Services().Shell().GetDefaultFolder();
    request.mustExist = true;
    QString path;
    unsigned error = 0;
    if (!zor::UiPort().GetFileName(request, path, error) || path.isEmpty()) {
        // Without an error code, a dialog that yields no path ends silently.
        if (error)
            AfxMessageBox(zor::FormatString(IDS_DIALOG_ERROR, int(error)), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    m_doc.Services().Shell().SetDefaultFolder(QFileInfo(path).absolutePath());
    // Comes before the load and the configuration write, as both use the path as it stands after
    // this call.
    if (!m_doc.CopyFileToTourneyFolder(path, IDS_FORM_CERT_COPY_TO_FOLDER))
        return false;
    graphics::CDocFormDef form;
    // Tried before the configuration is touched, so a form that cannot be loaded is not recorded
    // there.
    if (const quint32 rc = form.Load(path)) {
        AfxMessageBox(graphics::CDocFormDef::ErrorText(rc, path), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    bool named = false;
    {
        // The form's name in the configuration, heard of here and on the other computers once it is committed.
        CDaoTransaction trans(m_doc.GetDatabase());
        named = m_doc.Files().SetDocFormName(path, formKind);
        // Announced only when the name was stored, so other views do not react to an unchanged
        // configuration.
        if (named) {
            const CHintObject object(1, 0);
            m_doc.AnnounceChange(hint::Configuration, &object, m_sender);
        }
        trans.Commit();
    }
    // Shown after the transaction's block has ended, so the write is not held open for the
    // message.
    if (!named)
        m_doc.ShowFieldMessage(QStringLiteral("TourneyDocument"), IDS_AS_FORM_PATH_TOO_LONG);
    m_bChosen = true;
    return true;
}

}  // namespace zor::placings
