/*
 * Shows a player's value against the limits of the current class in row 0 and, if there is one, of
 * a proposed class in row 1. Selecting a row takes over its limits and class, and checkValue then
 * tests the value and colours the message line. The answers are written straight into the caller's
 * request as the user clicks, not just on OK, so the request must outlive the dialog and the
 * caller has to look at the dialog's result.
 */
#include "players/ui/InconsValueDlg.h"
#include "ResourceIds.h"

#include "players/ClassProposal.h"

#include "port/StringTable.h"
#include "ui/ListCtrl.h"
#include "ui/MainWnd.h"
#include "ui/QtUiPort.h"
#include "stringids/listmatch.h"

#include <QLabel>

namespace {

constexpr int kColValue = 1;
constexpr int kColClass = 2;
// onRowChanged reads the limits back from these columns, so they must match the order of the
// titles in OnInitDialog.
constexpr int kColLower = 4;
constexpr int kColUpper = 5;

}  // namespace

CInconsValueDlg::CInconsValueDlg(InconsistentClassRequest& request, QWidget* parent)
    : CDialog(unsigned(request.kind), parent), m_r(request)
{
    // The value is tested again at once, against the limits of the row chosen last.
    MapCommand(ignoreBox(), [this] {
        m_r.ignore = IsDlgButtonChecked(ignoreBox()) != 0;
        m_r.consistent = checkValue();
    });
}

int CInconsValueDlg::ignoreBox() const
{
    return ttr() ? IDC_PD_IGNORE_TTR : IDC_PD_IGNORE_AGE;
}

CListCtrl* CInconsValueDlg::list() const
{
    return GetDlgItem<CListCtrl>(IDC_PD_LIST);
}

bool CInconsValueDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(IDC_PD_PLAYER, m_r.person);
    // More than four characters count as a full date: "1998" is titled as a birth year,
    // "12.05.1998" as a birth date.
    const bool fullDate = !ttr() && m_r.value.trimmed().size() > 4;
    const unsigned valueTitle = ttr() ? IDS_LM_COL_TTR : fullDate ? IDS_LM_COL_BIRTHDATE : IDS_LM_INCONS_BIRTHYEAR;
    const unsigned titles[6] = {IDS_LM_COL_CORRECTION,
                                valueTitle,
                                IDS_LM_COL_CLASS,
                                IDS_LM_COL_COMP_TYPE,
                                ttr() ? IDS_LM_COL_TTR_MIN : IDS_LM_INCONS_YOUNGER,
                                ttr() ? IDS_LM_COL_TTR_MAX : IDS_LM_INCONS_OLDER};
    const int widths[6] = {80, 80, 120, 80, 80, 80};
    CListCtrl* rows = list();
    for (int c = 0; c < 6; ++c)
        rows->InsertColumn(c, zor::LoadString(titles[c]), LVCFMT_CENTER, widths[c]);
    auto addRow = [&](unsigned answer, int classId, const QString& name, const QString& lower, const QString& upper) {
        const int row = rows->InsertItem(rows->GetItemCount(), zor::LoadString(answer));
        // The first text is only a placeholder, as InsertItem has already set column 0; the loop
        // therefore starts at 1.
        const QString texts[6] = {QString(), m_r.value, name, m_r.typeName, lower, upper};
        for (int c = 1; c < 6; ++c)
            rows->SetItemText(row, c, texts[c]);
        rows->SetItemData(row, quintptr(classId));
    };
    addRow(IDS_LM_ROW_NO, m_r.classId, m_r.className, m_r.lower, m_r.upper);
    if (m_r.proposedId)
        addRow(IDS_LM_ROW_YES, m_r.proposedId, m_r.proposedName, m_r.proposedLower, m_r.proposedUpper);
    // Preset to the current class, because checkValue below reads these two members and no row has
    // been selected yet.
    m_lower = m_r.lower;
    m_upper = m_r.upper;
    m_r.chosenClass = m_r.classId;
    m_r.correction = false;
    QWidget* box = GetDlgItem(ignoreBox());
    box->setVisible(ttr() || m_r.showIgnore);
    CheckDlgButton(ignoreBox(), m_r.ignore ? 1 : 0);
    if (auto* message = GetDlgItem<QLabel>(IDC_PD_MESSAGE)) {
        message->setAutoFillBackground(true);
        message->setWordWrap(true);
    }
    m_r.consistent = checkValue();
    // Connected after the rows are filled, so inserting them does not change the answer.
    connect(rows, &CListCtrl::itemChanged, this, [this](const NMLISTVIEW& info) {
        // The XOR keeps only real changes of the selection. With selected as 2 and focused as 1,
        // going from 1 to 3 counts, while 2 to 3 is a mere focus change.
        if ((info.uChanged & LVIF_STATE) && ((info.uNewState ^ info.uOldState) & LVIS_SELECTED))
            onRowChanged(info.iItem, (info.uNewState & LVIS_SELECTED) != 0);
    });
    return true;
}

void CInconsValueDlg::onRowChanged(int row, bool selected)
{
    QWidget* ok = GetDlgItem(IDOK);
    // A change of rows brings two notices. The one for the old row has to come first, or OK would
    // stay disabled after the new row was selected.
    if (!selected) {
        ok->setEnabled(false);
        m_r.correction = false;
        return;
    }
    CListCtrl* rows = list();
    m_lower = rows->GetItemText(row, kColLower);
    m_upper = rows->GetItemText(row, kColUpper);
    m_r.chosenClass = int(rows->GetItemData(row));
    // A row without a class (ID 0) cannot be confirmed and leaves the last test result and
    // correction unchanged.
    ok->setEnabled(m_r.chosenClass != 0);
    if (m_r.chosenClass != 0) {
        m_r.consistent = checkValue();
        // Row 1 exists only when a class is proposed, so selecting it means the correction is
        // accepted.
        m_r.correction = row == 1;
    }
}

bool CInconsValueDlg::checkValue()
{
    // A message ID of 0 means the value fits; any other ID is the text to show.
    const unsigned message = ttr() ? players::TTRMessage(m_r.value, m_lower, m_upper, m_r.ignore)
                                   : players::BirthMessage(m_r.value, m_lower, m_upper, m_r.ignore);
    if (auto* line = GetDlgItem<QLabel>(IDC_PD_MESSAGE)) {
        QPalette colours = line->palette();
        const QColor face = palette().color(QPalette::Button);
        colours.setColor(QPalette::Window, message ? QColor(255, 192, 192) : face);
        colours.setColor(QPalette::WindowText, message ? QColor(255, 0, 0) : face);
        line->setPalette(colours);
        line->setText(message ? zor::LoadString(message) : QString());
    }
    return message == 0;
}

void CInconsValueDlg::OnOK()
{
    // OnOK can also be reached without a click on the button, so its disabled state is tested here
    // too.
    QWidget* ok = GetDlgItem(IDOK);
    if (ok && !ok->isEnabled())
        return;
    m_r.ignore = IsDlgButtonChecked(ignoreBox()) != 0;
    EndDialog(IDOK);
}

void RegisterInconsValueDialogs(zor::QtUiPort& port)
{
    // The request is changed in place; the return value only tells how the dialog was closed.
    port.RegisterDialog<InconsistentClassRequest>([](InconsistentClassRequest& r) {
        CInconsValueDlg dlg(r, AfxGetMainWnd());
        return dlg.DoModal();
    });
}
