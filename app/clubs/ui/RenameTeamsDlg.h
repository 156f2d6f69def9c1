#pragma once
#include "ui/UiOnly.h"
// "2er-Mannschaften umbenennen": names after the players or after the units
// (clubs, districts or regions by the team kind).

#include "clubs/RenameTeamsRequest.h"
#include "ui/Dialog.h"

namespace zor {
class QtUiPort;
}

class CRenameTeamsDlg : public CDialog
{
    Q_OBJECT
public:
    explicit CRenameTeamsDlg(QWidget* parent = nullptr);

    bool UsePlayerNames() const { return m_nChoice == RenameTeamsRequest::kPlayerNames; }
    int m_nChoice = RenameTeamsRequest::kPlayerNames;
    int m_nTeamKind = 0;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
};

void RegisterRenameTeamsDialog(zor::QtUiPort& port);
