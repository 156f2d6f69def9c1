#pragma once
// The page "Verband" of the options sheet as the click-TT page sees it: a
// federation picked there is selected here (without being told back).

#include <QString>

class IFederationPagePeer
{
public:
    // The sheet's tab of the federation page.
    static constexpr int kOptionsTab = 4;

    virtual ~IFederationPagePeer() = default;
    // Selects the federation by its full name when the page lists it.
    virtual void SelectFederation(const QString& federation) = 0;
};
