// An error of the database layer inside a user's command, at each place where
// commands start (a menu command through the router, a dialog's OK and other
// buttons, a property sheet's OK): the command ends with the German message,
// the program goes on, and the next command runs.

#include "dao/DaoDefs.h"
#include "dao/DaoException.h"
#include "docview/CmdTarget.h"
#include "support/ScriptedUiPort.h"
#include "support/TextLiteral.h"
#include "ui/CommandGuard.h"
#include "ui/CommandRouter.h"
#include "ui/Dialog.h"
#include "ui/PropertyPage.h"
#include "ui/PropertySheet.h"
#include "ui/ResourceScript.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>

#include <functional>

namespace {

using zortest::Expect;
using zortest::u;

const char* const kGuardScript = R"rc(
9410 DIALOG 0, 0, 160, 60
STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU
CAPTION "Schreiben"
FONT 8, "MS Sans Serif"
BEGIN
    EDITTEXT        1001, 7, 7, 80, 12
    DEFPUSHBUTTON   "OK", IDOK, 103, 7, 50, 14
    PUSHBUTTON      "Abbrechen", IDCANCEL, 103, 24, 50, 14
    PUSHBUTTON      "Merken", 1010, 103, 41, 50, 14
END
9411 DIALOG 0, 0, 150, 60
STYLE WS_CHILD | WS_CAPTION
CAPTION "Seite"
FONT 8, "MS Sans Serif"
BEGIN
    EDITTEXT 1001, 7, 7, 60, 12
END
)rc";

// A write that fails as a full disk would, while failures are due.
struct Write
{
    int failures = 1;
    int done = 0;
    void operator()()
    {
        if (failures > 0) {
            --failures;
            zor::dao::ThrowEngineError(zor::dao::errDiskIo);
        }
        ++done;
    }
};

class WritingTarget : public CCmdTarget
{
public:
    explicit WritingTarget(Write& write)
    {
        MapCommand(100, [&write] { write(); });
    }
};

class WritingDlg : public CDialog
{
public:
    explicit WritingDlg(Write& write) : CDialog(9410), m_write(write)
    {
        MapCommand(1010, [this] { m_write(); });
    }

protected:
    void OnOK() override
    {
        m_write();
        EndDialog(IDOK);
    }

private:
    Write& m_write;
};

class WritingPage : public CPropertyPage
{
public:
    explicit WritingPage(Write& write) : CPropertyPage(9411), m_write(write) {}
    bool OnApply() override
    {
        m_write();
        return CPropertyPage::OnApply();
    }

private:
    Write& m_write;
};

// One place where a command starts: it runs the write as the user would start it and says
// whether the command's window is still open (a dialog stays open after a failed OK).
struct Dispatch
{
    const char* name;
    std::function<void(Write&, bool& stillOpen)> start;
};

void PrintTo(const Dispatch& dispatch, std::ostream* os)
{
    *os << dispatch.name;
}

class CommandGuard : public ::testing::TestWithParam<Dispatch>
{
protected:
    void SetUp() override
    {
        static const bool ok = zor::Resources().Parse(QString::fromUtf8(kGuardScript), QStringLiteral("guardtest.rc"));
        ASSERT_TRUE(ok);
    }
};

const Dispatch kDispatches[] = {
    {"MenuCommand",
     [](Write& write, bool& stillOpen) {
         WritingTarget target(write);
         zor::CommandRouter router;
         router.SetRoute([&target] { return QList<CCmdTarget*>{&target}; });
         EXPECT_TRUE(router.Execute(100));
         stillOpen = false;
     }},
    {"DialogOk",
     [](Write& write, bool& stillOpen) {
         WritingDlg dlg(write);
         ASSERT_TRUE(dlg.Create());
         dlg.SendNotify(IDOK, BN_CLICKED);
         stillOpen = dlg.result() == 0;
     }},
    {"DialogButton",
     [](Write& write, bool& stillOpen) {
         WritingDlg dlg(write);
         ASSERT_TRUE(dlg.Create());
         EXPECT_TRUE(dlg.SendNotify(1010, BN_CLICKED));
         stillOpen = dlg.result() == 0;
     }},
    {"PropertySheetOk",
     [](Write& write, bool& stillOpen) {
         WritingPage page(write);
         CPropertySheet sheet(QStringLiteral("Optionen"));
         sheet.AddPage(&page);
         ASSERT_TRUE(sheet.Create());
         const bool pressed = sheet.PressButton(PSBTN_OK);
         stillOpen = !pressed && sheet.result() == 0;
     }},
};

}  // namespace

TEST_P(CommandGuard, ADatabaseErrorEndsTheCommandWithItsMessageAndTheNextCommandRuns)
{
    zortest::ScriptedUiPort port;
    Write write;
    bool stillOpen = false;
    port.ExpectBox(Expect::Text(u("Datenträger- oder Netzwerkfehler.   (3043)")));
    GetParam().start(write, stillOpen);
    port.VerifyAllUsed();
    EXPECT_EQ(write.done, 0);
    if (std::string(GetParam().name) != "MenuCommand") {
        EXPECT_TRUE(stillOpen) << "what was entered is still there to try again";
    }

    GetParam().start(write, stillOpen);
    EXPECT_EQ(write.done, 1) << "the program goes on: the same command runs once the write succeeds";
    EXPECT_TRUE(port.Boxes().size() == 1);
}

INSTANTIATE_TEST_SUITE_P(Dispatches, CommandGuard, ::testing::ValuesIn(kDispatches),
                         [](const ::testing::TestParamInfo<Dispatch>& info) { return std::string(info.param.name); });

TEST(CommandGuardRun, OtherExceptionsPassOn)
{
    zortest::ScriptedUiPort port;
    EXPECT_THROW(zor::RunCommand([] { throw std::runtime_error("kein Datenbankfehler"); }), std::runtime_error);
    EXPECT_TRUE(zor::RunCommand([] {}));
    EXPECT_TRUE(port.Boxes().isEmpty());
}

// What runs outside any command (a timer, another instance's message) meets the same rule where
// the application delivers events: the test main runs on the program's application.
TEST(CommandGuardRun, AnErrorLeavingAnEventIsShownAndTheEventLoopGoesOn)
{
    zortest::ScriptedUiPort port;
    Write write;
    QTimer::singleShot(0, [&write] { write(); });
    port.ExpectBox(Expect::Text(u("Datenträger- oder Netzwerkfehler.   (3043)")));
    QCoreApplication::processEvents();
    port.VerifyAllUsed();
    QTimer::singleShot(0, [&write] { write(); });
    QCoreApplication::processEvents();
    EXPECT_EQ(write.done, 1);
}
