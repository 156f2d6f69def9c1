// A team tournament day through the program window, as far as its views are
// built: a new file of the team kind, the tournament form, a class with its
// team competition, teams with their players typed into the list, both teams
// marked present in the teams view, and their group drawn in the draw view.

#include "DayTest.h"

#include "clubs/ui/TeamsView.h"
#include "games/lineups/LineupRequests.h"
#include "players/ui/TeamPlayersSubView.h"
#include "players/ui/TeamPlayersView.h"
#include "stringids/drawview.h"
#include "stringids/teamplayers.h"

namespace {

using daythrough::DayDriver;
using daythrough::DayTest;

TEST_F(DayTest, ATeamTournament)
{
    ASSERT_NO_FATAL_FAILURE(newTournament(TOURNEY_KIND_TEAM));
    ASSERT_NO_FATAL_FAILURE(newClass(true));

    // Players typed with their team; a new team name makes the team for a stored player.
    ASSERT_TRUE(day.Menu(QStringLiteral("Turnierleitung"), QStringLiteral("Teilnehmer")));
    auto* view = day.ActiveView<CPlayersView>();
    ASSERT_NE(view, nullptr);
    CRepListCtrl* list = view->GetList();
    day.Shot(QStringLiteral("team-teilnehmer-leer"));
    auto col = [list](const char* title) { return DayDriver::ColumnOf(list, QString::fromUtf8(title)); };
    const QStringList teams{QStringLiteral("TTC Neustadt I"), QStringLiteral("SV Altdorf I")};
    QStringList clubs;
    int n = 0;
    for (const Player& p : players().mid(0, 4)) {
        SCOPED_TRACE(p.name);
        const int name = col("Nachname"), first = col("Vorname"), club = col("Verein"), cls = col("Klasse"),
                  team = col("Mannschaft");
        ASSERT_TRUE(name >= 0 && first >= 0 && club >= 0 && cls >= 0 && team >= 0)
            << daythrough::headers(list).toStdString();
        const int row = list->GetItemCount() - 1;
        day.EditCell(list, row, name);
        ASSERT_TRUE(list->IsEditing()) << "the append row opens its editors";
        day.TypeInCell(list, row, name, QString::fromUtf8(p.name));
        day.TypeInCell(list, row, first, QString::fromUtf8(p.first));
        const QString clubName = n < 2 ? QStringLiteral("TTC Neustadt") : QStringLiteral("SV Altdorf");
        if (!clubs.contains(clubName)) {
            port.Answer(IDYES, zortest::Expect::Text(clubName));
            day.ShowDialog<ClubParamRequest>([this](QWidget* dlg) { day.Click(DayDriver::Control(dlg, IDOK)); });
            clubs << clubName;
        }
        day.TypeInCell(list, row, club, clubName);
        day.PickInCell(list, row, cls, QStringLiteral("Herren"));
        if (n % 2 == 1)  // a team the file knows goes in with the new player
            day.TypeInCell(list, row, team, teams[n / 2]);
        day.Key(Qt::Key_Return);
        EXPECT_FALSE(list->IsEditing()) << "Enter stores the player";
        port.VerifyAllUsed();
        if (n % 2 == 0) {
            // A team the file does not know yet is made for a stored player: the program offers to make it.
            day.EditCell(list, row, team);
            ASSERT_TRUE(list->IsEditing());
            port.Answer(IDYES, zortest::Expect::Id(IDS_TP_ADD_TEAM));
            day.TypeInCell(list, row, team, teams[n / 2]);
            day.Key(Qt::Key_Return);
            EXPECT_FALSE(list->IsEditing()) << "Enter stores the player's team";
            port.VerifyAllUsed();
        }
        ++n;
    }
    day.Shot(QStringLiteral("team-teilnehmer"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Teams")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Teams WHERE ClubID IS NOT NULL")), 2)
        << "a new team is made with the club typed in its row";
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Persons WHERE TeamID IS NOT NULL")), 4);

    // The teams view: the two teams, each with its players below when selected,
    // marked present by the menu command on both selected rows.
    ASSERT_TRUE(day.Menu(QStringLiteral("Turnierleitung"), QStringLiteral("Mannschaften")));
    auto* teamsView = day.ActiveView<CTeamsView>();
    ASSERT_NE(teamsView, nullptr);
    CRepListCtrl* teamList = teamsView->GetList();
    ASSERT_EQ(teamList->GetItemCount(), 3) << "two teams and the append row";
    const int teamName = DayDriver::ColumnOf(teamList, QStringLiteral("Mannschaft"));
    const int present = DayDriver::ColumnOf(teamList, QStringLiteral("Anwesend"));
    ASSERT_TRUE(teamName >= 0 && present >= 0) << daythrough::headers(teamList).toStdString();
    day.ClickCell(teamList, 0, teamName);
    auto* members = day.ActiveView<CTeamPlayersSubView>();
    ASSERT_NE(members, nullptr);
    EXPECT_EQ(members->GetList()->GetItemCount(), 3) << "the two players of the team and the append row";
    day.Shot(QStringLiteral("team-mannschaften"));
    day.ClickCell(teamList, 1, teamName, Qt::ControlModifier);
    ASSERT_EQ(teamList->GetSelectedCount(), 2);
    ASSERT_TRUE(day.Menu(QStringLiteral("Bearbeiten"), QStringLiteral("Anwesend/Setzen")));
    port.VerifyAllUsed();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Teams WHERE Present <> 0")), 2);
    EXPECT_EQ(DayDriver::CellText(teamList, 0, present), QStringLiteral("1"));
    day.Shot(QStringLiteral("team-anwesend"));
    // The line-ups of the two selected teams: the first team's dialog opens and is closed again.
    bool lineupShown = false;
    day.ShowDialog<TeamLineupRequest>([this, &lineupShown](QWidget* dlg) {
        lineupShown = true;
        day.Shot(QStringLiteral("team-aufstellung"));
        day.Click(DayDriver::Control(dlg, IDCANCEL));
    });
    ASSERT_TRUE(day.Menu(QStringLiteral("Bearbeiten"), QStringLiteral("Mannschaftsaufstellung")));
    EXPECT_TRUE(lineupShown);

    // The draw view offers the two present teams of the team competition.
    ASSERT_TRUE(day.Menu(QStringLiteral("Turnierleitung"), QStringLiteral("Auslosung")));
    auto* draw = day.ActiveView<CEvaluationView>();
    ASSERT_NE(draw, nullptr);
    day.Pick(draw->CompetitionBox(), QStringLiteral("Herren"));
    EXPECT_EQ(draw->EntrantList()->GetItemCount(), 2) << "the two present teams wait for the draw";
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CompTeams")), 2) << "loading a first stage enters its teams";
    day.Shot(QStringLiteral("team-auslosung"));
    port.VerifyAllUsed();

    // The group draw of the two present teams, started and taken over: one group, one team match.
    port.Answer(IDNO, zortest::Expect::Id(IDS_DRAWVIEW_NO_SEEDING_LIST));
    ASSERT_TRUE(day.Menu(QStringLiteral("Auslosung"), QStringLiteral("Starten")));
    EXPECT_EQ(draw->EntrantList()->GetItemCount(), 0) << "both teams placed";
    day.Shot(QStringLiteral("team-gruppe"));
    ASSERT_TRUE(day.Menu(QStringLiteral("Auslosung"), QStringLiteral("Übernehmen")));
    port.VerifyAllUsed();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CompTeams WHERE Position IS NOT NULL")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TeamMatches")), 1) << "two teams in one group meet once";
    day.Shot(QStringLiteral("team-gruppe-uebernommen"));

    // Line-ups, a team match called and its result through the match sheet come next.
}

}  // namespace
