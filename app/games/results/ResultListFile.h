#pragma once
// The result list of chosen competitions as a text file: the tournament's
// name, then per competition its groups or rounds with one line per game
// ("name - name  3:1  11:5 ..."). Written like the tree's other text
// exports: Windows-1252, CRLF line ends. Widget-free.

#include <QString>
#include <QStringList>

class CZorDocument;
class IShellServices;

class CResultListFile
{
public:
    // Width of the name columns when the setting has none.
    static constexpr int kDefaultNameWidth = 50;
    // Narrower columns leave no room for a name cut short with "...".
    static constexpr int kMinNameWidth = 4;

    explicit CResultListFile(CZorDocument* doc);

    // The name padded or cut to width characters (a longer name keeps its
    // first width - 3 characters followed by "...").
    static QString FitName(const QString& name, int width);
    // One game's line; sets (individual games: up to seven pairs, negative
    // for a set not played) or the team match's set sums (negative: none).
    static QString GameLine(const QString& name1, const QString& name2, int won, int lost, const int* setsWon,
                            const int* setsLost, int width);
    static QString TeamMatchLine(const QString& name1, const QString& name2, int won, int lost, int setsWon,
                                 int setsLost, int width);
    // "MaxNameCharCnt" of the list's settings section, at least kMinNameWidth.
    static int NameWidth(const QString& section);

    // The lines of the games the criteria select (the list's filter), of the
    // competitions named (exact names) only.
    QStringList Lines(const QString& criteria, const QStringList& competitions, int width);
    // Writes the lines; false (after the system's message) when the file
    // cannot be written.
    bool Write(const QString& path, const QStringList& lines);
    // "Ergebnisliste abspeichern...": asks the file name in the shell's default
    // folder (which then becomes the chosen one) and writes the list. False
    // when cancelled or not written.
    bool Save(IShellServices& shell, const QString& criteria, const QStringList& competitions, const QString& section);

private:
    CZorDocument* m_doc;
};
