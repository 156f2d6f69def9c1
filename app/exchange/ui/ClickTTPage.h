#pragma once
#include "ui/UiOnly.h"
// The options page "click-TT" (302): the federation the imports of
// federation files use and the switches they read. The federation is shared
// with the page "Verband": a choice on either page selects it on the other.
// Saving writes only what changed since the page opened.

#include "exchange/ClickTTOptions.h"
#include "kit/ui/ClickTTFederationPeer.h"
#include "kit/ui/OptionsPage.h"

#include "foundation/lists/TTFederationList.h"

class CClickTTPage : public COptionsPage, public IClickTTFederationPeer
{
    Q_OBJECT
public:
    CClickTTPage(CZorDoc* doc, COptionsDlg* sheet);

    bool SaveOptions() override;
    void LoadOptions(int source) override;
    void ResetOptions(bool notifyNow) override;
    // Selects the federation when the list holds it exactly (the page
    // "Verband" chose it); that page is not told back.
    void SetFederation(const QString& federation) override;

    // What the controls show now.
    zor::exchange::ClickTTValues ShownValues();
    const zor::exchange::ClickTTValues& InitialValues() const { return m_initial; }

protected:
    bool OnInitDialog() override;

private:
    void showValues();
    void showHierarchyEquality();
    void onFederationChosen();

    CTTFederationList m_federations;
    zor::exchange::CClickTTOptions m_options;
    zor::exchange::ClickTTValues m_values;
    zor::exchange::ClickTTValues m_initial;
};

namespace zor::exchange {
// Registers the page for the click-TT tab of every tournament kind.
void RegisterClickTTPage();
}  // namespace zor::exchange
