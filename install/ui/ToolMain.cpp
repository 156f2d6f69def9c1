#include "ToolMain.h"

#include "InstallDialogs.h"
#include "ui/QtUiPort.h"

#include <QApplication>
#include <QCoreApplication>

#include <memory>

int RunInstallTool(int argc, char** argv, const std::function<int(const QStringList&)>& work)
{
    const bool windows = !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
                         !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
    std::unique_ptr<QCoreApplication> app;
    if (windows)
        app = std::make_unique<QApplication>(argc, argv);
    else
        app = std::make_unique<QCoreApplication>(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Mirexa"));
    zor::QtUiPort port;
    if (windows) {
        RegisterInstallDialogs(port);
        zor::SetUiPort(&port);
    }
    zor::SetAppTitle(QStringLiteral("Zor"));
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    const int result = work(arguments);
    zor::SetUiPort(nullptr);
    return result;
}
