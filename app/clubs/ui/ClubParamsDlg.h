#pragma once
#include "ui/UiOnly.h"
// The parameters of a new club (357, "Vereinsparameter"): its federation
// from the federation list, then a region of that federation's region list
// and, where the federation has districts, a district of the region. With a
// region and district given by the caller (from its club list) only the
// federation is asked. On OK the federation is its short name; under a
// federation without districts the district is the region.

#include "clubs/ClubParams.h"
#include "players/PlayerDataRequests.h"

#include "foundation/lists/TTFederationList.h"
#include "ui/Dialog.h"

namespace zor {
class QtUiPort;
}

class CClubParamsDlg : public CDialog
{
    Q_OBJECT
public:
    CClubParamsDlg(ClubParamRequest& request, CZorDoc* doc, QWidget* parent = nullptr);

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void onFederation();
    void onRegion();

    ClubParamRequest& m_r;
    CTTFederationList m_federations;
    zor::clubs::CClubParams m_params;
    bool m_bPreset = false;
    bool m_bMini = false;
    QString m_strRegion;
    QString m_strDistrict;
    QString m_strCurrentFederation;
    QString m_strCurrentRegion;
};

namespace zor::clubs {
void RegisterClubParamsDialog(zor::QtUiPort& port);
}  // namespace zor::clubs
