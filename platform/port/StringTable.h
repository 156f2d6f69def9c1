#pragma once
// The program's German texts by numeric id, from res/strings.txt and res/strings/*.txt
// (lines of the form  16395 IDS_DIALOG_ERROR "Dialog-Fehler..."), which the build
// turns into a table compiled into the program (port/StringTableData.h) and every
// name into a constant of StringIds.h; callers pass the names.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include "strings/Sprintf.h"

namespace zor {

// The text of the id; false (and an empty text) when the table has no such id.
bool LoadString(unsigned id, QString& text);
QString LoadString(unsigned id);

// The text of the id formatted with printf-style arguments.
template <class... Args> QString FormatString(unsigned id, const Args&... args)
{
    return Sprintf(LoadString(id), args...);
}

// Parses the table's text form; used by the loader and by tests of the file.
// Every good line is passed to add; returns the number of the first malformed
// line, 0 when all lines are good.
// The embedded files of the table: res/strings.txt, then res/strings/*.txt by name.
QStringList StringTableFiles();

int ParseStringTable(const QString& content,
                     void (*add)(unsigned id, const QString& name, const QString& text, void* ctx), void* ctx);

// The texts of the table's files (their UTF-8 bytes, in the order of StringTableFiles) by id, as
// the program knows them: a later line of an id replaces an earlier one. The build writes them
// into the program (tools/stringtable), so its start reads no table.
QList<QPair<unsigned, QString>> ReadStringTables(const QList<QByteArray>& files);

}  // namespace zor
