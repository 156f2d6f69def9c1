#pragma once
#include "ui/UiOnly.h"
// The players of one team, beside the list of teams: the team the teams
// view selected (SetTeam). A player typed into the list becomes a member of
// that team, starting in its class (and, for club teams, its club);
// deleting a row takes the player out of the team (CTeamMemberRemoval)
// instead of deleting him. The club cell offers the team's clubs; a team of
// a district or region may take a new club typed in.

#include "players/ui/TeamPlayersView.h"
#include "foundation/document/ViewKinds.h"

class CStaticEx;

namespace players::team {
// The team the list shows, as the teams view passes it (zeros: none).
struct ShownTeam
{
    long classID = 0;
    long teamID = 0;
    long clubID = 0;
    long secondClubID = 0;
    QString name;
};
}  // namespace players::team

class CTeamPlayersSubView : public CTeamPlayersView
{
    Q_OBJECT
public:
    ViewKind GetViewKind() const override { return ViewKind::TeamPlayersSub; }
    explicit CTeamPlayersSubView(QWidget* parent = nullptr);
    ~CTeamPlayersSubView() override;

    void OnInitialUpdate() override;
    void OnActivateView(bool activate) override;
    // Its own menu and tool bar while it is the active pane of the teams window.
    unsigned OwnMenuResource() const override;
    void ResizeListCtrl(int type, int cx, int cy) override;

    // Called by the teams view when its selection changed or its teams did.
    void SetTeam(const players::team::ShownTeam& team);
    const players::team::ShownTeam& Team() const { return m_team; }
    // The delete command: takes the selected players out of the team.
    void OnRemoveFromTeam();
    void SetRowEditors(int row) override;
    CStaticEx* Caption() const { return m_caption; }

protected:
    players::ColumnFacts ReadFacts(CZorDoc* doc, bool team, const players::ClassKinds* known = nullptr) override;
    QList<int> DefaultColumnOrder() const override;
    void OnColumnsLoaded() override;
    ListColumn ColumnDefinition(int column) const override;
    QString ListCriteria() const override;
    void WriteItemToRecord(int row) override;
    int QueryDeleteRecord(int row, long id) override;
    void OnCellFillList(CRepListCtrl* list, unsigned editorId, CComboListbox* box) override;
    void OnBeginLabelEdit(CRepListCtrl* list, int row, quintptr itemData, QString& text, bool& setText) override;
    void OnBeginDelete(CRepListCtrl* list) override;
    void OnItemDeleted(CRepListCtrl* list, int row, long id) override;
    long AcceptUnknownClub(const QString& text) override;
    // The frame of the teams keeps its own menu.
    void AdaptMenu() override {}
    // Members are neither duplicated nor given a club or class here: the team decides.
    void PruneColumnMenu(QMenu* menu) override;

private:
    void publishRemoval();
    CViewBase* teamsView() const;

    players::team::ShownTeam m_team;
    bool m_bRemoved = false;
    CStaticEx* m_caption = nullptr;
};
