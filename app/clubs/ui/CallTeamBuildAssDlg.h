#pragma once
#include "ui/UiOnly.h"
// "Assistent zum Bilden von Mannschaften aufrufen" (354): after the first
// federation import into a team tournament, whether the teams are built now
// ("Ja", "Nein"; closing is "Nein"), and "In Zukunft nicht mehr starten".

#include "exchange/CallTeamBuildAssRequest.h"

#include "ui/Dialog.h"

class CCallTeamBuildAssDlg : public CDialog
{
    Q_OBJECT
public:
    explicit CCallTeamBuildAssDlg(CallTeamBuildAssRequest& request, QWidget* parent = nullptr);

protected:
    void OnCancel() override;

private:
    void answer(int result);

    CallTeamBuildAssRequest& m_r;
};
