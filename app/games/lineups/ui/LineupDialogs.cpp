/*
 * Lets the user edit line-ups in list controls, for one team or for both sides of a team match,
 * and opens these dialogs for request objects. The lists only display: an edit, drop or delete
 * goes into the CLineupSide that SideOf gives for the list, ShowPlayers writes the result back
 * into the rows, and UpdateOK decides again whether OK is allowed. The common base does this for
 * both dialogs, which add their own fields, storing and layout. For the requests registered here,
 * Load has to succeed before DoModal, because OnInitDialog fills the controls from what it read.
 */
#include "games/lineups/ui/LineupDialogs.h"
#include "ResourceIds.h"

#include "foundation/controls/ComboListbox.h"
#include "foundation/controls/CtrlElem.h"
#include "games/lineups/LineupCommon.h"
#include "games/lineups/LineupRequests.h"
#include "games/teammatch/ui/MatchSheetDlg.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "ui/DataExchange.h"
#include "ui/MainWnd.h"
#include "ui/QtUiPort.h"
#include "ui/WindowStyles.h"
#include "stringids/lineups.h"
#include "stringids/progress.h"

#include <QAbstractButton>
#include <QLineEdit>

using namespace zor::lineups;

namespace {

constexpr int kLuColLabel = 0;
constexpr int kLuColName = 1;
constexpr int kLuColTtr = 2;
constexpr int kLuLabelWidth = 70;
constexpr int kLuTtrWidth = 60;
// The editor IDs of the two lists start a thousand apart, so the ID modulo 1000 gives the column
// in either list: 2001 and 3001 both stand for the name column.
constexpr unsigned kLuEditorsA = 2000;
constexpr unsigned kLuEditorsB = 3000;

// A control that the template lacks gives an empty rectangle, and MoveLineupItem skips it, so the
// layout code needs no checks of its own.
QRect LineupItemRect(CDialog* dlg, int id)
{
    QWidget* w = dlg->GetDlgItem(id);
    return w ? w->geometry() : QRect();
}

void MoveLineupItem(CDialog* dlg, int id, const QRect& r)
{
    if (QWidget* w = dlg->GetDlgItem(id))
        w->setGeometry(r);
}
}  // namespace

// --- common base -----------------------------------------------------------------

CTeamSelParentDlg::CTeamSelParentDlg(unsigned templateId, CZorDocument* doc, QWidget* parent)
    : CResizeDlg(templateId, parent), m_pDoc(doc)
{}

// Creates the columns, so it has to run before widths are loaded or rows are filled. The handlers
// hold the list by reference and ask SideOf at each call; the list must therefore live as long as
// they can be called.
void CTeamSelParentDlg::SetupList(CLineupListCtrl& list, int nameWidth, unsigned basicId)
{
    // Drag and drop within the list: same section exchanges, another section copies onto an empty row.
    list.SetDragFilter([this, &list](int row) {
        const CLineupSide* side = SideOf(&list);
        return side && !side->NameOf(row).isEmpty();
    });
    list.SetDropHandler([this, &list](int source, int target) {
        CLineupSide* side = SideOf(&list);
        // Drop changes the line-up, not the list. When it refuses, the rows, the selection and the
        // OK button stay as they were.
        if (!side || !side->Drop(source, target))
            return;
        ShowPlayers(list, *side);
        list.SetItemState(target, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        OnLineupEdited(&list);
        UpdateOK();
    });
    list.SetListener(this);
    list.SetEditStyle(true);
    list.SetBasicIDC(basicId);
    list.Style().SetExtended(list.Style().Extended() | LVS_EX_FULLROWSELECT);
    list.InsertColumn(kLuColLabel, zor::LoadString(IDS_LINEUP_COL_PLAYER), LVCFMT_LEFT, kLuLabelWidth);
    list.InsertColumn(kLuColName, zor::LoadString(IDS_LINEUP_COL_NAME), LVCFMT_LEFT, nameWidth);
    list.InsertColumn(kLuColTtr, zor::LoadString(IDS_LINEUP_COL_TTR), LVCFMT_CENTER, kLuTtrWidth);
    list.SetEditType(kLuColLabel, EDIT_READONLY_TEXT);
    list.SetEditType(kLuColName, EDIT_DROPDOWN);
    list.SetEditType(kLuColTtr, EDIT_READONLY_TEXT);
    list.SetDefColumn(kLuColName);
    // Without doubles only the singles rows open for editing.
    connect(&list, &CListCtrl::itemChanged, this, [this, &list](const NMLISTVIEW& info) {
        const CLineupSide* side = SideOf(&list);
        // The refusal holds for the list as a whole, so it is worked out again for the row of each
        // item change. A negative index names no single row and leaves the setting alone.
        if (side && info.iItem >= 0)
            list.SetRefuseEdit(NoDoubles() && side->Layout().SectionOf(info.iItem) != Section::Singles);
    });
}

// Builds the rows anew with their labels. ShowPlayers leaves the label column alone, which is why
// exchanging the sides later can redraw the players and keep the labels.
void CTeamSelParentDlg::FillRows(CRepListCtrl& list, const CLineupSide& side, short groupCode, char letter)
{
    list.DeleteAllItems();
    for (int r = 0; r < side.Layout().RowCount(); ++r)
        list.InsertItem(r, RowLabel(m_pDoc, side.Layout(), r, groupCode, letter));
    ShowPlayers(list, side);
}

void CTeamSelParentDlg::ShowPlayers(CRepListCtrl& list, const CLineupSide& side)
{
    // Limited by both counts, so a list that has fewer rows than the layout is filled only as far
    // as it goes.
    for (int r = 0; r < side.Layout().RowCount() && r < list.GetItemCount(); ++r) {
        list.SetItemText(r, kLuColName, side.NameOf(r));
        list.SetItemText(r, kLuColTtr, side.TtrOf(r));
        list.SetItemID(r, side.At(r));
    }
}

void CTeamSelParentDlg::FitNameColumn(CRepListCtrl& list)
{
    // The list's own width: its viewport is not laid out before the dialog is first shown.
    const int inner = list.width() - 2 * list.frameWidth() - 2;
    // The name column takes what label and TTR leave over. A list 285 wide with a frame of 1 has
    // 281 inside; less 70 and 60 that gives 151. With 40 or less left, the column keeps its width.
    const int rest = inner - list.GetColumnWidth(kLuColLabel) - list.GetColumnWidth(kLuColTtr);
    if (rest > 40)
        list.SetColumnWidth(kLuColName, rest);
}

void CTeamSelParentDlg::OnCellFillList(CRepListCtrl* list, unsigned editorId, CComboListbox* box)
{
    // Emptied before the checks, so that another column or an unknown list offers nothing. The
    // candidates are asked for by row, since the offer depends on the row being edited.
    box->clear();
    const CLineupSide* side = SideOf(list);
    if (!side || editorId % 1000 != unsigned(kLuColName))
        return;
    for (const TeamPlayer& p : side->Candidates(list->GetEditItem()))
        box->addItem(p.text);
}

// Checks the name while its cell is still open: -1 refuses the text, 0 lets it pass. Cells of
// other columns pass unchecked.
int CTeamSelParentDlg::OnCellCheck(CRepListCtrl* list, unsigned editorId, QWidget*)
{
    const CLineupSide* side = SideOf(list);
    if (!side || editorId % 1000 != unsigned(kLuColName))
        return 0;
    const CCtrlElem* cell = list->GetCtrlElem(kLuColName);
    const QString text = cell ? cell->GetText() : QString();
    if (!side->AcceptName(list->GetEditItem(), text))
        return -1;
    // The TTR cell follows the chosen singles player.
    if (CCtrlElem* ttr = list->GetCtrlElem(kLuColTtr)) {
        const TeamPlayer* p = side->Players().ByText(text.trimmed());
        // When no player has this text, the TTR cell of a singles row is emptied. In the other
        // sections it is left alone.
        if (side->Layout().SectionOf(list->GetEditItem()) == Section::Singles)
            ttr->SetText(p ? p->ttr : QString());
    }
    return 0;
}

int CTeamSelParentDlg::OnEndLabelEdit(CRepListCtrl* list, int row, quintptr, QString& text)
{
    const CLineupSide* side = SideOf(list);
    // The text holds the whole row with tabs between the cells, for example label, name and TTR,
    // so the name is the second part. The trimmed cells are joined again and handed back through
    // the reference.
    QStringList cells = text.split(QLatin1Char('\t'));
    for (QString& cell : cells)
        cell = cell.trimmed();
    // A row with too few cells gives an empty name here instead of an access out of range.
    // Returning 1 refuses the edit.
    if (side && !side->AcceptName(row, cells.value(kLuColName)))
        return 1;
    text = cells.join(QLatin1Char('\t'));
    return 0;
}

void CTeamSelParentDlg::OnSetDispInfo(CRepListCtrl* list, int, quintptr, const QString&)
{
    CLineupSide* side = SideOf(list);
    if (!side)
        return;
    // The side is read again from the name column of the whole list, not just from the edited row.
    // ShowPlayers then writes back what the side made of it, so that names, TTR values and item
    // IDs agree with the line-up again.
    QStringList names;
    for (int r = 0; r < list->GetItemCount(); ++r)
        names << list->GetItemText(r, kLuColName);
    side->ReadNames(names);
    ShowPlayers(*list, *side);
    OnLineupEdited(list);
    UpdateOK();
}

int CTeamSelParentDlg::OnQueryDelete(CRepListCtrl* list, int row, long)
{
    // The row stays; only its player goes.
    if (CLineupSide* side = SideOf(list)) {
        side->Clear(row);
        ShowPlayers(*list, *side);
        OnLineupEdited(list);
        UpdateOK();
    }
    // Returned for a list without a side too, so the list itself does not remove the row.
    return 1;
}

// --- one team ----------------------------------------------------------------------

CTeamSelectionDlg::CTeamSelectionDlg(CZorDocument* doc, CViewBase* sender, QWidget* parent)
    : CTeamSelParentDlg(IDD_TEAM_SELECTION, doc, parent), m_editor(doc, sender)
{
    m_strSection = QStringLiteral("DialogTeamSelection");
    // Both steps end the dialog with a code of their own, by which the caller of DoModal tells
    // them from OK and Cancel.
    MapCommand(IDC_LINEUP_PREV, [this] { OnStep(TeamLineupRequest::Previous); });
    MapCommand(IDC_LINEUP_NEXT, [this] { OnStep(TeamLineupRequest::Next); });
}

bool CTeamSelectionDlg::Load(long teamID, int playSystem)
{
    return m_editor.Load(teamID, playSystem);
}

// To be called before DoModal, as OnInitDialog sets the step buttons from these values. The index
// counts from 1: with a count of 3, index 1 enables only Next, index 2 both and index 3 only
// Previous. With a count of 1 both are hidden.
void CTeamSelectionDlg::InitParams(int index, int count)
{
    m_index = index;
    m_count = count;
}

void CTeamSelectionDlg::DoDataExchange(CDataExchange* pDX)
{
    CResizeDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LINEUP_LIST_A, m_list);
}

bool CTeamSelectionDlg::OnInitDialog()
{
    CResizeDlg::OnInitDialog();
    SetDlgItemText(IDC_LINEUP_TEAM, m_editor.TeamName());
    SetupList(m_list, 170, kLuEditorsA);
    // The order matters: the columns must exist before their saved widths are loaded, and
    // FitColumnWidths comes after that because it subtracts the label and TTR widths from the
    // list's width.
    LoadColumnWidths(&m_list, QString(), 0, 0);
    FillRows(m_list, m_editor.Side(), m_editor.GroupCode(), ' ');
    FitColumnWidths();
    const bool several = m_count > 1;
    if (QWidget* prev = GetDlgItem(IDC_LINEUP_PREV)) {
        prev->setVisible(several);
        prev->setEnabled(m_index > 1);
    }
    if (QWidget* next = GetDlgItem(IDC_LINEUP_NEXT)) {
        next->setVisible(several);
        next->setEnabled(m_index < m_count);
    }
    UpdateOK();
    return true;
}

CLineupSide* CTeamSelectionDlg::SideOf(CRepListCtrl* list)
{
    // Null for a foreign list makes the handlers of the base do nothing.
    return list == &m_list ? &m_editor.Side() : nullptr;
}

void CTeamSelectionDlg::Refresh()
{
    ShowPlayers(m_list, m_editor.Side());
    UpdateOK();
}

void CTeamSelectionDlg::UpdateOK()
{
    // Any result of Check other than Valid keeps OK disabled.
    if (QWidget* ok = GetDlgItem(IDOK))
        ok->setEnabled(m_editor.Side().Check(NoDoubles(), true) == LineupCheck::Valid);
}

void CTeamSelectionDlg::OnOK()
{
    // An open cell is taken over first, so that its text is part of what gets stored. If the cell
    // is refused, the dialog stays open and nothing is stored.
    if (m_list.IsEditing() && !m_list.UpdateItem())
        return;
    if (!m_editor.Store())
        return;
    SaveColumnWidths(&m_list, QString(), 0, 0);
    CResizeDlg::OnOK();
}

void CTeamSelectionDlg::OnStep(int result)
{
    if (m_list.IsEditing() && !m_list.UpdateItem())
        return;
    // Unlike OnOK, which stays open when Store fails, the step goes on after this call.
    m_editor.StoreBeforeStep();
    SaveColumnWidths(&m_list, QString(), 0, 0);
    // EndDialog is called directly, not by way of OnOK or OnCancel, so widths and placement are
    // saved here before it.
    SavePlacement();
    EndDialog(result);
}

void CTeamSelectionDlg::OnCancel()
{
    // Column widths are kept on Cancel too; the line-up is not stored.
    SaveColumnWidths(&m_list, QString(), 0, 0);
    CResizeDlg::OnCancel();
}

void CTeamSelectionDlg::ResizeControls(int cx, int cy)
{
    const QRect caption = LineupItemRect(this, IDC_LINEUP_TEAM);
    const int margin = caption.left();
    const QRect ok = LineupItemRect(this, IDOK);
    const QRect cancel = LineupItemRect(this, IDCANCEL);
    const QRect prev = LineupItemRect(this, IDC_LINEUP_PREV);
    const QRect next = LineupItemRect(this, IDC_LINEUP_NEXT);
    // Everything is placed from the bottom up: the buttons sit one margin above the lower edge,
    // and the list fills the height from its unchanged top to one margin above them.
    const int buttonsTop = cy - margin - ok.height();
    MoveLineupItem(this, IDC_LINEUP_TEAM, QRect(margin, caption.top(), cx - 2 * margin, caption.height()));
    const QRect list = LineupItemRect(this, IDC_LINEUP_LIST_A);
    MoveLineupItem(this, IDC_LINEUP_LIST_A,
                   QRect(margin, list.top(), cx - 2 * margin, buttonsTop - margin - list.top()));
    MoveLineupItem(this, IDC_LINEUP_PREV, QRect(margin, buttonsTop, prev.width(), prev.height()));
    MoveLineupItem(this, IDC_LINEUP_NEXT, QRect(cx - margin - next.width(), buttonsTop, next.width(), next.height()));
    const int gap = cancel.left() - ok.right();
    const int pair = ok.width() + gap + cancel.width();
    const int left = (cx - pair) / 2;
    MoveLineupItem(this, IDOK, QRect(left, buttonsTop, ok.width(), ok.height()));
    MoveLineupItem(this, IDCANCEL, QRect(left + ok.width() + gap, buttonsTop, cancel.width(), cancel.height()));
    // Comes last, because the name column is computed from the new width of the list.
    FitColumnWidths();
}

void CTeamSelectionDlg::FitColumnWidths()
{
    FitNameColumn(m_list);
}

// --- calling a team match ---------------------------------------------------------

CCallTeamMatchDlg::CCallTeamMatchDlg(CZorDocument* doc, CViewBase* sender, QWidget* parent)
    : CTeamSelParentDlg(IDD_CALL_TEAM_MATCH, doc, parent), m_ownCall(doc, sender), m_call(m_ownCall)
{
    // In this form m_call refers to the dialog's own m_ownCall, which Load fills.
    m_strSection = QStringLiteral("DialogCallTeamMatch");
    MapCommand(IDC_CALL_SWAP, [this] { OnSwap(); });
    MapCommand(IDC_CALL_LOAD_STD_A, [this] { OnLoadStandard(CTeamMatchCall::kSideA); });
    MapCommand(IDC_CALL_LOAD_STD_B, [this] { OnLoadStandard(CTeamMatchCall::kSideB); });
    MapNotify(IDC_CALL_TABLE1, EN_CHANGE, [this] { OnTableChanged(IDC_CALL_TABLE1); });
    MapNotify(IDC_CALL_TABLE2, EN_CHANGE, [this] { OnTableChanged(IDC_CALL_TABLE2); });
}

CCallTeamMatchDlg::CCallTeamMatchDlg(unsigned templateId, CTeamMatchCall& call, CZorDocument* doc, QWidget* parent)
    : CTeamSelParentDlg(templateId, doc, parent), m_ownCall(doc), m_call(call)
{
    // In this form the call belongs to the creator and is held by reference, so it must outlive
    // the dialog. Changes made here go straight into that object. The table fields are not
    // connected to OnTableChanged.
    MapCommand(IDC_CALL_SWAP, [this] { OnSwap(); });
    MapCommand(IDC_CALL_LOAD_STD_A, [this] { OnLoadStandard(CTeamMatchCall::kSideA); });
    MapCommand(IDC_CALL_LOAD_STD_B, [this] { OnLoadStandard(CTeamMatchCall::kSideB); });
}

bool CCallTeamMatchDlg::Load(long teamMatchID)
{
    return m_call.Load(teamMatchID) == CTeamMatchCall::Loaded::Ok;
}

void CCallTeamMatchDlg::DoDataExchange(CDataExchange* pDX)
{
    CResizeDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LINEUP_LIST_A, m_listA);
    DDX_Control(pDX, IDC_LINEUP_LIST_B, m_listB);
}

bool CCallTeamMatchDlg::OnInitDialog()
{
    CResizeDlg::OnInitDialog();
    // Setting the table texts can report a change like typing does. Until all controls are filled,
    // the flag keeps OnTableChanged and UpdateOK from judging a half-filled dialog and showing
    // messages about it.
    m_filling = true;
    SetDlgItemText(IDC_CALL_TABLE1, m_call.Table1());
    SetDlgItemText(IDC_CALL_TABLE2, m_call.Table2());
    if (m_call.TablesPerMatch() <= 1) {
        if (QWidget* second = GetDlgItem(IDC_CALL_TABLE2))
            second->hide();
        SetDlgItemText(IDC_CALL_TABLES_LABEL, zor::LoadString(IDS_LINEUP_TABLE_LABEL) + QLatin1Char(':'));
    } else if (auto* second = GetDlgItem<QLineEdit>(IDC_CALL_TABLE2)) {
        // The second table can be typed only once the first has a number; OnTableChanged keeps to
        // the same rule.
        second->setReadOnly(m_call.Table1().isEmpty());
    }
    CheckDlgButton(IDC_CALL_SWAP, m_call.Exchanged() ? 1 : 0);
    SetDlgItemText(IDC_CALL_NAME_A, m_call.NameOf(CTeamMatchCall::kSideA));
    SetDlgItemText(IDC_CALL_NAME_B, m_call.NameOf(CTeamMatchCall::kSideB));
    SetupList(m_listA, 170, kLuEditorsA);
    SetupList(m_listB, 170, kLuEditorsB);
    // The keys 1 and 2 keep the widths of the two lists apart; SaveWidths uses the same ones.
    LoadColumnWidths(&m_listA, QStringLiteral("1"), 0, 0);
    LoadColumnWidths(&m_listB, QStringLiteral("2"), 0, 0);
    FillRows(m_listA, m_call.Lineup(CTeamMatchCall::kSideA), m_call.GroupCode(), 'A');
    FillRows(m_listB, m_call.Lineup(CTeamMatchCall::kSideB), m_call.GroupCode(), 'B');
    FitColumnWidths();
    m_filling = false;
    // The first evaluation, now that tables and line-ups are complete.
    UpdateOK();
    return true;
}

CLineupSide* CCallTeamMatchDlg::SideOf(CRepListCtrl* list)
{
    if (list == &m_listA)
        return &m_call.Lineup(CTeamMatchCall::kSideA);
    if (list == &m_listB)
        return &m_call.Lineup(CTeamMatchCall::kSideB);
    return nullptr;
}

void CCallTeamMatchDlg::Refresh()
{
    ShowPlayers(m_listA, m_call.Lineup(CTeamMatchCall::kSideA));
    ShowPlayers(m_listB, m_call.Lineup(CTeamMatchCall::kSideB));
    UpdateOK();
}

void CCallTeamMatchDlg::UpdateOK()
{
    if (m_filling)
        return;
    // The tables are read from the fields and the line-ups from m_call, so an edit must have
    // reached the CLineupSide before this runs. Messages about duplicates may appear here.
    const CTeamMatchCall::OkState state =
        m_call.Evaluate(GetDlgItemText(IDC_CALL_TABLE1), GetDlgItemText(IDC_CALL_TABLE2), true);
    // While a match on two tables has the same number in both fields, the boxes for storing a
    // standard keep their state; OK is disabled then in any case. With one table the second field
    // is hidden and its text does not matter.
    if (!CTeamMatchCall::EqualTables(GetDlgItemText(IDC_CALL_TABLE1), GetDlgItemText(IDC_CALL_TABLE2)) ||
        m_call.TablesPerMatch() <= 1) {
        const int makeIds[2] = {IDC_CALL_MAKE_STD_A, IDC_CALL_MAKE_STD_B};
        for (int side = 0; side < 2; ++side) {
            // Unticked as well as disabled, because OnOK reads the tick and not whether the box is
            // enabled.
            if (!state.standardAllowed[side])
                CheckDlgButton(makeIds[side], 0);
            if (QWidget* box = GetDlgItem(makeIds[side]))
                box->setEnabled(state.standardAllowed[side]);
        }
    }
    if (QWidget* ok = GetDlgItem(IDOK))
        ok->setEnabled(state.ok);
}

void CCallTeamMatchDlg::OnLineupEdited(CRepListCtrl* list)
{
    // After an edit the side is no longer the standard line-up as loaded, so its box loses the
    // tick.
    CheckDlgButton(list == &m_listA ? IDC_CALL_LOAD_STD_A : IDC_CALL_LOAD_STD_B, 0);
}

void CCallTeamMatchDlg::OnSwap()
{
    // SwapSides toggles, so it may run only when the box and the call disagree. Otherwise a
    // repeated notification with the same tick would exchange the sides back.
    if ((IsDlgButtonChecked(IDC_CALL_SWAP) != 0) == m_call.Exchanged())
        return;
    m_call.SwapSides();
    SetDlgItemText(IDC_CALL_NAME_A, m_call.NameOf(CTeamMatchCall::kSideA));
    SetDlgItemText(IDC_CALL_NAME_B, m_call.NameOf(CTeamMatchCall::kSideB));
    ShowPlayers(m_listA, m_call.Lineup(CTeamMatchCall::kSideA));
    ShowPlayers(m_listB, m_call.Lineup(CTeamMatchCall::kSideB));
    UpdateOK();
}

void CCallTeamMatchDlg::OnLoadStandard(int side)
{
    // Only ticking loads the standard. Removing the tick, by the user or by OnLineupEdited, leaves
    // the line-up as it is.
    if (IsDlgButtonChecked(side == CTeamMatchCall::kSideA ? IDC_CALL_LOAD_STD_A : IDC_CALL_LOAD_STD_B) == 0)
        return;
    if (!m_call.LoadStandard(side))
        return;
    // The rows are redrawn without OnLineupEdited, which would take away the tick just set.
    ShowPlayers(List(side), m_call.Lineup(side));
    UpdateOK();
}

void CCallTeamMatchDlg::OnTableChanged(int field)
{
    if (m_filling)
        return;
    auto* edit = GetDlgItem<QLineEdit>(field);
    if (!edit)
        return;
    QString text = edit->text();
    if (!CTeamMatchCall::KeepDigits(text)) {
        // The caret goes back by one for the character removed: typing x into 123 after the 2
        // gives 12x3 with the caret at 3, and afterwards 123 with the caret at 2. The blocker
        // keeps setText from calling this handler again.
        const int caret = std::max(0, edit->cursorPosition() - 1);
        const QSignalBlocker block(edit);
        edit->setText(text);
        edit->setCursorPosition(std::min(caret, int(text.size())));
    }
    if (m_call.TablesPerMatch() > 1) {
        auto* second = GetDlgItem<QLineEdit>(IDC_CALL_TABLE2);
        if (field == IDC_CALL_TABLE1 && second) {
            const bool empty = GetDlgItemText(IDC_CALL_TABLE1).isEmpty();
            second->setReadOnly(empty);
            // A second table cannot stand without a first, so emptying the first field clears the
            // second too. Its signal is blocked; the UpdateOK at the end covers both changes.
            if (empty && !second->text().isEmpty()) {
                const QSignalBlocker block(second);
                second->clear();
            }
        }
        const QString t1 = GetDlgItemText(IDC_CALL_TABLE1);
        // Looked at only after the clearing above, so an emptied first field does not lead to the
        // message. Evaluate keeps OK disabled as long as the numbers are equal.
        if (CTeamMatchCall::EqualTables(t1, GetDlgItemText(IDC_CALL_TABLE2)))
            AfxMessageBox(zor::FormatString(IDS_SAME_TABLE_NUMBERS, int(t1.toLong())), MB_OK);
    }
    UpdateOK();
}

void CCallTeamMatchDlg::SaveWidths()
{
    SaveColumnWidths(&m_listA, QStringLiteral("1"), 0, 0);
    SaveColumnWidths(&m_listB, QStringLiteral("2"), 0, 0);
}

void CCallTeamMatchDlg::OnOK()
{
    // Open cells of both lists are taken over before anything is written; one refused cell keeps
    // the dialog open.
    for (CRepListCtrl* list : {&m_listA, &m_listB})
        if (list->IsEditing() && !list->UpdateItem())
            return;
    const bool standards[2] = {IsDlgButtonChecked(IDC_CALL_MAKE_STD_A) != 0,
                               IsDlgButtonChecked(IDC_CALL_MAKE_STD_B) != 0};
    bool called = false;
    // Confirm asks its questions and writes. After any answer but Ok the dialog stays open with
    // its entries, and the two result members keep their values.
    if (m_call.Confirm(GetDlgItemText(IDC_CALL_TABLE1), GetDlgItemText(IDC_CALL_TABLE2), standards, called) !=
        CTeamMatchCall::Ok)
        return;
    m_bCalled = called;
    m_bPrintSheet = IsDlgButtonChecked(IDC_CALL_PRINT_SHEET) != 0;
    SaveWidths();
    CResizeDlg::OnOK();
}

void CCallTeamMatchDlg::OnCancel()
{
    SaveWidths();
    CResizeDlg::OnCancel();
}

// Splits the width in two halves with one margin between them. For cx 600 and margin 10 the centre
// is 300: list A runs from 10 with width 285, list B starts at 305 and is also 285 wide.
void CCallTeamMatchDlg::ResizeControls(int cx, int cy)
{
    const QRect listA = LineupItemRect(this, IDC_LINEUP_LIST_A);
    const int margin = listA.left();
    const QRect ok = LineupItemRect(this, IDOK);
    const QRect cancel = LineupItemRect(this, IDCANCEL);
    const QRect box = LineupItemRect(this, IDC_CALL_LOAD_STD_A);
    const int centre = cx / 2;
    const int buttonsTop = cy - margin - ok.height();
    MoveLineupItem(this, IDOK, QRect(centre - margin / 2 - ok.width(), buttonsTop, ok.width(), ok.height()));
    MoveLineupItem(this, IDCANCEL, QRect(centre + margin / 2, buttonsTop, cancel.width(), cancel.height()));
    // Worked out from the bottom up: buttons, then the row of boxes, then the lists, which take
    // the remaining height.
    const int boxesTop = buttonsTop - margin - box.height();
    const int listBottom = boxesTop - margin / 2;
    const int leftB = centre + margin / 2;
    MoveLineupItem(this, IDC_LINEUP_LIST_A,
                   QRect(margin, listA.top(), centre - margin / 2 - margin, listBottom - listA.top()));
    MoveLineupItem(this, IDC_LINEUP_LIST_B, QRect(leftB, listA.top(), cx - margin - leftB, listBottom - listA.top()));
    // Boxes and texts of side B move with the left edge of list B.
    const QRect labelA = LineupItemRect(this, IDC_CALL_LABEL_A);
    const QRect nameA = LineupItemRect(this, IDC_CALL_NAME_A);
    // The shift is measured from where label B stands now, before it is moved. If it stands at 255
    // and list B starts at 305, the group moves by 50; a second call with the same width gives 0.
    const int shiftB = leftB - LineupItemRect(this, IDC_CALL_LABEL_B).left();
    for (int id : {IDC_CALL_LABEL_B, IDC_CALL_SWAP, IDC_CALL_PRINT_SHEET, IDC_CALL_LOAD_STD_B, IDC_CALL_MAKE_STD_B}) {
        QRect r = LineupItemRect(this, id);
        r.translate(shiftB, 0);
        MoveLineupItem(this, id, r);
    }
    MoveLineupItem(this, IDC_CALL_NAME_A,
                   QRect(nameA.left(), nameA.top(), centre - margin / 2 - nameA.left(), nameA.height()));
    // Name B keeps the distance from its label that name A has. With label A at 10, name A at 50
    // and list B at 305, it starts at 345 and ends at the right margin.
    const int nameBLeft = leftB + (nameA.left() - labelA.left());
    MoveLineupItem(this, IDC_CALL_NAME_B, QRect(nameBLeft, nameA.top(), cx - margin - nameBLeft, nameA.height()));
    // The boxes of side B got only their horizontal place above; here both sides get the common
    // height.
    for (int id : {IDC_CALL_LOAD_STD_A, IDC_CALL_MAKE_STD_A, IDC_CALL_LOAD_STD_B, IDC_CALL_MAKE_STD_B}) {
        QRect r = LineupItemRect(this, id);
        r.moveTop(boxesTop);
        MoveLineupItem(this, id, r);
    }
    FitColumnWidths();
}

void CCallTeamMatchDlg::FitColumnWidths()
{
    FitNameColumn(m_listA);
    FitNameColumn(m_listB);
}

// --- registration ------------------------------------------------------------------

void RegisterLineupDialogs(zor::QtUiPort& port)
{
    // The result is IDOK, IDCANCEL or one of the step codes from OnStep. A team that cannot be
    // loaded gives a message and counts as cancelled.
    port.RegisterDialog<TeamLineupRequest>([](TeamLineupRequest& r) {
        CTeamSelectionDlg dlg(r.doc, r.sender, AfxGetMainWnd());
        if (!dlg.Load(r.teamID, r.playSystem)) {
            AfxMessageBox(IDS_LINEUP_TEAM_NOT_FOUND, MB_OK);
            return int(IDCANCEL);
        }
        dlg.InitParams(r.index, r.count);
        return dlg.DoModal();
    });
    port.RegisterDialog<TeamMatchCallRequest>([](TeamMatchCallRequest& r) {
        CCallTeamMatchDlg dlg(r.doc, r.sender, AfxGetMainWnd());
        // No message here: by the notes on Loaded, a bad play system and a lack of free tables
        // have already been reported.
        if (!dlg.Load(r.teamMatchID))
            return int(IDCANCEL);
        // Has to follow Load, because the row is taken only if its ID equals that of the loaded
        // match, and it has to precede Confirm, which compares with it.
        dlg.Call().CompareWith(r.shown);
        const int end = dlg.DoModal();
        // Both answers are written after Cancel too, as false, so the request keeps no older
        // value.
        r.called = end == IDOK && dlg.m_bCalled;
        r.printSheet = end == IDOK && dlg.m_bPrintSheet;
        return end;
    });
    RegisterMatchSheetDialog(port);
}
