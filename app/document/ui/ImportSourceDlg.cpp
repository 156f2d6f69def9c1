/*
 * Lets the user pick a data type and, for some types, entries of a list, and writes the choice
 * into the request. ShowType rebuilds the list for the type and keeps m_ids and m_wasSelected
 * parallel to its lines. Each selection change runs through OnSelectionChanged, which extends it
 * to part lines, and ends in UpdateOk. OnOK translates the selected lines back into ids.
 */
#include "document/ui/ImportSourceDlg.h"
#include "ResourceIds.h"

#include "port/StringTable.h"
#include "ui/DataExchange.h"
#include "stringids/import.h"
#include "stringids/tournament.h"

#include <QListWidget>
#include <QResizeEvent>
#include <QSignalBlocker>

namespace {

// The position is the data type's value, so the order must match ImportSourceRequest::DataType.
constexpr int kButtons[] = {IDC_IMPORT_COMPETITIONS, IDC_IMPORT_CONFIGURATION, IDC_IMPORT_OPTIONS,
                            IDC_IMPORT_CLUBS,        IDC_IMPORT_PARTICIPANTS,  IDC_IMPORT_TEAMS};

}  // namespace

int CImportSourceDlg::ButtonOf(int dataType)
{
    // A value outside 0 to 5 falls back to the competitions button.
    return dataType >= 0 && dataType < 6 ? kButtons[dataType] : IDC_IMPORT_COMPETITIONS;
}

CImportSourceDlg::CImportSourceDlg(ImportSourceRequest& request, QWidget* parent)
    : CDialog(IDD_IMPORT_SOURCE, parent), m_r(request)
{
    for (int type = 0; type < 6; ++type)
        MapCommand(kButtons[type], [this, type] { ShowType(type); });
}

bool CImportSourceDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Never smaller than it opened; the list and the type frame take the room.
    using L = CImportDialogLayout;
    // With an empty section no placement is read or stored; the layout only follows resizing.
    m_layout.Start(this, QString());
    m_layout.Keep(IDC_IMPORT_TYPE_FRAME, L::GrowY);
    m_layout.Keep(IDC_IMPORT_LIST, L::GrowX | L::GrowY);
    m_layout.Keep(IDC_IMPORT_WITH_PLAYERS, L::MoveY);
    m_layout.Keep(IDOK, L::MoveX | L::MoveY);
    m_layout.Keep(IDCANCEL, L::MoveX | L::MoveY);
    // Every change of the choice, by mouse or keys; the dialog's own changes block the signal.
    connect(GetDlgItem<QListWidget>(IDC_IMPORT_LIST), &QListWidget::itemSelectionChanged, this,
            [this] { OnSelectionChanged(); });
    if (!m_r.fileName.isEmpty())
        setWindowTitle(windowTitle() + QStringLiteral(" '") + m_r.fileName + QLatin1Char('\''));
    if (m_r.towns)
        SetDlgItemText(IDC_IMPORT_CLUBS, zor::LoadString(IDS_TOURNEY_TOWNS));
    GetDlgItem(IDC_IMPORT_TEAMS)->setVisible(m_r.offerTeams);
    CheckDlgButton(IDC_IMPORT_WITH_PLAYERS, m_r.withPlayers ? 1 : 0);
    CheckRadioButton(IDC_IMPORT_COMPETITIONS, IDC_IMPORT_TEAMS, IDC_IMPORT_COMPETITIONS);
    for (int b : kButtons)
        if (b != IDC_IMPORT_COMPETITIONS)
            CheckDlgButton(b, 0);
    // Fills the list and sets the OK button to match the radio button checked above.
    ShowType(ImportSourceRequest::Competitions);
    return true;
}

bool CImportSourceDlg::ListShown() const
{
    return m_nType == ImportSourceRequest::Competitions || m_nType == ImportSourceRequest::Participants ||
           m_nType == ImportSourceRequest::Teams;
}

void CImportSourceDlg::ShowType(int dataType)
{
    m_nType = dataType;
    auto* list = GetDlgItem<QListWidget>(IDC_IMPORT_LIST);
    const bool shown = ListShown();
    const bool comps = dataType == ImportSourceRequest::Competitions;
    {
        // Clearing the list could otherwise report a selection change while m_ids no longer
        // matches the lines.
        QSignalBlocker block(list);
        list->clear();
        m_ids.clear();
        if (shown) {
            const QStringList& texts = comps ? m_r.compTexts : m_r.classTexts;
            const QList<int>& ids = comps ? m_r.compIds : m_r.classIds;
            list->addItems(texts);
            // A text without an id gets 0, because value() returns a default beyond the end; OnOK
            // never passes such a line on.
            for (int i = 0; i < texts.size(); ++i)
                m_ids << ids.value(i);
        }
    }
    m_wasSelected = QList<bool>(m_ids.size(), false);
    SetDlgItemText(IDC_IMPORT_LIST_LABEL,
                   zor::LoadString(comps ? IDS_IMPORT_LIST_COMPETITIONS : IDS_IMPORT_LIST_CLASSES));
    GetDlgItem(IDC_IMPORT_LIST_LABEL)->setVisible(shown);
    list->setVisible(shown);
    GetDlgItem(IDC_IMPORT_WITH_PLAYERS)->setVisible(dataType == ImportSourceRequest::Teams);
    UpdateOk();
}

void CImportSourceDlg::OnSelectionChanged()
{
    auto* list = GetDlgItem<QListWidget>(IDC_IMPORT_LIST);
    if (m_nType == ImportSourceRequest::Competitions) {
        // A group line chosen or cleared takes its part lines with it.
        QSignalBlocker block(list);
        for (int i = 0; i < m_ids.size(); ++i) {
            const bool selected = list->item(i)->isSelected();
            // Only a group line (id 0) whose own state has changed acts on its parts. A part
            // cleared singly therefore stays cleared while its group line remains selected.
            if (m_ids[i] != 0 || selected == m_wasSelected.value(i))
                continue;
            // The parts are the lines directly below that start with a tab. For a group, two
            // tabbed lines and a plain one, selecting the first line selects the next two and
            // stops at the fourth.
            for (int part = i + 1; part < m_ids.size() && list->item(part)->text().startsWith(QLatin1Char('\t'));
                 ++part)
                list->item(part)->setSelected(selected);
        }
    }
    // Recorded after the parts were changed, since those changes raised no signal; the next call
    // compares against this state.
    for (int i = 0; i < m_ids.size(); ++i)
        m_wasSelected[i] = list->item(i)->isSelected();
    UpdateOk();
}

void CImportSourceDlg::UpdateOk()
{
    // Types without a list need no choice, so OK is available at once.
    bool enable = !ListShown();
    if (!enable) {
        auto* list = GetDlgItem<QListWidget>(IDC_IMPORT_LIST);
        enable = !list->selectedItems().isEmpty();
    }
    GetDlgItem(IDOK)->setEnabled(enable);
}

void CImportSourceDlg::resizeEvent(QResizeEvent* event)
{
    CDialog::resizeEvent(event);
    m_layout.Follow(event->size());
}

void CImportSourceDlg::OnOK()
{
    auto* list = GetDlgItem<QListWidget>(IDC_IMPORT_LIST);
    m_r.dataType = m_nType;
    m_r.ids.clear();
    if (ListShown()) {
        // Group lines are left out; their parts carry the real ids. If only group lines are
        // selected, the result is empty and the dialog stays open.
        for (int i = 0; i < m_ids.size(); ++i)
            if (list->item(i)->isSelected() && m_ids[i] > 0)
                m_r.ids << m_ids[i];
        if (m_r.ids.isEmpty())
            return;  // nothing chosen
    }
    // Read for every data type, although the box is visible only for teams.
    m_r.withPlayers = IsDlgButtonChecked(IDC_IMPORT_WITH_PLAYERS) != 0;
    EndDialog(IDOK);
}
