#pragma once
#include "ui/UiOnly.h"
// "Startzeit eines Spiels": the game of a grid cell; OK with "Aus Zeitplan
// entfernen" ticked answers the removal, which the time plan carries out.

#include "timeplan/GameWindow.h"

#include "ui/Dialog.h"

namespace zor {
class QtUiPort;
}

class CGameTimePlanDlg : public CDialog
{
    Q_OBJECT
public:
    CGameTimePlanDlg(const zor::timeplan::GameWindowRequest& request, QWidget* parent = nullptr);

    const zor::timeplan::GameWindowRequest& Result() const { return m_request; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    zor::timeplan::GameWindowRequest m_request;
};

void RegisterGameTimePlanDialog(zor::QtUiPort& port);
