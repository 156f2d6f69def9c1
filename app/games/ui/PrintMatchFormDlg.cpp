/*
 * Edits a caller's print options request in a dialog, with one class serving two templates that
 * have different controls. OnInitDialog loads the request into the controls; from then on a click
 * on a game choice or a new set count runs updateStates, which reads the controls back through
 * readChoice and then adapts the set box and the OK button. The request is held by reference, so
 * it must outlive the dialog, and it already changes while the dialog is open, not just on OK.
 * Controls that one template lacks are tested with HasDlgItem before use.
 */
#include "games/ui/PrintMatchFormDlg.h"
#include "ResourceIds.h"

#include "port/UiPort.h"
#include "ui/ListHelpers.h"

#include <QComboBox>

using namespace gameprint;

namespace {

// The position in this array is the index in the set box: OnInitDialog selects 0, 1 or 2 and
// readChoice turns the index back into 3, 5 or 7.
constexpr int kPfSetChoices[] = {3, 5, 7};

}  // namespace

CPrintMatchFormDlg::CPrintMatchFormDlg(PrintOptionsRequest& request, QWidget* parent)
    : CDialog(unsigned(request.templateId), parent), m_request(request)
{
    for (int id : {IDC_GP_UNPRINTED, IDC_GP_SEL_CALLABLE, IDC_GP_SEL_CURRENT, IDC_GP_SEL_FINISHED, IDC_GP_BLANK})
        MapCommand(id, [this] { updateStates(); });
    MapNotify(IDC_GP_MAX_SETS, CBN_SELCHANGE, [this] { updateStates(); });
}

bool CPrintMatchFormDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (auto* box = HasDlgItem(IDC_GP_MAX_SETS) ? GetDlgItem<QComboBox>(IDC_GP_MAX_SETS) : nullptr) {
        box->clear();
        for (int sets : kPfSetChoices)
            zor::AddString(box, QString::number(sets));
        // A stored count other than 3 or 7 opens on 5.
        zor::SetCurSel(box, m_request.maxSets == 3 ? 0 : m_request.maxSets == 7 ? 2 : 1);
    }
    const bool team = m_request.templateId == IDD_GP_SHEET_OPTIONS;
    int mode = qBound(0, m_request.printSelected, int(BlankSheets));
    // The referee papers have no finished games' mode: a stored one opens on the first choice.
    if (!team && mode == SelectedFinished)
        mode = UnprintedCallable;
    // The stored mode is used as the index here, so the order of the buttons must match the values
    // of the print choice, here and in readChoice.
    const int radios[] = {IDC_GP_UNPRINTED, IDC_GP_SEL_CALLABLE, IDC_GP_SEL_CURRENT, IDC_GP_SEL_FINISHED, IDC_GP_BLANK};
    CheckRadioButton(IDC_GP_UNPRINTED, IDC_GP_BLANK, radios[mode]);
    // Printing on call is an option of the list, not of one print job.
    if (QWidget* whenCalled = HasDlgItem(IDC_GP_WHEN_CALLED) ? GetDlgItem(IDC_GP_WHEN_CALLED) : nullptr)
        whenCalled->setVisible(!m_request.beforePrinting);
    // Only the referee papers' template has the paper kind and the print-on-call box.
    if (HasDlgItem(IDC_GP_EXTENDED))
        CheckRadioButton(IDC_GP_STANDARD, IDC_GP_EXTENDED,
                         m_request.refereeExtended ? IDC_GP_EXTENDED : IDC_GP_STANDARD);
    if (HasDlgItem(IDC_GP_WHEN_CALLED))
        CheckDlgButton(IDC_GP_WHEN_CALLED, m_request.printWhenCalled);
    CheckDlgButton(IDC_GP_SHOW_DIALOG, m_request.showOptionsDialog);
    // Must come last: it reads the controls back into the request, so a control not yet set would
    // overwrite the stored option.
    updateStates();
    return true;
}

void CPrintMatchFormDlg::readChoice()
{
    const int radios[] = {IDC_GP_UNPRINTED, IDC_GP_SEL_CALLABLE, IDC_GP_SEL_CURRENT, IDC_GP_SEL_FINISHED, IDC_GP_BLANK};
    // If none of the buttons is checked, the stored choice stays as it was.
    for (int i = 0; i < 5; ++i)
        if (HasDlgItem(radios[i]) && IsDlgButtonChecked(radios[i]))
            m_request.printSelected = i;
    if (auto* box = HasDlgItem(IDC_GP_MAX_SETS) ? GetDlgItem<QComboBox>(IDC_GP_MAX_SETS) : nullptr) {
        const int index = zor::GetCurSel(box);
        if (index >= 0 && index < 3)
            m_request.maxSets = kPfSetChoices[index];
    }
    if (HasDlgItem(IDC_GP_EXTENDED))
        m_request.refereeExtended = IsDlgButtonChecked(IDC_GP_EXTENDED) != 0;
    if (HasDlgItem(IDC_GP_WHEN_CALLED))
        m_request.printWhenCalled = IsDlgButtonChecked(IDC_GP_WHEN_CALLED) != 0;
    m_request.showOptionsDialog = IsDlgButtonChecked(IDC_GP_SHOW_DIALOG) != 0;
}

void CPrintMatchFormDlg::updateStates()
{
    // Read first, as both the visibility and the OK state below are decided from the request and
    // not from the controls.
    readChoice();
    // The set count belongs to blank papers only.
    for (int id : {IDC_GP_MAX_SETS, IDC_GP_MAX_SETS_LABEL})
        if (QWidget* w = HasDlgItem(id) ? GetDlgItem(id) : nullptr)
            w->setVisible(m_request.printSelected == BlankSheets);
    if (QWidget* ok = HasDlgItem(IDOK) ? GetDlgItem(IDOK) : nullptr)
        // Only printing needs games; the options alone may always be kept.
        ok->setEnabled(!m_request.beforePrinting || PrintOptionsChoiceValid(m_request));
}

void CPrintMatchFormDlg::OnOK()
{
    // Picks up the check boxes too, which have no handler of their own in this class.
    readChoice();
    if (m_request.beforePrinting && !PrintOptionsChoiceValid(m_request))
        return;
    EndDialog(IDOK);
}
