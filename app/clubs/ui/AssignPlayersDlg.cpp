/*
 * Lets the user tick the players of one team, or of a new team, and stores the choice through
 * CPlayerAssignment. m_rows holds the candidates and their ticks; the list control is a picture of
 * it, rebuilt by fill and read back by readChecks. Ticks live in memory until OK or a step to
 * another team calls store. m_bChanged marks ticks not yet stored, and m_bStored that something
 * was written, which the caller learns apart from the dialog's result.
 */
#include "clubs/ui/AssignPlayersDlg.h"
#include "ResourceIds.h"

#include "document/ZorDoc.h"
#include "foundation/sets/ParticipantsSet.h"
#include "foundation/sets/TeamsSet.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "ui/ListCtrl.h"
#include "ui/MainWnd.h"
#include "ui/QtUiPort.h"
#include "ui/WindowStyles.h"
#include "ui/WindowUtil.h"
#include "stringids/classes.h"
#include "stringids/drawfields.h"
#include "stringids/playerdata.h"
#include "stringids/players.h"
#include "stringids/printing.h"
#include "stringids/stagepanel.h"
#include "stringids/teams.h"
#include "stringids/tournament.h"

#include <QEvent>

using zor::clubs::AssignRow;

CAssignPlayersDlg::CAssignPlayersDlg(const AssignPlayersRequest& request, QWidget* parent)
    : CResizeDlg(IDD_ASSIGN_PLAYERS, parent), m_request(request), m_assignment(request.document)
{
    m_strSection = QStringLiteral("DialogAssignPlayers");
    MapCommand(IDC_APL_ALL, [this] { OnAll(); });
    MapCommand(IDC_APL_PROPOSE, [this] { OnPropose(); });
    MapCommand(IDC_APL_OTHER_UNITS, [this] { OnOtherUnits(); });
    MapCommand(IDC_APL_PREVIOUS, [this] { OnStep(AssignPlayersRequest::Previous); });
    MapCommand(IDC_APL_NEXT, [this] { OnStep(AssignPlayersRequest::Next); });
}

CListCtrl* CAssignPlayersDlg::List() const
{
    return GetDlgItem<CListCtrl>(IDC_APL_LIST);
}

bool CAssignPlayersDlg::OnInitDialog()
{
    // The template's places, before a stored size moves them.
    m_templateSize = size();
    for (QWidget* control : Controls())
        m_templateRects.insert(zor::GetDlgCtrlID(control), control->geometry());
    CResizeDlg::OnInitDialog();
    setMinimumSize(minimumSize().expandedTo(QSize(600, 210)));
    CZorDoc* doc = m_request.document;
    m_nTeamKind = doc ? doc->GetTeamKind() : 0;
    // The size must be known before the columns are made, because a play system that requires
    // women adds the sex column.
    m_size = doc ? m_assignment.SizeOf(m_request.playSystem) : zor::clubs::AssignSize{};
    if (!newTeam() && doc) {
        CTeamsSet team(doc, doc->GetDatabase());
        team.m_strFilter = QStringLiteral("ID = %1").arg(m_request.teamId);
        team.Open();
        if (!team.IsEOF())
            SetDlgItemText(IDC_APL_CAPTION, team.m_Name);
    }
    if (m_nTeamKind == TEAM_KIND_DISTRICTS || m_nTeamKind == TEAM_KIND_REGIONS) {
        const QString word = zor::LoadString(m_nTeamKind == TEAM_KIND_DISTRICTS ? IDS_AP_DISTRICTS : IDS_AP_REGIONS);
        // Only the word for clubs inside the check box's text is exchanged, so the rest of the
        // template's wording stays.
        SetDlgItemText(IDC_APL_OTHER_UNITS,
                       GetDlgItemText(IDC_APL_OTHER_UNITS).replace(zor::LoadString(IDS_TOURNEY_CLUBS), word));
    }
    if (CListCtrl* list = List()) {
        list->Style().SetExtended(list->Style().Extended() | LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
        using zor::clubs::AssignColumn;
        // m_columnKinds grows in step with the columns, so a column number leads to its kind even
        // when the unit or sex column is missing. fill has to set the cells in this same order.
        auto column = [&](AssignColumn kind, const QString& title, int format, int width) {
            list->InsertColumn(int(m_columnKinds.size()), title, format, width);
            m_columnKinds << kind;
        };
        column(AssignColumn::Name, zor::LoadString(IDS_PV_COL_NAME), LVCFMT_LEFT, 150);
        column(AssignColumn::PreName, zor::LoadString(IDS_PV_COL_PRENAME), LVCFMT_LEFT, 100);
        column(AssignColumn::Club, zor::LoadString(IDS_PV_COL_CLUB), LVCFMT_LEFT, 180);
        if (m_nTeamKind == TEAM_KIND_DISTRICTS || m_nTeamKind == TEAM_KIND_REGIONS)
            column(AssignColumn::Unit,
                   zor::LoadString(m_nTeamKind == TEAM_KIND_DISTRICTS ? IDS_DRAWCOL_DISTRICT : IDS_DRAWCOL_REGION),
                   LVCFMT_LEFT, 100);
        column(AssignColumn::BirthYear, zor::LoadString(IDS_PV_COL_BIRTHYEAR), LVCFMT_CENTER, 80);
        if (m_size.women > 0)
            column(AssignColumn::Sex, zor::LoadString(IDS_CLS_COL_SEX), LVCFMT_CENTER, 60);
        column(AssignColumn::TTR, zor::LoadString(IDS_PV_COL_TTR), LVCFMT_CENTER, 80);
        // The list comes sorted by sex (women required) or TTR value: that is the last sort.
        m_sortColumn = m_size.women > 0 ? AssignColumn::Sex : AssignColumn::TTR;
        connect(list, &CListCtrl::columnClick, this, [this](const NMLISTVIEW& info) { OnColumnClick(info.iSubItem); });
        connect(list, &CListCtrl::itemChanged, this, [this](const NMLISTVIEW& info) {
            // Old and new state differ in these bits only when the tick image changes; a mere
            // change of selection leaves the counter alone.
            if ((info.uNewState ^ info.uOldState) & 0xF000)  // the check state image
                ++m_checkChanges;
            readChecks();
        });
        connect(list, &CListCtrl::itemClick, this, [this](const NMLISTVIEW& info) { OnRowClick(info.iItem); });
        list->viewport()->installEventFilter(this);
        LoadColumnWidths(list, QString(), 0, 0);
    }
    load();
    FitColumnWidths();

    // "<<" and ">>" walk the caller's teams; a new team can only go back.
    const bool walk = newTeam() || m_request.count > 1;
    GetDlgItem(IDC_APL_PREVIOUS)->setVisible(walk);
    GetDlgItem(IDC_APL_NEXT)->setVisible(walk);
    bool next = false;
    if (newTeam()) {
        GetDlgItem(IDC_APL_PREVIOUS)->setEnabled(true);
    } else {
        GetDlgItem(IDC_APL_PREVIOUS)->setEnabled(m_request.position > 0);
        // With three teams and flag 0, position 0 can only go on, position 1 can go both ways and
        // position 2 can only go back. A set flag keeps the way forward open past the last team
        // while EnoughFreePlayers agrees.
        next = m_request.position + 1 < m_request.count ||
               (m_request.flag != 0 && doc && m_assignment.EnoughFreePlayers(m_request.classId, m_request.playSystem));
    }
    GetDlgItem(IDC_APL_NEXT)->setEnabled(next);
    if (!next)
        SetDlgItemText(IDCANCEL, zor::LoadString(IDS_PF_TIP_CLOSE));
    GetDlgItem(IDC_APL_OTHER_UNITS)->setEnabled(!newTeam());
    updateButtons();
    return true;
}

void CAssignPlayersDlg::load()
{
    if (!m_request.document)
        return;
    m_rows = m_assignment.Load(m_request.teamId, m_request.classId, IsDlgButtonChecked(IDC_APL_OTHER_UNITS) != 0,
                               m_size.women);
    fill();
}

// Rebuilds the list from m_rows so that list row i shows m_rows[i]. readChecks relies on this
// match, so code that reorders or replaces m_rows has to call fill before the ticks are read
// again.
void CAssignPlayersDlg::fill()
{
    CListCtrl* list = List();
    if (!list)
        return;
    // Inserting rows and setting ticks can raise itemChanged. Without the flag, readChecks would
    // compare a half-filled list with m_rows and could overwrite ticks that are still to be shown.
    m_bFilling = true;
    list->DeleteAllItems();
    const bool units = m_nTeamKind == TEAM_KIND_DISTRICTS || m_nTeamKind == TEAM_KIND_REGIONS;
    for (int i = 0; i < m_rows.size(); ++i) {
        const AssignRow& r = m_rows[i];
        const int row = list->InsertItem(i, r.name);
        int c = 1;
        list->SetItemText(row, c++, r.preName);
        list->SetItemText(row, c++, r.club);
        if (units)
            list->SetItemText(row, c++, r.unitText);
        list->SetItemText(row, c++, r.birthYear > 0 ? QString::number(r.birthYear) : QString());
        if (m_size.women > 0)
            list->SetItemText(row, c++,
                              r.sex == SEX_FEMALE ? zor::LoadString(IDS_PD_FEMALE)
                              : r.sex == SEX_MALE ? zor::LoadString(IDS_PD_MALE)
                                                  : QString());
        // A negative value shows as an empty cell, while a TTR of 0 is shown as 0.
        list->SetItemText(row, c++, r.ttr >= 0 ? QString::number(r.ttr) : QString());
        list->SetItemData(row, quintptr(r.id));
        list->SetCheck(row, r.checked);
    }
    m_bFilling = false;
}

bool CAssignPlayersDlg::eventFilter(QObject* watched, QEvent* event)
{
    // Notes the tick counter before the list handles the press, and passes the event on. If the
    // counter reads 7 here and 8 in OnRowClick, the click hit the box and has already toggled it;
    // if it still reads 7, the click hit the rest of the row and OnRowClick toggles the tick.
    if (List() && watched == List()->viewport() && event->type() == QEvent::MouseButtonPress)
        m_checkChangesAtPress = m_checkChanges;
    return CResizeDlg::eventFilter(watched, event);
}

void CAssignPlayersDlg::OnRowClick(int row)
{
    CListCtrl* list = List();
    if (!list || row < 0 || row >= list->GetItemCount())
        return;
    // A click on the box itself has toggled it already.
    if (m_checkChanges == m_checkChangesAtPress)
        list->SetCheck(row, !list->GetCheck(row));
    list->SetItemState(row, 0, LVIS_SELECTED);
}

// Takes the list's ticks over into m_rows. itemChanged also arrives for selection changes, so the
// dialog counts as changed only when a tick really differs.
void CAssignPlayersDlg::readChecks()
{
    CListCtrl* list = List();
    if (m_bFilling || !list)
        return;
    bool changed = false;
    for (int i = 0; i < list->GetItemCount() && i < m_rows.size(); ++i) {
        const bool checked = list->GetCheck(i);
        if (m_rows[i].checked != checked) {
            m_rows[i].checked = checked;
            changed = true;
        }
    }
    if (!changed)
        return;
    m_bChanged = true;
    updateButtons();
}

// Brings captions and buttons in line with m_rows. Callers set m_bChanged first, because the state
// of OK is taken from it at the end.
void CAssignPlayersDlg::updateButtons()
{
    bool unchecked = false, anyChecked = false;
    for (const AssignRow& r : m_rows) {
        unchecked = unchecked || !r.checked;
        anyChecked = anyChecked || r.checked;
    }
    if (m_rows.isEmpty())
        SetDlgItemText(IDC_APL_ALL, zor::LoadString(IDS_AP_DELETE));
    else
        SetDlgItemText(IDC_APL_ALL, zor::LoadString(unchecked ? IDS_AP_ALL : IDS_STAGE_PLACE_NONE));
    // Without candidates this button deletes the team, which makes no sense for a new one.
    GetDlgItem(IDC_APL_ALL)->setEnabled(!m_rows.isEmpty() || !newTeam());
    GetDlgItem(IDC_APL_PROPOSE)->setEnabled(!m_rows.isEmpty());
    if (newTeam()) {
        SetDlgItemText(IDC_APL_CAPTION, CPlayerAssignment::NewTeamName(m_rows));
        // For a new team, changed means that somebody is ticked: removing the last tick disables
        // OK again and reopens the way back. For an existing team m_bChanged stays set, since
        // removing all players is a change too.
        m_bChanged = anyChecked;
        GetDlgItem(IDC_APL_PREVIOUS)->setEnabled(!anyChecked);
    }
    GetDlgItem(IDOK)->setEnabled(m_bChanged);
}

void CAssignPlayersDlg::OnAll()
{
    if (m_rows.isEmpty()) {
        // Nobody can join this team: it goes.
        if (!newTeam() && m_assignment.DeleteEmptyTeam(m_request.teamId)) {
            // The caller has to hear of the deletion although no ticks were stored.
            m_bStored = true;
            EndDialog(IDOK);
        }
        return;
    }
    // A single open box is enough to tick all. With 5 of 6 ticked, the first press ticks the sixth
    // and the next one clears all six.
    bool unchecked = false;
    for (const AssignRow& r : m_rows)
        unchecked = unchecked || !r.checked;
    for (AssignRow& r : m_rows)
        r.checked = unchecked;
    fill();
    m_bChanged = true;
    updateButtons();
}

void CAssignPlayersDlg::OnPropose()
{
    // The proposal changes only m_rows and counts as a change even if the ticks come out as
    // before; it is written when OK or a step stores it.
    CPlayerAssignment::Propose(m_rows, m_request.playSystem, m_size);
    fill();
    m_bChanged = true;
    updateButtons();
}

void CAssignPlayersDlg::OnOtherUnits()
{
    // Ticks made so far stay for the players still listed.
    QList<long> checked;
    for (const AssignRow& r : m_rows)
        if (r.checked)
            checked << r.id;
    m_rows = m_assignment.Load(m_request.teamId, m_request.classId, IsDlgButtonChecked(IDC_APL_OTHER_UNITS) != 0,
                               m_size.women);
    // Without changes, the ticks that Load brings stand. After a change the user's ticks replace
    // them, so a player he has unticked does not come back ticked.
    if (m_bChanged)
        for (AssignRow& r : m_rows)
            r.checked = checked.contains(r.id);
    fill();
    updateButtons();
}

void CAssignPlayersDlg::OnColumnClick(int column)
{
    if (column < 0 || column >= m_columnKinds.size())
        return;
    const zor::clubs::AssignColumn kind = m_columnKinds[column];
    // A click on the column sorted last turns the direction round; another column starts
    // ascending.
    m_bAscending = kind == m_sortColumn ? !m_bAscending : true;
    m_sortColumn = kind;
    // The ticks must be read before sorting, while list rows and m_rows still match by index; fill
    // restores the match afterwards.
    readChecks();
    CPlayerAssignment::SortByColumn(m_rows, kind, m_bAscending);
    fill();
}

// An ID of 0 or less counts as failure and leaves m_bStored as it was, so an earlier success is
// not forgotten.
bool CAssignPlayersDlg::store()
{
    const long id = m_assignment.Store(m_request.teamId, m_request.classId, m_request.playSystem, m_rows);
    if (id <= 0)
        return false;
    m_bStored = true;
    return true;
}

// Closes with Previous or Next as the result for the caller to act on. Pending ticks are asked
// about first: Yes stores them, No drops them.
void CAssignPlayersDlg::OnStep(int result)
{
    if (m_bChanged) {
        const int answer = AfxMessageBox(zor::LoadString(IDS_AP_TAKE_CHANGES), MB_YESNOCANCEL | MB_ICONQUESTION);
        // Cancel keeps the dialog open: the user may still change the ticks.
        if (answer == IDCANCEL)
            return;
        if (answer == IDYES)
            store();
    }
    saveLayout();
    EndDialog(result);
}

void CAssignPlayersDlg::OnOK()
{
    // If storing fails, the dialog stays open with the ticks in place.
    if (m_bChanged && !store())
        return;
    saveLayout();
    EndDialog(IDOK);
}

void CAssignPlayersDlg::OnCancel()
{
    // The column widths are kept even when the ticks are dropped.
    SaveColumnWidths(List(), QString(), 0, 0);
    CResizeDlg::OnCancel();
}

void CAssignPlayersDlg::saveLayout()
{
    SaveColumnWidths(List(), QString(), 0, 0);
    SavePlacement();
}

void CAssignPlayersDlg::showEvent(QShowEvent* event)
{
    CResizeDlg::showEvent(event);
    // The call in OnInitDialog returns early while the list is hidden, so the columns get their
    // fit here.
    FitColumnWidths();
}

void CAssignPlayersDlg::ResizeControls(int cx, int cy)
{
    // A resize can arrive before OnInitDialog has recorded the template's places; there is nothing
    // to work from then.
    if (m_templateRects.isEmpty())
        return;
    const QRect list = m_templateRects.value(IDC_APL_LIST);
    const int margin = list.left();
    // Places are computed from the template each time, not from the current ones, so rounding does
    // not add up over many resizes. If the dialog is 40 wider and 30 taller than the template, the
    // list grows by 30 in height, ">>" moves by 40 and 30, and the centred controls by 20 and 30.
    const int dx = cx - m_templateSize.width();
    const int dy = cy - m_templateSize.height();
    for (QWidget* control : Controls()) {
        const int id = zor::GetDlgCtrlID(control);
        if (!m_templateRects.contains(id))
            continue;
        const QRect r = m_templateRects.value(id);
        switch (id) {
        case IDC_APL_CAPTION: control->setGeometry(r.left(), r.top(), cx - 2 * margin, r.height()); break;
        case IDC_APL_LIST: control->setGeometry(r.left(), r.top(), cx - 2 * margin, r.height() + dy); break;
        case IDC_APL_PREVIOUS: control->setGeometry(r.translated(0, dy)); break;
        case IDC_APL_NEXT: control->setGeometry(r.translated(dx, dy)); break;
        // OK and Cancel centred, "Alle", "Vorschlag" and the check box with them.
        default: control->setGeometry(r.translated(dx / 2, dy)); break;
        }
    }
    FitColumnWidths();
}

// Widens or narrows the text columns until the columns together fill the list; birth year, sex and
// TTR keep their widths. The minimum of 20 per text column goes first, so in a very narrow list
// the columns can stay wider than the view.
void CAssignPlayersDlg::FitColumnWidths()
{
    CListCtrl* list = List();
    // Before the dialog shows, the list has no size of its own to fill.
    if (!list || !list->GetHeaderCtrl() || !list->isVisible())
        return;
    using zor::clubs::AssignColumn;
    QList<int> sharing;
    int sum = 0;
    int shared = 0;
    for (int c = 0; c < m_columnKinds.size(); ++c) {
        const int width = list->GetColumnWidth(c);
        sum += width;
        const AssignColumn kind = m_columnKinds[c];
        if (kind == AssignColumn::Name || kind == AssignColumn::PreName || kind == AssignColumn::Club ||
            kind == AssignColumn::Unit) {
            sharing << c;
            shared += width;
        }
    }
    const int spare = list->viewport()->width() - sum;
    if (spare == 0 || shared <= 0)
        return;
    int given = 0;
    for (int c : sharing) {
        const int width = list->GetColumnWidth(c);
        // Each text column gets a share by its current width. With widths 150, 100 and 180 and 100
        // pixels to spare, the shares are 34, 23 and 41, which makes 98. A negative spare shrinks
        // the columns the same way.
        const int more = int(qint64(spare) * width / shared);
        list->SetColumnWidth(c, qMax(20, width + more));
        given += more;
    }
    // The rounding left over: one pixel per column.
    const int step = spare - given > 0 ? 1 : -1;
    // Each share loses less than one pixel to rounding, so the rest is smaller than the number of
    // sharing columns and one pass is enough. In the example the first two columns get one pixel
    // more.
    for (int i = 0, left = spare - given; left != 0 && i < sharing.size(); ++i, left -= step)
        list->SetColumnWidth(sharing[i], qMax(20, list->GetColumnWidth(sharing[i]) + step));
}

void RegisterAssignPlayersDialog(zor::QtUiPort& port)
{
    port.RegisterDialog<AssignPlayersRequest>([](AssignPlayersRequest& r) {
        CAssignPlayersDlg dlg(r, AfxGetMainWnd());
        const int result = dlg.DoModal();
        // Handed back whatever the result, because a step or a cancel alone does not tell whether
        // anything was written.
        r.stored = dlg.Stored();
        return result;
    });
}
