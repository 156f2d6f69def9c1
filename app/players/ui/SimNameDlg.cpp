/*
 * Lets the user choose between adding a typed name as new and taking one of the similar names. The
 * caller fills the public members before the dialog runs, and OnInitDialog puts them into the
 * controls. The handlers then keep list selection, radio buttons and OK button in step, and OnOK
 * writes the answer into the same members.
 */
#include "players/ui/SimNameDlg.h"
#include "ResourceIds.h"

#include <QListWidget>
#include <QPushButton>

CSimNameDlg::CSimNameDlg(unsigned templateId, QWidget* parent) : CDialog(templateId, parent)
{
    MapNotify(IDC_SN_LIST, LBN_SELCHANGE, [this] { onSelectionChange(); });
    MapNotify(IDC_SN_LIST, LBN_DBLCLK, [this] {
        if (selectedRow() >= 0)
            OnOK();
    });
    MapCommand(IDC_SN_ADD_NEW, [this] { onAddNew(); });
    MapCommand(IDC_SN_TAKE_SIMILAR, [this] { onTakeSimilar(); });
}

QListWidget* CSimNameDlg::list() const
{
    return GetDlgItem<QListWidget>(IDC_SN_LIST);
}

int CSimNameDlg::selectedRow() const
{
    const QList<QListWidgetItem*> selected = list()->selectedItems();
    return selected.isEmpty() ? -1 : list()->row(selected.first());
}

bool CSimNameDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The template's text holds "%s" for the name; the name itself is not scanned again.
    QString text = GetDlgItemText(IDC_SN_ENTRY);
    SetDlgItemText(IDC_SN_ENTRY, text.replace(QStringLiteral("%s"), m_strName));
    QListWidget* names = list();
    if (m_pNames) {
        for (int i = 0; i < m_pNames->size(); ++i) {
            auto* item = new QListWidgetItem(m_pNames->at(i), names);
            // A missing or shorter ID list is allowed: with three names and two IDs the third row
            // gets 0.
            item->setData(Qt::UserRole, m_pIds && i < m_pIds->size() ? m_pIds->at(i) : 0);
        }
    }
    names->setCurrentRow(-1, QItemSelectionModel::Clear);
    if (!m_strSimilarCaption.isEmpty())
        SetDlgItemText(IDC_SN_TAKE_SIMILAR, m_strSimilarCaption);
    CheckRadioButton(IDC_SN_ADD_NEW, IDC_SN_TAKE_SIMILAR, m_nChoice == 1 ? IDC_SN_TAKE_SIMILAR : IDC_SN_ADD_NEW);
    if (m_nChoice == 1)
        onTakeSimilar();
    return true;
}

void CSimNameDlg::onSelectionChange()
{
    // Clearing the selection, as onAddNew does, must not switch the choice to the similar name.
    if (selectedRow() < 0)
        return;
    GetDlgItem(IDC_SN_TAKE_SIMILAR)->setEnabled(true);
    GetDlgItem(IDOK)->setEnabled(true);
    CheckRadioButton(IDC_SN_ADD_NEW, IDC_SN_TAKE_SIMILAR, IDC_SN_TAKE_SIMILAR);
}

void CSimNameDlg::onAddNew()
{
    list()->setCurrentRow(-1, QItemSelectionModel::Clear);
    GetDlgItem(IDOK)->setEnabled(true);
}

// A single similar name is selected at once, as there is nothing to choose; with several, OK stays
// disabled until a row is selected.
void CSimNameDlg::onTakeSimilar()
{
    QListWidget* names = list();
    if (names->count() == 1)
        names->setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
    // Taking a similar name needs one: OK waits for a row to be selected.
    GetDlgItem(IDOK)->setEnabled(selectedRow() >= 0);
}

void CSimNameDlg::OnOK()
{
    QWidget* ok = GetDlgItem(IDOK);
    if (ok && !ok->isEnabled())
        return;  // Enter on the default button while no similar name is selected
    const int row = selectedRow();
    m_nItemData = row >= 0 ? list()->item(row)->data(Qt::UserRole).toInt() : 0;
    // Without a selected row the typed name is replaced by an empty one, so a caller that adds the
    // new name needs its own copy.
    m_strName = row >= 0 ? list()->item(row)->text() : QString();
    m_nChoice = IsDlgButtonChecked(IDC_SN_TAKE_SIMILAR) ? 1 : 0;
    EndDialog(IDOK);
}
