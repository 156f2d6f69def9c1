/*
 * Gives the assistant's pages a common start, in which values come from the shared state and the
 * Back and Next buttons are set by overridable rules.
 */
#include "assistant/ui/ConfigPage.h"
#include "ResourceIds.h"

#include "assistant/ConfigAssState.h"
#include "assistant/ui/ConfigAssDlg.h"
#include "port/StringTable.h"
#include "stringids/assistant.h"

#include <QPushButton>

namespace assistant {

CConfigPage::CConfigPage(unsigned templateId, CConfigAssDlg& assistant)
    : CDialog(templateId, nullptr), m_assistant(assistant), m_state(assistant.State())
{}

void CConfigPage::UpdateNextButton()
{
    EnableNext(true);
}

void CConfigPage::UpdateBackButton()
{
    m_assistant.GetDlgItem(IDC_CA_BACK)->setEnabled(true);
}

void CConfigPage::EnableNext(bool enable)
{
    QWidget* next = m_assistant.GetDlgItem(IDC_CA_NEXT);
    if (auto* button = qobject_cast<QPushButton*>(next))
        button->setText(zor::LoadString(IDS_AS_NEXT));
    next->setEnabled(enable);
}

bool CConfigPage::OnInitDialog()
{
    // Loading comes first so that the base class can move the members into the controls. The
    // button rules come last because they may read those controls.
    LoadFromAssistant();
    CDialog::OnInitDialog();
    UpdateNextButton();
    UpdateBackButton();
    return true;
}

}  // namespace assistant
