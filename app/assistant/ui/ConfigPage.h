#pragma once
#include "ui/UiOnly.h"
// The base of the configuration assistant's own pages: a child dialog inside
// the assistant's tab control that loads its values from the assistant's
// state when it is created and saves them when the user leaves it.

#include "ui/Dialog.h"

namespace assistant {

class CConfigAssDlg;
class CConfigAssState;

class CConfigPage : public CDialog
{
    Q_OBJECT
public:
    CConfigPage(unsigned templateId, CConfigAssDlg& assistant);

    // "&Weiter" reads "&Weiter"; each page enables it by its own rule.
    virtual void UpdateNextButton();
    // "&Zurück" enabled; the first page disables it.
    virtual void UpdateBackButton();
    virtual void SaveToAssistant() = 0;
    virtual void LoadFromAssistant() = 0;

protected:
    bool OnInitDialog() override;
    // Enables "&Weiter" (with its text "&Weiter").
    void EnableNext(bool enable);

    CConfigAssDlg& m_assistant;
    CConfigAssState& m_state;
};

}  // namespace assistant
