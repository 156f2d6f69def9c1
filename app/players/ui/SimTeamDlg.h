#pragma once
#include "ui/UiOnly.h"
// The similar-team question (299): add the typed team ("Ja" with the first
// choice) or take a similar team chosen in the list (the second choice,
// enabled once a team is selected); "Nein" leaves the cell.

#include "players/SimilarTeams.h"

#include "ui/Dialog.h"

namespace zor {
class QtUiPort;
}

class CSimTeamDlg : public CDialog
{
    Q_OBJECT
public:

    CSimTeamDlg(SimilarTeamRequest& request, QWidget* parent = nullptr);

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    SimilarTeamRequest& m_r;
};

void RegisterSimTeamDialog(zor::QtUiPort& port);
