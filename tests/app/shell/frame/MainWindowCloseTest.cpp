// The main window closed ("Beenden", the window's close button) with
// tournaments open in one or several windows each: every tournament closes
// with its windows, and no descriptor of its file (or of what SQLite keeps
// beside it) stays open in the program. A tournament left open without
// windows kept its file held: "Neu" or "Umbenennen" onto it later in the same
// process took the file for one another program holds.

#include "shell/ui/MainFrame.h"
#include "shell/ui/ZorApp.h"

#include "document/ZorDoc.h"
#include "foundation/document/ViewKinds.h"
#include "support/ProgramFixture.h"
#include "support/OwnDescriptors.h"
#include "support/TournamentBuilder.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QThread>

#include <gtest/gtest.h>

namespace {

using zortest::DescriptorsOf;

struct WindowsCase
{
    const char* name;
    QList<ViewKind> first;   // the windows opened over the first tournament's form
    QList<ViewKind> second;  // a second tournament and its windows (none: only one is open)
    bool secondOpen;
};

void PrintTo(const WindowsCase& c, std::ostream* os)
{
    *os << c.name;
}

class MainWindowCloseTest : public zortest::ProgramFixture, public ::testing::WithParamInterface<WindowsCase>
{
protected:
    static void settle()
    {
        for (int i = 0; i < 5; ++i) {
            QApplication::processEvents();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QThread::msleep(2);
        }
    }
    // The tournament opened with its form, then the windows of the kinds.
    CZorDoc* open(const QString& path, const QList<ViewKind>& windows)
    {
        CZorDoc* doc = app->OpenDocumentFile(path);
        if (!doc)
            return nullptr;
        doc->EnableViewCommands(true);
        for (ViewKind kind : windows) {
            frame->OpenView(kind, false);
            settle();
        }
        return doc;
    }
};

TEST_P(MainWindowCloseTest, EveryTournamentClosesAndLetsGoOfItsFile)
{
    const WindowsCase& c = GetParam();
    const QString firstPath = zortest::TournamentBuilder(QStringLiteral("Erstes.zorx")).Build();
    const QString secondPath = zortest::TournamentBuilder(QStringLiteral("Zweites.zorx")).Build();
    ASSERT_FALSE(firstPath.isEmpty() || secondPath.isEmpty());
    QPointer<CZorDoc> first(open(firstPath, c.first));
    ASSERT_FALSE(first.isNull());
    QPointer<CZorDoc> second;
    if (c.secondOpen) {
        second = open(secondPath, c.second);
        ASSERT_FALSE(second.isNull());
    }
    ASSERT_FALSE(DescriptorsOf(firstPath).isEmpty()) << "an open tournament holds its file";

    EXPECT_TRUE(frame->close());
    settle();
    EXPECT_TRUE(frame->GetChildFrames().isEmpty()) << "every window closed";
    EXPECT_TRUE(first.isNull()) << "the first tournament closed";
    EXPECT_TRUE(second.isNull()) << "the second tournament closed";
    EXPECT_EQ(DescriptorsOf(firstPath), QStringList());
    EXPECT_EQ(DescriptorsOf(secondPath), QStringList());
}

INSTANTIATE_TEST_SUITE_P(
    Windows, MainWindowCloseTest,
    ::testing::Values(WindowsCase{"OneWindow", {}, {}, false},
                      WindowsCase{"TwoWindows", {ViewKind::IndivPlayers}, {}, false},
                      WindowsCase{"ThreeWindows", {ViewKind::IndivPlayers, ViewKind::Evaluation}, {}, false},
                      WindowsCase{"TwoTournamentsOneWindowEach", {}, {}, true},
                      WindowsCase{"TwoTournamentsSeveralWindows",
                                  {ViewKind::IndivPlayers},
                                  {ViewKind::IndivPlayers, ViewKind::Evaluation},
                                  true}),
    [](const ::testing::TestParamInfo<WindowsCase>& info) { return std::string(info.param.name); });

}  // namespace
