/*
 * Runs the example view dialog around one choice record: m_choice sets the controls at the start
 * and is rewritten from them on OK or apply. The radio and list handlers decide which controls are
 * visible and whether the dialog may be finished, while the derived class supplies the list
 * contents. On apply the record goes to m_pTarget and the dialog stays open; on OK the caller
 * finds it in m_choice.
 */
#include "forms/ui/ExampleViewDlg.h"

#include "ResourceIds.h"

#include <QComboBox>

CExampleViewDlg::CExampleViewDlg(int dialogId, QWidget* parent) : CDialog(dialogId, parent)
{
    MapCommand(IDC_EXV_SHOW_VALUES, [this] {
        showSource(true);
        // The database button keeps its state while the names are shown, so returning to the
        // values must test the lists again.
        if (IsDlgButtonChecked(IDC_EXV_DATABASE))
            EnableForEntry();
        else
            EnableButtons(true);
    });
    MapCommand(IDC_EXV_SHOW_NAMES, [this] {
        showSource(false);
        EnableButtons(true);
    });
    MapCommand(IDC_EXV_SIMULATION, [this] {
        showSource(true);
        EnableButtons(true);
    });
    MapCommand(IDC_EXV_DATABASE, [this] {
        showSource(true);
        EnableForEntry();
    });
    MapNotify(IDC_EXV_FIRST, CBN_SELCHANGE, [this] {
        OnFirstChosen();
        EnableForEntry();
    });
    MapNotify(IDC_EXV_SECOND, CBN_SELCHANGE, [this] { EnableForEntry(); });
    MapCommand(IDC_EXV_APPLY, [this] { apply(); });
}

bool CExampleViewDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Any showMode other than 1 falls back to the values, and any valueSource other than 1 to the
    // samples. The buttons are set before showSource, which reads them.
    CheckRadioButton(IDC_EXV_SHOW_VALUES, IDC_EXV_SHOW_NAMES,
                     m_choice.showMode == 1 ? IDC_EXV_SHOW_NAMES : IDC_EXV_SHOW_VALUES);
    CheckRadioButton(IDC_EXV_SIMULATION, IDC_EXV_DATABASE,
                     m_choice.valueSource == 1 ? IDC_EXV_DATABASE : IDC_EXV_SIMULATION);
    // The lists must be filled and their entries selected before EnableForEntry looks at the
    // current indexes below.
    FillLists();
    showSource(m_choice.showMode == 0);
    if (m_choice.showMode == 0 && m_choice.valueSource == 1)
        EnableForEntry();
    else
        EnableButtons(true);
    return true;
}

QComboBox* CExampleViewDlg::FirstList() const
{
    return GetDlgItem<QComboBox>(IDC_EXV_FIRST);
}

QComboBox* CExampleViewDlg::SecondList() const
{
    return GetDlgItem<QComboBox>(IDC_EXV_SECOND);
}

void CExampleViewDlg::SelectItem(QComboBox* box, long id)
{
    // An id that no item carries gives index -1, so nothing is selected and EnableForEntry
    // disables the buttons.
    box->setCurrentIndex(box->findData(QVariant::fromValue(id)));
}

void CExampleViewDlg::showSource(bool show)
{
    for (int id : {IDC_EXV_SOURCE_LABEL, IDC_EXV_SIMULATION, IDC_EXV_DATABASE})
        GetDlgItem(id)->setVisible(show);
    // The lists need both conditions: with the names shown they stay hidden even if the database
    // button is checked.
    const bool lists = show && IsDlgButtonChecked(IDC_EXV_DATABASE);
    for (int id : {IDC_EXV_FIRST_LABEL, IDC_EXV_FIRST, IDC_EXV_SECOND_LABEL, IDC_EXV_SECOND})
        GetDlgItem(id)->setVisible(lists);
}

void CExampleViewDlg::EnableButtons(bool enable)
{
    GetDlgItem(IDOK)->setEnabled(enable);
    // Without a view to apply to there is nothing to take over.
    GetDlgItem(IDC_EXV_APPLY)->setEnabled(enable && m_pTarget);
}

void CExampleViewDlg::EnableForEntry()
{
    EnableButtons(FirstList()->currentIndex() >= 0 && SecondList()->currentIndex() >= 0);
}

void CExampleViewDlg::takeChoice()
{
    m_choice.showMode = IsDlgButtonChecked(IDC_EXV_SHOW_NAMES) ? 1 : 0;
    m_choice.valueSource = IsDlgButtonChecked(IDC_EXV_DATABASE) ? 1 : 0;
    // With nothing selected the previous key stays in m_choice, so it never receives a key made
    // from empty item data.
    if (FirstList()->currentIndex() >= 0)
        m_choice.firstKey = FirstList()->currentData().toLongLong();
    if (SecondList()->currentIndex() >= 0)
        m_choice.secondKey = SecondList()->currentData().toLongLong();
}

void CExampleViewDlg::OnOK()
{
    // The controls are read before the base class handles OK and the dialog ends.
    takeChoice();
    CDialog::OnOK();
}

void CExampleViewDlg::apply()
{
    takeChoice();
    if (m_pTarget)
        m_pTarget->ApplyExampleView(m_choice);
}
