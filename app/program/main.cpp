// The program Zor: the application object beside the QApplication, the Qt
// port for everything core code asks the user, the start-up, the event loop
// and the shutdown.

#include "shell/ui/ZorApp.h"

#include "runtime/HeapRoom.h"
#include "ui/DialogUnits.h"
#include "ui/GuardedApplication.h"
#include "ui/LazyIcon.h"
#include "ui/LazyIconStyle.h"
#include "ui/QtTranslations.h"
#include "ui/QtUiPort.h"

#include <QApplication>
#include <QIcon>
#include <QTimer>

int main(int argc, char** argv)
{
    zor::KeepFreedHeap();
    zor::GuardedApplication qapp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zor"));
    QApplication::setOrganizationName(QStringLiteral("Mirexa"));
    QApplication::setStyle(new zor::LazyIconStyle(QApplication::style()));
    QApplication::setWindowIcon(zor::LazyFileIcon(QStringLiteral(":/res/icons/zor.svg")));
    zor::InstallQtTranslations();

    // The one owner of what is process-wide; the application object and its
    // windows hand their parts to it.
    zor::CProgram program;
    zor::QtUiPort port;
    // The application's start registers every part's dialogs on this port.
    zor::ProgramPart<zor::IUiPort> portInFront(&port);
    zor::InstallFontSubstitutions();

    int result = 0;
    {
        CZorApp app;
        QStringList arguments = QApplication::arguments();
        arguments.removeFirst();
        if (app.InitInstance(arguments)) {
            if (CZorApp::QuitAfterStart())
                QTimer::singleShot(0, &qapp, &QCoreApplication::quit);
            result = QApplication::exec();
        } else {
            result = app.StartupExitCode();
        }
        app.ExitInstance();
    }
    return result;
}
