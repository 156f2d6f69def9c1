// The base list view over a tournament file: first start, appending and
// editing rows, the delete run with its question, records another instance
// changed, operations that fail, sorting, deferred hints and the chooser.

#include "ResourceIds.h"
#include "PersonsListView.h"

#include "kit/MsgBoxRequest.h"
#include "kit/ui/SortDlg.h"
#include "kit/ui/ViewShowDlg.h"

#include "dao/DaoConnection.h"
#include "dao/DaoDatabase.h"
#include "dao/DaoRecordset.h"
#include "dao/DaoTransaction.h"
#include "foundation/sets/TourneySet.h"
#include "foundation/util/Registry.h"
#include "canvas/RecordingCanvas.h"
#include "kit/ListPageHeader.h"
#include "print/DC.h"
#include "support/RawSql.h"
#include "support/ScriptedUiPort.h"
#include "support/TestEnv.h"
#include "support/TournamentFile.h"
#include "support/PaintedRegion.h"
#include "stringids/listview.h"
#include "ui/CommandIds.h"

#include <gtest/gtest.h>

#include <functional>

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPaintEvent>
#include <QRegion>
#include <QPainter>
#include <QTest>
#include <QTimer>

using zortest::Expect;
using V = CPersonsListView;

namespace {

// Runs a persons list view over a tournament file created afresh for each test and compares what
// the list shows with what the file holds and how often the view published a change. A test
// usually stores records with addPerson, calls open, which builds and fills the view, and then
// acts through commands, keys or the row editors. Questions and message boxes go to the scripted
// port, so an answer must be queued before the action that asks. The list ends in an append row
// with item data 0 and empty text, so n persons make n + 1 rows. Other computers are played by a
// second connection or raw SQL on the same path.
class ListViewTest : public ::testing::Test
{
protected:
    // Some tests also call this by hand, once per case, to give the case a file of its own. The
    // settings are cleared before the document opens, so a column layout or sort stored by an
    // earlier test cannot reach the view.
    void SetUp() override
    {
        zortest::ResetSettings();
        path = zortest::NewTournamentFile();
        doc = std::make_unique<CZorDoc>();
        // The unique_ptr owns the document. With this flag set an MFC document deletes itself when
        // its last view goes, and doc would then delete it a second time.
        doc->m_bAutoDelete = false;
        ASSERT_TRUE(doc->OnOpenDocument(path));
    }
    void TearDown() override
    {
        // The view goes first because it was built on the document. Both resets do nothing on an
        // empty pointer, so this may run again after a test has called it or released the objects
        // itself.
        view.reset();
        doc.reset();
        zortest::ResetSettings();
    }

    // Writes through the document's own connection, so the record falls into a transaction a test
    // has begun there. The view is not told: the row shows after the next fill or refresh.
    void addPerson(long id, const char* name, const char* preName = "Anna", int rating = 0)
    {
        CDaoRecordset rs(doc->GetDatabase());
        rs.Open(dbOpenDynaset, QStringLiteral("[Persons]"));
        rs.AddNew();
        rs.SetFieldValue(QStringLiteral("ID"), COleVariant(id));
        rs.SetFieldValue(QStringLiteral("Name"), COleVariant(QString::fromUtf8(name)));
        rs.SetFieldValue(QStringLiteral("PreName"), COleVariant(QString::fromUtf8(preName)));
        // A rating of 0 leaves the field unwritten instead of storing a zero.
        if (rating)
            rs.SetFieldValue(QStringLiteral("TTRValue"), COleVariant(short(rating)));
        rs.Update();
    }
    // Counts in the file with a recordset of its own, independent of the list's rows. Without
    // criteria it counts the whole Persons table, and the append row is never part of it.
    long count(const QString& criteria = QString())
    {
        CDaoRecordset rs(doc->GetDatabase());
        rs.m_strFilter = criteria;
        rs.Open(dbOpenDynaset, QStringLiteral("[Persons]"));
        return rs.GetRecordCount();
    }
    // Records have to be stored before this call to be in the first fill. OnInitialUpdate is
    // called by hand because no frame does it here. A test that opens a second view on the same
    // document releases the first one before.
    void open()
    {
        view = std::make_unique<V>(doc.get());
        view->resize(640, 300);
        view->OnInitialUpdate();
    }
    CRepListCtrl& list() { return *view->GetList(); }
    // Gives the first column from top to bottom, append row included. That is why the expected
    // lists end in an empty string.
    QStringList names()
    {
        QStringList n;
        for (int row = 0; row < list().GetItemCount(); ++row)
            n << list().GetItemText(row, 0);
        return n;
    }
    void select(std::initializer_list<int> rows)
    {
        // Index -1 addresses every row, so the old selection is cleared first and the given rows
        // become the whole selection. An empty list leaves nothing selected.
        list().SetItemState(-1, 0, LVIS_SELECTED);
        for (int row : rows)
            list().SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    }
    // Opens the editors of a row, types into the first one and commits.
    bool typeAndCommit(int row, const QString& text)
    {
        list().CreateEditCtrls(row);
        QLineEdit* edit = list().GetEditCtrl(0);
        // Without an editor in the first column nothing is committed, and the caller sees false.
        if (!edit)
            return false;
        edit->setText(text);
        const bool ok = list().UpdateItem();
        // Lets work the commit posted to the event loop finish before the caller looks at the rows
        // or the file. The result was taken before that, so it is UpdateItem's own.
        QCoreApplication::processEvents();
        return ok;
    }

    // Declared before doc and view, so it is destroyed after them and can still take a box raised
    // while they go.
    zortest::ScriptedUiPort ui;
    QString path;
    std::unique_ptr<CZorDoc> doc;
    std::unique_ptr<V> view;
};

TEST_F(ListViewTest, FirstStartShowsTheStandardSetAndTheAppendRow)
{
    addPerson(100001, "Zander");
    addPerson(100002, "Adam");
    open();
    EXPECT_EQ(list().GetColumnCount(), 5);  // name .. rating
    EXPECT_EQ(list().GetColumnHeading(4), QStringLiteral("TTR"));
    ASSERT_EQ(list().GetItemCount(), 3);
    // Two persons fill rows 0 and 1; item data 0 marks row 2 as the append row, since it has no
    // record identifier.
    EXPECT_EQ(list().GetItemData(2), 0u);
    EXPECT_EQ(view->Columns().ColumnSetInForce(), listview::SetStandard);
}

TEST_F(ListViewTest, AStoredLayoutComesBackAndTheSetInForceIsKept)
{
    open();
    // The call takes the columns to hide, so the wanted ones are given inverted: 0x3B is 0011
    // 1011, bits 0, 1, 3, 4 and 5. Column 2, the licence, is hidden along with the remark, column
    // 6.
    view->ChangeHiddenColumns(~0x3Bu);  // name, first name, birth date, rating, start number... without licence
    view->Columns().SetOrder({1, 0, 2, 3, 4, 5, 6});
    view->ApplyColumnOrder();
    view->GetList()->SetColumnWidth(0, 133);
    // The first view is gone before the second opens, so set, widths and order can only come from
    // what was stored.
    view.reset();
    open();
    EXPECT_EQ(view->Columns().ColumnSetInForce(), listview::SetUser);
    EXPECT_EQ(view->Columns().Shown(), 0x3Bu);
    EXPECT_EQ(list().GetColumnWidth(0), 133);
    EXPECT_EQ(list().GetColumnOrderArray().mid(0, 2), (QList<int>{1, 0}));
}

TEST_F(ListViewTest, AppendingTakesAnIdentifierOfThisComputersBlock)
{
    CRegistry reg;
    // Written before the view opens. Computer 3 numbers its records from the 300000 block, so the
    // next identifier follows 300004, and 100009 plays no part in it.
    reg.WriteProfileInt(QStringLiteral("Settings"), QStringLiteral("ComputerNumber"), 3);
    addPerson(300004, "Berg");
    addPerson(100009, "Adler");  // another computer's block
    open();
    // Asking for the number does not use it up: the row appended below still gets 300005, and only
    // after that is 300006 next.
    EXPECT_EQ(view->NextKeyID(), 300005);
    const int appendRow = list().GetItemCount() - 1;
    ASSERT_TRUE(typeAndCommit(appendRow, QStringLiteral("Neumann")));
    EXPECT_EQ(count(QStringLiteral("ID = 300005 And Name = 'Neumann'")), 1);
    // The append row itself becomes the new record's row and a fresh append row is added beneath
    // it. With two persons appendRow is 2, so afterwards there are 4 rows and row 3 carries item
    // data 0.
    EXPECT_EQ(list().GetItemData(appendRow), 300005u);
    ASSERT_EQ(list().GetItemCount(), appendRow + 2);
    EXPECT_EQ(list().GetItemData(appendRow + 1), 0u);
    EXPECT_EQ(list().GetItemText(appendRow + 1, 0), QString());
    EXPECT_EQ(view->changesPublished, 1);
    EXPECT_EQ(view->NextKeyID(), 300006);
}

TEST_F(ListViewTest, AnEmptyFirstCellAddsNothing)
{
    open();
    // The commit reports success although nothing is written, so a true result alone does not
    // prove that a record was stored. The checks on file, rows and publications do that.
    ASSERT_TRUE(typeAndCommit(0, QString()));
    EXPECT_EQ(count(), 0);
    EXPECT_EQ(list().GetItemCount(), 1);
    EXPECT_EQ(list().GetItemData(0), 0u);
    EXPECT_EQ(view->changesPublished, 0);
}

TEST_F(ListViewTest, EditingARowWritesItsRecord)
{
    addPerson(100001, "Adam");
    open();
    ASSERT_TRUE(typeAndCommit(0, QStringLiteral("Adams")));
    EXPECT_EQ(count(QStringLiteral("ID = 100001 And Name = 'Adams'")), 1);
    // Still one record: the commit changed the existing one and did not add a second.
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(view->changesPublished, 1);
    EXPECT_FALSE(view->IsLabelEditing());
}

TEST_F(ListViewTest, CommittingARowAnotherComputerDeletedSaysSoAndRefreshes)
{
    addPerson(100001, "Adam");
    addPerson(100002, "Berg");
    open();
    {
        // A connection of its own in a block of its own: the deletion is complete and the
        // connection closed before the row is committed, while the list still shows Adam.
        CDaoDatabase other;
        other.Open(path);
        CDaoRecordset rs(&other);
        rs.m_strFilter = QStringLiteral("ID = 100001");
        rs.Open(dbOpenDynaset, QStringLiteral("[Persons]"));
        rs.Delete();
    }
    ui.Answer(IDOK, Expect::Id(IDS_LISTVIEW_RECORD_GONE));
    // The commit returns true even though the record is gone. The refresh then takes Adam's row
    // out, and no change is published because this view wrote none.
    ASSERT_TRUE(typeAndCommit(0, QStringLiteral("Adams")));
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(names(), (QStringList{QStringLiteral("Berg"), QString()}));
    EXPECT_EQ(view->changesPublished, 0);
}

// A view of the document that notes what it hears and whether a write was still open then.
struct Listener : CViewBase
{
    // Must be set before the document sends its first hint, since OnUpdate dereferences it.
    CDaoDatabase* db = nullptr;
    QList<long> hints;
    bool heardInsideTransaction = false;
    void OnUpdate(CViewBase*, long hint, CObject*) override
    {
        hints << hint;
        // Stays true once set, so a single hint sent before its commit is still visible when the
        // test checks at its end.
        heardInsideTransaction = heardInsideTransaction || db->InTransaction();
    }
};

TEST_F(ListViewTest, AStoreAndADeleteRunAnnounceOnceOnTheirCommitAndARefusedStoreNothing)
{
    addPerson(100001, "Adam", "Anna", 1500);
    addPerson(100002, "Berg", "Bea", 1600);
    open();
    Listener listener;
    listener.db = doc->GetDatabase();
    doc->AddView(&listener);
    // Clears the list before the action, so the result holds the hints of that action alone. The
    // action is a void function because ASSERT_TRUE returns without a value and can only stand in
    // one.
    auto hearAfter = [&](const std::function<void()>& action) {
        listener.hints.clear();
        action();
        return listener.hints;
    };
    EXPECT_EQ(hearAfter([&] { ASSERT_TRUE(typeAndCommit(0, QStringLiteral("Adams"))); }),
              QList<long>{hint::Participants});
    // Another computer renamed Berg while the row was open: refused, nothing announced.
    EXPECT_EQ(hearAfter([&] {
                  // The editors open while the record still says Berg. The other connection
                  // renames it only afterwards, so the commit meets a record that differs from the
                  // one the row was opened with.
                  list().CreateEditCtrls(1);
                  list().GetEditCtrl(0)->setText(QStringLiteral("Bergmann"));
                  {
                      CDaoDatabase other;
                      other.Open(path);
                      CDaoRecordset rs(&other);
                      rs.m_strFilter = QStringLiteral("ID = 100002");
                      rs.Open(dbOpenDynaset, QStringLiteral("[Persons]"));
                      rs.Edit();
                      rs.SetFieldValue(QStringLiteral("Name"), COleVariant(QStringLiteral("Berger")));
                      rs.Update();
                  }
                  // Queued before UpdateItem, which raises the box. The text has to name the value
                  // now in the file, not the one typed here.
                  ui.ExpectBox(Expect::Text(QStringLiteral("Name 'Berger'")));
                  list().UpdateItem();
                  QCoreApplication::processEvents();
              }),
              QList<long>{});
    // The other computer's name stands; Bergmann was not written over it.
    EXPECT_EQ(count(QStringLiteral("Name = 'Berger'")), 1);
    select({0, 1});
    ui.AnswerDialog<MsgBoxRequest>(IDYES, [](MsgBoxRequest& r) { r.forAll = true; });
    // Two records go, but one hint is sent for the whole run.
    EXPECT_EQ(hearAfter([&] { view->OnRecordDelete(); }), QList<long>{hint::Participants});
    EXPECT_FALSE(listener.heardInsideTransaction);
    // The listener lives on this function's stack, so the document has to forget it before the
    // function returns.
    doc->RemoveView(&listener);
}

TEST_F(ListViewTest, DeletingThreeRowsAnsweredNoForAllAsksOnceAndKeepsAll)
{
    addPerson(100001, "Adam");
    addPerson(100002, "Berg");
    addPerson(100003, "Cramer");
    open();
    select({0, 1, 2});
    ui.AnswerDialog<MsgBoxRequest>(IDNO, [](MsgBoxRequest& r) { r.forAll = true; });
    view->OnRecordDelete();
    ASSERT_EQ(ui.Asked<MsgBoxRequest>().size(), 1);
    const MsgBoxRequest asked = ui.Asked<MsgBoxRequest>().first();
    // The second of Yes, No and Cancel is the default button, so pressing Enter on the question
    // deletes nothing.
    EXPECT_EQ(asked.type, MB_ICONQUESTION | MB_DEFBUTTON2 | MB_YESNOCANCEL);
    // The question names the first selected row, and the answer given there also holds for Berg
    // and Cramer, which are not asked about.
    EXPECT_TRUE(asked.text.contains(QStringLiteral("Adam")));
    EXPECT_EQ(count(), 3);
    EXPECT_EQ(list().GetItemCount(), 4);
    EXPECT_EQ(view->changesPublished, 0);
}

// Each row is asked and then deleted before the next row is asked: what the
// file holds while each question stands, and what stays deleted after.
TEST_F(ListViewTest, DeleteRunAnswersPerRow)
{
    struct Case
    {
        const char* name;
        // Each pair is the button pressed and whether "for all" was ticked with it. The number of
        // pairs is also the number of questions the run may ask.
        QList<QPair<int, bool>> answers;
        QStringList left;
        QList<long> inFileWhenAsked;  // the records in the file while each question stands
    };
    // Take "yes, no, yes": 3 records stand when Adam is asked about, 2 when Berg is, and still 2
    // for Cramer because Berg was kept. After the last Yes only Berg and the append row are left.
    const Case cases[] = {
        {"yes for all", {{IDYES, true}}, {QString()}, {3}},
        {"yes, no, yes",
         {{IDYES, false}, {IDNO, false}, {IDYES, false}},
         {QStringLiteral("Berg"), QString()},
         {3, 2, 2}},
        {"yes then cancel",
         {{IDYES, false}, {IDCANCEL, false}},
         {QStringLiteral("Berg"), QStringLiteral("Cramer"), QString()},
         {3, 2}},
        // The first two stay deleted: Cancel ends the run, it takes back nothing.
        {"yes, yes, cancel at the third row",
         {{IDYES, false}, {IDYES, false}, {IDCANCEL, false}},
         {QStringLiteral("Cramer"), QString()},
         {3, 2, 1}},
    };
    for (const Case& c : cases) {
        // Gives the case a new file and document. On the first pass it replaces the pair the
        // framework had just made; the view is empty here because each pass releases it at its
        // end.
        SetUp();
        addPerson(100001, "Adam");
        addPerson(100002, "Berg");
        addPerson(100003, "Cramer");
        open();
        select({0, 1, 2});
        QList<long> inFile;
        for (const auto& a : c.answers)
            ui.AnswerDialog<MsgBoxRequest>(a.first, [this, &inFile, forAll = a.second](MsgBoxRequest& r) {
                // Runs while the question stands, so it counts the file between two deletions.
                // forAll is captured by value because the answer is used after this loop has moved
                // on; inFile outlives the run and may be held by reference.
                inFile << count();
                r.forAll = forAll;
            });
        view->OnRecordDelete();
        EXPECT_EQ(inFile, c.inFileWhenAsked) << c.name;
        EXPECT_EQ(names(), c.left) << c.name;
        // One less than the rows, since the append row has no record.
        EXPECT_EQ(count(), c.left.size() - 1) << c.name;
        // One publication per run, whether it deleted one row, two or three, and also when Cancel
        // ended it.
        EXPECT_EQ(view->changesPublished, 1) << c.name;
        // Checked within each case, so an answer left over is not carried into the next one.
        ui.VerifyAllUsed();
        view.reset();
        doc.reset();
    }
}

TEST_F(ListViewTest, TheDeleteKeyDeletesInOneRunAndPublishesOnce)
{
    addPerson(100001, "Adam");
    addPerson(100002, "Berg");
    addPerson(100003, "Cramer");
    open();
    view->show();
    // The chosen rows are not adjacent. Once Adam's row is out, Cramer stands at row 1 instead of
    // 2, so the run has to hold on to the records and not to the first row numbers.
    select({0, 2});
    // The key is meant for the list itself, so the view is shown and the list focused first.
    list().setFocus();
    ui.AnswerDialog<MsgBoxRequest>(IDYES, [](MsgBoxRequest& r) { r.forAll = true; });
    QTest::keyClick(&list(), Qt::Key_Delete);
    QCoreApplication::processEvents();
    EXPECT_EQ(ui.Asked<MsgBoxRequest>().size(), 1);
    EXPECT_EQ(names(), (QStringList{QStringLiteral("Berg"), QString()}));
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(view->changesPublished, 1);
}

// A record another instance deleted ends a run by command at its row: the rows
// deleted before stay deleted, the rest stay, and the view publishes nothing
// more. The Delete key's run passes over it and goes on.
TEST_F(ListViewTest, ADeleteRunEndsAtARecordAlreadyGone)
{
    struct Case
    {
        const char* name;
        // The identifier another connection deletes before the run begins. The rows selected are
        // always the first two, Adam and Berg.
        long gone;
        bool byKey;
        QStringList left;
        long inFile;
        int published;
    };
    // First case: the run stops at Adam, so Berg and Cramer stay in the file while the list still
    // shows all three names. Second case: Adam is deleted, the run stops at Berg, and one record
    // is left with nothing published. By key, Adam is passed over and Berg deleted, which leaves
    // Cramer and publishes once.
    const Case cases[] = {
        {"the first row gone",
         100001,
         false,
         {QStringLiteral("Adam"), QStringLiteral("Berg"), QStringLiteral("Cramer"), QString()},
         2,
         0},
        {"the second row gone", 100002, false, {QStringLiteral("Berg"), QStringLiteral("Cramer"), QString()}, 1, 0},
        {"the first row gone (key)", 100001, true, {QStringLiteral("Cramer"), QString()}, 1, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        addPerson(100001, "Adam");
        addPerson(100002, "Berg");
        addPerson(100003, "Cramer");
        open();
        {
            CDaoDatabase other;
            other.Open(path);
            CDaoRecordset rs(&other);
            rs.m_strFilter = QStringLiteral("ID = %1").arg(c.gone);
            rs.Open(dbOpenDynaset, QStringLiteral("[Persons]"));
            rs.Delete();
        }
        // The list has not been refreshed, so the row of the deleted record is still there to be
        // selected.
        select({0, 1});
        ui.AnswerDialog<MsgBoxRequest>(IDYES, [](MsgBoxRequest& r) { r.forAll = true; });
        if (c.byKey) {
            view->show();
            list().setFocus();
            QTest::keyClick(&list(), Qt::Key_Delete);
            QCoreApplication::processEvents();
        } else {
            view->OnRecordDelete();
        }
        EXPECT_EQ(names(), c.left) << c.name;
        EXPECT_EQ(count(), c.inFile) << c.name;
        EXPECT_EQ(view->changesPublished, c.published) << c.name;
        // The run ends or goes on without a message; the question is the only thing the user sees.
        EXPECT_TRUE(ui.Boxes().isEmpty()) << c.name;
        ui.VerifyAllUsed();
        view.reset();
        doc.reset();
    }
}

TEST_F(ListViewTest, ADeleteRunThatCannotWriteLeavesTheFileAsItWasAndSaysSo)
{
    addPerson(100001, "Adam");
    addPerson(100002, "Berg");
    open();
    // Set on the connection of the view's own set, where the deletion runs, so the blocked write
    // gives up soon and does not hold up the test.
    view->GetSet()->m_pDatabase->SetTransactionWait(50);
    CDaoDatabase other;
    other.Open(path);
    CDaoTransaction lock(other);  // another instance writes and holds the file
    CDaoRecordset rs(&other);
    rs.Open(dbOpenDynaset, QStringLiteral("[Persons]"));
    rs.AddNew();
    rs.SetFieldValue(QStringLiteral("ID"), COleVariant(long(200001)));
    // The write inside the open transaction is what locks the file against the view. It stays
    // locked until the rollback below.
    rs.Update();
    select({0, 1});
    ui.AnswerDialog<MsgBoxRequest>(IDYES, [](MsgBoxRequest& r) { r.forAll = true; });
    // Held past a transaction's wait, the first row's deletion fails: told once, and the run ends there.
    ui.Answer(IDOK, Expect::Id(IDS_LISTVIEW_DELETE_FAILED));
    view->OnRecordDelete();
    // Also takes back record 200001, so the count of 2 below is Adam and Berg, untouched.
    lock.Rollback();
    ui.VerifyAllUsed();
    // One box for two selected rows: Berg is not tried after Adam failed.
    EXPECT_EQ(ui.Boxes().size(), 1);
    EXPECT_EQ(count(), 2);
    EXPECT_EQ(names(), (QStringList{QStringLiteral("Adam"), QStringLiteral("Berg"), QString()}));
    EXPECT_EQ(view->changesPublished, 0);
}

TEST_F(ListViewTest, SortingKeepsTheAppendRowLastInBothDirections)
{
    addPerson(100001, "Müller");
    addPerson(100002, "Mayer");
    addPerson(100003, "Ähnlich");
    open();
    // The first click sorts ascending and the second turns the order round. Ä sorts with A, ahead
    // of Mayer, and the append row stays last although its empty text would otherwise come first.
    view->OnColumnClick(0);
    EXPECT_EQ(names(),
              (QStringList{QStringLiteral("Ähnlich"), QStringLiteral("Mayer"), QStringLiteral("Müller"), QString()}));
    view->OnColumnClick(0);
    EXPECT_EQ(names(),
              (QStringList{QStringLiteral("Müller"), QStringLiteral("Mayer"), QStringLiteral("Ähnlich"), QString()}));
    EXPECT_EQ(view->Sort().direction, -1);
}

TEST_F(ListViewTest, TheSortCommandsDialogOffersTheColumnsAndSortsByTheChosenSequence)
{
    addPerson(100001, "Müller", "Anna");
    addPerson(100002, "Mayer", "Berta");
    addPerson(100003, "Ähnlich", "Anna");
    open();
    view->show();
    QStringList offered;
    bool shown = false;
    // The user moves "Vorname" to the top, ticks it, makes it descending,
    // ticks "Speichern" and confirms.
    QTimer::singleShot(0, [&] {
        // The sort command opens a modal dialog and does not return until it closes. The timer
        // fires in the dialog's event loop, which is the only place from which the test can
        // operate it.
        auto* dlg = qobject_cast<CSortDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        // An ASSERT inside this function leaves only the function, not the test. The flag tells
        // the test that the dialog was really found.
        shown = true;
        EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Sortierreihenfolge angeben"));
        CRepListCtrl& lines = dlg->List();
        // Read before anything is clicked, so it records the opening state: a plus marks a ticked
        // line, and at first only Name is one.
        for (int row = 0; row < lines.GetItemCount(); ++row)
            offered << lines.GetItemText(row, 0) + (lines.GetCheck(row) ? QStringLiteral("+") : QString());
        // The cell's rectangle is in viewport coordinates, so the click goes to the viewport and
        // not to the list widget.
        auto click = [&lines](int row, int column) {
            const QRect cell = lines.visualRect(lines.model()->index(row, column));
            QTest::mouseClick(lines.viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        };
        // Selects "Vorname" in row 1. Up carries the selection along to row 0, so the space key
        // ticks that line and the next click lands in its second cell.
        click(1, 0);
        QTest::mouseClick(dlg->GetDlgItem(IDC_SORT_UP), Qt::LeftButton);
        lines.setFocus();
        QTest::keyClick(&lines, Qt::Key_Space);  // ticks the selected line
        click(0, 1);                             // its "Invers" cell
        QTest::mouseClick(dlg->GetDlgItem(IDC_SORT_SAVE), Qt::LeftButton);
        QTest::mouseClick(dlg->GetDlgItem(IDOK), Qt::LeftButton);
    });
    ASSERT_TRUE(view->OnCmdMsg(ID_VIEW_SORT, 0, nullptr));
    ASSERT_TRUE(shown);
    EXPECT_EQ(offered, (QStringList{"Name+", "Vorname", "Lizenz", "Geburtsdatum", "TTR"}))
        << "the sort entries first, then every other shown column";
    // A descending column is stored as its complement: ~1 is -2, the middle number of the saved
    // "1;-2;0", where the leading 1 is the direction. A minus sign could not mark column 0, whose
    // complement is -1.
    EXPECT_EQ(view->Sort().entries, (QList<int>{~V::PreName, V::Name}));
    EXPECT_EQ(view->Sort().direction, 1);
    // First names descending put Berta's row on top. The two Annas tie and are ordered by name,
    // Ähnlich before Müller.
    EXPECT_EQ(names(), (QStringList{"Mayer", QStringLiteral("Ähnlich"), QStringLiteral("Müller"), QString()}));
    CRegistry reg;
    EXPECT_EQ(reg.GetProfileString(QStringLiteral("ViewTestPersons"), QStringLiteral("SortSequence[1]")),
              QStringLiteral("1;-2;0"));

    // "Absteigend" and Cancel: nothing changes.
    QTimer::singleShot(0, [] {
        auto* dlg = qobject_cast<CSortDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        QTest::mouseClick(dlg->GetDlgItem(IDC_SORT_DESC), Qt::LeftButton);
        QTest::mouseClick(dlg->GetDlgItem(IDCANCEL), Qt::LeftButton);
    });
    // Cancel throws away the direction picked in the dialog, so both the stored direction and the
    // rows stay as they were.
    view->OnCmdMsg(ID_VIEW_SORT, 0, nullptr);
    EXPECT_EQ(view->Sort().direction, 1);
    EXPECT_EQ(names().first(), QStringLiteral("Mayer"));
}

TEST_F(ListViewTest, RefreshKeepsTheSelectionAndShowsOtherComputersRows)
{
    addPerson(100001, "Adam");
    addPerson(100002, "Berg");
    open();
    select({1});
    list().SetItemState(1, LVIS_FOCUSED, LVIS_FOCUSED);
    addPerson(200001, "Aaron");
    view->OnViewRefresh();
    EXPECT_EQ(list().GetItemCount(), 4);
    // The selected row is identified by its record, 100002, because its row number may change when
    // Aaron's row comes in.
    const int row = list().GetNextItem(-1, LVNI_SELECTED);
    ASSERT_GE(row, 0);
    EXPECT_EQ(list().GetItemData(row), 100002u);
    EXPECT_EQ(list().GetSelectedCount(), 1u);
    // Sorted: rows are kept and rewritten, new and gone records follow the file.
    view->OnColumnClick(0);
    {
        CDaoRecordset rs(doc->GetDatabase());
        rs.m_strFilter = QStringLiteral("ID = 100001");
        rs.Open(dbOpenDynaset, QStringLiteral("[Persons]"));
        rs.Edit();
        rs.SetFieldValue(QStringLiteral("Name"), COleVariant(QStringLiteral("Zeller")));
        rs.Update();
        // The filter is applied when the set opens, so it is closed and opened again to reach the
        // other record.
        rs.Close();
        rs.m_strFilter = QStringLiteral("ID = 200001");
        rs.Open(dbOpenDynaset, QStringLiteral("[Persons]"));
        rs.Delete();
    }
    addPerson(200002, "Christ");
    view->OnViewRefresh();
    // Sorted by name the rows were Aaron, Adam, Berg. Aaron is gone, Adam has become Zeller and
    // moves to the end, and Christ falls between; Berg keeps the selection by its identifier.
    EXPECT_EQ(names(),
              (QStringList{QStringLiteral("Berg"), QStringLiteral("Christ"), QStringLiteral("Zeller"), QString()}));
    EXPECT_EQ(list().GetItemData(list().GetNextItem(-1, LVNI_SELECTED)), 100002u);
}

// A refresh repaints what it changed on the screen: nothing when the file shows as before, the cells of a row
// whose texts changed, the whole list when a row came or went; the selection stays as it was.
TEST_F(ListViewTest, ARefreshRepaintsOnlyWhatItChanged)
{
    using zortest::PaintedRegion;
    // The functions hold the fixture and fetch the document only when called. That matters because
    // each case replaces the document after this table was built.
    const struct
    {
        const char* what;
        std::function<void()> otherComputer;
        QList<int> changedRows;
        bool whole;
    } cases[] = {
        {"nothing changed", [] {}, {}, false},
        {"a name changed",
         [this] {
             CDaoRecordset rs(doc->GetDatabase());
             rs.m_strFilter = QStringLiteral("ID = 100002");
             rs.Open(dbOpenDynaset, QStringLiteral("[Persons]"));
             rs.Edit();
             rs.SetFieldValue(QStringLiteral("Name"), COleVariant(QStringLiteral("Bergmann")));
             rs.Update();
         },
         {1},
         false},
        {"a record added", [this] { addPerson(200001, "Aaron"); }, {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Releases the last case's view before its document. SetUp alone would replace the
        // document under a living view.
        TearDown();
        SetUp();
        for (long id : {100001, 100002, 100003})
            addPerson(id, id == 100001 ? "Adam" : id == 100002 ? "Berg" : "Christ");
        open();
        view->show();
        select({2});
        // Several rounds let the first painting and whatever it posts run out, so the spy
        // installed next records only what the refresh causes.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        PaintedRegion spy;
        list().viewport()->installEventFilter(&spy);
        c.otherComputer();
        view->OnViewRefresh();
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        list().viewport()->removeEventFilter(&spy);
        QRegion rows;
        // Collects the area that may be repainted. For the renamed Berg that is row 1, and the
        // middle of its name cell must have been painted.
        for (int row : c.changedRows) {
            QRect rect;
            ASSERT_TRUE(list().Geometry().GetItemRect(row, &rect, LVIR_BOUNDS));
            rows += rect;
            QRect name;
            ASSERT_TRUE(list().Geometry().GetSubItemRect(row, 0, LVIR_BOUNDS, &name));
            EXPECT_TRUE(spy.painted.contains(name.center())) << "row " << row << " shows its new name";
        }
        // With no changed rows the permitted area is empty, so "nothing changed" allows no
        // painting at all. An added record must repaint the full viewport.
        if (c.whole)
            EXPECT_EQ(spy.painted, QRegion(list().viewport()->rect()));
        else
            EXPECT_TRUE((spy.painted - rows).isEmpty()) << "nothing but the changed rows";
        EXPECT_EQ(list().GetItemData(list().GetNextItem(-1, LVNI_SELECTED)), 100003u);
        EXPECT_EQ(list().GetSelectedCount(), 1u);
    }
}

TEST_F(ListViewTest, SelectAllAndNavigationLeaveTheAppendRowAlone)
{
    addPerson(100001, "Adam");
    addPerson(100002, "Berg");
    addPerson(100003, "Cramer");
    open();
    view->OnCmdMsg(ID_EDIT_SELECT_ALL, 0, nullptr);
    EXPECT_EQ(list().GetSelectedCount(), 3u);
    EXPECT_FALSE(list().GetItemState(3, LVIS_SELECTED));
    select({0});
    // Last stops at the last record, row 2. Next can still step from there onto the append row,
    // row 3.
    EXPECT_TRUE(view->OnMove(ID_RECORD_LAST));
    EXPECT_EQ(list().GetNextItem(-1, LVNI_SELECTED), 2);
    EXPECT_TRUE(view->OnMove(ID_RECORD_NEXT));
    EXPECT_EQ(list().GetNextItem(-1, LVNI_SELECTED), 3);
    EXPECT_TRUE(view->OnMove(ID_RECORD_FIRST));
    EXPECT_EQ(list().GetNextItem(-1, LVNI_SELECTED), 0);
    // On the first row only the two moves downward are offered.
    EXPECT_EQ(view->NavigationStatus(), listview::nav::NextPossible | listview::nav::LastPossible);
    select({});
    // Without a selected row there is nothing to move from, and the command reports false.
    EXPECT_FALSE(view->OnMove(ID_RECORD_NEXT));
}

TEST_F(ListViewTest, DuplicateAddsARecordAndCancellingTakesTheRowBack)
{
    addPerson(100001, "Adam", "Eva");
    open();
    select({0});
    view->OnEditDuplicate();
    ASSERT_TRUE(list().IsEditing());
    // The copy has a row of its own while it is edited: Adam, the copy and the append row.
    EXPECT_EQ(list().GetItemCount(), 3);
    // Cancelling removes the copy's row and selects the original again; nothing was written.
    list().DeleteEditCtrls(true);
    EXPECT_EQ(list().GetItemCount(), 2);
    EXPECT_EQ(list().GetNextItem(-1, LVNI_SELECTED), 0);
    EXPECT_EQ(list().GetItemData(0), 100001u);

    select({0});
    view->OnEditDuplicate();
    list().GetEditCtrl(0)->setText(QStringLiteral("Adam II"));
    ASSERT_TRUE(list().UpdateItem());
    // Only the name was typed. The first name Eva came from the duplicated record.
    EXPECT_EQ(count(QStringLiteral("Name = 'Adam II' And PreName = 'Eva'")), 1);
    EXPECT_EQ(list().GetItemCount(), 3);  // no second append row
}

TEST_F(ListViewTest, HintsWaitWhileTheViewIsHiddenAndComeTogether)
{
    open();
    view->hide();
    view->OnActivateView(false);
    view->OnUpdate(nullptr, hint::Participants, nullptr);
    view->OnUpdate(nullptr, hint::Clubs, nullptr);
    EXPECT_TRUE(view->hintsHandled.isEmpty());
    // Waiting hints are joined as bits in one value, so several changes cost one update when the
    // view returns.
    EXPECT_EQ(view->PendingHint(), hint::Participants | hint::Clubs);
    addPerson(100001, "Adam");
    view->ApplyDeferredHints();
    EXPECT_EQ(view->hintsHandled, (QList<long>{hint::Participants | hint::Clubs}));
    EXPECT_EQ(list().GetItemCount(), 2);
    // The first call emptied the waiting hints, so a second one handles nothing.
    view->ApplyDeferredHints();
    EXPECT_EQ(view->hintsHandled.size(), 1);
}

TEST_F(ListViewTest, ARefillAskedDuringAnEditWaitsForItsEnd)
{
    addPerson(100001, "Adam");
    open();
    view->OnActivateView(true);
    list().CreateEditCtrls(0);
    addPerson(100002, "Berg");
    view->OnUpdate(nullptr, hint::Participants, nullptr);
    // Still Adam and the append row: a refill now would replace the rows under the open editors.
    // Closing them below lets it run, and Berg appears.
    EXPECT_EQ(list().GetItemCount(), 2);
    list().DeleteEditCtrls(true);
    EXPECT_EQ(list().GetItemCount(), 3);
}

// Columns shown or hidden while a row is open (a command, a hint of another
// view) end the edit as cancelled: the view does not stay in editing and
// hints are applied again, not held back for ever.
TEST_F(ListViewTest, AColumnChangeDuringAnEditEndsIt)
{
    addPerson(100001, "Adam");
    open();
    view->OnActivateView(true);
    list().CreateEditCtrls(0);
    ASSERT_TRUE(view->IsLabelEditing());
    // A mask of 0 hides nothing, yet the columns are rebuilt and the open row cannot stay in
    // editing.
    view->ChangeHiddenColumns(0);
    EXPECT_FALSE(list().IsEditing());
    EXPECT_FALSE(view->IsLabelEditing());
    addPerson(100002, "Berg");
    view->OnUpdate(nullptr, hint::Participants, nullptr);
    EXPECT_EQ(list().GetItemCount(), 3) << "the hint is applied at once";
}

TEST_F(ListViewTest, TheColumnResetRestoresTheBuiltInLayout)
{
    open();
    view->ChangeHiddenColumns(0);
    view->Columns().SetOrder({6, 5, 4, 3, 2, 1, 0});
    // Sent after all columns were shown in reverse order, so both the set and the order have
    // something to restore.
    view->OnUpdate(nullptr, hint::RebuildColumns, nullptr);
    EXPECT_EQ(view->Columns().Shown(), V::kStandard);
    EXPECT_EQ(view->Columns().Order(), (QList<int>{0, 1, 2, 3, 4, 5, 6}));
}

TEST_F(ListViewTest, ColumnPopupsOnRowsOnly)
{
    addPerson(100001, "Adam");
    open();
    QMenu menu;
    QMenu* name = menu.addMenu(QStringLiteral("Name"));
    name->addAction(QStringLiteral("&Ausblenden"));
    name->addAction(QStringLiteral("Sortieren"));
    view->SetColumnMenu(&menu);
    view->show();
    QRect cell;
    ASSERT_TRUE(list().Geometry().GetSubItemRect(0, 0, LVIR_BOUNDS, &cell));
    // The same menu object is adjusted on each call. Without a selected row hiding stays possible
    // and sorting is disabled; with one, sorting is enabled.
    select({});
    QMenu* popup = view->ColumnPopupAt(cell.center());
    ASSERT_EQ(popup, name);
    EXPECT_TRUE(name->actions()[0]->isEnabled());
    EXPECT_FALSE(name->actions()[1]->isEnabled());
    select({0});
    view->ColumnPopupAt(cell.center());
    EXPECT_TRUE(name->actions()[1]->isEnabled());
    // The first name column has no popup; below the rows there is none.
    ASSERT_TRUE(list().Geometry().GetSubItemRect(0, 1, LVIR_BOUNDS, &cell));
    EXPECT_EQ(view->ColumnPopupAt(cell.center()), nullptr);
    EXPECT_EQ(view->ColumnPopupAt(QPoint(5, list().viewport()->height() - 2)), nullptr);
}

TEST_F(ListViewTest, TheChooserShowsGroupsAndAppliesItsResult)
{
    open();
    // The test fills in by hand what the chooser needs from the view, then creates it without
    // running it modally, so its rows and buttons can be operated directly.
    CViewShowDlg dlg(view.get(), SW_SHOW_SETS);
    dlg.m_pView = view.get();
    view->FillColumnList(dlg.m_columns, dlg.m_links);
    dlg.m_dwHidden = view->Columns().Hidden();
    dlg.m_dwFixed = view->Columns().Fixed();
    dlg.m_dwAll = view->Columns().All();
    dlg.m_dwStandard = view->Columns().Standard();
    dlg.m_dwImportant = view->Columns().Important();
    dlg.m_strSection = view->Columns().Section();
    dlg.m_bMovable = true;
    ASSERT_TRUE(dlg.Create());
    EXPECT_EQ(dlg.List().GetItemCount(), 7);
    EXPECT_TRUE(dlg.List().GetCheck(0));
    EXPECT_FALSE(dlg.List().GetCheck(V::Remark));
    // No own sets stored: the reset line is hidden.
    EXPECT_FALSE(dlg.GetDlgItem(IDC_VIEWSHOW_RESET)->isVisibleTo(&dlg));
    // The fixed name stays ticked.
    dlg.ClickRow(0);
    EXPECT_TRUE(dlg.List().GetCheck(0));
    dlg.ClickRow(V::Remark);
    // Start number down: rating and start number go below the remark together.
    dlg.SelectRow(V::StartNum);
    // Start number (5) is linked with rating (4), so both pass the remark (6) and 4, 5, 6 becomes
    // 6, 4, 5.
    dlg.OnDown();
    EXPECT_EQ(dlg.Chooser().Order(), (QList<int>{0, 1, 2, 3, 6, 4, 5}));
    // The default order ticked: the list anew, no row selected, Up and Down disabled; then moved again.
    dlg.CheckDlgButton(IDC_VIEWSHOW_STD_ORDER, 1);
    // Setting a check box from code sends no click notification, so the notification is sent
    // separately to make the dialog react.
    dlg.SendNotify(IDC_VIEWSHOW_STD_ORDER, BN_CLICKED);
    EXPECT_EQ(dlg.Chooser().Order(), (QList<int>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_LT(dlg.List().GetNextItem(-1, LVNI_SELECTED), 0);
    EXPECT_FALSE(dlg.GetDlgItem(IDC_VIEWSHOW_UP)->isEnabled());
    EXPECT_FALSE(dlg.GetDlgItem(IDC_VIEWSHOW_DOWN)->isEnabled());
    // Resetting the order dropped the selection, so a row has to be chosen again before Down can
    // move it.
    dlg.SelectRow(V::StartNum);
    dlg.OnDown();
    EXPECT_EQ(dlg.Chooser().Order(), (QList<int>{0, 1, 2, 3, 6, 4, 5}));
    dlg.CheckDlgButton(IDC_VIEWSHOW_AS_STD, 1);
    dlg.OnOK();
    EXPECT_EQ(dlg.SetChoice(), CColumnModel::SetChoice::AsStandard);
    // The dialog only collects the choice; the view's columns change with this call.
    view->ApplyChooserResult(dlg.Order(), dlg.m_dwHidden, dlg.SetChoice());
    EXPECT_EQ(view->Columns().Order(), (QList<int>{0, 1, 2, 3, 6, 4, 5}));
    EXPECT_TRUE(view->Columns().IsShown(V::Remark));
    EXPECT_EQ(list().GetColumnCount(), 6);
    // 0x5F is 0101 1111: columns 0 to 4 of the former standard and bit 6, the remark. The start
    // number, bit 5, stays out.
    EXPECT_EQ(view->Columns().Standard(), 0x5Fu);
    CRegistry reg;
    EXPECT_EQ(reg.GetProfileInt(view->Columns().Section(), QStringLiteral("StandardColumns"), 0), 0x5Fu);
}

TEST_F(ListViewTest, TheFirstFillReadsTheRowsOnceAsARefreshDoes)
{
    constexpr int kPersons = 300;
    {
        // All inserts share one transaction on the connection addPerson uses, so the 300 records
        // are committed once and not one by one.
        CDaoTransaction trans(doc->GetDatabase());
        for (int i = 0; i < kPersons; ++i)
            addPerson(100001 + i, "Spieler");
        trans.Commit();
    }
    // The rows the engine hands out: opening reads the view's set once, as a refresh does.
    quint64 before = zor::dao::EngineWorkDone().steps;
    open();
    const quint64 opening = zor::dao::EngineWorkDone().steps - before;
    ASSERT_EQ(list().GetItemCount(), kPersons + 1);
    // A refresh reads again: a row added meanwhile shows.
    addPerson(200001, "Neu");
    before = zor::dao::EngineWorkDone().steps;
    view->OnViewRefresh();
    const quint64 refresh = zor::dao::EngineWorkDone().steps - before;
    EXPECT_EQ(list().GetItemCount(), kPersons + 2);
    // Shows that the refresh really read the rows and is a fair measure for the opening.
    EXPECT_GE(refresh, quint64(kPersons));
    // A quarter is allowed for side work. If a refresh took 301 steps the limit would be 376,
    // while two reads of the set would take about 600.
    EXPECT_LT(opening, refresh + refresh / 4) << "opening read the rows twice";
}

// The same on the document's connection: the key the first fill compares is taken before the open, with the sort
// the open gives a set that has none (its class's default).
TEST_F(ListViewTest, TheFirstFillOnTheDocumentsConnectionReadsTheRowsOnce)
{
    constexpr int kPersons = 300;
    {
        CDaoTransaction trans(doc->GetDatabase());
        for (int i = 0; i < kPersons; ++i)
            addPerson(100001 + i, "Spieler");
        trans.Commit();
    }
    quint64 before = zor::dao::EngineWorkDone().steps;
    // The second argument puts the view's set on the document's connection instead of one of its
    // own.
    view = std::make_unique<V>(doc.get(), true);
    view->resize(640, 300);
    view->OnInitialUpdate();
    const quint64 opening = zor::dao::EngineWorkDone().steps - before;
    ASSERT_EQ(list().GetItemCount(), kPersons + 1);
    addPerson(200001, "Neu");
    before = zor::dao::EngineWorkDone().steps;
    view->OnViewRefresh();
    const quint64 refresh = zor::dao::EngineWorkDone().steps - before;
    EXPECT_EQ(list().GetItemCount(), kPersons + 2);
    EXPECT_GE(refresh, quint64(kPersons));
    EXPECT_LT(opening, refresh + refresh / 4) << "opening read the rows twice";
}

// Another program's commit that lands between a read of the view's set and what the view does next is never taken
// for seen: the read's key is taken before it, so the fill reads again and shows the commit's row. The first fill
// (the view opened the set) and a read the view makes itself (to make more of the records than rows), with the
// set on a connection of its own and on the document's.
TEST_F(ListViewTest, ACommitBetweenTheSetsReadAndTheFillShows)
{
    addPerson(100001, "Erste");
    const struct
    {
        const char* what;
        bool onDocument;
        bool viewReads;
    } cases[] = {
        {"first fill, a connection of its own", false, false},
        {"first fill, the document's connection", true, false},
        {"the view's own read, a connection of its own", false, true},
        {"the view's own read, the document's connection", true, true},
    };
    // All cases share one file, so each needs a new key and a new name. Otherwise the row of an
    // earlier case would satisfy the check.
    long id = 200000;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        view.reset();
        view = std::make_unique<V>(doc.get(), c.onDocument);
        view->resize(640, 300);
        const QString name = QStringLiteral("Neu%1").arg(++id);
        // Called later, from inside a read, so it keeps copies of the key and name. It writes
        // through the file's path and not through the document's connection.
        const auto commit = [this, id, name] {
            zortest::ExecRaw(
                path,
                QStringLiteral("INSERT INTO Persons (ID, Name, PreName) VALUES (%1, '%2', 'Anna')").arg(id).arg(name));
        };
        // For a first fill the commit has to be in place before the initial update, because that
        // is what reads the set.
        if (!c.viewReads)
            view->Set().meanwhile = commit;
        view->OnInitialUpdate();
        if (c.viewReads) {
            // Makes sure the row is not there yet, so it can only show through the read and refill
            // that follow.
            ASSERT_FALSE(names().contains(name));
            view->Set().meanwhile = commit;
            view->ReadSet();
            view->RefillList(true);
        }
        EXPECT_TRUE(names().contains(name)) << names().join(u',').toStdString();
        EXPECT_TRUE(names().contains(QStringLiteral("Erste")));
    }
}

TEST_F(ListViewTest, ThePageHeaderNeedsASecondLineOnlyForALongName)
{
    open();
    QImage page(827, 1169, QImage::Format_RGB32);  // A4 at 100 dpi
    // 3937 dots per metre are 100 per inch, which makes the 827 by 1169 image an A4 page.
    page.setDotsPerMeterX(3937);
    page.setDotsPerMeterY(3937);
    struct Case
    {
        QString title;
        bool twoLines;
    };
    // At 20 units a letter the first title takes 18 × 20 = 360 and fits into 1490. Eighty letters
    // take 1600 and need the second line.
    for (const Case& c :
         {Case{QStringLiteral("Kreismeisterschaft"), false}, Case{QString(80, QLatin1Char('W')), true}}) {
        CDaoRecordset rs(doc->GetDatabase());
        rs.Open(dbOpenDynaset, QStringLiteral("[Configuration]"));
        rs.Edit();
        rs.SetFieldValue(QStringLiteral("TourneyTitle"), COleVariant(c.title));
        rs.Update();
        // The document's set still holds the values it read before, so it must read the changed
        // title again ahead of the layout.
        doc->GetTourneySet()->Requery();
        {
            QPainter painter(&page);
            CDC dc(&painter, true);
            view->Page().CalcPrintLayout(&dc, 1, 2970, 2100);
        }
        EXPECT_EQ(view->Page().Layout().printable, (listprint::Size{1850, 2770}));
        // Letters 20 wide, lines 40 high: the date takes 340, the name has 1490.
        zor::canvas::CRecordingCanvas canvas(20, 40);
        // Returns the extra height the title needs: one line of 40 when it wraps, 0 when it fits.
        const int height = view->Page().PrintPageHeader(canvas);
        if (c.twoLines)
            EXPECT_EQ(height, 40);
        else
            EXPECT_EQ(height, 0);
        EXPECT_TRUE(canvas.All().isEmpty()) << "the header is measured, not drawn";
        EXPECT_EQ(canvas.Fonts(), (QList<zor::canvas::Font>{listprint::kSmallPrintFont, listprint::kLargePrintFont}));
    }
}

// With ZOR_SCREENSHOT_DIR set: pictures of the view and of its column chooser.
TEST_F(ListViewTest, Pictures)
{
    const QString dir = qEnvironmentVariable("ZOR_SCREENSHOT_DIR");
    addPerson(100001, "Müller", "Jörg", 1650);
    addPerson(100002, "Ähnlich", "Anna", 1480);
    addPerson(100003, "Schäfer", "Lea", 1720);
    // A rating of 0 leaves this person without one, so the picture also shows an empty rating
    // cell.
    addPerson(100004, "Brandt", "Tim", 0);
    open();
    view->OnColumnClick(4);
    select({1});
    view->show();
    QCoreApplication::processEvents();
    CViewShowDlg dlg(view.get(), SW_SHOW_SETS);
    view->FillColumnList(dlg.m_columns, dlg.m_links);
    dlg.m_dwHidden = view->Columns().Hidden();
    dlg.m_dwFixed = view->Columns().Fixed();
    dlg.m_dwLocked = listview::ColumnBit(V::License);
    dlg.m_strSection = view->Columns().Section();
    dlg.m_bMovable = true;
    ASSERT_TRUE(dlg.Create());
    dlg.SelectRow(3);
    dlg.show();
    QCoreApplication::processEvents();
    // The list holds its rows exactly and the buttons stay inside the dialog.
    EXPECT_LE(dlg.GetDlgItem(IDOK)->geometry().bottom(), dlg.height());
    EXPECT_GT(dlg.GetDlgItem(IDOK)->y(), dlg.List().geometry().bottom());
    // The layout checks above run in any case; only saving the pictures depends on the directory.
    if (dir.isEmpty())
        return;
    view->grab().save(dir + QStringLiteral("/list-view.png"));
    dlg.grab().save(dir + QStringLiteral("/column-chooser.png"));
}

}  // namespace
