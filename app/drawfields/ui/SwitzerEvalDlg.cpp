/*
 * Shows a Swiss round check and lets the user draw the next round from it. Standings, pairings,
 * titles and flags come from the shared CSwissRoundCheck, which the caller owns and which writes
 * its rows through a list adapter. OK starts disabled and follows the result of the latest draw.
 * Both ways out store the column widths first; OK then accepts the check, while cancelling ends
 * with the check's end code.
 */
#include "drawfields/ui/SwitzerEvalDlg.h"
#include "ResourceIds.h"

#include "drawfields/SwitzerField.h"
#include "port/StringTable.h"
#include "ui/ListCtrl.h"
#include "ui/WindowStyles.h"
#include "stringids/drawprev.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>

namespace swisseval {

// The check's lists go into the dialog's report lists.
class EvalListAdapter : public IDrawList
{
public:
    explicit EvalListAdapter(CListCtrl& list) : m_list(list) {}
    int GetColumnCount() const override { return m_list.GetColumnCount(); }
    void InsertColumn(int column, const QString& title, int align, int width) override
    {
        const int format = align == AlignCenter ? LVCFMT_CENTER : align == AlignRight ? LVCFMT_RIGHT : LVCFMT_LEFT;
        m_list.InsertColumn(column, title, format, width);
    }
    void DeleteColumn(int column) override { m_list.DeleteColumn(column); }
    // Edit types are dropped here, as are check marks below, so the check may send them without
    // effect.
    void SetEditType(int, int) override {}
    int GetItemCount() const override { return m_list.GetItemCount(); }
    void RemoveAllItems() override { m_list.DeleteAllItems(); }
    int InsertItem(int row, const QString& text) override { return m_list.InsertItem(row, text); }
    void SetItemText(int row, int column, const QString& text) override { m_list.SetItemText(row, column, text); }
    // The ID is kept as the row's item data, hence the cast to a pointer-sized type.
    void SetItemID(int row, long id) override { m_list.SetItemData(row, quintptr(id)); }
    void SetItemChecked(int, int, bool) override {}

private:
    CListCtrl& m_list;
};

// Every column of the standings (fixed and criteria): 16 places at most.
constexpr int kSeStandingsPlaces = 16;

}  // namespace swisseval
using namespace swisseval;

CSwitzerEvaluateDlg::CSwitzerEvaluateDlg(CSwissRoundCheck& check, QWidget* parent)
    : CResizeDlg(IDD_SWITZER_EVALUATE, parent), m_check(check)
{
    m_strSection = QStringLiteral("DialogSwitzerEvaluate");
    MapCommand(IDC_SE_RELEVANT, [this] {
        auto* box = GetDlgItem<QAbstractButton>(IDC_SE_RELEVANT);
        // The flag goes into the check before the refill, because the check supplies the rows. A
        // missing box counts as not checked.
        m_check.SetRelevantOnly(box && box->isChecked());
        FillStandings();
    });
    MapCommand(IDC_SE_NO_CHECK, [this] {
        auto* box = GetDlgItem<QAbstractButton>(IDC_SE_NO_CHECK);
        m_check.SetWithoutCheckInFuture(box && box->isChecked());
    });
}

CListCtrl* CSwitzerEvaluateDlg::Standings() const
{
    return GetDlgItem<CListCtrl>(IDC_SE_STANDINGS);
}

CListCtrl* CSwitzerEvaluateDlg::Pairings() const
{
    return GetDlgItem<CListCtrl>(IDC_SE_PAIRINGS);
}

bool CSwitzerEvaluateDlg::OnInitDialog()
{
    CResizeDlg::OnInitDialog();
    setWindowTitle(m_check.Caption());
    SetDlgItemText(IDC_SE_TITLE, m_check.CompetitionName());
    SetDlgItemText(IDC_SE_STANDINGS_TITLE, m_check.StandingsTitle());
    SetDlgItemText(IDC_SE_PAIRINGS_TITLE, m_check.PairingsTitle());
    SetDlgItemText(IDC_SE_GROUP1, m_check.GroupName());
    SetDlgItemText(IDC_SE_GROUP2, m_check.GroupName());
    if (auto* box = GetDlgItem<QAbstractButton>(IDC_SE_RELEVANT))
        box->setChecked(m_check.RelevantOnly());
    GetDlgItem(IDOK)->setEnabled(false);
    for (CListCtrl* list : {Standings(), Pairings()})
        if (list)
            list->Style().SetExtended(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    // The columns must exist before rows are filled in and widths fitted; FitColumnWidths skips a
    // list that lacks its stretch columns.
    InitStandingsColumns();
    InitPairingColumns();
    FillStandings();
    FitColumnWidths();
    GotoDlgCtrl(GetDlgItem(IDC_SE_DRAW));
    // The focus goes to the draw button, since OK is still disabled; returning false keeps it
    // there.
    return false;
}

void CSwitzerEvaluateDlg::InitStandingsColumns()
{
    CListCtrl* list = Standings();
    if (!list)
        return;
    const QStringList titles = m_check.VisibleTitles();
    // value() yields an empty title when the list is shorter, where at() would be out of range.
    list->InsertColumn(0, titles.value(0), LVCFMT_CENTER, 60);
    list->InsertColumn(1, titles.value(1), LVCFMT_LEFT, 300);
    list->InsertColumn(2, titles.value(2), LVCFMT_CENTER, 60);
    const unsigned hidden = m_check.HiddenMask();
    const auto& criteria = CSwissRoundCheck::Criteria(m_check.IsTeam());
    int column = CSwissRoundCheck::kFixedColumns;
    for (int i = 0; i < criteria.size(); ++i) {
        // Criterion i is hidden by bit kFixedColumns + i: with 3 fixed columns, criterion 2 is
        // tested with bit 5, mask value 32.
        if (hidden & (1u << (CSwissRoundCheck::kFixedColumns + i)))
            continue;
        // The column number advances only for visible criteria, so the list gets no gaps and a
        // column's number can be lower than its bit in the mask.
        list->InsertColumn(column++, zor::LoadString(criteria.at(i).title), LVCFMT_CENTER, criteria.at(i).width);
    }
    // The mask goes along because hidden criteria shift the column numbers. StoreWidths uses the
    // same key and number of places, and the two must stay alike.
    LoadColumnWidths(list, QStringLiteral("1"), hidden, kSeStandingsPlaces);
}

void CSwitzerEvaluateDlg::InitPairingColumns()
{
    CListCtrl* list = Pairings();
    if (!list)
        return;
    const unsigned side = m_check.IsTeam() ? IDS_SWISSEVAL_COL_SIDE_TEAM : IDS_SWISSEVAL_COL_SIDE_PLAYER;
    list->InsertColumn(0, zor::LoadString(IDS_SWISSEVAL_COL_GAME), LVCFMT_CENTER, 60);
    list->InsertColumn(1, zor::FormatString(side, 1), LVCFMT_LEFT, 300);
    list->InsertColumn(2, zor::FormatString(side, 2), LVCFMT_LEFT, 300);
    list->InsertColumn(3, zor::LoadString(IDS_SWISSEVAL_COL_AB), LVCFMT_CENTER, 80);
    LoadColumnWidths(list, QStringLiteral("2"), 0, 4);
}

void CSwitzerEvaluateDlg::FillStandings()
{
    if (CListCtrl* list = Standings()) {
        EvalListAdapter adapter(*list);
        m_check.FillStandings(adapter);
    }
}

void CSwitzerEvaluateDlg::StoreWidths()
{
    if (CListCtrl* list = Standings())
        SaveColumnWidths(list, QStringLiteral("1"), m_check.HiddenMask(), kSeStandingsPlaces);
    if (CListCtrl* list = Pairings())
        SaveColumnWidths(list, QStringLiteral("2"), 0, 4);
}

void CSwitzerEvaluateDlg::OnOK()
{
    StoreWidths();
    m_check.Accept();
    CResizeDlg::OnOK();
}

void CSwitzerEvaluateDlg::OnCancel()
{
    StoreWidths();
    // This path does not go through the base class's OnCancel, so it saves the placement itself
    // before closing with the check's own code.
    SavePlacement();
    EndDialog(m_check.EndCode());
}

void CSwitzerEvaluateDlg::ResizeControls(int cx, int cy)
{
    CListCtrl* standings = Standings();
    CListCtrl* pairings = Pairings();
    QWidget* ok = GetDlgItem(IDOK);
    QWidget* draw = GetDlgItem(IDC_SE_DRAW);
    QWidget* cancel = GetDlgItem(IDCANCEL);
    QWidget* title = GetDlgItem(IDC_SE_TITLE);
    QWidget* relevant = GetDlgItem(IDC_SE_RELEVANT);
    QWidget* noCheck = GetDlgItem(IDC_SE_NO_CHECK);
    QWidget* pairTitle = GetDlgItem(IDC_SE_PAIRINGS_TITLE);
    QWidget* group1 = GetDlgItem(IDC_SE_GROUP1);
    QWidget* group2 = GetDlgItem(IDC_SE_GROUP2);
    // Without one of these controls nothing is moved at all; the two group labels are optional and
    // tested separately below.
    if (!standings || !pairings || !ok || !draw || !cancel || !title || !relevant || !noCheck || !pairTitle)
        return;
    // The margin is read from the list's present position and set again unchanged, so repeated
    // resizing does not make it drift.
    const int margin = standings->x();
    const int width = qMax(0, cx - 2 * margin);
    title->setGeometry(margin, title->y(), width, title->height());
    relevant->move(cx - margin - relevant->width(), relevant->y());

    // Buttons centred at the bottom with their spacing.
    const int gap = draw->x() - (ok->x() + ok->width());
    // With three buttons of 80 and gaps of 10 this is 260; in a width of 600 they start at 170,
    // 260 and 350.
    const int buttons = ok->width() + draw->width() + cancel->width() + 2 * gap;
    const int buttonTop = cy - margin - ok->height();
    int x = (cx - buttons) / 2;
    for (QWidget* b : {ok, draw, cancel}) {
        b->move(x, buttonTop);
        x += b->width() + gap;
    }
    const int line = noCheck->height();
    noCheck->move((cx - noCheck->width()) / 2, buttonTop - line - margin / 2);

    // The standings take two thirds of the free height, the pairings one third.
    const int top = standings->y();
    // The space between the standings' title and their list, used again below the pairings' title.
    // It is worked out with the height of the pairings' title.
    const int titleGap = standings->y() - (pairTitle->height() + GetDlgItem(IDC_SE_STANDINGS_TITLE)->y());
    // With noCheck at 500, margin 10, top 60, title height 16 and gap 4, 410 are free: 273 for the
    // standings and 137 for the pairings, which then end at 495, half a margin above the box.
    const int free = qMax(0, noCheck->y() - margin / 2 - top - pairTitle->height() - titleGap - margin / 2);
    const int upper = free * 2 / 3;
    standings->setGeometry(margin, top, width, upper);
    pairTitle->move(pairTitle->x(), top + upper + margin / 2);
    pairings->setGeometry(margin, pairTitle->y() + pairTitle->height() + titleGap, width, free - upper);
    if (group1)
        group1->move((cx - group1->width()) / 2, group1->y());
    if (group2)
        group2->move((cx - group2->width()) / 2, pairTitle->y());
    // Last, because the fitting reads the viewport widths the lists have just been given.
    FitColumnWidths();
}

void CSwitzerEvaluateDlg::FitColumnWidths()
{
    // Standings: the name (column 1); pairings: both sides (columns 1 and 2).
    const struct
    {
        CListCtrl* list;
        QList<int> stretch;
    } lists[] = {{Standings(), {1}}, {Pairings(), {1, 2}}};
    for (const auto& l : lists) {
        if (!l.list || l.list->GetColumnCount() <= l.stretch.last())
            continue;
        int fixed = 0;
        for (int c = 0; c < l.list->GetColumnCount(); ++c)
            if (!l.stretch.contains(c))
                fixed += l.list->GetColumnWidth(c);
        // With a viewport of 800 and fixed pairing columns of 60 and 80, each side gets 330. The
        // floor of 120 keeps names readable in a narrow window, even if the columns then exceed
        // the viewport. The cast keeps both arguments of qMax int.
        const int each = qMax(120, (l.list->viewport()->width() - fixed) / int(l.stretch.size()));
        for (int c : l.stretch)
            l.list->SetColumnWidth(c, each);
    }
}

CSwitzerEvalNextDlg::CSwitzerEvalNextDlg(CSwissRoundCheck& check, QWidget* parent) : CSwitzerEvaluateDlg(check, parent)
{
    MapCommand(IDC_SE_DRAW, [this] { OnDraw(); });
}

void CSwitzerEvalNextDlg::OnDraw()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const int result = m_check.Draw();
    // Override cursors are stacked, so the one set above needs exactly this one restore.
    QGuiApplication::restoreOverrideCursor();
    // Refilled whatever the result, and OK is switched off again when a repeated draw does not
    // return kSwissDrawn.
    FillPairings();
    GetDlgItem(IDOK)->setEnabled(result == kSwissDrawn);
    if (result == kSwissDrawn)
        GotoDlgCtrl(GetDlgItem(IDOK));
}

void CSwitzerEvalNextDlg::FillPairings()
{
    if (CListCtrl* list = Pairings()) {
        EvalListAdapter adapter(*list);
        m_check.FillPairings(adapter);
    }
}

int RunSwissRoundCheckDialog(SwissRoundCheckRequest& request, QWidget* parent)
{
    // The dialog keeps a reference to the check, so without one it cannot be built.
    if (!request.check)
        return zor::kDialogUnavailable;
    CSwitzerEvalNextDlg dlg(*request.check, parent);
    return dlg.DoModal();
}
