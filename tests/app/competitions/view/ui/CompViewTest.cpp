// The competitions view in the program window: opened from the menu with
// its menu and columns, a row edited in place, a competition deleted with
// its question, a hint during an edit. With ZOR_SCREENSHOT_DIR set, a
// picture of the view over a real tournament is written there.

#include "app/competitions/ListViewFixture.h"
#include "app/document/DocTestUtil.h"
#include "ResourceIds.h"
#include "app/tournament/TourneyFixture.h"

#include "competitions/view/CompViewColumns.h"
#include "assistant/PutTogetherRequest.h"
#include "competitions/view/ui/CompetitionsView.h"
#include "competitions/view/ui/CompetitionsViewCommands.h"
#include "docview/ViewBase.h"
#include "competitions/view/ui/StagePanel.h"
#include "competitions/view/SelectComboboxRequest.h"
#include "competitions/config/ui/CompConfDlg.h"

#include "kit/MsgBoxRequest.h"
#include "kit/ShellCommandIds.h"
#include "kit/ValueRequests.h"
#include "shell/ui/MainFrame.h"
#include "shell/ui/ZorApp.h"

#include "foundation/controls/CtrlElem.h"
#include "foundation/vocab/UpdateHints.h"
#include "ui/CommandRouter.h"
#include "support/ProgramFixture.h"
#include "support/TestEnv.h"
#include "support/TextLiteral.h"
#include "support/TournamentFile.h"
#include "stringids/compview.h"
#include "stringids/listview.h"
#include "stringids/meanwhile.h"
#include "support/RawSql.h"

#include <QApplication>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include <array>
#include <cstdlib>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace {

using namespace compview;
using zordoctest::AddRow;
using zortest::Expect;

using zortest::u;
// The tests drive the real view in the program window and compare three places: the cells of the
// list, the fields in the file and the messages the user would see. Most of them share the
// tournament from openTournament, so its numbers are the ones to look up when an expectation is
// unclear.
class CompViewTest : public comptest::ListViewFixture<CCompetitionsView>
{
protected:
    // A club tournament with men's and women's classes and their competitions.
    CZorDoc* openTournament(int kind = TOURNEY_KIND_INDIVIDUAL)
    {
        // The file is completely written before it is opened, so the view meets it like a
        // tournament stored earlier. The kind is a parameter because the team play systems need a
        // team tournament.
        return openFile(
            zortest::TournamentBuilder(QStringLiteral("Bezirksmeisterschaften.zorx")).Write([&](CZorDoc& prep) {
                tourneytest::TourneyData data;
                data.title = u("Bezirksmeisterschaften");
                data.subtitle = u("Damen und Herren");
                data.kind = kind;
                tourneytest::WriteTourney(prep, data);
                CDaoDatabase* db = prep.GetDatabase();
                struct Cls
                {
                    long id;
                    const char* name;
                    int group, stage, sex;
                } classes[] = {{1, "Herren A", 0, 1, 1}, {2, "Damen A", 1, 1, 0},   {3, "Herren B", 0, 2, 1},
                               {4, "Damen B", 1, 2, 0},  {5, "Jungen 15", 2, 1, 1}, {6, "Mädchen 15", 3, 1, 0}};
                for (const Cls& c : classes)
                    AddRow(db, "Classes",
                           {{"ID", L(c.id)},
                            {"Name", T(c.name)},
                            {"GroupCode", S(c.group)},
                            {"Stage", S(c.stage)},
                            {"Sex", S(c.sex)},
                            {"SingleCompetition", COleVariant::Bool(true)}});
                struct Comp
                {
                    long id;
                    const char* common;
                    long cls, cls2;
                    int type, mode, sets, entries;
                    const char* fee;
                    int hour;
                    const char* stage;
                } comps[] = {
                    {100, "Herren A Einzel", 1, 0, 0, 1, 3, 24, "8.00", 9, "Vorrunde"},
                    {101, "Herren A Doppel", 1, 0, 1, 0, 3, 12, "6.00", 13, nullptr},
                    {102, "Damen A Einzel", 2, 0, 0, 1, 3, 16, "8.00", 9, "Vorrunde"},
                    {103, "Damen A Doppel", 2, 0, 1, 0, 3, 8, "6.00", 13, nullptr},
                    {104, "Damen/Herren A Mixed", 1, 2, 2, 2, 3, 10, "6.00", 15, nullptr},
                    {105, "Herren B Einzel", 3, 0, 0, 0, 3, 32, "7.50", 10, nullptr},
                    {106, "Damen B Einzel", 4, 0, 0, 3, 3, 14, "7.50", 10, nullptr},
                    {107, "Jungen 15 Einzel", 5, 0, 0, 1, 2, 20, "5.00", 11, "Vorrunde"},
                    {108, "Mädchen 15 Einzel", 6, 0, 0, 1, 2, 11, "5.00", 11, "Vorrunde"},
                    {109, "Jugend 15 Mixed", 5, 6, 2, 0, 2, 0, nullptr, 14, nullptr},
                };
                static const char* sexes[] = {"männlich", "weiblich", "gemischt"};
                for (const Comp& c : comps) {
                    const QString common = u(c.common);
                    // The full name is the common name with the stage text in brackets, for
                    // example "Herren A Einzel (Vorrunde)", while CommonName keeps the part
                    // without it. Tests that drop the stage expect the name to fall back to that
                    // common name.
                    const QString name = c.stage ? common + u(" (") + u(c.stage) + u(")") : common;
                    std::vector<std::pair<const char*, COleVariant>> v = {
                        {"ID", L(c.id)},
                        {"Name", COleVariant(name)},
                        {"CommonName", COleVariant(common)},
                        {"ClassID", L(c.cls)},
                        {"CompType", S(c.type)},
                        {"PlayMode", S(c.mode)},
                        {"WinSets", S(c.sets)},
                        {"ParticipCnt", S(c.entries)},
                        {"TourneyStage", S(1)},
                        {"StartDate", COleVariant(COleDateTime(2024, 11, 16, c.hour, 0, 0))},
                        {"Sex", T(c.type == 2 ? sexes[2] : sexes[c.cls % 2 == 1 ? 0 : 1])}};
                    if (c.cls2)
                        v.push_back({"ClassID2", L(c.cls2)});
                    if (c.fee)
                        v.push_back({"EntryFee", T(c.fee)});
                    if (c.stage)
                        v.push_back({"TourneyStageText", T(c.stage)});
                    if (c.mode == 1)
                        v.push_back({"GroupCnt", S(4)});
                    AddRow(db, "Competitions", v);
                }
            }));
    }
    CCompetitionsView* openView(CZorDoc* doc)
    {
        // The view is opened by the menu command and not constructed directly, so the menu, the
        // window and the first fill of the list are part of the test. The events have to be
        // processed before the view is asked for.
        frame->Router()->Execute(ID_VIEW_COMPETITIONS);
        QCoreApplication::processEvents();
        return doc->GetView<CCompetitionsView>();
    }
    QString field(CZorDoc* doc, long id, const char* name)
    {
        return ListViewFixture::field(doc, "Competitions", QStringLiteral("ID = %1").arg(id), name);
    }
    // The open row's editor of a column of the view.
    static CCtrlElem* editorOf(CCompetitionsView* view, int column)
    {
        // The list counts the shown columns only, so the column number has to be turned into its
        // visible position. The result is valid for the present columns and must be fetched again
        // after a column was toggled.
        return view->GetList()->GetCtrlElem(view->Columns().VisiblePos(column));
    }
    // The competitions of the file that meet where, read past the program.
    static int competitions(CZorDoc* doc, const char* where)
    {
        // The count is made on the file by its path, so it shows what was really stored and not
        // what the program holds in memory.
        return zortest::QueryRawInt(doc->GetDatabasePath(),
                                    QStringLiteral("SELECT COUNT(*) FROM Competitions WHERE %1").arg(u(where)));
    }
    // The append row opened and "Senioren Einzel" (Herren B, KO, 3 sets) typed into it, cell by cell.
    void typeNewSeniorsSingles(CCompetitionsView* view)
    {
        CRepListCtrl* list = view->GetList();
        int append = -1;
        // The append row is recognised by its item data 0, as competitions carry their ID there.
        // The search runs from the bottom, where that row is expected, and append stays -1 if
        // there is none.
        for (int row = list->GetItemCount() - 1; row >= 0 && append < 0; --row)
            if (list->GetItemData(row) == 0)
                append = row;
        ASSERT_GE(append, 0);
        // Row -1 addresses all rows, so any older selection is cleared before the append row
        // becomes the only selected and focused one.
        list->SetItemState(-1, 0, LVIS_SELECTED);
        list->SetItemState(append, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        list->CreateEditCtrls(append);
        ASSERT_TRUE(list->IsEditing());
        const struct
        {
            // The third value is the ID behind a chosen list entry. Only the class needs one, 3
            // for Herren B, and 0 means that the text alone is set.
            int column;
            const char* text;
            long picked;
        } typed[] = {{Name, "Senioren Einzel", 0},
                     {Class, "Herren B", 3},
                     {Type, "Einzel", 0},
                     {PlayMode, "KO", 0},
                     {WinSets, "3", 0}};
        for (const auto& t : typed) {
            CCtrlElem* cell = list->GetCtrlElem(view->Columns().VisiblePos(t.column));
            ASSERT_NE(cell, nullptr) << t.column;
            cell->SetText(u(t.text));
            if (t.picked)
                cell->SetChoice(QVariant(qlonglong(t.picked)), u(t.text));
            // Setting the text from code is followed by the notice a user's typing would cause, so
            // that the view knows the cell as changed. The control ID is the base ID plus the
            // visible position of the column.
            view->OnCellChanged(list, listview::kCellEditorBaseId + unsigned(view->GetVisibleColumnPos(t.column)));
        }
    }
};

TEST_F(CompViewTest, OpensFromTheMenuWithItsColumnsAndRows)
{
    CZorDoc* doc = openTournament();
    ASSERT_NE(doc, nullptr);
    CCompetitionsView* view = openView(doc);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(frame->GetMenuId(), 135u);
    EXPECT_EQ(view->GetList()->GetItemCount(), 11) << "ten competitions and the append row";
    // The standard set without the part competition (none has one).
    EXPECT_EQ(view->Columns().Shown(), 0x47Bu & ~Bit(Part));
    EXPECT_FALSE(view->HasPartColumn());
    EXPECT_EQ(cell(view, 100, Name), u("Herren A Einzel (Vorrunde)"));
    EXPECT_EQ(cell(view, 100, Class), u("Herren A"));
    EXPECT_EQ(cell(view, 100, Type), u("Einzel"));
    EXPECT_EQ(cell(view, 100, PlayMode), u("Gruppen"));
    EXPECT_EQ(cell(view, 105, Participants), u("32"));
    EXPECT_EQ(cell(view, 104, Type), u("Mixed"));
    view->ToggleColumn(Fee);
    // The fee is stored with a point, "7.50", and shown with a comma. The column has to be toggled
    // on first, as it is not among those shown at the start.
    EXPECT_EQ(cell(view, 105, Fee), u("7,50"));
    view->ToggleColumn(Class2);
    view->ToggleColumn(Sex);
    EXPECT_EQ(cell(view, 104, Class2), u("Damen A"));
    EXPECT_EQ(cell(view, 104, Sex), u("gemischt"));
    // Hiding the class hides the second class too.
    view->ToggleColumn(Class);
    EXPECT_FALSE(view->Columns().IsShown(Class2));
    // The class has to be shown again before the second class can be, and the order of these two
    // toggles follows from that.
    view->ToggleColumn(Class);
    view->ToggleColumn(Class2);
    view->ToggleColumn(Start);
    // The start is 16 November 2024 at ten o'clock, a Saturday, and the cell shows the short
    // weekday and the time without the date.
    EXPECT_EQ(cell(view, 105, Start), u("Sa 10:00"));
    if (QMdiSubWindow* child = frame->MdiArea()->activeSubWindow())
        child->showMaximized();
    select(view, {104});
    picture(frame, "competitions-view.png");
    // The edit menu of an individual tournament: no team play systems, no team limit.
    for (QAction* a : frame->menuBar()->actions())
        if (QMenu* menu = a->menu(); menu && a->text() == u("&Bearbeiten")) {
            // The states are brought up to date before the items are looked at, because an item is
            // hidden by its update and not when the menu is built. The ampersand that marks the
            // access key is taken out before the titles are compared.
            frame->Router()->UpdateAll();
            for (QAction* item : menu->actions())
                if (item->menu() && item->text().remove(u'&') == u("Spielsystem")) {
                    EXPECT_FALSE(item->isVisible());
                }
            if (!qEnvironmentVariable("ZOR_SCREENSHOT_DIR").isEmpty()) {
                menu->popup(frame->mapToGlobal(QPoint(80, 20)));
                picture(menu, "competitions-edit-menu.png");
                menu->hide();
            }
        }
}

TEST_F(CompViewTest, AnEditedRowIsCheckedAndStored)
{
    CZorDoc* doc = openTournament();
    ASSERT_NE(doc, nullptr);
    CCompetitionsView* view = openView(doc);
    ASSERT_NE(view, nullptr);
    view->ToggleColumn(Fee);
    CRepListCtrl* list = view->GetList();
    const int row = rowOf(view, 105);
    select(view, {105});
    list->CreateEditCtrls(row);
    ASSERT_TRUE(list->IsEditing());
    // The editor is looked up anew at each use instead of being kept, so no pointer outlives an
    // edit that was ended or rebuilt.
    auto editor = [&](int column) { return editorOf(view, column); };
    editor(Fee)->SetText(u("12,5"));
    editor(WinSets)->SetText(u("5"));
    // Five winning sets are refused, and the valid fee in the same row must not be stored either:
    // a row is written as a whole or not at all. After that "04" passes and is stored as the
    // number 4.
    ui.ExpectBox(Expect::Id(IDS_COMPVIEW_BAD_WIN_SETS));
    EXPECT_FALSE(view->CommitEdit());
    EXPECT_EQ(field(doc, 105, "EntryFee"), u("7.50")) << "nothing written";
    editor(WinSets)->SetText(u("04"));
    EXPECT_TRUE(view->CommitEdit());
    EXPECT_EQ(field(doc, 105, "EntryFee"), u("12.50"));
    // Both changes arrive with one commit. "12,5" is stored as "12.50" and shown as "12,50", so
    // the amount is brought to two decimals on the way.
    EXPECT_EQ(field(doc, 105, "WinSets"), u("4"));
    EXPECT_EQ(cell(view, 105, Fee), u("12,50"));
    EXPECT_EQ(cell(view, 105, WinSets), u("4"));
}

// A row's name checked at its store. A namesake shown in the list is refused with the name and the part competition;
// a namesake another computer stored while the row stood open is refused inside the store (nothing written, told
// once, the list read again), also when only the row's part competition made the name. The part competition column
// is shown as the user has it: the tournament holds a part competition and the standard set is in force.
struct NameStoreCase
{
    const char* name;
    std::array<const char*, 2> tournament;  // the tournament as the user has it, besides the common fixture (SQL)
    int column;                             // the one cell typed in row 105
    const char* typed;
    const char* meanwhile;  // another computer's write while the row stands open, or null
    unsigned toldId;        // the refusal's string, or 0 with toldText
    const char* toldText;
    const char* keptField;  // a field of 105 the refusal leaves as it was
    const char* kept;
};

// Each case runs as a test of its own with a fresh tournament, so a row left open or a competition
// inserted by one case cannot touch another.
class CompViewNameStoreTest : public CompViewTest, public ::testing::WithParamInterface<NameStoreCase>
{};

TEST_P(CompViewNameStoreTest, ANamesakeRefusesTheStore)
{
    const NameStoreCase& c = GetParam();
    CZorDoc* doc = openTournament();
    ASSERT_NE(doc, nullptr);
    const QString path = doc->GetDatabasePath();
    // These statements run before the view is opened, so the list shows their result from the
    // start. The write of the other computer comes later, after the cell was typed, and the list
    // does not know it when the row is committed.
    for (const char* sql : c.tournament)
        if (sql)
            zortest::ExecRaw(path, u(sql));
    CCompetitionsView* view = openView(doc);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->Columns().IsShown(c.column)) << "the cell the user types in is shown";
    CRepListCtrl* list = view->GetList();
    auto editor = [&](int column) { return editorOf(view, column); };

    select(view, {105});
    list->CreateEditCtrls(rowOf(view, 105));
    ASSERT_TRUE(list->IsEditing());
    // One cell is changed. In the cases with the part competition the common name stays as it is,
    // and the clash comes from both together: "Herren B Einzel" with "Süd" instead of "Nord".
    editor(c.column)->SetText(u(c.typed));
    if (c.meanwhile)
        zortest::ExecRaw(path, u(c.meanwhile));
    // A single answer is prepared, and VerifyAllUsed below checks that it was used. The message is
    // matched by its ID where one is given, otherwise by its text, which also proves that the name
    // and part are filled in.
    ui.Answer(IDOK, c.toldId ? Expect::Id(c.toldId) : Expect::Text(u(c.toldText)));
    const bool ended = view->CommitEdit();
    QCoreApplication::processEvents();
    ui.VerifyAllUsed();
    EXPECT_EQ(field(doc, 105, c.keptField), u(c.kept)) << "nothing written";
    // A namesake stored meanwhile has ID 110, so finding that row in the list proves that it was
    // read again. A namesake already shown needs no new reading, and there the open row is what is
    // checked.
    if (c.meanwhile) {
        EXPECT_GE(rowOf(view, 110), 0) << "the list read again";
    } else {
        EXPECT_FALSE(ended) << "the row stays open";
    }
    // An open row is dropped before the test ends, so the window does not close over a running
    // edit.
    if (list->IsEditing())
        list->DeleteEditCtrls(true);
}

// Row 105 is "Herren B Einzel"; with its part competition "Nord" the tournament shows the column.
constexpr const char* kNorth =
    "UPDATE Competitions SET PartCompetition = 'Nord', Name = 'Herren B Einzel (Nord)' WHERE ID = 105";
// Competition 106 becomes the namesake in the list. It keeps its own class, Damen B, so the
// refusal follows from the common name and the part competition and not from an equal class.
constexpr const char* kSouthShown = "UPDATE Competitions SET CommonName = 'Herren B Einzel', Name = 'Herren B Einzel "
                                    "(Süd)', PartCompetition = 'Süd' WHERE ID = 106";
// The same name and part arrive as a new record 110 while row 105 is open. The list cannot show it
// yet, so a check against the shown rows would let the change pass.
constexpr const char* kSouthMeanwhile =
    "INSERT INTO Competitions (ID, Name, CommonName, ClassID, CompType, PlayMode, WinSets, TourneyStage, "
    "PartCompetition) VALUES (110, 'Herren B Einzel (Süd)', 'Herren B Einzel', 3, 0, 0, 3, 1, 'Süd')";

// The three cases cross two questions: whether the name or just the part competition was changed,
// and whether the namesake was shown or came in meanwhile. In every one the field of 105 keeps its
// old value.
INSTANTIATE_TEST_SUITE_P(
    Rows, CompViewNameStoreTest,
    ::testing::Values(NameStoreCase{"NameStoredMeanwhile",
                                    {nullptr, nullptr},
                                    Name,
                                    "Herren C Einzel",
                                    "INSERT INTO Competitions (ID, Name, CommonName, ClassID, CompType, PlayMode, "
                                    "WinSets, TourneyStage) VALUES (110, 'Herren C Einzel', 'Herren C Einzel', 3, 0, "
                                    "0, 3, 1)",
                                    IDS_MW_RECORD_CHANGED_NAMELESS,
                                    nullptr,
                                    "CommonName",
                                    "Herren B Einzel"},
                      NameStoreCase{"PartAloneShownInTheList",
                                    {kNorth, kSouthShown},
                                    Part,
                                    "Süd",
                                    nullptr,
                                    0,
                                    "Der Wettbewerb 'Herren B Einzel, Süd' ist bereits vorhanden.",
                                    "PartCompetition",
                                    "Nord"},
                      NameStoreCase{"PartAloneStoredMeanwhile",
                                    {kNorth, nullptr},
                                    Part,
                                    "Süd",
                                    kSouthMeanwhile,
                                    IDS_MW_RECORD_CHANGED_NAMELESS,
                                    nullptr,
                                    "PartCompetition",
                                    "Nord"}),
    [](const ::testing::TestParamInfo<NameStoreCase>& info) { return std::string(info.param.name); });

// A class another computer made while a row stood open is known to the class cell.
TEST_F(CompViewTest, ARowStoreKnowsAClassAnotherComputerMadeMeanwhile)
{
    CZorDoc* doc = openTournament();
    ASSERT_NE(doc, nullptr);
    CCompetitionsView* view = openView(doc);
    ASSERT_NE(view, nullptr);
    CRepListCtrl* list = view->GetList();
    auto editor = [&](int column) { return editorOf(view, column); };
    const QString path = doc->GetDatabasePath();

    // The class is written after the view was opened, so the lookups loaded with the view do not
    // hold it. The commit has to find ID 7 from the typed name alone, as no entry of the class
    // list was chosen.
    zortest::ExecRaw(path, QStringLiteral("INSERT INTO Classes (ID, Name, GroupCode, Stage, Sex) "
                                          "VALUES (7, 'Senioren', 0, 1, 1)"));
    select(view, {105});
    list->CreateEditCtrls(rowOf(view, 105));
    ASSERT_TRUE(list->IsEditing());
    editor(Class)->SetText(u("Senioren"));
    EXPECT_TRUE(view->CommitEdit());
    ui.VerifyAllUsed();
    EXPECT_EQ(field(doc, 105, "ClassID"), u("7"));
}

// A new row's name, checked against the rows shown, is read again inside its store: another computer's competition
// of that name made while the row was typed refuses it (nothing written, told once), and the row stays in edit with
// what was typed.
TEST_F(CompViewTest, ANewRowsNameTakenMeanwhileIsRefused)
{
    CZorDoc* doc = openTournament();
    ASSERT_NE(doc, nullptr);
    CCompetitionsView* view = openView(doc);
    ASSERT_NE(view, nullptr);
    CRepListCtrl* list = view->GetList();
    auto editor = [&](int column) { return editorOf(view, column); };
    const QString path = doc->GetDatabasePath();
    const auto count = [&](const char* where) { return competitions(doc, where); };
    typeNewSeniorsSingles(view);
    ASSERT_FALSE(HasFatalFailure());
    // The other computer's competition has the same name but class 5, while the typed row has
    // class 3. The name alone is enough for the refusal, and the class later tells whose record is
    // in the file.
    zortest::ExecRaw(path,
                     QStringLiteral("INSERT INTO Competitions (ID, Name, CommonName, ClassID, CompType, PlayMode, "
                                    "WinSets, TourneyStage) VALUES (110, 'Senioren Einzel', 'Senioren Einzel', 5, 0, "
                                    "0, 3, 1)"));
    ui.Answer(IDOK, Expect::Id(IDS_MW_RECORD_CHANGED_NAMELESS));
    EXPECT_FALSE(view->CommitEdit());
    QCoreApplication::processEvents();
    ui.VerifyAllUsed();
    EXPECT_EQ(count("Name = 'Senioren Einzel'"), 1) << "only the other computer's competition";
    EXPECT_EQ(count("ID = 110 AND ClassID = 5"), 1) << "the other computer's competition kept";
    // Keeping the row open lets the user change the name and try again without typing the other
    // cells anew.
    ASSERT_TRUE(list->IsEditing()) << "the row stays in edit";
    EXPECT_EQ(editor(Name)->GetText(), u("Senioren Einzel")) << "with what was typed";
    list->DeleteEditCtrls(true);
}

// A row's record is found again by its ID inside the store: a new row takes the next free ID there, past one another
// computer used while the row was typed; a record another computer deleted and made anew under the same ID is not
// written over.
TEST_F(CompViewTest, ARowStoreTakesItsIdInsideTheWrite)
{
    CZorDoc* doc = openTournament();
    ASSERT_NE(doc, nullptr);
    CCompetitionsView* view = openView(doc);
    ASSERT_NE(view, nullptr);
    CRepListCtrl* list = view->GetList();
    auto editor = [&](int column) { return editorOf(view, column); };
    const QString path = doc->GetDatabasePath();
    const auto count = [&](const char* where) { return competitions(doc, where); };

    // A new row: the other computer's competition keeps the ID the list would have taken when the row was opened.
    typeNewSeniorsSingles(view);
    ASSERT_FALSE(HasFatalFailure());
    // The highest ID in the tournament is 109, so 110 is the next free one when the row is opened.
    // The other computer takes it first, under a different name, so there is no clash of names and
    // the new row has to move on to another ID.
    zortest::ExecRaw(path,
                     QStringLiteral("INSERT INTO Competitions (ID, Name, CommonName, ClassID, CompType, PlayMode, "
                                    "WinSets, TourneyStage) VALUES (110, 'Jugend Doppel', 'Jugend Doppel', 5, 1, "
                                    "0, 3, 1)"));
    EXPECT_TRUE(view->CommitEdit());
    QCoreApplication::processEvents();
    ui.VerifyAllUsed();
    EXPECT_EQ(count("ID = 110 AND Name = 'Jugend Doppel'"), 1) << "the other computer's competition kept";
    EXPECT_EQ(count("ID <> 110 AND Name = 'Senioren Einzel'"), 1) << "stored under an ID of its own";
    if (list->IsEditing())
        list->DeleteEditCtrls(true);

    // An existing row whose record was deleted and made anew under its ID by the other computer.
    select(view, {105});
    list->CreateEditCtrls(rowOf(view, 105));
    ASSERT_TRUE(list->IsEditing());
    editor(WinSets)->SetText(u("4"));
    // The record is deleted and a different competition is inserted under the same ID 105. Looking
    // for the ID alone would find a row and write 4 winning sets into a competition the user never
    // saw, so the store must notice that it is another record.
    zortest::ExecRaw(path, QStringLiteral("DELETE FROM Competitions WHERE ID = 105"));
    zortest::ExecRaw(path,
                     QStringLiteral("INSERT INTO Competitions (ID, Name, CommonName, ClassID, CompType, PlayMode, "
                                    "WinSets, TourneyStage) VALUES (105, 'Herren Doppel', 'Herren Doppel', 3, 1, "
                                    "0, 3, 1)"));
    ui.Answer(IDOK, Expect::Id(IDS_LISTVIEW_RECORD_GONE));
    view->CommitEdit();
    QCoreApplication::processEvents();
    ui.VerifyAllUsed();
    // The new record was inserted with 3 winning sets, and the user typed 4. Reading 3 therefore
    // shows that nothing of the edit reached it.
    EXPECT_EQ(field(doc, 105, "WinSets"), u("3")) << "the other computer's record not written over";
    EXPECT_EQ(field(doc, 105, "Name"), u("Herren Doppel"));
    if (list->IsEditing())
        list->DeleteEditCtrls(true);
}

TEST_F(CompViewTest, APlayModeChangedInTheListResetsTheSecondStage)
{
    CZorDoc* doc = openTournament();
    ASSERT_NE(doc, nullptr);
    CCompetitionsView* view = openView(doc);
    ASSERT_NE(view, nullptr);
    CRepListCtrl* list = view->GetList();
    select(view, {100});
    list->CreateEditCtrls(rowOf(view, 100));
    // Competition 100 is played in groups with 4 groups and the stage text "Vorrunde". An
    // elimination has no groups and no first stage to name, so both are cleared and the full name
    // becomes the common name again.
    list->GetCtrlElem(view->Columns().VisiblePos(PlayMode))->SetText(u("KO"));
    EXPECT_TRUE(view->CommitEdit());
    EXPECT_EQ(field(doc, 100, "PlayMode"), u("0"));
    EXPECT_EQ(field(doc, 100, "GroupCnt"), u("<null>"));
    EXPECT_EQ(field(doc, 100, "TourneyStageText"), u("<null>"));
    EXPECT_EQ(field(doc, 100, "Name"), u("Herren A Einzel"));
}

// A cell check that refuses a started competition's change, or whose limit question is answered Yes, settles the cell:
// its changed bit goes, so the row's commit neither refuses nor asks again and the row's other change is stored.
TEST_F(CompViewTest, ACheckedCellIsSettledForTheRowsCommit)
{
    const struct
    {
        // The cases differ in when the check runs. With leaveCell the message appears on leaving
        // the cell and the commit is silent; without it the commit itself refuses, puts the old
        // value back into the cell and goes through at the second try.
        const char* what;
        const char* status;  // Status of Herren B Einzel (105)
        int column;
        const char* typed;
        bool leaveCell;           // the cell's own check runs (the editor is left) before Enter
        unsigned asked;           // the message of the check
        int answer;               // its answer
        bool firstCommit;         // the first Enter ends the edit
        const char* editorAfter;  // the cell's editor after the refusal, or null
        const char* field;
        const char* stored;
        const char* fee;  // the row's other change
    } cases[] = {
        {"started: the play mode is refused once", "2", PlayMode, "Gruppen", true, IDS_COMPVIEW_STARTED, IDOK, true,
         "KO", "PlayMode", "0", "9"},
        {"started: refused at Enter, kept at the next", "1", PlayMode, "Gruppen", false, IDS_COMPVIEW_STARTED, IDOK,
         false, "KO", "PlayMode", "0", "11"},
        {"a limit below the entries asked once", "NULL", Limit, "8", true, IDS_COMPVIEW_LIMIT_BELOW, IDYES, true,
         nullptr, "MaxParticipCnt", "8", "13"},
    };
    CZorDoc* doc = openTournament();
    ASSERT_NE(doc, nullptr);
    CCompetitionsView* view = openView(doc);
    ASSERT_NE(view, nullptr);
    view->ToggleColumn(Fee);
    view->ToggleColumn(Limit);
    CRepListCtrl* list = view->GetList();
    // The cases run one after the other on the same row. Each types a different fee, 9, 11 and 13,
    // so a fee left from the case before cannot pass for the one just stored.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The status is changed in the file before the row is opened for editing. The last case
        // sets it to NULL again, because the limit question is about a competition that has not
        // started.
        zortest::ExecRaw(doc->GetDatabasePath(),
                         QStringLiteral("UPDATE Competitions SET Status = %1 WHERE ID = 105").arg(u(c.status)));
        select(view, {105});
        list->CreateEditCtrls(rowOf(view, 105));
        ASSERT_TRUE(list->IsEditing());
        const auto idOf = [&](int column) {
            // The ID depends on which columns are shown, so it is worked out at the time of use,
            // after the fee and the limit were switched on.
            return listview::kCellEditorBaseId + unsigned(view->GetVisibleColumnPos(column));
        };
        const auto type = [&](int column, const char* text) {
            editorOf(view, column)->SetText(u(text));
            view->OnCellChanged(list, idOf(column));
        };
        type(Fee, c.fee);
        type(c.column, c.typed);
        // One answer is prepared for the whole case, however many checks run. Should the commit
        // ask again after the cell was settled, there would be no answer for it.
        ui.Answer(c.answer, Expect::Id(c.asked));
        if (c.leaveCell) {
            IRepListListener* listener = view;
            // The check gives 0 when the limit question is answered Yes and -1 when the change is
            // refused. It is called through the listener interface, the way the list reports that
            // a cell is left.
            EXPECT_EQ(listener->OnCellCheck(list, idOf(c.column), nullptr), c.answer == IDYES ? 0 : -1);
        }
        EXPECT_EQ(view->CommitEdit(), c.firstCommit);
        if (c.editorAfter && !c.firstCommit) {
            EXPECT_EQ(editorOf(view, c.column)->GetText(), u(c.editorAfter)) << "the list's value again";
        }
        if (!c.firstCommit) {
            // The refused cell shows the list's value again and no longer counts as changed, so
            // the second commit has just the fee to store.
            EXPECT_TRUE(view->CommitEdit()) << "the next Enter neither refuses nor asks";
        }
        ui.VerifyAllUsed();
        // The fees are typed as whole numbers and stored with two decimals, for example "9" as
        // "9.00".
        EXPECT_EQ(field(doc, 105, "EntryFee"), u(c.fee) + u(".00")) << "the row's other change is stored";
        EXPECT_EQ(field(doc, 105, c.field), u(c.stored));
        if (list->IsEditing())
            list->DeleteEditCtrls(true);
    }
}

TEST_F(CompViewTest, DeletingAsksForACompetitionWithEntriesAndCancelStops)
{
    CZorDoc* doc = openTournament();
    ASSERT_NE(doc, nullptr);
    CCompetitionsView* view = openView(doc);
    ASSERT_NE(view, nullptr);
    // In list order: without entries (deleted without a question), with entries (Cancel), and one not reached.
    select(view, {107, 108, 109});
    // The rows are handled in the order of the list by name: "Jugend 15 Mixed" (109) has 0 entries
    // and goes at once, "Jungen 15 Einzel" (107) has 20 and asks, and Cancel there ends the run
    // before "Mädchen 15 Einzel" (108). So one of ten competitions is gone.
    ui.AnswerDialog<MsgBoxRequest>(IDCANCEL, [](MsgBoxRequest& r) {
        EXPECT_TRUE(r.text.startsWith(u("Für den Wettbewerb Jungen 15 Einzel (Vorrunde) sind Teilnehmer vorhanden.")))
            << r.text.toStdString();
        // The lowest four bits of a message box type hold its set of buttons. The rest, such as
        // the icon, is masked out and not part of the check.
        EXPECT_EQ(r.type & 0xF, unsigned(MB_YESNOCANCEL)) << "several rows: Cancel stops";
    });
    view->OnRecordDelete();
    EXPECT_EQ(zordoctest::CountRows(doc->GetDatabase(), "Competitions"), 9);
    EXPECT_EQ(rowOf(view, 109), -1);
    EXPECT_GE(rowOf(view, 107), 0);
    EXPECT_GE(rowOf(view, 108), 0);
}

TEST_F(CompViewTest, AHintDuringAnEditWaitsForTheEdit)
{
    CZorDoc* doc = openTournament();
    ASSERT_NE(doc, nullptr);
    CCompetitionsView* view = openView(doc);
    ASSERT_NE(view, nullptr);
    CRepListCtrl* list = view->GetList();
    select(view, {105});
    list->CreateEditCtrls(rowOf(view, 105));
    list->GetCtrlElem(view->Columns().VisiblePos(Name))->SetText(u("Herren B Einzel neu"));
    // The record is written straight into the table, so the view learns of it only through the
    // hint sent below.
    zordoctest::AddRow(doc->GetDatabase(), "Competitions",
                       {{"ID", L(110)},
                        {"Name", T("Senioren Einzel")},
                        {"CommonName", T("Senioren Einzel")},
                        {"PlayMode", S(0)},
                        {"CompType", S(0)}});
    view->OnUpdate(nullptr, hint::Competitions, nullptr);
    EXPECT_TRUE(list->IsEditing()) << "the edit goes on";
    // Row 110 must not show up yet. Filling the list again in the middle of an edit would take the
    // open row and the typed name away from the user.
    EXPECT_EQ(rowOf(view, 110), -1);
    EXPECT_TRUE(view->CommitEdit());
    EXPECT_EQ(field(doc, 105, "Name"), u("Herren B Einzel neu"));
    EXPECT_GE(rowOf(view, 110), 0) << "read again once the edit was stored";
}

}  // namespace

namespace {

TEST_F(CompViewTest, TheLimitIsAskedFrom128AndSetForTheSelection)
{
    CZorDoc* doc = openTournament();
    ASSERT_NE(doc, nullptr);
    CCompetitionsView* view = openView(doc);
    ASSERT_NE(view, nullptr);
    view->ToggleColumn(Limit);
    select(view, {105, 106});
    ui.AnswerDialog<EnterIntegerRequest>(IDOK, [](EnterIntegerRequest& r) {
        // Neither of the chosen competitions has a limit, so the question starts with 128, which
        // is also the largest value it takes.
        EXPECT_EQ(r.templateId, IDD_ENTER_MAX_PLAYERS);
        EXPECT_EQ(r.value, 128) << "no limit yet";
        EXPECT_EQ(r.max, 128);
        r.value = 24;
    });
    // Herren B has 32 entries: nothing is asked, both take it.
    view->Commands().OnSetLimit();
    // 24 is below the 32 entries of Herren B. Typed into the cell this would bring up a question,
    // but the command for the selection sets it without one.
    EXPECT_EQ(cell(view, 106, Limit), u("24"));
    EXPECT_EQ(cell(view, 105, Limit), u("24"));
    view->Commands().OnClearLimit();
    EXPECT_EQ(cell(view, 106, Limit), QString());
}

TEST_F(CompViewTest, ThePartCompetitionColumnComesWithTheFirstPartCompetition)
{
    CZorDoc* doc = openTournament();
    ASSERT_NE(doc, nullptr);
    CCompetitionsView* view = openView(doc);
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->Columns().IsShown(Part));
    CDaoRecordset rs(doc->GetDatabase());
    rs.m_strFilter = QStringLiteral("ID = 105");
    rs.Open(dbOpenDynaset, QStringLiteral("[Competitions]"));
    rs.Edit();
    rs.SetFieldValue(QStringLiteral("PartCompetition"), COleVariant(u("Nord")));
    rs.Update();
    // The value was written past the view, so it has to be told to look again. The column then
    // appears by itself, because the user still has the standard set and has not chosen columns of
    // his own.
    view->UpdatePartCompetitionColumn();
    EXPECT_TRUE(view->HasPartColumn());
    EXPECT_TRUE(view->Columns().IsShown(Part)) << "the standard set is in force";
    EXPECT_EQ(cell(view, 105, Part), u("Nord"));
}

TEST_F(CompViewTest, WithoutPartCompetitionsItsColumnCommandStillShowsTheColumn)
{
    CZorDoc* doc = openTournament();
    ASSERT_NE(doc, nullptr);
    CCompetitionsView* view = openView(doc);
    ASSERT_NE(view, nullptr);
    ASSERT_FALSE(view->HasPartColumn());
    CColumnModel& columns = view->Columns();
    EXPECT_FALSE(columns.IsShown(Part));
    // Out of the standard and important sets (and their defaults), still one of all columns.
    for (unsigned set :
         {columns.Standard(), columns.Important(), columns.DefaultStandard(), columns.DefaultImportant()})
        EXPECT_FALSE(set & Bit(Part)) << Qt::hex << set;
    EXPECT_TRUE(columns.All() & Bit(Part));
    EXPECT_FALSE(columns.Fixed() & Bit(Part));

    QAction* item = frame->Router()->Action(ID_CV_SUBCOMP);
    frame->Router()->UpdateAll();
    EXPECT_TRUE(item->isEnabled());
    EXPECT_FALSE(item->isChecked());
    // The number of list columns is taken before the command, so the test sees that exactly one
    // column was added to the control itself and not just a bit set in the model.
    const int before = view->GetList()->GetColumnCount();
    frame->Router()->Execute(ID_CV_SUBCOMP);
    QCoreApplication::processEvents();
    EXPECT_TRUE(columns.IsShown(Part));
    EXPECT_EQ(view->GetList()->GetColumnCount(), before + 1);
    EXPECT_EQ(view->GetList()->GetColumnHeading(columns.VisiblePos(Part)), u("Teilwettbewerb"));
    // The tick of the menu item follows the column only after an update, so the states have to be
    // refreshed before it is read.
    frame->Router()->UpdateAll();
    EXPECT_TRUE(item->isChecked());
    EXPECT_FALSE(columns.Standard() & Bit(Part)) << "showing it changes no set";

    // Opened again it starts hidden, though the stored hidden mask shows it.
    columns.SaveLayout();
    view->FillList();
    EXPECT_FALSE(columns.IsShown(Part));
    frame->Router()->Execute(ID_CV_SUBCOMP);
    EXPECT_TRUE(columns.IsShown(Part));
    // Showing and hiding have a command each: ID_CV_SUBCOMP brought the column in, and
    // ID_CV_SUBCOMP_HIDE takes it out again.
    frame->Router()->Execute(ID_CV_SUBCOMP_HIDE);
    EXPECT_FALSE(columns.IsShown(Part));
}

}  // namespace

namespace {

bool shown(CCompetitionsView* view, int id)
{
    // isHidden looks at the control's own state, while isVisible would also be false when a parent
    // window is not on the screen. A control that does not exist counts as not shown.
    QWidget* w = view->StagePanel()->GetDlgItem(int(id));
    return w && !w->isHidden();
}

TEST_F(CompViewTest, TheStagePanelFollowsTheSelectionAndWritesAtOnce)
{
    using namespace compview::stage;
    CZorDoc* doc = openTournament();
    ASSERT_NE(doc, nullptr);
    CCompetitionsView* view = openView(doc);
    ASSERT_NE(view, nullptr);
    CStagePanel* panel = view->StagePanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->CompetitionID(), 0);
    for (int id : AllControls())
        EXPECT_FALSE(shown(view, id)) << id << " before a competition is chosen";

    // Groups without a second stage yet: the follow-up list waits for a choice.
    select(view, {100});
    EXPECT_EQ(panel->CompetitionID(), 100);
    EXPECT_TRUE(shown(view, IDC_SP_FOLLOW_UP));
    EXPECT_FALSE(shown(view, IDC_SP_PLACEMENT));
    EXPECT_FALSE(shown(view, IDC_SP_NEXT_PLACEMENT));
    // Choosing the follow-up writes at once, without a separate store. The next stage starts with
    // the winning sets of this one, 3, and the controls that belong to a second stage appear.
    ASSERT_TRUE(panel->Choose(IDC_SP_FOLLOW_UP, PLAY_MODE_KO));
    EXPECT_EQ(field(doc, 100, "NextPlayMode"), u("0"));
    EXPECT_EQ(field(doc, 100, "NextWinSets"), u("3"));
    EXPECT_TRUE(shown(view, IDC_SP_NEXT_PLACEMENT));
    EXPECT_TRUE(shown(view, IDC_SP_TOP_QUALIFIED));
    ASSERT_TRUE(panel->Choose(IDC_SP_NEXT_PLACEMENT, kPlaceThird));
    // The third place is stored as 0 in the field for placement games, so 0 does not mean "none"
    // there. The flag for the third place is set in addition.
    EXPECT_EQ(field(doc, 100, "NextMatchesForRanks"), u("0"));
    EXPECT_NE(field(doc, 100, "NextMatch3rdRank"), u("0"));
    if (QMdiSubWindow* child = frame->MdiArea()->activeSubWindow())
        child->showMaximized();
    picture(frame, "competitions-stage-panel-groups.png");

    // An elimination shows its placement games and deviating sets.
    select(view, {105});
    EXPECT_EQ(panel->CompetitionID(), 105);
    EXPECT_TRUE(shown(view, IDC_SP_PLACEMENT));
    EXPECT_TRUE(shown(view, IDC_SP_DEV_FROM));
    EXPECT_FALSE(shown(view, IDC_SP_FOLLOW_UP));
    ASSERT_TRUE(panel->Choose(IDC_SP_PLACEMENT, kPlaceAll));
    EXPECT_EQ(field(doc, 105, "MatchesForRanks"), u("2"));
    // Choosing the round from which the sets differ also fills in their number with the
    // competition's own 3, so the second field is never left empty and its control can be shown.
    ASSERT_TRUE(panel->Choose(IDC_SP_DEV_FROM, 2));
    EXPECT_EQ(field(doc, 105, "DevWinSetsFromRnd"), u("2"));
    EXPECT_EQ(field(doc, 105, "DevWinSetsCnt"), u("3")) << "preset with the competition's sets";
    EXPECT_TRUE(shown(view, IDC_SP_DEV_COUNT));
    picture(frame, "competitions-stage-panel-ko.png");

    // Two rows or the append row: no panel.
    select(view, {100, 105});
    EXPECT_EQ(panel->CompetitionID(), 0);
    select(view, {});
    // The append row has item data 0, and so is found with ID 0. It is no competition, so the
    // panel must go back to ID 0 and hide its controls as it does for two chosen rows.
    view->GetList()->SetItemState(view->GetList()->FindItemID(0), LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(panel->CompetitionID(), 0);
    for (int id : AllControls())
        EXPECT_FALSE(shown(view, id)) << id << " on the append row";
}

TEST_F(CompViewTest, TheStagePanelFollowsThePlayModeCommand)
{
    using namespace compview::stage;
    CZorDoc* doc = openTournament();
    ASSERT_NE(doc, nullptr);
    CCompetitionsView* view = openView(doc);
    ASSERT_NE(view, nullptr);
    select(view, {105});
    EXPECT_TRUE(shown(view, IDC_SP_PLACEMENT));
    // The selection stays the same, so the panel gets no notice of a new row. It has to follow the
    // changed play mode by itself and swap the placement games of an elimination for the follow-up
    // choice.
    view->Commands().OnPlayMode(PLAY_MODE_SWISS);
    EXPECT_EQ(view->StagePanel()->CompetitionID(), 105);
    EXPECT_FALSE(shown(view, IDC_SP_PLACEMENT));
    EXPECT_TRUE(shown(view, IDC_SP_FOLLOW_UP));
    ASSERT_TRUE(view->StagePanel()->Choose(IDC_SP_FOLLOW_UP, PLAY_MODE_KO));
    EXPECT_EQ(field(doc, 105, "NextPlayMode"), u("0"));
    // No choice writes null and not 0, as 0 already stands for a knockout stage. The controls of
    // the second stage disappear with it.
    ASSERT_TRUE(view->StagePanel()->Choose(IDC_SP_FOLLOW_UP, std::nullopt));
    EXPECT_EQ(field(doc, 105, "NextPlayMode"), u("<null>"));
    EXPECT_FALSE(shown(view, IDC_SP_NEXT_SETS));
    EXPECT_FALSE(shown(view, IDC_SP_LOOSER_ROUNDS));
}

TEST_F(CompViewTest, MorePlaySystemsPicksOneForTheSelection)
{
    CZorDoc* doc = openTournament(TOURNEY_KIND_TEAM);
    ASSERT_NE(doc, nullptr);
    CCompetitionsView* view = openView(doc);
    ASSERT_NE(view, nullptr);
    const CItemList& systems = view->Lookups().PlaySystems();
    ASSERT_GT(systems.GetCount(), 3);
    // The last system of the list is taken instead of a fixed one, so the test goes on working
    // when systems are added. Its text is what the dialog gives back, and its item data is the
    // code that has to be stored.
    const QString chosen = systems.GetText(systems.GetCount() - 1);
    const long code = long(systems.GetItemData(systems.GetCount() - 1));
    select(view, {101, 103});
    // Cancel changes nothing.
    ui.AnswerDialog<SelectComboboxRequest>(IDCANCEL);
    view->Commands().OnMorePlaySystems();
    EXPECT_EQ(field(doc, 101, "TeamPlaySystem"), u("<null>"));
    ui.AnswerDialog<SelectComboboxRequest>(IDOK, [&](SelectComboboxRequest& r) {
        EXPECT_EQ(r.templateId, 371);
        EXPECT_EQ(r.items.size(), systems.GetCount());
        r.text = chosen;
    });
    view->Commands().OnMorePlaySystems();
    EXPECT_EQ(field(doc, 101, "TeamPlaySystem"), QString::number(code));
    EXPECT_EQ(field(doc, 103, "TeamPlaySystem"), QString::number(code));
    EXPECT_EQ(cell(view, 101, Type), chosen);
}

TEST_F(CompViewTest, MergingAFollowUpOrStartedCompetitionIsRefused)
{
    CZorDoc* doc = openTournament();
    ASSERT_NE(doc, nullptr);
    {
        // The recordset lives in a block of its own, so it is gone before the view is opened and
        // reads the same table.
        CDaoRecordset rs(doc->GetDatabase());
        rs.m_strFilter = u("ID = 100");
        rs.Open(dbOpenDynaset, u("[Competitions]"));
        rs.Edit();
        // Competition 100 now names 101 as its next stage. 101 itself has no status, and still it
        // is refused with the message for a started competition, which serves both reasons.
        rs.SetFieldValue(u("NextCompID"), L(101));
        rs.Update();
    }
    CCompetitionsView* view = openView(doc);
    ASSERT_NE(view, nullptr);
    select(view, {101});
    ui.ExpectBox(Expect::Text(u("Der Wettbewerb 'Herren A Doppel' hat bereits begonnen und kann deshalb nicht")));
    view->Commands().OnMerge();
}

// Only a competition not yet started that no other competition feeds may absorb others.
TEST_F(CompViewTest, MergingIsRefusedForAStartedOrFedCompetitionOnly)
{
    CZorDoc* doc = openTournament();
    ASSERT_NE(doc, nullptr);
    CCompetitionsView* view = openView(doc);
    ASSERT_NE(view, nullptr);
    // Null clears the field, the status is written as a number, and the list of loser competitions
    // goes in as text. The two kinds of value need different variants for their fields.
    auto setField = [doc](long id, const char* name, const char* value) {
        CDaoRecordset rs(doc->GetDatabase());
        rs.m_strFilter = QStringLiteral("ID = %1").arg(id);
        rs.Open(dbOpenDynaset, u("[Competitions]"));
        rs.Edit();
        if (!value)
            rs.SetFieldValueNull(u(name));
        else if (std::string_view(name) == "Status")
            rs.SetFieldValue(u(name), S(std::atoi(value)));
        else
            rs.SetFieldValue(u(name), T(value));
        rs.Update();
    };
    const struct
    {
        const char* what;
        long id;  // the competition whose field is set
        const char* field;
        const char* value;
        bool refused;  // merging Herren B Einzel (105)
    } cases[] = {
        {"not started, fed by none", 105, "Status", nullptr, false},
        {"started", 105, "Status", "2", true},
        {"finished", 105, "Status", "1", true},
        {"a loser competition of another", 100, "LooserCompIDList", "106;105;", true},
        {"another list item only begins alike", 100, "LooserCompIDList", "1050;", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both fields are cleared before each case, because all cases share the tournament and a
        // status or list of an earlier one would refuse the merge for the wrong reason.
        setField(105, "Status", nullptr);
        setField(100, "LooserCompIDList", nullptr);
        setField(c.id, c.field, c.value);
        select(view, {105});
        // The requests add up over the cases, so the number before the command is taken off
        // afterwards. A refused merge must not open the dialog at all, and an allowed one opens it
        // once and is cancelled, so nothing is merged.
        const int asked = int(ui.Asked<PutTogetherRequest>().size());
        if (c.refused)
            ui.ExpectBox(Expect::Id(IDS_COMPVIEW_MERGE_STARTED));
        else
            ui.AnswerDialog<PutTogetherRequest>(IDCANCEL);
        view->Commands().OnMerge();
        EXPECT_EQ(int(ui.Asked<PutTogetherRequest>().size()) - asked, c.refused ? 0 : 1);
    }
}

TEST_F(CompViewTest, MergingThroughTheViewRefillsAndPublishesTheMergeHint)
{
    CZorDoc* doc = openTournament();
    ASSERT_NE(doc, nullptr);
    CCompetitionsView* view = openView(doc);
    ASSERT_NE(view, nullptr);
    HintRecorder recorder;
    // The recorder joins the document as another view and so receives the hints that the command
    // sends out. It is taken off again before it goes out of scope, so the document does not keep
    // a pointer to it.
    doc->AddView(&recorder);
    select(view, {100});
    // The answer ticks 105 in addition to the chosen 100 and gives a new name. 105 is then
    // absorbed: its row is gone, and 100 stays under the name "Herren Einzel".
    ui.AnswerDialog<PutTogetherRequest>(IDOK, [](PutTogetherRequest& r) {
        r.checkedIds = {100, 105};
        r.name = u("Herren Einzel");
    });
    view->Commands().OnMerge();
    doc->RemoveView(&recorder);
    EXPECT_EQ(ui.Asked<PutTogetherRequest>().value(0).sameIds, (QList<int>{100, 105}));
    EXPECT_EQ(rowOf(view, 105), -1);
    EXPECT_EQ(field(doc, 100, "Name"), u("Herren Einzel"));
    ASSERT_FALSE(recorder.hints.isEmpty());
    // Just the lower 16 bits of the last hint are compared. They must be exactly these three
    // kinds, so a further kind among them would fail the test as well.
    EXPECT_EQ(recorder.hints.last() & 0xFFFF, hint::Classes | hint::Competitions | hint::Participants);
}

TEST_F(CompViewTest, ExtendedSettingsOfOneCompetitionGoOverToTheFurtherOnes)
{
    CZorDoc* doc = openTournament();
    ASSERT_NE(doc, nullptr);
    {
        CDaoRecordset rs(doc->GetDatabase());
        rs.m_strFilter = u("ID = 103");
        rs.Open(dbOpenDynaset, u("[Competitions]"));
        rs.Edit();
        // 103 gets a play mode and a number of sets that differ from those of 101. Without that,
        // taking over the settings would leave no trace in 101.
        rs.SetFieldValue(u("PlayMode"), S(PLAY_MODE_DOUBLE_KO));
        rs.SetFieldValue(u("WinSets"), S(4));
        rs.Update();
    }
    CCompetitionsView* view = openView(doc);
    ASSERT_NE(view, nullptr);
    select(view, {101, 103});
    // Each configuration dialog that opens is confirmed with "für weitere übernehmen" ticked.
    int dialogs = 0;
    // The command does not return while its dialog is open, so the test cannot click after the
    // call. A timer with interval 0 fires from the dialog's own event loop, finds the dialog as
    // the active modal window and confirms it there.
    QTimer confirm;
    confirm.setInterval(0);
    QObject::connect(&confirm, &QTimer::timeout, [&] {
        auto* dlg = qobject_cast<zor::compconf::CCompConfDlg*>(QApplication::activeModalWidget());
        if (!dlg)
            return;
        ++dialogs;
        QWidget* further = dlg->GetDlgItem(IDC_CC_APPLY_FURTHER);
        // The box for the further competitions is offered because two are selected. Ticked, it
        // makes the command pass the first one's settings on, which is why exactly one dialog is
        // counted.
        EXPECT_TRUE(further && !further->isHidden()) << "two competitions are selected";
        dlg->CheckDlgButton(IDC_CC_APPLY_FURTHER, 1);
        dlg->SendNotify(IDOK, BN_CLICKED);
    });
    confirm.start();
    view->Commands().OnExtendedSettings();
    // The timer is stopped as soon as the command is back, since its function refers to local
    // variables of the test and must not confirm a later dialog.
    confirm.stop();
    EXPECT_EQ(dialogs, 1) << "the second competition takes the first one's settings without a dialog";
    // The list shows "Damen A Doppel" first: its dialog opens, "Herren A Doppel" follows it.
    EXPECT_EQ(field(doc, 101, "PlayMode"), u("2"));
    EXPECT_EQ(field(doc, 101, "WinSets"), u("4"));
    EXPECT_EQ(cell(view, 101, PlayMode), u("Doppel-KO"));
}

// After the configuration dialog's OK: a first-stage competition played in one stage (Swiss without a following
// stage too) takes its common name without stage text and groups; every one but a Swiss one loses its round count.
TEST_F(CompViewTest, ExtendedSettingsNameAOneStageCompetitionByItsCommonName)
{
    const struct
    {
        // The first two cases differ in NextPlayMode alone. Swiss without a next stage loses its
        // stage text and its 4 groups, and with a knockout stage it keeps them. Both keep their 5
        // rounds, while the elimination loses groups and rounds.
        const char* what;
        int mode;
        const char* next;  // NextPlayMode, or NULL
        const char* name;
        const char* groups;
        const char* rounds;
    } cases[] = {
        {"Swiss without a following stage", PLAY_MODE_SWISS, "NULL", "Jungen 15 Einzel", "<null>", "5"},
        {"Swiss with a knockout stage", PLAY_MODE_SWISS, "0", "Jungen 15 Einzel (Vorrunde)", "4", "5"},
        {"knockout", PLAY_MODE_KO, "NULL", "Jungen 15 Einzel", "<null>", "<null>"},
    };
    CZorDoc* doc = openTournament();
    ASSERT_NE(doc, nullptr);
    CCompetitionsView* view = openView(doc);
    ASSERT_NE(view, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // All fields the dialog's OK may change are set again for each case, groups and rounds
        // included. The modes that have no use for them get them too, so that their clearing can
        // be seen.
        zortest::ExecRaw(doc->GetDatabasePath(),
                         QStringLiteral("UPDATE Competitions SET PlayMode = %1, NextPlayMode = %2, GroupCnt = 4, "
                                        "RoundCnt = 5, Name = 'Jungen 15 Einzel (Vorrunde)', TourneyStageText = "
                                        "'Vorrunde', TourneyStage = 1 WHERE ID = 107")
                             .arg(c.mode)
                             .arg(u(c.next)));
        // The update went past the view, so the rows are read again before the selection.
        // Otherwise the command would start from a list that shows the case before.
        view->Reread();
        select(view, {107});
        int dialogs = 0;
        QTimer confirm;
        confirm.setInterval(0);
        QObject::connect(&confirm, &QTimer::timeout, [&] {
            auto* dlg = qobject_cast<zor::compconf::CCompConfDlg*>(QApplication::activeModalWidget());
            if (!dlg)
                return;
            ++dialogs;
            // The dialog is confirmed without any change, so what differs afterwards comes from
            // the steps that follow its OK.
            dlg->SendNotify(IDOK, BN_CLICKED);
        });
        confirm.start();
        view->Commands().OnExtendedSettings();
        confirm.stop();
        EXPECT_EQ(dialogs, 1);
        EXPECT_EQ(field(doc, 107, "Name"), u(c.name));
        EXPECT_EQ(field(doc, 107, "GroupCnt"), u(c.groups));
        EXPECT_EQ(field(doc, 107, "RoundCnt"), u(c.rounds));
        EXPECT_EQ(cell(view, 107, Name), u(c.name)) << "the row is rewritten";
        // The record of messages and dialogs is emptied, so each case starts without anything left
        // from the one before.
        ui.Clear();
    }
}

// A duplicate's row shows the source's values but for the class, second class and end time (empty) and the
// participants ("0"); the class is chosen for it before it is stored.
TEST_F(CompViewTest, ADuplicatesRowLeavesTheClassToChoose)
{
    CZorDoc* doc = openTournament();
    ASSERT_NE(doc, nullptr);
    // The source gets an end time and already has both classes and 10 entries. The empty cells and
    // the "0" in the new row are thus values that were left out, and not values the source never
    // had.
    zortest::ExecRaw(doc->GetDatabasePath(), u("UPDATE Competitions SET EndTime = StartDate WHERE ID = 104"));
    CCompetitionsView* view = openView(doc);
    ASSERT_NE(view, nullptr);
    const struct
    {
        int column;
        const char* text;
    } cells[] = {{compview::Class, ""}, {Class2, ""}, {End, ""}, {Participants, "0"}, {Type, "Mixed"}, {WinSets, "3"}};
    // Columns that are hidden have no editor to read, so every column of the table is shown before
    // the row is opened. One that is shown already is left alone, as toggling would hide it.
    for (const auto& c : cells)
        if (!view->Columns().IsShown(c.column))
            view->ToggleColumn(c.column);
    CRepListCtrl* list = view->GetList();
    select(view, {104});
    view->OnEditDuplicate();
    ASSERT_TRUE(list->IsEditing());
    for (const auto& c : cells) {
        ASSERT_TRUE(view->Columns().IsShown(c.column)) << c.column;
        CCtrlElem* editor = editorOf(view, c.column);
        ASSERT_NE(editor, nullptr) << c.column;
        EXPECT_EQ(editor->GetText(), u(c.text)) << c.column;
    }
    // The duplicate is given up without being stored. It has no class yet, and the test is about
    // what the open row offers.
    list->DeleteEditCtrls(true);
}

}  // namespace
