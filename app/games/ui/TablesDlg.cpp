/*
 * Lets the user edit the table configuration of a document and saves it through CTablesConfig.
 * OnInitDialog reads the values twice: m_initial stays as read, while m_shown follows the controls
 * through DoDataExchange. OnOK checks m_shown and hands both to Save, and the dialog stays open if
 * either step refuses.
 */
#include "games/ui/TablesDlg.h"

#include "ResourceIds.h"
#include "games/GameOptions.h"

#include "port/UiPort.h"
#include "ui/DataExchange.h"

#include <QComboBox>

using gameopts::CTablesConfig;

CTablesDlg::CTablesDlg(CZorDoc* doc, QWidget* parent) : CDialog(IDD_TABLES_CONFIG, parent), m_config(doc)
{}

bool CTablesDlg::OnInitDialog()
{
    m_initial = m_shown = m_config.Read();
    // The preset goes into m_shown alone, so that Save still gets the values really read as the
    // starting point.
    if (m_initial.first == 0 && m_initial.last == 0 && m_presetLast > 0) {
        m_shown.first = m_presetFirst;
        m_shown.last = m_presetLast;
    }
    auto* perMatch = GetDlgItem<QComboBox>(IDC_TC_PER_MATCH);
    // The entries are added before the base class call below, so that an index set by the data
    // exchange has an entry to select.
    perMatch->addItems({QStringLiteral("1"), QStringLiteral("2")});
    if (!m_config.IsTeam()) {
        GetDlgItem(IDC_TC_PER_MATCH_LABEL)->hide();
        perMatch->hide();
    }
    return CDialog::OnInitDialog();
}

void CTablesDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_TC_FIRST, m_shown.first);
    DDX_Text(pDX, IDC_TC_LAST, m_shown.last);
    DDX_Check(pDX, IDC_TC_AUTO, m_shown.autoNumbering);
    // The box index is one less than the number: 2 tables give index 1 and come back as 2. A
    // stored 0 is shown as 1, a stored 5 as 2.
    int index = qBound(0, m_shown.tablesPerMatch - 1, 1);
    DDX_CBIndex(pDX, IDC_TC_PER_MATCH, index);
    m_shown.tablesPerMatch = index + 1;
}

void CTablesDlg::OnOK()
{
    if (!UpdateData(true))
        return;
    const QString refused = m_config.Check(m_shown);
    if (!refused.isEmpty()) {
        AfxMessageBox(refused, MB_OK | MB_ICONEXCLAMATION);
        // The focus goes to the first number only if that is out of range; for other refusals it
        // goes to the last number.
        GotoDlgCtrl(GetDlgItem(
            m_shown.first < gameopts::kMinTable || m_shown.first > gameopts::kMaxTable ? IDC_TC_FIRST : IDC_TC_LAST));
        return;
    }
    bool ok = true;
    m_config.Save(m_shown, m_initial, &ok);
    if (!ok) {
        // Another computer called a game at a dropped table meanwhile: nothing was written.
        AfxMessageBox(m_config.Check(m_shown), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    EndDialog(IDOK);
}
