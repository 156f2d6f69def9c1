/*
 * Lets the user tick and order a list view's columns and choose whether the ticks become, or are
 * reset to, a standard or important set. The column chooser holds the true state and applies the
 * rules for fixed, locked and linked columns; the list control merely shows it. User input goes to
 * the chooser first, then showRows or onItemChanged copies the result back, with m_bFilling
 * stopping that copy from being taken for new input. OnOK reads the hidden mask and the order from
 * the chooser.
 */
#include "kit/ui/ViewShowDlg.h"
#include "ResourceIds.h"
#include "kit/ui/ViewShowDlg.h"

#include "kit/ListViewTypes.h"
#include "kit/ui/ColumnListView.h"

#include "foundation/util/Registry.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "ui/DataExchange.h"
#include "ui/WindowStyles.h"
#include "stringids/listview.h"

#include <QHeaderView>

namespace {
// These boxes exclude one another: onSetBox clears the other three when one is ticked.
constexpr int kSetBoxes[] = {IDC_VIEWSHOW_AS_STD, IDC_VIEWSHOW_AS_IMP, IDC_VIEWSHOW_RESET_STD, IDC_VIEWSHOW_RESET_IMP};

// Background colours of the groups in turn (light yellow, light cyan, light pink).
const QColor kGroupColors[] = {QColor(0xFF, 0xFF, 0xC0), QColor(0x80, 0xFF, 0xFF), QColor(0xFF, 0xC0, 0xFF)};
const QColor kLockedText(0x80, 0x80, 0x80);
}  // namespace

CViewShowDlg::CViewShowDlg(QWidget* parent, int showSets) : CDialog(IDD_VIEW_SHOW, parent), m_nShowSets(showSets)
{
    m_list.SetListener(this);
    // The masks are read at the click, so the owner may fill them after construction.
    MapCommand(IDC_VIEWSHOW_ALL, [this] { OnSetButton(m_dwAll); });
    MapCommand(IDC_VIEWSHOW_STANDARD, [this] { OnSetButton(m_dwStandard); });
    MapCommand(IDC_VIEWSHOW_IMPORTANT, [this] { OnSetButton(m_dwImportant); });
    MapCommand(IDC_VIEWSHOW_UP, [this] { OnUp(); });
    MapCommand(IDC_VIEWSHOW_DOWN, [this] { OnDown(); });
    for (int id : kSetBoxes)
        MapCommand(id, [this, id] { onSetBox(id); });
    MapCommand(IDC_VIEWSHOW_STD_ORDER, [this] {
        if (!IsDlgButtonChecked(IDC_VIEWSHOW_STD_ORDER) || !m_pView)
            return;
        // The view's default order, then the list emptied and filled anew (no row selected); the check
        // marks stay as they are. Up and Down wait for a row.
        m_dwHidden = m_chooser.Hidden(m_dwHidden);
        m_pView->FillDefaultColumnList(m_columns, m_links);
        // Deselect before filling, because showRows selects the same row number again if it finds
        // one selected.
        m_list.SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
        fillList();
        m_up.setEnabled(false);
        m_down.setEnabled(false);
    });
    connect(&m_list, &CListCtrl::itemChanged, this, [this](const NMLISTVIEW& info) { onItemChanged(info); });
}

void CViewShowDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_VIEWSHOW_LIST, m_list);
    DDX_Control(pDX, IDC_VIEWSHOW_UP, m_up);
    DDX_Control(pDX, IDC_VIEWSHOW_DOWN, m_down);
    DDX_Check(pDX, IDC_VIEWSHOW_AS_STD, m_bAsStandard);
    DDX_Check(pDX, IDC_VIEWSHOW_AS_IMP, m_bAsImportant);
    DDX_Check(pDX, IDC_VIEWSHOW_RESET_STD, m_bResetStandard);
    DDX_Check(pDX, IDC_VIEWSHOW_RESET_IMP, m_bResetImportant);
}

bool CViewShowDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_list.SetDragStyle(m_bMovable);
    m_up.LoadBitmaps(QStringLiteral("UPWARDSU"), QStringLiteral("UPWARDSD"), QStringLiteral("UPWARDSF"),
                     QStringLiteral("UPWARDSX"));
    m_down.LoadBitmaps(QStringLiteral("DOWNWARDSU"), QStringLiteral("DOWNWARDSD"), QStringLiteral("DOWNWARDSF"),
                       QStringLiteral("DOWNWARDSX"));
    m_up.SetTooltipText(zor::LoadString(IDS_MOVE_UP));
    m_down.SetTooltipText(zor::LoadString(IDS_MOVE_DOWN));
    m_up.setEnabled(false);
    m_down.setEnabled(false);

    const bool showSets = m_nShowSets != SW_HIDE_SETS;
    for (int id : {IDC_VIEWSHOW_TAKE, IDC_VIEWSHOW_AS_STD, IDC_VIEWSHOW_AS_IMP, IDC_VIEWSHOW_RESET,
                   IDC_VIEWSHOW_RESET_STD, IDC_VIEWSHOW_RESET_IMP})
        GetDlgItem(id)->setVisible(showSets);
    // layoutControls closes the gap of a hidden reset line by this flag.
    m_bResetLineHidden = !showSets;
    // Without a section name nothing is looked up, and both reset boxes stay usable.
    if (showSets && !m_strSection.isEmpty()) {
        CRegistry reg;
        const bool ownStandard = reg.GetProfileInt(m_strSection, QStringLiteral("StandardColumns"), 0) != 0;
        const bool ownImportant = reg.GetProfileInt(m_strSection, QStringLiteral("ImportantColumns"), 0) != 0;
        // Nothing stored of either kind leaves nothing to reset, so the whole line goes; with one
        // kind stored, the other's box is merely disabled.
        if (!ownStandard && !ownImportant) {
            for (int id : {IDC_VIEWSHOW_RESET, IDC_VIEWSHOW_RESET_STD, IDC_VIEWSHOW_RESET_IMP})
                GetDlgItem(id)->setVisible(false);
            m_bResetLineHidden = true;
        } else if (!ownStandard) {
            GetDlgItem(IDC_VIEWSHOW_RESET_STD)->setEnabled(false);
        } else if (!ownImportant) {
            GetDlgItem(IDC_VIEWSHOW_RESET_IMP)->setEnabled(false);
        }
    }
    if (!m_bMovable)
        for (int id : {IDC_VIEWSHOW_ORDER, IDC_VIEWSHOW_UP, IDC_VIEWSHOW_DOWN, IDC_VIEWSHOW_STD_ORDER})
            GetDlgItem(id)->setVisible(false);

    m_list.Style().SetExtended(m_list.Style().Extended() | LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    // One column as wide as the list: never a horizontal scroll bar.
    m_list.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list.InsertColumn(0, zor::LoadString(IDS_COLUMN_HEADING), LVCFMT_LEFT, m_list.width() - 2 * m_list.frameWidth());
    // The rows must exist before layoutControls, which takes the list's height from their count.
    fillList();
    layoutControls();
    return true;
}

void CViewShowDlg::fillList()
{
    m_chooser.Fill(m_columns, m_dwHidden, m_dwFixed, m_dwLocked, m_links);
    showRows();
}

void CViewShowDlg::showRows()
{
    // Inserting and ticking rows raises item changes; unguarded, they would feed a half-built list
    // back into the chooser.
    m_bFilling = true;
    // The selection is kept by row number, not by column; after a move, afterMove selects the row
    // the column went to.
    const int selected = m_list.GetNextItem(-1, LVNI_SELECTED);
    m_list.RemoveAllItems();
    const QList<int> colors = m_chooser.GroupColors();
    const QList<CColumnChooser::Row>& rows = m_chooser.Rows();
    for (int i = 0; i < rows.size(); ++i) {
        const int row = m_list.InsertItem(i, rows[i].title);
        m_list.SetItemID(row, rows[i].column);
        m_list.SetCheck(row, rows[i].checked);
        if (m_chooser.IsLocked(rows[i].column))
            m_list.SetTxtColor(row, 0, kLockedText, false);
        // A negative colour index leaves the row's background as it is.
        if (colors[i] >= 0)
            m_list.SetBkColor(row, 0, kGroupColors[colors[i]], false);
    }
    if (selected >= 0 && selected < m_list.GetItemCount())
        m_list.SetItemState(selected, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_bFilling = false;
}

void CViewShowDlg::layoutControls()
{
    if (m_list.GetItemCount() == 0)
        return;
    // The list exactly as high as its rows; what lies below moves with its bottom edge.
    // Measured from the style: before the dialog is shown the list has no laid-out viewport yet.
    const int frame = 2 * m_list.frameWidth();
    const int wanted =
        frame + m_list.GetItemCount() * m_list.Geometry().RowHeight() + m_list.header()->sizeHint().height() + 4;
    // The shift builds up from line to line. If the list grows by 20, a line measures 24, and the
    // sets and order controls are hidden, the reset line moves by -4, the order line by -28, and
    // OK and Cancel by -52, as does the dialog's height.
    int shift = wanted - m_list.height();
    m_list.resize(m_list.width(), wanted);
    // Measured before anything moves: the two lines shift by different amounts below, which would
    // falsify the distance.
    const int lineStep = GetDlgItem(IDC_VIEWSHOW_RESET)->y() - GetDlgItem(IDC_VIEWSHOW_TAKE)->y();
    auto moveBy = [this](std::initializer_list<int> ids, int dy) {
        for (int id : ids)
            if (QWidget* w = GetDlgItem(id))
                w->move(w->x(), w->y() + dy);
    };
    moveBy({IDC_VIEWSHOW_ALL, IDC_VIEWSHOW_STANDARD, IDC_VIEWSHOW_IMPORTANT, IDC_VIEWSHOW_TAKE, IDC_VIEWSHOW_AS_STD,
            IDC_VIEWSHOW_AS_IMP},
           shift);
    if (m_nShowSets == SW_HIDE_SETS)
        shift -= lineStep;
    moveBy({IDC_VIEWSHOW_RESET, IDC_VIEWSHOW_RESET_STD, IDC_VIEWSHOW_RESET_IMP}, shift);
    if (m_bResetLineHidden)
        shift -= lineStep;
    moveBy({IDC_VIEWSHOW_ORDER, IDC_VIEWSHOW_UP, IDC_VIEWSHOW_DOWN, IDC_VIEWSHOW_STD_ORDER}, shift);
    if (!m_bMovable)
        shift -= lineStep;
    moveBy({IDOK, IDCANCEL}, shift);
    const QSize size(width(), height() + shift);
    if (minimumSize() == maximumSize())
        setFixedSize(size);  // a dialog without a sizing border
    else
        resize(size);
}

void CViewShowDlg::onItemChanged(const NMLISTVIEW& info)
{
    if (m_bFilling || info.iItem < 0 || info.uNewState == info.uOldState)
        return;
    // The XOR leaves the bits that differ, so a tick alone does not touch the arrow buttons and a
    // selection alone does not reach the chooser.
    if ((info.uNewState ^ info.uOldState) & LVIS_SELECTED)
        updateMoveButtons();
    if ((info.uNewState ^ info.uOldState) & LVIS_STATEIMAGEMASK) {
        // The state image index sits in bits 12 to 15: 0x1000 is an empty box, 0x2000 a ticked
        // one.
        const bool checked = (info.uNewState & LVIS_STATEIMAGEMASK) == 0x2000;
        m_chooser.SetChecked(info.iItem, checked);
        // Fixed, locked and linked rows: the list shows the rules' result.
        m_bFilling = true;
        // One tick can change linked rows too, or be refused, so the whole list is compared with
        // the chooser.
        for (int i = 0; i < m_chooser.Count(); ++i)
            if (m_list.GetCheck(i) != m_chooser.Rows()[i].checked)
                m_list.SetCheck(i, m_chooser.Rows()[i].checked);
        m_bFilling = false;
    }
}

void CViewShowDlg::ClickRow(int row)
{
    // The chooser is not told here; it learns of the tick through itemChanged, as with a click of
    // the mouse.
    m_list.SetCheck(row, !m_list.GetCheck(row));
}

void CViewShowDlg::SelectRow(int row)
{
    // Index -1 addresses all rows, so the old selection is gone before the new one is set.
    m_list.SetItemState(-1, 0, LVIS_SELECTED);
    m_list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    updateMoveButtons();
}

void CViewShowDlg::updateMoveButtons()
{
    const int row = m_list.GetNextItem(-1, LVNI_SELECTED);
    // In a list of five, Up works for rows 1 to 4 and Down for rows 0 to 3; no selection (-1)
    // disables both.
    m_up.setEnabled(row > 0);
    m_down.setEnabled(row >= 0 && row < m_list.GetItemCount() - 1);
}

void CViewShowDlg::afterMove(int row)
{
    showRows();
    // A negative row names no target, and the selection showRows restored stays.
    if (row >= 0)
        SelectRow(row);
    // After a move the order is the user's own, so the default-order box loses its tick.
    CheckDlgButton(IDC_VIEWSHOW_STD_ORDER, 0);
}

void CViewShowDlg::OnUp()
{
    afterMove(m_chooser.MoveUp(m_list.GetNextItem(-1, LVNI_SELECTED)));
}

void CViewShowDlg::OnDown()
{
    afterMove(m_chooser.MoveDown(m_list.GetNextItem(-1, LVNI_SELECTED)));
}

void CViewShowDlg::OnItemsMoved(CRepListCtrl*, int row, quintptr)
{
    // The list moved the row; the chooser learns the new order, then its rules apply.
    QList<CColumnChooser::Row> rows;
    int from = -1;
    // The chooser still has the old order, so the moved column's ID gives its former place. With
    // A, B, C and A dragged to the end, row 2 holds A, found at 0, and the call is Drag(0, 2).
    for (int i = 0; i < m_chooser.Count(); ++i)
        if (m_chooser.Rows()[i].column == int(m_list.GetItemID(row)))
            from = i;
    afterMove(m_chooser.Drag(from, row));
}

void CViewShowDlg::OnSetButton(unsigned set)
{
    m_chooser.ApplySet(set);
    showRows();
    // The ticks have just been replaced by a ready-made set, so a choice made for the earlier
    // ticks is withdrawn.
    for (int id : kSetBoxes)
        CheckDlgButton(id, 0);
}

void CViewShowDlg::onSetBox(int id)
{
    // Clearing a box changes nothing else; the ticks it brought stay.
    if (!IsDlgButtonChecked(id))
        return;
    for (int other : kSetBoxes)
        if (other != id)
            CheckDlgButton(other, 0);
    // A reset shows the default set in the list at once; the two boxes that store a set leave the
    // ticks alone.
    if (id == IDC_VIEWSHOW_RESET_STD || id == IDC_VIEWSHOW_RESET_IMP) {
        m_chooser.ApplySet(id == IDC_VIEWSHOW_RESET_STD ? m_dwDefaultStandard : m_dwDefaultImportant);
        showRows();
    }
}

CColumnModel::SetChoice CViewShowDlg::SetChoice() const
{
    // Reads the members bound in DoDataExchange, not the boxes, so the answer is as fresh as the
    // last transfer from the controls.
    if (m_bAsStandard)
        return CColumnModel::SetChoice::AsStandard;
    if (m_bAsImportant)
        return CColumnModel::SetChoice::AsImportant;
    if (m_bResetStandard)
        return CColumnModel::SetChoice::ResetStandard;
    if (m_bResetImportant)
        return CColumnModel::SetChoice::ResetImportant;
    return CColumnModel::SetChoice::None;
}

void CViewShowDlg::OnOK()
{
    // The old mask goes in as the starting value; both results are taken before the base call ends
    // the dialog.
    m_dwHidden = m_chooser.Hidden(m_dwHidden);
    m_order = m_chooser.Order();
    CDialog::OnOK();
}
