#pragma once
// The installation tools' own texts: they run before and after the program,
// without its string table.

#include <QString>

namespace zorinstall {

// The edition this build installs: name of its settings key, menu folder and links.
inline QString DefaultEdition()
{
    return QStringLiteral("Zor2020");
}

// Where the maker's programs keep their settings.
inline QString CompanyKey()
{
    return QStringLiteral("Software\\Mirexa");
}

// The Debian package that carries the program, and the file by which a
// prefix shows that it belongs to it (its content: the package's name).
inline QString DebianPackage()
{
    return QStringLiteral("zor");
}
inline QString PackageMarkFile()
{
    return QStringLiteral("/share/zor/debian-package");
}

namespace text {
inline QString DebugBanner()
{
    return QStringLiteral("Debug ZorInstall.lib");
}
inline QString LogPath()
{
    return QStringLiteral("Pfad der Log-Datei:\n%1");
}
inline QString LogOpenFailed()
{
    return QStringLiteral("Fehler beim Öffnen der Log-Datei\n%1");
}
inline QString ProgramDescription()
{
    return QStringLiteral("Tischtennis-Turnier-Programm");
}
inline QString HelpDescription()
{
    return QStringLiteral("Hilfe zu %1");
}
inline QString FileTypeComment()
{
    return QStringLiteral("Zor-Turnierdatei");
}
inline QString ReallyUninstall()
{
    return QStringLiteral("Wollen Sie %1 wirklich deinstallieren?");
}
inline QString CannotStartRemoval()
{
    return QStringLiteral("Fehler bei Aufruf des Deinstallationsprogramms %1.");
}
inline QString CannotUninstall()
{
    return QStringLiteral("%1 kann nicht deinstalliert werden");
}
inline QString InstalledByPackage()
{
    return QStringLiteral("%1 wurde mit der Paketverwaltung installiert (Paket \"%2\") und wird mit ihr entfernt:\n"
                          "sudo apt remove %2");
}
inline QString SetUpByPackage()
{
    return QStringLiteral("%1 wurde mit der Paketverwaltung installiert (Paket \"%2\"), die es für alle Benutzer "
                          "eingerichtet hat und mit \"sudo apt remove %2\" wieder entfernt.");
}
inline QString UninstallingHeading()
{
    return QStringLiteral("Vorgängerversionen werden deinstalliert");
}
inline QString PleaseWait()
{
    return QStringLiteral("Bitte warten Sie, bis %1 deinstalliert ist.");
}
inline QString NotCurrent()
{
    return QStringLiteral("Die installierte Version %1 des Programms ist nicht aktuell.\n"
                          "Wollen Sie die neueste Version %2 aus dem Internet herunterladen und installieren?");
}
inline QString NoInternetTitle()
{
    return QStringLiteral("Kein Zugriff aufs Internet");
}
inline QString NoInternetText()
{
    return QStringLiteral("Die Internetseite mit der aktuellen Version des Programms kann nicht erreicht werden. "
                          "Bitte prüfen Sie Ihre Verbindung zum Internet und wählen Sie \"Wiederholen\".");
}
inline QString VersionLabel()
{
    return QStringLiteral("Aktuelle Version:");
}
// The mark by which the version page is recognised.
inline QString VersionPageMarker()
{
    return QStringLiteral("zor-version-page");
}
}  // namespace text

}  // namespace zorinstall
