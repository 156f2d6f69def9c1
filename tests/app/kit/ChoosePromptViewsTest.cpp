// The prompt of the views that show one competition, while none is chosen: in a maximised window a blue arrow
// points up at the competition box with the text below it; otherwise the text alone, centred.

#include "ResourceIds.h"
#include "app/tournament/TourneyFixture.h"
#include "kit/ShellCommandIds.h"
#include "shell/ui/MainFrame.h"
#include "ui/MDIChildWnd.h"

#include "support/ProgramFixture.h"
#include "support/TournamentBuilder.h"
#include "ui/CommandRouter.h"

#include <QCoreApplication>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <gtest/gtest.h>

namespace {

class ChoosePromptViews : public zortest::ProgramFixture
{
protected:
    static bool blue(const QImage& image, int x, int y)
    {
        const QColor c = image.pixelColor(x, y);
        return c.blue() > 200 && c.red() < 80 && c.green() < 80;
    }
    // The longest vertical run of blue pixels: the arrow's shaft is 40 high, a letter far less.
    static int longestBlueColumn(const QImage& image)
    {
        int longest = 0;
        for (int x = 0; x < image.width(); ++x) {
            int run = 0;
            for (int y = 0; y < image.height(); ++y) {
                run = blue(image, x, y) ? run + 1 : 0;
                longest = std::max(longest, run);
            }
        }
        return longest;
    }
    static int bluePixels(const QImage& image)
    {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += blue(image, x, y) ? 1 : 0;
        return n;
    }
};

TEST_F(ChoosePromptViews, AnArrowToTheBoxOnlyInAMaximisedWindow)
{
    struct Case
    {
        const char* name;
        unsigned command;
    };
    const Case cases[] = {
        {"draw", ID_VIEW_DRAW},
        {"sheets", ID_VIEW_MATCHPLANS},
        {"placings", ID_VIEW_RESULTS},
    };
    // A tournament without competitions: nothing can be chosen.
    ASSERT_NE(openFile(zortest::TournamentBuilder(QStringLiteral("Leer.zorx")).Write([](CZorDoc& prep) {
                  tourneytest::WriteTourney(prep, tourneytest::TourneyData());
              })),
              nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(frame->Router()->Execute(c.command));
        QCoreApplication::processEvents();
        // The window the command opened: the newest.
        const QList<QMdiSubWindow*> windows = frame->MdiArea()->subWindowList(QMdiArea::CreationOrder);
        ASSERT_FALSE(windows.isEmpty());
        QMdiSubWindow* window = windows.last();
        frame->MdiArea()->setActiveSubWindow(window);
        for (const bool maximised : {false, true}) {
            SCOPED_TRACE(maximised ? "maximised" : "normal");
            if (maximised)
                window->showMaximized();
            else
                window->showNormal();
            window->resize(900, 600);
            QCoreApplication::processEvents();
            const QImage image = window->widget()->grab().toImage();
            if (qEnvironmentVariableIsSet("ZOR_SCREENSHOT_DIR"))
                image.save(
                    qEnvironmentVariable("ZOR_SCREENSHOT_DIR") +
                    QStringLiteral("/prompt-%1-%2.png").arg(QLatin1String(c.name), QString::number(maximised ? 1 : 0)));
            EXPECT_GT(bluePixels(image), 200) << "the prompt's text";
            if (maximised)
                EXPECT_GE(longestBlueColumn(image), 36) << "the arrow's shaft";
            else
                EXPECT_LT(longestBlueColumn(image), 30) << "no arrow";
        }
        window->close();
        QCoreApplication::processEvents();
    }
}

}  // namespace
