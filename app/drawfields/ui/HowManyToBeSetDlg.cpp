/*
 * Asks for one whole number in three dialog variants that share a base class. RunNumberDialog
 * picks the variant by the request's kind, passes in the limits and the value, and takes the value
 * back only on IDOK. Unwanted characters are removed while the user types; the range is checked
 * only when the data is exchanged.
 */
#include "drawfields/ui/HowManyToBeSetDlg.h"
#include "ResourceIds.h"

#include "port/StringTable.h"
#include "ui/DataExchange.h"
#include "stringids/drawprev.h"

#include <QLineEdit>

namespace howmany {}  // namespace howmany
using namespace howmany;

CHowManyToBeSetDlg::CHowManyToBeSetDlg(unsigned templateId, QWidget* parent) : CDialog(templateId, parent)
{
    MapNotify(IDC_HM_VALUE, EN_CHANGE, [this] { OnChangeValue(); });
}

bool CHowManyToBeSetDlg::OnInitDialog()
{
    // Set before the base call, so that the field can be filled with the current value instead of
    // the initial 0.
    m_exchanged = m_number.Value();
    CDialog::OnInitDialog();
    SetDlgItemText(IDC_HM_RANGE, zor::FormatString(IDS_NUMBER_RANGE, m_number.Min(), m_number.Max()));
    if (auto* edit = GetDlgItem<QLineEdit>(IDC_HM_VALUE)) {
        edit->selectAll();
        GotoDlgCtrl(edit);
        // False keeps the focus that was just set on the edit field.
        return false;
    }
    return true;
}

void CHowManyToBeSetDlg::OnChangeValue()
{
    auto* edit = GetDlgItem<QLineEdit>(IDC_HM_VALUE);
    if (!edit)
        return;
    const QString text = edit->text();
    int caret = edit->cursorPosition();
    const QString kept = CNumberValue::KeepDigits(text, &caret);
    // Unchanged text is not written again, which leaves the caret and selection alone.
    if (kept == text)
        return;
    // Without the blocker setText would raise another change and re-enter this handler.
    const QSignalBlocker quiet(edit);
    edit->setText(kept);
    edit->setCursorPosition(caret);
}

void CHowManyToBeSetDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_HM_VALUE, m_exchanged);
    DDV_MinMaxInt(pDX, m_exchanged, m_number.Min(), m_number.Max());
    m_number.SetValue(m_exchanged);
}

CRoundCntDlg::CRoundCntDlg(QWidget* parent) : CHowManyToBeSetDlg(IDD_HOWMANY_ROUNDS, parent)
{}

bool CRoundCntDlg::OnInitDialog()
{
    const bool result = CHowManyToBeSetDlg::OnInitDialog();
    // A negative index leaves the caption alone, 0 names all groups, and 3 puts the number 3 into
    // the group text.
    if (m_nGroupIndex >= 0) {
        const QString group = m_nGroupIndex == 0 ? zor::LoadString(IDS_ROUNDCNT_ALL_GROUPS)
                                                 : zor::FormatString(IDS_ROUNDCNT_GROUP, m_nGroupIndex);
        setWindowTitle(windowTitle() + QStringLiteral(" - ") + group);
    }
    return result;
}

CQualifiedPlayersDlg::CQualifiedPlayersDlg(QWidget* parent) : CHowManyToBeSetDlg(IDD_HOWMANY_QUALIFIED, parent)
{}

bool CQualifiedPlayersDlg::OnInitDialog()
{
    const bool result = CHowManyToBeSetDlg::OnInitDialog();
    SetDlgItemText(IDC_HM_QUESTION, zor::FormatString(IDS_QUALIFIED_QUESTION, m_strText));
    return result;
}

int RunNumberDialog(NumberRequest& request, QWidget* parent)
{
    // Takes the base class by reference; OnInitDialog is virtual, so DoModal still runs the
    // variant's own. The variant's extra members must be set before this call, because
    // OnInitDialog reads them.
    auto setUp = [&](CHowManyToBeSetDlg& dlg) {
        dlg.SetMinValue(request.minimum);
        dlg.SetMaxValue(request.maximum);
        dlg.SetValue(request.value);
        const int result = dlg.DoModal();
        if (result == IDOK)
            request.value = dlg.GetValue();
        return result;
    };
    switch (request.kind) {
    case NumberRequest::SwissRounds: {
        CRoundCntDlg dlg(parent);
        dlg.m_nGroupIndex = request.groupIndex;
        return setUp(dlg);
    }
    case NumberRequest::QualifiedPlayers: {
        CQualifiedPlayersDlg dlg(parent);
        dlg.m_strText = request.text;
        return setUp(dlg);
    }
    default: {
        CHowManyToBeSetDlg dlg(IDD_HOWMANY_TOP_PLAYERS, parent);
        return setUp(dlg);
    }
    }
}
