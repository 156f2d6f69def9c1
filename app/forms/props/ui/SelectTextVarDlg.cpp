/*
 * Fills a combo box with the variables, preselects the one matching m_strText and hands back the
 * chosen text and id on OK. The id travels as item data, so it stays with its entry whatever the
 * order of the list.
 */
#include "forms/props/ui/SelectTextVarDlg.h"
#include "ResourceIds.h"

#include "port/StringTable.h"
#include "port/UiPort.h"
#include "ui/ListHelpers.h"
#include "stringids/formprops.h"

#include <QComboBox>

using namespace zor::forms;

CSelectTextVarDlg::CSelectTextVarDlg(const QList<TextVarChoice>& list, QWidget* parent)
    : CEnterParamDlg(IDD_SELECT_TEXT_VAR, parent), m_list(list)
{
    MapNotify(IDC_PD_COMBO, CBN_SELCHANGE, [this] { OnSelChange(); });
}

bool CSelectTextVarDlg::OnInitDialog()
{
    const bool focus = CEnterParamDlg::OnInitDialog();
    // At the position asked for (the mouse's, unless the caller gave one) with its own size, as it falls.
    move(m_ptCursor);
    auto* box = GetDlgItem<QComboBox>(IDC_PD_COMBO);
    if (!box)
        return focus;
    box->clear();
    for (const TextVarChoice& v : m_list) {
        QString text = v.name;
        if (v.stringId == kAlternativeTextVar)
            text += zor::LoadString(IDS_FP_ALT_TEXT_LIST);
        const int at = zor::AddString(box, text);
        zor::SetItemData(box, at, quintptr(v.stringId));
    }
    int found = -1;
    // An empty m_strText skips the search and leaves nothing selected. Case is ignored in the
    // match.
    for (int i = 0; i < box->count() && !m_strText.isEmpty(); ++i) {
        if (box->itemText(i).compare(m_strText, Qt::CaseInsensitive) == 0) {
            found = i;
            break;
        }
    }
    zor::SetCurSel(box, found);
    // Called by hand so that OK has the right state from the start, also when nothing was
    // preselected.
    OnSelChange();
    return focus;
}

void CSelectTextVarDlg::OnSelChange()
{
    auto* box = GetDlgItem<QComboBox>(IDC_PD_COMBO);
    if (QWidget* ok = GetDlgItem(IDOK))
        ok->setEnabled(box && zor::GetCurSel(box) >= 0);
}

void CSelectTextVarDlg::OnOK()
{
    auto* box = GetDlgItem<QComboBox>(IDC_PD_COMBO);
    const int sel = box ? zor::GetCurSel(box) : -1;
    // Without a choice the dialog stays open and both results keep their values.
    if (sel < 0)
        return;
    m_strText = box->itemText(sel);
    m_nStringId = int(zor::GetItemData(box, sel));
    EndDialog(IDOK);
}
