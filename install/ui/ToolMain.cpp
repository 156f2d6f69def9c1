/*
 * Sets up the Qt application, the program object and, where a window system is announced in the
 * environment, the dialogs, then hands the arguments without the program name to the tool's work
 * and returns its exit code.
 */
#include "ToolMain.h"

#include "InstallDialogs.h"
#include "ui/QtUiPort.h"

#include <QApplication>
#include <QCoreApplication>

#include <memory>
#include <optional>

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
    // Declared after the application, so it is destroyed before it, while windows can still be
    // deleted properly.
    zor::CProgram program;
    zor::QtUiPort port;
    std::optional<zor::ProgramPart<zor::IUiPort>> portInFront;
    if (windows) {
        RegisterInstallDialogs(port);
        portInFront.emplace(&port);
    }
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    return work(arguments);
}
