#pragma once
// The values the start-up reads and fixes before any window exists: version
// text, installation folder and program path, local data folder, default file
// folder, and the automatic start of the channel between instances.

#include <QList>
#include <QString>

class CStartupSettings
{
public:
    // "11.9.3" from "Zor2020 (Version 11.9.3)": after the last blank, without closing brackets.
    static QString GetVersionText();
    // Writes the version text to "Settings"/"Version".
    static void WriteVersion();

    // The installation folder: the machine-wide "ZorPath" when set, else the
    // folder the program runs from. A named folder that does not exist gives
    // false: the start-up ends without a message.
    static bool ResolveInstallFolder(const QString& programFolder, QString& folder);
    // The machine-wide "ZorExePath"; else, with "ZorPath" recorded (the
    // installation's prefix), the program as this platform lays it out:
    // <ZorPath>/bin/Zor; with neither, the program folder + "Zor".
    static QString ProgramPath(const QString& installFolder);

    // "Settings"/"ZorLocalPath", else documentsFolder + "/Zor2020" (the current
    // folder when there is no documents folder), stored back. A missing folder
    // is created one level deep; a failure is shown and the start-up goes on.
    static QString ResolveLocalFolder(const QString& documentsFolder);
    // The same with the user's documents folder.
    static QString ResolveLocalFolder();
    // "Settings"/"ZorDefPath", else the local data folder.
    static QString DefaultFolder(const QString& localFolder);
    static void SaveDefaultFolder(const QString& folder);

    // "Communication"/"AutoStart" exactly 1.
    static bool AutoStartChannel();
    // "Communication"/"Ports" (default "1201") as numbers; empty pieces are
    // skipped, a piece that is no number gives 0.
    static QList<int> ChannelPorts();
    static QList<int> ParsePorts(const QString& text);
};
