/*
 * Moves the data of one game between dialog controls and the objects that check and store it. A
 * registered runner builds the dialog, calls Load to fill the member strings and then DoModal,
 * whose OnInitDialog puts them into the controls. On OK the controls are read back and handed to
 * the calling or entry object, whose return value ends the dialog or, as StayOpen, leaves it up.
 * Load comes before DoModal, since the initial state of the controls is derived from the loaded
 * game.
 */
#include "games/results/ui/GameDialogs.h"
#include "ResourceIds.h"
#include "games/ui/GameListDialogs.h"

#include "games/results/GameDialogRequests.h"

#include "ui/DataExchange.h"
#include "ui/DialogBuilder.h"
#include "ui/MainWnd.h"
#include "ui/QtUiPort.h"
#include "ui/WindowUtil.h"

#include <QLineEdit>

// --- common part -------------------------------------------------------------

CGameCommonDlg::CGameCommonDlg(unsigned templateId, QWidget* parent) : CDialog(templateId, parent)
{}

// Works in both directions: UpdateData(true) reads the controls into the members, the initial
// exchange fills the controls. Both templates need these three control ids.
void CGameCommonDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_GAME_NAME1, m_strName1);
    DDX_Text(pDX, IDC_GAME_NAME2, m_strName2);
    DDX_Text(pDX, IDC_GAME_TABLE, m_strTable);
}

// --- calling -------------------------------------------------------------------

CGameCallingDlg::CGameCallingDlg(CZorDocument* doc, CViewBase* sender, QWidget* parent)
    : CGameCommonDlg(IDD_GAME_CALLING, parent), m_calling(doc, sender)
{}

// Leaves m_strTable alone, because OnInitDialog picks the table once ProposeTable has run.
bool CGameCallingDlg::Load(long gameID, bool secondSideFirst)
{
    if (!m_calling.Load(gameID, secondSideFirst))
        return false;
    m_strName1 = m_calling.Name1();
    m_strName2 = m_calling.Name2();
    return true;
}

bool CGameCallingDlg::ProposeTable()
{
    bool ok = true;
    m_proposed = m_calling.ProposedTable(ok);
    return ok;
}

bool CGameCallingDlg::OnInitDialog()
{
    // The game's own table (or planned table) wins over a proposal.
    m_strTable = m_calling.Table().isEmpty() ? m_proposed : m_calling.Table();
    m_bPrintRefereePaper = false;
    // Fills the controls from the members, so the table text has to be settled before this call.
    CDialog::OnInitDialog();
    if (auto* table = GetDlgItem<QLineEdit>(IDC_GAME_TABLE)) {
        table->selectAll();
        GotoDlgCtrl(table);
        // False says that the focus was set here and must not be moved to the default control.
        return false;
    }
    return true;
}

void CGameCallingDlg::DoDataExchange(CDataExchange* pDX)
{
    CGameCommonDlg::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_GAME_PRINT_PAPER, m_bPrintRefereePaper);
}

// Ends with the code that Call returns; on StayOpen the table text is selected again so that the
// next typing replaces it.
void CGameCallingDlg::OnOK()
{
    if (!UpdateData(true))
        return;
    const int end = m_calling.Call(m_strTable);
    if (end == CGameCalling::StayOpen) {
        if (auto* table = GetDlgItem<QLineEdit>(IDC_GAME_TABLE)) {
            table->selectAll();
            GotoDlgCtrl(table);
        }
        return;
    }
    EndDialog(end);
}

// --- result ----------------------------------------------------------------------

CGameResultDlg::CGameResultDlg(CZorDocument* doc, CViewBase* sender, QWidget* parent)
    : CGameCommonDlg(IDD_GAME_RESULT, parent), m_entry(doc, sender)
{
    MapNotify(IDC_GAME_RESULT, EN_KILLFOCUS, [this] { OnKillFocusResult(); });
    // The set fields need consecutive ids from IDC_GAME_SET1; i is captured by value so that each
    // handler keeps its own index.
    for (int i = 0; i < CGameResultEntry::kSetFields; ++i)
        MapNotify(IDC_GAME_SET1 + i, EN_KILLFOCUS, [this, i] { OnKillFocusSet(i); });
    MapCommand(IDC_GAME_DELETE, [this] { OnDelete(); });
}

bool CGameResultDlg::Load(long gameID, bool secondSideFirst)
{
    if (!m_entry.Load(gameID, secondSideFirst))
        return false;
    const CGameResultEntry::Shown& shown = m_entry.View();
    m_strName1 = shown.name1;
    m_strName2 = shown.name2;
    m_strTable = shown.table;
    m_strResult = shown.result;
    for (int i = 0; i < CGameResultEntry::kSetFields; ++i)
        m_strSets[i] = shown.sets[i];
    return true;
}

bool CGameResultDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    const CGameResultEntry::Shown& shown = m_entry.View();
    // Zero fields without a game hides the label and the whole row of sets; with 5, fields 0 to 4
    // stay visible.
    const int fields = m_entry.IsLoaded() ? shown.setFields : 0;
    if (QWidget* label = GetDlgItem(IDC_GAME_SETS_LABEL))
        label->setVisible(fields > 0);
    for (int i = 0; i < CGameResultEntry::kSetFields; ++i)
        if (QWidget* field = GetDlgItem(IDC_GAME_SET1 + i))
            field->setVisible(i < fields);
    const bool locked = !m_entry.IsLoaded() || shown.locked;
    if (locked) {
        if (QWidget* ok = GetDlgItem(IDOK))
            ok->setEnabled(false);
        // Walks the ids from the result up to the last set field, so the set ids must follow the
        // result id; ids without a line edit are skipped.
        for (int id = IDC_GAME_RESULT; id < IDC_GAME_SET1 + CGameResultEntry::kSetFields; ++id)
            if (auto* edit = GetDlgItem<QLineEdit>(id))
                edit->setReadOnly(true);
    }
    // Deleting is decided apart from the lock, so this button does not simply follow OK.
    if (QWidget* del = GetDlgItem(IDC_GAME_DELETE))
        del->setEnabled(m_entry.CanDelete(m_bGiveUpMode));
    if (auto* result = GetDlgItem<QLineEdit>(IDC_GAME_RESULT); result && !locked) {
        result->selectAll();
        GotoDlgCtrl(result);
        return false;
    }
    return true;
}

void CGameResultDlg::DoDataExchange(CDataExchange* pDX)
{
    CGameCommonDlg::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_GAME_RESULT, m_strResult);
    for (int i = 0; i < CGameResultEntry::kSetFields; ++i)
        DDX_Text(pDX, IDC_GAME_SET1 + i, m_strSets[i]);
}

void CGameResultDlg::OnKillFocusResult()
{
    const QString text = GetDlgItemText(IDC_GAME_RESULT);
    const QString normal = m_entry.NormalizeResult(text);
    if (normal != text)
        SetDlgItemText(IDC_GAME_RESULT, normal);
}

void CGameResultDlg::OnKillFocusSet(int index)
{
    const QString text = GetDlgItemText(IDC_GAME_SET1 + index);
    const QString normal = CGameResultEntry::NormalizeSet(text);
    if (normal != text)
        SetDlgItemText(IDC_GAME_SET1 + index, normal);
}

void CGameResultDlg::OnOK()
{
    // Enter can confirm while a field still has the focus, so the kill-focus step is repeated
    // here, before UpdateData reads the texts.
    OnKillFocusResult();
    for (int i = 0; i < CGameResultEntry::kSetFields; ++i)
        OnKillFocusSet(i);
    if (!UpdateData(true))
        return;
    // Empty fields are passed along too, so a set's place in the list is its field index.
    QStringList sets;
    for (const QString& set : m_strSets)
        sets << set;
    const int end = m_entry.Confirm(m_strResult, sets);
    if (end != CGameResultEntry::StayOpen)
        EndDialog(end);
}

void CGameResultDlg::OnDelete()
{
    if (!m_entry.CanDelete(m_bGiveUpMode))
        return;
    // Closes with IDOK, so the caller sees a deletion as a confirmed dialog.
    if (m_entry.Delete() != CGameResultEntry::StayOpen)
        EndDialog(IDOK);
}

// --- registration ------------------------------------------------------------------

void RegisterGameResultDialogs(zor::QtUiPort& port)
{
    RegisterGameListDialogs(port);
    port.RegisterDialog<ResultDialogRequest>([](ResultDialogRequest& r) {
        CGameResultDlg dlg(r.doc, r.sender, AfxGetMainWnd());
        // OnInitDialog reads this for the delete button, so it is set before DoModal.
        dlg.m_bGiveUpMode = r.giveUpMode;
        if (dlg.Load(r.gameID, r.secondSideFirst))  // without a game it opens empty and locked
            dlg.Entry().CompareWith(r.shown);
        return dlg.DoModal();
    });
    port.RegisterDialog<CallingDialogRequest>([](CallingDialogRequest& r) {
        CGameCallingDlg dlg(r.doc, r.sender, AfxGetMainWnd());
        // Both steps must succeed before anything is shown; the proposal is not tried when the
        // game is missing.
        if (!dlg.Load(r.gameID, r.secondSideFirst) || !dlg.ProposeTable())
            return int(IDCANCEL);
        dlg.Calling().CompareWith(r.shown);
        const int end = dlg.DoModal();
        // After a cancel the request says no printing, even when the box was ticked.
        r.printRefereePaper = end == IDOK && dlg.m_bPrintRefereePaper;
        return end;
    });
}
