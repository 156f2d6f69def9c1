// The program Zor: the application object beside the QApplication, the Qt
// port for everything core code asks the user, the start-up, the event loop
// and the shutdown.

#include "assistant/ui/PutTogetherDlg.h"
#include "assistant/ui/ClassSplitDlg.h"
#include "competitions/classes/ui/ClassDialogs.h"
#include "competitions/view/ui/EnterEntryFeeDlg.h"
#include "competitions/swissopts/ui/SwitzerPage.h"
#include "drawfields/ui/ExchangeRoundsDlg.h"
#include "drawview/ui/RoundCountDlg.h"
#include "games/lineups/ui/LineupDialogs.h"
#include "games/results/ui/GameDialogs.h"
#include "players/ui/ParticipantsPage.h"
#include "players/ui/PlayersDialogs.h"
#include "printing/ui/PrintDialogs.h"
#include "shell/ui/ShellDialogs.h"
#include "shell/ui/ZorApp.h"
#include "tournament/ui/TourneyDialogs.h"

#include "foundation/sets/ZorSet.h"
#include "ui/DialogUnits.h"
#include "ui/QtTranslations.h"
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
    zor::InstallQtTranslations();

    zor::QtUiPort port;
    zor::SetUiPort(&port);
    RegisterShellDialogs(port);
    RegisterTourneyDialogs(port);
    RegisterCompViewDialogs(port);
    RegisterClassDialogs(port);
    RegisterDrawFieldDialogs(port);
    RegisterDrawViewDialogs(port);
    RegisterPlayersDialogs(port);
    RegisterGameResultDialogs(port);
    RegisterLineupDialogs(port);
    RegisterPrintingDialogs(port);
    RegisterPutTogetherDialog(port);
    RegisterSplitDialogs(port);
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
