// The value dialogs at the mouse position: which texts the integer dialog
// takes, that Enter does nothing while a text is refused, and where they open.

#include "ResourceIds.h"
#include "kit/ValueRequests.h"
#include "kit/ui/EnterParamDlg.h"
#include "kit/ui/ResizeDlg.h"

#include "document/ZorDoc.h"
#include "port/UiPort.h"
#include "support/ScriptedUiPort.h"
#include "support/TestEnv.h"
#include "support/TournamentFile.h"

#include <QKeyEvent>
#include <QApplication>
#include <QTimer>

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// Plain ASCII digits within the inclusive limits are accepted, leading zeros included. The text
// "-5" is refused even for -10 to 100, where the number would fit. An empty text counts as 0, so
// it passes for 0 to 100 and fails for 1 to 100. The twenty-digit number exceeds 64 bits and has
// to be refused, not wrapped into the range.
TEST(EnterInteger, AcceptedAndRefusedTexts)
{
    struct Case
    {
        const char* text;
        int min, max;
        bool accepted;
        // Compared for accepted texts only; the 0 in refused rows is a filler.
        int value;
    } cases[] = {
        {"7", 1, 100, true, 7},     {"1", 1, 100, true, 1},     {"100", 1, 100, true, 100},
        {"0", 1, 100, false, 0},    {"101", 1, 100, false, 0},  {"-5", 1, 100, false, 0},
        {"-5", -10, 100, false, 0},  // a sign is never taken
        {"+5", 1, 100, false, 0},   {"7 ", 1, 100, false, 0},   {" 7", 1, 100, false, 0},
        {"", 1, 100, false, 0},     {"", 0, 100, true, 0},  // empty counts as 0
        {"007", 1, 100, true, 7},   {"1e2", 1, 1000, false, 0}, {"99999999999999999999", 1, 9999, false, 0},
        {"١٢", 1, 100, false, 0},  // digits of other scripts
    };
    for (const Case& c : cases) {
        // No row expects -1, so an accepted text that left the value unwritten would fail.
        int value = -1;
        EXPECT_EQ(zor::shell::AcceptIntegerText(QString::fromUtf8(c.text), c.min, c.max, &value), c.accepted)
            << '"' << c.text << "\" in " << c.min << ".." << c.max;
        if (c.accepted) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}

TEST(EnterInteger, OkFollowsTheTextAndEnterOnlyEndsWithAnAcceptedOne)
{
    CEnterIntegerDlg dlg(IDD_ENTER_TTR);
    dlg.m_nMin = 1;
    dlg.m_nMax = 100;
    dlg.m_nValue = 50;
    // DoModal blocks in its own event loop, so the steps are queued beforehand and run once that
    // loop turns. The last Enter has to end the dialog, otherwise DoModal would not return.
    QTimer::singleShot(0, &dlg, [&] {
        QWidget* ok = dlg.GetDlgItem(IDOK);
        EXPECT_TRUE(ok->isEnabled());
        // sendEvent delivers at once and does not take ownership, so this one stack object can be
        // sent repeatedly.
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        for (const char* refused : {"101", "0", "", "-3", "4 "}) {
            dlg.SetDlgItemText(IDC_VALUE_EDIT, QString::fromUtf8(refused));
            EXPECT_FALSE(ok->isEnabled()) << refused;
            // Goes to the dialog itself, not to the edit field or the button, so its own handling
            // of Enter is what has to refuse.
            QApplication::sendEvent(&dlg, &enter);
            EXPECT_TRUE(dlg.isVisible()) << "a refused text must not end the dialog: " << refused;
        }
        dlg.SetDlgItemText(IDC_VALUE_EDIT, QStringLiteral("42"));
        EXPECT_TRUE(ok->isEnabled());
        QApplication::sendEvent(&dlg, &enter);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_nValue, 42);
}

TEST(EnterParam, NearTheBottomRightCornerTheDialogLiesOnTheMonitor)
{
    const zor::shell::WinRect monitor = CResizeDlg::MainMonitorRect();
    for (unsigned id : {IDD_ENTER_START_NUMBER, IDD_ENTER_START_TIME, IDD_ENTER_ZOOM, IDD_ENTER_MAX_PLAYERS}) {
        CEnterIntegerDlg dlg(id);
        // Leaves 3 pixels to the right and 2 below, too little for these dialogs, so each is moved
        // back until its edges meet the monitor's.
        dlg.m_ptCursor = QPoint(monitor.right - 3, monitor.bottom - 2);
        ASSERT_TRUE(dlg.Create());
        const QRect r = dlg.geometry();
        // Adds the width because QRect::right() is one less than the exclusive edge that WinRect
        // holds.
        EXPECT_EQ(r.x() + r.width(), monitor.right) << id;
        EXPECT_EQ(r.y() + r.height(), monitor.bottom) << id;
        EXPECT_GE(r.x(), monitor.left) << id;
    }
    // With enough room nothing is moved: the top left corner lies exactly at the cursor.
    CEnterIntegerDlg inside(IDD_ENTER_TTR);
    inside.m_ptCursor = QPoint(monitor.left + 10, monitor.top + 20);
    ASSERT_TRUE(inside.Create());
    EXPECT_EQ(inside.pos(), inside.m_ptCursor);
}

// A complete date and time is not enough here; without a document the dialog accepts no text.
TEST(EnterDateTime, WithoutADocumentOkStaysDisabled)
{
    CEnterDateTimeDlg dlg(IDD_ENTER_START_TIME);
    ASSERT_TRUE(dlg.Create());
    EXPECT_FALSE(dlg.GetDlgItem(IDOK)->isEnabled());
    dlg.SetDlgItemText(IDC_VALUE_EDIT, QStringLiteral("12.05.2026 10:00"));
    EXPECT_FALSE(dlg.GetDlgItem(IDOK)->isEnabled());
}

TEST(EnterDateTime, AZeroValueOpensEmptyAndOkWaitsForATimeItCanRead)
{
    zortest::ResetSettings();
    zortest::ScriptedUiPort ui;
    CZorDoc doc;
    // The document lives on the stack, so closing it must not delete it.
    doc.m_bAutoDelete = false;
    ASSERT_TRUE(doc.OnOpenDocument(zortest::NewTournamentFile(QStringLiteral("Zeiten.zorx"))));
    {
        // The inner block ends the dialog, which points to the document, before the database is
        // closed.
        CEnterDateTimeDlg dlg(IDD_ENTER_START_TIME);
        dlg.m_pDoc = &doc;
        dlg.m_dtValue = COleDateTime(0.0);
        QTimer::singleShot(0, &dlg, [&] {
            QWidget* ok = dlg.GetDlgItem(IDOK);
            EXPECT_TRUE(dlg.GetDlgItemText(IDC_VALUE_EDIT).isEmpty());
            EXPECT_FALSE(ok->isEnabled());
            // Refused first, so the OK button enabled by "10:15" is a change caused by that text.
            dlg.SetDlgItemText(IDC_VALUE_EDIT, QStringLiteral("Viertel nach zehn"));
            EXPECT_FALSE(ok->isEnabled());
            dlg.SetDlgItemText(IDC_VALUE_EDIT, QStringLiteral("10:15"));
            EXPECT_TRUE(ok->isEnabled());
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(&dlg, &enter);
        });
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(dlg.m_dtValue.GetStatus(), COleDateTime::valid);
        // Only the time is compared, since the typed text has no date.
        EXPECT_EQ(dlg.m_dtValue.ToQDateTime().time(), QTime(10, 15));
    }
    doc.CloseDatabase();
}

}  // namespace
