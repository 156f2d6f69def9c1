#pragma once
// Text files other programs read: Windows-1252 (a delimited table UTF-8 when it must), CRLF line ends,
// replaced whole or not at all.
// Reading: what spreadsheets write, UTF-8 (with or without byte-order mark) or windows-1252.

#include <QString>
#include <QStringList>

namespace zor {

enum class LinesWrite { Ok, OpenFailed, WriteFailed };

// `error` receives the file's error text when the write or commit fails.
LinesWrite WriteWindows1252Lines(const QString& path, const QStringList& lines, QString* error = nullptr);

// A delimited table: windows-1252 as above when DecodeDelimitedText reads those bytes back as the
// lines (what other programs and stored files expect), else UTF-8 behind a byte-order mark, which
// spreadsheets read too, so that no letter becomes "?".
LinesWrite WriteDelimitedLines(const QString& path, const QStringList& lines, QString* error = nullptr);

// A delimited text file's bytes: UTF-8 when they carry a byte-order mark or are valid UTF-8
// throughout (what a spreadsheet writes on Linux), windows-1252 otherwise.
QString DecodeDelimitedText(const QByteArray& bytes);

}  // namespace zor
