/*
 * Lets the user build, change and delete team play systems made up of team counts and an ordered
 * list of games. The counts live in m_model: each choice goes into the model, and ShowCounts then
 * redraws every count list from it. The games live in the list control, where row id 0 marks the
 * empty entry row and id 1 a real game, and counting, numbering and saving rely on that id.
 * m_nameCode links the typed name to an existing system and decides, with the name and the game
 * count, whether OK is enabled. OnOK gathers model and rows into one record and saves it.
 */
#include "competitions/config/ui/TeamPlaySystemDlg.h"
#include "ResourceIds.h"

#include "competitions/config/TeamPlaySystemFiles.h"
#include "competitions/config/ui/CompConfRow.h"
#include "document/ZorDoc.h"
#include "foundation/controls/ComboListbox.h"
#include "foundation/controls/CtrlElem.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/util/ItemList.h"
#include "matchadmin/PlaySystem.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "ui/DataExchange.h"
#include "ui/ListHelpers.h"
#include "ui/WindowStyles.h"
#include "stringids/compconfig.h"

#include <QComboBox>
#include <algorithm>
#include <QLineEdit>

namespace zor::compconf {

namespace {

// The column numbers also index the tab-separated cells of an edited row, so both must keep the
// same order.
constexpr int kColNumber = 0;
constexpr int kColType = 1;
constexpr int kColPosA = 2;
constexpr int kColPosB = 3;
// A cell editor's id is this base plus its column, so 2001 edits the type and 2003 the position of
// player B.
constexpr unsigned kBasicEditorId = 2000;
// Row ids: games carry 1, the empty last row 0.
constexpr long kGameRow = 1;
// The name list leaves out the system with this code.
constexpr int kBuiltInThreeOrFour = 11;
// Shown only for mixed teams.
constexpr int kMixedTeamControls[] = {
    IDC_TPS_MDBL_LABEL, IDC_TPS_MIXED,     IDC_TPS_MIXED_LABEL, IDC_TPS_WOMEN_LABEL, IDC_TPS_MEN,
    IDC_TPS_WOMEN,      IDC_TPS_MEN_LABEL, IDC_TPS_WDBL_LABEL,  IDC_TPS_MEN_DOUBLES, IDC_TPS_WOMENS_DOUBLES};

// Stores each number as its entry's value too, so a selection reads back as the number, not as an
// index. A selected number outside first to last falls back to the first entry.
void FillNumbers(QComboBox* box, int first, int last, int selected)
{
    box->clear();
    for (int n = first; n <= last; ++n)
        zor::SetItemData(box, zor::AddString(box, QString::number(n)), quintptr(n));
    SelectByValue(box, selected);
}

}  // namespace

CTeamPlaySystemDlg::CTeamPlaySystemDlg(CZorDoc* doc, QWidget* parent)
    : CDialog(IDD_CC_TEAM_PLAY_SYSTEM, parent), m_pDoc(doc)
{
    MapNotify(IDC_TPS_SIZE, CBN_SELCHANGE, [this] { OnSizeChosen(); });
    MapNotify(IDC_TPS_DOUBLES, CBN_SELCHANGE, [this] { OnDoublesChosen(); });
    MapNotify(IDC_TPS_MIXED, CBN_SELCHANGE, [this] { OnMixedChosen(); });
    MapNotify(IDC_TPS_MIXED_TEAMS, BN_CLICKED, [this] { OnMixedTeamsClicked(); });
    MapNotify(IDC_TPS_WOMEN, CBN_SELCHANGE, [this] { OnWomenChosen(); });
    MapNotify(IDC_TPS_WOMENS_DOUBLES, CBN_SELCHANGE, [this] { OnWomensDoublesChosen(); });
    MapNotify(IDC_TPS_NAME, CBN_EDITCHANGE, [this] { OnNameEdited(); });
    MapNotify(IDC_TPS_NAME, CBN_SELCHANGE, [this] { OnNameChosen(); });
    MapCommand(IDC_TPS_DELETE, [this] { OnDelete(); });
    // From here the list reports edits, deletions and moves to the On... methods further down.
    m_games.SetListener(this);
}

QComboBox* CTeamPlaySystemDlg::Combo(int id) const
{
    return GetDlgItem<QComboBox>(id);
}

void CTeamPlaySystemDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TPS_GAMES, m_games);
}

bool CTeamPlaySystemDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_games.SetDragStyle(true);
    m_games.SetEditStyle(true);
    m_games.Style().SetExtended(m_games.Style().Extended() | LVS_EX_FULLROWSELECT);
    GetDlgItem(IDC_TPS_DELETE)->setToolTip(zor::LoadString(IDS_TPS_DELETE_TIP));

    CItemList systems;
    FillTeamPlaySystemList(&systems, m_pDoc);
    QComboBox* names = Combo(IDC_TPS_NAME);
    for (int i = 0; i < systems.GetCount(); ++i) {
        const int code = int(systems.GetItemData(i));
        if (code != kBuiltInThreeOrFour)
            zor::SetItemData(names, zor::AddString(names, systems.GetText(i)), quintptr(code));
    }
    // The dialog opens with no system chosen and an empty name, ready for a new one.
    names->setCurrentIndex(-1);
    names->setEditText(QString());

    m_games.InsertColumn(kColNumber, zor::LoadString(IDS_TPS_GAME), LVCFMT_CENTER, 80);
    m_games.InsertColumn(kColType, zor::LoadString(IDS_TPS_TYPE), LVCFMT_CENTER, 120);
    m_games.InsertColumn(kColPosA, zor::LoadString(IDS_TPS_PLAYER) + QStringLiteral(" A"), LVCFMT_CENTER, 120);
    m_games.InsertColumn(kColPosB, zor::LoadString(IDS_TPS_PLAYER) + QStringLiteral(" B"), LVCFMT_CENTER, 120);
    // Game numbers come from the row order through Renumber, so the user cannot type them.
    m_games.SetEditType(kColNumber, EDIT_READONLY_TEXT);
    for (int c : {kColType, kColPosA, kColPosB})
        m_games.SetEditType(c, EDIT_DROPDOWN);
    // New games are entered in this row, so the list must end with one at all times.
    AppendEmptyRow();

    ShowCounts();
    GetDlgItem(IDOK)->setEnabled(false);
    GetDlgItem(IDC_TPS_DELETE)->setEnabled(false);
    return true;
}

// Rebuilds every list after any change, because the upper limits come from the model and one count
// can move the limits of the others. The numbers of men and men's doubles are derived by the model
// and only displayed.
void CTeamPlaySystemDlg::ShowCounts()
{
    m_filling = true;
    FillNumbers(Combo(IDC_TPS_SIZE), 2, 6, m_model.size);
    FillNumbers(Combo(IDC_TPS_DOUBLES), 0, m_model.MaxDoubles(), m_model.doubles);
    FillNumbers(Combo(IDC_TPS_MIXED), 0, m_model.MaxMixed(), m_model.mixed);
    FillNumbers(Combo(IDC_TPS_WOMEN), 0, m_model.MaxWomen(), m_model.women);
    FillNumbers(Combo(IDC_TPS_WOMENS_DOUBLES), 0, m_model.MaxWomensDoubles(), m_model.womensDoubles);
    SetDlgItemInt(IDC_TPS_MEN, m_model.Men());
    SetDlgItemInt(IDC_TPS_MEN_DOUBLES, m_model.MensDoubles());
    CheckDlgButton(IDC_TPS_MIXED_TEAMS, m_model.mixedTeams ? 1 : 0);
    for (int id : kMixedTeamControls)
        if (QWidget* w = GetDlgItem(id))
            w->setVisible(m_model.mixedTeams);
    m_filling = false;
}

// Like the other count handlers below, it passes the choice to the model and redraws from it, so
// counts the model has adjusted appear at once.
void CTeamPlaySystemDlg::OnSizeChosen()
{
    m_model.ChooseSize(SelectedValue(Combo(IDC_TPS_SIZE)));
    ShowCounts();
}

void CTeamPlaySystemDlg::OnDoublesChosen()
{
    m_model.ChooseDoubles(SelectedValue(Combo(IDC_TPS_DOUBLES)));
    ShowCounts();
}

void CTeamPlaySystemDlg::OnMixedChosen()
{
    m_model.ChooseMixed(SelectedValue(Combo(IDC_TPS_MIXED)));
    ShowCounts();
}

void CTeamPlaySystemDlg::OnMixedTeamsClicked()
{
    m_model.SetMixedTeams(IsDlgButtonChecked(IDC_TPS_MIXED_TEAMS) != 0);
    ShowCounts();
}

void CTeamPlaySystemDlg::OnWomenChosen()
{
    m_model.ChooseWomen(SelectedValue(Combo(IDC_TPS_WOMEN)));
    ShowCounts();
}

void CTeamPlaySystemDlg::OnWomensDoublesChosen()
{
    m_model.ChooseWomensDoubles(SelectedValue(Combo(IDC_TPS_WOMENS_DOUBLES)));
    ShowCounts();
}

// --- Name --------------------------------------------------------------------------

void CTeamPlaySystemDlg::OnNameEdited()
{
    // Completing the name below sets the edit text itself, and this check stops that change from
    // being handled as typing.
    if (m_filling)
        return;
    QComboBox* names = Combo(IDC_TPS_NAME);
    const QString text = names->currentText();
    // -1 stands for a new name. A full match in any letter case takes over the existing system's
    // code.
    m_nameCode = -1;
    for (int i = 0; i < names->count(); ++i)
        if (names->itemText(i).compare(text, Qt::CaseInsensitive) == 0)
            m_nameCode = int(zor::GetItemData(names, i));
    // Completes only when the text has grown, otherwise Backspace would bring back the part just
    // removed. With an entry "Liga", typing "Li" shows "Liga" with "ga" selected; deleting "ga"
    // leaves length 2, which is not above the remembered 2, so nothing is completed.
    if (text.size() > m_lastNameLength && !text.isEmpty()) {
        for (int i = 0; i < names->count(); ++i)
            if (names->itemText(i).startsWith(text, Qt::CaseInsensitive)) {
                const QString entry = names->itemText(i);
                m_nameCode = int(zor::GetItemData(names, i));
                m_filling = true;
                names->setEditText(entry);
                if (QLineEdit* edit = names->lineEdit())
                    edit->setSelection(int(text.size()), int(entry.size() - text.size()));
                m_filling = false;
                break;
            }
    }
    // Remembers the length as typed, not the completed one, so that the next typed letter counts
    // as growth.
    m_lastNameLength = int(text.size());
    // Deleting needs an entry picked from the list; typing a name is not enough.
    GetDlgItem(IDC_TPS_DELETE)->setEnabled(false);
    EnableSave();
}

void CTeamPlaySystemDlg::OnNameChosen()
{
    QComboBox* names = Combo(IDC_TPS_NAME);
    // After a pick from the list, the next edit with any text left counts as growth and may be
    // completed.
    m_lastNameLength = 0;
    const int code = SelectedValue(names);
    CPlaySystem system;
    // If the system cannot be read, the counts and games shown so far stay in place.
    if (code < 0 || !system.ReadPlaySystem(code, m_pDoc))
        return;
    m_nameCode = code;
    // Keeps the size within the range the list offers: 1 becomes 2 and 8 becomes 6.
    m_model.size = std::clamp(system.GetPlayerCnt(), 2, 6);
    m_model.doubles = system.GetDoubleCnt();
    m_model.mixed = system.GetMixedCnt();
    m_model.women = system.GetFemaleCnt();
    m_model.womensDoubles = system.GetFemDblCnt();
    // A system may give mixed doubles without a number of women. It then gets one woman per mixed
    // double, so 2 mixed doubles give 2 women and no women's doubles.
    if (m_model.mixed > 0 && m_model.women == 0) {
        m_model.women = m_model.mixed;
        m_model.womensDoubles = 0;
    }
    m_model.mixedTeams = m_model.mixed > 0 || m_model.women > 0;

    m_games.RemoveAllItems();
    // Games are numbered from 1 in the play system, while list rows start at 0.
    for (int game = 1; game <= system.GetGameCnt(); ++game) {
        const GameParam p = system.GetGameParam(game);
        const int row = m_games.InsertItem(m_games.GetItemCount(), QString::number(game));
        m_games.SetItemText(row, kColType, p.typeText);
        m_games.SetItemText(row, kColPosA, p.posTextA);
        m_games.SetItemText(row, kColPosB, p.posTextB);
        m_games.SetItemID(row, kGameRow);
    }
    AppendEmptyRow();
    ShowCounts();
    // Built-in systems can be viewed and used as a pattern, but saving or deleting needs a code
    // from PLAY_SYSTEM_USER_FIRST on.
    const bool own = code >= PLAY_SYSTEM_USER_FIRST;
    GetDlgItem(IDOK)->setEnabled(own && GameCount() > 0);
    GetDlgItem(IDC_TPS_DELETE)->setEnabled(own);
}

// Saving needs a name that is not just spaces, at least one game, and either a new name (code -1)
// or a user's system. Typing a different name over a loaded built-in system therefore makes it
// saveable as a copy.
void CTeamPlaySystemDlg::EnableSave()
{
    const bool named = !Combo(IDC_TPS_NAME)->currentText().trimmed().isEmpty();
    const bool changeable = m_nameCode < 0 || m_nameCode >= PLAY_SYSTEM_USER_FIRST;
    GetDlgItem(IDOK)->setEnabled(named && changeable && GameCount() > 0);
}

void CTeamPlaySystemDlg::OnDelete()
{
    QComboBox* names = Combo(IDC_TPS_NAME);
    const int index = names->currentIndex();
    if (index < 0)
        return;
    const int code = int(zor::GetItemData(names, index));
    if (code < PLAY_SYSTEM_USER_FIRST)
        return;
    if (AfxMessageBox(zor::FormatString(IDS_TPS_DELETE, names->itemText(index)), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    CTeamPlaySystemFiles().Remove(code);  // a file that stays is not reported; the entry goes
    names->removeItem(index);
    names->setCurrentIndex(-1);
    // The deleted code must not be reused by a later save. The counts and games stay shown and can
    // be saved under a new name.
    m_nameCode = -1;
    GetDlgItem(IDOK)->setEnabled(false);
    GetDlgItem(IDC_TPS_DELETE)->setEnabled(false);
}

// --- Games -------------------------------------------------------------------------

int CTeamPlaySystemDlg::GameCount() const
{
    // The entry row has id 0 and does not count, so a list showing three rows holds two games.
    int n = 0;
    for (int row = 0; row < m_games.GetItemCount(); ++row)
        if (m_games.GetItemID(row) != 0)
            ++n;
    return n;
}

QList<QStringList> CTeamPlaySystemDlg::GameRows() const
{
    QList<QStringList> rows;
    for (int row = 0; row < m_games.GetItemCount(); ++row)
        if (m_games.GetItemID(row) != 0)
            rows << QStringList{m_games.GetItemText(row, kColNumber), m_games.GetItemText(row, kColType),
                                m_games.GetItemText(row, kColPosA), m_games.GetItemText(row, kColPosB)};
    return rows;
}

void CTeamPlaySystemDlg::AppendEmptyRow()
{
    const int row = m_games.InsertItem(m_games.GetItemCount(), QString());
    m_games.SetItemID(row, 0);
}

// Numbers follow the display order: after game 2 of 4 is deleted, the remaining 1, 3, 4 become 1,
// 2, 3.
void CTeamPlaySystemDlg::Renumber()
{
    int n = 0;
    for (int row = 0; row < m_games.GetItemCount(); ++row)
        if (m_games.GetItemID(row) != 0)
            m_games.SetItemText(row, kColNumber, QString::number(++n));
}

// Fills the last row through the same two callbacks that handle the user's edits, so a game added
// here passes the same checks and shows the same messages.
void CTeamPlaySystemDlg::AddGame(const QString& type, const QString& posA, const QString& posB)
{
    const int row = m_games.GetItemCount() - 1;
    // The leading empty cell stands for the number column and keeps the cell indexes equal to the
    // column numbers.
    QString text = QStringList{QString(), type, posA, posB}.join(QLatin1Char('\t'));
    if (OnEndLabelEdit(&m_games, row, 0, text) != 0)
        return;
    const QStringList cells = text.split(QLatin1Char('\t'));
    for (int c = kColType; c <= kColPosB; ++c)
        m_games.SetItemText(row, c, cells.value(c));
    OnSetDispInfo(&m_games, row, 0, text);
}

// Reads the type from the cell editor, not from the stored row, so the position lists match a type
// that has been changed but not yet accepted. Without an editor the result is -1.
int CTeamPlaySystemDlg::EditedKind() const
{
    const CCtrlElem* type = m_games.GetCtrlElem(kColType);
    return type ? m_model.KindOf(type->GetText().trimmed()) : -1;
}

QStringList CTeamPlaySystemDlg::PositionsOf(int column, int kind) const
{
    return m_model.Positions(kind, column == kColPosA ? QLatin1Char('A') : QLatin1Char('B'));
}

void CTeamPlaySystemDlg::OnCellFillList(CRepListCtrl*, unsigned editorId, CComboListbox* box)
{
    box->clear();
    const int column = int(editorId - kBasicEditorId);
    if (column == kColType) {
        for (const GameKindEntry& k : m_model.GameKinds())
            box->addItem(k.text);
    } else if (column == kColPosA || column == kColPosB) {
        // The positions depend on the kind of game, so their lists stay empty until a valid type
        // is entered.
        const int kind = EditedKind();
        if (kind >= 0)
            box->addItems(PositionsOf(column, kind));
    }
}

// Returns -1 for an empty or unacceptable cell, 1 for a valid type and 0 for a valid position.
// Only a wrong position shows a message here.
int CTeamPlaySystemDlg::OnCellCheck(CRepListCtrl*, unsigned editorId, QWidget*)
{
    const int column = int(editorId - kBasicEditorId);
    const CCtrlElem* cell = m_games.GetCtrlElem(column);
    const QString text = cell ? cell->GetText().trimmed() : QString();
    if (text.isEmpty())
        return -1;
    if (column == kColType)
        return m_model.KindOf(text) >= 0 ? 1 : -1;
    if (column == kColPosA || column == kColPosB) {
        if (!PositionsOf(column, EditedKind()).contains(text)) {
            AfxMessageBox(zor::FormatString(IDS_TPS_BAD_PARAM, text), MB_OK | MB_ICONEXCLAMATION);
            return -1;
        }
    }
    return 0;
}

// Checks a whole edited row and returns 0 to accept or 1 to refuse it. All three cells must be
// filled, then the type must be known, then both positions must fit that type, and the first
// failure shows its message and ends the check.
int CTeamPlaySystemDlg::OnEndLabelEdit(CRepListCtrl*, int row, quintptr, QString& text)
{
    QStringList cells = text.split(QLatin1Char('\t'));
    // Missing cells become empty ones, so the fixed indexes below are valid for short text too.
    while (cells.size() < 4)
        cells << QString();
    for (int c = kColType; c <= kColPosB; ++c)
        cells[c] = cells[c].trimmed();
    // The empty last row left empty adds nothing.
    if (m_games.GetItemID(row) == 0 && cells[kColType].isEmpty() && cells[kColPosA].isEmpty() &&
        cells[kColPosB].isEmpty())
        return 0;
    for (int c = kColType; c <= kColPosB; ++c)
        if (cells[c].isEmpty()) {
            AfxMessageBox(IDS_TPS_MISSING_PARAM, MB_OK | MB_ICONEXCLAMATION);
            return 1;
        }
    const int kind = m_model.KindOf(cells[kColType]);
    if (kind < 0) {
        AfxMessageBox(zor::FormatString(IDS_TPS_BAD_PARAM, cells[kColType]), MB_OK | MB_ICONEXCLAMATION);
        return 1;
    }
    for (int c : {kColPosA, kColPosB})
        if (!PositionsOf(c, kind).contains(cells[c])) {
            AfxMessageBox(zor::FormatString(IDS_TPS_BAD_PARAM, cells[c]), MB_OK | MB_ICONEXCLAMATION);
            return 1;
        }
    // The number is taken back from the list whatever the text holds. The caller receives the
    // trimmed cells, cut to four.
    cells[kColNumber] = m_games.GetItemText(row, kColNumber);
    text = cells.mid(0, 4).join(QLatin1Char('\t'));
    return 0;
}

// Turns the filled entry row into a game and adds a fresh entry row below it. Rows that are games
// already, and an entry row still without a type, are left alone.
void CTeamPlaySystemDlg::OnSetDispInfo(CRepListCtrl*, int row, quintptr, const QString&)
{
    if (m_games.GetItemID(row) != 0 || m_games.GetItemText(row, kColType).isEmpty())
        return;
    // The id must be set before Renumber, which skips rows with id 0. With two games present, the
    // new row then gets number 3.
    m_games.SetItemID(row, kGameRow);
    Renumber();
    AppendEmptyRow();
    EnableSave();
}

int CTeamPlaySystemDlg::OnQueryDelete(CRepListCtrl*, int, long id)
{
    return id == 0 ? 1 : 0;  // the empty last row stays
}

void CTeamPlaySystemDlg::OnItemDeleted(CRepListCtrl*, int row, long)
{
    // Numbering and the OK state are brought up to date only by the call with a negative row.
    if (row >= 0)
        return;
    Renumber();
    EnableSave();
}

// A game dropped below the entry row leaves that row in the middle. It is removed there and added
// again at the end before the games are renumbered in their new order.
void CTeamPlaySystemDlg::OnItemsMoved(CRepListCtrl*, int, quintptr)
{
    // The empty row stays last.
    for (int row = 0; row < m_games.GetItemCount() - 1; ++row)
        if (m_games.GetItemID(row) == 0) {
            m_games.RemoveItem(row);
            AppendEmptyRow();
            break;
        }
    Renumber();
}

// --- Saving ------------------------------------------------------------------------

void CTeamPlaySystemDlg::OnOK()
{
    if (!UpdateData(true))
        return;
    QComboBox* names = Combo(IDC_TPS_NAME);
    const QString name = names->currentText().trimmed();
    // A chosen entry keeps its code without a question; a typed name of an
    // existing system (any letter case) asks before it overwrites.
    const bool chosen = names->currentIndex() >= 0 && names->itemText(names->currentIndex()) == name;
    int code = chosen ? SelectedValue(names) : m_nameCode;
    if (code >= 0 && code < PLAY_SYSTEM_USER_FIRST)
        return;  // a built-in system is never changed in place

    PlaySystemFileData data;
    data.name = name;
    data.players = m_model.size;
    data.doubles = m_model.doubles;
    data.mixed = m_model.mixed;
    data.women = m_model.women;
    data.womensDoubles = m_model.womensDoubles;
    // The rows arrive in display order without the entry row, and their numbers are those Renumber
    // last wrote.
    for (const QStringList& cells : GameRows()) {
        GameParam g;
        g.gameNum = cells[kColNumber].toInt();
        g.typeText = cells[kColType];
        g.posTextA = cells[kColPosA];
        g.posTextB = cells[kColPosB];
        data.games.push_back(g);
    }
    // Any result other than Saved leaves the dialog open with all entries, and m_nCode keeps its
    // old value.
    if (CTeamPlaySystemFiles().Save(code, data, !chosen) != CTeamPlaySystemFiles::SaveResult::Saved)
        return;
    m_nCode = code;
    EndDialog(IDOK);
}

}  // namespace zor::compconf
