// The shell's dialogs as the user sees them: every shown control lies inside
// its dialog and shown buttons do not overlap. With ZOR_SCREENSHOT_DIR set,
// pictures are written there:
//   export ZOR_SCREENSHOT_DIR=/tmp/shots QT_QPA_PLATFORM=xcb
//   xvfb-run -a build/bin/test_app_shell_dialogs --gtest_filter='Pictures*'

#include "ResourceIds.h"
#include "shell/ui/DeleteBackupsDlg.h"
#include "kit/ui/EnterParamDlg.h"
#include "kit/ui/MsgBox.h"
#include "kit/ui/OptionsDlg.h"
#include "kit/ui/OptionsPage.h"
#include "kit/ui/OptionsPageRegistry.h"
#include "shell/ui/ShellDialogs.h"
#include "shell/ui/RestoreDbDlg.h"

#include "foundation/util/Registry.h"
#include "document/ZorDoc.h"
#include "runtime/Program.h"
#include "support/ScriptedUiPort.h"
#include "support/TestEnv.h"
#include "support/TournamentFile.h"
#include "ui/ListCtrl.h"
#include "ui/WindowUtil.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QTest>

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// Shows the window and takes its picture in every run, but writes a file only when the folder is
// set. A failed ASSERT here ends this function alone; the calling test goes on.
void Save(QWidget& w, const char* name)
{
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // Lets pending layout and paint events run, so the picture shows the finished window.
    QCoreApplication::processEvents();
    const QPixmap picture = w.grab();
    EXPECT_FALSE(picture.isNull());
    const QString dir = qEnvironmentVariable("ZOR_SCREENSHOT_DIR");
    if (!dir.isEmpty()) {
        EXPECT_TRUE(picture.save(QDir(dir).filePath(QString::fromUtf8(name))));
    }
}

// Shown controls inside the window; shown push buttons apart from each other.
void ExpectTidy(const QWidget& dlg, const char* name)
{
    // A child's geometry is relative to its direct parent, so the area starts at 0,0 and only
    // direct children are compared with it. Controls inside a nested page need a call of their
    // own.
    const QRect area(QPoint(0, 0), dlg.size());
    QList<QRect> buttons;
    for (const QWidget* w : dlg.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // isHidden asks for the widget's own state, not its parent's, so the check also works
        // before the dialog has been shown.
        if (w->isHidden())
            continue;
        EXPECT_TRUE(area.contains(w->geometry()))
            << name << ": " << w->metaObject()->className() << " " << zor::GetWindowText(w).toStdString();
        // QAbstractButton also covers check boxes and radio buttons; the height limit leaves out
        // whatever is 18 pixels high or less.
        if (qobject_cast<const QAbstractButton*>(w) && w->height() > 18)
            buttons << w->geometry();
    }
    // Compares each pair once: three buttons give (0,1), (0,2) and (1,2). Buttons that merely
    // touch do not intersect.
    for (int i = 0; i < buttons.size(); ++i)
        for (int j = i + 1; j < buttons.size(); ++j)
            EXPECT_FALSE(buttons[i].intersects(buttons[j])) << name;
}

TEST(Pictures, QuestionBoxWithAnAnswerForAll)
{
    CMsgBox box;
    box.m_strText = QStringLiteral("Soll der Teilnehmer \"Müller, Anna\" aus allen Konkurrenzen gelöscht werden?\n\n"
                                   "Die Ergebnisse seiner Spiele bleiben erhalten.");
    box.m_nType = 0x123;
    ASSERT_TRUE(box.Create());
    ExpectTidy(box, "msgbox");
    Save(box, "msgbox-yes-no-cancel.png");
}

TEST(Pictures, OptionsSheetOnTheBackupPage)
{
    zor::CProgram program;  // the pages registered here end with it
    zortest::ResetSettings();
    zor::shell::RegisterShellOptionsPages();
    // The sheet needs a document for tab 7; without one its extended page is shown.
    COptionsDlg dlg(nullptr);
    dlg.m_nStartPage = 9;
    ASSERT_TRUE(dlg.Create());
    ExpectTidy(dlg, "options");
    // The check of the sheet stops at its direct children, so the page is checked separately.
    ExpectTidy(*dlg.GetPage(9), "extended page");
    Save(dlg, "options-extended.png");
}

TEST(Pictures, OptionsSheetWithDocument)
{
    zor::CProgram program;  // the pages registered here end with it
    zortest::ResetSettings();
    zortest::ScriptedUiPort ui;
    zor::shell::RegisterShellOptionsPages();
    CZorDoc doc;
    // The document lives on the stack and must never delete itself.
    doc.m_bAutoDelete = false;
    ASSERT_TRUE(doc.OnOpenDocument(zortest::NewTournamentFile(QStringLiteral("Bilder.zorx"))));
    {
        // The inner block destroys the sheet, which holds a pointer to the document, before the
        // database is closed.
        COptionsDlg dlg(&doc);
        dlg.m_nStartPage = 7;
        ASSERT_TRUE(dlg.Create());
        ExpectTidy(*dlg.GetPage(7), "backup page");
        Save(dlg, "options-backup.png");
    }
    doc.CloseDatabase();
}

TEST(Pictures, RestoreAndDeleteDialogs)
{
    zortest::ResetSettings();
    const QString dir = zortest::TempRoot() + QStringLiteral("/pictures");
    // Backups left by an earlier run would otherwise appear in the lists and change the pictures.
    QDir(dir).removeRecursively();
    QDir().mkpath(dir + QStringLiteral("/Backup"));
    QDir().mkpath(dir + QStringLiteral("/Bezirk/Backup"));
    // Opening for writing creates the empty file; the temporary QFile closes it at the end of the
    // statement.
    QFile(dir + QStringLiteral("/Kreismeisterschaft.zorx")).open(QIODevice::WriteOnly);
    const QDateTime base(QDate(2026, 5, 9), QTime(9, 30));
    const char* files[] = {"Backup/Kreismeisterschaft.0.backup", "Backup/Kreismeisterschaft.1.backup",
                           "Backup/Kreismeisterschaft.2.backup", "Bezirk/Backup/Bezirksrangliste.0.backup"};
    int i = 0;
    for (const char* f : files) {
        QFile file(dir + QLatin1Char('/') + QString::fromLatin1(f));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Gives the files fixed times one hour apart, 9:30, 10:30, 11:30 and 12:30, so the
        // pictures do not vary with the time of the run. Qt can set a file time only while the
        // file is open.
        file.setFileTime(base.addSecs(3600 * i++), QFileDevice::FileModificationTime);
    }
    CRestoreDbDlg restore(dir + QStringLiteral("/Kreismeisterschaft.zorx"));
    ASSERT_TRUE(restore.Create());
    ExpectTidy(restore, "restore");
    Save(restore, "restore.png");
    // Larger than its first size, to see that the controls still fit and stay apart after a
    // resize.
    restore.resize(restore.width() + 200, restore.height() + 120);
    QCoreApplication::processEvents();
    ExpectTidy(restore, "restore enlarged");
    Save(restore, "restore-enlarged.png");

    // The delete dialog is given no folder, so the profile has to name it before the dialog is
    // built.
    CRegistry().WriteProfileString(QStringLiteral("Settings"), QStringLiteral("ZorLocalPath"), dir);
    CDeleteBackupsDlg del;
    ASSERT_TRUE(del.Create());
    // Ticks the second row, so the picture has a checked entry as well as unchecked ones.
    del.List()->SetCheck(1, true);
    ExpectTidy(del, "delete");
    Save(del, "delete-backups.png");
}

TEST(Pictures, ValueDialog)
{
    CEnterIntegerDlg dlg(IDD_ENTER_PRINT_SIZE);
    // The value, its upper limit and the cursor position are set before Create, so the dialog is
    // built with them in place.
    dlg.m_nValue = 80;
    dlg.m_nMax = 400;
    dlg.m_ptCursor = QPoint(100, 100);
    ASSERT_TRUE(dlg.Create());
    ExpectTidy(dlg, "value");
    Save(dlg, "value-print-size.png");
}

}  // namespace
