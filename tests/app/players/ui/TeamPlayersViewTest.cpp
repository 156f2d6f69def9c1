// The participants list of a team tournament and the list of one team's
// members, in the program window: which cells a member may edit, a typed new
// team, and taking a player out of his team.

#include "PlayersFixture.h"

#include "players/PlayersColumns.h"
#include "players/TeamPlayerRules.h"
#include "players/SimilarTeams.h"
#include "players/ui/TeamPlayersSubView.h"
#include "players/ui/TeamPlayersView.h"

#include "foundation/controls/ComboListbox.h"
#include "foundation/controls/CtrlElem.h"
#include "foundation/controls/StaticEx.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"
#include "kit/ListViewTypes.h"
#include "stringids/teamplayers.h"

#include <QMdiSubWindow>

namespace {

using namespace playerstest;
using namespace players;
using zordoctest::CountRows;
using zortest::Expect;

// Team 50 "TTC Neustadt I" (Herren, club 1) with Günther (107) and Neumann (114);
// team 51 "Damen Nord" (Damen, clubs 1 and 2) with Albers (101).
void WriteTeams(CDaoDatabase* db, int teamKind)
{
    {
        // The assignment goes to the record the recordset stands on after opening, so the
        // configuration table must already hold one. Edit has to come before SetFieldValue and
        // Update after it, or DAO does not write the value.
        CDaoRecordset rs(db);
        rs.Open(dbOpenDynaset, QStringLiteral("[Configuration]"));
        rs.Edit();
        rs.SetFieldValue(QStringLiteral("TeamKind"), COleVariant(long(teamKind)));
        rs.Update();
    }
    // This team gets no ClubID2, so that field stays null and openMembers passes it on as 0. Team
    // 51 has both clubs and covers the other case.
    AddRow(db, "Teams", {{"ID", L(50)}, {"Name", T("TTC Neustadt I")}, {"ClassID", L(10)}, {"ClubID", L(1)}});
    AddRow(db, "Teams",
           {{"ID", L(51)}, {"Name", T("Damen Nord")}, {"ClassID", L(11)}, {"ClubID", L(1)}, {"ClubID2", L(2)}});
    // The persons are already in the file, so just their TeamID is changed. The filter is set
    // before Open because it is applied when the recordset opens; each pass therefore edits the
    // one person it names.
    for (const auto& [person, team] : {std::pair{107L, 50L}, std::pair{114L, 50L}, std::pair{101L, 51L}}) {
        CDaoRecordset rs(db);
        rs.m_strFilter = QStringLiteral("ID = %1").arg(person);
        rs.Open(dbOpenDynaset, QStringLiteral("[Persons]"));
        rs.Edit();
        rs.SetFieldValue(QStringLiteral("TeamID"), L(team));
        rs.Update();
    }
}

// Fixture for a file with the two teams of WriteTeams. It opens the participants list through the
// program window, while the members' list is created by hand and owned here, so it must leave the
// document before the base class tears that down.
class TeamPlayersViewTest : public PlayersViewFixture
{
protected:
    // Returns nullptr if the file does not open or the participants command brings up another kind
    // of view, so callers check the result first. The teams are written as part of opening the
    // file, ahead of the list, which thus finds them on its first read.
    CTeamPlayersView* openTeamList(int teamKind = TEAM_KIND_CLUBS)
    {
        tourneytest::TourneyData data;
        data.kind = TOURNEY_KIND_TEAM;
        data.title = QStringLiteral("Mannschaftsmeisterschaften");
        if (!open(data, [teamKind](CDaoDatabase* db) { WriteTeams(db, teamKind); }))
            return nullptr;
        return dynamic_cast<CTeamPlayersView*>(openPlayers());
    }
    // Makes the person's row the one selected and focused row. Row -1 stands for all rows, which
    // clears the former selection first. The person must be in the list: rowOf gives -1 for an
    // absent one, and the second call would then not address a single row.
    void select(CPlayersView* view, long id)
    {
        CRepListCtrl* list = view->GetList();
        list->SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
        list->SetItemState(rowOf(view, id), LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
    // The list knows cells by their visible position, so the column constant is translated first.
    // The answer depends on the selected row, hence select comes before this call.
    unsigned editorOf(CPlayersView* view, int column)
    {
        return view->GetList()->GetEditType(view->GetVisibleColumnPos(column));
    }
    // The members' list of the team, as the teams view would show it.
    CTeamPlayersSubView* openMembers(long teamID)
    {
        auto* sub = new CTeamPlayersSubView;
        // The fixture takes ownership at once, so the view is also released when a later assertion
        // ends the test early.
        members.reset(sub);
        doc->AddView(sub);
        // No frame creates this view, so the test makes the initial call itself, after AddView has
        // tied the view to its document.
        sub->OnInitialUpdate();
        sub->resize(900, 320);
        sub->show();
        // The team is described from the stored row, not from constants: team 51 gives class 11,
        // club 1 and second club 2, team 50 gives class 10, club 1 and second club 0.
        team::ShownTeam shown;
        shown.teamID = teamID;
        shown.classID = long(field("Teams", teamID, "ClassID").ToLong());
        shown.clubID = long(field("Teams", teamID, "ClubID").ToLong());
        const COleVariant second = field("Teams", teamID, "ClubID2");
        shown.secondClubID = second.IsNull() ? 0 : long(second.ToLong());
        sub->SetTeam(shown);
        QCoreApplication::processEvents();
        return sub;
    }
    // The order matters: the view is detached while the document still exists, then deleted, and
    // then the base class cleans up. The document may already be null, because a test that closes
    // it itself resets the pointer.
    void TearDown() override
    {
        if (members && doc)
            doc->RemoveView(members.get());
        members.reset();
        PlayersViewFixture::TearDown();
    }
    // Ids of the persons listed, in ascending order, so a comparison does not depend on how the
    // view sorts. The append row carries 0 as its item data and is left out.
    QList<long> rowsOf(CPlayersView* view)
    {
        QList<long> ids;
        for (int row = 0; row < view->GetList()->GetItemCount(); ++row)
            if (const long id = long(view->GetList()->GetItemData(row)))
                ids << id;
        std::sort(ids.begin(), ids.end());
        return ids;
    }

    // Stays empty in tests that never call openMembers; TearDown allows for that.
    std::unique_ptr<CTeamPlayersSubView> members;
};

// The same command as in an individual tournament must bring up the team variant, with its own
// settings section and column set. The team name in the last check is found through the TeamID
// that WriteTeams stored for person 107.
TEST_F(TeamPlayersViewTest, TheParticipantsCommandOpensTheTeamList)
{
    CTeamPlayersView* view = openTeamList();
    ASSERT_NE(view, nullptr);
    EXPECT_STREQ(view->GetRuntimeClassName(), "CTeamPlayersView");
    EXPECT_EQ(view->Columns().Section(), QStringLiteral("ViewTeamPlayers"));
    EXPECT_EQ(view->Columns().All(), team::kAll);
    EXPECT_TRUE(view->Columns().IsShown(ColTeam));
    EXPECT_EQ(view->CellOf(rowOf(view, 107), ColTeam), QStringLiteral("TTC Neustadt I"));
}

// A team fixes the class of its members in both kinds of tournament, but their club just where
// teams are formed by clubs. So person 107 in team 50 has neither cell editable with
// TEAM_KIND_CLUBS, while with TEAM_KIND_DISTRICTS the club gets its list back. Person 102 has no
// team and may change both.
TEST_F(TeamPlayersViewTest, AMembersClubCellIsNotEditableInAClubTeamTournament)
{
    struct Case
    {
        const char* what;
        int teamKind;
        long person;
        unsigned club, cls;
    };
    const Case cases[] = {
        {"member of a club team", TEAM_KIND_CLUBS, 107, edit::None, edit::None},
        {"player without team", TEAM_KIND_CLUBS, 102, edit::List, edit::List},
        {"member of a district team", TEAM_KIND_DISTRICTS, 107, edit::List, edit::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CTeamPlayersView* view = openTeamList(c.teamKind);
        ASSERT_NE(view, nullptr);
        select(view, c.person);
        EXPECT_EQ(editorOf(view, ColClub), c.club);
        EXPECT_EQ(editorOf(view, ColClass), c.cls);
        // Selecting the append row frees both cells for a new person.
        CRepListCtrl* list = view->GetList();
        list->SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
        list->SetItemState(list->GetItemCount() - 1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        EXPECT_EQ(editorOf(view, ColClub), edit::List);
        // The team kind is written while a file is being opened, so each case needs a new file and
        // closes the old one. The pointer is cleared because TearDown tests it before using the
        // document.
        doc->OnCloseDocument();
        doc = nullptr;
        QCoreApplication::processEvents();
    }
}

// The same name is typed twice into the row of person 102, first answered with No, then with Yes,
// so the first attempt must leave nothing behind that would change the second.
TEST_F(TeamPlayersViewTest, TypingANewTeamNameCreatesATeamOfTheRowsClassAndClub)
{
    CTeamPlayersView* view = openTeamList();
    ASSERT_NE(view, nullptr);
    // Brandt (102): club 2, Herren.
    port.Answer(IDNO, Expect::Id(IDS_TP_ADD_TEAM));
    EXPECT_FALSE(edit(view, rowOf(view, 102), {{ColTeam, QStringLiteral("Altdorf I")}})) << "No keeps the row open";
    EXPECT_EQ(CountRows(db(), "Teams"), 2);
    port.Answer(IDYES, Expect::Text(QStringLiteral("Mannschaft 'Altdorf I' nicht in Liste gefunden.")));
    ASSERT_TRUE(edit(view, rowOf(view, 102), {{ColTeam, QStringLiteral("Altdorf I")}}));
    // The new team's id is not known beforehand; it is read from the person, which also proves
    // that he was put into the team.
    const COleVariant team = field("Persons", 102, "TeamID");
    ASSERT_FALSE(team.IsNull());
    EXPECT_EQ(field("Teams", team.ToLong(), "Name").ToString(), QStringLiteral("Altdorf I"));
    EXPECT_EQ(field("Teams", team.ToLong(), "ClassID").ToLong(), 10);
    EXPECT_EQ(field("Teams", team.ToLong(), "ClubID").ToLong(), 2);
    // An existing team of the class is taken without a question.
    ASSERT_TRUE(edit(view, rowOf(view, 103), {{ColTeam, QStringLiteral("TTC Neustadt I")}}));
    // Person 103 is in Herren like team 50, so the name is found among the teams of his class.
    EXPECT_EQ(field("Persons", 103, "TeamID").ToLong(), 50);

    // The append row has no stored person a new team could take its class and club from: refused.
    CRepListCtrl* list = view->GetList();
    const int append = list->GetItemCount() - 1;
    ASSERT_EQ(list->GetItemData(append), 0u);
    port.Answer(IDYES, Expect::Id(IDS_TP_ADD_TEAM));
    // Even Yes does not help here: the edit fails and neither record is written. The three teams
    // counted next are 50, 51 and the "Altdorf I" made above.
    EXPECT_FALSE(edit(view, append, {{ColName, QStringLiteral("Neu")}, {ColTeam, QStringLiteral("Zuwachs I")}}));
    EXPECT_EQ(CountRows(db(), "Teams"), 3) << "no team for the append row";
    EXPECT_EQ(CountRows(db(), "Persons", QStringLiteral("Name = 'Neu'")), 0);
}

// The class cell as its editor delivers the text: a name that is no class is refused ("Unerlaubte
// Klasse"), a class the row's typed rating does not fit is refused and the former class put back.
TEST_F(TeamPlayersViewTest, ATypedClassIsCheckedWithTheRowsRating)
{
    // The file is opened directly instead of through openTeamList, because besides the teams it
    // needs a rating limit on class 12, which is "Jugend".
    tourneytest::TourneyData data;
    data.kind = TOURNEY_KIND_TEAM;
    data.title = QStringLiteral("Mannschaftsmeisterschaften");
    ASSERT_TRUE(open(data, [](CDaoDatabase* db) {
        WriteTeams(db, TEAM_KIND_CLUBS);
        CDaoRecordset rs(db);
        rs.m_strFilter = QStringLiteral("ID = 12");
        rs.Open(dbOpenDynaset, QStringLiteral("[Classes]"));
        rs.Edit();
        // With 1300 as the highest rating, 1712 is too high for the class and 1250 fits.
        rs.SetFieldValue(QStringLiteral("TTRMax"), S(1300));
        rs.Update();
    }));
    auto* view = dynamic_cast<CTeamPlayersView*>(openPlayers());
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->Columns().IsShown(ColTTR));
    CRepListCtrl* list = view->GetList();
    list->CreateEditCtrls(rowOf(view, 102));  // Brandt, Herren, rated above 1300
    CCtrlElem* cls = list->GetCtrlElem(view->GetVisibleColumnPos(ColClass));
    CCtrlElem* ttr = list->GetCtrlElem(view->GetVisibleColumnPos(ColTTR));
    ASSERT_NE(cls, nullptr);
    ASSERT_NE(ttr, nullptr);
    // One editing session serves all cases. An unknown class leaves the typed text standing, while
    // a known class that does not fit is replaced by "Herren", so the text afterwards tells the
    // two refusals apart.
    struct Case
    {
        const char* rating;
        const char* typed;
        int answer;
        const char* shown;
        bool box;
    };
    const Case cases[] = {
        {"1712", "Senioren", -1, "Senioren", true},  // no such class
        {"1712", "Jugend", -1, "Herren", true},      // the rating is above the class's limit
        {"1250", "Jugend", 0, "Jugend", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // The rating is put into its open editor before the class is checked. Nothing is stored in
        // between, so that 1250 passes shows that the check reads the typed rating and not the
        // stored one.
        ttr->SetText(QString::fromUtf8(c.rating));
        cls->SetText(QString::fromUtf8(c.typed));
        if (c.box)
            port.Answer(IDOK);
        CPlayersView* players = view;
        // The cell is named by the base id plus its visible position. The result is -1 for a
        // refused text and 0 for an accepted one.
        EXPECT_EQ(players->OnCellCheck(
                      list, listview::kCellEditorBaseId + unsigned(view->GetVisibleColumnPos(ColClass)), nullptr),
                  c.answer);
        EXPECT_EQ(cls->GetText(), QString::fromUtf8(c.shown));
        // Fails if a prepared answer was left over, that is, if an expected message did not
        // appear.
        port.VerifyAllUsed();
        // Puts the stored class back, since the first case leaves "Senioren" in the editor and the
        // last one "Jugend".
        cls->SetText(QStringLiteral("Herren"));
    }
    // An accepted class gives the open team editor's list the teams of that class.
    CCtrlElem* team = list->GetCtrlElem(view->GetVisibleColumnPos(ColTeam));
    ASSERT_NE(team, nullptr);
    ASSERT_NE(team->GetListboxPtr(), nullptr);
    // The rating editor still holds 1250 from the last case; this test sets a limit for "Jugend"
    // alone, so "Damen" is accepted.
    cls->SetText(QStringLiteral("Damen"));
    CPlayersView* players = view;
    EXPECT_EQ(players->OnCellCheck(list, listview::kCellEditorBaseId + unsigned(view->GetVisibleColumnPos(ColClass)),
                                   nullptr),
              0);
    QStringList offered;
    // The offered names are read from the editor's own list box. Team 51 belongs to class 11 and
    // must be there; team 50 belongs to class 10 and must have gone.
    for (int i = 0; i < team->GetListboxPtr()->count(); ++i)
        offered << team->GetListboxPtr()->item(i)->text();
    EXPECT_TRUE(offered.contains(QStringLiteral("Damen Nord"))) << offered.join('|').toStdString();
    EXPECT_FALSE(offered.contains(QStringLiteral("TTC Neustadt I"))) << offered.join('|').toStdString();
    list->DeleteEditCtrls(false);
}

// The team cell as its editor delivers the text: a team of the row's class is taken, an unknown one is
// asked about (No refuses the text, Yes makes the team of the row's class and club at once).
TEST_F(TeamPlayersViewTest, ATypedTeamIsCheckedAsItsEditorDeliversIt)
{
    // Here the check is called directly and the row is never stored, so whatever reaches the Teams
    // table was written by the check itself.
    CTeamPlayersView* view = openTeamList();
    ASSERT_NE(view, nullptr);
    CRepListCtrl* list = view->GetList();
    list->CreateEditCtrls(rowOf(view, 102));  // Brandt, club 2, Herren
    CCtrlElem* team = list->GetCtrlElem(view->GetVisibleColumnPos(ColTeam));
    ASSERT_NE(team, nullptr);
    struct Case
    {
        const char* typed;
        int box;  // the answer to the question, 0 when none is asked
        int answer;
        long teams;
    };
    // The check answers 0 for a team that exists, -1 for a refused text and 1 when it has made a
    // team. The count of teams goes 2, 2, 3: No adds nothing, and the same name typed again with
    // Yes adds one.
    const Case cases[] = {{"TTC Neustadt I", 0, 0, 2}, {"Zuwachs II", IDNO, -1, 2}, {"Zuwachs II", IDYES, 1, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        team->SetText(QString::fromUtf8(c.typed));
        if (c.box)
            port.Answer(c.box, Expect::Id(IDS_TP_ADD_TEAM));
        CPlayersView* players = view;
        EXPECT_EQ(players->OnCellCheck(list, listview::kCellEditorBaseId + unsigned(view->GetVisibleColumnPos(ColTeam)),
                                       nullptr),
                  c.answer);
        port.VerifyAllUsed();
        EXPECT_EQ(CountRows(db(), "Teams"), c.teams);
    }
    const COleVariant made = FieldOf(db(), "Teams", QStringLiteral("Name = 'Zuwachs II'"), "ClassID");
    ASSERT_FALSE(made.IsNull());
    // Class 10 is the "Herren" of the edited row; the typed name says nothing about a class.
    EXPECT_EQ(made.ToLong(), 10);
    list->DeleteEditCtrls(false);
}

// Before a new team is made, teams of clubs with a similar name are offered in a dialog. Taking
// one puts the player into that team, and no question about adding a team is prepared here.
TEST_F(TeamPlayersViewTest, ATypedTeamNameOffersTheTeamsOfSimilarClubs)
{
    CTeamPlayersView* view = openTeamList();
    ASSERT_NE(view, nullptr);
    // Brandt (102) is in Herren; "TTC Neustadt" is similar, and its Herren team is offered.
    port.AnswerDialog<SimilarTeamRequest>(IDOK, [](SimilarTeamRequest& r) {
        EXPECT_EQ(r.typed, QStringLiteral("Neustadt 2"));
        // "Damen Nord" belongs to "TTC Neustadt" as well, but its class is 11 and the row's is 10,
        // so one name is left.
        EXPECT_EQ(r.names, QStringList{QStringLiteral("TTC Neustadt I")});
        r.useChosen = true;
        // value(0) gives an empty string for an empty list instead of failing, so a missing offer
        // shows up in the checks and does not stop the program.
        r.chosen = r.names.value(0);
    });
    ASSERT_TRUE(edit(view, rowOf(view, 102), {{ColTeam, QStringLiteral("Neustadt 2")}}));
    EXPECT_EQ(field("Persons", 102, "TeamID").ToLong(), 50);
    EXPECT_EQ(CountRows(db(), "Teams"), 2) << "no team added";
    EXPECT_EQ(view->CellOf(rowOf(view, 102), ColTeam), QStringLiteral("TTC Neustadt I"));
}

// Richter is added because his rating lies between the other two while his id is the highest:
// sorted by id the list would read 107, 114, 117, by rating it reads 107, 117, 114.
TEST_F(TeamPlayersViewTest, TheMembersAreListedByRatingHighestFirst)
{
    CTeamPlayersView* view = openTeamList();
    ASSERT_NE(view, nullptr);
    // Richter (117, 1755) joins Günther (107, 1804) and Neumann (114, 1699).
    ASSERT_TRUE(edit(view, rowOf(view, 117), {{ColTeam, QStringLiteral("TTC Neustadt I")}}));
    CTeamPlayersSubView* sub = openMembers(50);
    // The rows are collected as they stand; rowsOf would sort them by id and hide the order under
    // test.
    QList<long> order;
    for (int row = 0; row < sub->GetList()->GetItemCount(); ++row)
        if (const long id = long(sub->GetList()->GetItemData(row)))
            order << id;
    EXPECT_EQ(order, (QList<long>{107, 117, 114}));
}

// Deleting a person who belongs to a team is refused with a message naming both. The record must
// remain in the file and the row in the list.
TEST_F(TeamPlayersViewTest, AMemberIsNotDeleted)
{
    CTeamPlayersView* view = openTeamList();
    ASSERT_NE(view, nullptr);
    select(view, 107);
    port.Answer(IDOK, Expect::Text(QStringLiteral("Der Spieler 'Günther, Gerd' kann nicht gelöscht werden, weil er "
                                                  "bereits zu der Mannschaft 'TTC Neustadt I' gehört.")));
    view->OnRecordDelete();
    EXPECT_EQ(CountRows(db(), "Persons", QStringLiteral("ID = 107")), 1);
    EXPECT_GE(rowOf(view, 107), 0);
}

// Two members are taken out in one run that is cancelled at the second. The two line-ups differ in
// whether a match refers to them: 700 is used and holds Neumann, 701 is unused and holds Günther.
TEST_F(TeamPlayersViewTest, TheMembersListShowsTheTeamAndTakesPlayersOut)
{
    ASSERT_NE(openTeamList(), nullptr);
    CTeamPlayersSubView* sub = openMembers(50);
    EXPECT_EQ(rowsOf(sub), (QList<long>{107, 114}));
    // The team is the same for all rows of this list, and neither its column nor the start
    // number's can be shown at all.
    EXPECT_FALSE(sub->Columns().All() & (Bit(ColTeam) | Bit(ColStartNum)));
    EXPECT_EQ(sub->GetList()->GetEditType(sub->GetVisibleColumnPos(ColClass)), edit::None);
    // Neumann stands at the fourth singles place of a line-up a match uses: he stays.
    AddRow(db(), "TeamSelections", {{"ID", L(700)}, {"TeamID", L(50)}, {"Single4_ID", L(114)}});
    // This reference from a match is what makes line-up 700 a used one.
    AddRow(db(), "TeamMatches", {{"ID", L(800)}, {"TeamSelectionID1", L(700)}});
    // Günther's current line-up is unused: it goes with him.
    AddRow(db(), "TeamSelections", {{"ID", L(701)}, {"TeamID", L(50)}, {"Double3_ID2", L(107)}});
    {
        CDaoRecordset rs(db());
        rs.m_strFilter = QStringLiteral("ID = 50");
        rs.Open(dbOpenDynaset, QStringLiteral("[Teams]"));
        rs.Edit();
        // Team 50 points to line-up 701 as its current one. When that line-up is deleted, this
        // reference has to become null too, which is checked below.
        rs.SetFieldValue(QStringLiteral("TeamSelectionID"), L(701));
        rs.Update();
    }
    CRepListCtrl* list = sub->GetList();
    list->SetItemState(rowOf(sub, 107), LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    // Adds the second row to the selection without clearing the first, so both players are handled
    // by one command.
    list->SetItemState(rowOf(sub, 114), LVIS_SELECTED, LVIS_SELECTED);
    // Cancel on the second player ends the run; the first stays out of the team and is announced.
    struct Spy : CViewBase
    {
        void OnUpdate(CViewBase*, long hint, CObject*) override { hints << hint; }
        QList<long> hints;
    } spy;
    doc->AddView(&spy);
    // One answer is enough: Günther's unused line-up raises no question, so this one belongs to
    // Neumann.
    port.Answer(IDCANCEL, Expect::Id(IDS_TP_LINEUP_USED_MALE));
    sub->OnRemoveFromTeam();
    QCoreApplication::processEvents();
    // The spy lives on the stack, so it is detached before the first ASSERT that could leave the
    // function.
    doc->RemoveView(&spy);
    ASSERT_FALSE(spy.hints.isEmpty());
    // The hint is a set of bits; just the participants' bit is tested, whatever else is announced
    // with it.
    EXPECT_TRUE(spy.hints.first() & hint::Participants);
    EXPECT_TRUE(field("Persons", 107, "TeamID").IsNull());
    EXPECT_EQ(field("Persons", 114, "TeamID").ToLong(), 50);
    EXPECT_TRUE(field("Teams", 50, "TeamSelectionID").IsNull());
    EXPECT_EQ(CountRows(db(), "TeamSelections", QStringLiteral("ID = 701")), 0);
    EXPECT_EQ(CountRows(db(), "TeamSelections", QStringLiteral("ID = 700")), 1);
    EXPECT_EQ(rowsOf(sub), QList<long>{114});
    EXPECT_EQ(CountRows(db(), "Persons", QStringLiteral("ID = 107")), 1) << "taken out, not deleted";
}

// The append row of a members' list is prefilled from the team given to SetTeam. Class and club
// stand in the editors before anything is typed, and they are stored although the name is the one
// cell reported as changed.
TEST_F(TeamPlayersViewTest, ANewMemberStartsInTheTeamsClassAndClub)
{
    ASSERT_NE(openTeamList(), nullptr);
    CTeamPlayersSubView* sub = openMembers(50);
    CRepListCtrl* list = sub->GetList();
    const int append = list->GetItemCount() - 1;
    list->SetItemState(append, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    list->CreateEditCtrls(append);
    ASSERT_TRUE(list->IsEditing());
    EXPECT_EQ(list->GetCtrlElem(sub->GetVisibleColumnPos(ColClass))->GetText(), QStringLiteral("Herren"));
    EXPECT_EQ(list->GetCtrlElem(sub->GetVisibleColumnPos(ColClub))->GetText(), QStringLiteral("TTC Neustadt"));
    list->GetCtrlElem(sub->GetVisibleColumnPos(ColName))->SetText(QStringLiteral("Neu"));
    // The text was set by the program, so the test reports the change to the view itself before
    // the row is stored.
    sub->OnCellChanged(list, listview::kCellEditorBaseId + unsigned(sub->GetVisibleColumnPos(ColName)));
    ASSERT_TRUE(list->UpdateItem());
    QCoreApplication::processEvents();
    const long id = long(FieldOf(db(), "Persons", QStringLiteral("Name = 'Neu'"), "ID").ToLong());
    // No cell of this list shows the team, so the TeamID must come from the list's own team.
    EXPECT_EQ(field("Persons", id, "TeamID").ToLong(), 50);
    EXPECT_EQ(field("Persons", id, "ClassID").ToLong(), 10);
    EXPECT_EQ(field("Persons", id, "ClubID").ToLong(), 1);
}

TEST_F(TeamPlayersViewTest, Pictures)
{
    CTeamPlayersView* view = openTeamList();
    ASSERT_NE(view, nullptr);
    select(view, 107);
    // The view sits some levels below its window in the program frame, so the parents are climbed
    // until the MDI window is found and can be maximised.
    for (QWidget* w = view->parentWidget(); w; w = w->parentWidget())
        if (auto* child = qobject_cast<QMdiSubWindow*>(w))
            child->showMaximized();
    picture(frame, "team-players.png");
    CTeamPlayersSubView* sub = openMembers(50);
    // The members' list stands outside the program window, so its caption is made active by hand
    // and the picture is taken of the list itself.
    sub->Caption()->SetActive(true);
    picture(sub, "team-members.png");
}

}  // namespace
