#pragma once
#include "ui/UiOnly.h"
// The options page "Verband" (272): the federation, its structure (found
// automatically or chosen), and the club and region lists (installed for the
// federation, or own files; an own region file can be made from a club
// file). Saving writes only what changed; a change the clubs view depends
// on adds its hint to the sheet's.

#include "clubs/FederationOptions.h"
#include "kit/ui/FederationPagePeer.h"
#include "kit/ui/OptionsPage.h"

#include "foundation/lists/TTFederationList.h"

class CClubsPage : public COptionsPage, public IFederationPagePeer
{
    Q_OBJECT
public:
    CClubsPage(CZorDoc* doc, COptionsDlg* sheet);

    bool SaveOptions() override;
    void LoadOptions(int source) override;
    void ResetOptions(bool notifyNow) override;

    // Selects the federation by its full name when the combo has it (the
    // click-TT page's choice); the click-TT and draw pages are not told.
    void SelectFederation(const QString& federation) override;
    // The values the controls show now and those the page opened with.
    zor::clubs::FederationValues ShownValues();
    const zor::clubs::FederationValues& InitialValues() const { return m_initial; }

protected:
    bool OnInitDialog() override;

private:
    void showValues();
    void onFederationChosen(const QString& federation);
    void chooseFederation(const QString& federation);
    void onAutomatic();
    void onStructureChosen(int structure);
    // The structure of the checked radio: 1, 2, or 0 when neither is checked.
    int checkedStructure();
    // The neighbouring pages: the draw page's district option, the teams
    // page's district teams (team tournaments), the click-TT page's federation.
    void tellDrawPage(int structure);
    void tellTeamsPage(int structure);
    void tellClickTTPage(const QString& federation);
    void onInstalled(bool clubs);
    void onOwnFile(bool clubs);
    void onMakeRegionFile();
    void showClubFileLabel();
    void checkChoice(bool clubs);

    CTTFederationList m_federations;
    zor::clubs::CFederationOptions m_options;
    zor::clubs::FederationValues m_values;
    zor::clubs::FederationValues m_initial;
};

namespace zor::clubs {
// Registers the page for tab 4 ("Verband") of every tournament kind.
void RegisterFederationPage();
}  // namespace zor::clubs
