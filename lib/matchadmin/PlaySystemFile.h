#pragma once
// The text of a user's ".tmpls" file: one reader and one writer, used by the
// match administration and by the editor of the user's systems.
//   line 1: code;name
//   line 2: players;doubles;mixed[;women[;women's doubles]]
//   then one line per game: number;type;position A;position B

#include "matchadmin/PlaySystem.h"

#include <QString>
#include <QStringList>

#include <vector>

struct PlaySystemFileData
{
    QString name;
    int players = 0, doubles = 0, mixed = 0, women = 0, womensDoubles = 0;
    std::vector<GameParam> games;
    int badLine = 0;  // first bad line, 0 when the text is good
};

// Checks every line (the code in line 1 must be code); a bad text gives the
// line number and no games.
PlaySystemFileData ParsePlaySystemFile(int code, const QStringList& lines);

// The lines of a file; the games' numbers, type and position texts as given.
QStringList FormatPlaySystemFile(int code, const PlaySystemFileData& data);
