/*
 * Lets the user edit the name, minimum and maximum of the ranges in one rule set, with a list
 * control as the view and m_table as the data behind it. Choosing a rule set loads the table, and
 * Fill copies it into the list. OnCellCheck looks at a single limit, OnEndLabelEdit can refuse a
 * whole row, and OnSetDispInfo writes an accepted row back to the table. List and table rows share
 * their indexes, and one extra empty row at the end takes new ranges. The table knows whether it
 * was modified, and EnableButtons turns that into the state of the save button.
 */
#include "competitions/ttr/ui/TTRConfigDlg.h"
#include "ResourceIds.h"

#include "foundation/controls/CtrlElem.h"
#include "foundation/util/ItemList.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "ui/DataExchange.h"
#include "ui/WindowStyles.h"
#include "ui/ListHelpers.h"
#include "stringids/choosers.h"
#include "stringids/common.h"

#include <QComboBox>

namespace tr = zor::ttr;

namespace {

constexpr int kTtrColClass = 0;
constexpr int kTtrColMin = 1;
constexpr int kTtrColMax = 2;
// Editor ids count up from here by column: 2001 is the minimum, 2002 the maximum. OnCellCheck
// subtracts this base to get the column back.
constexpr unsigned kTtrBasicEditorId = 2000;
// Item ids: ranges carry 1, the empty last row 0.
constexpr long kTtrRangeRow = 1;

}  // namespace

CTTRConfigDlg::CTTRConfigDlg(QWidget* parent) : CDialog(IDD_TTR_CONFIG, parent)
{
    MapNotify(IDC_TTR_RULESET, CBN_SELCHANGE, [this] { OnRuleSetChosen(); });
    MapCommand(IDC_TTR_DELETE, [this] { OnDeleteAll(); });
    m_list.SetListener(this);
}

void CTTRConfigDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TTR_LIST, m_list);
}

bool CTTRConfigDlg::OnInitDialog()
{
    // The base class goes first: as in MFC, its data exchange binds m_list to the control that the
    // lines below set up.
    CDialog::OnInitDialog();
    GetDlgItem(IDC_TTR_DELETE)->setToolTip(zor::LoadString(IDS_TTR_DELETE_TIP));
    m_list.SetEditStyle(true);
    m_list.Style().SetExtended(m_list.Style().Extended() | LVS_EX_FULLROWSELECT);
    m_list.InsertColumn(kTtrColClass, zor::LoadString(IDS_TABLE_CLASSES), LVCFMT_LEFT, 150);
    m_list.InsertColumn(kTtrColMin, zor::LoadString(IDS_TTR_MIN_COLUMN), LVCFMT_CENTER, 80);
    m_list.InsertColumn(kTtrColMax, zor::LoadString(IDS_TTR_MAX_COLUMN), LVCFMT_CENTER, 80);
    for (int c : {kTtrColClass, kTtrColMin, kTtrColMax})
        m_list.SetEditType(c, EDIT_TEXT);

    auto* box = GetDlgItem<QComboBox>(IDC_TTR_RULESET);
    const QString file = CTTList::GetListFile(QStringLiteral("FederationList"));
    // Without a readable federation list the box stays empty, and the dialog opens all the same.
    if (!file.isEmpty() && m_federations.Read(file)) {
        CItemList names;
        m_federations.FillWithFederations(&names);
        for (int i = 0; i < names.GetCount(); ++i)
            zor::AddString(box, names.GetText(i));
    }
    // A QComboBox selects an item by itself once the first one is added; -1 takes that back,
    // because no rule set is loaded yet.
    box->setCurrentIndex(-1);
    AppendEmptyRow();
    EnableButtons();
    return true;
}

void CTTRConfigDlg::AppendEmptyRow()
{
    const int row = m_list.InsertItem(m_list.GetItemCount(), QString());
    // OnEndLabelEdit, OnSetDispInfo and OnQueryDelete recognise the entry row by this 0, so no row
    // with a range may carry it.
    m_list.SetItemID(row, 0);
}

// Keeps the table's order. The listener methods pass list indexes straight to m_table, so sorting
// or filtering here would make them hit the wrong range.
void CTTRConfigDlg::Fill()
{
    m_list.RemoveAllItems();
    for (const tr::Range& r : m_table.Rows()) {
        const int row = m_list.InsertItem(m_list.GetItemCount(), r.name);
        m_list.SetItemText(row, kTtrColMin, r.minimum);
        m_list.SetItemText(row, kTtrColMax, r.maximum);
        m_list.SetItemID(row, kTtrRangeRow);
    }
    AppendEmptyRow();
}

void CTTRConfigDlg::EnableButtons()
{
    // "Speichern" follows the changes; the delete button only a chosen rule set, a save and a delete.
    GetDlgItem(IDOK)->setEnabled(m_table.IsModified());
}

void CTTRConfigDlg::ChooseFederation(const QString& federation)
{
    auto* box = GetDlgItem<QComboBox>(IDC_TTR_RULESET);
    // findText gives -1 for a name that is not in the box, which clears the selection before the
    // handler runs.
    box->setCurrentIndex(box->findText(federation));
    OnRuleSetChosen();
}

void CTTRConfigDlg::OnRuleSetChosen()
{
    // Has to come before Load: m_table still holds the old rule set here, while the box already
    // shows the new one.
    if (m_table.IsModified() && !m_table.ShortName().isEmpty()) {
        const QString name = m_federations.FindFederation(m_table.ShortName());
        if (AfxMessageBox(zor::LoadString(IDS_TTR_SAVE_CHANGES).arg(name), MB_YESNO | MB_ICONQUESTION) == IDYES)
            m_table.Save();
    }
    const QString federation = GetDlgItem<QComboBox>(IDC_TTR_RULESET)->currentText();
    const QString shortName = m_federations.FindNickname(federation);
    // A nickname that is empty or just the box text again does not count as a rule set, so the
    // current one is loaded afresh.
    if (!shortName.isEmpty() && shortName != federation)
        m_table.Load(shortName);
    else
        m_table.Load(m_table.ShortName());  // unsaved changes are dropped either way
    Fill();
    EnableButtons();
    GetDlgItem(IDC_TTR_DELETE)->setEnabled(!m_table.ShortName().isEmpty() && !m_table.Rows().isEmpty());
}

// Checks one limit against the other one of the same row. Returns -1 to refuse and 0 to accept,
// also for columns that are no limit.
int CTTRConfigDlg::OnCellCheck(CRepListCtrl*, unsigned editorId, QWidget*)
{
    const int column = int(editorId - kTtrBasicEditorId);
    if (column != kTtrColMin && column != kTtrColMax)
        return 0;
    CCtrlElem* cell = m_list.GetCtrlElem(column);
    const CCtrlElem* other = m_list.GetCtrlElem(column == kTtrColMin ? kTtrColMax : kTtrColMin);
    if (!cell)
        return 0;
    QString text = cell->GetText();
    const QString otherText = other ? other->GetText() : QString();
    const tr::Verdict v = column == kTtrColMin ? tr::CheckMinimum(text, otherText) : tr::CheckMaximum(text, otherText);
    if (!tr::Accept(v))
        return -1;
    cell->SetText(text);
    return 0;
}

// Returns 1 to refuse and 0 to accept. The text is the whole row with tabs: of "A\t1000\t1200",
// CheckName gets "A" and CheckRow gets everything.
int CTTRConfigDlg::OnEndLabelEdit(CRepListCtrl*, int row, quintptr, QString& text)
{
    // The entry row has no range yet, so its name is checked under the index just past the table's
    // end: with three ranges that is 3.
    const bool last = m_list.GetItemID(row) == 0;
    if (!tr::Accept(m_table.CheckName(last ? int(m_table.Rows().size()) : row, text.section(u'\t', 0, 0))))
        return 1;
    return tr::Accept(tr::CheckRow(text)) ? 0 : 1;
}

void CTTRConfigDlg::OnSetDispInfo(CRepListCtrl*, int row, quintptr, const QString&)
{
    const QString name = m_list.GetItemText(row, kTtrColClass).trimmed();
    const bool last = m_list.GetItemID(row) == 0;
    if (last && name.isEmpty())
        return;
    m_table.SetRow(row, name, m_list.GetItemText(row, kTtrColMin), m_list.GetItemText(row, kTtrColMax));
    // The entry row has become a range, so it takes that id and a new empty row follows; without
    // it no further range could be entered.
    if (last) {
        m_list.SetItemID(row, kTtrRangeRow);
        AppendEmptyRow();
    }
    EnableButtons();
}

bool CTTRConfigDlg::EnterRow(int row, const QString& entered)
{
    QString text = entered;
    // The check takes text by reference, so the cells are split from it only afterwards.
    if (OnEndLabelEdit(&m_list, row, 0, text) != 0)
        return false;
    const QStringList cells = text.split(u'\t');
    for (int c = kTtrColClass; c <= kTtrColMax; ++c)
        m_list.SetItemText(row, c, cells.value(c));
    OnSetDispInfo(&m_list, row, 0, text);
    return true;
}

int CTTRConfigDlg::OnQueryDelete(CRepListCtrl*, int row, long id)
{
    if (id == 0)
        return 1;  // the empty last row stays
    const QString name = m_list.GetItemText(row, kTtrColClass);
    if (AfxMessageBox(zor::LoadString(IDS_TTR_DELETE_RANGE).arg(name), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return 1;
    // Only noted here, as the table's indexes must not move until the whole run of deletions is
    // over.
    m_deleting << row;
    return 0;
}

void CTTRConfigDlg::OnItemDeleted(CRepListCtrl*, int row, long)
{
    if (row >= 0)
        return;
    // The run ended: drop the rows from the bottom up so the indexes stay right.
    std::sort(m_deleting.begin(), m_deleting.end(), std::greater<int>());
    // With rows 1 and 3 marked, 3 goes first; removing 1 first would move the old row 3 to index
    // 2.
    for (int r : m_deleting)
        m_table.RemoveRow(r);
    m_deleting.clear();
    EnableButtons();
}

// Makes the listener calls in the order they rely on: the query notes the row, the list drops it,
// and the closing call with row -1 removes it from m_table.
void CTTRConfigDlg::DeleteRow(int row)
{
    if (OnQueryDelete(&m_list, row, m_list.GetItemID(row)) != 0)
        return;
    m_list.DeleteItem(row);
    OnItemDeleted(&m_list, row, kTtrRangeRow);
    OnItemDeleted(&m_list, -1, 0);
}

void CTTRConfigDlg::OnDeleteAll()
{
    if (m_table.ShortName().isEmpty())
        return;
    // The federation's ranges go without a question.
    if (m_table.DeleteAll()) {
        Fill();
        GetDlgItem(IDC_TTR_DELETE)->setEnabled(false);
    }
    EnableButtons();
}

void CTTRConfigDlg::OnSave()
{
    if (m_table.ShortName().isEmpty())
        return;
    if (m_table.Save())
        GetDlgItem(IDC_TTR_DELETE)->setEnabled(false);
    EnableButtons();
}

void CTTRConfigDlg::OnOK()
{
    // "Speichern" keeps the dialog open.
    OnSave();
}
