/*
 * Lists the form's objects in reverse index order and passes the order and selection of the rows
 * back to the form's editor. OnInitDialog builds columns and rows; the first showEvent sets the
 * last column's width and the position, which need the laid-out sizes. Each row carries its
 * object's pointer, and ApplySequence reads that pointer and not the texts, so the objects must
 * outlive the rows. The host hears of a change only after the editor has accepted it.
 */
#include "forms/ui/ObjectSequenceDlg.h"
#include "ResourceIds.h"

#include "forms/ObjectDescription.h"
#include "forms/FormEditor.h"
#include "forms/ui/FormViewHost.h"
#include "forms/ui/FormCanvas.h"

#include "graphics/DocFormDef.h"
#include "graphics/Rounding.h"
#include "graphics/ui/RectScreen.h"
#include "port/StringTable.h"
#include "ui/DataExchange.h"
#include "ui/ListCtrl.h"
#include "stringids/formprops.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <vector>

namespace zor::forms {

namespace {

// The values are column indices and must keep the order of the columns array in OnInitDialog,
// which is inserted by running index. The properties column stays last, as showEvent sums the
// widths of all columns before it.
enum SequenceColumn { kSeqColOrder, kSeqColObject, kSeqColX, kSeqColY, kSeqColProperties };

}  // namespace

CObjectSequenceDlg::CObjectSequenceDlg(graphics::CDocFormDef* form, CFormEditor& editor, IFormViewHost& host)
    : CDialog(IDD_OBJECT_SEQUENCE, host.Window()), m_pForm(form), m_editor(editor), m_host(host)
{
    m_list.SetListener(this);
    MapCommand(IDC_OS_APPLY, [this] { ApplySequence(false); });
}

void CObjectSequenceDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Control(pDX, IDC_OS_LIST, m_list);
}

bool CObjectSequenceDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    const struct
    {
        unsigned title;
        int format;
        int width;
    } columns[] = {{IDS_FP_COL_ORDER, LVCFMT_CENTER, 30},
                   {IDS_FP_COL_OBJECT, LVCFMT_LEFT, 70},
                   {IDS_FP_COL_X, LVCFMT_CENTER, 50},
                   {IDS_FP_COL_Y, LVCFMT_CENTER, 50}};
    for (int c = 0; c < 4; ++c) {
        const QString title = LoadString(columns[c].title);
        // A narrow column is at least as wide as its title.
        const int width = std::max(columns[c].width, m_list.fontMetrics().horizontalAdvance(title) + 14);
        m_list.InsertColumn(c, title, columns[c].format, width);
    }
    // The last column takes the rest of the list's width once it is laid out (showEvent).
    m_list.InsertColumn(kSeqColProperties, LoadString(IDS_FP_COL_PROPERTIES), LVCFMT_LEFT, 200);
    fillRows();
    m_list.SetDragStyle(true);
    return true;
}

void CObjectSequenceDlg::showEvent(QShowEvent* event)
{
    CDialog::showEvent(event);
    // Placed once its size is final, before it appears.
    if (!m_bPlaced) {
        // Later shows keep the width and the place the user has given the dialog since.
        m_bPlaced = true;
        int used = 0;
        for (int c = 0; c < kSeqColProperties; ++c)
            used += m_list.GetColumnWidth(c);
        // With a viewport of 400 and 250 used, the column gets 150; with 350 used it gets 80 and
        // the list scrolls sideways.
        m_list.SetColumnWidth(kSeqColProperties, std::max(80, m_list.viewport()->width() - used));
        placeBesidePage();
    }
}

void CObjectSequenceDlg::fillRows()
{
    m_list.DeleteAllItems();
    const int n = m_pForm->GetSize();
    for (int i = 0; i < n; ++i) {
        graphics::CGraObject* o = m_pForm->GetAt(i);
        // Each object is inserted above the one before, so the last index ends on top: of three
        // objects, index 0 is numbered 3 and sinks to the bottom, index 2 is numbered 1.
        const int row = m_list.InsertItem(0, QString::number(n - i));
        m_list.SetItemText(row, kSeqColObject, ObjectTypeName(*o));
        m_list.SetItemText(row, kSeqColX, graphics::CvtDoubleToText(o->GetXCoord() * 0.01));
        // The sign is turned as well as the scale: a stored y of -1250 is shown as 12.5.
        m_list.SetItemText(row, kSeqColY, graphics::CvtDoubleToText(o->GetYCoord() * -0.01));
        m_list.SetItemText(row, kSeqColProperties, ObjectProperties(*o));
        m_list.SetItemData(row, quintptr(o));
        if (o->IsSelected())
            m_list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    }
}

void CObjectSequenceDlg::placeBesidePage()
{
    QWidget* parent = parentWidget();
    if (!parent)
        return;
    const QRect own = frameGeometry();
    const QPoint parentCentre = parent->mapToGlobal(parent->rect().center());
    const int top = parentCentre.y() - own.height() / 2;
    int left = parent->mapToGlobal(QPoint(0, 0)).x() + m_ptPageCorner.x();
    const graphics::WinRect screen = graphics::GetRectScreen(parentCentre);
    int screenRight = screen.right;
    // An empty rectangle means no screen was found. The primary screen's width stands in; without
    // one the limit is the dialog's own right edge, so the test below moves nothing.
    if (screen.right <= screen.left) {
        const QScreen* primary = QGuiApplication::primaryScreen();
        screenRight = primary ? primary->geometry().width() : left + own.width();
    }
    // Pushed back to the left when it would stick out: left 1700 and width 400 on a screen ending
    // at 1920 give 1520.
    if (left + own.width() > screenRight)
        left = screenRight - own.width();
    move(left, top);
}

void CObjectSequenceDlg::ApplySequence(bool fromOK)
{
    const int rows = m_list.GetItemCount();
    // Rows that no longer match the form in number cannot describe its whole order, so nothing is
    // applied.
    if (rows != m_pForm->GetSize())
        return;
    std::vector<CFormEditor::SequenceRow> sequence;
    sequence.reserve(size_t(rows));
    for (int r = 0; r < rows; ++r)
        sequence.push_back({reinterpret_cast<graphics::CGraObject*>(m_list.GetItemData(r)),
                            (m_list.GetItemState(r, LVIS_SELECTED) & LVIS_SELECTED) != 0});
    if (!m_editor.ApplySequence(sequence))
        return;
    m_host.ObjectsChanged();
    m_host.FocusChanged();
    // The dialog stays open here, so the numbers must follow the dragged order; on OK it closes
    // and they no longer matter.
    if (!fromOK) {
        for (int r = 0; r < rows; ++r)
            m_list.SetItemText(r, kSeqColOrder, QString::number(r + 1));
    }
}

void CObjectSequenceDlg::OnOK()
{
    ApplySequence(true);
    CDialog::OnOK();
}

// A row deleted from the list would make the counts differ, and ApplySequence would then apply
// nothing.
int CObjectSequenceDlg::OnQueryDelete(CRepListCtrl*, int, long)
{
    return 1;
}

}  // namespace zor::forms
