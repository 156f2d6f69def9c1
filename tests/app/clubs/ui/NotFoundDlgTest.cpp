// The dialogs of an entry not found in a federation list: the entry alone in
// the upper list, the candidates below with the same columns. One candidate
// is taken by "Ja" without a selection; with several, "Ja" waits for a click
// on one; "Der Vereinsname ist korrekt" enables "Ja" at once and answers no
// candidate; "Nein" is the default button; a column widened in the upper
// list widens the lower one. Driven by mouse clicks, a header drag and keys.
// With ZOR_SCREENSHOT_DIR set, pictures are written there.

#include "ResourceIds.h"
#include "players/PlayerDataRequests.h"
#include "players/ui/ClubNotFndInListDlg.h"

#include "ui/ListCtrl.h"
#include "support/TextLiteral.h"

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace notfounddlgtest {

using zortest::u;

// GetItemRect() gives the row in the coordinates of the viewport, which is also the widget that
// takes an item view's mouse events. A click sent to the list itself would miss the row.
void ClickRow(CListCtrl* list, int row)
{
    QRect rect;
    list->Geometry().GetItemRect(row, &rect, LVIR_BOUNDS);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    QCoreApplication::processEvents();
}

// Clicks near the left edge at half height, where a radio button has its indicator. The middle of
// a wide radio button can lie beyond its text, where a click has no effect.
void ClickButton(QWidget* w)
{
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(6, w->height() / 2));
    QCoreApplication::processEvents();
}

void Picture(QWidget* w, const QString& name)
{
    const QString dir = qEnvironmentVariable("ZOR_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        w->grab().save(QDir(dir).filePath(name));
}

// Takes the column count from the list, so that a missing or surplus column shows up as a
// difference in the comparison. The wrong-club dialog, for example, gives a single text.
QStringList RowTexts(const CListCtrl* list, int row)
{
    QStringList t;
    for (int c = 0; c < list->GetColumnCount(); ++c)
        t << list->GetItemText(row, c);
    return t;
}

// What is left of a run once the dialog is gone: RunDialog() destroys it on return, so the tests
// cannot ask the dialog itself.
struct DialogRun
{
    int result = 0;
    // Index of the candidate taken, counted from 0; -1 means none.
    int chosen = -1;
    // Filled only for the dialog with the club options; it stays -1 for the other templates.
    int choice = -1;
};

// The club-not-found dialog has a class of its own with the extra options and takes no template
// id. The other templates share the base class and differ only in the id.
std::unique_ptr<CNotFndInListDlg> Make(unsigned templateId, const QString& entry, const QStringList& candidates)
{
    if (templateId == IDD_PD_CLUB_NOT_FOUND)
        return std::make_unique<CClubNotFndInListDlg>(entry, candidates);
    return std::make_unique<CNotFndInListDlg>(templateId, entry, candidates);
}

// Runs the dialog modally; act gets the dialog once it shows.
DialogRun RunDialog(unsigned templateId, const QStringList& candidates,
                    const std::function<void(CNotFndInListDlg&)>& act,
                    const QString& entry = u("Meierr;Hans;TTC Nord;1000"))
{
    std::unique_ptr<CNotFndInListDlg> dlg = Make(templateId, entry, candidates);
    // Set up before DoModal(), whose event loop runs it. The dialog is the timer's context, so the
    // call would be dropped if the dialog were destroyed first.
    QTimer::singleShot(0, dlg.get(), [&] {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dlg.get()));
        act(*dlg);
        QCoreApplication::processEvents();
        if (dlg->isVisible())
            dlg->EndDialog(-1);  // the input did not end it: the test fails on the result, not by hanging
    });
    DialogRun run;
    run.result = dlg->DoModal();
    // Read after DoModal() has returned, while the dialog object still exists.
    run.chosen = dlg->m_nChosen;
    // The cast gives null for the dialogs of the base class, which have no m_nChoice.
    if (auto* club = dynamic_cast<CClubNotFndInListDlg*>(dlg.get()))
        run.choice = club->m_nChoice;
    return run;
}

// A single candidate is taken as number 0 although no row is selected. With two, "Ja" is disabled
// until a row is clicked, and the index of that row is the answer: the second row gives 1.
TEST(NotFoundDlgTest, JaTakesTheOnlyCandidateOrTheClickedOne)
{
    struct Case
    {
        const char* what;
        unsigned templateId;
        QStringList candidates;
        int clickedRow;  // -1: none
        bool jaBeforeClick;
        int chosen;
    } cases[] = {
        {"one candidate, nothing selected", IDD_PD_NAME_NOT_FOUND, {u("Meier;Hans;TTC Nord;1500")}, -1, true, 0},
        {"several, the second clicked",
         IDD_PD_NAME_NOT_FOUND,
         {u("Meier;Hans;TTC Nord;1500"), u("Meyer;Hans;TTC Nord;1510")},
         1,
         false,
         1},
        {"a club of two, the first clicked",
         IDD_CORRECT_CLUB,
         {u("TTC Nord;Nord;Oberland;Mitte"), u("TTC Nordheim;Nordheim;Oberland;Süd")},
         0,
         false,
         0},
        {"the change list's club, one candidate", IDD_WRONG_CLUB, {u("TTC Nord;Nord;Oberland;Mitte")}, -1, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts as the opposite of what is expected, so that the check after the run fails if the
        // lambda never got to read the button.
        bool jaBefore = !c.jaBeforeClick;
        const DialogRun run = RunDialog(c.templateId, c.candidates, [&](CNotFndInListDlg& dlg) {
            // Holds for a single candidate too: "Ja" is enabled there because there is no choice
            // to make, not because the row was selected in advance.
            EXPECT_EQ(dlg.CandidateList()->GetSelectedCount(), 0u);
            jaBefore = dlg.GetDlgItem(IDOK)->isEnabled();
            if (c.clickedRow >= 0)
                ClickRow(dlg.CandidateList(), c.clickedRow);
            // A disabled button ignores the click. If choosing the row had not enabled "Ja", the
            // dialog would stay open and RunDialog() would end it with -1.
            QTest::mouseClick(dlg.GetDlgItem(IDOK), Qt::LeftButton);
        });
        EXPECT_EQ(jaBefore, c.jaBeforeClick);
        EXPECT_EQ(run.result, IDOK);
        EXPECT_EQ(run.chosen, c.chosen);
    }
}

// Each field of the entry and of the candidates stands in its own column.
TEST(NotFoundDlgTest, ColumnsOfEachDialog)
{
    // An entry is one string with its fields separated by semicolons, and the template decides
    // which columns exist. The wrong-club dialog has just one: of "TTC Nord;Nord;Oberland;Mitte"
    // it shows "TTC Nord" and leaves out the rest.
    struct Case
    {
        unsigned templateId;
        const char* entry;
        QStringList titles;
        QStringList entryRow;
        QStringList firstCandidate;
        const char* picture;
    } cases[] = {
        {IDD_PD_NAME_NOT_FOUND,
         "Meierr;Hans;TTC Nord;1000",
         {u("Nachname"), u("Vorname"), u("Verein"), u("TTR-Wert")},
         {u("Meierr"), u("Hans"), u("TTC Nord"), u("1000")},
         {u("Meier"), u("Hans"), u("TTC Nord"), u("1500")},
         "name-not-in-list.png"},
        {IDD_CORRECT_CLUB,
         "TTC Nordd;Nordd;Oberland;Mitte",
         {u("Verein"), u("Ortsname"), u("Bezirk"), u("Kreis")},
         {u("TTC Nordd"), u("Nordd"), u("Oberland"), u("Mitte")},
         {u("TTC Nord"), u("Nord"), u("Oberland"), u("Mitte")},
         "correct-club.png"},
        {IDD_WRONG_CLUB, "TTC Nordd", {u("Verein")}, {u("TTC Nordd")}, {u("TTC Nord")}, "wrong-club.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        // Name dialogs need name;first name;club;value, club dialogs
        // club;place;district;subdistrict. The first candidate of each list is the one compared
        // with firstCandidate.
        const QStringList candidates =
            c.templateId == IDD_PD_NAME_NOT_FOUND
                ? QStringList{u("Meier;Hans;TTC Nord;1500"), u("Meyer;Hans;TTC Nord;1510")}
                : QStringList{u("TTC Nord;Nord;Oberland;Mitte"), u("TTC Nordheim;Nordheim;Oberland;Süd")};
        const DialogRun run = RunDialog(
            c.templateId, candidates,
            [&](CNotFndInListDlg& dlg) {
                // Both lists must carry the same titles, so that the entry can be compared with
                // the candidates column by column.
                for (CListCtrl* list : {dlg.EntryList(), dlg.CandidateList()}) {
                    QStringList titles;
                    for (int col = 0; col < list->GetColumnCount(); ++col)
                        titles << list->GetColumnHeading(col);
                    EXPECT_EQ(titles, c.titles);
                }
                EXPECT_EQ(RowTexts(dlg.EntryList(), 0), c.entryRow);
                EXPECT_EQ(RowTexts(dlg.CandidateList(), 0), c.firstCandidate);
                Picture(&dlg, u(c.picture));
                // "Nein" is the default button: Return leaves the entry.
                QTest::keyClick(&dlg, Qt::Key_Return);
            },
            u(c.entry));
        // The result belongs to the Return key sent at the end of the lambda: the entry is left as
        // it is and no candidate is taken.
        EXPECT_EQ(run.result, IDCANCEL);
        EXPECT_EQ(run.chosen, -1);
    }
}

TEST(NotFoundDlgTest, TheClubIsCorrectNeedsNoCandidate)
{
    // Two candidates, so that "Ja" starts out disabled and only the option can enable it.
    const QStringList two{u("Meier;Hans;SV Süd;1500"), u("Meier;Hans;TTC Ost;1500")};
    // Both flags start as the opposite of what is expected; if the lambda stopped early, the
    // checks below would fail.
    bool jaAfterCorrect = false;
    bool jaAfterNewClub = true;
    const DialogRun run = RunDialog(IDD_PD_CLUB_NOT_FOUND, two, [&](CNotFndInListDlg& dlg) {
        EXPECT_FALSE(dlg.GetDlgItem(IDOK)->isEnabled());
        ClickButton(dlg.GetDlgItem(IDC_PD_CLUB_CORRECT));
        jaAfterCorrect = dlg.GetDlgItem(IDOK)->isEnabled();
        Picture(&dlg, u("club-not-in-list.png"));
        // Choosing another option has to take "Ja" away again, as no candidate is selected. That
        // shows the button follows the current option and does not stay enabled once it has been.
        ClickButton(dlg.GetDlgItem(IDC_PD_NEW_CLUB));
        jaAfterNewClub = dlg.GetDlgItem(IDOK)->isEnabled();
        ClickButton(dlg.GetDlgItem(IDC_PD_CLUB_CORRECT));
        QTest::mouseClick(dlg.GetDlgItem(IDOK), Qt::LeftButton);
    });
    EXPECT_TRUE(jaAfterCorrect);
    EXPECT_FALSE(jaAfterNewClub);
    EXPECT_EQ(run.result, IDOK);
    // No candidate goes with this answer; that the club stands as written shows only in the
    // choice.
    EXPECT_EQ(run.chosen, -1);
    EXPECT_EQ(run.choice, ClubNotInListRequest::ClubIsCorrect);
}

// Adapting the club needs both parts of the answer: the option says what to do, and the clicked
// row says which candidate the club comes from. Row 1 is clicked, not row 0, so that a fixed first
// candidate would not pass.
TEST(NotFoundDlgTest, AdaptTheClubToTheClickedEntry)
{
    const DialogRun run = RunDialog(IDD_PD_CLUB_NOT_FOUND, {u("Meier;Hans;SV Süd;1500"), u("Meier;Hans;TTC Ost;1500")},
                                    [&](CNotFndInListDlg& dlg) {
                                        ClickButton(dlg.GetDlgItem(IDC_PD_ADAPT_CLUB));
                                        ClickRow(dlg.CandidateList(), 1);
                                        QTest::mouseClick(dlg.GetDlgItem(IDOK), Qt::LeftButton);
                                    });
    EXPECT_EQ(run.result, IDOK);
    EXPECT_EQ(run.chosen, 1);
    EXPECT_EQ(run.choice, ClubNotInListRequest::AdaptClubName);
}

TEST(NotFoundDlgTest, AbbrechenEndsTheWalk)
{
    // The casts give both ids the same type, which the braced list in a range-for needs.
    for (unsigned templateId : {unsigned(IDD_PD_NAME_NOT_FOUND), unsigned(IDD_WRONG_CLUB)}) {
        SCOPED_TRACE(templateId);
        const DialogRun run =
            RunDialog(templateId, {u("Meier;Hans;TTC Nord;1500"), u("Meyer;Hans;TTC Nord;1510")},
                      [&](CNotFndInListDlg& dlg) { QTest::mouseClick(dlg.GetDlgItem(IDC_PD_STOP), Qt::LeftButton); });
        // Compared as an int, as DoModal() returns a plain number.
        EXPECT_EQ(run.result, int(NameNotInListRequest::Stop));  // the wrong-club request ends the same way
    }
}

// The divider between the first and second column of the upper list dragged
// to the right: the lower list's first column follows.
TEST(NotFoundDlgTest, ColumnWidthsStayEqualInBothLists)
{
    int upper = 0, lower = 0, before = 0;
    RunDialog(IDD_PD_NAME_NOT_FOUND, {u("Meier;Hans;TTC Nord;1500"), u("Meyer;Hans;TTC Nord;1510")},
              [&](CNotFndInListDlg& dlg) {
                  // A header is a scroll area of its own, so the mouse events have to go to its
                  // viewport, and the positions below are in that viewport's coordinates.
                  QHeaderView* header = dlg.EntryList()->header();
                  before = header->sectionSize(0);
                  QWidget* target = header->viewport();
                  // The last pixel of the first column, inside the narrow grip where a header
                  // starts resizing. A press further to the left would be a click on the column
                  // title.
                  const QPoint edge(header->sectionViewportPosition(0) + before - 1, header->height() / 2);
                  const QPoint to = edge + QPoint(40, 0);
                  // The drag is sent as three separate events. Press and release name the left
                  // button as the one that changed; the move names none but reports the left
                  // button as held, without which the header would not take it as a drag. On
                  // release no button is held any more.
                  QMouseEvent press(QEvent::MouseButtonPress, edge, target->mapToGlobal(edge), Qt::LeftButton,
                                    Qt::LeftButton, {});
                  QApplication::sendEvent(target, &press);
                  QMouseEvent move(QEvent::MouseMove, to, target->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, {});
                  QApplication::sendEvent(target, &move);
                  QMouseEvent release(QEvent::MouseButtonRelease, to, target->mapToGlobal(to), Qt::LeftButton,
                                      Qt::NoButton, {});
                  QApplication::sendEvent(target, &release);
                  QCoreApplication::processEvents();
                  // Both widths are read while the dialog is still open, after the events queued
                  // by the drag have been handled.
                  upper = dlg.EntryList()->GetColumnWidth(0);
                  lower = dlg.CandidateList()->GetColumnWidth(0);
                  QTest::mouseClick(dlg.GetDlgItem(IDCANCEL), Qt::LeftButton);
              });
    // Only growth is asked for, not exactly 40 pixels. Without this check a drag that did nothing
    // would pass, since two unchanged lists can be equal as well.
    EXPECT_GT(upper, before);
    EXPECT_EQ(lower, upper);
}

}  // namespace notfounddlgtest

namespace notfounddlgtest {

// The two icons stand beside the question, left of its text, and move down with it when the dialog grows.
TEST(NotFoundDlgTest, TheIconsStandBesideTheQuestionAndMoveDownWithIt)
{
    // All four templates are checked, since each has its own layout for the same control ids.
    for (const unsigned templateId : {unsigned(IDD_PD_NAME_NOT_FOUND), unsigned(IDD_PD_CLUB_NOT_FOUND),
                                      unsigned(IDD_CORRECT_CLUB), unsigned(IDD_WRONG_CLUB)}) {
        SCOPED_TRACE(templateId);
        RunDialog(templateId, {u("Meier;Hans;TTC Nord;1500"), u("Meyer;Hans;TTC Nord;1510")},
                  [&](CNotFndInListDlg& dlg) {
                      auto* question = dlg.GetDlgItem<QLabel>(IDC_NF_ICON_QUESTION);
                      auto* app = dlg.GetDlgItem<QLabel>(IDC_NF_ICON_APP);
                      // Inside the lambda a failed ASSERT leaves only the lambda. RunDialog() then
                      // finds the dialog still visible and ends it, and the loop goes on with the
                      // next template.
                      ASSERT_NE(question, nullptr);
                      ASSERT_NE(app, nullptr);
                      EXPECT_FALSE(question->pixmap().isNull());
                      const QRect text = dlg.GetDlgItem(IDC_NF_QUESTION)->geometry();
                      for (QLabel* icon : {question, app}) {
                          EXPECT_TRUE(icon->isVisible());
                          EXPECT_FALSE(icon->geometry().intersects(text)) << "beside the question";
                          EXPECT_FALSE(icon->geometry().intersects(dlg.CandidateList()->geometry()));
                      }
                      // Copies of the positions before resizing, as geometry() gives the current
                      // ones afterwards.
                      const QRect before = question->geometry();
                      const QRect textBefore = text;
                      dlg.resize(dlg.size() + QSize(160, 80));
                      // Lets pending layout work finish before the new positions are read.
                      QCoreApplication::processEvents();
                      // The dialog grows by 160 x 80. The icon moves down by the full 80 and keeps
                      // its distance from the left edge, while the text moves down by 80 and right
                      // by 80, half of the added width, and so stays centred. Neither changes its
                      // size.
                      EXPECT_EQ(question->geometry(), before.translated(0, 80));
                      EXPECT_EQ(dlg.GetDlgItem(IDC_NF_QUESTION)->geometry(), textBefore.translated(80, 80));
                      // Checked again for the larger dialog, because icon and text move
                      // differently in the horizontal direction.
                      EXPECT_FALSE(app->geometry().intersects(dlg.GetDlgItem(IDC_NF_QUESTION)->geometry()));
                      // The template id is part of the name, as the four runs would otherwise
                      // overwrite each other's picture.
                      Picture(&dlg, QStringLiteral("not-found-icons-%1.png").arg(templateId));
                      // Ended directly, as the buttons do not matter here; RunDialog() then finds
                      // the dialog closed and does not end it with -1.
                      dlg.EndDialog(IDCANCEL);
                  });
    }
}

}  // namespace notfounddlgtest
