#include "players/ui/TeamPlayersSubView.h"
#include "ResourceIds.h"
#include "kit/ui/ViewActivation.h"

#include "players/TeamClubs.h"
#include "players/TeamMemberRemoval.h"
#include "players/TeamPlayerRules.h"
#include "players/ui/PlayersMenus.h"

#include "document/ZorDoc.h"
#include "docview/CmdUI.h"
#include "foundation/controls/ComboListbox.h"
#include "foundation/controls/CtrlElem.h"
#include "foundation/controls/StaticEx.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"
#include "foundation/sets/PersonsSet.h"
#include "port/StringTable.h"
#include "stringids/teamplayers.h"

using namespace players;

namespace {
constexpr int kSubMargin = 10;
constexpr int kCaptionHeight = 20;
constexpr int kSubBottom = 40;
}  // namespace

CTeamPlayersSubView::CTeamPlayersSubView(QWidget* parent) : CTeamPlayersView(parent)
{
    m_columns.SetSection(QStringLiteral("SubViewTeamPlayers"));
    m_sortInfo.form = listview::form::TeamPlayersOfTeam;
    // Its players' team is the team shown, named above the list, not in a column.
    SetReferenceName(ColTeam, [this](long id) { return id == m_team.teamID ? m_team.name : QString(); });
    m_caption = new CStaticEx(this);
    m_caption->setText(zor::LoadString(IDS_TP_SUB_CAPTION));
    MapCommand(ID_RECORD_DELETE, [this] { OnRemoveFromTeam(); });
    // A player added here joins the team shown: without one there is none to join.
    MapUpdate(ID_RECORD_ADD, [this](CCmdUI* ui) { ui->Enable(m_team.teamID > 0 && m_listCtrl.GetItemCount() > 0); });
    // The teams' printouts belong to the teams view.
    for (unsigned id : team::cmd::kTeamsPrintCommands) {
        MapCommand(id, [this, id] {
            if (CViewBase* teams = teamsView())
                if (auto* target = dynamic_cast<CCmdTarget*>(teams))
                    target->OnCmdMsg(id, 0, nullptr);
        });
        MapUpdate(id, [this, id](CCmdUI* ui) {
            CViewBase* teams = teamsView();
            auto* target = teams ? dynamic_cast<CCmdTarget*>(teams) : nullptr;
            if (!target || !target->OnCmdMsg(id, 0, ui))
                ui->Enable(false);
        });
    }
}

CTeamPlayersSubView::~CTeamPlayersSubView() = default;

CViewBase* CTeamPlayersSubView::teamsView() const
{
    if (CDocument* d = GetDocument())
        for (CViewBase* view : d->GetViews())
            if (view->GetViewKind() == ViewKind::Teams)
                return view;
    return nullptr;
}

void CTeamPlayersSubView::OnInitialUpdate()
{
    CTeamPlayersView::OnInitialUpdate();
    // No class bar and no count line: the team is the filter.
    m_filterBar.Hide();
    setWindowTitle(zor::LoadString(IDS_TP_CAPTION));
    SetTeam(m_team);
    // Its printer set-up is that of the teams' printouts it passes on.
    SetPrintFunctions({ID_TV_PRINT_TEAM_LIST, ID_TV_PRINT_TEAMPLAYER_LIST, ID_TV_PRINT_RECEIPTS});
}

unsigned CTeamPlayersSubView::OwnMenuResource() const
{
    return IDR_TEAM_MEMBERS;
}

void CTeamPlayersSubView::PruneColumnMenu(QMenu* menu)
{
    CTeamPlayersView::PruneColumnMenu(menu);
    menus::RemoveColumnItems(menu, {ID_EDIT_DUPLICATE, ID_PV_CLUB_SET, ID_PV_CLUB_CLEAR, ID_PV_TOWN_SET,
                                    ID_PV_TOWN_CLEAR, ID_PV_CLASS_FROM_TEAM, ID_PV_CLASS_SET, ID_PV_CLASS_CLEAR});
}

void CTeamPlayersSubView::OnActivateView(bool activate)
{
    CPlayersView::OnActivateView(activate);
    m_caption->SetActive(activate);
}

ColumnFacts CTeamPlayersSubView::ReadFacts(CZorDoc* d, bool, const ClassKinds*)
{
    ColumnFacts f = ReadColumnFacts(d, team::kSubStandard, team::kSubImportant);
    f.all = team::kSubAll;
    // District and region stay optional here whatever the team kind.
    f.teamKind = TEAM_KIND_CLUBS;
    return f;
}

void CTeamPlayersSubView::OnColumnsLoaded()
{
    // A team's players are listed by their rating (the stored sequence of the rating column).
    LoadSortSequence(ColTTR);
    CTeamPlayersView::OnColumnsLoaded();
}

QList<int> CTeamPlayersSubView::DefaultColumnOrder() const
{
    return team::SubDefaultOrder();
}

CZorView::ListColumn CTeamPlayersSubView::ColumnDefinition(int column) const
{
    ListColumn c = CTeamPlayersView::ColumnDefinition(column);
    if (column == ColClass)
        c.edit = edit::None;
    else if (column == ColClub)
        c.edit = team::MemberClubEditor(m_team.secondClubID);
    return c;
}

void CTeamPlayersSubView::ResizeListCtrl(int, int cx, int cy)
{
    const int width = qMax(0, cx - 2 * kSubMargin);
    m_caption->setGeometry(kSubMargin, 4, width, kCaptionHeight);
    const int top = 4 + kCaptionHeight + 2;
    m_listCtrl.setGeometry(kSubMargin, top, width, qMax(0, cy - top - kSubBottom + kCaptionHeight));
}

QString CTeamPlayersSubView::ListCriteria() const
{
    const QString own = QStringLiteral("TeamID = %1").arg(m_team.teamID);
    const QString rest = CTeamPlayersView::ListCriteria();
    return rest.isEmpty() ? own : QStringList{own, rest}.join(QStringLiteral(" And "));
}

void CTeamPlayersSubView::SetTeam(const team::ShownTeam& shown)
{
    m_team = shown;
    if (persons() && persons()->IsOpen()) {
        persons()->m_strFilter = ListCriteria();
        RefillList(true);
    }
    if (m_columns.IsShown(ColClub))
        m_listCtrl.SetEditType(m_columns.VisiblePos(ColClub), team::MemberClubEditor(m_team.secondClubID));
}

void CTeamPlayersSubView::SetRowEditors(int row)
{
    if (row < 0 || row >= m_listCtrl.GetItemCount())
        return;
    if (m_columns.IsShown(ColClass))
        m_listCtrl.SetEditType(m_columns.VisiblePos(ColClass), edit::None);
    if (doc()->GetTeamKind() != TEAM_KIND_CLUBS || !m_columns.IsShown(ColClub))
        return;
    // A club team's member keeps his club; a new player or one without a club picks one of the team's.
    const team::PersonFacts f = team::ReadPersonFacts(doc(), long(m_listCtrl.GetItemData(row)));
    const bool free = !f.found || CellOf(row, ColClub).isEmpty();
    m_listCtrl.SetEditType(m_columns.VisiblePos(ColClub), free ? edit::List : edit::None);
}

void CTeamPlayersSubView::WriteItemToRecord(int row)
{
    CTeamPlayersView::WriteItemToRecord(row);
    if (m_team.teamID > 0)
        persons()->SetValue(persons()->m_TeamID, m_team.teamID);
}

void CTeamPlayersSubView::OnBeginLabelEdit(CRepListCtrl* list, int row, quintptr itemData, QString& text, bool& setText)
{
    CTeamPlayersView::OnBeginLabelEdit(list, row, itemData, text, setText);
    if (!CellOf(row, ColName).isEmpty() || m_team.teamID <= 0)
        return;
    // A new player starts in the team's class and, in a club team, its club.
    if (CCtrlElem* editor = m_listCtrl.GetCtrlElem(m_columns.VisiblePos(ColClass)))
        editor->SetText(NameById("Classes", m_team.classID));
    if (doc()->GetTeamKind() == TEAM_KIND_CLUBS && m_columns.IsShown(ColClub))
        if (CCtrlElem* editor = m_listCtrl.GetCtrlElem(m_columns.VisiblePos(ColClub)))
            editor->SetText(NameById("Clubs", m_team.clubID));
}

void CTeamPlayersSubView::OnCellFillList(CRepListCtrl* list, unsigned editorId, CComboListbox* box)
{
    const int column = GetColumnFromVisiblePos(int(editorId) - int(listview::kCellEditorBaseId));
    if (column != ColClub) {
        CTeamPlayersView::OnCellFillList(list, editorId, box);
        return;
    }
    box->clear();
    if (m_team.teamID <= 0)
        return;
    for (const team::ClubChoice& c : CTeamClubs(doc()).ClubsOfTeam(m_team.teamID))
        box->addItem(c.name);
}

long CTeamPlayersSubView::AcceptUnknownClub(const QString& text)
{
    // A club cell the row cannot edit stays as it is, even empty.
    if (text.isEmpty() && m_columns.IsShown(ColClub) &&
        m_listCtrl.GetEditType(m_columns.VisiblePos(ColClub)) == edit::None)
        return 0;
    const long id = CTeamClubs(doc()).ClubForTypedName(text, m_team.teamID);
    return id > 0 ? id : -1;
}

// --- Taking players out of the team -----------------------------------------------------

int CTeamPlayersSubView::QueryDeleteRecord(int, long id)
{
    CTeamMemberRemoval removal(doc());
    const int answer = removal.Remove(id, m_listCtrl.GetSelectedCount() > 1);
    m_bRemoved = m_bRemoved || removal.Removed();
    return answer == CTeamMemberRemoval::Stop ? listview::StopRun : listview::KeepRow;
}

void CTeamPlayersSubView::OnRemoveFromTeam()
{
    m_bRemoved = false;
    // Each removal announces itself; the views hear of them once.
    CUpdatesHeld held(doc());
    OnRecordDelete();
    publishRemoval();
}

void CTeamPlayersSubView::OnBeginDelete(CRepListCtrl* list)
{
    CTeamPlayersView::OnBeginDelete(list);
    m_bRemoved = false;
}

void CTeamPlayersSubView::OnItemDeleted(CRepListCtrl* list, int row, long id)
{
    CTeamPlayersView::OnItemDeleted(list, row, id);
    if (row == -1)
        publishRemoval();
}

void CTeamPlayersSubView::publishRemoval()
{
    // Also after Cancel: the players taken out before stay out (each removal announced itself).
    if (!m_bRemoved)
        return;
    m_bRemoved = false;
    RefillList(true);
}
