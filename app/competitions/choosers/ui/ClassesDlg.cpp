/*
 * Shows the classes and the two columns that can be hidden, and hands both choices back on OK. The
 * rules come from the functions in zor::choosers; the dialog moves their results into the controls
 * and back. OnInitDialog fills the controls from the public members, OnColumnChanged keeps forced
 * columns checked while the user works, and OnOK writes the members again. m_bFilling marks
 * changes made by the code itself, so that the change handler ignores them.
 */
#include "competitions/choosers/ui/ClassesDlg.h"
#include "ResourceIds.h"

#include "document/ZorDoc.h"
#include "foundation/util/ItemList.h"
#include "port/StringTable.h"
#include "ui/DataExchange.h"
#include "ui/WindowStyles.h"
#include "stringids/choosers.h"

#include <QListWidget>

namespace ch = zor::choosers;

namespace {

const QColor kChooserForcedText(128, 128, 128);
constexpr unsigned kChooserCheckedState = 0x2000;

}  // namespace

CClassesDlg::CClassesDlg(CZorDoc* doc, QWidget* parent) : CDialog(IDD_CHOOSE_CLASSES, parent), m_pDoc(doc)
{
    MapCommand(IDC_CHOOSER_ALL, [this] { SelectAll(); });
    MapNotify(IDC_CHOOSER_CLASSES, LBN_DBLCLK, [this] { OnOK(); });
    connect(&m_columns, &CListCtrl::itemChanged, this, [this](const NMLISTVIEW& info) { OnColumnChanged(info); });
}

void CClassesDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_CHOOSER_COLUMNS, m_columns);
}

bool CClassesDlg::OnInitDialog()
{
    // Set before the base class runs and cleared only at the end, since inserting and checking
    // rows changes items as well.
    m_bFilling = true;
    CDialog::OnInitDialog();
    auto* list = GetDlgItem<QListWidget>(IDC_CHOOSER_CLASSES);
    list->clear();
    m_classes = ch::ReadClasses(m_pDoc);
    const QList<bool> selected = ch::PreselectClasses(m_classes, m_pClassList);
    for (int i = 0; i < m_classes.size(); ++i) {
        auto* item = new QListWidgetItem(m_classes[i].name, list);
        item->setData(Qt::UserRole, qlonglong(m_classes[i].id));
        item->setSelected(selected[i]);
    }

    m_columns.Style().SetExtended(m_columns.Style().Extended() | LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    m_columns.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_columns.InsertColumn(0, zor::LoadString(IDS_CHOOSER_HIDE_COLUMNS), LVCFMT_LEFT, m_columns.viewport()->width());
    const struct
    {
        unsigned text;
        int value;
    } rows[] = {{IDS_CHOOSER_CLUB_COLUMN, ch::kHideClub}, {IDS_CHOOSER_PREV_ORGANIZER_COLUMN, ch::kHidePrevOrganizer}};
    // Without a document both columns are forced to stay hidden.
    m_nForced = m_pDoc ? ch::ForcedHiddenColumns(m_pDoc->GetDocKind(), m_pDoc->GetMiniChampLevel())
                       : ch::kHideClub | ch::kHidePrevOrganizer;
    m_nHiddenColumns |= m_nForced;
    for (const auto& r : rows) {
        const int row = m_columns.InsertItem(m_columns.GetItemCount(), zor::LoadString(r.text));
        // The row carries its column bit as item ID, so OnColumnChanged and OnOK can work from the
        // row alone, without a table of their own.
        m_columns.SetItemID(row, r.value);
        m_columns.SetCheck(row, (m_nHiddenColumns & r.value) != 0);
        if (m_nForced & r.value)
            m_columns.SetTxtColor(row, 0, kChooserForcedText, false);
    }
    m_bFilling = false;
    return true;
}

void CClassesDlg::SelectAll()
{
    GetDlgItem<QListWidget>(IDC_CHOOSER_CLASSES)->selectAll();
}

void CClassesDlg::OnColumnChanged(const NMLISTVIEW& info)
{
    // The exclusive or leaves the bits that differ between old and new state. Only a change in the
    // state image, which holds the check box, passes; a change of selection or focus is ignored.
    if (m_bFilling || info.iItem < 0 || !((info.uNewState ^ info.uOldState) & LVIS_STATEIMAGEMASK))
        return;
    const bool checked = (info.uNewState & LVIS_STATEIMAGEMASK) == kChooserCheckedState;
    if (!checked && (m_nForced & int(m_columns.GetItemID(info.iItem)))) {
        // SetCheck changes the item again, and the flag keeps that change from being handled as
        // another click by the user.
        m_bFilling = true;
        m_columns.SetCheck(info.iItem, true);
        m_bFilling = false;
    }
}

void CClassesDlg::OnOK()
{
    auto* list = GetDlgItem<QListWidget>(IDC_CHOOSER_CLASSES);
    if (m_pClassList) {
        // Flags are collected by row and matched to m_classes by index, which relies on the rows
        // staying in the order in which OnInitDialog added them.
        QList<bool> selected;
        for (int i = 0; i < list->count(); ++i)
            selected << list->item(i)->isSelected();
        ch::SaveChosenClasses(m_classes, selected, *m_pClassList);
    }
    int hidden = 0;
    for (int row = 0; row < m_columns.GetItemCount(); ++row)
        if (m_columns.GetCheck(row))
            hidden |= int(m_columns.GetItemID(row));
    // The forced bits are added once more, so the result contains them whatever the check boxes
    // say.
    m_nHiddenColumns = hidden | m_nForced;
    EndDialog(IDOK);
}
