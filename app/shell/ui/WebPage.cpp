#include "shell/ui/WebPage.h"

#include "foundation/appbase/ZorLibApp.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "stringids/files.h"

#include <QDesktopServices>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>

#include <utility>

// The user's web browser as the desktop names it: the handler of
// "x-scheme-handler/https" (else "http") in the first mimeapps.list that names
// one, and the command line of its desktop entry.
namespace {

// The value of key in [section] of a desktop-style file; empty when missing.
QString EntryValue(const QString& path, const QString& section, const QString& key)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    bool inSection = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            inSection = line == QLatin1Char('[') + section + QLatin1Char(']');
            continue;
        }
        if (!inSection)
            continue;
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals > 0 && line.left(equals).trimmed() == key)
            return line.mid(equals + 1).trimmed();
    }
    return {};
}

QString BrowserEntryName()
{
    QStringList lists;
    for (const QString& dir : QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation))
        lists << dir + QStringLiteral("/mimeapps.list");
    for (const QString& dir : QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation))
        lists << dir + QStringLiteral("/mimeapps.list");
    for (const QString& list : std::as_const(lists))
        for (const char* scheme : {"x-scheme-handler/https", "x-scheme-handler/http"}) {
            const QStringList names =
                EntryValue(list, QStringLiteral("Default Applications"), QString::fromLatin1(scheme))
                    .split(QLatin1Char(';'), Qt::SkipEmptyParts);
            if (!names.isEmpty())
                return names.first().trimmed();
        }
    return {};
}

// Program and arguments of the browser without an address (the entry's field
// codes dropped); empty when no browser is named or its entry has no command.
QStringList DefaultBrowserCommand()
{
    const QString name = BrowserEntryName();
    // A name with a path in it is no desktop entry's name.
    if (name.isEmpty() || name.contains(QLatin1Char('/')))
        return {};
    const QString entry = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, name);
    if (entry.isEmpty())
        return {};
    QStringList command;
    static const QRegularExpression fieldCode(QStringLiteral("^%[a-zA-Z]$"));
    const QString exec = EntryValue(entry, QStringLiteral("Desktop Entry"), QStringLiteral("Exec"));
    for (QString word : QProcess::splitCommand(exec)) {
        if (fieldCode.match(word).hasMatch())
            continue;  // the address, files, icon: none is handed on
        command << word.replace(QStringLiteral("%%"), QStringLiteral("%"));
    }
    return command;
}

// Starts the browser without an address and does not wait.
bool StartDefaultBrowser()
{
    const QStringList command = DefaultBrowserCommand();
    return !command.isEmpty() && QProcess::startDetached(command.first(), command.mid(1));
}

}  // namespace

bool OpenWebAddress(const QString& address)
{
    // No address: the browser starts on its own start page.
    if (address.trimmed().isEmpty()) {
        const bool started = StartDefaultBrowser();
        if (!started)
            AfxMessageBox(IDS_NO_BROWSER, MB_OK | MB_ICONEXCLAMATION);
        return started;
    }
    if (!CZorLibApp::IsWebAddress(address)) {
        AfxMessageBox(zor::FormatString(IDS_HOMEPAGE_NOT_WEB, address), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    CZorLibApp* app = GetZorLibApp();
    const bool opened =
        app ? app->OpenWebPage(address) : QDesktopServices::openUrl(QUrl(address.trimmed(), QUrl::StrictMode));
    if (!opened)
        AfxMessageBox(IDS_NO_BROWSER, MB_OK | MB_ICONEXCLAMATION);
    return opened;
}
