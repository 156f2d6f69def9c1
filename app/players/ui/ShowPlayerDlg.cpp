/*
 * Shows a player's name and club in a small window at a screen position. The owner sets the two
 * texts and calls ShowAtCursor or ShowAt; closing hides the window, so the same object can be
 * shown again.
 */
#include "players/ui/ShowPlayerDlg.h"
#include "ResourceIds.h"

#include "port/StringTable.h"
#include "port/UiPort.h"
#include "ui/DataExchange.h"
#include "stringids/dialogs.h"

#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>

CShowPlayerDlg::CShowPlayerDlg(QWidget* parent) : CDialog(IDD_PO_SHOW_PLAYER, parent)
{}

bool CShowPlayerDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_btnClose.AutoLoad(IDCANCEL, this);
    m_btnClose.SetTooltipText(zor::LoadString(IDS_TIP_CANCEL));
    move(QCursor::pos());
    return true;
}

void CShowPlayerDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_PO_SHOW_NAME, m_strName);
    DDX_Text(pDX, IDC_PO_SHOW_CLUB, m_strClub);
}

void CShowPlayerDlg::ShowAtCursor()
{
    ShowAt(QCursor::pos());
}

void CShowPlayerDlg::ShowAt(const QPoint& globalPos)
{
    // The texts go into the controls before the window appears, so those of the last player are
    // not seen.
    UpdateData(false);
    show();
    move(globalPos);
}

// Hides instead of ending the dialog, because the window is modeless and is used again.
void CShowPlayerDlg::OnCancel()
{
    hide();
}

void CShowPlayerDlg::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        hide();
    else
        CDialog::mousePressEvent(event);
}

bool CShowPlayerDlg::event(QEvent* e)
{
    // F1 is answered without help.
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F1)
        return true;
    return CDialog::event(e);
}
