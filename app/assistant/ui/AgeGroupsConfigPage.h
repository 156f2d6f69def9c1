#pragma once
#include "ui/UiOnly.h"
// "Altersklassen": which age groups the tournament offers and, per group,
// which sexes. Ticking a group resets its rows to the group's defaults (its
// page follows on "&Weiter"); unticking it removes its page at once.

#include "assistant/ui/ConfigPage.h"

namespace assistant {

class CAgeGroupsConfigPage : public CConfigPage
{
    Q_OBJECT
public:
    explicit CAgeGroupsConfigPage(CConfigAssDlg& assistant);

    void UpdateNextButton() override;
    void SaveToAssistant() override;
    void LoadFromAssistant() override;

    // The page title (string id) of a group's page.
    static unsigned PageOf(int group);

protected:
    bool OnInitDialog() override;

private:
    void onGroup(int group);
    void onSex(int group, int clicked);
    void showSexes(int group);
};

}  // namespace assistant
