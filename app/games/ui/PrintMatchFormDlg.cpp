#include "games/ui/PrintMatchFormDlg.h"
#include "ResourceIds.h"

#include "port/UiPort.h"
#include "ui/ListHelpers.h"

#include <QComboBox>

using namespace gameprint;

namespace {

namespace pfidc {
constexpr int Unprinted = 1810, SelCallable = 1811, SelCurrent = 1812, SelFinished = 1813, Blank = 1814;
constexpr int MaxSets = 1815, Standard = 1816, Extended = 1817, WhenCalled = 1818, ShowDialog = 1819;
}  // namespace pfidc

constexpr int kPfSetChoices[] = {3, 5, 7};

}  // namespace

CPrintMatchFormDlg::CPrintMatchFormDlg(PrintOptionsRequest& request, QWidget* parent)
    : CDialog(unsigned(request.templateId), parent), m_request(request)
{
    for (int id : {pfidc::Unprinted, pfidc::SelCallable, pfidc::SelCurrent, pfidc::SelFinished, pfidc::Blank})
        MapCommand(id, [this] { updateStates(); });
    MapNotify(pfidc::MaxSets, CBN_SELCHANGE, [this] { updateStates(); });
}

bool CPrintMatchFormDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (auto* box = HasDlgItem(pfidc::MaxSets) ? GetDlgItem<QComboBox>(pfidc::MaxSets) : nullptr) {
        box->clear();
        for (int sets : kPfSetChoices)
            zor::AddString(box, QString::number(sets));
        zor::SetCurSel(box, m_request.maxSets == 3 ? 0 : m_request.maxSets == 7 ? 2 : 1);
    }
    const bool team = m_request.templateId == IDD_GP_SHEET_OPTIONS;
    int mode = qBound(0, m_request.printSelected, int(BlankSheets));
    if (!team && mode == SelectedFinished)
        mode = SelectedCurrent;
    const int radios[] = {pfidc::Unprinted, pfidc::SelCallable, pfidc::SelCurrent, pfidc::SelFinished, pfidc::Blank};
    CheckRadioButton(pfidc::Unprinted, pfidc::Blank, radios[mode]);
    // Before printing, the radios of modes without games are disabled; as
    // options alone every mode may be chosen for later.
    const bool has[] = {m_request.unprintedCallable, m_request.selectedCallable, m_request.selectedCurrent,
                        m_request.selectedFinished, true};
    for (int i = 0; i < 5; ++i)
        if (QWidget* w = HasDlgItem(radios[i]) ? GetDlgItem(radios[i]) : nullptr)
            w->setEnabled(has[i] || !m_request.beforePrinting);
    // Only the referee papers' template has the paper kind and the print-on-call box.
    if (HasDlgItem(pfidc::Extended))
        CheckRadioButton(pfidc::Standard, pfidc::Extended, m_request.refereeExtended ? pfidc::Extended : pfidc::Standard);
    if (HasDlgItem(pfidc::WhenCalled))
        CheckDlgButton(pfidc::WhenCalled, m_request.printWhenCalled);
    CheckDlgButton(pfidc::ShowDialog, m_request.showOptionsDialog);
    updateStates();
    return true;
}

void CPrintMatchFormDlg::readChoice()
{
    const int radios[] = {pfidc::Unprinted, pfidc::SelCallable, pfidc::SelCurrent, pfidc::SelFinished, pfidc::Blank};
    for (int i = 0; i < 5; ++i)
        if (HasDlgItem(radios[i]) && IsDlgButtonChecked(radios[i]))
            m_request.printSelected = i;
    if (auto* box = HasDlgItem(pfidc::MaxSets) ? GetDlgItem<QComboBox>(pfidc::MaxSets) : nullptr) {
        const int index = zor::GetCurSel(box);
        if (index >= 0 && index < 3)
            m_request.maxSets = kPfSetChoices[index];
    }
    if (HasDlgItem(pfidc::Extended))
        m_request.refereeExtended = IsDlgButtonChecked(pfidc::Extended) != 0;
    if (HasDlgItem(pfidc::WhenCalled))
        m_request.printWhenCalled = IsDlgButtonChecked(pfidc::WhenCalled) != 0;
    m_request.showOptionsDialog = IsDlgButtonChecked(pfidc::ShowDialog) != 0;
}

void CPrintMatchFormDlg::updateStates()
{
    readChoice();
    if (QWidget* sets = HasDlgItem(pfidc::MaxSets) ? GetDlgItem(pfidc::MaxSets) : nullptr)
        sets->setEnabled(m_request.printSelected == BlankSheets);
    if (QWidget* ok = HasDlgItem(IDOK) ? GetDlgItem(IDOK) : nullptr)
        // Only printing needs games; the options alone may always be kept.
        ok->setEnabled(!m_request.beforePrinting || PrintOptionsChoiceValid(m_request));
}

void CPrintMatchFormDlg::OnOK()
{
    readChoice();
    if (m_request.beforePrinting && !PrintOptionsChoiceValid(m_request))
        return;
    EndDialog(IDOK);
}
