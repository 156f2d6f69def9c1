/*
 * Yes and No both copy the check box into the caller's request, then end the dialog with their own
 * id.
 */
#include "clubs/ui/CheckCompDlg.h"
#include "ResourceIds.h"

#include "port/UiPort.h"

CCheckCompDlg::CCheckCompDlg(CheckCompRequest& request, QWidget* parent)
    : CDialog(IDD_XML_CHECK_COMPS, parent), m_r(request)
{
    MapCommand(IDYES, [this] { answer(IDYES); });
    MapCommand(IDNO, [this] { answer(IDNO); });
}

void CCheckCompDlg::answer(int result)
{
    m_r.never = IsDlgButtonChecked(IDC_XI_CHECK_NEVER) != 0;
    EndDialog(result);
}
