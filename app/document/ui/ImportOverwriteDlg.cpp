/*
 * Extends the missing-record dialog with a question text, answers for a single field and an
 * optional new-entry button. The base class does the filling and layout, and asks the overrides
 * for section and minimum size.
 */
#include "document/ui/ImportOverwriteDlg.h"
#include "ResourceIds.h"

#include <QLabel>

CImportOverwriteDlg::CImportOverwriteDlg(const ImportOverwriteRequest& request, QWidget* parent)
    : CImportControlDlg(IDD_IMPORT_OVERWRITE, request.caption, request.fields, request.values, parent),
      m_strQuestion(request.question), m_bOfferNew(request.offerNew)
{
    MapAnswers({IDYES, IDNO, ImportOverwriteRequest::YesToAll, ImportOverwriteRequest::NoToAll,
                ImportOverwriteRequest::YesToField, ImportOverwriteRequest::NoToField});
    // Only when offered: a stale click on the hidden button cannot end the dialog.
    MapCommand(kNewEntry, [this] {
        if (m_bOfferNew)
            EndDialog(kNewEntry);
    });
}

bool CImportOverwriteDlg::OnInitDialog()
{
    // The base comes first: it fills the record and places the controls; its result is passed on
    // because it concerns the focus.
    const bool focus = CImportControlDlg::OnInitDialog();
    SetDlgItemText(IDC_IMPORT_QUESTION, m_strQuestion);
    if (auto* question = GetDlgItem<QLabel>(IDC_IMPORT_QUESTION))
        question->setWordWrap(true);
    GetDlgItem(kNewEntry)->setVisible(m_bOfferNew);
    return focus;
}
