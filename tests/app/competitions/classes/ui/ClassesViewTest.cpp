// The classes view in the program window: opened from the menu with its menu
// and columns, cells checked while a row is edited, a started class refused,
// a type ticked and the edit cancelled, a class deleted with its entries, the
// class-name command. With ZOR_SCREENSHOT_DIR set, pictures of the view over
// a real tournament are written there.

#include "assistant/ClassSplitRequest.h"
#include "ResourceIds.h"
#include "app/competitions/ListViewFixture.h"
#include "app/document/DocTestUtil.h"
#include "app/tournament/TourneyFixture.h"

#include "assistant/PutTogetherRequest.h"
#include "competitions/classes/ClassColumns.h"
#include "docview/ViewBase.h"
#include "competitions/classes/ClassCompConfRequest.h"
#include "competitions/classes/ui/ClassesView.h"
#include "competitions/RuleSetChoice.h"
#include "foundation/util/Registry.h"
#include "runtime/SystemErrors.h"

#include "kit/MsgBoxRequest.h"
#include "kit/ShellCommandIds.h"
#include "shell/ui/MainFrame.h"
#include "shell/ui/ZorApp.h"

#include "stringids/choosers.h"
#include "stringids/classes.h"
#include "stringids/meanwhile.h"
#include "support/RawSql.h"
#include "foundation/controls/Checkbox.h"
#include "foundation/controls/CtrlElem.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"
#include "ui/CommandRouter.h"
#include "support/ProgramFixture.h"
#include "support/TestEnv.h"
#include "support/TextLiteral.h"
#include "support/TournamentFile.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QMenu>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>

#include <vector>

#include <gtest/gtest.h>

namespace {

using namespace classview;
using zordoctest::AddRow;
using zortest::Expect;

using zortest::u;
// Fixture for the classes view. A test writes the tournament, opens the view, selects rows by
// class ID, types into cell editors and commits, then compares the list with the records. Classes
// have the IDs 1 to 7 and competitions 100 to 109, and the tests rely on these numbers. Answers to
// dialogs have to be registered before the step that opens them.
class ClassesViewTest : public comptest::ListViewFixture<CClassesView>
{
protected:
    // A district championship: adult, youth and senior classes, some with competitions and entries.
    CZorDoc* openTournament()
    {
        // The rows are written through a separate preparing document, before the file is opened
        // for the test, so the view finds them all when it first fills.
        return openFile(
            zortest::TournamentBuilder(QStringLiteral("Kreismeisterschaften.zorx")).Write([&](CZorDoc& prep) {
                tourneytest::TourneyData data;
                data.title = u("Kreismeisterschaften");
                data.subtitle = u("Damen, Herren und Jugend");
                tourneytest::WriteTourney(prep, data);
                CDaoDatabase* db = prep.GetDatabase();
                // Class 4 is called "Jungen 15" but has age 14 on purpose of the tests below: one
                // reads 14 from the age cell, another inserts it into the name.
                struct Cls
                {
                    long id;
                    const char* name;
                    // Group and sex belong together: group 2 is Jungen with sex 1 and Jugend with
                    // sex 2. Age 0 means that no age is written.
                    int group, stage, sex, age;
                    bool single, dbl, mixed;
                    // A null pointer leaves the date out of the record.
                    const char* lower;
                    const char* upper;
                    int ttrMin, ttrMax;  // 0: none
                } classes[] = {
                    {1, "Herren A", 0, 1, 1, 0, true, true, true, nullptr, nullptr, 0, 0},
                    {2, "Damen A", 1, 1, 0, 0, true, true, true, nullptr, nullptr, 0, 0},
                    {3, "Herren B [0 - 1600]", 0, 2, 1, 0, true, false, false, nullptr, nullptr, 0, 1600},
                    {4, "Jungen 15 [1200 - 1500]", 2, 1, 1, 14, true, true, false, "01.01.2010", "01.01.2011", 1200,
                     1500},
                    {5, "Mädchen 15", 3, 1, 0, 15, true, false, false, "01.01.2010", "01.01.2011", 0, 0},
                    {6, "Jugend 18", 2, 2, 2, 18, false, false, false, "01.01.2007", nullptr, 0, 0},
                    {7, "Senioren 60", 4, 1, 1, 60, true, false, false, nullptr, "31.12.1966", 0, 0},
                };
                for (const Cls& c : classes) {
                    // Only the columns that have a value for every class. The optional ones are
                    // appended below, so that a missing value stays Null in the database instead
                    // of becoming 0; the tests look for "<null>".
                    std::vector<std::pair<const char*, COleVariant>> v = {
                        {"ID", L(c.id)},
                        {"Name", T(c.name)},
                        {"GroupCode", S(c.group)},
                        {"Stage", S(c.stage)},
                        {"Sex", S(c.sex)},
                        {"SingleCompetition", COleVariant::Bool(c.single)},
                        {"DoubleCompetition", COleVariant::Bool(c.dbl)},
                        {"MixedCompetition", COleVariant::Bool(c.mixed)}};
                    if (c.age)
                        v.push_back({"Age", S(c.age)});
                    // Class 3 has a maximum of 1600 only, so its minimum stays Null and the view
                    // has to supply the "0" itself.
                    if (c.ttrMin)
                        v.push_back({"TTRMin", S(c.ttrMin)});
                    if (c.ttrMax)
                        v.push_back({"TTRMax", S(c.ttrMax)});
                    // One variable serves both dates, as each is copied into the row before the
                    // next is parsed. The null test comes first, so a missing text never reaches
                    // the parser.
                    COleDateTime d;
                    if (c.lower && d.ParseDateTime(u(c.lower), VAR_DATEVALUEONLY))
                        v.push_back({"LowerDate", COleVariant(d)});
                    if (c.upper && d.ParseDateTime(u(c.upper), VAR_DATEVALUEONLY))
                        v.push_back({"UpperDate", COleVariant(d)});
                    AddRow(db, "Classes", v);
                }
                struct Comp
                {
                    long id;
                    const char* name;
                    // The second class is set for the mixed competition 104 alone, which belongs
                    // to Herren A and Damen A at once. 0 leaves the column Null.
                    long cls, cls2;
                    // The values steer what the tests may change. Status 1 of competition 100
                    // makes Herren A a started class. Entries block removal: 106 with 9 cannot be
                    // unticked, 107 with 0 can.
                    int type, entries, status;
                } comps[] = {{100, "Herren A Einzel", 1, 0, 0, 12, 1},     {101, "Herren A Doppel", 1, 0, 1, 6, 0},
                             {102, "Damen A Einzel", 2, 0, 0, 8, 0},       {103, "Damen A Doppel", 2, 0, 1, 4, 0},
                             {104, "Damen/Herren A Mixed", 1, 2, 2, 6, 0}, {105, "Herren B Einzel", 3, 0, 0, 0, 0},
                             {106, "Jungen 15 Einzel", 4, 0, 0, 9, 0},     {107, "Jungen 15 Doppel", 4, 0, 1, 0, 0},
                             {108, "Mädchen 15 Einzel", 5, 0, 0, 5, 0},    {109, "Senioren 60 Einzel", 7, 0, 0, 7, 0}};
                for (const Comp& c : comps) {
                    std::vector<std::pair<const char*, COleVariant>> v = {
                        {"ID", L(c.id)},       {"Name", T(c.name)},           {"CommonName", T(c.name)},
                        {"ClassID", L(c.cls)}, {"CompType", S(c.type)},       {"PlayMode", S(0)},
                        {"WinSets", S(3)},     {"ParticipCnt", S(c.entries)}, {"Status", S(c.status)}};
                    if (c.cls2)
                        v.push_back({"ClassID2", L(c.cls2)});
                    AddRow(db, "Competitions", v);
                }
            }));
    }
    CClassesView* openView(CZorDoc* doc)
    {
        // Goes through the menu command rather than creating the view directly, then lets queued
        // events run before the view is fetched from the document.
        frame->Router()->Execute(ID_VIEW_CLASSES);
        QCoreApplication::processEvents();
        return doc->GetView<CClassesView>();
    }
    // The standard set hides stage and age; a new class needs both.
    CClassesView* openViewWithStageAndAge(CZorDoc* doc)
    {
        CClassesView* view = openView(doc);
        if (view) {
            // ToggleColumn flips a column, so this shows both only when starting from the standard
            // set. Called on a view that already shows them, it would hide them.
            view->ToggleColumn(Stage);
            view->ToggleColumn(Age);
        }
        return view;
    }
    // Returned by value, so that a test can take it apart as "auto [doc, view]" and check each
    // pointer.
    struct Opened
    {
        CZorDoc* doc = nullptr;
        CClassesView* view = nullptr;
    };
    // The tournament in the view with stage and age shown; either may be null.
    Opened openForEditing()
    {
        Opened o;
        o.doc = openTournament();
        // Without a document there is nothing to open, and the view stays null for the caller's
        // ASSERT.
        if (o.doc)
            o.view = openViewWithStageAndAge(o.doc);
        return o;
    }
    // A class's row selected and its cell editors opened; the view's list.
    CRepListCtrl* editRow(CClassesView* view, long id)
    {
        select(view, {id});
        // The row is looked up from the ID at this moment, since positions depend on how the list
        // is sorted.
        view->GetList()->CreateEditCtrls(rowOf(view, id));
        return view->GetList();
    }
    CCtrlElem* editor(CClassesView* view, int column)
    {
        // The list counts visible columns only, so the column number is translated first. The
        // column must be shown, or there is no editor to return.
        return view->GetList()->GetCtrlElem(view->Columns().VisiblePos(column));
    }
    // Text typed into a cell editor: the view learns that the column changed.
    void type(CClassesView* view, int column, const char* text)
    {
        editor(view, column)->SetText(u(text));
        // The notice is sent by hand. Its second argument is 2000 plus the visible position, so it
        // too depends on which columns are shown.
        view->OnCellChanged(view->GetList(), 2000 + unsigned(view->Columns().VisiblePos(column)));
    }
    QString classField(CZorDoc* doc, long id, const char* name)
    {
        // Reads the database record, not the list, so a test can tell a typed value from a stored
        // one. The result is text: "<null>" for Null, "True" or "False" for a tick.
        return field(doc, "Classes", QStringLiteral("ID = %1").arg(id), name);
    }
};

TEST_F(ClassesViewTest, OpensFromTheMenuWithItsColumnsAndRows)
{
    CZorDoc* doc = openTournament();
    ASSERT_NE(doc, nullptr);
    CClassesView* view = openView(doc);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(frame->GetMenuId(), 134u);
    EXPECT_EQ(view->windowTitle(), u("Klassen"));
    EXPECT_EQ(view->GetList()->GetItemCount(), 8) << "seven classes and the append row";
    EXPECT_EQ(view->Columns().Shown(), 0x3FBu) << "the standard set: no stage, age or sex";
    view->ToggleColumn(Stage);
    view->ToggleColumn(Age);
    // The second argument is the class ID, not the row. Group 2 shows as "Jugend" here because the
    // class is stored as mixed.
    EXPECT_EQ(cell(view, 6, Group), u("Jugend"));
    EXPECT_EQ(cell(view, 7, Group), u("Senioren"));
    // The age comes from the record, not from the 15 in the class name.
    EXPECT_EQ(cell(view, 4, Age), u("14"));
    EXPECT_EQ(cell(view, 4, Lower), u("01.01.2010"));
    EXPECT_EQ(cell(view, 3, TtrMin), u("0")) << "only a maximum";
    EXPECT_EQ(cell(view, 3, TtrMax), u("1600"));
    EXPECT_EQ(cell(view, 4, TtrMax), u("1500"));
    EXPECT_TRUE(view->GetList()->IsItemChecked(rowOf(view, 1), view->Columns().VisiblePos(Mixed)));
    EXPECT_FALSE(view->GetList()->IsItemChecked(rowOf(view, 3), view->Columns().VisiblePos(Double)));
    view->ToggleColumn(Sex);
    EXPECT_EQ(cell(view, 6, Sex), u("gemischt"));
    EXPECT_EQ(cell(view, 2, Sex), u("weiblich"));
    // The date columns go together.
    view->ToggleColumn(Upper);
    // Switching Upper off has taken Lower with it; switching Lower on again below brings both
    // back.
    EXPECT_FALSE(view->Columns().IsShown(Lower));
    view->ToggleColumn(Lower);
    EXPECT_TRUE(view->Columns().IsShown(Upper));
    if (QMdiSubWindow* child = frame->MdiArea()->activeSubWindow())
        child->showMaximized();
    select(view, {4});
    picture(frame, "classes-view.png");
    for (QAction* a : frame->menuBar()->actions())
        if (QMenu* menu = a->menu(); menu && a->text() == u("&Bearbeiten")) {
            // Brings the state of the commands up to date, without which the visibility read below
            // could be stale.
            frame->Router()->UpdateAll();
            bool types = false;
            // The mark for the keyboard shortcut is removed from a copy of the text, so the menu
            // entry itself is unchanged.
            for (QAction* item : menu->actions())
                if (item->menu() && item->text().remove(u'&') == u("Wettbewerbstyp"))
                    types = item->isVisible();
            EXPECT_TRUE(types) << "an individual tournament has competition types";
            if (!qEnvironmentVariable("ZOR_SCREENSHOT_DIR").isEmpty()) {
                // popup() returns at once, so the picture can be taken while the menu is open.
                menu->popup(frame->mapToGlobal(QPoint(180, 20)));
                picture(menu, "classes-edit-menu.png");
                menu->hide();
            }
        }
    // Merge and split take the one selected class; the date commands need a selection.
    frame->Router()->UpdateAll();
    // Class 4 is still the only one selected from the step before the picture.
    EXPECT_TRUE(frame->Router()->Action(ID_CL_MERGE)->isEnabled());
    EXPECT_TRUE(frame->Router()->Action(ID_CL_SPLIT)->isEnabled());
    // So does the class name's popup; its other commands stay open.
    QRect nameCell;
    // The popup is asked for by a point in the list, so the rectangle of a real name cell is
    // needed.
    ASSERT_TRUE(view->GetList()->Geometry().GetSubItemRect(rowOf(view, 4), view->Columns().VisiblePos(Name),
                                                           LVIR_BOUNDS, &nameCell));
    QMenu* names = view->ColumnPopupAt(nameCell.center());
    ASSERT_NE(names, nullptr);
    auto popupItem = [names](unsigned id) {
        for (QAction* a : names->actions())
            if (a->data().toUInt() == id)
                return a;
        // The cast gives both return statements the same type, which a lambda without a declared
        // return type requires.
        return static_cast<QAction*>(nullptr);
    };
    // The popup updates its entries on this signal. Sending it by hand refreshes them without
    // opening the menu.
    emit names->aboutToShow();
    for (unsigned id : {ID_CL_MERGE, ID_CL_SPLIT, ID_EDIT_DUPLICATE, ID_CL_INSERT_AGE_CLASS}) {
        ASSERT_NE(popupItem(id), nullptr) << id;
        EXPECT_TRUE(popupItem(id)->isEnabled()) << id;
    }
    // With two classes selected, the commands meant for a single class must turn grey. The signal
    // is sent again because the entries keep their last state until then.
    select(view, {4, 5});
    emit names->aboutToShow();
    for (unsigned id : {ID_CL_MERGE, ID_CL_SPLIT, ID_EDIT_DUPLICATE})
        EXPECT_FALSE(popupItem(id)->isEnabled()) << id;
    frame->Router()->UpdateAll();
    EXPECT_FALSE(frame->Router()->Action(ID_CL_MERGE)->isEnabled());
    EXPECT_FALSE(frame->Router()->Action(ID_CL_SPLIT)->isEnabled());
    select(view, {4});
    frame->Router()->UpdateAll();
    EXPECT_TRUE(frame->Router()->Action(ID_CL_DATES_UPDATE)->isEnabled());
    // Registered before the trigger, since the dialog asks during that call. The checks make sure
    // the request names the selected class and this document; cancelling leaves the class as it
    // is.
    ui.AnswerDialog<ClassSplitRequest>(IDCANCEL, [doc](ClassSplitRequest& r) {
        EXPECT_EQ(r.classID, 4);
        EXPECT_EQ(r.doc, doc);
    });
    frame->Router()->Action(ID_CL_SPLIT)->trigger();
}

TEST_F(ClassesViewTest, MergingThroughTheViewRefillsAndPublishesTheMergeHint)
{
    CZorDoc* doc = openTournament();
    ASSERT_NE(doc, nullptr);
    CClassesView* view = openView(doc);
    ASSERT_NE(view, nullptr);
    // The recorder joins the document as a further view and so receives the hints sent to its
    // views.
    HintRecorder recorder;
    doc->AddView(&recorder);
    // A class with a finished competition is refused.
    select(view, {1});
    frame->Router()->UpdateAll();
    // The command stays enabled for a started class; the refusal comes only when it is executed.
    EXPECT_TRUE(frame->Router()->Action(ID_CL_MERGE)->isEnabled());
    ui.ExpectBox(Expect::Id(IDS_CLS_MERGE_STARTED));
    frame->Router()->Execute(ID_CL_MERGE);
    // Jungen 15 and Mädchen 15 across sexes.
    select(view, {4});
    ui.AnswerDialog<PutTogetherRequest>(IDOK, [](PutTogetherRequest& r) {
        // Merging across sexes takes the checked classes 4 and 5 and uses the proposal the request
        // itself offers for that case.
        r.sexMode = PutTogetherRequest::Different;
        r.checkedIds = {4, 5};
        r.name = r.otherProposal;
    });
    frame->Router()->Execute(ID_CL_MERGE);
    // Taken off before the checks, because the recorder is a local object and a failing ASSERT
    // would leave the test with it still registered.
    doc->RemoveView(&recorder);
    EXPECT_EQ(ui.Asked<PutTogetherRequest>().value(0).otherProposal, u("Jugend 15"));
    // Class 4 survives under the new name, while class 5 and its singles 108 are gone.
    EXPECT_EQ(rowOf(view, 5), -1);
    EXPECT_EQ(cell(view, 4, Name), u("Jugend 15"));
    EXPECT_EQ(field(doc, "Competitions", u("ID = 108"), "ID"), u("<null>"));
    ASSERT_FALSE(recorder.hints.isEmpty());
    // Only the lower 16 bits are compared; whatever the hint carries above them does not matter
    // here.
    EXPECT_EQ(recorder.hints.last() & 0xFFFF, hint::Classes | hint::Competitions | hint::Participants);
}

TEST_F(ClassesViewTest, CellsAreCheckedWhileARowIsEdited)
{
    const auto [doc, view] = openForEditing();
    ASSERT_NE(doc, nullptr);
    ASSERT_NE(view, nullptr);
    CRepListCtrl* list = editRow(view, 5);
    ASSERT_TRUE(list->IsEditing());
    // The stored upper date is 01.01.2011, so this lower date lies 364 days before it, one too
    // few.
    type(view, Lower, "02.01.2010");
    ui.ExpectBox(Expect::Text(
        u("Der untere Stichtag '02.01.2010' muss mindestens 1 Jahr vor dem oberen Stichtag '01.01.2011'")));
    // A refused commit leaves the row in editing, so the next texts go into the same editors.
    EXPECT_FALSE(view->CommitEdit());
    // Far enough from the upper date, and typed in the short form; after the commit the cell shows
    // it as 01.01.2009.
    type(view, Lower, "1.1.2009");
    type(view, TtrMin, "1500");
    // Equal bounds are refused as well, since the minimum has to be below the maximum.
    type(view, TtrMax, "1500");
    ui.ExpectBox(Expect::Id(IDS_TTR_MIN_NOT_BELOW));
    EXPECT_FALSE(view->CommitEdit());
    // The first bad cell stops the whole row, so even the cells that were fine are not stored.
    EXPECT_EQ(classField(doc, 5, "TTRMin"), u("<null>")) << "nothing written";
    type(view, TtrMax, "max");
    // Differs from the name of class 2 only in case, which still counts as taken.
    type(view, Name, "damen a");
    ui.ExpectBox(Expect::Text(u("Die Klasse 'damen a' ist bereits vorhanden.")));
    EXPECT_FALSE(view->CommitEdit());
    type(view, Name, "Mädchen 15 [1500 - max]");
    EXPECT_TRUE(view->CommitEdit());
    EXPECT_EQ(classField(doc, 5, "Name"), u("Mädchen 15 [1500 - max]"));
    EXPECT_EQ(classField(doc, 5, "TTRMin"), u("1500"));
    // "max" is not stored as a number: the record has Null, and the cell shows "max" again because
    // a minimum exists.
    EXPECT_EQ(classField(doc, 5, "TTRMax"), u("<null>"));
    EXPECT_EQ(cell(view, 5, Lower), u("01.01.2009"));
    EXPECT_EQ(cell(view, 5, TtrMax), u("max"));
    // The class's competition follows the TTR range.
    EXPECT_EQ(field(doc, "Competitions", u("ID = 108"), "TTRFrom"), u("1500"));
}

TEST_F(ClassesViewTest, AStartedClassKeepsItsGroupStageAndAge)
{
    const auto [doc, view] = openForEditing();
    ASSERT_NE(doc, nullptr);
    ASSERT_NE(view, nullptr);
    // Herren A counts as started through its singles with status 1.
    editRow(view, 1);
    type(view, Stage, "3");
    ui.ExpectBox(Expect::Text(u("Dieser Parameter kann für die Klasse 'Herren A' nicht mehr geändert werden")));
    // -1 reports the refusal, and the check itself puts the stored stage back into the editor.
    EXPECT_EQ(editor(view, Stage)->CheckAndUpdate(), -1);
    EXPECT_EQ(editor(view, Stage)->GetText(), u("1")) << "the old text is back";
    // With the old text restored there is nothing left to refuse, so the row can be committed.
    EXPECT_TRUE(view->CommitEdit());
    EXPECT_EQ(classField(doc, 1, "Stage"), u("1"));
    // A class that has not begun takes a new group; its competitions follow.
    editRow(view, 5);
    // One text sets two fields: "Jugend" is stored as group 2 with sex 2.
    type(view, Group, "Jugend");
    EXPECT_TRUE(view->CommitEdit());
    EXPECT_EQ(classField(doc, 5, "GroupCode"), u("2"));
    EXPECT_EQ(classField(doc, 5, "Sex"), u("2"));
    EXPECT_EQ(field(doc, "Competitions", u("ID = 108"), "Sex"), u("gemischt"));
    // Made from the new group and the age 15, which the class has kept.
    EXPECT_EQ(field(doc, "Competitions", u("ID = 108"), "AgeGroup"), u("Jugend 15"));
}

TEST_F(ClassesViewTest, TickingDoublesCreatesItAndEscapeTakesItBack)
{
    const auto [doc, view] = openForEditing();
    ASSERT_NE(doc, nullptr);
    ASSERT_NE(view, nullptr);
    CRepListCtrl* list = editRow(view, 5);
    // Two dialogs follow each other on one tick: first whether to create the competition, then the
    // name proposed for it.
    ui.AnswerDialog<MsgBoxRequest>(
        IDYES, [](MsgBoxRequest& r) { EXPECT_EQ(r.text, u("Wettbewerb für Doppel in Wettbewerbsliste erzeugen ?")); });
    ui.AnswerDialog<ClassCompConfRequest>(
        IDOK, [](ClassCompConfRequest& r) { EXPECT_EQ(r.proposals.value(0), u("Mädchen 15 Doppel")); });
    // The tick takes effect at once. The competition is in the database while the row is still
    // being edited, as the count below shows.
    editor(view, Double)->GetCheckboxPtr()->Toggle();
    const auto doubles = u("ClassID = 5 And CompType = 1");
    EXPECT_EQ(zordoctest::CountRows(doc->GetDatabase(), "Competitions", doubles), 1);
    // 27 is the Escape character. Leaving the edit has to undo the competition made meanwhile as
    // well as the cell texts.
    list->OnEditChar(27);
    EXPECT_FALSE(list->IsEditing());
    EXPECT_EQ(zordoctest::CountRows(doc->GetDatabase(), "Competitions", doubles), 0) << "the edit was cancelled";
    EXPECT_FALSE(list->IsItemChecked(rowOf(view, 5), view->Columns().VisiblePos(Double)));

    // Unticking a competition with entries is refused; the box stays ticked.
    editRow(view, 4);
    // The singles of class 4 have 9 entries, so the message only informs and the tick is set
    // again.
    ui.AnswerDialog<MsgBoxRequest>(IDOK, [](MsgBoxRequest& r) {
        EXPECT_TRUE(
            r.text.startsWith(u("Die Einzelkonkurrenz für Jungen 15 [1200 - 1500] kann hier nicht gelöscht werden")));
    });
    editor(view, Single)->GetCheckboxPtr()->Toggle();
    EXPECT_EQ(editor(view, Single)->GetText(), u("1"));
    // Unticking Doppel (no entries) and storing the row deletes it for good.
    ui.AnswerDialog<MsgBoxRequest>(IDYES);
    editor(view, Double)->GetCheckboxPtr()->Toggle();
    // The doubles 107 have no entries. The commit makes the removal final, in contrast to the
    // Escape above.
    EXPECT_TRUE(view->CommitEdit());
    EXPECT_EQ(classField(doc, 4, "DoubleCompetition"), u("False"));
    EXPECT_EQ(zordoctest::CountRows(doc->GetDatabase(), "Competitions", u("ID = 107")), 0);
}

// "Doppel setzen" over two classes, answered "Ja" for all: another computer makes the first class's doubles while the
// question stands. Nothing is written for it, 68428 is told once, and the run ends there: the second class gets no
// competition and no further dialog opens.
TEST_F(ClassesViewTest, ARunOverTheSelectionEndsAtABasisMovedMeanwhile)
{
    CZorDoc* doc = openTournament();
    ASSERT_NE(doc, nullptr);
    // Stage and age are shown here too, though the run works on the selection and opens no cell
    // editors.
    CClassesView* view = openViewWithStageAndAge(doc);
    ASSERT_NE(view, nullptr);
    // Herren B and Mädchen 15 have no doubles; the run asks for the upper row first.
    select(view, {3, 5});
    // The run follows the list from top to bottom, so which class comes first is read from the
    // rows instead of being assumed from the IDs.
    const long first = rowOf(view, 3) < rowOf(view, 5) ? 3 : 5;
    const long second = first == 3 ? 5 : 3;
    const QString path = doc->GetDatabasePath();
    // The code runs while the question is open: after the view has looked at the class and before
    // it writes.
    ui.AnswerDialog<MsgBoxRequest>(IDYES, [&](MsgBoxRequest& r) {
        // Stands for "Ja" for all, so the second class would be handled without another question
        // if the run went on.
        r.forAll = true;
        // Written straight to the file and not through the open document, which therefore learns
        // nothing of the new row.
        zortest::ExecRaw(path, QStringLiteral("INSERT INTO Competitions (ID, Name, CommonName, ClassID, CompType) "
                                              "VALUES (120, 'Doppel', 'Doppel', %1, 1)")
                                   .arg(first));
    });
    ui.Answer(IDOK, Expect::Id(IDS_MW_RECORD_CHANGED_NAMELESS));
    view->OnSetType(COMP_TYPE_DOUBLES, true);
    // Lets anything still queued run, so that a late second dialog would be noticed before the
    // answers are counted.
    QCoreApplication::processEvents();
    // Both answers must have been used up: the one question and the one notice.
    ui.VerifyAllUsed();
    EXPECT_EQ(zordoctest::CountRows(doc->GetDatabase(), "Competitions",
                                    QStringLiteral("ClassID = %1 And CompType = 1").arg(first)),
              1)
        << "only the other computer's";
    EXPECT_EQ(zordoctest::CountRows(doc->GetDatabase(), "Competitions",
                                    QStringLiteral("ClassID = %1 And CompType = 1").arg(second)),
              0)
        << "the run ended at the refusal";
    // The tick of the second class must not be set either, or it would point to a competition that
    // does not exist.
    EXPECT_EQ(classField(doc, second, "DoubleCompetition"), u("False"));
}

TEST_F(ClassesViewTest, DeletingAClassAsksAndTakesItsEntries)
{
    CZorDoc* doc = openTournament();
    ASSERT_NE(doc, nullptr);
    // Added before the view opens. Class 6 has no competitions, so this entry is the one thing
    // that makes its deletion ask.
    zordoctest::AddRow(doc->GetDatabase(), "Persons",
                       {{"ID", L(500)}, {"Name", T("Ufer")}, {"PreName", T("Uta")}, {"ClassID", L(6)}});
    CClassesView* view = openViewWithStageAndAge(doc);
    ASSERT_NE(view, nullptr);
    // Jugend 18 has no competitions but an entry; Herren A has competitions.
    select(view, {1, 6});
    // The refusal for Herren A does not end the run; the other selected class is still asked about
    // and deleted.
    ui.Answer(IDOK, Expect::Text(u("Die Klasse 'Herren A' kann nicht gelöscht werden")));
    ui.Answer(IDYES, Expect::Text(u("Für die Klasse 'Jugend 18' sind Teilnehmer gemeldet.")));
    view->OnRecordDelete();
    EXPECT_EQ(rowOf(view, 6), -1);
    EXPECT_GE(rowOf(view, 1), 0);
    EXPECT_EQ(zordoctest::CountRows(doc->GetDatabase(), "Persons", u("ID = 500")), 0);
    // Seven classes less the one deleted.
    EXPECT_EQ(zordoctest::CountRows(doc->GetDatabase(), "Classes"), 6);
}

TEST_F(ClassesViewTest, InsertingTheAgeClassKeepsThePowerClass)
{
    const auto [doc, view] = openForEditing();
    ASSERT_NE(doc, nullptr);
    ASSERT_NE(view, nullptr);
    // Two classes with different kinds of power part, a range and a letter, go through one
    // command.
    select(view, {4, 1});
    view->OnNameEdit(ID_CL_INSERT_AGE_CLASS);
    // The stored age 14 replaces the 15 of the name, and the range is put back behind it.
    EXPECT_EQ(classField(doc, 4, "Name"), u("Jungen 14 [1200 - 1500]"));
    EXPECT_EQ(cell(view, 4, Name), u("Jungen 14 [1200 - 1500]"));
    EXPECT_EQ(classField(doc, 1, "Name"), u("Herren A")) << "the letter is the power part";
    select(view, {3});
    view->OnNameEdit(ID_CL_REMOVE_POWER_CLASS);
    // "Herren B [0 - 1600]" is cut from the letter on, so the range goes with it.
    EXPECT_EQ(classField(doc, 3, "Name"), u("Herren"));
}

TEST_F(ClassesViewTest, ANewClassGetsTheCompetitionsOfItsTickedTypes)
{
    const auto [doc, view] = openForEditing();
    ASSERT_NE(doc, nullptr);
    ASSERT_NE(view, nullptr);
    CRepListCtrl* list = view->GetList();
    // The append row is the last one, and opening its editors starts a new class.
    const int row = list->GetItemCount() - 1;
    // Index -1 addresses all rows, which clears the old selection before the append row is
    // selected.
    list->SetItemState(-1, 0, LVIS_SELECTED);
    list->SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    list->CreateEditCtrls(row);
    ASSERT_TRUE(list->IsEditing());
    type(view, Name, "Senioren 70");
    type(view, Group, "Senioren");
    type(view, Stage, "2");
    type(view, Age, "70");
    // No question comes yet. The new class has no record a competition could refer to, so the
    // dialogs are registered for the commit instead.
    editor(view, Single)->GetCheckboxPtr()->Toggle();
    ui.AnswerDialog<MsgBoxRequest>(IDYES);
    ui.AnswerDialog<ClassCompConfRequest>(IDOK);
    EXPECT_TRUE(view->CommitEdit());
    // The ID is given out when the class is stored, so it is found through the name and then used
    // to find the competition.
    const QString cls = field(doc, "Classes", u("Name = 'Senioren 70'"), "ID");
    ASSERT_NE(cls, u("<null>"));
    EXPECT_EQ(field(doc, "Competitions", QStringLiteral("ClassID = %1").arg(cls), "Name"), u("Senioren 70 Einzel"));
    EXPECT_EQ(field(doc, "Classes", u("Name = 'Senioren 70'"), "SingleCompetition"), u("True"));
}

// "TTR-Wertebereiche setzen": the chosen rule set is stored as short name and
// its TTR ranges land in the selected classes ("max" leaves no upper bound).
TEST_F(ClassesViewTest, SettingTtrRangesAsksForTheRuleSetFirst)
{
    CZorDoc* doc = openTournament();
    ASSERT_NE(doc, nullptr);
    {
        // The block ends the life of the key object before the view reads the values.
        CRegistry reg;
        ASSERT_EQ(reg.CreateAppKey(u("WO\\DeZED\\Classes"), HKEY_LOCAL_MACHINE), ERROR_SUCCESS);
        // A range is stored as "minimum;maximum" under the class name, which must match the name
        // in the tournament.
        ASSERT_TRUE(reg.RegSetString(u("Herren A"), u("1500;max")));
        ASSERT_TRUE(reg.RegSetString(u("Damen A"), u("1300;1700")));
    }
    CClassesView* view = openView(doc);
    ASSERT_NE(view, nullptr);
    select(view, {1, 2});
    // Cancelling comes first, while both classes still have no range, so any write would be seen.
    ui.AnswerDialog<SelectRuleSetRequest>(IDCANCEL);
    view->OnSetTtrRanges();
    EXPECT_EQ(classField(doc, 1, "TTRMin"), u("<null>")) << "Cancel changes nothing";

    // The rule set is picked by the federation's full name, while the settings keep the short name
    // "DeZED", which is also part of the key written above.
    ui.AnswerDialog<SelectRuleSetRequest>(
        IDOK, [](SelectRuleSetRequest& r) { r.federation = u("Deutscher Tischtennis-Bund"); });
    view->OnSetTtrRanges();
    EXPECT_EQ(CRegistry().GetProfileString(u("Settings"), u("DefaultWO"), QString()), u("DeZED"));
    EXPECT_EQ(classField(doc, 1, "TTRMin"), u("1500"));
    // "max" becomes Null, the same form a typed "max" gets in the cell.
    EXPECT_EQ(classField(doc, 1, "TTRMax"), u("<null>"));
    EXPECT_EQ(classField(doc, 2, "TTRMin"), u("1300"));
    EXPECT_EQ(classField(doc, 2, "TTRMax"), u("1700"));
}

// Return on the append row while a column a new class needs is hidden: the
// frame hands the key to every control, yet the user is told once per key.
TEST_F(ClassesViewTest, ReturnOnTheAppendRowNamesTheMissingColumnsOnce)
{
    CZorDoc* doc = openTournament();
    ASSERT_NE(doc, nullptr);
    CClassesView* view = openView(doc);  // the standard set hides stage and age
    ASSERT_NE(view, nullptr);
    CRepListCtrl* list = view->GetList();
    const int append = list->GetItemCount() - 1;
    // Item data 0 marks the append row, as opposed to the rows of stored classes.
    ASSERT_EQ(list->GetItemData(append), 0u);
    list->SetItemState(-1, 0, LVIS_SELECTED);
    list->SetItemState(append, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    frame->activateWindow();
    // The list needs the focus for the key to take its usual way, so the test stops if it could
    // not be set.
    list->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
    ASSERT_TRUE(list->hasFocus());
    // Pressed twice, because holding back repeated messages may last for one key only: the second
    // press has to be answered again.
    for (int press = 1; press <= 2; ++press) {
        SCOPED_TRACE(press);
        // One box is expected per press, while the same key reaches several controls.
        ui.ExpectBox(Expect::Id(IDS_CLS_NEED_COLUMNS));
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        // Delivered at once; the events it queues are run by the next line, before the boxes are
        // counted.
        QApplication::sendEvent(list, &key);
        QCoreApplication::processEvents();
        ui.VerifyAllUsed();
        EXPECT_FALSE(list->IsEditing());
    }
}

}  // namespace
