/*
 * Asks for a start time, an end time and an interval, and enables OK according to the two times.
 * Each edit of a field runs updateOk, which reads the texts through the m_readTime function
 * supplied by the caller. The values go back into the request only when the dialog ends with IDOK.
 */
#include "timeplan/ui/InsertTimesDlg.h"

#include "ResourceIds.h"
#include "timeplan/StartTimeSeries.h"

#include "ui/DataExchange.h"
#include "ui/MainWnd.h"
#include "ui/QtUiPort.h"

#include <QLineEdit>
#include <QPushButton>

CInsertTimesDlg::CInsertTimesDlg(QWidget* parent) : CDialog(IDD_TP_INSERT_TIMES, parent)
{}

bool CInsertTimesDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (unsigned id : {unsigned(IDC_TP_START), unsigned(IDC_TP_END), unsigned(IDC_TP_INTERVAL)})
        if (auto* edit = GetDlgItem<QLineEdit>(id))
            connect(edit, &QLineEdit::textChanged, this, [this] { updateOk(); });
    // Sets the button for the texts present at opening, before the user has changed any.
    updateOk();
    return true;
}

void CInsertTimesDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_TP_START, m_strStart);
    DDX_Text(pDX, IDC_TP_END, m_strEnd);
    DDX_Text(pDX, IDC_TP_INTERVAL, m_nInterval);
}

void CInsertTimesDlg::updateOk()
{
    auto text = [this](unsigned id) {
        auto* edit = GetDlgItem<QLineEdit>(id);
        return edit ? edit->text().trimmed() : QString();
    };
    // An empty text names no time (the document's reading would give one).
    const auto read = [this](const QString& t) { return m_readTime && !t.isEmpty() ? m_readTime(t) : std::nullopt; };
    const std::optional<double> start = read(text(IDC_TP_START));
    const std::optional<double> end = read(text(IDC_TP_END));
    // Only equal times are refused, not an end before the start: 22:00 and 01:00 enable OK if both
    // can be read. A missing m_readTime leaves both values empty and OK off.
    const bool ok = start && end && *start != *end;
    if (auto* button = GetDlgItem<QPushButton>(IDOK))
        button->setEnabled(ok);
}

int RunInsertTimesDialog(zor::timeplan::InsertTimesRequest& request, QWidget* parent)
{
    // The fields are filled before DoModal, since the dialog's controls take their first values
    // from them.
    CInsertTimesDlg dlg(parent);
    dlg.m_strStart = request.start;
    dlg.m_strEnd = request.end;
    dlg.m_nInterval = request.interval;
    dlg.m_readTime = request.readTime;
    const int result = dlg.DoModal();
    if (result == IDOK) {
        request.start = dlg.m_strStart;
        request.end = dlg.m_strEnd;
        request.interval = dlg.m_nInterval;
    }
    return result;
}

void RegisterTimePlanDialogs(zor::QtUiPort& port)
{
    port.RegisterDialog<zor::timeplan::InsertTimesRequest>(
        [](zor::timeplan::InsertTimesRequest& r) { return RunInsertTimesDialog(r, AfxGetMainWnd()); });
}
