/*
 * Starts the similar-name dialog on choice 1 and fills in the competition once the base has
 * initialised.
 */
#include "clubs/ui/SimPartDlg.h"
#include "ResourceIds.h"

CSimPartDlg::CSimPartDlg(QWidget* parent) : CSimNameDlg(IDD_SIM_PART, parent)
{
    m_nChoice = 1;
}

bool CSimPartDlg::OnInitDialog()
{
    const bool result = CSimNameDlg::OnInitDialog();
    SetDlgItemText(IDC_SN_COMPETITION, m_strCompetition);
    return result;
}
