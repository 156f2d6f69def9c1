/*
 * Runs the modal sheet on which a team match is entered: line-ups above, single games below,
 * totals at the bottom. Edits go from the list callbacks into the CMatchSheet, which accepts or
 * refuses them, and the cells, totals and button states are then read back from it. The sheet and
 * the inherited dialog work on the same call object, so a line-up change runs the inherited step
 * first, then a sync into the games, then a refill. Load has to succeed before DoModal, because
 * OnInitDialog already fills the list from the sheet. The split position in percent is shared by
 * dragging, layout and the registry.
 */
#include "games/teammatch/ui/MatchSheetDlg.h"
#include "ResourceIds.h"

#include "foundation/controls/ComboListbox.h"
#include "foundation/controls/CtrlElem.h"
#include "games/teammatch/MatchSheetRequest.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "ui/DataExchange.h"
#include "ui/MainWnd.h"
#include "ui/QtUiPort.h"
#include "ui/WindowStyles.h"
#include "stringids/results.h"
#include "stringids/teamlists.h"

#include "foundation/util/Registry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTimer>

#include <algorithm>

using namespace zor::teammatch;
using zor::lineups::CTeamMatchCall;

namespace {
// Each of these two values serves as control id, command id and end code of the dialog, so the
// caller can compare the result of DoModal with the request's constants.
constexpr int kShDelete = MatchSheetRequest::Delete;
constexpr int kShKeep = MatchSheetRequest::Keep;
// Controls of the calling dialog's part.

constexpr unsigned kShEditors = 4000;
// Columns 0 to 3 are fixed. The set columns follow from 4, then one column for sets and one for
// games: with five sets they are 4 to 8, 9 and 10.
constexpr int kShColMatchNum = 0;
constexpr int kShColLabel = 1;
constexpr int kShColPlayerA = 2;
constexpr int kShColPlayerB = 3;
// The bar's centre in the template, in percent of the client height.
constexpr int kShSplitPerCent = 47;
// The bar stays where both parts keep some room.
constexpr int kShSplitMin = 20;
constexpr int kShSplitMax = 80;
constexpr int kShSplitBarHeight = 6;

// A missing control gives a null rectangle with left 0, which ResizeControls uses to notice that
// there is nothing to lay out yet.
QRect sheetRect(CDialog* dlg, int id)
{
    QWidget* w = dlg->GetDlgItem(id);
    return w ? w->geometry() : QRect();
}

// Like the two helpers below, this passes over an id without a control, so the id lists in this
// dialog need no checks of their own.
void sheetMove(CDialog* dlg, int id, const QRect& r)
{
    if (QWidget* w = dlg->GetDlgItem(id))
        w->setGeometry(r);
}

void sheetEnable(CDialog* dlg, int id, bool on)
{
    if (QWidget* w = dlg->GetDlgItem(id))
        w->setEnabled(on);
}

void sheetShow(CDialog* dlg, int id, bool on)
{
    if (QWidget* w = dlg->GetDlgItem(id))
        w->setVisible(on);
}
}  // namespace

// The sheet is created first and handed to the private constructor, because the base class needs
// its call before the members of this class exist.
CMatchSheetDlg::CMatchSheetDlg(CZorDocument* doc, CViewBase* sender, QWidget* parent)
    : CMatchSheetDlg(std::make_unique<CMatchSheet>(doc, sender), doc, parent)
{}

// The base is initialised before m_sheet, so sheet->Call() is read while the parameter still owns
// the sheet; the move comes afterwards.
CMatchSheetDlg::CMatchSheetDlg(std::unique_ptr<CMatchSheet> sheet, CZorDocument* doc, QWidget* parent)
    : CCallTeamMatchDlg(IDD_MATCH_SHEET, sheet->Call(), doc, parent), m_sheet(std::move(sheet))
{
    m_strSection = QStringLiteral("DialogMatchSheet");
    // Swap and the standard line-ups go through the sheet's own handlers, which wrap the inherited
    // OnSwap and OnLoadStandard and then bring the games up to date.
    MapCommand(IDC_CALL_SWAP, [this] { OnSheetSwap(); });
    MapCommand(IDC_CALL_LOAD_STD_A, [this] { OnSheetStandard(CTeamMatchCall::kSideA); });
    MapCommand(IDC_CALL_LOAD_STD_B, [this] { OnSheetStandard(CTeamMatchCall::kSideB); });
    MapCommand(IDC_SHEET_WALKOVER_A, [this] { OnWalkOver(CTeamMatchCall::kSideA); });
    MapCommand(IDC_SHEET_WALKOVER_B, [this] { OnWalkOver(CTeamMatchCall::kSideB); });
    MapCommand(kShKeep, [this] { OnKeep(); });
    MapCommand(kShDelete, [this] { OnDelete(); });
}

CMatchSheetDlg::~CMatchSheetDlg()
{
    // The games list's last events while it is destroyed must not reach a half-destroyed dialog.
    m_games.removeEventFilter(this);
    m_games.viewport()->removeEventFilter(this);
}

bool CMatchSheetDlg::Load(long teamMatchID)
{
    return m_sheet->Load(teamMatchID) == CMatchSheet::Loaded::Ok;
}

void CMatchSheetDlg::DoDataExchange(CDataExchange* pDX)
{
    CCallTeamMatchDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SHEET_GAMES, m_games);
}

// The order matters: the bar and its percentage come before the base initialisation so that a
// layout run can use them, and the list gets its columns before widths are loaded and rows filled.
bool CMatchSheetDlg::OnInitDialog()
{
    auto* bar = new QFrame(this);
    bar->setFrameShape(QFrame::HLine);
    bar->setFrameShadow(QFrame::Sunken);
    bar->setCursor(Qt::SplitVCursor);
    bar->installEventFilter(this);
    m_splitBar = bar;
    CRegistry reg;
    const int stored = int(reg.GetProfileInt(m_strSection, QStringLiteral("SplitPerCent"), kShSplitPerCent));
    // A stored value outside the range is pulled in: 90 becomes 80 and 10 becomes 20. Zero or a
    // negative value counts as not stored and gives 47.
    m_splitPerCent = stored > 0 ? std::clamp(stored, kShSplitMin, kShSplitMax) : kShSplitPerCent;
    CCallTeamMatchDlg::OnInitDialog();
    SetupGames();
    LoadColumnWidths(&m_games, QString(), 0, 0);
    FillGames();
    UpdateTeamNames();
    const bool editable = m_sheet->Editable();
    // A sheet that may not be edited still opens for reading; its inputs are disabled and the
    // print box is hidden.
    if (!editable) {
        for (int id :
             {IDC_LINEUP_LIST_A, IDC_LINEUP_LIST_B, IDC_SHEET_GAMES, IDC_CALL_LOAD_STD_A, IDC_CALL_LOAD_STD_B,
              IDC_CALL_MAKE_STD_A, IDC_CALL_MAKE_STD_B, IDC_SHEET_WALKOVER_A, IDC_SHEET_WALKOVER_B, IDC_CALL_SWAP})
            sheetEnable(this, id, false);
        sheetShow(this, IDC_CALL_PRINT_SHEET, false);
    }
    const bool finished = m_sheet->Compute().finished;
    // m_bOfferDelete is read here once, so the caller has to set it before DoModal.
    sheetShow(this, kShDelete, m_bOfferDelete && m_sheet->FollowUpOpen() && editable);
    sheetShow(this, kShKeep, editable && m_sheet->FollowUpOpen() && !finished && !m_sheet->HasTeamResult());
    // Both boxes start disabled and wait for a selection. This has to come before the first game
    // is selected below, since the itemChanged handler enables them for that row and a later
    // disable would undo it.
    sheetEnable(this, IDC_SHEET_WALKOVER_A, false);
    sheetEnable(this, IDC_SHEET_WALKOVER_B, false);
    FitColumnWidths();
    UpdateOK();
    // Returning true leaves the first focus to the dialog; false at the end says that the focus
    // has been set here.
    if (!editable)
        return true;
    // Typing starts in the games: the first game still to be entered is chosen.
    const auto& rows = m_sheet->Rows();
    for (int row = 0; row < int(rows.size()); ++row) {
        // Zero sets won and lost means nothing is entered yet. Games lacking a player on either
        // side are passed over, and if no game qualifies nothing is selected.
        if (CanEnterGame(row) && rows[size_t(row)].entry.setsWon + rows[size_t(row)].entry.setsLost == 0) {
            m_games.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
            m_games.Geometry().EnsureVisible(row, false);
            break;
        }
    }
    m_games.setFocus(Qt::TabFocusReason);
    return false;
}

void CMatchSheetDlg::SetupGames()
{
    m_games.installEventFilter(this);
    m_games.viewport()->installEventFilter(this);
    m_games.SetListener(this);
    // Editing is switched for the list as a whole here; the edit types below decide it column by
    // column.
    m_games.SetEditStyle(m_sheet->Editable());
    // The editor of a cell gets the id 4000 plus its column. OnCellFillList and OnCellCheck
    // subtract the base again to find the column.
    m_games.SetBasicIDC(kShEditors);
    m_games.Style().SetExtended(m_games.Style().Extended() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    m_games.InsertColumn(kShColMatchNum, zor::LoadString(IDS_TL_COL_GAME), LVCFMT_CENTER, 30);
    m_games.InsertColumn(kShColLabel, m_sheet->PlaySystemName(), LVCFMT_CENTER, 60);
    m_games.InsertColumn(kShColPlayerA, QString(), LVCFMT_LEFT, 195);
    m_games.InsertColumn(kShColPlayerB, QString(), LVCFMT_LEFT, 195);
    for (int set = 1; set <= m_sheet->SetColumns(); ++set)
        m_games.InsertColumn(SetColumn(set), zor::FormatString(IDS_TL_COL_SET, set), LVCFMT_CENTER, 50);
    m_games.InsertColumn(SetsColumn(), zor::LoadString(IDS_TL_COL_SETS), LVCFMT_CENTER, 60);
    m_games.InsertColumn(GamesColumn(), zor::LoadString(IDS_TL_COL_GAMES), LVCFMT_CENTER, 60);
    // All columns start read-only, then the set columns are opened. The player columns change
    // later with the selection.
    for (int c = 0; c <= GamesColumn(); ++c)
        m_games.SetEditType(c, EDIT_READONLY_TEXT);
    for (int set = 1; set <= m_sheet->SetColumns(); ++set)
        m_games.SetEditType(SetColumn(set), EDIT_TEXT | EDIT_SET);
    m_games.SetDefColumn(SetColumn(1));
    connect(&m_games, &CListCtrl::itemChanged, this, [this](const NMLISTVIEW& info) {
        // Rewriting cell texts is no reason to touch the buttons; only a state change such as a
        // new selection is handled.
        if (!(info.uChanged & LVIF_STATE))
            return;
        const QList<int> rows = SelectedGameRows();
        bool side[2] = {false, false};
        // A side counts as soon as one selected game has a player for it. With two games selected
        // and a player of side A in only one, the box for A is enabled.
        for (int row : rows)
            for (int s = 0; s < 2; ++s)
                side[s] = side[s] || !m_sheet->Rows()[size_t(row)].player[s].isEmpty();
        const bool editable = m_sheet->Editable();
        for (int s = 0; s < 2; ++s) {
            const int id = s == 0 ? IDC_SHEET_WALKOVER_A : IDC_SHEET_WALKOVER_B;
            sheetEnable(this, id, editable && side[s]);
            // A tick belongs to the selection it was set for, so it is cleared when the selection
            // changes.
            CheckDlgButton(id, 0);
        }
        // A game is entered only where both sides have players.
        if (rows.size() == 1) {
            const SheetRow& r = m_sheet->Rows()[size_t(rows.first())];
            m_games.SetRefuseEdit(r.player[0].isEmpty() || r.player[1].isEmpty());
        }
        // A player chosen by hand: a drop-down where the side may choose.
        for (int s = 0; s < 2; ++s) {
            // Whether a player may be chosen depends on the game, so the column's edit type is set
            // again for each selection. With several games selected it goes back to read-only.
            const bool choose = rows.size() == 1 && m_sheet->CanChoosePlayer(s, rows.first());
            m_games.SetEditType(s == 0 ? kShColPlayerA : kShColPlayerB, choose ? EDIT_DROPDOWN : EDIT_READONLY_TEXT);
        }
    });
}

// The names stand in the column headings and in the texts of the walk-over boxes, so both have to
// be renewed after a swap.
void CMatchSheetDlg::UpdateTeamNames()
{
    const QString a = m_sheet->Call().NameOf(CTeamMatchCall::kSideA);
    const QString b = m_sheet->Call().NameOf(CTeamMatchCall::kSideB);
    m_games.SetColumnHeading(kShColPlayerA, a);
    m_games.SetColumnHeading(kShColPlayerB, b);
    SetDlgItemText(IDC_SHEET_WALKOVER_A, zor::FormatString(IDS_TL_WALKOVER_BOX, a));
    SetDlgItemText(IDC_SHEET_WALKOVER_B, zor::FormatString(IDS_TL_WALKOVER_BOX, b));
}

void CMatchSheetDlg::FillGames()
{
    const auto& rows = m_sheet->Rows();
    // Items are rebuilt only when the number of games differs. Otherwise they stay and just their
    // texts are rewritten, which leaves selection and scroll position alone.
    if (m_games.GetItemCount() != int(rows.size())) {
        m_games.DeleteAllItems();
        for (int row = 0; row < int(rows.size()); ++row) {
            m_games.InsertItem(row, QString::number(rows[size_t(row)].matchNum));
            m_games.SetItemData(row, quintptr(rows[size_t(row)].gameID));
        }
    }
    for (int row = 0; row < int(rows.size()); ++row)
        ShowRow(row);
    ShowTotals();
}

void CMatchSheetDlg::ShowRow(int row)
{
    const SheetRow& r = m_sheet->Rows()[size_t(row)];
    m_games.SetItemText(row, kShColLabel, r.label);
    m_games.SetItemText(row, kShColPlayerA, r.player[0]);
    m_games.SetItemText(row, kShColPlayerB, r.player[1]);
    for (int set = 1; set <= m_sheet->SetColumns(); ++set)
        m_games.SetItemText(row, SetColumn(set), m_sheet->SetText(row, set));
    m_games.SetItemText(row, SetsColumn(), m_sheet->SetsText(row));
    m_games.SetItemText(row, GamesColumn(), m_sheet->GameText(row));
}

void CMatchSheetDlg::ShowTotals()
{
    // The totals are computed afresh from the sheet each time; no running sum is kept here that
    // could drift from the entries.
    const CMatchSheet::Totals t = m_sheet->Compute();
    SetDlgItemText(IDC_SHEET_SETS_TOTAL, CMatchSheet::PairText(t.setsWon, t.setsLost));
    SetDlgItemText(IDC_SHEET_GAMES_TOTAL, CMatchSheet::PairText(t.gamesWon, t.gamesLost));
    SetDlgItemText(IDC_SHEET_BALLS, CMatchSheet::PairText(t.ballsWon, t.ballsLost));
    sheetShow(this, IDC_SHEET_BALLS, t.ballsShown);
    sheetShow(this, IDC_SHEET_BALLS_LABEL, t.ballsShown);
    // Sides and standard line-ups change only before the first set.
    const bool untouched = t.setsWon == 0 && t.setsLost == 0;
    const bool editable = m_sheet->Editable();
    for (int id : {IDC_CALL_LOAD_STD_A, IDC_CALL_LOAD_STD_B, IDC_CALL_SWAP})
        sheetEnable(this, id, editable && untouched);
    // A set entry can decide the match or reopen it, so the visibility first set in OnInitDialog
    // is worked out again with each new total.
    if (QWidget* keep = GetDlgItem(kShKeep); keep && m_sheet->FollowUpOpen() && editable)
        keep->setVisible(!t.finished && !m_sheet->HasTeamResult());
    // Set entries do not touch the line-ups: no line-up messages here.
    UpdateSheetButtons();
}

void CMatchSheetDlg::UpdateOK()
{
    // The calling's rule (it may name duplicates), then the sheet's own buttons.
    CCallTeamMatchDlg::UpdateOK();
    UpdateSheetButtons();
}

void CMatchSheetDlg::UpdateSheetButtons()
{
    if (!m_sheet)
        return;
    // OK needs a decided match, while keeping the games needs only two valid line-ups. An
    // undecided match can therefore be kept but not confirmed.
    const bool finished = m_sheet->Compute().finished;
    sheetEnable(this, IDOK, m_sheet->Editable() && finished);
    const bool noDoubles = m_sheet->Call().NoDoubles();
    bool valid = true;
    for (int side = 0; side < 2; ++side)
        valid = valid && m_sheet->Call().Lineup(side).Check(noDoubles, false) == zor::lineups::LineupCheck::Valid;
    sheetEnable(this, kShKeep, valid);
}

// Rows come in ascending order. OpenGame relies on the exact contents when it compares the result
// with a list of one row.
QList<int> CMatchSheetDlg::SelectedGameRows() const
{
    QList<int> rows;
    for (int row = 0; row < m_games.GetItemCount(); ++row)
        if (m_games.GetItemState(row, LVIS_SELECTED) & LVIS_SELECTED)
            rows << row;
    return rows;
}

void CMatchSheetDlg::OnLineupEdited(CRepListCtrl* list)
{
    CCallTeamMatchDlg::OnLineupEdited(list);
    // The base has to take the edit first, since SyncSide carries the changed line-up into that
    // side's games. A list other than that of side A counts as side B.
    m_sheet->SyncSide(list == &List(CTeamMatchCall::kSideA) ? CTeamMatchCall::kSideA : CTeamMatchCall::kSideB);
    FillGames();
}

void CMatchSheetDlg::OnSheetSwap()
{
    // OnSwap may end without swapping. The flag before and after tells whether it happened, and
    // without a change the games are left untouched.
    const bool before = m_sheet->Call().Exchanged();
    OnSwap();
    if (m_sheet->Call().Exchanged() == before)
        return;
    m_sheet->LineupsReplaced();
    UpdateTeamNames();
    FillGames();
}

void CMatchSheetDlg::OnSheetStandard(int side)
{
    OnLoadStandard(side);
    m_sheet->SyncSide(side);
    FillGames();
}

void CMatchSheetDlg::OnWalkOver(int side)
{
    const int own = side == CTeamMatchCall::kSideA ? IDC_SHEET_WALKOVER_A : IDC_SHEET_WALKOVER_B;
    // Only ticking acts. Removing the tick takes no result back; that is done by deleting the
    // game's entry.
    if (IsDlgButtonChecked(own) == 0)
        return;
    // The two boxes exclude each other, so the opposite one is cleared before the walk-over is
    // given.
    CheckDlgButton(side == CTeamMatchCall::kSideA ? IDC_SHEET_WALKOVER_B : IDC_SHEET_WALKOVER_A, 0);
    const QList<int> rows = SelectedGameRows();
    m_sheet->GiveWalkOver(side, std::vector<int>(rows.begin(), rows.end()));
    FillGames();
}

// The text holds one cell per column, separated by tabs, so a list column is also an index into
// cells: set 1 is cells[4]. Returning 1 refuses the row, 0 accepts it with the text rewritten from
// the sheet.
int CMatchSheetDlg::OnEndLabelEdit(CRepListCtrl* list, int row, quintptr itemData, QString& text)
{
    if (list != &m_games)
        return CCallTeamMatchDlg::OnEndLabelEdit(list, row, itemData, text);
    QStringList cells = text.split(QLatin1Char('\t'));
    // Players chosen by hand first: another player clears the game.
    for (int side = 0; side < 2; ++side) {
        const int column = side == 0 ? kShColPlayerA : kShColPlayerB;
        // A row text that is too short for the player column is left alone here instead of being
        // indexed past its end.
        if (!m_sheet->CanChoosePlayer(side, row) || column >= cells.size())
            continue;
        if (!m_sheet->ChoosePlayer(side, row, cells[column]))
            return 1;
        // The cell takes the name the sheet now holds, which need not be spelled as it was typed.
        cells[column] = m_sheet->Rows()[size_t(row)].player[side];
    }
    for (int set = 1; set <= m_sheet->SetColumns(); ++set) {
        // value() gives an empty string for a missing cell, so that set is treated as empty. Only
        // texts that differ from the sheet's present text are passed on.
        const QString typed = cells.value(SetColumn(set)).trimmed();
        if (typed == m_sheet->SetText(row, set))
            continue;
        if (!m_sheet->EnterSet(row, set, typed))
            return 1;
    }
    // The cells are read back only after all sets are in, so the row shows the sheet's own form of
    // a score typed in short notation, together with the results that follow from it.
    for (int set = 1; set <= m_sheet->SetColumns() && SetColumn(set) < cells.size(); ++set)
        cells[SetColumn(set)] = m_sheet->SetText(row, set);
    if (SetsColumn() < cells.size())
        cells[SetsColumn()] = m_sheet->SetsText(row);
    if (GamesColumn() < cells.size())
        cells[GamesColumn()] = m_sheet->GameText(row);
    text = cells.join(QLatin1Char('\t'));
    return 0;
}

void CMatchSheetDlg::OnSetDispInfo(CRepListCtrl* list, int row, quintptr itemData, const QString& text)
{
    if (list != &m_games) {
        CCallTeamMatchDlg::OnSetDispInfo(list, row, itemData, text);
        return;
    }
    ShowRow(row);
    ShowTotals();
}

void CMatchSheetDlg::OnBeginDelete(CRepListCtrl* list)
{
    // Both answers are reset at the start of a deletion, so the next one asks again.
    if (list == &m_games)
        m_deleteAsked = m_deleteConfirmed = false;
    CCallTeamMatchDlg::OnBeginDelete(list);
}

// Called per row, but the question is put once: for three selected games the first call asks with
// the wording for several, and the other two reuse the answer. Deleting here empties the game and
// keeps its row.
int CMatchSheetDlg::OnQueryDelete(CRepListCtrl* list, int row, long id)
{
    if (list != &m_games)
        return CCallTeamMatchDlg::OnQueryDelete(list, row, id);
    if (!m_sheet->Editable())
        return 2;
    if (!m_deleteAsked) {
        m_deleteAsked = true;
        const unsigned question = SelectedGameRows().size() > 1 ? IDS_RESULTS_DELETE_SEVERAL : IDS_RESULTS_DELETE_ONE;
        m_deleteConfirmed = AfxMessageBox(zor::LoadString(question), MB_YESNO | MB_ICONQUESTION) == IDYES;
    }
    if (!m_deleteConfirmed)
        return 2;
    m_sheet->ClearGame(row);
    ShowRow(row);
    ShowTotals();
    // The cleared game no longer has the walk-over these boxes stood for.
    CheckDlgButton(IDC_SHEET_WALKOVER_A, 0);
    CheckDlgButton(IDC_SHEET_WALKOVER_B, 0);
    return 1;  // the row stays
}

int CMatchSheetDlg::OnCellWinSets(CRepListCtrl* list)
{
    return list == &m_games ? m_sheet->WinSets() : 0;
}

void CMatchSheetDlg::OnCellFillList(CRepListCtrl* list, unsigned editorId, CComboListbox* box)
{
    if (list != &m_games) {
        CCallTeamMatchDlg::OnCellFillList(list, editorId, box);
        return;
    }
    box->clear();
    // Editor 4002 is column 2, the players of side A. For other columns the box stays empty, as it
    // was cleared above.
    const int column = int(editorId - kShEditors);
    if (column == kShColPlayerA || column == kShColPlayerB)
        box->addItems(m_sheet->PlayerChoices(column == kShColPlayerA ? 0 : 1, m_games.GetEditItem()));
}

// Checks a player choice while the row is still open: -1 refuses the cell, 0 lets it pass. Set
// scores are not checked here but by EnterSet when the row ends.
int CMatchSheetDlg::OnCellCheck(CRepListCtrl* list, unsigned editorId, QWidget* control)
{
    if (list != &m_games)
        return CCallTeamMatchDlg::OnCellCheck(list, editorId, control);
    const int column = int(editorId - kShEditors);
    if (column != kShColPlayerA && column != kShColPlayerB)
        return 0;
    const CCtrlElem* cell = m_games.GetCtrlElem(column);
    const int side = column == kShColPlayerA ? 0 : 1;
    const int row = m_games.GetEditItem();
    if (!cell || !m_sheet->CanChoosePlayer(side, row))
        return 0;
    return m_sheet->CheckChosenPlayer(side, row, cell->GetText()) ? 0 : -1;
}

void CMatchSheetDlg::OnOK()
{
    // A row still being edited has to reach the sheet before it is confirmed. If one of the lists
    // cannot take its row, the dialog stays open.
    CRepListCtrl* const lists[] = {&List(0), &List(1), &m_games};
    for (CRepListCtrl* list : lists)
        if (list->IsEditing() && !list->UpdateItem())
            return;
    // Nothing is saved and the dialog stays open unless the sheet reports Ok.
    if (m_sheet->Confirm() != CMatchSheet::Ok)
        return;
    m_bPrintSheet = IsDlgButtonChecked(IDC_CALL_PRINT_SHEET) != 0;
    SaveLayout();
    SaveColumnWidths(&m_games, QString(), 0, 0);
    SaveWidths();
    // Goes straight to CResizeDlg, passing over the calling dialog's own OnOK, because the sheet
    // has already stored the result.
    CResizeDlg::OnOK();
}

// Same course as OnOK, but through KeepGames and with its own end code. EndDialog is called
// directly, so the window placement is saved explicitly first.
void CMatchSheetDlg::OnKeep()
{
    CRepListCtrl* const lists[] = {&List(0), &List(1), &m_games};
    for (CRepListCtrl* list : lists)
        if (list->IsEditing() && !list->UpdateItem())
            return;
    if (m_sheet->KeepGames() != CMatchSheet::Keep)
        return;
    m_bPrintSheet = IsDlgButtonChecked(IDC_CALL_PRINT_SHEET) != 0;
    SaveLayout();
    SaveColumnWidths(&m_games, QString(), 0, 0);
    SaveWidths();
    SavePlacement();
    EndDialog(kShKeep);
}

// Deletes nothing itself: the end code passes the wish to the caller. Open editors are not taken
// over, as their contents no longer matter.
void CMatchSheetDlg::OnDelete()
{
    SaveLayout();
    SaveColumnWidths(&m_games, QString(), 0, 0);
    SaveWidths();
    SavePlacement();
    EndDialog(kShDelete);
}

void CMatchSheetDlg::OnCancel()
{
    SaveLayout();
    SaveColumnWidths(&m_games, QString(), 0, 0);
    CCallTeamMatchDlg::OnCancel();
}

// Sizes and offsets are read from the controls' present geometry, so repeated calls have to give
// the same result for the same client size.
void CMatchSheetDlg::ResizeControls(int cx, int cy)
{
    const QRect listA = sheetRect(this, IDC_LINEUP_LIST_A);
    const int margin = listA.left();
    if (margin <= 0)
        return;
    const QRect ok = sheetRect(this, IDOK);
    const QRect box = sheetRect(this, IDC_CALL_LOAD_STD_A);
    const QRect walk = sheetRect(this, IDC_SHEET_WALKOVER_A);
    const int centre = cx / 2;
    // Both halves keep half a margin from the centre. With cx 800 and margin 10, list A runs from
    // 10 to 395 and list B from 405 to 790.
    const int leftB = centre + margin / 2;

    // Upper part: the two line-ups with their boxes.
    const int split = cy * (m_splitPerCent > 0 ? m_splitPerCent : kShSplitPerCent) / 100;
    if (m_splitBar)
        m_splitBar->setGeometry(margin, split - kShSplitBarHeight / 2, cx - 2 * margin, kShSplitBarHeight);
    // The upper part is stacked upwards from the split. With split 282, boxes 20 high and margin
    // 10, the boxes start at 257 and the lists end at 252.
    const int boxesTop = split - box.height() - margin / 2;
    const int listBottom = boxesTop - margin / 2;
    sheetMove(this, IDC_LINEUP_LIST_A,
              QRect(margin, listA.top(), centre - margin / 2 - margin, listBottom - listA.top()));
    sheetMove(this, IDC_LINEUP_LIST_B, QRect(leftB, listA.top(), cx - margin - leftB, listBottom - listA.top()));
    // The shift is taken once, before label B itself moves in the loop. The whole group keeps its
    // inner spacing, and on a repeated call at the same width the shift is 0.
    const int shiftB = leftB - sheetRect(this, IDC_CALL_LABEL_B).left();
    for (int id : {IDC_CALL_LABEL_B, IDC_CALL_SWAP, IDC_CALL_PRINT_SHEET, IDC_CALL_LOAD_STD_B, IDC_CALL_MAKE_STD_B}) {
        QRect r = sheetRect(this, id);
        r.translate(shiftB, 0);
        sheetMove(this, id, r);
    }
    const QRect labelA = sheetRect(this, IDC_CALL_LABEL_A);
    const QRect nameA = sheetRect(this, IDC_CALL_NAME_A);
    sheetMove(this, IDC_CALL_NAME_A,
              QRect(nameA.left(), nameA.top(), centre - margin / 2 - nameA.left(), nameA.height()));
    // Name B keeps the distance from its label that name A has from label A.
    const int nameBLeft = leftB + (nameA.left() - labelA.left());
    sheetMove(this, IDC_CALL_NAME_B, QRect(nameBLeft, nameA.top(), cx - margin - nameBLeft, nameA.height()));
    for (int id : {IDC_CALL_LOAD_STD_A, IDC_CALL_MAKE_STD_A, IDC_CALL_LOAD_STD_B, IDC_CALL_MAKE_STD_B}) {
        QRect r = sheetRect(this, id);
        r.moveTop(boxesTop);
        sheetMove(this, id, r);
    }

    // Lower part: the games, the walk-over boxes, the buttons and the totals.
    const int buttonsTop = cy - margin - ok.height();
    const int walkTop = buttonsTop - margin / 2 - walk.height() - 2;
    const int gamesTop = split + margin / 2;
    sheetMove(this, IDC_SHEET_GAMES, QRect(margin, gamesTop, cx - 2 * margin, walkTop - margin / 2 - gamesTop));
    sheetMove(this, IDC_SHEET_WALKOVER_A, QRect(margin, walkTop, centre - margin / 2 - margin, walk.height()));
    sheetMove(this, IDC_SHEET_WALKOVER_B, QRect(leftB, walkTop, cx - margin - leftB, walk.height()));
    int x = margin;
    for (int id : {IDOK, IDCANCEL, kShDelete, kShKeep}) {
        QRect r = sheetRect(this, id);
        r.moveTo(x, buttonsTop);
        sheetMove(this, id, r);
        // A hidden button leaves no gap. isHidden is asked because isVisible is also false while
        // the dialog itself is not yet shown. The keep button stands last, so showing or hiding it
        // later does not displace the others.
        if (QWidget* w = GetDlgItem(id); w && !w->isHidden())
            x += r.width() + margin / 2;
    }
    // The totals are placed from right to left. With right at 790 and a field 60 wide it starts at
    // 730, and with margin 10 the next one ends at 725. Hidden ball totals still keep their place.
    int right = cx - margin;
    for (int id :
         {IDC_SHEET_GAMES_TOTAL, IDC_SHEET_SETS_TOTAL, IDC_SHEET_TOTAL_LABEL, IDC_SHEET_BALLS, IDC_SHEET_BALLS_LABEL}) {
        QRect r = sheetRect(this, id);
        r.moveTo(right - r.width(), buttonsTop + (ok.height() - r.height()) / 2);
        sheetMove(this, id, r);
        right -= r.width() + margin / 2;
    }
    FitColumnWidths();
}

void CMatchSheetDlg::FitColumnWidths()
{
    CCallTeamMatchDlg::FitColumnWidths();
    // A layout can run before SetupGames has inserted the columns; there is nothing to share out
    // then.
    if (m_games.GetColumnCount() <= GamesColumn())
        return;
    // The two player columns share what the other columns leave, in proportion.
    const int inner = m_games.width() - 2 * m_games.frameWidth() - 4;
    int others = 0;
    for (int c = 0; c <= GamesColumn(); ++c)
        if (c != kShColPlayerA && c != kShColPlayerB)
            others += m_games.GetColumnWidth(c);
    const int rest = inner - others;
    const int a = m_games.GetColumnWidth(kShColPlayerA);
    const int b = m_games.GetColumnWidth(kShColPlayerB);
    // With less than 80 pixels left the widths stay as they are, and the sum of both is checked
    // because it is the divisor below.
    if (rest < 80 || a + b <= 0)
        return;
    // Widths of 100 and 200 with 400 to share give 133 and 267. The second column gets the
    // remainder, so rounding loses no pixel.
    const int newA = rest * a / (a + b);
    m_games.SetColumnWidth(kShColPlayerA, newA);
    m_games.SetColumnWidth(kShColPlayerB, rest - newA);
}

bool CMatchSheetDlg::CanEnterGame(int row) const
{
    // The range check also covers the -1 that a click beside the rows may bring.
    if (!m_sheet->Editable() || row < 0 || row >= int(m_sheet->Rows().size()))
        return false;
    const SheetRow& r = m_sheet->Rows()[size_t(row)];
    return !r.player[0].isEmpty() && !r.player[1].isEmpty();
}

void CMatchSheetDlg::OpenGame(int row, int clickedColumn)
{
    // The game has to be the only one selected, because the edit types and the refusal were set by
    // the itemChanged handler for a single selection.
    if (m_games.IsEditing() || !CanEnterGame(row) || SelectedGameRows() != QList<int>{row})
        return;
    m_games.CreateEditCtrls(row);
    if (!m_games.IsEditing())
        return;
    // The clicked set, else the first one (a player chosen by hand keeps its drop-down).
    const bool setClicked = clickedColumn >= SetColumn(1) && clickedColumn <= SetColumn(m_sheet->SetColumns());
    const bool choiceClicked = (clickedColumn == kShColPlayerA && m_sheet->CanChoosePlayer(0, row)) ||
                               (clickedColumn == kShColPlayerB && m_sheet->CanChoosePlayer(1, row));
    if (!setClicked && !choiceClicked)
        if (CCtrlElem* first = m_games.GetCtrlElem(SetColumn(1)))
            first->FocusInner(true);
}

bool CMatchSheetDlg::OpenGameByKey(QKeyEvent* key)
{
    // Combinations with Ctrl, Alt or Meta are left to the list as shortcuts.
    if (m_games.IsEditing() || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    // The characters of a set score and its short notation.
    const QString text = key->text();
    if (text.size() != 1 || !(text.at(0).isDigit() || QStringLiteral("+-:,.;").contains(text.at(0))))
        return false;
    QList<int> rows = SelectedGameRows();
    if (rows.isEmpty() && m_games.currentIndex().isValid()) {
        const int row = m_games.currentIndex().row();
        // Selecting the current row first lets the itemChanged handler set its edit types before
        // the editors are created.
        m_games.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        rows = {row};
    }
    if (rows.size() != 1 || !CanEnterGame(rows.first()))
        return false;
    // Column -1 matches no cell, so the focus goes to the first set.
    OpenGame(rows.first(), -1);
    QWidget* editor = QApplication::focusWidget();
    // The key is forwarded only if the focus really is in an editor of the opened row; otherwise
    // it takes its usual course.
    if (!m_games.IsEditing() || !m_games.OpenRow().EditorOf(editor))
        return false;
    // The key that opened the row is sent on as a new event, so typing 7 both opens the game and
    // enters the 7. sendEvent returns after delivery, so a local event is enough.
    QKeyEvent typed(QEvent::KeyPress, key->key(), key->modifiers(), key->text());
    QCoreApplication::sendEvent(editor, &typed);
    return true;
}

bool CMatchSheetDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_games && event->type() == QEvent::KeyPress)
        return OpenGameByKey(static_cast<QKeyEvent*>(event)) || CCallTeamMatchDlg::eventFilter(watched, event);
    if (watched == m_games.viewport() && event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && !(mouse->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)) &&
            !m_games.IsEditing()) {
            // After the list has taken the click and chosen the row.
            const QPoint at = mouse->position().toPoint();
            // The position is copied because the mouse event is gone when the timer fires. With
            // the dialog as context, the call is dropped if the dialog is destroyed first.
            QTimer::singleShot(0, this, [this, at] {
                int column = -1;
                const int row = m_games.Geometry().SubItemHitTest(at, &column);
                OpenGame(row, column);
            });
        }
        return CCallTeamMatchDlg::eventFilter(watched, event);
    }
    if (watched != m_splitBar)
        return CCallTeamMatchDlg::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() == Qt::LeftButton && !(e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier))) {
            m_splitDragging = true;
            return true;
        }
        break;
    }
    case QEvent::MouseMove:
        if (m_splitDragging) {
            // The position is relative to the bar, which moves during the drag, so it is mapped to
            // the dialog before use.
            MoveSplitter(m_splitBar->mapToParent(static_cast<QMouseEvent*>(event)->position().toPoint()).y());
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (m_splitDragging && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            m_splitDragging = false;
            MoveSplitter(m_splitBar->mapToParent(static_cast<QMouseEvent*>(event)->position().toPoint()).y());
            FitColumnWidths();
            return true;
        }
        break;
    default: break;
    }
    return CCallTeamMatchDlg::eventFilter(watched, event);
}

void CMatchSheetDlg::MoveSplitter(int y)
{
    const int cy = height();
    if (cy <= 0)
        return;
    // Half the height is added to round to the nearest percent: y 300 of 640 gives 47. The 20 to
    // 80 limits hold during the drag as well.
    const int perCent = std::clamp(int((qint64(y) * 100 + cy / 2) / cy), kShSplitMin, kShSplitMax);
    // Small movements within the same percent cause no new layout.
    if (perCent == m_splitPerCent)
        return;
    m_splitPerCent = perCent;
    ResizeControls(width(), cy);
}

void CMatchSheetDlg::SaveLayout()
{
    CRegistry reg;
    reg.WriteProfileInt(m_strSection, QStringLiteral("SplitPerCent"), m_splitPerCent);
    // The set columns the winning sets leave out, as bits of the logical columns 4 to 10.
    int hidden = 0;
    // With five set columns, set 6 is column 9 and adds bit 9, which is 512. If no set is left out
    // the value is 0.
    for (int set = m_sheet->SetColumns() + 1; set <= kSheetSets; ++set)
        hidden |= 1 << (SetColumn(set));
    reg.WriteProfileInt(m_strSection, QStringLiteral("HiddenColumns"), hidden);
}

void RegisterMatchSheetDialog(zor::QtUiPort& port)
{
    port.RegisterDialog<MatchSheetRequest>([](MatchSheetRequest& r) {
        CMatchSheetDlg dlg(r.doc, r.sender, AfxGetMainWnd());
        // If the match cannot be loaded the dialog is never shown, and the caller gets the same
        // code as for a cancel.
        if (!dlg.Load(r.teamMatchID))
            return int(IDCANCEL);
        // Both settings have to be in place before DoModal, which runs OnInitDialog.
        dlg.Sheet().CompareWith(r.shown);
        dlg.m_bOfferDelete = r.offerDelete;
        const int end = dlg.DoModal();
        // The print wish counts only when the games were confirmed or kept, not after cancel or
        // delete.
        r.printSheet = (end == IDOK || end == MatchSheetRequest::Keep) && dlg.m_bPrintSheet;
        return end;
    });
}
