/*
 * Lets the user reorder, tick and invert a list's sort columns, then writes the result into the
 * owner's SortInfo. OnInitDialog turns the record into SortLine rows, fillLines shows them and
 * Lines reads them back, so until OK the list control itself holds the edited state. Moving a row
 * and showing the default order both rebuild the list through that pair. The record, titles,
 * header order and column mask must be set before the dialog opens, because OnInitDialog reads
 * them.
 */
#include "kit/ui/SortDlg.h"
#include "ResourceIds.h"

#include "port/StringTable.h"
#include "port/UiPort.h"
#include "ui/DataExchange.h"
#include "ui/WindowStyles.h"
#include "stringids/games.h"
#include "stringids/listview.h"

#include <QHeaderView>

namespace {
constexpr int kInverseWidth = 50;
constexpr unsigned kCheckCell = 3;
}  // namespace

CSortDlg::CSortDlg(QWidget* parent) : CDialog(IDD_LIST_SORT, parent)
{
    MapCommand(IDC_SORT_UP, [this] { MoveSelected(-1); });
    MapCommand(IDC_SORT_DOWN, [this] { MoveSelected(1); });
    MapCommand(IDC_SORT_STANDARD, [this] { OnStandard(); });
    connect(&m_list, &CListCtrl::itemChanged, this, [this](const NMLISTVIEW&) { updateButtons(); });
    connect(&m_list, &CListCtrl::itemClick, this, [this](const NMLISTVIEW& info) {
        // A click outside the rows gives a negative item, and a click on the heading column must
        // not flip the flag.
        if (info.iItem >= 0 && info.iSubItem == 1)
            ToggleInverse(info.iItem);
    });
}

void CSortDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SORT_LIST, m_list);
    DDX_Control(pDX, IDC_SORT_UP, m_up);
    DDX_Control(pDX, IDC_SORT_DOWN, m_down);
    // The radio value is the button's index in the group that starts at IDC_SORT_ASC, hence 0 or 1
    // here and not the record's sign.
    DDX_Radio(pDX, IDC_SORT_ASC, m_nDirection);
    DDX_Check(pDX, IDC_SORT_SAVE, m_bSaveOrder);
}

bool CSortDlg::OnInitDialog()
{
    // Set before the base call, which moves the members into the controls; a missing record counts
    // as ascending.
    m_nDirection = m_pSortInfo && m_pSortInfo->direction < 0 ? 1 : 0;
    CDialog::OnInitDialog();
    m_up.LoadBitmaps(QStringLiteral("UPWARDSU"), QStringLiteral("UPWARDSD"), QStringLiteral("UPWARDSF"),
                     QStringLiteral("UPWARDSX"));
    m_down.LoadBitmaps(QStringLiteral("DOWNWARDSU"), QStringLiteral("DOWNWARDSD"), QStringLiteral("DOWNWARDSF"),
                       QStringLiteral("DOWNWARDSX"));
    m_up.SetTooltipText(zor::LoadString(IDS_MOVE_UP));
    m_down.SetTooltipText(zor::LoadString(IDS_MOVE_DOWN));
    m_list.Style().SetExtended(m_list.Style().Extended() | LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    m_list.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const int inner = m_list.width() - 2 * m_list.frameWidth();
    const QString inverse = zor::LoadString(IDS_GL_SORT_COL_INVERSE);
    // A translated heading wider than the minimum widens this column, and the first column gives
    // up the same amount, so both still fill the list exactly.
    const int inverseWidth = qMax(kInverseWidth, m_list.header()->fontMetrics().horizontalAdvance(inverse) + 16);
    m_list.InsertColumn(0, zor::LoadString(IDS_COLUMN_HEADING), LVCFMT_LEFT, inner - inverseWidth);
    m_list.InsertColumn(1, inverse, LVCFMT_CENTER, inverseWidth);
    m_list.SetEditType(1, kCheckCell);
    QList<listsort::SortLine> lines;
    if (m_pSortInfo) {
        // Without a header order the shown columns are taken by logical index, not by their
        // position on screen.
        QList<int> order = m_headerOrder;
        if (order.isEmpty())
            for (int c = 0; c < m_titles.size(); ++c)
                if (m_pSortInfo->GetVisibleColumn(c) >= 0)
                    order << c;
        lines = listsort::SortDialogLines(*m_pSortInfo, order, m_columnMask);
    }
    fillLines(lines);
    // The list shows every line; everything below it moves down as much. Measured from the
    // style: before the dialog is shown the list has no laid-out viewport yet.
    if (m_list.GetItemCount() > 0) {
        // With a frame of 1, five rows of 17 and a header of 20 this gives 2 + 85 + 20 + 4 = 111.
        const int wanted = 2 * m_list.frameWidth() + m_list.GetItemCount() * m_list.Geometry().RowHeight() +
                           m_list.header()->sizeHint().height() + 4;
        const int grow = wanted - m_list.height();
        if (grow > 0) {
            // Taken before the resize: the loop compares with the old edge, so controls beside the
            // list stay where they are.
            const int bottom = m_list.geometry().bottom();
            m_list.resize(m_list.width(), wanted);
            for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
                if (w != &m_list && w->geometry().top() > bottom)
                    w->move(w->x(), w->y() + grow);
            const QSize size(width(), height() + grow);
            // Equal limits would hold a plain resize to the old size, so the limits have to move
            // too.
            if (minimumSize() == maximumSize())
                setFixedSize(size);  // a dialog without a sizing border
            else
                resize(size);
        }
    }
    updateButtons();
    return true;
}

void CSortDlg::fillLines(const QList<listsort::SortLine>& lines)
{
    m_list.RemoveAllItems();
    for (int i = 0; i < lines.size(); ++i) {
        const listsort::SortLine& l = lines[i];
        const int row = m_list.InsertItem(i, m_titles.value(l.column).left(40));
        // The row carries its logical column, which lets Lines identify it wherever it has been
        // moved; the title is cut to 40 characters and is no key.
        m_list.SetItemData(row, quintptr(l.column));
        m_list.SetItemText(row, 1, l.inverse ? QStringLiteral("1") : QStringLiteral("0"));
        m_list.SetCheck(row, l.used);
    }
}

// Reverses fillLines: column from the item data, use from the tick, inverse from the text "1" in
// the second column.
QList<listsort::SortLine> CSortDlg::Lines() const
{
    QList<listsort::SortLine> lines;
    for (int row = 0; row < m_list.GetItemCount(); ++row)
        lines << listsort::SortLine{int(m_list.GetItemData(row)), m_list.GetCheck(row),
                                    m_list.GetItemText(row, 1) == QLatin1String("1")};
    return lines;
}

void CSortDlg::ToggleInverse(int row)
{
    const bool inverse = m_list.GetItemText(row, 1) == QLatin1String("1");
    m_list.SetItemText(row, 1, inverse ? QStringLiteral("0") : QStringLiteral("1"));
}

void CSortDlg::MoveSelected(int step)
{
    const int row = m_list.GetNextItem(-1, LVNI_SELECTED);
    const int target = row + step;
    // No selection gives row -1, which a step of 1 would turn into the valid target 0, so the row
    // is tested as well as the target.
    if (row < 0 || target < 0 || target >= m_list.GetItemCount())
        return;
    QList<listsort::SortLine> lines = Lines();
    lines.swapItemsAt(row, target);
    fillLines(lines);
    // The rebuild dropped the selection; setting it on the target lets repeated clicks carry the
    // same line further.
    m_list.SetItemState(target, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    updateButtons();
}

void CSortDlg::updateButtons()
{
    const int row = m_list.GetNextItem(-1, LVNI_SELECTED);
    m_up.setEnabled(row > 0);
    m_down.setEnabled(row >= 0 && row < m_list.GetItemCount() - 1);
}

void CSortDlg::OnStandard()
{
    if (!m_pSortInfo || !m_defaultOrder)
        return;
    // The default order is tried out on the owner's record itself, so a copy is kept and put back
    // below; Cancel then leaves the record as it was.
    const SortInfo kept = *m_pSortInfo;
    // Logical column 0 stands in when no line is ticked.
    int column = 0;
    for (const listsort::SortLine& l : Lines())
        if (l.used) {
            column = l.column;
            break;
        }
    m_defaultOrder(*m_pSortInfo, column);
    QList<int> order;
    for (const listsort::SortLine& l : Lines())
        order << l.column;
    // Has to run before the record is put back, as it reads the default entries from it; the
    // present row order is passed along.
    fillLines(listsort::SortDialogLines(*m_pSortInfo, order, m_columnMask));
    *m_pSortInfo = kept;
    updateButtons();
}

void CSortDlg::OnOK()
{
    const QList<int> entries = listsort::EntriesOfLines(Lines());
    // A failed transfer leaves the dialog open and the record untouched.
    if (!UpdateData(true))
        return;
    if (m_pSortInfo) {
        m_pSortInfo->entries = entries;
        // Back to the record's sign: 1 becomes -1, any other value 1.
        m_pSortInfo->direction = m_nDirection == 1 ? -1 : 1;
    }
    EndDialog(IDOK);
}
