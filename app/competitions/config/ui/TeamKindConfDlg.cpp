/*
 * Holds two small team dialogs. The first loads a TeamKindValues set, shows it in lists and
 * buttons, and writes it back on OK. The second offers a caller's list of play systems and hands
 * back the chosen code. Both change their results in OnOK alone, so cancelling leaves the stored
 * values and the preselection untouched.
 */
#include "competitions/config/ui/TeamKindConfDlg.h"
#include "ResourceIds.h"

#include "competitions/config/ui/CompConfRow.h"
#include "foundation/util/ItemList.h"
#include "port/UiPort.h"
#include "ui/ListHelpers.h"

#include <QComboBox>

namespace zor::compconf {

CTeamKindConfDlg::CTeamKindConfDlg(CZorDoc* doc, QWidget* parent) : CDialog(IDD_CC_TEAM_KIND, parent), m_pDoc(doc)
{
    MapNotify(IDC_TK_NO_DOUBLES, BN_CLICKED, [this] { OnNoDoubles(); });
}

bool CTeamKindConfDlg::OnInitDialog()
{
    m_values = LoadTeamKindValues(m_pDoc);
    CDialog::OnInitDialog();
    auto* kinds = GetDlgItem<QComboBox>(IDC_CC_TEAM_KIND);
    kinds->clear();
    for (const TeamKindEntry& e : TeamKindEntries(DefaultFederationStructure(m_pDoc)))
        zor::SetItemData(kinds, zor::AddString(kinds, e.text), quintptr(e.kind));
    // A stored kind that the list does not offer shows as the first entry, and OK then stores that
    // entry's kind.
    SelectByValue(kinds, m_values.teamKind);
    auto* tables = GetDlgItem<QComboBox>(IDC_TK_TABLES);
    tables->clear();
    for (int n = 1; n <= 2; ++n)
        zor::SetItemData(tables, zor::AddString(tables, QString::number(n)), quintptr(n));
    SelectByValue(tables, m_values.tablesPerMatch);
    CheckDlgButton(IDC_TK_NO_DOUBLES, m_values.noTeamDouble ? 1 : 0);
    // The two end buttons show one value: mode 0 checks the first, mode 1 the second.
    CheckDlgButton(IDC_TK_END_POINT, m_values.endOfMatchMode == 0 ? 1 : 0);
    CheckDlgButton(IDC_TK_END_ALL, m_values.endOfMatchMode == 1 ? 1 : 0);
    return true;
}

// Works in one direction: clearing the box again leaves the end rule on playing all games.
void CTeamKindConfDlg::OnNoDoubles()
{
    // A team match without doubles is played to the end.
    if (IsDlgButtonChecked(IDC_TK_NO_DOUBLES)) {
        CheckDlgButton(IDC_TK_END_POINT, 0);
        CheckDlgButton(IDC_TK_END_ALL, 1);
    }
}

void CTeamKindConfDlg::OnOK()
{
    const int kind = SelectedValue(GetDlgItem<QComboBox>(IDC_CC_TEAM_KIND));
    // A list without a selection yields no usable value, so the loaded one is kept. The table
    // count below follows the same rule with 1 as its smallest value.
    if (kind >= 0)
        m_values.teamKind = kind;
    const int tables = SelectedValue(GetDlgItem<QComboBox>(IDC_TK_TABLES));
    if (tables > 0)
        m_values.tablesPerMatch = tables;
    m_values.noTeamDouble = IsDlgButtonChecked(IDC_TK_NO_DOUBLES) != 0;
    m_values.endOfMatchMode = IsDlgButtonChecked(IDC_TK_END_ALL) ? 1 : 0;
    SaveTeamKindValues(m_pDoc, m_values);
    EndDialog(IDOK);
}

// --- Play system for empty match sheets -------------------------------------------

CPlaySystemDlg::CPlaySystemDlg(QWidget* parent) : CDialog(IDD_CC_PLAY_SYSTEM, parent)
{
    // OK only with a chosen system: the caller reads the code as a code.
    MapNotify(IDC_CC_TEAM_SYSTEM, CBN_SELCHANGE,
              [this] { GetDlgItem(IDOK)->setEnabled(GetDlgItem<QComboBox>(IDC_CC_TEAM_SYSTEM)->currentIndex() >= 0); });
}

bool CPlaySystemDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    auto* box = GetDlgItem<QComboBox>(IDC_CC_TEAM_SYSTEM);
    box->clear();
    // The caller sets the list and the preselected code before the dialog opens. A null list gives
    // an empty box, and OK stays disabled.
    if (m_pPlaySystems)
        for (int i = 0; i < m_pPlaySystems->GetCount(); ++i)
            zor::SetItemData(box, zor::AddString(box, m_pPlaySystems->GetText(i)),
                             quintptr(m_pPlaySystems->GetItemData(i)));
    // Clears Qt's automatic first selection, so a preselected code missing from the list leaves
    // nothing chosen.
    box->setCurrentIndex(-1);
    for (int i = 0; i < box->count(); ++i)
        if (int(zor::GetItemData(box, i)) == m_nPlaySystem)
            box->setCurrentIndex(i);
    GetDlgItem(IDOK)->setEnabled(box->currentIndex() >= 0);
    return true;
}

void CPlaySystemDlg::OnOK()
{
    const int code = SelectedValue(GetDlgItem<QComboBox>(IDC_CC_TEAM_SYSTEM));
    // Keeps the dialog open and m_nPlaySystem unchanged when nothing is selected.
    if (code < 0)
        return;
    m_nPlaySystem = code;
    EndDialog(IDOK);
}

}  // namespace zor::compconf
