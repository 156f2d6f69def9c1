#pragma once
// SQL run on a file through SQLite directly, outside the database layer: to
// build fixtures and to play another program instance. The connection knows
// the layer's text collation and waits up to 5 s for a lock.

#include <QString>

#include <functional>

namespace zortest {

// Runs SQL on the file (creating it); throws std::runtime_error on failure.
void ExecRaw(const QString& path, const QString& sql);
// The first column of the first row; -1 (or an empty text) when there is none.
long long QueryRawInt(const QString& path, const QString& sql);
QString QueryRawText(const QString& path, const QString& sql);

// 0 when fn runs through, else the engine error of the CDaoException it raises.
int EngineErrorOf(const std::function<void()>& fn);

}  // namespace zortest
