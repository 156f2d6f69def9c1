/*
 * Loads club changes from the caller's files, has their club names checked and hands the rows
 * back. CChangeClubRows holds the data and does the loading, sorting, checking and saving; the
 * list control is a copy that showRows rebuilds after each of these steps that alters the rows.
 * The caller has to set m_paths, and m_clubListPath if wanted, before the dialog starts, because
 * OnInitDialog reads both. Either way out first offers to save; OnOK then keeps the rows as the
 * result, while OnCancel empties it.
 */
#include "clubs/ui/ChangeClubListDlg.h"
#include "ResourceIds.h"

#include "clubs/ui/ListFileChooser.h"

#include "document/ZorDoc.h"
#include "foundation/lists/TTClubList.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "ui/ListCtrl.h"
#include "stringids/listmatch.h"

#include <QFileInfo>

using namespace zor::clubs;

namespace {

const QString kChangeListName;  // the dialog's one list

}  // namespace

CChangeClubListDlg::CChangeClubListDlg(QWidget* parent)
    : CResizeDlg(IDD_CHANGE_CLUB_LIST, parent), m_rows(CChangeClubRows::DefaultRuleSet())
{
    m_strSection = QStringLiteral("DialogChangeClubList");
    MapCommand(IDC_CL_SAVE, [this] { save(); });
}

CListCtrl* CChangeClubListDlg::List() const
{
    return GetDlgItem<CListCtrl>(IDC_CL_LIST);
}

bool CChangeClubListDlg::OnInitDialog()
{
    const bool focus = CResizeDlg::OnInitDialog();
    CListCtrl* list = List();
    list->InsertColumn(ChangeColLast, zor::LoadString(IDS_LM_LAST_NAME), LVCFMT_LEFT, 130);
    list->InsertColumn(ChangeColFirst, zor::LoadString(IDS_LM_FIRST_NAME), LVCFMT_LEFT, 120);
    list->InsertColumn(ChangeColOldClub, zor::LoadString(IDS_LM_OLD_CLUB), LVCFMT_LEFT, 200);
    list->InsertColumn(ChangeColOldFed, zor::LoadString(IDS_LM_OLD_FEDERATION), LVCFMT_LEFT, 80);
    list->InsertColumn(ChangeColNewClub, zor::LoadString(IDS_LM_NEW_CLUB), LVCFMT_LEFT, 200);
    list->InsertColumn(ChangeColNewFed, zor::LoadString(IDS_LM_NEW_FEDERATION), LVCFMT_LEFT, 80);
    // OnOK and OnCancel save the widths with these same arguments, so all three calls must change
    // together.
    LoadColumnWidths(list, kChangeListName, 0, 6);
    connect(list, &CListCtrl::columnClick, this, [this](const NMLISTVIEW& info) {
        m_rows.Sort(info.iSubItem, false);
        showRows();
    });
    if (!m_paths.isEmpty()) {
        for (const QString& path : m_paths)
            m_rows.LoadFile(path);  // an unreadable file was reported; the others still load
        // Shown before the club check, so the rows are already visible if CheckClubs asks about a
        // name; the second showRows brings in its corrections.
        showRows();
        // The caller's path wins over the rule set's. With no path, or a list that can't be read,
        // the rows stay unchecked.
        const QString clubs = m_clubListPath.isEmpty() ? GetListFilePath(QStringLiteral("zev")) : m_clubListPath;
        CTTClubList clubList;
        if (!clubs.isEmpty() && clubList.Read(clubs)) {
            m_rows.CheckClubs(clubList);
            showRows();
        }
    }
    return focus;
}

void CChangeClubListDlg::showRows()
{
    CListCtrl* list = List();
    const QList<ChangeParam>& rows = m_rows.Rows();
    // Rebuilt from scratch, so list row i is again m_rows row i after a sort.
    list->DeleteAllItems();
    for (int i = 0; i < rows.size(); ++i) {
        list->InsertItem(i, rows[i].lastName);
        list->SetItemText(i, ChangeColFirst, rows[i].firstName);
        list->SetItemText(i, ChangeColOldClub, rows[i].oldClub);
        list->SetItemText(i, ChangeColOldFed, rows[i].oldQualifier);
        list->SetItemText(i, ChangeColNewClub, rows[i].newClub);
        list->SetItemText(i, ChangeColNewFed, rows[i].newQualifier);
    }
}

// False if no file was chosen or the writing failed.
bool CChangeClubListDlg::save()
{
    zor::FileDialogRequest request;
    request.open = false;
    request.title = zor::LoadString(IDS_LM_CHANGES_SAVE_TITLE);
    request.filter = zor::LoadString(IDS_LM_CHANGES_FILTER);
    request.defaultExt = QStringLiteral("csv");
    request.confirmOverwrite = true;
    const QStringList paths = ChooseListFiles(request, false);
    return !paths.isEmpty() && m_rows.Save(paths.first());
}

void CChangeClubListDlg::offerSave()
{
    if (m_rows.IsModified() && AfxMessageBox(IDS_LM_CHANGES_SAVE_ASK, MB_YESNO | MB_ICONQUESTION) == IDYES)
        save();
}

void CChangeClubListDlg::OnOK()
{
    offerSave();
    // Taken whether or not the user chose to save the corrections.
    m_result = m_rows.Rows();
    SaveColumnWidths(List(), kChangeListName, 0, 6);
    CResizeDlg::OnOK();
}

void CChangeClubListDlg::OnCancel()
{
    offerSave();
    m_result.clear();
    SaveColumnWidths(List(), kChangeListName, 0, 6);
    CResizeDlg::OnCancel();
}

void CChangeClubListDlg::ResizeControls(int cx, int cy)
{
    CListCtrl* list = List();
    QWidget* ok = GetDlgItem(IDOK);
    QWidget* saveButton = GetDlgItem(IDC_CL_SAVE);
    QWidget* closeButton = GetDlgItem(IDCANCEL);
    if (!list || !ok || !saveButton || !closeButton)
        return;
    const int margin = list->y();
    const int top = cy - margin - saveButton->height();
    const int centre = cx / 2;
    // Both gaps must be measured before the first move, or they would mix old and new positions.
    const int gapOk = saveButton->x() - (ok->x() + ok->width());
    const int gapClose = closeButton->x() - (saveButton->x() + saveButton->width());
    saveButton->move(centre - saveButton->width() / 2, top);
    ok->move(saveButton->x() - gapOk - ok->width(), top);
    closeButton->move(saveButton->x() + saveButton->width() + gapClose, top);
    // With cy 400, a list at 10,10 and a button 25 high, top is 400 - 10 - 25 = 365 and the list
    // gets 365 - 10 - 10 = 345. The minimum of 10 keeps a tiny window from giving a negative size.
    list->setGeometry(list->x(), list->y(), qMax(10, cx - 2 * list->x()), qMax(10, top - margin - list->y()));
}
