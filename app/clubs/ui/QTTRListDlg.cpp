/*
 * Keeps a rating list in m_rows and mirrors it in one list control. Opening, applying changes and
 * sorting alter m_rows first and then call showRows, which copies the rows into the control.
 * mayDropRows stands before the two actions that discard rows, replacing them on open and closing
 * the dialog, and may itself run save. OnOK and OnCancel both end in close, which stores the
 * column widths only when the dialog really goes. The suffix of the last opened file stays in
 * m_lastExt and steers the next file chooser.
 */
#include "clubs/ui/QTTRListDlg.h"
#include "ResourceIds.h"

#include "clubs/ui/ChangeClubListDlg.h"
#include "clubs/ui/ListFileChooser.h"

#include "foundation/util/Registry.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "ui/ListCtrl.h"
#include "ui/MainWnd.h"
#include "stringids/common.h"
#include "stringids/drawfields.h"
#include "stringids/listmatch.h"

#include <QFileInfo>

using namespace zor::clubs;

namespace {

const QString kQttrSection = QStringLiteral("DialogQTTRList");
const QString kQttrListName;  // the dialog's one list

}  // namespace

CQTTRListDlg::CQTTRListDlg(QWidget* parent) : CResizeDlg(IDD_QTTR_LIST, parent)
{
    m_strSection = kQttrSection;
    // Open and add share one handler; the flag tells whether the present rows are kept.
    MapCommand(IDC_QL_OPEN, [this] { onOpen(false); });
    MapCommand(IDC_QL_ADD, [this] { onOpen(true); });
    MapCommand(IDC_QL_SAVE, [this] { save(); });
    MapCommand(IDC_QL_CHANGES, [this] { onChanges(); });
}

CListCtrl* CQTTRListDlg::List() const
{
    return GetDlgItem<CListCtrl>(IDC_QL_LIST);
}

bool CQTTRListDlg::OnInitDialog()
{
    m_rows.ReadNameWords();
    const bool focus = CResizeDlg::OnInitDialog();
    CListCtrl* list = List();
    list->InsertColumn(QttrColLast, zor::LoadString(IDS_LM_LAST_NAME), LVCFMT_LEFT, 130);
    list->InsertColumn(QttrColFirst, zor::LoadString(IDS_LM_FIRST_NAME), LVCFMT_LEFT, 120);
    list->InsertColumn(QttrColClub, zor::LoadString(IDS_TABLE_CLUBS), LVCFMT_LEFT, 150);
    list->InsertColumn(QttrColValue, zor::LoadString(IDS_DRAWCOL_TTR), LVCFMT_CENTER, 80);
    // The same name and column range as in close, so the widths stored there are found here.
    LoadColumnWidths(list, kQttrListName, 0, 4);
    connect(list, &CListCtrl::columnClick, this, [this](const NMLISTVIEW& info) { onColumnClick(info.iSubItem); });
    return focus;
}

void CQTTRListDlg::showRows()
{
    CListCtrl* list = List();
    const QList<QTTRParam>& rows = m_rows.Rows();
    // Surplus items go from the end and the others are overwritten in place: with 5 items shown
    // and 3 rows, items 4 and 3 are deleted and 0 to 2 get new texts.
    while (list->GetItemCount() > rows.size())
        list->DeleteItem(list->GetItemCount() - 1);
    for (int i = 0; i < rows.size(); ++i) {
        if (i >= list->GetItemCount())
            list->InsertItem(i, rows[i].lastName);
        else
            list->SetItemText(i, QttrColLast, rows[i].lastName);
        list->SetItemText(i, QttrColFirst, rows[i].firstName);
        list->SetItemText(i, QttrColClub, rows[i].club);
        list->SetItemText(i, QttrColValue, QString::number(rows[i].value));
    }
}

bool CQTTRListDlg::mayDropRows()
{
    // An empty list has nothing to lose, so it passes without a question even when it is not
    // marked as saved.
    if (m_rows.IsSaved() || m_rows.Rows().isEmpty())
        return true;
    switch (AfxMessageBox(IDS_LM_QTTR_NOT_SAVED, MB_YESNOCANCEL | MB_ICONQUESTION)) {
    // Yes lets the rows go only if save succeeds; a cancelled chooser or a failed write returns
    // false and stops the caller.
    case IDYES: return save();
    case IDNO: return true;
    default: return false;
    }
}

void CQTTRListDlg::onOpen(bool add)
{
    // Adding keeps the present rows, so only a replacing open has to ask.
    if (!add && !mayDropRows())
        return;
    zor::FileDialogRequest request;
    request.open = true;
    request.title = zor::LoadString(IDS_LM_QTTR_OPEN_TITLE);
    request.filter = zor::LoadString(IDS_LM_QTTR_FILTER);
    request.defaultExt = m_lastExt;
    request.mustExist = true;
    // The ".qttr" filter after a ".qttr" file, else the ".csv" one.
    const QStringList paths = ChooseListFiles(request, true, m_lastExt == QLatin1String("qttr") ? 2 : 1);
    if (paths.isEmpty())
        return;
    // The last path decides: after "a.csv" and "b.QTTR" the value is "qttr", and the next open
    // starts on filter 2.
    m_lastExt = QFileInfo(paths.last()).suffix().toLower();
    if (!add)
        m_rows.Clear();
    const bool wasSaved = m_rows.IsSaved();
    for (const QString& path : paths)
        m_rows.LoadFile(path);
    // One enciphered file shown as read is stored as it is; adding files keeps the flag.
    m_rows.SetSaved(add ? wasSaved : paths.size() == 1 && CQttrListRows::IsEncipheredFile(paths.first()));
    showRows();
    GetDlgItem(IDC_QL_ADD)->setEnabled(true);
    GetDlgItem(IDC_QL_SAVE)->setEnabled(true);
}

bool CQTTRListDlg::save()
{
    // Rows in another order than by last name need a Yes. The second button is the default, and No
    // or Cancel returns false, which also stops an open or close that came here through
    // mayDropRows.
    if (m_rows.SortColumn() != QttrColLast &&
        AfxMessageBox(IDS_LM_QTTR_NOT_BY_NAME, MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return false;
    const bool asCsv = CRegistry().GetProfileInt(kQttrSection, QStringLiteral("SaveAsCsv"), 0) != 0;
    zor::FileDialogRequest request;
    request.open = false;
    request.title = zor::LoadString(IDS_LM_QTTR_SAVE_TITLE);
    request.filter = zor::LoadString(asCsv ? IDS_LM_QTTR_FILTER : IDS_LM_QTTR_ONLY_FILTER);
    request.defaultExt = asCsv ? m_lastExt : QStringLiteral("qttr");
    request.confirmOverwrite = true;
    const QStringList paths = ChooseListFiles(request, false, asCsv ? 2 : 1);
    if (paths.isEmpty())
        return false;
    return m_rows.Save(paths.first());  // a failed write was reported and keeps the rows unsaved
}

void CQTTRListDlg::onChanges()
{
    zor::FileDialogRequest request;
    request.open = true;
    request.title = zor::LoadString(IDS_LM_CHANGES_OPEN_TITLE);
    request.filter = zor::LoadString(IDS_LM_CHANGES_FILTER);
    request.defaultExt = QStringLiteral("csv");
    const QStringList paths = ChooseListFiles(request, true);
    if (paths.isEmpty())
        return;
    // The paths go in before DoModal and the changes are read after it; without OK the rows stay
    // as they were.
    CChangeClubListDlg dlg(this);
    dlg.m_paths = paths;
    if (dlg.DoModal() != IDOK)
        return;
    m_rows.ApplyChanges(dlg.Changes());
    showRows();
}

void CQTTRListDlg::onColumnClick(int column)
{
    // The order chosen here matters to save, which asks first when the sort column is not the last
    // name.
    m_rows.Sort(column, false);
    showRows();
}

void CQTTRListDlg::close(int result)
{
    // Staying stores no widths and leaves the base class uncalled, so the dialog remains open.
    if (!mayDropRows())
        return;
    SaveColumnWidths(List(), kQttrListName, 0, 4);
    if (result == IDOK)
        CResizeDlg::OnOK();
    else
        CResizeDlg::OnCancel();
}

void CQTTRListDlg::OnOK()
{
    close(IDOK);
}

void CQTTRListDlg::OnCancel()
{
    close(IDCANCEL);
}

void CQTTRListDlg::ResizeControls(int cx, int cy)
{
    CListCtrl* list = List();
    QWidget* open = GetDlgItem(IDC_QL_OPEN);
    QWidget* add = GetDlgItem(IDC_QL_ADD);
    QWidget* saveButton = GetDlgItem(IDC_QL_SAVE);
    QWidget* changes = GetDlgItem(IDC_QL_CHANGES);
    QWidget* closeButton = GetDlgItem(IDCANCEL);
    // The margin comes from the list and the row height from the open button, so nothing moves
    // without them.
    if (!list || !open || !closeButton)
        return;
    const int margin = list->x();
    const int top = cy - margin - open->height();
    for (QWidget* b : {open, add, saveButton})
        b->move(b->x(), top);
    closeButton->move(cx - margin - closeButton->width(), top);
    const int gapLeft = saveButton->x() + saveButton->width();
    // Centres the button between save and close: if save ends at 300, close starts at 500 and the
    // width is 80, x is 300 + (200 - 80) / 2 = 360.
    changes->move(gapLeft + (closeButton->x() - gapLeft - changes->width()) / 2, top);
    // The floor of 10 keeps the size positive when the window is smaller than its controls.
    list->setGeometry(margin, list->y(), qMax(10, cx - 2 * margin), qMax(10, top - margin - list->y()));
}

void RunQTTRListDialog()
{
    CQTTRListDlg dlg(AfxGetMainWnd());
    dlg.DoModal();
}
