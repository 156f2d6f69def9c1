#include "timeplan/ui/GameTimePlanDlg.h"

#include "ResourceIds.h"

#include "ui/DataExchange.h"
#include "ui/MainWnd.h"
#include "ui/QtUiPort.h"

using zor::timeplan::GameWindowRequest;

CGameTimePlanDlg::CGameTimePlanDlg(const GameWindowRequest& request, QWidget* parent)
    : CDialog(IDD_TP_GAME, parent), m_request(request)
{}

void CGameTimePlanDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_TP_COMPETITION, m_request.competition);
    DDX_Text(pDX, IDC_TP_START, m_request.start);
    DDX_Text(pDX, IDC_TP_TABLE, m_request.table);
    DDX_Text(pDX, IDC_TP_SIDE_A, m_request.sideA);
    DDX_Text(pDX, IDC_TP_SIDE_B, m_request.sideB);
    DDX_Check(pDX, IDC_TP_REMOVE, m_request.remove);
}

void RegisterGameTimePlanDialog(zor::QtUiPort& port)
{
    port.RegisterDialog<GameWindowRequest>([](GameWindowRequest& r) {
        CGameTimePlanDlg dlg(r, AfxGetMainWnd());
        const int result = dlg.DoModal();
        if (result == IDOK)
            r = dlg.Result();
        return result;
    });
}
