// The one-time work of the views' first opens is done while the program waits
// after a file opened: the resource scripts are parsed, the sheet fonts
// loaded and the plans of the sets the views open first made on the file's
// connection; the file is left exactly as it was, the views show what they
// show without it, and the user's first key press stops the work where it stands.

#include "shell/ui/MainFrame.h"

#include "ResourceIds.h"
#include "dao/DaoConnection.h"
#include "dao/DaoDatabase.h"
#include "document/ZorDoc.h"
#include "drawsheets/ui/MatchPlanDisplayView.h"
#include "ui/CommandRouter.h"
#include "ui/MDIChildWnd.h"
#include "support/ProgramFixture.h"
#include "support/TwoDayTournament.h"
#include "ui/IdleWarmUp.h"
#include "ui/ResourceScript.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class IdleWarmUpTest : public zortest::ProgramFixture
{
protected:
    // The file's bytes, size and time, with its journal's: what a write would change.
    static QByteArray Stamp(const QString& path)
    {
        QByteArray stamp;
        for (const QString& name : {path, path + QStringLiteral("-wal"), path + QStringLiteral("-journal")}) {
            const QFileInfo info(name);
            stamp += name.toUtf8() + ' ' + QByteArray::number(info.exists()) + ' ' + QByteArray::number(info.size()) +
                     ' ' + QByteArray::number(info.lastModified().toMSecsSinceEpoch()) + ' ';
            QFile file(name);
            if (file.open(QIODevice::ReadOnly))
                stamp += QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex();
            stamp += '\n';
        }
        return stamp;
    }

    // Events until the warm-up rests; the limit only keeps a broken warm-up from hanging the test.
    void RunUntilRest()
    {
        const QDeadlineTimer limit(20000);
        while (frame->WarmUp().IsRunning() && !limit.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // A little more: nothing starts again by itself.
        const QDeadlineTimer quiet(200);
        while (!quiet.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
};

TEST_F(IdleWarmUpTest, AfterAFileOpensTheFirstOpensWorkIsDoneAndTheFileIsLeftAsItWas)
{
    CZorDoc* doc = openFile(zortest::TournamentBuilder(QStringLiteral("Warm.zorx")).Sql(zortest::TwoDaysSql()));
    ASSERT_NE(doc, nullptr);
    const QString path = doc->GetDatabasePath();
    const QByteArray before = Stamp(path);
    // The start and the opening parsed what their windows use, not the views' scripts.
    ASSERT_GT(zor::Resources().DeferredLeft(), 0);
    RunUntilRest();
    EXPECT_EQ(zor::Resources().DeferredLeft(), 0);
    EXPECT_EQ(frame->WarmUp().StepsLeft(), 0);
    EXPECT_FALSE(frame->WarmUp().IsRunning());
    EXPECT_EQ(Stamp(path), before);
}

// A view opened on a file whose warm-up was stopped before its first step,
// then on a copy after the whole warm-up: the same picture, the file's bytes
// unchanged by the warm-up, and the second open finds plans made.
TEST_F(IdleWarmUpTest, TheViewsOpenedAfterItShowWhatTheyShowWithoutItAndFindTheirPlansMade)
{
    struct Case
    {
        const char* view;
        unsigned command;
    };
    const Case cases[] = {{"participants", ID_VIEW_PARTICIPANTS},
                          {"time plan", ID_VIEW_TIMEPLAN},
                          {"draw sheet", ID_VIEW_MATCHPLANS},
                          {"placings", ID_VIEW_RESULTS},
                          {"game lists", ID_VIEW_CALLGAMES}};
    int file = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view);
        QImage shown[2];
        int plansMade[2] = {0, 0};
        for (int warm = 0; warm < 2; ++warm) {
            CZorDoc* doc = openFile(
                zortest::TournamentBuilder(QStringLiteral("View%1.zorx").arg(++file)).Sql(zortest::TwoDaysSql()));
            ASSERT_NE(doc, nullptr);
            zor::dao::Connection& conn = doc->GetDatabase()->GetConnection();
            if (warm) {
                const QByteArray before = Stamp(doc->GetDatabasePath());
                RunUntilRest();
                EXPECT_EQ(frame->WarmUp().StepsLeft(), 0);
                EXPECT_EQ(Stamp(doc->GetDatabasePath()), before);
            } else {
                frame->WarmUp().Stop();
            }
            const int plans = conn.CachedPlans();
            ASSERT_TRUE(frame->Router()->Execute(c.command));
            QCoreApplication::processEvents();
            plansMade[warm] = conn.CachedPlans() - plans;
            ASSERT_NE(frame->MDIGetActive(), nullptr);
            CView* view = frame->MDIGetActive()->GetActiveView();
            ASSERT_NE(view, nullptr);
            shown[warm] = view->grab().toImage();
            frame->MDIGetActive()->close();
            QCoreApplication::processEvents();
        }
        EXPECT_EQ(shown[1], shown[0]);
        EXPECT_LT(plansMade[1], plansMade[0]);
    }
}

// A stage chosen in the draw sheet reads its games, entries and their persons
// by lists as long as its groups are many: the warm-up made the plans of each
// length the file's stages have, so no choice makes one.
TEST_F(IdleWarmUpTest, EachStageChosenInTheDrawSheetFindsItsPlansMade)
{
    CZorDoc* doc = openFile(zortest::TournamentBuilder(QStringLiteral("Stages.zorx")).Sql(zortest::TwoDaysSql()));
    ASSERT_NE(doc, nullptr);
    RunUntilRest();
    ASSERT_EQ(frame->WarmUp().StepsLeft(), 0);
    ASSERT_TRUE(frame->Router()->Execute(ID_VIEW_MATCHPLANS));
    QCoreApplication::processEvents();
    auto* view =
        frame->MDIGetActive() ? dynamic_cast<CMatchPlanDisplayView*>(frame->MDIGetActive()->GetActiveView()) : nullptr;
    ASSERT_NE(view, nullptr);
    ASSERT_GT(view->CompetitionBox()->count(), 1);
    zor::dao::Connection& conn = doc->GetDatabase()->GetConnection();
    for (int i = 0; i < view->CompetitionBox()->count(); ++i) {
        SCOPED_TRACE(view->CompetitionBox()->itemText(i).toStdString());
        const int plans = conn.CachedPlans();
        view->ChooseGroup(i);
        QCoreApplication::processEvents();
        EXPECT_EQ(conn.CachedPlans() - plans, 0);
    }
}

TEST_F(IdleWarmUpTest, TheFirstKeyPressStopsItAndTheNextFileGoesOn)
{
    CZorDoc* doc = openFile(zortest::TournamentBuilder(QStringLiteral("Warm.zorx")).Sql(zortest::TwoDaysSql()));
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(frame->WarmUp().IsRunning());
    // One step, then the user presses a key.
    const qsizetype left = zor::Resources().DeferredLeft();
    const QDeadlineTimer limit(20000);
    while (zor::Resources().DeferredLeft() == left && !limit.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QTest::keyClick(frame, Qt::Key_Shift);
    const qsizetype afterKey = zor::Resources().DeferredLeft();
    RunUntilRest();
    EXPECT_FALSE(frame->WarmUp().IsRunning());
    EXPECT_EQ(zor::Resources().DeferredLeft(), afterKey);
    EXPECT_GT(afterKey, 0);
    EXPECT_GT(frame->WarmUp().StepsLeft(), 0);

    // Another file opened: the warm-up goes on where it stopped and finishes.
    ASSERT_NE(openFile(zortest::TournamentBuilder(QStringLiteral("Warm2.zorx"))), nullptr);
    RunUntilRest();
    EXPECT_EQ(zor::Resources().DeferredLeft(), 0);
    EXPECT_EQ(frame->WarmUp().StepsLeft(), 0);
}

}  // namespace
