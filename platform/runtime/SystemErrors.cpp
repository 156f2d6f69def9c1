/*
 * Gives failures one common numbering and turns a number into a German text. A failed file open or
 * a C library errno is first mapped to a system error code, and that code is then looked up in a
 * fixed switch. The codes these two mappings give out all have a text here, so only a code from
 * elsewhere can come back empty. Nothing is kept between calls, so they may come in any order.
 */
#include "runtime/SystemErrors.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>

namespace zor {

QString SystemErrorText(unsigned long code)
{
    switch (code) {
    case 0: return QStringLiteral("Der Vorgang wurde erfolgreich beendet.");
    case 2: return QStringLiteral("Das System kann die angegebene Datei nicht finden.");
    case 3: return QStringLiteral("Das System kann den angegebenen Pfad nicht finden.");
    case 5: return QStringLiteral("Zugriff verweigert");
    case 6: return QStringLiteral("Das Handle ist ung\u00fcltig.");
    case 8: return QStringLiteral("Nicht gen\u00fcgend Speicher verf\u00fcgbar, um diesen Befehl zu verarbeiten.");
    case 13: return QStringLiteral("Die Daten sind ung\u00fcltig.");
    case 29: return QStringLiteral("Das System kann nicht auf das angegebene Ger\u00e4t schreiben.");
    case 32:
        return QStringLiteral("Der Prozess kann nicht auf die Datei zugreifen, da sie von einem anderen Prozess "
                              "verwendet wird.");
    case 80: return QStringLiteral("Die Datei ist vorhanden.");
    case 87: return QStringLiteral("Falscher Parameter.");
    case 112:
        return QStringLiteral("Es ist nicht gen\u00fcgend Speicherplatz auf dem Datentr\u00e4ger verf\u00fcgbar.");
    case 161: return QStringLiteral("Der angegebene Pfad ist ung\u00fcltig.");
    case 183: return QStringLiteral("Eine Datei kann nicht erstellt werden, wenn sie bereits vorhanden ist.");
    case 1462: return QStringLiteral("Falsches Gr\u00f6\u00dfenargument.");
    case 10013:
        return QStringLiteral("Es wurde versucht, auf einen Socket auf eine Weise zuzugreifen, die durch die "
                              "Zugriffsrechte verboten ist.");
    case 10040:
        return QStringLiteral("Eine mit einem Datagrammsocket gesendete Meldung war gr\u00f6\u00dfer als der interne "
                              "Meldungspuffer oder ein anderes Netzwerklimit, oder der Puffer f\u00fcr den Empfang "
                              "des Datagramms war kleiner als das Datagramm.");
    case 10048:
        return QStringLiteral("Normalerweise darf jede Socketadresse (Protokoll, Netzwerkadresse oder Anschluss) "
                              "nur jeweils einmal verwendet werden.");
    case 10049: return QStringLiteral("Die angeforderte Adresse ist in diesem Kontext ung\u00fcltig.");
    case 10050: return QStringLiteral("Ein Socketvorgang hat ein nicht verf\u00fcgbares Netzwerk festgestellt.");
    case 10051: return QStringLiteral("Ein Socketvorgang bezog sich auf ein nicht verf\u00fcgbares Netzwerk.");
    case 10055:
        return QStringLiteral("Ein Vorgang mit einem Socket konnte nicht ausgef\u00fchrt werden, da dem System "
                              "Pufferspeicherplatz fehlte oder eine Warteschlange voll war.");
    case 10061:
        return QStringLiteral("Es konnte keine Verbindung hergestellt werden, da der Zielcomputer die Verbindung "
                              "verweigerte.");
    // A code without a case gives an empty text; 234, for example, has a constant in the header
    // but no text.
    default: return {};
    }
}

unsigned long FileOpenErrorCode(const QString& path)
{
    const QFileInfo fi(path);
    // Asks the disk itself, not the error of the failed open, so the answer fits the state at this
    // moment. For "/data/x.txt" a missing /data gives 3, and a /data without x.txt gives 2. A
    // relative path is taken from the working directory.
    if (!fi.exists())
        return fi.absoluteDir().exists() ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
    // A path that exists ends here whatever the cause was, a folder included.
    return ERROR_ACCESS_DENIED;
}

unsigned long SystemErrorFromErrno(int err)
{
    switch (err) {
    case 0: return 0;
    case ENOENT: return 2;
    case ENOTDIR: return 3;
    // Missing rights and a read-only file system share one code, so the errno cannot be told from
    // the result.
    case EACCES:
    case EPERM:
    case EROFS: return 5;
    case ENOMEM: return 8;
    case EEXIST: return 80;
    case EINVAL: return 87;
    case ENOSPC: return 112;
    case EBUSY:
    case ETXTBSY: return 32;
    // An errno not listed, such as EIO, counts as a write fault; 29 has a text, so the message is
    // not empty.
    default: return 29;
    }
}

}  // namespace zor
