/*
 * Keeps the controls of an example dialog in step with its two radio groups and passes the outcome
 * to the derived dialog. Each handler first shows or hides the controls, then enables OK and the
 * apply button as a pair. When the user finishes, the radio states reach the members through the
 * data exchange and the list keys through takeKeys; then the dialog either ends or calls Apply and
 * stays open.
 */
#include "forms/ui/ExampleChoiceDlg.h"
#include "ResourceIds.h"

#include "ui/DataExchange.h"

#include <QAbstractButton>
#include <QComboBox>

namespace zor::forms {

CExampleChoiceDlg::CExampleChoiceDlg(unsigned templateId, QWidget* parent) : CDialog(templateId, parent)
{
    MapCommand(IDC_EXV_SHOW_VALUES, [this] {
        ShowSourceControls(true);
        // The data source may still be checked from before, and then both lists need a selection;
        // samples need none.
        EnableEnd(!IsDlgButtonChecked(IDC_EXV_FROM_DATA) || BothChosen());
    });
    MapCommand(IDC_EXV_SHOW_NAMES, [this] {
        ShowSourceControls(false);
        EnableEnd(true);
    });
    MapCommand(IDC_EXV_SIMULATION, [this] {
        ShowSourceControls(true);
        EnableEnd(true);
    });
    MapCommand(IDC_EXV_FROM_DATA, [this] {
        ShowSourceControls(true);
        EnableEnd(BothChosen());
    });
    MapNotify(IDC_EXV_FIRST, CBN_SELCHANGE, [this] {
        // The derived class refills the second list here, which may change its selection, so
        // BothChosen is asked only afterwards.
        OnFirstChosen();
        EnableEnd(BothChosen());
    });
    MapNotify(IDC_EXV_SECOND, CBN_SELCHANGE, [this] { EnableEnd(SecondList()->currentIndex() >= 0); });
    MapCommand(IDC_EXV_APPLY, [this] {
        if (!UpdateData(true))
            return;
        takeKeys();
        Apply();
    });
}

QComboBox* CExampleChoiceDlg::FirstList() const
{
    return GetDlgItem<QComboBox>(IDC_EXV_FIRST);
}

QComboBox* CExampleChoiceDlg::SecondList() const
{
    return GetDlgItem<QComboBox>(IDC_EXV_SECOND);
}

bool CExampleChoiceDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // ShowSourceControls reads the radio button itself, not m_nValueSource, so the buttons must
    // already be set from the members.
    ShowSourceControls(m_nShowMode == 0);
    EnableEnd(m_nShowMode != 0 || m_nValueSource == 0 || BothChosen());
    return true;
}

void CExampleChoiceDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Radio(pDX, IDC_EXV_SHOW_VALUES, m_nShowMode);
    DDX_Radio(pDX, IDC_EXV_SIMULATION, m_nValueSource);
}

void CExampleChoiceDlg::OnOK()
{
    if (!UpdateData(true))
        return;
    takeKeys();
    EndDialog(IDOK);
}

void CExampleChoiceDlg::takeKeys()
{
    // A list without a selection leaves its key as it was, so choosing names or samples does not
    // wipe an earlier key.
    if (FirstList()->currentIndex() >= 0)
        m_nFirstKey = FirstList()->currentData().toInt();
    if (SecondList()->currentIndex() >= 0)
        m_nSecondKey = SecondList()->currentData().toInt();
}

void CExampleChoiceDlg::ShowSourceControls(bool show)
{
    const bool lists = show && IsDlgButtonChecked(IDC_EXV_FROM_DATA);
    for (int id : {IDC_EXV_SOURCE_LABEL, IDC_EXV_SIMULATION, IDC_EXV_FROM_DATA})
        GetDlgItem(id)->setVisible(show);
    for (int id : {IDC_EXV_FIRST_LABEL, IDC_EXV_FIRST, IDC_EXV_SECOND_LABEL, IDC_EXV_SECOND})
        GetDlgItem(id)->setVisible(lists);
}

void CExampleChoiceDlg::EnableEnd(bool enable)
{
    GetDlgItem(IDOK)->setEnabled(enable);
    GetDlgItem(IDC_EXV_APPLY)->setEnabled(enable);
}

bool CExampleChoiceDlg::BothChosen() const
{
    return FirstList()->currentIndex() >= 0 && SecondList()->currentIndex() >= 0;
}

void CExampleChoiceDlg::SelectData(QComboBox* box, long id)
{
    // A missing id makes findData return -1, which clears the selection and so makes BothChosen
    // false.
    box->setCurrentIndex(box->findData(QVariant::fromValue(int(id))));
}

}  // namespace zor::forms
