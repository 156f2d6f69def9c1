#pragma once
// Helpers of the record-set tests: a stand-in for the tournament document, a
// fresh tournament file with its database, rows written directly, and the
// engine error an operation raises.

#include "dao/DaoDatabase.h"
#include "foundation/sets/RecordsetDocument.h"
#include "support/RawSql.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace setstest {

class TestDocument : public IRecordsetDocument
{
public:
    TestDocument(CDaoDatabase* db, const QString& path, int kind) : m_db(db), m_path(path), m_kind(kind) {}
    CDaoDatabase* GetDatabase() const override { return m_db; }
    QString GetDatabasePath() const override { return m_path; }
    int GetTourneyKind() const override { return m_kind; }
    void SetTourneyKind(int kind) { m_kind = kind; }

private:
    CDaoDatabase* m_db;
    QString m_path;
    int m_kind;
};

// SQL outside the layer and engine errors (tests/support).
using zortest::EngineErrorOf;
using zortest::ExecRaw;
using zortest::QueryRawInt;
using zortest::QueryRawText;

// The computer number of this process's user settings.
void SetComputerNumber(int number);

}  // namespace setstest
