#pragma once
// Helpers of the database layer's tests: files in the test's temporary
// folder, SQL run directly through SQLite (to build fixtures and to play the
// other program instance), and a small tournament-like fixture.

#include "dao/DaoDefs.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace daotest {

// A path for a new file in the test process's temporary folder.
QString NewDbPath(const QString& name);
// Runs SQL directly on a file (creating it), outside the layer.
void ExecRaw(const QString& path, const QString& sql);
// Reads one integer through SQLite directly.
long long QueryRawInt(const QString& path, const QString& sql);
// The text of a file below tests/platform/dao/.
QString DataFile(const QString& name);
// A new file holding the tournament-like fixture (fixture.sql) with its stored
// queries (fixture_queries.txt, stored through the layer).
QString BuildFixture();

// The engine error fn raised, 0 when it raised none.
int EngineErrorOf(const std::function<void()>& fn);
// A field definition as the table-definition calls take it.
CDaoFieldInfo Field(const char* name, short type, long size = 0);

}  // namespace daotest
