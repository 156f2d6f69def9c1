/*
 * Maps the three radio buttons to m_nChoice and back around the base dialog's own start and end.
 */
#include "players/ui/ClubNotFndInListDlg.h"
#include "ResourceIds.h"

CClubNotFndInListDlg::CClubNotFndInListDlg(const QString& entry, const QStringList& candidates, QWidget* parent)
    : CNotFndInListDlg(IDD_PD_CLUB_NOT_FOUND, entry, candidates, parent)
{
    for (int id : {IDC_PD_NEW_CLUB, IDC_PD_ADAPT_CLUB, IDC_PD_CLUB_CORRECT})
        MapCommand(id, [this] { UpdateButtons(); });
}

bool CClubNotFndInListDlg::OnInitDialog()
{
    // The choice is the offset from the first radio button, so the three IDs must be consecutive;
    // a value outside 0 to 2 is clamped.
    CheckRadioButton(IDC_PD_NEW_CLUB, IDC_PD_CLUB_CORRECT, IDC_PD_NEW_CLUB + qBound(0, m_nChoice, 2));
    return CNotFndInListDlg::OnInitDialog();
}

bool CClubNotFndInListDlg::NeedsNoCandidate() const
{
    return IsDlgButtonChecked(IDC_PD_CLUB_CORRECT) != 0;
}

void CClubNotFndInListDlg::OnOK()
{
    // Stored before the base class handles OK.
    for (int i = 0; i < 3; ++i)
        if (IsDlgButtonChecked(IDC_PD_NEW_CLUB + i))
            m_nChoice = i;
    CNotFndInListDlg::OnOK();
}
