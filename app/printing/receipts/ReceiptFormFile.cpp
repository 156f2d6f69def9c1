/*
 * Finds, loads and records the receipt form file of a tournament, for single and club receipts
 * alike. LoadReceiptForm starts from the name in the record and falls back to the open dialog when
 * there is none or the file is missing. A chosen file passes through ChooseReceiptFormFile, is
 * loaded, and only then is named in the record by NameReceiptForm.
 */
#include "printing/receipts/ReceiptFormFile.h"

#include "document/DocServices.h"
#include "document/Services.h"
#include "document/ZorDoc.h"
#include "dao/DaoTransaction.h"
#include "foundation/document/HintObject.h"

#include "port/StringTable.h"
#include "runtime/SystemErrors.h"
#include "port/UiPort.h"
#include "stringids/forms.h"
#include "stringids/common.h"
#include "stringids/receipts.h"

#include <QFileInfo>

namespace zor::printing {

namespace {

bool rfLoadChosen(CZorDoc& doc, bool club, graphics::CDocFormDef& form)
{
    QString path;
    if (!ChooseReceiptFormFile(doc, path))
        return false;
    // Loading comes before naming, so a file that cannot be read does not replace the name in the
    // record.
    if (const quint32 rc = form.Load(path)) {
        AfxMessageBox(graphics::CDocFormDef::ErrorText(rc, path), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    NameReceiptForm(doc, path, club);
    return true;
}

}  // namespace

bool ChooseReceiptFormFile(CZorDoc& doc, QString& path)
{
    IShellServices& services = doc.Services().Shell();
    FileDialogRequest request;
    request.title = LoadString(IDS_FORM_RECEIPT_OPEN_TITLE);
    request.filter = LoadString(IDS_FORM_RECEIPT_FILTER);
    request.defaultExt = QStringLiteral("qit");
    request.initialDir = services.GetDefaultFolder();
    unsigned error = 0;
    if (!UiPort().GetFileName(request, path, error)) {
        // An error code of 0 means the user cancelled, which needs no message.
        if (error != 0)
            AfxMessageBox(FormatString(IDS_DIALOG_ERROR, error), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    // The folder is remembered before the copy, so the next dialog opens there even if the copying
    // is declined.
    services.SetDefaultFolder(QFileInfo(path).absolutePath());
    return doc.CopyFileToTourneyFolder(path, IDS_FORM_RECEIPT_COPY_TO_FOLDER);
}

bool NameReceiptForm(CZorDoc& doc, const QString& path, bool club)
{
    bool named = false;
    {
        // The block ends the transaction before the message below waits for the user. Commit comes
        // last: when the name is refused or a view throws while it hears of the change, it is not
        // reached.
        CDaoTransaction trans(doc.GetDatabase());
        named = doc.Files().SetFeeFormName(path, club);
        if (named) {
            const CHintObject hint(2, 0);
            doc.AnnounceChange(kReceiptFormHint, &hint);
            trans.Commit();
        }
    }
    // Told once the record is left as it was.
    if (!named)
        doc.ShowFieldMessage(QStringLiteral("EntryFeeFormFile"), IDS_RV_FORM_PATH_TOO_LONG);
    return named;
}

bool LoadReceiptForm(CZorDoc& doc, bool club, graphics::CDocFormDef& form)
{
    const QString path = doc.Files().GetFeeFormName(club);
    if (path.isEmpty()) {
        if (AfxMessageBox(IDS_RV_NO_FORM, MB_YESNO | MB_ICONQUESTION) != IDYES)
            return false;
        return rfLoadChosen(doc, club, form);
    }
    // The same name alone is not enough: a form without objects is read again.
    if (path == form.GetFileName() && form.GetSize() > 0)
        return true;  // loaded already
    const quint32 rc = form.Load(path);
    if (rc == 0)
        return true;
    // Only a missing file leads to the question for another one. Other errors are shown and end
    // the loading, and the name stays in the record.
    if (rc == quint32(ERROR_FILE_NOT_FOUND) || rc == quint32(ERROR_PATH_NOT_FOUND)) {
        // The name is the user's: it goes in as an argument, never as a format.
        if (AfxMessageBox(LoadString(IDS_RV_FORM_NOT_FOUND).arg(QFileInfo(path).fileName()),
                          MB_YESNO | MB_ICONQUESTION) != IDYES)
            return false;
        return rfLoadChosen(doc, club, form);
    }
    AfxMessageBox(graphics::CDocFormDef::ErrorText(rc, path), MB_OK | MB_ICONEXCLAMATION);
    return false;
}

}  // namespace zor::printing
