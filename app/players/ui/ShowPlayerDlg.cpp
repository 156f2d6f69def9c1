#include "players/ui/ShowPlayerDlg.h"

#include "port/StringTable.h"
#include "ui/DataExchange.h"

#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>

namespace {

constexpr unsigned kShowPlayerTemplate = 307;
constexpr int kShowName = 1350;
constexpr int kShowClub = 1105;

}  // namespace

CShowPlayerDlg::CShowPlayerDlg(QWidget* parent) : CDialog(kShowPlayerTemplate, parent) {}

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
    DDX_Text(pDX, kShowName, m_strName);
    DDX_Text(pDX, kShowClub, m_strClub);
}

void CShowPlayerDlg::ShowAtCursor()
{
    ShowAt(QCursor::pos());
}

void CShowPlayerDlg::ShowAt(const QPoint& globalPos)
{
    UpdateData(false);
    show();
    move(globalPos);
}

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
