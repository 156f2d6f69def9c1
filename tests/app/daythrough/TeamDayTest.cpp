// A team tournament day through the program window, as far as its views are
// built: a new file of the team kind, the tournament form, a class with its
// team competition, and teams with their players typed into the list.

#include "DayTest.h"

#include "players/ui/TeamPlayersView.h"

namespace {

using daythrough::DayDriver;
using daythrough::DayTest;

TEST_F(DayTest, ATeamTournament)
{
    ASSERT_NO_FATAL_FAILURE(newTournament(TOURNEY_KIND_TEAM));
    ASSERT_NO_FATAL_FAILURE(newClass(true));

    // Players typed with their team: a new team name makes the team.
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
        ASSERT_TRUE(name >= 0 && first >= 0 && club >= 0 && cls >= 0 && team >= 0) << daythrough::headers(list).toStdString();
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
        day.TypeInCell(list, row, team, teams[n / 2]);
        if (n % 2 == 0)  // a team the file does not know yet: the program offers to make it
            port.Answer(IDYES, zortest::Expect::Id(IDS_TP_ADD_TEAM));
        day.Key(Qt::Key_Return);
        EXPECT_FALSE(list->IsEditing()) << "Enter stores the player";
        port.VerifyAllUsed();
        ++n;
    }
    day.Shot(QStringLiteral("team-teilnehmer"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Teams")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Teams WHERE ClubID IS NOT NULL")), 2)
        << "a new team is made with the club typed in its row";
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Persons WHERE TeamID IS NOT NULL")), 4);

    // The teams view with presence and line-ups, the draw of the team
    // competition, a team match called and its result through the match sheet
    // come next. The draw takes present teams only, and a team is marked
    // present in the teams view, which is not built yet (its command says so):
    // the day ends here.
}

}  // namespace
