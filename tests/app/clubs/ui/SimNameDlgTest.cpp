// The similar-name questions of the imports (263 club, 264 participant),
// asked through the port: the participant dialog with one similar name opens
// with it selected and OK enabled, with several OK waits for a row; the club
// dialog starts on adding the new club; a row click switches to the similar
// name and "neu hinzufügen" takes the selection away again. Driven by clicks
// and keys. With ZOR_SCREENSHOT_DIR set, pictures are written there.

#include "ResourceIds.h"
#include "foundation/lists/SimilarNameRequest.h"
#include "clubs/ui/SimClub2Dlg.h"

#include "ui/Dialog.h"
#include "ui/QtUiPort.h"
#include "support/TextLiteral.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QTest>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

namespace simnamedlgtest {

using zortest::u;

// Takes the request the way the program does: its inputs are packed into a map, the dialog is
// opened by the name belonging to R, and the answers are read from the same map back into the
// request. The drive function runs inside the modal loop, and the dialog's end code is returned. A
// null picture name means no picture.
template <class R> int RunDialog(R& request, const char* picture, const std::function<void(CDialog&)>& drive)
{
    zor::QtUiPort port;
    RegisterSimilarNameDialogs(port);
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<CDialog*>(QApplication::activeModalWidget());
        if (!dlg) {
            ADD_FAILURE() << "no dialog open";
            return;
        }
        // The mouse events and the picture need a dialog that is really on the screen and laid
        // out.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dlg));
        const QString dir = qEnvironmentVariable("ZOR_SCREENSHOT_DIR");
        if (!dir.isEmpty() && picture)
            dlg->grab().save(QDir(dir).filePath(u(picture)));
        drive(*dlg);
        QCoreApplication::processEvents();
        if (dlg->isVisible())
            dlg->EndDialog(-1);  // not ended by the input: fail on the result, not by hanging
    });
    QVariantMap data = zor::InputsToWire(request);
    const int result = port.DoModal(zor::DialogName<R>(), data);
    zor::AnswersFromWire(request, data);
    return result;
}

// Clicks six pixels from the left edge, on the circle. The middle of a wide radio button can lie
// to the right of its text, where Qt takes no click.
void ClickRadio(CDialog& dlg, int id)
{
    QWidget* radio = dlg.GetDlgItem(id);
    QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(6, radio->height() / 2));
    QCoreApplication::processEvents();
}

// The layout is forced first, since the item rectangles are valid only after it. They are in
// viewport coordinates, so the viewport gets the click.
void ClickRow(CDialog& dlg, int row)
{
    auto* list = dlg.GetDlgItem<QListWidget>(IDC_SN_LIST);
    list->doItemsLayout();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    QCoreApplication::processEvents();
}

bool Enabled(CDialog& dlg, int id)
{
    return dlg.GetDlgItem(id)->isEnabled();
}

bool Checked(CDialog& dlg, int id)
{
    return dlg.IsDlgButtonChecked(id) != 0;
}

// Returns row numbers in the order Qt lists the selected items, which need not be from top to
// bottom. The tests compare it with no row or one row.
QList<int> Selected(CDialog& dlg)
{
    auto* list = dlg.GetDlgItem<QListWidget>(IDC_SN_LIST);
    QList<int> rows;
    for (QListWidgetItem* item : list->selectedItems())
        rows << list->row(item);
    return rows;
}

// The names and ids run in parallel: ids[i] belongs to names[i]. Choosing row 1 of {41, 57} must
// therefore come back as 57.
template <class R> R Question(const char* name, QStringList names, QList<int> ids)
{
    R r;
    r.name = u(name);
    r.names = std::move(names);
    r.ids = std::move(ids);
    r.competition = u("Herren A Einzel");
    return r;
}

TEST(SimNameDlgTest, ParticipantStartsOnTheSimilarOneAndOkWaitsForARow)
{
    struct Case
    {
        const char* what;
        QStringList names;
        QList<int> ids;
        bool okAtOpen;
        QList<int> selectedAtOpen;
        int clickedRow;  // -1: none
        int chosenId;
        const char* chosenName;
    } cases[] = {
        {"one similar participant", {u("Meier, Hans (TTC Nord)")}, {41}, true, {0}, -1, 41, "Meier, Hans (TTC Nord)"},
        {"several, the second clicked",
         {u("Meier, Hans (TTC Nord)"), u("Meyer, Hans (SV Süd)")},
         {41, 57},
         false,
         {},
         1,
         57,
         "Meyer, Hans (SV Süd)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto r = Question<SimilarPartRequest>("Maier, Hans (TTC Nord)", c.names, c.ids);
        // Both start with values the case does not expect, the opposite flag and a row number that
        // cannot occur, so a drive function that did not run is noticed below.
        bool okAtOpen = !c.okAtOpen;
        QList<int> selectedAtOpen{-2};
        QString entry, competition;
        const int result =
            RunDialog(r, c.clickedRow < 0 ? "sim-part-one.png" : "sim-part-several.png", [&](CDialog& dlg) {
                okAtOpen = Enabled(dlg, IDOK);
                selectedAtOpen = Selected(dlg);
                entry = dlg.GetDlgItemText(IDC_SN_ENTRY);
                competition = dlg.GetDlgItemText(IDC_SN_COMPETITION);
                EXPECT_TRUE(Checked(dlg, IDC_SN_TAKE_SIMILAR));
                if (c.clickedRow >= 0)
                    ClickRow(dlg, c.clickedRow);
                // In the second case this click works only because a row was chosen before. On a
                // disabled OK it would do nothing, and RunDialog would end the dialog with -1.
                QTest::mouseClick(dlg.GetDlgItem(IDOK), Qt::LeftButton);
            });
        EXPECT_EQ(okAtOpen, c.okAtOpen);
        EXPECT_EQ(selectedAtOpen, c.selectedAtOpen);
        EXPECT_EQ(entry, u("Teilnehmer 'Maier, Hans (TTC Nord)' nicht gefunden."));
        EXPECT_EQ(competition, u("Herren A Einzel"));
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(r.choice, SimilarNameQuestion::TakeSimilar);
        EXPECT_EQ(r.chosenId, c.chosenId);
        // The name goes in as the entry that was not found, "Maier, Hans (TTC Nord)", and comes
        // back as the name of the chosen row.
        EXPECT_EQ(r.name, u(c.chosenName));
    }
}

// With several names and none selected, Return on the default button does not
// end the dialog; a row chosen by the arrow keys lets it.
TEST(SimNameDlgTest, ParticipantRowChosenByKeys)
{
    auto r = Question<SimilarPartRequest>("Maier, Hans (TTC Nord)",
                                          {u("Meier, Hans (TTC Nord)"), u("Meyer, Hans (SV Süd)")}, {41, 57});
    bool openAfterReturn = false;
    const int result = RunDialog(r, nullptr, [&](CDialog& dlg) {
        auto* list = dlg.GetDlgItem<QListWidget>(IDC_SN_LIST);
        // The keys are sent to the list and not to the button, so Return has to reach the default
        // button from there.
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Return);
        QCoreApplication::processEvents();
        openAfterReturn = dlg.isVisible();
        QTest::keyClick(list, Qt::Key_Down);
        if (Selected(dlg).isEmpty())
            QTest::keyClick(list, Qt::Key_Space);  // the first arrow may only set the current row
        QCoreApplication::processEvents();
        EXPECT_TRUE(Enabled(dlg, IDOK));
        QTest::keyClick(list, Qt::Key_Return);
    });
    EXPECT_TRUE(openAfterReturn);
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(r.choice, SimilarNameQuestion::TakeSimilar);
    // Which of the two rows the arrow key reaches depends on the list's current row, so the test
    // asks only for some id, 41 or 57.
    EXPECT_NE(r.chosenId, 0);
}

TEST(SimNameDlgTest, ClubStartsOnAddingAndSwitchesWithTheSelection)
{
    struct Case
    {
        const char* what;
        bool clickRow;
        bool clickAddNewAfter;
        int choice;
        int chosenId;
        const char* name;
    } cases[] = {
        {"OK at once adds the new club, no name comes back", false, false, SimilarNameQuestion::AddNew, 0, ""},
        {"a row click takes the similar club", true, false, SimilarNameQuestion::TakeSimilar, 9, "TTC Neustadt"},
        {"adding again drops the row", true, true, SimilarNameQuestion::AddNew, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto r = Question<SimilarClub2Request>("TTC Neustad", {u("TTC Blau-Weiß Neustadt"), u("TTC Neustadt")}, {4, 9});
        const int result = RunDialog(r, c.clickRow ? nullptr : "sim-club2.png", [&](CDialog& dlg) {
            EXPECT_EQ(dlg.GetDlgItemText(IDC_SN_ENTRY), u("Verein 'TTC Neustad' nicht gefunden."));
            // Unlike the participant question, the club question opens with "add new" chosen. OK
            // is enabled at once, although no row is selected.
            EXPECT_TRUE(Checked(dlg, IDC_SN_ADD_NEW));
            EXPECT_TRUE(Enabled(dlg, IDOK));
            EXPECT_TRUE(Selected(dlg).isEmpty());
            if (c.clickRow) {
                ClickRow(dlg, 1);
                EXPECT_TRUE(Checked(dlg, IDC_SN_TAKE_SIMILAR));
                EXPECT_FALSE(Checked(dlg, IDC_SN_ADD_NEW));
            }
            if (c.clickAddNewAfter) {
                ClickRadio(dlg, IDC_SN_ADD_NEW);
                EXPECT_TRUE(Selected(dlg).isEmpty());
                // Back to the similar club: with two names OK waits for a row.
                ClickRadio(dlg, IDC_SN_TAKE_SIMILAR);
                EXPECT_FALSE(Enabled(dlg, IDOK));
                // The switch back is needed for the OK click below, since OK is disabled while
                // "take similar" has no row.
                ClickRadio(dlg, IDC_SN_ADD_NEW);
            }
            QTest::mouseClick(dlg.GetDlgItem(IDOK), Qt::LeftButton);
        });
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(r.choice, c.choice);
        EXPECT_EQ(r.chosenId, c.chosenId);
        // For a new club the name comes back empty, although "TTC Neustad" went in. The caller has
        // to keep its own copy of the entry if it needs it afterwards.
        EXPECT_EQ(r.name, u(c.name));
    }
}

TEST(SimNameDlgTest, AbbrechenAndDoubleClick)
{
    auto cancelled = Question<SimilarClub2Request>("TTC Neustad", {u("TTC Neustadt")}, {9});
    EXPECT_EQ(RunDialog(cancelled, nullptr,
                        [](CDialog& dlg) { QTest::mouseClick(dlg.GetDlgItem(IDCANCEL), Qt::LeftButton); }),
              IDCANCEL);
    EXPECT_EQ(cancelled.name, u("TTC Neustad"));  // the caller's name is left alone
    EXPECT_EQ(cancelled.choice, SimilarNameQuestion::AddNew);

    auto doubled =
        Question<SimilarClub2Request>("TTC Neustad", {u("TTC Blau-Weiß Neustadt"), u("TTC Neustadt")}, {4, 9});
    // No OK is clicked here. The double click on row 0 selects it and ends the dialog with IDOK,
    // so the first id, 4, comes back.
    const int result = RunDialog(doubled, nullptr, [](CDialog& dlg) {
        auto* list = dlg.GetDlgItem<QListWidget>(IDC_SN_LIST);
        list->doItemsLayout();
        const QPoint at = list->visualItemRect(list->item(0)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(doubled.choice, SimilarNameQuestion::TakeSimilar);
    EXPECT_EQ(doubled.chosenId, 4);
}

}  // namespace simnamedlgtest
