#pragma once
// Text files other programs read: Windows-1252, CRLF line ends, replaced whole or not at all.

#include <QString>
#include <QStringList>

namespace zor {

enum class LinesWrite { Ok, OpenFailed, WriteFailed };

// `error` receives the file's error text when the write or commit fails.
LinesWrite WriteWindows1252Lines(const QString& path, const QStringList& lines, QString* error = nullptr);

}  // namespace zor
