/*
 * Yes, No and closing all run through one function, which writes the check box into the caller's
 * request before ending the dialog with IDYES or IDNO.
 */
#include "clubs/ui/CallTeamBuildAssDlg.h"
#include "ResourceIds.h"

#include "port/UiPort.h"

CCallTeamBuildAssDlg::CCallTeamBuildAssDlg(CallTeamBuildAssRequest& request, QWidget* parent)
    : CDialog(IDD_XML_CALL_TEAM_BUILD, parent), m_r(request)
{
    MapCommand(IDYES, [this] { answer(IDYES); });
    MapCommand(IDNO, [this] { answer(IDNO); });
}

void CCallTeamBuildAssDlg::OnCancel()
{
    answer(IDNO);
}

void CCallTeamBuildAssDlg::answer(int result)
{
    m_r.never = IsDlgButtonChecked(IDC_XI_TEAM_BUILD_NEVER) != 0;
    EndDialog(result);
}
