/*
 * Shows the rows of a CSettingListModel in an editable, draggable list and returns count and order
 * through the request on OK. User actions go to the model first, and fillList then rebuilds the
 * list from it; a finished cell edit or an emptied row updates just its own row. The item IDs in
 * the list must match the model's rows, since a drag is read back from them. OnOK settles an open
 * editor, the confirm check and the number before it fills the result.
 */
#include "drawview/ui/SettingListDlg.h"
#include "ResourceIds.h"

#include "drawfields/NumberRequest.h"

#include "foundation/controls/ComboListbox.h"
#include "foundation/controls/CtrlElem.h"
#include "port/StringTable.h"
#include "ui/DataExchange.h"
#include "ui/ListCtrl.h"
#include "stringids/seeding.h"

#include <QLineEdit>
#include <QScrollBar>

using zor::drawview::CSettingListModel;

namespace {
// Editors of the list get 2000 + column; the name column is 2001.
constexpr unsigned kSlEditorBase = 2000;
}  // namespace

CSettingListDlg::CSettingListDlg(const SettingListRequest& request, QWidget* parent)
    : CResizeDlg(IDD_SETTING_LIST, parent), m_request(request),
      m_model(request.doc, request.compID, request.playMode, request.followUp, request.seedingMode, request.entrants)
{
    m_strSection = QStringLiteral("DialogSettingList");
    m_nCount = request.count;
    m_list.SetListener(this);
    MapNotify(IDC_SL_COUNT, EN_CHANGE, [this] { onCountEdited(); });
    MapNotify(IDC_SL_COUNT, EN_KILLFOCUS, [this] { OnCountKillFocus(); });
    MapCommand(IDC_SL_INITIALIZE, [this] { OnInitialize(); });
    MapCommand(IDC_SL_FILL, [this] { OnFill(); });
    MapCommand(IDC_SL_STANDARD, [this] { OnStandard(); });
}

void CSettingListDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Control(pDX, IDC_SL_LIST, m_list);
    DDX_Text(pDX, IDC_SL_COUNT, m_nCount);
    DDV_MinMaxInt(pDX, m_nCount, m_request.minCount, m_request.maxCount);
}

bool CSettingListDlg::OnInitDialog()
{
    // The model may open with another count than the requested one. It is asked before the base
    // call, whose data exchange puts m_nCount into the field.
    m_nCount = m_model.Open(m_request.count);
    CResizeDlg::OnInitDialog();
    SetDlgItemText(IDC_SL_QUESTION, m_model.Question());
    SetDlgItemText(IDC_SL_RANGE, zor::FormatString(IDS_SEEDLIST_RANGE, m_request.minCount, m_request.maxCount));
    m_list.SetDragStyle(true);
    m_list.SetEditStyle(m_model.Editable());
    m_list.SetBasicIDC(kSlEditorBase);
    const QList<CSettingListModel::Column>& columns = m_model.Columns();
    for (int c = 0; c < columns.size(); ++c) {
        // Narrow columns are at least as wide as their titles.
        const int width = qMax(columns[c].width, m_list.fontMetrics().horizontalAdvance(columns[c].title) + 14);
        m_list.InsertColumn(c, columns[c].title, columns[c].centred ? LVCFMT_CENTER : LVCFMT_LEFT, width);
        m_list.SetEditType(c, columns[c].kind == CSettingListModel::ColName ? EDIT_DROPDOWN : EDIT_READONLY_TEXT);
    }
    LoadColumnWidths(&m_list, QString(), 0, int(columns.size()));
    const bool fill = m_model.CanFill();
    GetDlgItem(IDC_SL_FILL)->setEnabled(fill);
    GetDlgItem(IDC_SL_STANDARD)->setEnabled(fill);
    fillList();
    // Runs after the saved widths are loaded and the rows are in, because the name column gets
    // what the other columns and a visible scroll bar leave.
    FitColumnWidths();
    return true;
}

void CSettingListDlg::fillList()
{
    // OnItemsMoved returns at once while this is set. Without it, a move reported during the
    // rebuild would hand the model the IDs of a half-filled list.
    m_filling = true;
    m_list.DeleteAllItems();
    const QList<CSettingListModel::Row>& rows = m_model.Rows();
    for (int k = 0; k < rows.size(); ++k) {
        const int item = m_list.InsertItem(k, rows[k].cells.value(0));
        for (int c = 1; c < rows[k].cells.size(); ++c)
            m_list.SetItemText(item, c, rows[k].cells[c]);
        m_list.SetItemID(item, rows[k].id);
    }
    m_filling = false;
    updateOk();
}

void CSettingListDlg::updateOk()
{
    if (QWidget* ok = GetDlgItem(IDOK))
        ok->setEnabled(m_model.CanConfirm());
}

void CSettingListDlg::onCountEdited()
{
    auto* edit = GetDlgItem<QLineEdit>(IDC_SL_COUNT);
    if (!edit)
        return;
    // KeepDigits gets the caret by pointer so that it can be put back afterwards; setText alone
    // would leave it at the end of the text.
    int caret = edit->cursorPosition();
    const QString kept = CNumberValue::KeepDigits(edit->text(), &caret);
    // The field is written only if something was dropped, so a change reported by setText itself
    // finds equal text and goes no further.
    if (kept != edit->text()) {
        edit->setText(kept);
        edit->setCursorPosition(caret);
    }
}

void CSettingListDlg::OnCountKillFocus()
{
    bool ok = false;
    const int n = GetDlgItemText(IDC_SL_COUNT).trimmed().toInt(&ok);
    if (!ok || n < m_request.minCount || n > m_request.maxCount)
        return;  // OK refuses it with the range message
    // An unchanged count leaves the rows alone, so merely passing through the field rebuilds
    // nothing.
    if (n == m_model.Count())
        return;
    m_model.SetCount(n);
    fillList();
}

void CSettingListDlg::OnInitialize()
{
    m_model.Initialize();
    fillList();
}

void CSettingListDlg::OnFill()
{
    // Takes over a number that is typed but not yet applied. If it is invalid or out of range, the
    // model is filled with its previous count.
    OnCountKillFocus();
    m_model.Fill();
    fillList();
}

void CSettingListDlg::OnStandard()
{
    // Field and model get the same number, so that OnOK later finds no difference between them to
    // apply.
    SetDlgItemInt(IDC_SL_COUNT, m_model.StandardCount());
    m_model.SetCount(m_model.StandardCount());
    m_model.Fill();
    fillList();
}

void CSettingListDlg::OnCellFillList(CRepListCtrl*, unsigned editorId, CComboListbox* box)
{
    box->clear();
    // Only the name column, editor 2000 + 1, has candidates; for another editor the box stays
    // empty.
    if (editorId != kSlEditorBase + 1)
        return;
    for (const CSettingListModel::Candidate& c : m_model.Candidates(m_list.GetEditItem()))
        box->addItem(c.name);
}

int CSettingListDlg::OnEndLabelEdit(CRepListCtrl*, int row, quintptr, QString& text)
{
    // The text is the whole row with its cells joined by tabs, and section 1 is the name: "3",
    // "Name", "Club" yields "Name".
    const QString name = text.section(QLatin1Char('\t'), 1, 1).trimmed();
    if (!m_model.CheckName(row, name))
        return 1;  // the editor stays open, the row keeps its content
    // The complete row is returned from the model, so the cells beside the name match the entrant
    // it now holds.
    text = m_model.Rows().value(row).cells.join(QLatin1Char('\t'));
    return 0;
}

void CSettingListDlg::OnSetDispInfo(CRepListCtrl*, int row, quintptr, const QString&)
{
    // The item's ID has to follow the edited name, because OnItemsMoved builds the new order from
    // the IDs and not from the texts.
    if (row >= 0 && row < m_model.Count())
        m_list.SetItemID(row, m_model.Rows().at(row).id);
    updateOk();
}

int CSettingListDlg::OnQueryDelete(CRepListCtrl*, int row, long)
{
    // The row stays; a first stage's row is emptied.
    if (m_model.ClearRow(row)) {
        const QStringList cells = m_model.Rows().at(row).cells;
        for (int c = 1; c < m_list.GetColumnCount(); ++c)
            m_list.SetItemText(row, c, cells.value(c));
        // ID 0 marks the row as empty. If the old ID stayed, the next drag would bring the removed
        // entrant back.
        m_list.SetItemID(row, 0);
        updateOk();
    }
    return 2;
}

void CSettingListDlg::OnItemsMoved(CRepListCtrl*, int, quintptr)
{
    if (m_filling)
        return;
    QList<long> ids;
    for (int r = 0; r < m_list.GetItemCount(); ++r)
        ids << m_list.GetItemID(r);
    // The IDs are passed in their new visual order, and the refill then renews every cell from the
    // model's rows.
    m_model.SetOrder(ids);
    fillList();
}

void CSettingListDlg::storeWidths()
{
    SaveColumnWidths(&m_list, QString(), 0, m_list.GetColumnCount());
}

void CSettingListDlg::OnOK()
{
    // An open cell editor is settled first; if its content is refused, the dialog stays open.
    if (m_list.IsEditing() && !m_list.UpdateItem())
        return;
    if (!m_model.CanConfirm())
        return;
    // The number is checked before anything is handed back.
    if (!UpdateData(true))
        return;
    // OK can arrive before the number field has reported losing the focus. The count is applied
    // here, before IDs() is read, so that count and IDs belong together.
    if (m_nCount != m_model.Count()) {
        m_model.SetCount(m_nCount);
        fillList();
    }
    m_request.count = m_nCount;
    m_request.ids.clear();
    for (long id : m_model.IDs())
        m_request.ids << qlonglong(id);
    storeWidths();
    SavePlacement();
    EndDialog(IDOK);
}

void CSettingListDlg::OnCancel()
{
    storeWidths();
    CResizeDlg::OnCancel();
}

void CSettingListDlg::ResizeControls(int cx, int cy)
{
    QWidget* question = GetDlgItem(IDC_SL_QUESTION);
    QWidget* count = GetDlgItem(IDC_SL_COUNT);
    QWidget* range = GetDlgItem(IDC_SL_RANGE);
    QWidget* ok = GetDlgItem(IDOK);
    QWidget* cancel = GetDlgItem(IDCANCEL);
    QWidget* init = GetDlgItem(IDC_SL_INITIALIZE);
    QWidget* fill = GetDlgItem(IDC_SL_FILL);
    QWidget* standard = GetDlgItem(IDC_SL_STANDARD);
    if (!question || !count || !range || !ok || !cancel || !init || !fill || !standard)
        return;
    const int margin = m_list.x();
    // The question, the number and the range stay centred as one line.
    const int gap = count->x() - (question->x() + question->width());
    const int line = question->width() + gap + count->width() + gap + range->width();
    int x = (cx - line) / 2;
    question->move(x, question->y());
    count->move(x + question->width() + gap, count->y());
    range->move(count->x() + count->width() + gap, range->y());
    // Buttons at the bottom: OK and Cancel on the left, the other three on the right.
    const int buttonTop = cy - margin - ok->height();
    const int okGap = cancel->x() - (ok->x() + ok->width());
    ok->move(margin, buttonTop);
    cancel->move(margin + ok->width() + okGap, buttonTop);
    x = cx - margin;
    // Placed from the right edge inwards, so the standard button ends up outermost and the
    // initialize button innermost.
    for (QWidget* b : {standard, fill, init}) {
        x -= b->width();
        b->move(x, buttonTop);
        x -= okGap;
    }
    m_list.setGeometry(margin, m_list.y(), qMax(0, cx - 2 * margin), qMax(0, buttonTop - margin - m_list.y()));
    FitColumnWidths();
}

void CSettingListDlg::FitColumnWidths()
{
    // The name column takes what the others leave.
    if (m_list.GetColumnCount() < 2)
        return;
    int fixed = 0;
    for (int c = 0; c < m_list.GetColumnCount(); ++c)
        if (c != 1)
            fixed += m_list.GetColumnWidth(c);
    int room = m_list.contentsRect().width();
    if (m_list.verticalScrollBar()->isVisible())
        room -= m_list.verticalScrollBar()->width();
    // With 600 pixels of room and 250 taken by the other columns the name column gets 348; it
    // never gets less than 100, even if the list must then scroll sideways.
    m_list.SetColumnWidth(1, qMax(100, room - fixed - 2));
}

int RunSettingListDialog(SettingListRequest& request, QWidget* parent)
{
    CSettingListDlg dlg(request, parent);
    const int result = dlg.DoModal();
    if (result == IDOK)
        request = dlg.Result();
    return result;
}
