#pragma once
// Helpers of the database layer's tests: files in the test's temporary
// folder, SQL run directly through SQLite (to build fixtures and to play the
// other program instance), and a small tournament-like fixture.

#include "dao/DaoDefs.h"
#include "support/RawSql.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace daotest {

// A path for a new file in the test process's temporary folder.
QString NewDbPath(const QString& name);
// The text of a file below tests/platform/dao/.
QString DataFile(const QString& name);
// A new file holding the tournament-like fixture (fixture.sql) with its stored
// queries (fixture_queries.txt, stored through the layer).
QString BuildFixture();

// SQL outside the layer and engine errors (tests/support).
using zortest::EngineErrorOf;
using zortest::ExecRaw;
using zortest::QueryRawInt;

// A field definition as the table-definition calls take it.
CDaoFieldInfo Field(const char* name, short type, long size = 0);

}  // namespace daotest
