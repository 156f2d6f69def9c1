/*
 * Turns the argument list into one checked command and runs it. Parsing fills a fresh command and
 * applies the rules of the single actions only after the last argument, so options may stand
 * before or after the action. Only a command that passes gets as far as the machine-wide settings
 * and the installation actions, whose result becomes the exit status.
 */
#include "InstallCommandLine.h"

#include "InstallLog.h"

#include <QDir>
#include <QTextStream>

namespace zorinstall {

namespace {
const QString kInstall = QStringLiteral("install");
const QString kUninstall = QStringLiteral("uninstall");
const QString kPackage = QStringLiteral("package");

// The value after an option; a following option is no value.
bool TakeValue(const QStringList& args, qsizetype& i, QString& value)
{
    // "--prefix --quiet" fails here instead of taking "--quiet" as a folder. Only a double dash
    // counts, so "-x" is accepted as a value.
    if (i + 1 >= args.size() || args.at(i + 1).startsWith(QLatin1String("--")))
        return false;
    // Relative paths count from the current folder: in /home/a, "../b/" becomes /home/b. The ++i
    // consumes the value, otherwise the caller's loop would read it as an action.
    value = QDir::cleanPath(QDir::current().absoluteFilePath(args.at(++i)));
    return true;
}
}  // namespace

bool ParseInstallCommand(const QStringList& args, const QString& defaultPrefix, InstallCommand& command)
{
    command = InstallCommand();
    command.options.prefix = defaultPrefix;
    bool prefixGiven = false;
    bool rootGiven = false;
    // The options each action takes.
    QStringList flags;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        if (a == QLatin1String("--prefix")) {
            if (!TakeValue(args, i, command.options.prefix))
                return false;
            prefixGiven = true;
        } else if (a == QLatin1String("--root")) {
            if (!TakeValue(args, i, command.root))
                return false;
            rootGiven = true;
        } else if (a == QLatin1String("--all-users")) {
            command.options.allUsers = true;
            flags << a;
        } else if (a == QLatin1String("--keep-custom-settings")) {
            command.options.keepCustomSettings = true;
            flags << a;
        } else if (a == QLatin1String("--quiet")) {
            command.options.quiet = true;
            flags << a;
        } else if (a.startsWith(QLatin1Char('-')) || !command.action.isEmpty()) {
            return false;
        } else {
            command.action = a;
        }
    }
    // Needs an explicit --prefix, as the default one does not set prefixGiven; --root is optional
    // here and refused for the other actions below.
    if (command.action == kPackage)
        return prefixGiven && flags.isEmpty();
    if (rootGiven)
        return false;
    if (command.action == kInstall)
        return !command.options.keepCustomSettings;
    // A line without an action also ends here, as the empty string matches none.
    return command.action == kUninstall;
}

int RunInstallCommand(const QStringList& args, const QString& defaultPrefix,
                      const std::function<zor::RegStore&(const InstallCommand&)>& machine, QTextStream& err)
{
    InstallCommand command;
    if (!ParseInstallCommand(args, defaultPrefix, command)) {
        err << "usage: ZorInstall install [--prefix DIR] [--all-users] [--quiet]\n"
               "       ZorInstall uninstall [--prefix DIR] [--all-users] [--keep-custom-settings] [--quiet]\n"
               "       ZorInstall package --prefix DIR [--root DIR]\n";
        err.flush();
        return kWrongCommandLine;
    }
    CInstallLog log;
    // machine is called only after a successful parse, so a wrong command line never asks for the
    // settings.
    CInstallActions actions(log, machine(command));
    if (command.action == kPackage)
        return actions.WritePackageFiles(command.options, command.root) ? 0 : CInstallActions::kFailure;
    return command.action == kInstall ? actions.Install(command.options) : actions.Uninstall(command.options);
}

}  // namespace zorinstall
