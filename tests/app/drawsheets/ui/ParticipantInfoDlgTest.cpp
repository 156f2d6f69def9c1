// The participant information dialog shows the rows of its entry and closes with OK.

#include "drawsheets/ui/ParticipantInfoDlg.h"

#include "app/drawsheets/SheetTestUtil.h"

#include "ResourceIds.h"

#include "foundation/controls/CtrlElem.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTest>
#include <QTimer>

namespace {

class ParticipantInfoDialog : public sheettest::SheetTest
{};

TEST_F(ParticipantInfoDialog, ListsTheEntrysCompetitions)
{
    ExecRawOnFile(QStringLiteral(
        "INSERT INTO Clubs (ID, Name) VALUES (1, 'TTC Nord');"
        "INSERT INTO Persons (ID, Name, PreName, ClubID) VALUES (11, 'Huber', 'Anna', 1);"
        "INSERT INTO Competitions (ID, Name, PlayMode) VALUES (21, 'Damen A', 0), (23, 'Mixed', 0);"
        "INSERT INTO CompPlayers (ID, CompID, PartID1, Name, HasGivenUp) VALUES (31, 21, 11, 'Huber, Anna', 0), "
        "(33, 23, 11, 'Huber, Anna', -1);"));
    CParticipantInfoDlg dlg(doc.get(), 31);
    QTimer::singleShot(0, &dlg, [&] {
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Info über Wettbewerbsteilnehmer"));
        CRepListCtrl& list = dlg.List();
        ASSERT_EQ(list.GetItemCount(), 2);
        EXPECT_EQ(list.GetItemText(0, 0), QStringLiteral("Huber, Anna (TTC Nord)"));
        EXPECT_EQ(list.GetItemText(0, 1), QStringLiteral("Damen A"));
        EXPECT_EQ(list.GetItemText(1, 1), QStringLiteral("Mixed"));
        // "Aufgegeben": a check box that only shows, ticked where the entry has given up.
        EXPECT_EQ(list.GetEditType(5), EDIT_CHECKBOX | EDIT_READONLY);
        EXPECT_EQ(list.GetItemText(0, 5), QStringLiteral("0"));
        EXPECT_EQ(list.GetItemText(1, 5), QStringLiteral("1"));
        // The two icons beside the explanation.
        for (const int id : {IDC_PI_ICON, IDC_PI_APPICON}) {
            auto* icon = dlg.GetDlgItem<QLabel>(id);
            ASSERT_NE(icon, nullptr) << id;
            EXPECT_FALSE(icon->pixmap().isNull()) << id;
        }
        const QString dir = qEnvironmentVariable("ZOR_SCREENSHOT_DIR");
        if (!dir.isEmpty())
            dlg.grab().save(dir + QStringLiteral("/participant-info.png"));
        QTest::mouseClick(dlg.GetDlgItem<QAbstractButton>(IDOK), Qt::LeftButton);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
}

// Nothing in the dialog is edited: OK is its default button and has the focus, and Escape closes
// it, also after a click into the list.
TEST_F(ParticipantInfoDialog, ReturnSpaceAndEscapeCloseItAsAnyDialog)
{
    ExecRawOnFile(
        QStringLiteral("INSERT INTO Persons (ID, Name, PreName) VALUES (11, 'Huber', 'Anna');"
                       "INSERT INTO Competitions (ID, Name, PlayMode) VALUES (21, 'Damen A', 0);"
                       "INSERT INTO CompPlayers (ID, CompID, PartID1, Name) VALUES (31, 21, 11, 'Huber, Anna');"));
    struct Case
    {
        const char* what;
        bool clickList;
        Qt::Key key;
        int result;
    };
    const Case cases[] = {
        {"Return at the start", false, Qt::Key_Return, IDOK},
        {"Space at the start", false, Qt::Key_Space, IDOK},
        {"Escape at the start", false, Qt::Key_Escape, IDCANCEL},
        {"Return in the list", true, Qt::Key_Return, IDOK},
        {"Enter in the list", true, Qt::Key_Enter, IDOK},
        {"Escape in the list", true, Qt::Key_Escape, IDCANCEL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CParticipantInfoDlg dlg(doc.get(), 31);
        QTimer::singleShot(0, &dlg, [&] {
            CRepListCtrl& list = dlg.List();
            // Keys go to the widget that would have the focus; a failure still ends the dialog.
            if (c.clickList) {
                EXPECT_GT(list.GetItemCount(), 0);
                QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                                  list.visualRect(list.model()->index(0, 0)).center());
                QTest::keyClick(&list, c.key);
            } else {
                QWidget* focus = dlg.focusWidget();
                EXPECT_EQ(focus, dlg.GetDlgItem<QAbstractButton>(IDOK));
                if (focus)
                    QTest::keyClick(focus, c.key);
            }
            if (dlg.isVisible())
                dlg.done(-7);
        });
        EXPECT_EQ(dlg.DoModal(), c.result);
    }
}

}  // namespace
