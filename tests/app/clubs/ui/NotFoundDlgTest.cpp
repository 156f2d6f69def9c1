// The dialogs of an entry not found in a federation list: one candidate is
// taken by "Ja" without a selection; with several, "Ja" waits for a click on
// one; "Der Vereinsname ist korrekt" enables "Ja" at once and answers no
// candidate. Driven by mouse clicks on the list and the buttons.

#include "ResourceIds.h"
#include "players/ui/PlayerDataDlgs.h"

#include <QCoreApplication>
#include <QDir>
#include <QListWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace notfounddlgtest {

QString u(const char* s)
{
    return QString::fromUtf8(s);
}

void clickRow(QListWidget* list, int row)
{
    list->doItemsLayout();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    QCoreApplication::processEvents();
}

void clickButton(QWidget* w)
{
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(6, w->height() / 2));
    QCoreApplication::processEvents();
}

struct DialogRun
{
    int result = 0;
    int chosen = -1;
    int choice = -1;
};

// Runs the dialog modally; act gets the dialog once it shows.
template <class Act> DialogRun RunDialog(unsigned templateId, const QStringList& candidates, Act act)
{
    CNotInListDlg dlg(templateId, u("Meierr;Hans;TTC Nord;1000"), candidates);
    QTimer::singleShot(0, &dlg, [&] {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&dlg));
        act(dlg);
        if (dlg.isVisible())
            dlg.EndDialog(-1);  // the buttons did not end it: the test fails on the result, not by hanging
    });
    DialogRun run;
    run.result = dlg.DoModal();
    run.chosen = dlg.m_nChosen;
    run.choice = dlg.m_nChoice;
    return run;
}

TEST(NotFoundDlgTest, JaTakesTheOnlyCandidateOrTheClickedOne)
{
    struct Case
    {
        const char* what;
        QStringList candidates;
        int clickedRow;  // -1: none
        bool jaBeforeClick;
        int chosen;
    } cases[] = {
        {"one candidate, nothing selected", {u("Meier;Hans;TTC Nord;1500")}, -1, true, 0},
        {"several, the second clicked", {u("Meier;Hans;TTC Nord;1500"), u("Meyer;Hans;TTC Nord;1510")}, 1, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool jaBefore = !c.jaBeforeClick;
        const DialogRun run = RunDialog(IDD_PD_NAME_NOT_FOUND, c.candidates, [&](CNotInListDlg& dlg) {
            auto* list = dlg.GetDlgItem<QListWidget>(IDC_PD_LIST);
            EXPECT_TRUE(list->selectedItems().isEmpty());
            jaBefore = dlg.GetDlgItem(IDOK)->isEnabled();
            if (c.clickedRow >= 0)
                clickRow(list, c.clickedRow);
            QTest::mouseClick(dlg.GetDlgItem(IDOK), Qt::LeftButton);
        });
        EXPECT_EQ(jaBefore, c.jaBeforeClick);
        EXPECT_EQ(run.result, IDOK);
        EXPECT_EQ(run.chosen, c.chosen);
    }
}

TEST(NotFoundDlgTest, TheClubIsCorrectNeedsNoCandidate)
{
    const QStringList two{u("Meier;Hans;SV Süd;1500"), u("Meier;Hans;TTC Ost;1500")};
    bool jaAfterCorrect = false;
    const DialogRun run = RunDialog(IDD_PD_CLUB_NOT_FOUND, two, [&](CNotInListDlg& dlg) {
        EXPECT_FALSE(dlg.GetDlgItem(IDOK)->isEnabled());
        clickButton(dlg.GetDlgItem(IDC_PD_CLUB_CORRECT));
        jaAfterCorrect = dlg.GetDlgItem(IDOK)->isEnabled();
        const QString dir = qEnvironmentVariable("ZOR_SCREENSHOT_DIR");
        if (!dir.isEmpty())
            dlg.grab().save(QDir(dir).filePath("club-not-in-list.png"));
        QTest::mouseClick(dlg.GetDlgItem(IDOK), Qt::LeftButton);
    });
    EXPECT_TRUE(jaAfterCorrect);
    EXPECT_EQ(run.result, IDOK);
    EXPECT_EQ(run.chosen, -1);
    EXPECT_EQ(run.choice, ClubNotInListRequest::ClubIsCorrect);
}

TEST(NotFoundDlgTest, AbbrechenEndsTheWalk)
{
    struct Case
    {
        unsigned templateId;
        const char* picture;
    } cases[] = {{IDD_PD_NAME_NOT_FOUND, "name-not-in-list.png"}, {IDD_WRONG_CLUB, "wrong-club.png"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        const DialogRun run = RunDialog(c.templateId, {u("Meier;Hans;TTC Nord;1500"), u("Meyer;Hans;TTC Nord;1510")},
                                        [&](CNotInListDlg& dlg) {
                                            const QString dir = qEnvironmentVariable("ZOR_SCREENSHOT_DIR");
                                            if (!dir.isEmpty())
                                                dlg.grab().save(QDir(dir).filePath(u(c.picture)));
                                            QTest::mouseClick(dlg.GetDlgItem(IDC_PD_STOP), Qt::LeftButton);
                                        });
        EXPECT_EQ(run.result, int(NameNotInListRequest::Stop));  // the wrong-club request ends the same way
    }
}

}  // namespace notfounddlgtest
