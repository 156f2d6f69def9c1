// The teams view in the program window over a team tournament: opened from
// the menu above the players of the selected team, its column commands, the
// team kind, editing teams in place, the commands on selected teams and the
// team list printed into a PDF file.

#include "app/players/ui/PlayersFixture.h"

#include "clubs/RenameTeamsRequest.h"
#include "clubs/TeamsColumns.h"
#include "clubs/ui/AssignPlayersDlg.h"
#include "clubs/ui/RenameTeamsDlg.h"
#include "clubs/ui/TeamsPrint.h"
#include "clubs/ui/TeamsView.h"
#include "kit/ui/ViewToolBar.h"
#include "document/AssignPlayersRequest.h"
#include "games/lineups/LineupRequests.h"
#include "shell/ui/MainFrame.h"
#include "foundation/controls/FixToolBar.h"
#include "players/AssignPartnersRequest.h"
#include "players/PlayerDataRequests.h"
#include "players/PlayersFilter.h"
#include "players/PlayersFilterRequest.h"
#include "players/ReceiptOffer.h"
#include "graphics/DocFormDef.h"
#include "graphics/TextObject.h"
#include "players/ui/AssignPartnersDlg.h"
#include "players/PlayersColumns.h"
#include "players/ui/TeamPlayersSubView.h"

#include "foundation/controls/CtrlElem.h"
#include "foundation/controls/StaticEx.h"
#include "foundation/controls/RepListListener.h"
#include "foundation/util/Registry.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"
#include "kit/ListViewTypes.h"
#include "support/PdfFiles.h"
#include "support/RawSql.h"
#include "support/PopupMenus.h"
#include "printing/PrintRequests.h"
#include "foundation/appbase/ZorLibApp.h"
#include "ui/CommandIds.h"
#include "ui/MDIChildWnd.h"
#include "ui/ResourceScript.h"
#include "stringids/teams.h"
#include "stringids/meanwhile.h"
#include "competitions/view/SelectComboboxRequest.h"

#include <algorithm>

#include <QLabel>
#include <QListWidget>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTreeWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QStatusBar>
#include <QToolBar>
#include <QMenuBar>
#include <QPrinter>
#include <QFileInfo>
#include <QHeaderView>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace {

using namespace playerstest;
using namespace zor::clubs;
using zortest::Expect;

// Team 50 "TTC Neustadt I" (Herren, club 1) with Günther (107) and Neumann (114);
// team 51 "Damen Nord" (Damen, clubs 1 and 2) with Albers (101).
void WriteTeams(CDaoDatabase* db)
{
    // A team of one club is stored with that club in both fields, as team 50 is here. Team 51
    // below has two different clubs and is the one that makes the second club column show up.
    AddRow(db, "Teams",
           {{"ID", L(50)},
            {"Name", T("TTC Neustadt I")},
            {"ClassID", L(10)},
            {"ClubID", L(1)},
            {"ClubID2", L(1)},
            {"Announced", Yes()}});
    AddRow(db, "Teams",
           {{"ID", L(51)},
            {"Name", T("Damen Nord")},
            {"ClassID", L(11)},
            {"ClubID", L(1)},
            {"ClubID2", L(2)},
            {"Announced", Yes()}});
    // The persons are in the database already, so this only sets their team. The filter makes the
    // person the record that Edit works on, and Edit and Update must enclose SetFieldValue for the
    // value to be written. Afterwards team 50 has two players and team 51 one, which several tests
    // rely on.
    for (const auto& [person, team] : {std::pair{107L, 50L}, std::pair{114L, 50L}, std::pair{101L, 51L}}) {
        CDaoRecordset rs(db);
        rs.m_strFilter = QStringLiteral("ID = %1").arg(person);
        rs.Open(dbOpenDynaset, QStringLiteral("[Persons]"));
        rs.Edit();
        rs.SetFieldValue(QStringLiteral("TeamID"), L(team));
        rs.Update();
    }
    // With the team kind "districts" a team's ClubID holds the ID of one of these rows instead of
    // a club's.
    AddRow(db, "Districts", {{"ID", L(1)}, {"District", T("Nord")}});
    AddRow(db, "Districts", {{"ID", L(2)}, {"District", T("Süd")}});
}

// Writes into the first record of the configuration table, as no filter is set. A document that is
// already open goes on with the value it has read, until its configuration record is queried
// again.
void SetTeamKind(CDaoDatabase* db, int kind)
{
    CDaoRecordset rs(db);
    rs.Open(dbOpenDynaset, QStringLiteral("[Configuration]"));
    rs.Edit();
    rs.SetFieldValue(QStringLiteral("TeamKind"), COleVariant(long(kind)));
    rs.Update();
}

class TeamsViewTest : public PlayersViewFixture
{
protected:
    // The teams and the team kind are written by the function handed to open, ahead of the command
    // that shows the list. The view is then looked up in the document by its type. A null result
    // means that the tournament did not open or has no such view, so each caller asserts it first.
    CTeamsView* openTeams(int teamKind = TEAM_KIND_CLUBS)
    {
        tourneytest::TourneyData data;
        data.kind = TOURNEY_KIND_TEAM;
        data.title = QStringLiteral("Mannschaftsmeisterschaften");
        if (!open(data, [teamKind](CDaoDatabase* db) {
                WriteTeams(db);
                SetTeamKind(db, teamKind);
            }))
            return nullptr;
        frame->Router()->Execute(ID_VIEW_TEAMS);
        QCoreApplication::processEvents();
        return doc->GetView<CTeamsView>();
    }
    // The rows carry the team's ID as item data. Tests look a team up by it each time, since
    // sorting, filtering and editing can move the rows. A team that is not listed gives -1.
    int rowOf(CTeamsView* view, long id) const
    {
        CRepListCtrl* list = view->GetList();
        for (int row = 0; row < list->GetItemCount(); ++row)
            if (long(list->GetItemData(row)) == id)
                return row;
        return -1;
    }
    // Selects the rows by clicks on their name cells (Ctrl for the second and later).
    void select(CTeamsView* view, std::initializer_list<long> ids)
    {
        // The first click replaces the selection and the later ones add to it. An ID given twice
        // would be taken out again, because Ctrl toggles a row. The assertion leaves this helper
        // alone, so a test goes on after it and can check the selected count itself.
        CRepListCtrl* list = view->GetList();
        bool first = true;
        for (long id : ids) {
            const int row = rowOf(view, id);
            ASSERT_GE(row, 0);
            QRect cell;
            list->Geometry().GetSubItemRect(row, 0, LVIR_LABEL, &cell);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, first ? Qt::NoModifier : Qt::ControlModifier,
                              cell.center());
            first = false;
        }
        QCoreApplication::processEvents();
    }
    // Editors are numbered by the position of their column among the visible ones, not by the
    // column constant. The number therefore changes when a column further left is shown or hidden,
    // and is worked out anew for each call.
    unsigned editorId(CTeamsView* view, int column) const
    {
        return listview::kCellEditorBaseId + unsigned(view->GetVisibleColumnPos(column));
    }
    // Opens the row's editors, types the texts into the cells (each cell checked as when it is left) and commits.
    bool editRow(CTeamsView* view, int row, std::initializer_list<std::pair<int, QString>> cells)
    {
        // The cells are handled in the order given, so questions and messages come in that order
        // too. The result is false when a cell has no editor, when its check returns a negative
        // value, or when the commit of the whole row is refused. In each of these cases the
        // editors are closed, so that the next row can be opened.
        CRepListCtrl* list = view->GetList();
        list->CreateEditCtrls(row);
        IRepListListener* listener = view;
        for (const auto& [column, text] : cells) {
            CCtrlElem* editor = list->GetCtrlElem(view->GetVisibleColumnPos(column));
            EXPECT_NE(editor, nullptr) << "column " << column;
            if (!editor) {
                list->DeleteEditCtrls(false);
                return false;
            }
            editor->SetText(text);
            // The test tells the view of the change itself and then runs the check that belongs to
            // leaving the cell. Both get the same editor number.
            view->OnCellChanged(list, editorId(view, column));
            if (listener->OnCellCheck(list, editorId(view, column), nullptr) < 0) {
                list->DeleteEditCtrls(false);
                return false;
            }
        }
        const bool ok = list->UpdateItem();
        QCoreApplication::processEvents();
        // A refused commit leaves the row open with its editors, so they are taken away here.
        if (!ok)
            list->DeleteEditCtrls(false);
        return ok;
    }
    // Collects the texts of the items in all menus and submenus into one flat list, without
    // separators and submenu titles. An item that was inserted twice is then found by count(),
    // wherever it stands. The walk is held in a std::function because it calls itself.
    QStringList menuTexts() const
    {
        QStringList texts;
        std::function<void(QMenu*)> walk = [&](QMenu* menu) {
            for (QAction* a : menu->actions()) {
                if (a->menu())
                    walk(a->menu());
                else if (!a->isSeparator())
                    texts << a->text();
            }
        };
        for (QAction* top : frame->menuBar()->actions())
            if (top->menu())
                walk(top->menu());
        return texts;
    }
    QString header(CTeamsView* view, int column) const
    {
        return view->GetList()->GetColumnText(view->GetVisibleColumnPos(column));
    }
    // The team kind as the options page leaves it: stored, and the document's configuration record read again.
    void setTeamKind(int kind)
    {
        // This alone changes nothing on the screen. The view renames its columns and menu items
        // when the test announces hint::Options afterwards.
        SetTeamKind(db(), kind);
        doc->GetTourneySet()->Requery();
    }
    // Reads the IDs from the database and not from the list, so the tests see what was really
    // stored. The criteria are an SQL condition, for example "Name = 'Nord I'".
    QList<long> ids(const char* table, const QString& criteria) const
    {
        CDaoRecordset rs(db());
        rs.m_strFilter = criteria;
        rs.Open(dbOpenDynaset, QStringLiteral("[%1]").arg(QLatin1String(table)));
        QList<long> out;
        for (; !rs.IsEOF(); rs.MoveNext())
            out << rs.GetFieldValue(QStringLiteral("ID")).ToLong();
        return out;
    }
    // The default of -1 tells a value that was not stored apart from a column set that was.
    int specialColumnsStored() const
    {
        return CRegistry().GetProfileInt(QStringLiteral("ViewTeams"), QStringLiteral("SpecialColumns"), -1);
    }
};

TEST_F(TeamsViewTest, TheTeamsCommandOpensTheListAboveThePlayersOfTheSelectedTeam)
{
    CTeamsView* view = openTeams();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Columns().Section(), QStringLiteral("ViewTeams"));
    // The list ends with an empty row for adding a team, so its item count is one more than the
    // number of teams. The status line below counts the two teams alone.
    EXPECT_EQ(view->GetList()->GetItemCount(), 3) << "two teams and the append row";
    EXPECT_TRUE(view->Columns().IsShown(ColUnit2)) << "a team has a second club";
    EXPECT_EQ(view->CellOf(rowOf(view, 51), ColUnit2), QStringLiteral("SV Blau-Weiß Altdorf"));
    EXPECT_EQ(view->StatusBar()->currentMessage(), QStringLiteral("Anzahl der Mannschaften: 2"));
    EXPECT_GE(view->StatusBar()->y() + view->StatusBar()->height(), view->height()) << "along the bottom";
    EXPECT_LE(view->GetList()->geometry().bottom(), view->StatusBar()->y()) << "the list ends above it";
    // The class bar is a bar of the main window, right of the main tool bar, while the teams view is active.
    QToolBar* classBar = view->ClassToolBar().Bar();
    QToolBar* tools = frame->findChild<QToolBar*>(QStringLiteral("MainToolBar"));
    ASSERT_NE(tools, nullptr);
    EXPECT_TRUE(classBar->isVisible());
    // The same top edge and a left edge beyond the main tool bar's right one mean that both bars
    // share one line.
    EXPECT_EQ(classBar->y(), tools->y());
    EXPECT_GE(classBar->x(), tools->x() + tools->width());
    auto* sub = doc->GetView<CTeamPlayersSubView>();
    ASSERT_NE(sub, nullptr);
    select(view, {50});
    // The click in the upper list must reach the lower pane through the program: the pane then
    // knows the team with its class and lists that team's players.
    EXPECT_EQ(sub->Team().teamID, 50);
    EXPECT_EQ(sub->Team().classID, 10);
    EXPECT_EQ(sub->GetList()->GetItemCount(), 3) << "Günther, Neumann and the append row";
    picture(frame, "teams-view.png");
    // Another window active: the class bar goes.
    frame->Router()->Execute(ID_VIEW_PARTICIPANTS);
    QCoreApplication::processEvents();
    EXPECT_FALSE(classBar->isVisible());
}

// A team's class change refused because another computer took its players away while the question stood: the
// players pane shows what is stored, not the players it listed before.
TEST_F(TeamsViewTest, ARefusedClassChangeLeavesThePlayersPaneShowingTheFile)
{
    CTeamsView* view = openTeams();
    ASSERT_NE(view, nullptr);
    auto* sub = doc->GetView<CTeamPlayersSubView>();
    ASSERT_NE(sub, nullptr);
    select(view, {50});
    ASSERT_EQ(sub->GetList()->GetItemCount(), 3) << "Günther, Neumann and the append row";
    // The three answers follow the course of the command: the new class is chosen, the question
    // about the team's players is answered with Yes, and the message that the record was changed
    // meanwhile is closed.
    port.AnswerDialog<SelectComboboxRequest>(IDOK, [](SelectComboboxRequest& r) { r.text = QStringLiteral("Damen"); });
    // The function runs while the question stands, before Yes is returned. It opens the same file
    // a second time and clears the players' team there, so the program learns of it only when it
    // goes on with the class change.
    port.AnswerAfter(IDYES, Expect::Id(IDS_TV_CLASS_WITH_PLAYERS), [this] {
        CDaoDatabase other;
        other.Open(doc->GetDatabasePath());
        other.GetConnection().Prepare(QStringLiteral("UPDATE Persons SET TeamID = NULL WHERE TeamID = 50")).Step();
    });
    port.Answer(IDOK, Expect::Id(IDS_MW_RECORD_CHANGED_NAMELESS));
    frame->Router()->Execute(ID_TV_CLASS_SET);
    QCoreApplication::processEvents();
    // Checked here as well as at the end, so that a message that did not come is reported before
    // the states that follow from it.
    port.VerifyAllUsed();
    EXPECT_EQ(view->CellOf(rowOf(view, 50), ColClass), QStringLiteral("Herren")) << "nothing written";
    EXPECT_EQ(sub->GetList()->GetItemCount(), 1) << "the append row alone: the players left the team";
}

// A view without a window that notes the hints it is sent. With it a test can tell that the
// document informed its other views, without looking at what they show.
class TeamsHintSpy : public CViewBase
{
public:
    void OnUpdate(CViewBase*, long hint, CObject*) override { hints << hint; }
    QList<long> hints;
};

// A team stored without its second club gets its first one there when the list shows it, and the
// other windows hear of it; a team without any club keeps both empty.
TEST_F(TeamsViewTest, ATeamWithoutASecondClubGetsItsFirstClubStoredWhenListed)
{
    tourneytest::TourneyData data;
    data.kind = TOURNEY_KIND_TEAM;
    ASSERT_TRUE(open(data, [](CDaoDatabase* db) {
        WriteTeams(db);
        AddRow(db, "Teams", {{"ID", L(52)}, {"Name", T("SV Altdorf II")}, {"ClassID", L(10)}, {"ClubID", L(2)}});
        AddRow(db, "Teams", {{"ID", L(53)}, {"Name", T("Spielgemeinschaft")}, {"ClassID", L(10)}});
    }));
    // The field is empty in the file before the list is opened, so the value read further down was
    // written by showing the list.
    ASSERT_TRUE(field("Teams", 52, "ClubID2").IsNull());
    TeamsHintSpy spy;
    // The spy has to be added before the list opens, since the second club is stored while the
    // list is filled. The document is given a pointer to a local object, which is why it is
    // removed again at the end of the test.
    doc->AddView(&spy);
    frame->Router()->Execute(ID_VIEW_TEAMS);
    QCoreApplication::processEvents();
    CTeamsView* view = doc->GetView<CTeamsView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(field("Teams", 52, "ClubID2").ToLong(), 2);
    EXPECT_TRUE(field("Teams", 53, "ClubID2").IsNull());
    EXPECT_EQ(field("Teams", 50, "ClubID2").ToLong(), 1);
    EXPECT_EQ(field("Teams", 51, "ClubID2").ToLong(), 2);
    // A hint is a set of bits, so one update can announce several things. The test looks for the
    // teams bit in any of the updates.
    EXPECT_TRUE(std::any_of(spy.hints.cbegin(), spy.hints.cend(), [](long h) { return (h & hint::Teams) != 0; }));
    // Shown as a team of one club, before and after.
    EXPECT_TRUE(view->CellOf(rowOf(view, 52), ColUnit2).isEmpty());
    // By now the second club equals the first in the file. The list must still leave the cell
    // empty, as it names a second club only where it differs.
    frame->Router()->Execute(ID_VIEW_REFRESH);
    QCoreApplication::processEvents();
    EXPECT_TRUE(view->CellOf(rowOf(view, 52), ColUnit2).isEmpty());
    doc->RemoveView(&spy);
}

TEST_F(TeamsViewTest, ColumnTogglesChangeTheUsersColumnSet)
{
    CTeamsView* view = openTeams();
    ASSERT_NE(view, nullptr);
    // The column set is a mask with one bit for each column, so the expected values are built by
    // clearing bits from the standard set.
    EXPECT_EQ(view->ColumnChoice().Special(), kStandardColumns);
    frame->Router()->Execute(ID_PV_TTR);
    EXPECT_FALSE(view->Columns().IsShown(ColTTR));
    EXPECT_EQ(view->ColumnChoice().Special(), kStandardColumns & ~Bit(ColTTR));
    // The set is also kept for the user in the registry, as the same mask turned into an int.
    EXPECT_EQ(specialColumnsStored(), int(kStandardColumns & ~Bit(ColTTR)));
    // This one command takes out a group of columns, those of kSecondUnitBits, while the TTR
    // command above clears a single bit. The bit cleared before must stay cleared.
    frame->Router()->Execute(ID_TV_SECOND_CLUB);
    EXPECT_FALSE(view->Columns().IsShown(ColUnit2));
    EXPECT_EQ(view->ColumnChoice().Special(), kStandardColumns & ~Bit(ColTTR) & ~kSecondUnitBits);
    frame->Router()->Execute(ID_VIEW_ALL_COLUMNS);
    EXPECT_EQ(view->ColumnChoice().Special(), kAllColumns);
    for (int c = 0; c < ColumnCount; ++c)
        EXPECT_TRUE(view->Columns().IsShown(c)) << c;
    frame->Router()->Execute(ID_VIEW_IMPORTANT_COLUMNS);
    EXPECT_EQ(view->ColumnChoice().Special(), kImportantColumns);
    EXPECT_FALSE(view->Columns().IsShown(ColPaid));
}

TEST_F(TeamsViewTest, TheTeamKindRenamesHeadersAndMenuItemsOnce)
{
    CTeamsView* view = openTeams();
    ASSERT_NE(view, nullptr);
    // With all columns on, the headers of the unit columns exist and the district and region
    // columns are there to be hidden by the change of team kind.
    frame->Router()->Execute(ID_VIEW_ALL_COLUMNS);
    EXPECT_EQ(header(view, ColUnit), QStringLiteral("Verein"));
    EXPECT_EQ(menuTexts().count(QStringLiteral("&2. Verein")), 1);

    // The stored kind and the announcement belong together: the first makes the document read the
    // new value, the second makes the view act on it.
    setTeamKind(TEAM_KIND_DISTRICTS);
    doc->AnnounceChange(hint::Options);
    QCoreApplication::processEvents();
    EXPECT_EQ(header(view, ColUnit), QStringLiteral("Kreis"));
    EXPECT_EQ(header(view, ColUnit2), QStringLiteral("2. Kreis"));
    // When the teams themselves stand for districts, the columns for district and region are not
    // shown, and the menu no longer offers "Be&zirk".
    EXPECT_FALSE(view->Columns().IsShown(ColDistrict));
    EXPECT_FALSE(view->Columns().IsShown(ColRegion));
    QStringList texts = menuTexts();
    EXPECT_EQ(texts.count(QStringLiteral("&2. Kreis")), 1);
    EXPECT_EQ(texts.count(QStringLiteral("&2. Verein")), 0);
    EXPECT_EQ(texts.count(QStringLiteral("Be&zirk")), 0);

    setTeamKind(TEAM_KIND_CLUBS);
    // Announced twice on purpose. Items that are put back into the menu on each announcement would
    // show up here with a count of two.
    doc->AnnounceChange(hint::Options);
    doc->AnnounceChange(hint::Options);
    QCoreApplication::processEvents();
    texts = menuTexts();
    EXPECT_EQ(header(view, ColUnit), QStringLiteral("Verein"));
    EXPECT_EQ(texts.count(QStringLiteral("&2. Verein")), 1);
    EXPECT_EQ(texts.count(QStringLiteral("&Kreis")), 1) << "back once, not twice";
    EXPECT_EQ(texts.count(QStringLiteral("Be&zirk")), 1);
}

// The federation's options (0x40400) re-read the structure: structure 1 hides "Kreis" and offers it no more;
// back at structure 2 a list showing every other column shows it again.
TEST_F(TeamsViewTest, TheDistrictColumnFollowsTheFederationStructure)
{
    CTeamsView* view = openTeams();
    ASSERT_NE(view, nullptr);
    frame->Router()->Execute(ID_VIEW_ALL_COLUMNS);
    ASSERT_TRUE(view->Columns().IsShown(ColDistrict));
    CRegistry reg;
    for (const int structure : {1, 2}) {
        SCOPED_TRACE(structure);
        reg.WriteProfileInt(QStringLiteral("Settings"), QStringLiteral("FederationStructure"), structure);
        doc->AnnounceChange(hint::Options);
        // In the first round the column is still shown after the structure has become 1, in the
        // second it is still hidden after it has become 2. Both times the column waits for the
        // announcement below, which carries the clubs' sender bit as well.
        EXPECT_EQ(view->Columns().IsShown(ColDistrict), structure == 1) << "the options alone change nothing";
        doc->AnnounceChange(hint::sender::Clubs | hint::Options);
        QCoreApplication::processEvents();
        EXPECT_EQ(view->Columns().IsShown(ColDistrict), structure == 2);
        // Looks at the set of columns on offer and not at those shown: at structure 1 the user
        // cannot switch the district column on either.
        EXPECT_EQ((view->Columns().All() & zor::clubs::Bit(ColDistrict)) != 0, structure == 2);
        EXPECT_TRUE(view->Columns().IsShown(ColRegion));
    }
}

TEST_F(TeamsViewTest, AnUnknownClubBecomesANewClubAfterTheQuestion)
{
    CTeamsView* view = openTeams();
    ASSERT_NE(view, nullptr);
    // The append row is the last one of the list. Filling it in and committing it makes a new
    // team.
    const int append = view->GetList()->GetItemCount() - 1;
    // The question and the dialog for the club's data come when the unknown club is checked. The
    // dialog opens with the typed name, and the answer adds the district and the region, which
    // must arrive in the new club's record.
    port.Answer(IDYES, Expect::Id(IDS_TV_NEW_CLUB));
    port.AnswerDialog<ClubParamRequest>(IDOK, [](ClubParamRequest& r) {
        EXPECT_EQ(r.name, QStringLiteral("Zwergenverein Ypsilon"));
        r.district = QStringLiteral("Nord");
        r.region = QStringLiteral("Oberland");
    });
    ASSERT_TRUE(editRow(view, append,
                        {{ColName, QStringLiteral("Ypsilon I")}, {ColUnit, QStringLiteral("Zwergenverein Ypsilon")}}));
    const QList<long> clubs = ids("Clubs", QStringLiteral("Name = 'Zwergenverein Ypsilon'"));
    ASSERT_EQ(clubs.size(), 1);
    const QList<long> teams = ids("Teams", QStringLiteral("Name = 'Ypsilon I'"));
    ASSERT_EQ(teams.size(), 1);
    EXPECT_EQ(field("Teams", teams[0], "ClubID").ToLong(), clubs[0]);
    // A new team with one club gets the club's ID in both fields, as in the rows written by
    // WriteTeams.
    EXPECT_EQ(field("Teams", teams[0], "ClubID2").ToLong(), clubs[0]);
    EXPECT_EQ(field("Clubs", clubs[0], "District").ToString(), QStringLiteral("Nord"));
}

TEST_F(TeamsViewTest, AnUnknownDistrictIsRefused)
{
    CTeamsView* view = openTeams(TEAM_KIND_DISTRICTS);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(header(view, ColUnit), QStringLiteral("Kreis"));
    const int append = view->GetList()->GetItemCount() - 1;
    port.ExpectBox(Expect::Text(QStringLiteral("Kreis 'Mitte' nicht in Liste gefunden.")));
    EXPECT_FALSE(editRow(view, append, {{ColName, QStringLiteral("Mitte I")}, {ColUnit, QStringLiteral("Mitte")}}));
    EXPECT_EQ(port.Boxes().size(), 1);
    EXPECT_TRUE(ids("Teams", QStringLiteral("Name = 'Mitte I'")).isEmpty());
    // The refused row has been closed by editRow, so the last row is the append row again. Its
    // number is read anew instead of being taken from the variable above.
    ASSERT_TRUE(editRow(view, view->GetList()->GetItemCount() - 1,
                        {{ColName, QStringLiteral("Nord I")}, {ColUnit, QStringLiteral("Nord")}}));
    const QList<long> teams = ids("Teams", QStringLiteral("Name = 'Nord I'"));
    ASSERT_EQ(teams.size(), 1);
    EXPECT_EQ(field("Teams", teams[0], "ClubID").ToLong(), 1) << "the district's ID";
}

// A district or class another computer made after this view read its names is
// found when the cell is left (as on Return), not refused as unknown.
class TeamsViewMadeMeanwhileTest : public TeamsViewTest
{
protected:
    void typeANameMadeMeanwhile(int teamKind, const char* otherSql, int column, const char* typed, const char* field,
                                long id)
    {
        // The order matters: the view is opened first and has read its names by the time the new
        // row is written into the file behind its back.
        CTeamsView* view = openTeams(teamKind);
        ASSERT_NE(view, nullptr);
        zortest::ExecRaw(doc->GetPathName(), QString::fromUtf8(otherSql));
        const QString name = QStringLiteral("Neu ") + QString::fromUtf8(typed);
        // When the class is the name under test, the team still needs a club that exists, so that
        // nothing but the class can be refused.
        const QString unit = column == ColUnit ? QString::fromUtf8(typed) : QStringLiteral("TTC Neustadt");
        bool stored = false;
        if (column == ColUnit)
            stored = editRow(view, view->GetList()->GetItemCount() - 1, {{ColName, name}, {ColUnit, unit}});
        else
            stored = editRow(view, view->GetList()->GetItemCount() - 1,
                             {{ColName, name}, {ColUnit, unit}, {column, QString::fromUtf8(typed)}});
        EXPECT_TRUE(stored);
        // A wrongly refused name would show a message box. Its text is then added to the failure,
        // and value(0) gives an empty box when there was none.
        EXPECT_TRUE(port.Boxes().isEmpty()) << port.Boxes().value(0).text.toStdString();
        const QList<long> teams = ids("Teams", QStringLiteral("Name = '%1'").arg(name));
        ASSERT_EQ(teams.size(), 1);
        // The parameter named field hides the fixture's function of the same name, so the call
        // needs this->.
        EXPECT_EQ(this->field("Teams", teams[0], field).ToLong(), id);
    }
};

TEST_F(TeamsViewMadeMeanwhileTest, ADistrict)
{
    typeANameMadeMeanwhile(TEAM_KIND_DISTRICTS, "INSERT INTO Districts (ID, District) VALUES (94, 'Ost');", ColUnit,
                           "Ost", "ClubID", 94);
}

TEST_F(TeamsViewMadeMeanwhileTest, AClass)
{
    typeANameMadeMeanwhile(TEAM_KIND_CLUBS,
                           "INSERT INTO Classes (ID, Name, SingleCompetition, DoubleCompetition, MixedCompetition) "
                           "VALUES (95, 'Senioren', 1, 0, 0);",
                           ColClass, "Senioren", "ClassID", 95);
}

TEST_F(TeamsViewTest, PaidTicksPresentAndATeamWithOnePlayerCannotBePresent)
{
    CTeamsView* view = openTeams();
    ASSERT_NE(view, nullptr);
    select(view, {50});
    const int row = rowOf(view, 50);
    // Only "Bezahlt" is ticked. The view sets "Anwesend" itself as a result, and both values are
    // stored with the row.
    ASSERT_TRUE(editRow(view, row, {{ColPaid, QStringLiteral("1")}}));
    EXPECT_TRUE(field("Teams", 50, "Paid").ToBool());
    EXPECT_TRUE(field("Teams", 50, "Present").ToBool()) << "paid makes present";

    select(view, {51});
    // Team 51 has Albers alone. The tick for paid also makes the team present, and that is refused
    // with fewer players than needed, so neither of the two values reaches the file.
    port.Answer(IDOK, Expect::Id(IDS_TV_TOO_FEW_PLAYERS));
    EXPECT_FALSE(editRow(view, rowOf(view, 51), {{ColPaid, QStringLiteral("1")}}))
        << "the commit checks the presence the paid tick set";
    EXPECT_FALSE(field("Teams", 51, "Present").ToBool());
    EXPECT_FALSE(field("Teams", 51, "Paid").ToBool());
}

TEST_F(TeamsViewTest, ADuplicateNameInTheClassIsRefused)
{
    CTeamsView* view = openTeams();
    ASSERT_NE(view, nullptr);
    select(view, {51});
    // The class cell is the first one given to editRow, so its question comes before the message
    // about the name. Yes agrees to take the player along, which must not happen yet, because the
    // row is refused later on.
    port.Answer(IDYES, Expect::Id(IDS_TV_CLASS_WITH_PLAYERS));  // Albers would follow the class
    port.Answer(IDOK, Expect::Id(IDS_TV_DUPLICATE_NAME));
    EXPECT_FALSE(editRow(view, rowOf(view, 51),
                         {{ColClass, QStringLiteral("Herren")}, {ColName, QStringLiteral("TTC Neustadt I")}}))
        << "the name is taken in the new class: the row stays open";
    EXPECT_EQ(field("Teams", 51, "Name").ToString(), QStringLiteral("Damen Nord"));
    EXPECT_EQ(field("Teams", 51, "ClassID").ToLong(), 11);
    EXPECT_EQ(field("Persons", 101, "ClassID").ToLong(), 11) << "nothing followed";
}

// An emptied name ends the row's check: the rest goes unchecked and the row
// is stored (here a class that does not exist would otherwise be refused).
TEST_F(TeamsViewTest, AnEmptiedNameIsStoredWithoutCheckingTheRest)
{
    CTeamsView* view = openTeams();
    ASSERT_NE(view, nullptr);
    select(view, {51});
    CRepListCtrl* list = view->GetList();
    const int row = rowOf(view, 51);
    // The editors are filled directly, without editRow. That helper checks each cell as it is left
    // and would run into the unknown class before the row is committed, while here the commit's
    // own check is the one to be seen.
    list->CreateEditCtrls(row);
    list->GetCtrlElem(view->GetVisibleColumnPos(ColName))->SetText(QString());
    list->GetCtrlElem(view->GetVisibleColumnPos(ColClass))->SetText(QStringLiteral("Keine Klasse"));
    EXPECT_TRUE(list->UpdateItem()) << "accepted without a message";
    QCoreApplication::processEvents();
    EXPECT_EQ(field("Teams", 51, "Name").ToString(), QString());
}

TEST_F(TeamsViewTest, PresentByMenuCommandOnTheSelectedTeams)
{
    CTeamsView* view = openTeams();
    ASSERT_NE(view, nullptr);
    select(view, {50, 51});
    // Makes sure that both clicks of select have worked. Otherwise a single selected team would
    // give misleading results below.
    ASSERT_EQ(view->GetList()->GetSelectedCount(), 2);
    port.Answer(IDOK, Expect::Id(IDS_TV_TOO_FEW_PLAYERS));  // team 51 has one player: skipped
    frame->Router()->Execute(ID_PV_PRESENT_SET);
    EXPECT_TRUE(field("Teams", 50, "Present").ToBool());
    EXPECT_FALSE(field("Teams", 51, "Present").ToBool());
    EXPECT_EQ(view->CellOf(rowOf(view, 50), ColPresent), QStringLiteral("1")) << "the list follows";
}

// The filter by club: a club the dialog did not find still filters, so the list
// holds only the append row, and the view says so after showing it.
TEST_F(TeamsViewTest, TheClubFilterNamesAClubItDidNotFind)
{
    CTeamsView* view = openTeams();
    ASSERT_NE(view, nullptr);
    struct Case
    {
        const char* club;
        long clubID;
        int rows;  // the append row included
        const char* box;
    };
    // Team 50 has club 1 twice and team 51 has clubs 1 and 2. Club 1 therefore gives two teams and
    // the append row, club 2 gives team 51 and the append row, and the ID -1 fits no team, which
    // leaves the append row alone.
    const Case cases[] = {
        {"TTC Neustadt", 1, 3, ""},
        {"SV Blau-Weiß Altdorf", 2, 2, ""},  // a team's second club counts
        {"TTC Irgendwo", -1, 1, "Verein 'TTC Irgendwo' nicht gefunden."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.club);
        port.AnswerDialog<PlayersFilterRequest>(IDOK, [&c](PlayersFilterRequest& r) {
            r.word = players::filter::Club;
            r.club = QString::fromUtf8(c.club);
            r.clubID = c.clubID;
        });
        if (*c.box)
            port.ExpectBox(Expect::Text(QString::fromUtf8(c.box)));
        // The port goes on collecting boxes over all the rounds, so the number of this round is
        // the difference to the count before.
        const qsizetype boxesBefore = port.Boxes().size();
        frame->Router()->Execute(ID_TV_FILTER);
        QCoreApplication::processEvents();
        EXPECT_EQ(view->GetList()->GetItemCount(), c.rows);
        // The status line counts the rows shown and names no filter.
        EXPECT_EQ(view->StatusBar()->currentMessage(), QStringLiteral("Anzahl der Mannschaften: %1").arg(c.rows - 1));
        EXPECT_EQ(port.Boxes().size() - boxesBefore, *c.box ? 1 : 0);
        // The filter is taken off at the end of each round, so that the next one starts from the
        // full list.
        frame->Router()->Execute(ID_TV_UNFILTERED);
        QCoreApplication::processEvents();
        EXPECT_EQ(view->GetList()->GetItemCount(), 3) << "Ungefiltert shows every team again";
    }
}

TEST_F(TeamsViewTest, TheTeamListPrintsLandscapeWithAllColumns)
{
    CTeamsView* view = openTeams();
    ASSERT_NE(view, nullptr);
    frame->Router()->Execute(ID_VIEW_ALL_COLUMNS);
    const TeamListInput input = CollectTeamList(*view);
    // The width is worked out from the columns passed in. All columns need 2380, and the standard
    // set at the end of the test needs 1680, so the value follows what the view shows.
    EXPECT_EQ(TeamListRequiredWidth(input.columns), 2380);
    // The append row of the list is not a team and is left out of the printout.
    EXPECT_EQ(input.rows.size(), 2);
    const QString file = QDir(zortest::PrintFolder(QStringLiteral("teams"))).filePath(QStringLiteral("teamlist.pdf"));
    // The printer writes a PDF file, so the number of pages, the orientation and the text can be
    // read back without a real printer.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setResolution(300);
    ASSERT_EQ(PrintTeamList(*view, printer), 1);
    zortest::KeepPicture(file);  // ZOR_KEEP_PRINTS=<folder>: a picture of the page
    const zortest::PdfFacts facts = zortest::ReadPdf(file);
    EXPECT_EQ(facts.pages, 1);
    EXPECT_TRUE(facts.landscape);
    const QString text = zortest::PdfText(file);
    EXPECT_TRUE(text.contains(QStringLiteral("Mannschaftsliste")));
    // The two clubs of team 51 appear together, joined by " / ", where the list on the screen has
    // a column for each.
    EXPECT_TRUE(text.contains(QStringLiteral("TTC Neustadt / SV Blau-Weiß Altdorf"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Anzahl der Mannschaften: 2")));

    frame->Router()->Execute(ID_VIEW_STANDARD_COLUMNS);
    EXPECT_EQ(TeamListRequiredWidth(CollectTeamList(*view).columns), 1680);
}

// "Drucker einrichten..." of the File menu sets up the team list's printer,
// and the team list prints with it: the standard columns would print upright.
TEST_F(TeamsViewTest, TheFileMenuSetsUpTheTeamListsPrinterAndTheListPrintsWithIt)
{
    CTeamsView* view = openTeams();
    ASSERT_NE(view, nullptr);
    const QString file = QDir(zortest::PrintFolder(QStringLiteral("teams"))).filePath(QStringLiteral("set-up.pdf"));
    // A file left from an earlier run could otherwise be read below in place of the new one.
    QFile::remove(file);
    const zortest::PdfPrinters printers([file] { return file; });
    QAction* setUp = zortest::MenuBarItem(frame->menuBar(), QStringLiteral("&Datei"), ID_FILE_PRINT_SETUP);
    ASSERT_NE(setUp, nullptr);
    // The state of an action is worked out when the router updates it, so this must come before
    // asking whether it is enabled.
    frame->Router()->UpdateAll();
    ASSERT_TRUE(setUp->isEnabled());
    // The set-up first asks which printout is meant. The row is found by its name, so the answer
    // does not depend on the order of the printouts.
    port.AnswerDialog<zor::printing::PrintFuncSelectRequest>(IDOK, [](zor::printing::PrintFuncSelectRequest& r) {
        r.selected = int(r.functions.indexOf(QStringLiteral("Teamliste drucken")));
    });
    port.AnswerDialog<zor::printing::PageSetupRequest>(IDOK, [](zor::printing::PageSetupRequest& r) {
        EXPECT_EQ(r.key, QStringLiteral("PrintTeams"));
        // The orientation chosen here is kept under the key "PrintTeams". The print dialog below
        // must open with the same key and the same value, and the finished page must then be
        // landscape.
        r.orientation = 2;
    });
    setUp->trigger();

    port.AnswerDialog<zor::printing::PrintSetupRequest>(IDOK, [](zor::printing::PrintSetupRequest& r) {
        EXPECT_EQ(r.key, QStringLiteral("PrintTeams"));
        EXPECT_EQ(r.orientation, 2) << "the print dialog opens on the set-up";
    });
    frame->Router()->Execute(ID_TV_PRINT_TEAM_LIST);
    GetZorLibApp()->SetPrinter(nullptr);  // finishes the file
    const zortest::PdfFacts facts = zortest::ReadPdf(file);
    EXPECT_EQ(facts.pages, 1);
    EXPECT_TRUE(facts.landscape);
}

// Clicks a dialog's push button.
void clickButton(CDialog& dlg, int id)
{
    // The lookup asks for a QPushButton, so an id that belongs to another kind of control gives
    // null and fails here. The assertion ends this helper and not the calling test.
    auto* button = dlg.GetDlgItem<QPushButton>(id);
    ASSERT_NE(button, nullptr) << id;
    QTest::mouseClick(button, Qt::LeftButton);
    QCoreApplication::processEvents();
}

// Toggles the check box of a list row: a click on the row.
void toggleRow(CListCtrl* list, int row)
{
    QRect cell;
    list->Geometry().GetSubItemRect(row, 0, LVIR_LABEL, &cell);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QCoreApplication::processEvents();
}

// The check box of a row as the list's style draws it.
QPoint checkBoxOf(CListCtrl* list, int row)
{
    // The style places the box inside the rectangle of the row, so it is asked with that
    // rectangle. The check indicator has to be named among the features, or the style may leave no
    // room for it. The result is in the coordinates of the list's viewport.
    QStyleOptionViewItem option;
    option.initFrom(list);
    option.rect = list->visualRect(list->model()->index(row, 0));
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
    return list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, list).center();
}

// Finds a person by the ID kept as item data and gives -1 when he is not listed. Sorting moves the
// rows, so a row number kept from before may stand for somebody else.
int listRowOf(CListCtrl* list, long id)
{
    for (int row = 0; row < list->GetItemCount(); ++row)
        if (long(list->GetItemData(row)) == id)
            return row;
    return -1;
}

TEST_F(TeamsViewTest, PlayersAreAssignedInTheDialogByInputEvents)
{
    CTeamsView* view = openTeams();
    ASSERT_NE(view, nullptr);
    // The tests further down fill in the class and the play system of the request themselves. This
    // one starts from the menu command, so a team competition for class 10 is written into the
    // file first.
    AddRow(db(), "Competitions",
           {{"ID", L(30)},
            {"Name", T("Herren-Mannschaft")},
            {"CompType", S(COMP_TYPE_TEAM)},
            {"ClassID", L(10)},
            {"TourneyStage", S(1)},
            {"TeamPlaySystem", S(10)}});
    select(view, {50});
    // The function takes the place of the modal dialog. It reads the request from the map, works
    // the real dialog without a modal loop of its own, writes the answers back into the map and
    // returns the dialog's result to the command.
    port.AnswerDialogBy(QStringLiteral("CAssignPlayersDlg"), [this](QVariantMap& data) {
        AssignPlayersRequest r = zor::RequestFromWire<AssignPlayersRequest>(data);
        EXPECT_EQ(r.teamId, 50);
        CAssignPlayersDlg dlg(r, frame);
        EXPECT_TRUE(dlg.Create());
        CListCtrl* list = dlg.List();
        EXPECT_EQ(list->GetItemCount(), 2) << "Günther and Neumann; no free player of the club";
        EXPECT_EQ(dlg.GetDlgItemText(IDC_APL_CAPTION), QStringLiteral("TTC Neustadt I"));
        // The button is named after what it would do next: "Keine" while everybody is ticked, and
        // "Alle" as soon as somebody in the list is not.
        EXPECT_EQ(dlg.GetDlgItemText(IDC_APL_ALL), QStringLiteral("Keine")) << "everybody is ticked";
        EXPECT_FALSE(dlg.GetDlgItem(IDOK)->isEnabled());
        QTest::mouseClick(dlg.GetDlgItem(IDC_APL_OTHER_UNITS), Qt::LeftButton);
        QCoreApplication::processEvents();
        // Two members of the team and seven free players of the class make nine rows. Without the
        // other clubs there were just the two members.
        EXPECT_EQ(list->GetItemCount(), 9) << "every free player of the class";
        const int richter = listRowOf(list, 117);
        EXPECT_GE(richter, 0);
        toggleRow(list, richter);
        EXPECT_TRUE(list->GetCheck(richter));
        EXPECT_EQ(dlg.GetDlgItemText(IDC_APL_ALL), QStringLiteral("Alle"));
        EXPECT_TRUE(dlg.GetDlgItem(IDOK)->isEnabled());
        picture(&dlg, "assign-players.png");
        clickButton(dlg, IDOK);
        // Tells the command whether the dialog has written anything. It must be set before the
        // answers are packed into the map.
        r.stored = dlg.Stored();
        zor::AnswersToWire(r, data);
        return dlg.result();
    });
    frame->Router()->Execute(ID_TV_ASSIGN_PLAYERS);
    QCoreApplication::processEvents();
    EXPECT_EQ(field("Persons", 117, "TeamID").ToLong(), 50);
    // Up to now both club fields held club 1. Richter comes from club 2, which takes the second
    // field. The team's name changes from "TTC Neustadt I" to the names of both clubs.
    EXPECT_EQ(field("Teams", 50, "ClubID2").ToLong(), 2) << "Richter's club is the second";
    EXPECT_EQ(field("Teams", 50, "Name").ToString(), QStringLiteral("TTC Neustadt / SV Blau-Weiß Altdorf"));
    EXPECT_EQ(view->CellOf(rowOf(view, 50), ColName), QStringLiteral("TTC Neustadt / SV Blau-Weiß Altdorf"))
        << "the list follows";
}

TEST_F(TeamsViewTest, ARowClickTogglesItsBoxOnceAndLeavesTheRowUnselected)
{
    ASSERT_NE(openTeams(), nullptr);
    // No teamId is given, so the dialog puts together a new team from the free players of the
    // class. In this test nobody is ticked at the start.
    AssignPlayersRequest r{.document = doc, .classId = 10, .playSystem = 10};
    CAssignPlayersDlg dlg(r, frame);
    ASSERT_TRUE(dlg.Create());
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    CListCtrl* list = dlg.List();
    const int ilic = listRowOf(list, 109);
    ASSERT_GE(ilic, 0);
    // From here the box changes four times: on by a click on the row, off by a second one, on by a
    // click on the box itself, and off by the space bar. A click that counted twice would show in
    // the check after it.
    ASSERT_FALSE(list->GetCheck(ilic));
    toggleRow(list, ilic);
    EXPECT_TRUE(list->GetCheck(ilic));
    EXPECT_FALSE(list->GetItemState(ilic, LVIS_SELECTED)) << "deselected at once";
    EXPECT_TRUE(dlg.GetDlgItem(IDOK)->isEnabled());
    toggleRow(list, ilic);
    EXPECT_FALSE(list->GetCheck(ilic)) << "a second click clears it";
    // A click on the box itself toggles it once.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, checkBoxOf(list, ilic));
    QCoreApplication::processEvents();
    EXPECT_TRUE(list->GetCheck(ilic));
    // The keyboard still toggles the current row.
    QTest::keyClick(list, Qt::Key_Space);
    QCoreApplication::processEvents();
    EXPECT_FALSE(list->GetCheck(ilic));
    // The dialog keeps its own rows beside the list control. Their ticks must agree with the boxes
    // on the screen.
    EXPECT_FALSE(dlg.Rows().at(ilic).checked);
}

// "Spieler zuordnen" is resizable: the caption and the list take the width, the list the height down to the
// buttons, OK and "Abbrechen" stay centred with "Alle" and "Vorschlag", "<<"/">>" at the edges; Verein, Nachname
// and Vorname share the spare width; the placement and the widths come back next time.
TEST_F(TeamsViewTest, TheAssignmentDialogLaysOutOnResizeAndKeepsItsPlaceAndWidths)
{
    ASSERT_NE(openTeams(), nullptr);
    AssignPlayersRequest r{.document = doc, .classId = 10, .playSystem = 10};
    // These two outlive the block below. The first dialog is destroyed at the end of it, so the
    // second one can get its size and widths only from what was stored.
    QSize larger;
    int clubWidth = 0;
    {
        CAssignPlayersDlg dlg(r, frame);
        ASSERT_TRUE(dlg.Create());
        dlg.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
        EXPECT_GE(dlg.minimumSize().width(), 600);
        EXPECT_GE(dlg.minimumSize().height(), 210);
        const QSize start = dlg.size();
        CListCtrl* list = dlg.List();
        // The positions before the resize are kept, so the checks compare differences and do not
        // depend on the font or the style.
        const QRect listBefore = list->geometry();
        const int nameBefore = list->GetColumnWidth(0);
        const int yearBefore = list->GetColumnWidth(3);
        const int gapBefore = dlg.GetDlgItem(IDOK)->geometry().top() - listBefore.bottom();
        // The middle between the left edge of OK and the right edge of "Abbrechen". When the
        // dialog grows by 200, a centred pair moves by half of that, which is the 100 expected
        // below.
        const int pairBefore =
            (dlg.GetDlgItem(IDOK)->geometry().left() + dlg.GetDlgItem(IDCANCEL)->geometry().right()) / 2;
        larger = start + QSize(200, 120);
        dlg.resize(larger);
        QCoreApplication::processEvents();
        EXPECT_EQ(list->width(), listBefore.width() + 200);
        EXPECT_EQ(list->height(), listBefore.height() + 120);
        const QRect ok = dlg.GetDlgItem(IDOK)->geometry();
        const QRect cancel = dlg.GetDlgItem(IDCANCEL)->geometry();
        EXPECT_NEAR((ok.left() + cancel.right()) / 2, pairBefore + 100, 1) << "OK and Abbrechen keep to the middle";
        EXPECT_EQ(ok.top() - list->geometry().bottom(), gapBefore) << "the buttons stay below the list";
        EXPECT_LT(dlg.GetDlgItem(IDC_APL_PROPOSE)->geometry().right(), ok.left());
        // The right margin should equal the list's left margin. One is taken off because
        // QRect::right() is the last pixel inside the rectangle, and two pixels are allowed for
        // rounding.
        EXPECT_NEAR(dlg.GetDlgItem(IDC_APL_NEXT)->geometry().right(), larger.width() - listBefore.left() - 1, 2);
        EXPECT_GT(list->GetColumnWidth(0), nameBefore) << "Nachname takes spare width";
        EXPECT_EQ(list->GetColumnWidth(3), yearBefore) << "Geburtsjahr keeps its width";
        clubWidth = list->GetColumnWidth(2);
        // The dialog is left with "Abbrechen" on purpose: its size and column widths are to be
        // kept even when no assignment is stored.
        clickButton(dlg, IDCANCEL);
    }
    CAssignPlayersDlg again(r, frame);
    ASSERT_TRUE(again.Create());
    again.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&again));
    EXPECT_EQ(again.size(), larger);
    EXPECT_EQ(again.List()->GetColumnWidth(2), clubWidth);
    clickButton(again, IDCANCEL);
}

// ">>" after a changed tick asks 16918: Yes stores and moves on, No moves on
// and leaves the team as it was, Cancel keeps the dialog open to go on ticking.
TEST_F(TeamsViewTest, AChangedAssignmentIsStoredOnAStepOnlyWhenTheUserSaysYes)
{
    ASSERT_NE(openTeams(), nullptr);
    // The answer Yes comes last because it alone changes the file. After the first two rounds the
    // player is still in team 50, so each round starts from the same state.
    struct Case
    {
        int answer;
        bool open;    // the dialog stays open
        bool stored;  // the unticked player has left the team
    } cases[] = {{IDCANCEL, true, false}, {IDNO, false, false}, {IDYES, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        AssignPlayersRequest r{.document = doc, .teamId = 50, .classId = 10, .playSystem = 10, .count = 2};
        CAssignPlayersDlg dlg(r, frame);
        ASSERT_TRUE(dlg.Create());
        dlg.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
        CListCtrl* list = dlg.List();
        ASSERT_GE(list->GetItemCount(), 1);
        // The ID is taken before the box is cleared, and the next line makes sure that the first
        // row really is a member of team 50. Unticking a free player would change nothing that
        // could be stored.
        const long player = long(list->GetItemData(0));
        ASSERT_EQ(field("Persons", player, "TeamID").ToLong(), 50);
        toggleRow(list, 0);
        ASSERT_FALSE(list->GetCheck(0));
        port.Answer(c.answer, zortest::Expect::Id(IDS_AP_TAKE_CHANGES));
        clickButton(dlg, IDC_APL_NEXT);
        port.VerifyAllUsed();
        EXPECT_EQ(dlg.isVisible(), c.open);
        if (!c.open) {
            // No and Yes both end the dialog with Next, so the caller steps on to the following
            // team. What sets them apart is Stored() and the player's record.
            EXPECT_EQ(dlg.result(), int(AssignPlayersRequest::Next));
        }
        EXPECT_EQ(dlg.Stored(), c.stored);
        // A player who was taken out has no team at all: the field becomes NULL and not 0.
        EXPECT_EQ(field("Persons", player, "TeamID").IsNull(), c.stored);
    }
}

// The box that lets players of other units in names the tournament's team kind.
TEST_F(TeamsViewTest, TheAssignmentNamesTheOtherUnitsOfTheTeamKind)
{
    ASSERT_NE(openTeams(), nullptr);
    const struct
    {
        int teamKind;
        const char* text;
    } cases[] = {
        {TEAM_KIND_CLUBS, "Spieler anderer Vereine zulassen"},
        {TEAM_KIND_DISTRICTS, "Spieler anderer Kreise zulassen"},
        {TEAM_KIND_REGIONS, "Spieler anderer Bezirke zulassen"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.teamKind);
        // Sets the kind on the document directly, without the database. A new dialog is made in
        // each round, since the caption of the box is read after Create.
        doc->SetTeamKind(c.teamKind);
        AssignPlayersRequest r{.document = doc, .teamId = 50, .classId = 10, .playSystem = 10, .count = 1};
        CAssignPlayersDlg dlg(r, frame);
        ASSERT_TRUE(dlg.Create());
        EXPECT_EQ(dlg.GetDlgItemText(IDC_APL_OTHER_UNITS), QString::fromUtf8(c.text));
    }
}

TEST_F(TeamsViewTest, ANewTeamInTheDialogIsNamedAfterTheClubsTicked)
{
    CTeamsView* view = openTeams();
    ASSERT_NE(view, nullptr);
    AssignPlayersRequest r{.document = doc, .classId = 10, .playSystem = 10};
    CAssignPlayersDlg dlg(r, frame);
    ASSERT_TRUE(dlg.Create());
    CListCtrl* list = dlg.List();
    // With no team given, the list holds the seven free players. Günther and Neumann are not among
    // them, as they belong to team 50.
    ASSERT_EQ(list->GetItemCount(), 7) << "the free players of Herren";
    EXPECT_EQ(listRowOf(list, 117), 0) << "Richter, the best, first";
    EXPECT_EQ(dlg.GetDlgItemText(IDCANCEL), QStringLiteral("Schließen"));
    EXPECT_TRUE(dlg.GetDlgItem(IDC_APL_PREVIOUS)->isEnabled());
    // The proposal ticks the first two rows of the list, which is sorted with the best player
    // first, and leaves the third one alone.
    clickButton(dlg, IDC_APL_PROPOSE);
    EXPECT_TRUE(list->GetCheck(0));
    EXPECT_TRUE(list->GetCheck(1));
    EXPECT_FALSE(list->GetCheck(2));
    // Richter and Brandt, both of SV Blau-Weiß Altdorf.
    EXPECT_EQ(dlg.GetDlgItemText(IDC_APL_CAPTION), QStringLiteral("SV Blau-Weiß Altdorf"));
    EXPECT_FALSE(dlg.GetDlgItem(IDC_APL_PREVIOUS)->isEnabled()) << "back only while nobody is ticked";
    toggleRow(list, listRowOf(list, 109));  // Ilić, DJK Eintracht Waldau
    EXPECT_EQ(dlg.GetDlgItemText(IDC_APL_CAPTION), QStringLiteral("SV Blau-Weiß Altdorf / DJK Eintracht Waldau"));
    picture(&dlg, "assign-new-team.png");
}

// Clicks the header of a list column.
void clickHeader(CListCtrl* list, int column)
{
    // Clicks the middle of the section, well away from the edges where a header can be resized.
    // The position is in viewport coordinates, like the click.
    QHeaderView* header = list->header();
    const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QCoreApplication::processEvents();
}

// Reads one column from top to bottom as it is shown, for comparing the order of the rows.
QStringList columnTexts(CListCtrl* list, int column)
{
    QStringList texts;
    for (int row = 0; row < list->GetItemCount(); ++row)
        texts << list->GetItemText(row, column);
    return texts;
}

TEST_F(TeamsViewTest, TheAssignmentListSortsByAHeaderClickAndKeepsTheTicks)
{
    CTeamsView* view = openTeams();
    ASSERT_NE(view, nullptr);
    AssignPlayersRequest r{.document = doc, .classId = 10, .playSystem = 10};
    CAssignPlayersDlg dlg(r, frame);
    ASSERT_TRUE(dlg.Create());
    dlg.show();
    CListCtrl* list = dlg.List();
    ASSERT_EQ(list->GetItemCount(), 7);
    toggleRow(list, listRowOf(list, 109));  // Ilić
    ASSERT_TRUE(list->GetCheck(listRowOf(list, 109)));

    clickHeader(list, 0);  // "Name"
    QStringList names = columnTexts(list, 0);
    // The expected order is made from the same texts with a comparison by the rules of the user's
    // language, so that names with letters such as "ü" or "ć" are placed as the list should place
    // them.
    QStringList sorted = names;
    std::sort(sorted.begin(), sorted.end(),
              [](const QString& a, const QString& b) { return a.localeAwareCompare(b) < 0; });
    EXPECT_EQ(names, sorted);
    EXPECT_TRUE(list->GetCheck(listRowOf(list, 109))) << "the tick moves with its player";
    // The dialog's own rows have to be sorted along with the list. If only the list were, a tick
    // would be stored for the player who stood in that row before.
    EXPECT_EQ(dlg.Rows().at(listRowOf(list, 109)).id, 109) << "rows and list in the same order";

    clickHeader(list, 0);  // again: the other way round
    std::reverse(sorted.begin(), sorted.end());
    EXPECT_EQ(columnTexts(list, 0), sorted);

    // Another column starts ascending: for the TTR value the best first.
    const int ttr = list->GetColumnCount() - 1;
    // A first click on the value column puts the highest value on top, and the second turns the
    // order round. Ilić keeps his tick through all four sorts.
    clickHeader(list, ttr);
    EXPECT_EQ(listRowOf(list, 117), 0) << "Richter, the best, first";
    clickHeader(list, ttr);
    EXPECT_EQ(listRowOf(list, 117), list->GetItemCount() - 1);
    EXPECT_TRUE(list->GetCheck(listRowOf(list, 109)));
}

TEST_F(TeamsViewTest, TheToolBarOffersTheTeamCommandsAndTheTeamPrintouts)
{
    CTeamsView* view = openTeams();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(frame->GetToolBarId(), unsigned(IDR_TEAMS));
    const QList<unsigned> buttons = frame->GetToolBarButtons();
    // The test asks for these commands among the buttons and does not fix the whole bar or its
    // order.
    for (unsigned id : {unsigned(ID_TV_BUILD_TEAMS), unsigned(ID_TV_ASSIGN_PLAYERS), unsigned(ID_TV_EDIT_LINEUPS),
                        unsigned(ID_TV_CHECK_TEAMS), unsigned(ID_TV_PRINT_CHOICE), unsigned(ID_TV_PREVIEW_CHOICE)})
        EXPECT_TRUE(buttons.contains(id)) << id;
    QAction* lineups = frame->Router()->Action(ID_TV_EDIT_LINEUPS);
    EXPECT_EQ(lineups->toolTip(), QStringLiteral("Mannschaftsaufstellung"));
    EXPECT_FALSE(lineups->icon().isNull());
    select(view, {50});
    // The line-up command depends on the selected team, so its state must be worked out again
    // after the click.
    frame->Router()->UpdateAll();
    EXPECT_TRUE(lineups->isEnabled());
    // The print button drops down the teams' printouts.
    QMenu* print = frame->ChoiceMenu(ID_TV_PRINT_CHOICE);
    ASSERT_NE(print, nullptr);
    QStringList texts;
    for (QAction* a : print->actions())
        texts << a->text();
    EXPECT_EQ(texts,
              (QStringList{QStringLiteral("&Teamliste drucken..."), QStringLiteral("Teams&pielerliste drucken..."),
                           QStringLiteral("&Quittungen drucken...")}));
    EXPECT_TRUE(frame->Router()->Action(ID_TV_PRINT_CHOICE)->isEnabled());
    picture(frame, "teams-toolbar.png");
}

TEST_F(TeamsViewTest, TheLineUpButtonWalksTheSelectedTeams)
{
    CTeamsView* view = openTeams();
    ASSERT_NE(view, nullptr);
    // Classes 10 and 11 each get a team competition, with the IDs 40 and 41, because the two
    // selected teams belong to different classes.
    for (long classID : {10L, 11L})
        AddRow(db(), "Competitions",
               {{"ID", L(30 + classID)},
                {"Name", T("Mannschaft")},
                {"CompType", S(COMP_TYPE_TEAM)},
                {"ClassID", L(classID)},
                {"TourneyStage", S(1)},
                {"TeamPlaySystem", S(10)}});
    select(view, {50, 51});
    QList<long> shown;
    QList<int> places;
    // ">>" from the first, "<<" from the second, then OK on the first and Cancel on the second.
    auto answer = [&](QVariantMap& data) {
        TeamLineupRequest r = zor::RequestFromWire<TeamLineupRequest>(data);
        shown << r.teamID;
        places << r.index;
        EXPECT_EQ(r.count, 2);
        EXPECT_EQ(doc->GetView<CTeamPlayersSubView>()->Team().teamID, r.teamID) << "the players below follow";
        // The answer depends on how often the dialog has been asked, this time included. Next on
        // place 1 leads to place 2, Previous leads back to 1, OK there moves on to 2, and Cancel
        // ends the walk. That gives the places 1, 2, 1, 2.
        switch (shown.size()) {
        case 1: return int(TeamLineupRequest::Next);
        case 2: return int(TeamLineupRequest::Previous);
        case 3: return int(IDOK);
        default: return int(IDCANCEL);
        }
    };
    // Four answers are queued for four openings of the dialog. The command opens it anew for each
    // team within a single click on the button.
    for (int i = 0; i < 4; ++i)
        port.AnswerDialogBy(QStringLiteral("CTeamSelectionDlg"), answer);
    QToolBar* bar = frame->GetToolBar();
    ASSERT_NE(bar, nullptr);
    frame->Router()->UpdateAll();
    // The test presses the button that the tool bar made for the action, and not the command
    // itself, so the bar's connection to the command is tried as well.
    QWidget* button = bar->widgetForAction(frame->Router()->Action(ID_TV_EDIT_LINEUPS));
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
    QCoreApplication::processEvents();
    // The teams in the list's order (by name), forth, back, forth again.
    ASSERT_EQ(shown.size(), 4);
    // Which of the two teams comes first is left open here. The checks below only ask that the
    // first and third, and the second and fourth, are the same.
    EXPECT_EQ(QSet<long>(shown.begin(), shown.end()), (QSet<long>{50, 51}));
    EXPECT_NE(shown[0], shown[1]);
    EXPECT_EQ(shown[2], shown[0]);
    EXPECT_EQ(shown[3], shown[1]);
    EXPECT_EQ(places, (QList<int>{1, 2, 1, 2}));
}

TEST_F(TeamsViewTest, CheckingTheSelectedTeamsTellsTheResult)
{
    CTeamsView* view = openTeams();
    ASSERT_NE(view, nullptr);
    // Team 50 has two players and passes. Team 51 has one, so its check ends in a message that
    // names the team.
    select(view, {50});
    port.Answer(IDOK, Expect::Id(IDS_TV_CHECK_SUCCEEDED));
    frame->Router()->Execute(ID_TV_CHECK_TEAMS);
    select(view, {51});
    port.Answer(IDOK, Expect::Text(QStringLiteral("Die Mannschaft 'Damen Nord' ist nicht komplett.")));
    frame->Router()->Execute(ID_TV_CHECK_TEAMS);
    EXPECT_EQ(port.Boxes().size(), 2);
}

TEST_F(TeamsViewTest, ReceiptsNeedAPaidTeamAndAreOfferedAfterBezahlt)
{
    CTeamsView* view = openTeams();
    ASSERT_NE(view, nullptr);
    select(view, {50});
    // Team 50 has not paid yet, so there is no receipt to show and a message takes the place of
    // the preview.
    port.ExpectBox(Expect::Id(IDS_TV_NO_RECEIPT));
    frame->Router()->Execute(ID_TV_PREVIEW_RECEIPTS);
    EXPECT_EQ(port.Boxes().size(), 1);

    // With this setting on, marking a team as paid brings up the offer of a receipt. The answer is
    // No, but the payment itself must be stored all the same.
    CRegistry().WriteProfileInt(QStringLiteral("ViewPlayers"), QStringLiteral("PrintEntryFeeAfterPaid"), 1);
    port.AnswerDialog<EntryFeeReceiptRequest>(IDNO);
    frame->Router()->Execute(ID_PV_PAID_SET);
    EXPECT_TRUE(field("Teams", 50, "Paid").ToBool());
    EXPECT_EQ(port.DialogsAsked(), QStringList{QStringLiteral("CPrintEntryFeeDlg")});

    const QString file = QDir(zortest::PrintFolder(QStringLiteral("teams"))).filePath(QStringLiteral("receipts.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setResolution(300);
    // Receipts print on the tournament's receipt form.
    graphics::CDocFormDef form;
    // The form holds a single text with two placeholders. The printed page must show the team's
    // name and its class in their place. The form takes over the object, so it must not be used
    // after the move.
    auto object = std::make_unique<graphics::CTextObject>();
    object->SetText(QStringLiteral("$Mannschaft, $Klasse"));
    object->SetRect(graphics::WinRect{500, -1000, 9500, -1600});
    form.Add(std::move(object));
    // The form is saved into the tournament's folder and then named to the document as its receipt
    // form, both before the receipts are printed.
    const QString formFile = QFileInfo(view->doc()->GetPathName()).absolutePath() + QStringLiteral("/Team.qit");
    ASSERT_EQ(form.SaveAs(formFile), graphics::CDocFormDef::kOk);
    ASSERT_TRUE(view->doc()->Files().SetFeeFormName(formFile, false));
    ASSERT_EQ(PrintTeamReceipts(*view, {50}, printer), 1);
    zortest::KeepPicture(file);
    const QString text = zortest::PdfText(file);
    EXPECT_TRUE(text.contains(QStringLiteral("TTC Neustadt I"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Herren"))) << text.toStdString();
}

// In the popup of the "Bezahlt" column the receipts need a chosen team with "Bezahlt" ticked; the column
// display dialog names the TTR column "TTR-Werte".
TEST_F(TeamsViewTest, TheBezahltPopupOffersReceiptsOnlyForAPaidTeam)
{
    CTeamsView* view = openTeams();
    ASSERT_NE(view, nullptr);
    select(view, {50});
    zor::CommandRouter* router = frame->Router();
    // Both receipt commands must be enabled for a true result. The router is updated each time,
    // because the answer depends on the selection, the stored payment and the popup opened last.
    const auto receiptsEnabled = [&] {
        router->UpdateAll();
        return router->Action(ID_TV_PRINT_RECEIPTS)->isEnabled() && router->Action(ID_TV_PREVIEW_RECEIPTS)->isEnabled();
    };
    EXPECT_TRUE(receiptsEnabled()) << "the menu: a chosen team";
    CRepListCtrl* list = view->GetList();
    // The column may lie outside the visible part of the list. It is scrolled into view first, so
    // that the middle of the cell is a point a user could click.
    list->scrollTo(list->model()->index(rowOf(view, 50), view->GetVisibleColumnPos(ColPaid)));
    QCoreApplication::processEvents();
    QRect cell;
    ASSERT_TRUE(
        list->Geometry().GetSubItemRect(rowOf(view, 50), view->GetVisibleColumnPos(ColPaid), LVIR_BOUNDS, &cell));
    // Asking for the popup at this point is what changes the rule: the same two commands, enabled
    // a moment ago for the same selection, now need a team that has paid.
    ASSERT_NE(view->ColumnPopupAt(cell.center()), nullptr);
    EXPECT_FALSE(receiptsEnabled()) << "the popup: no paid team chosen";
    frame->Router()->Execute(ID_PV_PAID_SET);
    EXPECT_TRUE(receiptsEnabled());

    QList<CColumnChooser::Column> names;
    QList<ColMask> links;
    view->FillColumnList(names, links);
    // The column chooser uses its own title for the column, "TTR-Werte", while the list's header
    // checked below keeps "TTR-Wert".
    for (const CColumnChooser::Column& c : names) {
        if (c.column == ColTTR) {
            EXPECT_EQ(c.title, QStringLiteral("TTR-Werte"));
        }
    }
    EXPECT_EQ(view->GetList()
                  ->GetHeaderCtrl()
                  ->model()
                  ->headerData(view->GetVisibleColumnPos(ColTTR), Qt::Horizontal)
                  .toString(),
              QStringLiteral("TTR-Wert"));
}

TEST_F(TeamsViewTest, TheColumnMenuHidesItsColumnOutOfTheUsersSet)
{
    CTeamsView* view = openTeams();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->Columns().IsShown(ColPaid));
    // The commands of the column menu clear the same bits of the user's set as the toggles do.
    // Hiding the second club again takes out the whole group of kSecondUnitBits.
    frame->Router()->Execute(ID_PV_PAID_HIDE);
    EXPECT_FALSE(view->Columns().IsShown(ColPaid));
    EXPECT_EQ(view->ColumnChoice().Special(), kStandardColumns & ~Bit(ColPaid));
    frame->Router()->Execute(ID_TV_SECOND_CLUB_HIDE);
    EXPECT_FALSE(view->Columns().IsShown(ColUnit2));
    EXPECT_EQ(view->ColumnChoice().Special(), kStandardColumns & ~Bit(ColPaid) & ~kSecondUnitBits);
}

TEST_F(TeamsViewTest, TheRenameDialogNamesTheUnitsOfTheTeamKind)
{
    ASSERT_NE(openTeams(), nullptr);
    CRenameTeamsDlg dlg(frame);
    // The kind is set before Create, so that the controls can be given its names. For districts
    // the choice reads "Kreisnamen".
    dlg.m_nTeamKind = TEAM_KIND_DISTRICTS;
    ASSERT_TRUE(dlg.Create());
    EXPECT_EQ(dlg.GetDlgItemText(IDC_RT_UNIT_NAMES), QStringLiteral("Kreisnamen"));
    QWidget* units = dlg.GetDlgItem(IDC_RT_UNIT_NAMES);
    QTest::mouseClick(units, Qt::LeftButton, Qt::NoModifier, QPoint(6, units->height() / 2));  // on its circle
    clickButton(dlg, IDOK);
    EXPECT_EQ(dlg.result(), IDOK);
    // Choosing the names of the units must switch the player names off, and that must still be
    // readable after the dialog has ended with OK.
    EXPECT_FALSE(dlg.UsePlayerNames());
}

TEST_F(TeamsViewTest, ThePartnerDialogDrawsByLotOnceUntilUndone)
{
    ASSERT_NE(openTeams(), nullptr);
    AssignPartnersRequest r;
    r.compType = COMP_TYPE_DOUBLES;
    r.classNames = {QStringLiteral("Herren")};
    // The IDs and the names run in parallel. 102 and 103 are already a stored pair, which leaves
    // 107, 109 and 112 to be drawn.
    r.firstIds = {102, 103, 107, 109, 112};
    r.firstNames = {QStringLiteral("Brandt, Ben"), QStringLiteral("Conrad, Carl"), QStringLiteral("Günther, Gerd"),
                    QStringLiteral("Ilić, Ivan"), QStringLiteral("Lorenz, Lukas")};
    r.pairFirst = {102};
    r.pairSecond = {103};
    // A fixed seed makes the draw come out the same on each run. The checks still ask only for
    // numbers of pairs and free players, and not for who was drawn with whom.
    r.seed = 5;
    CAssignPartnersDlg dlg(r, frame);
    ASSERT_TRUE(dlg.Create());
    auto* free = dlg.GetDlgItem<QTreeWidget>(IDC_AP_FREE);
    QTreeWidget* pairs = dlg.PairList();
    EXPECT_FALSE(dlg.GetDlgItem(IDOK)->isEnabled()) << "nothing to save yet";
    clickButton(dlg, IDC_AP_DRAW);
    // Three free players make one pair and leave one over. With the stored pair, that gives two
    // pairs and one free player.
    EXPECT_EQ(pairs->topLevelItemCount(), 2) << "the stored pair and one drawn";
    EXPECT_EQ(free->topLevelItemCount(), 1) << "three free players: one stays free";
    EXPECT_EQ(dlg.Result().pairFirst.first(), 102) << "the stored pair is not touched";
    EXPECT_FALSE(dlg.GetDlgItem(IDC_AP_DRAW)->isEnabled());
    EXPECT_TRUE(dlg.GetDlgItem(IDOK)->isEnabled());
    picture(&dlg, "partners-drawn.png");
    clickButton(dlg, IDC_AP_UNDO);
    // Undoing takes back what was drawn and nothing else: the stored pair stays, the three players
    // are free again, and a new draw is allowed.
    EXPECT_EQ(pairs->topLevelItemCount(), 1);
    EXPECT_EQ(free->topLevelItemCount(), 3);
    EXPECT_TRUE(dlg.GetDlgItem(IDC_AP_DRAW)->isEnabled());
}

}  // namespace

namespace {

// The "Bearbeiten" menu of the teams window says "Hinzufügen" and "Duplizieren",
// whichever pane has the focus and whatever list menus were filled before.
TEST_F(TeamsViewTest, TheEditMenuNamesItsOwnCommands)
{
    CTeamsView* view = openTeams();
    ASSERT_NE(view, nullptr);
    // The menu is found by its title as the template has it, with the mnemonic sign. If several
    // matched, the last one would be taken.
    QMenu* edit = nullptr;
    for (QAction* top : frame->menuBar()->actions())
        if (top->menu() && top->text() == QStringLiteral("&Bearbeiten"))
            edit = top->menu();
    ASSERT_NE(edit, nullptr);
    // Runs aboutToShow by hand, since the menu is not opened here and may set its texts only at
    // that moment. Then it picks out the two items by the command number in their data, so other
    // items do not matter.
    auto itemTexts = [&] {
        QStringList texts;
        QMetaObject::invokeMethod(edit, "aboutToShow");
        for (QAction* a : edit->actions())
            if (a->data().toUInt() == ID_RECORD_ADD || a->data().toUInt() == ID_EDIT_DUPLICATE)
                texts << a->text();
        return texts;
    };
    const QStringList expected{QStringLiteral("&Hinzufügen"), QStringLiteral("&Duplizieren")};
    EXPECT_EQ(itemTexts(), expected) << "teams pane";
    // The players pane brings its own menu, whose "Datensatz" names "Hinzufügen" as its template does.
    auto* players = doc->GetView<CTeamPlayersSubView>();
    ASSERT_NE(players, nullptr);
    // The click gives the players pane the focus, which exchanges the menu bar's menus for those
    // of that pane.
    QTest::mouseClick(players->GetList()->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    QCoreApplication::processEvents();
    QAction* add = zortest::MenuBarItem(frame->menuBar(), QStringLiteral("Daten&satz"), ID_RECORD_ADD);
    ASSERT_NE(add, nullptr) << "team players pane";
    EXPECT_EQ(add->text(), QStringLiteral("&Hinzufügen"));
    // Back in the teams pane its own menu comes back with its own words.
    select(view, {50});
    // The menu is looked up again and the pointer from above is not used, because the menu bar has
    // been given other menus in the meantime.
    for (QAction* top : frame->menuBar()->actions())
        if (top->menu() && top->text() == QStringLiteral("&Bearbeiten"))
            edit = top->menu();
    EXPECT_EQ(itemTexts(), expected) << "teams pane again";
}

// The window of a list pane (the frame that holds it).
CMDIChildWnd* windowOf(QWidget* pane)
{
    // The search begins with the pane itself and goes up from parent to parent. It gives null when
    // no frame of this kind holds the pane.
    for (QWidget* w = pane; w; w = w->parentWidget())
        if (auto* child = qobject_cast<CMDIChildWnd*>(w))
            return child;
    return nullptr;
}

class TeamsWindowMenusTest : public TeamsViewTest
{
protected:
    // The base class has to set up the program first. If an assertion fails here, googletest does
    // not run the test's body, so the tests can use both panes without checking them again.
    void SetUp() override
    {
        TeamsViewTest::SetUp();
        teams = openTeams();
        ASSERT_NE(teams, nullptr);
        members = doc->GetView<CTeamPlayersSubView>();
        ASSERT_NE(members, nullptr);
        select(teams, {50});
    }
    // A click on the member's row (the first row without one), as the user gives the pane the focus.
    void clickMember(long id)
    {
        // An ID that is not listed gives -1 from memberRow, and qMax turns that into row 0. A test
        // can thus give the pane the focus without naming a member.
        CRepListCtrl* list = members->GetList();
        const int row = qMax(0, memberRow(members, id));
        QRect cell;
        list->Geometry().GetSubItemRect(row, 0, LVIR_LABEL, &cell);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        QCoreApplication::processEvents();
    }
    static int memberRow(CTeamPlayersSubView* view, long id)
    {
        for (int row = 0; row < view->GetList()->GetItemCount(); ++row)
            if (long(view->GetList()->GetItemData(row)) == id)
                return row;
        return -1;
    }
    QStringList barTitles() const
    {
        QStringList titles;
        for (QAction* top : frame->menuBar()->actions())
            titles << top->text();
        return titles;
    }
    // Reads the titles from the menu's resource, as the counterpart to barTitles. An unknown
    // resource gives an empty list, which then differs from the bar.
    static QStringList resourceTitles(unsigned id)
    {
        QStringList titles;
        if (const zor::MenuTemplate* menu = zor::Resources().FindMenu(id))
            for (const zor::MenuItemTemplate& item : menu->items)
                titles << item.text;
        return titles;
    }
    // Every command of the menu bar's menus (each menu's aboutToShow run first).
    QList<unsigned> barCommands() const
    {
        // Collects command numbers through all submenus. Menus that are filled when they open
        // would be incomplete without the signal sent first.
        QList<unsigned> ids;
        std::function<void(QMenu*)> walk = [&](QMenu* menu) {
            QMetaObject::invokeMethod(menu, "aboutToShow");
            for (QAction* a : menu->actions())
                if (a->menu())
                    walk(a->menu());
                else if (!a->isSeparator())
                    ids << a->data().toUInt();
        };
        for (QAction* top : frame->menuBar()->actions())
            if (top->menu())
                walk(top->menu());
        return ids;
    }
    // Walks the targets a command would be offered to at this moment, so the answer depends on
    // which pane is active. A place in the route can be empty and is passed over.
    bool answered(unsigned id) const
    {
        for (CCmdTarget* target : frame->Router()->CurrentRoute())
            if (target && target->HandlesCommand(id))
                return true;
        return false;
    }
    // The action is updated first, because its state may still be the one from before the last
    // click.
    bool enabled(unsigned id) const
    {
        QAction* a = frame->Router()->Action(id);
        frame->Router()->UpdateAction(a);
        return a->isEnabled();
    }

    CTeamsView* teams = nullptr;
    CTeamPlayersSubView* members = nullptr;
};

// The pane the user works in brings its menu and tool bar into the main window: the players of the selected team
// theirs (291), the teams list its own (290); the window activated again shows those of the pane it left active.
TEST_F(TeamsWindowMenusTest, EachPaneBringsItsOwnMenuAndToolBar)
{
    CMDIChildWnd* window = windowOf(teams);
    ASSERT_NE(window, nullptr);
    // Goes to the participants' window and back without a click into either pane. What shows
    // afterwards therefore comes from the pane the window remembers as active.
    auto otherWindowAndBack = [&] {
        frame->Router()->Execute(ID_VIEW_PARTICIPANTS);
        QCoreApplication::processEvents();
        EXPECT_EQ(frame->GetMenuId(), unsigned(IDR_PLAYERS)) << "the participants' window";
        frame->MDIActivate(window);
        QCoreApplication::processEvents();
    };
    struct Step
    {
        const char* what;
        std::function<void()> act;
        unsigned resource;
    };
    // The steps build on each other and cannot be reordered: a round trip to the other window must
    // bring back the pane that the step before it has made active.
    const Step steps[] = {
        {"the teams pane at first", [] {}, IDR_TEAMS},
        {"a click into the players pane", [&] { clickMember(107); }, IDR_TEAM_MEMBERS},
        {"a click into the teams pane", [&] { select(teams, {50}); }, IDR_TEAMS},
        {"the players pane again", [&] { clickMember(114); }, IDR_TEAM_MEMBERS},
        {"another window and back, the players pane active", otherWindowAndBack, IDR_TEAM_MEMBERS},
        {"the teams pane clicked", [&] { select(teams, {50}); }, IDR_TEAMS},
        {"another window and back, the teams pane active", otherWindowAndBack, IDR_TEAMS},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        const bool players = step.resource == unsigned(IDR_TEAM_MEMBERS);
        // The two panes have different types, so both are cast to their common base to be used in
        // one conditional expression.
        EXPECT_EQ(window->GetActiveView(), players ? static_cast<CView*>(members) : static_cast<CView*>(teams));
        EXPECT_EQ(frame->GetMenuId(), step.resource);
        EXPECT_EQ(barTitles(), resourceTitles(step.resource));
        EXPECT_EQ(frame->GetToolBarId(), step.resource);
        const zor::ToolBarTemplate* bar = zor::Resources().FindToolBar(step.resource);
        ASSERT_NE(bar, nullptr);
        // The buttons must be those of the resource in the same order, with none left over from
        // the bar shown before.
        EXPECT_EQ(frame->GetToolBarButtons(), bar->buttons);
        EXPECT_EQ(members->Caption()->IsActive(), players) << "the caption painted active with its pane";
        EXPECT_EQ(window->windowTitle(), teams->windowTitle()) << "the window keeps the teams' name";
        EXPECT_EQ(teams->ClassToolBar().Bar()->isVisible(), !players) << "the teams' class bar with the teams pane";
        if (players) {
            // No dead item: the pane or the window answers each.
            for (unsigned id : barCommands())
                EXPECT_TRUE(answered(id)) << id;
            picture(frame, "team-members-menu.png");
        }
    }
}

// What each item of the players pane's menu and tool bar does and when it is offered, as the pane stands.
TEST_F(TeamsWindowMenusTest, TheMembersMenuOffersWhatThePaneCanDo)
{
    clickMember(107);
    ASSERT_EQ(frame->GetMenuId(), unsigned(IDR_TEAM_MEMBERS));
    // The table is used twice: for the pane with a team and a member selected, and at the end of
    // the test, with a few rows of its own, for the pane without a team.
    struct Case
    {
        unsigned id;
        bool enabled;
    };
    // Team 50 selected in the teams pane, Günther selected here, no cell being edited; competitions exist.
    const Case cases[] = {
        {ID_EDIT_UNDO, false},
        {ID_EDIT_CUT, false},
        {ID_EDIT_COPY, false},
        {ID_EDIT_PASTE, false},
        {ID_EDIT_SELECT_ALL, true},
        {ID_RECORD_ADD, true},
        {ID_RECORD_DELETE, true},
        {ID_PV_BIRTH, true},
        {ID_PV_TTR, true},
        {ID_PV_LICENSE, true},
        {ID_PV_DISTRICT, true},
        {ID_PV_REGION, true},
        {ID_PV_SEX, true},
        {ID_VIEW_ALL_COLUMNS, true},
        {ID_VIEW_STANDARD_COLUMNS, true},
        {ID_VIEW_IMPORTANT_COLUMNS, true},
        {ID_VIEW_COLUMN_CHOOSER, true},
        {ID_VIEW_REFRESH, true},
        {ID_FILE_PRINT_SETUP, true},
        {ID_TV_PREVIEW_TEAM_LIST, true},
        {ID_TV_PRINT_TEAM_LIST, true},
        {ID_TV_PREVIEW_TEAMPLAYER_LIST, true},
        {ID_TV_PRINT_TEAMPLAYER_LIST, true},
        {ID_TV_PREVIEW_RECEIPTS, true},
        {ID_TV_PRINT_RECEIPTS, true},
        {ID_TV_PRINT_CHOICE, true},
        {ID_TV_PREVIEW_CHOICE, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(enabled(c.id), c.enabled) << c.id;

    // A cell being edited offers the clipboard, a changed one its undo.
    CRepListCtrl* list = members->GetList();
    // The clipboard commands were disabled above. Opening the editors of the row is enough to
    // enable them, while undo also needs a changed cell.
    const int row = memberRow(members, 107);
    list->CreateEditCtrls(row);
    ASSERT_TRUE(list->IsEditing());
    for (unsigned id : {ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE})
        EXPECT_TRUE(enabled(id)) << id;
    list->GetCtrlElem(members->GetVisibleColumnPos(players::ColPreName))->SetText(QStringLiteral("Gerhard"));
    // The view is told of the new text by hand, with the number of the editor it belongs to. Undo
    // is offered once it knows of the change.
    members->OnCellChanged(list,
                           listview::kCellEditorBaseId + unsigned(members->GetVisibleColumnPos(players::ColPreName)));
    EXPECT_TRUE(enabled(ID_EDIT_UNDO));
    // The editors are closed without a commit, so that the row is no longer being edited when the
    // following steps change columns and selection.
    list->DeleteEditCtrls(false);
    QCoreApplication::processEvents();

    // A column item shows and hides its column here, not in the teams list.
    const bool ttrShown = members->Columns().IsShown(players::ColTTR);
    EXPECT_EQ(frame->Router()->Action(ID_PV_TTR)->isChecked(), ttrShown);
    // The same command number also exists for the teams list. Its hidden columns are noted first,
    // to show that the command went to the active pane alone.
    const unsigned teamsHidden = teams->Columns().Hidden();
    frame->Router()->Execute(ID_PV_TTR);
    EXPECT_EQ(members->Columns().IsShown(players::ColTTR), !ttrShown);
    EXPECT_EQ(teams->Columns().Hidden(), teamsHidden);

    // The printer set-up offers the teams' printouts, as the teams pane's does.
    QStringList offered;
    // The answer notes the printouts on offer and cancels, so nothing is set up. The same is done
    // from the teams pane below, and both lists must be equal.
    port.AnswerDialog<zor::printing::PrintFuncSelectRequest>(
        IDCANCEL, [&](zor::printing::PrintFuncSelectRequest& r) { offered = r.functions; });
    frame->Router()->Execute(ID_FILE_PRINT_SETUP);
    select(teams, {50});
    QStringList teamsOffered;
    port.AnswerDialog<zor::printing::PrintFuncSelectRequest>(
        IDCANCEL, [&](zor::printing::PrintFuncSelectRequest& r) { teamsOffered = r.functions; });
    frame->Router()->Execute(ID_FILE_PRINT_SETUP);
    EXPECT_EQ(offered.size(), 3);
    EXPECT_EQ(offered, teamsOffered);

    // "Datensatz/Löschen" takes the selected member out of the team; the team and the person stay.
    clickMember(114);
    ASSERT_EQ(frame->GetMenuId(), unsigned(IDR_TEAM_MEMBERS));
    // Deleting in this pane clears the team in the person's record. The checks below make sure
    // that Günther stays in the team and that neither the team nor the person is deleted.
    frame->Router()->Execute(ID_RECORD_DELETE);
    QCoreApplication::processEvents();
    EXPECT_TRUE(FieldOf(db(), "Persons", QStringLiteral("ID = 114"), "TeamID").IsNull());
    EXPECT_EQ(FieldOf(db(), "Persons", QStringLiteral("ID = 107"), "TeamID").ToLong(), 50);
    EXPECT_EQ(zordoctest::CountRows(db(), "Teams", QStringLiteral("ID = 50")), 1);
    EXPECT_EQ(zordoctest::CountRows(db(), "Persons", QStringLiteral("ID = 114")), 1);
    EXPECT_EQ(memberRow(members, 114), -1);

    // No team selected: nothing to add a player to, no team's receipts.
    select(teams, {50});
    // The plain click in select leaves team 50 as the only one selected, and this Ctrl click on
    // the same row takes it out again. The players pane must then report team 0.
    QTest::mouseClick(teams->GetList()->viewport(), Qt::LeftButton, Qt::ControlModifier, [&] {
        QRect cell;
        teams->GetList()->Geometry().GetSubItemRect(rowOf(teams, 50), 0, LVIR_LABEL, &cell);
        return cell.center();
    }());
    QCoreApplication::processEvents();
    ASSERT_EQ(members->Team().teamID, 0);
    clickMember(0);
    ASSERT_EQ(frame->GetMenuId(), unsigned(IDR_TEAM_MEMBERS));
    // Printing the team list stays possible, since it does not depend on a selected team. Adding a
    // player and printing receipts do depend on one.
    for (const Case& c : {Case{ID_RECORD_ADD, false}, Case{ID_TV_PRINT_RECEIPTS, false},
                          Case{ID_TV_PREVIEW_RECEIPTS, false}, Case{ID_TV_PRINT_TEAM_LIST, true}})
        EXPECT_EQ(enabled(c.id), c.enabled) << c.id;
}

}  // namespace
