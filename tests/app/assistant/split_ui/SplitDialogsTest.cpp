// The split dialogs on a real tournament file: typing rows into the list
// (refusals keep the editors open), OK only once every player is covered,
// the rows handed back in the request. With ZOR_SCREENSHOT_DIR set, pictures
// of both dialogs are written there.

#include "ResourceIds.h"
#include "app/competitions/EntriesTestUtil.h"

#include "assistant/ui/ClassSplitDlg.h"
#include "assistant/ui/SplitCompDlg.h"

#include "stringids/choosers.h"
#include "stringids/split.h"
#include "foundation/controls/CtrlElem.h"
#include "foundation/util/ErrorDisplay.h"
#include "runtime/SystemErrors.h"
#include "support/TextLiteral.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace entriestest;
using assistant::CClassSplitModel;
using zortest::Expect;

namespace {

using zortest::u;

// Does nothing unless the variable names a folder, so ordinary runs neither show the dialog here
// nor write files. A failed save is ignored and does not fail the test.
void splitPicture(QWidget* w, const char* name)
{
    const QString dir = qEnvironmentVariable("ZOR_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    w->show();
    // The pending events are handled first, so the dialog has been laid out and painted when it is
    // grabbed.
    QCoreApplication::processEvents();
    w->grab().save(QDir(dir).filePath(QString::fromLatin1(name)));
}

// The eight ratings fix the counts the tests expect: three players have 1600 or more, three lie
// from 1400 to 1599 and two below 1400. The competition has no entries, because the class split
// counts the persons of the class.
class SplitDialogsTest : public EntriesTest
{
protected:
    void SetUp() override
    {
        EntriesTest::SetUp();
        Class(1, "Herren", true, true, false);
        Set("Classes", 1, {{"GroupCode", S(0)}, {"Sex", S(1)}});
        Club(1, "TTC Nord");
        const int ttr[] = {1820, 1700, 1650, 1540, 1500, 1420, 1310, 1200};
        const char* names[] = {"Adler", "Bauer", "Clemens", "Dorn", "Ernst", "Fink", "Gans", "Hahn"};
        for (int i = 0; i < 8; ++i)
            Person(i + 1, names[i], "X", 1, 1, {{"TTRValue", S(ttr[i])}});
        Comp(1, "Herren Einzel", COMP_TYPE_SINGLES, 1);
    }
    // Types cells into the append row and commits it as Enter would.
    void TypeRow(CRepListCtrl& list, std::initializer_list<std::pair<int, const char*>> cells)
    {
        // The append row is the last one in the list, so its index is taken afresh on each call.
        const int row = list.GetItemCount() - 1;
        list.CreateEditCtrls(row);
        for (const auto& [column, text] : cells)
            if (CCtrlElem* editor = list.GetCtrlElem(column))
                editor->SetText(u(text));
        // A refused row keeps its editors open after this call. The caller has to discard them
        // before typing the next row.
        list.UpdateItem(row);
        QCoreApplication::processEvents();
    }
};

TEST_F(SplitDialogsTest, ClassSplitOffersOkOnlyWhenEveryPlayerIsCovered)
{
    ClassSplitRequest request;
    request.doc = doc.get();
    request.classID = 1;
    CClassSplitDlg dlg(request);
    ASSERT_TRUE(dlg.Create());
    EXPECT_EQ(dlg.GetDlgItemText(IDC_CS_CLASS), u("Herren"));
    EXPECT_FALSE(dlg.GetDlgItem(IDC_CS_BY_SEX)->isVisibleTo(&dlg)) << "a men's class is not divided by sex";
    CRepListCtrl& list = dlg.List();
    ASSERT_EQ(list.GetItemCount(), 1);
    // The append row counts the players no committed row covers yet. That is all eight at the
    // start, and OK becomes available when the number reaches 0.
    EXPECT_EQ(list.GetItemText(0, CClassSplitModel::ColCount), u("8"));
    QWidget* ok = dlg.GetDlgItem(IDOK);
    EXPECT_FALSE(ok->isEnabled());

    // A bad TTR value keeps the row open and says why.
    ui.ExpectBox(Expect::Id(IDS_TTR_BAD_MIN));
    TypeRow(list, {{CClassSplitModel::ColAgeClass, "Herren"}, {CClassSplitModel::ColLow, "16x0"}});
    EXPECT_TRUE(list.IsEditing());
    // Throws the refused text away, so the next TypeRow starts from a closed row and the list
    // still holds only the append row.
    list.DeleteEditCtrls(false);

    TypeRow(list, {{CClassSplitModel::ColAgeClass, "Herren"}, {CClassSplitModel::ColLow, "1600"}});
    TypeRow(list, {{CClassSplitModel::ColAgeClass, "Herren"}, {CClassSplitModel::ColLow, "1400"}});
    ASSERT_EQ(list.GetItemCount(), 3);
    // The rows from 1600 and from 1400 take three players each, which leaves Gans (1310) and Hahn
    // (1200) of the eight.
    EXPECT_EQ(list.GetItemText(2, CClassSplitModel::ColCount), u("2"));
    EXPECT_FALSE(ok->isEnabled());
    // Without a typed minimum the row takes everybody left. Its maximum comes from the row above:
    // 1400 - 1 = 1399.
    TypeRow(list, {{CClassSplitModel::ColAgeClass, "Herren"}});
    ASSERT_EQ(list.GetItemCount(), 4);
    EXPECT_EQ(list.GetItemText(2, CClassSplitModel::ColName), u("Herren [0 - 1399]"));
    EXPECT_EQ(list.GetItemText(3, CClassSplitModel::ColCount), u("0"));
    EXPECT_TRUE(ok->isEnabled());
    splitPicture(&dlg, "class-split.png");

    dlg.OnOK();
    const ClassSplitRequest& answer = dlg.Result();
    EXPECT_EQ(answer.names, (QStringList{u("Herren [1600 - max]"), u("Herren [1400 - 1599]"), u("Herren [0 - 1399]")}));
    EXPECT_EQ(answer.lows, (QStringList{u("1600"), u("1400"), QString()}));
    // Only minimums were typed. Each maximum is one below the minimum of the row before, so 1600
    // gives 1599 and 1400 gives 1399, and the first row stays open at the top.
    EXPECT_EQ(answer.highs, (QStringList{QString(), u("1599"), u("1399")}));

    // Age classes rebuild the list and show the birth-date columns.
    auto* age = dlg.GetDlgItem<QRadioButton>(IDC_CS_AGE);
    age->click();
    // Switching the kind drops the three committed rows, leaving just the append row.
    EXPECT_EQ(list.GetItemCount(), 1);
    EXPECT_FALSE(dlg.GetDlgItem(IDC_CS_BY_TTR)->isVisibleTo(&dlg));
    TypeRow(list, {{CClassSplitModel::ColAgeClass, "Senioren 40"}});
    // An age class keeps its plain name, without the range in brackets that performance classes
    // get.
    EXPECT_EQ(list.GetItemText(0, CClassSplitModel::ColName), u("Senioren 40"));
    splitPicture(&dlg, "class-split-age.png");
}

// A cell's rule runs while the row is edited: names, counts and limits
// appear in the open editors, a refused cell keeps them open.
TEST_F(SplitDialogsTest, SplitCellsAreCheckedWhileTheRowIsEdited)
{
    {
        // The inner block destroys the first dialog and its open editors before the competition
        // dialog is created on the same document.
        ClassSplitRequest request;
        request.doc = doc.get();
        request.classID = 1;
        CClassSplitDlg dlg(request);
        ASSERT_TRUE(dlg.Create());
        CRepListCtrl& list = dlg.List();
        list.CreateEditCtrls(0);
        auto editor = [&list](int column) { return list.GetCtrlElem(column); };
        ASSERT_TRUE(editor(CClassSplitModel::ColAgeClass) && editor(CClassSplitModel::ColLow) &&
                    editor(CClassSplitModel::ColName) && editor(CClassSplitModel::ColCount));
        editor(CClassSplitModel::ColAgeClass)->SetText(u("Herren"));
        editor(CClassSplitModel::ColLow)->SetText(u("1600"));
        // The cell is given as 2000 plus its column here and as 3000 plus its column in the
        // competition dialog. The check returns 0 when the cell is accepted and a negative value
        // when it is refused.
        EXPECT_EQ(dlg.OnCellCheck(&list, 2000 + CClassSplitModel::ColLow, nullptr), 0);
        EXPECT_EQ(editor(CClassSplitModel::ColName)->GetText(), u("Herren [1600 - max]"));
        // Adler (1820), Bauer (1700) and Clemens (1650) reach 1600. The number appears in the open
        // editor before the row is committed.
        EXPECT_EQ(editor(CClassSplitModel::ColCount)->GetText(), u("3"));
        editor(CClassSplitModel::ColLow)->SetText(u("16x0"));
        ui.ExpectBox(Expect::Id(IDS_TTR_BAD_MIN));
        EXPECT_LT(dlg.OnCellCheck(&list, 2000 + CClassSplitModel::ColLow, nullptr), 0);
        ui.VerifyAllUsed();
        EXPECT_TRUE(list.IsEditing());
    }
    CompSplitRequest request;
    request.doc = doc.get();
    request.compID = 1;
    CSplitCompDlg dlg(request);
    ASSERT_TRUE(dlg.Create());
    CRepListCtrl& list = dlg.NewList();
    list.CreateEditCtrls(0);
    ASSERT_TRUE(list.GetCtrlElem(0) && list.GetCtrlElem(1) && list.GetCtrlElem(2) && list.GetCtrlElem(3));
    list.GetCtrlElem(1)->SetText(u("Herren C"));
    // The class is added only after the dialog was created and the row opened. The limits still
    // arrive, so the check looks the class up when it runs and not in a list read at the start.
    Class(3, "Herren C", true, false, false);
    Set("Classes", 3, {{"GroupCode", S(0)}, {"TTRMin", S(1000)}, {"TTRMax", S(1299)}});
    EXPECT_EQ(dlg.OnCellCheck(&list, 3000 + 1, nullptr), 0);
    EXPECT_EQ(list.GetCtrlElem(0)->GetText(), u("Herren C Einzel"));
    EXPECT_EQ(list.GetCtrlElem(2)->GetText(), u("1000"));
    EXPECT_EQ(list.GetCtrlElem(3)->GetText(), u("1299"));
    list.GetCtrlElem(3)->SetText(u("900"));
    // 900 lies below the minimum of 1000 that the class brought in. The message speaks of the
    // maximum because that is the cell being checked; committing a whole row reports the minimum
    // instead.
    ui.ExpectBox(Expect::Id(IDS_TTR_MAX_NOT_ABOVE));
    EXPECT_LT(dlg.OnCellCheck(&list, 3000 + 3, nullptr), 0);
    ui.VerifyAllUsed();
}

// OK makes the backup before the change; when it fails (its folder's name
// is taken by a file) the system's word is shown and the dialog stays open
// with its rows, answering nothing.
TEST_F(SplitDialogsTest, ClassSplitStaysOpenWhenTheBackupFails)
{
    const QString folder = QFileInfo(doc->GetDatabasePath()).absolutePath() + QStringLiteral("/Backup");
    // A backup folder left at this place would keep the file below from taking its name.
    QDir(folder).removeRecursively();
    // An empty file under the folder's name is enough to make creating the folder fail.
    QFile blocker(folder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    ClassSplitRequest request;
    request.doc = doc.get();
    request.classID = 1;
    CClassSplitDlg dlg(request);
    ASSERT_TRUE(dlg.Create());
    dlg.show();
    CRepListCtrl& list = dlg.List();
    TypeRow(list, {{CClassSplitModel::ColAgeClass, "Herren"}, {CClassSplitModel::ColLow, "1600"}});
    // The second row covers the players below 1600. Without it OK would stay disabled and the
    // backup would not be reached through the button.
    TypeRow(list, {{CClassSplitModel::ColAgeClass, "Herren"}});
    ASSERT_TRUE(dlg.GetDlgItem(IDOK)->isEnabled());
    ui.ExpectBox(Expect::Text(LastErrorText(ERROR_ALREADY_EXISTS)));
    dlg.OnOK();
    ui.VerifyAllUsed();
    EXPECT_TRUE(dlg.isVisible()) << "the dialog stays open";
    EXPECT_EQ(list.GetItemCount(), 3) << "with its rows";
    // The request must stay untouched after the failure, so that a caller cannot mistake it for a
    // confirmed split.
    EXPECT_TRUE(dlg.Result().names.isEmpty());
    EXPECT_FALSE(dlg.Result().backedUp);
    // With the obstacle removed, the same dialog is confirmed again without retyping, which proves
    // that the failed attempt left its rows usable.
    QFile::remove(folder);
    dlg.OnOK();
    EXPECT_TRUE(dlg.Result().backedUp) << "made by the dialog, not again by the split";
    EXPECT_EQ(dlg.Result().names.size(), 2);
}

// OK with a row whose competition name another competition bears already closes the dialog without a
// word (an unscripted box fails the test): the split adds the namesake.
TEST_F(SplitDialogsTest, ClassSplitOkTakesACompetitionNameBorneAlready)
{
    Class(2, "Damen", true, false, false);
    // The second row below becomes "Herren [0 - 1599]", and its competition would bear this name
    // apart from upper and lower case. It belongs to another class, so the clash lies in the
    // competition's name alone.
    Comp(2, "HERREN [0 - 1599] einzel", COMP_TYPE_SINGLES, 2);
    ClassSplitRequest request;
    request.doc = doc.get();
    request.classID = 1;
    CClassSplitDlg dlg(request);
    ASSERT_TRUE(dlg.Create());
    dlg.show();
    CRepListCtrl& list = dlg.List();
    TypeRow(list, {{CClassSplitModel::ColAgeClass, "Herren"}, {CClassSplitModel::ColLow, "1600"}});
    TypeRow(list, {{CClassSplitModel::ColAgeClass, "Herren"}});
    auto* ok = dlg.GetDlgItem<QPushButton>(IDOK);
    ASSERT_TRUE(ok->isEnabled());
    // A real click goes through the button, so its enabled state and its connection to the dialog
    // are tested too, which a direct call of OnOK would bypass.
    QTest::mouseClick(ok, Qt::LeftButton);
    QCoreApplication::processEvents();
    ui.VerifyAllUsed();
    EXPECT_EQ(dlg.result(), IDOK);
    EXPECT_EQ(dlg.Result().names, (QStringList{u("Herren [1600 - max]"), u("Herren [0 - 1599]")}));
}

// Handling one event can post others, so the queue is run several times. The fixed number of
// rounds keeps the helper from looping forever.
void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// Clicks into the open row's editor of the column and types over its text.
void typeInto(CRepListCtrl& list, int column, const char* text)
{
    QLineEdit* edit = list.GetEditCtrl(column);
    // A failed ASSERT leaves only this helper, not the test that called it, so the test goes on
    // with its next statement.
    ASSERT_TRUE(edit) << column;
    QTest::mouseClick(edit, Qt::LeftButton, {}, edit->rect().center());
    // The old text is selected and deleted before typing. An empty argument therefore clears the
    // cell and does not leave it as it was.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, u(text));
    settle();
}

// Selects the append row with a click and opens it with Enter.
void openAppendRow(CRepListCtrl& list)
{
    const int row = list.GetItemCount() - 1;
    QRect cell;
    ASSERT_TRUE(list.Geometry().GetSubItemRect(row, 1, LVIR_BOUNDS, &cell));
    // The click goes to the viewport, which receives the list's mouse events and whose coordinates
    // the cell rectangle is taken to use.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, cell.center());
    settle();
    // Enter must reach the list itself to open the selected row, so the focus is set explicitly
    // after the click.
    list.setFocus();
    QTest::keyClick(&list, Qt::Key_Return);
    settle();
    ASSERT_TRUE(list.IsEditing());
}

TEST_F(SplitDialogsTest, CompetitionSplitTypedWithKeysRefusesAMinimumAboveTheMaximum)
{
    CompSplitRequest request;
    request.doc = doc.get();
    request.compID = 1;
    CSplitCompDlg dlg(request);
    ASSERT_TRUE(dlg.Create());
    dlg.show();
    // The keys and clicks that follow depend on the focus, so the dialog is made the active window
    // first.
    QApplication::setActiveWindow(&dlg);
    settle();
    CRepListCtrl& list = dlg.NewList();
    QWidget* ok = dlg.GetDlgItem(IDOK);

    openAppendRow(list);
    typeInto(list, 1, "Herren A");
    typeInto(list, 2, "1500");
    typeInto(list, 3, "1400");
    ui.ExpectBox(Expect::Id(IDS_TTR_MIN_NOT_BELOW));
    // Enter in any editor commits the whole row, and the limits are compared then: 1500 is above
    // 1400, so the row is refused.
    QTest::keyClick(list.GetEditCtrl(3), Qt::Key_Return);
    settle();
    ui.VerifyAllUsed();
    EXPECT_TRUE(list.IsEditing()) << "the row stays open";
    EXPECT_FALSE(ok->isEnabled());
    // Only the maximum is corrected. The class and the 1500 typed earlier are still in the open
    // editors, so the refusal costs the user nothing else.
    typeInto(list, 3, "max");
    QTest::keyClick(list.GetEditCtrl(3), Qt::Key_Return);
    settle();
    ASSERT_FALSE(list.IsEditing());
    ASSERT_EQ(list.GetItemCount(), 2);
    EXPECT_EQ(list.GetItemText(0, 0), u("Herren A Einzel"));
    // The word stays in the cell as typed, and the answer below passes it on unchanged. An open
    // upper limit can thus be either "max" or empty in this request.
    EXPECT_EQ(list.GetItemText(0, 3), u("max"));

    openAppendRow(list);
    typeInto(list, 1, "Herren B");
    // Clears the minimum explicitly, so the row is open at the bottom whatever the editor held
    // when it opened.
    typeInto(list, 2, "");
    typeInto(list, 3, "1499");
    QTest::keyClick(list.GetEditCtrl(3), Qt::Key_Return);
    settle();
    ASSERT_EQ(list.GetItemCount(), 3);
    ASSERT_TRUE(ok->isEnabled());
    splitPicture(&dlg, "competition-split-typed.png");
    QTest::mouseClick(ok, Qt::LeftButton, {}, ok->rect().center());
    settle();
    const CompSplitRequest& answer = dlg.Result();
    EXPECT_TRUE(answer.byTTR);
    EXPECT_EQ(answer.classes, (QStringList{u("Herren A"), u("Herren B")}));
    EXPECT_EQ(answer.names, (QStringList{u("Herren A Einzel"), u("Herren B Einzel")}));
    EXPECT_EQ(answer.lows, (QStringList{u("1500"), QString()}));
    EXPECT_EQ(answer.highs, (QStringList{u("max"), u("1499")}));
}

TEST_F(SplitDialogsTest, CompetitionSplitNamesRowsAndRefusesDuplicates)
{
    CompSplitRequest request;
    request.doc = doc.get();
    request.compID = 1;
    CSplitCompDlg dlg(request);
    ASSERT_TRUE(dlg.Create());
    // The class is a men's class, so the dialog starts by performance and the limits typed below
    // are read as TTR values.
    EXPECT_TRUE(dlg.GetDlgItem<QRadioButton>(IDC_CS_POWER)->isChecked());
    EXPECT_EQ(dlg.OldList().GetItemText(0, 0), u("Herren Einzel"));
    QWidget* ok = dlg.GetDlgItem(IDOK);
    EXPECT_FALSE(ok->isEnabled());
    // Column 1 is the class, 2 the minimum and 3 the maximum. Column 0, the competition's name, is
    // left alone and filled from the class.
    TypeRow(dlg.NewList(), {{1, "Herren A"}, {2, "1500"}});
    TypeRow(dlg.NewList(), {{1, "Herren B"}, {3, "1499"}});
    ASSERT_EQ(dlg.NewList().GetItemCount(), 3);
    EXPECT_EQ(dlg.NewList().GetItemText(0, 0), u("Herren A Einzel"));
    EXPECT_TRUE(ok->isEnabled());
    splitPicture(&dlg, "competition-split.png");

    // "Herren" is still the class of the old row, so the third row repeats it. Two valid rows are
    // already there, and the duplicate alone disables OK again.
    ui.ExpectBox(Expect::Id(IDS_SPLIT_DUPLICATE_CLASSES));
    TypeRow(dlg.NewList(), {{1, "Herren"}});
    EXPECT_FALSE(ok->isEnabled());
}

}  // namespace
