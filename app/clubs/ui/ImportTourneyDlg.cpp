/*
 * Shows the request's rule set and import mode and writes the user's choices back into the same
 * request on OK. The request is held by reference and must outlive the dialog; cancelling leaves
 * it unchanged.
 */
#include "clubs/ui/ImportTourneyDlg.h"
#include "ResourceIds.h"

#include <QComboBox>

namespace {

// The position is the value stored in the request's choice, so the order matters: checking
// IDC_XI_UPDATE stores 2.
constexpr int kChoiceButtons[] = {IDC_XI_ALL, IDC_XI_CHOOSE, IDC_XI_UPDATE};

}  // namespace

CImportTourneyDlg::CImportTourneyDlg(ImportTourneyRequest& request, QWidget* parent)
    : CDialog(IDD_XML_IMPORT_OPTIONS, parent), m_r(request)
{}

bool CImportTourneyDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    GetDlgItem(IDC_XI_UPDATE)->setVisible(m_r.choice != ImportTourneyRequest::All);
    // A value outside 0 to 2 falls back to the first button.
    const int choice = m_r.choice >= 0 && m_r.choice <= 2 ? m_r.choice : 0;
    for (int i = 0; i < 3; ++i)
        CheckDlgButton(kChoiceButtons[i], i == choice ? 1 : 0);
    auto* combo = GetDlgItem<QComboBox>(IDC_XI_RULESET);
    combo->addItems(m_r.federations);
    // An unknown federation gives index -1 and an empty selection. This happens before the connect
    // below, so it does not disable OK.
    combo->setCurrentIndex(int(m_r.federations.indexOf(m_r.federation)));
    // OK without a choice keeps the stored rule set; a change of the choice decides it.
    connect(combo, &QComboBox::currentIndexChanged, this, [this] { updateOk(); });
    return true;
}

void CImportTourneyDlg::updateOk()
{
    GetDlgItem(IDOK)->setEnabled(GetDlgItem<QComboBox>(IDC_XI_RULESET)->currentIndex() >= 0);
}

void CImportTourneyDlg::OnOK()
{
    auto* combo = GetDlgItem<QComboBox>(IDC_XI_RULESET);
    m_r.federation = combo->currentIndex() >= 0 ? combo->currentText() : QString();
    for (int i = 0; i < 3; ++i)
        if (IsDlgButtonChecked(kChoiceButtons[i]))
            m_r.choice = i;
    CDialog::OnOK();
}
