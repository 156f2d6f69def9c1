// The first keys after the start and the captions of the program's own
// boxes, in the program window. Right after a tournament opens, its form has
// the focus in the title: Alt+T opens the menu "Turnierleitung" the first time
// already, also before the window's activation is handled, and no "t" reaches
// the title. Every box, the one that waits for
// another computer's write lock too, bears the program's title.

#include "ResourceIds.h"
#include "games/ui/GamesRegistration.h"
#include "shell/ui/MainFrame.h"
#include "shell/ui/ZorApp.h"
#include "tournament/ui/TourneyView.h"

#include "document/ZorDoc.h"
#include "foundation/sets/TypedWrite.h"
#include "port/DialogRequest.h"
#include "runtime/Program.h"
#include "support/ProgramFixture.h"
#include "support/TournamentFile.h"
#include "ui/QtUiPort.h"
#include "ui/UiRegistry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class FirstKeysTest : public zortest::ProgramFixture
{
protected:
    FirstKeysTest() : ProgramFixture(QSize()) {}
};

// Alt+T goes where the window's keys go: to the focused widget of the window, also when it comes before
// the start's activation of the window is handled (the shortcut map takes keys of the active window
// only; such a key went to the title as text).
TEST_F(FirstKeysTest, AltTRightAfterTheStartOpensTheMenuAndLeavesTheTitle)
{
    struct Moment
    {
        const char* what;
        bool eventsRun;     // the start's pending events handled before the key
        bool focusInTitle;  // the user's focus in the title, else where the program leaves it
    };
    const Moment moments[] = {
        {"after the start's events", true, false},
        {"after the start's events, in the title", true, true},
        {"before the window's activation is handled, in the title", false, true},
        {"before the window's activation is handled", false, false},
    };
    const QString path = zortest::NewTournamentFile(QStringLiteral("Erste Tasten.zorx"));
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.what);
        // Started as the user starts it: with the tournament file named on the command line.
        frame->close();
        app->ExitInstance();
        app.reset();
        app = std::make_unique<CZorApp>();
        ASSERT_TRUE(app->InitInstance(QStringList{path}));
        frame = app->GetMainFrame();
        ASSERT_NE(frame, nullptr);
        if (m.eventsRun)
            QCoreApplication::processEvents();
        CZorDoc* doc = frame->GetActiveChildDocument();
        ASSERT_NE(doc, nullptr);
        auto* view = doc->GetView<CTourneyView>();
        ASSERT_NE(view, nullptr);
        if (m.eventsRun)
            QCoreApplication::processEvents();
        auto* title = qobject_cast<QLineEdit*>(view->Control(IDC_TF_TITLE));
        ASSERT_NE(title, nullptr);
        if (m.focusInTitle)
            title->setFocus();
        // The application's focus once the window is active, the window's own before.
        QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : frame->focusWidget();
        ASSERT_NE(focus, nullptr);
        if (m.focusInTitle) {
            ASSERT_EQ(focus, title);
        }
        const QString before = title->text();

        // The menu, when it opens, is closed again by the answer to its own opening.
        QString opened;
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&opened] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                opened = menu->title();
                menu->close();
            }
        });
        closer.start(10);
        QTest::keyClick(focus, Qt::Key_T, Qt::AltModifier);
        for (int i = 0; i < 50 && opened.isEmpty(); ++i)
            QTest::qWait(10);
        EXPECT_EQ(opened, QStringLiteral("&Turnierleitung")) << "the first Alt+T opens the menu";
        EXPECT_EQ(title->text(), before) << "no key reached the title";
    }
}

TEST_F(FirstKeysTest, EveryBoxBearsTheProgramsTitle)
{
    // The program's own port, with the dialogs the games register on it.
    zor::QtUiPort real;
    zor::ProgramPart<zor::IUiPort> inFront(&real);
    CUiRegistry registry(&real);
    games::RegisterUi(registry);

    QStringList captions;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&captions] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        captions << box->windowTitle();
        box->buttons().last()->click();
    });
    answer.start(10);
    OtherComputerWritingRequest wait{.text = QStringLiteral("Die Turnierdatei wird gerade geändert.")};
    zor::AskDialog(wait);
    AfxMessageBox(QStringLiteral("Ein Hinweis."), MB_OK);
    EXPECT_EQ(captions, (QStringList{QStringLiteral("Zor2020"), QStringLiteral("Zor2020")}));
}

}  // namespace
