/*
 * Edits the number of shown ranks through a box and a short text field that both act on one
 * CShownRanksChoice. A change by the user goes into that object first, and the controls are then
 * brought in line with it. The result reaches m_nRanks only in OnOK. The registration also offers
 * the rule-set selection; both handlers change their request only on IDOK.
 */
#include "drawfields/ui/MaxShownRanksDlg.h"
#include "ResourceIds.h"

#include "drawfields/ui/SelectWODlg.h"
#include "ui/MainWnd.h"
#include "ui/QtUiPort.h"

#include <QLineEdit>

namespace shownranks {
constexpr int kShownRankMaxChars = 2;
}  // namespace shownranks
using namespace shownranks;

CMaxShownRanksDlg::CMaxShownRanksDlg(QWidget* parent) : CDialog(IDD_MAX_SHOWN_RANKS, parent)
{
    MapNotify(IDC_SR_ALL, BN_CLICKED, [this] { OnAllClicked(); });
    MapNotify(IDC_SR_RANK, EN_CHANGE, [this] { OnChangeRank(); });
}

bool CMaxShownRanksDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_choice.Load(m_nRanks);
    if (auto* edit = GetDlgItem<QLineEdit>(IDC_SR_RANK))
        edit->setMaxLength(kShownRankMaxChars);
    ShowChoice();
    return true;
}

void CMaxShownRanksDlg::ShowChoice()
{
    CheckDlgButton(IDC_SR_ALL, m_choice.All() ? 1 : 0);
    if (auto* edit = GetDlgItem<QLineEdit>(IDC_SR_RANK)) {
        // Writing an equal text again would move the caret for nothing; the blocker keeps setText
        // from coming back through OnChangeRank.
        if (edit->text() != m_choice.Text()) {
            const QSignalBlocker quiet(edit);
            edit->setText(m_choice.Text());
        }
    }
}

void CMaxShownRanksDlg::OnAllClicked()
{
    m_choice.SetAll(IsDlgButtonChecked(IDC_SR_ALL) != 0);
    ShowChoice();
}

void CMaxShownRanksDlg::OnChangeRank()
{
    auto* edit = GetDlgItem<QLineEdit>(IDC_SR_RANK);
    if (!edit)
        return;
    int caret = edit->cursorPosition();
    const QString typed = edit->text();
    // SetText may store something other than what was typed and adjust the caret to it, so the
    // caret is read before and put back after the field is rewritten.
    m_choice.SetText(typed, &caret);
    if (m_choice.Text() != typed) {
        const QSignalBlocker quiet(edit);
        edit->setText(m_choice.Text());
        edit->setCursorPosition(caret);
    }
    CheckDlgButton(IDC_SR_ALL, m_choice.All() ? 1 : 0);
}

void CMaxShownRanksDlg::OnOK()
{
    // Ends the dialog without the base class's OnOK; the value comes from m_choice alone.
    m_nRanks = m_choice.Stored();
    EndDialog(IDOK);
}

void RegisterSettingsChoiceDialogs(zor::QtUiPort& port)
{
    port.RegisterDialog<MaxShownRanksRequest>([](MaxShownRanksRequest& r) {
        CMaxShownRanksDlg dlg(AfxGetMainWnd());
        dlg.m_nRanks = r.ranks;
        const int result = dlg.DoModal();
        if (result == IDOK)
            r.ranks = dlg.m_nRanks;
        return result;
    });
    port.RegisterDialog<SelectRuleSetRequest>([](SelectRuleSetRequest& r) {
        CSelectWODlg dlg(r.federations, AfxGetMainWnd());
        dlg.m_strText = r.federation;
        const int result = dlg.DoModal();
        if (result == IDOK)
            r.federation = dlg.m_strText;
        return result;
    });
}
