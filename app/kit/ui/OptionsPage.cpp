/*
 * Gives the option pages neutral defaults, so that a page overrides just the steps it needs, and
 * hands Enter and Escape on to the sheet as clicks on its buttons.
 */
#include "kit/ui/OptionsPage.h"

#include "kit/ui/OptionsDlg.h"

#include "port/UiPort.h"

COptionsPage::COptionsPage(unsigned templateId, CZorDoc* doc, COptionsDlg* sheet)
    : CDialog(templateId, sheet), m_pDoc(doc), m_pSheet(sheet)
{}

bool COptionsPage::CreatePage(QWidget* parent)
{
    // Qt::Widget drops the window flags a dialog starts with; otherwise the page would open as a
    // window of its own.
    setParent(parent, Qt::Widget);
    return Create(nullptr);
}

bool COptionsPage::CheckOptions()
{
    return UpdateData(true);
}

bool COptionsPage::SaveOptions()
{
    return true;
}

void COptionsPage::LoadOptions(int)
{}

void COptionsPage::ResetOptions(bool)
{}

bool COptionsPage::OnInitDialog()
{
    CDialog::OnInitDialog();
    return true;
}

void COptionsPage::OnOK()
{
    if (m_pSheet)
        m_pSheet->SendNotify(IDOK, BN_CLICKED);
}

void COptionsPage::OnCancel()
{
    if (m_pSheet)
        m_pSheet->SendNotify(IDCANCEL, BN_CLICKED);
}
