/*
 * Shows a read-only list of where one entry plays: competition, group, round, tables and whether
 * it gave up. The constructor picks the team or the participant template by the tourney kind;
 * OnInitDialog sets up the list, loads the entry by its ID and lets CParticipantInfo turn it into
 * rows. Return and Escape pressed in the list are routed to the dialog by eventFilter.
 */
#include "drawsheets/ui/ParticipantInfoDlg.h"

#include "drawsheets/ParticipantInfo.h"

#include "ResourceIds.h"
#include "document/ZorDoc.h"
#include "foundation/sets/CompParticipantsSet.h"
#include "foundation/vocab/Kinds.h"
#include "strings/Sprintf.h"
#include "ui/WindowStyles.h"
#include "ui/LazyIcon.h"
#include "foundation/controls/CtrlElem.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace {

// A null document counts as not a team, so the dialog can still be built without one.
bool piTeam(CZorDoc* doc)
{
    return doc && doc->GetTourneyKind() == TOURNEY_KIND_TEAM;
}

}  // namespace

// The template is chosen from the parameter, not from m_pDoc, because the base class is built
// before the members.
CParticipantInfoDlg::CParticipantInfoDlg(CZorDoc* doc, long entryID, QWidget* parent)
    : CDialog(piTeam(doc) ? IDD_TEAM_INFO : IDD_PARTICIPANT_INFO, parent), m_pDoc(doc), m_entryID(entryID)
{}

bool CParticipantInfoDlg::OnInitDialog()
{
    // Comes first, as the column setup below works on m_list, which stands for the dialog's
    // control from here on.
    SubclassDlgItem(IDC_PI_LIST, &m_list);
    const bool team = piTeam(m_pDoc);
    // The columns take 3 + 3 + 1 + 1 + 1 + 1 tenths of the inner width. Integer division rounds
    // down, so they never exceed it: 405 gives 121 + 121 + 4 * 40 = 402. Below 200 the width
    // counts as 200.
    const int w = qMax(200, m_list.width() - 2 * m_list.frameWidth());
    m_list.InsertColumn(0, team ? QStringLiteral("Mannschaft") : QStringLiteral("Teilnehmer"), LVCFMT_LEFT, 3 * w / 10);
    m_list.InsertColumn(1, QStringLiteral("Wettbewerb"), LVCFMT_LEFT, 3 * w / 10);
    m_list.InsertColumn(2, QStringLiteral("Gruppe/KO"), LVCFMT_LEFT, w / 10);
    m_list.InsertColumn(3, QStringLiteral("Runde"), LVCFMT_CENTER, w / 10);
    m_list.InsertColumn(4, team ? QStringLiteral("Tische") : QStringLiteral("Tisch"), LVCFMT_CENTER, w / 10);
    m_list.InsertColumn(5, QStringLiteral("Aufgegeben"), LVCFMT_CENTER, w / 10);
    m_list.Style().SetExtended(m_list.Style().Extended() | LVS_EX_FULLROWSELECT);
    // The column is drawn as a check box that cannot be toggled; the rows below give it "1" or
    // "0".
    m_list.SetEditType(5, EDIT_CHECKBOX | EDIT_READONLY);
    const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    if (auto* icon = GetDlgItem<QLabel>(IDC_PI_ICON))
        icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation, nullptr, this).pixmap(iconSize));
    if (auto* icon = GetDlgItem<QLabel>(IDC_PI_APPICON))
        icon->setPixmap(zor::LazyFileIcon(QStringLiteral(":/res/icons/zor.svg")).pixmap(iconSize));
    CDialog::OnInitDialog();
    // Nothing here is edited: the list hands Return and Escape to the dialog, and OK starts with the
    // focus, so Return, Space and Escape close the dialog as in any other.
    m_list.installEventFilter(this);
    if (auto* ok = GetDlgItem<QPushButton>(IDOK))
        ok->setFocus();
    // Without a document or database the dialog still opens, with an empty list.
    if (!m_pDoc || !m_pDoc->GetDatabase())
        return false;
    CCompParticipantsSet entry(m_pDoc, m_pDoc->GetDatabase());
    // Narrows the set to the one entry before Open runs the query; an ID of 17 gives "ID = 17".
    entry.m_strFilter = zor::Sprintf(QStringLiteral("ID = %ld"), m_entryID);
    entry.Open();
    const QList<zor::drawsheets::ParticipantInfoRow> rows = zor::drawsheets::CParticipantInfo(m_pDoc).Rows(entry);
    for (const zor::drawsheets::ParticipantInfoRow& r : rows) {
        // The index returned by InsertItem is the one used for the row's other columns.
        const int row = m_list.InsertItem(m_list.GetItemCount(), r.participant);
        m_list.SetItemText(row, 1, r.competition);
        m_list.SetItemText(row, 2, r.group);
        m_list.SetItemText(row, 3, r.round);
        m_list.SetItemText(row, 4, r.tables);
        m_list.SetItemText(row, 5, r.gaveUp ? QStringLiteral("1") : QStringLiteral("0"));
    }
    return false;
}

// Handled keys return true so that the list does not act on them as well; other events go on to
// the base class.
bool CParticipantInfoDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_list && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            OnOK();
            return true;
        }
        if (key == Qt::Key_Escape) {
            OnCancel();
            return true;
        }
    }
    return CDialog::eventFilter(watched, event);
}
