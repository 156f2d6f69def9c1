/*
 * Runs small pop-up dialogs that take one value and switch the OK button according to the field's
 * text. The shared base places the window, draws its border and tells the OnOK handlers whether OK
 * is enabled. The integer dialog checks against its range, the date one through its document, on
 * each change and again on OK. Callers set the range or document before the dialog opens.
 */
#include "kit/ui/EnterParamDlg.h"
#include "ResourceIds.h"
#include "kit/ui/EnterParamDlg.h"

#include "document/ZorDoc.h"
#include "kit/DialogGeometry.h"
#include "kit/ValueRequests.h"
#include "kit/ui/ResizeDlg.h"
#include "port/StringTable.h"
#include "ui/DataExchange.h"
#include "stringids/dialogs.h"

#include <QCursor>
#include <QPainter>

using namespace zor::shell;

CEnterParamDlg::CEnterParamDlg(unsigned templateId, QWidget* parent)
    : CDialog(templateId, parent), m_ptCursor(QCursor::pos())
{}

bool CEnterParamDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // A pop-up without caption: a plain line round it.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    m_btnOK.AutoLoad(IDOK, this);
    m_btnCancel.AutoLoad(IDCANCEL, this);
    m_btnOK.SetTooltipText(zor::LoadString(IDS_TIP_SET_VALUE));
    m_btnCancel.SetTooltipText(zor::LoadString(IDS_TIP_CANCEL));
    // The position depends on size(), so the size must be settled by now; the point is the stored
    // one, not where the mouse is at this moment.
    const zor::shell::WinRect r = zor::shell::PlaceAtCursor(m_ptCursor, size(), CResizeDlg::MainMonitorRect());
    move(r.left, r.top);
    return true;
}

void CEnterParamDlg::paintEvent(QPaintEvent* event)
{
    CDialog::paintEvent(event);
    QPainter p(this);
    p.setPen(palette().color(QPalette::Shadow));
    // With a one pixel pen drawRect covers one pixel more than the given size: for a 200 by 100
    // dialog, 199 by 99 keeps the right and bottom lines inside.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

bool CEnterParamDlg::OkEnabled() const
{
    const QWidget* ok = GetDlgItem(IDOK);
    return ok && ok->isEnabled();
}

CEnterIntegerDlg::CEnterIntegerDlg(unsigned templateId, QWidget* parent) : CEnterParamDlg(templateId, parent)
{
    MapNotify(IDC_VALUE_EDIT, EN_CHANGE, [this] { OnChangeValue(); });
}

void CEnterIntegerDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_VALUE_EDIT, m_nValue);
}

void CEnterIntegerDlg::OnChangeValue()
{
    int value = 0;
    const bool ok = zor::shell::AcceptIntegerText(GetDlgItemText(IDC_VALUE_EDIT), m_nMin, m_nMax, &value);
    // Rejected text leaves the last accepted number in m_nValue.
    if (ok)
        m_nValue = value;
    if (QWidget* b = GetDlgItem(IDOK))
        b->setEnabled(ok);
}

void CEnterIntegerDlg::OnOK()
{
    if (!OkEnabled())
        return;
    int value = 0;
    // Reads the field afresh, so the result matches the text shown at closing.
    if (!zor::shell::AcceptIntegerText(GetDlgItemText(IDC_VALUE_EDIT), m_nMin, m_nMax, &value))
        return;
    m_nValue = value;
    EndDialog(IDOK);
}

CEnterDateTimeDlg::CEnterDateTimeDlg(unsigned templateId, QWidget* parent)
    : CEnterParamDlg(templateId, parent), m_dtValue(COleDateTime::GetCurrentTime())
{
    MapNotify(IDC_VALUE_EDIT, EN_CHANGE, [this] { OnChangeValue(); });
}

void CEnterDateTimeDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_VALUE_EDIT, m_strValue);
}

bool CEnterDateTimeDlg::OnInitDialog()
{
    // The text must be ready before the base initialisation, which fills the field through
    // DoDataExchange.
    if (m_pDoc)
        m_strValue = m_pDoc->FormatStartTime(m_dtValue);
    CEnterParamDlg::OnInitDialog();
    if (QWidget* b = GetDlgItem(IDOK))
        b->setEnabled(!m_strValue.isEmpty());
    return true;
}

void CEnterDateTimeDlg::OnChangeValue()
{
    bool ok = false;
    if (m_pDoc) {
        QString text = GetDlgItemText(IDC_VALUE_EDIT);
        ok = m_pDoc->ParseStartTime(text, &m_dtValue).GetStatus() == COleDateTime::valid;
    }
    if (QWidget* b = GetDlgItem(IDOK))
        b->setEnabled(ok);
}

void CEnterDateTimeDlg::OnOK()
{
    // UpdateData(true) copies the field into m_strValue, which the parse below reads.
    if (!OkEnabled() || !UpdateData(true))
        return;
    if (m_pDoc) {
        const COleDateTime parsed = m_pDoc->ParseStartTime(m_strValue, &m_dtValue);
        if (parsed.GetStatus() != COleDateTime::valid)
            return;
        m_dtValue = parsed;
    }
    EndDialog(IDOK);
}
