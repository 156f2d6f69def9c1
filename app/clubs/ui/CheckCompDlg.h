#pragma once
#include "ui/UiOnly.h"
// "Wettbewerbe überprüfen" (353): after a successful import, whether the
// created competitions are to be checked once more ("Ja", "Nein"), and
// "In Zukunft nicht mehr überprüfen".

#include "exchange/CheckCompRequest.h"

#include "ui/Dialog.h"

class CCheckCompDlg : public CDialog
{
    Q_OBJECT
public:
    explicit CCheckCompDlg(CheckCompRequest& request, QWidget* parent = nullptr);

private:
    void answer(int result);

    CheckCompRequest& m_r;
};
