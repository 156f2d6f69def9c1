// The program Zor: the application object beside the QApplication, the Qt
// port for everything core code asks the user, the start-up, the event loop
// and the shutdown.

#include "competitions/swissopts/ui/SwitzerPage.h"
#include "players/ui/ParticipantsPage.h"
#include "shell/ui/ProgramDialogs.h"
#include "shell/ui/ZorApp.h"

#include "foundation/sets/ZorSet.h"
#include "ui/DialogUnits.h"
#include "ui/QtUiPort.h"

#include <QApplication>
#include <QIcon>
#include <QTimer>

int main(int argc, char** argv)
{
    QApplication qapp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zor"));
    QApplication::setOrganizationName(QStringLiteral("Mirexa"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/res/icons/zor.svg")));

    zor::QtUiPort port;
    zor::SetUiPort(&port);
    RegisterProgramDialogs(port);
    zor::swiss::RegisterSwissOptionsPages();
    players::opts::RegisterParticipantsOptionsPages();
    zor::InstallFontSubstitutions();
    CZorSet::ConnectComputerNumberToChannel();

    int result = 0;
    {
        CZorApp app;
        QStringList arguments = QApplication::arguments();
        arguments.removeFirst();
        if (app.InitInstance(arguments)) {
            if (CZorApp::QuitAfterStart())
                QTimer::singleShot(0, &qapp, &QCoreApplication::quit);
            result = QApplication::exec();
        }
        app.ExitInstance();
    }
    zor::SetUiPort(nullptr);
    return result;
}
