// Pictures of the program window for a look by eye: run with
//   export ZOR_SCREENSHOT_DIR=/tmp/shots QT_QPA_PLATFORM=xcb
//   xvfb-run -a build/bin/test_app_shell_frame --gtest_filter='Screenshots.*'
// Without ZOR_SCREENSHOT_DIR the test is skipped.

#include "shell/ui/MainFrame.h"
#include "shell/ui/ZorApp.h"

#include "document/ZorDoc.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"
#include "foundation/sets/TourneySet.h"
#include "ui/MDIChildWnd.h"
#include "support/ProgramFixture.h"
#include "support/TournamentFile.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// Takes two pictures of the program window, one with no document and one with a tournament opened,
// and saves both as PNG files into the folder named by the environment variable. The fixture
// supplies the application and a window of fixed size. Before each picture, settle() turns the
// event loop ten times with 20 ms pauses, at least 200 ms in all, so that layout, painting and
// late window system events are done before the grab.
void settle()
{
    for (int i = 0; i < 10; ++i) {
        QApplication::processEvents();
        QThread::msleep(20);
    }
}

class Screenshots : public zortest::ProgramFixture
{
protected:
    Screenshots() : ProgramFixture(QSize(1100, 720)) {}
};

TEST_F(Screenshots, MainWindow)
{
    const QString dir = qEnvironmentVariable("ZOR_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "ZOR_SCREENSHOT_DIR not set";
    // mkpath creates missing parent folders too and accepts a folder that is already there, so
    // repeated runs overwrite the same two files.
    QDir().mkpath(dir);
    frame->activateWindow();
    settle();
    EXPECT_TRUE(frame->grab().save(QDir(dir).filePath(QStringLiteral("main-window-empty.png"))));

    CZorDoc* doc = app->OpenDocumentFile(zortest::NewTournamentFile(QStringLiteral("Kreismeisterschaft 2026.zorx")));
    ASSERT_NE(doc, nullptr);
    CTourneySet* set = doc->GetTourneySet();
    // The values are set between Edit and Update, on the one tourney set that the document hands
    // out.
    set->Edit();
    set->SetValue(set->m_TourneyTitle, QStringLiteral("Kreismeisterschaften der Jugend"));
    set->SetValue(set->m_TourneySubTitle, QStringLiteral("Einzel und Doppel"));
    set->SetValue(set->m_TourneyCity, QStringLiteral("Neustadt"));
    set->SetValue(set->m_TourneyYear, QStringLiteral("2026/27"));
    set->SetValue(set->m_TourneyStartDate, COleDateTime(2026, 9, 19, 0, 0, 0));
    set->SetValue(set->m_TourneyEndDate, COleDateTime(2026, 9, 20, 0, 0, 0));
    set->Update();
    doc->SetTourneyKind(TOURNEY_KIND_INDIVIDUAL);
    // The views are told only after the record and the kind are in place; settle() then gives them
    // time to repaint before the second grab.
    doc->AnnounceChange(hint::Tourney);
    settle();
    EXPECT_TRUE(frame->grab().save(QDir(dir).filePath(QStringLiteral("main-window-tournament.png"))));
}

}  // namespace
