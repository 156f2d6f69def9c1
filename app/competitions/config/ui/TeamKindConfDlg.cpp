#include "competitions/config/ui/TeamKindConfDlg.h"

#include "competitions/config/ui/CompConfIds.h"
#include "competitions/config/ui/CompConfRow.h"
#include "foundation/util/ItemList.h"
#include "ui/ListHelpers.h"

#include <QComboBox>

namespace zor::compconf {

CTeamKindConfDlg::CTeamKindConfDlg(CZorDoc* doc, QWidget* parent) : CDialog(idc::kTeamKindDialog, parent), m_pDoc(doc)
{
    MapNotify(idc::NoDoubles, BN_CLICKED, [this] { OnNoDoubles(); });
}

bool CTeamKindConfDlg::OnInitDialog()
{
    m_values = LoadTeamKindValues(m_pDoc);
    CDialog::OnInitDialog();
    auto* kinds = GetDlgItem<QComboBox>(idc::TeamKind);
    kinds->clear();
    for (const TeamKindEntry& e : TeamKindEntries(DefaultFederationStructure(m_pDoc)))
        zor::SetItemData(kinds, zor::AddString(kinds, e.text), quintptr(e.kind));
    SelectByValue(kinds, m_values.teamKind);
    auto* tables = GetDlgItem<QComboBox>(idc::Tables);
    tables->clear();
    for (int n = 1; n <= 2; ++n)
        zor::SetItemData(tables, zor::AddString(tables, QString::number(n)), quintptr(n));
    SelectByValue(tables, m_values.tablesPerMatch);
    CheckDlgButton(idc::NoDoubles, m_values.noTeamDouble ? 1 : 0);
    CheckDlgButton(idc::EndAtPoint, m_values.endOfMatchMode == 0 ? 1 : 0);
    CheckDlgButton(idc::EndAfterAll, m_values.endOfMatchMode == 1 ? 1 : 0);
    return true;
}

void CTeamKindConfDlg::OnNoDoubles()
{
    // A team match without doubles is played to the end.
    if (IsDlgButtonChecked(idc::NoDoubles)) {
        CheckDlgButton(idc::EndAtPoint, 0);
        CheckDlgButton(idc::EndAfterAll, 1);
    }
}

void CTeamKindConfDlg::OnOK()
{
    const int kind = SelectedValue(GetDlgItem<QComboBox>(idc::TeamKind));
    if (kind >= 0)
        m_values.teamKind = kind;
    const int tables = SelectedValue(GetDlgItem<QComboBox>(idc::Tables));
    if (tables > 0)
        m_values.tablesPerMatch = tables;
    m_values.noTeamDouble = IsDlgButtonChecked(idc::NoDoubles) != 0;
    m_values.endOfMatchMode = IsDlgButtonChecked(idc::EndAfterAll) ? 1 : 0;
    SaveTeamKindValues(m_pDoc, m_values);
    EndDialog(IDOK);
}

// --- Play system for empty match sheets -------------------------------------------

CPlaySystemDlg::CPlaySystemDlg(QWidget* parent) : CDialog(idc::kPlaySystemDialog, parent)
{
    // OK only with a chosen system: the caller reads the code as a code.
    MapNotify(idc::TeamSystem, CBN_SELCHANGE,
              [this] { GetDlgItem(IDOK)->setEnabled(GetDlgItem<QComboBox>(idc::TeamSystem)->currentIndex() >= 0); });
}

bool CPlaySystemDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    auto* box = GetDlgItem<QComboBox>(idc::TeamSystem);
    box->clear();
    if (m_pPlaySystems)
        for (int i = 0; i < m_pPlaySystems->GetCount(); ++i)
            zor::SetItemData(box, zor::AddString(box, m_pPlaySystems->GetText(i)),
                             quintptr(m_pPlaySystems->GetItemData(i)));
    box->setCurrentIndex(-1);
    for (int i = 0; i < box->count(); ++i)
        if (int(zor::GetItemData(box, i)) == m_nPlaySystem)
            box->setCurrentIndex(i);
    GetDlgItem(IDOK)->setEnabled(box->currentIndex() >= 0);
    return true;
}

void CPlaySystemDlg::OnOK()
{
    const int code = SelectedValue(GetDlgItem<QComboBox>(idc::TeamSystem));
    if (code < 0)
        return;
    m_nPlaySystem = code;
    EndDialog(IDOK);
}

}  // namespace zor::compconf
