/*
 * Shows the texts of one game and, on OK with the remove box ticked, calls the handler given at
 * construction.
 */
#include "timeplan/ui/GameTimePlanDlg.h"

#include "ResourceIds.h"

#include "ui/DataExchange.h"

using zor::timeplan::GameWindowRequest;

CGameTimePlanDlg::CGameTimePlanDlg(RemoveHandler onRemove, QWidget* parent)
    : CDialog(IDD_TP_GAME, parent), m_onRemove(std::move(onRemove))
{}

// Clears the tick whatever the request carries, so a removal chosen for one game cannot pass to
// the next one shown.
void CGameTimePlanDlg::ShowGame(const GameWindowRequest& texts)
{
    m_request = texts;
    m_request.remove = false;
    UpdateData(false);
}

// If the controls cannot be read, the window stays open and nothing is removed.
void CGameTimePlanDlg::OnOK()
{
    if (!UpdateData(true))
        return;
    // Hidden first: the removal rebuilds the plan.
    EndDialog(IDOK);
    if (m_request.remove && m_onRemove)
        m_onRemove();
}

void CGameTimePlanDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_TP_COMPETITION, m_request.competition);
    DDX_Text(pDX, IDC_TP_START, m_request.start);
    DDX_Text(pDX, IDC_TP_TABLE, m_request.table);
    DDX_Text(pDX, IDC_TP_SIDE_A, m_request.sideA);
    DDX_Text(pDX, IDC_TP_SIDE_B, m_request.sideB);
    DDX_Check(pDX, IDC_TP_REMOVE, m_request.remove);
}
