#pragma once
// The click-TT page of the options sheet shows the federation chosen on the
// page "Verband" (tab 4). The page on the click-TT tab implements this; the
// federation page tells it every choice the user makes there. A page on that
// tab without it is reported as not built when a federation is chosen.

#include <QString>

class IClickTTFederationPeer
{
public:
    // The sheet's tab of the click-TT page.
    static constexpr int kOptionsTab = 6;

    virtual ~IClickTTFederationPeer() = default;
    // The federation's full name as the federation list writes it.
    virtual void SetFederation(const QString& federation) = 0;
};
