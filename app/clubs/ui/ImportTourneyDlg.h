#pragma once
#include "ui/UiOnly.h"
// "Turnierdaten von click-TT importieren" (261): the rule set in a drop-down
// list (OK without a choice keeps the stored one) and how the
// file's competitions are taken over; "Bereits vorhandene Wettbewebe
// aktualisieren" only for a tournament that has competitions.

#include "exchange/ImportTourneyRequest.h"

#include "ui/Dialog.h"

class CImportTourneyDlg : public CDialog
{
    Q_OBJECT
public:
    explicit CImportTourneyDlg(ImportTourneyRequest& request, QWidget* parent = nullptr);

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void updateOk();

    ImportTourneyRequest& m_r;
};
